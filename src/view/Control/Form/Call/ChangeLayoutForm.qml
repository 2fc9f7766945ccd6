import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The three conference layouts. It only asks: the check mark follows the layout the call reports, so it moves
// once the call has changed it.
FocusScope {
	id: mainItem

	property var call: null
	readonly property int conferenceLayout: mainItem.call && mainItem.call.core ? mainItem.call.core.conferenceVideoLayout : 0
	readonly property bool _usable: mainItem.call !== null && mainItem.call.core !== null && !mainItem.call.core.paused

	signal changeLayoutRequested(int index)

	implicitWidth: layout.implicitWidth + layout.anchors.leftMargin + layout.anchors.rightMargin
	implicitHeight: layout.implicitHeight + layout.anchors.topMargin + layout.anchors.bottomMargin

	ColumnLayout {
		id: layout
		anchors.fill: parent
		anchors.topMargin: Utils.getSizeWithScreenRatio(16)
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(16)
		anchors.leftMargin: Utils.getSizeWithScreenRatio(17)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(17)
		spacing: Utils.getSizeWithScreenRatio(12)

		RoundedPane {
			Layout.fillWidth: true
			contentItem: ColumnLayout {
				spacing: 0
				Repeater {
					model: [
						{text: qsTr("conference_layout_grid"), icon: AppIcons.layout, layout: KestrovaEnums.ConferenceLayout.Grid},
						{text: qsTr("conference_layout_active_speaker"), icon: AppIcons.pip, layout: KestrovaEnums.ConferenceLayout.ActiveSpeaker},
						{text: qsTr("conference_layout_audio_only"), icon: AppIcons.waveform, layout: KestrovaEnums.ConferenceLayout.AudioOnly}
					]
					RadioButton {
						id: option
						required property var modelData
						required property int index
						objectName: "layoutOption" + index
						Layout.fillWidth: true
						color: DefaultStyle.main1_500_main
						indicatorSize: Utils.getSizeWithScreenRatio(20)
						spacing: Utils.getSizeWithScreenRatio(8)
						leftPadding: indicator.width + spacing
						enabled: mainItem._usable
						// Not the button's own: a binding that exclusivity or a click would break.
						checkable: false
						autoExclusive: false
						checked: mainItem.conferenceLayout === option.modelData.layout
						text: option.modelData.text
						Accessible.name: option.modelData.text
						contentItem: RowLayout {
							spacing: Utils.getSizeWithScreenRatio(5)
							EffectImage {
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
								imageSource: option.modelData.icon
								colorizationColor: DefaultStyle.main2_500_main
							}
							Text {
								Layout.fillWidth: true
								text: option.modelData.text
								color: DefaultStyle.main2_500_main
								font.pixelSize: Utils.getSizeWithScreenRatio(14)
								verticalAlignment: Text.AlignVCenter
							}
						}
						onClicked: mainItem.changeLayoutRequested(option.index)
					}
				}
			}
		}
		Item {
			Layout.fillHeight: true
		}
	}
}
