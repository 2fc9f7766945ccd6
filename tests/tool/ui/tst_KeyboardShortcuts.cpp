// Shortcuts for ringing calls, announcements and the small dialog helpers, on the running application.
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/sim.hh>

#include "app/AppFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "tool/request/CallbackHelper.hpp"
#include "tool/request/RequestDialog.hpp"
#include "tool/ui/AccessibilityHelper.hpp"
#include "tool/ui/KeyboardShortcuts.hpp"

using namespace kestrova;

// Drives the program-wide shortcuts against a running application, with simulated calls ringing on
// the SDK thread and the results read from the call list, the windows and the log. The application
// is started once and shared, and Qt Test runs the slots in declaration order, so the call slots
// build on each other: nothing rings at first, then one of two calls is accepted, and the one left
// is declined from the calls window that the acceptance opened. The later slots call the helpers
// directly. The second class needs no application and follows the shortcut instance from one
// window to the next.
static const std::string Domain = "sip.example.org";

class KeyboardShortcutsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}
	// The call is made on the SDK thread and reaches the interface's list later, so callers wait
	// on ringingInList() before they press a key.
	std::shared_ptr<Call> ring(const std::string &user) {
		return kvtest::onSdkThread([user] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:" + user + "@" + Domain); });
	}
	// Asks the SDK's own call on its thread, while ringingInList() reads the states held by the
	// interface's list; the two can differ for a moment.
	static Call::State stateOf(const std::shared_ptr<Call> &call) {
		return kvtest::onSdkThread([call] { return call->getState(); });
	}
	void press(QWindow *window, Qt::Key key) {
		QTest::keyClick(window, key, Qt::ControlModifier | Qt::ShiftModifier);
	}
	int ringingInList() {
		int count = 0;
		for (const auto &call : app()->getCallList()->getSharedList<CallCore>())
			if (call->getState() == KestrovaEnums::CallState::IncomingReceived) ++count;
		return count;
	}

private slots:
	void initTestCase() {
		// Held in a member so that the application outlives this slot and serves all the others.
		mSelf = kvtest::startApplication();
		QVERIFY(app()->getMainWindow());
		app()->getMainWindow()->requestActivate();
		QVERIFY(QTest::qWaitForWindowActive(app()->getMainWindow()));
		QVERIFY(KeyboardShortcuts::create(nullptr)->getWindow() == app()->getMainWindow());
	}

	void declineWithNothingRingingDoesNothing() {
		kvtest::MessageCapture capture;
		press(app()->getMainWindow(), Qt::Key_D);
		press(app()->getMainWindow(), Qt::Key_A);
		// That nothing happens cannot be polled for, so a late reaction gets 100 ms to show before
		// the zero is checked.
		QTest::qWait(100);
		QCOMPARE(capture.countContaining(QtInfoMsg, "call with shortcut"), 0);
		// Holds only while no earlier slot has accepted a call, since accepting one opens this
		// window.
		QCOMPARE(app()->getCallsWindow(), nullptr);
	}

	// While nothing rings, Ctrl+Shift+A and D are the focused field's keys.
	void keysReachTheFieldWhileNothingRings() {
		QCOMPARE(ringingInList(), 0);
		QQuickView view;
		view.setSource(QUrl(QStringLiteral("data:,")));
		QQmlComponent component(view.engine());
		component.setData(R"(import QtQuick
TextInput {
	width: 200; height: 30; focus: true
	property var received: []
	Keys.onPressed: (event) => {
		if (event.key === Qt.Key_A || event.key === Qt.Key_D) received.push(event.key + "/" + event.modifiers)
		event.accepted = false
	}
})",
		                  QUrl());
		auto field = qobject_cast<QQuickItem *>(component.create());
		QVERIFY2(field, qPrintable(component.errorString()));
		field->setParentItem(view.contentItem());
		view.show();
		view.requestActivate();
		QVERIFY(QTest::qWaitForWindowActive(&view));
		field->forceActiveFocus();
		press(&view, Qt::Key_A);
		press(&view, Qt::Key_D);
		const QString modifiers = QString::number(int(Qt::ControlModifier | Qt::ShiftModifier));
		// One entry for each key shows that it arrived once with its modifiers intact: A gives
		// "65/100663296", 65 being the key and 0x06000000 Ctrl with Shift.
		QCOMPARE(field->property("received").toStringList(),
		         (QStringList{QString::number(Qt::Key_A) + "/" + modifiers, QString::number(Qt::Key_D) + "/" + modifiers}));
		// setParentItem() sets only the visual parent, so the field is deleted by hand, while the
		// view whose engine made it still exists.
		delete field;
		app()->getMainWindow()->requestActivate();
		QVERIFY(QTest::qWaitForWindowActive(app()->getMainWindow()));
	}

	void acceptTakesTheFirstRingingCallOnly() {
		auto first = ring("dave");
		auto second = ring("erin");
		// Both calls must be listed before the key is pressed, or taking the first would prove
		// nothing about the second.
		QTRY_COMPARE(ringingInList(), 2);
		kvtest::MessageCapture capture;
		press(app()->getMainWindow(), Qt::Key_A);
		QTRY_VERIFY(stateOf(first) != Call::State::IncomingReceived);
		QCOMPARE(stateOf(second), Call::State::IncomingReceived);
		QCOMPARE(capture.countContaining(QtInfoMsg, "Accept call with shortcut :"), 1);
		QQuickWindow *calls = app()->getCallsWindow();
		QVERIFY(calls);
		QVERIFY(calls->isVisible());
		auto gui = calls->property("call").value<CallGui *>();
		QVERIFY(gui);
		QCOMPARE(gui->getCore()->getRemoteAddress(), QStringLiteral("sip:dave@sip.example.org"));
		// The call from erin is left ringing on purpose: the next slot declines it.
		QTRY_COMPARE(ringingInList(), 1);
	}

	void declineFromTheCallsWindowTakesTheRingingCallAndOpensNothing() {
		// The calls window is the active one now: the shortcuts belong to the whole program.
		QQuickWindow *calls = app()->getCallsWindow();
		QVERIFY(calls);
		calls->requestActivate();
		QVERIFY(QTest::qWaitForWindowActive(calls));
		const auto ringing = app()->getCallList()->getFirstIncomingPendingCall();
		QVERIFY(ringing);
		QCOMPARE(ringing->getRemoteAddress(), QStringLiteral("sip:erin@sip.example.org"));
		// Kept only to compare identity: declining the ringing call must not change which call the
		// window shows.
		const QObject *callShown = calls->property("call").value<QObject *>();
		press(calls, Qt::Key_D);
		QTRY_COMPARE(ringingInList(), 0);
		QCOMPARE(calls->property("call").value<QObject *>(), callShown);
	}

	// A held shortcut declines once; its repeats are taken with it until the key is let go, and then the
	// keys are the field's again.
	void heldKeyTakesItsRepeats() {
		ring("fay");
		QTRY_COMPARE(ringingInList(), 1);
		auto shortcuts = KeyboardShortcuts::create(nullptr);
		QWindow *window = app()->getMainWindow();
		const auto modifiers = Qt::ControlModifier | Qt::ShiftModifier;
		// The events go straight to the filter, so its return value tells whether a key was taken
		// (true) or left to the window (false).
		QKeyEvent down(QEvent::KeyPress, Qt::Key_D, modifiers);
		QKeyEvent repeat(QEvent::KeyPress, Qt::Key_D, modifiers, QString(), true);
		QKeyEvent up(QEvent::KeyRelease, Qt::Key_D, modifiers);
		QVERIFY(shortcuts->eventFilter(window, &down));
		// Once nothing rings, the repeat below can be taken only because the key is still held,
		// not because a call is waiting.
		QTRY_COMPARE(ringingInList(), 0);
		QVERIFY(shortcuts->eventFilter(window, &repeat));
		// The release itself passes through and ends the hold, so the same repeat and press are
		// refused afterwards.
		QVERIFY(!shortcuts->eventFilter(window, &up));
		QVERIFY(!shortcuts->eventFilter(window, &repeat));
		QVERIFY(!shortcuts->eventFilter(window, &down));
	}

	void aSecondCreateKeepsTheFirstWindow() {
		QObject other;
		auto again = KeyboardShortcuts::create(&other);
		QCOMPARE(again->getWindow(), app()->getMainWindow());
		QCOMPARE(again, KeyboardShortcuts::create(nullptr));
	}

	void announcementsGoToTheMainWindow() {
		AccessibilityHelper::announceMessage(QStringLiteral("New message from Alice"));
		auto announcer = app()->getMainWindow()->contentItem()->findChild<QQuickItem *>(
		    QLatin1String(AccessibilityHelper::AnnouncerName), Qt::FindDirectChildrenOnly);
		QVERIFY(announcer);
		QCOMPARE(announcer->property("text").toString(), QStringLiteral("New message from Alice"));
		QCOMPARE(announcer->property("assertive").toBool(), false);
		AccessibilityHelper::announceMessage(QStringLiteral("Call from Bob"), app()->getMainWindow(), true);
		// The same item is read again without a new search: a second announcement reuses the
		// announcer and replaces both its text and its urgency.
		QCOMPARE(announcer->property("text").toString(), QStringLiteral("Call from Bob"));
		QCOMPARE(announcer->property("assertive").toBool(), true);
	}

	void requestDialogTellsOnlyRealChanges() {
		RequestDialog dialog(QStringLiteral("question"), QStringLiteral("details"));
		QSignalSpy message(&dialog, &RequestDialog::messageChanged);
		QSignalSpy details(&dialog, &RequestDialog::detailsChanged);
		// setProperty() returns true for a writable property even when the value stays the same,
		// so only the spies tell a real change from a repeated one.
		QVERIFY(dialog.setProperty("message", QStringLiteral("question")));
		QVERIFY(dialog.setProperty("details", QStringLiteral("other")));
		QCOMPARE(message.count(), 0);
		QCOMPARE(details.count(), 1);
		QCOMPARE(dialog.getDetails(), QStringLiteral("other"));
	}

	void callbackHelperBelongsToTheViews() {
		CallbackHelper helper;
		// With this ownership the QML engine may collect the helper once no script refers to it.
		QCOMPARE(QJSEngine::objectOwnership(&helper), QJSEngine::JavaScriptOwnership);
	}
};

// Without a running application: the instance and the windows it serves.
class KeyboardShortcutsWindowTest : public QObject {
	Q_OBJECT
private slots:
	void shortcutsFollowANewWindowOnceTheirsIsGone() {
		// On the heap, so that it can be destroyed halfway through while the shortcuts still serve
		// it.
		auto first = new QQuickWindow();
		auto shortcuts = KeyboardShortcuts::create(first);
		QCOMPARE(shortcuts->getWindow(), first);
		QQuickWindow second;
		QCOMPARE(KeyboardShortcuts::create(&second), shortcuts);
		// While the first window lives, creating with another one returns the same instance and
		// leaves its window alone.
		QCOMPARE(shortcuts->getWindow(), first);
		delete first; // a restart drops the main window and loads another
		QCOMPARE(KeyboardShortcuts::create(&second), shortcuts);
		// The instance outlived its window, and the create() call after the deletion is what gave
		// it the second.
		QCOMPARE(shortcuts->getWindow(), &second);
	}
};

KV_TEST(KeyboardShortcutsTest)
KV_TEST(KeyboardShortcutsWindowTest)
#include "tst_KeyboardShortcuts.moc"
