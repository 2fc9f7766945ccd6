import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A page of the main window's page stack that says which page it is, with room below for its actions.
Item {
	id: mainItem
	property string pageTitle
	property bool showBackButton: false
	default property alias actions: actionColumn.data

	signal goBack()

	Rectangle {
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	ColumnLayout {
		anchors.centerIn: parent
		spacing: Utils.getSizeWithScreenRatio(30)
		Text {
			objectName: "pageTitle"
			Layout.alignment: Qt.AlignHCenter
			text: mainItem.pageTitle
			color: DefaultStyle.main2_800
			font.pixelSize: Typography.h1.pixelSize
			font.weight: Typography.h1.weight
		}
		ColumnLayout {
			id: actionColumn
			Layout.alignment: Qt.AlignHCenter
			spacing: Utils.getSizeWithScreenRatio(15)
		}
	}
	Button {
		objectName: "backButton"
		visible: mainItem.showBackButton
		x: Utils.getSizeWithScreenRatio(30)
		y: Utils.getSizeWithScreenRatio(30)
		text: qsTr("back")
		onClicked: mainItem.goBack()
	}
}
