/*
 * Accepts or declines the first ringing call from the keyboard. A filter on the application
 * compares key presses with two shortcuts and, while a call rings, runs the matching handler,
 * which looks the call up again and signals it. create() hands out one shared instance, and
 * mHeldKey keeps the key of the last press taken until its release.
 */
#include "KeyboardShortcuts.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QKeyEvent>

#include "app/App.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(KeyboardShortcuts)

std::shared_ptr<KeyboardShortcuts> KeyboardShortcuts::gInstance;

std::shared_ptr<KeyboardShortcuts> KeyboardShortcuts::create(QObject *parent) {
	// A later parent is used only while mWindow is null.
	if (!gInstance) gInstance = std::make_shared<KeyboardShortcuts>(parent);
	else if (!gInstance->mWindow && parent) gInstance->mWindow = parent;
	return gInstance;
}

// The parent is kept only as the window: the shared pointer owns this object, and a QObject parent
// would delete it too.
KeyboardShortcuts::KeyboardShortcuts(QObject *parent) : QObject(nullptr) {
	Thread::checkMainThread(QStringLiteral("KeyboardShortcuts"));
	mWindow = parent;
	if (auto app = QCoreApplication::instance()) app->installEventFilter(this);
}

KeyboardShortcuts::~KeyboardShortcuts() {
	// The static pointer can outlive the application object, hence the check.
	if (auto app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event) {
	const bool press = event->type() == QEvent::KeyPress;
	if ((!press && event->type() != QEvent::KeyRelease) || !mWindow || !watched->isWindowType()) return false;
	auto key = static_cast<QKeyEvent *>(event);
	if (!press) {
		// Auto-repeat can send releases while the key is still down; only the real one clears
		// mHeldKey.
		if (!key->isAutoRepeat() && key->key() == mHeldKey) mHeldKey = 0;
		return false;
	}
	// A key press reaches its window first, then the window's items: the window's copy is the one to take.
	const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
	const bool accept = pressed == mAcceptCallShortcut[0];
	if (!accept && pressed != mDeclineCallShortcut[0]) return false;
	// A held key answers once, not the next ringing call too: its repeats are taken with it.
	if (key->isAutoRepeat()) return key->key() == mHeldKey;
	// Nothing rings: the keys are the focused field's.
	if (!firstRingingCall()) return false;
	// Set only for a press that is taken: repeats of a key held since before the call rang still
	// reach the field.
	mHeldKey = key->key();
	if (accept) onAcceptCallShortcut();
	else onDeclineCallShortcut();
	return true;
}

QSharedPointer<CallCore> KeyboardShortcuts::firstRingingCall() {
	App *app = App::instance();
	auto calls = app ? app->getCallList() : nullptr;
	return calls ? calls->getFirstIncomingPendingCall() : nullptr;
}

void KeyboardShortcuts::onAcceptCallShortcut() {
	auto call = firstRingingCall();
	if (!call) return;
	qInfo().noquote() << log().arg(QStringLiteral("Accept call with shortcut :")) << call;
	auto gui = new CallGui(call);
	// Leaves the wrapper to the QML garbage collector, as no pointer is kept here to delete it.
	QJSEngine::setObjectOwnership(gui, QJSEngine::JavaScriptOwnership);
	Utils::openCallsWindow(gui);
	emit call->lAccept(false);
}

void KeyboardShortcuts::onDeclineCallShortcut() {
	auto call = firstRingingCall();
	if (!call) return;
	qInfo().noquote() << log().arg(QStringLiteral("Decline call with shortcut :")) << call;
	emit call->lDecline();
}
