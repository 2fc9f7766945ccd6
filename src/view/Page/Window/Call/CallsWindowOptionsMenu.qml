import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The entries of the calls window's menu of further options: conference layout, full screen, dial pad, recording,
// speaker and settings. A page of the side panel is asked for with panelRequested; each choice closes the menu.
ColumnLayout {
	id: optionsList
	objectName: "optionsList"

	// The calls window (its visibility) and its call.
	property var window: null
	property CallGui call: null
	property ConferenceGui conference: null
	// The menu's button: the entries step through its shown items with Up and Down, and a choice closes it.
	property PopupButton menuButton: null
	readonly property CallCore _core: optionsList.call ? optionsList.call.core : null

	// A page of the window's side panel to show.
	signal panelRequested(string page)

	spacing: Utils.getSizeWithScreenRatio(5)

	// Untyped: a compiled call of a core's signal is not always one.
	function _setSpeakerMuted(core, muted) {
		core.lSetSpeakerMuted(muted)
	}
	function _record(core, start) {
		if (start)
			core.lStartRecording()
		else
			core.lStopRecording()
	}
	// Up and Down in the menu: the previous or next shown entry, round at both ends.
	function _moveInMenu(event, position, step) {
		if (!optionsList.menuButton)
			return
		const item = step < 0 ? optionsList.menuButton.getPreviousItem(position)
		                      : optionsList.menuButton.getNextItem(position)
		if (item) {
			item.forceActiveFocus(Qt.TabFocusReason)
			event.accepted = true
		}
	}
	function _showPanel(page) {
		optionsList.panelRequested(page)
		if (optionsList.menuButton)
			optionsList.menuButton.close()
	}

	IconLabelButton {
		id: layoutEntry
		objectName: "changeLayoutEntry"
		Layout.fillWidth: true
		visible: optionsList.conference !== null
		icon.source: AppIcons.layout
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		text: qsTr("call_action_change_conference_layout")
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 0, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 0, 1)
		onClicked: optionsList._showPanel("changeLayoutPanel")
	}
	IconLabelButton {
		id: fullScreenEntry
		objectName: "fullScreenEntry"
		Layout.fillWidth: true
		icon.source: AppIcons.fullscreen
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		text: qsTr("call_action_full_screen")
		checkable: true
		checked: optionsList.window !== null && optionsList.window.visibility === Window.FullScreen
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 1, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 1, 1)
		onToggled: {
			if (optionsList.window) {
				if (checked)
					optionsList.window.showFullScreen()
				else
					optionsList.window.showNormal()
			}
			// The window's visibility sets the mark.
			checked = Qt.binding(() => optionsList.window !== null
			                            && optionsList.window.visibility === Window.FullScreen)
			if (optionsList.menuButton)
				optionsList.menuButton.close()
		}
	}
	IconLabelButton {
		id: dialerEntry
		objectName: "dialerEntry"
		Layout.fillWidth: true
		icon.source: AppIcons.dialer
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		text: qsTr("call_action_show_dialer")
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 2, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 2, 1)
		onClicked: optionsList._showPanel("dialerPanel")
	}
	IconLabelButton {
		id: recordEntry
		objectName: "recordEntry"
		readonly property bool _recording: optionsList._core !== null && optionsList._core.recording
		Layout.fillWidth: true
		visible: optionsList.call !== null && optionsList.conference === null && !SettingsCpp.disableCallRecordings
		enabled: optionsList._core !== null && optionsList._core.recordable
		icon.source: AppIcons.recordFill
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		contentImageColor: _recording ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
		hoveredImageColor: contentImageColor
		textColor: contentImageColor
		hoveredTextColor: contentImageColor
		text: _recording ? qsTr("call_action_stop_recording") : qsTr("call_action_record")
		checkable: true
		checked: _recording
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 3, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 3, 1)
		onToggled: {
			if (optionsList._core)
				optionsList._record(optionsList._core, !recordEntry._recording)
			// The call's report sets the mark.
			checked = Qt.binding(() => recordEntry._recording)
		}
	}
	IconLabelButton {
		id: speakerEntry
		objectName: "speakerEntry"
		readonly property bool _muted: optionsList._core !== null && optionsList._core.speakerMuted
		Layout.fillWidth: true
		icon.source: optionsList._core === null || _muted ? AppIcons.speakerSlash : AppIcons.speaker
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		contentImageColor: _muted ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
		hoveredImageColor: contentImageColor
		textColor: contentImageColor
		hoveredTextColor: contentImageColor
		text: _muted ? qsTr("call_activate_speaker_hint") : qsTr("call_deactivate_speaker_hint")
		checkable: true
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 4, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 4, 1)
		onCheckedChanged: {
			if (optionsList._core)
				optionsList._setSpeakerMuted(optionsList._core, !optionsList._core.speakerMuted)
		}
	}
	IconLabelButton {
		id: settingsEntry
		objectName: "settingsEntry"
		Layout.fillWidth: true
		icon.source: AppIcons.settings
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		style: ButtonStyle.noBackground
		text: qsTr("call_action_go_to_settings")
		Keys.onUpPressed: event => optionsList._moveInMenu(event, 5, -1)
		Keys.onDownPressed: event => optionsList._moveInMenu(event, 5, 1)
		onClicked: optionsList._showPanel("settingsPanel")
	}
}
