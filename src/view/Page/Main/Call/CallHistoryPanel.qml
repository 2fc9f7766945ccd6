import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The Calls tab's history panel: its title with the delete-all menu and the new-call button, the search, the
// call-forward banner and the history list with its empty-state text.
FocusScope {
	id: mainItem
	objectName: "historyListItem"

	// The CallPage that holds the panel.
	property var page
	readonly property alias listView: historyListView
	readonly property alias searchBar: searchBar

	// The growth benchmark reads this line: the frame that first shows rows of the history.
	property bool _firstRowsShown: false
	Connections {
		target: mainItem.Window.window
		enabled: !mainItem._firstRowsShown && historyListView.count > 0
		function onFrameSwapped() {
			mainItem._firstRowsShown = true
			console.info("First rows of the call history")
		}
	}

	// The keyboard given to the panel as a whole: the search, or while it is hidden (no call) the button that starts
	// one. A ring shows when the keys brought it (Qt.TabFocusReason).
	function takeKeyboard(reason) {
		// The focus it already holds was maybe taken on the way, as a panel closed.
		Utils.focusWithReason(searchBar.visible ? searchBar.textField : newCallButton,
		                      reason === undefined ? Qt.OtherFocusReason : reason)
	}
	// Left on the panel itself, or on the hidden search: nowhere the user can see.
	onActiveFocusChanged: {
		const item = mainItem.Window.activeFocusItem
		if (mainItem.activeFocus && (item === mainItem || (item && !item.visible)))
			mainItem.takeKeyboard()
	}

	Connections {
		target: mainItem.page
		function onListViewUpdated() {
			historyListView.model.reload()
		}
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: 0

		RowLayout {
			Layout.fillWidth: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			spacing: Utils.getSizeWithScreenRatio(16)
			Text {
				objectName: "historyTitle"
				Layout.fillWidth: true
				//: "Calls"
				text: qsTr("call_history_call_list_title")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.h2.pixelSize
				font.weight: Typography.h2.weight
			}
			PopupButton {
				id: removeHistory
				objectName: "historyOptionsButton"
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				//: "Call history options"
				popUpTitle: qsTr("call_history_list_options_accessible_name")
				popup.x: 0
				KeyNavigation.right: newCallButton
				KeyNavigation.down: mainItem.page ? mainItem.page.listStackView : null
				popup.contentItem: ColumnLayout {
					IconLabelButton {
						objectName: "deleteAllHistoryButton"
						Layout.fillWidth: true
						focus: visible
						//: "Delete history"
						text: qsTr("menu_delete_history")
						icon.source: AppIcons.trashCan
						style: ButtonStyle.hoveredBackgroundRed
						onClicked: {
							removeHistory.close()
							mainItem.page.deleteHistoryPopup.open()
						}
					}
				}
			}
			Button {
				id: newCallButton
				objectName: "newCallButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(34)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(34)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.newCall
				icon.width: Utils.getSizeWithScreenRatio(28)
				icon.height: Utils.getSizeWithScreenRatio(28)
				KeyNavigation.left: removeHistory
				KeyNavigation.down: mainItem.page ? mainItem.page.listStackView : null
				//: "Create new call"
				Accessible.name: qsTr("create_new_call_accessible_name")
				onClicked: {
					console.debug("[CallPage]User: create new call")
					mainItem.page.goToNewCall()
				}
			}
		}
		SearchBar {
			id: searchBar
			objectName: "historySearchBar"
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(18)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			focus: true
			visible: historyListView.count > 0 || searchBar.text.length > 0
			//: "Find call"
			placeholderText: qsTr("call_search_in_history")
			KeyNavigation.up: newCallButton
			KeyNavigation.down: historyListView
		}
		Rectangle {
			id: forwardBanner
			objectName: "callForwardBanner"
			// What calls are forwarded by: an edit of the settings shows once saved, never when refused, nor a
			// stored forwarding that reaches no one.
			readonly property string forwardTo: SettingsCpp.storedCallForwardToAddress
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(40)
			Layout.topMargin: Utils.getSizeWithScreenRatio(18)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			visible: forwardBanner.forwardTo.length > 0
			color: "transparent"
			radius: Utils.getSizeWithScreenRatio(25)
			border.width: Utils.getSizeWithScreenRatio(2)
			border.color: DefaultStyle.warning_500_main
			// Centred while it fits; a long address is cut short inside the frame.
			RowLayout {
				objectName: "callForwardRow"
				anchors.centerIn: parent
				width: Math.min(implicitWidth, parent.width - 2 * Utils.getSizeWithScreenRatio(16))
				spacing: Utils.getSizeWithScreenRatio(10)
				EffectImage {
					objectName: "callForwardIcon"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					fillMode: Image.PreserveAspectFit
					imageSource: AppIcons.callForward
					colorizationColor: DefaultStyle.warning_500_main
				}
				Text {
					objectName: "callForwardText"
					//: "Forward calls to: "
					text: qsTr("call_forward_to_address_info")
					      //: "Voicemail"
					      + (forwardBanner.forwardTo === "voicemail" ? qsTr("call_forward_to_address_info_voicemail")
					                                                 : forwardBanner.forwardTo)
					Layout.fillWidth: true
					elide: Text.ElideRight
					maximumLineCount: 1
					color: DefaultStyle.warning_500_main
					font: Typography.p1
				}
			}
			MouseArea {
				objectName: "callForwardArea"
				anchors.fill: parent
				cursorShape: Qt.PointingHandCursor
				onClicked: mainItem.page.goToCallForwardSettings()
			}
		}
		Item {
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			Text {
				objectName: "emptyHistoryText"
				anchors.horizontalCenter: parent.horizontalCenter
				anchors.top: parent.top
				anchors.topMargin: Utils.getSizeWithScreenRatio(137)
				visible: historyListView.count === 0 && !historyListView.loading
				text: searchBar.text.length > 0
				      //: "No result found…"
				      ? qsTr("list_filter_no_result_found")
				      //: "No call in history"
				      : qsTr("history_list_empty_history")
				font.pixelSize: Typography.h4.pixelSize
				font.weight: Typography.h4.weight
			}
			CallHistoryListView {
				id: historyListView
				objectName: "historyListView"
				anchors.fill: parent
				anchors.topMargin: Utils.getSizeWithScreenRatio(38)
				searchBar: searchBar
				// A Tab stop here, where its rows show the keyboard's ring (the details panel draws rows of its own);
				// none while it has no row, which would hold the focus with nothing drawn.
				activeFocusOnTab: historyListView.count > 0
				Control.ScrollBar.vertical: scrollbar
			}
			ScrollBar {
				id: scrollbar
				objectName: "historyScrollBar"
				anchors.top: historyListView.top
				anchors.bottom: historyListView.bottom
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
				visible: historyListView.contentHeight > historyListView.height
				active: visible
			}
		}
	}
}
