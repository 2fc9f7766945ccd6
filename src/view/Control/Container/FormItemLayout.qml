import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One field of a form: a label row (mandatory mark, information popup, short indication), the field the holder
// gives through contentItem, and an error line that empties itself and brings the item into view.
FocusScope {
	id: mainItem

	property alias contentItem: contentArea.data
	property string label: ""
	property string labelIndication: ""
	property string tooltip: ""
	property bool mandatory: false
	property int errorTextTopMargin: 0
	property alias errorMessage: errorText.text
	// Holders set it; the error line shows whatever errorMessage holds either way.
	property bool enableErrorText: false
	property bool errorTextVisible: errorText.isVisible
	// The field is locked (by the deployment): a lock beside its label.
	property bool lockShown: false
	// The error stays until cleared (the holder clears it when the field changes) instead of going by itself.
	property bool keepErrorText: false

	implicitHeight: layout.implicitHeight

	function clearErrorText() {
		errorText.clear()
	}

	// Only the nearest ancestor with a contentItem counts; one without contentY (a pane, a dialog's content)
	// scrolls nothing.
	function _scrollIntoView() {
		let candidate = mainItem.parent
		while (candidate) {
			if (candidate.contentItem !== undefined) {
				const view = candidate
				if (view.contentItem && typeof view.contentY === "number") {
					const top = mainItem.mapToItem(view.contentItem, 0, 0).y
					const bottom = top + mainItem.height
					if (view.contentY > top)
						view.contentY = top
					else if (view.contentY + view.height < bottom)
						view.contentY = bottom - view.height
				}
				return
			}
			candidate = candidate.parent
		}
	}

	ColumnLayout {
		id: layout
		anchors.left: parent.left
		anchors.right: parent.right
		spacing: Utils.getSizeWithScreenRatio(5)

		RowLayout {
			objectName: "labelRow"
			Layout.fillWidth: true
			// As high as the label alone: the information button beside it would lower the field under it below
			// its neighbours of a form's other column.
			Layout.preferredHeight: labelText.visible ? labelText.implicitHeight : -1
			spacing: Utils.getSizeWithScreenRatio(8)

			Text {
				id: labelText
				objectName: "label"
				visible: mainItem.label.length > 0
				text: Utils.escapeHtml(mainItem.label) + (mainItem.mandatory ? "*" : "")
				textFormat: Text.RichText
				wrapMode: Text.Wrap
				maximumLineCount: 1
				elide: Text.ElideRight
				Layout.alignment: Qt.AlignVCenter
				font.pixelSize: Typography.p2.pixelSize
				font.weight: Typography.p2.weight
				color: contentArea.activeFocus ? DefaultStyle.main1_500_main : DefaultStyle.main2_600
			}
			EffectImage {
				objectName: "lockMark"
				visible: mainItem.lockShown
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
				Layout.alignment: Qt.AlignVCenter
				imageSource: AppIcons.lock
				colorizationColor: DefaultStyle.main2_500_main
				Accessible.role: Accessible.StaticText
				//: "Locked by your administrator"
				Accessible.name: qsTr("settings_locked_accessible_name")
			}
			Item {
				Layout.fillWidth: true
			}
			PopupButton {
				id: infoButton
				objectName: "infoButton"
				visible: mainItem.tooltip.length > 0
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.info
				popUpTitle: mainItem.label
				popup.contentItem: Text {
					objectName: "tooltipText"
					text: mainItem.tooltip
				}
			}
			Text {
				objectName: "labelIndication"
				visible: mainItem.labelIndication.length > 0
				text: mainItem.labelIndication
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: 300
			}
		}

		Item {
			objectName: "fieldArea"
			Layout.fillWidth: true
			Layout.preferredHeight: childrenRect.height

			FocusScope {
				id: contentArea
				objectName: "contentArea"
				anchors.left: parent.left
				anchors.right: parent.right
				anchors.top: parent.top
				height: childrenRect.height
			}
			TemporaryText {
				id: errorText
				objectName: "errorText"
				anchors.top: contentArea.bottom
				anchors.topMargin: mainItem.errorTextTopMargin
				color: DefaultStyle.danger_500_main
				clearDelayMs: mainItem.keepErrorText ? 0 : 5000
				onTextChanged: if (text.length > 0) mainItem._scrollIntoView()
			}
		}
	}
}
