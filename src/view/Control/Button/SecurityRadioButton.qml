import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A large selectable card for the security-mode choice: ring, bold title and info icon along the top, a
// description beside a picture below. A checked card is outlined in its accent colour. A left click selects the
// card; clicking the selected card again changes nothing. Exclusivity among sibling cards and Space on a focused
// card are the Qt radio button's.
Control.RadioButton {
	id: mainItem

	property string title
	property string contentText
	property string imgUrl
	property color color
	property bool keyboardFocus: FocusHelper.keyboardFocus

	hoverEnabled: true

	background: Rectangle {
		objectName: "cardBackground"
		anchors.fill: parent
		color: DefaultStyle.grey_100
		radius: Utils.getSizeWithScreenRatio(20)
		border.width: mainItem.keyboardFocus ? Utils.getSizeWithScreenRatio(3) : 1
		border.color: mainItem.keyboardFocus ? DefaultStyle.main2_900 : mainItem.checked ? mainItem.color : "transparent"
	}

	// Takes the left press, so a mouse click changes checked through toggle() and raises no clicked or toggled.
	MouseArea {
		objectName: "clickArea"
		anchors.fill: parent
		cursorShape: mainItem.hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
		onClicked: {
			if (!mainItem.checked)
				mainItem.toggle()
		}
	}

	indicator: RowLayout {
		objectName: "topRow"
		anchors.left: mainItem.left
		anchors.leftMargin: Utils.getSizeWithScreenRatio(13)
		anchors.top: mainItem.top
		anchors.topMargin: Utils.getSizeWithScreenRatio(8)
		spacing: Utils.getSizeWithScreenRatio(4)

		Rectangle {
			id: ring
			objectName: "ring"
			implicitWidth: Utils.getSizeWithScreenRatio(16)
			implicitHeight: Utils.getSizeWithScreenRatio(16)
			radius: implicitWidth / 2
			border.width: 1
			border.color: mainItem.color

			Rectangle {
				objectName: "dot"
				width: ring.width / 2
				height: ring.height / 2
				x: ring.width / 4
				y: ring.width / 4
				radius: width / 2
				color: mainItem.color
				visible: mainItem.checked
			}
		}
		Text {
			objectName: "title"
			text: mainItem.title
			visible: mainItem.title.length > 0
			font.weight: Font.Bold
			font.pixelSize: Utils.getSizeWithScreenRatio(16)
			color: DefaultStyle.grey_900
		}
		// Decorative: it has no action of its own, so it is no Tab stop.
		Button {
			objectName: "infoButton"
			padding: 0
			activeFocusOnTab: false
			focusPolicy: Qt.NoFocus
			background: Item {
				visible: false
			}
			icon.source: AppIcons.info
			icon.width: Utils.getSizeWithScreenRatio(20)
			icon.height: Utils.getSizeWithScreenRatio(20)
			width: Utils.getSizeWithScreenRatio(20)
			height: Utils.getSizeWithScreenRatio(20)
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
		}
	}

	// The body fills the card below the top row: placed through the paddings, so the card's implicit size counts
	// the top row too.
	leftPadding: Utils.getSizeWithScreenRatio(13)
	rightPadding: 0
	topPadding: mainItem.indicator ? mainItem.indicator.y + mainItem.indicator.height : 0
	bottomPadding: 0

	contentItem: ColumnLayout {
		objectName: "body"

		RowLayout {
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(10)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(10)
			Layout.alignment: Qt.AlignVCenter

			Text {
				id: innerText
				objectName: "innerText"
				text: mainItem.contentText
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				verticalAlignment: Text.AlignVCenter
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(220)
				// As high as the picture, or higher: a longer description (another language) is never cut.
				Layout.minimumHeight: Utils.getSizeWithScreenRatio(100)
				Layout.preferredHeight: implicitHeight
				elide: Text.ElideNone
			}
			Image {
				id: image
				objectName: "image"
				source: mainItem.imgUrl
				fillMode: Image.PreserveAspectFit
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(100)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(100)
				Layout.fillHeight: true
			}
		}
	}
}
