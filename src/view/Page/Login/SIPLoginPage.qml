import QtQuick
import Kestrova

// Sign-in with a SIP account of another service.
OnboardingPage {
	signal goToRegister()
	pageTitle: qsTr("assistant_login_third_party_sip_account_title")
}
