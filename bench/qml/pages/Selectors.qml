import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Four selectors per item: a switch, a slider, a radio button and a switch setting row.
Row {
	property int benchIndex: 0
	width: Utils.getSizeWithScreenRatio(600)
	height: Utils.getSizeWithScreenRatio(40)
	Switch {
		text: "Label"
		checked: benchIndex % 2 === 0
	}
	Slider {
		width: Utils.getSizeWithScreenRatio(120)
		value: 0.5
	}
	RadioButton {
		color: DefaultStyle.main1_500_main
		text: "Label"
		checked: benchIndex % 2 === 1
	}
	SwitchSetting {
		width: Utils.getSizeWithScreenRatio(200)
		titleText: "Title"
		subTitleText: "Subtitle"
	}
}
