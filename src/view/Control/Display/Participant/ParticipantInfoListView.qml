import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The participants of a conversation, the local user included; a click on a row gives its user name (the
// mention list of the conversation view).
ListView {
	id: mainItem

	property ChatGui chatGui: null
	property bool displayNameCapitalization: true
	property int delegateHoverRectangleRadius: 0

	// Past this height the rows scroll inside the list instead of being cut off by whoever holds it.
	property real maximumHeight: Number.POSITIVE_INFINITY

	signal participantClicked(string username)

	height: Math.min(mainItem.contentHeight, mainItem.maximumHeight)
	boundsBehavior: Flickable.StopAtBounds
	clip: true
	reuseItems: true
	currentIndex: -1
	spacing: Utils.getSizeWithScreenRatio(5)
	rightMargin: 0

	model: ParticipantInfoProxy {
		objectName: "participantInfoProxy"
		chat: mainItem.chatGui
	}

	// Shown while the rows go past the cap, over the rows' right margin.
	Control.ScrollBar.vertical: ScrollBar {
		objectName: "scrollbar"
		anchors.top: mainItem.top
		anchors.bottom: mainItem.bottom
		anchors.right: mainItem.right
		active: true
		interactive: true
		policy: Control.ScrollBar.AsNeeded
		visible: mainItem.height < mainItem.contentHeight
	}

	// The list lies over the history as a popup: the presses that neither a row nor the flicking takes (other
	// buttons, and between the rows) stop here.
	MouseArea {
		objectName: "pressGuard"
		parent: mainItem
		anchors.fill: parent
		z: -1
		acceptedButtons: Qt.AllButtons
	}

	delegate: Item {
		id: row
		required property ParticipantGui modelData
		readonly property ParticipantCore core: row.modelData ? row.modelData.core : null

		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(56)

		RowLayout {
			anchors.fill: parent
			anchors.leftMargin: Utils.getSizeWithScreenRatio(18)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(18)
			spacing: Utils.getSizeWithScreenRatio(10)
			Avatar {
				objectName: "participantAvatar"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				_address: row.core ? row.core.sipAddress : ""
				shadowEnabled: false
			}
			Text {
				objectName: "participantName"
				Layout.fillWidth: true
				text: row.core ? row.core.displayName : ""
				maximumLineCount: 1
				elide: Text.ElideRight
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				font.capitalization: mainItem.displayNameCapitalization ? Font.Capitalize : Font.MixedCase
			}
			Item {
				Layout.fillHeight: true
			}
		}
		MouseArea {
			id: pointer
			objectName: "participantRowArea"
			anchors.fill: parent
			hoverEnabled: true
			cursorShape: pointer.containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: mainItem.participantClicked(row.core ? row.core.username : "")
			// Over the avatar and the name.
			Rectangle {
				objectName: "hoverHighlight"
				anchors.fill: parent
				visible: pointer.containsMouse
				color: DefaultStyle.main2_200
				opacity: 0.5
				radius: mainItem.delegateHoverRectangleRadius
			}
		}
	}
}
