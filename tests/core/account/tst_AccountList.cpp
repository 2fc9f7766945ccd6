// The account list and its proxy against the SDK core's real accounts: builds on the SDK thread applied on the UI
// thread, their triggers, the default account, presence re-applied, sorting and filtering, under the model tester.
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/account/AccountList.hpp"
#include "core/account/AccountProxy.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;
using KestrovaEnums::Presence;

namespace {

QStringList rowAddresses(const AccountList &list) {
	QStringList out;
	for (const auto &account : list.getSharedList<AccountCore>())
		out << (account ? account->getIdentityAddress() : QString());
	return out;
}

// The identity address behind a wrapper that the views would own; the wrapper goes.
QString addressOf(AccountGui *gui) {
	std::unique_ptr<AccountGui> owned(gui);
	return owned && owned->getCore() ? owned->getCore()->getIdentityAddress() : QString();
}

QStringList shownAddresses(const AccountProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.getCount(); ++row)
		out << addressOf(qobject_cast<AccountGui *>(proxy.getAt(row).value<QObject *>()));
	return out;
}

// On the SDK thread: accounts with these identities, in this order (named, so that nothing rewrites them).
std::vector<std::shared_ptr<kestrova::Account>> addAccounts(const QStringList &users,
                                                             const QString &domain = "example.org") {
	return onSdk([users, domain] {
		std::vector<std::shared_ptr<kestrova::Account>> accounts;
		for (const auto &user : users)
			accounts.push_back(addAccount(QStringLiteral("\"%1\" <sip:%1@%2>").arg(user, domain).toStdString()));
		CoreModel::instance()->getCore()->iterate();
		return accounts;
	});
}

QString sip(const QString &user, const QString &domain = "example.org") {
	return QStringLiteral("sip:%1@%2").arg(user, domain);
}

} // namespace

class AccountListTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
	}
	void cleanup() {
		onSdk([] { clearAccounts(); });
		QCoreApplication::processEvents();
	}

	void firstBuildFollowsTheCore() {
		auto accounts = addAccounts({"carol", "alice", "bob"});
		onSdk([&] { CoreModel::instance()->getCore()->setDefaultAccount(accounts[1]); });
		deliver();

		// The SDK thread waits while the spies are set: the first build may signal from there at once.
		QSemaphore gate;
		Thread::postToSdk([&gate] { gate.acquire(); });
		auto list = AccountList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy have(list.get(), &AccountList::haveAccountChanged);
		QSignalSpy defaults(list.get(), &AccountList::defaultAccountChanged);
		QSignalSpy initialized(list.get(), &AccountList::initializedChanged);
		QSignalSpy unread(list.get(), &AccountList::unreadNotificationsChanged);
		gate.release();
		QTRY_VERIFY(list->getInitialized());
		QTRY_COMPARE(unread.count(), 1); // an initializing build tells the badge
		deliver();

		QCOMPARE(rowAddresses(*list), (QStringList{sip("carol"), sip("alice"), sip("bob")}));
		QCOMPARE(list->getDefaultAccountCore(), list->getAt<AccountCore>(1));
		QVERIFY(list->getHaveAccount());
		QCOMPARE(have.count(), 1);
		QCOMPARE(defaults.count(), 1);
		QCOMPARE(initialized.count(), 1);
		QCOMPARE(initialized.at(0).at(0).toBool(), true);
		QCOMPARE(addressOf(list->getFirstAccount()), sip("carol"));
		QCOMPARE(addressOf(list->getDefaultAccount()), sip("alice"));

		// A row's unread count reaches the list until the account is removed.
		unread.clear();
		auto carol = list->getAt<AccountCore>(0);
		emit carol->unreadNotificationsChanged(4);
		QCOMPARE(unread.count(), 1);
		emit carol->removed();
		emit carol->unreadNotificationsChanged(5);
		QCOMPARE(unread.count(), 1);
	}

	void withoutAccountsTheListIsInitializedAndEmpty() {
		auto list = AccountList::create();
		QSignalSpy have(list.get(), &AccountList::haveAccountChanged);
		QSignalSpy defaults(list.get(), &AccountList::defaultAccountChanged);
		QTRY_VERIFY(list->getInitialized());
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(have.count(), 0);
		QCOMPARE(defaults.count(), 0);
		QVERIFY(!list->getDefaultAccountCore());
		QCOMPARE(list->getDefaultAccount(), nullptr);
		QCOMPARE(list->getFirstAccount(), nullptr);
		list->resetAllMissedCalls();
		list->resetAllUnreadMessages();

		QSignalSpy initialized(list.get(), &AccountList::initializedChanged);
		list->setInitialized(true);
		list->setInitialized(false);
		list->setInitialized(false);
		QCOMPARE(initialized.count(), 1);
	}

	// Accounts come and go while the model tester watches every change of the rows.
	void addedAndRemovedAccountsRebuildTheRows() {
		auto accounts = addAccounts({"alice"});
		auto list = AccountList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QTRY_VERIFY(list->getInitialized());
		QSignalSpy initialized(list.get(), &AccountList::initializedChanged);
		QSignalSpy updates(list.get(), &AccountList::lUpdate);

		addAccounts({"bob", "carol"});
		QTRY_COMPARE(list->getCount(), 3);
		QVERIFY(!updates.isEmpty());
		QVERIFY(updates.first().at(0).toBool()); // an added account asks for an initializing build
		updates.clear();

		onSdk([&] {
			auto core = CoreModel::instance()->getCore();
			core->removeAccount(accounts[0]);
			core->iterate();
		});
		QTRY_COMPARE(rowAddresses(*list), (QStringList{sip("bob"), sip("carol")}));
		QVERIFY(!updates.isEmpty());
		QCOMPARE(updates.first().at(0).toBool(), false);
		QCOMPARE(initialized.count(), 0);
		QVERIFY(list->getInitialized());

		onSdk([] { clearAccounts(); });
		QTRY_COMPARE(list->getCount(), 0);
		QVERIFY(!list->getHaveAccount());
	}

	// What asks the list for a build: the SDK core's reports, handed to the UI thread.
	void buildTriggers_data() {
		QTest::addColumn<QString>("trigger");
		QTest::addColumn<QList<bool>>("expected");
		QTest::newRow("account added") << "added" << QList<bool>{true};
		QTest::newRow("account removed") << "removed" << QList<bool>{false};
		QTest::newRow("core on") << "on" << QList<bool>{false};
		QTest::newRow("core configuring") << "configuring" << QList<bool>{};
		QTest::newRow("bearer account") << "bearer" << QList<bool>{true};
	}
	void buildTriggers() {
		QFETCH(QString, trigger);
		QFETCH(QList<bool>, expected);
		auto list = AccountList::create();
		QTRY_VERIFY(list->getInitialized());
		QSignalSpy updates(list.get(), &AccountList::lUpdate);
		QSignalSpy initialized(list.get(), &AccountList::initializedChanged);
		onSdk([trigger] {
			auto model = CoreModel::instance();
			auto core = model->getCore();
			if (trigger == "added") emit model->accountAdded(core, nullptr);
			else if (trigger == "removed") emit model->accountRemoved(core, nullptr);
			else if (trigger == "on") emit model->globalStateChanged(core, kestrova::GlobalState::On, "");
			else if (trigger == "configuring")
				emit model->globalStateChanged(core, kestrova::GlobalState::Configuring, "");
			else emit model->bearerAccountAdded();
		});
		QCoreApplication::processEvents(); // the reports reach the list, which asks for its build
		QList<bool> seen;
		for (const auto &update : updates)
			seen << update.at(0).toBool();
		QCOMPARE(seen, expected);
		if (trigger == "bearer") {
			// Cleared first, then set again by the build that follows.
			QTRY_COMPARE(initialized.count(), 2);
			QCOMPARE(initialized.at(0).at(0).toBool(), false);
			QCOMPARE(initialized.at(1).at(0).toBool(), true);
		} else {
			onSdk([] {});
			QCoreApplication::processEvents();
			QCOMPARE(initialized.count(), 0);
		}
	}

	void defaultAccountFollowsTheCore() {
		auto accounts = addAccounts({"alice", "bob"});
		onSdk([&] { CoreModel::instance()->getCore()->setDefaultAccount(accounts[0]); });
		deliver();
		auto list = AccountList::create();
		QTRY_VERIFY(list->getInitialized());
		deliver();
		QCOMPARE(list->getDefaultAccountCore(), list->getAt<AccountCore>(0));
		QSignalSpy defaults(list.get(), &AccountList::defaultAccountChanged);

		onSdk([&] { CoreModel::instance()->getCore()->setDefaultAccount(accounts[1]); });
		QTRY_COMPARE(list->getDefaultAccountCore(), list->getAt<AccountCore>(1));
		QCOMPARE(defaults.count(), 1);

		// Reported again unchanged (a display name was edited): the same row, no signal.
		onSdk([&] { emit CoreModel::instance()->defaultAccountChanged(CoreModel::instance()->getCore(), accounts[1]); });
		QCoreApplication::processEvents();
		QCOMPARE(defaults.count(), 1);

		// No default account at all.
		onSdk([&] { emit CoreModel::instance()->defaultAccountChanged(CoreModel::instance()->getCore(), nullptr); });
		QTRY_VERIFY(list->getDefaultAccountCore().isNull());
		QCOMPARE(defaults.count(), 2);

		// Found by the exact identity text only.
		QCOMPARE(list->findAccountByAddress(sip("bob")), list->getAt<AccountCore>(1));
		QVERIFY(list->findAccountByAddress(sip("Bob")).isNull());
		QVERIFY(list->findAccountByAddress(QString()).isNull());

		// Every build brings new rows: the default account is a new object each time.
		emit list->lUpdate(false);
		QTRY_COMPARE(defaults.count(), 3);
		QCOMPARE(list->getDefaultAccountCore(), list->getAt<AccountCore>(1));
	}

	void explicitPresenceIsPublishedAgainAfterEveryBuild() {
		auto accounts = addAccounts({"alice", "bob"});
		onSdk([&] {
			auto config = CoreModel::instance()->getCore()->getConfig();
			config->setString(ToolModel::configAccountSection(accounts[1]), "explicit_presence", "Busy");
		});
		auto list = AccountList::create();
		QStringList requests;
		QObject context; // goes before the list, which only its deferred deletion ends
		connect(list.get(), &AccountList::modelReset, &context, [&] {
			for (const auto &account : list->getSharedList<AccountCore>())
				connect(account.get(), &AccountCore::lSetPresence, &context,
				        [&requests, address = account->getIdentityAddress()](Presence presence, bool user,
				                                                             bool reset) {
					        requests << QStringLiteral("%1 %2 %3 %4").arg(address).arg(int(presence)).arg(user).arg(reset);
				        });
		});
		const QString expected = QStringLiteral("%1 %2 1 0").arg(sip("bob")).arg(int(Presence::Busy));
		QTRY_VERIFY(list->getInitialized());
		QCOMPARE(requests, QStringList{expected});
		emit list->lUpdate(false);
		QTRY_COMPARE(requests, (QStringList{expected, expected}));
	}

	// A start publishes a presence: the automatic one, then those the user chose, which stay; a later build
	// leaves a presence that is already set alone.
	void presenceAtStart_data() {
		QTest::addColumn<QString>("bobsChoice"); // "explicit_presence" of the second account
		QTest::addColumn<Presence>("published");
		QTest::newRow("automatic") << QString() << Presence::Online;
		QTest::newRow("one chosen") << QStringLiteral("DoNotDisturb") << Presence::DoNotDisturb;
	}
	void presenceAtStart() {
		QFETCH(QString, bobsChoice);
		QFETCH(Presence, published);
		auto accounts = addAccounts({"alice", "bob"});
		auto corePresence = [] {
			return onSdk([] { return ToolModel::corePresenceModelToAppPresence(
				                  CoreModel::instance()->getCore()->getPresenceModel()); });
		};
		onSdk([&] {
			auto core = CoreModel::instance()->getCore();
			core->setPresenceModel(nullptr);
			if (!bobsChoice.isEmpty())
				core->getConfig()->setString(ToolModel::configAccountSection(accounts[1]), "explicit_presence",
				                             bobsChoice.toStdString());
		});
		QCOMPARE(int(corePresence()), int(Presence::Undefined));
		auto list = AccountList::create();
		QTRY_VERIFY(list->getInitialized());
		QTRY_COMPARE(int(corePresence()), int(published));
		QTRY_COMPARE(int(list->getAt<AccountCore>(1)->getPresence()), int(published));
		QTRY_COMPARE(int(list->getAt<AccountCore>(0)->getPresence()), int(Presence::Online));

		onSdk([] {
			CoreModel::instance()->getCore()->setPresenceModel(
			    ToolModel::appPresenceToCorePresenceModel(Presence::Away, QString()));
		});
		emit list->lUpdate(false);
		QTRY_COMPARE(int(list->getAt<AccountCore>(0)->getPresence()), int(Presence::Away));
		deliver();
		onSdk([] {});
		deliver();
		QCOMPARE(int(corePresence()), bobsChoice.isEmpty() ? int(Presence::Away) : int(published));
		onSdk([] { CoreModel::instance()->getCore()->setPresenceModel(nullptr); });
	}

	void dataIsANewWrapperOfTheRow() {
		addAccounts({"alice"});
		auto list = AccountList::create();
		QTRY_COMPARE(list->getCount(), 1);
		const QModelIndex index = list->index(0, 0);
		std::unique_ptr<QObject> first(list->data(index, Qt::DisplayRole).value<QObject *>());
		std::unique_ptr<QObject> second(list->data(index, Qt::DisplayRole).value<QObject *>());
		auto firstGui = qobject_cast<AccountGui *>(first.get());
		auto secondGui = qobject_cast<AccountGui *>(second.get());
		QVERIFY(firstGui && secondGui && firstGui != secondGui);
		QCOMPARE(firstGui->getCore(), list->getAt<AccountCore>(0).get());
		QVERIFY(!list->data(index, Qt::DisplayRole + 1).isValid());
		QVERIFY(!list->data(list->index(1, 0), Qt::DisplayRole).isValid());
		QVERIFY(!list->data(QModelIndex(), Qt::DisplayRole).isValid());
	}

	// Released while its build waits on the SDK thread: the build still runs, nothing else happens.
	void releasedWhileABuildIsPending() {
		addAccounts({"alice"});
		MessageCapture capture;
		QSemaphore gate;
		Thread::postToSdk([&gate] { gate.acquire(); });
		auto list = AccountList::create();
		QPointer<AccountList> watched(list.get());
		list.reset();
		QCoreApplication::processEvents();
		QVERIFY(!watched.isNull()); // the pending build holds it until it ran
		gate.release();
		QTRY_VERIFY(watched.isNull());
		onSdk([] {});
		QCOMPARE(capture.count(QtCriticalMsg), 0);
	}
};

class AccountProxyTest : public QObject {
	Q_OBJECT

	static App *app() {
		return App::instance();
	}

private slots:
	void initTestCase() {
		startCore();
	}
	void init() {
		app()->setAccountList(nullptr);
	}
	void cleanup() {
		app()->setAccountList(nullptr);
		onSdk([] { clearAccounts(); });
		QCoreApplication::processEvents();
	}

	void sortedByIdentityAddress() {
		addAccounts({"carol", "Alice", "bob", "Zed", "alice"});
		AccountProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		QTRY_COMPARE(proxy.getCount(), 5);
		// Code units, case-sensitive: upper case first.
		QCOMPARE(shownAddresses(proxy), (QStringList{sip("Alice"), sip("Zed"), sip("alice"), sip("bob"), sip("carol")}));
	}

	void filterIsLiteralAndCaseInsensitive_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("shown");
		const QStringList all{sip("Alice"), sip("bob"), sip("carol", "other.org")};
		QTest::newRow("empty") << "" << all;
		QTest::newRow("star") << "*" << all;
		QTest::newRow("other case") << "BOB" << QStringList{sip("bob")};
		QTest::newRow("dot is a dot") << "b.b" << QStringList{};
		QTest::newRow("domain") << "example.org" << QStringList{sip("Alice"), sip("bob")};
		QTest::newRow("two stars") << "**" << QStringList{};
		QTest::newRow("pattern signs") << "a(l" << QStringList{};
	}
	void filterIsLiteralAndCaseInsensitive() {
		QFETCH(QString, filter);
		QFETCH(QStringList, shown);
		addAccounts({"carol"}, "other.org");
		addAccounts({"Alice", "bob"});
		AccountProxy proxy;
		QTRY_COMPARE(proxy.getCount(), 3);
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		proxy.setFilterText(filter);
		QCOMPARE(proxy.getFilterText(), filter);
		QCOMPARE(shownAddresses(proxy), shown);
		// The first account is the core's, whatever is shown.
		QCOMPARE(addressOf(proxy.firstAccount()), sip("carol", "other.org"));
	}

	void defaultAccountIsANewWrapperEachRead() {
		auto accounts = addAccounts({"alice", "bob"});
		onSdk([&] { CoreModel::instance()->getCore()->setDefaultAccount(accounts[1]); });
		AccountProxy proxy;
		QTRY_VERIFY(proxy.getIsInitialized());
		QTRY_COMPARE(addressOf(proxy.getDefaultAccount()), sip("bob"));
		std::unique_ptr<AccountGui> first(proxy.getDefaultAccount());
		std::unique_ptr<AccountGui> second(proxy.getDefaultAccount());
		QVERIFY(first.get() != second.get());
		QCOMPARE(first->getCore(), second->getCore());

		// The core itself has no default account any more: a refresh that comes late cannot bring one back.
		QSignalSpy changed(&proxy, &AccountProxy::defaultAccountChanged);
		onSdk([&] { CoreModel::instance()->getCore()->setDefaultAccount(nullptr); });
		QTRY_VERIFY(changed.count() > 0 && !std::unique_ptr<AccountGui>(proxy.getDefaultAccount())->getCore());
		std::unique_ptr<AccountGui> none(proxy.getDefaultAccount());
		QVERIFY(none); // a wrapper, without core
		QCOMPARE(none->getCore(), nullptr);
		QVERIFY(proxy.getHaveAccount());
	}

	void aProxyBeforeTheFirstBuildMakesTheListAndWaitsForIt() {
		MessageCapture capture;
		QVERIFY(!app()->getAccountList());
		AccountProxy first;
		auto list = app()->getAccountList();
		QVERIFY(list);
		QCOMPARE(first.getIsInitialized(), false);
		QSignalSpy initialized(&first, &AccountProxy::initializedChanged);
		QSignalSpy defaults(&first, &AccountProxy::defaultAccountChanged);
		QSignalSpy have(&first, &AccountProxy::haveAccountChanged);
		QTRY_VERIFY(first.getIsInitialized());
		QCOMPARE(initialized.count(), 1);
		QVERIFY(defaults.count() >= 1); // bindings on both are read again
		QVERIFY(have.count() >= 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "AccountProxy initialized"), 1);
		QCOMPARE(first.getHaveAccount(), false);
		QCOMPARE(first.firstAccount(), nullptr);

		// A later proxy shares the list and starts initialized, without a signal.
		AccountProxy second;
		QCOMPARE(app()->getAccountList(), list);
		QVERIFY(second.getIsInitialized());
		QSignalSpy secondInitialized(&second, &AccountProxy::initializedChanged);
		QSignalSpy secondDefaults(&second, &AccountProxy::defaultAccountChanged);
		QSignalSpy secondHave(&second, &AccountProxy::haveAccountChanged);
		QCoreApplication::processEvents();
		QCOMPARE(secondInitialized.count() + secondDefaults.count() + secondHave.count(), 0);
	}

	void proxiesDoNotPileUpOnTheList() {
		AccountProxy keeper;
		auto list = app()->getAccountList();
		for (int i = 0; i < 5; ++i) {
			AccountProxy transient;
			transient.setFilterText("x");
		}
		// Each proxy holds its own inner list; none is left on the shared list.
		QTRY_COMPARE(list->findChildren<SortFilterProxy *>().size(), 0);
		QCOMPARE(keeper.findChildren<SortFilterProxy *>().size(), 1);
	}

	void followsAccountsAddedAndRemoved() {
		AccountProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		QTRY_VERIFY(proxy.getIsInitialized());
		// The previous case's accounts may still be on their way out: start from none, so that the first
		// account is a change the spy sees.
		QTRY_VERIFY(!proxy.getHaveAccount());
		QSignalSpy have(&proxy, &AccountProxy::haveAccountChanged);
		auto accounts = addAccounts({"bob", "alice"});
		QTRY_COMPARE(shownAddresses(proxy), (QStringList{sip("alice"), sip("bob")}));
		QTRY_VERIFY(proxy.getHaveAccount());
		QVERIFY(have.count() >= 1);
		onSdk([&] {
			CoreModel::instance()->getCore()->removeAccount(accounts[1]);
			CoreModel::instance()->getCore()->iterate();
		});
		QTRY_COMPARE(shownAddresses(proxy), QStringList{sip("bob")});
		onSdk([] { clearAccounts(); });
		QTRY_COMPARE(proxy.getCount(), 0);
		QTRY_VERIFY(!proxy.getHaveAccount());
	}
};

KV_TEST(AccountListTest)
KV_TEST(AccountProxyTest)
#include "tst_AccountList.moc"
