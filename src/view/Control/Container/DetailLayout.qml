import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A titled block whose body folds away. Folding only hides the pane: the content item and its state stay.
ColumnLayout {
	id: mainItem

	property string label: ""
	property var icon
	property alias content: contentControl.contentItem

	signal titleIconClicked()

	spacing: Utils.getSizeWithScreenRatio(15)

	RowLayout {
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(10)

		Text {
			objectName: "title"
			text: mainItem.label
			color: DefaultStyle.main1_500_main
			font.pixelSize: Typography.h4.pixelSize
			font.weight: Typography.h4.weight
		}
		RoundButton {
			objectName: "actionButton"
			visible: mainItem.icon !== undefined && mainItem.icon !== null
			icon.source: visible ? mainItem.icon : ""
			style: ButtonStyle.noBackgroundOrange
			onClicked: mainItem.titleIconClicked()
		}
		Item {
			Layout.fillWidth: true
		}
		RoundButton {
			id: expandButton
			objectName: "expandButton"
			style: ButtonStyle.noBackground
			checkable: true
			checked: true
			icon.source: checked ? AppIcons.upArrow : AppIcons.downArrow
			KeyNavigation.down: contentControl
		}
	}

	RoundedPane {
		id: contentControl
		objectName: "contentPane"
		Layout.fillWidth: true
		visible: expandButton.checked
		leftPadding: Utils.getSizeWithScreenRatio(20)
		rightPadding: Utils.getSizeWithScreenRatio(20)
		topPadding: Utils.getSizeWithScreenRatio(17)
		bottomPadding: Utils.getSizeWithScreenRatio(17)
	}
}
