import QtQuick
import Kestrova

// Sign-in with an account of the service.
OnboardingPage {
	signal useSIPButtonClicked()
	signal goToRegister()
	pageTitle: qsTr("assistant_account_login")
}
