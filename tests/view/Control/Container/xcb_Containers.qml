import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the containers draw, with OpenGL under Xvfb (ctest entries tst_view.Containers.<size>): navigation columns
// with badges, a hidden tab and shortcut tabs, a tab bar with a cut title, a carousel and a panel frame, written
// to build/screenshots/Containers/<size>.png.
ViewTestCase {
	id: testCase
	name: "Containers"
	when: windowShown
	visible: true
	width: 900
	height: 600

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
	function grab(item) {
		let image = null
		verify(item.grabToImage(function (result) { image = result.image }))
		tryVerify(function () { return image !== null }, 60000)
		return image
	}
	function entries(withChat) {
		const list = [
			{icon: AppIcons.phone, selectedIcon: AppIcons.phoneSelected, label: "Calls"},
			{icon: AppIcons.adressBook, selectedIcon: AppIcons.adressBookSelected, label: "Contacts"},
			{icon: AppIcons.chatTeardropText, selectedIcon: AppIcons.chatTeardropTextSelected,
			 label: "Conversations", visible: withChat},
			{icon: AppIcons.videoconference, selectedIcon: AppIcons.videoconferenceSelected, label: "Meetings"},
			{icon: AppIcons.logo, selectedIcon: AppIcons.logo, label: "Docs", colored: true},
			{icon: "qrc:/data/image/logo.svg", selectedIcon: "qrc:/data/image/logo.svg", label: "Support",
			 colored: true}
		]
		return list
	}

	Component {
		id: pageComponent
		Rectangle {
			property alias withoutChat: withoutChat
			property alias withChat: withChat
			property alias tabs: tabs
			property alias panel: panel
			width: 900
			height: 600
			color: DefaultStyle.grey_0

			VerticalTabBar {
				id: withoutChat
				x: 0
				width: Utils.getSizeWithScreenRatio(82)
				height: 560
				model: testCase.entries(false)
				Component.onCompleted: {
					initButtons()
					updateVisibleCount()
				}
			}
			VerticalTabBar {
				id: withChat
				x: Utils.getSizeWithScreenRatio(82) + 20
				width: Utils.getSizeWithScreenRatio(82)
				height: 560
				model: testCase.entries(true)
				Component.onCompleted: {
					initButtons()
					currentIndex = 2
				}
			}
			ColumnLayout {
				x: 2 * Utils.getSizeWithScreenRatio(82) + 50
				y: 20
				width: 600
				spacing: 30
				TabBar {
					id: tabs
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(40)
					model: ["Full screen", "Window", "First line\nsecond line"]
				}
				Carousel {
					Layout.preferredWidth: 300
					itemsCount: slides.count
					itemsList: Repeater {
						id: slides
						model: ["Welcome", "Calls and chats", "Meetings"]
						Text {
							required property string modelData
							text: modelData
							font: Typography.h3
						}
					}
				}
				MainRightPanel {
					id: panel
					Layout.topMargin: 30
					Layout.preferredWidth: 500
					Layout.preferredHeight: 220
					headerContentItem: Text {
						text: "Edit contact"
						font: Typography.h4
					}
					content: Text {
						x: 20
						y: 30
						text: "Content area under the header's shadow"
					}
				}
			}
		}
	}

	function cleanupTestCase() {
		accountHelper.forgetCounters()
	}

	function test_page() {
		compare(Qt.platform.pluginName, "xcb")
		const page = createTemporaryObject(pageComponent, testCase)
		page.withoutChat.defaultAccount = accountHelper.accountWithCounters("sip:three@example.org", 3, 0)
		page.withChat.defaultAccount = accountHelper.accountWithCounters("sip:many@example.org", 150, 7)
		const badge = (bar, i) => findChild(bar.contentChildren[i], "badge")
		tryCompare(badge(page.withoutChat, 0), "visible", true, 5000)
		tryCompare(badge(page.withChat, 0), "visible", true, 5000)
		compare(badge(page.withoutChat, 0).contentItem.text, "3")
		compare(badge(page.withChat, 0).contentItem.text, "99+")
		compare(badge(page.withChat, 2).contentItem.text, "7")
		compare(page.withChat.currentIndex, 2)
		compare(findChild(page.withChat.contentChildren[2], "buttonText").font.weight, 800)
		compare(page.withoutChat.visibleCount, 5)
		compare(page.withoutChat.contentChildren[2].height, 0)
		for (const bar of [page.withoutChat, page.withChat])
			for (let i = 0; i < bar.count; ++i)
				if (bar.contentChildren[i].shown)
					tryCompare(findChild(bar.contentChildren[i], "buttonIcon"), "isImageReady", true, 20000)
		// The cut title with its tool tip under the pointer.
		mouseMove(page.tabs.itemAt(2), 5, 5)
		wait(1300)
		screenHelper.waitForFrame(page)

		const root = page.Window.contentItem
		const image = grab(root)
		const path = screenHelper.screenshotPath("Containers", Screen.width + "x" + Screen.height)
		let saved = false
		verify(root.grabToImage(function (result) { saved = result.saveToFile(path) }))
		tryVerify(function () { return saved }, 20000)

		// The calls badge is a red disc above its count.
		for (const bar of [page.withoutChat, page.withChat]) {
			const disc = badge(bar, 0)
			const at = disc.mapToItem(root, Math.round(disc.width / 2), Math.round(disc.height * 0.15))
			const red = screenHelper.pixel(image, Math.round(at.x), Math.round(at.y))
			verify(near(red, DefaultStyle.danger_500_main, 16), String(red))
		}
		// The column is orange, its top-right corner rounded off, the others square.
		const bar = page.withoutChat
		const corner = bar.mapToItem(root, bar.width - 1, 0)
		verify(!near(screenHelper.pixel(image, Math.round(corner.x), Math.round(corner.y)), DefaultStyle.main1_500_main, 16))
		const topLeft = bar.mapToItem(root, 0, 0)
		verify(near(screenHelper.pixel(image, Math.round(topLeft.x), Math.round(topLeft.y)), DefaultStyle.main1_500_main, 3))
		const bottomRight = bar.mapToItem(root, bar.width - 1, bar.height - 1)
		verify(near(screenHelper.pixel(image, Math.round(bottomRight.x), Math.round(bottomRight.y)),
		            DefaultStyle.main1_500_main, 3))
		// The current tab of the horizontal bar is underlined in the main colour.
		const underline = page.tabs.itemAt(0).mapToItem(root, page.tabs.itemAt(0).width / 2,
		                                                   page.tabs.itemAt(0).height - 2)
		verify(near(screenHelper.pixel(image, Math.round(underline.x), Math.round(underline.y)),
		            DefaultStyle.main1_500_main, 16))
		// The panel's header is white above a grey content area.
		const header = page.panel.header.mapToItem(root, page.panel.header.width / 2, 3)
		verify(near(screenHelper.pixel(image, Math.round(header.x), Math.round(header.y)), DefaultStyle.grey_0, 3))
		const content = page.panel.mapToItem(root, page.panel.width - 5, page.panel.height - 5)
		verify(near(screenHelper.pixel(image, Math.round(content.x), Math.round(content.y)), DefaultStyle.grey_100, 3))
	}
}
