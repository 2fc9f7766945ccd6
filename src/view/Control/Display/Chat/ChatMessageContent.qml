import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The body of one message, its contents by kind, top to bottom: voice messages, invitations, its only file large
// (picture, animation, video) or its files as tiles, then its texts.
ColumnLayout {
	id: mainItem

	property ChatMessageGui chatMessageGui: null
	property ChatGui chatGui: null
	property string searchedTextPart: ""
	property int maxWidth: 0
	// Its file tiles are Tab stops (in a history, while its message is the current one).
	property bool keyboardReachable: true
	property bool isRemoteMessage: mainItem._core ? mainItem._core.isRemoteMessage : false
	property string selectedText: ""
	readonly property var _core: mainItem.chatMessageGui && mainItem.chatMessageGui.core ? mainItem.chatMessageGui.core : null

	readonly property var _texts: mainItem._core ? mainItem._core.textContents : []

	// Against the widest the message may be, not its width: a bubble as wide as its text would loop. With no room
	// at all (a history laid out while 0 wide) the text is not measured: squeezed to nothing, its implicit width
	// changes with its alignment, which would loop too.
	function _alignmentOf(text) {
		const room = mainItem.maxWidth > 0 ? mainItem.maxWidth : mainItem.width
		return mainItem.isRemoteMessage || room <= 0 || text.implicitWidth > room ? TextEdit.AlignLeft : TextEdit.AlignRight
	}
	// What the user left on the texts (a selection) goes with the message they were on.
	function clearSelection() {
		firstText.deselect()
		firstText.lastTextSelected = ""
		for (let i = 0; i < messagesTextsList.count; ++i)
			messagesTextsList.itemAt(i).deselect()
		mainItem.selectedText = ""
	}
	// Another message in the same body (a reused row).
	on_CoreChanged: mainItem.clearSelection()

	signal mouseEvent(var event)
	signal endOfVoiceRecordingReached()
	signal requestAutoPlayVoiceRecording()

	spacing: Utils.getSizeWithScreenRatio(5)

	// Each kind's list and views are made only for a message that has that kind: most messages are texts alone,
	// which make none of them (not even their loaders).
	Loader {
		id: kindsLoader
		active: !!mainItem._core && (mainItem._core.isVoiceRecording || mainItem._core.isCalendarInvite
		                             || mainItem._core.hasFileContent)
		visible: !!kindsLoader.item && kindsLoader.item.shown
		Layout.fillWidth: true
		Layout.fillHeight: !!kindsLoader.item && kindsLoader.item.fillsHeight
		sourceComponent: ColumnLayout {
			readonly property bool shown: voicesLoader.wanted || conferencesLoader.wanted || filesLoader.wanted
			readonly property bool fillsHeight: filesLoader.wanted && filesLoader.Layout.fillHeight
			spacing: mainItem.spacing
			Loader {
				id: voicesLoader
				active: !!mainItem._core && mainItem._core.isVoiceRecording
				// No room while its list is still empty.
				readonly property bool wanted: !!voicesLoader.item && voicesLoader.item.count > 0
				visible: voicesLoader.wanted
				sourceComponent: ColumnLayout {
					readonly property int count: messagesVoicesList.count
					spacing: mainItem.spacing
					Repeater {
						id: messagesVoicesList
						objectName: "messagesVoicesList"
						model: ChatMessageContentProxy {
							filterType: ChatMessageContentProxy.FilterContentType.Voice
							chatMessageGui: mainItem.chatMessageGui
						}
						delegate: ChatAudioContent {
							id: audioContent
							required property var modelData
							objectName: "audioContent"
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(269)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(48)
							chatMessageContentGui: audioContent.modelData
							onEndOfFileReached: mainItem.endOfVoiceRecordingReached()
							Connections {
								target: mainItem
								function onRequestAutoPlayVoiceRecording() {
									audioContent.requestPlaying()
								}
							}
						}
					}
				}
			}
			Loader {
				id: conferencesLoader
				active: !!mainItem._core && mainItem._core.isCalendarInvite
				readonly property bool wanted: !!conferencesLoader.item && conferencesLoader.item.count > 0
				visible: conferencesLoader.wanted
				Layout.fillWidth: true
				sourceComponent: ColumnLayout {
					readonly property int count: conferenceList.count
					spacing: mainItem.spacing
					Repeater {
						id: conferenceList
						objectName: "conferenceList"
						model: ChatMessageContentProxy {
							filterType: ChatMessageContentProxy.FilterContentType.Conference
							chatMessageGui: mainItem.chatMessageGui
						}
						delegate: ChatMessageInvitationBubble {
							required property var modelData
							objectName: "invitationBubble"
							// Narrower where the message has less room (the details panel open beside it).
							Layout.preferredWidth: mainItem.maxWidth > 0 ? Math.min(Utils.getSizeWithScreenRatio(490), mainItem.maxWidth)
							                                             : Utils.getSizeWithScreenRatio(490)
							Layout.maximumWidth: Utils.getSizeWithScreenRatio(490)
							Layout.fillWidth: true
							conferenceInfoGui: modelData.core.conferenceInfo
							onMouseEvent: event => mainItem.mouseEvent(event)
						}
					}
				}
			}
			Loader {
				id: filesLoader
				active: !!mainItem._core && mainItem._core.hasFileContent
				readonly property bool wanted: !!filesLoader.item && filesLoader.item.filescontentProxy.count > 0
				visible: filesLoader.wanted
				Layout.fillWidth: true
				Layout.fillHeight: !!filesLoader.item && filesLoader.item.gridShown
				sourceComponent: ColumnLayout {
					id: filesColumn
					property ChatMessageContentProxy filescontentProxy: ChatMessageContentProxy {
						filterType: ChatMessageContentProxy.FilterContentType.File
						chatMessageGui: mainItem.chatMessageGui
					}
					// The file tests run only for a message with a single file.
					readonly property bool _single: filesColumn.filescontentProxy.count === 1
					// Read again whenever the rows change: a reused row's next message may have one file too, which
					// comes after the message itself.
					property int _rowsChanged: 0
					Connections {
						target: filesColumn.filescontentProxy
						function onModelReset() {
							++filesColumn._rowsChanged
						}
						function onRowsInserted() {
							++filesColumn._rowsChanged
						}
						function onRowsRemoved() {
							++filesColumn._rowsChanged
						}
					}
					readonly property ChatMessageContentGui _singleContent: filesColumn._rowsChanged >= 0 && mainItem.chatMessageGui
					                                                       && filesColumn._single
					                                                       ? filesColumn.filescontentProxy.getChatMessageContentAtIndex(0) : null
					readonly property string _singlePath: filesColumn._singleContent && filesColumn._singleContent.core
					                                     ? filesColumn._singleContent.core.filePath : ""
					readonly property bool gridShown: messageFilesList.visible
					spacing: mainItem.spacing
					ImageFileView {
						id: singleImageFile
						objectName: "singleImageFile"
						Layout.alignment: Qt.AlignHCenter
						Layout.fillWidth: true
						fillMode: Image.PreserveAspectFit
						cache: false
						contentGui: filesColumn._singleContent
						visible: filesColumn._single && singleImageFile.source != "" && UtilsCpp.isImage(filesColumn._singlePath)
					}
					AnimatedImageFileView {
						id: singleAnimatedImageFile
						objectName: "singleAnimatedImageFile"
						property int initialSourceWidth: 0
						property int initialSourceHeight: 0
						property bool initialization: true
						// Decoded no wider than the message, in the file's own ratio.
						readonly property int fittedWidth: Math.min(singleAnimatedImageFile.initialSourceWidth, mainItem.maxWidth)
						readonly property int fittedHeight: singleAnimatedImageFile.initialSourceWidth > 0
						                                    ? Math.round(singleAnimatedImageFile.fittedWidth / singleAnimatedImageFile.initialSourceWidth
						                                                 * singleAnimatedImageFile.initialSourceHeight) : 0
						Layout.alignment: Qt.AlignHCenter
						Layout.fillWidth: true
						Layout.maximumWidth: singleAnimatedImageFile.initialization ? -1 : singleAnimatedImageFile.fittedWidth
						Layout.preferredHeight: singleAnimatedImageFile.paintedHeight
						fillMode: Image.PreserveAspectFit
						cache: false
						sourceSize: singleAnimatedImageFile.initialization ? Qt.size(0, 0)
						            : Qt.size(singleAnimatedImageFile.fittedWidth, singleAnimatedImageFile.fittedHeight)
						contentGui: filesColumn._singleContent
						visible: filesColumn._single && singleAnimatedImageFile.source != "" && UtilsCpp.isAnimatedImage(filesColumn._singlePath)
						// The natural size is taken once, at the first load; the frame's size may come after the Ready status.
						function takeNaturalSize() {
							if (!singleAnimatedImageFile.initialization || singleAnimatedImageFile.status !== Image.Ready
							    || singleAnimatedImageFile.sourceSize.width <= 0)
								return
							singleAnimatedImageFile.initialSourceWidth = singleAnimatedImageFile.sourceSize.width
							singleAnimatedImageFile.initialSourceHeight = singleAnimatedImageFile.sourceSize.height
							singleAnimatedImageFile.initialization = false
						}
						onStatusChanged: singleAnimatedImageFile.takeNaturalSize()
						onSourceSizeChanged: singleAnimatedImageFile.takeNaturalSize()
						// Another file (a reused row's next message): its own natural size.
						onContentGuiChanged: {
							singleAnimatedImageFile.initialization = true
							singleAnimatedImageFile.initialSourceWidth = 0
							singleAnimatedImageFile.initialSourceHeight = 0
						}
					}
					VideoFileView {
						id: singleVideoFile
						objectName: "singleVideoFile"
						readonly property int side: Math.min(Utils.getSizeWithScreenRatio(285), mainItem.maxWidth)
						Layout.alignment: Qt.AlignHCenter
						Layout.fillWidth: true
						width: singleVideoFile.side
						height: singleVideoFile.side
						Layout.preferredWidth: singleVideoFile.side
						Layout.preferredHeight: singleVideoFile.side
						Layout.maximumWidth: singleVideoFile.side
						contentGui: filesColumn._singleContent
						visible: filesColumn._single && UtilsCpp.isVideo(filesColumn._singlePath)
					}
					ChatFilesGridLayout {
						id: messageFilesList
						objectName: "messageFilesList"
						maxWidth: Utils.getSizeWithScreenRatio(345)
						Layout.fillWidth: messageFilesList.visible
						Layout.fillHeight: messageFilesList.visible
						visible: filesColumn.filescontentProxy.count > 0 && !singleImageFile.visible && !singleAnimatedImageFile.visible
						         && !singleVideoFile.visible
						proxyModel: messageFilesList.visible ? filesColumn.filescontentProxy : null
						keyboardReachable: mainItem.keyboardReachable
					}
				}
			}
		}
	}
	// The first text is part of the body: a history that reuses its rows hands it the next message's text rather
	// than making a text item (a rich text document) for each row scrolled in. Further texts, rare, are made.
	ChatTextContent {
		id: firstText
		objectName: "textContent"
		Layout.fillWidth: true
		contentGui: mainItem._texts.length > 0 ? mainItem._texts[0] : null
		chatGui: mainItem.chatGui
		searchedTextPart: mainItem.searchedTextPart
		horizontalAlignment: mainItem._alignmentOf(firstText)
		onLastTextSelectedChanged: mainItem.selectedText = firstText.selectedText
	}
	Repeater {
		id: messagesTextsList
		objectName: "messagesTextsList"
		// Straight from the core: a content list per bubble weighs more than the bubble's items.
		model: mainItem._texts.length > 1 ? mainItem._texts.slice(1) : 0
		delegate: ChatTextContent {
			id: textContent
			required property var modelData
			objectName: "textContent"
			Layout.fillWidth: true
			contentGui: textContent.modelData
			chatGui: mainItem.chatGui
			searchedTextPart: mainItem.searchedTextPart
			horizontalAlignment: mainItem._alignmentOf(textContent)
			onLastTextSelectedChanged: mainItem.selectedText = textContent.selectedText
		}
	}
}
