import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A titled block of a contact's page whose content can be folded away under its title.
ColumnLayout {
	id: mainItem
	property string label: ""
	property var icon: undefined
	property alias content: pane.contentItem
	readonly property alias expandButton: expandButton
	signal titleIconClicked()

	spacing: Utils.getSizeWithScreenRatio(15)
	RowLayout {
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(10)
		Text {
			objectName: "sectionTitle"
			text: mainItem.label
			color: DefaultStyle.main1_500_main
			font.pixelSize: Typography.h4.pixelSize
			font.weight: Typography.h4.weight
		}
		RoundButton {
			objectName: "titleIcon"
			visible: mainItem.icon !== undefined && mainItem.icon !== null
			style: ButtonStyle.noBackgroundOrange
			icon.source: mainItem.icon !== undefined && mainItem.icon !== null ? mainItem.icon : ""
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			padding: Utils.getSizeWithScreenRatio(4)
			//: "More info %1"
			Accessible.name: qsTr("more_info_accessible_name").arg(mainItem.label)
			onClicked: mainItem.titleIconClicked()
		}
		Item {
			Layout.fillWidth: true
		}
		RoundButton {
			id: expandButton
			objectName: "expandButton"
			checkable: true
			checked: true
			style: ButtonStyle.noBackground
			icon.source: expandButton.checked ? AppIcons.upArrow : AppIcons.downArrow
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			padding: Utils.getSizeWithScreenRatio(4)
			Accessible.name: expandButton.checked
			                 //: "Shrink %1"
			                 ? qsTr("shrink_accessible_name").arg(mainItem.label)
			                 //: "Expand %1"
			                 : qsTr("expand_accessible_name").arg(mainItem.label)
			Keys.onDownPressed: event => {
				if (pane.visible) {
					pane.forceActiveFocus(Qt.TabFocusReason)
					event.accepted = true
				}
			}
		}
	}
	RoundedPane {
		id: pane
		objectName: "sectionPane"
		Layout.fillWidth: true
		visible: expandButton.checked
		focusPolicy: Qt.NoFocus
		leftPadding: Utils.getSizeWithScreenRatio(20)
		rightPadding: Utils.getSizeWithScreenRatio(20)
		topPadding: Utils.getSizeWithScreenRatio(17)
		bottomPadding: Utils.getSizeWithScreenRatio(17)
	}
}
