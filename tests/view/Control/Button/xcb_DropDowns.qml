import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The drop-downs open, written to build/screenshots/DropDowns/: a combo box with flags, the country list, and a
// popup button at each edge of the window whose panel must stay inside it.
ViewTestCase {
	id: testCase
	name: "DropDowns"
	when: windowShown
	visible: true
	width: 800
	height: 600

	Component {
		id: pageComponent
		Rectangle {
			property alias combo: combo
			property alias picker: picker
			property alias edgeButtons: edgeButtons
			width: testCase.width
			height: testCase.height
			color: DefaultStyle.grey_0

			ComboBox {
				id: combo
				x: 30
				y: 30
				width: 260
				height: 44
				flagRole: "flag"
				model: [{text: "France", flag: "🇫🇷"}, {text: "Italia", flag: "🇮🇹"}, {text: "Deutschland", flag: "🇩🇪"},
					{text: "España", flag: "🇪🇸"}, {text: "Nederland", flag: "🇳🇱"}]
				currentIndex: 1
			}
			CountryIndicatorCombobox {
				id: picker
				x: 340
				y: 30
				width: 120
				height: 44
				enableBackgroundColors: true
				defaultCallingCode: "33"
			}
			// One popup button at each edge of the window.
			Repeater {
				id: edgeButtons
				model: [{x: 500, y: 0}, {x: parent.width - Utils.getSizeWithScreenRatio(30), y: 200},
					{x: 560, y: parent.height - Utils.getSizeWithScreenRatio(30)}, {x: 0, y: 450}]
				PopupButton {
					x: modelData.x
					y: modelData.y
					popUpTitle: "Options " + index
					popup.contentItem: Column {
						spacing: Utils.getSizeWithScreenRatio(8)
						Repeater {
							model: ["Open", "Rename", "Delete"]
							Text {
								text: modelData
								font.pixelSize: Typography.p1.pixelSize
							}
						}
					}
				}
			}
		}
	}

	function grab(item, name) {
		let image = null
		item.grabToImage(function(result) {
			result.saveToFile(screenHelper.screenshotPath("DropDowns", name))
			image = result.image
		})
		tryVerify(function() { return image !== null }, 60000)
		return image
	}

	function test_openDropDowns() {
		const page = createTemporaryObject(pageComponent, testCase)
		tryVerify(function() { return page.picker.model.count > 200 }, 10000)
		page.combo.popup.open()
		page.picker.popup.open()
		tryCompare(page.combo.popup, "opened", true)
		tryCompare(page.picker.popup, "opened", true)
		screenHelper.waitForFrame(page)
		wait(300)
		const image = grab(testCase.Window.window.contentItem, "dropdowns")
		// The list's highlight under the current entry (Italia, the second row) of the combo box.
		const list = page.combo.listView
		const row = list.itemAtIndex(1)
		const point = row.mapToItem(null, row.width - 40, row.height / 2)
		const ratio = screenHelper.imageSize(image).width / testCase.Window.window.width
		const colour = screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
		compare(String(colour), String(Qt.color(DefaultStyle.main2_200)))
		// Both panels inside the window.
		for (const popup of [page.combo.popup, page.picker.popup]) {
			const topLeft = popup.contentItem.mapToItem(null, 0, 0)
			verify(topLeft.x >= 0 && topLeft.y >= 0)
			verify(topLeft.x + popup.contentItem.width <= testCase.width)
			verify(topLeft.y + popup.contentItem.height <= testCase.height)
		}
		page.combo.popup.close()
		page.picker.popup.close()
	}

	function test_popupButtonsAtTheEdges() {
		const page = createTemporaryObject(pageComponent, testCase)
		const repeater = page.edgeButtons
		compare(repeater.count, 4)
		const buttons = []
		for (let i = 0; i < repeater.count; ++i)
			buttons.push(repeater.itemAt(i))
		// open() closes no other panel: only a press outside does.
		for (const button of buttons)
			button.open()
		for (const button of buttons)
			tryCompare(button.popup, "opened", true)
		screenHelper.waitForFrame(page)
		wait(300)
		const image = grab(testCase.Window.window.contentItem, "popup-buttons")
		// Each panel drawn where it opened.
		verifyShows(image, testCase.Window.window.contentItem, "popup-buttons", buttons.map(button => button.popup))
		for (const button of buttons) {
			const popup = button.popup
			const topLeft = button.mapToItem(null, popup.x, popup.y)
			const where = button.popUpTitle + " " + JSON.stringify(topLeft)
			verify(topLeft.x >= 0 && topLeft.y >= 0, where)
			verify(topLeft.x + popup.width <= testCase.width, where)
			verify(topLeft.y + popup.height <= testCase.height, where)
			// Beside the button, never over it.
			const buttonRect = Qt.rect(button.x, button.y, button.width, button.height)
			const overlaps = topLeft.x < buttonRect.x + buttonRect.width && topLeft.x + popup.width > buttonRect.x
			                 && topLeft.y < buttonRect.y + buttonRect.height && topLeft.y + popup.height > buttonRect.y
			verify(!overlaps, where)
			button.close()
		}
	}
}
