import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova

// A conversation of an account of another SIP server (the network back end's) beside one of the demo service:
// the first offers text and says, where the user would look for them, why files, voice messages, reactions and
// ephemeral messages are not there; the second offers them all.
ViewTestCase {
	id: testCase
	name: "NetworkConversation"
	when: windowShown
	visible: true
	width: 900
	height: 700

	readonly property string me: "sip:alice@kv.test"
	property var previousWindow: null
	property var window: null

	Component {
		id: areaComponent
		ChatDroppableTextArea {
			x: 20
			y: 500
			width: 600
			property var sent: []
			onSendMessage: sent = sent.concat([text])
		}
	}
	Component {
		id: bubbleComponent
		ChatMessage {
			width: 700
			maxWidth: 525
			backgroundColor: DefaultStyle.main2_100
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
		id: windowComponent
		Window {
			property var toasts: []
			property var confirmations: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([title])
			}
			function showConfirmationLambdaPopup(title, text, details, callback) {
				confirmations = confirmations.concat([title])
			}
		}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		accountHelper.addAccount("sip:viewer@sip.example.org", "Viewer", true)
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function cleanup() {
		chatHelper.endNetworkChats()
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function chatOf(network) {
		return network ? chatHelper.networkChat(testCase.me, "sip:bob@kv.test")
		               : chatHelper.unlistedChat("sip:ann@sip.example.org")
	}
	// Hovered, the hint over a disabled control shows its reason.
	function hintText(hint) {
		mouseMove(hint, hint.width / 2, hint.height / 2)
		tryCompare(hint.Control.ToolTip.toolTip, "visible", true)
		return hint.Control.ToolTip.text
	}

	function test_composeArea_data() {
		return [
			{tag: "demo service", network: false},
			{tag: "another server", network: true}
		]
	}
	function test_composeArea(data) {
		const chat = chatOf(data.network)
		compare(chat.core.textOnly, data.network)
		const area = createTemporaryObject(areaComponent, testCase, {chat: chat})
		tryVerify(() => !!area.textArea)
		const attach = findChild(area, "attachButton")
		const record = findChild(area, "recordButton")
		compare(attach.enabled, !data.network)
		compare(record.visible, true)
		compare(record.enabled, !data.network)
		compare(findChild(area, "dropArea").enabled, !data.network)
		compare(findChild(area, "attachHint").visible, data.network)
		compare(findChild(area, "recordHint").visible, data.network)
		if (data.network) {
			compare(hintText(findChild(area, "attachHint")),
			        "Files need the demo service's chat server: this conversation carries text only")
			compare(hintText(findChild(area, "recordHint")),
			        "Voice messages need the demo service's chat server: this conversation carries text only")
			// A click on either opens nothing.
			mouseClick(attach)
			compare(area.fileDialog.visible, false)
			mouseClick(record)
			compare(area.stackView.depth, 1)
			// Files handed over some other way are not taken either.
			area.handleUrls(["file:///etc/hostname"])
			compare(area.selectedFilesCount, 0)
		}
		// Text goes as anywhere else, and the emoji picker writes into it.
		compare(findChild(area, "emojiButton").enabled, true)
		area.textArea.forceActiveFocus()
		keyClick("h")
		keyClick("i")
		tryCompare(findChild(area, "sendMessageButton"), "visible", true)
		mouseClick(findChild(area, "sendMessageButton"))
		tryCompare(area, "sent", ["hi"])
	}

	function test_messageReactions_data() {
		return test_composeArea_data()
	}
	function test_messageReactions(data) {
		const chat = chatOf(data.network)
		const message = data.network ? chatHelper.networkMessage("from the other side")
		                             : chatHelper.message("sip:ann@sip.example.org", false, [{text: "from the other side"}])
		const item = createTemporaryObject(bubbleComponent, testCase, {chatMessage: message, chat: chat})
		mouseMove(findChild(item, "chatBubble"), 5, 5)
		tryVerify(() => item.actions !== null)
		const button = item.actions.emojiButton
		compare(button.enabled, !data.network)
		const hint = findChild(item.actions, "reactionHint")
		compare(hint.visible, data.network)
		if (data.network) {
			compare(hintText(hint), "Reactions need the demo service's chat server: this conversation carries text only")
			mouseClick(button)
			compare(button.popup.opened, false)
			// The options menu stays: copying and deleting need nothing of a server.
			verify(item.actions.optionsMenu.enabled)
		} else {
			mouseClick(button)
			tryCompare(button.popup, "opened", true)
			button.close()
		}
	}

	function test_ephemeralEntry_data() {
		return test_composeArea_data()
	}
	function test_ephemeralEntry(data) {
		const page = createTemporaryObject(infosComponent, testCase, {chatGui: chatOf(data.network)})
		screenHelper.waitForFrame(page, 200)
		let asked = 0
		page.ephemeralSettingsRequested.connect(() => asked += 1)
		const actions = findChild(page, "otherActions")
		verify(actions)
		let row = null
		const walk = item => {
			for (let i = 0; i < item.children.length && !row; ++i) {
				const child = item.children[i]
				if (child.objectName === "entryRow" && child.Accessible.name.indexOf("phemeral") >= 0)
					row = child
				else
					walk(child)
			}
		}
		walk(actions)
		verify(row, "the ephemeral messages' entry")
		compare(row.visible, true)
		mouseClick(row)
		compare(asked, data.network ? 0 : 1)
		if (data.network) {
			compare(row.Accessible.description,
			        "Ephemeral messages need the demo service's chat server: this conversation carries text only")
			mouseMove(row, 10, 10)
			tryCompare(row.Control.ToolTip.toolTip, "visible", true)
			compare(row.Control.ToolTip.text, row.Accessible.description)
		}
	}
}
