// The tray's badge: what it counts on the SDK thread, how it draws the count on the logo, and when it blinks.
// One process goes from before the core's start-up to after it, with the blink setting off all along.
#include <QFile>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTest>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/event-count/EventCountNotifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kestrova;

namespace {

App *app() {
	return App::instance();
}
EventCountNotifier *badge() {
	return app()->getEventCountNotifier();
}
QImage trayImage() {
	return app()->getSysTrayIcon()->icon().pixmap(256, 256).toImage().convertToFormat(QImage::Format_ARGB32);
}
QImage imageOf(const QPixmap &pixmap) {
	return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
// The box of the badge's text: the pixels of the text colour inside the disc.
QRect textBox(const QImage &image, const QColor &textColour) {
	QRect box;
	for (int y = 28; y < 228; ++y)
		for (int x = 28; x < 228; ++x)
			if (image.pixelColor(x, y) == textColour) box |= QRect(x, y, 1, 1);
	return box;
}
// The text drawn alone, as the badge must show it: centred on the 256-pixel picture in the painter's font at
// 144 pixels; its pixels of the text colour.
QImage textAlone(const QString &text, const QColor &textColour) {
	QImage image(256, 256, QImage::Format_ARGB32);
	image.fill(Qt::transparent);
	QPainter painter(&image);
	QFont font = painter.font();
	font.setPixelSize(144);
	painter.setFont(font);
	painter.setPen(textColour);
	painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, text);
	return image;
}
bool sameText(const QImage &badge, const QImage &alone, const QColor &textColour) {
	for (int y = 28; y < 228; ++y)
		for (int x = 28; x < 228; ++x)
			if ((badge.pixelColor(x, y) == textColour) != (alone.pixelColor(x, y) == textColour)) return false;
	return true;
}

} // namespace

class EventCountNotifierTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	std::vector<std::shared_ptr<ChatRoom>> mRooms; // SDK thread: the core holds its rooms weakly

	// The missed calls and unread messages of the service from now on, counted again as the program does.
	void setEvents(int missedCalls, int unreadMessages) {
		kvtest::onSdkThread([this, missedCalls, unreadMessages] {
			auto core = CoreModel::instance()->getCore();
			core->resetMissedCallsCount();
			for (const auto &room : core->getChatRooms())
				room->markAsRead();
			for (int i = 0; i < missedCalls; ++i) {
				auto call = sim::receiveCall(core, "sip:missed@sip.example.org");
				sim::endCall(core, call, Call::Status::Missed);
			}
			if (unreadMessages > 0) {
				auto room = sim::createChatRoom(core, "sip:unread@sip.example.org");
				for (int i = 0; i < unreadMessages; ++i)
					sim::createChatMessage(room, "unread", false);
				mRooms.push_back(room);
			}
			emit CoreModel::instance()->unreadNotificationsChanged();
			return true;
		});
	}
	int count() {
		return kvtest::onSdkThread([] { return App::instance()->getEventCountNotifier()->getCurrentEventCount(); });
	}

private slots:
	void initTestCase() {
		// The offscreen platform has no tray: this desktop has one.
		App::systemTrayAvailable = [] { return true; };
		QFile config(AppPaths::configFile(QString(), true));
		QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
		config.write("[ui]\nsystray_notification_blink=0\n");
	}
	void cleanupTestCase() {
		App::systemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
		if (mSelf)
			kvtest::onSdkThread([this] {
				mRooms.clear();
				return true;
			});
	}

	// Before the tray exists nothing shows; the tray, once there, shows the count it missed. Before the core has
	// started the count blinks, whatever the setting.
	void beforeStartUp() {
		badge()->notifyEventCount(4);
		QVERIFY(!app()->getSysTrayIcon());
		QVERIFY(!badge()->isBlinking());
		app()->setSysTrayIcon();
		const QImage plain = imageOf(badge()->getIcon());
		QVERIFY(badge()->isBlinking());
		QVERIFY(trayImage() != plain);
		// The plain logo and the badge in turn.
		QTRY_COMPARE_WITH_TIMEOUT(trayImage(), plain, 5000);
		QTRY_VERIFY_WITH_TIMEOUT(trayImage() != plain, 5000);
	}

	// Once started, the setting holds: the badge stays.
	void afterStartUpTheSettingHolds() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { return kvtest::useDefaultAccount("sip:me@sip.example.org") != nullptr; });
		setEvents(3, 0);
		QTRY_COMPARE(badge()->getShownCount(), 3);
		// The badge, steady (the text's font may have changed since it was drawn: the disc is what is compared).
		const QColor disc = Utils::getDefaultStyleColor(QStringLiteral("main1_100"));
		QVERIFY(!badge()->isBlinking());
		QCOMPARE(trayImage().pixelColor(128, 35), disc);
		// A tray set up again (its menu follows a setting) keeps the badge.
		app()->setSysTrayIcon();
		QVERIFY(!badge()->isBlinking());
		QCOMPARE(trayImage().pixelColor(128, 35), disc);
	}

	// The count on the logo: centred on a disc of the style's light main colour, 99 at most; the logo itself
	// around it. 0 brings the plain logo back and stops any blinking.
	void drawing() {
		const QColor disc = Utils::getDefaultStyleColor(QStringLiteral("main1_100"));
		const QColor text = Utils::getDefaultStyleColor(QStringLiteral("main1_500_main"));
		const QImage plain = imageOf(badge()->getIcon());
		const QImage seven = imageOf(badge()->badgedLogo(7));
		const QImage many = imageOf(badge()->badgedLogo(150));
		QCOMPARE(seven.size(), QSize(256, 256));
		QCOMPARE(many, imageOf(badge()->badgedLogo(99)));
		QCOMPARE(seven.pixelColor(128, 35), disc);
		QCOMPARE(many.pixelColor(128, 35), disc);
		for (const QPoint corner : {QPoint(2, 2), QPoint(253, 2), QPoint(2, 253), QPoint(253, 253)})
			QCOMPARE(seven.pixelColor(corner), plain.pixelColor(corner));
		// The count itself: "7", and "99" for 150.
		QVERIFY(sameText(seven, textAlone(QStringLiteral("7"), text), text));
		QVERIFY(sameText(many, textAlone(QStringLiteral("99"), text), text));
		QVERIFY(!sameText(seven, textAlone(QStringLiteral("1"), text), text));
		// One digit, two digits, both centred.
		const QRect one = textBox(seven, text), two = textBox(many, text);
		QVERIFY2(!one.isEmpty() && !two.isEmpty(), "no text on the badge");
		QVERIFY2(two.width() > one.width() * 3 / 2,
		         qPrintable(QStringLiteral("%1 vs %2").arg(one.width()).arg(two.width())));
		QVERIFY(std::abs(one.center().x() - 128) < 12 && std::abs(two.center().x() - 128) < 12);
		QVERIFY(std::abs(two.center().y() - 128) < 16);

		badge()->notifyEventCount(150);
		QCOMPARE(trayImage(), many);
		badge()->notifyEventCount(7);
		QCOMPARE(trayImage(), seven);
		setEvents(0, 0);
		QTRY_COMPARE(badge()->getShownCount(), 0);
		QCOMPARE(trayImage(), plain);
		QVERIFY(!badge()->isBlinking());
	}

	// The disc follows the theme.
	void blueTheme() {
		const QString before = app()->getSettings()->getThemeMainColor();
		app()->getSettings()->setThemeMainColor(QStringLiteral("blue"));
		QTRY_COMPARE(Utils::getDefaultStyleColor(QStringLiteral("main1_100")), QColor(QStringLiteral("#D6F4FF")));
		QCOMPARE(imageOf(badge()->badgedLogo(5)).pixelColor(128, 35), QColor(QStringLiteral("#D6F4FF")));
		app()->getSettings()->setThemeMainColor(before);
	}

	// Missed calls and unread messages; with chat off the messages do not count.
	void whatCounts() {
		setEvents(2, 3);
		QTRY_COMPARE(count(), 5);
		QTRY_COMPARE(badge()->getShownCount(), 5);
		kvtest::onSdkThread([] {
			SettingsModel::instance()->setDisableChatFeature(true);
			return true;
		});
		QCOMPARE(count(), 2);
		kvtest::onSdkThread([] {
			SettingsModel::instance()->setDisableChatFeature(false);
			return true;
		});
		QCOMPARE(count(), 5);
	}
};

KV_TEST(EventCountNotifierTest)
#include "tst_EventCountNotifier.moc"
