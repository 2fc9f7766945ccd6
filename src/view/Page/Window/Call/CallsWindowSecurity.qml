import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calls window's side of the security-code check: when the dialog opens and closes, its alert after a
// rejected code, and the "Device trusted" toast that slides in under the header once a code matched.
Item {
	id: mainItem

	// The calls window (its call, whether it is a meeting, its header).
	property var window: null
	property CallGui call: null
	property bool isConference: false
	property real headerHeight: 0
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property alias zrtpValidation: zrtpValidation
	readonly property alias zrtpValidationToast: zrtpValidationToast
	readonly property alias autoCloseZrtpToast: autoCloseZrtpToast

	// Another call's check starts afresh: the alert was about the call before.
	onCallChanged: zrtpValidation.securityError = false

	function _zrtp() {
		return mainItem._core !== null && mainItem._core.encryption === KestrovaEnums.MediaEncryption.Zrtp
	}
	function openDialog() {
		if (!zrtpValidation.opened && !zrtpValidation.visible)
			zrtpValidation.open()
	}
	// At Connected: a one-to-one ZRTP call whose code is unverified or mismatched is checked.
	function callConnected() {
		if (mainItem._zrtp() && !mainItem.isConference
		        && (!mainItem._core.tokenVerified || mainItem._core.isMismatch))
			mainItem.openDialog()
	}
	function callEnded() {
		zrtpValidation.close()
	}
	function openToast() {
		if (mainItem.isConference)
			return
		zrtpValidationToast.down = true
		autoCloseZrtpToast.restart()
	}

	Connections {
		target: mainItem._core
		function onSecurityUpdated() {
			if (!mainItem._zrtp()) {
				zrtpValidation.close()
			} else if (mainItem._core.tokenVerified) {
				zrtpValidation.close()
				mainItem.openToast()
			} else {
				mainItem.openDialog()
			}
		}
		function onTokenVerified() {
			if (!zrtpValidation.isTokenVerified)
				zrtpValidation.securityError = true
			else
				zrtpValidation.close()
		}
	}

	ZrtpAuthenticationDialog {
		id: zrtpValidation
		objectName: "zrtpValidation"
		call: mainItem.call
		callsWindow: mainItem.window
	}

	Timer {
		id: autoCloseZrtpToast
		objectName: "autoCloseZrtpToast"
		interval: 4000
		onTriggered: zrtpValidationToast.down = false
	}

	Control.Control {
		id: zrtpValidationToast
		objectName: "zrtpValidationToast"
		readonly property real restY: -2 * height
		readonly property bool shown: y > restY
		property bool down: false
		anchors.horizontalCenter: parent.horizontalCenter
		y: restY
		z: 1
		clip: true
		visible: shown
		// Only a move in or out is animated, not the rest position following the toast's size.
		states: State {
			name: "down"
			when: zrtpValidationToast.down
			PropertyChanges {
				target: zrtpValidationToast
				y: mainItem.headerHeight / 2
			}
		}
		transitions: Transition {
			NumberAnimation {
				property: "y"
				duration: 1000
				easing.type: Easing.Linear
			}
		}
		topPadding: Utils.getSizeWithScreenRatio(8)
		bottomPadding: Utils.getSizeWithScreenRatio(8)
		leftPadding: Utils.getSizeWithScreenRatio(50)
		rightPadding: Utils.getSizeWithScreenRatio(50)
		background: Rectangle {
			color: DefaultStyle.grey_0
			border.color: DefaultStyle.info_500_main
			border.width: 1
			radius: Utils.getSizeWithScreenRatio(50)
		}
		contentItem: RowLayout {
			Image {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				source: AppIcons.trusted
				sourceSize.width: Utils.getSizeWithScreenRatio(24)
				sourceSize.height: Utils.getSizeWithScreenRatio(24)
				fillMode: Image.PreserveAspectFit
			}
			Text {
				objectName: "zrtpToastText"
				text: qsTr("call_can_be_trusted_toast")
				color: DefaultStyle.info_500_main
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
			}
		}
	}
}
