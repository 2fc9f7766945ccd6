import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One text of a chat message: the core's rich text, selectable, with live links and mentions. The text engine
// reports the anchor; what a click does is decided by the link's scheme, and any other target does nothing.
TextEdit {
	id: mainItem

	property ChatMessageContentGui contentGui
	property ChatGui chatGui: null
	property string lastTextSelected: ""
	property string searchedTextPart: ""
	readonly property var _core: mainItem.contentGui && mainItem.contentGui.core ? mainItem.contentGui.core : null
	// The override cursors this text pushed, so that each gets its pop (the text reports no link left when the
	// pointer leaves it over a link).
	property bool _textCursor: false
	property bool _linkCursor: false

	function _dropCursors() {
		if (mainItem._linkCursor)
			UtilsCpp.restoreGlobalCursor()
		if (mainItem._textCursor)
			UtilsCpp.restoreGlobalCursor()
		mainItem._linkCursor = false
		mainItem._textCursor = false
	}

	function activateLink(link) {
		const action = UtilsCpp.linkAction(link)
		if (action === "call")
			UtilsCpp.createCall(link)
		else if (action === "mention")
			UtilsCpp.openContactAtAddress(link.substring(8))
		else if (action === "open")
			Qt.openUrlExternally(link)
	}

	// The bindings a reused row evaluates for each message read the core through its typed handle: compiled, they
	// make no script strings (the texts' lengths counted toward the script heap's next collection, a long frame
	// every few hundred rows scrolled).
	visible: !!mainItem.contentGui && !!mainItem.contentGui.core && mainItem.contentGui.core.isText
	// Rich text only as the core encoded it.
	text: mainItem.contentGui && mainItem.contentGui.core ? mainItem.contentGui.core.richFormatText : ""
	textFormat: TextEdit.RichText
	wrapMode: TextEdit.Wrap
	readOnly: true
	selectByMouse: true
	textMargin: 0
	color: DefaultStyle.main2_700
	selectionColor: DefaultStyle.textSelectionColor
	font.family: DefaultStyle.defaultFont
	font.pixelSize: mainItem.contentGui && mainItem.contentGui.core && mainItem.contentGui.core.onlyEmojis
	                ? Typography.h1.pixelSize : Typography.p1.pixelSize
	font.weight: Typography.p1.weight

	onSearchedTextPartChanged: if (mainItem._core) mainItem._core.setSearchedTextPart(mainItem.searchedTextPart)
	// A reused row's next text gets the search as it stands, and leaves none on a text it no longer shows.
	on_CoreChanged: if (mainItem._core) mainItem._core.setSearchedTextPart(mainItem.searchedTextPart)
	onSelectedTextChanged: if (mainItem.selectedText !== "") mainItem.lastTextSelected = mainItem.selectedText
	onActiveFocusChanged: if (mainItem.activeFocus) mainItem.lastTextSelected = ""
	onLinkActivated: link => mainItem.activateLink(link)
	onLinkHovered: {
		if (mainItem.hoveredLink !== "" && !mainItem._linkCursor) {
			UtilsCpp.setGlobalCursor(Qt.PointingHandCursor)
			mainItem._linkCursor = true
		} else if (mainItem.hoveredLink === "" && mainItem._linkCursor) {
			UtilsCpp.restoreGlobalCursor()
			mainItem._linkCursor = false
		}
	}
	onVisibleChanged: if (!mainItem.visible) mainItem._dropCursors()
	Component.onDestruction: mainItem._dropCursors()

	MouseArea {
		id: mouseArea
		anchors.fill: parent
		hoverEnabled: true
		propagateComposedEvents: true
		scrollGestureEnabled: false
		acceptedButtons: Qt.LeftButton
		cursorShape: mainItem.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
		// Selection and links belong to the text underneath; this area only follows the hover.
		onPressed: mouse => mouse.accepted = false
		onContainsMouseChanged: {
			if (mouseArea.containsMouse && !mainItem._textCursor) {
				UtilsCpp.setGlobalCursor(Qt.IBeamCursor)
				mainItem._textCursor = true
			} else if (!mouseArea.containsMouse) {
				mainItem._dropCursors()
			}
		}
	}
}
