import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import CustomControls 1.0
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calling-code selector in front of a phone number: the chosen country's flag and "+code", and the list of
// every country the service knows. Callers read the code, digits only, from text.
Control.ComboBox {
	id: mainItem

	property string defaultCallingCode: ""
	property bool enableBackgroundColors: false
	property bool keyboardFocus: FocusHelper.keyboardFocus
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	// The row object at the current index; null while there is none. No `??` on the row: Qt 6.4's compiled form
	// takes any object held in a var for null.
	readonly property var _current: mainItem.currentIndex >= 0 && mainItem.currentIndex < phoneNumberModel.count
	                                ? phoneNumberModel.getAt(mainItem.currentIndex) : null
	property string text: mainItem._current ? mainItem._current.countryCallingCode : ""

	onKeyboardFocusChanged: console.debug("keyboard focus combobox", keyboardFocus)

	// Until the plans arrive nothing is chosen; then the default code, or the first country by name. A pick by
	// pointer replaces the rule for good.
	model: PhoneNumberProxy {
		id: phoneNumberModel
	}
	currentIndex: phoneNumberModel.count > 0
	              ? Math.max(0, phoneNumberModel.findIndexByCountryCallingCode(mainItem.defaultCallingCode)) : -1

	background: Rectangle {
		objectName: "background"
		anchors.fill: parent
		radius: Utils.getSizeWithScreenRatio(63)
		color: mainItem.enableBackgroundColors ? DefaultStyle.grey_100 : "transparent"
		border.color: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor
		              : !mainItem.enableBackgroundColors ? "transparent"
		              : mainItem.activeFocus ? DefaultStyle.main1_500_main
		              : DefaultStyle.grey_200
		border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
	}

	contentItem: RowLayout {
		readonly property var currentItem: mainItem._current
		spacing: 0
		Text {
			id: selectedItemFlag
			objectName: "selectedItemFlag"
			textFormat: Text.PlainText
			visible: text.length > 0
			font.family: DefaultStyle.flagFont
			font.pixelSize: Utils.getSizeWithScreenRatio(21)
			text: mainItem._current ? mainItem._current.flag : ""
		}
		Text {
			id: countryCallingcode
			objectName: "countryCallingcode"
			Layout.fillWidth: true
			textFormat: Text.PlainText
			color: DefaultStyle.main2_600
			font: Typography.p1
			elide: Text.ElideRight
			text: mainItem._current ? "+" + mainItem._current.countryCallingCode : ""
		}
	}

	indicator: EffectImage {
		id: indicImage
		objectName: "indicImage"
		z: 1
		anchors.right: parent.right
		anchors.rightMargin: Utils.getSizeWithScreenRatio(15)
		anchors.verticalCenter: parent.verticalCenter
		imageSource: AppIcons.downArrow
		width: Utils.getSizeWithScreenRatio(15)
		height: Utils.getSizeWithScreenRatio(15)
		fillMode: Image.PreserveAspectFit
	}

	popup: Control.Popup {
		id: listPopup
		objectName: "listPopup"
		x: 0
		y: mainItem.height - 1
		width: Utils.getSizeWithScreenRatio(311)
		height: Utils.getSizeWithScreenRatio(250)
		onOpened: listView.positionViewAtIndex(listView.currentIndex, ListView.Center)

		contentItem: ListView {
			id: listView
			objectName: "countryListView"
			clip: true
			// Its own proxy over the same fetch: a row number names the same country in both.
			model: PhoneNumberProxy {}
			currentIndex: mainItem.highlightedIndex >= 0 ? mainItem.highlightedIndex : 0
			keyNavigationEnabled: true
			keyNavigationWraps: true
			maximumFlickVelocity: 1500
			spacing: Utils.getSizeWithScreenRatio(10)
			Control.ScrollIndicator.vertical: Control.ScrollIndicator {}
			highlight: Rectangle {
				width: listView.width
				height: listView.height
				color: DefaultStyle.main2_300
			}

			delegate: Item {
				id: row
				required property var model
				required property int index
				readonly property var number: row.model["$modelData"]
				width: listView.width
				height: contentLayout.implicitHeight
				Accessible.name: row.number ? row.number.country : ""

				RowLayout {
					id: contentLayout
					anchors.fill: parent
					anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
					spacing: Utils.getSizeWithScreenRatio(5)
					Text {
						id: delegateImg
						textFormat: Text.PlainText
						visible: text.length > 0
						font.family: DefaultStyle.flagFont
						font.pixelSize: Utils.getSizeWithScreenRatio(28)
						text: row.number ? row.number.flag : ""
					}
					Text {
						id: countryText
						objectName: "countryText"
						// A long name is cut, the bar and the code stay after it.
						Layout.maximumWidth: Math.max(0, contentLayout.width - 3 * contentLayout.spacing
						                     - (delegateImg.visible ? delegateImg.implicitWidth + contentLayout.spacing : 0)
						                     - separator.Layout.preferredWidth - codeText.implicitWidth)
						textFormat: Text.PlainText
						color: DefaultStyle.main2_500_main
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
						elide: Text.ElideRight
						text: row.number ? row.number.country : ""
					}
					Rectangle {
						id: separator
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(1)
						Layout.preferredHeight: mainItem.height / 2
						color: DefaultStyle.main2_500_main
					}
					Text {
						id: codeText
						textFormat: Text.PlainText
						color: DefaultStyle.main2_500_main
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
						elide: Text.ElideRight
						text: row.number ? "+" + row.number.countryCallingCode : ""
					}
					Item {
						Layout.fillWidth: true
					}
				}
				MouseArea {
					id: mouseArea
					anchors.fill: parent
					hoverEnabled: true
					Rectangle {
						anchors.fill: parent
						visible: mouseArea.containsMouse
						color: DefaultStyle.main2_500_main
						opacity: 0.1
						radius: Utils.getSizeWithScreenRatio(15)
					}
					onClicked: {
						mainItem.currentIndex = row.index
						listPopup.close()
					}
				}
			}
		}

		background: Item {
			Rectangle {
				id: popupBg
				anchors.fill: parent
				color: DefaultStyle.grey_100
				radius: Utils.getSizeWithScreenRatio(15)
			}
			MultiEffect {
				anchors.fill: popupBg
				source: popupBg
				shadowEnabled: true
				shadowColor: DefaultStyle.grey_1000
				shadowBlur: 0.1
				shadowOpacity: 0.1
			}
		}
	}
}
