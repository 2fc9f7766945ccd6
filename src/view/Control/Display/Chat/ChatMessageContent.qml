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
	property bool isRemoteMessage: mainItem.chatMessageGui && mainItem.chatMessageGui.core
	                               ? mainItem.chatMessageGui.core.isRemoteMessage : false
	property string selectedText: ""
	property ChatMessageContentProxy filescontentProxy: ChatMessageContentProxy {
		filterType: ChatMessageContentProxy.FilterContentType.File
		chatMessageGui: mainItem.chatMessageGui
	}

	signal mouseEvent(var event)
	signal endOfVoiceRecordingReached()
	signal requestAutoPlayVoiceRecording()

	// The file tests run only for a message with a single file.
	readonly property bool _single: mainItem.filescontentProxy.count === 1
	readonly property ChatMessageContentGui _singleContent: mainItem.chatMessageGui && mainItem._single
	                                                       ? mainItem.filescontentProxy.getChatMessageContentAtIndex(0) : null
	readonly property string _singlePath: mainItem._singleContent && mainItem._singleContent.core
	                                     ? mainItem._singleContent.core.filePath : ""

	spacing: Utils.getSizeWithScreenRatio(5)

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
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(490)
			conferenceInfoGui: modelData.core.conferenceInfo
			onMouseEvent: event => mainItem.mouseEvent(event)
		}
	}
	ImageFileView {
		id: singleImageFile
		objectName: "singleImageFile"
		Layout.alignment: Qt.AlignHCenter
		Layout.fillWidth: true
		fillMode: Image.PreserveAspectFit
		cache: false
		contentGui: mainItem._singleContent
		visible: mainItem._single && singleImageFile.source != "" && UtilsCpp.isImage(mainItem._singlePath)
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
		contentGui: mainItem._singleContent
		visible: mainItem._single && singleAnimatedImageFile.source != "" && UtilsCpp.isAnimatedImage(mainItem._singlePath)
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
		contentGui: mainItem._singleContent
		visible: mainItem._single && UtilsCpp.isVideo(mainItem._singlePath)
	}
	ChatFilesGridLayout {
		id: messageFilesList
		objectName: "messageFilesList"
		maxWidth: Utils.getSizeWithScreenRatio(345)
		Layout.fillWidth: messageFilesList.visible
		Layout.fillHeight: messageFilesList.visible
		visible: mainItem.filescontentProxy.count > 0 && !singleImageFile.visible && !singleAnimatedImageFile.visible
		         && !singleVideoFile.visible
		proxyModel: messageFilesList.visible ? mainItem.filescontentProxy : null
	}
	Repeater {
		id: messagesTextsList
		objectName: "messagesTextsList"
		model: ChatMessageContentProxy {
			filterType: ChatMessageContentProxy.FilterContentType.Text
			chatMessageGui: mainItem.chatMessageGui
		}
		delegate: ChatTextContent {
			id: textContent
			required property var modelData
			objectName: "textContent"
			Layout.fillWidth: true
			contentGui: textContent.modelData
			chatGui: mainItem.chatGui
			searchedTextPart: mainItem.searchedTextPart
			// Against the widest the message may be, not its width: a bubble as wide as its text would loop.
			horizontalAlignment: mainItem.isRemoteMessage
			                     || textContent.implicitWidth > (mainItem.maxWidth > 0 ? mainItem.maxWidth : mainItem.width)
			                     ? TextEdit.AlignLeft : TextEdit.AlignRight
			onLastTextSelectedChanged: mainItem.selectedText = textContent.selectedText
		}
	}
}
