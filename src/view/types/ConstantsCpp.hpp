#pragma once

// Module "ConstantsCpp" 1.0: the singleton of that name, one object per engine, which owns it.
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "tool/Constants.hpp"

struct ConstantsForeign {
	Q_GADGET
	QML_FOREIGN(Constants)
	QML_NAMED_ELEMENT(ConstantsCpp)
	QML_SINGLETON
public:
	static Constants *create(QQmlEngine *engine, QJSEngine *) {
		return new Constants(engine);
	}
};
