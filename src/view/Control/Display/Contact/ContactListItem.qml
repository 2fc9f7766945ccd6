import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One contact of a contact list: the letter of its group, its avatar, its name and the address the search text
// picked, with that text in bold; a check mark in multi-selection, call, video and message buttons, and a menu
// to star, share or delete. The list holding it owns the highlight, the hover and the letter groups.
FocusScope {
	id: mainItem

	property var searchResultItem
	property bool showInitials: true
	property bool showDefaultAddress: true
	property bool showDisplayName: true
	property bool showActions: false
	property bool showContactMenu: true
	property string highlightText: ""
	readonly property var _core: mainItem.searchResultItem ? mainItem.searchResultItem.core : null
	// The address the row shows and acts on: the first of the contact's addresses holding the search text (same
	// letter case), else the default one.
	property string addressFromFilter: mainItem._core
	                                   ? UtilsCpp.getAddressToDisplay(mainItem._core.addresses, mainItem.highlightText,
	                                                                  mainItem._core.defaultAddress)
	                                   : ""
	property bool displayNameCapitalization: true
	property bool selectionEnabled: true
	property bool multiSelectionEnabled: false
	property var selectedContacts: []
	property bool isSelected: false
	property bool isLastHovered: false
	property var previousInitial
	property real itemsRightMargin: Utils.getSizeWithScreenRatio(39)
	property var displayName: mainItem._core ? mainItem._core.fullName : ""
	property var initial: mainItem.initialOf(mainItem.displayName)
	// The letter a name is grouped under, also for the row above, which a list need not make. Read in C++: the
	// script engine's lower-casing ignores the locale it is given.
	function initialOf(name) {
		return name ? UtilsCpp.letterOf(name, AppCpp.localeAsString) : ""
	}
	readonly property string _shownAddress: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(mainItem.addressFromFilter)
	                                                                     : mainItem.addressFromFilter
	readonly property bool _writable: mainItem._core !== null && mainItem._core.isStored && !mainItem._core.readOnly
	readonly property bool _selectionMarked: mainItem.multiSelectionEnabled && mainItem.selectedContacts
	                                         && mainItem.selectedContacts.indexOf(mainItem.addressFromFilter) !== -1
	// The menu button while it exists (see openContactMenu).
	readonly property var friendPopup: actionsArea.menu

	signal clicked(var mouse)
	// The pointer going down anywhere on the row, its buttons included, whether a click follows or not (a drag
	// of the list, a press held). The row area passes its mouse event, a button none.
	signal pressed(var mouse)
	signal contactDeletionRequested(FriendGui contact)
	signal containsMouseChanged(bool containsMouse)

	// A row hidden by its holder (a section that shows once its rows are in) keeps its height: at no height, a
	// list would make all its rows at once.
	implicitHeight: mainItem.visible || (mainItem.parent !== null && !mainItem.parent.visible)
	                ? Utils.getSizeWithScreenRatio(56) : 0
	Accessible.name: mainItem.displayName

	function _shareVCard() {
		const core = mainItem._core
		if (!core)
			return
		const vcard = core.getVCard()
		const path = UtilsCpp.createVCardFile(core.givenName + core.familyName, vcard)
		if (path.length === 0)
			//: "Error"
			mainWindow.showInformationPopup(qsTr("information_popup_error_title"),
			                                //: "VCard creation failed"
			                                qsTr("information_popup_vcard_creation_error"), false)
		else
			//: "VCard created"
			mainWindow.showInformationPopup(qsTr("information_popup_vcard_creation_title"),
			                                //: "VCard has been saved in %1"
			                                qsTr("information_popup_vcard_creation_success").arg(path), true)
		//: "Share contact"
		UtilsCpp.shareByEmail(qsTr("contact_sharing_email_title"), vcard, path)
	}

	MouseArea {
		id: contactArea
		objectName: "contactArea"
		anchors.fill: parent
		enabled: mainItem.selectionEnabled
		hoverEnabled: mainItem.selectionEnabled
		acceptedButtons: Qt.AllButtons
		focus: !mainItem.showActions
		onContainsMouseChanged: mainItem.containsMouseChanged(containsMouse)
		onPressed: mouse => mainItem.pressed(mouse)
		onClicked: mouse => {
			contactArea.forceActiveFocus()
			if (mouse.button === Qt.RightButton && mainItem.showContactMenu)
				mainItem.openContactMenu()
			else
				mainItem.clicked(mouse)
		}
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
				contactArea.forceActiveFocus()
				mainItem.clicked(null)
				event.accepted = true
			}
		}

		Text {
			id: initialText
			objectName: "initialText"
			visible: mainItem.showInitials
			anchors.left: parent.left
			anchors.verticalCenter: parent.verticalCenter
			width: Utils.getSizeWithScreenRatio(20)
			opacity: mainItem.previousInitial !== mainItem.initial ? 1 : 0
			text: mainItem.initial
			font.pixelSize: Utils.getSizeWithScreenRatio(20)
			// A letter wider than the column (an emoji) is drawn smaller rather than cut to an ellipsis.
			fontSizeMode: Text.HorizontalFit
			minimumPixelSize: Utils.getSizeWithScreenRatio(10)
			font.weight: 500
			font.capitalization: Font.AllUppercase
			color: DefaultStyle.main2_400
		}

		Rectangle {
			id: highlight
			objectName: "highlight"
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(8)
			opacity: 0.7
			color: mainItem.isSelected ? DefaultStyle.main2_200 : DefaultStyle.main2_100
			visible: mainItem.isLastHovered || mainItem.isSelected || (actionsArea.menu !== null && actionsArea.menu.hovered)
		}

		// Placed by hand, not by layouts: a row's layouts made it lay its texts out twice, once at their own
		// width and again at the one they were given, and a list makes a screenful of rows in one frame.
		Item {
			id: contents
			objectName: "contents"
			anchors.left: initialText.visible ? initialText.right : parent.left
			anchors.right: parent.right
			anchors.rightMargin: mainItem.itemsRightMargin
			anchors.top: parent.top
			anchors.bottom: parent.bottom
			readonly property real spacing: Utils.getSizeWithScreenRatio(16)

			Avatar {
				id: avatar
				objectName: "avatar"
				x: Utils.getSizeWithScreenRatio(5)
				y: Math.round((contents.height - height) / 2)
				width: Utils.getSizeWithScreenRatio(45)
				height: Utils.getSizeWithScreenRatio(45)
				contact: mainItem.searchResultItem ? mainItem.searchResultItem : null
				shadowEnabled: false
			}
			Item {
				id: texts
				x: avatar.x + avatar.width + contents.spacing
				// What the avatar and the buttons at the right leave.
				width: Math.max(0, (actionsArea.visible ? actionsArea.x - contents.spacing : contents.width) - texts.x)
				height: (nameText.visible ? nameText.height : 0)
				        + (addressText.visible ? Utils.getSizeWithScreenRatio(2) + addressText.height : 0)
				y: Math.round((contents.height - height) / 2)
				Text {
					id: nameText
					objectName: "nameText"
					width: texts.width
					visible: mainItem.showDisplayName
					maximumLineCount: 1
					wrapMode: Text.NoWrap
					elide: Text.ElideRight
					textFormat: Text.StyledText
					text: UtilsCpp.boldTextPart(mainItem.displayName, mainItem.highlightText)
					font.pixelSize: mainItem.showDefaultAddress ? Typography.h4.pixelSize : Typography.p1.pixelSize
					font.weight: mainItem.showDefaultAddress ? Typography.h4.weight : Typography.p1.weight
					font.capitalization: mainItem.displayNameCapitalization ? Font.Capitalize : Font.MixedCase
				}
				Text {
					id: addressText
					objectName: "addressText"
					width: texts.width
					y: (nameText.visible ? nameText.height : 0) + Utils.getSizeWithScreenRatio(2)
					visible: mainItem.showDefaultAddress
					maximumLineCount: 1
					wrapMode: Text.NoWrap
					elide: Text.ElideRight
					textFormat: Text.StyledText
					text: UtilsCpp.boldTextPart(mainItem._shownAddress, mainItem.highlightText)
					font.pixelSize: Utils.getSizeWithScreenRatio(12)
					font.weight: 300
				}
			}
			// What a row may hold at its right, made only when the row shows it: a list lays out thousands of
			// rows, and most never show their menu or their buttons; a picker that offers none makes none of it.
			Loader {
				id: actionsArea
				objectName: "actionsArea"
				readonly property bool shown: mainItem.showActions || mainItem.showContactMenu
				                              || mainItem.multiSelectionEnabled
				// The menu button while it exists (see openContactMenu).
				readonly property var menu: actionsArea.item ? actionsArea.item.menu : null
				active: shown
				visible: shown
				enabled: shown
				focus: mainItem.showActions
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(5)
				y: Math.round((contents.height - height) / 2)
				sourceComponent: RowLayout {
					readonly property var menu: menuLoader.item
					spacing: Utils.getSizeWithScreenRatio(16)

					Loader {
						active: mainItem._selectionMarked
						visible: active
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						sourceComponent: EffectImage {
							objectName: "selectionMark"
							imageSource: AppIcons.check
							imageWidth: Utils.getSizeWithScreenRatio(24)
							imageHeight: Utils.getSizeWithScreenRatio(24)
							colorizationColor: DefaultStyle.main1_500_main
						}
					}
					Loader {
						id: actionButtons
						active: mainItem.showActions
						visible: active
						focus: mainItem.showActions
						sourceComponent: actionButtonsComponent
					}
					Loader {
						id: menuLoader
						readonly property bool shown: mainItem.showContactMenu
						                              && (contactArea.containsMouse || mainItem.isLastHovered
						                                  || mainItem._menuWanted)
						active: shown
						visible: shown
						enabled: shown
						sourceComponent: menuComponent
					}
				}
			}
		}
	}

	// The menu asked for, or open: its button is kept.
	property bool _menuWanted: false
	function openContactMenu() {
		if (!mainItem.showContactMenu)
			return
		mainItem._menuWanted = true
		if (actionsArea.menu)
			actionsArea.menu.open()
	}

	Component {
		id: actionButtonsComponent
		RowLayout {
			objectName: "actionButtons"
			spacing: Utils.getSizeWithScreenRatio(10)
			IconButton {
				id: callButton
				objectName: "callButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.phone
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				radius: Utils.getSizeWithScreenRatio(40)
				style: ButtonStyle.grey
				focus: true
				KeyNavigation.right: videoCallButton.visible ? videoCallButton : chatButton.visible ? chatButton : null
				KeyNavigation.left: chatButton.visible ? chatButton : videoCallButton.visible ? videoCallButton : null
				onClicked: mainWindow.callStarter(mainItem.addressFromFilter, {})
				ContactListItemPressWatcher { row: mainItem }
			}
			IconButton {
				id: videoCallButton
				objectName: "videoCallButton"
				visible: SettingsCpp.videoEnabled
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.videoCamera
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				radius: Utils.getSizeWithScreenRatio(40)
				style: ButtonStyle.grey
				KeyNavigation.right: chatButton.visible ? chatButton : callButton
				KeyNavigation.left: callButton
				onClicked: mainWindow.callStarter(mainItem.addressFromFilter, {"localVideoEnabled": true})
				ContactListItemPressWatcher { row: mainItem }
			}
			IconButton {
				id: chatButton
				objectName: "chatButton"
				visible: !SettingsCpp.disableChatFeature
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.chatTeardropText
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				radius: Utils.getSizeWithScreenRatio(40)
				style: ButtonStyle.grey
				KeyNavigation.right: callButton
				KeyNavigation.left: videoCallButton.visible ? videoCallButton : callButton
				onClicked: {
					console.debug("[ContactListItem] Open conversation")
					mainWindow.displayChatPage(mainItem.addressFromFilter)
				}
				ContactListItemPressWatcher { row: mainItem }
			}
		}
	}

	Component {
		id: menuComponent
		ContactListItemMenu {
			row: mainItem
		}
	}
}
