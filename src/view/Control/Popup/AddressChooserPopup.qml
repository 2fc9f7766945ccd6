import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Asks which of a contact's addresses to use: one row per address, with its label. A click, or Return, Enter
// or Space on the current row, picks it; the popup then closes.
Popup {
	id: mainItem

	// Entries {label, address}.
	property var addresses: []

	signal addressChosen(string address)

	modal: true
	focus: true
	anchors.centerIn: parent
	width: Utils.getSizeWithScreenRatio(370)
	leftPadding: Utils.getSizeWithScreenRatio(15)
	rightPadding: Utils.getSizeWithScreenRatio(15)
	topPadding: Utils.getSizeWithScreenRatio(20)
	bottomPadding: Utils.getSizeWithScreenRatio(25)
	underlineColor: DefaultStyle.main1_500_main
	closePolicy: Control.Popup.CloseOnEscape | Control.Popup.CloseOnPressOutside

	function choose(index) {
		if (index < 0 || index >= mainItem.addresses.length)
			return
		const address = String(mainItem.addresses[index].address ?? "")
		mainItem.close()
		mainItem.addressChosen(address)
	}

	onOpened: {
		list.forceActiveFocus()
		list.currentIndex = 0
	}

	contentItem: ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(10)
		RowLayout {
			Layout.fillWidth: true
			Text {
				objectName: "titleText"
				Layout.fillWidth: true
				wrapMode: Text.Wrap
				text: qsTr("contact_dialog_pick_phone_number_or_sip_address_title")
				font.pixelSize: Typography.h4.pixelSize
				font.weight: Typography.h4.weight
			}
			Button {
				objectName: "closeButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.closeX
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				onClicked: mainItem.close()
			}
		}
		ListView {
			id: list
			objectName: "addressList"
			Layout.fillWidth: true
			Layout.preferredHeight: count * Utils.getSizeWithScreenRatio(56)
			interactive: false
			keyNavigationEnabled: true
			// Tab goes between the rows and the close button.
			activeFocusOnTab: true
			clip: true
			model: mainItem.addresses
			// No current row without the keyboard focus.
			onActiveFocusChanged: currentIndex = activeFocus ? Math.max(currentIndex, 0) : -1
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
					event.accepted = true
					mainItem.choose(list.currentIndex)
				}
			}
			delegate: Item {
				id: row
				required property var modelData
				required property int index
				width: list.width
				height: Utils.getSizeWithScreenRatio(56)
				Rectangle {
					anchors.fill: parent
					visible: list.currentIndex === row.index
					color: DefaultStyle.main2_100
					opacity: 0.7
					radius: Utils.getSizeWithScreenRatio(8)
				}
				ColumnLayout {
					anchors.fill: parent
					anchors.leftMargin: Utils.getSizeWithScreenRatio(8)
					anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
					spacing: 0
					Text {
						Layout.fillWidth: true
						elide: Text.ElideRight
						text: String(row.modelData.label ?? "") + " :"
						font.pixelSize: Typography.p2.pixelSize
						font.weight: Typography.p2.weight
					}
					Text {
						objectName: "addressText"
						Layout.fillWidth: true
						elide: Text.ElideRight
						text: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(String(row.modelData.address ?? ""))
						                                   : String(row.modelData.address ?? "")
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
					}
				}
				Rectangle {
					anchors.bottom: parent.bottom
					width: parent.width
					height: 1
					visible: row.index < list.count - 1
					color: DefaultStyle.main2_200
				}
				MouseArea {
					anchors.fill: parent
					cursorShape: Qt.PointingHandCursor
					onClicked: mainItem.choose(row.index)
				}
			}
		}
	}
}
