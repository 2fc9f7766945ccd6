import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Between the history and the compose area: the message being answered and the files attached to the one being
// written, a tile each. Its close button drops both.
Control.Control {
	id: mainItem
	objectName: "selectedFilesArea"

	// The SelectedChatView it belongs to.
	property var view
	property var contents
	readonly property var replyCore: mainItem.view && mainItem.view.replyMessage ? mainItem.view.replyMessage.core : null
	readonly property bool replying: !!mainItem.view && mainItem.view.replyingToMessage
	readonly property alias selectedFiles: selectedFiles
	readonly property alias replyLayout: replyLayout

	signal closeRequested()

	visible: selectedFiles.count > 0 || mainItem.replying
	topPadding: Utils.getSizeWithScreenRatio(12)
	bottomPadding: Utils.getSizeWithScreenRatio(12)
	leftPadding: Utils.getSizeWithScreenRatio(19)
	rightPadding: Utils.getSizeWithScreenRatio(19)

	background: Item {
		Rectangle {
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.top: parent.top
			height: parent.height / 2
			color: DefaultStyle.grey_0
			border.color: DefaultStyle.main2_100
			border.width: Utils.getSizeWithScreenRatio(2)
			radius: Utils.getSizeWithScreenRatio(20)
		}
		Rectangle {
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.bottom: parent.bottom
			height: parent.height * 2 / 3
			color: DefaultStyle.grey_0
		}
	}

	contentItem: ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(5)
		ColumnLayout {
			id: replyLayout
			objectName: "replyLayout"
			Layout.fillWidth: true
			Layout.rightMargin: closeButton.width
			spacing: 0
			visible: !!mainItem.replyCore && mainItem.replying
			Text {
				objectName: "replyToText"
				Layout.fillWidth: true
				// The encoder escapes the name; only its bold mark is markup.
				textFormat: Text.StyledText
				//: "Reply to %1"
				text: mainItem.replyCore ? qsTr("reply_to_label").arg(UtilsCpp.boldTextPart(mainItem.replyCore.fromName,
				                                                                          mainItem.replyCore.fromName))
				                         : ""
				color: DefaultStyle.main2_500_main
				elide: Text.ElideRight
				maximumLineCount: 1
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
			}
			Text {
				objectName: "replyText"
				Layout.fillWidth: true
				text: mainItem.replyCore ? mainItem.replyCore.text : ""
				color: DefaultStyle.main2_400
				elide: Text.ElideRight
				maximumLineCount: 1
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
			}
		}
		Rectangle {
			objectName: "replySeparator"
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
			visible: replyLayout.visible && selectedFiles.visible
			color: DefaultStyle.main2_300
		}
		ListView {
			id: selectedFiles
			objectName: "selectedFiles"
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(104)
			visible: selectedFiles.count > 0
			orientation: ListView.Horizontal
			spacing: Utils.getSizeWithScreenRatio(16)
			clip: true
			model: mainItem.contents
			Control.ScrollBar.horizontal: selectedFilesScrollbar
			delegate: Item {
				id: tile
				objectName: "fileTile"
				required property var modelData
				width: Utils.getSizeWithScreenRatio(80)
				height: Utils.getSizeWithScreenRatio(80)
				FileView {
					objectName: "tileFile"
					anchors.left: parent.left
					anchors.bottom: parent.bottom
					width: Utils.getSizeWithScreenRatio(69)
					height: Utils.getSizeWithScreenRatio(69)
					contentGui: tile.modelData
				}
				RoundButton {
					objectName: "removeFileButton"
					anchors.top: parent.top
					anchors.right: parent.right
					style: ButtonStyle.numericPad
					shadowEnabled: true
					padding: Utils.getSizeWithScreenRatio(3)
					icon.source: AppIcons.closeX
					icon.width: Utils.getSizeWithScreenRatio(12)
					icon.height: Utils.getSizeWithScreenRatio(12)
					//: "Remove the file"
					Accessible.name: qsTr("chat_view_remove_file_accessible_name")
					onClicked: mainItem.contents.removeContent(tile.modelData)
				}
			}
		}
	}

	Button {
		id: closeButton
		objectName: "selectedFilesCloseButton"
		parent: mainItem
		anchors.top: parent.top
		anchors.right: parent.right
		anchors.topMargin: mainItem.topPadding
		anchors.rightMargin: mainItem.rightPadding
		style: ButtonStyle.noBackground
		icon.source: AppIcons.closeX
		//: "Cancel"
		Accessible.name: qsTr("chat_view_files_area_close_accessible_name")
		onClicked: mainItem.closeRequested()
	}
	ScrollBar {
		id: selectedFilesScrollbar
		objectName: "selectedFilesScrollbar"
		parent: mainItem
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.bottom: parent.bottom
		orientation: Qt.Horizontal
		active: true
	}
}
