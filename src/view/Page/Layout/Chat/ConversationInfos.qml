import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp

// The information page of a conversation's details panel. Only its interface for now: the page itself comes
// with its own piece of work.
ColumnLayout {
	id: mainItem

	property ChatGui chatGui: null
	property var contactObj: mainItem.chatGui && mainItem.chatGui.core
	                         ? UtilsCpp.findFriendByAddress(mainItem.chatGui.core.peerAddress) : null
	property FriendGui contact: mainItem.contactObj && mainItem.contactObj.value ? mainItem.contactObj.value : null
	property bool isAppFriend: !!mainItem.contact && !!mainItem.contact.core && mainItem.contact.core.isAppFriend
	property bool isGroup: !!mainItem.chatGui && !!mainItem.chatGui.core && mainItem.chatGui.core.isGroupChat

	signal ephemeralSettingsRequested()
	signal showSharedFilesRequested(bool showMedias)
	signal manageParticipantsRequested()
	signal oneOneCall(bool video)
	signal groupCall()

	spacing: 0
}
