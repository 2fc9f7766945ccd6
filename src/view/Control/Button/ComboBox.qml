import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import CustomControls 1.0
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The drop-down selector: a pill that shows the chosen entry (image, flag glyph, text) and a list under it.
// Entries: script arrays of strings or of records {text, img}, lists of maps, or an application list model
// (rows under "$modelData", read with getAt). A pick in the list emits activated, as the arrow keys on the closed
// box do.
Control.ComboBox {
	id: mainItem

	property alias listView: listView
	property string constantImageSource: ""
	property real pixelSize: Typography.p1.pixelSize
	property real weight: Typography.p1.weight
	property real leftMargin: Utils.getSizeWithScreenRatio(10)
	property bool oneLine: false
	property bool shadowEnabled: mainItem.activeFocus || mainItem.hovered
	property string flagRole: ""
	property var indicatorColor: DefaultStyle.main2_600
	property int indicatorRightMargin: Utils.getSizeWithScreenRatio(20)
	property bool keyboardFocus: FocusHelper.keyboardFocus
	property color textColor: DefaultStyle.main2_600
	property color disabledTextColor: DefaultStyle.grey_400
	property color borderColor: DefaultStyle.grey_200
	property color disabledBorderColor: DefaultStyle.grey_400
	property color activeFocusedBorderColor: DefaultStyle.main1_500_main
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	property color color: DefaultStyle.grey_100
	property color disabledColor: DefaultStyle.grey_200

	// The model when it is an item model: its own changes refresh the field.
	readonly property QtObject _itemModel: mainItem.model && typeof mainItem.model.rowCount === "function"
	                                       ? mainItem.model : null

	leftPadding: Utils.getSizeWithScreenRatio(10)
	rightPadding: indicImage.width + indicatorRightMargin

	// The entry at an index, as the field reads it: undefined when there is none.
	function _itemAt(index) {
		const model = mainItem.model
		if (index < 0 || model === null || model === undefined)
			return undefined
		let item = model[index]
		if ((item === undefined || item === null || item === "") && typeof model.getAt === "function")
			item = model.getAt(index)
		return item === null || item === "" ? undefined : item
	}

	// What the field shows, kept here rather than in the field: a box with a field of its own (a date, a time)
	// then never makes this one.
	property string _selectedText
	// Shown in the field while the list has no entry ("No device" where there is none to pick).
	property string emptyText: ""
	readonly property bool showsEmptyText: mainItem.emptyText.length > 0 && mainItem.count === 0
	property string _selectedFlag
	property string _selectedImage: mainItem.constantImageSource

	function refreshSelection() {
		const item = _itemAt(mainItem.currentIndex)
		if (item === undefined)
			return
		if (mainItem.textRole)
			mainItem._selectedText = item[mainItem.textRole] ?? ""
		else if (item.text)
			mainItem._selectedText = item.text
		else
			mainItem._selectedText = item
		if (mainItem.flagRole)
			mainItem._selectedFlag = item[mainItem.flagRole] ?? ""
		if (mainItem.constantImageSource)
			mainItem._selectedImage = mainItem.constantImageSource
		else
			mainItem._selectedImage = item.img ?? ""
	}

	onCurrentIndexChanged: refreshSelection()
	// A refreshed list (new devices, a renamed entry) at an unchanged index shows the entry's new values.
	onModelChanged: refreshSelection()
	Connections {
		target: mainItem._itemModel
		ignoreUnknownSignals: true
		function onDataChanged() { mainItem.refreshSelection() }
		function onModelReset() { mainItem.refreshSelection() }
		function onRowsInserted() { mainItem.refreshSelection() }
		function onRowsRemoved() { mainItem.refreshSelection() }
	}
	onConstantImageSourceChanged: if (constantImageSource) mainItem._selectedImage = constantImageSource

	Keys.onPressed: event => {
		if ((event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
		        && !(mainItem.contentItem && mainItem.contentItem.activeFocus)) {
			mainItem.popup.open()
			event.accepted = true
		}
	}
	// The presses are handled above: the base control's own release handling would open the list again just
	// after a key committed an entry in it.
	Keys.onReleased: event => {
		if ((event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
		        && !(mainItem.contentItem && mainItem.contentItem.activeFocus))
			event.accepted = true
	}

	background: Item {
		Rectangle {
			id: buttonBackground
			objectName: "buttonBackground"
			anchors.fill: parent
			radius: Math.round(mainItem.height / 2)
			color: mainItem.enabled ? mainItem.color : mainItem.disabledColor
			border.color: !mainItem.enabled ? mainItem.disabledBorderColor
			              : mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor
			              : (mainItem.activeFocus || mainItem.popup.opened) ? mainItem.activeFocusedBorderColor
			              : mainItem.borderColor
			border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
		}
		// Made the first time the box is hovered or focused, then kept.
		Loader {
			anchors.fill: buttonBackground
			active: mainItem.shadowEnabled || item !== null
			sourceComponent: MultiEffect {
				objectName: "shadow"
				source: buttonBackground
				visible: mainItem.shadowEnabled
				enabled: mainItem.shadowEnabled
				shadowEnabled: true
				shadowColor: DefaultStyle.grey_1000
				shadowBlur: 0.5
				shadowOpacity: mainItem.shadowEnabled ? 0.1 : 0.0
			}
		}
	}

	contentItem: RowLayout {
		spacing: Utils.getSizeWithScreenRatio(5)
		EffectImage {
			objectName: "selectedItemImg"
			Layout.preferredWidth: visible ? Utils.getSizeWithScreenRatio(24) : 0
			Layout.preferredHeight: visible ? Utils.getSizeWithScreenRatio(24) : 0
			Layout.leftMargin: mainItem.leftMargin
			imageSource: mainItem._selectedImage
			colorizationColor: mainItem.enabled ? mainItem.textColor : mainItem.disabledTextColor
			visible: mainItem._selectedImage.length > 0
			fillMode: Image.PreserveAspectFit
		}
		Text {
			textFormat: Text.PlainText
			objectName: "selectedItemFlag"
			Layout.preferredWidth: implicitWidth
			Layout.leftMargin: mainItem._selectedImage.length > 0 ? 0 : Utils.getSizeWithScreenRatio(5)
			Layout.alignment: Qt.AlignCenter
			color: mainItem.enabled ? mainItem.textColor : mainItem.disabledTextColor
			font.family: DefaultStyle.flagFont
			font.pixelSize: mainItem.pixelSize
			font.weight: mainItem.weight
			text: mainItem._selectedFlag
		}
		Text {
			textFormat: Text.PlainText
			objectName: "selectedItemText"
			Layout.fillWidth: true
			Layout.leftMargin: mainItem._selectedImage.length > 0 ? 0 : Utils.getSizeWithScreenRatio(5)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(20)
			Layout.alignment: Qt.AlignCenter
			color: mainItem.enabled ? mainItem.textColor : mainItem.disabledTextColor
			elide: Text.ElideRight
			maximumLineCount: mainItem.oneLine ? 1 : 2
			wrapMode: Text.WrapAnywhere
			font.family: DefaultStyle.defaultFont
			font.pixelSize: mainItem.pixelSize
			font.weight: mainItem.weight
			text: mainItem.showsEmptyText ? mainItem.emptyText : mainItem._selectedText
		}
	}

	indicator: EffectImage {
		id: indicImage
		objectName: "indicImage"
		z: 1
		anchors.right: parent.right
		anchors.rightMargin: mainItem.indicatorRightMargin
		anchors.verticalCenter: parent.verticalCenter
		imageSource: AppIcons.downArrow
		width: Utils.getSizeWithScreenRatio(15)
		height: Utils.getSizeWithScreenRatio(15)
		fillMode: Image.PreserveAspectFit
		colorizationColor: mainItem.indicatorColor
		transformOrigin: Item.Center
		rotation: mainItem.popup.opened ? 180 : 0
		Behavior on rotation {
			NumberAnimation {
				duration: 200
				easing.type: Easing.InOutQuad
			}
		}
	}

	popup: Control.Popup {
		id: popup
		y: mainItem.height - 1
		width: mainItem.width
		implicitHeight: Math.min(listView.implicitHeight, mainItem.Window.height)
		padding: Utils.getSizeWithScreenRatio(1)

		// The list takes the focus while open and gives it back on closing, as keyboard focus when it came so.
		property int returnFocusReason: Qt.OtherFocusReason
		onAboutToShow: returnFocusReason = mainItem.keyboardFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
		onOpened: {
			listView.positionViewAtIndex(listView.currentIndex, ListView.Center)
			listView.forceActiveFocus()
		}
		onAboutToHide: if (listView.activeFocus) mainItem.forceActiveFocus(returnFocusReason)

		// Its shadow is made the first time the list shows, then kept.
		background: Item {
			implicitWidth: mainItem.width
			implicitHeight: Utils.getSizeWithScreenRatio(30)
			Rectangle {
				id: cboxBg
				anchors.fill: parent
				radius: Utils.getSizeWithScreenRatio(15)
			}
			Loader {
				anchors.fill: cboxBg
				active: popup.visible || item !== null
				sourceComponent: MultiEffect {
					source: cboxBg
					shadowEnabled: true
					shadowColor: DefaultStyle.grey_1000
					shadowBlur: 0.1
					shadowOpacity: 0.1
				}
			}
		}

		contentItem: ListView {
			id: listView
			objectName: "comboListView"
			clip: true
			implicitHeight: contentHeight
			height: popup.height
			// Rows exist only while the list is shown.
			model: visible ? mainItem.model : []
			currentIndex: mainItem.highlightedIndex >= 0 ? mainItem.highlightedIndex : 0
			highlightFollowsCurrentItem: true
			highlightMoveDuration: -1
			highlightMoveVelocity: -1
			Control.ScrollIndicator.vertical: Control.ScrollIndicator {}

			highlight: Rectangle {
				width: listView.width
				color: DefaultStyle.main2_200
				radius: Utils.getSizeWithScreenRatio(15)
				y: listView.currentItem ? listView.currentItem.y : 0
			}

			Keys.onPressed: event => {
				if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
					event.accepted = true
					mainItem.currentIndex = listView.currentIndex
					mainItem.activated(listView.currentIndex)
					popup.close()
				}
			}

			delegate: Item {
				id: row
				required property var model
				required property int index
				// Script arrays and lists of maps or strings give modelData; item models their "$modelData" role.
				readonly property bool hasModelData: row.model.modelData !== undefined
				readonly property var entry: row.hasModelData ? row.model.modelData : row.model["$modelData"]
				readonly property string entryText: {
					const entry = row.entry
					if (entry === undefined || entry === null || entry === "")
						return ""
					if (mainItem.textRole)
						return entry[mainItem.textRole] ?? ""
					if (row.hasModelData && entry.text)
						return entry.text
					return entry
				}
				width: mainItem.width
				height: mainItem.height
				Accessible.name: row.entryText

				RowLayout {
					anchors.fill: parent
					EffectImage {
						id: delegateImg
						objectName: "delegateImg"
						Layout.preferredWidth: visible ? Utils.getSizeWithScreenRatio(20) : 0
						Layout.leftMargin: Utils.getSizeWithScreenRatio(10)
						imageWidth: Utils.getSizeWithScreenRatio(20)
						imageSource: row.hasModelData && row.entry && row.entry.img ? row.entry.img : ""
						visible: imageSource.toString().length > 0
						fillMode: Image.PreserveAspectFit
					}
					Text {
						textFormat: Text.PlainText
						id: flagItem
						objectName: "flagItem"
						Layout.preferredWidth: implicitWidth
						Layout.leftMargin: delegateImg.visible ? 0 : Utils.getSizeWithScreenRatio(5)
						Layout.alignment: Qt.AlignCenter
						visible: mainItem.flagRole.length > 0
						font.family: DefaultStyle.flagFont
						font.pixelSize: mainItem.pixelSize
						font.weight: mainItem.weight
						text: mainItem.flagRole && row.entry ? (row.entry[mainItem.flagRole] ?? "") : ""
					}
					Text {
						textFormat: Text.PlainText
						Layout.fillWidth: true
						Layout.leftMargin: delegateImg.visible ? 0
						                   : flagItem.visible ? Utils.getSizeWithScreenRatio(5)
						                   : Utils.getSizeWithScreenRatio(25)
						Layout.rightMargin: Utils.getSizeWithScreenRatio(20)
						Layout.alignment: Qt.AlignCenter
						text: row.entryText
						elide: Text.ElideRight
						maximumLineCount: 1
						wrapMode: Text.WrapAnywhere
						font.family: DefaultStyle.defaultFont
						font.pixelSize: Utils.getSizeWithScreenRatio(15)
						font.weight: Font.Normal
					}
				}
				MouseArea {
					id: mouseArea
					anchors.fill: parent
					hoverEnabled: true
					Rectangle {
						anchors.fill: parent
						visible: mouseArea.containsMouse
						opacity: 0.1
						radius: Utils.getSizeWithScreenRatio(15)
						color: DefaultStyle.main2_500_main
					}
					onClicked: {
						mainItem.currentIndex = row.index
						mainItem.activated(row.index)
						popup.close()
					}
				}
			}
		}
	}
}
