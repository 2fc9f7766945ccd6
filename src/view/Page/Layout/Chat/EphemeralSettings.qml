import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// How long the messages of a conversation live, or none. The pick is applied by the back button only: a panel
// left another way sends nothing.
ColumnLayout {
	id: mainItem

	property ChatGui chatGui: null
	// Follows the conversation until the user picks an option.
	property int selectedLifetime: mainItem.chatGui && mainItem.chatGui.core ? mainItem.chatGui.core.ephemeralLifetime : 0
	signal done()
	property var model: [
		{title: qsTr("one_minute"), lifetime: 60},
		{title: qsTr("one_hour"), lifetime: 3600},
		{title: qsTr("one_day"), lifetime: 86400},
		{title: qsTr("one_week"), lifetime: 7 * 86400},
		{title: qsTr("disabled"), lifetime: 0}
	]

	function _goBack() {
		const core = mainItem.chatGui ? mainItem.chatGui.core : null
		if (core && core.ephemeralLifetime !== mainItem.selectedLifetime)
			core.ephemeralLifetime = mainItem.selectedLifetime
		mainItem.done()
	}

	spacing: Utils.getSizeWithScreenRatio(5)

	// A lifetime set elsewhere that no option offers is shown, checked, but cannot be picked again.
	Component.onCompleted: {
		if (mainItem.model.some(option => option.lifetime === mainItem.selectedLifetime))
			return
		mainItem.model = mainItem.model.concat([{
			title: qsTr("custom") + UtilsCpp.getEphemeralFormatedTime(mainItem.selectedLifetime),
			lifetime: mainItem.selectedLifetime,
			disabled: true
		}])
	}

	RowLayout {
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(5)
		BigButton {
			objectName: "backButton"
			style: ButtonStyle.noBackground
			icon.source: AppIcons.leftArrow
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			Accessible.name: qsTr("return_accessible_name")
			onClicked: mainItem._goBack()
		}
		Text {
			objectName: "panelTitle"
			Layout.fillWidth: true
			text: qsTr("title")
			color: DefaultStyle.main2_600
			maximumLineCount: 1
			elide: Text.ElideRight
			font: Typography.h4
		}
	}
	Image {
		objectName: "ephemeralImage"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(130)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(112)
		Layout.topMargin: Utils.getSizeWithScreenRatio(31)
		Layout.alignment: Qt.AlignHCenter
		source: AppIcons.ephemeralSettings
		sourceSize.width: Utils.getSizeWithScreenRatio(130)
		sourceSize.height: Utils.getSizeWithScreenRatio(112)
		fillMode: Image.PreserveAspectFit
	}
	Text {
		objectName: "explanations"
		Layout.fillWidth: true
		Layout.topMargin: Utils.getSizeWithScreenRatio(31)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(15)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(15)
		text: qsTr("explanations")
		wrapMode: Text.WordWrap
		horizontalAlignment: Text.AlignHCenter
		color: DefaultStyle.main2_600
		font: Typography.p1
	}
	RoundedPane {
		objectName: "optionsPane"
		Layout.fillWidth: true
		Layout.topMargin: Utils.getSizeWithScreenRatio(31)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(15)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(15)
		backgroundColor: DefaultStyle.grey_100
		contentItem: ColumnLayout {
			spacing: 0
			Repeater {
				// A fixed list of at most six options.
				model: mainItem.model
				delegate: ColumnLayout {
					id: option
					required property var modelData
					spacing: 0
					Layout.fillWidth: true
					RadioButton {
						id: radio
						objectName: "lifetimeOption"
						readonly property int lifetime: option.modelData.lifetime
						Layout.fillWidth: true
						Layout.leftMargin: Utils.getSizeWithScreenRatio(8)
						spacing: Utils.getSizeWithScreenRatio(8)
						leftPadding: 0
						color: DefaultStyle.main1_500_main
						text: option.modelData.title
						enabled: option.modelData.disabled !== true
						opacity: option.modelData.disabled === true ? 0.5 : 1
						// Checked is the panel's choice, not the button's own state.
						checkable: false
						checked: option.modelData.lifetime === mainItem.selectedLifetime
						Accessible.name: option.modelData.title
						contentItem: Text {
							objectName: "optionTitle"
							// The label begins past the ring.
							leftPadding: radio.indicatorSize + radio.spacing
							text: option.modelData.title
							color: DefaultStyle.main2_600
							font: Typography.p1
							maximumLineCount: 1
							elide: Text.ElideRight
							verticalAlignment: Text.AlignVCenter
						}
						onClicked: mainItem.selectedLifetime = option.modelData.lifetime
					}
					Rectangle {
						Layout.fillWidth: true
						Layout.preferredHeight: 1
						color: DefaultStyle.main2_200
					}
				}
			}
		}
	}
	Item {
		Layout.fillHeight: true
	}
}
