#pragma once

// Module "DesktopToolsCpp" 1.0: the singleton of that name, one object per engine, which owns it.
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "tool/DesktopTools.hpp"

struct DesktopToolsForeign {
	Q_GADGET
	QML_FOREIGN(DesktopTools)
	QML_NAMED_ELEMENT(DesktopToolsCpp)
	QML_SINGLETON
public:
	static DesktopTools *create(QQmlEngine *engine, QJSEngine *) {
		return new DesktopTools(engine);
	}
};
