import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The views' shared functions: sizes, items and focus, paths, text, addresses, lists and records.
ViewTestCase {
	id: testCase
	name: "Utils"
	when: windowShown
	visible: true
	width: 400
	height: 400

	// Sizes at this screen's ratio; the ratios of real screens are checked under Xvfb (xcb_ScreenRatio.qml).
	function test_sizes_data() {
		return [
			{tag: "zero", size: 0, expected: 0},
			{tag: "empty text counts as zero", size: "", expected: 0},
			{tag: "false counts as zero", size: false, expected: 0},
			{tag: "a fifth of a pixel shows", size: 0.2, expected: 1},
			{tag: "a negative fifth stays negative", size: -0.2, expected: -1},
			{tag: "one pixel stays one", size: 1, expected: 1},
			{tag: "minus one stays minus one", size: -1, expected: -1}
		]
	}
	function test_sizes(data) {
		compare(Utils.getSizeWithScreenRatio(data.size), data.expected)
	}

	function test_sizesScale() {
		const dp = DefaultStyle.dp
		verify(dp > 0 && dp <= 0.98, "dp " + dp)
		compare(Utils.getSizeWithScreenRatio(300), Math.round(300 * dp))
		compare(Utils.getSizeWithScreenRatio(-300), Math.round(-300 * dp))
		verify(isNaN(Utils.getSizeWithScreenRatio("wide")))
		verify(isNaN(Utils.getSizeWithScreenRatio(undefined)))
	}

	function test_systemPaths_data() {
		const windows = Utils.runOnWindows()
		return [
			{tag: "local file", uri: "file:///home/a/b.wav", expected: windows ? "home/a/b.wav" : "/home/a/b.wav"},
			{tag: "drive letter", uri: "file:///C:/x.wav", expected: windows ? "C:/x.wav" : "/C:/x.wav"},
			{tag: "host", uri: "file://server/share/x", expected: "server/share/x"},
			{tag: "hash and percent survive", uri: "file:///data/a%23b%25c", expected: windows ? "data/a#b%c" : "/data/a#b%c"},
			{tag: "spaces and UTF-8", uri: "file:///data/caf%C3%A9%20bar", expected: windows ? "data/café bar" : "/data/café bar"},
			{tag: "broken escape kept", uri: "file:///data/100%zz%C3", expected: windows ? "data/100%zz%C3" : "/data/100%zz%C3"},
			{tag: "no scheme", uri: "/tmp/x.wav", expected: "/tmp/x.wav"},
			{tag: "other scheme", uri: "https://example.org/a%23b", expected: "https://example.org/a%23b"}
		]
	}
	function test_systemPaths(data) {
		compare(Utils.getSystemPathFromUri(data.uri), data.expected)
	}

	function test_systemPathOfAUrlValue() {
		// A url property (a file dialog's choice) encodes "#" itself.
		const holder = createTemporaryQmlObject("import QtQuick; QtObject { property url file }", testCase)
		holder.file = "file:///data/a%23b"
		compare(Utils.getSystemPathFromUri(holder.file), Utils.runOnWindows() ? "data/a#b" : "/data/a#b")
	}

	function test_text() {
		verify(Utils.startsWith("kestrova", "kes"))
		verify(!Utils.startsWith("kestrova", "var"))
		verify(Utils.startsWith("kestrova", null))
		verify(Utils.startsWith("kestrova", undefined))
		verify(!Utils.startsWith("ke", "kes"))
		compare(Utils.capitalizeFirstLetter("h264"), "H264")
		compare(Utils.capitalizeFirstLetter("vp8"), "Vp8")
		compare(Utils.capitalizeFirstLetter(""), "")
		compare(Utils.runOnWindows(), Qt.platform.os === "windows" || Qt.platform.os === "winrt")
	}

	function test_formatSize_data() {
		return [
			{tag: "null", size: null, expected: "0B"},
			{tag: "undefined", size: undefined, expected: "0B"},
			{tag: "zero", size: 0, expected: "0B"},
			{tag: "under a kilobyte", size: 1023, expected: "1023B"},
			{tag: "a kilobyte", size: 1024, expected: "1KB"},
			{tag: "one and a half", size: 1536, expected: "1.5KB"},
			{tag: "rounded after the unit", size: 1048575, expected: "1024KB"},
			{tag: "a megabyte", size: 1048576, expected: "1MB"},
			{tag: "two decimals", size: 123456789, expected: "117.74MB"},
			{tag: "nothing beyond terabytes", size: Math.pow(1024, 5), expected: "1024TB"}
		]
	}
	function test_formatSize(data) {
		compare(Utils.formatSize(data.size), data.expected)
	}

	// Two addresses of one party, or of two: only the user, the host (any case) and the port tell them apart.
	function test_sipParty_data() {
		return [
			{tag: "the same text", a: "sip:ann@example.org", b: "sip:ann@example.org", same: true},
			{tag: "a display name", a: "\"Ann <A>\" <sip:ann@example.org>", b: "sip:ann@example.org", same: true},
			{tag: "parameters and headers", a: "<sip:ann@example.org;transport=tls?Replaces=x>",
			 b: "sip:ann@example.org", same: true},
			{tag: "the host in capitals", a: "sip:ann@EXAMPLE.ORG", b: "sip:ann@example.org", same: true},
			{tag: "secure or not", a: "sips:ann@example.org", b: "sip:ann@example.org", same: true},
			{tag: "the user in capitals", a: "sip:Ann@example.org", b: "sip:ann@example.org", same: false},
			{tag: "another port", a: "sip:ann@example.org:5070", b: "sip:ann@example.org", same: false},
			{tag: "another host", a: "sip:ann@work.example.org", b: "sip:ann@example.org", same: false},
			{tag: "a user name alone", a: "ann", b: "sip:ann@example.org", same: false}
		]
	}
	function test_sipParty(data) {
		compare(Utils.sipParty(data.a) === Utils.sipParty(data.b), data.same)
	}

	function test_equalObject_data() {
		const record = {a: 1}
		return [
			{tag: "same object", a: record, b: record, expected: true},
			{tag: "loosely equal fields", a: {a: 1, b: "x"}, b: {b: "x", a: "1"}, expected: true},
			{tag: "a field more", a: {a: 1}, b: {a: 1, b: 2}, expected: false},
			{tag: "a field less", a: {a: 1, b: 2}, b: {a: 1}, expected: false},
			{tag: "a value differs", a: {a: 1}, b: {a: 2}, expected: false},
			{tag: "two empty records", a: {}, b: {}, expected: false},
			{tag: "object fields by identity", a: {a: {x: 1}}, b: {a: {x: 1}}, expected: false},
			{tag: "undefined and null", a: undefined, b: null, expected: true},
			{tag: "record and null", a: {id: 1}, b: null, expected: false},
			{tag: "record and undefined", a: {id: 1}, b: undefined, expected: false},
			{tag: "null and record", a: null, b: {id: 1}, expected: false},
			{tag: "undefined and record", a: undefined, b: {id: 1}, expected: false},
			{tag: "loosely equal primitives", a: 1, b: "1", expected: true}
		]
	}
	function test_equalObject(data) {
		compare(Utils.equalObject(data.a, data.b), data.expected)
	}

	function test_findIndex() {
		let calls = 0
		compare(Utils.findIndex([], function () { ++calls; return true }), -1)
		compare(calls, 0)
		compare(Utils.findIndex([3, 5, 5], function (value) { return value === 5 }), 1)
		compare(Utils.findIndex([3, 5], function (value) { return value === 7 }), -1)
		compare(Utils.findIndex({}, function () { return true }), -1)
		// The predicate gets the element, its index and the list, with the context as `this`.
		const list = ["a", "b"]
		const seen = []
		const context = {wanted: "b"}
		compare(Utils.findIndex(list, function (value, index, array) {
			seen.push([value, index, array === list])
			return value === this.wanted
		}, context), 1)
		compare(seen, [["a", 0, true], ["b", 1, true]])
		// The program's list models give their rows through getAt.
		const model = {length: 3, getAt: function (row) { return {id: "row" + row} }}
		compare(Utils.findIndex(model, function (entry) { return Utils.equalObject(entry, {id: "row2"}) }), 2)
		// A setting without a value matches no entry, and the search goes through every entry.
		let checked = 0
		compare(Utils.findIndex(model, function (entry) { ++checked; return Utils.equalObject(entry, undefined) }), -1)
		compare(checked, 3)
	}

	function test_codepoints_data() {
		return [
			{tag: "one code point", file: "1f600.svg", expected: "\u{1F600}"},
			{tag: "no extension", file: "1f600", expected: "\u{1F600}"},
			{tag: "family", file: "1f469-200d-1f469-200d-1f467-200d-1f466.svg",
			 expected: "\u{1F469}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}"},
			{tag: "underscore joiner", file: "1f1eb_1f1f7.png", expected: "\u{1F1EB}\u{1F1F7}"},
			{tag: "reading stops at a non-digit", file: "1f600x.svg", expected: "\u{1F600}"}
		]
	}
	function test_codepoints(data) {
		compare(Utils.codepointFromFilename(data.file), data.expected)
	}

	function test_codepointsOfABrokenName() {
		let error = null
		try {
			Utils.codepointFromFilename("1f600-.svg")
		} catch (e) {
			error = e
		}
		verify(error instanceof RangeError, String(error))
	}

	Component {
		id: panelComponent
		Column {
			property alias first: first
			property alias second: second
			property alias third: third
			property alias inner: inner
			property alias empty: empty
			Rectangle { id: first; width: 40; height: 20; activeFocusOnTab: true }
			Item {
				id: inner
				width: 40; height: 20
				Rectangle { id: second; width: 40; height: 20; activeFocusOnTab: true }
			}
			Rectangle { id: third; width: 40; height: 20; activeFocusOnTab: true }
			Item { id: empty; width: 40; height: 20 }
		}
	}
	Rectangle { id: outside; width: 10; height: 10; activeFocusOnTab: true }

	function test_descendants() {
		const panel = createTemporaryObject(panelComponent, testCase)
		verify(Utils.isDescendant(panel.second, panel.inner))
		verify(Utils.isDescendant(panel.second, panel))
		verify(!Utils.isDescendant(panel, panel))
		verify(!Utils.isDescendant(panel.inner, panel.second))
		verify(!Utils.isDescendant(outside, panel))
	}

	function test_focusChain() {
		const panel = createTemporaryObject(panelComponent, testCase)
		compare(Utils.getFirstFocusableItemInItem(panel), panel.first)
		compare(Utils.getLastFocusableItemInItem(panel), panel.third)
		compare(Utils.getFirstFocusableItemInItem(panel.inner), panel.second)
		compare(Utils.getLastFocusableItemInItem(panel.inner), panel.second)
		compare(Utils.getFirstFocusableItemInItem(panel.empty), undefined)
		compare(Utils.getLastFocusableItemInItem(panel.empty), undefined)
		// A hidden last control: the last visible one before it.
		panel.third.visible = false
		compare(Utils.getLastFocusableItemInItem(panel), panel.second)
	}

	function test_pointIsInItem() {
		const panel = createTemporaryObject(panelComponent, testCase, {x: 30, y: 50})
		const target = panel.third // at (0, 40) in the panel, 40 x 20
		verify(Utils.pointIsInItem(panel, target, Qt.point(0, 40)))
		verify(Utils.pointIsInItem(panel, target, Qt.point(39.5, 59.5)))
		verify(!Utils.pointIsInItem(panel, target, Qt.point(40, 45)))
		verify(!Utils.pointIsInItem(panel, target, Qt.point(10, 60)))
		verify(!Utils.pointIsInItem(panel, target, Qt.point(-0.5, 45)))
		// From another item's coordinates.
		verify(Utils.pointIsInItem(testCase, target, Qt.point(30 + 5, 50 + 45)))
		verify(!Utils.pointIsInItem(testCase, target, Qt.point(5, 45)))
	}

	Component {
		id: listComponent
		ListView {
			property bool expanded: true
			width: 100
			height: 100
			model: 20
			delegate: Rectangle { width: 100; height: 30 }
		}
	}
	Component {
		id: pageComponent
		Flickable {
			property alias list: innerList
			width: 100
			height: 100
			contentHeight: innerList.y + innerList.height
			Item { width: 100; height: 50 }
			ListView {
				id: innerList
				property int headerHeight: 10
				y: 50
				width: 100
				height: 20 * 30
				interactive: false
				model: 20
				delegate: Rectangle { width: 100; height: 30 }
			}
		}
	}

	function test_updatePosition() {
		const list = createTemporaryObject(listComponent, testCase)
		list.currentIndex = 3 // 90 to 120: half hidden below the view
		list.contentY = 0
		Utils.updatePosition(list, list)
		compare(list.contentY, 20)
		// Already in sight: nothing moves.
		list.contentY = 30
		Utils.updatePosition(list, list)
		compare(list.contentY, 30)
		list.currentIndex = 0
		list.contentY = 20
		Utils.updatePosition(list, list)
		compare(list.contentY, 0)
		// A collapsed list scrolls back to its top.
		list.currentIndex = 5
		list.contentY = 60
		list.expanded = false
		Utils.updatePosition(list, list)
		compare(list.contentY, 0)
	}

	function test_updatePositionOfAListInAPage() {
		const page = createTemporaryObject(pageComponent, testCase)
		page.list.currentIndex = 2 // 50 + 10 + 60 = 120 to 150 in the page
		Utils.updatePosition(page, page.list)
		compare(page.contentY, 50)
		page.list.currentIndex = 0 // 60 to 90
		Utils.updatePosition(page, page.list)
		compare(page.contentY, 50)
		page.contentY = 100
		Utils.updatePosition(page, page.list)
		compare(page.contentY, 60)
		// No height: nothing to show it in.
		page.height = 0
		page.contentY = 0
		page.list.currentIndex = 10
		Utils.updatePosition(page, page.list)
		compare(page.contentY, 0)
	}
}
