import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// An administrator edits the whole participant list of a group at once; Apply sends it, Back drops the edits.
// The user's own address is neither preset nor sent: the list names the others, and the update would try to
// add the user.
Rectangle {
	id: mainItem

	property ChatGui chatGui: null
	signal done()

	readonly property var _core: mainItem.chatGui ? mainItem.chatGui.core : null

	// The participants but the user, whose own participant comes last.
	function _others() {
		const addresses = mainItem._core ? mainItem._core.participantsAddresses : []
		return addresses.slice(0, Math.max(0, addresses.length - 1))
	}
	function _preset() {
		participantsForm.selectedParticipants = mainItem._others()
	}
	function _apply() {
		if (!mainItem._core)
			return
		const core = mainItem._core
		const addresses = core.participantsAddresses
		const own = addresses.length > 0 ? addresses[addresses.length - 1] : ""
		const chosen = participantsForm.selectedParticipants.filter(a => a !== own)
		// An emptied list would remove every other member at once: the user says so first.
		const held = mainItem.Window.window
		const window = held && typeof held.showConfirmationLambdaPopup === "function" ? held : UtilsCpp.getMainWindow()
		if (chosen.length === 0 && mainItem._others().length > 0 && window
		        && typeof window.showConfirmationLambdaPopup === "function") {
			//: "Remove every participant?"
			window.showConfirmationLambdaPopup(qsTr("manage_participants_remove_all_title"),
			                                   //: "Everybody but you will be removed from the conversation."
			                                   qsTr("manage_participants_remove_all_message"), "", function (answer) {
				if (answer === 1 || answer === true)
					core.lSetParticipantsAddresses(chosen)
			})
			return
		}
		core.lSetParticipantsAddresses(chosen)
	}

	color: DefaultStyle.grey_0
	on_CoreChanged: mainItem._preset()

	Connections {
		target: mainItem._core
		enabled: !!mainItem._core
		function onParticipantAddressesChanged(success) {
			if (success) {
				mainItem.done()
				UtilsCpp.showInformationPopup(qsTr("info_popup_success_title"),
				                              qsTr("info_popup_manage_participant_updated_message"), true)
			} else {
				UtilsCpp.showInformationPopup(qsTr("info_popup_error_title"),
				                              qsTr("info_popup_manage_participant_error_message"), false)
			}
		}
	}

	ColumnLayout {
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(17)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
		anchors.topMargin: Utils.getSizeWithScreenRatio(17)
		spacing: Utils.getSizeWithScreenRatio(5)

		RowLayout {
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(5)
			BigButton {
				objectName: "backButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Accessible.name: qsTr("return_accessible_name")
				onClicked: mainItem.done()
			}
			Text {
				objectName: "panelTitle"
				Layout.fillWidth: true
				text: qsTr("group_infos_manage_participants")
				color: DefaultStyle.main2_600
				maximumLineCount: 1
				elide: Text.ElideRight
				font: Typography.h4
			}
			MediumButton {
				objectName: "applyButton"
				text: qsTr("apply_button_text")
				Accessible.name: text
				onClicked: mainItem._apply()
			}
		}
		AddParticipantsForm {
			id: participantsForm
			objectName: "participantsForm"
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(9)
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(17)
			focus: true
			Component.onCompleted: mainItem._preset()
			// Shown again: the edits made before are dropped.
			onVisibleChanged: if (visible) mainItem._preset()
		}
		Item {
			Layout.fillWidth: true
		}
	}
}
