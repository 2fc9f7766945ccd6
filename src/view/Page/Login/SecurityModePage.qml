import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The choice between end-to-end encryption and the interoperable mode, reported by index on Continue.
LoginLayout {
	id: mainItem

	signal modeSelected(int index)

	titleContent: RowLayout {
		// Off the window's edge, as the other pages' titles.
		Layout.leftMargin: Utils.getSizeWithScreenRatio(119)
		EffectImage {
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(34)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(34)
			fillMode: Image.PreserveAspectFit
			imageSource: AppIcons.profile
			colorizationColor: DefaultStyle.main2_600
		}
		ColumnLayout {
			Text {
				objectName: "pageTitle"
				text: qsTr("manage_account_choose_mode_title")
				font.pixelSize: Typography.h1.pixelSize
				font.weight: Typography.h1.weight
			}
			Text {
				text: qsTr("manage_account_choose_mode_message")
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				font.bold: true
			}
		}
	}

	// Centred: at the top left, the first card touched the window's left edge.
	centerContent: ColumnLayout {
		anchors.horizontalCenter: parent.horizontalCenter
		anchors.top: parent.top
		spacing: Utils.getSizeWithScreenRatio(80)

		RowLayout {
			id: radioButtonsLayout
			objectName: "radioButtonsLayout"
			Layout.fillWidth: true
			Layout.alignment: Qt.AlignHCenter
			spacing: Utils.getSizeWithScreenRatio(70)
			Repeater {
				model: [
					{checked: true, title: qsTr("manage_account_e2e_encrypted_mode_default_title"),
					 text: qsTr("manage_account_e2e_encrypted_mode_default_summary"),
					 imgUrl: AppIcons.chiffrement, color: DefaultStyle.info_500_main},
					{checked: false, title: qsTr("manage_account_e2e_encrypted_mode_interoperable_title"),
					 text: qsTr("manage_account_e2e_encrypted_mode_interoperable_summary"),
					 imgUrl: AppIcons.interoperable, color: DefaultStyle.main1_500_main}
				]
				SecurityRadioButton {
					required property var modelData
					required property int index
					objectName: "modeOption" + index
					title: modelData.title
					contentText: modelData.text
					imgUrl: modelData.imgUrl
					checked: modelData.checked
					color: modelData.color
					onCheckedChanged: if (checked) continueButton.selectedIndex = index
				}
			}
		}
		BigButton {
			id: continueButton
			objectName: "continueButton"
			property int selectedIndex: 0
			Layout.alignment: Qt.AlignHCenter
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(360)
			style: ButtonStyle.main
			text: qsTr("dialog_continue")
			onClicked: mainItem.modeSelected(selectedIndex)
		}
		Item {
			Layout.fillWidth: true
			Layout.fillHeight: true
		}
	}
}
