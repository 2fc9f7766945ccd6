import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The Contacts tab: the picker and its search bar on the left; on the right one stack holding the details of the
// selected contact, with the editor pushed over them (or alone, for a new contact with nothing selected).
AbstractMainPage {
	id: mainItem
	objectName: "contactPage"

	readonly property bool leftPanelEnabled: !mainItem._editorCurrent
	property FriendGui selectedContact: null
	property string initialFriendToDisplay: ""
	readonly property alias contactList: contactList
	readonly property alias searchBar: searchBar
	readonly property alias createContactButton: createContactButton

	// The growth benchmark reads this line: the frame that first shows rows of the list.
	property bool _firstRowsShown: false
	Connections {
		target: mainItem.Window.window
		enabled: !mainItem._firstRowsShown && contactList.count > 0
		function onFrameSwapped() {
			mainItem._firstRowsShown = true
			console.info("First rows of the contacts")
		}
	}
	// The two dialogs are made when first asked for (null until then): most sessions never open them, and an idle
	// window should not hold them.
	readonly property Dialog verifyDevicePopup: verifyDeviceLoader.item as Dialog
	readonly property Dialog trustInfoDialog: trustInfoLoader.item as Dialog
	readonly property bool _editorCurrent: !!mainItem.rightPanelStackView.currentItem
	                                       && mainItem.rightPanelStackView.currentItem.objectName === "contactEdition"

	//: "Add a contact"
	noItemButtonText: qsTr("contacts_add")
	//: "No contact at the moment"
	emptyListText: qsTr("contacts_list_empty")
	newItemIconSource: AppIcons.plusCircle
	// Not while the list loads: its busy indicator says so, and a store with contacts is not empty meanwhile.
	showDefaultItem: mainItem.rightPanelStackView.depth === 0 && !contactList.haveContacts && !contactList.loading
	                 && searchBar.text.length === 0
	onNoItemButtonPressed: mainItem.createContact("", "")

	onSelectedContactChanged: {
		console.debug("selected contact changed, go to contact details")
		if (!mainItem._editorCurrent)
			mainItem.goToContactDetails()
	}
	onInitialFriendToDisplayChanged: mainItem._selectPending()
	// Hidden under a settings or account page: nothing selected, and an open editor given up unsaved.
	onVisibleChanged: {
		if (mainItem.visible)
			return
		mainItem._dropEditors()
		mainItem.rightPanelStackView.clear()
		contactList.resetSelections()
	}

	function _selectPending() {
		const address = mainItem.initialFriendToDisplay
		if (address.length === 0)
			return
		if (contactList.selectContact(address) !== -1)
			mainItem.initialFriendToDisplay = ""
		else
			console.warn("Abstract not selected yet: " + address)
	}
	// An existing contact's mirror is shared with every view of it: its unsaved edits are reloaded away.
	function _dropEditors() {
		for (let i = 0; i < mainItem.rightPanelStackView.depth; ++i) {
			const item = mainItem.rightPanelStackView.get(i, Control.StackView.DontLoad)
			if (item && item.objectName === "contactEdition" && item.contact && item.contact.core
			    && !item.contact.core.isSaved)
				item.contact.core.undo()
		}
	}

	function goToContactDetails() {
		if (!mainItem.selectedContact) {
			mainItem.rightPanelStackView.clear()
			return
		}
		const bottom = mainItem.rightPanelStackView.depth > 0 ? mainItem.rightPanelStackView.get(0, Control.StackView.DontLoad) : null
		if (bottom && bottom.objectName === "contactDetail") {
			mainItem.rightPanelStackView.pop(bottom, Control.StackView.Immediate)
			return
		}
		const component = mainItem._detailComponent()
		if (!component)
			return
		let detail = null
		if (mainItem.rightPanelStackView.depth > 0) {
			detail = mainItem.rightPanelStackView.replace(null, component, {page: mainItem}, Control.StackView.Immediate)
			mainItem.rightPanelStackView.pop(mainItem.rightPanelStackView.get(0), Control.StackView.Immediate)
		} else {
			detail = mainItem.rightPanelStackView.push(component, {page: mainItem}, Control.StackView.Immediate)
		}
		if (!detail)
			return
		detail.width = Qt.binding(() => mainItem.rightPanelStackView.width)
		detail.height = Qt.binding(() => mainItem.rightPanelStackView.height)
	}
	// The details are compiled when a contact is first selected: an idle tab with nothing selected holds neither
	// their file nor what it uses.
	property Component _detailComponentMade: null
	function _detailComponent(): Component {
		if (!mainItem._detailComponentMade) {
			const component = Qt.createComponent("ContactDetail.qml")
			if (component.status !== Component.Ready) {
				console.error("The contact details cannot be made:", component.errorString())
				return null
			}
			mainItem._detailComponentMade = component
		}
		return mainItem._detailComponentMade
	}
	function createContact(name, address) {
		const friend = friendComponent.createObject(mainItem)
		friend.core.givenName = UtilsCpp.getGivenNameFromFullName(name)
		friend.core.familyName = UtilsCpp.getFamilyNameFromFullName(name)
		friend.core.appendAddress(address)
		if (mainItem._editorCurrent)
			return
		mainItem._pushEditor({
			contact: friend,
			//: "New contact"
			title: qsTr("contact_new_title"),
			//: "Create"
			saveButtonText: qsTr("create")
		})
	}
	function editContact(friendGui) {
		mainItem._pushEditor({
			contact: friendGui,
			//: "Edit contact"
			title: qsTr("contact_edit_title"),
			//: "Save"
			saveButtonText: qsTr("save")
		})
	}
	// The editor is compiled when a contact is first edited or made: its file and what it uses (the picture's file
	// dialog among them) stay out of the tab's loading.
	property Component _editorComponent: null
	function _pushEditor(properties) {
		if (!mainItem._editorComponent) {
			const component = Qt.createComponent("../../Form/Contact/ContactEdition.qml")
			if (component.status !== Component.Ready) {
				console.error("The contact editor cannot be made:", component.errorString())
				return
			}
			mainItem._editorComponent = component
		}
		properties.objectName = "contactEdition"
		const editor = mainItem.rightPanelStackView.push(mainItem._editorComponent, properties,
		                                                 Control.StackView.Immediate)
		if (!editor)
			return
		editor.width = Qt.binding(() => mainItem.rightPanelStackView.width)
		editor.height = Qt.binding(() => mainItem.rightPanelStackView.height)
		editor.closeEdition.connect(redirectAddress => {
			const byKeyboard = editor.closedByKeyboard
			mainItem.goToContactDetails()
			if (redirectAddress && String(redirectAddress).length > 0)
				mainItem.initialFriendToDisplay = String(redirectAddress)
			// Once a question asked on the way has closed too.
			Qt.callLater(mainItem._keyboardAfterEditor, byKeyboard)
		})
	}
	// The focus went with the editor (or with the question it asked): the list's plus button takes it, ringed when
	// the keys closed the editor. Focus that something shown since took stays there.
	function _keyboardAfterEditor(byKeyboard) {
		const focused = mainItem.Window.activeFocusItem
		if (focused && focused !== mainItem.Window.contentItem && focused !== mainItem.rightPanelStackView
		        && focused.visible)
			return
		const button = mainItem.createContactButton
		if (!button.visible)
			return
		button.forceActiveFocus(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
	}
	function deleteContact(contact) {
		if (!contact || !contact.core)
			return
		const core = contact.core
		const window = UtilsCpp.getMainWindow()
		if (!window)
			return
		//: "Delete %1?"
		window.showConfirmationLambdaPopup(qsTr("contact_dialog_delete_title").arg(core.fullName),
		                                   //: "This contact will be permanently deleted."
		                                   qsTr("contact_dialog_delete_message"), "", function (confirmed) {
			if (!confirmed)
				return
			const name = core.fullName
			// Told once the store no longer holds it; a refusal there is the mirror's own error toast.
			function onRemoved() {
				core.removed.disconnect(onRemoved)
				//: "Contact deleted"
				UtilsCpp.showInformationPopup(qsTr("contact_deleted_toast"),
				                              //: "%1 has been deleted"
				                              qsTr("contact_deleted_message").arg(name), true)
			}
			core.removed.connect(onRemoved)
			core.remove()
			contactList.resetSelections()
		})
	}

	// The verify popup, made on the first verification.
	function verifyDevicePopupNow(): Dialog {
		verifyDeviceLoader.active = true
		return verifyDeviceLoader.item as Dialog
	}

	// The trust level's help, made when first shown.
	function trustInfoDialogNow(): Dialog {
		trustInfoLoader.active = true
		return trustInfoLoader.item as Dialog
	}

	Component {
		id: friendComponent
		FriendGui {}
	}

	Connections {
		target: contactList
		function onHighlightedContactChanged() {
			mainItem.selectedContact = contactList.highlightedContact
		}
		function onContactDeletionRequested(contact) {
			mainItem.deleteContact(contact)
		}
		function onLoadingChanged() {
			if (!contactList.loading && mainItem.initialFriendToDisplay.length > 0)
				Qt.callLater(mainItem._selectPending)
		}
	}

	leftPanelContent: FocusScope {
		id: leftPanel
		objectName: "contactsLeftPanel"
		anchors.fill: parent

		RowLayout {
			id: titleRow
			anchors.top: parent.top
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(39)
			spacing: Utils.getSizeWithScreenRatio(16)
			Text {
				objectName: "contactsTitle"
				Layout.fillWidth: true
				//: "Contacts"
				text: qsTr("bottom_navigation_contacts_label")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.h2.pixelSize
				font.weight: Typography.h2.weight
			}
			Button {
				id: createContactButton
				objectName: "createContactButton"
				visible: !mainItem._editorCurrent
				style: ButtonStyle.noBackground
				icon.source: AppIcons.plusCircle
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(28)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
				icon.width: Utils.getSizeWithScreenRatio(28)
				icon.height: Utils.getSizeWithScreenRatio(28)
				//: "Create new contact"
				Accessible.name: qsTr("create_contact_accessible_name")
				onClicked: mainItem.createContact("", "")
				KeyNavigation.down: searchBar
			}
		}
		ColumnLayout {
			anchors.top: titleRow.bottom
			anchors.bottom: parent.bottom
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
			spacing: Utils.getSizeWithScreenRatio(38)
			enabled: mainItem.leftPanelEnabled

			SearchBar {
				id: searchBar
				objectName: "contactSearchBar"
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(18)
				Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
				visible: contactList.haveContacts || searchBar.text.length > 0
				//: "Find contact"
				placeholderText: qsTr("search_bar_look_for_contact_text")
				KeyNavigation.up: createContactButton
				Keys.onDownPressed: event => {
					contactList.enterFromAbove(Qt.TabFocusReason)
					event.accepted = true
				}
			}
			ColumnLayout {
				Layout.fillWidth: true
				Layout.fillHeight: true
				spacing: Utils.getSizeWithScreenRatio(15)
				Text {
					objectName: "emptyListLabel"
					Layout.alignment: Qt.AlignHCenter
					Layout.topMargin: Utils.getSizeWithScreenRatio(137)
					visible: !contactList.loading && !contactList.haveContacts
					text: searchBar.text.length > 0
					      //: "No result…"
					      ? qsTr("list_filter_no_result_found")
					      //: "No contact at the moment"
					      : qsTr("contact_list_empty")
					font.pixelSize: Typography.h4.pixelSize
					font.weight: Typography.h4.weight
				}
				AllContactListView {
					id: contactList
					objectName: "contactList"
					Layout.fillWidth: true
					Layout.fillHeight: true
					Layout.rightMargin: Utils.getSizeWithScreenRatio(8)
					searchBarText: searchBar.text
					hideSuggestions: true
					sourceFlags: KestrovaEnums.MagicSearchSource.Friends | KestrovaEnums.MagicSearchSource.FavoriteFriends
					             | KestrovaEnums.MagicSearchSource.LdapServers
					             | KestrovaEnums.MagicSearchSource.RemoteCardDAV
				}
			}
		}
	}

	// Before a device's verification call. A file of its own: its check box's types are compiled with it, not with
	// the page.
	Loader {
		id: verifyDeviceLoader
		active: false
		source: "ContactVerifyDevicePopup.qml"
		onLoaded: verifyDeviceLoader.item.parent = mainItem
	}

	// What the trust level means: an unverified contact turning into a trusted one.
	Loader {
		id: trustInfoLoader
		active: false
		sourceComponent: Dialog {
			id: trustDialog
			objectName: "trustInfoDialog"
			parent: mainItem
			width: Utils.getSizeWithScreenRatio(637)
			//: "Trust level"
			title: qsTr("contact_dialog_devices_trust_help_title")
			//: "Verify your contact's devices to confirm that your communications will be secure and uncompromised. When all are verified, you will reach the maximum trust level."
			text: qsTr("contact_dialog_devices_trust_help_message")
			content: RowLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(50)
				Avatar {
					objectName: "untrustedSample"
					displayNameVal: "A C"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				}
				EffectImage {
					imageSource: AppIcons.arrowRight
					colorizationColor: DefaultStyle.main2_600
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				}
				Avatar {
					objectName: "trustedSample"
					displayNameVal: "A C"
					secured: true
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				}
			}
			buttons: Button {
				objectName: "trustInfoOkButton"
				style: ButtonStyle.main
				leftPadding: Utils.getSizeWithScreenRatio(30)
				rightPadding: Utils.getSizeWithScreenRatio(30)
				//: "Ok"
				text: qsTr("dialog_ok")
				onClicked: trustDialog.close()
			}
		}
	}
}
