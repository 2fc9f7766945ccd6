import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Control/Container/groupCreation.js" as GroupCreation

// GroupCreationFormLayout and what its holding pages do on groupCreationRequested().
ViewTestCase {
	id: testCase
	name: "GroupCreationFormLayout"
	when: windowShown
	visible: true
	width: 600
	height: 700

	Component {
		id: formComponent
		GroupCreationFormLayout {
			width: 500
			height: 600
			formTitle: "New group"
			createGroupButtonText: "Create"
		}
	}
	// Records what a page asks of UtilsCpp.
	Component {
		id: utilsComponent
		QtObject {
			property var requests: []
			function createGroupCall(subject, addresses) {
				requests = requests.concat([["createGroupCall", subject, addresses]])
			}
			function createGroupChat(subject, addresses) {
				requests = requests.concat([["createGroupChat", subject, addresses]])
				return this
			}
		}
	}
	// A registered default account, as the pages read it.
	QtObject {
		id: connectedAccount
		property QtObject core: QtObject {
			property int registrationState: KestrovaEnums.RegistrationState.Ok
		}
	}

	// A row's check mark, made only while it shows.
	function marked(row) {
		const mark = findChild(row, "selectionMark")
		return mark !== null && mark.visible
	}
	function test_createIsAlwaysEnabledAndOnlySignals() {
		const form = createTemporaryObject(formComponent, testCase)
		const create = findChild(form, "createButton")
		verify(create.enabled)
		compare(form.groupName.text, "")
		compare(form.selectedParticipantsCount, 0)
		let requested = 0
		let returned = 0
		form.groupCreationRequested.connect(() => ++requested)
		form.returnRequested.connect(() => ++returned)
		mouseClick(create)
		compare(requested, 1)
		mouseClick(findChild(form, "backButton"))
		compare(returned, 1)
		// Escape from the name field goes back too.
		form.groupName.forceActiveFocus()
		keyClick(Qt.Key_Escape)
		compare(returned, 2)
		compare(findChild(form, "backButton").Accessible.name, "Return")
		compare(form.groupNameItem.label, "Group name")
		compare(form.groupNameItem.labelIndication, "Required")
		verify(!form.groupNameItem.mandatory)
		verify(form.groupNameItem.enableErrorText)
		compare(form.groupName.Accessible.name, "Group name")
		compare(form.groupName.width, Utils.getSizeWithScreenRatio(360))
		compare(form.groupName.height, Utils.getSizeWithScreenRatio(49))
	}

	// In a side panel narrower than the field's own width (the conversations' panel at some window sizes), the
	// field ends where its item does instead of running under the panel's edge.
	function test_nameFieldFitsANarrowForm() {
		const form = createTemporaryObject(formComponent, testCase, {width: Utils.getSizeWithScreenRatio(300)})
		const item = form.groupNameItem
		tryVerify(() => item.width > 0 && item.width < Utils.getSizeWithScreenRatio(360))
		compare(form.groupName.width, item.width)
		compare(form.groupName.mapToItem(form, form.groupName.width, 0).x, item.mapToItem(form, item.width, 0).x)
	}

	function test_holders_data() {
		return [
			{tag: "chat, nothing given: every failure reported", chat: true, name: "", participants: [],
			 account: null, requests: 0, nameError: "A name must be set for the group",
			 popups: ["Please select at least one participant", "You are not connected"]},
			{tag: "call, nothing given: the name first", chat: false, name: "", participants: [],
			 account: null, requests: 0, nameError: "", popups: ["A name must be provided for the call"]},
			{tag: "call without participant: the chat's refusal", chat: false, name: "Team", participants: [],
			 account: "connected", requests: 0, nameError: "", popups: ["Please select at least one participant"]},
			{tag: "call without account", chat: false, name: "Team", participants: ["sip:bob@x.example"],
			 account: null, requests: 0, nameError: "", popups: ["You are not connected"]},
			{tag: "call", chat: false, name: "Team", participants: ["sip:bob@x.example"], account: "connected",
			 requests: 1, nameError: "", popups: []},
			{tag: "chat", chat: true, name: "Team", participants: ["sip:bob@x.example", "sip:carol@x.example"],
			 account: "connected", requests: 1, nameError: "", popups: []},
		]
	}
	function test_holders(data) {
		const form = createTemporaryObject(formComponent, testCase)
		const utils = createTemporaryObject(utilsComponent, testCase)
		const popups = []
		const showError = (title, message) => {
			compare(title, "Error")
			popups.push(message)
		}
		form.groupName.text = data.name
		form.addParticipantsLayout.selectedParticipants = data.participants
		const account = data.account ? connectedAccount : null
		form.groupCreationRequested.connect(() => {
			if (data.chat)
				GroupCreation.requestGroupChat(form, utils, account, showError)
			else
				GroupCreation.requestGroupCall(form, utils, account, showError)
		})
		mouseClick(findChild(form, "createButton"))
		compare(popups, data.popups)
		compare(form.groupNameItem.errorMessage, data.nameError)
		compare(form.groupName.isError, data.nameError.length > 0)
		compare(utils.requests.length, data.requests)
		if (data.requests > 0) {
			compare(utils.requests[0][0], data.chat ? "createGroupChat" : "createGroupCall")
			compare(utils.requests[0][1], data.name)
			compare(utils.requests[0][2], data.participants)
		}
	}

	function test_nameErrorFollowsTheFormItem() {
		const form = createTemporaryObject(formComponent, testCase)
		verify(!form.groupName.isError)
		form.groupNameItem.errorMessage = "A name must be set for the group"
		verify(form.groupName.isError)
		form.groupNameItem.errorMessage = ""
		verify(!form.groupName.isError)
		// The error line's five seconds, shortened.
		findChild(form.groupNameItem, "errorText").clearDelayMs = 1500
		form.groupNameItem.errorMessage = "A name must be set for the group"
		tryCompare(form.groupName, "isError", false, 2500)
	}

	function test_participantCountFollowsThePicker() {
		const form = createTemporaryObject(formComponent, testCase)
		const picker = form.addParticipantsLayout
		picker.selectedParticipants = ["sip:bob@x.example", "sip:carol@x.example"]
		compare(form.selectedParticipantsCount, 2)
		picker.selectedParticipants = ["sip:carol@x.example"]
		compare(form.selectedParticipantsCount, 1)
	}

	// Three contacts stored through the SDK layer, clicked in the picker: their addresses, in the order of the
	// clicks; a second click takes one back.
	function test_participantsPickedFromTheContacts() {
		accountHelper.addStoredContacts([
			{name: "Pia One", addresses: ["sip:pia1@x.example"]},
			{name: "Pia Two", addresses: ["sip:pia2@x.example"]},
			{name: "Pia Three", addresses: ["sip:pia3@x.example"]},
		])
		const form = createTemporaryObject(formComponent, testCase)
		const picker = form.addParticipantsLayout
		const list = picker.contactList
		verify(list.multiSelectionEnabled)
		verify(!list.showContactMenu)
		list.searchBarText = "pia"
		tryCompare(list, "loading", false, 10000)
		const contacts = findChild(list, "contactsList")
		tryCompare(contacts, "count", 3, 10000)
		// The rows are clicked where they are laid out, not where a busy machine has not put them yet.
		tryVerify(() => [0, 1, 2].every(i => !!contacts.itemAtIndex(i) && contacts.itemAtIndex(i).height > 0), 10000)
		waitForItemPolished(contacts)
		for (const index of [2, 0, 1])
			mouseClick(contacts.itemAtIndex(index))
		const chosen = [2, 0, 1].map(i => contacts.itemAtIndex(i).searchResultItem.core.defaultAddress)
		tryCompare(picker, "selectedParticipants", chosen)
		compare(form.selectedParticipantsCount, 3)
		for (let i = 0; i < 3; ++i)
			verify(testCase.marked(contacts.itemAtIndex(i)))
		mouseClick(contacts.itemAtIndex(0))
		tryCompare(form, "selectedParticipantsCount", 2)
		compare(picker.selectedParticipants, [chosen[0], chosen[2]])
		// Chosen from outside: the picker marks them.
		picker.selectedParticipants = [chosen[1]]
		compare(list.selectedContacts, [chosen[1]])
		verify(testCase.marked(contacts.itemAtIndex(0)))
		verify(!testCase.marked(contacts.itemAtIndex(1)))
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
	}

	function test_keys() {
		const form = createTemporaryObject(formComponent, testCase)
		const back = findChild(form, "backButton")
		const create = findChild(form, "createButton")
		// The picker holds the form's focus.
		form.forceActiveFocus()
		verify(form.addParticipantsLayout.activeFocus)
		verify(!form.groupName.activeFocus)
		back.forceActiveFocus()
		keyClick(Qt.Key_Right)
		verify(create.activeFocus)
		keyClick(Qt.Key_Right)
		verify(back.activeFocus)
		keyClick(Qt.Key_Left)
		verify(create.activeFocus)
		keyClick(Qt.Key_Left)
		verify(back.activeFocus)
		keyClick(Qt.Key_Down)
		verify(form.groupName.activeFocus)
		keyClick(Qt.Key_Down)
		verify(form.addParticipantsLayout.activeFocus)
		create.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(form.addParticipantsLayout.activeFocus)
	}

	function test_longTitleStaysOnOneLine() {
		const form = createTemporaryObject(formComponent, testCase, {formTitle: "A very long title ".repeat(20)})
		const title = findChild(form, "formTitle")
		compare(title.lineCount, 1)
		verify(title.truncated)
	}
}
