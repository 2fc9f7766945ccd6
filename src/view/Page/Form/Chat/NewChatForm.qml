import QtQuick
import Kestrova

// Whom to write to: the contact search, the contacts and the entry that asks for a group. It starts nothing
// itself; the Conversations tab acts on the choice.
CreationFormLayout {
	id: mainItem
	objectName: "newChatForm"

	//: "New group"
	startGroupButtonText: qsTr("chat_start_group_chat_title")
}
