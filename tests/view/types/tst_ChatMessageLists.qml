import QtQuick
import QtTest
import Kestrova

// The chat lists the views make by name, with their filter values as the views write them.
TestCase {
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
}
