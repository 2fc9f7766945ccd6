import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The toast: its look by outcome, its timed life that the pointer suspends, its close button, the keyboard
// it leaves alone, the links it opens and the index it reports.
ViewTestCase {
	id: testCase
	name: "InformationPopup"
	when: windowShown
	visible: true
	width: 800
	height: 600

	// The life of the timed cases' toasts.
	readonly property int delay: 1500

	Component {
		id: toastComponent
		InformationPopup {
			y: 400
			title: "Saved"
			description: "All is well"
		}
	}
	Component {
		id: fieldComponent
		TextInput {
			width: 200
			height: 30
			text: "typing"
		}
	}

	function openToast(properties) {
		const toast = createTemporaryObject(toastComponent, testCase, properties || {})
		verify(toast !== null)
		toast.open()
		tryCompare(toast, "opened", true)
		return toast
	}
	function centre(toast) {
		return {x: toast.x + toast.width / 2, y: toast.y + toast.height / 2}
	}
	function hoverToast(toast) {
		const c = centre(toast)
		mouseMove(testCase, c.x, c.y)
		tryCompare(toast, "hovered", true)
	}
	function leave() {
		mouseMove(testCase, 5, 5)
	}

	function init() {
		leave()
	}

	function test_outcome_data() {
		return [
			{tag: "success", isSuccess: true, icon: AppIcons.smiley, colour: DefaultStyle.success_500_main},
			{tag: "failure", isSuccess: false, icon: AppIcons.smileySad, colour: DefaultStyle.danger_500_main}
		]
	}
	function test_outcome(data) {
		const toast = openToast({isSuccess: data.isSuccess})
		const icon = findChild(toast.contentItem, "stateIcon")
		compare(String(icon.imageSource), data.icon)
		verify(Qt.colorEqual(icon.colorizationColor, data.colour))
		verify(Qt.colorEqual(findChild(toast.contentItem, "titleText").color, data.colour))
		verify(Qt.colorEqual(toast.underlineColor, data.colour))
		compare(toast.radius, 0)
		compare(toast.contentItem.Accessible.name, "Saved, All is well")
		// Right-aligned in its parent, 20 away from the edge.
		fuzzyCompare(toast.x + toast.width, testCase.width - Utils.getSizeWithScreenRatio(20), 1)
	}

	Component {
		id: smallAreaComponent
		Item {
			width: 100
			height: 50
			property alias toasts: toasts
			ToastColumn {
				id: toasts
				anchors.fill: parent
			}
		}
	}

	// Stacked toasts in an area smaller than themselves keep their size and settle: no polish without end.
	function test_largerThanItsArea() {
		const area = createTemporaryObject(smallAreaComponent, testCase)
		const first = area.toasts.show("Error", "The address could not be interpreted as an address.", false)
		const second = area.toasts.show("Error", "Call could not be created", false)
		tryCompare(second, "opened", true)
		wait(200)
		for (const toast of [first, second]) {
			compare(toast.width, toast.implicitWidth)
			compare(toast.height, toast.implicitHeight)
		}
		verify(second.width > area.width)
	}

	Component {
		id: columnComponent
		ToastColumn {
			anchors.fill: parent
		}
	}

	// A toast destroyed by other code leaves the list; the others keep their places and their numbers.
	function test_toastDestroyedElsewhere() {
		const column = createTemporaryObject(columnComponent, testCase)
		const first = column.show("One", "first", true)
		const second = column.show("Two", "second", false)
		tryCompare(second, "opened", true)
		first.destroy()
		wait(0)
		const third = column.show("Three", "third", true)
		tryCompare(third, "opened", true)
		compare(column.count, 2)
		compare(second.index, 0)
		compare(third.index, 1)
		verify(isFinite(second.y) && isFinite(third.y))
		fuzzyCompare(second.y + second.height, testCase.height - column.bottomMargin, 1)
		verify(third.y + third.height < second.y)
	}

	// Five seconds unless told otherwise; the timed cases below give it a shorter life, with the margins the
	// five seconds had.
	function test_closesAfterItsDelay() {
		const lasting = openToast()
		compare(lasting.closeDelayMs, 5000)
		compare(findChild(lasting, "autoClose").interval, 5000)
		lasting.close()
		const toast = openToast({closeDelayMs: testCase.delay})
		const start = Date.now()
		tryCompare(toast, "visible", false, testCase.delay + 2000)
		const elapsed = Date.now() - start
		verify(elapsed > testCase.delay - 300 && elapsed < testCase.delay + 1500, "closed after " + elapsed + " ms")
	}

	// A window's toasts stay as long as its column says: five seconds unless told otherwise.
	function test_columnGivesItsDelay() {
		const column = createTemporaryObject(columnComponent, testCase)
		compare(column.closeDelayMs, 5000)
		const lasting = column.show("One", "first", true)
		compare(lasting.closeDelayMs, 5000)
		column.closeDelayMs = 200
		const toast = column.show("Two", "second", true)
		compare(toast.closeDelayMs, 200)
		compare(lasting.closeDelayMs, 5000)
		tryCompare(toast, "opened", true)
		tryCompare(column, "count", 1, 3000)
		compare(column.shown[0], lasting)
	}

	// The pointer suspends the timer; leaving restarts the full delay.
	function test_hoverHoldsIt() {
		const toast = openToast({closeDelayMs: testCase.delay})
		hoverToast(toast)
		wait(testCase.delay + 600)
		compare(toast.visible, true)
		leave()
		tryCompare(toast, "hovered", false)
		const left = Date.now()
		wait(testCase.delay - 1000)
		compare(toast.visible, true)
		tryCompare(toast, "visible", false, 3000)
		verify(Date.now() - left > testCase.delay - 300)
	}

	function test_closeButton() {
		const toast = openToast({index: 3, closeDelayMs: testCase.delay})
		const button = findChild(toast.contentItem, "closeButton")
		compare(button.visible, false)
		hoverToast(toast)
		compare(button.visible, true)
		// On the button itself it stays, and so does the toast.
		const p = button.mapToItem(testCase, button.width / 2, button.height / 2)
		mouseMove(testCase, p.x, p.y)
		tryCompare(button, "hovered", true)
		compare(button.visible, true)
		wait(testCase.delay + 300)
		compare(toast.visible, true)
		leave()
		tryCompare(button, "visible", false)
		// The index reported is the last one given.
		let reported = []
		toast.closePopup.connect(index => reported.push(index))
		toast.index = 1
		toast.close()
		tryCompare(toast, "visible", false)
		compare(reported, [1])
	}

	function test_keepsTheFieldFocused() {
		const field = createTemporaryObject(fieldComponent, testCase)
		field.forceActiveFocus()
		const toast = openToast()
		verify(field.activeFocus)
		const c = centre(toast)
		mouseClick(testCase, c.x, c.y)
		verify(field.activeFocus)
		// Escape and clicks outside leave it open.
		keyClick(Qt.Key_Escape)
		mouseClick(testCase, 5, 5)
		compare(toast.opened, true)
		verify(field.activeFocus)
		hoverToast(toast)
		const button = findChild(toast.contentItem, "closeButton")
		mouseClick(button)
		tryCompare(toast, "visible", false)
		verify(field.activeFocus)
	}

	function test_links_data() {
		return [
			{tag: "https", link: "https://example.org/a", opened: true},
			{tag: "http", link: "http://example.org/", opened: true},
			{tag: "mail", link: "mailto:someone@example.org", opened: true},
			{tag: "file", link: "file:///etc/passwd", opened: false},
			{tag: "script", link: "javascript:alert(1)", opened: false},
			{tag: "disguised", link: " javascript:https://x", opened: false}
		]
	}
	function test_links(data) {
		webHelper.recordOpenedUrls()
		const toast = openToast({description: "See <a href=\"" + data.link + "\">this</a>"})
		findChild(toast.contentItem, "descriptionText").linkActivated(data.link)
		wait(50)
		compare(webHelper.openedUrls().length, data.opened ? 1 : 0)
		compare(toast.opened, true)
	}
}
