import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The date and time pickers and the compose area, written to build/screenshots/DateTimeCompose/: a calendar
// page on a fixed today, the open time list, and compose areas with text, with the drop overlay and recording.
ViewTestCase {
	id: testCase
	name: "DateTimeCompose"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	function initTestCase() {
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(new Date(2027, 5, 16, 10, 0))
	}
	function cleanupTestCase() {
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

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
			property alias calendar: calendar
			property alias time: time
			property alias withText: withText
			property alias dropping: dropping
			property alias recording: recording
			width: testCase.width
			height: testCase.height
			color: DefaultStyle.grey_0

			Calendar {
				id: calendar
				x: 30
				y: 30
				width: 321
				height: 270
				selectedDate: new Date(2027, 5, 18, 12)
			}
			TimeComboBox {
				id: time
				x: 420
				y: 30
				width: 94
				height: 30
				selectedDateTime: new Date(2027, 5, 16, 9, 30)
				minTime: new Date(2027, 5, 16, 8, 0)
			}
			Column {
				x: 30
				y: 320
				width: 900
				spacing: 20
				ChatDroppableTextArea {
					id: withText
					width: parent.width
					text: "Hello, here is the agenda for tomorrow.\nSee you at nine."
				}
				ChatDroppableTextArea {
					id: dropping
					width: parent.width
				}
				ChatDroppableTextArea {
					id: recording
					width: parent.width
				}
			}
		}
	}

	function grab(item, name) {
		let image = null
		item.grabToImage(function(result) {
			result.saveToFile(screenHelper.screenshotPath("DateTimeCompose", Screen.width + "x" + Screen.height + name))
			image = result.image
		})
		tryVerify(function() { return image !== null }, 60000)
		return image
	}

	function test_pickersAndComposeAreas() {
		const page = createTemporaryObject(pageComponent, testCase)
		// Held here: the area's property alone would not keep the handle from the collector.
		const chat = chatHelper.voiceChat("sip:screen@example.org", 0, false)
		page.recording.chat = chat
		page.calendar.forceActiveFocus()
		mouseClick(findChild(page.recording, "recordButton"))
		tryCompare(page.recording.stackView, "depth", 2)
		const voice = findChild(page.recording.stackView.currentItem, "voiceMessage")
		tryVerify(() => !!voice.recorderGui && voice.recorderGui.core.state === 2, 5000)
		page.time.popup.open()
		tryCompare(page.time.popup, "opened", true)
		verify(screenHelper.dragOver(page.dropping, 200, 30, ["file:///tmp/a.txt"], "enter"))
		const overlay = findChild(page.dropping, "hoverContent")
		verify(overlay.visible)
		screenHelper.waitForFrame(page)
		wait(300)
		const image = grab(testCase.Window.window.contentItem, "")
		const ratio = screenHelper.imageSize(image).width / testCase.Window.window.width

		// The dotted frame along the overlay's top edge: dots in the frame's colour with gaps of the overlay's.
		const frame = findChild(page.dropping, "dashFrame")
		const edgeY = frame.mapToItem(null, 0, Utils.getSizeWithScreenRatio(1)).y
		let dots = 0, gaps = 0
		for (let x = 60; x < 200; ++x) {
			const p = frame.mapToItem(null, x, 0)
			const colour = screenHelper.pixel(image, Math.round(p.x * ratio), Math.round(edgeY * ratio))
			if (near(colour, DefaultStyle.main2_500_main, 40))
				++dots
			else if (near(colour, DefaultStyle.main2_0, 20))
				++gaps
		}
		verify(dots > 5, "dots: " + dots)
		verify(gaps > 5, "gaps: " + gaps)

		// The selected day's circle, and an entry of the open list.
		const cells = findChild(page.calendar.itemAtIndex(0), "monthGrid").contentItem.children
		let selected = null
		for (let i = 0; i < cells.length; ++i)
			if (cells[i].isSelected)
				selected = cells[i]
		verify(selected)
		const c = selected.mapToItem(null, selected.width / 2 - Utils.getSizeWithScreenRatio(10), selected.height / 2)
		verify(near(screenHelper.pixel(image, Math.round(c.x * ratio), Math.round(c.y * ratio)), DefaultStyle.main1_500_main, 30))
		verify(page.time.listView.contentHeight > 0)
		// The list opened on the value, 09:30: its row in the highlight's colour, its label centred in the list.
		const list = page.time.listView
		const marked = list.itemAtIndex(19)
		verify(marked && marked.text === "09:30")
		const row = marked.mapToItem(null, 0, marked.height / 2)
		const rowY = Math.round(row.y * ratio)
		const markColour = screenHelper.pixel(image, Math.round((row.x + Utils.getSizeWithScreenRatio(6)) * ratio), rowY)
		verify(near(markColour, DefaultStyle.main2_200, 12), "the current time's row: " + markColour)
		let left = -1, right = -1
		for (let x = 0; x < list.width; ++x) {
			const p = marked.mapToItem(null, x, marked.height / 2)
			const colour = screenHelper.pixel(image, Math.round(p.x * ratio), rowY)
			// Ink: neither the mark nor the list's own white at the mark's rounded ends.
			if (!near(colour, DefaultStyle.main2_200, 40) && !near(colour, DefaultStyle.grey_0, 40)) {
				if (left < 0)
					left = x
				right = x
			}
		}
		verify(left >= 0, "no label drawn in the current time's row")
		const inkCentre = (left + right) / 2
		verify(Math.abs(inkCentre - list.width / 2) <= Utils.getSizeWithScreenRatio(3),
		       "label centred at " + inkCentre + " in a list " + list.width + " wide")
		screenHelper.dragOver(page.dropping, 200, 30, [], "leave")
		page.time.popup.close()
	}
}
