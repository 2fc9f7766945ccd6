import QtQuick
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Every category of the emoji catalogue under its title in one scrolling list, a bar of category icons to jump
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
	readonly property alias keyArea: keyArea
	readonly property alias searchField: searchField
	readonly property alias cateIcons: cateIcons
	readonly property alias skinColors: skinColors

	// The list is one row per category title and per line of cells, so that it scrolls by rows of the same few
	// kinds that it reuses, never by a whole category at once. A row: {title, section (the category's place),
	// category, first (its first cell's index in the category), count (its cells), gap (the space below it, the
	// last row of a category's)}.
	readonly property int columns: list.width > 0 ? Math.max(1, Math.round(list.width / Utils.getSizeWithScreenRatio(50)))
	                                              : 0
	readonly property int cellSide: Utils.getSizeWithScreenRatio(40)
	readonly property int pictureSide: Utils.getSizeWithScreenRatio(30)
	readonly property int columnSpacing: Utils.getSizeWithScreenRatio(5)
	readonly property int titleHeight: Utils.getSizeWithScreenRatio(20) + Utils.getSizeWithScreenRatio(8)
	readonly property int categorySpacing: Utils.getSizeWithScreenRatio(30)
	property var rows: []
	// The row of each category's title.
	property var titleRows: []
	// The keyboard's cell: a line row and a column of it.
	property int keyRow: -1
	property int keyColumn: 0
	readonly property bool keyboardShown: keyArea.activeFocus && keyArea.keyboardFocus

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
		const results = []
		for (let i = 0; i < paths.length; ++i)
			results.push({path: paths[i]})
		if (results.length > 0)
			mainItem.searchModel.append(results)
		mainItem._layOut()
	}
	function _clearResults() {
		mainItem.searchModel.clear()
		// Laid out here rather than on every change of the results' count, which comes too as they are destroyed.
		if (mainItem.searchMode)
			mainItem._layOut()
	}
	function choose(source) {
		const emoji = Utils.codepointFromFilename(UtilsCpp.getFilename(source))
		if (mainItem.editor)
			mainItem.editor.insert(mainItem.editor.cursorPosition, emoji)
		mainItem.emojiClicked(emoji)
	}
	// The picture of a row's cell, "" when it has none (a shown row finds its own the same way).
	function pictureOf(row, column) {
		if (!row || row.title || column < 0 || column >= row.count)
			return ""
		const index = row.first + column
		if (mainItem.searchMode) {
			const result = mainItem.searchModel.get(index)
			return result ? result.path : ""
		}
		// Only "People & Body" has skin tones.
		return mainItem.model.path(row.category, index, row.category === "People & Body" ? mainItem.skinColor : -1)
	}
	function _layOut() {
		const rows = []
		const titles = []
		const columns = mainItem.columns
		// None before the list has its width, nor once the catalogue is gone.
		const names = columns === 0 || !mainItem.model ? [] : mainItem.searchMode ? ["Search Result"] : mainItem.categories
		for (let section = 0; section < names.length; ++section) {
			const category = String(names[section])
			const count = mainItem.searchMode ? mainItem.searchModel.count : mainItem.model.count(category)
			const lines = Math.ceil(count / columns)
			const gap = section + 1 < names.length ? mainItem.categorySpacing : 0
			titles.push(rows.length)
			rows.push({title: true, section: section, category: category, first: 0, count: 0, gap: lines > 0 ? 0 : gap})
			for (let l = 0; l < lines; ++l)
				rows.push({title: false, section: section, category: category, first: l * columns,
				           count: Math.min(columns, count - l * columns), gap: l + 1 < lines ? 0 : gap})
		}
		// Nothing reads a row that is gone.
		mainItem.keyRow = -1
		mainItem.titleRows = titles
		mainItem.rows = rows
		mainItem.keyRow = mainItem._lineFrom(-1, 1)
		mainItem.keyColumn = 0
	}
	// The next line row from a row, going down (step 1) or up (-1); -1 for none.
	function _lineFrom(row, step) {
		for (let r = row + step; r >= 0 && r < mainItem.rows.length; r += step) {
			if (!mainItem.rows[r].title)
				return r
		}
		return -1
	}
	function _moveKey(key) {
		let row = mainItem.keyRow
		let column = mainItem.keyColumn
		if (row < 0)
			return
		if (key === Qt.Key_Right && column + 1 < mainItem.rows[row].count) {
			++column
		} else if (key === Qt.Key_Left && column > 0) {
			--column
		} else {
			const next = mainItem._lineFrom(row, key === Qt.Key_Right || key === Qt.Key_Down ? 1 : -1)
			if (next < 0)
				return
			row = next
			const count = mainItem.rows[row].count
			column = key === Qt.Key_Right ? 0 : key === Qt.Key_Left ? count - 1 : Math.min(column, count - 1)
		}
		mainItem.keyRow = row
		mainItem.keyColumn = column
		mainItem._keepInView(row)
	}
	// The line of that row in view, the space below it left out.
	function _keepInView(row) {
		let item = list.itemAtIndex(row)
		if (!item) {
			list.positionViewAtIndex(row, ListView.Contain)
			item = list.itemAtIndex(row)
			if (!item)
				return
		}
		if (item.y < list.contentY)
			list.contentY = item.y
		else if (item.y + mainItem.cellSide > list.contentY + list.height)
			list.contentY = item.y + mainItem.cellSide - list.height
	}
	function _setCurrentCategory(index) {
		if (index !== cateIcons.current)
			cateIcons.current = index
	}
	function _openSearch() {
		mainItem.searchMode = true
		// Follows the bar: the picker may be opened before its popup has its final width.
		searchField.widthSize = Qt.binding(() => categoriesRow.width - Utils.getSizeWithScreenRatio(25))
		searchField.forceActiveFocus()
	}
	function _closeSearch() {
		mainItem.searchMode = false
		searchField.widthSize = 0
		searchField.clear()
	}
	onColumnsChanged: mainItem._layOut()
	onSearchModeChanged: mainItem._layOut()
	onCategoriesChanged: mainItem._layOut()
	onModelChanged: mainItem._layOut()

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
					mainItem._clearResults()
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
							if (categoryIcon.index < mainItem.titleRows.length)
								list.positionViewAtIndex(mainItem.titleRows[categoryIcon.index], ListView.Beginning)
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
		topMargin: Utils.getSizeWithScreenRatio(7)
		bottomMargin: Utils.getSizeWithScreenRatio(7)
		leftMargin: Utils.getSizeWithScreenRatio(12)
		model: mainItem.rows.length
		reuseItems: true
		boundsBehavior: Flickable.StopAtBounds
		keyNavigationEnabled: false
		// The keyboard: one Tab stop, the arrows go from cell to cell across lines and categories, Enter, Return
		// or Space chooses. An item of its own: the list gives its own focus to its current row.
		Item {
			id: keyArea
			objectName: "keyArea"
			readonly property bool keyboardFocus: FocusHelper.keyboardFocus
			activeFocusOnTab: mainItem.keyRow >= 0
			Accessible.role: Accessible.Table
			Accessible.name: mainItem.keyRow >= 0 ? mainItem.rows[mainItem.keyRow].category : ""
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Right || event.key === Qt.Key_Left || event.key === Qt.Key_Down
				    || event.key === Qt.Key_Up) {
					mainItem._moveKey(event.key)
				} else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
					if (mainItem.keyRow >= 0)
						mainItem.choose(mainItem.pictureOf(mainItem.rows[mainItem.keyRow], mainItem.keyColumn))
				} else {
					return
				}
				event.accepted = true
			}
		}
		onContentYChanged: {
			if (mainItem.searchMode)
				return
			// The category whose title or cells are at the top; none in the space between two categories.
			const top = list.contentY + 15
			const item = list.itemAt(0, top)
			if (item && item.entry && top < item.y + item.height - item.entry.gap)
				mainItem._setCurrentCategory(item.entry.section)
		}
		delegate: EmojiLine {
			picker: mainItem
			width: list.width - list.leftMargin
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
