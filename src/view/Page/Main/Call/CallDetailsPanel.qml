import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The details of the history entry chosen on the Calls tab: who or what it is about, the ways to call, write or
// join, the contact and address options, and the past calls with that very address.
FocusScope {
	id: mainItem
	objectName: "callDetailsPanel"

	// The CallPage that holds the panel.
	property var page
	readonly property var historyGui: mainItem.page ? mainItem.page.selectedRowHistoryGui : undefined
	readonly property string remoteAddress: mainItem.historyGui && mainItem.historyGui.core
	                                        ? mainItem.historyGui.core.remoteAddress : ""
	// Held as a value, which keeps the lookup alive: the engine owns it.
	property var contactObj: UtilsCpp.findFriendByAddress(mainItem.remoteAddress)
	readonly property FriendGui contact: mainItem.contactObj && mainItem.contactObj.value ? mainItem.contactObj.value : null
	readonly property bool isLocalFriend: !!mainItem.contact && !!mainItem.contact.core && mainItem.contact.core.isAppFriend
	readonly property alias contactDetail: contactDetail
	readonly property alias detailListView: detailListView

	Connections {
		target: mainItem.page ? mainItem.page.deleteForUserPopup : null
		function onAccepted() {
			detailListView.model.removeEntriesWithFilter(detailListView.searchText)
			mainItem.page.listViewUpdated()
		}
	}

	CallHistoryLayout {
		id: contactDetail
		objectName: "contactDetail"
		anchors.fill: parent
		anchors.topMargin: Utils.getSizeWithScreenRatio(45)
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(45)
		visible: !!mainItem.historyGui
		callHistoryGui: mainItem.historyGui
		specificAddress: mainItem.remoteAddress
		contact: mainItem.contact

		buttonContent: PopupButton {
			id: detailOptions
			objectName: "detailOptions"
			anchors.fill: parent
			//: "Call history options"
			popUpTitle: qsTr("call_history_options_accessible_name")
			popup.x: detailOptions.width
			popup.contentItem: ColumnLayout {
				id: optionsColumn
				spacing: 0
				Keys.onPressed: event => {
					if (event.key === Qt.Key_Left || event.key === Qt.Key_Escape) {
						detailOptions.close()
						event.accepted = true
					} else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
						mainItem._moveInMenu(event.key === Qt.Key_Down ? 1 : -1)
						event.accepted = true
					}
				}
				IconLabelButton {
					id: addContactButton
					objectName: "addContactButton"
					Layout.fillWidth: true
					icon.source: AppIcons.plusCircle
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
					style: ButtonStyle.noBackground
					text: mainItem.isLocalFriend
					      //: "Show contact"
					      ? qsTr("menu_see_existing_contact")
					      //: "Add to contacts"
					      : qsTr("menu_add_address_to_contacts")
					onClicked: {
						detailOptions.close()
						if (mainItem.isLocalFriend)
							mainWindow.displayContactPage(contactDetail.contactAddress)
						else
							mainItem.page.createContactRequested(contactDetail.contactName, contactDetail.contactAddress)
					}
				}
				IconLabelButton {
					id: copySIPAddressButton
					objectName: "copySIPAddressButton"
					Layout.fillWidth: true
					icon.source: AppIcons.copy
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
					style: ButtonStyle.noBackground
					//: "Copy SIP address"
					text: qsTr("menu_copy_sip_address")
					onClicked: {
						detailOptions.close()
						if (UtilsCpp.copyToClipboard(mainItem.remoteAddress))
							//: "SIP address copied" / "The address has been copied to the clipboard"
							mainWindow.showInformationPopup(qsTr("sip_address_copied_to_clipboard_toast"),
							                                qsTr("sip_address_copied_to_clipboard_message"), true)
						else
							//: "Error" / "Error copying address"
							mainWindow.showInformationPopup(qsTr("information_popup_error_title"),
							                                qsTr("sip_address_copy_to_clipboard_error"), false)
					}
				}
				Rectangle {
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(2)
					color: DefaultStyle.main2_400
				}
				IconLabelButton {
					id: deleteHistoryButton
					objectName: "deleteHistoryButton"
					Layout.fillWidth: true
					icon.source: AppIcons.trashCan
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
					style: ButtonStyle.hoveredBackgroundRed
					//: "Delete history"
					text: qsTr("menu_delete_history")
					onClicked: {
						detailOptions.close()
						mainItem.page.deleteForUserPopup.open()
					}
				}
			}
		}

		detailContent: Item {
			id: pastCallsArea
			objectName: "pastCallsArea"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
			Layout.fillHeight: true
			Layout.alignment: Qt.AlignHCenter
			RoundedPane {
				id: pastCallsPane
				objectName: "pastCallsPane"
				width: parent.width
				visible: detailListView.count > 0
				height: Math.min(pastCallsArea.height, detailListView.contentHeight) + topPadding + bottomPadding
				contentItem: Control.ScrollView {
					id: pastCallsScroll
					Control.ScrollBar.vertical: ScrollBar {
						visible: detailListView.contentHeight > pastCallsScroll.height
					}
					CallHistoryListView {
						id: detailListView
						objectName: "detailListView"
						searchText: mainItem.remoteAddress
						filterType: CallHistoryProxy.ExactAddress
						spacing: Utils.getSizeWithScreenRatio(14)
						busyIndicatorSize: Utils.getSizeWithScreenRatio(40)
						delegate: pastCallComponent
					}
				}
			}
		}
	}

	Component {
		id: pastCallComponent
		Item {
			id: pastCall
			required property var modelData
			readonly property CallHistoryCore core: pastCall.modelData ? pastCall.modelData.core : null
			readonly property int status: pastCall.core ? pastCall.core.status : KestrovaEnums.CallStatus.Success
			readonly property bool outgoing: pastCall.core !== null && pastCall.core.isOutgoing
			readonly property bool missed: pastCall.status === KestrovaEnums.CallStatus.Missed
			readonly property bool forwarded: pastCall.status === KestrovaEnums.CallStatus.Forwarded
			readonly property bool notConnected: pastCall.status === KestrovaEnums.CallStatus.Declined
			                                     || pastCall.status === KestrovaEnums.CallStatus.DeclinedElsewhere
			                                     || pastCall.status === KestrovaEnums.CallStatus.Aborted
			                                     || pastCall.status === KestrovaEnums.CallStatus.EarlyAborted
			width: detailListView.width
			height: Utils.getSizeWithScreenRatio(56)
			RowLayout {
				anchors.fill: parent
				anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
				anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
				ColumnLayout {
					Layout.fillWidth: true
					RowLayout {
						EffectImage {
							id: pastStatusIcon
							objectName: "statusIcon"
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(16)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(16)
							imageSource: pastCall.notConnected ? AppIcons.arrowElbow
							             : pastCall.forwarded ? AppIcons.callForward
							             : pastCall.outgoing ? AppIcons.arrowUpRight : AppIcons.arrowDownLeft
							colorizationColor: pastCall.notConnected || pastCall.missed ? DefaultStyle.danger_500_main
							                   : pastCall.forwarded ? DefaultStyle.warning_500_main
							                   : pastCall.outgoing ? DefaultStyle.info_500_main
							                   : DefaultStyle.success_500_main
							transform: Rotation {
								origin.x: pastStatusIcon.width / 2
								origin.y: pastStatusIcon.height / 2
								angle: pastCall.notConnected && pastCall.outgoing ? 180 : 0
							}
						}
						Text {
							objectName: "statusText"
							text: pastCall.missed
							      //: "Missed call"
							      ? qsTr("notification_missed_call_title")
							      : pastCall.forwarded
							        //: "Forwarded call"
							        ? qsTr("call_forwarded_history")
							      : pastCall.outgoing
							        //: "Outgoing call"
							        ? qsTr("call_outgoing")
							        //: "Incoming call"
							        : qsTr("call_audio_incoming")
							font: Typography.p1
						}
					}
					Text {
						objectName: "pastDateText"
						text: pastCall.core ? UtilsCpp.formatDate(pastCall.core.date) : ""
						color: pastCall.missed ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: Font.Light
					}
				}
				Text {
					objectName: "durationText"
					text: pastCall.core ? UtilsCpp.formatElapsedTime(Number(pastCall.core.duration), false) : ""
					font.pixelSize: Utils.getSizeWithScreenRatio(12)
					font.weight: Font.Light
				}
			}
		}
	}

	// Up and Down go round the menu's buttons, the separator left out.
	function _moveInMenu(step) {
		const buttons = [addContactButton, copySIPAddressButton, deleteHistoryButton]
		let at = buttons.findIndex(button => button.activeFocus)
		at = at < 0 ? 0 : (at + step + buttons.length) % buttons.length
		buttons[at].forceActiveFocus(Qt.TabFocusReason)
	}
}
