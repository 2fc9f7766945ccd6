import QtQuick
import QtTest
import ViewTest

// What the view runner makes of warnings (ctest entry tst_view.WarningGuard): the cases named "...Fails" must
// fail on their warning alone, the ones named "...Passes" must pass. The entry checks both outcomes.
ViewTestCase {
	id: testCase
	name: "WarningGuard"

	Component {
		id: loopComponent
		Item {
			width: height + 1
			height: width + 1
		}
	}
	Component {
		id: nullComponent
		Item {
			property Item holder: null
			width: holder.width
		}
	}
	Component {
		id: assignComponent
		Item {
			property int count: 0
			Component.onCompleted: count = "many"
		}
	}

	function test_bindingLoopFails() {
		createTemporaryObject(loopComponent, testCase)
	}
	function test_nullReadFails() {
		createTemporaryObject(nullComponent, testCase)
	}
	function test_badAssignmentFails() {
		createTemporaryObject(assignComponent, testCase)
	}
	function test_consoleWarningFails() {
		console.warn("a view's own warning")
	}
	function test_expectedWarningPasses() {
		ignoreWarning("a warning the test expects")
		console.warn("a warning the test expects")
	}
	function test_logLinePasses() {
		console.log("a log line of a view")
		console.info("an information of a view")
	}
}
