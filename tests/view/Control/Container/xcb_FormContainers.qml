import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the form and contact containers draw, with OpenGL under Xvfb (ctest entry tst_view.FormContainers.<size>):
// the contact header stacked and side by side with a presence note, and the group form with an error, written
// to build/screenshots/FormContainers/<name>.png.
ViewTestCase {
	id: testCase
	name: "FormContainers"
	when: windowShown
	visible: true
	width: 1400
	height: 1000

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
	function save(item, name) {
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("FormContainers", name + "-" + Screen.width + "x" + Screen.height)
		verify(item.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null && saved }, 60000)
		return image
	}

	Component {
		id: headerComponent
		Rectangle {
			property alias layout: layout
			color: DefaultStyle.grey_100
			height: 600
			ContactLayout {
				id: layout
				anchors.fill: parent
				button.text: "Edit"
				button.icon.source: AppIcons.pencil
				bannerContent: Text {
					text: "Nora Note"
					font: Typography.h2
				}
				content: Rectangle {
					color: DefaultStyle.grey_0
					radius: 15
				}
			}
		}
	}

	function test_contactHeader_data() {
		return [
			{tag: "stacked", width: Utils.getSizeWithScreenRatio(756) - 1, stacked: true},
			{tag: "side by side", width: Utils.getSizeWithScreenRatio(1000), stacked: false},
		]
	}
	function test_contactHeader(data) {
		const address = "sip:nora" + (data.stacked ? "1" : "2") + "@sip.kestrova.example"
		const contact = accountHelper.contact("Nora Note", address)
		accountHelper.receivePresenceNote(address, "Working from the lighthouse until Friday")
		tryCompare(contact.core, "presenceNote", "Working from the lighthouse until Friday")
		const page = createTemporaryObject(headerComponent, testCase, {width: data.width})
		page.layout.contact = contact
		compare(page.layout.useVerticalLayout, data.stacked)
		wait(200)
		screenHelper.waitForFrame(page)
		const image = save(page, data.stacked ? "contact-stacked" : "contact-side")
		// The note's box: white inside its main2_200 border.
		const box = findChild(page, data.stacked ? "stackedPresenceNote" : "sidePresenceNote")
		verify(box.visible)
		const inside = box.mapToItem(page, Math.round(box.width / 2), Utils.getSizeWithScreenRatio(6))
		verify(near(screenHelper.pixel(image, Math.round(inside.x), Math.round(inside.y)), DefaultStyle.grey_0, 3))
	}

	Component {
		id: groupComponent
		Rectangle {
			property alias form: form
			color: DefaultStyle.grey_0
			width: 500
			height: 600
			GroupCreationFormLayout {
				id: form
				anchors.fill: parent
				anchors.margins: 20
				formTitle: "New group"
				createGroupButtonText: "Create"
			}
		}
	}
	function test_groupFormWithError() {
		const page = createTemporaryObject(groupComponent, testCase)
		wait(200)
		screenHelper.waitForFrame(page)
		// Set after the wait for a frame, which may last longer than the message lives.
		page.form.groupNameItem.errorMessage = "A name must be set for the group"
		verify(page.form.groupName.isError)
		const image = save(page, "group-error")
		verify(page.form.groupNameItem.errorTextVisible)
		// The error line is drawn in the danger colour.
		const errorText = findChild(page.form.groupNameItem, "errorText")
		const origin = errorText.mapToItem(page, 0, 0)
		let inked = 0
		for (let x = Math.round(origin.x); x < origin.x + errorText.width; ++x)
			for (let y = Math.round(origin.y); y < origin.y + errorText.height; ++y)
				if (near(screenHelper.pixel(image, x, y), DefaultStyle.danger_500_main, 12))
					++inked
		verify(inked > 20, "inked " + inked)
	}
}
