import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The verification code of a new account: four one-digit cells, typed or pasted; the code goes out as soon as
// the fourth cell gets a digit. The main window sends it and sets the service's refusal as errorMessage.
// Neither the code, nor a digit, nor the clipboard ever reaches the log.
LoginLayout {
	id: mainItem

	property bool registerWithEmail: false
	property string address
	property string sipIdentityAddress
	property string code
	property alias errorMessage: codeItemLayout.errorMessage
	property bool ctrlIsPressed: false

	signal returnToRegister()
	signal sendCode(string code)
	// The user asks the service for a new code, to the same address.
	signal resendCodeRequested()

	onCtrlIsPressedChanged: console.debug("ctrl is pressed " + ctrlIsPressed)

	readonly property string _channel: registerWithEmail ? qsTr("email") : qsTr("phone_number")

	titleContent: [
		RowLayout {
			objectName: "titleRow"
			Layout.leftMargin: Utils.getSizeWithScreenRatio(119)
			spacing: Utils.getSizeWithScreenRatio(21)
			Button {
				id: backButton
				objectName: "backButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Accessible.name: qsTr("return_accessible_name")
				onClicked: {
					console.debug("[RegisterCheckingPage] User: return to register")
					mainItem.returnToRegister()
				}
			}
			EffectImage {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(34)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(34)
				fillMode: Image.PreserveAspectFit
				imageSource: AppIcons.profile
				colorizationColor: DefaultStyle.main2_600
			}
			Text {
				objectName: "pageTitle"
				text: qsTr("confirm_register_title").arg(mainItem._channel)
				wrapMode: Text.NoWrap
				scaleLettersFactor: 1.1
				font.pixelSize: Typography.h1.pixelSize
				font.weight: Typography.h1.weight
			}
		},
		Item {
			Layout.fillWidth: true
		}
	]

	centerContent: [
		ColumnLayout {
			anchors.top: parent.top
			anchors.left: parent.left
			anchors.leftMargin: Utils.getSizeWithScreenRatio(127)
			spacing: Utils.getSizeWithScreenRatio(104)

			Text {
				objectName: "explanation"
				// Rich text for the line break only: the rest, the address first, is escaped.
				text: qsTr("assistant_account_creation_confirmation_explanation").split("<br>").map(Utils.escapeHtml)
				      .join("<br>").arg(Utils.escapeHtml(mainItem._channel)).arg(Utils.escapeHtml(mainItem.address))
				textFormat: Text.RichText
				color: DefaultStyle.main2_700
				font.bold: true
				font.pixelSize: Typography.h3.pixelSize
				font.weight: Typography.h3.weight
			}

			FormItemLayout {
				id: codeItemLayout
				objectName: "codeItemLayout"
				Layout.preferredWidth: cells.implicitWidth
				errorTextTopMargin: Utils.getSizeWithScreenRatio(5)
				contentItem: RowLayout {
					id: cells
					objectName: "cells"
					spacing: Utils.getSizeWithScreenRatio(45)

					// The clipboard text, to every cell at once.
					signal pasteRequested(string text)

					Repeater {
						id: cellRepeater
						model: 4
						DigitInput {
							id: cell
							required property int index
							objectName: "cell" + index
							Layout.preferredWidth: width
							Layout.preferredHeight: height
							isError: mainItem.errorMessage.length > 0
							Accessible.name: qsTr("code_digit_accessible_name").arg(index + 1)

							function _backIfEmpty() {
								if (cell.text.length === 0 && cell.activeFocus)
									nextItemInFocusChain(false).forceActiveFocus()
							}

							onTextChanged: {
								if (text.length > 0) {
									let assembled = ""
									for (let i = 0; i < cellRepeater.count; ++i)
										assembled += cellRepeater.itemAt(i) ? cellRepeater.itemAt(i).text : ""
									mainItem.code = assembled
									if (index < 3) {
										nextItemInFocusChain(true).forceActiveFocus()
									} else {
										mainItem.sendCode(mainItem.code)
										mainItem.code = ""
									}
								} else if (index > 0) {
									// A digit typed over another empties the cell for a moment: only a cell
									// that stays empty sends the focus back.
									Qt.callLater(cell._backIfEmpty)
								}
							}
							Keys.onPressed: event => {
								if (event.key === Qt.Key_Backspace) {
									if (text.length === 0) {
										nextItemInFocusChain(false).forceActiveFocus()
										event.accepted = true
									}
								} else if (event.key === Qt.Key_Control) {
									mainItem.ctrlIsPressed = true
								} else if (event.key === Qt.Key_V && mainItem.ctrlIsPressed) {
									// The cells' own paste would put the clipboard in a second time.
									event.accepted = true
									cells.pasteRequested(UtilsCpp.getClipboardText())
								}
							}
							Keys.onReleased: event => {
								if (event.key === Qt.Key_Control) {
									mainItem.ctrlIsPressed = false
									event.accepted = true
								}
							}
							Connections {
								target: cells
								function onPasteRequested(text) {
									if (!UtilsCpp.isInteger(text) || text.length <= cell.index)
										return
									cell.text = text.charAt(cell.index)
								}
							}
						}
					}
				}
			}

			RowLayout {
				spacing: Utils.getSizeWithScreenRatio(20)
				Text {
					text: qsTr("assistant_account_creation_confirmation_did_not_receive_code")
					color: DefaultStyle.main2_700
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
				}
				BigButton {
					objectName: "resendButton"
					style: ButtonStyle.secondary
					text: qsTr("assistant_account_creation_confirmation_resend_code")
					onClicked: {
						console.debug("[RegisterCheckingPage] User: Resend code")
						mainItem.resendCodeRequested()
					}
				}
			}
		},
		Image {
			objectName: "verificationImage"
			anchors.top: parent.top
			anchors.right: parent.right
			anchors.topMargin: Utils.getSizeWithScreenRatio(140)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(97)
			width: Utils.getSizeWithScreenRatio(477)
			height: Utils.getSizeWithScreenRatio(345)
			fillMode: Image.PreserveAspectFit
			sourceSize.width: width
			sourceSize.height: height
			source: AppIcons.verif_page_image
		}
	]
}
