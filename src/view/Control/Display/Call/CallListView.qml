import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The live calls, one row each, in the order of the call list: pause or resume and end each of them; as transfer
// targets, every call but the one transferred, with a button that names it.
ListView {
	id: mainItem

	property bool isTransferList: false
	// The call a transfer list is for: the holder's (a calls window's own call), else the application's current one.
	property CallGui transferredCall: AppCpp.calls ? AppCpp.calls.currentCall : null
	property string currentRemoteAddress: mainItem.transferredCall && mainItem.transferredCall.core
	                                      ? mainItem.transferredCall.core.remoteAddress : ""

	signal transferCallToAnotherRequested(CallGui dest)

	implicitHeight: mainItem.contentHeight
	spacing: Utils.getSizeWithScreenRatio(15)
	clip: true
	// The content height, and with it the implicit height, is current as soon as the rows change.
	onCountChanged: mainItem.forceLayout()

	model: CallProxy {
		id: callProxy
		sourceModel: AppCpp.calls
		showCurrentCall: !mainItem.isTransferList
		transferredCall: mainItem.transferredCall
	}

	delegate: RowLayout {
		id: callInformationItem
		// Held as a value, which keeps the handle alive: the list makes a new one, owned by the engine, for each
		// row, and a typed property alone would let the collector take it from under the row.
		required property var modelData
		readonly property CallCore core: callInformationItem.modelData ? callInformationItem.modelData.core : null
		// Held as a value, which keeps the lookup alive: the engine owns it.
		property var remoteNameObj: callInformationItem.core ? UtilsCpp.getDisplayName(callInformationItem.core.remoteAddress)
		                                                     : null
		readonly property ConferenceGui _conference: callInformationItem.core ? callInformationItem.core.conference : null
		property string callName: callInformationItem.core && !SettingsCpp.disableMeetingsFeature
		                          && callInformationItem.core.isConference && callInformationItem._conference
		                          ? callInformationItem._conference.core.subject
		                          : callInformationItem.remoteNameObj ? (callInformationItem.remoteNameObj.value ? String(callInformationItem.remoteNameObj.value) : "")
		                          : ""
		readonly property bool _paused: callInformationItem.core !== null
		                                && (callInformationItem.core.state === KestrovaEnums.CallState.Paused
		                                    || callInformationItem.core.state === KestrovaEnums.CallState.PausedByRemote)

		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(45)
		spacing: Utils.getSizeWithScreenRatio(8)

		Avatar {
			id: delegateAvatar
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
			_address: callInformationItem.core ? callInformationItem.core.remoteAddress : ""
			isConference: callInformationItem.core !== null && callInformationItem.core.isConference
			shadowEnabled: false
			secured: delegateAvatar.securityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
		}
		ColumnLayout {
			Layout.fillWidth: true
			spacing: 0
			Text {
				id: delegateName
				objectName: "delegateName"
				Layout.fillWidth: true
				maximumLineCount: 1
				text: callInformationItem.callName
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
			}
			Text {
				id: callStateText
				objectName: "callStateText"
				Layout.fillWidth: true
				Layout.rightMargin: Utils.getSizeWithScreenRatio(2)
				maximumLineCount: 1
				property string type: callInformationItem.core && callInformationItem.core.isConference
				                      //: "Meeting"
				                      ? qsTr("meeting")
				                      //: "Call"
				                      : qsTr("call")
				//: "%1 paused"
				text: callInformationItem._paused ? qsTr("paused_call_or_meeting").arg(callStateText.type)
				                                  //: "Ongoing %1"
				                                  : qsTr("ongoing_call_or_meeting").arg(callStateText.type)
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: Font.Light
			}
		}
		Item {
			Layout.fillWidth: true
		}
		Button {
			id: transferButton
			objectName: "transferButton"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
			Layout.alignment: Qt.AlignVCenter
			// Another spelling of the current call's party (host case, display name, parameters) is that party.
			visible: mainItem.isTransferList && callInformationItem.core !== null
			         && Utils.sipParty(callInformationItem.core.remoteAddress) !== Utils.sipParty(mainItem.currentRemoteAddress)
			icon.source: AppIcons.transferCall
			style: ButtonStyle.noBackground
			//: "Transfer call %1"
			Accessible.name: qsTr("transfer_call_name_accessible_name").arg(callInformationItem.callName)
			onClicked: mainItem.transferCallToAnotherRequested(callInformationItem.modelData)
		}
		Button {
			id: pausingButton
			objectName: "pausingButton"
			readonly property bool pausedByUser: callInformationItem.core !== null
			                                     && callInformationItem.core.state === KestrovaEnums.CallState.Paused
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(28)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
			Layout.alignment: Qt.AlignVCenter
			leftPadding: Utils.getSizeWithScreenRatio(5)
			rightPadding: Utils.getSizeWithScreenRatio(5)
			topPadding: Utils.getSizeWithScreenRatio(5)
			bottomPadding: Utils.getSizeWithScreenRatio(5)
			enabled: callInformationItem.core !== null
			         && callInformationItem.core.state !== KestrovaEnums.CallState.PausedByRemote
			color: pausingButton.pausedByUser ? DefaultStyle.success_500_main : DefaultStyle.grey_500
			contentImageColor: DefaultStyle.grey_0
			icon.source: pausingButton.pausedByUser ? AppIcons.play : AppIcons.pause
			icon.width: Utils.getSizeWithScreenRatio(18)
			icon.height: Utils.getSizeWithScreenRatio(18)
			Accessible.name: pausingButton.pausedByUser
			                 //: "Resume %1 call"
			                 ? qsTr("resume_call_name_accessible_name").arg(callInformationItem.callName)
			                 //: "Pause %1 call"
			                 : qsTr("pause_call_name_accessible_name").arg(callInformationItem.callName)
			KeyNavigation.left: endCallButton
			KeyNavigation.right: endCallButton
			onClicked: mainItem._setPaused(callInformationItem.core, !callInformationItem.core.paused)
		}
		SmallButton {
			id: endCallButton
			objectName: "endCallButton"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(38)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
			Layout.alignment: Qt.AlignVCenter
			style: ButtonStyle.phoneRed
			contentImageColor: DefaultStyle.grey_0
			icon.width: Utils.getSizeWithScreenRatio(18)
			icon.height: Utils.getSizeWithScreenRatio(18)
			//: "End %1 call"
			Accessible.name: qsTr("end_call_name_accessible_name").arg(callInformationItem.callName)
			KeyNavigation.left: pausingButton
			KeyNavigation.right: pausingButton
			// The window records who ended which call; the row only asks it to end this one.
			onClicked: mainWindow.endCall(callInformationItem.modelData)
		}
	}

	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _setPaused(core, paused) {
		core.lSetPaused(paused)
	}
}
