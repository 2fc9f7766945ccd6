#pragma once

#include <QString>

// Base of every model, core and Gui class: the class name and the prefix of its log lines.
class AbstractObject {
public:
	virtual ~AbstractObject() = default;
	virtual QString getClassName() const = 0;
	// "[ClassName]: %1", to be completed with QString::arg.
	virtual QString log() const {
		return QStringLiteral("[%1]: %2").arg(getClassName()).arg(QStringLiteral("%1"));
	}
};

// Place at the end of the class declaration.
#define DECLARE_ABSTRACT_OBJECT                                                                                        \
  public:                                                                                                              \
	QString getClassName() const override;
#define DEFINE_ABSTRACT_OBJECT(CLASS)                                                                                  \
	QString CLASS::getClassName() const {                                                                              \
		return QStringLiteral(#CLASS);                                                                                 \
	}
