import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import QtQuick.Dialogs
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The editor of a new or stored contact. It edits the contact's mirror in place: the mirror holds the changes
// until save() stores them or undo() reloads the stored contact, and the editor closes once it reports saved.
MainRightPanel {
	id: mainItem

	property FriendGui contact
	//: "Edit contact"
	property string title: qsTr("contact_editor_title")
	//: "Save"
	property string saveButtonText: qsTr("save")
	readonly property var _core: mainItem.contact ? mainItem.contact.core : null
	readonly property bool _hasPicture: !!mainItem._core && mainItem._core.pictureUri.length > 0
	readonly property alias saveDelay: saveDelay
	readonly property alias pictureDialog: pictureDialog
	property bool _closed: false

	signal closeEdition(var redirectAddress)

	// Opened, the editor takes what the user types into the first name. After the stack's own focus step: the
	// stack gives the focus to the editor itself once it is shown.
	Control.StackView.onActivated: Qt.callLater(mainItem._takeKeyboard)
	// Closed from the keyboard (Escape, or the close button's Return): the page then shows where the keys went.
	property bool closedByKeyboard: false
	// Escape from any of its fields does what the close button does: it asks before changes are lost.
	Keys.onEscapePressed: event => {
		event.accepted = true
		mainItem.closedByKeyboard = true
		mainItem.requestClose()
	}
	function _takeKeyboard() {
		if (mainItem.Control.StackView.status === Control.StackView.Active)
			mainItem.firstNameField.forceActiveFocus()
	}

	function _close(redirectAddress) {
		if (mainItem._closed)
			return
		mainItem._closed = true
		mainItem.closeEdition(redirectAddress)
	}
	function requestClose() {
		if (!mainItem._core || mainItem._core.isSaved) {
			mainItem._close("")
			return
		}
		const window = UtilsCpp.getMainWindow()
		if (!window)
			return
		//: "Changes will be discarded. Do you wish to continue?"
		window.showConfirmationLambdaPopup("", qsTr("contact_editor_dialog_cancel_change_message"), "",
		                                   function (confirmed) {
			if (!confirmed || mainItem._closed)
				return
			if (mainItem._core)
				mainItem._core.undo()
			mainItem._close("")
		})
	}
	// The checks read the mirror as it is once the field left for the button has committed.
	function _checkAndSave() {
		const core = mainItem._core
		if (!core)
			return
		if (core.givenName.length === 0 && core.organization.length === 0) {
			//: "Please enter a first name or a company name"
			mainItem.firstNameItem.errorMessage = qsTr("contact_editor_mandatory_first_name_or_company_not_filled")
			return
		}
		if (core.addresses.length === 0 && core.phoneNumbers.length === 0) {
			//: "Please enter a SIP address or phone number"
			mainItem.addressesErrorText.setText(qsTr("contact_editor_mandatory_address_or_number_not_filled"))
			return
		}
		core.save()
	}
	function pictureSelected(fileUrl) {
		const uri = UtilsCpp.createAvatar(fileUrl)
		if (uri.length > 0 && mainItem._core)
			mainItem._core.pictureUri = uri
	}

	Timer {
		id: saveDelay
		interval: 200
		onTriggered: mainItem._checkAndSave()
	}
	// The field being left commits on losing the focus to the button, before the delay runs out.
	Connections {
		target: contactLayout.button
		function onClicked() {
			contactLayout.button.forceActiveFocus()
			saveDelay.restart()
		}
	}
	Connections {
		target: mainItem._core
		function onIsSavedChanged() {
			if (mainItem._core && mainItem._core.isSaved)
				mainItem._close(mainItem._core.defaultFullAddress)
		}
	}
	FileDialog {
		id: pictureDialog
		objectName: "pictureDialog"
		fileMode: FileDialog.OpenFile
		currentFolder: UtilsCpp.getPicturesFolderUrl()
		onAccepted: mainItem.pictureSelected(pictureDialog.selectedFile)
	}

	headerContentItem: RowLayout {
		Text {
			objectName: "editorTitle"
			text: mainItem.title
			font.pixelSize: Utils.getSizeWithScreenRatio(20)
			font.weight: Typography.h4.weight
		}
		Item {
			Layout.fillWidth: true
		}
		Button {
			objectName: "closeButton"
			style: ButtonStyle.noBackground
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
			icon.source: AppIcons.closeX
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			//: "Close %1"
			Accessible.name: qsTr("close_accessible_name").arg(mainItem.title)
			onClicked: {
				mainItem.closedByKeyboard = keyboardFocus
				mainItem.requestClose()
			}
		}
	}

	content: ContactLayout {
		id: contactLayout
		anchors.fill: parent
		contact: mainItem.contact
		button.text: mainItem.saveButtonText
		button.KeyNavigation.up: formColumn.newPhoneField
		bannerContent: [
			IconLabelButton {
				id: addImageButton
				objectName: "addImageButton"
				visible: !mainItem._hasPicture
				style: mainItem.pictureButtonStyle
				icon.source: AppIcons.camera
				//: "Add an image"
				text: qsTr("contact_editor_add_image_label")
				textSize: Typography.h4.pixelSize
				textWeight: Typography.h4.weight
				KeyNavigation.down: mainItem.firstNameField
				onClicked: pictureDialog.open()
			},
			RowLayout {
				objectName: "pictureButtons"
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(32)
				visible: mainItem._hasPicture
				IconLabelButton {
					id: editImageButton
					objectName: "editImageButton"
					style: mainItem.pictureButtonStyle
					icon.source: AppIcons.pencil
					//: "Edit"
					text: qsTr("contact_details_edit")
					//: "Edit contact image"
					Accessible.name: qsTr("edit_contact_image_accessible_name")
					textSize: Typography.h4.pixelSize
					textWeight: Typography.h4.weight
					KeyNavigation.right: deleteImageButton
					KeyNavigation.down: mainItem.firstNameField
					onClicked: pictureDialog.open()
				}
				IconLabelButton {
					id: deleteImageButton
					objectName: "deleteImageButton"
					style: mainItem.pictureButtonStyle
					icon.source: AppIcons.trashCan
					//: "Delete"
					text: qsTr("contact_details_delete")
					//: "Delete contact image"
					Accessible.name: qsTr("delete_contact_image_accessible_name")
					textSize: Typography.h4.pixelSize
					textWeight: Typography.h4.weight
					KeyNavigation.left: editImageButton
					KeyNavigation.down: mainItem.firstNameField
					onClicked: {
						if (mainItem._core)
							mainItem._core.pictureUri = ""
					}
				}
			},
			Item {
				Layout.fillWidth: true
			}
		]
		content: Flickable {
			id: formArea
			objectName: "formArea"
			contentWidth: formColumn.width
			contentHeight: formColumn.height

			signal ensureVisibleRequested(Item item)

			function ensureVisible(item) {
				if (formArea.contentY >= item.y)
					formArea.contentY = item.y
				else if (formArea.contentY + formArea.height <= item.y + item.height)
					formArea.contentY = item.y + item.height - formArea.height
			}
			// The field the keyboard goes to is scrolled into view: in a low window the last ones lie below it.
			function _showFocused() {
				const item = Window.activeFocusItem
				if (item && Utils.isDescendant(item, formColumn))
					Utils.showInFlickable(formArea, formArea.contentItem, item)
			}
			// Also heard while the editor is torn down: no id in the handler.
			Window.onActiveFocusItemChanged: _showFocused()
			function connectOnce(signalToUse, callback) {
				function wrapper() {
					callback.apply(null, arguments)
					signalToUse.disconnect(wrapper)
				}
				signalToUse.connect(wrapper)
			}

			Control.ScrollBar.vertical: ScrollBar {
				policy: formArea.contentHeight > formArea.height ? Control.ScrollBar.AlwaysOn
				                                                 : Control.ScrollBar.AlwaysOff
			}
			MouseArea {
				width: formArea.width
				height: Math.max(formArea.height, formColumn.height)
				onClicked: formArea.forceActiveFocus()
			}

			ContactEditionFields {
				id: formColumn
				objectName: "formColumn"
				width: Math.min(formArea.width, Utils.getSizeWithScreenRatio(421))
				editor: mainItem
				formArea: formArea
				saveButton: contactLayout.button
				upFromFirstName: mainItem._hasPicture ? editImageButton : addImageButton
			}
		}
	}

	readonly property var pictureButtonStyle: ({
		color: ButtonStyle.noBackground.color,
		text: {normal: DefaultStyle.main2_700, hovered: DefaultStyle.main2_800, pressed: DefaultStyle.main2_900},
		image: {normal: DefaultStyle.main2_700, hovered: DefaultStyle.main2_800, pressed: DefaultStyle.main2_900},
		borderColor: ButtonStyle.noBackground.borderColor
	})
	readonly property alias firstNameItem: formColumn.firstNameItem
	readonly property alias addressesErrorText: formColumn.addressesErrorText
	readonly property alias firstNameField: formColumn.firstNameField
}
