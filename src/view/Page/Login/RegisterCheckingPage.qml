import QtQuick
import Kestrova

// The code that validates a new account.
OnboardingPage {
	property bool registerWithEmail: false
	property string address
	property string sipIdentityAddress
	property string errorMessage
	signal returnToRegister()
	signal sendCode(string code)
	pageTitle: qsTr("assistant_register_checking_title")
}
