import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The tile of one chat file; no size of its own, its user sizes it. Its look follows the local file: an animation,
// a thumbnail (pictures, videos), or a card or a row with the type icon. A left press cancels a running transfer,
// downloads a file not here yet, or opens it; received files other than media, PDF and plain text are only
// shown in their folder.
Item {
	id: mainItem

	property ChatMessageContentGui contentGui: null
	// A handle may come without a core: the tile then stays empty.
	readonly property var _core: mainItem.contentGui && mainItem.contentGui.core ? mainItem.contentGui.core : null
	property string thumbnail: mainItem._core && mainItem._core.thumbnail ? mainItem._core.thumbnail : ""
	property string name: mainItem._core ? mainItem._core.name : ""
	property string filePath: mainItem._core ? mainItem._core.filePath : ""
	property bool wasDownloaded: mainItem._core ? mainItem._core.wasDownloaded : false
	property bool isAnimatedImage: mainItem.wasDownloaded && UtilsCpp.isAnimatedImage(mainItem.filePath)
	property bool haveThumbnail: !!mainItem._core && UtilsCpp.canHaveThumbnail(mainItem.filePath)
	                             && UtilsCpp.fileExists(mainItem.filePath)
	property var fileSize: mainItem._core ? mainItem._core.fileSize : 0
	property bool isTransferring: false
	property bool isVideo: UtilsCpp.isVideo(mainItem.filePath)
	property bool isImage: UtilsCpp.isImage(mainItem.filePath)
	property bool showAsSquare: true
	property var imageSource: !mainItem._core ? ""
	                          : mainItem.isImage ? AppIcons.fileImage
	                          : UtilsCpp.isPdf(mainItem.filePath) ? AppIcons.filePdf
	                          : UtilsCpp.isText(mainItem.filePath) ? AppIcons.fileText
	                          : AppIcons.file
	property var thumbnailFillMode: Image.PreserveAspectCrop
	// A Tab stop, unless its holder says otherwise (a message of a history while it is not the current one).
	property bool keyboardReachable: true
	readonly property bool keyboardFocus: FocusHelper.keyboardFocus

	readonly property int _progress: mainItem._core && mainItem.fileSize > 0
	                                 ? Math.floor(100 * mainItem._core.fileOffset / mainItem.fileSize) : 0

	// A download this tile started: its end is told, where the tile is shown.
	property bool _downloadAsked: false
	function _press() {
		const core = mainItem._core
		if (!core)
			return
		if (mainItem.isTransferring) {
			mainItem._downloadAsked = false
			core.lCancelDownloadFile()
		} else if (!core.wasDownloaded) {
			mainItem._downloadAsked = true
			core.lDownloadFile()
		} else {
			core.lOpenFile(!UtilsCpp.opensInDefaultApplication(core.filePath))
		}
	}
	// Told once the file is on the disk and its path known, by the name it was saved under (a name from outside is
	// cleaned, or numbered beside a file of that name), as text.
	function _tellDownloaded() {
		if (!mainItem._downloadAsked || !mainItem.wasDownloaded || !mainItem.filePath)
			return
		mainItem._downloadAsked = false
		const held = mainItem.Window.window
		//: "Downloaded"
		UtilsCpp.showInformationPopup(qsTr("file_downloaded_toast_title"),
		                              //: "%1 is in the download folder"
		                              qsTr("file_downloaded_toast_message")
		                              .arg(Utils.escapeHtml(mainItem.filePath.split("/").pop())), true,
		                              held && typeof held.showInformationPopup === "function" ? held : null)
	}
	onWasDownloadedChanged: mainItem._tellDownloaded()
	onFilePathChanged: mainItem._tellDownloaded()

	activeFocusOnTab: !!mainItem._core && mainItem.keyboardReachable
	Accessible.role: Accessible.Button
	Accessible.name: mainItem.name
	// Space, Enter and Return act as the left press does.
	Keys.onPressed: event => {
		if ((event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
		        && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier && !event.isAutoRepeat) {
			mainItem._press()
			event.accepted = true
		}
	}

	Connections {
		target: mainItem._core
		function onMsgStateChanged(state) {
			mainItem.isTransferring = state === KestrovaEnums.ChatMessageState.StateFileTransferInProgress
			                          || state === KestrovaEnums.ChatMessageState.StateInProgress
		}
	}

	Loader {
		id: thumbnailProvider
		objectName: "thumbnailProvider"
		anchors.fill: parent
		// The look's name, for its users' tests: "animation", "thumbnail", "card", "row" or "".
		readonly property string look: !mainItem._core ? ""
		                               : mainItem.isAnimatedImage ? "animation"
		                               : mainItem.haveThumbnail ? "thumbnail"
		                               : mainItem.showAsSquare ? "card" : "row"
		sourceComponent: look === "animation" ? animatedImage
		                 : look === "thumbnail" ? thumbnailImage
		                 : look === "card" ? defaultSquareView
		                 : look === "row" ? defaultView : null
		states: State {
			name: "hovered"
		}
	}
	MouseArea {
		objectName: "fileMouseArea"
		anchors.fill: parent
		enabled: !!mainItem._core
		hoverEnabled: true
		acceptedButtons: Qt.LeftButton
		cursorShape: Qt.PointingHandCursor
		onContainsMouseChanged: {
			if (containsMouse) {
				UtilsCpp.setGlobalCursor(Qt.PointingHandCursor)
				thumbnailProvider.state = "hovered"
			} else {
				UtilsCpp.restoreGlobalCursor()
				thumbnailProvider.state = ""
			}
		}
		onPressed: mainItem._press()
	}
	Rectangle {
		objectName: "focusFrame"
		anchors.fill: parent
		z: 1
		visible: mainItem.activeFocus && mainItem.keyboardFocus
		color: "transparent"
		radius: Utils.getSizeWithScreenRatio(10)
		border.color: DefaultStyle.main2_900
		border.width: Utils.getSizeWithScreenRatio(3)
	}

	Component {
		id: animatedImage
		AnimatedPicture {
			objectName: "animationLook"
			source: UtilsCpp.toFileUrl(mainItem.filePath)
			// Decoded no larger than the tile.
			sourceSize: Qt.size(mainItem.width, mainItem.height)
			fillMode: Image.PreserveAspectFit
			autoTransform: true
			mipmap: false
		}
	}
	Component {
		id: thumbnailImage
		// Each layer but the picture is made only while it shows: a grid of shared pictures makes a tile for every
		// cell scrolled into view, and most tiles never show the veil, the video panel or the placeholder.
		Item {
			objectName: "thumbnailLook"
			Loader {
				anchors.fill: parent
				active: picture.status === Image.Loading
				sourceComponent: Rectangle {
					color: DefaultStyle.main1_200
					opacity: 0.2
					BusyIndicator {
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(20)
						height: Utils.getSizeWithScreenRatio(20)
					}
				}
			}
			Image {
				id: picture
				anchors.fill: parent
				visible: !mainItem.isVideo && status !== Image.Loading
				source: mainItem.isVideo ? "" : mainItem.thumbnail
				fillMode: mainItem.thumbnailFillMode
				sourceSize.width: width
				sourceSize.height: height
				autoTransform: true
				mipmap: false
			}
			Loader {
				anchors.fill: parent
				active: mainItem.isVideo
				sourceComponent: Rectangle {
					objectName: "videoPanel"
					color: DefaultStyle.grey_1000
					EffectImage {
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(24)
						height: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.playFill
						colorizationColor: DefaultStyle.main2_0
					}
				}
			}
			Loader {
				anchors.fill: parent
				active: !mainItem.isVideo && (picture.status === Image.Error || picture.status === Image.Null)
				sourceComponent: Image {
					objectName: "placeholder"
					source: AppIcons.fileImage
					fillMode: Image.PreserveAspectFit
					sourceSize.width: width
					sourceSize.height: height
				}
			}
		}
	}
	Component {
		id: defaultSquareView
		Control.Control {
			objectName: "cardLook"
			leftPadding: Utils.getSizeWithScreenRatio(4)
			rightPadding: Utils.getSizeWithScreenRatio(4)
			bottomPadding: Utils.getSizeWithScreenRatio(4)
			topPadding: Utils.getSizeWithScreenRatio(23)
			background: Rectangle {
				color: FileViewStyle.extension.background.color
				radius: FileViewStyle.extension.radius
				border.color: DefaultStyle.main2_200
				border.width: 1
				Rectangle {
					id: band
					objectName: "typeBand"
					anchors.top: parent.top
					anchors.left: parent.left
					anchors.right: parent.right
					height: Utils.getSizeWithScreenRatio(23)
					color: DefaultStyle.main2_200
					radius: FileViewStyle.extension.radius
					// Square lower corners where the band meets the content.
					Rectangle {
						anchors.left: parent.left
						anchors.right: parent.right
						anchors.bottom: parent.bottom
						height: parent.radius
						color: parent.color
					}
					EffectImage {
						objectName: "typeIcon"
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(14)
						height: Utils.getSizeWithScreenRatio(14)
						imageSource: mainItem.imageSource
						colorizationColor: DefaultStyle.main2_600
					}
				}
			}
			contentItem: Item {
				// From the start of the transfer: a small file may end before its first step is told.
				readonly property bool ringShown: mainItem.isTransferring
				Text {
					objectName: "fileName"
					anchors.left: parent.left
					anchors.right: parent.right
					anchors.verticalCenter: parent.verticalCenter
					visible: !parent.ringShown
					horizontalAlignment: Text.AlignHCenter
					wrapMode: Text.WrapAnywhere
					maximumLineCount: 2
					elide: Text.ElideRight
					font.pixelSize: Typography.f1.pixelSize
					font.weight: Typography.f1l.weight
					text: mainItem.name
				}
				Text {
					objectName: "fileSize"
					anchors.right: parent.right
					anchors.bottom: parent.bottom
					visible: !parent.ringShown
					font: Typography.f1l
					text: Utils.formatSize(mainItem.fileSize)
				}
				RoundProgressBar {
					objectName: "progressRing"
					anchors.centerIn: parent
					visible: parent.ringShown
					value: mainItem._progress
				}
				Item {
					objectName: "downloadHint"
					anchors.fill: parent
					visible: thumbnailProvider.state === "hovered" && !mainItem.wasDownloaded
					Rectangle {
						anchors.fill: parent
						color: DefaultStyle.grey_0
						opacity: 0.5
					}
					EffectImage {
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(24)
						height: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.download
						colorizationColor: DefaultStyle.main2_600
					}
				}
			}
		}
	}
	Component {
		id: defaultView
		Control.Control {
			objectName: "rowLook"
			rightPadding: Utils.getSizeWithScreenRatio(17)
			background: Rectangle {
				color: DefaultStyle.grey_100
				radius: Utils.getSizeWithScreenRatio(10)
			}
			contentItem: RowLayout {
				spacing: Utils.getSizeWithScreenRatio(16)
				Rectangle {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(58)
					Layout.fillHeight: true
					color: DefaultStyle.main2_200
					radius: Utils.getSizeWithScreenRatio(10)
					EffectImage {
						objectName: "typeIcon"
						anchors.centerIn: parent
						width: Utils.getSizeWithScreenRatio(22)
						height: Utils.getSizeWithScreenRatio(22)
						imageSource: mainItem.imageSource
						colorizationColor: DefaultStyle.main2_600
					}
				}
				ColumnLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(1)
					Text {
						objectName: "fileName"
						Layout.fillWidth: true
						maximumLineCount: 1
						font: Typography.p2
						text: mainItem.name
					}
					// The size with its unit, as the cards show it; how far a transfer got while it runs.
					Text {
						objectName: "fileSize"
						font: Typography.p4
						text: mainItem.isTransferring ? mainItem._progress + " %" : Utils.formatSize(mainItem.fileSize)
					}
				}
			}
		}
	}
}
