// The user's presence through an account: explicit, automatic and reset requests, and what they switch.
#include <QSignalSpy>
#include <QTest>

#include "AccountModelFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
using Presence = KestrovaEnums::Presence;

// Sends presence requests as the user, the application or a reset would, and checks the signal,
// the stored keys and what each presence switches on or off. An explicit request is written to the
// configuration and from then on blocks automatic ones until a reset removes it. The tests read
// those keys from section proxy_0, which works because init() adds one account and cleanup()
// removes it again. The core is shared by the tests, and the restart test replaces it.
class AccountModelPresenceTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;
	std::shared_ptr<AccountModel> mModel;

	// The flags tell three requests apart: true, false is the user's own choice; false, false is
	// an automatic one; false, true goes back to automatic.
	void setPresence(Presence presence, bool userInitiated, bool resetToAuto, const QString &note = QString()) {
		onSdk([&] { mModel->setPresence(presence, userInitiated, resetToAuto, note); });
	}
	std::string config(const char *section, const char *key) {
		return onSdk([&] { return mCore->getConfig()->getString(section, key, "<none>"); });
	}

private slots:
	void initTestCase() {
		mCore = startCore();
		onSdk([] { SettingsModel::create(); });
	}
	void init() {
		// A removed account takes its section with it: each test starts without presence keys.
		mModel = onSdk([] {
			// This key lies in the section "ui" and so stays when the account is removed. Without
			// the line, a row that turned the global setting on would affect the tests after it.
			CoreModel::instance()->getCore()->getConfig()->setInt("ui", "do_not_disturb", 0);
			return makeModel(addAccount("sip:alice@example.org"));
		});
	}
	void cleanup() {
		// Released before the accounts are cleared, so the test doesn't hold on to a model whose
		// account is gone.
		mModel.reset();
		onSdk([] { clearAccounts(); });
	}

	void explicitBusyBlocksAutomaticAwayUntilReset_data() {
		QTest::addColumn<Presence>("resetTo"); // what the account core sends: Busy during a call, else Online
		QTest::newRow("no call") << Presence::Online;
		QTest::newRow("during a call") << Presence::Busy;
	}
	void explicitBusyBlocksAutomaticAwayUntilReset() {
		QFETCH(Presence, resetTo);
		QSignalSpy changed(mModel.get(), &AccountModel::presenceChanged);
		MessageCapture messages;

		// The user's choice: one signal flagged as explicit, and both presence and note written to
		// the account's section.
		setPresence(Presence::Busy, true, false, "In a meeting");
		QCOMPARE(changed.count(), 1);
		QCOMPARE(int(changed.at(0).at(0).value<Presence>()), int(Presence::Busy));
		QCOMPARE(changed.at(0).at(1).toBool(), true);
		QCOMPARE(config("proxy_0", "explicit_presence"), std::string("Busy"));
		QCOMPARE(config("proxy_0", "presence_note"), std::string("In a meeting"));
		QCOMPARE(int(onSdk([this] { return mModel->getPresence(); })), int(Presence::Busy));
		// The note must also reach the presence model the core holds, not just the configuration.
		QCOMPARE(onSdk([this] { return mCore->getPresenceModel()->getNote("")->getContent(); }),
		         std::string("In a meeting"));

		// An automatic request while Busy is explicit: the signal count stays at 1 and the
		// presence stays Busy, with a debug message as the only trace.
		setPresence(Presence::Away, false, false, "In a meeting");
		QCOMPARE(changed.count(), 1);
		QCOMPARE(int(onSdk([this] { return mModel->getPresence(); })), int(Presence::Busy));
		QCOMPARE(messages.countContaining(QtDebugMsg, "[AccountModel]: Ignoring automatic presence update, as user "
		                                              "already set a presence explicitely : Busy"),
		         1);

		// No note is passed, so the default empty one replaces "In a meeting". The reset gets
		// through the block that stopped the Away request and removes the stored presence.
		setPresence(resetTo, false, true);
		QCOMPARE(changed.count(), 2);
		QCOMPARE(int(changed.at(1).at(0).value<Presence>()), int(resetTo));
		// The signal now says that the presence is not the user's choice.
		QCOMPARE(changed.at(1).at(1).toBool(), false);
		QCOMPARE(config("proxy_0", "explicit_presence"), std::string("<none>"));
		QCOMPARE(config("proxy_0", "presence_note"), std::string()); // an empty note is stored empty
		QCOMPARE(onSdk([this] { return mCore->getPresenceModel()->getNote("") == nullptr; }), true);
		QCOMPARE(int(onSdk([this] { return mModel->getPresence(); })), int(resetTo));

		// Automatic again: the application's Away now goes through.
		setPresence(Presence::Away, false, false);
		QCOMPARE(changed.count(), 3);
		QCOMPARE(int(onSdk([this] { return mModel->getPresence(); })), int(Presence::Away));
	}

	void anyExplicitTextBlocksAutomaticRequests() {
		// "Sleeping" names no presence. It is written directly to the configuration to show that
		// the block depends on the key having text, not on that text being a known presence.
		onSdk([this] { mCore->getConfig()->setString("proxy_0", "explicit_presence", "Sleeping"); });
		QSignalSpy changed(mModel.get(), &AccountModel::presenceChanged);
		setPresence(Presence::Online, false, false);
		QCOMPARE(changed.count(), 0);
	}

	void offlineStopsSubscriptions() {
		// Both friend lists are fetched once and kept, so later checks look at the same objects
		// before and after the switch.
		auto lists = onSdk([this] {
			auto first = ToolModel::getAppFriendList();
			auto second = ToolModel::getLdapFriendList();
			return std::make_pair(first, second);
		});
		auto subscribed = [&] {
			return onSdk([&] {
				return QList<bool>{lists.first->subscriptionsEnabled(), lists.second->subscriptionsEnabled()};
			});
		};
		// Going offline turns off the subscriptions of both lists and the notifications too; the
		// Online request below has to bring all of them back.
		setPresence(Presence::Offline, true, false);
		QCOMPARE(subscribed(), (QList<bool>{false, false}));
		QCOMPARE(onSdk([this] { return mModel->getNotificationsAllowed(); }), false);
		setPresence(Presence::Online, true, false);
		QCOMPARE(subscribed(), (QList<bool>{true, true}));
		QCOMPARE(onSdk([this] { return mModel->getNotificationsAllowed(); }), true);
	}

	void notificationsAndRinging_data() {
		QTest::addColumn<Presence>("presence");
		QTest::addColumn<QString>("allowKey"); // set to false in the account's section when not empty
		QTest::addColumn<bool>("globalDnd");
		QTest::addColumn<bool>("notifications");
		QTest::addColumn<int>("disableRinging"); // -1: left as it was (2)
		QTest::newRow("online") << Presence::Online << "" << false << true << 0;
		QTest::newRow("away") << Presence::Away << "" << false << true << 0;
		QTest::newRow("away, not allowed") << Presence::Away << "allow_notifications_in_presence_away" << false
		                                   << false << 0;
		// Busy alone silences nothing: notifications stop only when the account's key for that
		// presence is false.
		QTest::newRow("busy") << Presence::Busy << "" << false << true << 0;
		QTest::newRow("busy, not allowed") << Presence::Busy << "allow_notifications_in_presence_busy" << false
		                                   << false << 0;
		QTest::newRow("do not disturb") << Presence::DoNotDisturb << "" << false << false << 1;
		// With the global setting already on, notifications are off but the ringing key is not
		// touched. The next row shows the same for Online, so the global setting wins over the
		// presence.
		QTest::newRow("do not disturb, global setting on") << Presence::DoNotDisturb << "" << true << false << -1;
		QTest::newRow("online, global setting on") << Presence::Online << "" << true << true << -1;
	}
	void notificationsAndRinging() {
		QFETCH(Presence, presence);
		QFETCH(QString, allowKey);
		QFETCH(bool, globalDnd);
		QFETCH(bool, notifications);
		QFETCH(int, disableRinging);
		onSdk([&] {
			auto config = mCore->getConfig();
			// Written only when the row names a key; the other rows run with the key absent and so
			// test the default.
			if (!allowKey.isEmpty()) config->setBool("proxy_0", allowKey.toStdString(), false);
			config->setInt("ui", "do_not_disturb", globalDnd ? 1 : 0);
			// 2 is neither of the values the rows expect to be written, 0 and 1, so finding it
			// afterwards proves that the key was left alone.
			config->setInt("sound", "disable_ringing", 2);
		});
		QSignalSpy allowed(mModel.get(), &AccountModel::notificationsAllowedChanged);
		setPresence(presence, true, false);
		// The signal comes once in every row, also where notifications were allowed before and
		// still are.
		QCOMPARE(allowed.count(), 1);
		QCOMPARE(allowed.at(0).at(0).toBool(), notifications);
		QCOMPARE(onSdk([this] { return mModel->getNotificationsAllowed(); }), notifications);
		QCOMPARE(onSdk([this] { return mCore->getConfig()->getInt("sound", "disable_ringing", 0); }),
		         disableRinging == -1 ? 2 : disableRinging);
	}

	// Three requests are dropped for three different reasons, each leaving one message. The checks
	// at the end cover all of them together: no signal and no key written.
	void droppedRequestsChangeNothing() {
		QSignalSpy changed(mModel.get(), &AccountModel::presenceChanged);
		MessageCapture messages;
		setPresence(Presence::Undefined, true, false);
		QCOMPARE(messages.countContaining(QtWarningMsg, "[AccountModel]: Unable to set Undefined presence"), 1);

		onSdk([this] { kestrova::sim::setConfiguring(mCore, true); });
		setPresence(Presence::Busy, true, false);
		// Ended before the next check, because a failing QCOMPARE would leave the function with
		// the core still configuring.
		onSdk([this] { kestrova::sim::setConfiguring(mCore, false); });
		QCOMPARE(messages.countContaining(QtWarningMsg, "Unable to set presence this time as core state is not ON"), 1);

		// The last obstacle lies in the account: with publishing disabled, even an explicit
		// request is dropped.
		onSdk([this] {
			auto params = mModel->getAccount()->getParams()->clone();
			params->enablePublish(false);
			mModel->getAccount()->setParams(params);
		});
		setPresence(Presence::Busy, true, false);
		QCOMPARE(messages.countContaining(QtDebugMsg, "cannot set presence as publish is disabled in account params"), 1);
		QCOMPARE(changed.count(), 0);
		QCOMPARE(config("proxy_0", "explicit_presence"), std::string("<none>"));
		QCOMPARE(config("proxy_0", "presence_note"), std::string("<none>"));
	}

	// The explicit presence lives in the configuration file: a new core reads it back and keeps blocking.
	void explicitPresenceSurvivesARestart() {
		setPresence(Presence::DoNotDisturb, true, false, "Back at 3");
		// The model belongs to an account of the old core, so it goes before that core is
		// replaced.
		mModel.reset();
		// Lets the core write its configuration to the file, which the new core then reads.
		onSdk([this] { mCore->iterate(); });
		mCore = startCore();
		// The account is not added again but taken from the list the new core loaded, so its keys
		// can only come from the file.
		mModel = onSdk([] { return makeModel(CoreModel::instance()->getCore()->getAccountList().front()); });
		QCOMPARE(config("proxy_0", "explicit_presence"), std::string("DoNotDisturb"));
		// The stored text has to convert back to the same enum value, or the choice would be lost
		// on reading.
		QCOMPARE(int(KestrovaEnums::presenceFromString(QString::fromStdString(config("proxy_0", "explicit_presence")))),
		         int(Presence::DoNotDisturb));
		QSignalSpy changed(mModel.get(), &AccountModel::presenceChanged);
		// An automatic request on the new core is still blocked, although no explicit request was
		// made since the restart.
		setPresence(Presence::Online, false, false);
		QCOMPARE(changed.count(), 0);
	}
};

// As with any Q_OBJECT class defined in a source file, the .moc include below has to follow the
// class definition.
KV_TEST(AccountModelPresenceTest)
#include "tst_AccountModelPresence.moc"
