import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The top of the calls window: who the call is with (or the meeting being joined, with its dates) and the
// button of the call's statistics, where the keyboard enters the control bar.
Item {
	id: mainItem

	// The calls window (its call, its middle area, its side panel).
	property var window: null
	property CallGui call: null
	property ConferenceInfoGui conferenceInfo: null
	property bool waitingRoomShown: false
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property ConferenceInfoCore _info: mainItem.conferenceInfo ? mainItem.conferenceInfo.core : null
	readonly property alias openStatisticPanelButton: openStatisticPanelButton

	implicitHeight: Utils.getSizeWithScreenRatio(56)

	RowLayout {
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
		spacing: Utils.getSizeWithScreenRatio(10)
		EffectImage {
			visible: mainItem.waitingRoomShown
			imageSource: AppIcons.usersThree
			imageWidth: Utils.getSizeWithScreenRatio(30)
			imageHeight: Utils.getSizeWithScreenRatio(30)
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
			colorizationColor: DefaultStyle.grey_0
		}
		ColumnLayout {
			Layout.fillWidth: true
			spacing: 0
			Text {
				objectName: "headerStatusText"
				Layout.fillWidth: true
				text: mainItem.waitingRoomShown ? (mainItem._info ? mainItem._info.subject : "")
				                                : mainItem._core ? mainItem._core.remoteName : ""
				maximumLineCount: 1
				elide: Text.ElideRight
				color: DefaultStyle.grey_0
				font.pixelSize: Typography.h3.pixelSize
				font.weight: Typography.h3.weight
			}
			Text {
				objectName: "headerDateText"
				Layout.fillWidth: true
				visible: mainItem.waitingRoomShown
				text: mainItem._info ? mainItem._info.startEndDateString : ""
				maximumLineCount: 1
				elide: Text.ElideRight
				color: DefaultStyle.grey_0
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
			}
		}
		RoundButton {
			id: openStatisticPanelButton
			objectName: "openStatisticPanelButton"
			visible: !mainItem.waitingRoomShown && mainItem.call !== null
			style: ButtonStyle.noBackgroundLight
			icon.source: AppIcons.cellSignalFull
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			ToolTip.text: qsTr("call_stats_title")
			Accessible.name: qsTr("call_stats_title")
			KeyNavigation.tab: mainItem.window ? mainItem.window.firstButtonInBottomTab : null
			KeyNavigation.backtab: mainItem.window ? mainItem.window.lastButtonInBottomTab : null
			onClicked: {
				if (mainItem.window)
					mainItem.window.togglePanel("statsPanel")
			}
		}
	}
}
