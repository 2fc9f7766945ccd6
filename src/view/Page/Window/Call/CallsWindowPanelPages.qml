import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The pages of the calls window's side panel, one component each, known by their object names. A page is made
// afresh at each load, so it shows the call as it is then.
QtObject {
	id: mainItem

	// The calls window (its call and its call list).
	property var window: null
	readonly property CallGui call: mainItem.window ? mainItem.window.call : null

	// The page of that name, read from its property at each call: a map of them made once holds no page for a
	// caller of another engine (a test's).
	function page(name) {
		switch (String(name)) {
		case "callTransferPanel":
			return mainItem.callTransferPanel
		case "newCallPanel":
			return mainItem.newCallPanel
		case "dialerPanel":
			return mainItem.dialerPanel
		case "changeLayoutPanel":
			return mainItem.changeLayoutPanel
		case "callListPanel":
			return mainItem.callListPanel
		case "chatPanel":
			return mainItem.chatPanel
		case "settingsPanel":
			return mainItem.settingsPanel
		case "screencastPanel":
			return mainItem.screencastPanel
		case "participantListPanel":
			return mainItem.participantListPanel
		case "encryptionPanel":
			return mainItem.encryptionPanel
		case "statsPanel":
			return mainItem.statsPanel
		default:
			return null
		}
	}
	// The title the panel shows over each page.
	function titleOf(name) {
		switch (name) {
		case "callTransferPanel":
			return qsTr("call_transfer_current_call_title").arg(mainItem.call && mainItem.call.core
			                                                      ? mainItem.call.core.remoteName : "")
		case "newCallPanel":
			return qsTr("call_action_start_new_call")
		case "dialerPanel":
			return qsTr("call_action_show_dialer")
		case "changeLayoutPanel":
			return qsTr("call_action_change_layout")
		case "callListPanel":
			return qsTr("call_action_go_to_calls_list")
		case "settingsPanel":
			return qsTr("call_action_go_to_settings")
		case "screencastPanel":
			return qsTr("conference_action_screen_sharing")
		case "participantListPanel":
			return qsTr("conference_participants_list_title").arg(0)
		case "encryptionPanel":
			return qsTr("call_encryption_title")
		case "statsPanel":
			return qsTr("call_stats_title")
		default:
			return ""
		}
	}
	// Escape hides the panel on every page but these.
	function keepsPanelOnEscape(name) {
		return name === "newCallPanel" || name === "encryptionPanel" || name === "statsPanel"
	}

	// The pages as high as the panel's content area. The two forms have no implicit height of their own, and one
	// of none is laid into a panel content of none and not drawn: theirs follows the area's, which the panel
	// scrolls, so a resize of the window leaves nothing to scroll and nothing cut.
	readonly property int pageHeight: mainItem.window ? mainItem.window.rightPanel.contentItemHeight : 0

	property Component callTransferPanel: Component {
		CallsWindowTransferPage {
			window: mainItem.window
			height: mainItem.pageHeight
			implicitHeight: mainItem.pageHeight
		}
	}
	property Component newCallPanel: Component {
		CallsWindowNewCallPage {
			window: mainItem.window
			height: mainItem.pageHeight
			implicitHeight: mainItem.pageHeight
		}
	}
	property Component dialerPanel: Component {
		CallsWindowDialerPage {
			window: mainItem.window
			height: mainItem.pageHeight
		}
	}
	property Component changeLayoutPanel: Component {
		ChangeLayoutForm {
			objectName: "changeLayoutPanel"
			call: mainItem.call
			onChangeLayoutRequested: index => mainItem.window.changeLayout(index)
		}
	}
	// The conversation of the call, in a view of its own that goes with the page; its header goes into the panel's.
	property Component chatPanel: Component {
		FocusScope {
			id: chatPage
			objectName: "chatPanel"
			height: mainItem.pageHeight
			// Of none, the panel's content would lay it out at none: the history and the composer not drawn.
			implicitHeight: mainItem.pageHeight
			readonly property alias chatView: chatView
			function installHeader() {
				mainItem.window.rightPanel.customHeaderButtons = [chatView.callHeaderContent]
			}
			SelectedChatView {
				id: chatView
				anchors.fill: parent
				focus: true
				call: mainItem.call
				chat: mainItem.window ? mainItem.window.chat : null
			}
			Component.onCompleted: chatPage.forceActiveFocus()
		}
	}
	property Component screencastPanel: Component {
		Control.Control {
			objectName: "screencastPanel"
			padding: 0
			background: null
			contentItem: ScreencastSettings {
				id: screencast
				objectName: "screencastSettings"
				call: mainItem.call
				// Sharing began here: the page has done its work. Opened again while sharing, it stays.
				onLocalScreenSharingStarted: {
					if (mainItem.window)
						mainItem.window.rightPanel.visible = false
				}
			}
		}
	}
	property Component participantListPanel: Component {
		CallsWindowParticipantsPage {
			window: mainItem.window
			height: mainItem.pageHeight
			// A stack has no height of its own; bound, the panel's height following the window, not its content.
			implicitHeight: mainItem.pageHeight
		}
	}
	property Component encryptionPanel: Component {
		EncryptionSettings {
			objectName: "encryptionPanel"
			// As high as the panel: the validation button stands at its bottom.
			height: mainItem.window ? mainItem.window.rightPanel.contentItemHeight : implicitHeight
			call: mainItem.call
			onEncryptionValidationRequested: mainItem.window.openZrtpValidation()
		}
	}
	property Component statsPanel: Component {
		CallStatistics {
			objectName: "statsPanel"
			call: mainItem.call
		}
	}

	property Component callListPanel: Component {
		ColumnLayout {
			objectName: "callListPanel"
			spacing: 0
			RoundedPane {
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(15)
				Layout.bottomMargin: Utils.getSizeWithScreenRatio(16)
				Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
				Layout.rightMargin: Utils.getSizeWithScreenRatio(16)
				leftPadding: Utils.getSizeWithScreenRatio(16)
				rightPadding: Utils.getSizeWithScreenRatio(6)
				topPadding: Utils.getSizeWithScreenRatio(15)
				bottomPadding: Utils.getSizeWithScreenRatio(16)
				visible: callList.count > 0
				contentItem: CallListView {
					id: callList
					objectName: "panelCallList"
				}
			}
			Item {
				Layout.fillHeight: true
			}
		}
	}

	property Component settingsPanel: Component {
		MultimediaSettings {
			objectName: "settingsPanel"
			call: mainItem.call
		}
	}

	// The call list's header menu: merges every call, shown from two calls on.
	property Component mergeMenu: Component {
		PopupButton {
			id: mergeMenu
			objectName: "mergeCallsMenu"
			visible: mainItem.window !== null && mainItem.window.callsModel.count >= 2
			popup.contentItem: IconLabelButton {
				objectName: "mergeCallsEntry"
				// The window's call cannot join a conference (a call through a SIP server, for now): the entry
				// says so instead.
				readonly property bool available: mainItem.call === null || mainItem.call.core === null
				                                  || mainItem.call.core.mergeAvailable
				enabled: available
				icon.source: AppIcons.arrowsMerge
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				style: ButtonStyle.noBackground
				//: "Merging calls through a SIP server is not available yet"
				text: available ? qsTr("Merger tous les appels") : qsTr("call_action_merge_unavailable")
				onClicked: {
					mainItem.window.mergeAllCalls()
					mergeMenu.close()
				}
			}
		}
	}
}
