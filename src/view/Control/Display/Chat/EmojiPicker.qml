import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The emoji of one category, or those whose keyword begins with the typed text, in the chosen skin tone; a click
// inserts the emoji into the editor at its cursor and tells it by emojiClicked.
Item {
	id: mainItem

	// The text item that receives the emoji (anything with insert and cursorPosition); none: only the signal.
	property var editor
	// -1: no skin tone; 0 to 4: light to dark. Searches use it too; of the categories only "People & Body" has tones.
	property int skinColor: -1
	property string category: mainItem.categories[0].name
	readonly property string searchText: searchBar.text
	readonly property var categories: [
		{name: "Smileys & Emotion", icon: "emoji-smiley"},
		{name: "People & Body", icon: "emoji-people"},
		{name: "Animals & Nature", icon: "emoji-animal"},
		{name: "Food & Drink", icon: "emoji-food"},
		{name: "Travel & Places", icon: "emoji-travel"},
		{name: "Activities", icon: "emoji-activity"},
		{name: "Objects", icon: "emoji-object"},
		{name: "Symbols", icon: "emoji-symbol"},
		{name: "Flags", icon: "emoji-flag"}
	]
	readonly property var skinTones: DefaultStyle.emoji_skin_tones
	// The pictures shown: image URLs of the emoji provider.
	readonly property var paths: mainItem.searchText.length > 0
	                             ? emojiModel.search(mainItem.searchText, mainItem.skinColor)
	                             : mainItem.categoryPaths(mainItem.category, mainItem.skinColor)
	readonly property alias grid: grid

	signal emojiClicked(string emoji)

	function categoryPaths(name, skin) {
		const out = []
		const tone = name === "People & Body" ? skin : -1
		const count = emojiModel.count(name)
		for (let i = 0; i < count; ++i)
			out.push(emojiModel.path(name, i, tone))
		return out
	}
	// A picture is named after the emoji's code points.
	function emojiOf(path) {
		const name = String(path)
		const base = name.substring(name.lastIndexOf("/") + 1, name.lastIndexOf("."))
		return String.fromCodePoint(...base.split("-").map(part => parseInt(part, 16)))
	}
	function choose(path) {
		const emoji = mainItem.emojiOf(path)
		if (mainItem.editor)
			mainItem.editor.insert(mainItem.editor.cursorPosition, emoji)
		mainItem.emojiClicked(emoji)
	}

	EmojiModel {
		id: emojiModel
		iconsPath: "image://emoji/emojiSvgs/"
		iconsType: ".svg"
	}

	ColumnLayout {
		anchors.fill: parent
		anchors.margins: Utils.getSizeWithScreenRatio(10)
		spacing: Utils.getSizeWithScreenRatio(8)

		RowLayout {
			Layout.fillWidth: true
			spacing: 0
			Repeater {
				model: mainItem.categories
				delegate: Item {
					id: categoryButton
					required property var modelData
					required property int index
					readonly property bool selected: mainItem.searchText.length === 0
					                                 && mainItem.category === categoryButton.modelData.name
					objectName: "category" + categoryButton.index
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
					Image {
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(22)
						height: width
						sourceSize.width: width
						sourceSize.height: height
						source: "qrc:/data/emoji/icons/" + categoryButton.modelData.icon
						        + (categoryButton.selected ? "-blue.svg" : ".svg")
					}
					Rectangle {
						anchors.bottom: parent.bottom
						anchors.horizontalCenter: parent.horizontalCenter
						width: Utils.getSizeWithScreenRatio(22)
						height: Utils.getSizeWithScreenRatio(2)
						visible: categoryButton.selected
						color: DefaultStyle.main1_500_main
					}
					MouseArea {
						anchors.fill: parent
						cursorShape: Qt.PointingHandCursor
						onClicked: {
							searchBar.clearText()
							mainItem.category = categoryButton.modelData.name
							grid.positionViewAtBeginning()
						}
					}
				}
			}
		}

		SearchBar {
			id: searchBar
			objectName: "emojiSearch"
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(36)
			textInputWidth: 0
			delaySearch: false
			color: DefaultStyle.grey_100
			placeholderText: qsTr("emoji_picker_search_placeholder")
		}

		GridView {
			id: grid
			objectName: "emojiGrid"
			Layout.fillWidth: true
			Layout.fillHeight: true
			clip: true
			cellWidth: Utils.getSizeWithScreenRatio(38)
			cellHeight: grid.cellWidth
			boundsBehavior: Flickable.StopAtBounds
			model: mainItem.paths
			delegate: Item {
				id: cell
				required property string modelData
				required property int index
				objectName: "emoji" + cell.index
				width: grid.cellWidth
				height: grid.cellHeight
				Rectangle {
					anchors.fill: parent
					radius: Utils.getSizeWithScreenRatio(6)
					color: DefaultStyle.grey_100
					visible: cellArea.containsMouse
				}
				Image {
					anchors.centerIn: parent
					width: Utils.getSizeWithScreenRatio(28)
					height: width
					sourceSize.width: width
					sourceSize.height: height
					asynchronous: true
					source: cell.modelData
				}
				MouseArea {
					id: cellArea
					anchors.fill: parent
					hoverEnabled: true
					cursorShape: Qt.PointingHandCursor
					onClicked: mainItem.choose(cell.modelData)
				}
			}
		}

		RowLayout {
			Layout.alignment: Qt.AlignHCenter
			spacing: Utils.getSizeWithScreenRatio(8)
			Repeater {
				model: mainItem.skinTones
				delegate: Rectangle {
					id: tone
					required property string modelData
					required property int index
					objectName: "skinTone" + tone.index
					width: Utils.getSizeWithScreenRatio(18)
					height: width
					radius: width / 2
					color: tone.modelData
					border.width: mainItem.skinColor === tone.index - 1 ? Utils.getSizeWithScreenRatio(2) : 0
					border.color: DefaultStyle.main1_500_main
					MouseArea {
						anchors.fill: parent
						cursorShape: Qt.PointingHandCursor
						onClicked: mainItem.skinColor = tone.index - 1
					}
				}
			}
		}
	}
}
