import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The summary of a message's reactions hanging under its bubble: each body once, with its count from 2 on. Its
// button is made only for a message with reactions: most messages have none.
Loader {
	id: mainItem

	property var message: null
	readonly property var _reactions: mainItem.message && mainItem.message._core ? mainItem.message._core.reactionsSingleton : []
	// The button's row of entries, null without reactions.
	readonly property Item contentItem: mainItem.item ? mainItem.item.contentItem : null

	objectName: "reactionsButton"
	visible: mainItem._reactions.length > 0
	active: mainItem._reactions.length > 0
	sourceComponent: Button {
		activeFocusOnTab: !mainItem.message || mainItem.message.keyboardReachable
		leftPadding: Utils.getSizeWithScreenRatio(8)
		rightPadding: Utils.getSizeWithScreenRatio(8)
		topPadding: Utils.getSizeWithScreenRatio(8)
		bottomPadding: Utils.getSizeWithScreenRatio(8)
		background: Rectangle {
			color: DefaultStyle.grey_100
			border.color: DefaultStyle.grey_0
			border.width: Utils.getSizeWithScreenRatio(2)
			radius: Utils.getSizeWithScreenRatio(20)
		}
		contentItem: RowLayout {
			spacing: Utils.getSizeWithScreenRatio(6)
			Repeater {
				model: mainItem._reactions
				delegate: RowLayout {
					id: entry
					required property var modelData
					objectName: "reactionEntry"
					spacing: Utils.getSizeWithScreenRatio(3)
					Text {
						objectName: "reactionBody"
						// A body is another user's text: the encoder shows its markup as characters.
						text: UtilsCpp.encodeEmojiToQmlRichFormat(entry.modelData.body)
						textFormat: Text.RichText
						font.pixelSize: Utils.getSizeWithScreenRatio(15)
						font.weight: 400
					}
					Text {
						objectName: "reactionCount"
						visible: entry.modelData.count > 1
						Layout.alignment: Qt.AlignBottom
						text: entry.modelData.count > 1 ? String(entry.modelData.count) : ""
						font.pixelSize: Typography.p4.pixelSize
						font.weight: Typography.p4.weight
					}
				}
			}
		}
		onClicked: mainItem.message.showReactionsForMessageRequested()
	}
}
