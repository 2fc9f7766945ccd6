import QtQuick

// A disc with a dashed ring that can turn: the ring is drawn only while animated.
Item {
	id: mainItem

	property real size: 150
	property color borderColor
	property color innerColor

	width: mainItem.size
	height: mainItem.size

	// With true the ring first shows at the timer's first tick; with false the disc is drawn once, without it.
	function requestPaint(animated) {
		canvas.animated = animated
		if (animated) {
			animationTimer.restart()
		} else {
			animationTimer.stop()
			canvas.requestPaint()
		}
	}

	onBorderColorChanged: canvas.requestPaint()

	Canvas {
		id: canvas
		objectName: "canvas"

		property bool animated: false
		property real offset: 0

		anchors.fill: parent
		antialiasing: true
		onOffsetChanged: canvas.requestPaint()
		onPaint: {
			const context = canvas.getContext("2d")
			context.reset()
			context.setLineDash([3, 2])
			context.lineWidth = 2
			context.lineDashOffset = canvas.offset
			context.beginPath()
			context.arc(mainItem.size / 2, mainItem.size / 2, mainItem.size / 2 - 1, 0, 2 * Math.PI)
			context.fillStyle = mainItem.innerColor
			context.fill()
			if (canvas.animated) {
				context.strokeStyle = mainItem.borderColor
				context.stroke()
			}
		}
	}
	Timer {
		id: animationTimer
		objectName: "animationTimer"
		interval: 200
		repeat: true
		onTriggered: canvas.offset = (canvas.offset + 1) % 360
	}
}
