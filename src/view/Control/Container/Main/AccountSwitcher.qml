import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import CustomControls 1.0
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The default account's avatar with its presence; a press opens the list of accounts (each with its
// registration state; choosing one makes it the default) and the presence and note of the default account.
Control.AbstractButton {
	id: mainItem

	property AccountProxy accountProxy: null
	readonly property AccountGui account: accountProxy ? accountProxy.defaultAccount : null
	readonly property var core: account ? account.core : null
	property alias popup: popup
	// The popup's content is made when it first opens: most starts never open it.
	property bool popupContentMade: false
	readonly property ListView accountList: popupContent.item ? popupContent.item.accountList : null
	property bool keyboardFocus: FocusHelper.keyboardFocus

	signal manageAccountRequested(var account)
	// The sign-in choices, for one more account.
	signal addAccountRequested()
	// Below the configured number of accounts, if any, one more may be added.
	readonly property bool canAddAccount: SettingsCpp.maxAccount <= 0
	                                      || (!!accountProxy && accountProxy.count < SettingsCpp.maxAccount)

	Accessible.name: qsTr("account_switcher_accessible_name")
	implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
	implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
	padding: Utils.getSizeWithScreenRatio(4)
	hoverEnabled: true

	onPressed: popup.visible ? popup.close() : popup.open()
	Keys.onPressed: event => {
		if (!popup.visible) {
			if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
				popup.open()
				event.accepted = true
			}
		} else if (event.key === Qt.Key_Escape) {
			mainItem.closeByKeyboard()
			event.accepted = true
		} else if (event.key === Qt.Key_Down || event.key === Qt.Key_Tab) {
			event.accepted = mainItem.focusEntry(1)
		} else if (event.key === Qt.Key_Up || event.key === Qt.Key_Backtab) {
			event.accepted = mainItem.focusEntry(-1)
		}
	}

	// The menu's entries in walking order: each account's row and its settings button, then the entries below
	// the list. A row is named by its index: the list makes rows out of its view only when asked.
	function _entries() {
		const content = popupContent.item
		if (!content)
			return []
		const entries = []
		for (let i = 0; i < content.accountList.count; ++i) {
			entries.push({row: i, manage: false})
			if (!SettingsCpp.hideAccountSettings)
				entries.push({row: i, manage: true})
		}
		for (const item of content.entries())
			entries.push({item: item})
		return entries
	}
	function _entryItem(entry, bringIntoView) {
		if (entry.item)
			return entry.item
		const list = popupContent.item.accountList
		if (bringIntoView)
			list.positionViewAtIndex(entry.row, ListView.Contain)
		const row = list.itemAtIndex(entry.row)
		return !row ? null : entry.manage ? row.manageButton : row
	}
	// The next (step 1) or previous (-1) entry takes the keyboard, round from the last to the first; from outside
	// the menu, the first or the last one.
	function focusEntry(step) {
		const entries = mainItem._entries()
		if (entries.length === 0)
			return false
		let current = -1
		for (let i = 0; i < entries.length && current < 0; ++i) {
			const item = mainItem._entryItem(entries[i], false)
			if (item && item.activeFocus)
				current = i
		}
		const next = current < 0 ? (step > 0 ? 0 : entries.length - 1)
		                         : (current + step + entries.length) % entries.length
		const item = mainItem._entryItem(entries[next], true)
		if (!item)
			return false
		item.forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
		return true
	}
	// Its focus by the keyboard's reason, not that of the click that opened the menu.
	function closeByKeyboard() {
		popup.close()
		Utils.focusWithReason(mainItem)
	}

	// Round picture or initials of an account, with its presence at the bottom right.
	component AccountAvatar: Item {
		id: avatar
		property AccountGui account: null
		readonly property var core: account ? account.core : null
		readonly property string picture: {
			const uri = core ? String(core.pictureUri) : ""
			// Only a local picture: never one fetched from the network.
			return uri.startsWith("file:") || uri.startsWith("image://") || uri.startsWith("qrc:") ? uri : ""
		}
		implicitWidth: Utils.getSizeWithScreenRatio(45)
		implicitHeight: implicitWidth
		Rectangle {
			anchors.fill: parent
			radius: width / 2
			color: DefaultStyle.main2_200
			Text {
				anchors.centerIn: parent
				visible: avatar.picture.length === 0
				text: avatar.core ? UtilsCpp.getInitials(avatar.core.displayName || UtilsCpp.getUsername(avatar.core.identityAddress)) : ""
				font.pixelSize: avatar.width * 0.4
				font.weight: Typography.h3.weight
				color: DefaultStyle.main2_600
			}
			Image {
				anchors.fill: parent
				visible: avatar.picture.length > 0
				source: avatar.picture
				sourceSize.width: width
				sourceSize.height: height
				fillMode: Image.PreserveAspectCrop
			}
		}
		// The presence is only what others see while the account is registered: before, the state of its
		// registration (an account in error is not shown available).
		readonly property bool registered: !!avatar.core
		                                   && avatar.core.registrationState === KestrovaEnums.RegistrationState.Ok
		Rectangle {
			objectName: "presenceDot"
			visible: !!avatar.core && (!avatar.registered || avatar.core.presence !== KestrovaEnums.Presence.Undefined)
			width: avatar.width / 4.5
			height: width
			radius: width / 2
			anchors.right: parent.right
			anchors.bottom: parent.bottom
			color: !avatar.core ? "transparent"
			                    : avatar.registered ? avatar.core.presenceColor : avatar.core.registrationColor
			border.color: DefaultStyle.grey_0
			border.width: Utils.getSizeWithScreenRatio(2)
		}
	}

	contentItem: RowLayout {
		spacing: Utils.getSizeWithScreenRatio(6)
		AccountAvatar {
			objectName: "defaultAccountAvatar"
			account: mainItem.account
		}
		EffectImage {
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(16)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(16)
			imageSource: popup.visible ? AppIcons.upArrow : AppIcons.downArrow
			colorizationColor: DefaultStyle.main2_600
		}
	}
	background: Rectangle {
		color: "transparent"
		radius: Utils.getSizeWithScreenRatio(10)
		border.color: DefaultStyle.main2_900
		border.width: mainItem.keyboardFocus ? Utils.getSizeWithScreenRatio(3) : 0
	}

	Popup {
		id: popup
		objectName: "accountPopup"
		parent: mainItem
		x: mainItem.width - width
		y: mainItem.height + Utils.getSizeWithScreenRatio(4)
		width: Utils.getSizeWithScreenRatio(420)
		padding: Utils.getSizeWithScreenRatio(20)
		// Escape is the menu's own (closeByKeyboard): the keyboard goes back to the switcher.
		closePolicy: Control.Popup.CloseOnPressOutsideParent
		onAboutToShow: mainItem.popupContentMade = true

		contentItem: Loader {
			id: popupContent
			active: mainItem.popupContentMade
			sourceComponent: popupContentComponent
		}
	}

	Component {
		id: popupContentComponent
		ColumnLayout {
			readonly property alias accountList: accountList
			spacing: Utils.getSizeWithScreenRatio(12)

			// The entries below the account list, those shown, in walking order.
			function entries() {
				const shown = addAccountButton.visible ? [addAccountButton] : []
				return presenceSection.visible ? shown.concat(presenceSection.entries()) : shown
			}

			// What an entry leaves: the walk between the entries and the way out.
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Escape) {
					mainItem.closeByKeyboard()
					event.accepted = true
				} else if (event.key === Qt.Key_Down || event.key === Qt.Key_Tab) {
					event.accepted = mainItem.focusEntry(1)
				} else if (event.key === Qt.Key_Up || event.key === Qt.Key_Backtab) {
					event.accepted = mainItem.focusEntry(-1)
				}
			}

			ListView {
				id: accountList
				objectName: "accountList"
				Layout.fillWidth: true
				Layout.preferredHeight: Math.min(contentHeight, Utils.getSizeWithScreenRatio(300))
				clip: true
				spacing: Utils.getSizeWithScreenRatio(8)
				// Up and Down walk all the menu's entries, not only the rows.
				keyNavigationEnabled: false
				model: mainItem.accountProxy
				delegate: Control.AbstractButton {
					id: row
					required property var model
					readonly property AccountGui account: model["$modelData"]
					readonly property var rowCore: account ? account.core : null
					readonly property bool isDefault: !!rowCore && rowCore.isDefaultAccount
					readonly property Item manageButton: manageButton
					readonly property bool failed: !!rowCore
					                              && rowCore.registrationState === KestrovaEnums.RegistrationState.Failed
					objectName: "accountRow"
					width: accountList.width
					hoverEnabled: true
					padding: Utils.getSizeWithScreenRatio(6)
					Accessible.name: rowCore ? rowCore.displayName : ""
					// Another account becomes the default one; the list stays open.
					onClicked: if (rowCore && !isDefault) rowCore.lSetDefaultAccount()
					Keys.onReturnPressed: clicked()
					Keys.onEnterPressed: clicked()

					background: Rectangle {
						radius: Utils.getSizeWithScreenRatio(8)
						color: row.hovered || row.activeFocus ? DefaultStyle.main2_100 : "transparent"
						border.color: DefaultStyle.main2_900
						border.width: row.visualFocus ? Utils.getSizeWithScreenRatio(2) : 0
					}
					contentItem: RowLayout {
						spacing: Utils.getSizeWithScreenRatio(10)
						AccountAvatar {
							account: row.account
						}
						ColumnLayout {
							Layout.fillWidth: true
							spacing: Utils.getSizeWithScreenRatio(2)
							Text {
								objectName: "accountName"
								Layout.fillWidth: true
								text: row.rowCore ? row.rowCore.displayName : ""
								elide: Text.ElideRight
								font.pixelSize: Typography.p2.pixelSize
								font.weight: Typography.p2.weight
								color: DefaultStyle.main2_800
							}
							Text {
								objectName: "accountAddress"
								Layout.fillWidth: true
								text: !row.rowCore ? "" : SettingsCpp.hideSipAddresses
								                          ? UtilsCpp.getUsername(row.rowCore.identityAddress)
								                          : row.rowCore.identityAddress
								elide: Text.ElideRight
								font.pixelSize: Typography.p3.pixelSize
								font.weight: Typography.p3.weight
								color: DefaultStyle.main2_500_main
							}
							RowLayout {
								spacing: Utils.getSizeWithScreenRatio(4)
								EffectImage {
									objectName: "registrationIcon"
									// No slot without an icon ("Connected" has none): the text lines up with the name.
									visible: String(imageSource).length > 0
									Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
									Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
									imageSource: row.rowCore ? row.rowCore.registrationIcon : ""
									colorizationColor: row.rowCore ? row.rowCore.registrationColor : "transparent"
								}
								Text {
									objectName: "registrationState"
									text: row.rowCore ? row.rowCore.humaneReadableRegistrationState : ""
									font.pixelSize: Typography.p3.pixelSize
									font.weight: row.failed ? Font.Bold : Typography.p3.weight
									color: row.rowCore ? row.rowCore.registrationColor : DefaultStyle.main2_500_main
								}
							}
							Text {
								objectName: "registrationFailure"
								Layout.fillWidth: true
								visible: text.length > 0
								text: row.rowCore ? row.rowCore.registrationFailure : ""
								textFormat: Text.PlainText
								elide: Text.ElideRight
								font.pixelSize: Typography.p3.pixelSize
								font.weight: Typography.p3.weight
								color: DefaultStyle.danger_500_main
							}
						}
						EffectImage {
							objectName: "defaultMark"
							visible: row.isDefault
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
							imageSource: AppIcons.check
							colorizationColor: DefaultStyle.main1_500_main
							Accessible.name: qsTr("account_switcher_default_account")
						}
						IconButton {
							id: manageButton
							objectName: "manageAccountButton"
							visible: !SettingsCpp.hideAccountSettings
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
							icon.source: AppIcons.settings
							icon.width: Utils.getSizeWithScreenRatio(20)
							icon.height: Utils.getSizeWithScreenRatio(20)
							style: ButtonStyle.noBackground
							Accessible.name: qsTr("account_switcher_manage_account")
							onClicked: {
								popup.close()
								mainItem.manageAccountRequested(row.account)
							}
							// Its style has no background to show the focus by: the rows' ring shows where the keyboard is.
							FocusRing {
								objectName: "manageAccountFocusRing"
								visible: manageButton.visualFocus
							}
						}
					}
				}
			}

			HorizontalBar {
				objectName: "addAccountBar"
				Layout.fillWidth: true
				visible: mainItem.canAddAccount
				color: DefaultStyle.main2_300
			}
			IconLabelButton {
				id: addAccountButton
				objectName: "addAccountButton"
				Layout.fillWidth: true
				visible: mainItem.canAddAccount
				icon.source: AppIcons.plusCircle
				//: "Add an account"
				text: qsTr("drawer_menu_add_account")
				style: ButtonStyle.noBackground
				onClicked: {
					popup.close()
					mainItem.addAccountRequested()
				}
			}

			Rectangle {
				Layout.fillWidth: true
				Layout.preferredHeight: 1
				color: DefaultStyle.main2_200
				visible: !!mainItem.core
			}

			AccountPresenceSection {
				id: presenceSection
				Layout.fillWidth: true
				visible: !!mainItem.core
				core: mainItem.core
				popup: mainItem.popup
			}
		}
	}
}
