import QtQuick
import QtTest
import ViewTest
import Kestrova

// The meeting list's proxy as the meetings tab declares it: its time filters and the account's state it passes on.
ViewTestCase {
	name: "ConferenceInfoProxy"
	readonly property string identity: "sip:meetings-view@example.org"
	property string previousDefault

	ConferenceInfoProxy {
		id: meetings
		filterType: ConferenceInfoProxy.Future
		initialDisplayItems: 20
		displayItemsStep: 10
	}

	function initTestCase() {
		previousDefault = accountHelper.defaultAccountIdentity()
	}
	function cleanupTestCase() {
		if (previousDefault !== "")
			accountHelper.addAccount(previousDefault, "", true)
		accountHelper.removeAccount(identity)
	}

	function test_declared() {
		compare(ConferenceInfoProxy.None, 0)
		compare(ConferenceInfoProxy.Future, 1)
		compare(meetings.filterType, ConferenceInfoProxy.Future)
		compare(meetings.maxDisplayItems, 20)
		meetings.filterText = "stand"
		compare(meetings.filterText, "stand")
		meetings.filterText = ""
	}

	function test_accountState() {
		accountHelper.addAccount(identity, "Meetings", true)
		tryCompare(meetings, "accountConnected", true, 60000)
		// A new account has no meeting: no row, not even today's.
		compare(meetings.count, 0)
		compare(meetings.haveCurrentDate, false)
		compare(meetings.getCurrentDateConfInfo(), null)
		compare(meetings.getCurrentDateConfInfo(true), null)
		compare(meetings.loadUntil(null), -1)
		accountHelper.setRegistrationState(identity, KestrovaEnums.RegistrationState.Failed)
		tryCompare(meetings, "accountConnected", false, 60000)
	}
}
