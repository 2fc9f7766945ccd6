import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The active speaker large and the others beside it, on meetings and a plain call of the simulated service: which
// side rows show, during screen sharing and after the end, and the large tile of a plain call.
ViewTestCase {
	id: testCase
	name: "ActiveSpeakerLayout"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	Component {
		id: layoutComponent
		ActiveSpeakerLayout {
			width: 1512
			height: 900
		}
	}

	readonly property string anna: "sip:anna@example.org"
	readonly property string bert: "sip:bert@example.org"

	// The next file's cases find no call and none of these accounts.
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function rowHeights(layout) {
		const list = findChild(layout, "sideStickers")
		const heights = []
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			heights.push(row ? row.height : -1)
		}
		return heights
	}

	function test_threeDevices() {
		const call = callHelper.meetingCall("Speakers", [anna, bert])
		verify(call)
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		const list = findChild(layout, "sideStickers")
		const large = findChild(layout, "activeSpeakerSticker")
		tryCompare(layout.participantDevices, "count", 3)
		verify(list.visible)
		// This side first, then the parties: the third is the speaker.
		verify(callHelper.setActiveSpeaker(call, bert))
		tryCompare(layout, "activeSpeakerAddress", bert)
		compare(large.participantDevice.core.address, bert)
		compare(large.qmlName, "AS")
		compare(large.displayAll, false)
		const row = Utils.getSizeWithScreenRatio(195)
		tryCompare(list, "count", 3)
		compare(rowHeights(layout), [row, row, 0])
		// Row 0 is the local preview, with the call's camera as its video.
		const first = list.itemAtIndex(0).children[0]
		compare(first.qmlName, "S_0")
		compare(first.previewEnabled, true)
		compare(first.videoEnabled, call.core.cameraEnabled)
		compare(list.itemAtIndex(1).children[0].participantDevice.core.address, anna)
		compare(first.height, row - Utils.getSizeWithScreenRatio(15))

		// Another party shares: its screen takes the large tile, named, and every other device is listed, the
		// speaker's too.
		verify(callHelper.setDeviceScreenSharing(call, anna, true))
		tryCompare(call.core.conference.core, "isScreenSharingEnabled", true)
		tryVerify(function() { return large.participantDevice && large.participantDevice.core.address === anna })
		verify(large.videoEnabled)
		const banner = findChild(large, "screenSharerText")
		tryVerify(function() { return banner.visible })
		compare(banner.text, large.participantDevice.core.displayName + " is sharing their screen")
		tryVerify(function() { return rowHeights(layout).join() === [row, 0, row].join() })
		verify(callHelper.setDeviceScreenSharing(call, anna, false))
		tryVerify(function() { return large.participantDevice.core.address === bert && !banner.visible })
		tryVerify(function() { return rowHeights(layout)[2] === 0 })

		// Another speaker: the rows follow.
		verify(callHelper.setActiveSpeaker(call, anna))
		tryCompare(layout, "activeSpeakerAddress", anna)
		compare(rowHeights(layout), [row, 0, row])

		// Ended, as the call tells: every row collapses, the large tile stays.
		layout.callState = KestrovaEnums.CallState.End
		compare(rowHeights(layout), [0, 0, 0])
		verify(large.visible)
		call.core.lTerminate()
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
	}

	function test_twoDevicesHaveNoSideList() {
		const call = callHelper.meetingCall("Pair", [anna])
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		tryCompare(layout.participantDevices, "count", 2)
		verify(!findChild(layout, "sideStickers").visible)
		// Until some party shares a screen.
		verify(callHelper.setDeviceScreenSharing(call, anna, true))
		tryCompare(findChild(layout, "sideStickers"), "visible", true)
		verify(callHelper.setDeviceScreenSharing(call, anna, false))
		tryCompare(findChild(layout, "sideStickers"), "visible", false)
		call.core.lTerminate()
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
	}

	// A plain call: the remote party large with name and address, the breach ring while the ZRTP cache mismatches.
	function test_plainCall() {
		const call = callHelper.establishedCall("sip:dora@example.org")
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		const large = findChild(layout, "activeSpeakerSticker")
		compare(layout.participantDevices.count, 0)
		verify(!findChild(layout, "sideStickers").visible)
		compare(layout.activeSpeakerAddress, "")
		compare(large.participantDevice, null)
		verify(large.displayAll)
		compare(findChild(large, "nameColumnName").text, "dora")
		compare(findChild(large, "nameColumnAddress").text, "sip:dora@example.org")
		compare(large.securityBreach, false)
		compare(findChild(large, "securityRing"), null)
		// The avatar builds its content in the background.
		tryCompare(findChild(large, "avatar"), "status", Loader.Ready)
		// As the call's security report sets it.
		call.core.isMismatch = true
		compare(large.securityBreach, true)
		const ring = findChild(large, "securityRing")
		verify(ring && ring.visible)
		verify(Qt.colorEqual(ring.ringColor, DefaultStyle.danger_500_main))
		call.core.isMismatch = false
		compare(large.securityBreach, false)
		tryCompare(findChild(large, "avatar"), "ringShown", false)
		call.core.lTerminate()
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
	}
}
