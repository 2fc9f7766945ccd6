import QtQuick
import QtTest
import ViewTest
import Kestrova

// Signing in as the sign-in form does: LoginPageCpp against the demo service, the account list seen through a
// proxy, and the password nowhere in what the program logged.
ViewTestCase {
	name: "LoginPage"

	AccountProxy {
		id: accounts
	}

	function defaultAddress() {
		var account = accounts.defaultAccount
		return account && account.core ? account.core.identityAddress : ""
	}

	function test_signInToTheDemoService() {
		logHelper.captureLogs()
		var password = "pw-qml-9Vx"
		tryCompare(accounts, "isInitialized", true, 10000)
		compare(accounts.haveAccount, false)

		LoginPageCpp.login("quinn", password)
		tryCompare(LoginPageCpp, "registrationState", KestrovaEnums.RegistrationState.Ok, 10000)
		compare(LoginPageCpp.errorMessage, "")
		compare(LoginPageCpp.badIds, false)

		tryVerify(function() { return defaultAddress().indexOf("sip:quinn@") === 0 }, 10000)
		compare(accounts.count, 1)
		compare(accounts.haveAccount, true)
		var first = accounts.firstAccount()
		compare(first.core.identityAddress, defaultAddress())

		// The search looks where the secret would be: the sign-in did write its steps.
		verify(logHelper.logFileCount() > 0)
		verify(logHelper.logsContain("use-app-sip-account.rc"))
		verify(!logHelper.logsContain(password))

		// Signing in the same user again is refused with a text: the form never waits for nothing.
		LoginPageCpp.login("quinn", password)
		tryVerify(function() { return LoginPageCpp.errorMessage.length > 0 }, 10000)
		tryCompare(LoginPageCpp, "registrationState", KestrovaEnums.RegistrationState.None, 10000)
		compare(accounts.count, 1)
		verify(!logHelper.logsContain(password))
	}
}
