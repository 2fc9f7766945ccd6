import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The media statistics of a call, as the call writes them out: one pane for audio and, while video flows either
// way, one for video. No timer of its own: each report of the call replaces the texts.
ColumnLayout {
	id: mainItem

	property var call: null
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property bool videoShown: mainItem._core !== null
	                                   && (mainItem._core.localVideoEnabled || mainItem._core.remoteVideoEnabled)
	// Read whole at each report: the fields are texts ready to show.
	readonly property var _audio: mainItem._core ? mainItem._core.audioStats : null
	readonly property var _video: mainItem._core ? mainItem._core.videoStats : null
	readonly property var audioLines: mainItem._audio ? [mainItem._audio.codec, mainItem._audio.bandwidth,
	                                                     mainItem._audio.lossRate, mainItem._audio.jitterBufferSize]
	                                                  : ["", "", "", ""]
	readonly property var videoLines: mainItem._video ? [mainItem._video.codec, mainItem._video.bandwidth,
	                                                     mainItem._video.lossRate, mainItem._video.resolution,
	                                                     mainItem._video.fps]
	                                                  : ["", "", "", "", ""]

	objectName: "statsPanel"
	spacing: Utils.getSizeWithScreenRatio(20)

	component StatsPane: RoundedPane {
		id: pane
		property string title
		property var lines: []
		Layout.fillWidth: true
		Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(16)
		leftPadding: Utils.getSizeWithScreenRatio(16)
		rightPadding: Utils.getSizeWithScreenRatio(16)
		topPadding: Utils.getSizeWithScreenRatio(13)
		bottomPadding: Utils.getSizeWithScreenRatio(13)
		contentItem: ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(12)
			Text {
				objectName: "statsTitle"
				Layout.alignment: Qt.AlignHCenter
				text: pane.title
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: Typography.p2.weight
			}
			ColumnLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(8)
				Repeater {
					model: pane.lines.length
					Text {
						required property int index
						objectName: "statsLine"
						Layout.alignment: Qt.AlignHCenter
						text: pane.lines[index]
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: 500
					}
				}
			}
		}
	}

	StatsPane {
		objectName: "audioStatsPane"
		Layout.topMargin: Utils.getSizeWithScreenRatio(13)
		title: qsTr("call_stats_audio_title")
		lines: mainItem.audioLines
	}
	StatsPane {
		objectName: "videoStatsPane"
		visible: mainItem.videoShown
		title: qsTr("call_stats_video_title")
		lines: mainItem.videoLines
	}
	Item {
		Layout.fillHeight: true
	}
}
