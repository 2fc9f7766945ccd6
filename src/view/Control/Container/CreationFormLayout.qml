import QtQuick
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The form that picks the other party of a new call or conversation: the holder's own items, a contact search
// with the holder's numeric pad, a button that asks for a group, and the contacts. It starts nothing itself.
FocusScope {
	id: mainItem

	property color searchBarColor: DefaultStyle.grey_100
	property color searchBarBorderColor: "transparent"
	property alias searchBar: searchBar
	property string startGroupButtonText: ""
	property bool startGroupButtonVisible: true
	property NumericPadPopup numPadPopup: null
	property alias topContent: topLayout.data
	property bool topLayoutVisible: topLayout.children.length > 0
	property int searchBarRightMaring: Utils.getSizeWithScreenRatio(39)
	// A contact reached at this address's party alone is not offered.
	property string hiddenContactParty: ""
	// Why the list offers nothing for what was typed, shown above it; empty: nothing to say.
	property string searchNote: ""
	// Return in the search bar picks the contact the list offers, as a click on it would, instead of reporting
	// the text.
	property bool returnPicksContact: false
	// The list shows the results of the search bar's settled text, and they offer no contact.
	readonly property bool offersNoContact: !contactList.loading && contactList.count === 0
	                                        && searchBar.textField.text === searchBar.text

	signal groupCreationRequested()
	signal contactClicked(FriendGui contact)
	// Enter or Return in the search bar with text typed (the open pad takes them itself): what was typed.
	signal searchValidated(string text)

	clip: true

	// Return before the search has settled or answered picks from its results once they are in. False: nothing
	// to pick, the key is the window's.
	property bool _pickPending: false
	function pickOfferedContact() {
		searchBar.textField.commit()
		mainItem._pickPending = contactList.loading
		if (mainItem._pickPending)
			return true
		const contact = contactList.offeredContact()
		if (contact)
			mainItem.contactClicked(contact)
		return contact !== null
	}
	Connections {
		target: contactList
		function onLoadingChanged() {
			if (!contactList.loading && mainItem._pickPending)
				mainItem.pickOfferedContact()
		}
	}
	Connections {
		target: searchBar.textField
		// Typing on asks for another search: Return's pick was for the text it saw.
		function onTextChanged() {
			mainItem._pickPending = false
		}
	}
	function _validateSearch(event) {
		if (mainItem.returnPicksContact) {
			event.accepted = mainItem.pickOfferedContact()
			return
		}
		const typed = searchBar.textField.text.trim()
		event.accepted = typed.length > 0
		if (typed.length > 0)
			mainItem.searchValidated(typed)
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: Utils.getSizeWithScreenRatio(22)

		ColumnLayout {
			id: topLayout
			objectName: "topLayout"
			Layout.fillWidth: true
			visible: mainItem.topLayoutVisible
			spacing: Utils.getSizeWithScreenRatio(18)
		}

		ColumnLayout {
			id: searchColumn
			objectName: "searchColumn"
			Layout.fillWidth: true
			Layout.fillHeight: true
			spacing: Utils.getSizeWithScreenRatio(38)
			// A page that leaves the form never leaves its pad open.
			onVisibleChanged: if (!visible && mainItem.numPadPopup) mainItem.numPadPopup.close()

			SearchBar {
				id: searchBar
				objectName: "searchBar"
				Layout.alignment: Qt.AlignTop
				Layout.fillWidth: true
				Layout.rightMargin: mainItem.searchBarRightMaring
				focus: true
				color: mainItem.searchBarColor
				borderColor: mainItem.searchBarBorderColor
				placeholderText: qsTr("search_bar_look_for_contact_text")
				numericPadPopup: mainItem.numPadPopup
				Keys.onReturnPressed: event => mainItem._validateSearch(event)
				Keys.onEnterPressed: event => mainItem._validateSearch(event)
				Keys.onDownPressed: event => {
					if (startGroupButton.visible)
						startGroupButton.forceActiveFocus(Qt.TabFocusReason)
					else
						contactList.enterFromAbove(Qt.TabFocusReason)
					event.accepted = true
				}
			}

			ColumnLayout {
				Layout.fillWidth: true
				Layout.fillHeight: true
				spacing: Utils.getSizeWithScreenRatio(32)

				Button {
					id: startGroupButton
					objectName: "startGroupButton"
					visible: mainItem.startGroupButtonVisible
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(320)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(44)
					Layout.alignment: Qt.AlignLeft
					padding: 0
					Accessible.name: mainItem.startGroupButtonText
					KeyNavigation.up: searchBar
					Keys.onDownPressed: event => {
						contactList.enterFromAbove(Qt.TabFocusReason)
						event.accepted = true
					}
					onClicked: mainItem.groupCreationRequested()

					background: Rectangle {
						objectName: "startGroupBackground"
						anchors.fill: parent
						radius: height / 2
						gradient: Gradient {
							orientation: Gradient.Horizontal
							GradientStop { position: 0.0; color: DefaultStyle.main2_100 }
							GradientStop { position: 1.0; color: DefaultStyle.grey_0 }
						}
						border.color: DefaultStyle.main2_900
						border.width: startGroupButton.keyboardFocus ? Utils.getSizeWithScreenRatio(3) : 0
					}
					contentItem: RowLayout {
						spacing: Utils.getSizeWithScreenRatio(16)
						Rectangle {
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(44)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(44)
							radius: width / 2
							color: DefaultStyle.main1_500_main
							EffectImage {
								anchors.centerIn: parent
								width: Utils.getSizeWithScreenRatio(24)
								height: Utils.getSizeWithScreenRatio(24)
								imageSource: AppIcons.usersThreeFilled
								imageWidth: Utils.getSizeWithScreenRatio(24)
								imageHeight: Utils.getSizeWithScreenRatio(24)
								fillMode: Image.PreserveAspectFit
								colorizationColor: DefaultStyle.grey_0
							}
						}
						Text {
							objectName: "startGroupLabel"
							text: mainItem.startGroupButtonText
							color: DefaultStyle.grey_1000
							font.pixelSize: Typography.h4.pixelSize
							font.weight: Typography.h4.weight
						}
						Item {
							Layout.fillWidth: true
						}
						EffectImage {
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
							imageSource: AppIcons.rightArrow
							imageWidth: Utils.getSizeWithScreenRatio(24)
							imageHeight: Utils.getSizeWithScreenRatio(24)
							colorizationColor: DefaultStyle.main2_500_main
						}
					}
				}

				Text {
					objectName: "searchNote"
					Layout.fillWidth: true
					Layout.rightMargin: mainItem.searchBarRightMaring
					visible: mainItem.searchNote.length > 0
					text: mainItem.searchNote
					wrapMode: Text.Wrap
					color: DefaultStyle.main2_500_main
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
				}

				AllContactListView {
					id: contactList
					objectName: "contactList"
					Layout.fillWidth: true
					Layout.fillHeight: true
					showContactMenu: false
					searchBarText: searchBar.text
					hiddenParty: mainItem.hiddenContactParty
					onContactSelected: contact => mainItem.contactClicked(contact)
				}
			}
		}
	}
}
