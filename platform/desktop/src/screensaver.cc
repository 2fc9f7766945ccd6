// The screen-saver hold. On Linux the calls to the session bus never block: the state lives in a shared
// object that the pending replies keep alive, so a release that comes before the service's cookie is sent as
// soon as the cookie arrives, even when the inhibitor is gone by then.
#include <kvdesktop/desktop.hh>

#include <QDebug>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace kvdesktop {

#ifdef Q_OS_WIN

struct ScreenSaverInhibitor::State {
	bool held = false;
};

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString &, const QString &) : mState(std::make_shared<State>()) {
}

void ScreenSaverInhibitor::hold() {
	if (mState->held) return;
	mState->held = true;
	SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
}

void ScreenSaverInhibitor::release() {
	if (!mState->held) return;
	mState->held = false;
	SetThreadExecutionState(ES_CONTINUOUS);
}

#else

namespace {
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
// A connection of its own: whoever else uses the session bus, the hold follows this connection's address.
const QString ConnectionName = QStringLiteral("kvdesktop-screensaver");
} // namespace

struct ScreenSaverInhibitor::State {
	QString applicationName;
	QString reason;
	bool held = false;        // what the owner asked for last
	bool requesting = false;  // an Inhibit call is on its way
	std::optional<uint> cookie;

	static QDBusConnection bus() {
		return QDBusConnection::connectToBus(QDBusConnection::SessionBus, ConnectionName);
	}

	static void unInhibit(uint cookie) {
		auto message = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
		message << cookie;
		bus().asyncCall(message);
	}

	static void inhibit(const std::shared_ptr<State> &state) {
		QDBusConnection connection = bus();
		if (!connection.isConnected()) {
			qInfo().noquote() << QStringLiteral("[kvdesktop] No session bus: the screen saver cannot be held off.");
			return;
		}
		auto message = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Inhibit"));
		message << state->applicationName << state->reason;
		state->requesting = true;
		auto watcher = new QDBusPendingCallWatcher(connection.asyncCall(message));
		QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [state](QDBusPendingCallWatcher *call) {
			call->deleteLater();
			state->requesting = false;
			const QDBusPendingReply<uint> reply = *call;
			if (reply.isError()) {
				qInfo().noquote() << QStringLiteral("[kvdesktop] Screen saver service unavailable: %1")
				                         .arg(reply.error().message());
				return;
			}
			if (state->held) state->cookie = reply.value();
			else unInhibit(reply.value()); // released meanwhile
		});
	}
};

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString &applicationName, const QString &reason)
    : mState(std::make_shared<State>()) {
	mState->applicationName = applicationName;
	mState->reason = reason;
}

void ScreenSaverInhibitor::hold() {
	if (mState->held) return;
	mState->held = true;
	// A release and a new hold before the first answer: the pending request serves the new hold.
	if (mState->requesting || mState->cookie) return;
	State::inhibit(mState);
}

void ScreenSaverInhibitor::release() {
	if (!mState->held) return;
	mState->held = false;
	if (mState->cookie) {
		State::unInhibit(*mState->cookie);
		mState->cookie.reset();
	}
}

#endif

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
	release();
}

bool ScreenSaverInhibitor::isHeld() const {
	return mState->held;
}

} // namespace kvdesktop
