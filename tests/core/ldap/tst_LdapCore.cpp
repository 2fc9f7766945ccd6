// The settings views' copy of an LDAP server: every edit held until a save, undo, the password never read back,
// the settings told after a save or a removal.
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "model/core/CoreFixture.hpp"
#include "core/ldap/LdapCore.hpp"
#include "core/setting/SettingsCore.hpp"

using namespace kvtest;

namespace {

// What the SDK core holds of its LDAP servers, one line each.
QStringList sdkServers() {
	// The list is read and turned into strings on the SDK thread, so the test thread compares
	// plain text and touches no SDK object. The fields are URL, base, limit, enabled, debug level,
	// password, SIP domain and delay, parted by one space. Booleans print as 0 or 1, and an empty
	// field leaves two spaces in a row.
	return onSdkThread([] {
		QStringList out;
		for (const auto &d : sdk()->getRemoteContactDirectories()) {
			auto p = d->getLdapParams();
			// A directory without LDAP parameters gets no line, so the result can be shorter than
			// the SDK's own list.
			if (!p) continue;
			out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
			           .arg(QString::fromStdString(d->getServerUrl()), QString::fromStdString(p->getBaseObject()))
			           .arg(d->getLimit())
			           .arg(p->getEnabled())
			           .arg(int(p->getDebugLevel()))
			           .arg(QString::fromStdString(p->getPassword()), QString::fromStdString(p->getSipDomain()))
			           .arg(p->getDelay());
		}
		return out;
	});
}

// A null directory gives a core for a server the SDK does not hold yet; with one, the core shows
// that server. The pointer is captured by value, so it stays alive while the SDK thread works.
QSharedPointer<LdapCore> newCore(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory = nullptr) {
	return onSdkThread([directory] { return LdapCore::create(directory); });
}

// True says only that the settings were told within 10 seconds. The core is marked saved after
// that, so a caller that needs getSaved() has to poll for it.
bool saveAndWait(LdapCore *core) {
	// The spy has to exist before save(), or an early signal would go uncounted. wait() sees only
	// signals raised while it runs, so this relies on the answer coming through the event loop.
	QSignalSpy configChanged(App::instance()->getSettings().get(), &SettingsCore::ldapConfigChanged);
	core->save();
	return configChanged.wait(10000);
}

} // namespace

// Test bodies run on the UI thread and reach the SDK through onSdkThread(). One application serves
// the whole class, so each test relies on cleanup() to start without servers.
class LdapCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

	// A server saved once, and a fresh core over the directory the SDK holds for it.
	QSharedPointer<LdapCore> storedServer() {
		auto blank = newCore();
		blank->setServerUrl("ldap://stored.example.org");
		blank->setBaseObject("dc=stored");
		blank->setPassword("Stored-pw-4471");
		// A save that times out gives a null core, which is why callers check the pointer before
		// they use it.
		if (!saveAndWait(blank.get())) return nullptr;
		// cleanup() empties the SDK's list between tests, so the last directory is the one just
		// added.
		auto directory = onSdkThread([] { return sdk()->getRemoteContactDirectories().back(); });
		return newCore(directory);
	}

private slots:
	void initTestCase() {
		// Held in a member so that the application outlives this function. If the check below
		// fails, QtTest runs none of the tests.
		mSelf = startApplication();
		QVERIFY(mSelf);
	}
	// Runs after each test and each data row, so a failed test leaves no server behind for the
	// next one.
	void cleanup() {
		onSdkThread([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
		});
		// Without a running event loop, processEvents() does not handle deferred deletions, so
		// they are sent by name.
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	}

	void aNewCoreShowsTheDefaults() {
		auto core = newCore();
		// The core is made on the SDK thread but has to belong to the UI thread, where the views
		// use it.
		QCOMPARE(core->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(core->getDelay(), 2000);
		QVERIFY(core->getTls());
		QVERIFY(core->getEnabled());
		QCOMPARE(core->getTimeout(), 5);
		QCOMPARE(core->getLimit(), 50);
		QCOMPARE(core->getMinCharacters(), 0);
		QVERIFY(!core->getSaved());
		QCOMPARE(core->getPassword(), QString());
		// Making a core adds no server to the SDK; that waits for save().
		QVERIFY(sdkServers().isEmpty());
	}

	void anEditLeavesTheSdkAsItWasUntilSave() {
		auto core = storedServer();
		QVERIFY(core);
		const QStringList before = sdkServers();
		QCOMPARE(before.size(), 1);
		QSignalSpy urlChanged(core.get(), &LdapCore::serverUrlChanged);
		core->setServerUrl("ldap://edited.example.org");
		// The getter gives the edited value at once, with a single signal, while the SDK still
		// holds the stored URL.
		QCOMPARE(core->getServerUrl(), QStringLiteral("ldap://edited.example.org"));
		QCOMPARE(urlChanged.count(), 1);
		core->setLimit(7);
		core->setDebug(true);
		core->setEnabled(false);
		core->setSipDomain("ldap.kestrova.test");
		QVERIFY(!core->getSaved());
		// Let anything posted run: nothing reached the SDK.
		onSdkThread([] { sdk()->iterate(); });
		QCoreApplication::processEvents();
		QCOMPARE(sdkServers(), before);
		QSignalSpy savedChanged(core.get(), &LdapCore::savedChanged);
		QVERIFY(saveAndWait(core.get()));
		// Polled, because the wait above ends at ldapConfigChanged, which comes before the core is
		// marked saved.
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);
		// The five edits show as the new URL, limit 7, enabled 0, debug 1 and the SIP domain. The
		// base, the password and the delay of 2000 were not touched and must come through the save
		// unchanged.
		QCOMPARE(sdkServers(),
		         QStringList{"ldap://edited.example.org dc=stored 7 0 1 Stored-pw-4471 ldap.kestrova.test 2000"});
	}

	// Properties are given by name so that one body tests them all. Each edited value must differ
	// from what a stored server shows, as with tls, which is true by default and edited to false.
	// A property added to LdapCore needs a row here to be covered.
	void undoRestoresEveryField_data() {
		QTest::addColumn<QByteArray>("property");
		QTest::addColumn<QVariant>("edited");
		QTest::newRow("enabled") << QByteArray("enabled") << QVariant(false);
		QTest::newRow("serverUrl") << QByteArray("serverUrl") << QVariant("ldap://other");
		QTest::newRow("bindDn") << QByteArray("bindDn") << QVariant("cn=x");
		QTest::newRow("password") << QByteArray("password") << QVariant("typed");
		QTest::newRow("authMethod") << QByteArray("authMethod") << QVariant(0);
		QTest::newRow("tls") << QByteArray("tls") << QVariant(false);
		QTest::newRow("verification") << QByteArray("serverCertificatesVerificationMode") << QVariant(0);
		QTest::newRow("baseObject") << QByteArray("baseObject") << QVariant("dc=other");
		QTest::newRow("filter") << QByteArray("filter") << QVariant("(cn=%s)");
		QTest::newRow("limit") << QByteArray("limit") << QVariant(3);
		QTest::newRow("timeout") << QByteArray("timeout") << QVariant(1);
		QTest::newRow("delay") << QByteArray("delay") << QVariant(10);
		QTest::newRow("minCharacters") << QByteArray("minCharacters") << QVariant(4);
		QTest::newRow("nameAttribute") << QByteArray("nameAttribute") << QVariant("cn");
		QTest::newRow("sipAttribute") << QByteArray("sipAttribute") << QVariant("mobile");
		QTest::newRow("sipDomain") << QByteArray("sipDomain") << QVariant("x.test");
		QTest::newRow("debug") << QByteArray("debug") << QVariant(true);
	}
	void undoRestoresEveryField() {
		QFETCH(QByteArray, property);
		QFETCH(QVariant, edited);
		auto core = storedServer();
		QVERIFY(core);
		const QVariant original = core->property(property);
		// If the edit equalled the original, the test would pass even with an undo() that does
		// nothing.
		QVERIFY(original != edited);
		// setProperty() returns false for a name the class does not declare, so a misspelt row
		// fails here.
		QVERIFY(core->setProperty(property, edited));
		QCOMPARE(core->property(property), edited);
		core->undo();
		// Polled, since the old value need not be back when undo() returns. For the password row
		// the original is the empty string the core shows, not the stored password.
		QTRY_COMPARE_WITH_TIMEOUT(core->property(property), original, 10000);
		// Undo brings the values back but does not mark the core as saved.
		QVERIFY(!core->getSaved());
	}

	void undoRestoresAllSeventeenAtOnce() {
		auto core = newCore();
		// A copy taken before the edits. There is no directory behind this core, so undo() has to
		// return to the defaults.
		const LdapValues original = core->values();
		core->setEnabled(false);
		core->setServerUrl("x");
		core->setBindDn("y");
		core->setAuthMethod(0);
		core->setTls(false);
		core->setServerCertificatesVerificationMode(0);
		core->setBaseObject("z");
		core->setFilter("f");
		core->setLimit(1);
		core->setTimeout(2);
		core->setDelay(3);
		core->setMinCharacters(4);
		core->setNameAttribute("n");
		core->setSipAttribute("s");
		core->setSipDomain("d");
		core->setDebug(true);
		core->undo();
		QTRY_VERIFY_WITH_TIMEOUT(core->values() == original, 10000);
	}

	// "address" is the result expected of isServerUrlValid() and "valid" that of isValid(). They
	// differ when the address is good but the base is empty, as in "no base": true, then false.
	void isValidAsksForAnAddressAndABase_data() {
		QTest::addColumn<QString>("url");
		QTest::addColumn<QString>("base");
		QTest::addColumn<bool>("address");
		QTest::addColumn<bool>("valid");
		QTest::newRow("no address") << ""
		                            << "dc=x" << false << false;
		QTest::newRow("a blank address") << " "
		                                 << "dc=x" << false << false;
		QTest::newRow("no base") << "ldap://h"
		                         << "" << true << false;
		QTest::newRow("both") << "ldap://h"
		                      << "dc=x" << true << true;
		// Only an empty base is refused: a single space passes here, while a single space as the
		// address does not.
		QTest::newRow("a blank base") << "ldap://h"
		                              << " " << true << true;
		// What the LDAP library takes: a scheme of its own and a host, or a local socket; one address or several.
		QTest::newRow("ldaps with a port") << "ldaps://ldap.example.org:636"
		                                   << "dc=x" << true << true;
		QTest::newRow("in capitals") << "LDAP://LDAP.EXAMPLE.ORG"
		                             << "dc=x" << true << true;
		QTest::newRow("ldaps in capitals") << "LDAPS://ldap.example.org:636"
		                                   << "dc=x" << true << true;
		QTest::newRow("IPv6") << "ldap://[::1]:389/"
		                      << "dc=x" << true << true;
		QTest::newRow("local socket") << "ldapi://%2Fvar%2Frun%2Fslapd%2Fldapi"
		                              << "dc=x" << true << true;
		QTest::newRow("two addresses") << "ldap://a.example.org ldaps://b.example.org"
		                               << "dc=x" << true << true;
		QTest::newRow("two, by a comma") << "ldap://a.example.org,ldap://b.example.org"
		                                 << "dc=x" << true << true;
		QTest::newRow("no scheme") << "ldap.example.org"
		                           << "dc=x" << false << false;
		QTest::newRow("words") << "not a url"
		                       << "dc=x" << false << false;
		QTest::newRow("another scheme") << "https://ldap.example.org"
		                                << "dc=x" << false << false;
		QTest::newRow("no host") << "ldap://"
		                         << "dc=x" << false << false;
		QTest::newRow("a bad port") << "ldap://ldap.example.org:abc"
		                            << "dc=x" << false << false;
		QTest::newRow("a bad host") << "ldaps://ldap..example.org"
		                            << "dc=x" << false << false;
		// One bad address spoils the whole list, even when the others are good.
		QTest::newRow("one of two bad") << "ldap://a.example.org b.example.org"
		                                << "dc=x" << false << false;
	}
	void isValidAsksForAnAddressAndABase() {
		QFETCH(QString, url);
		QFETCH(QString, base);
		QFETCH(bool, address);
		QFETCH(bool, valid);
		// Nothing is saved here: both checks work on the values the core holds, before the SDK has
		// seen them.
		auto core = newCore();
		core->setServerUrl(url);
		core->setBaseObject(base);
		QCOMPARE(core->isServerUrlValid(), address);
		QCOMPARE(core->isValid(), valid);
	}

	void theSettingsHearOfASaveBeforeItIsMarkedSaved() {
		auto core = newCore();
		QStringList heard;
		auto settings = App::instance()->getSettings();
		// Both lambdas write to one list, so the list records the order between two signals of two
		// different objects.
		auto a = connect(settings.get(), &SettingsCore::ldapConfigChanged, this, [&] { heard << "ldapConfigChanged"; });
		auto b = connect(core.get(), &LdapCore::savedChanged, this, [&] { heard << "savedChanged"; });
		core->setServerUrl("ldap://order.example.org");
		core->save();
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);
		QCOMPARE(heard, (QStringList{"ldapConfigChanged", "savedChanged"}));
		// A second save without a change: heard again, no savedChanged.
		heard.clear();
		QVERIFY(saveAndWait(core.get()));
		// The empty call returns once the SDK thread has run it, and processEvents() then delivers
		// what was posted back. A late savedChanged would be in the list by now.
		onSdkThread([] {});
		QCoreApplication::processEvents();
		QCOMPARE(heard, QStringList{"ldapConfigChanged"});
		// The second save updates the server the first one added instead of adding another.
		QCOMPARE(sdkServers().size(), 1);
		// The lambdas hold a local list by reference, while the settings object and this test
		// object live on after the function.
		disconnect(a);
		disconnect(b);
	}

	void aRemovalIsHeardAndTheValuesStay() {
		auto core = storedServer();
		QVERIFY(core);
		QSignalSpy configChanged(App::instance()->getSettings().get(), &SettingsCore::ldapConfigChanged);
		core->remove();
		QVERIFY(configChanged.wait(10000));
		QVERIFY(sdkServers().isEmpty());
		// Removal takes the server from the SDK, but the core keeps its values for a view that
		// still shows it.
		QCOMPARE(core->getServerUrl(), QStringLiteral("ldap://stored.example.org"));
	}

	void thePasswordIsNeverReadBack() {
		auto core = storedServer();
		QVERIFY(core);
		QCOMPARE(core->getPassword(), QString());
		// Saved with "": the stored one stays.
		core->setLimit(9);
		QVERIFY(saveAndWait(core.get()));
		// The spaces around the password make it match a whole field of the line. value(0) gives
		// an empty string for an empty list, so a missing server fails the check instead of
		// stopping the program.
		QVERIFY(sdkServers().value(0).contains(" Stored-pw-4471 "));
		// A typed one replaces it, and is not shown once saved.
		core->setPassword("Typed-pw-8823");
		QVERIFY(saveAndWait(core.get()));
		// The typed password is dropped from the core once it is saved, so the saved state has to
		// arrive before the getter is checked.
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);
		QVERIFY(sdkServers().value(0).contains(" Typed-pw-8823 "));
		QCOMPARE(core->getPassword(), QString());
	}

	void anEditDuringASaveStaysUnsaved() {
		auto core = newCore();
		core->setServerUrl("ldap://first");
		core->save();
		core->setServerUrl("ldap://second"); // before the save's answer
		// Made after save(), this spy still sees the signal because the answer needs this thread's
		// event loop, which has not run since.
		QSignalSpy configChanged(App::instance()->getSettings().get(), &SettingsCore::ldapConfigChanged);
		QVERIFY(configChanged.wait(10000));
		// Gives a late "saved" answer time to arrive; without this the check below could pass too
		// early.
		onSdkThread([] {});
		QCoreApplication::processEvents();
		QVERIFY(!core->getSaved());
		QCOMPARE(core->getServerUrl(), QStringLiteral("ldap://second"));
	}

	// A configuration file that refuses the write: the server is in use, the core is not saved and says why;
	// once the file takes writes again, the next save is saved.
	void anUnwritableFileIsReported() {
		// Pending changes are written out while the file still takes them, so the refusal below
		// belongs to this test's own save.
		const QString path = onSdkThread([] {
			sdk()->getConfig()->sync();
			return QString::fromStdString(sdk()->getConfig()->getPath());
		});
		const auto permissions = QFile::permissions(path);
		// The test needs an account that file permissions bind: root may write to a read-only
		// file, and then no failure would come.
		QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
		// A failed QVERIFY returns from the function at once. The destructor still gives the file
		// its permissions back, so later tests can save.
		struct Restore {
			QString path;
			QFile::Permissions permissions;
			~Restore() {
				QFile::setPermissions(path, permissions);
			}
		} restore{path, permissions};
		auto core = newCore();
		core->setServerUrl("ldap://unwritten.example.org");
		core->setBaseObject("dc=unwritten");
		QSignalSpy failed(core.get(), &LdapCore::saveFailed);
		QSignalSpy savedChanged(core.get(), &LdapCore::savedChanged);
		core->save();
		QVERIFY(failed.wait(10000));
		// The signal's first argument is the reason, and it has to carry the system's own message.
		QVERIFY2(failed.first().first().toString().contains("Permission denied"),
		         qPrintable(failed.first().first().toString()));
		QVERIFY(!core->getSaved());
		QCOMPARE(savedChanged.count(), 0);
		QCOMPARE(sdkServers().size(), 1);

		QVERIFY(QFile::setPermissions(path, permissions));
		QVERIFY(saveAndWait(core.get()));
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);
		// Still the one failure from the first attempt, so the second save raised none.
		QCOMPARE(failed.count(), 1);
		QFile file(path);
		QVERIFY(file.open(QIODevice::ReadOnly));
		// Read from the file itself, because the SDK's list held the server even when the write
		// was refused.
		QVERIFY(file.readAll().contains("ldap://unwritten.example.org"));
	}

	void destroyingACoreNeitherSavesNorRemoves() {
		auto core = storedServer();
		QVERIFY(core);
		core->setServerUrl("ldap://never");
		// Drops the last reference with an edit still unsaved. The next two lines run any deferred
		// deletion and then wait for the SDK thread, so a save or removal started by the
		// destructor would show in the checks.
		core.reset();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		onSdkThread([] {});
		QCOMPARE(sdkServers().size(), 1);
		QVERIFY(sdkServers().value(0).startsWith("ldap://stored.example.org "));
	}
};

// Q_OBJECT is used in a .cpp file here, so the generated .moc has to be included after the class.
KV_TEST(LdapCoreTest)
#include "tst_LdapCore.moc"
