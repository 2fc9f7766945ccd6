import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What a tile shows of real calls and meeting devices of the simulated service: its centre (avatar, joining,
// paused), the set-up spinner, the muted badge, its sizes, the speaking border and its texts. Video tiles are in
// xcb_CallStickers.qml (they need OpenGL).
ViewTestCase {
	id: testCase
	name: "Sticker"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	Component {
		id: stickerComponent
		Sticker {
			width: 372
			height: 500
		}
	}
	Component {
		id: devicesComponent
		ParticipantDeviceProxy {}
	}
	Component {
		id: richReference
		Text {
			textFormat: Text.RichText
		}
	}

	property var meeting: null
	// The lookups stay referenced: their account goes with them once collected.
	property var accountLookups: []
	readonly property string anna: "sip:anna@example.org"
	readonly property string bert: "sip:bert@example.org"

	// One meeting for the cases, with two parties; each case leaves its devices as it found them.
	function meetingCall() {
		if (!meeting) {
			meeting = callHelper.meetingCall("Stickers", [anna, bert])
			verify(meeting)
			verify(meeting.core.isConference)
		}
		return meeting
	}
	function device(address) {
		const devices = createTemporaryObject(devicesComponent, testCase, {currentCall: meetingCall()})
		tryVerify(function() { return devices.count === 3 })
		for (let i = 0; i < devices.count; ++i) {
			const d = devices.getAt(i)
			if (d.core.address === address)
				return d
		}
		fail("no device " + address)
	}
	function account(identity) {
		const lookup = UtilsCpp.findLocalAccountByAddress(identity)
		testCase.accountLookups = testCase.accountLookups.concat([lookup])
		tryVerify(function() { return !!lookup.value }, 5000, "the account " + identity)
		return lookup.value
	}
	function shown(sticker, name) {
		const item = findChild(sticker, name)
		return item !== null && item.visible
	}

	function cleanupTestCase() {
		SettingsCpp.hideSipAddresses = false
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function test_centre_data() {
		return [
			{tag: "present", states: [1], avatar: true, joining: false, paused: false},
			{tag: "joining", states: [0], avatar: false, joining: true, paused: false},
			{tag: "alerting", states: [7], avatar: false, joining: true, paused: false},
			{tag: "on hold", states: [6], avatar: false, joining: false, paused: true},
			{tag: "paused and joining", states: [6, 0], avatar: false, joining: false, paused: true}
		]
	}
	function test_centre(data) {
		const d = device(anna)
		const sticker = createTemporaryObject(stickerComponent, testCase, {participantDevice: d, qmlName: "T"})
		for (const state of data.states)
			verify(callHelper.setDeviceState(meetingCall(), anna, state))
		tryCompare(d.core, "state", data.states[data.states.length - 1])
		tryCompare(sticker, "remoteIsPaused", data.paused)
		compare(shown(sticker, "avatar"), data.avatar)
		compare(shown(sticker, "joiningView"), data.joining)
		compare(shown(sticker, "pausedView"), data.paused)
		compare(shown(sticker, "centerItem"), !data.paused)
		// Outside a call, no name column whatever the state.
		compare(shown(sticker, "nameColumn"), false)
		compare(findChild(sticker, "nameLabel").text, "anna")
		verify(callHelper.setDeviceState(meetingCall(), anna, 1))
		tryCompare(d.core, "state", 1)
		tryCompare(sticker, "remoteIsPaused", false)
		verify(shown(sticker, "avatar"))
	}

	function test_setUpSpinner_data() {
		return [
			{tag: "idle call", call: "idle", withAccount: false, spinner: false},
			{tag: "outgoing, no account", call: "outgoing", withAccount: false, spinner: true},
			{tag: "outgoing preview with its account", call: "outgoing", withAccount: true, spinner: false},
			{tag: "established", call: "established", withAccount: false, spinner: false}
		]
	}
	function test_setUpSpinner(data) {
		accountHelper.addAccount("sip:setup@example.org", "Setup", false)
		const call = data.call === "idle" ? callHelper.idleCall()
		           : data.call === "outgoing" ? callHelper.outgoingCall("sip:ringer@example.org")
		           : callHelper.establishedCall("sip:answered@example.org")
		if (data.call === "outgoing")
			tryCompare(call.core, "state", KestrovaEnums.CallState.OutgoingRinging)
		if (data.call === "established")
			tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		const sticker = createTemporaryObject(stickerComponent, testCase, {
			call: call, previewEnabled: data.withAccount,
			account: data.withAccount ? account("sip:setup@example.org") : null})
		if (data.call === "idle")
			compare(sticker.callState, undefined)
		compare(shown(sticker, "spinner"), data.spinner)
		if (data.call !== "idle") {
			call.core.lTerminate()
			tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
		}
		accountHelper.removeAccount("sip:setup@example.org")
	}

	// The local tile's badge follows the microphone only in a conference; a device's follows the device.
	function test_mutedBadge_data() {
		return [
			{tag: "one-to-one preview", tile: "preview", conference: false, badge: false},
			{tag: "conference preview", tile: "preview", conference: true, badge: true},
			{tag: "device", tile: "device", conference: true, badge: true}
		]
	}
	function test_mutedBadge(data) {
		meetingCall() // its account is the viewer's
		let sticker
		let call = null
		if (data.tile === "device") {
			sticker = createTemporaryObject(stickerComponent, testCase, {participantDevice: device(bert)})
			verify(!sticker.mutedStatus)
			verify(callHelper.setDeviceMuted(meetingCall(), bert, true))
		} else {
			call = data.conference ? meetingCall() : callHelper.establishedCall("sip:muted@example.org")
			tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
			sticker = createTemporaryObject(stickerComponent, testCase, {
				call: call, previewEnabled: true, account: account("sip:viewer@example.org")})
			verify(!shown(sticker, "muteIcon"))
			call.core.microphoneMuted = true
			tryCompare(call.core, "microphoneMuted", true)
		}
		tryCompare(sticker, "mutedStatus", data.badge)
		compare(shown(sticker, "muteIcon"), data.badge)
		if (data.tile === "device") {
			verify(callHelper.setDeviceMuted(meetingCall(), bert, false))
			tryCompare(sticker, "mutedStatus", false)
		} else {
			call.core.microphoneMuted = false
			tryCompare(call.core, "microphoneMuted", false)
			if (!data.conference)
				call.core.lTerminate()
		}
	}

	function test_sizes_data() {
		return [
			{tag: "narrow conference tile", width: 160, height: 240, conference: true,
				badge: 10, avatar: 160 * 142 / 372},
			{tag: "conference tile of 372", width: 372, height: 500, conference: true,
				badge: Utils.getSizeWithScreenRatio(20), avatar: 142},
			{tag: "call tile of 372", width: 372, height: 500, conference: false,
				badge: Utils.getSizeWithScreenRatio(20), avatar: Utils.getSizeWithScreenRatio(120)},
			{tag: "tile of 160 without a call", width: 160, height: 240, conference: null,
				badge: 10, avatar: Utils.getSizeWithScreenRatio(120)}
		]
	}
	function test_sizes(data) {
		const call = data.conference === null ? null
		           : data.conference ? meetingCall() : callHelper.establishedCall("sip:sized@example.org")
		const sticker = createTemporaryObject(stickerComponent, testCase, {
			width: data.width, height: data.height, call: call, mutedStatus: true})
		compare(!!sticker.conference, data.conference === true)
		fuzzyCompare(findChild(sticker, "centerItem").width, data.avatar, 0.001)
		compare(findChild(sticker, "muteIcon").width, data.badge)
		if (call && !data.conference)
			call.core.lTerminate()
	}

	function test_speakingBorder() {
		const sticker = createTemporaryObject(stickerComponent, testCase, {participantDevice: device(anna)})
		const background = findChild(sticker, "background")
		compare(background.border.width, 0)
		verify(callHelper.setDeviceSpeaking(meetingCall(), anna, true))
		tryCompare(sticker, "displayBorder", true)
		compare(background.border.width, Utils.getSizeWithScreenRatio(3))
		verify(Qt.colorEqual(background.border.color, DefaultStyle.main2_200))
		verify(callHelper.setDeviceSpeaking(meetingCall(), anna, false))
		tryCompare(background.border, "width", 0)
	}

	// A meeting's tile looks up its participant, not the meeting.
	function test_avatarAddress() {
		const sticker = createTemporaryObject(stickerComponent, testCase, {participantDevice: device(bert),
		                                                                   call: meetingCall()})
		compare(findChild(sticker, "avatar")._address, bert)
		compare(findChild(sticker, "avatar").call, meetingCall())
	}

	// Neither call, account nor device: an avatar without a name, nothing else.
	function test_emptyTile() {
		const sticker = createTemporaryObject(stickerComponent, testCase)
		verify(shown(sticker, "avatar"))
		compare(sticker.displayName, "")
		compare(findChild(sticker, "nameLabel").text, "")
		verify(!shown(sticker, "muteIcon"))
		verify(!shown(sticker, "spinner"))
		verify(!shown(sticker, "nameColumn"))
		compare(findChild(sticker, "background").border.width, 0)
		compare(findChild(sticker, "cameraLoader").active, false)
		// The placeholder icon stands for the missing initials, once the avatar has built its content.
		tryVerify(() => shown(sticker, "placeholderIcon"))
	}

	// The name column of a call, the address converted while addresses are hidden.
	function test_addressLine_data() {
		return [
			{tag: "addresses shown", hide: false, address: "sip:bob@x.org"},
			{tag: "addresses hidden", hide: true, address: "bob"}
		]
	}
	function test_addressLine(data) {
		SettingsCpp.hideSipAddresses = data.hide
		const call = callHelper.establishedCall("sip:bob@x.org")
		const sticker = createTemporaryObject(stickerComponent, testCase, {call: call})
		verify(shown(sticker, "nameColumn"))
		compare(findChild(sticker, "nameColumnName").text, "bob")
		tryCompare(findChild(sticker, "nameColumnAddress"), "text", data.address)
		compare(findChild(sticker, "nameLabel").text, "bob")
		SettingsCpp.hideSipAddresses = false
		call.core.lTerminate()
	}

	// A remote name made of markup shows as its characters and fetches nothing.
	function test_namesArePlainText() {
		const port = webHelper.startHttpListener()
		verify(port > 0)
		const name = "<img src=http://127.0.0.1:" + port + "/tile>"
		const call = callHelper.establishedCall('"' + name + '" <sip:markup@example.org>')
		const sticker = createTemporaryObject(stickerComponent, testCase, {call: call})
		tryCompare(sticker, "displayName", name)
		compare(findChild(sticker, "nameColumnName").text, name)
		compare(findChild(sticker, "nameLabel").text, name)
		compare(findChild(sticker, "nameLabel").textFormat, Text.PlainText)
		compare(findChild(sticker, "nameColumnName").textFormat, Text.PlainText)
		screenHelper.waitForFrame(sticker)
		// A rich text laid out after the tile fetches its picture: the tile's request would have come first.
		createTemporaryObject(richReference, testCase, {text: '<img src="http://127.0.0.1:' + port + '/quiet/reference.png">'})
		tryVerify(function() { return webHelper.httpPaths().indexOf("/quiet/reference.png") >= 0 }, 5000)
		compare(webHelper.httpPaths(), ["/quiet/reference.png"])
		call.core.lTerminate()
	}
}
