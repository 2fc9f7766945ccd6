import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A conversation's information page on conversations of the simulated service: what each kind of conversation
// shows, the subject editing, the quick actions, the confirmations before leaving and deleting the history, and
// the participants of a group with their menus.
ViewTestCase {
	id: testCase
	name: "ConversationInfos"
	when: windowShown
	visible: true
	width: 400
	height: 900

	readonly property string me: "sip:me@sip.kestrova.example"
	readonly property string echo: "sip:echo@sip.example.org"
	readonly property string noanswer: "sip:noanswer@sip.example.org"
	readonly property string busy: "sip:busy@sip.example.org"
	property var previousWindow: null
	property var window: null
	// Each case talks to a peer of its own: a contact found or missed for one is no answer for another.
	property int peers: 0

	Component {
		id: windowComponent
		// The main window's part the page uses, recorded.
		Window {
			property var toasts: []
			property var confirmations: []
			property var calls: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
			function showConfirmationLambdaPopup(title, text, details, callback) {
				confirmations = confirmations.concat([{title: title, text: text, details: details, callback: callback}])
			}
			function displayContactPage(address) {
				calls = calls.concat([["displayContactPage", address]])
			}
			function displayCreateContactPage(name, address) {
				calls = calls.concat([["displayCreateContactPage", name, address]])
			}
			function scheduleMeeting(subject, addresses) {
				calls = calls.concat([["scheduleMeeting", subject, addresses]])
			}
		}
	}
	Component {
		id: infosComponent
		ConversationInfos {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		accountHelper.addAccount(testCase.me, "Me", true)
		accountHelper.setRegistrationState(testCase.me, KestrovaEnums.RegistrationState.Ok)
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function cleanup() {
		appHelper.setPressAndHoldInterval(-1)
		SettingsCpp.hideSipAddresses = false
		SettingsCpp.disableMeetingsFeature = false
		panelsHelper.failWrites(false)
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function peer() {
		testCase.peers += 1
		return "sip:peer" + testCase.peers + "@sip.example.org"
	}
	function make(chat) {
		const page = createTemporaryObject(infosComponent, testCase, {chatGui: chat})
		verify(page)
		screenHelper.waitForFrame(page, 200)
		return page
	}
	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	// The visual children of that name, in order (a repeater's rows are not object children).
	function all(root, name) {
		const found = []
		const walk = item => {
			for (let i = 0; i < item.children.length; ++i) {
				const child = item.children[i]
				if (child.objectName === name)
					found.push(child)
				walk(child)
			}
		}
		walk(root)
		return found
	}
	function shown(root, name) {
		const item = findChild(root, name)
		return !!item && item.visible
	}
	function shownLabels(group) {
		const rows = all(group, "entryRow")
		const labels = all(group, "entryLabel")
		return labels.filter((label, i) => rows[i].visible).map(label => label.text)
	}
	function demoGroup() {
		const chat = panelsHelper.group([testCase.echo, testCase.noanswer, testCase.busy])
		tryCompare(chat.core.participantsAddresses, "length", 4)
		return chat
	}
	function rows(page) {
		return all(page, "participantRow")
	}

	// ---- What each conversation shows

	function test_information_data() {
		return [
			{tag: "one-to-one, own contact", contact: "app", title: "Ann", contactButton: "Show contact",
			 presence: true, entries: ["Enable ephemeral messages", "Delete history"]},
			{tag: "one-to-one, directory contact", contact: "directory", title: "Ann", contactButton: "Create contact",
			 presence: true, entries: ["Enable ephemeral messages", "Delete history"]},
			{tag: "one-to-one, no contact", contactButton: "Create contact", presence: false,
			 entries: ["Enable ephemeral messages", "Delete history"]},
			{tag: "one-to-one, addresses hidden", hide: true, contactButton: "Create contact", presence: false,
			 entries: ["Enable ephemeral messages", "Delete history"]},
			{tag: "one-to-one, read-only", readOnly: true, contactButton: "Create contact", presence: false,
			 entries: ["Delete history"]},
			{tag: "one-to-one, meetings off", meetingsOff: true, contactButton: "Create contact", presence: false,
			 entries: ["Enable ephemeral messages", "Delete history"]},
			{tag: "group, admin", group: true, admin: true, contactButton: "Schedule a meeting",
			 entries: ["Enable ephemeral messages", "Leave Chat Room", "Delete history"]},
			{tag: "group, not admin", group: true, admin: false, contactButton: "Schedule a meeting",
			 entries: ["Enable ephemeral messages", "Leave Chat Room", "Delete history"]},
			{tag: "group, read-only", group: true, admin: true, readOnly: true, entries: ["Delete history"]},
			{tag: "group, meetings off", group: true, admin: true, meetingsOff: true, contactButton: "",
			 entries: ["Enable ephemeral messages", "Leave Chat Room", "Delete history"]}
		]
	}
	function test_information(data) {
		SettingsCpp.hideSipAddresses = data.hide === true
		SettingsCpp.disableMeetingsFeature = data.meetingsOff === true
		const address = testCase.peer()
		if (data.contact === "app")
			accountHelper.addAppContact("Ann", address)
		else if (data.contact === "directory")
			accountHelper.addDirectoryContact("Ann", address)
		const chat = data.group ? testCase.demoGroup() : chatHelper.unlistedChat(address)
		if (data.group && !data.admin) {
			panelsHelper.setAdmin(chat, testCase.me, false)
			tryCompare(chat.core, "meAdmin", false)
		}
		chat.core.isReadOnly = data.readOnly === true
		const page = make(chat)
		compare(page.isGroup, data.group === true)

		// Title, or a group's subject with its pencil for administrators.
		if (data.group) {
			const editor = findChild(page, "titleMainItem")
			verify(editor)
			compare(findChild(editor, "subjectEdit").text, "Team")
			compare(findChild(editor, "subjectEdit").textFormat, TextEdit.PlainText)
			compare(shown(editor, "subjectEditButton"), data.admin)
			compare(shown(editor, "subjectBalance"), data.admin)
			compare(findChild(page, "conversationTitle"), null)
		} else {
			const title = findChild(page, "conversationTitle")
			tryCompare(title, "text", data.title || chat.core.title)
			compare(title.textFormat, Text.PlainText)
			compare(findChild(page, "titleMainItem"), null)
		}
		const line = findChild(page, "addressLine")
		compare(line.textFormat, Text.PlainText)
		compare(line.text, data.group ? "" : data.hide ? UtilsCpp.getUsername(address) : address)
		if (data.hide)
			compare(line.text, "peer" + testCase.peers)
		if (data.presence) {
			tryVerify(() => shown(page, "presenceLine"))
			compare(findChild(page, "presenceLine").textFormat, Text.PlainText)
		} else {
			compare(shown(page, "presenceLine"), false)
		}

		// The action row and its buttons.
		compare(shown(page, "actionRow"), data.readOnly !== true)
		if (!data.readOnly) {
			verify(shown(page, "callButton"))
			verify(shown(page, "muteButton"))
			compare(findChild(page, "muteButton").label, "Mute")
			compare(shown(page, "contactButton"), data.contactButton !== "")
			if (data.contactButton !== "")
				tryCompare(findChild(page, "contactButton"), "label", data.contactButton)
		}
		// The groups of entries, and a group's participants.
		compare(shownLabels(findChild(page, "mediaActions")), ["Shared medias", "Shared documents"])
		compare(shownLabels(page.otherActions), data.entries)
		compare(page.participantLoader.active, data.group === true)
		if (data.group) {
			tryVerify(() => page.participantLoader.item !== null)
			compare(findChild(page.participantLoader.item, "participantsTitle").text, "Participants (4)")
			compare(rows(page).length, 4)
		}
	}

	function test_ephemeral_data() {
		return [
			{tag: "one day", lifetime: 86400, text: "Ephemeral messages : 1 day"},
			{tag: "120 seconds", lifetime: 120, text: "Ephemeral messages : 120 seconds"},
			{tag: "one week", lifetime: 604800, text: "Ephemeral messages : 1 week"}
		]
	}
	function test_ephemeral(data) {
		const chat = chatHelper.unlistedChat(testCase.peer())
		const page = make(chat)
		compare(shownLabels(page.otherActions)[0], "Enable ephemeral messages")
		const requested = spy(page, "ephemeralSettingsRequested")
		mouseClick(all(page.otherActions, "entryRow")[0])
		compare(requested.count, 1)
		// The list follows the conversation as the service reports it.
		chat.core.lSetEphemeralLifetime(data.lifetime)
		chat.core.ephemeralEnabled = true
		tryCompare(chat.core, "ephemeralEnabled", true)
		tryCompare(chat.core, "ephemeralLifetime", data.lifetime)
		tryCompare(all(page.otherActions, "entryLabel")[0], "text", data.text)
	}

	// ---- Subject

	function test_subject_data() {
		return [
			{tag: "Return", typed: "X", key: Qt.Key_Return, modifiers: Qt.NoModifier, sent: "TeamX"},
			{tag: "by the keyboard", byKeyboard: true, typed: "Z", key: Qt.Key_Return, modifiers: Qt.NoModifier,
			 sent: "TeamZ"},
			{tag: "Shift+Return", typed: "Y", key: Qt.Key_Return, modifiers: Qt.ShiftModifier, sent: "TeamY"},
			{tag: "check mark, unchanged", sent: "Team"},
			{tag: "emptied", clear: true, sent: ""}
		]
	}
	function test_subject(data) {
		const chat = testCase.demoGroup()
		const page = make(chat)
		const editor = findChild(page, "titleMainItem")
		const edit = findChild(editor, "subjectEdit")
		const button = findChild(editor, "subjectEditButton")
		const sent = spy(chat.core, "lSetSubject")
		// Not editing: the text takes no keys.
		compare(edit.enabled, false)
		// The pencil (clicked, or Space on it) gives the text the keyboard, its cursor at the end.
		if (data.byKeyboard) {
			button.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Space)
		} else {
			mouseClick(button)
		}
		compare(editor.isEditingSubject, true)
		compare(edit.enabled, true)
		compare(sent.count, 0)
		verify(edit.activeFocus)
		compare(edit.cursorPosition, edit.length)
		if (data.clear) {
			edit.selectAll()
			keyClick(Qt.Key_Backspace)
		}
		if (data.typed)
			keyClick(data.typed)
		if (data.key !== undefined)
			keyClick(data.key, data.modifiers)
		else
			mouseClick(button)
		compare(sent.count, 1)
		compare(sent.signalArguments[0][0], data.sent)
		compare(editor.isEditingSubject, false)
		// The keyboard stays with the pencil, not lost with the text that no longer takes it.
		verify(button.activeFocus)
		verify(edit.text.indexOf("\n") < 0 && edit.text.indexOf("\u2029") < 0, "no line break entered")
		// The subject the service reports replaces the text.
		if (data.sent.length > 0)
			tryCompare(chat.core, "title", data.sent)
	}

	function test_subjectPencilFollowsAdminRight() {
		const chat = testCase.demoGroup()
		panelsHelper.setAdmin(chat, testCase.me, false)
		tryCompare(chat.core, "meAdmin", false)
		const page = make(chat)
		const editor = findChild(page, "titleMainItem")
		compare(shown(editor, "subjectEditButton"), false)
		panelsHelper.setAdmin(chat, testCase.me, true)
		tryVerify(() => shown(editor, "subjectEditButton"))
		verify(shown(editor, "subjectBalance"))
		// Centred between the pencil and its balance.
		const box = findChild(editor, "subjectBox")
		compare(box.width, Utils.getSizeWithScreenRatio(150))
		// Markup in a subject shows as it is.
		chat.core.lSetSubject("<b>Bold</b> team")
		tryCompare(findChild(editor, "subjectEdit"), "text", "<b>Bold</b> team")
	}

	// ---- Quick actions and the other entries

	function test_actions_data() {
		return [
			{tag: "call, one-to-one", button: "callButton", signal: "oneOneCall", args: [false]},
			{tag: "call, group", group: true, button: "callButton", signal: "groupCall", args: []},
			{tag: "create contact", button: "contactButton", call: "displayCreateContactPage"},
			{tag: "show contact", contact: true, button: "contactButton", call: "displayContactPage"},
			{tag: "schedule a meeting", group: true, button: "contactButton", call: "scheduleMeeting"}
		]
	}
	function test_actions(data) {
		const address = testCase.peer()
		if (data.contact)
			accountHelper.addAppContact("Ann", address)
		const chat = data.group ? testCase.demoGroup() : chatHelper.unlistedChat(address)
		const page = make(chat)
		const button = findChild(page, data.button)
		if (data.contact)
			tryCompare(button, "label", "Show contact")
		const emitted = data.signal ? spy(page, data.signal) : null
		mouseClick(button.button)
		if (emitted) {
			compare(emitted.count, 1)
			compare(Array.from(emitted.signalArguments[0]), data.args)
			return
		}
		compare(testCase.window.calls.length, 1)
		const call = testCase.window.calls[0]
		compare(call[0], data.call)
		if (data.call === "displayCreateContactPage")
			compare(call.slice(1), ["", address])
		else if (data.call === "displayContactPage")
			compare(call[1], page.contact.core.defaultAddress)
		else
			compare(call.slice(1), ["Team", chat.core.participantsAddresses])
	}

	function test_mute() {
		const chat = chatHelper.unlistedChat(testCase.peer())
		const page = make(chat)
		const button = findChild(page, "muteButton")
		compare(button.label, "Mute")
		mouseClick(button.button)
		// A request: the caption turns once the service has muted the conversation.
		tryCompare(chat.core, "muted", true)
		compare(button.label, "Unmute")
		compare(button.button.icon.source, AppIcons.bell)
		mouseClick(button.button)
		tryCompare(chat.core, "muted", false)
		compare(button.label, "Mute")
	}

	function test_sharedFiles() {
		const page = make(chatHelper.unlistedChat(testCase.peer()))
		const requested = spy(page, "showSharedFilesRequested")
		const entries = all(findChild(page, "mediaActions"), "entryRow")
		mouseClick(entries[0])
		mouseClick(entries[1])
		compare(requested.signalArguments.map(args => args[0]), [true, false])
	}

	// Leave and Delete history ask first; only Confirm (1) sends.
	function test_confirmations_data() {
		return [
			{tag: "leave, confirmed", group: true, entry: 1, request: "lLeave", answer: 1, sent: 1,
			 title: "Leave Chat Room ?"},
			{tag: "leave, cancelled", group: true, entry: 1, request: "lLeave", answer: 0, sent: 0,
			 title: "Leave Chat Room ?"},
			{tag: "group history, confirmed", group: true, entry: 2, request: "lDeleteHistory", answer: 1, sent: 1,
			 title: "Delete history ?"},
			{tag: "group history, cancelled", group: true, entry: 2, request: "lDeleteHistory", answer: 0, sent: 0,
			 title: "Delete history ?"},
			{tag: "one-to-one history, confirmed", entry: 1, request: "lDeleteHistory", answer: 1, sent: 1,
			 title: "Delete history ?"}
		]
	}
	function test_confirmations(data) {
		const chat = data.group ? panelsHelper.group([testCase.echo, testCase.noanswer], 2, 0)
		                        : chatHelper.unlistedChat(testCase.peer())
		const page = make(chat)
		const before = panelsHelper.serviceHistorySize(chat)
		const sent = spy(chat.core, data.request)
		mouseClick(all(page.otherActions, "entryRow")[data.entry])
		compare(testCase.window.confirmations.length, 1)
		const asked = testCase.window.confirmations[0]
		compare(asked.title, data.title)
		compare(asked.text, "All the messages will be removed from the chat room. Do you want to continue ?")
		compare(asked.details, "")
		compare(sent.count, 0, "nothing before the answer")
		asked.callback(data.answer)
		compare(sent.count, data.sent)
		appHelper.waitForSdkThread()
		if (data.request === "lDeleteHistory" && data.sent === 1)
			tryVerify(() => panelsHelper.serviceHistorySize(chat) === 0, 5000)
		else if (data.request === "lDeleteHistory")
			compare(panelsHelper.serviceHistorySize(chat), before)
	}

	// The database keeps the history: it stays, and the user is told.
	function test_historyDeletionFails() {
		const chat = panelsHelper.storedChat(testCase.peer(), "kept")
		verify(chat)
		tryVerify(() => panelsHelper.serviceHistorySize(chat) === 1)
		const page = make(chat)
		panelsHelper.failWrites(true)
		mouseClick(all(page.otherActions, "entryRow")[1])
		testCase.window.confirmations[0].callback(1)
		tryVerify(() => testCase.window.toasts.length === 1, 5000)
		compare(testCase.window.toasts[0].success, false)
		compare(panelsHelper.serviceHistorySize(chat), 1)
		// Taken again: the history goes.
		panelsHelper.failWrites(false)
		mouseClick(all(page.otherActions, "entryRow")[1])
		testCase.window.confirmations[1].callback(1)
		tryVerify(() => panelsHelper.serviceHistorySize(chat) === 0, 5000)
	}

	// ---- Room address

	function test_roomAddress() {
		const chat = chatHelper.unlistedChat(testCase.peer())
		const page = make(chat)
		const area = findChild(page, "debugArea")
		const popup = page.debugButton.popup
		// Plain clicks, left or right, open nothing.
		mouseClick(area, area.width / 2, area.height / 2, Qt.LeftButton)
		mouseClick(area, area.width / 2, area.height / 2, Qt.RightButton)
		compare(popup.visible, false)
		// A long left press neither. A long press of the platform's length, made short here.
		appHelper.setPressAndHoldInterval(150)
		mousePress(area, area.width / 2, area.height / 2, Qt.LeftButton)
		wait(Qt.styleHints.mousePressAndHoldInterval + 200)
		mouseRelease(area, area.width / 2, area.height / 2, Qt.LeftButton)
		compare(popup.visible, false)
		mousePress(area, area.width / 2, area.height / 2, Qt.RightButton)
		tryCompare(popup, "visible", true, Qt.styleHints.mousePressAndHoldInterval + 2000)
		mouseRelease(area, area.width / 2, area.height / 2, Qt.RightButton)
		const text = findChild(page, "chatroomaddress")
		compare(text.text, chat.core.chatRoomAddress)
		compare(text.textFormat, Text.PlainText)
		verify(text.text.length > 0)
		appHelper.setClipboardText("")
		mouseClick(findChild(page, "copyRoomAddressButton"))
		compare(appHelper.clipboardText(), chat.core.chatRoomAddress)
		tryCompare(popup, "visible", false)
	}

	// ---- Participants

	function openMenu(row) {
		const menu = row.menu
		mouseClick(menu)
		tryCompare(menu.popup, "opened", true)
		screenHelper.waitForFrame(menu.popup.contentItem, 200)
		return menu
	}
	// An entry of the open menu clicked (the runner's clicks are never a double click: tst_view.ViewTestCase).
	function clickEntry(menu, name) {
		const entry = findChild(menu.popup.contentItem, name)
		verify(entry && entry.visible)
		mouseClick(entry)
	}
	function entryShown(menu, name) {
		const entry = findChild(menu.popup.contentItem, name)
		return !!entry && entry.visible
	}

	function test_participantMenus_data() {
		return [
			{tag: "admin user", admin: true},
			{tag: "not admin", admin: false},
			{tag: "read-only", admin: true, readOnly: true}
		]
	}
	function test_participantMenus(data) {
		const chat = testCase.demoGroup()
		panelsHelper.setAdmin(chat, testCase.noanswer, true)
		if (!data.admin) {
			panelsHelper.setAdmin(chat, testCase.me, false)
			tryCompare(chat.core, "meAdmin", false)
		}
		tryVerify(() => chat.core.participants[1].core.isAdmin)
		chat.core.isReadOnly = data.readOnly === true
		const page = make(chat)
		const list = rows(page)
		compare(list.length, 4)
		compare(list.map(row => findChild(row, "participantName").textFormat),
		        [Text.PlainText, Text.PlainText, Text.PlainText, Text.PlainText])
		// The user's own row comes last, with the Admin line while the user is one.
		verify(list[3].isMe)
		compare(shown(list[3], "participantAdmin"), data.admin)
		compare(shown(list[1], "participantAdmin"), true)
		compare(shown(list[0], "participantAdmin"), false)
		const editable = data.admin && !data.readOnly
		compare(shown(page, "manageParticipantsButton"), editable)
		for (let i = 0; i < list.length; ++i) {
			const menu = openMenu(list[i])
			const offers = editable && i < 3
			verify(entryShown(menu, "contactEntry"))
			verify(entryShown(menu, "copyEntry"))
			compare(entryShown(menu, "adminEntry"), offers, "admin entry of row " + i)
			compare(entryShown(menu, "removalEntry"), offers, "removal entry of row " + i)
			compare(entryShown(menu, "removalSeparator"), offers)
			if (offers)
				compare(findChild(menu.popup.contentItem, "adminEntry").text,
				        i === 1 ? "Remove admin rights" : "Give admin rights")
			// Escape or Left inside the menu closes it.
			findChild(menu.popup.contentItem, "contactEntry").forceActiveFocus(Qt.TabFocusReason)
			keyClick(i % 2 === 0 ? Qt.Key_Escape : Qt.Key_Left)
			tryCompare(menu.popup, "visible", false)
		}
	}

	function test_adminToggle() {
		const chat = testCase.demoGroup()
		const page = make(chat)
		const toggled = spy(chat.core, "lToggleParticipantAdminStatusAtIndex")
		const menu = openMenu(rows(page)[2])
		clickEntry(menu, "adminEntry")
		compare(menu.popup.visible, false)
		compare(toggled.count, 1)
		compare(toggled.signalArguments[0][0], 2)
		tryVerify(() => panelsHelper.serviceAdmins(chat).indexOf(testCase.busy) >= 0, 5000, "the service made busy admin")
		// The section is made anew with the new mark.
		tryVerify(() => rows(page).length === 4 && shown(rows(page)[2], "participantAdmin"), 5000,
		          "rows: " + rows(page).length)
	}

	function test_removal_data() {
		return [
			{tag: "confirmed", answer: 1, requests: 1, left: [testCase.echo, testCase.noanswer]},
			{tag: "cancelled", answer: 0, requests: 0, left: [testCase.echo, testCase.noanswer, testCase.busy]},
			// Another leaves while the dialog is open: the one chosen goes, not whoever now holds the row.
			{tag: "list changed meanwhile", answer: 1, requests: 1, meanwhile: testCase.noanswer, position: 1,
			 left: [testCase.echo]}
		]
	}
	function test_removal(data) {
		const chat = testCase.demoGroup()
		const page = make(chat)
		const removed = spy(chat.core, "lRemoveParticipantAtIndex")
		const menu = openMenu(rows(page)[2])
		clickEntry(menu, "removalEntry")
		compare(testCase.window.confirmations.length, 1)
		const asked = testCase.window.confirmations[0]
		compare(asked.title, "Remove participant ?")
		compare(asked.text, "Participant will be removed from chat room.")
		compare(removed.count, 0)
		if (data.meanwhile) {
			panelsHelper.leave(chat, data.meanwhile)
			tryCompare(chat.core.participantsAddresses, "length", 3)
		}
		asked.callback(data.answer)
		compare(removed.count, data.requests)
		if (data.requests)
			compare(removed.signalArguments[0][0], data.position === undefined ? 2 : data.position)
		appHelper.waitForSdkThread()
		tryVerify(() => panelsHelper.serviceParticipants(chat).length === data.left.length, 5000)
		compare(panelsHelper.serviceParticipants(chat), data.left)
	}

	function test_contactEntry_data() {
		return [
			{tag: "own contact", app: true, text: "Show contact", call: "displayContactPage"},
			{tag: "directory contact", directory: true, text: "Add to contacts", call: "displayCreateContactPage"},
			{tag: "no contact", text: "Add to contacts", call: "displayCreateContactPage"}
		]
	}
	function test_contactEntry(data) {
		const address = testCase.peer()
		if (data.app)
			accountHelper.addAppContact("Ann", address)
		if (data.directory)
			accountHelper.addDirectoryContact("Ann", address)
		const chat = panelsHelper.group([address, testCase.echo])
		tryCompare(chat.core.participantsAddresses, "length", 3)
		const page = make(chat)
		const menu = openMenu(rows(page)[0])
		const entry = findChild(menu.popup.contentItem, "contactEntry")
		tryCompare(entry, "text", data.text)
		clickEntry(menu, "contactEntry")
		compare(menu.popup.visible, false)
		compare(testCase.window.calls.length, 1)
		compare(testCase.window.calls[0][0], data.call)
		compare(testCase.window.calls[0][data.call === "displayContactPage" ? 1 : 2], address)
		const copy = openMenu(rows(page)[0])
		appHelper.setClipboardText("")
		clickEntry(copy, "copyEntry")
		compare(appHelper.clipboardText(), address)
	}

	function test_participantsRebuilt() {
		const chat = testCase.demoGroup()
		const page = make(chat)
		const requested = spy(page, "manageParticipantsRequested")
		mouseClick(findChild(page, "manageParticipantsButton"))
		compare(requested.count, 1)
		const section = page.participantLoader.item
		mouseClick(section.expandButton)
		compare(section.expandButton.checked, false)
		compare(section.expandButton.icon.source, AppIcons.downArrow)
		compare(shown(section, "participantsPanel"), false)
		panelsHelper.join(chat, "sip:anna@sip.example.org")
		tryVerify(() => page.participantLoader.item && page.participantLoader.item !== section
		                && findChild(page.participantLoader.item, "participantsTitle").text === "Participants (5)", 5000)
		const rebuilt = page.participantLoader.item
		compare(rebuilt.expandButton.checked, true)
		compare(rebuilt.expandButton.icon.source, AppIcons.upArrow)
		screenHelper.waitForFrame(page, 200)
		compare(rows(page).length, 5)
		compare(findChild(rows(page)[3], "participantName").text.length > 0, true)
		verify(rows(page)[4].isMe)
	}
}
