import QtQuick
import QtQuick.Controls.Basic
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main window's onboarding pages (welcome, sign-in, registration, security mode, single sign-on), made
// with their first use: a start with an account set up loads none of their files.
QtObject {
	required property var mainWindow
	required property StackView pageStack

	readonly property Component welcome: Component {
		id: welcomePageComponent
		WelcomePage {
			objectName: "welcomePage"
			onStartButtonPressed: {
				mainWindow.goToLogin()
				SettingsCpp.setFirstLaunch(false)
			}
		}
	}
	readonly property Component login: Component {
		id: loginPageComponent
		LoginPage {
			id: loginPage
			objectName: "loginPage"
			showBackButton: false
			StackView.onActivated: {
				if (mainWindow.accountProxy && mainWindow.accountProxy.haveAccount)
					loginPage.showBackButton = true
			}
			onGoBack: mainWindow.openMainPage()
			onUseSIPButtonClicked: pageStack.push(sipLoginPageComponent)
			onGoToRegister: pageStack.replace(registerPageComponent)
		}
	}
	readonly property Component sipLogin: Component {
		id: sipLoginPageComponent
		SIPLoginPage {
			id: sipLoginPage
			objectName: "sipLoginPage"
			showBackButton: false
			StackView.onActivated: {
				if (!SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin
				        || (mainWindow.accountProxy && mainWindow.accountProxy.haveAccount))
					sipLoginPage.showBackButton = true
			}
			onGoBack: {
				if (SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin)
					mainWindow.openMainPage()
				else
					pageStack.pop()
			}
			onGoToRegister: pageStack.replace(registerPageComponent)
		}
	}
	readonly property Component register: Component {
		id: registerPageComponent
		RegisterPage {
			id: registerPage
			objectName: "registerPage"
			onReturnToLogin: mainWindow.goToLogin()
			// Cancelling the wait for the browser stops the registration itself.
			onBrowserValidationRequested: mainWindow.showLoadingPopup(qsTr("captcha_validation_loading_message"), true,
			                                                          () => RegisterPageCpp.cancelRegistration())
			Connections {
				target: RegisterPageCpp
				function onNewAccountCreationSucceed(withEmail, address, sipIdentityAddress) {
					pageStack.push(checkingPageComponent, {
						registerWithEmail: withEmail, address: address, sipIdentityAddress: sipIdentityAddress
					})
				}
				function onRegisterNewAccountFailed(errorMessage) {
					mainWindow.showInformationPopup(qsTr("assistant_register_error_title"), errorMessage, false)
					mainWindow.closeLoadingPopup()
				}
				function onTokenConversionSucceed() {
					mainWindow.closeLoadingPopup()
				}
			}
		}
	}
	readonly property Component checking: Component {
		id: checkingPageComponent
		RegisterCheckingPage {
			id: checkingPage
			objectName: "checkingPage"
			onReturnToRegister: pageStack.pop()
			onSendCode: code => RegisterPageCpp.linkNewAccountUsingCode(code, checkingPage.registerWithEmail,
			                                                            checkingPage.sipIdentityAddress)
			onResendCodeRequested: RegisterPageCpp.resendCode(checkingPage.registerWithEmail, checkingPage.address,
			                                                  checkingPage.sipIdentityAddress)
			Connections {
				target: RegisterPageCpp
				function onLinkingNewAccountWithCodeFailed(errorMessage) {
					checkingPage.errorMessage = ""
					checkingPage.errorMessage = errorMessage && errorMessage.length > 0
					                            ? errorMessage : qsTr("assistant_register_error_code")
				}
				function onCodeResent() {
					//: "Code sent"
					mainWindow.showInformationPopup(qsTr("assistant_account_creation_code_resent_title"),
					                                //: "A new code was sent to your %1 %2"
					                                qsTr("assistant_account_creation_code_resent_message")
					                                .arg(checkingPage.registerWithEmail ? qsTr("email") : qsTr("phone_number"))
					                                .arg(Utils.escapeHtml(checkingPage.address)), true)
				}
				function onCodeResendFailed(errorMessage) {
					mainWindow.showInformationPopup(qsTr("assistant_register_error_title"),
					                                errorMessage && errorMessage.length > 0
					                                ? Utils.escapeHtml(errorMessage)
					                                //: "The code could not be sent again"
					                                : qsTr("assistant_account_creation_code_resend_error"), false)
				}
				function onLinkingNewAccountWithCodeSucceed() {
					mainWindow.goToLogin()
					mainWindow.showInformationPopup(qsTr("assistant_register_success_title"),
					                                qsTr("assistant_register_success_message"), true)
				}
			}
		}
	}
	readonly property Component securityMode: Component {
		id: securityModePageComponent
		SecurityModePage {
			objectName: "securityModePage"
			onModeSelected: index => {
				console.debug("[SelectMode]User: User selected mode " + (index === 0 ? "chiffrement" : "interoperable"))
				mainWindow.openMainPage()
			}
		}
	}
	readonly property Component sso: Component {
		id: ssoPageComponent
		SSOWaitingPage {
			objectName: "ssoPage"
		}
	}
}
