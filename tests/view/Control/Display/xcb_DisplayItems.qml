import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the display items draw, with OpenGL under Xvfb (ctest entries tst_view.DisplayItems.<size>): icons in a
// colour and in their own, badges, panes, texts and a tool tip, written to
// build/screenshots/DisplayItems/<size>.png.
ViewTestCase {
	id: testCase
	name: "DisplayItems"
	when: windowShown
	visible: true
	width: 640
	height: 420

	// The logo: an orange disc (#FE5E00) with a white bird in its middle.
	readonly property color logoOrange: "#FE5E00"

	Component {
		id: iconComponent
		Rectangle {
			property alias icon: icon
			width: 64
			height: 64
			color: "#FFFFFF"
			EffectImage {
				id: icon
				anchors.fill: parent
				imageSource: AppIcons.logo
			}
		}
	}

	function channels(color) {
		return [Math.round(color.r * 255), Math.round(color.g * 255), Math.round(color.b * 255),
		        Math.round(color.a * 255)]
	}
	function near(color, expected, tolerance) {
		const a = channels(color)
		const b = channels(Qt.color(expected))
		for (let i = 0; i < 4; ++i)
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

	// [what is set, colour at the disc's rim, colour in the bird; empty: the background shows].
	function test_effectImagePixels_data() {
		return [
			{tag: "colour", set: {colorizationColor: "#4AA8FF"}, rim: "#4AA8FF", middle: "#4AA8FF"},
			{tag: "style colour", set: {colorizationColor: DefaultStyle.main2_600}, rim: DefaultStyle.main2_600,
			 middle: DefaultStyle.main2_600},
			{tag: "no colour", set: {}, rim: "#FE5E00", middle: "#FFFFFF"},
			{tag: "null colour", set: {colorizationColor: null}, rim: "#FE5E00", middle: "#FFFFFF"},
			{tag: "empty colour", set: {colorizationColor: ""}, rim: "#000000", middle: "#000000"},
			{tag: "colour turned off", set: {colorizationColor: "#4AA8FF", useColor: false}, rim: "#FE5E00",
			 middle: "#FFFFFF"},
			{tag: "transparent", set: {colorizationColor: "transparent"}, rim: "#FFFFFF", middle: "#FFFFFF"},
			{tag: "half transparent", set: {colorizationColor: "#804AA8FF"}, rim: "#A5D4FF", middle: "#A5D4FF"},
			{tag: "with a shadow", set: {colorizationColor: "#4AA8FF", shadowEnabled: true}, rim: "#4AA8FF",
			 middle: "#4AA8FF"}
		]
	}
	function test_effectImagePixels(data) {
		compare(Qt.platform.pluginName, "xcb")
		const holder = createTemporaryObject(iconComponent, testCase)
		for (const key in data.set)
			holder.icon[key] = data.set[key]
		tryCompare(holder.icon, "isImageReady", true, 20000)
		// A picture from the cache is ready at once, in its old colour; the one asked for replaces it once it has
		// come.
		const shown = findChild(holder.icon, "image")
		tryVerify(() => String(shown.source) === shown._wanted && findChild(holder.icon, "nextImage") === null, 20000)
		screenHelper.waitForFrame(holder)
		const image = grab(holder)
		const rim = screenHelper.pixel(image, 32, 6)
		verify(near(rim, data.rim, 3), String(rim) + " for " + data.rim)
		const middle = screenHelper.pixel(image, 32, 34)
		verify(near(middle, data.middle, 3), String(middle) + " for " + data.middle)
		// Outside the disc the background shows.
		verify(near(screenHelper.pixel(image, 2, 2), "#FFFFFF", 3))
	}

	function test_effectImageFailures_data() {
		return [
			{tag: "missing icon file", source: "image://internal/no-such-icon.svg", ready: true},
			{tag: "unknown provider", source: "image://no-such-provider/logo.svg", ready: false}
		]
	}
	function test_effectImageFailures(data) {
		if (!data.ready)
			ignoreWarning(new RegExp("Image.*no-such-provider"))
		const holder = createTemporaryObject(iconComponent, testCase)
		holder.icon.colorizationColor = "#4AA8FF"
		holder.icon.imageSource = data.source
		if (data.ready)
			tryCompare(holder.icon, "isImageReady", true, 20000)
		else
			tryCompare(findChild(holder.icon, "image"), "status", Image.Error, 20000)
		screenHelper.waitForFrame(holder)
		const image = grab(holder)
		// The warning circle's ring crosses the left edge's middle (8 of 256 wide at 24): coloured, or nothing.
		let inked = 0
		for (let x = 0; x < 20; ++x)
			if (near(screenHelper.pixel(image, x, 32), "#4AA8FF", 3))
				++inked
		compare(inked > 0, data.ready, "inked " + inked)
		compare(holder.icon.isImageReady, data.ready)
	}

	Component {
		id: pageComponent
		Rectangle {
			id: page
			property alias badge3: badge3
			property alias badge99: badge99
			property alias hidden: hidden
			property alias bar: bar
			property alias section: section
			property alias tip: tip
			property alias pane: pane
			width: 640
			height: 420
			color: DefaultStyle.grey_100

			ColumnLayout {
				x: 16
				y: 12
				width: 280
				spacing: 8
				Text {
					text: "Text 10 scaled, main2_600"
				}
				Text {
					text: "A title stretched by 1.1"
					font: Typography.h3
					scaleLettersFactor: 1.1
				}
				Text {
					Layout.fillWidth: true
					text: "<b>Markup from outside</b> stays <i>literal</i> and wraps inside its layout width"
				}
				Text {
					Layout.fillWidth: true
					maximumLineCount: 1
					text: "An elided line that is far too long for the column it sits in"
				}
				TemporaryText {
					id: error
					Component.onCompleted: setText("Self-clearing error text")
				}
				HorizontalBar {
					id: bar
				}
				Section {
					id: section
					Layout.fillWidth: true
					content: Text {
						text: "Section content"
					}
				}
				RowLayout {
					spacing: 10
					Repeater {
						model: [
							{source: AppIcons.phone, colour: DefaultStyle.main2_600},
							{source: AppIcons.chatTeardropText, colour: DefaultStyle.main1_500_main},
							{source: AppIcons.videoCamera, colour: DefaultStyle.danger_500_main},
							{source: AppIcons.logo, colour: null},
							{source: AppIcons.logo, colour: DefaultStyle.info_500_main}
						]
						EffectImage {
							required property var modelData
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
							imageSource: modelData.source
							colorizationColor: modelData.colour
						}
					}
					BusyIndicator {
						indicatorWidth: Utils.getSizeWithScreenRatio(32)
					}
				}
			}

			Rectangle {
				x: 330
				y: 20
				width: 60
				height: 60
				radius: 30
				color: DefaultStyle.main2_200
				UnreadNotification {
					id: badge3
					anchors.top: parent.top
					anchors.right: parent.right
					unread: 3
				}
			}
			Rectangle {
				x: 410
				y: 20
				width: 60
				height: 60
				radius: 30
				color: DefaultStyle.main2_200
				UnreadNotification {
					id: badge99
					anchors.top: parent.top
					anchors.right: parent.right
					unread: 120
				}
				UnreadNotification {
					id: hidden
					anchors.centerIn: parent
					unread: 0
				}
			}

			// Round action buttons with their captions.
			RowLayout {
				x: 490
				y: 16
				spacing: 10
				Repeater {
					model: [{label: "Call", icon: AppIcons.phone}, {label: "Message", icon: AppIcons.chatTeardropText}]
					LabelButton {
						required property var modelData
						label: modelData.label
						button.icon.source: modelData.icon
						button.icon.width: Utils.getSizeWithScreenRatio(24)
						button.icon.height: Utils.getSizeWithScreenRatio(24)
					}
				}
			}
			RoundedPane {
				id: pane
				x: 330
				y: 110
				width: 280
				contentItem: ColumnLayout {
					spacing: 4
					Text {
						text: "Rounded pane"
						font: Typography.p2
					}
					Text {
						text: "Its content inside the paddings"
					}
				}
			}
			GradientRectangle {
				x: 330
				y: 200
				width: 280
				height: 60
				radius: Utils.getSizeWithScreenRatio(15)
				borderWidth: 3
				borderGradient: Gradient {
					orientation: Gradient.Horizontal
					GradientStop { position: 0.0; color: DefaultStyle.grey_100 }
					GradientStop { position: 1.0; color: DefaultStyle.main2_500_main }
				}
				gradient: Gradient {
					orientation: Gradient.Horizontal
					GradientStop { position: 0.0; color: DefaultStyle.grey_0 }
					GradientStop { position: 1.0; color: DefaultStyle.grey_100 }
				}
			}
			Item {
				id: tipAnchor
				x: 330
				y: 300
				width: 200
				height: 20
				ToolTip {
					id: tip
					delay: 0
					text: "A tool tip whose text is long enough to wrap inside its translucent background"
					width: 240
				}
			}
		}
	}

	function test_page() {
		compare(Qt.platform.pluginName, "xcb")
		const page = createTemporaryObject(pageComponent, testCase)
		page.tip.visible = true
		tryCompare(page.tip, "opened", true, 20000)
		wait(300)
		screenHelper.waitForFrame(page)
		// The tool tip lives in the window's overlay: the whole window is grabbed.
		const root = page.Window.contentItem
		const image = grab(root)
		const path = screenHelper.screenshotPath("DisplayItems", Screen.width + "x" + Screen.height)
		let saved = false
		verify(root.grabToImage(function (result) { saved = result.saveToFile(path) }))
		tryVerify(function () { return saved }, 20000)

		// The badges' disc is red above the count, which fits in it; the hidden one draws nothing.
		for (const badge of [page.badge3, page.badge99]) {
			compare(badge.contentItem.truncated, false)
			const at = badge.mapToItem(root, Math.round(badge.width / 2), Math.round(badge.height * 0.15))
			const red = screenHelper.pixel(image, Math.round(at.x), Math.round(at.y))
			verify(near(red, DefaultStyle.danger_500_main, 12), String(red))
		}
		compare(page.badge99.contentItem.text, "99+")
		const hidden = page.hidden.mapToItem(root, page.hidden.width / 2, page.hidden.height / 2)
		verify(near(screenHelper.pixel(image, Math.round(hidden.x), Math.round(hidden.y)), DefaultStyle.main2_200, 3))

		// One pixel of line at every screen ratio.
		compare(page.bar.height, 1)
		const barAt = page.bar.mapToItem(root, 20, 0)
		verify(near(screenHelper.pixel(image, Math.round(barAt.x), Math.round(barAt.y)), DefaultStyle.main2_500_main, 3))
		verify(near(screenHelper.pixel(image, Math.round(barAt.x), Math.round(barAt.y) + 1), DefaultStyle.grey_100, 3))
		compare(page.section.implicitHeight,
		        page.section.contentLayout.implicitHeight + Utils.getSizeWithScreenRatio(1) + page.section.spacing)

		// The pane is white with rounded corners: its corner pixel is the page's.
		const paneAt = page.pane.mapToItem(root, 0, 0)
		verify(near(screenHelper.pixel(image, Math.round(paneAt.x) + 1, Math.round(paneAt.y) + 1), DefaultStyle.grey_100, 6))
		verify(near(screenHelper.pixel(image, Math.round(paneAt.x) + page.pane.width / 2, Math.round(paneAt.y) + 3),
		            DefaultStyle.grey_0, 3))

		// The tool tip's background lets the page through: between main2_200 and the page, not either.
		verify(page.tip.contentItem.lineCount > 1)
		const tipAt = page.tip.background.mapToItem(root, page.tip.background.width - 4, page.tip.background.height / 2)
		const tipPixel = screenHelper.pixel(image, Math.round(tipAt.x), Math.round(tipAt.y))
		verify(!near(tipPixel, DefaultStyle.main2_200, 2) && !near(tipPixel, DefaultStyle.grey_100, 2), String(tipPixel))
	}
}
