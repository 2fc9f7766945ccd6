// Windows, popups, desktop helpers and style lookups, on the running application and its real windows.
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUrlQuery>
#include <memory>

#include "app/AppFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallGui.hpp"
#include "core/setting/SettingsCore.hpp"
#include "tool/Utils.hpp"

// Receives the links the program hands to the desktop.
class LinkRecorder : public QObject {
	Q_OBJECT
public:
	// Links in the order they arrive, so a test can check both their number and their content.
	QList<QUrl> links;
public slots:
	// QDesktopServices calls this by name with the URL as its argument, so it must stay a slot
	// that takes one QUrl, and renaming it means changing the string in setUrlHandler.
	void open(const QUrl &url) {
		links << url;
	}
};

// All tests share one running application, so windows, toasts, cursors and theme carry over from
// one slot to the next. The tests therefore compare with a count taken beforehand, or put back
// what they changed.
class UtilsWindowsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	// Asks the application on each call and keeps no pointer. It can be used once initTestCase has
	// started the application.
	QQuickWindow *window() {
		return App::instance()->getMainWindow();
	}

private slots:
	// Runs once before the tests. The shared pointer is a member so that the application stays
	// referenced after this slot, and a failed check here makes Qt Test skip the remaining slots.
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(window());
	}

	void popupFromAWorkerThreadReachesTheWindowOnTheUiThread() {
		// Toasts of other tests may still be listed, so the test looks for one more than before
		// and not for a fixed number.
		const int before = kvtest::toasts(window()).size();
		QThread *worker = QThread::create([] {
			Utils::showInformationPopup(QStringLiteral("From a worker"), QStringLiteral("description"));
		});
		worker->start();
		// The UI thread is blocked here and handles no events, so the popup call has to return
		// without waiting for it; otherwise the wait would run out after five seconds.
		QVERIFY(worker->wait(5000));
		delete worker;
		// The worker has left the toast to the UI thread, which creates it once its event loop
		// runs again. QTRY_COMPARE runs that loop while it waits.
		QTRY_COMPARE(kvtest::toasts(window()).size(), before + 1);
		QObject *toast = kvtest::toasts(window()).last();
		QCOMPARE(toast->property("title").toString(), QStringLiteral("From a worker"));
		// The call left out the last argument, so a popup counts as a success by default.
		QCOMPARE(toast->property("isSuccess").toBool(), true);
	}

	void popupOnTheUiThreadIsShownAtOnce() {
		const int before = kvtest::toasts(window()).size();
		Utils::showInformationPopup(QStringLiteral("Now"), QStringLiteral("description"), false);
		// A plain comparison, without running the event loop: called on the UI thread, the popup
		// must exist when the call returns.
		QCOMPARE(kvtest::toasts(window()).size(), before + 1);
		QCOMPARE(kvtest::toasts(window()).last()->property("isSuccess").toBool(), false);
	}

	void mailLinkKeepsEveryTextInItsField() {
		LinkRecorder recorder;
		// From here on mailto links go to the recorder and no mail program is started.
		QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
		// The text is full of signs that have a meaning in a link: unescaped, "&cc=" would open a
		// further field, "#" would start the fragment and cut off the rest, and "%20" would come
		// back as a blank.
		const QString body = QStringLiteral("BEGIN:VCARD\nFN:Tom & Jerry #1? %20 &cc=evil@example.org\nEND:VCARD");
		const QString subject = QStringLiteral("Contact: A&B #2?");
		Utils::shareByEmail(subject, body, QStringLiteral("/tmp/contact.vcf"), QStringLiteral("x%2y@example.org"));
		// The handler is removed before the first check, because a failing check leaves the slot
		// and destroys the recorder while it would still be registered.
		QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
		QCOMPARE(recorder.links.size(), 1);
		const QUrl link = recorder.links.first();
		QCOMPARE(link.scheme(), QStringLiteral("mailto"));
		// A fragment would mean that a "#" of the subject or the body went into the link
		// unescaped.
		QVERIFY(!link.hasFragment());
		const QUrlQuery query(link);
		const auto items = query.queryItems(QUrl::FullyDecoded);
		// Recipient, subject and body are the three fields. A split at the "&" in the body would
		// add more, and the file path passed to shareByEmail gets no field.
		QCOMPARE(items.size(), 3);
		QCOMPARE(items.at(0).first, QStringLiteral("to"));
		// "%2y" is no valid escape, so the percent sign itself has to be escaped in the link for
		// the address to come back unchanged.
		QCOMPARE(items.at(0).second, QStringLiteral("x%2y@example.org"));
		QCOMPARE(items.at(1).first, QStringLiteral("subject"));
		QCOMPARE(items.at(1).second, subject);
		QCOMPARE(items.at(2).first, QStringLiteral("body"));
		QCOMPARE(items.at(2).second, body);
	}

	void mailLinkWithOnlyASubject() {
		// queryItemValue gives an empty text for a missing field and for an empty one alike, so
		// the test leaves open which of the two the link contains.
		const QUrlQuery query(Utils::createMailLink(QStringLiteral("Hi"), QString(), QString()));
		QCOMPARE(query.queryItemValue(QStringLiteral("to")), QString());
		QCOMPARE(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("Hi"));
		QCOMPARE(query.queryItemValue(QStringLiteral("body")), QString());
	}

	void clipboardCopiesAndRefusesEmptyText() {
		QVERIFY(Utils::copyToClipboard(QStringLiteral("sip:alice@example.org")));
		QCOMPARE(Utils::getClipboardText(), QStringLiteral("sip:alice@example.org"));
		// Started after the first copy, so the one message counted belongs to the empty text.
		kvtest::MessageCapture capture;
		QVERIFY(!Utils::copyToClipboard(QString()));
		QCOMPARE(capture.countContaining(QtDebugMsg, "[Utils] Clipboard is empty!"), 1);
	}

	void overrideCursorsArePushedOncePerShape() {
		// Override cursors form a stack that belongs to the application. Entries left by earlier
		// tests are removed first, or the checks for an empty stack below would fail.
		while (QGuiApplication::overrideCursor())
			QGuiApplication::restoreOverrideCursor();
		// The second call with the same shape must add no entry: one restore then empties the
		// stack. With two entries the hand cursor would still be there.
		Utils::setGlobalCursor(Qt::PointingHandCursor);
		Utils::setGlobalCursor(Qt::PointingHandCursor);
		Utils::restoreGlobalCursor();
		QVERIFY(!QGuiApplication::overrideCursor());
		// Different shapes do stack up. After the hand and the text cursor, one restore takes the
		// text cursor off and the hand shows again.
		Utils::setGlobalCursor(Qt::PointingHandCursor);
		Utils::setGlobalCursor(Qt::IBeamCursor);
		Utils::restoreGlobalCursor();
		QVERIFY(QGuiApplication::overrideCursor());
		QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
		Utils::restoreGlobalCursor();
		QVERIFY(!QGuiApplication::overrideCursor());
		Utils::restoreGlobalCursor(); // none left: nothing happens
	}

	void presenceLookups_data() {
		using KestrovaEnums::Presence;
		QTest::addColumn<Presence>("presence");
		QTest::addColumn<QColor>("color");
		QTest::addColumn<QString>("icon");
		QTest::addColumn<QString>("status");
		// Undefined has neither colour, picture nor text, and its colour is an invalid QColor.
		QTest::newRow("undefined") << Presence::Undefined << QColor() << QString() << QString();
		QTest::newRow("online") << Presence::Online << QColor(QStringLiteral("#4FAE80"))
		                        << QStringLiteral("image://internal/presence_online.svg") << QStringLiteral("Available");
		// Busy and do not disturb share a colour, so picture and text are what tells them apart.
		QTest::newRow("busy") << Presence::Busy << QColor(QStringLiteral("#DD5F5F"))
		                      << QStringLiteral("image://internal/presence_busy.svg") << QStringLiteral("Busy");
		QTest::newRow("do not disturb") << Presence::DoNotDisturb << QColor(QStringLiteral("#DD5F5F"))
		                                << QStringLiteral("image://internal/presence_do_not_disturb.svg")
		                                << QStringLiteral("Do not disturb");
		QTest::newRow("offline") << Presence::Offline << QColor(QStringLiteral("#4E6074"))
		                         << QStringLiteral("image://internal/presence_offline.svg") << QStringLiteral("Offline");
		QTest::newRow("away") << Presence::Away << QColor(QStringLiteral("#FFDC2E"))
		                      << QStringLiteral("image://internal/presence_away.svg") << QStringLiteral("Away");
		// A number outside the enum gives a valid but fully transparent black. QColor treats that
		// as different from the invalid colour expected for Undefined, so the two rows are not
		// interchangeable.
		QTest::newRow("out of range") << Presence(42) << QColor(0, 0, 0, 0) << QString() << QString();
	}
	void presenceLookups() {
		QFETCH(KestrovaEnums::Presence, presence);
		QFETCH(QColor, color);
		QFETCH(QString, icon);
		QFETCH(QString, status);
		QCOMPARE(Utils::getPresenceColor(presence), color);
		// For rows without a picture the expected text is null, which makes an empty QUrl.
		QCOMPARE(Utils::getPresenceIcon(presence), QUrl(icon));
		QCOMPARE(Utils::getPresenceStatus(presence), status);
	}

	// Six states share three pictures: none and cleared look deactivated, progress and refreshing
	// look alike, and failed has its own. A successful registration shows no picture, so its URL
	// is empty.
	void registrationIcons_data() {
		using KestrovaEnums::RegistrationState;
		QTest::addColumn<RegistrationState>("state");
		QTest::addColumn<QString>("icon");
		const QString off = QStringLiteral("image://internal/registration_deactivated.svg");
		const QString progress = QStringLiteral("image://internal/registration_progress.svg");
		QTest::newRow("none") << RegistrationState::None << off;
		QTest::newRow("cleared") << RegistrationState::Cleared << off;
		QTest::newRow("progress") << RegistrationState::Progress << progress;
		QTest::newRow("refreshing") << RegistrationState::Refreshing << progress;
		QTest::newRow("failed") << RegistrationState::Failed << QStringLiteral("image://internal/registration_error.svg");
		QTest::newRow("ok") << RegistrationState::Ok << QString();
	}
	void registrationIcons() {
		QFETCH(KestrovaEnums::RegistrationState, state);
		QFETCH(QString, icon);
		QCOMPARE(Utils::getRegistrationStateIcon(state), QUrl(icon));
	}

	void styleLookupsOffTheUiThreadAreReported() {
		kvtest::MessageCapture capture;
		QThread *worker = QThread::create([] { Utils::getPresenceStatus(KestrovaEnums::Presence::Online); });
		worker->start();
		// The worker must have finished before the messages are read, as the report is written on
		// its thread.
		QVERIFY(worker->wait(5000));
		delete worker;
		// The context is the log template completed with the method's signature, in the compiler's own words.
		int reports = 0;
		for (const auto &[type, text] : capture.messages())
			if (type == QtCriticalMsg && text.contains(QStringLiteral("Not processing in Main thread from")) &&
			    text.contains(QStringLiteral("[Utils]: ")) && text.contains(QStringLiteral("Utils::getPresenceStatus(")))
				++reports;
		// One lookup gives exactly one report. None would mean that the thread check is gone, and
		// more would mean that it is made several times on the way.
		QCOMPARE(reports, 1);
	}

	// The colours the program reads by name (tray badge, presence, registration, links) in the default palette.
	void styleColoursTheProgramReads_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QColor>("color");
		// The strings on the left are property names of the style and also name the rows, so a
		// failure shows which colour is off.
		const std::pair<const char *, const char *> tokens[] = {
		    {"main1_100", "#FFEACB"},        {"main1_500_main", "#FF5E00"},   {"success_500_main", "#4FAE80"},
		    {"warning_500_main", "#FFDC2E"}, {"danger_500_main", "#DD5F5F"},  {"main2_600", "#4E6074"},
		    {"main2_500_main", "#6C7A87"},   {"warning_600", "#DBB820"},      {"info_500_main", "#4AA8FF"}};
		for (const auto &[name, color] : tokens)
			QTest::newRow(name) << QString::fromLatin1(name) << QColor(QString::fromLatin1(color));
	}
	void styleColoursTheProgramReads() {
		QFETCH(QString, name);
		QFETCH(QColor, color);
		const QColor read = Utils::getDefaultStyleColor(name);
		// A name the style does not know gives an invalid colour, so this tells a renamed token
		// from one whose value changed.
		QVERIFY(read.isValid());
		QCOMPARE(read, color);
	}

	// The program's own style object follows the setting like the views' one: the tray badge takes the new colour.
	void styleColoursFollowTheTheme() {
		auto settings = App::instance()->getSettings();
		QVERIFY(settings);
		// Kept so that the palette can be put back, as the tests on the default colours expect the
		// orange one.
		const QString saved = settings->getThemeMainColor();
		// The setter is a signal, so the new colour may arrive after the emit returns. The check
		// below therefore retries, for up to 20 seconds.
		emit settings->setThemeMainColor(QStringLiteral("blue"));
		QTRY_COMPARE_WITH_TIMEOUT(Utils::getDefaultStyleColor(QStringLiteral("main1_500_main")),
		                          QColor(QStringLiteral("#00AFF0")), 20000);
		// Once the main colour has changed, its light shade must have followed, while main2_600
		// keeps the value it has in the default palette.
		QCOMPARE(Utils::getDefaultStyleColor(QStringLiteral("main1_100")), QColor(QStringLiteral("#D6F4FF")));
		QCOMPARE(Utils::getDefaultStyleColor(QStringLiteral("main2_600")), QColor(QStringLiteral("#4E6074")));
		emit settings->setThemeMainColor(saved);
		// Waits until the old colour is back, so that the next test does not start in the middle
		// of the change.
		QTRY_COMPARE_WITH_TIMEOUT(Utils::getDefaultStyleColor(QStringLiteral("main1_500_main")),
		                          QColor(QStringLiteral("#FF5E00")), 20000);
	}

	// The program reads the views' own style objects, not second ones of its own (a second DefaultStyle computed
	// every token again and reported the screen ratio twice). A name set on the views' object shows through.
	void styleObjectsAreTheViews() {
		// A QML singleton exists once per engine. The component has to use the application's
		// engine to reach the objects the views use, as another engine would make its own.
		QQmlComponent component(App::instance()->getEngine());
		component.setData(QByteArrayLiteral("import QtQml\nimport Kestrova\n"
		                                    "QtObject { readonly property QtObject style: DefaultStyle;"
		                                    " readonly property QtObject icons: AppIcons }\n"),
		                  QUrl());
		// The unique_ptr owns the small reader object alone. The two style objects it points to
		// are singletons of the engine and outlive it.
		std::unique_ptr<QObject> reader(component.create());
		QVERIFY2(reader, qPrintable(component.errorString()));
		auto *style = reader->property("style").value<QObject *>();
		auto *icons = reader->property("icons").value<QObject *>();
		QVERIFY(style && icons);
		// objectName exists on any QObject and can be written, so it can carry a marker without
		// touching a real token. The texts are chosen so that one reads as a colour and the other
		// as a URL.
		style->setObjectName(QStringLiteral("#123456"));
		icons->setObjectName(QStringLiteral("qrc:/marker.svg"));
		const QColor colour = Utils::getDefaultStyleColor(QStringLiteral("objectName"));
		const QUrl icon = Utils::getIconPath(QStringLiteral("objectName"));
		// The markers are cleared before the comparisons, since a failing one would leave them on
		// objects that the running views share.
		style->setObjectName(QString());
		icons->setObjectName(QString());
		QCOMPARE(colour, QColor(QStringLiteral("#123456")));
		QCOMPARE(icon, QUrl(QStringLiteral("qrc:/marker.svg")));
	}

	// Every catalogue entry names a picture of the resources; the names the program reads are among them.
	void iconCatalogueIsComplete() {
		QQmlComponent component(App::instance()->getEngine(),
		                        QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/view/Style/AppIcons.qml")));
		std::unique_ptr<QObject> icons(component.create());
		QVERIFY2(icons, qPrintable(component.errorString()));
		const QMetaObject *meta = icons->metaObject();
		const QString prefix = QStringLiteral("image://internal/");
		QStringList names;
		// Starting at propertyOffset skips the inherited properties. objectName, for one, holds no
		// picture and would fail the prefix check.
		for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
			const QMetaProperty property = meta->property(i);
			const QString value = property.read(icons.get()).toString();
			QVERIFY2(value.startsWith(prefix), property.name());
			const QString file = QStringLiteral(":/data/image/") + value.mid(prefix.size());
			QVERIFY2(QFile::exists(file), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(property.name()), file)));
			// The entries must be read-only, so that no view can change a picture for all the
			// others.
			QVERIFY2(!property.isWritable(), property.name());
			names << QString::fromLatin1(property.name());
		}
		// The exact number of entries. Adding or removing an icon means changing it here too.
		QCOMPARE(names.size(), 156);
		for (const char *name : {"presenceOnline", "presenceAway", "presenceBusy", "presenceDoNotDisturb", "presenceOffline",
		                         "registrationProgress", "registrationError", "registrationDeactivated"}) {
			QVERIFY2(names.contains(QString::fromLatin1(name)), name);
			// Asks again through Utils, which reads the application's icon object and not the one
			// created above.
			QVERIFY(!Utils::getIconPath(QString::fromLatin1(name)).isEmpty());
		}
	}

	// A misspelt name does no harm beyond an empty result: the colour is invalid and the URL is
	// empty, which callers can test for.
	void unknownStyleNamesGiveNothing() {
		QVERIFY(!Utils::getDefaultStyleColor(QStringLiteral("no_such_colour")).isValid());
		QVERIFY(Utils::getIconPath(QStringLiteral("noSuchIcon")).isEmpty());
	}

	void windowsWithoutArgumentsDoNothing() {
		Utils::smartShowWindow(nullptr);
		Utils::openCallsWindow(nullptr);
		// Opening without a call must not create the calls window. This relies on no earlier slot
		// having left one open.
		QCOMPARE(App::instance()->getCallsWindow(), nullptr);
		QCOMPARE(Utils::getMainWindow(), window());
	}

	void callsWindowKeepsItsCallWhenNoneIsGiven() {
		// The first call creates the window, with no call set on it. The second one below must
		// return the same window and not a new one.
		QQuickWindow *calls = Utils::getOrCreateCallsWindow();
		QVERIFY(calls);
		QCOMPARE(calls->property("call").value<QObject *>(), nullptr);
		QCOMPARE(Utils::getOrCreateCallsWindow(), calls);
		Utils::smartShowWindow(calls);
		// Showing the window through the helper also records it as the last active one.
		QCOMPARE(Utils::getLastActiveWindow(), calls);
		// The record can be cleared with a null pointer, which is done here before the window is
		// closed.
		Utils::setLastActiveWindow(nullptr);
		QCOMPARE(Utils::getLastActiveWindow(), nullptr);
		Utils::closeCallsWindow(); // no call listed: the window goes
		QCOMPARE(App::instance()->getCallsWindow(), nullptr);
	}

	void fetchConfigIsHandledAsACommand() {
		kvtest::MessageCapture capture;
		// The é must reach the command as typed, not percent-encoded. The command is handled
		// later, so its log line is awaited.
		Utils::useFetchConfig(QStringLiteral("https://config.example.org/é.xml"));
		QTRY_COMPARE(capture.countContaining(
		                 QtInfoMsg, "Received command from other application: `fetch-config=https://config.example.org/é.xml`"),
		             1);
	}

	void provisioningLinksOtherThanWebOrFileAreRefused_data() {
		QTest::addColumn<QString>("link");
		QTest::addColumn<bool>("accepted");
		QTest::newRow("https") << "https://prov.example.org/a.xml" << true;
		// The scheme is compared without regard to case, but the link is passed on as typed: the
		// log line is searched for with its capitals.
		QTest::newRow("http, upper-case scheme") << "HTTP://prov.example.org/b.xml" << true;
		QTest::newRow("local file") << "file:///tmp/kv-provisioning.xml" << true;
		QTest::newRow("ftp") << "ftp://prov.example.org/c.xml" << false;
		QTest::newRow("script") << "javascript:alert(1)" << false;
		QTest::newRow("bare path") << "provisioning.xml" << false;
		QTest::newRow("absolute path") << "/etc/passwd" << false;
		QTest::newRow("sip address") << "sip:alice@example.org" << false;
		// An accepted scheme is not enough: a web link needs a host, and the file link in the next
		// row needs a path.
		QTest::newRow("web without host") << "https:///c.xml" << false;
		QTest::newRow("file without path") << "file:" << false;
	}
	// The dialog's link: only a web address or a file reaches the provisioning; anything else is said to the
	// user, and nothing is fetched or restarted.
	void provisioningLinksOtherThanWebOrFileAreRefused() {
		QFETCH(QString, link);
		QFETCH(bool, accepted);
		kvtest::MessageCapture capture;
		// Rows run one after another and their toasts may overlap in time, so the ones already
		// there are set aside by identity.
		const auto toastsBefore = kvtest::toasts(window());
		Utils::useFetchConfig(link);
		// A link that passes afterwards: its command comes after whatever the first one caused.
		Utils::useFetchConfig(QStringLiteral("https://prov.example.org/barrier.xml"));
		// Once this line has appeared, the first link's command would have been logged too, so a
		// count of zero below means refused and not merely late.
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "`fetch-config=https://prov.example.org/barrier.xml`"), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, "Received command from other application: `fetch-config=" + link),
		         accepted ? 1 : 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Remote provisioning link refused"), accepted ? 0 : 1);
		if (accepted) return;
		// The text is looked up under the key it is translated by, so the check does not depend on
		// which language is loaded.
		const QString refusal = QCoreApplication::translate("Utils", "remote_provisioning_link_refused_message");
		// Written as a lambda because QTRY_COMPARE evaluates it again on each try, and the list of
		// toasts has to be fetched afresh each time.
		const auto refusals = [&] {
			int count = 0;
			for (QObject *toast : kvtest::toasts(window()))
				if (!toastsBefore.contains(toast) && toast->property("description").toString() == refusal
				    && !toast->property("isSuccess").toBool())
					++count;
			return count;
		};
		// Exactly one new toast, marked as a failure and with the refusal text, must show up for
		// the refused link. The valid link that followed it adds none of this kind.
		QTRY_COMPARE(refusals(), 1);
	}
};

KV_TEST(UtilsWindowsTest)
#include "tst_UtilsWindows.moc"
