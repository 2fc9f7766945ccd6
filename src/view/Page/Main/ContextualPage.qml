import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A page that the main layout opens over its tabs (settings, account, help): a back button and the title over
// the page's entries on the left, and the page's own stack on the right.
FocusScope {
	id: mainItem

	property string titleText
	default property alias entries: entryColumn.data
	property alias rightStackView: rightStackView

	// Given by a page with edits of its own: asked before the page is left (its back button, a tab), it calls
	// leave once the user answered, or not at all.
	property var leaveCheck: null

	signal goBack()

	function requestGoBack() {
		if (typeof mainItem.leaveCheck === "function")
			mainItem.leaveCheck(() => mainItem.goBack())
		else
			mainItem.goBack()
	}

	Keys.onEscapePressed: mainItem.requestGoBack()

	RowLayout {
		anchors.fill: parent
		spacing: 0

		ColumnLayout {
			// Of its own width: its entries fill it, and would otherwise take the right-hand stack's room.
			Layout.fillWidth: false
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(404)
			Layout.fillHeight: true
			Layout.leftMargin: Utils.getSizeWithScreenRatio(45)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(30)
			spacing: Utils.getSizeWithScreenRatio(20)

			RowLayout {
				Layout.topMargin: Utils.getSizeWithScreenRatio(20)
				spacing: Utils.getSizeWithScreenRatio(8)
				IconButton {
					id: backButton
					objectName: "backButton"
					focus: true
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
					icon.source: AppIcons.leftArrow
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					// The icon button's own record: its background, under the pointer or with the focus, is the
					// only mark of either.
					Accessible.name: qsTr("back")
					onClicked: mainItem.requestGoBack()
				}
				Text {
					objectName: "titleText"
					Layout.fillWidth: true
					text: mainItem.titleText
					// One line from the start: a title that wraps while the row is still narrow leaves the row
					// too low for it, and the entries under it.
					wrapMode: Text.NoWrap
					elide: Text.ElideRight
					color: DefaultStyle.main2_700
					font.pixelSize: Typography.h3.pixelSize
					font.weight: Typography.h3.weight
				}
			}
			ColumnLayout {
				id: entryColumn
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(10)
			}
			Item {
				Layout.fillHeight: true
			}
		}
		Rectangle {
			Layout.fillHeight: true
			Layout.preferredWidth: 1
			color: DefaultStyle.main2_200
		}
		Rectangle {
			Layout.fillWidth: true
			Layout.fillHeight: true
			color: DefaultStyle.grey_100
			clip: true
			Control.StackView {
				id: rightStackView
				objectName: "rightStackView"
				anchors.fill: parent
			}
		}
	}
}
