#pragma once

// A private session bus and, on it, a freedesktop screen-saver service that records what it is asked.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QStringList>

namespace kvtest {

// Starts dbus-daemon and points the session bus of this process at it; the address, empty on failure.
inline QString startSessionBus(QProcess &daemon) {
	// Qt's D-Bus thread starts first: under ThreadSanitizer no thread may start after a threaded process forked.
	QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("kvtest-warm-up"));
	QDBusConnection::disconnectFromBus(QStringLiteral("kvtest-warm-up"));
	daemon.start(QStringLiteral("dbus-daemon"),
	             {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
	if (!daemon.waitForStarted(10000)) return QString();
	while (!daemon.canReadLine())
		if (!daemon.waitForReadyRead(10000)) return QString();
	const QString address = QString::fromLatin1(daemon.readLine()).trimmed();
	qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLatin1());
	return address;
}

class FakeScreenSaver : public QObject {
	Q_OBJECT
	Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
	explicit FakeScreenSaver(const QString &address)
	    : mConnection(QDBusConnection::connectToBus(address, QStringLiteral("fake-screen-saver"))) {
		mRegistered = mConnection.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
		                                         QDBusConnection::ExportAllSlots) &&
		              mConnection.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
	}
	~FakeScreenSaver() override {
		// A call that came in late is queued for this object and holds the connection: it is delivered while
		// the connection still lives, not dropped with the object after it is gone.
		mConnection.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
		mConnection.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
		QCoreApplication::sendPostedEvents(this);
		QDBusConnection::disconnectFromBus(QStringLiteral("fake-screen-saver"));
	}
	bool registered() const {
		return mRegistered;
	}
	void reset() {
		inhibits.clear();
		uninhibits.clear();
		active.clear();
	}

	QList<QStringList> inhibits;
	QList<uint> uninhibits;
	QSet<uint> active;
	uint lastCookie = 0;

public slots:
	uint Inhibit(const QString &application, const QString &reason) {
		inhibits.append({application, reason});
		active.insert(++lastCookie);
		return lastCookie;
	}
	void UnInhibit(uint cookie) {
		uninhibits.append(cookie);
		active.remove(cookie);
	}

private:
	QDBusConnection mConnection;
	bool mRegistered = false;
};

} // namespace kvtest
