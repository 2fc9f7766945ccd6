#include "KeyboardShortcuts.hpp"

#include <QCoreApplication>
#include <QDebug>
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
	if (!gInstance) gInstance = std::make_shared<KeyboardShortcuts>(parent);
	else if (!gInstance->mWindow && parent) gInstance->mWindow = parent;
	return gInstance;
}

KeyboardShortcuts::KeyboardShortcuts(QObject *parent) : QObject(nullptr) {
	Thread::checkMainThread(QStringLiteral("KeyboardShortcuts"));
	mWindow = parent;
	if (auto app = QCoreApplication::instance()) app->installEventFilter(this);
}

KeyboardShortcuts::~KeyboardShortcuts() {
	if (auto app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event) {
	// A key press reaches its window first, then the window's items: the window's copy is the one to take.
	if (event->type() != QEvent::KeyPress || !mWindow || !watched->isWindowType()) return false;
	auto key = static_cast<QKeyEvent *>(event);
	const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
	const bool accept = pressed == mAcceptCallShortcut[0];
	if (!accept && pressed != mDeclineCallShortcut[0]) return false;
	// A held key answers once, not the next ringing call too.
	if (!key->isAutoRepeat()) {
		if (accept) onAcceptCallShortcut();
		else onDeclineCallShortcut();
	}
	return true;
}

static QSharedPointer<CallCore> firstRingingCall() {
	App *app = App::instance();
	auto calls = app ? app->getCallList() : nullptr;
	return calls ? calls->getFirstIncomingPendingCall() : nullptr;
}

void KeyboardShortcuts::onAcceptCallShortcut() {
	auto call = firstRingingCall();
	if (!call) return;
	qInfo().noquote() << log().arg(QStringLiteral("Accept call with shortcut :")) << call;
	auto gui = new CallGui(call);
	Utils::openCallsWindow(gui);
	emit call->lAccept(false);
}

void KeyboardShortcuts::onDeclineCallShortcut() {
	auto call = firstRingingCall();
	if (!call) return;
	qInfo().noquote() << log().arg(QStringLiteral("Decline call with shortcut :")) << call;
	emit call->lDecline();
}
