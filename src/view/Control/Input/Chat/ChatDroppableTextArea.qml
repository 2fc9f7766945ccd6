import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Dialogs
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The band under a conversation where a message is written: text, emoji, files by dialog or drop, and voice
// messages, which it makes, sends and deletes itself. Text and files are sent by its user on sendMessage().
Control.Control {
	id: mainItem

	property string text: ""
	property var textArea
	property int selectedFilesCount: 0
	property bool callOngoing: false
	property bool dropEnabled: true
	property ChatGui chat: null
	// A conversation of an account of another SIP server carries text only: files and voice messages need the
	// demo service's chat server, and the buttons say so.
	readonly property bool textOnly: !!mainItem.chat && mainItem.chat.core.textOnly
	readonly property alias stackView: sendingAreaStackView
	readonly property alias fileDialog: fileDialog
	readonly property alias dropArea: dropArea
	readonly property alias hoverContent: hoverContent

	signal sendMessage()
	signal dropped(var files)
	signal focusTextArea()

	onFocusTextArea: if (mainItem.textArea) mainItem.textArea.forceActiveFocus()
	onTextChanged: if (mainItem.textArea && mainItem.textArea.text !== mainItem.text) mainItem.textArea.text = mainItem.text

	// Only local files go on; the paths in the order the URLs came. Nothing when none is left.
	function handleUrls(urls) {
		if (mainItem.textOnly)
			return
		const files = []
		for (let i = 0; i < urls.length; ++i) {
			const url = String(urls[i])
			if (url.startsWith("file:"))
				files.push(Utils.getSystemPathFromUri(url))
		}
		if (files.length > 0)
			mainItem.dropped(files)
	}
	// Whatever the text: its user decides what a blank one sends (a pending reply goes out with it). The
	// handlers read the text before it is cleared.
	function send() {
		mainItem.sendMessage()
		if (mainItem.textArea)
			mainItem.textArea.clear()
	}

	leftPadding: Utils.getSizeWithScreenRatio(15)
	rightPadding: Utils.getSizeWithScreenRatio(15)
	topPadding: Utils.getSizeWithScreenRatio(16)
	bottomPadding: Utils.getSizeWithScreenRatio(16)

	background: Rectangle {
		color: DefaultStyle.grey_100
	}

	contentItem: Control.StackView {
		id: sendingAreaStackView
		objectName: "sendingAreaStackView"
		initialItem: textRowComponent
		// The faces are swapped at once: a voice message is sent or dropped without waiting for a transition.
		pushEnter: null
		pushExit: null
		popEnter: null
		popExit: null
	}

	Component {
		id: textRowComponent
		RowLayout {
			id: textRow
			objectName: "textRow"
			spacing: Utils.getSizeWithScreenRatio(16)
			Component.onCompleted: {
				mainItem.textArea = sendingTextArea
				sendingTextArea.text = mainItem.text
			}

			PopupButton {
				id: emojiButton
				objectName: "emojiButton"
				style: ButtonStyle.noBackground
				icon.source: emojiButton.checked ? AppIcons.closeX : AppIcons.smiley
				popup.width: Utils.getSizeWithScreenRatio(393)
				popup.height: Utils.getSizeWithScreenRatio(291)
				popup.contentItem: EmojiPicker {
					editor: sendingTextArea
				}
			}
			BigButton {
				id: attachButton
				objectName: "attachButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.paperclip
				enabled: !mainItem.textOnly
				hoverEnabled: true
				onClicked: fileDialog.open()
				MouseArea {
					id: attachHint
					objectName: "attachHint"
					anchors.fill: parent
					visible: mainItem.textOnly
					hoverEnabled: true
					acceptedButtons: Qt.NoButton
					Control.ToolTip.visible: mainItem.textOnly && attachHint.containsMouse
					Control.ToolTip.text: qsTr("chat_text_only_files_tooltip")
				}
			}
			Control.Control {
				id: sendingControl
				objectName: "sendingControl"
				Layout.fillWidth: true
				Layout.alignment: Qt.AlignVCenter
				leftPadding: Utils.getSizeWithScreenRatio(24)
				rightPadding: Utils.getSizeWithScreenRatio(20)
				topPadding: Utils.getSizeWithScreenRatio(12)
				bottomPadding: Utils.getSizeWithScreenRatio(12)
				onHeightChanged: sendingAreaStackView.implicitHeight = sendingControl.height
				Component.onCompleted: sendingAreaStackView.implicitHeight = sendingControl.height

				background: Rectangle {
					radius: Utils.getSizeWithScreenRatio(35)
					color: DefaultStyle.grey_0
					MouseArea {
						anchors.fill: parent
						cursorShape: Qt.IBeamCursor
						onPressed: sendingTextArea.forceActiveFocus()
					}
				}

				contentItem: RowLayout {
					Flickable {
						id: sendingFlick
						objectName: "sendingFlick"
						Layout.fillWidth: true
						Layout.alignment: Qt.AlignVCenter
						Layout.preferredHeight: Math.min(Utils.getSizeWithScreenRatio(100), sendingTextArea.contentHeight)
						contentHeight: sendingTextArea.contentHeight
						contentWidth: width
						clip: true
						boundsBehavior: Flickable.StopAtBounds

						function ensureVisible(r) {
							if (contentX >= r.x)
								contentX = r.x
							else if (contentX + width <= r.x + r.width)
								contentX = r.x + r.width - width
							if (contentY >= r.y)
								contentY = r.y
							else if (contentY + height <= r.y + r.height)
								contentY = r.y + r.height - height
						}

						TextArea {
							id: sendingTextArea
							objectName: "sendingTextArea"
							width: sendingFlick.width
							height: implicitHeight
							textFormat: TextEdit.PlainText
							wrapMode: TextEdit.WordWrap
							placeholderText: qsTr("chat_view_send_area_placeholder_text")
							placeholderTextColor: DefaultStyle.main2_400
							color: DefaultStyle.main2_700
							font.family: DefaultStyle.defaultFont
							font.pixelSize: Typography.p1.pixelSize
							font.weight: Typography.p1.weight
							KeyNavigation.tab: recordButton.visible ? recordButton : sendMessageButton

							onTextChanged: mainItem.text = sendingTextArea.text
							onCursorRectangleChanged: sendingFlick.ensureVisible(sendingTextArea.cursorRectangle)
							Keys.onPressed: event => {
								event.accepted = false
								if ((event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
								        && !(event.modifiers & Qt.ShiftModifier)) {
									event.accepted = true
									mainItem.send()
								}
							}
						}
					}
					RowLayout {
						spacing: 0
						Layout.preferredHeight: Math.max(recordButton.height, sendMessageButton.height)
						BigButton {
							id: recordButton
							objectName: "recordButton"
							visible: sendingTextArea.text.length === 0 && mainItem.selectedFilesCount === 0
							enabled: !mainItem.callOngoing && !mainItem.textOnly
							hoverEnabled: true
							style: ButtonStyle.noBackground
							icon.source: AppIcons.microphone
							onClicked: if (recordButton.enabled) sendingAreaStackView.push(recordingRowComponent)
							// A disabled button sees no pointer: this area tells the reason. The tool tip is the area's,
							// not the button's: a button shows its own tool tip text whenever it is hovered.
							MouseArea {
								id: recordHint
								objectName: "recordHint"
								anchors.fill: parent
								visible: !recordButton.enabled
								hoverEnabled: true
								acceptedButtons: Qt.NoButton
								Control.ToolTip.visible: recordHint.visible && recordHint.containsMouse
								Control.ToolTip.text: mainItem.textOnly ? qsTr("chat_text_only_voice_tooltip")
								                                        : qsTr("cannot_record_while_in_call_tooltip")
							}
						}
						BigButton {
							id: sendMessageButton
							objectName: "sendMessageButton"
							visible: sendingTextArea.text.length > 0 || mainItem.selectedFilesCount > 0
							style: ButtonStyle.noBackgroundOrange
							icon.source: AppIcons.paperPlaneRight
							onClicked: mainItem.send()
						}
					}
				}
			}
		}
	}

	Component {
		id: recordingRowComponent
		RowLayout {
			id: recordingRow
			objectName: "recordingRow"
			spacing: Utils.getSizeWithScreenRatio(16)
			readonly property alias voiceMessage: voiceMessage
			readonly property alias sendButton: sendButton

			// Back to the text row; the voice content goes with this row, its recorder with it.
			function close() {
				sendingAreaStackView.implicitHeight = sendingAreaStackView.get(0).implicitHeight
				sendingAreaStackView.pop(null)
			}

			RoundButton {
				id: cancelButton
				objectName: "cancelVoiceButton"
				style: ButtonStyle.player
				shadowEnabled: true
				padding: Utils.getSizeWithScreenRatio(4)
				icon.source: AppIcons.closeX
				icon.width: Utils.getSizeWithScreenRatio(22)
				icon.height: Utils.getSizeWithScreenRatio(22)
				width: Utils.getSizeWithScreenRatio(30)
				Layout.preferredWidth: cancelButton.width
				Layout.preferredHeight: cancelButton.height
				onClicked: {
					if (voiceMessage.chatMessage && mainItem.chat)
						mainItem.chat.core.lDeleteMessage(voiceMessage.chatMessage)
					recordingRow.close()
				}
			}
			ChatAudioContent {
				id: voiceMessage
				objectName: "voiceMessage"
				recording: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(48)
				chatMessageContentGui: voiceMessage.chatMessage ? voiceMessage.chatMessage.core.getVoiceRecordingContent()
				                                                : null
				onHeightChanged: sendingAreaStackView.implicitHeight = voiceMessage.height
				Component.onCompleted: sendingAreaStackView.implicitHeight = Utils.getSizeWithScreenRatio(48)
				// Said once, and the text row comes back.
				onRecordingFailed: error => {
					sendButton.sendVoiceRecordingOnCreated = false
					UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), error, false)
					recordingRow.close()
				}
				onVoiceRecordingMessageCreationRequested: recorderGui => {
					voiceMessage.chatMessageObj = UtilsCpp.createVoiceRecordingMessage(recorderGui, mainItem.chat)
				}
				onChatMessageChanged: {
					if (!voiceMessage.chatMessage || !sendButton.sendVoiceRecordingOnCreated)
						return
					sendButton.sendVoiceRecordingOnCreated = false
					voiceMessage.chatMessage.core.lSend()
					recordingRow.close()
				}
			}
			// No message could be made: said once, and the text row comes back with nothing pending.
			readonly property bool creationFailed: !!voiceMessage.chatMessageObj && voiceMessage.chatMessageObj.value === false
			onCreationFailedChanged: {
				if (!recordingRow.creationFailed)
					return
				sendButton.sendVoiceRecordingOnCreated = false
				UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
				                              qsTr("chat_voice_message_creation_error"), false)
				recordingRow.close()
			}
			BigButton {
				id: sendButton
				objectName: "sendVoiceButton"
				property bool sendVoiceRecordingOnCreated: false
				style: ButtonStyle.noBackgroundOrange
				icon.source: AppIcons.paperPlaneRight
				icon.width: Utils.getSizeWithScreenRatio(22)
				icon.height: Utils.getSizeWithScreenRatio(22)
				onClicked: {
					if (voiceMessage.chatMessage) {
						voiceMessage.chatMessage.core.lSend()
						recordingRow.close()
					} else if (!sendButton.sendVoiceRecordingOnCreated) {
						sendButton.sendVoiceRecordingOnCreated = true
						voiceMessage.stopRecording()
					}
				}
			}
		}
	}

	// Over everything while files are dragged over the area.
	Rectangle {
		id: hoverContent
		objectName: "hoverContent"
		parent: mainItem
		anchors.fill: parent
		z: 10
		visible: dropArea.state === "hover"
		color: DefaultStyle.main2_0
		radius: Utils.getSizeWithScreenRatio(20)
		EffectImage {
			anchors.centerIn: parent
			width: Utils.getSizeWithScreenRatio(37)
			height: Utils.getSizeWithScreenRatio(37)
			imageSource: AppIcons.filePlus
			colorizationColor: DefaultStyle.main2_500_main
		}
		DashRectangle {
			objectName: "dashFrame"
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(20)
			color: DefaultStyle.main2_500_main
		}
	}

	DropArea {
		id: dropArea
		objectName: "dropArea"
		parent: mainItem
		anchors.fill: parent
		z: 11
		enabled: mainItem.dropEnabled && !mainItem.textOnly
		visible: mainItem.dropEnabled && !mainItem.textOnly
		keys: ["text/uri-list"]
		states: State {
			name: "hover"
		}
		onEntered: drag => dropArea.state = "hover"
		onExited: dropArea.state = ""
		onDropped: drop => {
			dropArea.state = ""
			if (drop.hasUrls)
				mainItem.handleUrls(drop.urls)
		}
	}

	FileDialog {
		id: fileDialog
		fileMode: FileDialog.OpenFiles
		onAccepted: mainItem.handleUrls(fileDialog.selectedFiles)
	}
}
