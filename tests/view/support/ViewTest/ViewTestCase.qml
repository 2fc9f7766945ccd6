import QtQuick
import QtTest
import Kestrova

// The views' test cases. TestCase's tryCompare and tryVerify look at their condition every 50 ms, so that each
// one not true at once costs 50 ms however soon it holds; these look every few milliseconds. The timeouts stay
// those of TestCase, counted in time spent waiting, as TestCase counts them.
TestCase {
	id: viewTestCase

	// Between two looks at the awaited condition, in milliseconds.
	property int pollInterval: 5

	TestUtil {
		id: caller
	}

	// The main window the views of this file reach (UtilsCpp.getMainWindow(): toasts, dialogs, the address chooser)
	// is a main window of this file's own engine, held before its start page. The program's window belongs to the
	// program's engine: a view of this engine that called its functions would run them over two script heaps, and
	// Qt 6.4 then collects one engine's objects while the other's stack holds them (methods that are no longer
	// functions, crashes in a later collection). The program's window is the main one again as the file ends, or
	// once a case starts the program (appHelper.startProgram).
	QtObject {
		id: mainWindowStandIn
		property var window: null
		property var programWindow: null
		readonly property Component component: Component {
			MainWindow {
				objectName: "caseMainWindow"
				startHeld: true
				visible: true
			}
		}
		Component.onCompleted: {
			programWindow = screenHelper.appMainWindow()
			// The case's child: it goes as the case does, while this engine is whole.
			window = component.createObject(viewTestCase)
			appHelper.setAppMainWindow(window)
		}
		Component.onDestruction: {
			if (screenHelper.appMainWindow() === window)
				appHelper.setAppMainWindow(programWindow)
		}
	}

	// The stack changes its pages at once: a case that checks pages once shown waits for no slide of the style.
	function withoutSlides(stackView) {
		for (const transition of ["pushEnter", "pushExit", "popEnter", "popExit", "replaceEnter", "replaceExit"])
			stackView[transition] = null
	}

	function pollUntil(condition, timeout) {
		if (condition()) return
		wait(0)
		let waited = 0
		while (waited < timeout && !condition()) {
			const start = Date.now()
			wait(pollInterval)
			waited += Math.max(pollInterval, Date.now() - start)
		}
	}

	function tryVerify(expressionFunction, timeout, msg) {
		if (!expressionFunction || !(expressionFunction instanceof Function)) {
			qtest_results.fail("First argument must be a function", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		if (timeout && typeof timeout !== "number") {
			qtest_results.fail("timeout argument must be a number", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		if (msg && typeof msg !== "string") {
			qtest_results.fail("message argument must be a string", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		pollUntil(expressionFunction, timeout || 5000)
		if (!qtest_results.verify(expressionFunction(), msg === undefined ? "function returned false" : msg,
		                          caller.callerFile(), caller.callerLine()))
			throw new Error("QtQuickTest::fail")
	}

	function tryCompare(obj, prop, ...args) {
		if (typeof prop !== "string" && typeof prop !== "number") {
			qtest_results.fail("A property name as string or index is required for tryCompare",
			                   caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		if (args.length === 0) {
			qtest_results.fail("A value is required for tryCompare", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		const [value, timeout, msg] = args
		if (timeout !== undefined && typeof timeout !== "number") {
			qtest_results.fail("timeout should be a number", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		pollUntil(() => qtest_compareInternal(obj[prop], value), timeout || 5000)
		const actual = obj[prop]
		if (!qtest_results.compare(qtest_compareInternal(actual, value), msg === undefined ? "property " + prop : msg,
		                           qtest_results.stringify(actual), qtest_results.stringify(value),
		                           caller.callerFile(), caller.callerLine()))
			throw new Error("QtQuickTest::fail")
	}

	// A picture a case writes shows what it is taken for: each subject drawn at its place in the picture of the
	// frame (the item, or the window's content, the picture was taken of), in more than one colour where it lies
	// inside the picture (screenHelper.drawnIn). Subjects a list makes again as it draws can be given as a function.
	// The picture take() makes, once it shows its subjects: a list draws its rows a frame or more after they are
	// laid out, later on a loaded machine. The last picture taken is the one checked.
	function pictureShowing(take, frame, name, subjects, timeout) {
		let image = null
		pollUntil(() => {
			image = take()
			const given = subjects instanceof Function ? subjects() : subjects
			const list = [].concat(given === undefined ? [] : given)
			return list.length > 0 && list.every(subject => subject && screenHelper.drawnIn(image, subject, frame) === "")
		}, timeout || 5000)
		verifyShows(image, frame, name, subjects)
		return image
	}
	function verifyShows(image, frame, name, subjects) {
		const given = subjects instanceof Function ? subjects() : subjects
		const list = [].concat(given === undefined ? [] : given)
		if (list.length === 0) {
			qtest_results.fail(name + ": a picture with nothing it must show", caller.callerFile(), caller.callerLine())
			throw new Error("QtQuickTest::fail")
		}
		for (const subject of list) {
			const why = subject ? screenHelper.drawnIn(image, subject, frame) : "what it shows is missing"
			if (!qtest_results.verify(why === "", name + ": " + why, caller.callerFile(), caller.callerLine()))
				throw new Error("QtQuickTest::fail")
		}
	}
}
