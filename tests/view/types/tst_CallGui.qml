import QtQuick
import QtTest
import ViewTest
import Kestrova

// A call's properties that the SDK decides change when the SDK reports them, not when a view writes them.
ViewTestCase {
	name: "CallGui"

	function test_speakerMutedFollowsTheSdk() {
		var call = callHelper.establishedCall("sip:speaker@example.org")
		verify(call && call.core)
		tryCompare(call.core, "recordable", true)
		compare(call.core.speakerMuted, false)
		call.core.speakerMuted = true
		// The write is a request: nothing changes until the model's report comes back.
		compare(call.core.speakerMuted, false)
		tryCompare(call.core, "speakerMuted", true)
		call.core.speakerMuted = false
		compare(call.core.speakerMuted, true)
		tryCompare(call.core, "speakerMuted", false)
		call.core.lTerminate()
		tryCompare(call.core, "state", 19) // Released
	}
}
