import QtQuick
import QtQuick as Quick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Sign-in with an account of another provider's SIP server: first a warning about what such an account lacks,
// then the form with its transport and advanced parameters. The main window acts on the signals and opens the
// main page once the sign-in back end reports success.
LoginLayout {
	id: mainItem

	property bool showBackButton: false

	showIllustration: true
	illustrationAfter: rootStackView.x + rootStackView.width
	// Shown with its form (not the warning), the page takes what the user types into the user name. After the
	// stacks' own focus step: a stack gives the focus to the page it shows once it is shown.
	Control.StackView.onActivated: Qt.callLater(mainItem._takeKeyboard)
	function _takeKeyboard() {
		const stage = rootStackView.currentItem
		if (stage && stage.objectName === "formStage" && stage.Control.StackView.status === Control.StackView.Active)
			stage.focusFirstField()
	}

	signal goBack()
	signal goToRegister()

	titleContent: [
		RowLayout {
			objectName: "titleRow"
			visible: !SettingsCpp.assistantHideThirdPartyAccount
			Layout.leftMargin: Utils.getSizeWithScreenRatio(119)
			spacing: Utils.getSizeWithScreenRatio(21)
			Button {
				id: backButton
				objectName: "backButton"
				visible: mainItem.showBackButton
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				padding: 0
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Accessible.name: qsTr("return_accessible_name")
				onClicked: {
					console.debug("[SIPLoginPage] User: return")
					mainItem.goBack()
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
				text: qsTr("assistant_login_third_party_sip_account_title")
				font.pixelSize: Typography.h1.pixelSize
				font.weight: Typography.h1.weight
				scaleLettersFactor: 1.1
			}
		},
		Item {
			Layout.fillWidth: true
		},
		RowLayout {
			objectName: "registerRow"
			visible: !SettingsCpp.assistantHideCreateAccount
			Layout.rightMargin: Utils.getSizeWithScreenRatio(51)
			spacing: Utils.getSizeWithScreenRatio(20)
			Text {
				objectName: "noAccountText"
				Layout.rightMargin: Utils.getSizeWithScreenRatio(15)
				text: qsTr("assistant_no_account_yet")
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
			}
			BigButton {
				objectName: "registerButton"
				Layout.alignment: Qt.AlignRight
				style: ButtonStyle.main
				text: qsTr("assistant_account_register")
				onClicked: {
					console.debug("[SIPLoginPage] User: go to register page")
					mainItem.goToRegister()
				}
			}
		}
	]

	centerContent: [
		// One bar for both stages: it follows the stage shown.
		ScrollBar {
			id: scrollbar
			objectName: "scrollbar"
			parent: rootStackView.currentItem
			// Anchored: the bar moves from one stage to the next, which its flickable alone would not follow.
			anchors.top: parent ? parent.top : undefined
			anchors.bottom: parent ? parent.bottom : undefined
			anchors.right: parent ? parent.right : undefined
			z: 1
			active: true
			interactive: true
			policy: Control.ScrollBar.AsNeeded
			visible: !!parent && parent.contentHeight > parent.height
		},
		Control.StackView {
			id: rootStackView
			objectName: "rootStackView"
			anchors.left: parent.left
			anchors.top: parent.top
			anchors.bottom: parent.bottom
			anchors.leftMargin: Utils.getSizeWithScreenRatio(127)
			width: currentItem ? currentItem.width : 0
			// Chosen once: a later change of the setting leaves an open page as it is.
			Component.onCompleted: push(SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin ? secondItem : firstItem,
			                            {}, Control.StackView.Immediate)
		}
	]

	Component {
		id: firstItem
		SIPLoginWarning {
			scrollBar: scrollbar
			upTarget: backButton
			onRegisterRequested: mainItem.goToRegister()
			onAccepted: rootStackView.replace(secondItem)
		}
	}

	Component {
		id: secondItem
		Quick.Flickable {
			id: formFlickable
			objectName: "formStage"
			// The whole form, beside the bar on either side: narrower, the columns came closer than their spacing.
			width: formContent.implicitWidth + 2 * scrollbar.width
			flickableDirection: Quick.Flickable.VerticalFlick
			clip: true
			contentWidth: formContent.implicitWidth
			contentHeight: formContent.implicitHeight
			Control.ScrollBar.vertical: scrollbar
			Control.StackView.onActivated: Qt.callLater(mainItem._takeKeyboard)

			function focusFirstField() {
				usernameEdit.forceActiveFocus()
			}
			// The control that takes the focus is scrolled into view: in a low window the last ones lie below it.
			function _showFocused() {
				const item = Window.activeFocusItem
				if (item && Utils.isDescendant(item, formContent))
					Utils.showInFlickable(formFlickable, formContent, item)
			}
			// Also heard while a page that goes away tears its form down, its ids gone: no id in the handler.
			Window.onActiveFocusItemChanged: _showFocused()

			readonly property var transports: [
				{text: "TCP", value: KestrovaEnums.TransportType.Tcp},
				{text: "UDP", value: KestrovaEnums.TransportType.Udp},
				{text: "TLS", value: KestrovaEnums.TransportType.Tls},
				{text: "DTLS", value: KestrovaEnums.TransportType.Dtls}
			]

			function _setBusy(busy) {
				connectionButton.busy = busy
			}
			// After the last of quick presses: only the step goes to the log, never what was typed.
			function _check() {
				if (usernameEdit.text.length === 0 || passwordEdit.text.length === 0 || domainEdit.text.length === 0) {
					if (usernameEdit.text.length === 0)
						username.errorMessage = qsTr("assistant_account_login_missing_username")
					if (passwordEdit.text.length === 0)
						password.errorMessage = qsTr("assistant_account_login_missing_password")
					if (domainEdit.text.length === 0)
						domain.errorMessage = qsTr("assistant_account_login_missing_domain")
					return
				}
				console.debug("[SIPLoginPage] User: Log in")
				// A setting that names no transport leaves the box empty: the back end's default goes then.
				const transport = transportCbox.currentIndex >= 0 ? transportCbox.currentValue
				                                                  : KestrovaEnums.TransportType.Tls
				LoginPageCpp.login(usernameEdit.text, passwordEdit.text, displayName.text, domainEdit.text, transport,
				                   registrarUriEdit.text, outboundProxyUriEdit.text, connectionIdEdit.text)
				// The back end may clear its previous error inside the call: busy comes after.
				_setBusy(true)
			}

			Timer {
				id: loginDelay
				objectName: "loginDelay"
				interval: 200
				onTriggered: formFlickable._check()
			}
			Connections {
				target: SettingsCpp
				function onAssistantThirdPartySipAccountDomainChanged() {
					domainEdit.resetText()
				}
			}
			Connections {
				target: LoginPageCpp
				function onRegistrationStateChanged() {
					if (LoginPageCpp.registrationState !== KestrovaEnums.RegistrationState.Progress)
						formFlickable._setBusy(false)
				}
				function onErrorMessageChanged(error) {
					errorText.setText(error)
					if (error.length > 0)
						formFlickable._setBusy(false)
				}
			}

			RowLayout {
				id: formContent
				width: implicitWidth
				spacing: Utils.getSizeWithScreenRatio(50)

				ColumnLayout {
					objectName: "leftColumn"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
					Layout.alignment: Qt.AlignTop
					spacing: Utils.getSizeWithScreenRatio(2)
					ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(22)
						// As high as the other column's title: the first fields of both columns line up.
						Item {
							Layout.preferredHeight: advancedParametersTitle.height
						}
						ColumnLayout {
							spacing: Utils.getSizeWithScreenRatio(10)
							FormItemLayout {
								id: username
								objectName: "username"
								Layout.fillWidth: true
								label: qsTr("username")
								mandatory: true
								enableErrorText: true
								contentItem: TextField {
									id: usernameEdit
									onTextChanged: errorText.clear()
									objectName: "usernameEdit"
									width: Utils.getSizeWithScreenRatio(360)
									isError: username.errorTextVisible || (LoginPageCpp.badIds && errorText.isVisible)
									Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("username"))
									Keys.onDownPressed: event => Utils.arrowFocusTo(passwordEdit, event)
								}
							}
							FormItemLayout {
								id: password
								objectName: "password"
								Layout.fillWidth: true
								label: qsTr("password")
								mandatory: true
								enableErrorText: true
								contentItem: TextField {
									id: passwordEdit
									onTextChanged: errorText.clear()
									objectName: "passwordEdit"
									width: Utils.getSizeWithScreenRatio(360)
									hidden: true
									isError: password.errorTextVisible || (LoginPageCpp.badIds && errorText.isVisible)
									Accessible.name: qsTr("password")
									Keys.onUpPressed: event => Utils.arrowFocusTo(usernameEdit, event)
									Keys.onDownPressed: event => Utils.arrowFocusTo(domainEdit, event)
								}
							}
							FormItemLayout {
								id: domain
								objectName: "domain"
								Layout.fillWidth: true
								label: qsTr("sip_address_domain")
								mandatory: true
								enableErrorText: true
								contentItem: TextField {
									id: domainEdit
									onTextChanged: errorText.clear()
									objectName: "domainEdit"
									width: Utils.getSizeWithScreenRatio(360)
									initialText: SettingsCpp.assistantThirdPartySipAccountDomain
									isError: domain.errorTextVisible
									Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("sip_address_domain"))
									Keys.onUpPressed: event => Utils.arrowFocusTo(passwordEdit, event)
									Keys.onDownPressed: event => Utils.arrowFocusTo(displayName, event)
								}
							}
							FormItemLayout {
								objectName: "displayNameItem"
								Layout.fillWidth: true
								label: qsTr("sip_address_display_name")
								contentItem: TextField {
									id: displayName
									onTextChanged: errorText.clear()
									objectName: "displayName"
									width: Utils.getSizeWithScreenRatio(360)
									Accessible.name: qsTr("sip_address_display_name")
									Keys.onUpPressed: event => Utils.arrowFocusTo(domainEdit, event)
									Keys.onDownPressed: event => Utils.arrowFocusTo(transportCbox, event)
								}
							}
							FormItemLayout {
								objectName: "transportItem"
								Layout.fillWidth: true
								label: qsTr("transport")
								contentItem: ComboBox {
									id: transportCbox
									onActivated: errorText.clear()
									objectName: "transportCbox"
									width: Utils.getSizeWithScreenRatio(360)
									height: Utils.getSizeWithScreenRatio(49)
									textRole: "text"
									valueRole: "value"
									model: formFlickable.transports
									currentIndex: Utils.findIndex(formFlickable.transports, function (entry) {
										return entry.text === SettingsCpp.assistantThirdPartySipAccountTransport.toUpperCase()
									})
									Accessible.name: qsTr("transport")
									// The arrows move the focus, as in the fields around it, rather than the choice.
									Keys.onUpPressed: event => Utils.arrowFocusTo(displayName, event)
									Keys.onDownPressed: event => Utils.arrowFocusTo(connectionIdEdit, event)
								}
							}
						}
					}
					// Why the sign-in failed, until the form changes.
					TemporaryText {
						id: errorText
						objectName: "errorText"
						Layout.fillWidth: true
						wrapMode: Text.WordWrap
						clearDelayMs: 0
					}
					BusyButton {
						id: connectionButton
						objectName: "connectionButton"
						Layout.topMargin: Utils.getSizeWithScreenRatio(15)
						label: qsTr("assistant_account_login")
						Keys.onUpPressed: event => Utils.arrowFocusTo(connectionIdEdit, event)

						// Quick presses lead to one check, 200 ms after the last one.
						function trigger() {
							username.errorMessage = ""
							password.errorMessage = ""
							domain.errorMessage = ""
							errorText.clear()
							loginDelay.restart()
						}
						onPressed: trigger()
					}
					Item {
						Layout.fillHeight: true
					}
				}

				ColumnLayout {
					objectName: "rightColumn"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
					Layout.alignment: Qt.AlignTop
					spacing: Utils.getSizeWithScreenRatio(22)
					Text {
						id: advancedParametersTitle
						objectName: "advancedParametersTitle"
						text: qsTr("login_advanced_parameters_label")
						font: Typography.h3m
					}
					ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(10)
						FormItemLayout {
							id: connectionId
							objectName: "connectionId"
							Layout.fillWidth: true
							label: qsTr("login_id")
							contentItem: TextField {
								id: connectionIdEdit
								onTextChanged: errorText.clear()
								objectName: "connectionIdEdit"
								width: Utils.getSizeWithScreenRatio(360)
								Accessible.name: qsTr("login_id")
								Keys.onUpPressed: event => Utils.arrowFocusTo(transportCbox, event)
								Keys.onDownPressed: event => Utils.arrowFocusTo(registrarUriEdit, event)
							}
						}
						FormItemLayout {
							id: registrarUri
							objectName: "registrarUri"
							Layout.fillWidth: true
							label: qsTr("login_registrar_uri")
							contentItem: TextField {
								id: registrarUriEdit
								onTextChanged: errorText.clear()
								objectName: "registrarUriEdit"
								width: Utils.getSizeWithScreenRatio(360)
								Accessible.name: qsTr("login_registrar_uri")
								Keys.onUpPressed: event => Utils.arrowFocusTo(connectionIdEdit, event)
								Keys.onDownPressed: event => Utils.arrowFocusTo(outboundProxyUriEdit, event)
							}
						}
						FormItemLayout {
							id: outboundProxyUri
							objectName: "outboundProxyUri"
							Layout.fillWidth: true
							label: qsTr("login_proxy_server_url")
							tooltip: qsTr("login_proxy_server_url_tooltip")
							contentItem: TextField {
								id: outboundProxyUriEdit
								onTextChanged: errorText.clear()
								objectName: "outboundProxyUriEdit"
								width: Utils.getSizeWithScreenRatio(360)
								Accessible.name: qsTr("login_proxy_server_url")
								Keys.onUpPressed: event => Utils.arrowFocusTo(registrarUriEdit, event)
							}
						}
					}
					Item {
						Layout.fillHeight: true
					}
				}
				Item {
					Layout.fillWidth: true
				}
			}
		}
	}
}
