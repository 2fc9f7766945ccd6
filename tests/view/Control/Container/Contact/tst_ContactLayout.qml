import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// ContactLayout and PresenceNoteLayout: the arrangement chosen by the width, the presence note in one place.
ViewTestCase {
	id: testCase
	name: "ContactLayout"
	when: windowShown
	visible: true
	width: 1200
	height: 900

	Component {
		id: layoutComponent
		ContactLayout {
			height: 800
			content: [
				Rectangle {
					objectName: "firstContent"
					implicitHeight: 50
				},
				Rectangle {
					objectName: "secondContent"
					implicitHeight: 50
				}
			]
		}
	}

	function test_threshold() {
		const threshold = Utils.getSizeWithScreenRatio(756)
		const layout = createTemporaryObject(layoutComponent, testCase, {width: threshold - 1})
		compare(layout.minimumWidthForSwitchintToRowLayout, threshold)
		verify(layout.useVerticalLayout)
		// No second line given: no gap for it, the button one row spacing below the banner column.
		verify(!findChild(layout, "secondLine").visible)
		const bannerColumn = findChild(layout, "stackedPresenceNote").parent
		tryCompare(layout.button, "y", bannerColumn.y + bannerColumn.height + Utils.getSizeWithScreenRatio(27))
		layout.width = threshold
		verify(!layout.useVerticalLayout)
		// Only the first content item shows.
		verify(findChild(layout, "firstContent").visible)
		verify(!findChild(layout, "secondContent").visible)
	}

	Component {
		id: secondLineComponent
		ContactLayout {
			height: 800
			secondLineContent: Rectangle {
				width: 100
				height: 56
			}
		}
	}
	function test_secondLineOnlyStacked() {
		const threshold = Utils.getSizeWithScreenRatio(756)
		const layout = createTemporaryObject(secondLineComponent, testCase, {width: threshold - 1})
		const line = findChild(layout, "secondLine")
		verify(line.visible)
		tryCompare(line, "height", 56)
		layout.width = threshold
		verify(!line.visible)
	}

	function test_presenceNotePlaces_data() {
		const rows = []
		for (const stacked of [true, false]) {
			for (const note of ["", "In a meeting", "   "]) {
				rows.push({tag: (stacked ? "stacked" : "side by side") + ", note '" + note + "'",
				           stacked: stacked, note: note})
			}
		}
		return rows
	}
	function test_presenceNotePlaces(data) {
		const address = "sip:note" + (data.stacked ? "s" : "r") + data.note.length + "@sip.kestrova.example"
		const contact = accountHelper.contact("Nora Note", address)
		accountHelper.receivePresenceNote(address, data.note)
		tryCompare(contact.core, "presenceNote", data.note)
		const threshold = Utils.getSizeWithScreenRatio(756)
		const layout = createTemporaryObject(layoutComponent, testCase,
		                                     {contact: contact, width: data.stacked ? threshold - 1 : threshold})
		const stackedBox = findChild(layout, "stackedPresenceNote")
		const sideRow = findChild(layout, "sidePresenceNoteRow")
		compare(stackedBox.visible, data.stacked && data.note.length > 0)
		compare(sideRow.visible, !data.stacked && data.note.length > 0)
		if (data.note.length > 0) {
			const box = data.stacked ? stackedBox : findChild(layout, "sidePresenceNote")
			compare(findChild(box, "presenceNote").text, data.note)
			tryCompare(box, "width", Utils.getSizeWithScreenRatio(412))
			tryCompare(box, "height", Utils.getSizeWithScreenRatio(85))
		}
	}

	function test_noteArrivesWithoutReload() {
		const address = "sip:late@sip.kestrova.example"
		const contact = accountHelper.contact("Lee Late", address)
		const layout = createTemporaryObject(layoutComponent, testCase,
		                                     {contact: contact, width: Utils.getSizeWithScreenRatio(900)})
		const sideRow = findChild(layout, "sidePresenceNoteRow")
		const body = findChild(layout, "detailLayout")
		verify(!sideRow.visible)
		const bodyY = body.y
		accountHelper.receivePresenceNote(address, "Back at 3 <b>pm</b>")
		tryCompare(sideRow, "visible", true)
		const note = findChild(findChild(layout, "sidePresenceNote"), "presenceNote")
		compare(note.text, "Back at 3 <b>pm</b>")
		compare(note.textFormat, Text.PlainText)
		// The row pushes the body down.
		tryVerify(() => body.y > bodyY)
		accountHelper.receivePresenceNote(address, "")
		tryCompare(sideRow, "visible", false)
	}

	function test_noContact() {
		const layout = createTemporaryObject(layoutComponent, testCase, {width: 600})
		verify(!findChild(layout, "stackedPresenceNote").visible)
		verify(!findChild(layout, "sidePresenceNoteRow").visible)
		layout.width = 1000
		verify(!findChild(layout, "sidePresenceNoteRow").visible)
	}

	Component {
		id: noteComponent
		PresenceNoteLayout {
			width: 412
			height: 85
		}
	}
	function test_presenceNoteWithoutContact() {
		const box = createTemporaryObject(noteComponent, testCase)
		compare(findChild(box, "presenceNote").text, "")
		verify(Qt.colorEqual(box.color, DefaultStyle.grey_0))
		verify(Qt.colorEqual(box.border.color, DefaultStyle.main2_200))
	}
}
