import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The bar of a voice message, played or recorded: an orange pill, a half-white overlay growing with the
// progress (cut to the pill's round ends), a play / pause / stop button and the time. It holds no player: its
// owner feeds it the duration, the position and the value, and answers its refresh requests while it runs.
ProgressBar {
	id: mainItem

	property bool stopAtEnd: true
	property bool resetAtEnd: true
	property int progressDuration: 0
	property int progressPosition: 0
	property bool blockValueAtEnd: true
	property bool recording: false
	// How often the owner is asked for the position while running. Every request is a call to the SDK thread:
	// an owner may raise it.
	property alias refreshInterval: refreshTimer.interval
	readonly property bool running: refreshTimer.running

	signal playStopButtonToggled
	signal endReached
	signal refreshPositionRequested
	signal seekRequested(int ms)

	function start() {
		value = 0
		refreshTimer.start()
	}
	function resume() {
		if (value >= 100)
			value = 0
		refreshTimer.start()
	}
	function stop() {
		refreshTimer.stop()
	}

	padding: 0
	clip: true
	to: 101
	// Without a duration there is no position to show: 0, never a division by 0.
	value: progressDuration > 0 ? progressPosition * to / progressDuration : 0

	// Above 100 is the end (101 marks it; 100 itself is not the end).
	onValueChanged: {
		if (value <= 100)
			return
		if (stopAtEnd)
			stop()
		if (resetAtEnd) {
			value = 0
			progressPosition = 0
		} else if (blockValueAtEnd) {
			value = 100
			progressPosition = progressDuration
		}
		endReached()
	}

	Timer {
		id: refreshTimer
		interval: 5
		repeat: true
		running: false
		onTriggered: mainItem.refreshPositionRequested()
	}

	background: Item {
		anchors.fill: parent
		Rectangle {
			id: pill
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(70)
			gradient: Gradient {
				orientation: Gradient.Horizontal
				GradientStop {
					position: 0.0
					color: DefaultStyle.voice_bar_light_orange
				}
				GradientStop {
					position: 1.0
					color: DefaultStyle.voice_bar_dark_orange
				}
			}
		}
		Rectangle {
			id: mask
			anchors.fill: parent
			radius: pill.radius
			visible: false
		}
		Item {
			id: progressLayer
			anchors.fill: parent
			visible: false
			Rectangle {
				objectName: "progressOverlay"
				color: DefaultStyle.grey_0
				opacity: 0.5
				width: mainItem.barWidth
				height: pill.height
			}
		}
		// The overlay shows only where the rounded mask is opaque.
		ShaderEffect {
			anchors.fill: progressLayer
			property var source: ShaderEffectSource {
				sourceItem: progressLayer
				live: true
			}
			property var maskSource: ShaderEffectSource {
				sourceItem: mask
				live: true
			}
			fragmentShader: "qrc:/data/shaders/opacityMask.frag.qsb"
		}
		MouseArea {
			objectName: "seekArea"
			anchors.fill: parent
			onClicked: mouse => mainItem.seekRequested(Math.trunc(mouse.x * mainItem.progressDuration / mainItem.width))
		}
	}

	contentItem: Item {
		RoundButton {
			objectName: "playButton"
			z: parent.z + 1
			anchors.left: parent.left
			anchors.leftMargin: Utils.getSizeWithScreenRatio(9)
			anchors.verticalCenter: parent.verticalCenter
			icon.width: Utils.getSizeWithScreenRatio(14)
			icon.height: Utils.getSizeWithScreenRatio(14)
			icon.source: mainItem.running ? (mainItem.recording ? AppIcons.stopFill : AppIcons.pauseFill) : AppIcons.playFill
			style: ButtonStyle.player
			onClicked: mainItem.playStopButtonToggled()
		}
		Control.Control {
			anchors.right: parent.right
			anchors.rightMargin: Utils.getSizeWithScreenRatio(9)
			anchors.verticalCenter: parent.verticalCenter
			leftPadding: Utils.getSizeWithScreenRatio(18)
			rightPadding: Utils.getSizeWithScreenRatio(18)
			topPadding: Utils.getSizeWithScreenRatio(5)
			bottomPadding: Utils.getSizeWithScreenRatio(5)
			background: Rectangle {
				anchors.fill: parent
				color: DefaultStyle.grey_0
				radius: Utils.getSizeWithScreenRatio(50)
			}
			contentItem: RowLayout {
				objectName: "timeRow"
				spacing: mainItem.recording ? Utils.getSizeWithScreenRatio(5) : 0
				EffectImage {
					objectName: "recordDot"
					visible: mainItem.recording
					imageSource: AppIcons.recordFill
					colorizationColor: DefaultStyle.danger_500_main
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
				}
				Text {
					objectName: "time"
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
					text: UtilsCpp.formatElapsedTime(Math.trunc((mainItem.progressPosition > 0 ? mainItem.progressPosition
					                                                                           : mainItem.progressDuration)
					                                            / 1000))
				}
			}
		}
	}
}
