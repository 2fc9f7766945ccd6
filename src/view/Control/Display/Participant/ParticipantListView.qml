import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The participants of a call's conference. Everyone sees who administers it; an administrator also grants and
// withdraws the rights, removes participants and asks to add some. A row changes only when the conference
// reports the change.
ListView {
	id: mainItem

	property CallGui call: null
	readonly property ConferenceGui _conference: mainItem.call && mainItem.call.core ? mainItem.call.core.conference
	                                                                                 : null
	// The handles `me` names are the engine's: held as values here, so that none is collected while named.
	readonly property var _conferenceMe: mainItem._conference && mainItem._conference.core
	                                     ? mainItem._conference.core.me : null
	property var _heldMe: null
	// The conference's own participant until the list has a row of the local user; from then on that row's,
	// replaced by the next one a rebuild makes.
	property ParticipantGui me: mainItem._conferenceMe
	property bool isMeAdmin: mainItem.me !== null && mainItem.me.core !== null && mainItem.me.core.isAdmin
	property bool displayNameCapitalization: true

	signal addParticipantRequested

	function _claimMe(participant) {
		mainItem._heldMe = participant
		mainItem.me = participant
	}

	visible: mainItem.contentHeight > 0
	clip: true
	reuseItems: true
	currentIndex: -1
	spacing: Utils.getSizeWithScreenRatio(8)
	rightMargin: Utils.getSizeWithScreenRatio(5)

	model: ParticipantProxy {
		id: participants
		objectName: "participantProxy"
		currentCall: mainItem.call
	}

	Control.ScrollBar.vertical: ScrollBar {
		id: scrollbar
		objectName: "scrollbar"
		anchors.top: mainItem.top
		anchors.bottom: mainItem.bottom
		anchors.right: mainItem.right
		visible: mainItem.height < mainItem.contentHeight
	}

	delegate: Item {
		id: row
		required property ParticipantGui modelData
		readonly property ParticipantCore core: row.modelData ? row.modelData.core : null
		readonly property bool isOwn: row.core !== null && row.core.isMe
		// The administrator's controls on every row but the own one.
		readonly property bool controlsShown: mainItem.isMeAdmin && !row.isOwn

		function _follow() {
			if (row.isOwn)
				mainItem._claimMe(row.modelData)
			// As the participant is when its row is made; the user's toggling sends the request.
			adminSwitch.checked = row.core !== null && row.core.isAdmin
		}
		Component.onCompleted: row._follow()
		onModelDataChanged: row._follow()
		onIsOwnChanged: if (row.isOwn) mainItem._claimMe(row.modelData)
		Connections {
			target: row.core
			// The conference's report of the change (the rows stay, their flags follow).
			function onIsAdminChanged() {
				adminSwitch.checked = row.core.isAdmin
			}
		}

		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(56)

		RowLayout {
			anchors.fill: parent
			anchors.rightMargin: scrollbar.width + Utils.getSizeWithScreenRatio(5)
			spacing: Utils.getSizeWithScreenRatio(10)

			Avatar {
				id: avatar
				objectName: "participantAvatar"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				_address: row.core ? row.core.sipAddress : ""
				shadowEnabled: false
				secured: avatar.friendSecurityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			}
			Text {
				objectName: "participantName"
				Layout.fillWidth: true
				text: row.core ? row.core.displayName : ""
				maximumLineCount: 1
				elide: Text.ElideRight
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				font.capitalization: mainItem.displayNameCapitalization ? Font.Capitalize : Font.MixedCase
			}
			Item {
				Layout.fillHeight: true
			}
			RowLayout {
				Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
				spacing: Utils.getSizeWithScreenRatio(26)
				RowLayout {
					spacing: Utils.getSizeWithScreenRatio(10)
					Text {
						objectName: "adminLabel"
						visible: mainItem.isMeAdmin || (row.core !== null && row.core.isAdmin)
						//: "Admin"
						text: qsTr("meeting_participant_is_admin_label")
						horizontalAlignment: Text.AlignRight
						color: DefaultStyle.main2_400
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: 300
					}
					Switch {
						id: adminSwitch
						objectName: "adminSwitch"
						opacity: row.controlsShown ? 1 : 0
						enabled: row.controlsShown
						focusPolicy: row.controlsShown ? Qt.StrongFocus : Qt.NoFocus
						onToggled: participants.setParticipantAdminStatus(row.core, adminSwitch.checked)
					}
				}
				SmallButton {
					objectName: "removeParticipantButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
					leftPadding: Utils.getSizeWithScreenRatio(3)
					rightPadding: Utils.getSizeWithScreenRatio(3)
					topPadding: Utils.getSizeWithScreenRatio(3)
					bottomPadding: Utils.getSizeWithScreenRatio(3)
					icon.source: AppIcons.closeX
					style: ButtonStyle.hoveredBackground
					color: DefaultStyle.main2_100
					opacity: row.controlsShown ? 1 : 0
					enabled: row.controlsShown
					focusPolicy: row.controlsShown ? Qt.StrongFocus : Qt.NoFocus
					onClicked: participants.removeParticipant(row.core)
				}
			}
		}
	}

	footer: Item {
		id: footerItem
		objectName: "participantListFooter"
		width: mainItem.width
		// Not under an empty list: its `me` may still be that of a call it no longer lists.
		visible: mainItem.isMeAdmin && mainItem.count > 0
		height: visible ? addButton.height : 0
		MediumButton {
			id: addButton
			objectName: "addParticipantButton"
			anchors.centerIn: parent
			enabled: footerItem.visible
			icon.source: AppIcons.plusCircle
			//: "Add participants"
			text: qsTr("meeting_add_participants_title")
			style: ButtonStyle.tertiary
			onClicked: mainItem.addParticipantRequested()
		}
	}
}
