import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The window's waiting popup: a busy indicator over a text, and a cancel button when the waiting can be given
// up. Only the program closes it, or the user through that button; Escape and presses outside do nothing.
Popup {
	id: mainItem

	property string text
	property bool cancelButtonVisible: false
	property var callback

	modal: true
	focus: true
	anchors.centerIn: parent
	closePolicy: Control.Popup.NoAutoClose
	padding: Utils.getSizeWithScreenRatio(20)
	radius: Utils.getSizeWithScreenRatio(15)
	underlineColor: DefaultStyle.main1_500_main

	// The cancel button: the callback runs once, and the popup closes whatever it does.
	function cancel() {
		const callback = mainItem.callback
		mainItem.callback = undefined
		mainItem.close()
		if (typeof callback === "function")
			callback()
	}

	// The content is made when the popup first opens: most windows never wait, and the window's first frame shows
	// none of it.
	property bool contentMade: false
	onAboutToShow: mainItem.contentMade = true

	contentItem: Loader {
		focus: true
		active: mainItem.contentMade
		sourceComponent: FocusScope {
			implicitWidth: layout.implicitWidth
			implicitHeight: layout.implicitHeight
			focus: true
			// Escape stays here: a modal popup would otherwise let it reach the window.
			Keys.onEscapePressed: event => event.accepted = true

			ColumnLayout {
				id: layout
				anchors.fill: parent
				spacing: Utils.getSizeWithScreenRatio(15)
				BusyIndicator {
					Layout.alignment: Qt.AlignHCenter
					indicatorWidth: Utils.getSizeWithScreenRatio(45)
					indicatorHeight: Utils.getSizeWithScreenRatio(45)
				}
				Text {
					objectName: "loadingText"
					Layout.alignment: Qt.AlignHCenter
					Layout.maximumWidth: Utils.getSizeWithScreenRatio(400)
					horizontalAlignment: Text.AlignHCenter
					wrapMode: Text.Wrap
					text: mainItem.text
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
				}
				MediumButton {
					objectName: "cancelButton"
					Layout.alignment: Qt.AlignHCenter
					visible: mainItem.cancelButtonVisible
					text: qsTr("cancel")
					style: ButtonStyle.secondary
					onClicked: mainItem.cancel()
				}
			}
		}
	}
}
