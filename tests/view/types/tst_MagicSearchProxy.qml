import QtQuick
import QtTest
import ViewTest
import Kestrova

// A contact search as the contact pickers set it up: one proxy searches, its children show the parts.
ViewTestCase {
	name: "MagicSearchProxy"

	MagicSearchProxy {
		id: search
		sourceFlags: KestrovaEnums.MagicSearchSource.Request
		searchText: "bob@example.org"
	}
	MagicSearchProxy {
		id: contacts
		parentProxy: search
		filterType: MagicSearchProxy.FilteringTypes.App
	}
	MagicSearchProxy {
		id: suggestions
		parentProxy: search
		filterType: MagicSearchProxy.FilteringTypes.Other
	}
	SignalSpy {
		id: ready
		target: search
		signalName: "initialized"
	}
	SignalSpy {
		id: processed
		target: search
		signalName: "resultsProcessed"
	}

	function test_typedAddressIsASuggestion() {
		compare(search.filterType, MagicSearchProxy.FilteringTypes.None)
		compare(contacts.sourceFlags, KestrovaEnums.MagicSearchSource.Request)
		// A search asked before the list is wired is lost: the views search once it is.
		tryCompare(ready, "count", 1, 10000)
		processed.clear()
		search.forceUpdate()
		processed.wait(10000)
		compare(search.count, 0)
		compare(contacts.count, 0)
		compare(suggestions.count, 1)
		var contact = suggestions.getAt(0)
		compare(contact.core.defaultAddress, "sip:bob@example.org")
		compare(suggestions.findFriendIndexByAddress("sip:bob@example.org"), 0)
		compare(contacts.findFriendIndexByAddress("sip:bob@example.org"), -1)
	}
}
