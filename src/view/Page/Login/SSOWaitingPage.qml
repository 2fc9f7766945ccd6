import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Shown while a single sign-on runs in the browser, with the time left and a way out.
Item {
	id: page

	function formatRemaining(ms) {
		var seconds = Math.max(0, Math.floor(ms / 1000))
		var minutes = Math.floor(seconds / 60)
		seconds = seconds % 60
		return (minutes < 10 ? "0" : "") + minutes + ":" + (seconds < 10 ? "0" : "") + seconds
	}

	ColumnLayout {
		anchors.centerIn: parent
		spacing: Utils.getSizeWithScreenRatio(16)
		// Turns only while the page shows.
		BusyIndicator {
			Layout.alignment: Qt.AlignHCenter
		}
		Text {
			Layout.alignment: Qt.AlignHCenter
			textFormat: Text.PlainText
			font.pixelSize: Utils.getSizeWithScreenRatio(16)
			text: qsTr("oidc_connection_waiting_message")
		}
		Text {
			objectName: "remainingTime"
			Layout.alignment: Qt.AlignHCenter
			textFormat: Text.PlainText
			font.pixelSize: Utils.getSizeWithScreenRatio(20)
			text: page.formatRemaining(AppCpp.remainingTimeBeforeOidcTimeout)
		}
		Button {
			objectName: "cancelButton"
			Layout.alignment: Qt.AlignHCenter
			text: qsTr("cancel")
			onClicked: AppCpp.lForceOidcTimeout()
		}
	}
}
