import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the text fields draw, with OpenGL under Xvfb (ctest entry tst_view.TextFields.<size>): idle,
// click-focused, Tab-focused, in error, disabled, masked and revealed, written to
// build/screenshots/TextFields/<size>.png.
ViewTestCase {
	id: testCase
	name: "TextFields"
	when: windowShown
	visible: true
	width: 900
	height: 700

	function channels(color) {
		return [Math.round(color.r * 255), Math.round(color.g * 255), Math.round(color.b * 255)]
	}
	function near(color, expected, tolerance) {
		const a = channels(color)
		const b = channels(Qt.color(expected))
		for (let i = 0; i < 3; ++i)
			if (Math.abs(a[i] - b[i]) > tolerance)
				return false
		return true
	}

	Component {
		id: pageComponent
		Rectangle {
			property alias idle: idle
			property alias clicked: clicked
			property alias tabbed: tabbed
			property alias error: error
			property alias masked: masked
			property alias revealed: revealed
			width: 900
			height: 700
			color: DefaultStyle.grey_0
			ColumnLayout {
				x: 20
				y: 20
				spacing: 12
				TextField { id: idle; placeholderText: "Idle" }
				TextField { id: clicked; initialText: "Click-focused" }
				TextField { id: tabbed; initialText: "Tab-focused" }
				TextField { id: error; initialText: "In error"; isError: true }
				TextField { initialText: "Disabled"; enabled: false }
				TextField { id: masked; initialText: "secret"; hidden: true; Accessible.name: "Password" }
				TextField { id: revealed; initialText: "secret"; hidden: true; Accessible.name: "Password" }
				RowLayout {
					spacing: 8
					DigitInput { text: "4" }
					DigitInput { isError: true }
				}
				PhoneNumberInput {
					Layout.preferredWidth: 400
					initialPhoneNumber: "612345678"
					label: "Phone number"
					mandatory: true
					defaultCallingCode: "33"
				}
			}
		}
	}

	// One editor of each kind, with a text to select.
	Component {
		id: editorsComponent
		Rectangle {
			width: 900
			height: 700
			color: DefaultStyle.grey_0
			ColumnLayout {
				x: 20
				y: 20
				spacing: 12
				TextField { objectName: "TextField"; initialText: "Selected words" }
				DecoratedTextField { objectName: "DecoratedTextField"; Layout.preferredWidth: 360; text: "Selected words" }
				SearchBar { objectName: "SearchBar"; Layout.preferredWidth: 360 }
				TextArea { objectName: "TextArea"; Layout.preferredWidth: 360; text: "Selected words" }
				ChatDroppableTextArea { objectName: "ChatDroppableTextArea"; Layout.preferredWidth: 600; text: "Selected words" }
				DigitInput { objectName: "DigitInput"; text: "4" }
				PhoneNumberInput { objectName: "PhoneNumberInput"; Layout.preferredWidth: 400; initialPhoneNumber: "612345678" }
				TimeComboBox { objectName: "TimeComboBox"; Layout.preferredWidth: 94; Layout.preferredHeight: 30
				               selectedDateTime: new Date(2027, 5, 16, 9, 30) }
			}
		}
	}
	// The text editor of a control: the item that draws the selection.
	function editorOf(control) {
		if (control.selectionColor !== undefined)
			return control
		const found = []
		const walk = function (item) {
			if (item.selectionColor !== undefined && item.visible)
				found.push(item)
			for (let i = 0; i < item.children.length; ++i)
				walk(item.children[i])
		}
		walk(control)
		return found[0]
	}

	// Selected text in the theme's colours, whatever the editor: its selection drawn in the theme's tint, not in
	// the default navy.
	function test_selectionInTheThemesColours_data() {
		return ["TextField", "DecoratedTextField", "SearchBar", "TextArea", "ChatDroppableTextArea", "DigitInput",
		        "PhoneNumberInput", "TimeComboBox"].map(function (name) { return {tag: name} })
	}
	function test_selectionInTheThemesColours(data) {
		const page = createTemporaryObject(editorsComponent, testCase)
		const window = page.Window.window
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		const control = findChild(page, data.tag)
		const editor = editorOf(control)
		verify(editor, "no editor in " + data.tag)
		if (editor.text.length === 0)
			editor.text = "Selected words"
		editor.forceActiveFocus()
		editor.selectAll()
		verify(editor.selectedText.length > 0)
		compare(String(editor.selectionColor), String(Qt.color(DefaultStyle.textSelectionColor)))
		compare(String(editor.selectedTextColor), String(Qt.color(DefaultStyle.selectedTextColor)))
		// Drawn so: the selection's box in the tint between the glyphs (a default selection has none of it).
		const image = grab(page, "-selection-" + data.tag)
		const first = editor.positionToRectangle(0)
		const last = editor.positionToRectangle(editor.length)
		let tinted = 0, samples = 0
		for (let y = first.y + 1; y < first.y + first.height - 1; ++y)
			for (let x = first.x + 1; x < last.x - 1; ++x, ++samples) {
				const at = editor.mapToItem(page, x, y)
				if (near(screenHelper.pixel(image, Math.round(at.x), Math.round(at.y)), DefaultStyle.textSelectionColor, 8))
					++tinted
			}
		verify(samples > 0)
		verify(tinted > samples / 4, tinted + " of " + samples + " pixels of the selection in the tint")
	}

	// Grabs the page into build/screenshots/TextFields/<size><suffix>.png and gives the picture.
	function grab(page, suffix) {
		screenHelper.waitForFrame(page)
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("TextFields", Screen.width + "x" + Screen.height + suffix)
		verify(page.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null && saved }, 60000)
		return image
	}
	// Whether the picture's pixel on the left edge of a field, halfway down, has the colour.
	function leftEdgeIs(image, page, field, inset, expected) {
		const at = field.mapToItem(page, inset, Math.round(field.height / 2))
		const pixel = screenHelper.pixel(image, Math.round(at.x), Math.round(at.y))
		return [near(pixel, expected, 16), String(pixel)]
	}

	function test_page() {
		const page = createTemporaryObject(pageComponent, testCase)
		page.revealed.eyeButton.checked = true
		compare(page.revealed.echoMode, TextInput.Normal)
		compare(page.masked.echoMode, TextInput.Password)
		compare(page.masked.text, "secret")

		// A click focuses only in the active window, and without a window manager nothing activates it for us.
		const window = page.Window.window
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		mouseClick(page.clicked)
		tryVerify(() => page.clicked.activeFocus, 2000)
		verify(!page.clicked.keyboardFocus)
		let image = grab(page, "-clicked")
		let check = leftEdgeIs(image, page, page.clicked, 0, DefaultStyle.main1_500_main)
		verify(check[0], check[1])

		page.tabbed.forceActiveFocus(Qt.TabFocusReason)
		verify(page.tabbed.keyboardFocus)
		wait(300)
		image = grab(page, "")
		// The error field's border, and the Tab-focused field's ring.
		check = leftEdgeIs(image, page, page.error, 0, DefaultStyle.danger_500_main)
		verify(check[0], check[1])
		check = leftEdgeIs(image, page, page.tabbed, 1, DefaultStyle.main2_900)
		verify(check[0], check[1])
	}
}
