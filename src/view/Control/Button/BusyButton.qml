import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The main button of a form whose action takes a while: while `busy` it turns into a spinner and takes no press.
BigButton {
	id: mainItem

	property bool busy: false
	property alias label: busyButtonLabel.text

	enabled: !busy
	style: ButtonStyle.main
	Accessible.name: label

	contentItem: StackLayout {
		objectName: "busyButtonContent"
		currentIndex: mainItem.busy ? 1 : 0
		Text {
			id: busyButtonLabel
			objectName: "busyButtonLabel"
			horizontalAlignment: Text.AlignHCenter
			verticalAlignment: Text.AlignVCenter
			font.pixelSize: Typography.b1.pixelSize
			font.weight: Typography.b1.weight
			color: DefaultStyle.grey_0
		}
		BusyIndicator {
			objectName: "busyIndicator"
			Layout.alignment: Qt.AlignCenter
			// As high as the label that sizes the stack: the button keeps its size while busy.
			implicitWidth: busyButtonLabel.implicitHeight
			implicitHeight: busyButtonLabel.implicitHeight
			indicatorColor: DefaultStyle.grey_0
			indicatorWidth: Utils.getSizeWithScreenRatio(25)
		}
	}
}
