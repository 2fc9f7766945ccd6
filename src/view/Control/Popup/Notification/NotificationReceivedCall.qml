import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The desktop notification of an incoming call: who calls, Accept and Decline. It goes as soon as the call
// no longer rings (answered here or elsewhere, declined, or given up by the caller).
DesktopPopup {
	id: mainItem

	// {displayName, call}, set by the notifier when the window is made.
	property var notificationData: ({})
	signal deleteNotification(var notification)

	readonly property CallGui call: mainItem.notificationData && mainItem.notificationData.call
	                                ? mainItem.notificationData.call : null
	readonly property string displayName: mainItem.notificationData && mainItem.notificationData.displayName
	                                      ? mainItem.notificationData.displayName : ""
	readonly property bool ringing: mainItem.call !== null && mainItem.call.core !== null
	                                && (mainItem.call.core.state === KestrovaEnums.CallState.IncomingReceived
	                                    || mainItem.call.core.state === KestrovaEnums.CallState.IncomingEarlyMedia
	                                    || mainItem.call.core.state === KestrovaEnums.CallState.PushIncomingReceived)

	// Untyped: the core's request signals are called by the interpreter (see src/view/README.md).
	function accept(call) {
		UtilsCpp.openCallsWindow(call)
		call.core.lAccept(false)
	}
	function decline(call) {
		call.core.lDecline()
	}
	function closeUnlessRinging() {
		if (!mainItem.ringing)
			mainItem.deleteNotification(mainItem)
	}

	onRingingChanged: closeUnlessRinging()
	// A call that stopped ringing before the window came: checked once the notifier listens.
	Component.onCompleted: Qt.callLater(mainItem.closeUnlessRinging)

	Rectangle {
		id: card
		objectName: "callCard"
		width: Utils.getSizeWithScreenRatio(380)
		height: content.implicitHeight + 2 * Utils.getSizeWithScreenRatio(16)
		radius: Utils.getSizeWithScreenRatio(16)
		color: DefaultStyle.grey_0
		border.width: Utils.getSizeWithScreenRatio(1)
		border.color: DefaultStyle.main2_200
		Accessible.role: Accessible.AlertMessage
		Accessible.name: mainItem.displayName

		RowLayout {
			id: content
			anchors.fill: parent
			anchors.margins: Utils.getSizeWithScreenRatio(16)
			spacing: Utils.getSizeWithScreenRatio(14)
			Avatar {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(56)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(56)
				displayNameVal: mainItem.displayName
			}
			ColumnLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(4)
				Text {
					objectName: "callerName"
					Layout.fillWidth: true
					maximumLineCount: 1
					text: mainItem.displayName
					color: DefaultStyle.main2_700
					font: Typography.h4
				}
				Text {
					objectName: "incomingLabel"
					Layout.fillWidth: true
					maximumLineCount: 1
					text: qsTr("call_notification_incoming")
					color: DefaultStyle.main2_500_main
					font: Typography.p1
				}
			}
			RoundButton {
				objectName: "acceptButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(48)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(48)
				width: Utils.getSizeWithScreenRatio(48)
				padding: Utils.getSizeWithScreenRatio(12)
				style: ButtonStyle.phoneGreen
				icon.source: AppIcons.phone
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				focusPolicy: Qt.NoFocus
				activeFocusOnTab: false
				Accessible.name: qsTr("call_notification_accept")
				onClicked: if (mainItem.call) mainItem.accept(mainItem.call)
			}
			RoundButton {
				objectName: "declineButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(48)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(48)
				width: Utils.getSizeWithScreenRatio(48)
				padding: Utils.getSizeWithScreenRatio(12)
				style: ButtonStyle.phoneRed
				icon.source: AppIcons.endCall
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				focusPolicy: Qt.NoFocus
				activeFocusOnTab: false
				Accessible.name: qsTr("call_notification_decline")
				onClicked: if (mainItem.call) mainItem.decline(mainItem.call)
			}
		}
	}
}
