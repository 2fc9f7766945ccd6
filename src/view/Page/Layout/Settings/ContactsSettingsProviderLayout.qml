import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The entries of one kind of remote directory: a row each, with its editor pushed over the settings page, an
// optional on/off switch, and Add for a new entry. The holder owns the list and has it rebuilt.
RowLayout {
	id: mainItem

	property string addText
	property string editText
	property string accessibleEditButtonText
	property string accessibleUseButtonText
	property var newItemGui
	property string settingsLayout
	property var proxyModel
	property var owner
	property string titleProperty
	property bool supportsEnableDisable
	property bool showAddButton

	signal save()
	signal undo()

	function openEditor(gui, title, isNew) {
		mainItem.owner.container.push(mainItem.settingsLayout,
		                              {titleText: title, model: gui, container: mainItem.owner.container, isNew: isNew})
	}

	spacing: Utils.getSizeWithScreenRatio(5)

	ColumnLayout {
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(16)

		Repeater {
			objectName: "providerRepeater"
			model: mainItem.proxyModel
			delegate: RowLayout {
				id: row
				objectName: "providerRow"
				required property var modelData
				readonly property string title: {
					const value = row.modelData && row.modelData.core ? row.modelData.core[mainItem.titleProperty] : ""
					return value === undefined || value === null ? "" : String(value)
				}
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(74)
				spacing: Utils.getSizeWithScreenRatio(20)

				// The switch as stored, when the row was made.
				property bool storedEnabled: false
				Component.onCompleted: {
					if (!mainItem.supportsEnableDisable || !row.modelData.core)
						return
					row.storedEnabled = row.modelData.core.enabled
					// A toggle not saved yet, from before the list was rebuilt.
					const held = mainItem.owner && mainItem.owner.heldSwitches ? mainItem.owner.heldSwitches[row.title]
					                                                          : undefined
					if (held !== undefined && held !== row.storedEnabled) {
						enabledSwitch.userToggled = true
						row.modelData.core.enabled = held
					} else if (held !== undefined) {
						mainItem.owner.holdSwitch(row.title, held, row.storedEnabled)
					}
				}
				// The page's save and its leave are the confirmation: no message of the row's own.
				Connections {
					target: mainItem
					function onSave() { row.modelData.core.save() }
					function onUndo() {
						if (enabledSwitch.userToggled)
							row.modelData.core.undo()
					}
				}

				Text {
					objectName: "providerTitle"
					Layout.fillWidth: true
					text: row.title
					font: Typography.p2l
					color: DefaultStyle.main2_600
					wrapMode: Text.WordWrap
				}
				Item {
					Layout.fillWidth: true
				}
				Button {
					objectName: "editButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
					style: ButtonStyle.noBackground
					icon.source: AppIcons.pencil
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					Accessible.name: mainItem.accessibleEditButtonText.arg(row.title)
					onClicked: mainItem.openEditor(row.modelData, mainItem.editText, false)
				}
				Switch {
					id: enabledSwitch
					objectName: "enabledSwitch"
					property bool userToggled: false
					Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
					visible: mainItem.supportsEnableDisable
					checked: mainItem.supportsEnableDisable && row.modelData.core.enabled
					Accessible.name: mainItem.accessibleUseButtonText.arg(row.title)
					// A user's toggle is an edit of the page: leaving asks, and only Save reaches the SDK.
					onToggled: {
						enabledSwitch.userToggled = true
						row.modelData.core.enabled = enabledSwitch.checked
						if (mainItem.owner && typeof mainItem.owner.holdSwitch === "function")
							mainItem.owner.holdSwitch(row.title, enabledSwitch.checked, row.storedEnabled)
					}
				}
			}
		}
		RowLayout {
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(5)
			Item {
				Layout.fillWidth: true
			}
			MediumButton {
				objectName: "addButton"
				Layout.alignment: Qt.AlignRight
				visible: mainItem.showAddButton
				style: ButtonStyle.main
				text: qsTr("add")
				Accessible.name: mainItem.addText
				onClicked: mainItem.openEditor(mainItem.newItemGui, mainItem.addText, true)
			}
		}
	}
}
