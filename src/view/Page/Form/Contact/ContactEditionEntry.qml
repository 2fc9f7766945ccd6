import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One stored address or number of the contact editor: its field and its remove button. The field hands its
// text back only after the user changed it, so moving through the form rewrites no stored entry.
FormItemLayout {
	id: mainItem

	property string shownText
	property string fieldName
	property string removeName
	property Item upItem
	property Item downItem
	property bool _edited: false
	// Where a move into the row lands: the item of the row that last held the focus.
	property bool _removeHadFocus: false
	readonly property Item focusTarget: mainItem._removeHadFocus ? removeButton : entryField
	readonly property alias field: entryField
	readonly property alias removeButton: removeButton

	signal committed(string text)
	signal removeClicked()

	contentItem: RowLayout {
		width: parent ? parent.width : 0
		spacing: Utils.getSizeWithScreenRatio(10)
		TextField {
			id: entryField
			objectName: "entryField"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(421)
			Layout.fillWidth: true
			backgroundColor: DefaultStyle.grey_0
			initialText: mainItem.shownText
			Accessible.name: mainItem.fieldName
			onTextEdited: mainItem._edited = true
			onActiveFocusChanged: if (entryField.activeFocus) mainItem._removeHadFocus = false
			onEditingFinished: {
				if (mainItem._edited && entryField.text.length > 0)
					mainItem.committed(entryField.text)
			}
			KeyNavigation.right: removeButton
			KeyNavigation.up: mainItem.upItem
			KeyNavigation.down: mainItem.downItem
		}
		Button {
			id: removeButton
			objectName: "removeButton"
			style: ButtonStyle.noBackground
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
			Layout.alignment: Qt.AlignVCenter
			icon.source: AppIcons.closeX
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			Accessible.name: mainItem.removeName.arg(entryField.text)
			onClicked: mainItem.removeClicked()
			onActiveFocusChanged: if (removeButton.activeFocus) mainItem._removeHadFocus = true
			KeyNavigation.left: entryField
			KeyNavigation.up: mainItem.upItem
			KeyNavigation.down: mainItem.downItem
		}
	}
}
