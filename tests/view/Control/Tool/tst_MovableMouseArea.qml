import QtQuick
import QtTest
import ViewTest
import Kestrova

// A 300 x 180 target inside a 600 x 400 region, 10 px margin: what the wheel, the right button and the left
// button do to it. Wheel steps are timed by the program's clock, which the cases fix.
ViewTestCase {
	id: testCase
	name: "MovableMouseArea"
	when: windowShown
	visible: true
	width: 700
	height: 500

	Component {
		id: regionComponent
		Item {
			id: region
			width: 600
			height: 400
			property alias target: target
			property alias area: area
			Rectangle {
				id: target
				x: 100
				y: 100
				width: 300
				height: 180
				color: "steelblue"
				MovableMouseArea {
					id: area
					anchors.fill: parent
					movableArea: region
					margin: 10
					drag.target: target
				}
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {
			signalName: "requestResetPosition"
		}
	}

	readonly property double t0: new Date(2026, 5, 1, 12, 0, 0).getTime()
	function init() {
		appHelper.setNow(new Date(testCase.t0))
	}
	function cleanup() {
		appHelper.setNow(new Date(NaN))
	}
	function makeRegion() {
		const region = createTemporaryObject(regionComponent, testCase)
		screenHelper.waitForFrame(region)
		return region
	}
	function wheelAt(region, ms, dx, dy) {
		appHelper.setNow(new Date(testCase.t0 + ms))
		mouseWheel(region.area, 50, 50, dx, dy)
	}

	function test_firstStepThenAFastOne() {
		const region = makeRegion()
		wheelAt(region, 0, 0, 120)
		verify(region.area.scaled)
		fuzzyCompare(region.target.width, 303, 0.01)
		fuzzyCompare(region.target.height, 181.8, 0.01)
		// 10 ms later: 4 / 10 more.
		wheelAt(region, 10, 0, 120)
		fuzzyCompare(region.area.mScale, 1.01 * 1.4, 1e-9)
		fuzzyCompare(region.target.width, 300 * 1.414, 0.01)
		fuzzyCompare(region.target.height, 180 * 1.414, 0.01)
		// Slow steps, 400 ms or more apart, change it by 1 % whatever their delay.
		wheelAt(region, 2010, 0, 120)
		fuzzyCompare(region.area.mScale, 1.414 * 1.01, 1e-9)
	}

	function test_directionOfAStep_data() {
		return [
			{tag: "away from the user", dx: 0, dy: 120, factor: 1.01},
			{tag: "towards the user", dx: 0, dy: -120, factor: 0.99},
			{tag: "purely horizontal", dx: 120, dy: 0, factor: 0.99},
			{tag: "horizontal the other way", dx: -120, dy: 0, factor: 0.99},
		]
	}
	function test_directionOfAStep(data) {
		const region = makeRegion()
		wheelAt(region, 0, data.dx, data.dy)
		fuzzyCompare(region.target.width, 300 * data.factor, 0.01)
		fuzzyCompare(region.target.height, 180 * data.factor, 0.01)
	}

	function test_neverBelowHalfSize() {
		const region = makeRegion()
		wheelAt(region, 0, 0, -120)
		// Steps at the same instant shrink by all they can: the floor takes over.
		for (let i = 0; i < 3; ++i)
			wheelAt(region, 0, 0, -120)
		compare(region.area.mScale, 0.5)
		compare([region.target.width, region.target.height], [150, 90])
		// From the floor, one fast step up doubles it back.
		wheelAt(region, 4, 0, 120)
		compare([region.target.width, region.target.height], [300, 180])
	}

	function test_growthStopsAtTheRegionPerDimension() {
		const region = makeRegion()
		wheelAt(region, 0, 0, 120)
		wheelAt(region, 1, 0, 120) // 4 / 1 is capped at 1: doubled
		compare(region.target.width, 600)
		fuzzyCompare(region.target.height, 181.8 * 2, 0.01)
		wheelAt(region, 2, 0, 120)
		// The width stopped at the region's; the height grew on until it reached the region's too.
		compare([region.target.width, region.target.height], [600, 400])
		verify(region.area.mScale > 4)
		// Too large for the region with its margins: the left and top edges stay at the margin.
		compare([region.target.x, region.target.y], [10, 10])
	}

	function test_sizeUpdateLeavesATargetInsideWhereItIs() {
		const region = makeRegion()
		wheelAt(region, 0, 0, -120)
		compare([region.target.x, region.target.y], [100, 100])
		region.area.updatePosition(0, 0)
		compare([region.target.x, region.target.y], [100, 100])
		// Outside the bounds: pulled back inside, the margin away from the edge.
		region.target.x = 500
		region.target.y = -40
		region.area.updatePosition(0, 0)
		compare([region.target.x, region.target.y], [600 - 297 - 10, 10])
	}

	function test_rightClickRestoresThenAsksForAReset() {
		const region = makeRegion()
		const spy = createTemporaryObject(spyComponent, testCase, {target: region.area})
		wheelAt(region, 0, 0, 120)
		wheelAt(region, 10, 0, 120)
		mouseClick(region.area, 20, 20, Qt.RightButton)
		compare(spy.count, 0)
		verify(!region.area.scaled)
		compare([region.target.width, region.target.height], [300, 180])
		compare(region.area.mScale, 1.0)
		mouseClick(region.area, 20, 20, Qt.RightButton)
		compare(spy.count, 1)
		// The reset is the embedding item's: the area itself changes nothing.
		compare([region.target.x, region.target.y, region.target.width, region.target.height], [100, 100, 300, 180])
		// The origin is taken anew at the next wheel step.
		region.target.width = 200
		wheelAt(region, 5000, 0, 120)
		fuzzyCompare(region.target.width, 202, 0.01)
	}

	function test_leftDragsInsideTheBoundsAndNeverResizes() {
		const region = makeRegion()
		const dragged = []
		region.area.draggingChanged.connect(function() { dragged.push(region.area.dragging) })
		mouseDrag(region.area, 50, 50, 1000, 1000)
		compare(dragged, [true, false])
		compare([region.target.x, region.target.y], [600 - 300 - 10, 400 - 180 - 10])
		mouseDrag(region.area, 50, 50, -1000, -1000)
		compare([region.target.x, region.target.y], [10, 10])
		mouseDrag(region.area, 50, 50, 40, 30)
		compare([region.target.x, region.target.y], [50, 40])
		compare([region.target.width, region.target.height], [300, 180])
		verify(!region.area.scaled)
	}

	function test_rightButtonNeverDrags() {
		const region = makeRegion()
		mouseDrag(region.area, 50, 50, 120, 80, Qt.RightButton)
		verify(!region.area.dragging)
		compare([region.target.x, region.target.y], [100, 100])
	}
}
