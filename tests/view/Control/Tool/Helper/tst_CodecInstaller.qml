import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The codec installation dialogue, against a window that records its popups (a real confirmation popup with two
// buttons) and a codec that ends each download with a scripted outcome after a delay.
ViewTestCase {
	id: testCase
	name: "CodecInstaller"
	when: windowShown
	visible: true
	width: 600
	height: 400

	Component {
		id: windowComponent
		Item {
			id: stubWindow
			anchors.fill: parent
			// Whether Escape answers the confirmation with 0 (otherwise it closes it without a word).
			property bool escapeAnswers: false
			property var calls: []
			property Control.Popup confirmation: null
			property bool loadingOpen: false
			// What the dialogue's callbacks report.
			property int cancels: 0
			property int successes: 0
			property int errors: 0

			function named(name) {
				return calls.filter(function (call) { return call.name === name })
			}
			function showConfirmationLambdaPopup(title, text, details, callback) {
				calls.push({name: "confirmation", args: [title, text, details]})
				confirmation = confirmationComponent.createObject(stubWindow, {callback: callback})
				confirmation.open()
				return confirmation
			}
			function showLoadingPopup(text, cancelVisible, callback) {
				calls.push({name: "loading", args: [text, cancelVisible]})
				loadingOpen = true
			}
			function closeLoadingPopup() {
				calls.push({name: "closeLoading", args: []})
				loadingOpen = false
			}
			function showInformationPopup(title, description, isSuccess) {
				calls.push({name: "information", args: [title, description, isSuccess]})
			}

			Component {
				id: confirmationComponent
				Control.Popup {
					id: popup
					property var callback
					modal: true
					focus: true
					closePolicy: Control.Popup.CloseOnEscape
					width: 300
					height: 120
					property bool answered: false
					onClosed: {
						if (!answered && stubWindow.escapeAnswers)
							popup.callback(0)
					}
					Row {
						Control.Button {
							objectName: "confirmButton"
							text: "Confirm"
							onClicked: {
								popup.answered = true
								popup.callback(1)
								popup.close()
							}
						}
						Control.Button {
							objectName: "cancelButton"
							text: "Cancel"
							onClicked: {
								popup.answered = true
								popup.close()
								popup.callback(0)
							}
						}
					}
				}
			}
		}
	}

	Component {
		id: codecComponent
		Item {
			property string mimeType: "h264"
			property string encoderDescription: "Cisco encoder"
			// downloadError, extractError, loaded or failed (loaded with false)
			property string outcome: "loaded"
			property int delay: 20
			property var downloads: []
			signal loaded(bool success)
			signal extractError()
			signal downloadError()
			signal extractSuccess(string filePath)

			function downloadAndExtract(isUpdate) {
				downloads.push(isUpdate)
				outcomeTimer.start()
			}
			Timer {
				id: outcomeTimer
				interval: parent.delay
				onTriggered: {
					const codec = parent
					if (codec.outcome === "downloadError")
						codec.downloadError()
					else if (codec.outcome === "extractError")
						codec.extractError()
					else {
						codec.extractSuccess("/codecs/libh264.so")
						codec.loaded(codec.outcome === "loaded")
					}
				}
			}
		}
	}

	function start(window, codec, withCallbacks) {
		if (withCallbacks === false) {
			Utils.openCodecOnlineInstallerDialog(window, codec)
		} else {
			Utils.openCodecOnlineInstallerDialog(window, codec, function () { ++window.cancels },
			                                     function () { ++window.successes }, function () { ++window.errors })
		}
		tryCompare(window.confirmation, "opened", true)
	}
	function press(window, name) {
		const button = findChild(window.confirmation.contentItem, name)
		verify(button, name)
		mouseClick(button)
	}
	function make(properties) {
		const window = createTemporaryObject(windowComponent, testCase)
		const codec = createTemporaryObject(codecComponent, testCase, properties || {})
		return {window: window, codec: codec}
	}

	function test_confirmationTexts_data() {
		return [
			{tag: "lower case", mimeType: "h264", description: "Cisco encoder", details: "Download codec H264 (Cisco encoder) ?"},
			{tag: "markers in the names", mimeType: "x%2", description: "a %1 b", details: "Download codec X%2 (a %1 b) ?"}
		]
	}
	function test_confirmationTexts(data) {
		const t = make({mimeType: data.mimeType, encoderDescription: data.description})
		start(t.window, t.codec)
		compare(t.window.calls.length, 1)
		compare(t.window.calls[0].args, ["", "Codec installation", data.details])
		compare(t.codec.downloads.length, 0)
		// Closed unanswered by the window itself: a cancel as well.
		t.window.confirmation.close()
		tryCompare(t.window, "cancels", 1)
		compare(t.codec.downloads.length, 0)
	}

	function test_outcomes_data() {
		return [
			{tag: "download error", outcome: "downloadError", title: "Error",
				text: "The codec could not be downloaded.", success: false, errors: 1, successes: 0},
			{tag: "extraction error", outcome: "extractError", title: "Error",
				text: "The codec could not be saved.", success: false, errors: 1, successes: 0},
			{tag: "loaded", outcome: "loaded", title: "Success",
				text: "The codec has been successfully installed.", success: true, errors: 0, successes: 1},
			{tag: "not loaded", outcome: "failed", title: "Error",
				text: "The codec could not be installed.", success: false, errors: 1, successes: 0}
		]
	}
	function test_outcomes(data) {
		const t = make({outcome: data.outcome})
		let calledBack = null
		Utils.openCodecOnlineInstallerDialog(t.window, t.codec, function () { ++t.window.cancels },
		                                     function () { ++t.window.successes; calledBack = t.window.calls.slice() },
		                                     function () { ++t.window.errors; calledBack = t.window.calls.slice() })
		tryCompare(t.window.confirmation, "opened", true)
		press(t.window, "confirmButton")
		// Loading, without its cancel button, while the download runs: one download, a first installation.
		const loading = t.window.named("loading")
		compare(loading.length, 1)
		compare(loading[0].args[0], "Download in progress…")
		verify(!loading[0].args[1])
		compare(t.window.loadingOpen, true)
		compare(t.codec.downloads.length, 1)
		verify(!t.codec.downloads[0])

		tryCompare(t.window, "loadingOpen", false)
		const information = t.window.named("information")
		compare(information.length, 1)
		compare(information[0].args, [data.title, data.text, data.success])
		compare(t.window.errors, data.errors)
		compare(t.window.successes, data.successes)
		compare(t.window.cancels, 0)
		// The callback comes after the popup.
		compare(calledBack[calledBack.length - 1].name, "information")

		// Nothing else once the outcome is known, even if the codec speaks again.
		t.codec.downloadError()
		t.codec.loaded(true)
		compare(t.window.named("information").length, 1)
		compare(t.window.errors + t.window.successes, 1)
	}

	function test_cancel() {
		const t = make()
		start(t.window, t.codec)
		press(t.window, "cancelButton")
		tryCompare(t.window.confirmation, "visible", false)
		wait(50)
		compare(t.window.cancels, 1)
		compare(t.codec.downloads.length, 0)
		compare(t.window.calls.length, 1)
	}

	// Escape is a cancel, whether the window answers 0 for it or closes the popup without a word.
	function test_escape_data() {
		return [{tag: "silent window", escapeAnswers: false}, {tag: "answering window", escapeAnswers: true}]
	}
	function test_escape(data) {
		const t = make()
		t.window.escapeAnswers = data.escapeAnswers
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })
		start(t.window, t.codec)
		keyClick(Qt.Key_Escape)
		tryCompare(t.window.confirmation, "visible", false)
		tryCompare(t.window, "cancels", 1)
		wait(50)
		compare(t.window.cancels, 1)
		compare(t.codec.downloads.length, 0)
		compare(t.window.calls.length, 1)
	}

	// A second attempt on the same codec after a failure reports once.
	function test_secondAttempt() {
		const t = make({outcome: "downloadError"})
		start(t.window, t.codec)
		press(t.window, "confirmButton")
		tryCompare(t.window, "errors", 1)
		t.codec.outcome = "loaded"
		start(t.window, t.codec)
		press(t.window, "confirmButton")
		tryCompare(t.window, "successes", 1)
		wait(50)
		compare(t.window.errors, 1)
		const information = t.window.named("information")
		compare(information.length, 2)
		compare(information[1].args[0], "Success")
		compare(t.window.named("closeLoading").length, 2)
		compare(t.codec.downloads.length, 2)
	}

	function test_withoutCallbacks_data() {
		return [{tag: "loaded", outcome: "loaded", title: "Success"}, {tag: "download error", outcome: "downloadError", title: "Error"}]
	}
	function test_withoutCallbacks(data) {
		const t = make({outcome: data.outcome})
		start(t.window, t.codec, false)
		press(t.window, "confirmButton")
		tryCompare(t.window, "loadingOpen", false)
		compare(t.window.named("information")[0].args[0], data.title)
		// A cancel without callbacks is quiet too.
		start(t.window, t.codec, false)
		press(t.window, "cancelButton")
		tryCompare(t.window.confirmation, "visible", false)
		compare(t.codec.downloads.length, 1)
	}
}
