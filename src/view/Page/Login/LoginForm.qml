import QtQuick
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Sign-in with an account of the service: checks that both fields hold text, hands them to the sign-in back end
// and follows it. The back end is one object for the whole program, so this form also hears of attempts that
// another sign-in page started while it lies beneath.
ColumnLayout {
	id: mainItem

	// The sign-in back end; tests put a recorder in its place.
	property QtObject loginBackEnd: LoginPageCpp

	spacing: Utils.getSizeWithScreenRatio(8)

	function _setBusy(busy) {
		connectionButton.busy = busy
	}
	// Where typing goes when the form is shown.
	function focusFirstField() {
		usernameEdit.forceActiveFocus()
	}

	FormItemLayout {
		id: username
		objectName: "username"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(346)
		label: qsTr("username")
		mandatory: true
		enableErrorText: true
		contentItem: TextField {
			id: usernameEdit
			objectName: "usernameEdit"
			width: Utils.getSizeWithScreenRatio(360)
			height: Utils.getSizeWithScreenRatio(49)
			isError: username.errorTextVisible || (errorText.isVisible && text.length > 0)
			Accessible.name: qsTr("mandatory_field_accessible_name").arg(qsTr("username"))
			onAccepted: passwordEdit.forceActiveFocus()
		}
	}
	Item {
		Layout.preferredHeight: password.implicitHeight
		FormItemLayout {
			id: password
			objectName: "password"
			width: Utils.getSizeWithScreenRatio(346)
			label: qsTr("password")
			mandatory: true
			enableErrorText: true
			contentItem: TextField {
				id: passwordEdit
				objectName: "passwordEdit"
				width: Utils.getSizeWithScreenRatio(360)
				height: Utils.getSizeWithScreenRatio(49)
				hidden: true
				isError: password.errorTextVisible || (errorText.isVisible && text.length > 0)
				Accessible.name: qsTr("password")
				// While an attempt runs the button is disabled: Enter waits for the outcome as the button does.
				onAccepted: if (connectionButton.enabled) connectionButton.trigger()
			}
			TemporaryText {
				id: errorText
				objectName: "loginErrorText"
				anchors.bottom: password.bottom
			}
		}
	}
	RowLayout {
		Layout.topMargin: Utils.getSizeWithScreenRatio(7)
		spacing: Utils.getSizeWithScreenRatio(29)

		BusyButton {
			id: connectionButton
			objectName: "connectionButton"
			label: qsTr("assistant_account_login")

			// The attempt starts as the button goes down. Only the step goes to the log, never what was typed.
			function trigger() {
				username.errorMessage = ""
				password.errorMessage = ""
				errorText.text = ""
				if (usernameEdit.text.length === 0 || passwordEdit.text.length === 0) {
					if (usernameEdit.text.length === 0)
						username.errorMessage = qsTr("assistant_account_login_missing_username")
					if (passwordEdit.text.length === 0)
						password.errorMessage = qsTr("assistant_account_login_missing_password")
					return
				}
				console.debug("[LoginForm] User: Log in")
				// The back end may clear its previous error inside the call, which makes the button idle: busy
				// comes after.
				mainItem.loginBackEnd.login(usernameEdit.text, passwordEdit.text)
				mainItem._setBusy(true)
			}
			onPressed: trigger()
		}
		SmallButton {
			id: forgottenButton
			objectName: "forgottenButton"
			style: ButtonStyle.noBackground
			text: qsTr("assistant_forgotten_password")
			underline: true
			onClicked: Qt.openUrlExternally(ConstantsCpp.PasswordRecoveryUrl)
		}
	}

	Connections {
		target: mainItem.loginBackEnd
		ignoreUnknownSignals: true
		function onErrorMessageChanged() {
			if (passwordEdit.text.length > 0 || usernameEdit.text.length > 0)
				errorText.setText(mainItem.loginBackEnd.errorMessage)
			mainItem._setBusy(false)
		}
		function onRegistrationStateChanged() {
			if (mainItem.loginBackEnd.registrationState !== KestrovaEnums.RegistrationState.Progress)
				mainItem._setBusy(false)
		}
	}
}
