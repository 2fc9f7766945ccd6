import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The quick actions under a conversation's name: call, mute or unmute, and a meeting with the group or the
// peer's contact. The muted state shown is the one the conversation reports, never the one asked for. The
// captions are the information page's own texts.
RowLayout {
	id: mainItem

	// The ConversationInfos that holds the row.
	property var infos: null
	readonly property var _core: mainItem.infos ? mainItem.infos._core : null
	readonly property bool _group: !!mainItem.infos && mainItem.infos.isGroup
	readonly property bool _muted: !!mainItem._core && mainItem._core.muted
	readonly property bool _appFriend: !!mainItem.infos && mainItem.infos.isAppFriend

	spacing: Utils.getSizeWithScreenRatio(10)

	LabelButton {
		objectName: "callButton"
		Layout.alignment: Qt.AlignTop
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(130)
		Layout.maximumWidth: Utils.getSizeWithScreenRatio(130)
		button.icon.source: AppIcons.phone
		button.icon.width: Utils.getSizeWithScreenRatio(24)
		button.icon.height: Utils.getSizeWithScreenRatio(24)
		label: mainItem.infos ? mainItem.infos._callText : ""
		button.onClicked: {
			if (mainItem._group)
				mainItem.infos.groupCall()
			else
				mainItem.infos.oneOneCall(false)
		}
	}
	LabelButton {
		objectName: "muteButton"
		Layout.alignment: Qt.AlignTop
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(130)
		Layout.maximumWidth: Utils.getSizeWithScreenRatio(130)
		button.icon.source: mainItem._muted ? AppIcons.bell : AppIcons.bellSlash
		button.icon.width: Utils.getSizeWithScreenRatio(24)
		button.icon.height: Utils.getSizeWithScreenRatio(24)
		label: !mainItem.infos ? "" : mainItem._muted ? mainItem.infos._unmuteText : mainItem.infos._muteText
		button.onClicked: {
			if (mainItem._core)
				mainItem._core.muted = !mainItem._core.muted
		}
	}
	LabelButton {
		objectName: "contactButton"
		visible: !mainItem._group || !SettingsCpp.disableMeetingsFeature
		Layout.alignment: Qt.AlignTop
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(130)
		Layout.maximumWidth: Utils.getSizeWithScreenRatio(130)
		button.icon.source: mainItem._group ? AppIcons.videoconference
		                                    : mainItem._appFriend ? AppIcons.adressBook : AppIcons.plusCircle
		button.icon.width: Utils.getSizeWithScreenRatio(24)
		button.icon.height: Utils.getSizeWithScreenRatio(24)
		label: !mainItem.infos ? "" : mainItem._group ? mainItem.infos._meetingText
		                                              : mainItem._appFriend ? mainItem.infos._showContactText
		                                                                    : mainItem.infos._createContactText
		button.onClicked: mainItem.infos._contactAction()
	}
}
