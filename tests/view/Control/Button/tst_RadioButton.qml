import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The compact radio button and the security-mode cards: ring, dot and shadow, exclusivity, clicks that reach the
// base type, and the cards' own click rule (no unchecking, no right click, no clicked or toggled).
ViewTestCase {
	id: testCase
	name: "RadioButton"
	when: windowShown
	visible: true
	width: 800
	height: 400

	Component {
		id: radiosComponent
		Column {
			property alias first: first
			property alias second: second
			x: 20
			y: 20
			spacing: 10
			RadioButton {
				id: first
				color: DefaultStyle.main1_500_main
				text: "First"
				checked: true
			}
			RadioButton {
				id: second
				color: DefaultStyle.main1_500_main
				text: "Second"
			}
		}
	}
	Component {
		id: cardsComponent
		Row {
			property alias first: first
			property alias second: second
			x: 10
			y: 10
			spacing: 10
			SecurityRadioButton {
				id: first
				title: "End-to-end encryption"
				contentText: "Everything is encrypted on the way"
				imgUrl: AppIcons.info
				color: DefaultStyle.main1_500_main
				checked: true
			}
			SecurityRadioButton {
				id: second
				title: "Interoperable"
				contentText: "Works with every service"
				imgUrl: AppIcons.info
				color: DefaultStyle.info_500_main
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function sameColour(actual, expected, what) {
		verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
	}
	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	function activate() {
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })
	}

	function test_ring() {
		const radios = createTemporaryObject(radiosComponent, testCase)
		const ring = findChild(radios.first, "backgroundArea")
		compare(ring.width, Utils.getSizeWithScreenRatio(16))
		compare(ring.border.width, Utils.getSizeWithScreenRatio(2))
		sameColour(ring.border.color, DefaultStyle.main1_500_main, "ring")
		sameColour(ring.color, "transparent", "ring fill")

		radios.first.indicatorSize = 20
		const dot = findChild(radios.first, "dot")
		compare(ring.width, 20)
		compare(ring.radius, 10)
		compare([dot.width, dot.height, dot.x, dot.y, dot.radius], [10, 10, 5, 5, 5])
		sameColour(dot.color, DefaultStyle.main1_500_main, "dot")
		compare(dot.visible, true)
		compare(findChild(radios.second, "dot").visible, false)

		// The indicator stays at the left edge, centred vertically, whatever the paddings.
		radios.first.leftPadding = 40
		radios.first.height = 60
		compare(radios.first.indicator.x, 0)
		compare(radios.first.indicator.y, (60 - 20) / 2)
	}

	function test_exclusiveClicks_data() {
		return [{tag: "checkOnClick", checkOnClick: true}, {tag: "checkOnClick false", checkOnClick: false}]
	}
	function test_exclusiveClicks(data) {
		const radios = createTemporaryObject(radiosComponent, testCase)
		radios.second.checkOnClick = data.checkOnClick
		const clicked = spy(radios.second, "clicked")
		// On the label, far from the ring: the hover area lets the click through.
		mouseClick(radios.second, radios.second.width - 4, radios.second.height / 2)
		compare(clicked.count, 1)
		compare(radios.second.checked, true)
		compare(radios.first.checked, false)
		compare(findChild(radios.first, "dot").visible, false)
		compare(findChild(radios.second, "dot").visible, true)
		compare(findChild(radios.first, "backgroundArea").visible, true)
	}

	function test_modelBound() {
		const radios = createTemporaryObject(radiosComponent, testCase)
		radios.second.checkable = false
		const clicked = spy(radios.second, "clicked")
		mouseClick(radios.second)
		compare(clicked.count, 1)
		compare(radios.second.checked, false)
	}

	function test_hoverAndFocus() {
		const radios = createTemporaryObject(radiosComponent, testCase)
		const radio = radios.second
		const shadow = findChild(radio, "shadow")
		const area = findChild(radio, "mouseArea")
		compare(shadow.visible, false)
		compare(area.cursorShape, Qt.ArrowCursor)
		mouseMove(radio, radio.width / 2, radio.height / 2)
		tryCompare(radio, "hovered", true)
		compare(shadow.visible, true)
		compare(shadow.shadowOpacity, 0.5)
		compare(area.cursorShape, Qt.PointingHandCursor)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(radio, "hovered", false)
		compare(shadow.visible, false)
		compare(shadow.shadowOpacity, 0)
		compare(area.cursorShape, Qt.ArrowCursor)

		activate()
		radios.first.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(radio.activeFocus)
		compare(shadow.visible, true)
		compare(area.cursorShape, Qt.ArrowCursor)
		keyClick(Qt.Key_Space)
		compare(radio.checked, true)
		compare(radios.first.checked, false)
	}

	function test_cards() {
		const cards = createTemporaryObject(cardsComponent, testCase)
		const first = cards.first
		const second = cards.second
		verify(second.width > 0 && second.height > 0)
		const firstChanged = spy(first, "checkedChanged")
		const secondChanged = spy(second, "checkedChanged")
		const clicked = spy(second, "clicked")
		const toggled = spy(second, "toggled")
		sameColour(findChild(first, "cardBackground").border.color, DefaultStyle.main1_500_main, "checked outline")
		sameColour(findChild(second, "cardBackground").border.color, "transparent", "unchecked outline")
		compare(findChild(second, "dot").visible, false)

		// A right click does nothing.
		mouseClick(second, second.width / 2, second.height / 2, Qt.RightButton)
		compare(second.checked, false)
		compare(secondChanged.count, 0)

		// A click on the description selects the card.
		const text = findChild(second, "innerText")
		const point = text.mapToItem(second, text.width / 2, text.height / 2)
		mouseClick(second, point.x, point.y)
		compare(second.checked, true)
		compare(first.checked, false)
		compare(secondChanged.count, 1)
		compare(firstChanged.count, 1)
		compare(clicked.count, 0)
		compare(toggled.count, 0)
		sameColour(findChild(second, "cardBackground").border.color, DefaultStyle.info_500_main, "new outline")
		compare(findChild(second, "cardBackground").border.width, 1)
		sameColour(findChild(first, "cardBackground").border.color, "transparent", "old outline")
		compare(findChild(second, "dot").visible, true)
		compare(findChild(first, "dot").visible, false)

		// The checked card stays checked.
		mouseClick(second, second.width / 2, second.height - 4)
		compare(second.checked, true)
		compare(secondChanged.count, 1)

		// The picture selects too.
		const image = findChild(first, "image")
		const onImage = image.mapToItem(first, image.width / 2, image.height / 2)
		mouseClick(first, onImage.x, onImage.y)
		compare(first.checked, true)
		compare(second.checked, false)
	}

	function test_cardLayout() {
		const cards = createTemporaryObject(cardsComponent, testCase)
		const card = cards.second
		const ring = findChild(card, "ring")
		const info = findChild(card, "infoButton")
		const row = card.indicator
		compare(row.x, Utils.getSizeWithScreenRatio(13))
		compare(row.y, Utils.getSizeWithScreenRatio(8))
		compare(ring.width, Utils.getSizeWithScreenRatio(16))
		compare(ring.border.width, 1)
		sameColour(ring.color, "white", "ring fill")
		compare(findChild(card, "title").font.weight, Font.Bold)
		compare(findChild(card, "title").font.pixelSize, Utils.getSizeWithScreenRatio(16))
		compare(info.width, Utils.getSizeWithScreenRatio(20))
		compare(info.height, Utils.getSizeWithScreenRatio(20))
		compare(findChild(card, "cardBackground").radius, Utils.getSizeWithScreenRatio(20))
		// The body lies under the top row.
		const body = card.contentItem
		verify(body.y >= row.y + row.height, body.y + " under " + (row.y + row.height))
		compare(body.x, Utils.getSizeWithScreenRatio(13))

		// Without a title the row holds the ring and the info icon, 4 apart.
		card.title = ""
		compare(findChild(card, "title").visible, false)
		tryVerify(function () {
			return info.mapToItem(row, 0, 0).x === ring.width + Utils.getSizeWithScreenRatio(4)
		})
	}

	function test_cardKeyboard() {
		const cards = createTemporaryObject(cardsComponent, testCase)
		activate()
		cards.first.forceActiveFocus()
		// The info icon is no Tab stop: Tab goes from card to card.
		keyClick(Qt.Key_Tab)
		verify(cards.second.activeFocus)
		keyClick(Qt.Key_Space)
		compare(cards.second.checked, true)
		compare(cards.first.checked, false)
	}

	function test_cardCursor() {
		const cards = createTemporaryObject(cardsComponent, testCase)
		const card = cards.second
		const area = findChild(card, "clickArea")
		compare(area.cursorShape, Qt.ArrowCursor)
		const text = findChild(card, "innerText")
		const point = text.mapToItem(card, 2, 2)
		mouseMove(card, point.x, point.y)
		tryCompare(card, "hovered", true)
		compare(area.cursorShape, Qt.PointingHandCursor)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(card, "hovered", false)
		compare(area.cursorShape, Qt.ArrowCursor)
	}
}
