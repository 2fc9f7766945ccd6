import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The participant lists on a screen, over a meeting of the simulated service and a group conversation: the
// administrator's list, the same conference seen without the rights, the conversation's mention list and the
// conference's devices. The pictures go to build/screenshots/Avatar/.
ViewTestCase {
	id: testCase
	name: "AvatarLists"
	when: windowShown

	readonly property string own: "sip:viewer@example.org"

	Component {
		id: windowComponent
		Window {
			id: window
			property alias participants: participants
			property alias conversation: conversation
			property alias devices: devices
			property CallGui call: null
			property ChatGui chat: null
			width: Utils.getSizeWithScreenRatio(1300)
			height: Utils.getSizeWithScreenRatio(520)
			color: DefaultStyle.grey_0
			Row {
				x: Utils.getSizeWithScreenRatio(20)
				y: Utils.getSizeWithScreenRatio(20)
				spacing: Utils.getSizeWithScreenRatio(30)
				ParticipantListView {
					id: participants
					width: Utils.getSizeWithScreenRatio(400)
					height: participants.contentHeight
					rightMargin: 0
					call: window.call
				}
				ParticipantInfoListView {
					id: conversation
					width: Utils.getSizeWithScreenRatio(360)
					delegateHoverRectangleRadius: Utils.getSizeWithScreenRatio(20)
					chatGui: window.chat
				}
				ParticipantDeviceListView {
					id: devices
					width: Utils.getSizeWithScreenRatio(360)
					call: window.call
				}
			}
		}
	}

	property bool coreWasStarted
	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		callHelper.useViewerAccount()
		accountHelper.addStoredContacts([{name: "Anna Lindqvist", addresses: ["sip:anna@example.org"]},
		                                 {name: "Bert Okafor", addresses: ["sip:bert@example.org"]}])
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		accountHelper.removeAppContacts()
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function rowOf(list, address) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.core && (row.core.sipAddress === address || String(row.core.address).startsWith(address)))
				return row
		}
		return null
	}
	function shoot(window, name) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("Avatar", name))
		compare(screenHelper.imageSize(image).width, window.width)
		return image
	}
	// The picture's colour at the centre of an item of the window.
	function centreColour(image, window, item) {
		const at = item.mapToItem(window.contentItem, item.width / 2, item.height / 2)
		return screenHelper.pixel(image, Math.round(at.x), Math.round(at.y))
	}

	function test_lists() {
		const call = callHelper.meetingCall("Lists", ["sip:anna@example.org", "sip:bert@example.org"])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		verify(callHelper.setConferenceAdmin(call, "sip:bert@example.org", true))
		const chat = chatHelper.groupChat(testCase.own, ["sip:anna@example.org", "sip:bert@example.org"])
		const window = createTemporaryObject(windowComponent, testCase, {call: call, chat: chat})
		window.show()
		tryVerify(() => window.visible)
		const lists = [window.participants, window.conversation, window.devices]
		for (const list of lists)
			tryCompare(list, "count", 3, 10000)
		for (const address of [testCase.own, "sip:anna@example.org", "sip:bert@example.org"])
			for (const list of lists)
				tryVerify(() => rowOf(list, address) !== null, 5000, address)
		tryVerify(() => rowOf(window.participants, "sip:bert@example.org").core.isAdmin)

		// The administrator's list: the own row has no switch, the others have one.
		let image = shoot(window, "participant-lists-admin")
		const ownSwitch = findChild(rowOf(window.participants, testCase.own), "adminSwitch")
		const annaSwitch = findChild(rowOf(window.participants, "sip:anna@example.org"), "adminSwitch")
		verify(Qt.colorEqual(centreColour(image, window, ownSwitch), DefaultStyle.grey_0))
		verify(!Qt.colorEqual(centreColour(image, window, annaSwitch), DefaultStyle.grey_0))
		verify(findChild(window.participants, "addParticipantButton").visible)

		// Without the rights: no switch on any row, no footer.
		verify(callHelper.setConferenceAdmin(call, testCase.own, false))
		tryCompare(window.participants, "isMeAdmin", false, 5000)
		image = shoot(window, "participant-lists-participant")
		verify(Qt.colorEqual(centreColour(image, window, annaSwitch), DefaultStyle.grey_0))
		verify(!findChild(window.participants, "participantListFooter").visible)

		// A row of the conversation under the pointer.
		const row = rowOf(window.conversation, "sip:anna@example.org")
		mouseMove(row, row.width / 2, row.height / 2)
		tryVerify(() => findChild(row, "hoverHighlight").visible)
		image = shoot(window, "participant-lists-hovered")
		// Right of the name, where only the highlight draws.
		const at = row.mapToItem(window.contentItem, row.width - Utils.getSizeWithScreenRatio(10), row.height / 2)
		verify(!Qt.colorEqual(screenHelper.pixel(image, Math.round(at.x), Math.round(at.y)), DefaultStyle.grey_0))
	}
}
