import QtQuick
import QtQuick as Quick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Request of an account of the service: a user name on the service's domain, a password typed twice and a phone
// number or an e-mail address for the verification code. The form checks the service's rules (the name's letters
// and length, the password's length, the e-mail address's form) before any request; the service checks the rest
// and answers through the back end. A message stays until its field changes. The main window handles the wait
// for the browser and what follows.
LoginLayout {
	id: mainItem

	// The registration back end; tests put a recorder in its place.
	property QtObject registerBackEnd: RegisterPageCpp

	readonly property string countryCode: phoneNumberInput.countryCode
	readonly property string phoneNumber: phoneNumberInput.phoneNumber
	readonly property string email: emailInput.text

	signal returnToLogin()
	signal browserValidationRequested()

	showIllustration: true
	illustrationAfter: registerForm.x + content.width

	// Only the two configured secure pages open, whatever a translated text carries.
	function _openTermsLink(link) {
		if (link !== ConstantsCpp.CguUrl && link !== ConstantsCpp.PrivatePolicyUrl)
			return
		if (!link.startsWith("https://"))
			return
		Qt.openUrlExternally(link)
	}

	// The service's rules: 1 to 64 lower-case letters, digits or + _ . - for the name, 6 characters or more for the
	// password, one @ between a name and a domain with a dot for the e-mail address.
	readonly property int passwordMinLength: 6
	function _validUsername(name) {
		return /^[a-z0-9+_.-]{1,64}$/.test(name)
	}
	function _validEmail(email) {
		return /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$/.test(email)
	}
	// The checks stop at the first that fails: one message per click. Only the step reaches the log.
	function _createAccount() {
		if (usernameInput.text.length === 0) {
			console.debug("ERROR username")
			usernameItem.errorMessage = qsTr("assistant_account_create_missing_username_error")
			return
		}
		if (!mainItem._validUsername(usernameInput.text)) {
			console.debug("ERROR username rule")
			//: "Use 1 to 64 lower-case letters, digits, or + _ . -"
			usernameItem.errorMessage = qsTr("assistant_account_create_invalid_username_error")
			return
		}
		if (pwdInput.text.length === 0) {
			console.debug("ERROR password")
			passwordItem.errorMessage = qsTr("assistant_account_create_missing_password_error")
			return
		}
		if (pwdInput.text.length < mainItem.passwordMinLength) {
			console.debug("ERROR password rule")
			//: "The password needs %1 characters or more"
			passwordItem.errorMessage = qsTr("assistant_account_create_short_password_error").arg(mainItem.passwordMinLength)
			return
		}
		if (pwdInput.text !== confirmPwdInput.text) {
			console.debug("ERROR confirm pwd")
			passwordItem.errorMessage = qsTr("assistant_account_create_confirm_password_error")
			return
		}
		const byPhone = bar.currentIndex === 0
		if (byPhone && phoneNumberInput.phoneNumber.length === 0) {
			console.debug("ERROR phone number")
			phoneNumberInput.errorMessage = qsTr("assistant_account_create_missing_number_error")
			return
		}
		if (!byPhone && emailInput.text.length === 0) {
			console.debug("ERROR email")
			emailItem.errorMessage = qsTr("assistant_account_create_missing_email_error")
			return
		}
		if (!byPhone && !mainItem._validEmail(emailInput.text)) {
			console.debug("ERROR email rule")
			//: "Please enter a valid email address"
			emailItem.errorMessage = qsTr("assistant_account_create_invalid_email_error")
			return
		}
		console.debug("[RegisterPage] User: Call register")
		mainItem.browserValidationRequested()
		if (byPhone)
			mainItem.registerBackEnd.registerNewAccount(usernameInput.text, pwdInput.text, "",
			                                            phoneNumberInput.countryCode, phoneNumberInput.phoneNumber)
		else
			mainItem.registerBackEnd.registerNewAccount(usernameInput.text, pwdInput.text, emailInput.text)
	}
	function _setGeneralError(message) {
		otherErrorText.setText(message)
	}
	// A field changed: its message goes, and so does the service's general one.
	function _fieldChanged(item) {
		item.errorMessage = ""
		otherErrorText.clear()
	}

	titleContent: [
		RowLayout {
			objectName: "titleRow"
			Layout.leftMargin: Utils.getSizeWithScreenRatio(79)
			spacing: Utils.getSizeWithScreenRatio(21)
			BigButton {
				objectName: "backButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Accessible.name: qsTr("return_accessible_name")
				onClicked: {
					console.debug("[RegisterPage] User: return")
					mainItem.returnToLogin()
				}
			}
			EffectImage {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(34)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(34)
				fillMode: Image.PreserveAspectFit
				imageSource: AppIcons.profile
				colorizationColor: DefaultStyle.main2_600
			}
			Text {
				objectName: "pageTitle"
				text: qsTr("assistant_account_register")
				wrapMode: Text.NoWrap
				scaleLettersFactor: 1.1
				font.pixelSize: Typography.h1.pixelSize
				font.weight: Typography.h1.weight
			}
		},
		Item {
			Layout.fillWidth: true
		},
		RowLayout {
			objectName: "loginRow"
			Layout.rightMargin: mainItem._windowScaled(51, 10, true)
			spacing: Utils.getSizeWithScreenRatio(20)
			Text {
				Layout.rightMargin: Utils.getSizeWithScreenRatio(15)
				text: qsTr("assistant_already_have_an_account")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
			}
			BigButton {
				objectName: "loginButton"
				style: ButtonStyle.main
				text: qsTr("assistant_account_login")
				onClicked: {
					console.debug("[RegisterPage] User: return")
					mainItem.returnToLogin()
				}
			}
		}
	]

	centerContent: [
		ColumnLayout {
			id: registerForm
			objectName: "registerForm"
			anchors.fill: parent
			anchors.leftMargin: Utils.getSizeWithScreenRatio(127)
			spacing: Utils.getSizeWithScreenRatio(50)

			TabBar {
				id: bar
				objectName: "bar"
				Layout.fillWidth: true
				Layout.rightMargin: mainItem._windowScaled(127, 5, true)
				spacing: Utils.getSizeWithScreenRatio(40)
				capitalization: Font.MixedCase
				model: [qsTr("assistant_account_register_with_phone_number"), qsTr("assistant_account_register_with_email")]
			}

			Quick.Flickable {
				id: flickable
				objectName: "formFlickable"
				Layout.fillWidth: true
				Layout.fillHeight: true
				contentHeight: content.height
				clip: true
				boundsBehavior: Flickable.StopAtBounds
				flickableDirection: Flickable.VerticalFlick
				Control.ScrollBar.vertical: ScrollBar {
					objectName: "scrollBar"
					anchors.top: parent.top
					anchors.bottom: parent.bottom
					anchors.right: parent.right
					anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
					z: 1
					active: true
					interactive: true
					policy: Control.ScrollBar.AsNeeded
					visible: flickable.contentHeight > flickable.height
				}

				ColumnLayout {
					id: content
					spacing: Utils.getSizeWithScreenRatio(8)

					ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(24)

						RowLayout {
							spacing: 0
							FormItemLayout {
								id: usernameItem
								objectName: "usernameItem"
								keepErrorText: true
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(346)
								label: qsTr("username")
								mandatory: true
								enableErrorText: true
								contentItem: TextField {
									id: usernameInput
									objectName: "usernameInput"
									onTextChanged: mainItem._fieldChanged(usernameItem)
									width: Utils.getSizeWithScreenRatio(346)
									height: Utils.getSizeWithScreenRatio(49)
									backgroundBorderColor: usernameItem.errorTextVisible ? DefaultStyle.danger_500_main
									                                                     : DefaultStyle.grey_200
									Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("username"))
								}
							}
							RowLayout {
								Layout.alignment: Qt.AlignTop
								Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
								// Level with the field, under the username's label.
								// The field's area inside the form item, under its label.
								Layout.topMargin: usernameInput.parent.parent.y
								spacing: Utils.getSizeWithScreenRatio(10)
								ComboBox {
									objectName: "domainBox"
									Layout.preferredWidth: Utils.getSizeWithScreenRatio(210)
									Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
									enabled: false
									oneLine: true
									// It never opens: the room of its arrow goes to the domain.
									indicator.visible: false
									rightPadding: 0
									model: ["@" + SettingsCpp.defaultDomain]
									Accessible.name: qsTr("domain")
								}
								EffectImage {
									Layout.preferredWidth: Utils.getSizeWithScreenRatio(16)
									Layout.preferredHeight: Utils.getSizeWithScreenRatio(16)
									imageSource: AppIcons.lock
									colorizationColor: DefaultStyle.main2_600
								}
							}
						}

						StackLayout {
							objectName: "addressStack"
							currentIndex: bar.currentIndex
							Layout.preferredHeight: currentIndex === 0 ? phoneNumberInput.implicitHeight
							                                           : emailItem.implicitHeight
							PhoneNumberInput {
								id: phoneNumberInput
								objectName: "phoneNumberInput"
								keepErrorText: true
								onPhoneNumberChanged: mainItem._fieldChanged(phoneNumberInput)
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(390)
								Layout.fillWidth: false
								Layout.alignment: Qt.AlignLeft | Qt.AlignTop
								label: qsTr("phone_number")
								placeholderText: qsTr("phone_number")
								mandatory: true
								defaultCallingCode: "33"
								Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("phone_number"))
							}
							FormItemLayout {
								id: emailItem
								objectName: "emailItem"
								keepErrorText: true
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(346)
								Layout.fillWidth: false
								Layout.alignment: Qt.AlignLeft | Qt.AlignTop
								label: qsTr("email")
								mandatory: true
								enableErrorText: true
								contentItem: TextField {
									id: emailInput
									objectName: "emailInput"
									onTextChanged: mainItem._fieldChanged(emailItem)
									width: Utils.getSizeWithScreenRatio(346)
									height: Utils.getSizeWithScreenRatio(49)
									backgroundBorderColor: emailItem.errorTextVisible ? DefaultStyle.danger_500_main
									                                                  : DefaultStyle.grey_200
									Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("email"))
								}
							}
						}

						ColumnLayout {
							Layout.preferredHeight: passwordRow.implicitHeight
							spacing: 0
							RowLayout {
								id: passwordRow
								spacing: Utils.getSizeWithScreenRatio(16)
								FormItemLayout {
									id: passwordItem
									objectName: "passwordItem"
									keepErrorText: true
									Layout.preferredWidth: Utils.getSizeWithScreenRatio(346)
									Layout.alignment: Qt.AlignTop
									label: qsTr("password")
									mandatory: true
									enableErrorText: true
									contentItem: TextField {
										id: pwdInput
										objectName: "pwdInput"
										onTextChanged: mainItem._fieldChanged(passwordItem)
										width: Utils.getSizeWithScreenRatio(346)
										height: Utils.getSizeWithScreenRatio(49)
										hidden: true
										backgroundBorderColor: passwordItem.errorTextVisible ? DefaultStyle.danger_500_main
										                                                     : DefaultStyle.grey_200
										Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("password"))
									}
								}
								FormItemLayout {
									objectName: "confirmationItem"
									Layout.preferredWidth: Utils.getSizeWithScreenRatio(346)
									Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
									Layout.alignment: Qt.AlignTop
									label: qsTr("assistant_account_register_password_confirmation")
									mandatory: true
									contentItem: TextField {
										id: confirmPwdInput
										objectName: "confirmPwdInput"
										onTextChanged: mainItem._fieldChanged(passwordItem)
										width: Utils.getSizeWithScreenRatio(346)
										height: Utils.getSizeWithScreenRatio(49)
										hidden: true
										backgroundBorderColor: passwordItem.errorTextVisible ? DefaultStyle.danger_500_main
										                                                     : DefaultStyle.grey_200
										Accessible.name: qsTr("mandatory_field_accessible_name")
										                 .arg(qsTr("assistant_account_register_password_confirmation"))
									}
								}
							}
						}
					}

					TemporaryText {
						id: otherErrorText
						objectName: "otherErrorText"
						clearDelayMs: 0
						Layout.fillWidth: true
						Layout.preferredHeight: implicitHeight
					}

					RegisterTermsRow {
						id: acceptCguAndPrivacyPolicyItem
						objectName: "acceptCguAndPrivacyPolicyItem"
						onLinkActivated: link => mainItem._openTermsLink(link)
					}

					Button {
						objectName: "createButton"
						style: ButtonStyle.main
						text: qsTr("assistant_account_create")
						enabled: acceptCguAndPrivacyPolicyItem.checked
						onClicked: mainItem._createAccount()
					}
				}
			}
		}
	]

	Connections {
		target: mainItem.registerBackEnd
		ignoreUnknownSignals: true
		// The service's messages are shown as they come, in plain text; a field on the hidden tab gets its
		// message on the general line too, where it is seen.
		function onErrorInField(field, errorMessage) {
			console.debug("set error message " + errorMessage)
			if (field === "username")
				usernameItem.errorMessage = errorMessage
			else if (field === "password")
				passwordItem.errorMessage = errorMessage
			else if (field === "phone") {
				phoneNumberInput.errorMessage = errorMessage
				if (bar.currentIndex !== 0)
					mainItem._setGeneralError(errorMessage)
			} else if (field === "email") {
				emailItem.errorMessage = errorMessage
				if (bar.currentIndex !== 1)
					mainItem._setGeneralError(errorMessage)
			} else
				mainItem._setGeneralError(errorMessage)
		}
		function onRegisterNewAccountFailed(errorMessage) {
			console.debug("register failed " + errorMessage)
			mainItem._setGeneralError(errorMessage)
		}
	}
}
