import QtQuick
import QtTest
import Kestrova

// The main window's pages as the core comes and goes.
TestCase {
	name: "MainWindow"

	Component {
		id: windowComponent
		MainWindow {}
	}

	function pageOf(window) {
		var stack = findChild(window.contentItem, "pageStack")
		return stack && stack.currentItem ? stack.currentItem.objectName : ""
	}

	function cleanup() {
		AppCpp.coreStarted = false
	}

	function test_signOnPageLeavesWhenTheCoreHasStarted() {
		AppCpp.coreStarted = false
		var window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.openSSOPage()
		compare(pageOf(window), "ssoPage")
		AppCpp.coreStarted = true
		compare(pageOf(window), "mainPage")
		// No page of its own when the core stops: a new sign-on shows its page again.
		AppCpp.coreStarted = false
		compare(pageOf(window), "mainPage")
		window.openSSOPage()
		compare(pageOf(window), "ssoPage")
		AppCpp.coreStarted = true
		compare(pageOf(window), "mainPage")
	}

	function test_otherPagesStayWhenTheCoreStarts() {
		AppCpp.coreStarted = false
		var window = createTemporaryObject(windowComponent, null)
		var stack = findChild(window.contentItem, "pageStack")
		var page = stack.currentItem
		compare(page.objectName, "mainPage")
		AppCpp.coreStarted = true
		compare(stack.currentItem, page)
	}
}
