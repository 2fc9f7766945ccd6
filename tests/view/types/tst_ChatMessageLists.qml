import QtQuick
import QtTest
import ViewTest
import Kestrova

// The chat lists the views make by name, with their filter values as the views write them.
ViewTestCase {
	id: testCase
	name: "ChatMessageLists"

	Component {
		id: filesComponent
		ChatMessageFileProxy {
			filterType: ChatMessageFileProxy.FilterContentType.Medias
		}
	}
	Component {
		id: contentsComponent
		ChatMessageContentProxy {
			filterType: ChatMessageContentProxy.FilterContentType.File
		}
	}
	Component {
		id: imdnComponent
		ImdnStatusProxy {}
	}
	Component {
		id: reactionsComponent
		EmojiProxy {
			filter: "\u{1F44D}"
		}
	}

	Component {
		id: historyComponent
		EventLogProxy {
			initialDisplayItems: 20
			displayItemsStep: 20
		}
	}

	function test_madeByTheViews() {
		const files = createTemporaryObject(filesComponent, testCase)
		compare(files.filterType, 1)
		compare(files.chat, null)
		compare(files.count, 0)
		const contents = createTemporaryObject(contentsComponent, testCase)
		compare(contents.filterType, 1)
		compare(contents.chatMessageGui, null)
		compare(contents.getChatMessageContentAtIndex(0), null)
		const imdn = createTemporaryObject(imdnComponent, testCase)
		compare(imdn.filter, KestrovaEnums.ChatMessageState.StateIdle)
		compare(imdn.imdnStatusList.length, 0)
		const reactions = createTemporaryObject(reactionsComponent, testCase)
		compare(reactions.reactions.length, 0)
		compare(reactions.count, 0)
	}

	// The message view's history, as it sets it up before a conversation is given.
	function test_historyMadeByTheView() {
		const history = createTemporaryObject(historyComponent, testCase)
		compare(history.initialDisplayItems, 20)
		compare(history.maxDisplayItems, 20)
		compare(history.displayItemsStep, 20)
		compare(history.chatGui, null)
		compare(history.count, 0)
		compare(history.getEventAtIndex(0), null)
		compare(history.findFirstUnreadIndex(), 0)
		history.filterText = "anything"
		history.findIndexCorrespondingToFilter(0)
		history.findIndexCorrespondingToFilter(0, false)
		history.markIndexAsRead(0)
		history.displayMore()
		compare(history.count, 0)
	}
}
