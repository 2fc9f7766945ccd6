import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The selected contact's details on the Contacts tab: the banner with its actions, the addresses and numbers with
// a call button each, company and job, the trust of its devices and the other actions. It follows the tab's
// selection: a new contact rebinds it, and its sections keep their state.
Item {
	id: mainItem
	objectName: "contactDetail"

	// The Contacts tab that holds the panel.
	property var page: null
	readonly property FriendGui contact: mainItem.page ? mainItem.page.selectedContact : null
	readonly property var core: mainItem.contact ? mainItem.contact.core : null
	readonly property bool writable: !!mainItem.core && mainItem.core.isStored && !mainItem.core.readOnly
	readonly property bool hasCompany: !!mainItem.core && mainItem.core.organization.length > 0
	readonly property bool hasJob: !!mainItem.core && mainItem.core.job.length > 0
	readonly property alias contactLayout: contactLayout
	readonly property alias addressList: addressList
	readonly property alias trustSection: trustSection
	readonly property alias actionsSection: actionsSection

	// Call, message and video call of the selected contact.
	component ActionsButtons: RowLayout {
		spacing: Utils.getSizeWithScreenRatio(58)
		LabelButton {
			objectName: "callAction"
			//: "Call"
			label: qsTr("contact_call_action")
			button.icon.source: AppIcons.phone
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			button.onClicked: UtilsCpp.getMainWindow().startCallWithContact(mainItem.contact, false, mainItem.page)
		}
		LabelButton {
			objectName: "messageAction"
			visible: !SettingsCpp.disableChatFeature
			//: "Message"
			label: qsTr("contact_message_action")
			button.icon.source: AppIcons.chatTeardropText
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			button.onClicked: UtilsCpp.getMainWindow().sendMessageToContact(mainItem.contact)
		}
		LabelButton {
			objectName: "videoCallAction"
			visible: SettingsCpp.videoEnabled
			//: "Video call"
			label: qsTr("contact_video_call_action")
			button.icon.source: AppIcons.videoCamera
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
			button.onClicked: UtilsCpp.getMainWindow().startCallWithContact(mainItem.contact, true, mainItem.page)
		}
	}

	// The contact's card, written into the vCard folder, then handed to the mail program whatever came of it.
	function share() {
		if (!mainItem.core)
			return
		const vcard = mainItem.core.getVCard()
		const path = UtilsCpp.createVCardFile(mainItem.core.givenName + mainItem.core.familyName, vcard)
		if (path.length === 0)
			//: "Error" / "VCard creation failed"
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              qsTr("contact_details_share_error_mesage"), false)
		else
			//: "VCard created" / "VCard has been saved in %1"
			UtilsCpp.getMainWindow().showInformationPopup(qsTr("contact_details_share_success_title"),
			                                              qsTr("contact_details_share_success_mesage").arg(path), true)
		//: "Share contact"
		UtilsCpp.shareByEmail(qsTr("contact_details_share_email_title"), vcard, path)
	}

	ContactLayout {
		id: contactLayout
		anchors.fill: parent
		contact: mainItem.contact
		// Not narrow before it has a width: the header's grid, laid out in one column then, would keep the
		// button under the banner once wide.
		useVerticalLayout: contactLayout.width > 0 && contactLayout.width < contactLayout.minimumWidthForSwitchintToRowLayout
		// Side by side only with room for the name (a long one's first part at least) and the actions at their own
		// widths; the actions in the banner and those under it are the same, one row of them shown.
		bannerContentWidth: Math.min(nameText.implicitWidth, Utils.getSizeWithScreenRatio(320)) + contactLayout.bannerSpacing
		                    + Math.max(bannerActions.implicitWidth, secondLineActions.implicitWidth)
		//: "Edit"
		button.text: qsTr("contact_details_edit")
		button.icon.source: AppIcons.pencil
		button.style: ButtonStyle.tertiary
		button.color: DefaultStyle.main1_100
		button.visible: mainItem.writable
		button.onClicked: mainItem.page.editContact(mainItem.contact)
		bannerContent: [
			ColumnLayout {
				Layout.fillWidth: true
				// The name's own width where there is room: the actions beside it take only what they need.
				Layout.preferredWidth: nameText.implicitWidth
				spacing: 0
				Text {
					id: nameText
					objectName: "contactName"
					Layout.fillWidth: true
					text: mainItem.core ? mainItem.core.fullName : ""
					maximumLineCount: 1
					font.pixelSize: Typography.h2.pixelSize
					font.weight: Typography.h2.weight
					font.capitalization: Font.Capitalize
				}
				Text {
					objectName: "presenceStatus"
					Layout.fillWidth: true
					visible: !!mainItem.core
					text: mainItem.core ? mainItem.core.presenceStatus : ""
					color: mainItem.core ? mainItem.core.presenceColor : DefaultStyle.main2_600
					horizontalAlignment: Text.AlignLeft
					font.pixelSize: Utils.getSizeWithScreenRatio(14)
				}
			},
			ActionsButtons {
				id: bannerActions
				objectName: "bannerActions"
				visible: !contactLayout.useVerticalLayout
			}
		]
		secondLineContent: ActionsButtons {
			id: secondLineActions
			objectName: "secondLineActions"
		}
		content: Flickable {
			id: flickable
			objectName: "detailFlickable"
			contentWidth: parent ? parent.width : 0
			ColumnLayout {
				width: flickable.width
				spacing: Utils.getSizeWithScreenRatio(32)
				ColumnLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(15)
					ContactDetailLayout {
						id: addressSection
						objectName: "addressSection"
						Layout.fillWidth: true
						//: "Contact details"
						label: qsTr("contact_details_numbers_and_addresses_title")
						content: ListView {
							id: addressList
							objectName: "addressList"
							implicitHeight: addressList.contentHeight
							interactive: false
							clip: true
							spacing: Utils.getSizeWithScreenRatio(9)
							model: VariantList {
								model: mainItem.core ? UtilsCpp.append(mainItem.core.addresses, mainItem.core.phoneNumbers) : []
							}
							delegate: Item {
								id: addressRow
								required property var modelData
								required property int index
								readonly property string fullAddress: String(addressRow.modelData.address)
								width: addressList.width
								height: Utils.getSizeWithScreenRatio(46)
								RowLayout {
									anchors.fill: parent
									ColumnLayout {
										spacing: 0
										Layout.fillWidth: true
										Text {
											objectName: "addressLabel"
											Layout.fillWidth: true
											text: String(addressRow.modelData.label)
											font.pixelSize: Typography.p2.pixelSize
											font.weight: Typography.p2.weight
										}
										Text {
											objectName: "addressText"
											Layout.fillWidth: true
											text: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(addressRow.fullAddress)
											                                   : addressRow.fullAddress
											font.pixelSize: Typography.p1.pixelSize
											font.weight: Typography.p1.weight
										}
									}
									RoundButton {
										objectName: "addressCallButton"
										style: ButtonStyle.noBackground
										icon.source: AppIcons.phone
										icon.width: Utils.getSizeWithScreenRatio(24)
										icon.height: Utils.getSizeWithScreenRatio(24)
										padding: Utils.getSizeWithScreenRatio(8)
										//: "Call address %1"
										Accessible.name: qsTr("call_adress_accessible_name").arg(addressRow.fullAddress)
										onClicked: UtilsCpp.createCall(addressRow.fullAddress)
									}
								}
								Rectangle {
									objectName: "addressSeparator"
									visible: addressRow.index < addressList.count - 1
									anchors.left: parent.left
									anchors.right: parent.right
									anchors.bottom: parent.bottom
									anchors.leftMargin: Utils.getSizeWithScreenRatio(3)
									anchors.rightMargin: Utils.getSizeWithScreenRatio(3)
									height: Utils.getSizeWithScreenRatio(1)
									color: DefaultStyle.main2_200
								}
							}
						}
					}
					RoundedPane {
						objectName: "companyJobPane"
						Layout.fillWidth: true
						// From the contact, not from the rows: a hidden pane hides its rows too.
						visible: mainItem.hasCompany || mainItem.hasJob
						topPadding: Utils.getSizeWithScreenRatio(17)
						bottomPadding: Utils.getSizeWithScreenRatio(17)
						leftPadding: Utils.getSizeWithScreenRatio(20)
						rightPadding: Utils.getSizeWithScreenRatio(20)
						contentItem: ColumnLayout {
							spacing: 0
							RowLayout {
								id: companyRow
								objectName: "companyRow"
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
								visible: mainItem.hasCompany
								Text {
									//: "Company :"
									text: qsTr("contact_details_company_name")
									font.pixelSize: Typography.p2.pixelSize
									font.weight: Typography.p2.weight
								}
								Text {
									objectName: "companyText"
									Layout.fillWidth: true
									text: mainItem.core ? mainItem.core.organization : ""
									font.pixelSize: Typography.p1.pixelSize
									font.weight: Typography.p1.weight
								}
							}
							RowLayout {
								id: jobRow
								objectName: "jobRow"
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
								visible: mainItem.hasJob
								Text {
									//: "Job :"
									text: qsTr("contact_details_job_title")
									font.pixelSize: Typography.p2.pixelSize
									font.weight: Typography.p2.weight
								}
								Text {
									objectName: "jobText"
									Layout.fillWidth: true
									text: mainItem.core ? mainItem.core.job : ""
									font.pixelSize: Typography.p1.pixelSize
									font.weight: Typography.p1.weight
								}
							}
						}
					}
				}
				ContactDetailLayout {
					id: trustSection
					objectName: "trustSection"
					Layout.fillWidth: true
					//: "Trust"
					label: qsTr("contact_details_trust_title")
					icon: AppIcons.question
					onTitleIconClicked: mainItem.page.trustInfoDialogNow().open()
					content: ContactDeviceTrust {
						contact: mainItem.contact
						page: mainItem.page
					}
				}
				ContactDetailLayout {
					id: actionsSection
					objectName: "actionsSection"
					Layout.fillWidth: true
					//: "Other actions"
					label: qsTr("contact_details_actions_title")
					content: ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(10)
						IconLabelButton {
							objectName: "editAction"
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
							visible: mainItem.writable
							style: ButtonStyle.noBackground
							icon.source: AppIcons.pencil
							//: "Edit"
							text: qsTr("contact_details_edit")
							onClicked: mainItem.page.editContact(mainItem.contact)
						}
						Rectangle {
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
							visible: mainItem.writable
							color: DefaultStyle.main2_200
						}
						IconLabelButton {
							objectName: "favoriteAction"
							readonly property bool starred: !!mainItem.core && mainItem.core.starred
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
							visible: mainItem.writable
							style: ButtonStyle.noBackground
							icon.source: starred ? AppIcons.heartFill : AppIcons.heart
							text: starred
							      //: "Remove from favorites"
							      ? qsTr("contact_details_remove_from_favourites")
							      //: "Add to favorites"
							      : qsTr("contact_details_add_to_favourites")
							// Written as the property: the request waits for a row not yet linked to its model.
							onClicked: if (mainItem.core) mainItem.core.starred = !starred
						}
						Rectangle {
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
							visible: mainItem.writable
							color: DefaultStyle.main2_200
						}
						IconLabelButton {
							objectName: "shareAction"
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
							style: ButtonStyle.noBackground
							icon.source: AppIcons.shareNetwork
							//: "Share"
							text: qsTr("contact_details_share")
							onClicked: mainItem.share()
						}
						Rectangle {
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
							visible: mainItem.writable
							color: DefaultStyle.main2_200
						}
						IconLabelButton {
							objectName: "deleteAction"
							Layout.fillWidth: true
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
							visible: mainItem.writable
							style: ButtonStyle.noBackgroundRed
							icon.source: AppIcons.trashCan
							//: "Delete contact"
							text: qsTr("contact_details_delete")
							onClicked: mainItem.page.deleteContact(mainItem.contact)
						}
					}
				}
			}
		}
	}
}
