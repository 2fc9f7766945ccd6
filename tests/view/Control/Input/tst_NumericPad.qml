import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// NumericPad: the tone of every key (to the call, or played here), the long press, the keyboard's keypad with its
// shadow flashes, the arrow keys, the index scheme, a held key against the SDK thread.
ViewTestCase {
	id: testCase
	name: "NumericPad"
	when: windowShown
	visible: true
	width: 600
	height: 600

	// A call as the pad sees one: its core records the requests.
	Component {
		id: stubCallComponent
		QtObject {
			property var sent: []
			property QtObject core: QtObject {
				signal lSendDtmf(string dtmf)
			}
		}
	}
	// The pad inside a holder that records the keys the pad leaves to it.
	Component {
		id: holderComponent
		FocusScope {
			property alias pad: pad
			property var emitted: []
			property int launches: 0
			property int wipes: 0
			property var unaccepted: []
			width: 500
			height: 500
			Keys.onPressed: event => unaccepted = unaccepted.concat([event.key])
			NumericPad {
				id: pad
				focus: true
				onButtonPressed: text => emitted = emitted.concat([text])
				onLaunchCall: launches++
				onWipe: wipes++
			}
		}
	}

	Component {
		id: spyComponent
		SignalSpy {}
	}
	function cleanup() {
		appHelper.setPressAndHoldInterval(-1)
	}

	function makeHolder(padProperties) {
		const holder = createTemporaryObject(holderComponent, testCase)
		for (const name in padProperties)
			holder.pad[name] = padProperties[name]
		return holder
	}
	function key(pad, name) {
		const item = findChild(pad, "key" + name)
		verify(item !== null, name)
		return item
	}
	function keyNames() {
		return ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
	}
	function shadows(pad) {
		return keyNames().filter(name => key(pad, name).shadowEnabled)
	}

	function test_clickTone_data() {
		const rows = []
		for (const name of keyNames()) {
			rows.push({tag: name + " with a call", text: name, withCall: true})
			rows.push({tag: name + " without a call", text: name, withCall: false})
		}
		return rows
	}
	function test_clickTone(data) {
		const call = createTemporaryObject(stubCallComponent, testCase)
		call.core.lSendDtmf.connect(dtmf => call.sent = call.sent.concat([dtmf]))
		const holder = makeHolder(data.withCall ? {currentCall: call} : {})
		const before = callHelper.playedTones().length
		mouseClick(key(holder.pad, data.text))
		compare(holder.emitted, [data.text])
		const played = callHelper.playedTones()
		if (data.withCall) {
			compare(call.sent, [data.text])
			compare(played.length, before)
		} else {
			compare(call.sent, [])
			compare(played.length, before + 1)
			compare(played[played.length - 1], data.text + ":200")
		}
	}

	function test_longPress_data() {
		return [
			{tag: "0 gives +", text: "0", emitted: ["+"]},
			{tag: "* gives nothing", text: "*", emitted: []},
			{tag: "# gives nothing", text: "#", emitted: []},
		]
	}
	function test_longPress(data) {
		// A long press of the platform's length, made short here.
		appHelper.setPressAndHoldInterval(150)
		const holder = makeHolder({})
		const before = callHelper.playedTones().length
		const item = key(holder.pad, data.text)
		const held = createTemporaryObject(spyComponent, testCase, {target: item, signalName: "pressAndHold"})
		mousePress(item)
		held.wait(5000)
		mouseRelease(item)
		wait(50)
		compare(holder.emitted, data.emitted)
		const played = callHelper.playedTones()
		compare(played.length, before + data.emitted.length)
		if (data.emitted.length > 0)
			compare(played[played.length - 1], "+:200")
		// A short click on "0" is "0".
		if (data.text === "0") {
			mouseClick(item)
			compare(holder.emitted, ["+", "0"])
		}
	}

	function test_userEmissionsPlayTheirTone() {
		const call = createTemporaryObject(stubCallComponent, testCase)
		call.core.lSendDtmf.connect(dtmf => call.sent = call.sent.concat([dtmf]))
		const holder = makeHolder({currentCall: call})
		holder.pad.buttonPressed("+")
		holder.pad.keypadKeyPressedAtIndex(4)
		compare(call.sent, ["+", "5"])
		compare(holder.emitted, ["+", "5"])
		verify(key(holder.pad, "5").shadowEnabled)
		// Back to no call: the tone is played here.
		holder.pad.currentCall = null
		const before = callHelper.playedTones().length
		holder.pad.buttonPressed("#")
		compare(callHelper.playedTones().length, before + 1)
		compare(call.sent, ["+", "5"])
	}

	function test_keyboard_data() {
		const rows = []
		const digits = [Qt.Key_0, Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_4, Qt.Key_5, Qt.Key_6, Qt.Key_7, Qt.Key_8, Qt.Key_9]
		for (let i = 0; i < 10; ++i)
			rows.push({tag: "keypad " + i, key: digits[i], modifiers: Qt.KeypadModifier, emitted: [String(i)], flash: String(i)})
		rows.push({tag: "keypad *", key: Qt.Key_Asterisk, modifiers: Qt.KeypadModifier, emitted: ["*"], flash: "*"})
		rows.push({tag: "keypad +", key: Qt.Key_Plus, modifiers: Qt.KeypadModifier, emitted: ["+"]})
		rows.push({tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, launches: 1})
		rows.push({tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier, launches: 1})
		rows.push({tag: "Return without last row", key: Qt.Key_Return, modifiers: Qt.NoModifier, launches: 1, noLastRow: true})
		rows.push({tag: "Backspace", key: Qt.Key_Backspace, modifiers: Qt.NoModifier, wipes: 1})
		rows.push({tag: "Backspace without last row", key: Qt.Key_Backspace, modifiers: Qt.NoModifier, wipes: 1, noLastRow: true})
		rows.push({tag: "keypad /", key: Qt.Key_Slash, modifiers: Qt.KeypadModifier, unaccepted: true})
		rows.push({tag: "keypad -", key: Qt.Key_Minus, modifiers: Qt.KeypadModifier, unaccepted: true})
		rows.push({tag: "keypad .", key: Qt.Key_Period, modifiers: Qt.KeypadModifier, unaccepted: true})
		rows.push({tag: "main keyboard 5", key: Qt.Key_5, modifiers: Qt.NoModifier, unaccepted: true})
		rows.push({tag: "main keyboard *", key: Qt.Key_Asterisk, modifiers: Qt.NoModifier, unaccepted: true})
		return rows
	}
	function test_keyboard(data) {
		const holder = makeHolder({lastRowVisible: !data.noLastRow})
		// How long a flash lasts is test_flashesEndTogether's: here it ends soon.
		findChild(holder.pad, "removeButtonsShadow").interval = 20
		holder.pad.forceActiveFocus()
		verify(holder.pad.activeFocus)
		const before = callHelper.playedTones().length
		keyClick(data.key, data.modifiers)
		compare(holder.emitted, data.emitted || [])
		compare(holder.launches, data.launches || 0)
		compare(holder.wipes, data.wipes || 0)
		compare(holder.unaccepted, data.unaccepted ? [data.key] : [])
		compare(shadows(holder.pad), data.flash ? [data.flash] : [])
		compare(callHelper.playedTones().length, before + (data.emitted || []).length)
		if (data.flash)
			tryVerify(() => shadows(holder.pad).length === 0, 1000)
	}

	function test_flashesEndTogether() {
		const holder = makeHolder({})
		holder.pad.forceActiveFocus()
		keyClick(Qt.Key_1, Qt.KeypadModifier)
		wait(100)
		keyClick(Qt.Key_2, Qt.KeypadModifier)
		const second = Date.now()
		compare(shadows(holder.pad), ["1", "2"])
		tryVerify(() => shadows(holder.pad).length < 2, 1500)
		// Timers never fire early: the first key kept its shadow until 250 ms after the second press.
		verify(Date.now() - second >= 240, Date.now() - second)
		compare(shadows(holder.pad), [])
		compare(holder.emitted, ["1", "2"])
	}

	function test_arrows_data() {
		return [
			{tag: "up from 1", from: "1", key: Qt.Key_Up, to: "call", hiddenTo: "0"},
			{tag: "up from 2", from: "2", key: Qt.Key_Up, to: "call", hiddenTo: "0"},
			{tag: "up from 3", from: "3", key: Qt.Key_Up, to: "erase", hiddenTo: "#"},
			{tag: "down from *", from: "*", key: Qt.Key_Down, to: "call", hiddenTo: "2"},
			{tag: "down from 0", from: "0", key: Qt.Key_Down, to: "call", hiddenTo: "2"},
			{tag: "down from #", from: "#", key: Qt.Key_Down, to: "erase", hiddenTo: "2"},
			{tag: "left from 1", from: "1", key: Qt.Key_Left, to: "erase", hiddenTo: "1"},
			{tag: "right from #", from: "#", key: Qt.Key_Right, to: "call", hiddenTo: "#"},
			{tag: "right from 9", from: "9", key: Qt.Key_Right, to: "*", hiddenTo: "*"},
			{tag: "down from 8", from: "8", key: Qt.Key_Down, to: "0", hiddenTo: "0"},
			{tag: "left from 4", from: "4", key: Qt.Key_Left, to: "3", hiddenTo: "3"},
		]
	}
	function test_arrows(data) {
		for (const lastRow of [true, false]) {
			const holder = makeHolder({lastRowVisible: lastRow})
			const pad = holder.pad
			const target = lastRow ? data.to : data.hiddenTo
			const expected = target === "call" ? findChild(pad, "launchCallButton")
			               : target === "erase" ? findChild(pad, "eraseButton") : key(pad, target)
			key(pad, data.from).forceActiveFocus(Qt.TabFocusReason)
			keyClick(data.key)
			verify(expected.activeFocus, (lastRow ? "with" : "without") + " last row: " + target + ", focus on "
			       + (testCase.Window.activeFocusItem ? testCase.Window.activeFocusItem.objectName : "nothing"))
			holder.destroy()
		}
	}

	// Every item's neighbours, as the keys name them (KeyNavigation fills in reverse directions on its own and
	// must not win over them).
	function test_neighbourTable() {
		const holder = makeHolder({})
		const pad = holder.pad
		const item = name => name === "call" ? findChild(pad, "launchCallButton")
		                   : name === "erase" ? findChild(pad, "eraseButton") : key(pad, name)
		const table = {
			"1": ["erase", "2", "call", "4"], "2": ["1", "3", "call", "5"], "3": ["2", "4", "erase", "6"],
			"4": ["3", "5", "1", "7"], "5": ["4", "6", "2", "8"], "6": ["5", "7", "3", "9"],
			"7": ["6", "8", "4", "*"], "8": ["7", "9", "5", "0"], "9": ["8", "*", "6", "#"],
			"*": ["9", "0", "7", "call"], "0": ["*", "#", "8", "call"], "#": ["0", "call", "9", "erase"],
			"call": ["erase", "erase", "0", "2"], "erase": ["call", "call", "#", "2"]
		}
		for (const name in table) {
			const navigation = item(name).KeyNavigation
			const expected = table[name]
			const directions = ["left", "right", "up", "down"]
			for (let d = 0; d < 4; ++d)
				compare(navigation[directions[d]], item(expected[d]), name + " " + directions[d])
		}
	}

	function test_indexScheme() {
		const holder = makeHolder({})
		const grid = findChild(holder.pad, "numPadGrid")
		const call = findChild(holder.pad, "launchCallButton")
		const erase = findChild(holder.pad, "eraseButton")
		compare(grid.getButtonAt(-1), erase)
		compare(grid.getButtonAt(14), erase)
		compare(grid.getButtonAt(12), call)
		compare(grid.getButtonAt(13), call)
		compare(grid.getButtonAt(15), key(holder.pad, "1"))
		compare(grid.getButtonAt(-15), key(holder.pad, "1"))
		compare(grid.getButtonAt(9), key(holder.pad, "*"))
		compare(grid.getButtonAt(10), key(holder.pad, "0"))
		compare(grid.getButtonAt(11), key(holder.pad, "#"))
		compare(grid.getButtonAt(4), key(holder.pad, "5"))
	}

	function test_lastRowButtons() {
		const holder = makeHolder({})
		mouseClick(findChild(holder.pad, "launchCallButton"))
		compare(holder.launches, 1)
		mouseClick(findChild(holder.pad, "eraseButton"))
		compare(holder.wipes, 1)
		compare(holder.emitted, [])
	}

	function test_layout() {
		const holder = makeHolder({})
		const pad = holder.pad
		const s = n => Utils.getSizeWithScreenRatio(n)
		// Columns 60, 75, 60 with 40 between them; rows 60 × 4 and 55 with 10 between.
		tryCompare(pad, "implicitWidth", s(60) + s(75) + s(60) + 2 * s(40))
		compare(pad.implicitHeight, 4 * s(60) + s(55) + 4 * s(10))
		compare(key(pad, "5").width, s(60))
		compare(findChild(pad, "launchCallButton").width, s(75))
		holder.pad.lastRowVisible = false
		tryCompare(pad, "implicitHeight", 4 * s(60) + 3 * s(10))
		compare(pad.implicitWidth, 3 * s(60) + 2 * s(40))
		verify(!findChild(pad, "launchCallButton").visible)
		verify(!findChild(pad, "eraseButton").visible)
	}

	// A real call: the key goes to its remote party and is heard here too.
	function test_keyReachesTheCall() {
		const call = callHelper.establishedCall("sip:keys@example.org")
		verify(call && call.core)
		const holder = makeHolder({currentCall: call})
		const before = callHelper.playedTones().length
		mouseClick(key(holder.pad, "5"))
		mouseClick(key(holder.pad, "#"))
		tryVerify(() => callHelper.sentTones(call) === "5#", 5000, callHelper.sentTones(call))
		tryVerify(() => callHelper.playedTones().slice(before).join(" ") === "5:200 #:200", 5000)
		call.core.lTerminate()
		tryCompare(call.core, "state", 19) // Released
	}

	// Fires whenever the event loop turns: a turn inside a key press is a re-entrant wait.
	Timer {
		id: loopProbe
		property bool inside: false
		property int turnsInside: 0
		interval: 1
		repeat: true
		onTriggered: if (inside) ++turnsInside
	}

	// A key held down (key repeat, twenty presses within a second): the wait for each tone turns no event
	// loop, so no press starts inside another; every tone is played, in order.
	function test_heldKey() {
		const holder = makeHolder({})
		holder.pad.forceActiveFocus()
		const before = callHelper.playedTones().length
		let longest = 0
		loopProbe.turnsInside = 0
		loopProbe.start()
		for (let i = 0; i < 20; ++i) {
			const start = Date.now()
			// What the keypad 8 does, without the test's own turn of the event loop after each key event.
			loopProbe.inside = true
			holder.pad.keypadKeyPressedAtIndex(7)
			loopProbe.inside = false
			longest = Math.max(longest, Date.now() - start)
			wait(45)
		}
		loopProbe.stop()
		compare(loopProbe.turnsInside, 0)
		compare(holder.emitted.length, 20)
		const played = callHelper.playedTones().slice(before)
		compare(played.length, 20)
		verify(played.every(tone => tone === "8:200"), played.join(" "))
		console.log("longest keypad press with its tone:", longest, "ms")
	}
}
