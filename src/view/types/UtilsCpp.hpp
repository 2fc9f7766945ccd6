#pragma once

// Module "UtilsCpp" 1.0: the singleton of that name, one object per engine, which owns it.
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "tool/Utils.hpp"

struct UtilsForeign {
	Q_GADGET
	QML_FOREIGN(Utils)
	QML_NAMED_ELEMENT(UtilsCpp)
	QML_SINGLETON
public:
	static Utils *create(QQmlEngine *engine, QJSEngine *) {
		return new Utils(engine);
	}
};
