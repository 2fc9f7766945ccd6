import QtQuick
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The frame of the onboarding pages: About button at the top right, a title row, a centre area and the band of
// ridges along the bottom. The margins between them follow the main window's size: at the window's minimum they
// are at their floor, at the design canvas at their base, and they keep growing in a larger window.
Rectangle {
	id: mainItem

	property alias titleContent: titleLayout.children
	property alias centerContent: centerSlot.children
	// The sign-in illustration at the right of the centre area; with `illustrationAfter`, the x in the centre
	// area where the page's own content ends, it shows only where it leaves that content room.
	property bool showIllustration: false
	property real illustrationAfter: 0

	color: DefaultStyle.grey_0

	// Base and floor are design sizes; the window's size and minimum are pixels.
	function _windowScaled(base, floor, byWidth) {
		const canvas = byWidth ? DefaultStyle.defaultWidth : DefaultStyle.defaultHeight
		const minimum = byWidth ? mainWindow.minimumWidth : mainWindow.minimumHeight
		const size = byWidth ? mainWindow.width : mainWindow.height
		return Math.max(Utils.getSizeWithScreenRatio(floor),
		                Utils.getSizeWithScreenRatio(base - (base / (canvas - minimum)) * (canvas - size)))
	}

	component AboutLine: RowLayout {
		id: line
		property var imageSource
		property string title
		property string text
		property bool enableMouseArea: false
		signal contentClicked()

		spacing: Utils.getSizeWithScreenRatio(20)

		EffectImage {
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
			imageSource: line.imageSource
			colorizationColor: DefaultStyle.main1_500_main
		}
		ColumnLayout {
			Layout.fillWidth: true
			spacing: 0
			Text {
				objectName: "aboutLineTitle"
				Layout.fillWidth: true
				text: line.title
				color: DefaultStyle.main2_600
				font.pixelSize: Typography.b2.pixelSize
				font.weight: Typography.b2.weight
				horizontalAlignment: Text.AlignLeft
			}
			Text {
				id: content
				objectName: "aboutLineContent"
				Layout.fillWidth: true
				text: line.text
				color: DefaultStyle.main2_500_main
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				horizontalAlignment: Text.AlignLeft
				activeFocusOnTab: true
				Keys.onPressed: event => {
					if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
						event.accepted = true
						line.contentClicked()
					}
				}
				// The text takes the Tab focus: the keyboard's frame shows where it is.
				Rectangle {
					objectName: "focusFrame"
					x: -Utils.getSizeWithScreenRatio(4)
					y: -Utils.getSizeWithScreenRatio(2)
					width: Math.min(content.contentWidth, content.width) + 2 * Utils.getSizeWithScreenRatio(4)
					height: content.height + 2 * Utils.getSizeWithScreenRatio(2)
					visible: content.activeFocus
					color: "transparent"
					radius: Utils.getSizeWithScreenRatio(4)
					border.color: DefaultStyle.main2_900
					border.width: Utils.getSizeWithScreenRatio(2)
				}
				MouseArea {
					id: privateMouseArea
					objectName: "privateMouseArea"
					anchors.fill: parent
					enabled: line.enableMouseArea
					hoverEnabled: true
					cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
					onClicked: line.contentClicked()
				}
			}
		}
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: 0

		RowLayout {
			objectName: "aboutRow"
			Layout.fillWidth: true
			Layout.fillHeight: false
			Layout.topMargin: mainItem._windowScaled(25, 5, false)
			Layout.rightMargin: mainItem._windowScaled(42, 5, true)
			spacing: 0
			Item {
				Layout.fillWidth: true
			}
			BigButton {
				id: aboutButton
				objectName: "aboutButton"
				Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
				icon.source: AppIcons.info
				text: qsTr("help_about_title").arg(applicationName)
				textSize: Typography.p1.pixelSize
				textWeight: Typography.p1.weight
				textColor: DefaultStyle.main2_500_main
				style: ButtonStyle.noBackground
				onClicked: aboutPopup.open()
			}
		}
		RowLayout {
			id: titleLayout
			objectName: "titleLayout"
			Layout.fillWidth: true
			Layout.fillHeight: false
			Layout.topMargin: mainItem._windowScaled(40, 10, false)
			spacing: 0
		}
		Item {
			id: centerLayout
			objectName: "centerLayout"
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.topMargin: mainItem._windowScaled(70, 15, false)
			Image {
				objectName: "illustration"
				// In a narrow window it would show through the fields.
				visible: mainItem.showIllustration && mainItem.illustrationAfter + Utils.getSizeWithScreenRatio(20) <= x
				anchors.top: parent.top
				anchors.right: parent.right
				anchors.topMargin: Utils.getSizeWithScreenRatio(129)
				anchors.rightMargin: Utils.getSizeWithScreenRatio(127)
				width: Utils.getSizeWithScreenRatio(395)
				height: Utils.getSizeWithScreenRatio(350)
				fillMode: Image.PreserveAspectFit
				sourceSize.width: width
				sourceSize.height: height
				source: mainItem.showIllustration ? AppIcons.loginImage : ""
			}
			// The page's own items, above the illustration.
			Item {
				id: centerSlot
				anchors.fill: parent
			}
		}
		Image {
			id: bottomMountains
			objectName: "bottomMountains"
			source: AppIcons.tormacanti
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(108)
			// Drawn at its own size and stretched: asked at the band's size, the picture would come fitted
			// (aspect kept) with empty strips at the sides or at the bottom.
			fillMode: Image.Stretch
		}
	}

	Dialog {
		id: aboutPopup
		objectName: "aboutPopup"
		width: Utils.getSizeWithScreenRatio(637)
		title: qsTr("help_about_title").arg(applicationName)
		bottomPadding: Utils.getSizeWithScreenRatio(10)
		buttons: []
		// Close, in the content, is its only button.
		Component.onCompleted: {
			firstButton.parent = null
			secondButton.parent = null
		}
		content: RowLayout {
			ColumnLayout {
				Layout.alignment: Qt.AlignTop | Qt.AlignLeft
				spacing: Utils.getSizeWithScreenRatio(17)
				AboutLine {
					objectName: "privacyLine"
					imageSource: AppIcons.detective
					title: qsTr("help_about_privacy_policy_title")
					text: qsTr("help_about_privacy_policy_link")
					enableMouseArea: true
					onContentClicked: Qt.openUrlExternally(ConstantsCpp.PrivatePolicyUrl)
				}
				AboutLine {
					objectName: "versionLine"
					imageSource: AppIcons.info
					title: qsTr("help_about_version_title")
					text: Qt.application.version
				}
				AboutLine {
					objectName: "licenceLine"
					imageSource: AppIcons.checkSquareOffset
					title: qsTr("help_about_licence_title")
					text: applicationLicence
				}
				AboutLine {
					objectName: "copyrightLine"
					imageSource: AppIcons.copyright
					title: qsTr("help_about_copyright_title")
					text: applicationVendor
				}
				Item {
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
				}
			}
			MediumButton {
				objectName: "closeButton"
				Layout.alignment: Qt.AlignBottom | Qt.AlignRight
				text: qsTr("close")
				style: ButtonStyle.main
				onClicked: aboutPopup.close()
			}
		}
	}
}
