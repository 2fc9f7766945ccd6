import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The voicemail of the default account, in the top bar: shown while the account has a voicemail address or its
// voicemail server says messages wait, with the count of new ones. A click calls the voicemail address; without
// one it asks for the account's settings, where the address is set.
Button {
	id: mainItem

	property AccountGui account: null
	readonly property var core: account ? account.core : null
	// The saved address: one being edited in the account's settings counts once saved.
	property string address: ""
	readonly property string editedAddress: core ? core.voicemailAddress : ""
	readonly property bool waiting: !!core && core.showMwi
	// The new messages of the last indication that said messages wait: one that says none leaves its count
	// unchanged when it carries no summary.
	readonly property int count: waiting ? core.voicemailCount : 0

	signal settingsRequested(var account)

	function keepSavedAddress() {
		if (!mainItem.core)
			mainItem.address = ""
		else if (mainItem.core.isSaved)
			mainItem.address = mainItem.core.voicemailAddress
	}
	// Later: an edit tells its change before it marks the account unsaved.
	onEditedAddressChanged: Qt.callLater(mainItem.keepSavedAddress)
	onCoreChanged: keepSavedAddress()
	Component.onCompleted: keepSavedAddress()
	Connections {
		target: mainItem.core
		function onIsSavedChanged() {
			mainItem.keepSavedAddress()
		}
	}

	// The count chooses the plural form and fills %1.
	readonly property string messagesText: mainItem.count > 0
	                                       ? qsTr("voicemail_new_messages", "", mainItem.count).arg(mainItem.count)
	                                       : mainItem.waiting ? qsTr("voicemail_messages_waiting")
	                                                          : qsTr("voicemail_no_new_message")
	readonly property string actionText: mainItem.address.length > 0 ? qsTr("voicemail_call_action")
	                                                                : qsTr("voicemail_no_address_action")

	visible: address.length > 0 || waiting
	style: ButtonStyle.popupButton
	padding: 0
	icon.source: AppIcons.voicemail
	icon.width: Utils.getSizeWithScreenRatio(24)
	icon.height: Utils.getSizeWithScreenRatio(24)
	implicitWidth: Utils.getSizeWithScreenRatio(30)
	implicitHeight: Utils.getSizeWithScreenRatio(30)

	Accessible.role: Accessible.Button
	Accessible.name: qsTr("voicemail_button_accessible_name").arg(mainItem.messagesText)
	Accessible.description: mainItem.actionText

	onClicked: {
		if (mainItem.address.length > 0)
			UtilsCpp.createCall(mainItem.address)
		else if (mainItem.account)
			mainItem.settingsRequested(mainItem.account)
	}

	UnreadNotification {
		objectName: "voicemailBadge"
		anchors.top: parent.top
		anchors.right: parent.right
		anchors.topMargin: -Utils.getSizeWithScreenRatio(3)
		anchors.rightMargin: -Utils.getSizeWithScreenRatio(3)
		unread: mainItem.count
	}
	ToolTip {
		objectName: "voicemailToolTip"
		visible: mainItem.hovered || (mainItem.activeFocus && mainItem.keyboardFocus)
		text: mainItem.messagesText + "\n" + mainItem.actionText
	}
}
