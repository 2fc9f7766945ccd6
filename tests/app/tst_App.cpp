// The application object's own state: shared lists, locale, properties, and the click that clears missed calls.
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/account/AccountList.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatList.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "tool/thread/Thread.hpp"

// An account whose counters a test sets directly.
class ScriptedAccount : public AccountCore {
public:
	// Writes the inherited members straight, so no setter runs and no signal goes out: the account
	// holds these values from its first moment, with no SDK account given to it.
	ScriptedAccount(bool isDefault, int missedCalls) {
		mIsDefaultAccount = isDefault;
		mUnreadCallNotifications = missedCalls;
	}
};

// The cases share the one application object that FoundationApp.cpp makes, so a case that installs
// a list or a window takes it out again before it ends.
class AppObjectTest : public QObject {
	Q_OBJECT
	App *app() {
		return App::instance();
	}

	// Sets a new list, the same list again, then clears it; returns the change signals seen at each step.
	template <class List>
	QList<int> exerciseList(void (App::*set)(QSharedPointer<List>), void (App::*changed)()) {
		// One spy covers all three steps, so the counts returned are running totals.
		QSignalSpy spy(app(), changed);
		QList<int> counts;
		auto list = List::create();
		(app()->*set)(list);
		counts << spy.count();
		(app()->*set)(list);
		counts << spy.count();
		(app()->*set)(nullptr);
		counts << spy.count();
		return counts;
	}

private slots:
	void accessPoints() {
		QVERIFY(app());
		QVERIFY(App::getSdkThread());
		QVERIFY(App::getSdkThread()->isRunning());
		QCOMPARE(app()->getClassName(), QStringLiteral("App"));
		QCOMPARE(app()->log().arg("x"), QStringLiteral("[App]: x"));
		QCOMPARE(App::getShortApplicationVersion(), QStringLiteral("6.1.1"));
		// Compared up to the plus sign; what follows it is left open.
		QVERIFY(QCoreApplication::applicationVersion().startsWith(QStringLiteral("6.1.1-pre.25+")));
		QCOMPARE(App::getSdkVersion(), QStringLiteral("5.4.85"));
		QCOMPARE(app()->property("qtVersion").toString(), QString::fromLatin1(qVersion()));
	}

	void listSettersSignalOnlyOnChange() {
		// Traced: the first set gives 1, the same pointer again leaves it at 1, and clearing to
		// null makes 2. A setter that signals without comparing would give 1, 2, 3.
		const QList<int> expected{1, 1, 2};
		QCOMPARE(exerciseList(&App::setAccountList, &App::accountsChanged), expected);
		QCOMPARE(exerciseList(&App::setCallList, &App::callsChanged), expected);
		QCOMPARE(exerciseList(&App::setChatList, &App::chatsChanged), expected);
		QCOMPARE(exerciseList(&App::setCallHistoryList, &App::callHistoryChanged), expected);
		QCOMPARE(exerciseList(&App::setConferenceInfoList, &App::conferenceInfosChanged), expected);
	}

	void listPropertiesFollowTheHeldLists() {
		auto accounts = AccountList::create();
		app()->setAccountList(accounts);
		QCOMPARE(app()->property("accounts").value<AccountList *>(), accounts.get());
		app()->setAccountList(nullptr);
		QCOMPARE(app()->property("accounts").value<AccountList *>(), nullptr);
	}

	void localeSignalsEveryTime() {
		QSignalSpy spy(app(), &App::localeChanged);
		app()->setLocale(QStringLiteral("fr_FR"));
		QCOMPARE(app()->getLocaleAsString(), QStringLiteral("fr_FR"));
		app()->setLocale(QStringLiteral("fr_FR"));
		QCOMPARE(spy.count(), 2);
		// An empty name selects the system's locale. It is a set like the others and takes the
		// total from 2 to 3.
		app()->setLocale(QString());
		QCOMPARE(app()->getLocale().name(), QLocale::system().name());
		QCOMPARE(spy.count(), 3);
	}

	void writablePropertiesSignalOnlyOnChange() {
		QSignalSpy remaining(app(), &App::remainingTimeBeforeOidcTimeoutChanged);
		// setProperty() answers whether the property exists and could be written, not whether it
		// changed, so both calls return true and the signal count alone tells them apart.
		QVERIFY(app()->setProperty("remainingTimeBeforeOidcTimeout", 5000));
		QVERIFY(app()->setProperty("remainingTimeBeforeOidcTimeout", 5000));
		QCOMPARE(remaining.count(), 1);
		QCOMPARE(app()->property("remainingTimeBeforeOidcTimeout").toInt(), 5000);

		QSignalSpy started(app(), &App::coreStartedChanged);
		// Flipping the starting value and flipping it back gives two real changes whichever value
		// it was, and leaves the shared object as found.
		const bool was = app()->getCoreStarted();
		app()->setCoreStarted(was);
		QCOMPARE(started.count(), 0);
		app()->setCoreStarted(!was);
		app()->setCoreStarted(was);
		QCOMPARE(started.count(), 2);
	}

	void currentAccountIsANewWrapperEachRead() {
		app()->setAccountList(nullptr);
		QCOMPARE(app()->getCurrentAccount(), nullptr);
		auto accounts = AccountList::create();
		QTRY_VERIFY(accounts->getInitialized()); // its first build is in: nothing replaces the rows below
		app()->setAccountList(accounts);
		QCOMPARE(app()->getCurrentAccount(), nullptr); // no default account yet
		auto account = QSharedPointer<AccountCore>(new ScriptedAccount(true, 0));
		accounts->add(account);
		accounts->setDefaultAccount(account);
		// Each read returns a wrapper that the caller has to delete, hence the unique_ptr. Two
		// reads give two wrappers around the same core.
		std::unique_ptr<AccountGui> first(app()->getCurrentAccount());
		std::unique_ptr<AccountGui> second(app()->getCurrentAccount());
		QVERIFY(first && second);
		QVERIFY(first.get() != second.get());
		QCOMPARE(first->getCore(), account.get());
		app()->setAccountList(nullptr);
	}

	void pressInTheMainWindowClearsMissedCalls_data() {
		QTest::addColumn<bool>("withList");
		QTest::addColumn<bool>("inMainWindow");
		QTest::addColumn<int>("missedCalls");
		QTest::addColumn<bool>("expectReset");
		QTest::newRow("main window, missed calls") << true << true << 3 << true;
		QTest::newRow("main window, none missed") << true << true << 0 << false;
		QTest::newRow("other window") << true << false << 3 << false;
		QTest::newRow("no account list") << false << true << 3 << false;
	}
	void pressInTheMainWindowClearsMissedCalls() {
		QFETCH(bool, withList);
		QFETCH(bool, inMainWindow);
		QFETCH(int, missedCalls);
		QFETCH(bool, expectReset);
		QQuickWindow mainWindow;
		QQuickWindow otherWindow;
		app()->setMainWindow(&mainWindow);
		auto accounts = AccountList::create();
		QTRY_VERIFY(accounts->getInitialized());
		auto account = QSharedPointer<AccountCore>(new ScriptedAccount(true, missedCalls));
		// A second account with 7 missed calls that is not the default: in the row with none
		// missed, the default account has 0 and no reset may go out on it for the sake of this
		// one.
		accounts->add(QSharedPointer<AccountCore>(new ScriptedAccount(false, 7)));
		accounts->add(account);
		accounts->setDefaultAccount(account);
		app()->setAccountList(withList ? accounts : nullptr);
		QSignalSpy reset(account.get(), &AccountCore::lResetMissedCalls);

		// Delivered to an item of the window, as Qt does: the window is found through the parents.
		QQuickItem *target = (inMainWindow ? mainWindow : otherWindow).contentItem();
		QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
		                  Qt::NoModifier);
		QCoreApplication::sendEvent(target, &press);
		// Compared as yes or no: how often the signal goes out for one press is left open.
		QCOMPARE(reset.count() > 0, expectReset);

		QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
		                    Qt::NoModifier);
		reset.clear();
		QCoreApplication::sendEvent(target, &release);
		QCOMPARE(reset.count(), 0); // only a press counts
		// The windows and the spied account are local to this case, so the shared application lets
		// go of them before they are destroyed.
		app()->setMainWindow(nullptr);
		app()->setAccountList(nullptr);
	}

	void mainWindowReferenceDropsWithTheWindow() {
		QSignalSpy changed(app(), &App::mainWindowChanged);
		auto window = new QQuickWindow();
		app()->setMainWindow(window);
		// Setting the same window twice gives one signal. Deleting it then has to clear the held
		// pointer with no call to setMainWindow().
		app()->setMainWindow(window);
		QCOMPARE(changed.count(), 1);
		delete window;
		QCOMPARE(app()->getMainWindow(), nullptr);
		app()->setMainWindow(nullptr);
	}
};

// tst_App.moc has to be included after the class, because Q_OBJECT sits in a .cpp file and the
// generated code needs the class definition.
KV_TEST(AppObjectTest)
#include "tst_App.moc"
