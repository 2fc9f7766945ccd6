import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Every category of the emoji catalogue as a titled grid in one scrolling list, a bar of category icons to jump
// there, a keyword search, and the skin tones. A chosen emoji goes into the editor at its cursor, if there is one,
// and out through emojiClicked.
ColumnLayout {
	id: mainItem

	// A text item offering cursorPosition and insert(position, text).
	property var editor
	property EmojiModel model: EmojiModel {
		iconsPath: "image://emoji/emojiSvgs/"
		iconsType: ".svg"
	}
	property var categories: ["Smileys & Emotion", "People & Body", "Animals & Nature", "Food & Drink", "Activities",
	                          "Travel & Places", "Objects", "Symbols", "Flags"]
	property ListModel searchModel: ListModel {}
	property bool searchMode: false
	// -1: the default (yellow) emoji; 0 to 4: the catalogue's tones, light to dark.
	property int skinColor: -1
	readonly property var categoryIcons: ["emoji-smiley", "emoji-people", "emoji-animal", "emoji-food",
	                                      "emoji-activity", "emoji-travel", "emoji-object", "emoji-symbol",
	                                      "emoji-flag"]
	readonly property alias list: list
	readonly property alias searchField: searchField
	readonly property alias cateIcons: cateIcons
	readonly property alias skinColors: skinColors

	signal emojiClicked(string emoji)

	function changeSkinColor(index) {
		if (index === skinColors.current)
			return
		const previous = skinColorsRepeater.itemAt(skinColors.current + 1)
		if (previous)
			previous.scale = 0.6
		const next = skinColorsRepeater.itemAt(index + 1)
		if (next)
			next.scale = 1
		skinColors.current = index
		mainItem.skinColor = index
	}
	function refreshSearchModel() {
		mainItem.searchModel.clear()
		const paths = mainItem.model.search(searchField.text, mainItem.skinColor)
		for (let i = 0; i < paths.length; ++i)
			mainItem.searchModel.append({path: paths[i]})
	}
	function choose(source) {
		const emoji = Utils.codepointFromFilename(UtilsCpp.getFilename(source))
		if (mainItem.editor)
			mainItem.editor.insert(mainItem.editor.cursorPosition, emoji)
		mainItem.emojiClicked(emoji)
	}
	function _setCurrentCategory(index) {
		if (index !== cateIcons.current)
			cateIcons.current = index
	}
	function _openSearch() {
		mainItem.searchMode = true
		// Follows the bar: the picker may be opened before its popup has its final width.
		searchField.widthSize = Qt.binding(() => categoriesRow.width - Utils.getSizeWithScreenRatio(25))
		list.model = 1
		searchField.forceActiveFocus()
	}
	function _closeSearch() {
		mainItem.searchMode = false
		searchField.widthSize = 0
		list.model = mainItem.categories
		searchField.clear()
	}

	RowLayout {
		id: categoriesRow
		objectName: "categoriesRow"
		Layout.preferredWidth: mainItem.width - Utils.getSizeWithScreenRatio(15)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(35)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(5)
		Layout.alignment: Qt.AlignCenter
		clip: true
		spacing: searchField.width > 0 ? Utils.getSizeWithScreenRatio(7) : Utils.getSizeWithScreenRatio(17)
		Image {
			id: searchIcon
			objectName: "searchIcon"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(21)
			Layout.minimumWidth: Utils.getSizeWithScreenRatio(21)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(21)
			sourceSize.width: Utils.getSizeWithScreenRatio(21)
			sourceSize.height: Utils.getSizeWithScreenRatio(21)
			source: "image://emoji/icons/search.svg"
			visible: !mainItem.searchMode
			MouseArea {
				anchors.fill: parent
				cursorShape: Qt.PointingHandCursor
				onClicked: mainItem._openSearch()
			}
		}
		Image {
			id: closeIcon
			objectName: "closeIcon"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(21)
			Layout.minimumWidth: Utils.getSizeWithScreenRatio(21)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(21)
			sourceSize.width: Utils.getSizeWithScreenRatio(21)
			sourceSize.height: Utils.getSizeWithScreenRatio(21)
			source: "image://emoji/icons/close.svg"
			visible: mainItem.searchMode
			MouseArea {
				anchors.fill: parent
				cursorShape: Qt.PointingHandCursor
				onClicked: mainItem._closeSearch()
			}
		}
		TextField {
			id: searchField
			objectName: "searchField"
			property int widthSize: 0
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
			Layout.preferredWidth: searchField.widthSize
			// It pushes the category icons out of the clipped bar rather than shrink for them.
			Layout.minimumWidth: searchField.widthSize
			visible: searchField.widthSize > 0
			placeholderText: "Search Emoji"
			background: Rectangle {
				radius: Utils.getSizeWithScreenRatio(10)
				color: "white"
				border.color: DefaultStyle.main1_500_main
			}
			Behavior on widthSize {
				NumberAnimation {
					duration: 400
				}
			}
			onTextChanged: {
				if (searchField.text.length > 0)
					mainItem.refreshSearchModel()
				else
					mainItem.searchModel.clear()
			}
		}
		Row {
			id: cateIcons
			objectName: "cateIcons"
			property int current: 0
			spacing: categoriesRow.spacing
			Repeater {
				model: mainItem.categoryIcons
				delegate: Image {
					id: categoryIcon
					required property string modelData
					required property int index
					objectName: "category" + categoryIcon.index
					width: Utils.getSizeWithScreenRatio(20)
					height: Utils.getSizeWithScreenRatio(20)
					sourceSize.width: Utils.getSizeWithScreenRatio(20)
					sourceSize.height: Utils.getSizeWithScreenRatio(20)
					source: "image://emoji/icons/" + categoryIcon.modelData
					        + (cateIcons.current === categoryIcon.index ? "-blue.svg" : ".svg")
					MouseArea {
						anchors.fill: parent
						cursorShape: Qt.PointingHandCursor
						onClicked: {
							mainItem._setCurrentCategory(categoryIcon.index)
							list.positionViewAtIndex(categoryIcon.index, ListView.Beginning)
						}
					}
				}
			}
		}
	}

	ListView {
		id: list
		objectName: "emojiList"
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(250)
		Layout.fillWidth: true
		Layout.fillHeight: true
		clip: true
		spacing: Utils.getSizeWithScreenRatio(30)
		topMargin: Utils.getSizeWithScreenRatio(7)
		bottomMargin: Utils.getSizeWithScreenRatio(7)
		leftMargin: Utils.getSizeWithScreenRatio(12)
		model: mainItem.categories
		boundsBehavior: Flickable.StopAtBounds
		// A grid is hundreds of cells: none is made ahead of the view.
		cacheBuffer: 0
		onContentYChanged: {
			if (mainItem.searchMode)
				return
			const index = list.indexAt(0, list.contentY + 15)
			if (index >= 0)
				mainItem._setCurrentCategory(index)
		}
		delegate: EmojiGrid {
			picker: mainItem
			width: list.width - list.leftMargin
			columns: Math.round(list.width / Utils.getSizeWithScreenRatio(50))
		}
	}

	RowLayout {
		id: skinColors
		objectName: "skinColors"
		property int current: -1
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(35)
		Layout.alignment: Qt.AlignCenter
		spacing: 10
		Component.onCompleted: {
			const first = skinColorsRepeater.itemAt(0)
			if (first)
				first.scale = 1
		}
		Repeater {
			id: skinColorsRepeater
			model: DefaultStyle.emoji_skin_tones
			delegate: Rectangle {
				id: swatch
				required property string modelData
				required property int index
				objectName: "skinTone" + swatch.index
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				Layout.bottomMargin: Utils.getSizeWithScreenRatio(3)
				radius: Utils.getSizeWithScreenRatio(30)
				color: swatch.modelData
				scale: 0.65
				Behavior on scale {
					NumberAnimation {
						duration: 100
					}
				}
				MouseArea {
					anchors.fill: parent
					cursorShape: Qt.PointingHandCursor
					onClicked: {
						mainItem.changeSkinColor(swatch.index - 1)
						if (mainItem.searchMode)
							mainItem.refreshSearchModel()
					}
				}
			}
		}
	}
}
