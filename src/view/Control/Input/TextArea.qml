import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A multi-line editor: a bare TextEdit with a placeholder, hover tracking, a background slot and a place in the
// Tab chain. Mouse presses go through to the editor, so caret placement and selection stay those of TextEdit.
TextEdit {
	id: mainItem

	property string placeholderText: ""
	property real placeholderPixelSize: Typography.p1.pixelSize
	property real placeholderWeight: Typography.p1.weight
	// Follows the text colour until a user sets it.
	property color placeholderTextColor: color
	property alias background: backgroundContainer.data
	property bool hoverEnabled: true
	readonly property bool hovered: mainItem.hoverEnabled && hoverArea.containsMouse

	selectionColor: DefaultStyle.textSelectionColor
	selectedTextColor: DefaultStyle.selectedTextColor
	topPadding: Utils.getSizeWithScreenRatio(5)
	bottomPadding: Utils.getSizeWithScreenRatio(5)
	activeFocusOnTab: true
	// A KeyNavigation.tab target takes Tab before the editor types it.
	KeyNavigation.priority: KeyNavigation.BeforeItem

	Item {
		id: backgroundContainer
		objectName: "backgroundContainer"
		anchors.fill: parent
		z: -1
	}

	MouseArea {
		id: hoverArea
		objectName: "hoverArea"
		anchors.fill: parent
		enabled: mainItem.hoverEnabled
		hoverEnabled: mainItem.hoverEnabled
		acceptedButtons: Qt.NoButton
		cursorShape: mainItem.hovered ? Qt.IBeamCursor : Qt.ArrowCursor
	}

	Text {
		id: placeholder
		objectName: "placeholder"
		x: mainItem.leftPadding
		anchors.verticalCenter: parent.verticalCenter
		visible: mainItem.text.length === 0 && !mainItem.activeFocus
		text: mainItem.placeholderText
		color: mainItem.placeholderTextColor
		wrapMode: Text.NoWrap
		font.pixelSize: Math.round(mainItem.placeholderPixelSize)
		font.weight: mainItem.placeholderWeight
	}
}
