import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The frame of the calls window's side panel: a header (title, custom buttons and close; or back, title,
// subtitle and validate) over a content loader that scrolls vertically. What it loads, and when it opens or
// closes, its window decides.
Control.Page {
	id: mainItem

	property string headerTitleText: ""
	property string headerSubtitleText: ""
	property string headerValidateButtonText: ""
	property bool closeButtonVisible: true
	property Item firstContentFocusableItem: null
	readonly property int contentItemHeight: Math.floor(scrollView.height)
	readonly property alias headerStack: headerStack
	readonly property alias contentLoader: contentLoader
	property alias customHeaderButtons: customButtonRow.data
	readonly property alias closeButton: closeButton

	signal returnRequested()
	signal validateRequested()

	clip: true
	// Its parent gives the width; the header and the content follow it.
	implicitWidth: Utils.getSizeWithScreenRatio(393)
	topPadding: Utils.getSizeWithScreenRatio(20)
	bottomPadding: Utils.getSizeWithScreenRatio(20)
	leftPadding: Utils.getSizeWithScreenRatio(17)
	rightPadding: Utils.getSizeWithScreenRatio(5)

	background: Rectangle {
		width: mainItem.width
		height: mainItem.height
		color: DefaultStyle.grey_100
		radius: Utils.getSizeWithScreenRatio(15)
	}

	header: Control.Control {
		id: headerBar
		objectName: "panelHeader"
		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(67)
		leftPadding: Utils.getSizeWithScreenRatio(10)
		rightPadding: Utils.getSizeWithScreenRatio(10)
		// Rounded at the top only: a square white half covers the lower corners.
		background: Rectangle {
			width: headerBar.width
			height: headerBar.height
			color: DefaultStyle.grey_0
			radius: Utils.getSizeWithScreenRatio(15)
			Rectangle {
				y: parent.height / 2
				width: parent.width
				height: parent.height / 2
				color: DefaultStyle.grey_0
			}
		}
		contentItem: StackLayout {
			id: headerStack
			objectName: "headerStack"
			currentIndex: 0
			RowLayout {
				spacing: Utils.getSizeWithScreenRatio(10)
				Text {
					objectName: "headerTitle"
					Layout.fillWidth: true
					Layout.fillHeight: true
					text: mainItem.headerTitleText
					maximumLineCount: 1
					elide: Text.ElideRight
					verticalAlignment: Text.AlignVCenter
					color: DefaultStyle.main1_500_main
					font.pixelSize: Typography.h4.pixelSize
					font.weight: Typography.h4.weight
				}
				RowLayout {
					id: customButtonRow
					objectName: "customHeaderButtons"
				}
				RoundButton {
					id: closeButton
					objectName: "panelCloseButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.closeX
					visible: mainItem.closeButtonVisible
					Accessible.name: qsTr("close_name_panel_accessible_button").arg(mainItem.headerTitleText)
					KeyNavigation.tab: mainItem.firstContentFocusableItem
					                   ? mainItem.firstContentFocusableItem
					                   : closeButton.nextItemInFocusChain(true)
					onClicked: mainItem.visible = false
				}
			}
			RowLayout {
				spacing: Utils.getSizeWithScreenRatio(10)
				Button {
					objectName: "panelReturnButton"
					style: ButtonStyle.noBackgroundOrange
					icon.source: AppIcons.leftArrow
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					onClicked: mainItem.returnRequested()
				}
				ColumnLayout {
					spacing: 0
					Text {
						objectName: "headerTitleWithReturn"
						Layout.alignment: Qt.AlignVCenter
						text: mainItem.headerTitleText
						color: DefaultStyle.main1_500_main
						font.pixelSize: Typography.h4.pixelSize
						font.weight: Typography.h4.weight
					}
					Text {
						objectName: "headerSubtitle"
						text: mainItem.headerSubtitleText
						color: DefaultStyle.main2_500_main
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: 300
					}
				}
				Item {
					Layout.fillWidth: true
				}
				SmallButton {
					objectName: "panelValidateButton"
					style: ButtonStyle.main
					text: mainItem.headerValidateButtonText
					onClicked: mainItem.validateRequested()
				}
			}
		}
	}

	contentItem: Control.ScrollView {
		id: scrollView
		objectName: "panelScrollView"
		contentWidth: availableWidth
		Control.ScrollBar.horizontal.policy: Control.ScrollBar.AlwaysOff
		Control.ScrollBar.vertical: ScrollBar {
			id: scrollBar
			objectName: "panelScrollBar"
			parent: scrollView
			anchors.top: scrollView.top
			anchors.bottom: scrollView.bottom
			anchors.right: scrollView.right
			visible: content.height > scrollView.height
		}
		Control.Control {
			id: content
			width: scrollView.width
			padding: 0
			rightPadding: scrollBar.width + Utils.getSizeWithScreenRatio(10)
			contentItem: Loader {
				id: contentLoader
				objectName: "panelContentLoader"
				width: content.width - content.rightPadding
			}
		}
	}
}
