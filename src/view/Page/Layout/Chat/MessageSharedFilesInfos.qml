import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The pictures and videos, or the other files, shared in a conversation, as tiles: four square ones a row for
// media, one full-width row per document. Only the cells in view are made.
MessageInfosLayout {
	id: mainItem

	property ChatGui chatGui: null
	property int filter: ChatMessageFileProxy.FilterContentType.Medias
	property bool showAsSquare: false
	readonly property bool _documents: mainItem.filter === ChatMessageFileProxy.FilterContentType.Documents

	spacing: Utils.getSizeWithScreenRatio(25)
	tabbar.visible: false
	content: [
		GridView {
			id: grid
			objectName: "sharedFilesGrid"

			property bool loading: true

			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.preferredHeight: grid.contentHeight
			clip: true
			reuseItems: true
			cellWidth: mainItem._documents ? grid.width : Math.floor(grid.width / 4)
			cellHeight: mainItem._documents ? Utils.getSizeWithScreenRatio(69) : Math.floor(grid.width / 4)
			model: ChatMessageFileProxy {
				id: files
				chat: mainItem.chatGui
				filterType: mainItem.filter
				onModelAboutToBeReset: grid.loading = true
				onModelReset: grid.loading = false
			}
			delegate: Item {
				id: cell
				required property var modelData
				width: grid.cellWidth
				height: grid.cellHeight
				FileView {
					objectName: "sharedFile"
					anchors.centerIn: parent
					width: cell.width - Utils.getSizeWithScreenRatio(2)
					height: cell.height - Utils.getSizeWithScreenRatio(2)
					contentGui: cell.modelData
					showAsSquare: mainItem.showAsSquare
				}
			}
			BusyIndicator {
				objectName: "sharedFilesBusy"
				anchors.centerIn: parent
				visible: grid.loading
			}
			Text {
				objectName: "noSharedFiles"
				anchors.centerIn: parent
				visible: !grid.loading && grid.count === 0
				text: mainItem.filter === ChatMessageFileProxy.FilterContentType.Medias ? qsTr("no_shared_medias")
				                                                                         : qsTr("no_shared_documents")
				font: Typography.p2l
			}
		},
		Item {
			Layout.fillHeight: true
		}
	]
}
