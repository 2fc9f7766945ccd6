import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The frame of the side panels about one message or a conversation's files: a back button and a title, then a
// tab bar and a list, each shown only once its model is given, then whatever the panel adds in `content`.
ColumnLayout {
	id: mainItem

	property string title
	property ChatMessageGui chatMessageGui: null
	property var tabbarModel: undefined
	property var listModel: undefined
	property alias tabbar: tabbar
	property alias listView: listView
	property alias content: innerColumn.data

	// The labels the tab bar shows: taken from tabbarModel so that new counts keep the tab the user chose (the
	// bar would otherwise start again from the first one at each change).
	// Another message starts again from the first tab.
	property var _labels: []
	property var _labelsOf: null

	signal goBackRequested()

	function _takeLabels() {
		const kept = mainItem._labelsOf === mainItem.chatMessageGui ? tabbar.currentIndex : 0
		mainItem._labelsOf = mainItem.chatMessageGui
		mainItem._labels = mainItem.tabbarModel !== undefined ? mainItem.tabbarModel : []
		if (tabbar.count > 0)
			tabbar.currentIndex = Math.min(Math.max(kept, 0), tabbar.count - 1)
	}

	spacing: Utils.getSizeWithScreenRatio(25)
	onTabbarModelChanged: mainItem._takeLabels()
	Component.onCompleted: mainItem._takeLabels()

	RowLayout {
		Layout.fillWidth: true
		BigButton {
			objectName: "backButton"
			style: ButtonStyle.noBackground
			icon.source: AppIcons.leftArrow
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			Accessible.name: qsTr("return_accessible_name")
			onClicked: mainItem.goBackRequested()
		}
		Text {
			objectName: "panelTitle"
			Layout.fillWidth: true
			text: mainItem.title
			maximumLineCount: 1
			elide: Text.ElideRight
			font: Typography.h4
		}
	}
	ColumnLayout {
		id: innerColumn
		Layout.fillWidth: true
		Layout.fillHeight: true
		Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(16)
		spacing: Utils.getSizeWithScreenRatio(21)

		TabBar {
			id: tabbar
			objectName: "panelTabBar"
			visible: mainItem.tabbarModel !== undefined
			Layout.fillWidth: true
			model: mainItem._labels
			pixelSize: Typography.h4.pixelSize
			textWeight: Typography.h4.weight
			spacing: Utils.getSizeWithScreenRatio(10)
		}
		ListView {
			id: listView
			objectName: "panelList"
			visible: mainItem.listModel !== undefined
			Layout.fillWidth: true
			Layout.fillHeight: true
			clip: true
			reuseItems: true
			spacing: Utils.getSizeWithScreenRatio(11)
			model: mainItem.listModel !== undefined ? mainItem.listModel : null
		}
	}
}
