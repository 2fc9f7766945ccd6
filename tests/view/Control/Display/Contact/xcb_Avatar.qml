import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The avatar with OpenGL (ctest tst_view.Avatar.1512x982): the matrix of its kinds at 100 and 45 pixels
// (initials, number, picture, trusted, unsafe, presence, group, registering, nothing set), a picture clipped to
// its disc and the trusted ring's colour, read from the pictures in build/screenshots/Avatar/.
ViewTestCase {
	id: testCase
	name: "AvatarOnScreen"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	readonly property string owner: "sip:avatar-owner@example.org"
	property var saved: []

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	// A black ground under the clipped picture: its rim is read without any other colour mixed in.
	Rectangle {
		id: blackGround
		x: 0
		y: 700
		width: 200
		height: 200
		color: "#000000"
	}
	Component {
		id: contactComponent
		FriendGui {}
	}
	Component {
		id: accountsComponent
		AccountProxy {}
	}
	Column {
		id: matrix
		x: 20
		y: 20
		spacing: 24
		Row {
			id: bigRow
			spacing: 24
		}
		Row {
			id: smallRow
			spacing: 24
		}
	}
	Component {
		id: avatarComponent
		Avatar {
			asynchronous: false
		}
	}
	Component {
		id: redComponent
		Avatar {
			x: blackGround.x + 50
			y: blackGround.y + 50
			width: 100
			height: 100
			shadowEnabled: false
			displayPresence: false
		}
	}

	function cleanup() {
		for (const contact of testCase.saved)
			if (contact && contact.core)
				contact.core.remove()
		testCase.saved = []
		accountHelper.removeAccount(testCase.owner)
		appHelper.waitForSdkThread()
	}
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function fixture(file) {
		return Qt.resolvedUrl("../../../../data/contact/" + file)
	}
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
	function grabWindow(name) {
		screenHelper.waitForFrame(testCase)
		wait(200)
		return screenHelper.grabWindow(testCase.Window.window, screenHelper.screenshotPath("Avatar", name))
	}
	function grab(item, name) {
		screenHelper.waitForFrame(item)
		let image = null
		let saved = false
		verify(item.grabToImage(function(result) {
			saved = result.saveToFile(screenHelper.screenshotPath("Avatar", name))
			image = result.image
		}))
		tryVerify(() => image !== null, 60000)
		verify(saved, name)
		return image
	}
	// Each channel within 8 of the wanted 0-255 values.
	function near(colour, wanted, what) {
		const got = [colour.r, colour.g, colour.b].map(v => Math.round(v * 255))
		const close = got.every((v, i) => Math.abs(v - wanted[i]) <= 8)
		verify(close, what + ": " + got + " instead of " + wanted)
	}
	function channels(colour) {
		const c = Qt.lighter(colour, 1)
		return [c.r, c.g, c.b].map(v => Math.round(v * 255))
	}
	// What the clipping effect draws at a pixel of a square of this side for an opaque texel, over black
	// (premultiplied, so that over black it is the colour as drawn).
	function clipped(x, y, side, texel) {
		const smooth = (e0, e1, v) => {
			const t = Math.min(Math.max((v - e0) / (e1 - e0), 0), 1)
			return t * t * (3 - 2 * t)
		}
		const box = (px, py, half, r) => Math.hypot(Math.max(Math.abs(px) - half + r, 0),
		                                            Math.max(Math.abs(py) - half + r, 0)) - r
		const px = x + 0.5 - side / 2
		const py = y + 0.5 - side / 2
		const a = Math.max(1 - smooth(-0.9, 1.8, box(px, py, side / 2 - 1, side / 2)), 0)
		const s = 1 - smooth(-1, 0.5, box(px, py, side / 2, side / 2))
		return texel.map(v => Math.min(255, Math.round((v / 255 * a + (0.4 - v / 255 * a) * (s - a)) * 255)))
	}

	function test_matrix() {
		compare(Qt.platform.pluginName, "xcb")
		const picture = testCase.savedContact("Echo", testCase.demo("echo"), "portrait.png")
		const presence = accountHelper.contact("Bea Present", "sip:bea@example.org")
		accountHelper.receivePresenceNote("sip:bea@example.org", "")
		accountHelper.addAccount(testCase.owner, "Ann Owner", true)
		const accounts = createTemporaryObject(accountsComponent, testCase)
		tryVerify(() => accounts.defaultAccount && accounts.defaultAccount.core
		          && accounts.defaultAccount.core.identityAddress === testCase.owner, 10000)
		accountHelper.setRegistrationState(testCase.owner, KestrovaEnums.RegistrationState.Progress)
		tryCompare(accounts.defaultAccount.core, "registrationState", KestrovaEnums.RegistrationState.Progress, 10000)
		const kinds = [
			{tag: "initials", props: {displayNameVal: "A C"}},
			{tag: "number", props: {displayNameVal: "+33123456789"}},
			{tag: "picture", props: {contact: picture}},
			{tag: "trusted", props: {displayNameVal: "A C", secured: true}},
			{tag: "unsafe", props: {displayNameVal: "Mallory", securityLevel: KestrovaEnums.SecurityLevel.Unsafe}},
			{tag: "presence", props: {contact: presence}},
			{tag: "group", props: {displayNameVal: "Team", isConference: true}},
			{tag: "registering", props: {account: accounts.defaultAccount}},
			{tag: "nothing", props: {}},
		]
		const big = {}
		for (const kind of kinds) {
			const props = Object.assign({objectName: "avatar-" + kind.tag, width: 100, height: 100}, kind.props)
			big[kind.tag] = createTemporaryObject(avatarComponent, bigRow, props)
			createTemporaryObject(avatarComponent, smallRow, Object.assign({}, kind.props, {width: 45, height: 45}))
		}
		const byTag = tag => big[tag]
		tryVerify(() => findChild(byTag("picture"), "picturePage") !== null, 10000)
		tryVerify(() => findChild(findChild(byTag("picture"), "picturePage"), "pictureImage").status === Image.Ready, 10000)
		tryVerify(() => {
			const badge = findChild(byTag("presence"), "presenceBadge")
			return badge !== null && String(badge.source) === AppIcons.presenceOnline
		}, 10000)
		verify(findChild(byTag("registering"), "registrationTurn").running)
		const image = testCase.grabWindow("matrix")

		// The trusted ring's colour, on the ring at the top of the disc.
		const trusted = byTag("trusted")
		const ring = findChild(trusted, "securityRing")
		const top = trusted.mapToItem(null, trusted.width / 2, ring.border.width / 2)
		testCase.near(screenHelper.pixel(image, Math.floor(top.x), Math.floor(top.y)),
		              testCase.channels(DefaultStyle.info_500_main), "the trusted ring")
		const unsafe = byTag("unsafe")
		const unsafeTop = unsafe.mapToItem(null, unsafe.width / 2, ring.border.width / 2)
		testCase.near(screenHelper.pixel(image, Math.floor(unsafeTop.x), Math.floor(unsafeTop.y)),
		              testCase.channels(DefaultStyle.danger_500_main), "the unsafe ring")
		// A disc without a picture is the light disc of the initials.
		const initials = byTag("initials")
		const side = initials.mapToItem(null, 12, initials.height / 2)
		testCase.near(screenHelper.pixel(image, Math.floor(side.x), Math.floor(side.y)),
		              testCase.channels(DefaultStyle.main2_200), "the initials disc")
		// Outside the disc, the page's ground.
		const corner = initials.mapToItem(null, 1, 1)
		testCase.near(screenHelper.pixel(image, Math.floor(corner.x), Math.floor(corner.y)),
		              testCase.channels(DefaultStyle.grey_0), "outside the disc")
		accountHelper.setRegistrationState(testCase.owner, KestrovaEnums.RegistrationState.Ok)
	}

	// A red picture: red in the middle, nothing at the corners, the effect's grey rim at the edge.
	function test_redPicture() {
		const uri = UtilsCpp.createAvatar(testCase.fixture("red.png"))
		verify(uri.length > 0)
		const item = createTemporaryObject(redComponent, testCase, {computedAvatarUri: uri})
		tryVerify(() => findChild(item, "pictureImage") !== null, 5000)
		tryCompare(findChild(item, "pictureImage"), "status", Image.Ready, 5000)
		const image = testCase.grab(item, "red-picture")
		compare(screenHelper.imageSize(image), Qt.size(100, 100))
		testCase.near(screenHelper.pixel(image, 50, 50), [255, 0, 0], "the centre")
		compare(screenHelper.pixel(image, 50, 50).a, 1)
		compare(screenHelper.pixel(image, 0, 0).a, 0)
		compare(screenHelper.pixel(image, 99, 99).a, 0)
		// The rim, drawn over the black ground: green and blue come from the effect's grey alone.
		const window = testCase.grabWindow("red-picture-on-black")
		const origin = item.mapToItem(null, 0, 0)
		for (const [x, y] of [[0, 50], [99, 50], [50, 0], [50, 99], [1, 50]]) {
			const wanted = testCase.clipped(x, y, 100, [255, 0, 0])
			testCase.near(screenHelper.pixel(window, origin.x + x, origin.y + y), wanted, "the rim at " + x + "," + y)
		}
		verify(testCase.clipped(0, 50, 100, [255, 0, 0])[1] > 16)
		testCase.near(screenHelper.pixel(window, origin.x + 3, origin.y + 3), [0, 0, 0], "outside the disc")
	}
}
