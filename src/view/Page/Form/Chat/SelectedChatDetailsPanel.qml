import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The details panel at the right of a conversation, with the line that parts it from the messages. Where the view
// is too narrow for both side by side, it lies over the messages under the header instead of squeezing them.
Control.Control {
	id: mainItem

	// The table of pages the loader shows (componentFor(panelType)).
	required property var pages
	// Lying over the messages: the panel then keeps the pointer and the wheel from them.
	property bool overMessages: false
	readonly property alias contentLoader: contentLoader

	width: Utils.getSizeWithScreenRatio(387)
	topPadding: Utils.getSizeWithScreenRatio(39)
	rightPadding: Utils.getSizeWithScreenRatio(15)
	visible: false
	// Hidden also with the whole view: it stays closed when the view shows again.
	onVisibleChanged: {
		if (!mainItem.visible) {
			mainItem.visible = false
			contentLoader.panelType = SelectedChatView.PanelType.None
		}
	}
	background: Rectangle {
		color: DefaultStyle.grey_0
		Rectangle {
			objectName: "detailsSeparator"
			x: -width
			width: Utils.getSizeWithScreenRatio(1)
			height: parent.height
			color: DefaultStyle.main2_200
		}
		MouseArea {
			anchors.fill: parent
			enabled: mainItem.overMessages
			hoverEnabled: true
			acceptedButtons: Qt.AllButtons
			onWheel: wheel => wheel.accepted = true
		}
	}
	contentItem: Loader {
		id: contentLoader
		objectName: "contentLoader"
		property int panelType: SelectedChatView.PanelType.None
		active: mainItem.visible
		sourceComponent: mainItem.visible ? mainItem.pages.componentFor(contentLoader.panelType) : null
	}
}
