import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The developer prototypes and the control gallery, each loaded alone over the real back end of an account
// signed in to the demo service: the account list and its row clicks, the dial plans, a call to the echo followed
// by its state, a contact made and found, the camera item; the timer-driven stack view, the dashed ring, the
// random-colour rectangle and the gallery's controls.
ViewTestCase {
	id: testCase
	name: "DeveloperViews"
	when: windowShown
	visible: true
	width: 800
	height: 600

	Component {
		id: accountsComponent
		AccountsPrototype {
			width: 600
			height: 200
		}
	}
	Component {
		id: phoneNumbersComponent
		PhoneNumberPrototype {
			width: 300
			height: 400
		}
	}
	Component {
		id: callComponent
		CallPrototype {}
	}
	Component {
		id: cameraComponent
		CameraPrototype {}
	}
	Component {
		id: friendComponent
		FriendPrototype {}
	}
	Component {
		id: itemComponent
		ItemPrototype {
			width: 200
			height: 200
		}
	}
	Component {
		id: circleComponent
		CanvasCircle {
			borderColor: "blue"
			innerColor: "yellow"
		}
	}
	Component {
		id: rectangleComponent
		RectangleTest {
			width: 10
			height: 10
		}
	}
	Component {
		id: galleryComponent
		ItemsTest {}
	}
	Component {
		id: dialPlansComponent
		PhoneNumberProxy {}
	}
	Component {
		id: callsComponent
		CallProxy {}
	}
	AccountProxy {
		id: accounts
	}

	readonly property string password: "pw-Dev-7Lq"
	function signIn() {
		tryCompare(accounts, "isInitialized", true, 10000)
		if (!accounts.haveAccount) {
			LoginPageCpp.login("devviews", testCase.password)
			tryCompare(LoginPageCpp, "registrationState", KestrovaEnums.RegistrationState.Ok, 10000)
		}
		tryVerify(() => accounts.defaultAccount && accounts.defaultAccount.core
		          && accounts.defaultAccount.core.registrationState === KestrovaEnums.RegistrationState.Ok, 10000)
		return accounts.defaultAccount
	}
	property bool coreWasStarted
	function initTestCase() {
		// The program's call list comes with the started core.
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		signIn()
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function test_accountsPrototype() {
		const account = signIn()
		const pictureUri = account.core.pictureUri
		const list = createTemporaryObject(accountsComponent, testCase)
		tryCompare(list, "count", 1)
		const status = findChild(list, "status")
		tryCompare(status, "text", "Online")
		const picture = findChild(list, "picture")
		const shown = []
		for (let i = 0; i < 3; ++i) {
			mouseClick(status)
			shown.push(String(picture.source))
		}
		compare(shown, [AppIcons.eyeShow, AppIcons.loginImage, AppIcons.eyeShow])
		compare(account.core.pictureUri, pictureUri) // the account keeps its own picture
		compare(findChild(list, "displayName").text.length > 0, true)
	}

	function test_phoneNumberPrototype() {
		const plans = createTemporaryObject(dialPlansComponent, testCase)
		tryVerify(() => plans.count > 100)
		const list = createTemporaryObject(phoneNumbersComponent, testCase)
		tryCompare(list, "count", plans.count)
		tryVerify(() => list.itemAtIndex(0) !== null)
		logHelper.captureMessages()
		mouseClick(list.itemAtIndex(0))
		compare(logHelper.capturedCount(0, "[ProtoPhoneNumber] Phone number Select: " + plans.getAt(0).flag + " / "), 1)
		logHelper.stopCapture()
	}

	function test_callPrototype() {
		signIn()
		const window = createTemporaryObject(callComponent, null)
		verify(window.visible)
		compare(window.width, 800)
		compare(findChild(window.contentItem, "stateText").text, "State:None")
		compare(String(findChild(window.contentItem, "stateBar").color), "#ff0000")
		tryVerify(() => findChild(window.contentItem, "accountList") !== null) // an account: the list, not the sign-in form
		tryVerify(() => Qt.colorEqual(findChild(window.contentItem, "statusSquare").color, "green"))

		const calls = createTemporaryObject(callsComponent, testCase, {sourceModel: AppCpp.calls})
		findChild(window.contentItem, "usernameToCall").text = "echo"
		mouseClick(findChild(window.contentItem, "callButton"))
		tryCompare(calls, "count", 1, 10000)
		const echo = calls.getAt(0)
		compare(echo.core.remoteAddress, "sip:echo@" + SettingsCpp.defaultDomain)
		compare(findChild(window.contentItem, "callList").count, 1)
		window.call = echo
		const stateText = findChild(window.contentItem, "stateText")
		tryCompare(stateText, "text", "State:" + KestrovaEnums.CallState.StreamsRunning, 10000)
		compare(String(findChild(window.contentItem, "stateBar").color), "#008000")
		// The call made the embedded stack's first component a pink square.
		const stack = findChild(findChild(window.contentItem, "itemPrototype"), "stack")
		tryVerify(() => stack.currentItem && Qt.colorEqual(stack.currentItem.color, "pink"), 5000)
		echo.core.lTerminate()
		tryCompare(stateText, "text", "State:" + KestrovaEnums.CallState.Released, 10000)
		compare(String(findChild(window.contentItem, "stateBar").color), "#ffc0cb")
		tryCompare(calls, "count", 0, 10000)
		window.close()
	}

	function test_friendPrototype() {
		signIn()
		const window = createTemporaryObject(friendComponent, null)
		verify(window.visible)
		// Edits as typing makes them (the window is not the test's, which receives the keys).
		const name = findChild(window.contentItem, "nameField")
		name.insert(0, "D")
		name.insert(1, "a")
		compare(window.newContact.core.givenName, "Da")
		// Typed a piece at a time and saved at once: one address, the whole text, in the saved contact.
		const address = findChild(window.contentItem, "addressField")
		for (const piece of ["sip:", "dana", "@example.org"])
			address.insert(address.text.length, piece)
		mouseClick(findChild(window.contentItem, "createButton"))
		tryCompare(findChild(window.contentItem, "newContactSaved"), "text", "IsSaved:true", 10000)
		compare(JSON.stringify(window.newContact.core.addresses.map(a => a.address)), '["sip:dana@example.org"]')
		const list = findChild(window.contentItem, "contactList")
		mouseClick(findChild(window.contentItem, "getButton"))
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && findChild(row, "rowAddress").text === "sip:dana@example.org")
					return true
			}
			return false
		}, 10000)
		window.newContact.core.remove()
	}

	function test_cameraPrototype() {
		const window = createTemporaryObject(cameraComponent, null)
		verify(window.visible)
		const loader = findChild(window.contentItem, "cameraLoader")
		verify(loader.item)
		verify(findChild(loader.item, "camera"))
	}

	// The orange square first, then component1, then component2, a second apart (shorter here).
	function test_itemPrototype() {
		const item = createTemporaryObject(itemComponent, testCase)
		compare(item.stepInterval, 1000)
		item.stepInterval = 200
		const stack = findChild(item, "stack")
		verify(Qt.colorEqual(stack.currentItem.color, "orange"))
		compare(item.step, false)
		tryVerify(() => Qt.colorEqual(stack.currentItem.color, "red"), 3000)
		compare(item.step, true)
		tryVerify(() => Qt.colorEqual(stack.currentItem.color, "green"), 3000)
		compare(item.step, false)
	}

	SignalSpy {
		id: paintSpy
		signalName: "paint"
	}
	function test_canvasCircle() {
		const circle = createTemporaryObject(circleComponent, testCase)
		compare(circle.width, 150)
		const canvas = findChild(circle, "canvas")
		paintSpy.target = canvas
		tryCompare(canvas, "available", true)
		canvas.offset = 359 // a change of the offset paints
		tryVerify(() => paintSpy.count > 0)
		verify(screenHelper.waitForFrame(circle))
		paintSpy.clear()
		// Animated: no paint of its own, the first one comes with the first tick, which turns 359 into 0.
		let paintsBeforeTick = -1
		const onTick = () => { if (paintsBeforeTick < 0) paintsBeforeTick = paintSpy.count }
		canvas.offsetChanged.connect(onTick)
		circle.requestPaint(true)
		verify(canvas.animated)
		tryCompare(canvas, "offset", 0, 2000)
		canvas.offsetChanged.disconnect(onTick)
		compare(paintsBeforeTick, 0)
		tryVerify(() => paintSpy.count > 0)
		tryVerify(() => canvas.offset >= 2, 2000) // it keeps turning
		// Still: one paint, and the offset stays where it was.
		circle.requestPaint(false)
		const kept = canvas.offset
		verify(!canvas.animated)
		paintSpy.clear()
		tryVerify(() => paintSpy.count > 0)
		wait(500)
		compare(canvas.offset, kept)
	}

	// Every colour is "#" and six lower-case hexadecimal digits; no component reaches 255.
	function test_rectangleTest() {
		const colours = new Set()
		for (let i = 0; i < 1000; ++i) {
			const r = createTemporaryObject(rectangleComponent, testCase)
			for (const c of [r.genRandomColor(), String(r.color), String(r.border.color)]) {
				verify(/^#[0-9a-f]{6}$/.test(c), c)
				for (let k = 1; k < 7; k += 2)
					verify(c.substr(k, 2) !== "ff", c)
			}
			colours.add(String(r.color))
			compare(r.opacity, 0.2)
			compare(r.border.width, 2)
		}
		verify(colours.size > 990, colours.size + " colours")
	}

	// An object an item holds that is not an item of its own (a popup).
	function resource(item, name) {
		for (let i = 0; i < item.data.length; ++i)
			if (item.data[i].objectName === name)
				return item.data[i]
		return null
	}
	function test_itemsTest() {
		const gallery = createTemporaryObject(galleryComponent, null)
		verify(gallery.visible)
		compare(gallery.title, "Test")
		compare(gallery.width, 960)
		compare(gallery.height, 600)
		const tip = resource(findChild(gallery.contentItem, "tooltipButton"), "longToolTip")
		compare(tip.text.length, 1627)
		compare(tip.delay, 1000)
		compare(findChild(gallery.contentItem, "tabBar").count, 18)
		compare(findChild(gallery.contentItem, "carousel").itemsCount, 4)
		compare(findChild(gallery.contentItem, "imageComboBox").count, 3)
		gallery.close()
	}
}
