// Constants built before main: the notification kinds and the start-at-log-in registry path.
#include <QTest>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/notifier/Notifier.hpp"

class LoadTimeConstantsTest : public QObject {
	Q_OBJECT
private slots:
	void notificationKinds() {
		QCOMPARE(Notifier::Notifications.size(), 2);
		const auto message = Notifier::Notifications.value(Notifier::ReceivedMessage);
		QCOMPARE(message.filename, QStringLiteral("NotificationReceivedMessage.qml"));
		QCOMPARE(message.timeout, 10);
		const auto call = Notifier::Notifications.value(Notifier::ReceivedCall);
		QCOMPARE(call.filename, QStringLiteral("NotificationReceivedCall.qml"));
		QCOMPARE(call.timeout, 30);
		QCOMPARE(call.type, 1);
		QVERIFY(!Notifier::Notifications.contains(2));
	}

	void autoStartRegistryPath() {
		QCOMPARE(App::AutoStartRegistryPath.size(), 63);
		QVERIFY(!App::AutoStartRegistryPath.contains(QStringLiteral("\\\\")));
	}
};

KV_TEST_WITHOUT_APP(LoadTimeConstantsTest)
#include "tst_LoadTime.moc"
