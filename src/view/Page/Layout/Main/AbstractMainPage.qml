import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The frame of a tab of the main window: the tab's list on the left, and on the right either its empty state
// (picture, text and a button to make the first item) or its stack of detail pages.
FocusScope {
	id: mainItem

	property string noItemButtonText
	property string newItemIconSource
	property string emptyListText
	property bool showDefaultItem: true
	property color rightPanelColor: DefaultStyle.grey_100
	property alias leftPanelContent: leftPanel.children
	property alias rightPanelStackView: rightPanelStackView
	property alias rightPanel: rightPanel
	property int rightPanelStackTopMargin: 0
	property int rightPanelStackBottomMargin: 0

	signal noItemButtonPressed()

	RowLayout {
		anchors.fill: parent
		spacing: 0

		Item {
			id: leftPanel
			objectName: "leftPanel"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(404)
			Layout.fillWidth: false
			Layout.fillHeight: true
		}
		// The plain rectangles of the frame are antialiased, as the rounded ones are: they are drawn with the
		// same material, one shader fewer for the window's first frame to build (the look is the same on whole
		// pixels).
		Rectangle {
			objectName: "separator"
			Layout.fillHeight: true
			Layout.preferredWidth: 1
			color: DefaultStyle.main2_200
			antialiasing: true
		}
		Rectangle {
			id: rightPanel
			objectName: "rightPanel"
			Layout.fillWidth: true
			Layout.fillHeight: true
			// The stack's pages can be larger than the panel; the empty state is clipped only when the panel is too
			// small for it (a clip is a drawing state of its own, which the window's first frame would build).
			clip: !mainItem.showDefaultItem || defaultItem.width > width || defaultItem.height > height
			color: mainItem.rightPanelColor
			antialiasing: true

			ColumnLayout {
				id: defaultItem
				objectName: "defaultItem"
				anchors.centerIn: parent
				visible: mainItem.showDefaultItem
				spacing: Utils.getSizeWithScreenRatio(30)

				Image {
					objectName: "noItemImage"
					Layout.alignment: Qt.AlignHCenter
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(359)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(314)
					source: AppIcons.noItemImage
					sourceSize.width: width
					sourceSize.height: height
					fillMode: Image.PreserveAspectFit
				}
				Text {
					objectName: "emptyListText"
					Layout.alignment: Qt.AlignHCenter
					text: mainItem.emptyListText
					font.pixelSize: Typography.h3.pixelSize
					font.weight: Typography.h3.weight
					color: DefaultStyle.main2_700
				}
				BigButton {
					id: noItemButton
					objectName: "noItemButton"
					Layout.alignment: Qt.AlignHCenter
					style: ButtonStyle.main
					icon.source: mainItem.newItemIconSource
					text: mainItem.noItemButtonText
					spacing: Utils.getSizeWithScreenRatio(8)
					// At the press itself, not at the release.
					onPressed: mainItem.noItemButtonPressed()
				}
			}

			Control.StackView {
				id: rightPanelStackView
				objectName: "rightPanelStackView"
				anchors.fill: parent
				anchors.topMargin: mainItem.rightPanelStackTopMargin
				anchors.bottomMargin: mainItem.rightPanelStackBottomMargin
				visible: !mainItem.showDefaultItem
			}
		}
	}
}
