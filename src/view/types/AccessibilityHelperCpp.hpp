#pragma once

// Module "AccessibilityHelperCpp" 1.0: the singleton of that name, one object per engine, which owns it.
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "tool/ui/AccessibilityHelper.hpp"

struct AccessibilityHelperForeign {
	Q_GADGET
	QML_FOREIGN(AccessibilityHelper)
	QML_NAMED_ELEMENT(AccessibilityHelperCpp)
	QML_SINGLETON
public:
	static AccessibilityHelper *create(QQmlEngine *engine, QJSEngine *) {
		return new AccessibilityHelper(engine);
	}
};
