import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One setting chosen from a list: the entry equal (field by field) to the owner's property named `propertyName`
// is selected, and the user's pick of another entry writes the whole entry into that property at once. The owner
// is `propertyOwnerGui.core` when a Gui wrapper is given, else `propertyOwner`. After the first pick in the list
// the selection stops following the owner, and a value the owner gets elsewhere is never overwritten by the row.
ComboBox {
	id: mainItem

	property string propertyName: ""
	property var propertyOwner
	property var propertyOwnerGui
	property alias entries: mainItem.model

	readonly property var _owner: mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core
	                                                        : (mainItem.propertyOwner ?? null)
	readonly property bool locked: !!mainItem._owner && !!mainItem._owner.readOnlyProperties
	                               && mainItem._owner.readOnlyProperties.indexOf(mainItem.propertyName) >= 0
	// The value the write-back hands over: only ever a chosen entry, never an empty one.
	property var _chosenValue

	function _ownerValue() {
		const owner = mainItem._owner
		return owner && mainItem.propertyName.length > 0 ? owner[mainItem.propertyName] : undefined
	}
	function _isEmpty(value) {
		if (value === undefined || value === null || value === "")
			return true
		if (typeof value === "object") {
			for (const key in value)
				return false
			return true
		}
		return false
	}

	oneLine: true
	// Nothing to pick: the box says so (emptyText) and takes no focus.
	enabled: !mainItem.locked && !mainItem.showsEmptyText
	// Locked by the deployment: the lock stands for the entry's picture.
	constantImageSource: mainItem.locked ? AppIcons.lock : ""
	//: "Locked by your administrator"
	Accessible.description: mainItem.locked ? qsTr("settings_locked_accessible_name") : ""

	Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
	currentIndex: {
		const value = mainItem._ownerValue()
		return Utils.findIndex(mainItem.model ?? [], function (entry) { return Utils.equalObject(entry, value) })
	}

	// A user's pick (in the list, or the arrow keys on the closed box) that differs from the owner's value arms the
	// write-back, which hands the entry over at once. Every other change of the current value (the owner's value
	// moving the selection, a new list, the box's own reset while the list is replaced) disarms it and writes
	// nothing, so an empty selection or an entry the user never chose never reaches the owner.
	onCurrentValueChanged: binding.when = false
	onActivated: {
		const current = mainItem.currentValue
		if (mainItem._isEmpty(current) || Utils.equalObject(current, mainItem._ownerValue())) {
			binding.when = false
			return
		}
		mainItem._chosenValue = current
		binding.when = true
	}

	Binding {
		id: binding
		target: mainItem._owner
		property: mainItem.propertyName
		value: mainItem._chosenValue
		when: false
		restoreMode: Binding.RestoreNone
	}
}
