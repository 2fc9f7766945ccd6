#pragma once

// Module "CustomControls" 1.0: focus tracking for the controls, used through its attached properties.
#include <QtQml/qqml.h>

#include "tool/ui/FocusHelper.hpp"

struct FocusHelperForeign {
	Q_GADGET
	QML_FOREIGN(FocusHelper)
	QML_NAMED_ELEMENT(FocusHelper)
};
