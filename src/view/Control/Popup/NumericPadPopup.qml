import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The numeric pad in a panel over the lower part of a page. It passes the pad's signals on, takes the key events
// a coupled search bar hands it, and gives the pad the keyboard when it opens. Not modal: the page under it,
// search bar included, keeps taking input; only Escape, the close button or its user close it.
Control.Popup {
	id: mainItem

	// Passed on to the pad: a CallGui whose remote party receives the keys, or unset.
	property var currentCall
	property bool lastRowVisible: true
	property bool closeButtonVisible: true
	// false: square bottom corners, for a panel against the bottom edge of its page.
	property bool roundedBottom: false

	signal buttonPressed(string text)
	signal launchCall()
	signal wipe()
	// Emitted by a user to hand one key event to the pad's key mapping.
	signal keyPadKeyPressed(var event)

	closePolicy: Control.Popup.CloseOnEscape
	leftPadding: Utils.getSizeWithScreenRatio(72)
	rightPadding: Utils.getSizeWithScreenRatio(72)
	topPadding: Utils.getSizeWithScreenRatio(41)
	bottomPadding: Utils.getSizeWithScreenRatio(18)

	onOpened: numPad.forceActiveFocus()
	onKeyPadKeyPressed: event => numPad.handleKeyPadEvent(event)

	background: Item {
		MultiEffect {
			z: -1
			anchors.fill: numPadBackground
			source: numPadBackground
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowOpacity: 0.1
			shadowBlur: 0.1
		}
		Rectangle {
			id: numPadBackground
			objectName: "numPadBackground"
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(20)
			color: DefaultStyle.grey_100
		}
		Rectangle {
			objectName: "squareBottom"
			visible: !mainItem.roundedBottom
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.bottom: parent.bottom
			height: parent.height / 2
			color: DefaultStyle.grey_100
		}
		// Between the keys: the pad gets the keyboard back.
		MouseArea {
			objectName: "backgroundArea"
			anchors.fill: parent
			onPressed: numPad.forceActiveFocus()
		}
		BigButton {
			objectName: "closeButton"
			visible: mainItem.closeButtonVisible
			anchors.top: parent.top
			anchors.right: parent.right
			anchors.topMargin: Utils.getSizeWithScreenRatio(10)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
			style: ButtonStyle.noBackground
			icon.source: AppIcons.closeX
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			onClicked: mainItem.close()
		}
	}

	contentItem: NumericPad {
		id: numPad
		objectName: "numPad"
		lastRowVisible: mainItem.lastRowVisible
		currentCall: mainItem.currentCall
		onButtonPressed: text => mainItem.buttonPressed(text)
		onLaunchCall: mainItem.launchCall()
		onWipe: mainItem.wipe()
	}
}
