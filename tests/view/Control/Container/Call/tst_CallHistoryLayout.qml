import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The header of a call-history entry: which actions it offers as the chat, video and meeting features are on or
// off, the address line, the name it shows, what its actions ask of the window, and the join that opens the
// meeting's waiting room in the calls window.
ViewTestCase {
	id: testCase
	name: "CallHistoryLayout"
	when: windowShown
	visible: true
	width: 800
	height: 700

	// The window's part the header needs, recorded.
	Item {
		id: mainWindow
		property var asked: []
		function record(what) {
			mainWindow.asked = mainWindow.asked.concat([what])
		}
		property var callStarter: function(address, options) {
			mainWindow.record(["call", address, JSON.stringify(options)])
		}
		function startCallWithContact(contact, video, parentItem) {
			mainWindow.record(["contactCall", contact.core.fullName, video, parentItem !== null])
		}
		function sendMessageToContact(contact, parentItem) {
			mainWindow.record(["contactMessage", contact.core.fullName, parentItem])
		}
		function displayChatPage(address) {
			mainWindow.record(["chat", address])
		}
	}
	Component {
		id: headerComponent
		CallHistoryLayout {
			width: 800
			height: 700
		}
	}

	readonly property var settingsKept: ({})
	function initTestCase() {
		for (const name of ["disableChatFeature", "videoEnabled", "disableMeetingsFeature", "hideSipAddresses"])
			testCase.settingsKept[name] = SettingsCpp[name]
		callHelper.useViewerAccount()
	}
	// The settings take a written value on their own thread: it is read back before the case goes on.
	function setSetting(name, value) {
		SettingsCpp[name] = value
		tryCompare(SettingsCpp, name, value)
	}
	function cleanup() {
		for (const name in testCase.settingsKept)
			setSetting(name, testCase.settingsKept[name])
		mainWindow.asked = []
		UtilsCpp.closeCallsWindow()
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function shownActions(header) {
		const shown = []
		for (const [name, caption] of [["callAction", "Call"], ["messageAction", "Message"],
		                               ["videoCallAction", "Video call"]]) {
			const action = findChild(header, name)
			if (action.visible) {
				compare(action.label, caption)
				compare(action.button.Accessible.name, caption)
				shown.push(caption)
			}
		}
		return shown
	}

	function test_actionsOfAnEntry_data() {
		return [
			{tag: "all on", chatOff: false, video: true, shown: ["Call", "Message", "Video call"]},
			{tag: "chat off", chatOff: true, video: true, shown: ["Call", "Video call"]},
			{tag: "video off", chatOff: false, video: false, shown: ["Call", "Message"]},
			{tag: "both off", chatOff: true, video: false, shown: ["Call"]},
		]
	}
	function test_actionsOfAnEntry(data) {
		setSetting("disableChatFeature", data.chatOff)
		setSetting("videoEnabled", data.video)
		const entry = callHelper.historyEntry("sip:bob@x.org", "", "")
		const header = createTemporaryObject(headerComponent, testCase,
		                                     {callHistoryGui: entry, specificAddress: entry.core.remoteAddress})
		verify(!header.isConference)
		compare(shownActions(header), data.shown)
		verify(!findChild(header, "joinButton").visible)
		verify(findChild(header, "actionRow").visible)
		// No contact: no presence line, the entry's own name.
		verify(!findChild(header, "presenceText").visible)
		tryCompare(findChild(header, "contactNameText"), "text", entry.core.displayName)
	}

	function test_meetingEntry_data() {
		return [
			{tag: "meetings on", meetingsOff: false, join: true},
			{tag: "meetings off", meetingsOff: true, join: false},
		]
	}
	function test_meetingEntry(data) {
		setSetting("disableMeetingsFeature", data.meetingsOff)
		const entry = callHelper.historyEntry("", "sip:meeting-x@example.org", "Planning")
		const header = createTemporaryObject(headerComponent, testCase, {callHistoryGui: entry})
		verify(header.isConference)
		compare(header.contactName, "Planning")
		compare(findChild(header, "joinButton").visible, data.join)
		verify(!findChild(header, "actionRow").visible)
		compare(shownActions(header), [])
		// A meeting has the group icon, not initials.
		const avatar = findChild(header, "detailAvatar")
		tryCompare(avatar, "status", Loader.Ready)
		compare(findChild(avatar, "initialItem").initials, "")
		verify(findChild(avatar, "placeholderIcon"))
	}

	function test_addressLine_data() {
		return [
			{tag: "addresses shown", hide: false, text: "sip:bob@x.org"},
			{tag: "addresses hidden", hide: true, text: "bob"},
		]
	}
	function test_addressLine(data) {
		setSetting("hideSipAddresses", data.hide)
		const header = createTemporaryObject(headerComponent, testCase, {specificAddress: "sip:bob@x.org"})
		const line = findChild(header, "contactAddressText")
		verify(line.visible)
		compare(line.text, data.text)
		compare(header.contactAddress, "sip:bob@x.org")
		// Neither contact nor entry: the address's display name, once looked up.
		tryVerify(() => header.contactName.length > 0)
		compare(header.contactName, header.computedContactName)
		// Without a specific address, no address line.
		header.specificAddress = ""
		verify(!line.visible)
		compare(header.contactName, "")
	}

	function test_actionsWithASpecificAddress() {
		setSetting("disableChatFeature", false)
		setSetting("videoEnabled", true)
		const contact = accountHelper.contact("Cleo North", "sip:cleo@example.org")
		const header = createTemporaryObject(headerComponent, testCase,
		                                     {contact: contact, specificAddress: "sip:cleo.work@example.org"})
		// The contact's name, the specific address's actions.
		compare(header.contactName, "Cleo North")
		verify(findChild(header, "presenceText").visible)
		mouseClick(findChild(header, "callAction").button)
		mouseClick(findChild(header, "videoCallAction").button)
		mouseClick(findChild(header, "messageAction").button)
		compare(mainWindow.asked, [["call", "sip:cleo.work@example.org", "{}"],
		                           ["call", "sip:cleo.work@example.org", JSON.stringify({"localVideoEnabled": true})],
		                           ["chat", "sip:cleo.work@example.org"]])
	}

	function test_actionsThroughTheContact() {
		setSetting("disableChatFeature", false)
		setSetting("videoEnabled", true)
		const contact = accountHelper.contact("Dana Quill", "sip:dana@example.org")
		const header = createTemporaryObject(headerComponent, testCase, {contact: contact})
		compare(header.contactAddress, "sip:dana@example.org")
		verify(!findChild(header, "contactAddressText").visible)
		mouseClick(findChild(header, "callAction").button)
		mouseClick(findChild(header, "videoCallAction").button)
		mouseClick(findChild(header, "messageAction").button)
		compare(mainWindow.asked, [["contactCall", "Dana Quill", false, true], ["contactCall", "Dana Quill", true, true],
		                           ["contactMessage", "Dana Quill", null]])
	}

	function test_joinOpensTheWaitingRoomOfTheMeeting() {
		const uri = callHelper.scheduleMeeting("Retro", ["sip:echo@" + SettingsCpp.defaultDomain])
		verify(uri.length > 0)
		const entry = callHelper.historyEntry("", uri, "Retro")
		const header = createTemporaryObject(headerComponent, testCase, {callHistoryGui: entry})
		compare(screenHelper.appCallsWindow(), null)
		mouseClick(findChild(header, "joinButton"))
		const window = screenHelper.appCallsWindow()
		verify(window)
		tryVerify(() => window.visible)
		verify(window.conferenceInfo)
		compare(window.conferenceInfo.core.uri, uri)
		compare(window.call, null)
	}
}
