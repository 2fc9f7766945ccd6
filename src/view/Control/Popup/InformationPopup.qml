import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The toast of a success or a failure, at the bottom right of its window. It closes by itself 5 s after it
// shows, counted again from the moment the pointer leaves it, and never takes the keyboard from the field
// being typed in.
Popup {
	id: mainItem

	property bool isSuccess: true
	property string title
	property string description
	property int index: 0
	// How long it stays unhovered; the tests shorten it.
	property int closeDelayMs: 5000
	// The pointer on the toast or on its close button (which takes the hover from the toast's surface).
	readonly property bool pointerOn: mainItem.hovered || closeButton.hovered
	readonly property color stateColor: isSuccess ? DefaultStyle.success_500_main : DefaultStyle.danger_500_main

	signal closePopup(int index)

	// Only these open from a description; anything else (file:, javascript:, custom schemes) is ignored.
	function openLink(link) {
		if (/^(https?|mailto):/i.test(String(link)))
			Qt.openUrlExternally(link)
	}

	closePolicy: Control.Popup.NoAutoClose
	// Sized by its content, always: left to the popup's positioner, a toast larger than its window would be shrunk
	// and grown back at every polish, without end.
	width: implicitWidth
	height: implicitHeight
	x: parent ? parent.x + parent.width - width : 0
	rightMargin: Utils.getSizeWithScreenRatio(20)
	bottomMargin: Utils.getSizeWithScreenRatio(20)
	padding: Utils.getSizeWithScreenRatio(20)
	underlineColor: stateColor
	radius: 0
	focus: false

	onAboutToShow: autoClose.restart()
	onPointerOnChanged: {
		if (pointerOn)
			autoClose.stop()
		else if (visible)
			autoClose.restart()
	}
	onClosed: {
		autoClose.stop()
		mainItem.closePopup(mainItem.index)
	}

	Timer {
		id: autoClose
		objectName: "autoClose"
		interval: mainItem.closeDelayMs
		repeat: false
		running: false
		onTriggered: mainItem.close()
	}

	contentItem: RowLayout {
		spacing: Utils.getSizeWithScreenRatio(24)
		Accessible.role: Accessible.AlertMessage
		Accessible.name: "%1, %2".arg(mainItem.title).arg(mainItem.description)

		EffectImage {
			objectName: "stateIcon"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
			width: Utils.getSizeWithScreenRatio(32)
			height: Utils.getSizeWithScreenRatio(32)
			imageSource: mainItem.isSuccess ? AppIcons.smiley : AppIcons.smileySad
			colorizationColor: mainItem.stateColor
		}
		Rectangle {
			Layout.preferredWidth: 1
			// Fills the row without sizing it: a height taken from the row would feed back into it.
			Layout.fillHeight: true
			color: DefaultStyle.main2_200
		}
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(2)
			RowLayout {
				spacing: 0
				Text {
					objectName: "titleText"
					Layout.fillWidth: true
					text: mainItem.title
					color: mainItem.stateColor
					font.pixelSize: Typography.h4.pixelSize
					font.weight: Typography.h4.weight
				}
				Button {
					id: closeButton
					objectName: "closeButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
					Layout.alignment: Qt.AlignTop | Qt.AlignRight
					// The focus stays where the user types.
					activeFocusOnTab: false
					focusPolicy: Qt.NoFocus
					padding: 0
					style: ButtonStyle.noBackground
					icon.source: AppIcons.closeX
					icon.width: Utils.getSizeWithScreenRatio(20)
					icon.height: Utils.getSizeWithScreenRatio(20)
					// Hidden, it would lose the pointer it rests under: its own hover keeps it shown.
					visible: mainItem.hovered || closeButton.hovered
					onClicked: mainItem.close()
				}
			}
			Text {
				objectName: "descriptionText"
				Layout.alignment: Qt.AlignHCenter
				Layout.fillWidth: true
				Layout.maximumWidth: Utils.getSizeWithScreenRatio(300)
				text: mainItem.description
				// The program's own texts; what they carry from outside is escaped by whoever sends them.
				textFormat: Text.RichText
				wrapMode: Text.WordWrap
				color: DefaultStyle.main2_500_main
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: Font.Light
				onLinkActivated: link => mainItem.openLink(link)
			}
		}
	}
}
