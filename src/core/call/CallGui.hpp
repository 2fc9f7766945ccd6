#pragma once

#include <QObject>
#include <QSharedPointer>

#include "CallCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one call; the QML engine owns it.
class CallGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(CallCore *core READ getCore CONSTANT)
public:
	explicit CallGui(QSharedPointer<CallCore> core);
	CallCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<CallCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
