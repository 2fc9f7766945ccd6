// The views reach the program's classes through the modules they import ("Kestrova", "ConstantsCpp",
// "UtilsCpp", "DesktopToolsCpp", "EnumsToStringCpp", "SettingsCpp", "AccessibilityHelperCpp", "CustomControls"):
// each class is declared in view/types/, where the QML compiler sees it, and registered by its module when the
// module is first imported. What is left to do at run time is here.
#include "App.hpp"
#include "tool/KestrovaEnums.hpp"

void App::initCppInterfaces() {
	KestrovaEnums::registerMetaTypes();
}
