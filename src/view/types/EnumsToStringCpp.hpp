#pragma once

// Module "EnumsToStringCpp" 1.0: the singleton of that name, one object per engine, which owns it.
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "tool/EnumsToString.hpp"

struct EnumsToStringForeign {
	Q_GADGET
	QML_FOREIGN(EnumsToString)
	QML_NAMED_ELEMENT(EnumsToStringCpp)
	QML_SINGLETON
public:
	static EnumsToString *create(QQmlEngine *engine, QJSEngine *) {
		return new EnumsToString(engine);
	}
};
