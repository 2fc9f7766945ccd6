import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The large middle of the calls window: the layout of the shown call ("inCallItem") or a meeting's waiting room
// ("waitingRoom"), one at a time; every switch builds the new item afresh.
Item {
	id: mainItem

	// The calls window (its call, its side panel and its meeting functions).
	property var window: null
	property CallGui call: null
	property bool callTerminatedByUser: false
	property bool rightPanelVisible: false
	readonly property alias middleItemStackView: middleItemStackView
	readonly property string currentItemName: middleItemStackView.currentItem
	                                          ? middleItemStackView.currentItem.objectName : ""
	readonly property bool waitingRoomShown: mainItem.currentItemName === "waitingRoom"
	// The waiting room has asked to join and waits for the call.
	readonly property bool waitingRoomJoining: mainItem.waitingRoomShown && middleItemStackView.currentItem.page === 1

	// The join went no further: the waiting room shows its join page again.
	function joinFailed() {
		if (mainItem.waitingRoomShown)
			middleItemStackView.currentItem.showJoinPage()
	}

	function showInCallItem() {
		middleItemStackView.replace(inCallItem, {}, Control.StackView.Immediate)
	}
	function showWaitingRoom() {
		middleItemStackView.replace(waitingRoom, {}, Control.StackView.Immediate)
	}

	Control.StackView {
		id: middleItemStackView
		objectName: "middleItemStackView"
		anchors.fill: parent
		initialItem: inCallItem
	}

	Component {
		id: inCallItem
		Loader {
			objectName: "inCallItem"
			asynchronous: true
			sourceComponent: Item {
				CallLayout {
					objectName: "windowCallLayout"
					anchors.fill: parent
					anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
					anchors.topMargin: Utils.getSizeWithScreenRatio(10)
					anchors.rightMargin: mainItem.rightPanelVisible ? 0 : Utils.getSizeWithScreenRatio(10)
					visible: mainItem.call !== null
					call: mainItem.call
					callTerminatedByUser: mainItem.callTerminatedByUser
				}
			}
		}
	}

	Component {
		id: waitingRoom
		WaitingRoom {
			id: waitingRoomIn
			objectName: "waitingRoom"
			Connections {
				target: mainItem.window
				function onSetUpConferenceRequested(conferenceInfo) {
					waitingRoomIn.conferenceInfo = conferenceInfo
				}
				function onRightPanelVisibleChanged() {
					if (!mainItem.window.rightPanel.visible)
						waitingRoomIn.settingsButtonChecked = false
				}
			}
			onSettingsButtonCheckedChanged: {
				if (!mainItem.window)
					return
				if (settingsButtonChecked) {
					mainItem.window.rightPanel.visible = true
					mainItem.window.replacePanel("settingsPanel")
				} else {
					mainItem.window.rightPanel.visible = false
				}
			}
			onJoinConfRequested: uri => {
				if (mainItem.window)
					mainItem.window.joinConference(uri, {
						"microEnabled": waitingRoomIn.microEnabled,
						"localVideoEnabled": waitingRoomIn.localVideoEnabled,
						"speakerEnabled": waitingRoomIn.speakerEnabled
					})
			}
			onChoicesChanged: {
				if (mainItem.window)
					mainItem.window.updateJoinChoices(waitingRoomIn.microEnabled, waitingRoomIn.localVideoEnabled,
					                                  waitingRoomIn.speakerEnabled)
			}
			onCancelJoiningRequested: {
				if (mainItem.window)
					mainItem.window.cancelJoinConference()
			}
			onCancelAfterJoinRequested: {
				if (mainItem.window)
					mainItem.window.cancelAfterJoin()
			}
		}
	}
}
