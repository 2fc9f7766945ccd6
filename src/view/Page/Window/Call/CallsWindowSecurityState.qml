import QtQuick
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The call's line of security under its name in the calls window's header: how the call is encrypted, as an icon
// and a text that opens the encryption page (by click, or Enter and Space once Tab reached it).
RowLayout {
	id: mainItem

	// The calls window (its side panel, its control bar's ends).
	property var window: null
	property CallCore core: null
	property ConferenceGui conference: null
	property int encryption: KestrovaEnums.MediaEncryption.None
	property bool zrtpUnverified: false
	// The header's next stop after the encryption text.
	property Item statisticsButton: null
	readonly property alias encryptionStatusText: encryptionStatusText
	// Whether the encryption text is a stop of Tab now.
	readonly property bool encryptionReachable: encryptionStatusText.reachable

	spacing: Utils.getSizeWithScreenRatio(5)
	BusyIndicator {
		objectName: "encryptionBusyIndicator"
		visible: encryptionStatusText.waiting
		indicatorWidth: Utils.getSizeWithScreenRatio(15)
		indicatorHeight: Utils.getSizeWithScreenRatio(15)
		indicatorColor: DefaultStyle.grey_0
	}
	EffectImage {
		objectName: "encryptionIcon"
		visible: mainItem.core !== null
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(15)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(15)
		readonly property int encryption: mainItem.encryption
		// A meeting's line says point-to-point whatever its calls use: its icon says the same.
		readonly property bool lock: encryption === KestrovaEnums.MediaEncryption.Srtp
		                             || (mainItem.conference !== null
		                                 && encryption !== KestrovaEnums.MediaEncryption.None)
		readonly property bool zrtp: !lock && encryption === KestrovaEnums.MediaEncryption.Zrtp
		imageSource: lock ? AppIcons.lockSimple
		             : zrtp ? (mainItem.zrtpUnverified ? AppIcons.warningCircle : AppIcons.lockKey)
		             : AppIcons.lockSimpleOpen
		colorizationColor: lock ? DefaultStyle.info_500_main
		                   : zrtp ? (mainItem.zrtpUnverified ? DefaultStyle.warning_600 : DefaultStyle.info_500_main)
		                   : DefaultStyle.grey_0
	}
	Text {
		id: encryptionStatusText
		objectName: "encryptionStatusText"
		readonly property int encryption: mainItem.encryption
		readonly property bool waiting: mainItem.conference === null && mainItem.core !== null
		                                && encryption === KestrovaEnums.MediaEncryption.Dtls
		readonly property bool warning: mainItem.conference === null && mainItem.core !== null
		                                && encryption === KestrovaEnums.MediaEncryption.Zrtp
		                                && mainItem.zrtpUnverified
		// A conference on this machine is made of the user's own calls: one that is not encrypted
		// is not claimed to be.
		readonly property bool clearConference: mainItem.conference !== null
		                                        && encryption === KestrovaEnums.MediaEncryption.None
		readonly property bool informative: (mainItem.conference !== null && !clearConference)
		                                    || (mainItem.core !== null
		                                        && (encryption === KestrovaEnums.MediaEncryption.Srtp
		                                            || (encryption === KestrovaEnums.MediaEncryption.Zrtp
		                                                && !mainItem.zrtpUnverified)))
		wrapMode: Text.NoWrap
		text: clearConference ? qsTr("call_not_encrypted")
		      : mainItem.conference ? qsTr("call_srtp_point_to_point_encrypted")
		      : !mainItem.core ? ""
		      : encryption === KestrovaEnums.MediaEncryption.Srtp ? qsTr("call_srtp_point_to_point_encrypted")
		      : encryption === KestrovaEnums.MediaEncryption.Zrtp
		        ? (mainItem.zrtpUnverified ? qsTr("call_zrtp_sas_validation_required")
		                                   : qsTr("call_zrtp_end_to_end_encrypted"))
		      : encryption === KestrovaEnums.MediaEncryption.None ? qsTr("call_not_encrypted")
		      : qsTr("call_waiting_for_encryption_info")
		color: warning ? DefaultStyle.warning_600 : informative ? DefaultStyle.info_500_main
		                                                        : DefaultStyle.grey_0
		font.pixelSize: Utils.getSizeWithScreenRatio(12)
		font.weight: 400
		// A stop of Tab as well as a place to click: the encryption page, and the security-code
		// check it offers, have no other way in from the keyboard.
		readonly property bool reachable: encryptionStatusText.visible && encryptionStatusText.text.length > 0
		readonly property bool keyboardFocus: FocusHelper.keyboardFocus
		Accessible.role: Accessible.Button
		Accessible.name: encryptionStatusText.text
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
				if (mainItem.window)
					mainItem.window.togglePanel("encryptionPanel")
				event.accepted = true
			}
		}
		Keys.onTabPressed: event => {
			const next = mainItem.statisticsButton && mainItem.statisticsButton.visible ? mainItem.statisticsButton
			             : mainItem.window ? mainItem.window.firstButtonInBottomTab : null
			if (next) {
				next.forceActiveFocus(Qt.TabFocusReason)
				event.accepted = true
			}
		}
		Keys.onBacktabPressed: event => {
			const last = mainItem.window ? mainItem.window.lastButtonInBottomTab : null
			if (last) {
				last.forceActiveFocus(Qt.BacktabFocusReason)
				event.accepted = true
			}
		}
		FocusRing {
			objectName: "encryptionFocusRing"
			anchors.margins: -Utils.getSizeWithScreenRatio(4)
			border.color: DefaultStyle.grey_0
			border.width: Utils.getSizeWithScreenRatio(3)
			visible: encryptionStatusText.activeFocus && encryptionStatusText.keyboardFocus
		}
		MouseArea {
			objectName: "encryptionStatusArea"
			anchors.fill: parent
			hoverEnabled: true
			cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: {
				if (mainItem.window)
					mainItem.window.togglePanel("encryptionPanel")
			}
		}
	}
	Item {
		Layout.fillWidth: true
	}
}
