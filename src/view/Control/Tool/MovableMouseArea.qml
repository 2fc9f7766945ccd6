import QtQuick
import UtilsCpp

// Laid over the item it moves (its drag target): the left button drags it, the wheel resizes it, a right click
// gives it its size back or, unscaled, asks the embedding item to put it back. The target stays inside
// `movableArea`, `margin` away from its edges. It is resized, never transformed, so that video keeps its quality.
MouseArea {
	id: mainItem

	property var movableArea: mainItem.Window.window ? mainItem.Window.window.contentItem : null
	property real margin: 0
	readonly property bool dragging: mainItem.drag.active
	property int xClicked: 0
	property int yClicked: 0
	property int heightOrigin
	property int widthOrigin
	property double startTime: 0
	property double mScale: 1.0
	property bool scaled: false

	signal requestResetPosition

	// Bounds in the coordinates of the target's parent: the upper one first, so that a region too small for the
	// target leaves it at the lower one.
	function _clamp(value, lower, upper) {
		return Math.max(Math.min(value, upper), lower)
	}
	function updatePosition(x, y) {
		const target = mainItem.drag.target
		const area = mainItem.movableArea
		if (!target || !area || !target.parent)
			return
		const topLeft = area.mapToItem(target.parent, 0, 0)
		const bottomRight = area.mapToItem(target.parent, area.width, area.height)
		target.x = mainItem._clamp(target.x + x, topLeft.x + mainItem.margin,
		                           bottomRight.x - target.width - mainItem.margin)
		target.y = mainItem._clamp(target.y + y, topLeft.y + mainItem.margin,
		                           bottomRight.y - target.height - mainItem.margin)
	}
	// Each dimension on its own: one that reaches the region's size stops there while the other may grow on.
	function updateScale() {
		const target = mainItem.drag.target
		const area = mainItem.movableArea
		if (!target || !area)
			return
		target.height = mainItem._clamp(mainItem.heightOrigin * mainItem.mScale, 0, area.height)
		target.width = mainItem._clamp(mainItem.widthOrigin * mainItem.mScale, 0, area.width)
		mainItem.updatePosition(0, 0)
	}

	acceptedButtons: Qt.LeftButton | Qt.RightButton
	hoverEnabled: true
	preventStealing: true
	propagateComposedEvents: true
	cursorShape: mainItem.dragging ? Qt.DragMoveCursor : Qt.ArrowCursor
	// The right button never drags: with no axis the target cannot cross the drag threshold.
	drag.axis: mainItem.pressedButtons & Qt.RightButton ? 0 : Drag.XAndYAxis

	onDraggingChanged: {
		if (mainItem.dragging) {
			mainItem.xClicked = Math.trunc(mainItem.mouseX)
			mainItem.yClicked = Math.trunc(mainItem.mouseY)
		}
	}
	onPositionChanged: mouse => {
		if (mainItem.dragging)
			mainItem.updatePosition(mouse.x - mainItem.xClicked, mouse.y - mainItem.yClicked)
	}
	// Steps close together scale faster: 4 ms apart or less double the size (or halve it, down to the floor),
	// 400 ms or more change it by 1 %.
	onWheel: wheel => {
		const target = mainItem.drag.target
		if (!target)
			return
		if (!mainItem.scaled) {
			mainItem.scaled = true
			mainItem.heightOrigin = Math.trunc(target.height)
			mainItem.widthOrigin = Math.trunc(target.width)
		}
		const now = UtilsCpp.getCurrentDateTime().getTime()
		let acceleration = 0.01
		if (mainItem.startTime === 0) {
			mainItem.startTime = now
		} else {
			const delay = now - mainItem.startTime
			acceleration = delay > 0 ? mainItem._clamp(4 / delay, 0.01, 1) : 1
		}
		const factor = wheel.angleDelta.y > 0 ? 1 + acceleration : 1 - acceleration
		mainItem.mScale = Math.max(0.5, mainItem.mScale * factor)
		mainItem.startTime = now
	}
	onMScaleChanged: mainItem.updateScale()
	onClicked: mouse => {
		if (mouse.button === Qt.RightButton) {
			if (mainItem.scaled) {
				mainItem.scaled = false
				mainItem.mScale = 1.0
			} else {
				mainItem.requestResetPosition()
			}
		}
		mouse.accepted = false
	}
}
