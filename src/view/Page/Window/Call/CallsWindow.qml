import QtQuick
import QtQuick.Controls.Basic
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The window of the running calls, made once and reused for every call. Its middle shows the call's layout.
AbstractWindow {
	id: mainWindow
	property CallGui call
	readonly property CallCore _callCore: mainWindow.call ? mainWindow.call.core : null
	// The meeting whose waiting room or texts the window shows.
	property ConferenceInfoGui conferenceInfo
	// The calls the user ended here, so that the end text of each says who ended it: a call ended from the list
	// does not mark the one the window shows.
	property var _endedByUser: []
	readonly property bool callTerminatedByUser: mainWindow._callCore !== null
	                                             && mainWindow._endedByUser.indexOf(mainWindow._callCore) !== -1

	signal setUpConferenceRequested(ConferenceInfoGui conferenceInfo)

	// The meeting's waiting room replaces the middle of the window.
	function setupConference(conferenceInfo) {
		mainWindow.conferenceInfo = conferenceInfo
		mainWindow.setUpConferenceRequested(conferenceInfo)
	}
	// With a call, ends it; without one, the window goes once no call is left.
	function endCall(callToFinish) {
		if (callToFinish && callToFinish.core) {
			mainWindow._endedByUser = mainWindow._endedByUser.concat([callToFinish.core])
			mainWindow._terminate(callToFinish.core)
		} else {
			UtilsCpp.closeCallsWindow()
		}
	}
	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _terminate(core) {
		core.lTerminate()
	}
	minimumWidth: 480
	minimumHeight: 360
	title: "Kestrova-varno"
	color: DefaultStyle.main2_800

	Item {
		id: inCallItem
		objectName: "inCallItem"
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
		anchors.topMargin: Utils.getSizeWithScreenRatio(10)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
		CallLayout {
			id: callLayout
			objectName: "windowCallLayout"
			anchors.fill: parent
			visible: mainWindow.call !== null
			call: mainWindow.call
			callTerminatedByUser: mainWindow.callTerminatedByUser
		}
	}
}
