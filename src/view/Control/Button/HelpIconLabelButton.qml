import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A row of the help page: an icon in the theme colour, a title, an optional subtitle of up to two lines and an
// optional arrow. Hover and keyboard focus show only as a shadow of the whole row.
MouseArea {
	id: mainItem

	property string iconSource
	property string title
	property string subTitle
	property real iconSize: Utils.getSizeWithScreenRatio(32)
	property bool shadowEnabled: enabled && (containsMouse || activeFocus)
	property bool arrowImageVisible: false
	property alias image: image

	hoverEnabled: true
	width: content.implicitWidth
	height: content.implicitHeight
	cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
	activeFocusOnTab: true

	// Space, Enter and Return click, held down too; other keys go on to the parents.
	Keys.onPressed: function (event) {
		if (!mainItem.enabled)
			return
		if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
			mainItem.clicked(undefined)
			event.accepted = true
		}
	}

	RowLayout {
		id: content
		anchors.fill: parent
		EffectImage {
			id: image
			width: mainItem.iconSize
			height: mainItem.iconSize
			Layout.preferredWidth: mainItem.iconSize
			Layout.preferredHeight: mainItem.iconSize
			imageSource: mainItem.iconSource
			colorizationColor: DefaultStyle.main1_500_main
		}
		ColumnLayout {
			width: implicitWidth
			height: implicitHeight
			Layout.preferredWidth: width
			Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
			Text {
				objectName: "title"
				text: mainItem.title
				Layout.fillWidth: true
				maximumLineCount: 1
				color: DefaultStyle.main2_600
				font: Typography.p2
				Layout.alignment: Qt.AlignBottom
				verticalAlignment: Text.AlignBottom
			}
			Text {
				objectName: "subTitle"
				text: mainItem.subTitle
				Layout.fillWidth: true
				maximumLineCount: 2
				color: DefaultStyle.main2_500_main
				font: Typography.p1
				Layout.alignment: Qt.AlignTop
				verticalAlignment: Text.AlignTop
				visible: mainItem.subTitle.length > 0
			}
		}
		Item {
			Layout.fillWidth: true
		}
		EffectImage {
			id: arrowImage
			objectName: "arrowImage"
			visible: mainItem.arrowImageVisible
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
			imageSource: AppIcons.rightArrow
			colorizationColor: DefaultStyle.main2_600
		}
	}
	MultiEffect {
		objectName: "rowShadow"
		anchors.fill: content
		source: content
		enabled: mainItem.shadowEnabled
		visible: mainItem.shadowEnabled
		shadowEnabled: true
		shadowColor: DefaultStyle.grey_1000
		shadowBlur: 0.1
		shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
	}
}
