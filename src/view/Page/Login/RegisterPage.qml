import QtQuick
import Kestrova

// Creation of an account of the service.
OnboardingPage {
	signal returnToLogin()
	signal browserValidationRequested()
	pageTitle: qsTr("assistant_account_register")
}
