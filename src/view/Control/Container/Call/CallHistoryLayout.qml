import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The head of one correspondent's details: avatar, name, address and presence, then the way to join its meeting
// or to call, write to or video-call it, and under them what the owner puts in `detailContent`. With a
// `specificAddress` the actions use that address rather than the contact's.
ColumnLayout {
	id: mainItem

	property var callHistoryGui
	property FriendGui contact: null
	property string specificAddress: ""
	readonly property CallHistoryCore _historyCore: mainItem.callHistoryGui ? mainItem.callHistoryGui.core : null
	// Read once: every read of the entry's meeting is a new handle.
	property var conferenceInfo: mainItem._historyCore ? mainItem._historyCore.conferenceInfo : null
	property bool isConference: mainItem.conferenceInfo !== undefined && mainItem.conferenceInfo !== null
	property string contactAddress: mainItem.specificAddress.length > 0 ? mainItem.specificAddress
	                                : mainItem.contact && mainItem.contact.core ? mainItem.contact.core.defaultAddress
	                                : ""
	// Held as a value, which keeps the lookup alive: the engine owns it.
	property var computedContactNameObj: mainItem.contactAddress.length > 0
	                                     ? UtilsCpp.getDisplayName(mainItem.contactAddress) : null
	property string computedContactName: mainItem.computedContactNameObj && mainItem.computedContactNameObj.value
	                                     ? String(mainItem.computedContactNameObj.value) : ""
	property string contactName: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.fullName
	                             : mainItem._historyCore ? mainItem._historyCore.displayName
	                             : mainItem.computedContactName
	property alias buttonContent: rightButton.data
	property alias detailContent: detailControl.data

	spacing: Utils.getSizeWithScreenRatio(30)

	ColumnLayout {
		Layout.alignment: Qt.AlignHCenter
		spacing: Utils.getSizeWithScreenRatio(13)
		Item {
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
			Layout.preferredHeight: detailAvatar.height
			Layout.alignment: Qt.AlignHCenter
			Avatar {
				id: detailAvatar
				objectName: "detailAvatar"
				anchors.horizontalCenter: parent.horizontalCenter
				width: Utils.getSizeWithScreenRatio(100)
				height: Utils.getSizeWithScreenRatio(100)
				contact: mainItem.contact
				isConference: mainItem.isConference
				displayNameVal: mainItem.contactName
				secured: detailAvatar.securityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			}
			Item {
				id: rightButton
				objectName: "rightButton"
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
				anchors.verticalCenter: detailAvatar.verticalCenter
				width: Utils.getSizeWithScreenRatio(30)
				height: Utils.getSizeWithScreenRatio(30)
			}
		}
		ColumnLayout {
			Layout.alignment: Qt.AlignHCenter
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
			spacing: Utils.getSizeWithScreenRatio(5)
			ColumnLayout {
				spacing: Utils.getSizeWithScreenRatio(2)
				Text {
					objectName: "contactNameText"
					Layout.alignment: Qt.AlignHCenter
					Layout.maximumWidth: Utils.getSizeWithScreenRatio(360)
					maximumLineCount: 1
					text: detailAvatar.displayNameVal
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
				}
				Text {
					objectName: "contactAddressText"
					Layout.fillWidth: true
					horizontalAlignment: Text.AlignHCenter
					visible: mainItem.specificAddress.length > 0
					maximumLineCount: 1
					elide: Text.ElideMiddle
					text: !visible ? ""
					      : SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(mainItem.specificAddress)
					      : mainItem.specificAddress
					font.pixelSize: Utils.getSizeWithScreenRatio(12)
					font.weight: Font.Light
				}
			}
			Text {
				objectName: "presenceText"
				Layout.fillWidth: true
				horizontalAlignment: Text.AlignHCenter
				visible: mainItem.contact !== null
				text: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceStatus : ""
				color: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceColor : "transparent"
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: Font.Light
			}
		}
	}
	MediumButton {
		id: joinButton
		objectName: "joinButton"
		Layout.alignment: Qt.AlignHCenter
		visible: mainItem.isConference && !SettingsCpp.disableMeetingsFeature
		//: "Join meeting"
		text: qsTr("meeting_info_join_title")
		style: ButtonStyle.grey
		onClicked: mainItem._join()
	}
	// The visible actions share the row, each centred in its part.
	RowLayout {
		id: actionRow
		objectName: "actionRow"
		Layout.fillWidth: true
		Layout.alignment: Qt.AlignHCenter
		spacing: Utils.getSizeWithScreenRatio(72)
		visible: !mainItem.isConference
		LabelButton {
			objectName: "callAction"
			Layout.fillWidth: true
			button.icon.source: AppIcons.phone
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			//: "Call"
			label: qsTr("contact_call_action")
			button.onClicked: mainItem._call(false)
		}
		LabelButton {
			objectName: "messageAction"
			Layout.fillWidth: true
			visible: !SettingsCpp.disableChatFeature
			button.icon.source: AppIcons.chatTeardropText
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			//: "Message"
			label: qsTr("contact_message_action")
			button.onClicked: mainItem._message()
		}
		LabelButton {
			objectName: "videoCallAction"
			Layout.fillWidth: true
			visible: SettingsCpp.videoEnabled
			button.icon.source: AppIcons.videoCamera
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			//: "Video call"
			label: qsTr("contact_video_call_action")
			button.onClicked: mainItem._call(true)
		}
	}
	ColumnLayout {
		id: detailControl
		objectName: "detailControl"
		Layout.fillWidth: true
		Layout.fillHeight: true
		Layout.alignment: Qt.AlignHCenter
		Layout.topMargin: Utils.getSizeWithScreenRatio(30)
	}

	// The calls go through the window's starter, UtilsCpp.createCall unless a test watches them.
	function _call(video) {
		if (mainItem.specificAddress.length === 0)
			mainWindow.startCallWithContact(mainItem.contact, video, mainItem)
		else if (video)
			mainWindow.callStarter(mainItem.specificAddress, {"localVideoEnabled": true})
		else
			mainWindow.callStarter(mainItem.specificAddress, {})
	}
	function _message() {
		console.debug("[CallHistoryLayout] Open conversation")
		if (mainItem.specificAddress.length === 0) {
			mainWindow.sendMessageToContact(mainItem.contact, null)
		} else {
			console.debug("specific address", mainItem.specificAddress)
			mainWindow.displayChatPage(mainItem.specificAddress)
		}
	}
	// The meeting's waiting room, in the calls window, which keeps its current call.
	function _join() {
		if (!mainItem.conferenceInfo)
			return
		const window = UtilsCpp.getOrCreateCallsWindow()
		if (!window)
			return
		window.setupConference(mainItem.conferenceInfo)
		UtilsCpp.smartShowWindow(window)
	}
}
