#pragma once

// The views' modules, linked in statically (target kvviews): each registers its types when first imported. Include
// in the one unit of an executable that has main.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)
Q_IMPORT_QML_PLUGIN(ConstantsCppPlugin)
Q_IMPORT_QML_PLUGIN(UtilsCppPlugin)
Q_IMPORT_QML_PLUGIN(DesktopToolsCppPlugin)
Q_IMPORT_QML_PLUGIN(EnumsToStringCppPlugin)
Q_IMPORT_QML_PLUGIN(SettingsCppPlugin)
Q_IMPORT_QML_PLUGIN(AccessibilityHelperCppPlugin)
Q_IMPORT_QML_PLUGIN(CustomControlsPlugin)
