import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The avatar over the real look-ups and contacts of the SDK layer: its initials, pictures (saved, removed, found
// later, unreadable), trust marks (a ZRTP call, a contact's devices, the levels), the badge of an account as it
// registers, and the sizes of a 45-pixel avatar.
ViewTestCase {
	id: testCase
	name: "Avatar"
	when: windowShown
	visible: true
	width: 400
	height: 400

	readonly property string owner: "sip:avatar-owner@example.org"
	property var saved: []

	Component {
		id: avatarComponent
		Avatar {
			width: 100
			height: 100
		}
	}
	Component {
		id: contactComponent
		FriendGui {}
	}
	Component {
		id: accountsComponent
		AccountProxy {}
	}

	function cleanup() {
		appHelper.releaseSdkThread()
		for (const contact of testCase.saved)
			contact.core.remove()
		testCase.saved = []
		callHelper.setMediaEncryption(KestrovaEnums.MediaEncryption.Srtp)
		verify(callHelper.finishCalls([]))
		appHelper.waitForSdkThread()
	}

	function cleanupTestCase() {
		accountHelper.removeAccount(testCase.owner)
		appHelper.waitForSdkThread()
	}
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function fixture(file) {
		return Qt.resolvedUrl("../../../../data/contact/" + file)
	}
	// The avatar once its content, built in the background, is there.
	function avatar(properties) {
		const item = createTemporaryObject(avatarComponent, testCase, properties || {})
		verify(item)
		tryCompare(item, "status", Loader.Ready, 5000)
		return item
	}
	// A contact as the editor saves it, with the picture the editor keeps for it ("" for none).
	function savedContact(given, address, picture) {
		const contact = createTemporaryObject(contactComponent, testCase)
		contact.core.givenName = given
		contact.core.appendAddress(address)
		tryCompare(contact.core.addresses, "length", 1, 10000)
		if (picture.length > 0)
			contact.core.pictureUri = UtilsCpp.createAvatar(testCase.fixture(picture))
		contact.core.save()
		tryCompare(contact.core, "isStored", true, 10000)
		testCase.saved = testCase.saved.concat([contact])
		return contact
	}
	function shown(parent, name) {
		const item = findChild(parent, name)
		return item !== null && item.visible
	}

	function test_initials_data() {
		return [
			{tag: "two words", name: "A C", initials: "AC", icon: ""},
			{tag: "one word", name: "alice", initials: "A", icon: ""},
			{tag: "phone number", name: "+33123456789", initials: "", icon: AppIcons.profile},
			{tag: "emoji first", name: "😀 Joy", initials: "😀", icon: ""},
			{tag: "markup stays text", name: "<b>Bo</b> li", initials: "<L", icon: ""},
			{tag: "group", name: "Team Blue", conference: true, initials: "", icon: AppIcons.usersThree},
			{tag: "nothing set", initials: "", icon: AppIcons.profile},
		]
	}
	function test_initials(data) {
		const props = {isConference: !!data.conference}
		if (data.name !== undefined)
			props.displayNameVal = data.name
		const item = testCase.avatar(props)
		const disc = findChild(item, "initialItem")
		verify(disc)
		verify(Qt.colorEqual(disc.color, DefaultStyle.main2_200))
		compare(disc.initials, data.initials)
		const text = findChild(disc, "initials")
		compare(text.text, data.initials)
		compare(text.textFormat, Text.PlainText)
		const icon = findChild(disc, "placeholderIcon")
		compare(icon !== null, data.icon.length > 0)
		if (icon)
			compare(String(icon.imageSource), data.icon)
		compare(findChild(item, "picturePage"), null)
		compare(findChild(item, "securityRing"), null)
	}

	// After a call's remote name changes, the disc follows it, not the name its caller gives.
	function test_remoteName() {
		const call = callHelper.idleCall()
		const item = testCase.avatar({call: call, displayNameVal: "A C"})
		const disc = findChild(item, "initialItem")
		compare(disc.initials, "AC")
		call.core.remoteName = "Zed Young"
		compare(disc.initials, "ZY")
		item.displayNameVal = "Bob"
		compare(disc.initials, "ZY")
	}

	function test_levels_data() {
		const L = KestrovaEnums.SecurityLevel
		return [
			{tag: "unsafe", level: L.Unsafe, secured: false, ring: DefaultStyle.danger_500_main, badge: AppIcons.notTrusted},
			{tag: "unsafe and secured", level: L.Unsafe, secured: true, ring: DefaultStyle.info_500_main,
			 badge: AppIcons.trusted},
			{tag: "secured", level: L.None, secured: true, ring: DefaultStyle.info_500_main, badge: AppIcons.trusted},
			{tag: "neither", level: L.None, secured: false},
		]
	}
	function test_levels(data) {
		const item = testCase.avatar({displayNameVal: "A C", securityLevel: data.level, secured: data.secured})
		compare(item.securityBreach, data.level === KestrovaEnums.SecurityLevel.Unsafe)
		const ring = findChild(item, "securityRing")
		compare(ring !== null, data.ring !== undefined)
		if (!ring)
			return
		verify(ring.visible)
		verify(Qt.colorEqual(ring.border.color, data.ring))
		compare(ring.width, item.width)
		compare(ring.radius, item.width / 2)
		const badge = findChild(ring, "securityBadge")
		compare(String(badge.imageSource), data.badge)
		verify(Qt.colorEqual(badge.colorizationColor, data.ring))
	}

	// A look-up not answered yet, then answered for an address no contact holds: no level, no ring, and a
	// caller's test for a verified level fails.
	function test_unansweredLookup() {
		appHelper.holdSdkThreadUntilReleased()
		const item = testCase.avatar({_address: "sip:nobody@example.org"})
		compare(item.securityLevel, undefined)
		compare(item.friendSecurityLevel, undefined)
		verify(item.securityLevel !== KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified)
		verify(!item.securityBreach)
		compare(findChild(item, "securityRing"), null)
		compare(item.displayNameVal, "nobody")
		verify(appHelper.releaseSdkThread(), "the look-up unanswered throughout")
		tryCompare(item, "displayNameVal", "Nobody")
		compare(item.securityLevel, undefined)
		compare(findChild(item, "securityRing"), null)
	}

	// A ZRTP call is secured once its code is confirmed; a contact once every device it has is verified (it reads
	// them again as a call ends), never while it has none.
	function test_trust() {
		const lonely = testCase.savedContact("Lonely", "sip:lonely@example.org", "")
		const lonelyAvatar = testCase.avatar({contact: lonely})
		compare(lonely.core.devices.length, 0)
		verify(!lonelyAvatar.secured)

		callHelper.setMediaEncryption(KestrovaEnums.MediaEncryption.Zrtp)
		const echo = testCase.savedContact("Echo", testCase.demo("echo"), "")
		const contactAvatar = testCase.avatar({contact: echo})
		const first = callHelper.outgoingCall(testCase.demo("echo"))
		const firstAvatar = testCase.avatar({call: first})
		tryCompare(first.core, "encryption", KestrovaEnums.MediaEncryption.Zrtp, 10000)
		tryVerify(() => first.core.remoteTokens.length > 0, 10000)
		verify(!first.core.tokenVerified)
		verify(!firstAvatar.secured)
		compare(findChild(firstAvatar, "securityRing"), null)
		first.core.lTerminate()
		tryCompare(first.core, "state", KestrovaEnums.CallState.Released, 10000)
		tryVerify(() => echo.core.devices.length > 0, 10000)
		compare(echo.core.verifiedDeviceCount, 0)
		verify(!contactAvatar.secured)

		const second = callHelper.outgoingCall(testCase.demo("echo"))
		const secondAvatar = testCase.avatar({call: second})
		tryVerify(() => second.core.remoteTokens.length > 0, 10000)
		second.core.lCheckAuthenticationTokenSelected(callHelper.remoteToken(second))
		tryCompare(second.core, "tokenVerified", true, 10000)
		verify(secondAvatar.secured)
		const ring = findChild(secondAvatar, "securityRing")
		verify(ring && Qt.colorEqual(ring.border.color, DefaultStyle.info_500_main))
		verify(!contactAvatar.secured)
		second.core.lTerminate()
		tryCompare(second.core, "state", KestrovaEnums.CallState.Released, 10000)
		tryCompare(echo.core, "verifiedDeviceCount", echo.core.devices.length, 10000)
		verify(contactAvatar.secured)
	}

	function test_accountBadge_data() {
		const R = KestrovaEnums.RegistrationState
		return [
			{tag: "progress", state: R.Progress, icon: AppIcons.registrationProgress, turning: true},
			{tag: "refreshing", state: R.Refreshing, icon: AppIcons.registrationProgress, turning: false},
			{tag: "failed", state: R.Failed, icon: AppIcons.registrationError, turning: false},
			{tag: "cleared", state: R.Cleared, icon: AppIcons.registrationDeactivated, turning: false},
			{tag: "ok", state: R.Ok, turning: false},
			{tag: "progress, hidden", state: R.Progress, icon: AppIcons.registrationProgress, hidden: true,
			 turning: false},
		]
	}
	function test_accountBadge(data) {
		accountHelper.addAccount(testCase.owner, "Ann Owner", true)
		const accounts = createTemporaryObject(accountsComponent, testCase)
		tryVerify(() => accounts.defaultAccount && accounts.defaultAccount.core
		          && accounts.defaultAccount.core.identityAddress === testCase.owner, 10000)
		const account = accounts.defaultAccount
		const item = testCase.avatar({account: account})
		compare(item.displayNameVal, "Ann Owner")
		accountHelper.setRegistrationState(testCase.owner, data.state)
		tryCompare(account.core, "registrationState", data.state, 10000)
		// Made while there is an icon to show.
		const badge = findChild(item, "presenceBadge")
		const turn = findChild(item, "registrationTurn")
		compare(badge !== null ? String(badge.source) : "",
		        data.icon !== undefined ? data.icon : String(account.core.presenceIcon))
		if (data.hidden)
			item.visible = false
		compare(turn !== null && turn.running, data.turning)
		if (data.turning) {
			// Shown again still, and turning again once it shows.
			item.visible = false
			verify(!turn.running)
			compare(badge.rotation, 0)
			item.visible = true
			verify(turn.running)
		} else if (badge) {
			compare(badge.rotation, 0)
		}
		// Leaving the state stops it.
		accountHelper.setRegistrationState(testCase.owner, KestrovaEnums.RegistrationState.Ok)
		tryCompare(account.core, "registrationState", KestrovaEnums.RegistrationState.Ok, 10000)
		const still = findChild(item, "registrationTurn")
		verify(!still || !still.running)
		const okBadge = findChild(item, "presenceBadge")
		compare(okBadge !== null ? String(okBadge.source) : "", String(account.core.presenceIcon))
		if (okBadge)
			compare(okBadge.rotation, 0)
		// An account's badge can be left out (the account settings do).
		item.displayPresence = false
		verify(!testCase.shown(item, "presenceBadge"))
	}

	// A contact's presence, none until its first report.
	function test_contactPresence() {
		const address = "sip:present@example.org"
		const item = testCase.avatar({contact: accountHelper.contact("Present", address)})
		// No badge is made before there is one to show.
		compare(findChild(item, "presenceBadge"), null)
		accountHelper.receivePresenceNote(address, "")
		tryVerify(() => findChild(item, "presenceBadge") !== null, 10000)
		const badge = findChild(item, "presenceBadge")
		compare(String(badge.source), AppIcons.presenceOnline)
		verify(badge.visible)
		compare(findChild(item, "registrationTurn").running, false)
	}

	// A contact's picture: its page at once, the initials again as soon as it goes; an avatar of a bare address
	// takes the picture its look-up finds later, and loses it with the contact.
	function test_picture() {
		const contact = testCase.savedContact("Echo", testCase.demo("echo"), "portrait.png")
		const item = testCase.avatar({contact: contact})
		verify(item.haveAvatar)
		const page = findChild(item, "picturePage")
		verify(page)
		compare(findChild(item, "initialsPage"), null)
		compare(String(findChild(page, "pictureImage").source), contact.core.pictureUri)
		const effect = findChild(page, "roundEffect")
		compare(effect.radius, effect.width / 2)
		compare(effect.edgeSoftness, 0.9)
		compare(effect.shadowSoftness, 0.5)
		tryCompare(findChild(page, "pictureImage"), "status", Image.Ready, 5000)

		const byAddress = testCase.avatar({_address: testCase.demo("echo")})
		tryVerify(() => findChild(byAddress, "picturePage") !== null, 10000)
		const later = testCase.avatar({_address: "sip:later@example.org"})
		tryVerify(() => later.avatarObj && later.avatarObj.value === "", 10000)
		verify(findChild(later, "initialsPage"))

		contact.core.pictureUri = ""
		verify(!item.haveAvatar)
		const shownPage = findChild(item, "page").item
		compare(shownPage.objectName, "initialsPage")
		compare(findChild(shownPage, "initialItem").initials, "E")

		const found = testCase.savedContact("Later", "sip:later@example.org", "red.png")
		tryVerify(() => findChild(later, "picturePage") !== null, 10000)
		found.core.remove()
		tryVerify(() => findChild(later, "page").item.objectName === "initialsPage", 10000)
		compare(findChild(findChild(later, "page").item, "initialItem").initials, "L")
	}

	// A picture that cannot be read shows the initials; one that would come from the network is not fetched.
	function test_unreadablePicture_data() {
		return [
			{tag: "missing file", uri: "image://avatar/missing.png", warning: /Failed to get image from provider/},
			{tag: "not an image", uri: testCase.fixture("notes.txt"), warning: /Error decoding|Unsupported image format/},
			{tag: "from the network", uri: "https://example.org/picture.png"},
		]
	}
	function test_unreadablePicture(data) {
		if (data.warning)
			ignoreWarning(data.warning)
		const item = testCase.avatar({computedAvatarUri: String(data.uri), displayNameVal: "A C"})
		tryVerify(() => findChild(item, "initialsPage") !== null, 5000)
		verify(!item.haveAvatar)
		compare(findChild(item, "initialItem").initials, "AC")
	}

	// At 45 pixels, as in most lists.
	function test_sizes() {
		const address = "sip:sized@example.org"
		const item = testCase.avatar({width: 45, height: 45, contact: accountHelper.contact("Sized", address),
		                              displayNameVal: "A C", secured: true})
		accountHelper.receivePresenceNote(address, "")
		tryVerify(() => findChild(item, "presenceBadge") !== null, 10000)
		const badge = findChild(item, "presenceBadge")
		compare(badge.width, 10)
		compare(badge.height, 10)
		compare(item.width - badge.x - badge.width, 3)
		compare(badge.y + badge.height, 45)
		compare(badge.sourceSize.width, 10)
		verify(!badge.smooth)
		compare(findChild(item, "initials").font.pixelSize, 13)
		const trust = findChild(item, "securityBadge")
		compare(trust.width, 10)
		fuzzyCompare(trust.x, 45 / 7, 0.01)
		compare(trust.y + trust.height, 45)
	}
}
