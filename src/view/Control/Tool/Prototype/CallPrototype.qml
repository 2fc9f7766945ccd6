import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import SettingsCpp
import UtilsCpp

// A call from a sign-in: the calls, the accounts or the sign-in form, a user name to call, and the watched call's
// state and errors.
Window {
	id: mainItem

	// The call to watch, set by whoever opens the window.
	property var call
	property var callState: mainItem.call && mainItem.call.core ? mainItem.call.core.state : mainItem.call

	width: 800
	height: 400
	visible: true
	onWidthChanged: console.log("Width: " + mainItem.width)
	onCallChanged: console.log("New Call: " + mainItem.call)
	onCallStateChanged: console.log("State: " + mainItem.callState)
	onClosing: {
		// Ends the square's binding to the proxy's default account.
		statusSquare.defaultAccount = statusSquare
		gc()
	}
	Component.onDestruction: gc()

	RowLayout {
		anchors.fill: parent
		Rectangle {
			Layout.fillHeight: true
			Layout.preferredWidth: 200
			color: "gray"
			opacity: 0.2
			ListView {
				id: callList
				objectName: "callList"
				anchors.fill: parent
				model: CallProxy {
					id: callProxy
					sourceModel: AppCpp.calls
					onCountChanged: console.log("count:" + callProxy.count)
				}
				delegate: RectangleTest {
					id: callRow
					required property var model
					readonly property CallGui callGui: callRow.model["$modelData"]
					width: ListView.view ? ListView.view.width : 0
					height: 40
					Text {
						id: remoteText
						anchors.centerIn: parent
						text: callRow.callGui && callRow.callGui.core ? callRow.callGui.core.remoteAddress : ""
						onTextChanged: console.log(remoteText.text)
						Component.onCompleted: console.log(remoteText.text)
					}
					MouseArea {
						anchors.fill: parent
						onClicked: callRow.ListView.view.model.currentCall = callRow.callGui
					}
				}
			}
		}
		ColumnLayout {
			Layout.fillWidth: true
			Layout.fillHeight: true
			RowLayout {
				id: accountRow
				property AccountProxy accounts: AccountProxy {}
				property var haveAccountVar: UtilsCpp.haveAccount()
				property var haveAccount: accountRow.haveAccountVar ? accountRow.haveAccountVar.value : false
				onHaveAccountChanged: {
					console.log("HaveAccount: " + accountRow.haveAccount)
					stack.replace(accountRow.haveAccount ? accountList : loginForm)
				}

				Control.StackView {
					id: stack
					objectName: "accountStack"
					Layout.preferredWidth: 250
					Layout.preferredHeight: 250
				}
				Component {
					id: accountList
					ListView {
						objectName: "accountList"
						model: AccountProxy {}
						delegate: Rectangle {
							id: accountItem
							required property var model
							readonly property AccountGui account: accountItem.model["$modelData"]
							width: ListView.view ? ListView.view.width : 0
							height: 20
							color: "#11111111"
							Text {
								text: accountItem.account && accountItem.account.core
								      ? accountItem.account.core.identityAddress : ""
							}
						}
					}
				}
				Component {
					id: loginForm
					LoginForm {}
				}
				Rectangle {
					id: statusSquare
					objectName: "statusSquare"
					property int accountCount: accountRow.accounts.count
					property var defaultAccount: accountRow.accounts.defaultAccount
					property var state: statusSquare.accountCount > 0 && statusSquare.defaultAccount
					                    && statusSquare.defaultAccount.core
					                    ? statusSquare.defaultAccount.core.registrationState
					                    : LoginPageCpp.registrationState
					Layout.preferredWidth: 50
					Layout.preferredHeight: 50
					color: statusSquare.state === KestrovaEnums.RegistrationState.Ok ? "green"
					       : statusSquare.state === KestrovaEnums.RegistrationState.Failed
					         || statusSquare.state === KestrovaEnums.RegistrationState.None ? "red" : "orange"
					onAccountCountChanged: console.log("AccountCount:" + statusSquare.accountCount)
					onDefaultAccountChanged: console.log("DefaultAccount:" + statusSquare.defaultAccount)
					onStateChanged: console.log("State:" + statusSquare.state)
					MouseArea {
						anchors.fill: parent
						onClicked: {
							stack.replace(loginForm)
							gc()
						}
					}
				}
				ColumnLayout {
					Text {
						text: "Username to call"
					}
					TextField {
						id: usernameToCall
						objectName: "usernameToCall"
						Layout.preferredWidth: Math.round(250 * DefaultStyle.dp)
					}
				}
				Button {
					objectName: "callButton"
					text: "Call"
					onClicked: {
						const address = "sip:" + usernameToCall.text + "@" + SettingsCpp.defaultDomain
						console.log("Calling " + address)
						UtilsCpp.createCall(address)
						itemPrototype.component1 = pinkSquare
					}
				}
			}
			Rectangle {
				objectName: "stateBar"
				Layout.fillWidth: true
				Layout.preferredHeight: 50
				color: !mainItem.call ? "red"
				       : mainItem.callState === KestrovaEnums.CallState.StreamsRunning ? "green"
				       : mainItem.callState === KestrovaEnums.CallState.Released ? "pink" : "orange"
				Rectangle {
					anchors.centerIn: parent
					width: stateText.implicitWidth
					height: stateText.implicitHeight
					color: "white"
					Text {
						id: stateText
						objectName: "stateText"
						text: "State:" + (mainItem.callState ? mainItem.callState : "None")
					}
				}
			}
			Text {
				id: errorText
				objectName: "errorText"
				color: "red"
				Connections {
					target: mainItem.call && mainItem.call.core ? mainItem.call.core : null
					function onLastErrorMessageChanged() {
						errorText.text = mainItem.call.core.lastErrorMessage
					}
				}
			}
			ItemPrototype {
				id: itemPrototype
				objectName: "itemPrototype"
				Layout.fillWidth: true
				Layout.fillHeight: true
			}
			Item {
				Layout.fillWidth: true
				Layout.fillHeight: true
			}
		}
	}
	Component {
		id: pinkSquare
		Rectangle {
			width: 100
			height: 100
			color: "pink"
		}
	}
}
