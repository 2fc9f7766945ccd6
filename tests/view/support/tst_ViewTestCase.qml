import QtQuick
import QtTest
import ViewTest

// The views' base case: its faster tryCompare and tryVerify still wait out their whole timeout before they fail,
// and report the line of the case that called them (the ctest entry fails on a line of the base itself).
ViewTestCase {
	id: testCase
	name: "ViewTestCase"

	property int value: 0

	Timer {
		id: later
		interval: 30
		onTriggered: testCase.value = 1
	}

	function init() {
		testCase.value = 0
	}

	function test_aLateValueIsSeen_data() {
		return [{tag: "tryCompare"}, {tag: "tryVerify"}]
	}
	function test_aLateValueIsSeen(data) {
		later.start()
		if (data.tag === "tryCompare")
			tryCompare(testCase, "value", 1)
		else
			tryVerify(() => testCase.value === 1)
		compare(later.running, false)
	}

	function test_aValueNeverSeenFailsAfterTheTimeout_data() {
		return [{tag: "tryCompare", timeout: 300}, {tag: "tryVerify", timeout: 300},
		        {tag: "tryCompare with a message", timeout: 120, message: "the value"}]
	}
	function test_aValueNeverSeenFailsAfterTheTimeout(data) {
		const start = Date.now()
		expectFailContinue("", "the value stays 0")
		if (data.tag.startsWith("tryCompare"))
			tryCompare(testCase, "value", 1, data.timeout, data.message)
		else
			tryVerify(() => testCase.value === 1, data.timeout)
		verify(Date.now() - start >= data.timeout, Date.now() - start)
	}
}
