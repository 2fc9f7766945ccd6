import QtQuick
import Kestrova

// The choice of the security mode.
OnboardingPage {
	signal modeSelected(int index)
	pageTitle: qsTr("manage_account_choose_mode_title")
}
