import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The contact row over contacts stored through the SDK layer: the address the search text picks and what acts on
// it, the bold marks and their escaping, the buttons the settings leave, the menu by the contact's kind, the
// shared card and its mail, and the clicks it reports.
ViewTestCase {
	id: testCase
	name: "ContactListItem"
	when: windowShown
	visible: true
	width: 700
	height: 400

	// The window's part the row needs, recorded.
	Item {
		id: mainWindow
		property var asked: []
		property var toasts: []
		property var callStarter: function(address, options) {
			mainWindow.asked = mainWindow.asked.concat([["call", address, JSON.stringify(options)]])
		}
		function displayChatPage(address) {
			mainWindow.asked = mainWindow.asked.concat([["chat", address]])
		}
		function showInformationPopup(title, description, isSuccess) {
			mainWindow.toasts = mainWindow.toasts.concat([[title, description, isSuccess]])
		}
	}
	Component {
		id: contactComponent
		FriendGui {}
	}
	Component {
		id: rowComponent
		ContactListItem {
			width: 600
		}
	}
	Component {
		id: searchComponent
		MagicSearchProxy {
			aggregationFlag: KestrovaEnums.MagicSearchAggregation.Friend
		}
	}
	SignalSpy {
		id: spy
	}

	property var saved: []
	property bool videoWas
	property bool chatWasDisabled
	// A row's check mark, made only while it shows.
	function marked(row) {
		const mark = findChild(row, "selectionMark")
		return mark !== null && mark.visible
	}
	function initTestCase() {
		testCase.videoWas = SettingsCpp.videoEnabled
		testCase.chatWasDisabled = SettingsCpp.disableChatFeature
	}
	function cleanup() {
		for (const contact of testCase.saved)
			contact.core.remove()
		testCase.saved = []
		accountHelper.removeAppContacts()
		SettingsCpp.hideSipAddresses = false
		SettingsCpp.videoEnabled = testCase.videoWas
		SettingsCpp.disableChatFeature = testCase.chatWasDisabled
		accountHelper.setVcardFolderWritable(true)
		mainWindow.asked = []
		mainWindow.toasts = []
		spy.clear()
		spy.target = null
		appHelper.waitForSdkThread()
	}

	// A contact as the editor saves it.
	function savedContact(given, family, addresses) {
		const contact = createTemporaryObject(contactComponent, testCase)
		contact.core.givenName = given
		contact.core.familyName = family
		for (const address of addresses)
			contact.core.appendAddress(address)
		// Each address is read on the SDK thread first.
		tryCompare(contact.core.addresses, "length", addresses.length, 10000)
		contact.core.save()
		tryCompare(contact.core, "isSaved", true, 10000)
		tryCompare(contact.core, "isStored", true, 10000)
		testCase.saved = testCase.saved.concat([contact])
		return contact
	}
	// A search runs once its list is wired.
	function searchOnceReady(search) {
		spy.target = search
		spy.signalName = "initialized"
		spy.wait(10000)
		spy.clear()
		spy.signalName = "resultsProcessed"
		search.searchText = "*"
		spy.wait(10000)
		spy.clear()
		spy.target = null
	}
	function row(contact, properties) {
		const props = properties || {}
		props.searchResultItem = contact
		const item = createTemporaryObject(rowComponent, testCase, props)
		verify(item)
		return item
	}

	function test_boldMarks_data() {
		return [
			{tag: "typed in another case: the name's own letters", given: "alice", family: "Moss", highlight: "AL",
			 name: "<b>al</b>ice Moss", address: "sip:<b>al</b>ice@example.org"},
			{tag: "every match", given: "anna", family: "Banana", highlight: "an",
			 name: "<b>an</b>na B<b>an</b><b>an</b>a", address: "sip:<b>an</b>na@example.org"},
			{tag: "nothing found", given: "bob", family: "", highlight: "zz",
			 name: "bob", address: "sip:bob@example.org"},
			{tag: "markup shown as text", given: "<i>x</i>", family: "", highlight: "x",
			 name: "&lt;i&gt;<b>x</b>&lt;/i&gt;", address: "sip:i<b>x</b>i@e<b>x</b>ample.org"},
		]
	}
	function test_boldMarks(data) {
		const local = data.given.replace(/[^a-z]/g, "")
		const contact = testCase.savedContact(data.given, data.family, ["sip:" + local + "@example.org"])
		const item = testCase.row(contact, {highlightText: data.highlight, showDefaultAddress: true})
		// The escaping puts an invisible separator before each bracket it turns into text.
		const name = findChild(item, "nameText")
		tryVerify(() => name.text.replace(/\u2063/g, "") === data.name, 10000, name.text)
		compare(findChild(item, "addressText").text, data.address)
		compare(item.Accessible.name, contact.core.fullName)
	}

	// The address the search text picks is the one shown, marked, called and written to.
	function test_addressFromSearchText_data() {
		return [
			{tag: "no text", highlight: "", address: "sip:ann@example.org"},
			{tag: "only the second holds it", highlight: "work", address: "sip:ann.lee@work.example"},
			{tag: "other letter case", highlight: "WORK", address: "sip:ann@example.org"},
			{tag: "the first holding it", highlight: "ann", address: "sip:ann@example.org"},
		]
	}
	function test_addressFromSearchText(data) {
		const contact = testCase.savedContact("Ann", "Lee", ["sip:ann@example.org", "sip:ann.lee@work.example"])
		compare(contact.core.defaultAddress, "sip:ann@example.org")
		const item = testCase.row(contact, {highlightText: data.highlight, showActions: true,
		                                   multiSelectionEnabled: true, selectedContacts: [data.address]})
		compare(item.addressFromFilter, data.address)
		verify(findChild(item, "addressText").text.indexOf("@") > 0)
		verify(testCase.marked(item))
		SettingsCpp.videoEnabled = true
		SettingsCpp.disableChatFeature = false
		mouseClick(findChild(item, "callButton"))
		mouseClick(findChild(item, "videoCallButton"))
		mouseClick(findChild(item, "chatButton"))
		compare(mainWindow.asked, [["call", data.address, "{}"],
		                           ["call", data.address, JSON.stringify({localVideoEnabled: true})],
		                           ["chat", data.address]])
		// Another address selected: no mark.
		item.selectedContacts = [data.address.toUpperCase()]
		verify(!testCase.marked(item))
	}

	function test_hiddenSipAddresses() {
		const contact = testCase.savedContact("Hugo", "", ["sip:hugo@example.org"])
		const item = testCase.row(contact)
		compare(findChild(item, "addressText").text, "sip:hugo@example.org")
		SettingsCpp.hideSipAddresses = true
		tryCompare(findChild(item, "addressText"), "text", "hugo")
		// The calls still reach the whole address.
		compare(item.addressFromFilter, "sip:hugo@example.org")
	}

	function test_actionButtons_data() {
		return [
			{tag: "all", video: true, chatOff: false, right: ["videoCallButton", "chatButton", "callButton"]},
			{tag: "video off", video: false, chatOff: false, right: ["chatButton", "callButton"]},
			{tag: "video and chat off", video: false, chatOff: true, right: []},
		]
	}
	function test_actionButtons(data) {
		SettingsCpp.videoEnabled = data.video
		SettingsCpp.disableChatFeature = data.chatOff
		const contact = testCase.savedContact("Vera", "", ["sip:vera@example.org"])
		const item = testCase.row(contact, {showActions: true})
		const call = findChild(item, "callButton")
		verify(call.visible)
		compare(findChild(item, "videoCallButton").visible, data.video)
		compare(findChild(item, "chatButton").visible, !data.chatOff)
		item.forceActiveFocus()
		verify(call.activeFocus)
		const visited = []
		for (let i = 0; i < data.right.length; ++i) {
			keyClick(Qt.Key_Right)
			const next = findChild(item, data.right[i])
			verify(next.activeFocus, "Right reaches " + data.right[i])
			visited.push(data.right[i])
		}
		compare(visited, data.right)
		// Left goes the other way round.
		if (data.right.length > 1) {
			keyClick(Qt.Key_Left)
			verify(findChild(item, data.right[data.right.length - 2]).activeFocus)
		}
	}

	// The menu's button is made when wanted.
	function openMenu(item) {
		item.openContactMenu()
		tryVerify(() => item.friendPopup !== null && item.friendPopup.popup.opened)
	}
	function entriesShown(item) {
		return ["favoriteButton", "shareButton", "deleteButton"].filter(name => findChild(item, name).visible)
	}
	Component {
		id: referenceText
		Text {
			maximumLineCount: 1
			wrapMode: Text.NoWrap
			elide: Text.ElideRight
			textFormat: Text.StyledText
		}
	}
	// An item as drawn; kept in the screenshots' folder under the name, when one is given.
	function grabbed(item, name) {
		let image = null
		item.grabToImage(result => {
			if (name) result.saveToFile(screenHelper.screenshotPath("ContactListItem", name))
			image = result.image
		})
		tryVerify(() => image !== null, 5000)
		return image
	}
	// A name from outside with a right-to-left override and a line break: one line, and what follows the override
	// drawn in the order it came, as the same words without it are drawn; with it they would be reversed.
	function test_hostileNameInOneLineInOrder() {
		accountHelper.addAppContact("Ann \u202Etxt.exe\nLee", "sip:hostile@example.org")
		const search = createTemporaryObject(searchComponent, testCase,
		                                     {sourceFlags: KestrovaEnums.MagicSearchSource.Friends})
		testCase.searchOnceReady(search)
		const found = search.findFriendByAddress("sip:hostile@example.org")
		verify(found)
		compare(found.core.fullName, "Ann txt.exe Lee")
		const item = testCase.row(found, {displayNameCapitalization: false})
		const name = findChild(item, "nameText")
		compare(name.text, "Ann txt.exe Lee")
		compare(name.lineCount, 1)
		const made = (text) => {
			const reference = createTemporaryObject(referenceText, testCase,
			                                        {font: name.font, color: name.color, text: text})
			reference.width = name.width
			reference.height = name.height
			return reference
		}
		const shown = testCase.grabbed(name, "override-in-order")
		const inOrder = testCase.grabbed(made("Ann txt.exe Lee"))
		const overridden = testCase.grabbed(made("Ann \u202Etxt.exe Lee"))
		compare(screenHelper.differingPixels(shown, inOrder), 0)
		verify(screenHelper.differingPixels(shown, overridden) > 20)
	}

	function test_menuByKind() {
		const stored = testCase.savedContact("Sam", "Stored", ["sip:sam@example.org"])
		const unstored = createTemporaryObject(contactComponent, testCase)
		unstored.core.appendAddress("sip:una@example.org")
		tryCompare(unstored.core.addresses, "length", 1, 10000)
		accountHelper.addDirectoryContact("Dora Directory", "sip:dora@corp.x.example")
		const search = createTemporaryObject(searchComponent, testCase,
		                                     {sourceFlags: KestrovaEnums.MagicSearchSource.Friends})
		testCase.searchOnceReady(search)
		const found = search.findFriendByAddress("sip:dora@corp.x.example")
		verify(found)
		verify(found.core.readOnly)
		const cases = [[stored, ["favoriteButton", "shareButton", "deleteButton"]],
		               [unstored, ["shareButton"]], [found, ["shareButton"]]]
		for (const [contact, entries] of cases) {
			const item = testCase.row(contact)
			testCase.openMenu(item)
			compare(testCase.entriesShown(item), entries, contact.core.fullName)
			item.friendPopup.close()
		}
	}

	function test_favouriteAndDeletion() {
		const contact = testCase.savedContact("Fay", "", ["sip:fay@example.org"])
		const item = testCase.row(contact)
		spy.target = item
		spy.signalName = "contactDeletionRequested"
		testCase.openMenu(item)
		const favorite = findChild(item, "favoriteButton")
		compare(favorite.text, "Add to favorites")
		mouseClick(favorite)
		tryCompare(contact.core, "starred", true, 10000)
		tryVerify(() => !item.friendPopup || !item.friendPopup.popup.opened)
		testCase.openMenu(item)
		compare(findChild(item, "favoriteButton").text, "Remove from favorites")
		mouseClick(findChild(item, "deleteButton"))
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0], contact)
		// Only asked: the contact stays.
		appHelper.waitForSdkThread()
		verify(contact.core.isStored)
	}

	function test_shareCard_data() {
		return [
			{tag: "written", writable: true},
			{tag: "folder unwritable", writable: false},
		]
	}
	function test_shareCard(data) {
		const contact = testCase.savedContact("Ann", "Lee", ["sip:ann@example.org"])
		const item = testCase.row(contact)
		accountHelper.setVcardFolderWritable(data.writable)
		webHelper.recordOpenedUrls()
		testCase.openMenu(item)
		mouseClick(findChild(item, "shareButton"))
		const vcard = contact.core.getVCard()
		verify(vcard.indexOf("BEGIN:VCARD") === 0)
		const path = accountHelper.vcardFolder() + "AnnLee.vcf"
		if (data.writable) {
			compare(mainWindow.toasts, [["VCard created", "VCard has been saved in " + path, true]])
			compare(accountHelper.vcardFileText("AnnLee.vcf"), vcard)
		} else {
			compare(mainWindow.toasts, [["Error", "VCard creation failed", false]])
			compare(accountHelper.vcardFileText("AnnLee.vcf"), "")
		}
		// The mail opens either way, with the card whole as its body: none of its characters ends the field.
		const urls = webHelper.openedUrls()
		compare(urls.length, 1)
		const prefix = "mailto:?to=&subject=Share contact&body="
		compare(urls[0].substring(0, prefix.length), prefix)
		const body = urls[0].substring(prefix.length)
		compare(body.search(/[\r\n&#]/), -1)
		compare(decodeURIComponent(body), vcard)
		// The menu stays open.
		verify(item.friendPopup.popup.opened)
	}

	function test_clicks_data() {
		return [
			{tag: "left", button: Qt.LeftButton, menu: true, clicked: 1, opened: false},
			{tag: "right with menu", button: Qt.RightButton, menu: true, clicked: 0, opened: true},
			{tag: "right without menu", button: Qt.RightButton, menu: false, clicked: 1, opened: false},
		]
	}
	function test_clicks(data) {
		const contact = testCase.savedContact("Cleo", "", ["sip:cleo@example.org"])
		const item = testCase.row(contact, {showContactMenu: data.menu})
		spy.target = item
		spy.signalName = "clicked"
		mouseClick(item, item.width / 2, item.height / 2, data.button)
		compare(spy.count, data.clicked)
		if (data.clicked)
			compare(spy.signalArguments[0][0].button, data.button)
		tryVerify(() => (item.friendPopup !== null && item.friendPopup.popup.opened) === data.opened)
		// The keys act as a click without a mouse event.
		if (item.friendPopup)
			item.friendPopup.close()
		spy.clear()
		item.forceActiveFocus()
		keyClick(Qt.Key_Space)
		keyClick(Qt.Key_Return)
		compare(spy.count, 2)
		compare(spy.signalArguments[0][0], null)
	}

	function test_selectionDisabled() {
		const contact = testCase.savedContact("Nils", "", ["sip:nils@example.org"])
		const item = testCase.row(contact, {selectionEnabled: false, showActions: true})
		spy.target = item
		spy.signalName = "clicked"
		mouseMove(item, item.width / 3, item.height / 2)
		mouseClick(item, item.width / 3, item.height / 2)
		compare(spy.count, 0)
		verify(!item.friendPopup)
		mouseClick(findChild(item, "callButton"))
		compare(mainWindow.asked, [["call", "sip:nils@example.org", "{}"]])
	}

	function test_hiddenRowTakesNoRoom() {
		const contact = testCase.savedContact("Hal", "", ["sip:hal@example.org"])
		const item = testCase.row(contact)
		compare(item.implicitHeight, Utils.getSizeWithScreenRatio(56))
		item.visible = false
		compare(item.implicitHeight, 0)
	}

	// Hidden with its holder (a section that shows once its rows are in), a row keeps its height; hidden itself
	// again, it takes no room.
	function test_rowOfAHiddenHolderKeepsItsHeight() {
		const contact = testCase.savedContact("Hester", "", ["sip:hester@example.org"])
		const holder = createTemporaryObject(holderComponent, testCase)
		const item = testCase.row(contact)
		item.parent = holder
		holder.visible = false
		verify(!item.visible)
		compare(item.implicitHeight, Utils.getSizeWithScreenRatio(56))
		item.visible = false
		holder.visible = true
		compare(item.implicitHeight, 0)
		item.visible = true
		compare(item.implicitHeight, Utils.getSizeWithScreenRatio(56))
	}
	Component {
		id: holderComponent
		Item {
			width: 600
			height: 100
		}
	}
}
