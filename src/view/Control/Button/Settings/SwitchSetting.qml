import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One boolean setting: a title, an optional subtitle and a switch that shows the owner's property named
// `propertyName` and, from the user's first toggle on, writes every change of the switch into it. The owner is
// `propertyOwnerGui.core` when a Gui wrapper is given, else `propertyOwner`; without one the switch toggles alone.
RowLayout {
	id: mainItem

	property string titleText: ""
	property string subTitleText: ""
	property string propertyName: ""
	property var propertyOwner
	property var propertyOwnerGui
	// Disables the switch alone: the row and its texts stay as they are.
	property bool enabled: true
	property alias checked: switchButton.checked

	// The user toggled the switch; the owner already holds the new state.
	signal toggled()

	readonly property var _owner: mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core
	                                                        : (mainItem.propertyOwner ?? null)
	// The deployment locked the property: it shows, and cannot be changed.
	readonly property bool locked: !!mainItem._owner && !!mainItem._owner.readOnlyProperties
	                               && mainItem._owner.readOnlyProperties.indexOf(mainItem.propertyName) >= 0

	spacing: Utils.getSizeWithScreenRatio(20)

	ColumnLayout {
		Layout.fillWidth: true
		Layout.minimumHeight: Utils.getSizeWithScreenRatio(32)
		spacing: Utils.getSizeWithScreenRatio(4)

		Text {
			objectName: "title"
			Layout.fillWidth: true
			text: mainItem.titleText
			font: Typography.p2l
			wrapMode: Text.WordWrap
			color: DefaultStyle.main2_600
		}
		Text {
			objectName: "subTitle"
			Layout.fillWidth: true
			text: mainItem.subTitleText
			visible: mainItem.subTitleText.length > 0
			font: Typography.p1
			wrapMode: Text.WordWrap
			color: DefaultStyle.main2_600
		}
	}

	// Locked by the deployment: marked, beside the switch that cannot move.
	EffectImage {
		objectName: "lockMark"
		visible: mainItem.locked
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(16)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(16)
		Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
		imageSource: AppIcons.lock
		colorizationColor: DefaultStyle.main2_500_main
		Accessible.role: Accessible.StaticText
		//: "Locked by your administrator"
		Accessible.name: qsTr("settings_locked_accessible_name")
	}
	Switch {
		id: switchButton
		objectName: "switchButton"
		Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
		implicitHeight: Utils.getSizeWithScreenRatio(30)
		enabled: mainItem.enabled && !mainItem.locked
		Accessible.name: "%1 %2".arg(mainItem.titleText).arg(mainItem.subTitleText)
		checked: mainItem._owner && mainItem.propertyName.length > 0 ? !!mainItem._owner[mainItem.propertyName] : false
		// Only a user action arms the write-back: changes from the owner or from code never do.
		onToggled: {
			binding.when = true
			mainItem.toggled()
		}
	}

	// Armed once, for the life of the row. Disarming would never put an old value back.
	Binding {
		id: binding
		target: mainItem._owner
		property: mainItem.propertyName
		value: switchButton.checked
		when: false
		restoreMode: Binding.RestoreNone
	}
}
