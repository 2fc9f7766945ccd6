import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The security-code check of a ZRTP call: the user reads their code out and picks the one the other party reads
// among those offered, says none matches, or skips. The calls window opens and closes it and turns it into the
// security alert, which Hang up ends the call from and Escape closes. Codes come from outside: plain text.
Dialog {
	id: mainItem

	property var call: null
	// The calls window that shows the call, if any: a hang-up here is the user's own, as from its bar.
	property var callsWindow: null
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property bool isTokenVerified: mainItem._core !== null && mainItem._core.tokenVerified
	readonly property bool isCaseMismatch: mainItem._core !== null && mainItem._core.isMismatch
	property bool securityError: false
	// A choice went to the call and its verdict has not come back: one check per choice, however many clicks.
	property bool awaitingVerdict: false
	readonly property color bandColor: mainItem.securityError ? DefaultStyle.danger_500_main
	                                                          : mainItem.isCaseMismatch ? DefaultStyle.warning_600
	                                                                                    : DefaultStyle.info_500_main

	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _check(core, token) {
		core.lCheckAuthenticationTokenSelected(token)
	}
	function _skip(core) {
		core.lSkipZrtpAuthentication()
	}
	function _hangUp(core) {
		core.lTerminate()
	}
	function choose(token) {
		if (!mainItem._core || mainItem.awaitingVerdict)
			return
		mainItem.awaitingVerdict = true
		mainItem._check(mainItem._core, token)
	}

	onCallChanged: {
		mainItem.awaitingVerdict = false
		if (!mainItem.call)
			mainItem.close()
	}
	Connections {
		target: mainItem._core
		function onTokenVerified() {
			mainItem.awaitingVerdict = false
		}
	}

	modal: true
	closePolicy: Control.Popup.NoAutoClose
	// Escape closes it in every state and keeps the call: a mis-click on the alert must not end it.
	escapeCloses: true
	width: Utils.getSizeWithScreenRatio(436)
	leftPadding: 0
	rightPadding: 0
	topPadding: Utils.getSizeWithScreenRatio(85 + 24)
	bottomPadding: Utils.getSizeWithScreenRatio(24)

	background: Item {
		objectName: "zrtpBackground"
		Rectangle {
			id: band
			objectName: "zrtpBand"
			anchors.fill: parent
			radius: mainItem.radius
			color: mainItem.bandColor
		}
		Rectangle {
			id: body
			objectName: "zrtpBody"
			x: 0
			y: Utils.getSizeWithScreenRatio(85)
			width: parent.width
			height: parent.height - y
			radius: mainItem.radius
			color: DefaultStyle.grey_0
		}
		MultiEffect {
			anchors.fill: band
			source: band
			z: -1
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_900
			shadowBlur: 0.1
			shadowOpacity: 0.1
		}
	}

	// The band's title and the skip link, over the background's coloured band: in the content, so that the link
	// takes the pointer (the background's children receive no click).
	Item {
		objectName: "zrtpBandContent"
		x: 0
		y: -mainItem.topPadding
		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(85)
		ColumnLayout {
			anchors.horizontalCenter: parent.horizontalCenter
			y: Utils.getSizeWithScreenRatio(18)
			spacing: Utils.getSizeWithScreenRatio(5)
			RowLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(14)
				Image {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					source: AppIcons.trustedWhite
					sourceSize.width: Utils.getSizeWithScreenRatio(24)
					sourceSize.height: Utils.getSizeWithScreenRatio(24)
					fillMode: Image.PreserveAspectFit
				}
				EffectImage {
					objectName: "zrtpAlertShield"
					visible: mainItem.securityError
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					imageSource: AppIcons.shieldWarning
					colorizationColor: DefaultStyle.main2_700
				}
			}
			Text {
				Layout.alignment: Qt.AlignHCenter
				text: qsTr("call_dialog_zrtp_validate_trust_title")
				color: DefaultStyle.grey_0
				font.pixelSize: Typography.p2l.pixelSize
				font.weight: Typography.p2l.weight
			}
		}
		SmallButton {
			objectName: "zrtpSkipButton"
			anchors.top: parent.top
			anchors.topMargin: Utils.getSizeWithScreenRatio(10)
			anchors.right: parent.right
			anchors.rightMargin: Utils.getSizeWithScreenRatio(17)
			visible: !mainItem.securityError
			style: ButtonStyle.noBackground
			underline: true
			textColor: DefaultStyle.grey_0
			hoveredTextColor: DefaultStyle.grey_100
			pressedTextColor: DefaultStyle.grey_200
			text: qsTr("call_zrtp_sas_validation_skip")
			onClicked: {
				if (mainItem._core)
					mainItem._skip(mainItem._core)
				mainItem.close()
			}
		}
	}

	content: [
		ColumnLayout {
			objectName: "zrtpVerification"
			Layout.alignment: Qt.AlignHCenter
			visible: !mainItem.securityError
			spacing: Utils.getSizeWithScreenRatio(20)
			ColumnLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(10)
				Text {
					objectName: "zrtpExplanation"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(343)
					Layout.alignment: Qt.AlignHCenter
					horizontalAlignment: Text.AlignHCenter
					wrapMode: Text.WordWrap
					font.pixelSize: Utils.getSizeWithScreenRatio(14)
					text: !mainItem.isTokenVerified && mainItem.isCaseMismatch
					      ? qsTr("call_dialog_zrtp_validate_trust_warning_message")
					      : qsTr("call_dialog_zrtp_validate_trust_message")
				}
				ColumnLayout {
					Layout.alignment: Qt.AlignHCenter
					spacing: 0
					Text {
						Layout.alignment: Qt.AlignHCenter
						text: qsTr("call_dialog_zrtp_validate_trust_local_code_label")
						font.pixelSize: Utils.getSizeWithScreenRatio(14)
					}
					Text {
						objectName: "zrtpLocalCode"
						Layout.alignment: Qt.AlignHCenter
						text: mainItem._core ? mainItem._core.localToken : ""
						font.pixelSize: Typography.b1.pixelSize
						font.weight: Typography.b1.weight
					}
				}
			}
			Rectangle {
				Layout.alignment: Qt.AlignHCenter
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(292)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(233)
				color: "transparent"
				border.width: Utils.getSizeWithScreenRatio(1)
				border.color: DefaultStyle.main2_200
				radius: Utils.getSizeWithScreenRatio(15)
				ColumnLayout {
					anchors.top: parent.top
					anchors.topMargin: Utils.getSizeWithScreenRatio(10)
					anchors.horizontalCenter: parent.horizontalCenter
					spacing: Utils.getSizeWithScreenRatio(10)
					Text {
						Layout.alignment: Qt.AlignHCenter
						text: qsTr("call_dialog_zrtp_validate_trust_remote_code_label")
						font.pixelSize: Utils.getSizeWithScreenRatio(14)
					}
					GridLayout {
						objectName: "zrtpCodeGrid"
						Layout.alignment: Qt.AlignHCenter
						columns: 2
						rowSpacing: Utils.getSizeWithScreenRatio(32)
						columnSpacing: Utils.getSizeWithScreenRatio(32)
						Repeater {
							model: mainItem._core ? mainItem._core.remoteTokens : []
							Button {
								required property string modelData
								objectName: "zrtpCodeButton"
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(70)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(70)
								radius: Utils.getSizeWithScreenRatio(71)
								enabled: !mainItem.awaitingVerdict
								style: ButtonStyle.numericPad
								shadowEnabled: true
								textSize: Utils.getSizeWithScreenRatio(32)
								textWeight: 400
								textColor: DefaultStyle.main2_600
								text: modelData
								Accessible.name: modelData
								onClicked: {
									mainItem.choose(modelData)
								}
							}
						}
					}
				}
			}
		},
		ColumnLayout {
			objectName: "zrtpAlert"
			Layout.alignment: Qt.AlignHCenter
			visible: mainItem.securityError
			spacing: 0
			Repeater {
				model: [qsTr("call_dialog_zrtp_validate_trust_letters_do_not_match_text"),
				        qsTr("call_dialog_zrtp_security_alert_message")]
				Text {
					required property string modelData
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(303)
					Layout.fillWidth: true
					horizontalAlignment: Text.AlignHCenter
					wrapMode: Text.WordWrap
					font.pixelSize: Utils.getSizeWithScreenRatio(14)
					text: modelData
				}
			}
		}
	]

	buttons: ColumnLayout {
		Layout.alignment: Qt.AlignHCenter
		MediumButton {
			objectName: "zrtpNoMatchButton"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(247)
			visible: !mainItem.securityError
			enabled: !mainItem.awaitingVerdict
			style: ButtonStyle.securityToastError
			text: qsTr("call_dialog_zrtp_validate_trust_letters_do_not_match")
			onClicked: mainItem.choose(" ")
		}
		MediumButton {
			objectName: "zrtpHangUpButton"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(247)
			visible: mainItem.securityError
			style: ButtonStyle.phoneRed
			spacing: Utils.getSizeWithScreenRatio(15)
			text: qsTr("call_action_hang_up")
			onClicked: {
				if (mainItem.callsWindow && mainItem.call)
					mainItem.callsWindow.endCall(mainItem.call)
				else if (mainItem._core)
					mainItem._hangUp(mainItem._core)
			}
		}
	}
}
