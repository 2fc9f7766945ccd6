import QtQuick
import QtTest
import ViewTest
import Kestrova

// The layout chooser over a real meeting call of the simulated service: its mark follows what the call reports,
// never the click, and a paused call leaves every option disabled.
ViewTestCase {
	id: testCase
	name: "ChangeLayoutForm"
	when: windowShown
	visible: true
	width: 400
	height: 400

	Component {
		id: formComponent
		ChangeLayoutForm {
			width: 393
			// The calls window's own mapping (index 0, 1, any other).
			onChangeLayoutRequested: index => {
				requested.push(index)
				if (call)
					call.core.lSetConferenceVideoLayout(index === 0 ? KestrovaEnums.ConferenceLayout.Grid
					                                    : index === 1 ? KestrovaEnums.ConferenceLayout.ActiveSpeaker
					                                                  : KestrovaEnums.ConferenceLayout.AudioOnly)
			}
			property var requested: []
		}
	}

	property var meeting: null
	function meetingCall() {
		if (!meeting) {
			meeting = callHelper.meetingCall("Layouts", ["sip:anna@example.org", "sip:bert@example.org"])
			verify(meeting)
			verify(meeting.core.isConference)
		}
		return meeting
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}
	function options(form) {
		return [0, 1, 2].map(i => findChild(form, "layoutOption" + i))
	}
	function checked(form) {
		return options(form).map(o => o.checked)
	}

	function test_noCall() {
		const form = createTemporaryObject(formComponent, testCase)
		compare(form.conferenceLayout, 0)
		compare(checked(form), [true, false, false])
		compare(options(form).map(o => o.enabled), [false, false, false])
		compare(options(form).map(o => o.text), ["Grid", "Active speaker", "Audio only"])
	}

	// The mark moves only once the call reports the layout asked; audio only turns video off, grid on again.
	function test_markFollowsTheCall() {
		const call = meetingCall()
		const form = createTemporaryObject(formComponent, testCase, {call: call})
		const before = checked(form)
		const audio = options(form)[2]
		const grid = options(form)[0]
		verify(audio.enabled)
		mouseClick(audio)
		compare(form.requested, [2])
		if (form.conferenceLayout !== KestrovaEnums.ConferenceLayout.AudioOnly)
			compare(checked(form), before, "no mark before the call reports")
		tryCompare(form, "conferenceLayout", KestrovaEnums.ConferenceLayout.AudioOnly, 5000)
		compare(checked(form), [false, false, true])
		mouseClick(grid)
		compare(form.requested, [2, 0])
		compare(checked(form), [false, false, true], "no mark before the call reports")
		tryCompare(form, "conferenceLayout", KestrovaEnums.ConferenceLayout.Grid, 5000)
		compare(checked(form), [true, false, false])
		mouseClick(grid) // again: asked again, nothing moves
		compare(form.requested, [2, 0, 0])
		compare(checked(form), [true, false, false])
	}

	function test_pausedDisables() {
		const call = meetingCall()
		const form = createTemporaryObject(formComponent, testCase, {call: call})
		call.core.lSetPaused(true)
		tryCompare(call.core, "paused", true, 5000)
		compare(options(form).map(o => o.enabled), [false, false, false])
		const before = checked(form)
		mouseClick(options(form)[1])
		compare(form.requested, [])
		compare(checked(form), before)
		call.core.lSetPaused(false)
		tryCompare(call.core, "paused", false, 5000)
		compare(options(form).map(o => o.enabled), [true, true, true])
	}
}
