import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A few emoji to insert into an editor at its cursor; the full picker comes with the chat views.
Item {
	id: mainItem

	// The text item that receives the emoji (anything with insert and cursorPosition).
	property var editor
	readonly property var emojis: ["😀", "😂", "😍", "👍", "🙏", "🎉", "❤️", "😢"]

	function insert(emoji) {
		if (!mainItem.editor)
			return
		mainItem.editor.insert(mainItem.editor.cursorPosition, emoji)
	}

	GridLayout {
		anchors.fill: parent
		anchors.margins: Utils.getSizeWithScreenRatio(10)
		columns: 4
		Repeater {
			model: mainItem.emojis
			delegate: Text {
				id: emoji
				required property string modelData
				required property int index
				objectName: "emoji" + emoji.index
				Layout.alignment: Qt.AlignCenter
				text: emoji.modelData
				font.family: DefaultStyle.emojiFont
				font.pixelSize: Utils.getSizeWithScreenRatio(24)
				MouseArea {
					anchors.fill: parent
					cursorShape: Qt.PointingHandCursor
					onClicked: mainItem.insert(emoji.modelData)
				}
			}
		}
	}
}
