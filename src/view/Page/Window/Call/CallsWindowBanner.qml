import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Over the calls window's header while the user shares the screen in a meeting or the call is recorded, with a
// button that stops what the user started. The sharing speaks first, also while the meeting is recorded.
Control.Control {
	id: mainItem

	property CallGui call: null
	property ConferenceGui conference: null
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property ConferenceCore _conference: mainItem.conference ? mainItem.conference.core : null
	readonly property bool isScreenSharing: mainItem._conference !== null && mainItem._conference.isLocalScreenSharing
	readonly property bool recording: mainItem._core !== null && mainItem._core.recording
	readonly property color tint: mainItem.isScreenSharing ? DefaultStyle.grey_0 : DefaultStyle.danger_500_main

	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _toggleSharing(conference) {
		conference.lToggleScreenSharing()
	}
	function _stopRecording(core) {
		core.lStopRecording()
	}

	visible: mainItem._core !== null
	         && (mainItem._conference ? mainItem._conference.isRecording || mainItem.isScreenSharing
	                                  : mainItem._core.recording || mainItem._core.remoteRecording)
	leftPadding: Utils.getSizeWithScreenRatio(14)
	rightPadding: Utils.getSizeWithScreenRatio(14)
	topPadding: Utils.getSizeWithScreenRatio(6)
	bottomPadding: Utils.getSizeWithScreenRatio(6)
	background: Rectangle {
		color: DefaultStyle.grey_500
		radius: Utils.getSizeWithScreenRatio(10)
	}
	contentItem: RowLayout {
		spacing: Utils.getSizeWithScreenRatio(85)
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(15)
			EffectImage {
				objectName: "bannerIcon"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				imageSource: mainItem.isScreenSharing ? AppIcons.screencast : AppIcons.recordFill
				colorizationColor: mainItem.tint
			}
			Text {
				objectName: "bannerText"
				wrapMode: Text.NoWrap
				color: mainItem.tint
				font.pixelSize: Typography.b1.pixelSize
				font.weight: Typography.b1.weight
				text: !mainItem._core ? ""
				      : mainItem.isScreenSharing ? qsTr("conference_user_is_sharing_screen")
				      : mainItem.recording ? (mainItem._conference ? qsTr("conference_user_is_recording")
				                                                   : qsTr("call_user_is_recording"))
				      : mainItem._conference ? qsTr("conference_remote_is_recording")
				      : qsTr("call_remote_recording").arg(mainItem._core.remoteName)
			}
		}
		MediumButton {
			objectName: "bannerStopButton"
			visible: mainItem.recording || mainItem.isScreenSharing
			style: ButtonStyle.mainLightBorder
			text: mainItem.isScreenSharing ? qsTr("call_stop_screen_sharing") : qsTr("call_stop_recording")
			Accessible.name: mainItem.isScreenSharing ? qsTr("stop_screen_sharing_accessible_name")
			                                          : qsTr("stop_recording_accessible_name")
			// On press: the banner may go with the state it stops before a release would come.
			onPressed: {
				if (mainItem.isScreenSharing)
					mainItem._toggleSharing(mainItem._conference)
				else if (mainItem._core)
					mainItem._stopRecording(mainItem._core)
			}
		}
	}
}
