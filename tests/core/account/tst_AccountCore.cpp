// The account core on the UI thread against real accounts of the SDK core on the SDK thread: what it reads when
// it is built, the links both ways, editing, save and undo, and its teardown.
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/account_params.hh>
#include <kestrova/config.hh>
#include <kestrova/factory.hh>
#include <kestrova/nat_policy.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
using KestrovaEnums::Presence;

namespace {

// On the SDK thread: changes the account's parameters as another part of the program would.
template <class F>
void editParams(const std::shared_ptr<kestrova::Account> &account, F change) {
	auto params = account->getParams()->clone();
	change(*params);
	account->setParams(params);
}

QVariantMap entry(const QString &flag, const QString &text) {
	return QVariantMap{{"flag", flag}, {"text", text}};
}

// The text of the last plan with this calling code, in the SDK's order; there must be more than one.
QString lastPlanWithCode(const std::string &code) {
	QString text;
	int count = 0;
	for (const auto &plan : kestrova::Factory::get()->getDialPlans())
		if (plan->getCountryCallingCode() == code) {
			text = QString::fromStdString(plan->getCountry()) + " | +" + QString::fromStdString(code);
			++count;
		}
	return count > 1 ? text : QString();
}

} // namespace

class AccountCoreTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

	static QSharedPointer<AccountCore> makeCore(const std::shared_ptr<kestrova::Account> &account) {
		return onSdk([&] { return AccountCore::create(account); });
	}
	// Lets the SDK thread run what was posted to it, then lets its answers reach the core (twice: a save
	// completes in two hops).
	static void settle() {
		for (int i = 0; i < 3; ++i) {
			onSdk([] {});
			QCoreApplication::processEvents();
		}
	}
	// Releases a core and lets both threads run its deferred deletions.
	static void release(QSharedPointer<AccountCore> &core) {
		QPointer<AccountCore> watched(core.get());
		core.reset();
		QTRY_VERIFY(watched.isNull());
		settle();
	}

private slots:
	void initTestCase() {
		mCore = startCore();
		onSdk([] {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}
	void cleanup() {
		onSdk([] { clearAccounts(); });
		QCoreApplication::processEvents();
	}

	void builtFromTheAccountOnTheUiThread() {
		auto [first, second] = onSdk([] {
			auto first = addAccount("\"Alice Liddell\" <sip:alice@example.org>");
			auto second = addAccount("sip:bob@example.org", "sip:sip.example.org", false);
			editParams(second, [](kestrova::AccountParams &p) {
				p.setExpires(1200);
				p.setKepaServerUrl("https://kepa.example.org");
				p.setConferenceFactoryAddress(kestrova::Address::parse("sip:conf@example.org"));
				p.setVoicemailAddress(kestrova::Address::parse("sip:vm@example.org"));
			});
			CoreModel::instance()->getCore()->setDefaultAccount(first);
			CoreModel::instance()->getCore()->getConfig()->setInt(ToolModel::configAccountSection(second),
			                                                      "max_presence_note_size", 20);
			return std::make_tuple(first, second);
		});
		auto alice = makeCore(first);
		auto bob = makeCore(second);
		QCOMPARE(alice->thread(), QThread::currentThread());
		QVERIFY(alice->getModel());
		QCOMPARE(onSdk([&] { return alice->getModel()->thread() == QThread::currentThread(); }), true);

		QCOMPARE(alice->getDisplayName(), QString("Alice Liddell"));
		QCOMPARE(alice->getIdentityAddress(), QString("sip:alice@example.org"));
		QVERIFY(!alice->getContactAddress().isEmpty()); // registered
		QCOMPARE(int(alice->getRegistrationState()), int(KestrovaEnums::RegistrationState::Ok));
		QCOMPARE(alice->getIsDefaultAccount(), true);
		QCOMPARE(alice->getTransport(), QString("TCP"));
		QCOMPARE(alice->getPublishEnabled(), true);
		QCOMPARE(alice->getMaxPresenceNoteSize(), 140);

		QCOMPARE(bob->getContactAddress(), QString()); // never registered
		QCOMPARE(bob->getIsDefaultAccount(), false);
		QCOMPARE(bob->getRegisterEnabled(), false);
		QCOMPARE(bob->getTransport(), QString("UDP"));
		QCOMPARE(bob->getRegistrarUri(), QString("sip:sip.example.org"));
		QCOMPARE(bob->getExpire(), 1200);
		QCOMPARE(bob->getKepaServerUrl(), QString("https://kepa.example.org"));
		QCOMPARE(bob->getConferenceFactoryAddress(), QString("sip:conf@example.org"));
		QCOMPARE(bob->getVoicemailAddress(), QString("sip:vm@example.org"));
		QCOMPARE(bob->getMaxPresenceNoteSize(), 20);
		QCOMPARE(bob->getTransports(), (QStringList{"UDP", "TCP", "TLS", "DTLS"}));
		QCOMPARE(bob->getIsSaved(), true);
		QCOMPARE(bob->getDevices(), QVariantList());

		// No policy of its own: a fresh policy's values are shown, and none is given to the account.
		const auto fresh = onSdk([] {
			auto policy = CoreModel::instance()->getCore()->createNatPolicy();
			return std::make_pair(Utils::fromSdkString(policy->getStunServer()), policy->iceEnabled());
		});
		QCOMPARE(bob->getStunServer(), fresh.first);
		QCOMPARE(bob->getIceEnabled(), fresh.second);
		QCOMPARE(onSdk([&] { return second->getParams()->getNatPolicy() == nullptr; }), true);

		// The connection settings are one value: an edit changes it, an undo brings back the model's.
		const AccountCore::ConnectionSettings stored = alice->getConnectionSettings();
		alice->setStunServer("stun.example.org");
		QCOMPARE(alice->getConnectionSettings().stunServer, QString("stun.example.org"));
		QVERIFY(!(alice->getConnectionSettings() == stored));
		alice->undo();
		settle();
		QVERIFY(alice->getConnectionSettings() == stored);

		// A core without a model saves and undoes nothing.
		struct Unlinked : AccountCore {};
		Unlinked unlinked;
		QVERIFY(!unlinked.getModel());
		QSignalSpy nothing(&unlinked, &AccountCore::isSavedChanged);
		unlinked.save();
		unlinked.undo();
		QCoreApplication::processEvents();
		QCOMPARE(nothing.count(), 0);
		release(alice);
		release(bob);
	}

	// The name shown is the one the SDK account carries afterwards, so that every view agrees on it.
	void aDerivedDisplayNameIsWrittenIntoTheAccount() {
		auto account = onSdk([] { return addAccount("sip:carol@example.org"); });
		auto before = onSdk([&] { return account->getParams(); });
		auto core = makeCore(account);
		QCOMPARE(core->getDisplayName(), QString("carol"));
		QCOMPARE(onSdk([&] { return Utils::fromSdkString(account->getParams()->getIdentityAddress()->getDisplayName()); }),
		         QString("carol"));
		QVERIFY(onSdk([&] { return account->getParams(); }) != before);

		// A named account is left as it is.
		auto named = onSdk([] { return addAccount("\"Dan\" <sip:dan@example.org>"); });
		auto params = onSdk([&] { return named->getParams(); });
		auto dan = makeCore(named);
		QCOMPARE(dan->getDisplayName(), QString("Dan"));
		QVERIFY(onSdk([&] { return named->getParams(); }) == params);
		release(core);
		release(dan);
	}

	void dialPlansAndTheSelectedOne_data() {
		QTest::addColumn<QString>("prefix");
		QTest::addColumn<QString>("selected");
		QTest::newRow("none") << "" << " ";
		QTest::newRow("one country") << "33" << "France | +33";
		// Several countries share it (Canada, the United States, ...): the last one in the SDK's order wins.
		QTest::newRow("shared code") << "1" << lastPlanWithCode("1");
		QTest::newRow("unknown code") << "999" << " ";
	}
	void dialPlansAndTheSelectedOne() {
		QFETCH(QString, prefix);
		QFETCH(QString, selected);
		auto account = onSdk([&] {
			auto account = addAccount("sip:erin@example.org");
			editParams(account, [&](kestrova::AccountParams &p) { p.setInternationalPrefix(prefix.toStdString()); });
			return account;
		});
		auto core = makeCore(account);
		const QVariantList plans = core->getDialPlans();
		QCOMPARE(plans.size(), int(kestrova::Factory::get()->getDialPlans().size()) + 1);
		QCOMPARE(plans.first().toMap(), entry("", " "));
		const auto first = kestrova::Factory::get()->getDialPlans().front();
		QCOMPARE(plans.at(1).toMap(),
		         entry(QString::fromStdString(first->getFlag()), QString::fromStdString(first->getCountry()) + " | +" +
		                                                             QString::fromStdString(first->getCountryCallingCode())));
		QCOMPARE(core->getDialPlan().value("text").toString(), selected);
		QCOMPARE(core->getDialPlanIndex(core->getDialPlan()) >= 0, true);
		release(core);
	}

	// The list has the empty choice in front, the SDK's list has not: positions differ by one both ways.
	void aDialPlanChoiceCrossesTheOffsetBothWays() {
		auto account = onSdk([] { return addAccount("sip:erin@example.org"); });
		auto core = makeCore(account);
		const QVariantList plans = core->getDialPlans();
		const auto sdkPlans = kestrova::Factory::get()->getDialPlans();
		auto prefix = [&] { return onSdk([&] { return account->getParams()->getInternationalPrefix(); }); };
		QSignalSpy changed(core.get(), &AccountCore::dialPlanChanged);

		// Entry 3 of the list is SDK plan 2.
		QVERIFY(core->setProperty("dialPlan", plans.at(3)));
		QCOMPARE(core->getDialPlan(), plans.first().toMap()); // not before the model answers
		settle();
		QCOMPARE(prefix(), (*std::next(sdkPlans.begin(), 2))->getCountryCallingCode());
		QCOMPARE(core->getDialPlan(), plans.at(3).toMap());
		QCOMPARE(changed.count(), 1);

		// The model's own report of plan 4 shows entry 5; -1 shows the empty entry.
		onSdk([&] { emit core->getModel()->dialPlanChanged(4); });
		settle();
		QCOMPARE(core->getDialPlan(), plans.at(5).toMap());

		core->setDialPlan(plans.first().toMap());
		settle();
		QCOMPARE(prefix(), std::string());
		QCOMPARE(core->getDialPlan(), plans.first().toMap());

		// Neither a map that is no entry nor a position out of the list reaches anything.
		MessageCapture messages;
		core->setDialPlan(entry("?", "Atlantis | +999"));
		onSdk([&] { emit core->getModel()->dialPlanChanged(int(sdkPlans.size())); });
		settle();
		QCOMPARE(prefix(), std::string());
		QCOMPARE(core->getDialPlan(), plans.first().toMap());
		QCOMPARE(messages.count(QtWarningMsg), 2);
		release(core);
	}

	// Each report of the account's registration is announced, also the same state again.
	void registrationReportsReachTheCore() {
		auto account = onSdk([] { return addAccount("sip:fay@example.org"); });
		auto core = makeCore(account);
		QSignalSpy spy(core.get(), &AccountCore::registrationStateChanged);
		onSdk([&] { kestrova::sim::setRegistrationState(account, kestrova::RegistrationState::Failed); });
		settle();
		onSdk([&] {
			emit core->getModel()->registrationStateChanged(account, kestrova::RegistrationState::Failed, "again");
		});
		settle();
		QCOMPARE(spy.count(), 2);
		QCOMPARE(spy.at(1).at(0).toString(), QString("again"));
		QCOMPARE(int(core->getRegistrationState()), int(KestrovaEnums::RegistrationState::Failed));
		release(core);
	}

	void presenceRequestsAndReports() {
		auto account = onSdk([] { return addAccount("sip:gus@example.org"); });
		auto core = makeCore(account);
		QSignalSpy requests(core.get(), &AccountCore::lSetPresence);
		QSignalSpy changed(core.get(), &AccountCore::presenceChanged);
		const Presence before = core->getPresence();

		QVERIFY(core->setProperty("presence", QVariant::fromValue(Presence::DoNotDisturb)));
		QCOMPARE(requests.count(), 1);
		QCOMPARE(requests.at(0), (QVariantList{QVariant::fromValue(Presence::DoNotDisturb), true, false}));
		QCOMPARE(int(core->getPresence()), int(before));
		QCOMPARE(changed.count(), 0);
		settle();
		QCOMPARE(int(core->getPresence()), int(Presence::DoNotDisturb));
		QCOMPARE(int(core->getExplicitPresence()), int(Presence::DoNotDisturb));
		QCOMPARE(changed.count(), 1);

		// The note goes with the request that the note itself makes.
		core->setPresenceNote("At the dentist");
		QCOMPARE(requests.count(), 2);
		QCOMPARE(requests.at(1), (QVariantList{QVariant::fromValue(Presence::DoNotDisturb), true, false}));
		settle();
		const std::string section = onSdk([&] { return ToolModel::configAccountSection(account); });
		QCOMPARE(onSdk([&] { return mCore->getConfig()->getString(section, "presence_note", ""); }),
		         std::string("At the dentist"));

		// Back to automatic: no call, so Online, and no longer explicit.
		core->resetToAutomaticPresence();
		settle();
		QCOMPARE(int(core->getPresence()), int(Presence::Online));
		QCOMPARE(int(core->getExplicitPresence()), int(Presence::Undefined));
		QCOMPARE(onSdk([&] { return mCore->getConfig()->getString(section, "explicit_presence", "none"); }),
		         std::string("none"));

		// A report is announced even when nothing changed.
		onSdk([&] { emit core->getModel()->presenceChanged(Presence::Online, false); });
		settle();
		QCOMPARE(changed.count(), 4);
		release(core);
	}

	void unreadCountsAreAnnouncedInOrderAndOnlyOnChange() {
		auto account = onSdk([] { return addAccount("sip:hal@example.org"); });
		auto core = makeCore(account);
		QList<QPair<QString, int>> seen;
		connect(core.get(), &AccountCore::unreadNotificationsChanged, this, [&](int n) { seen.append({"all", n}); });
		connect(core.get(), &AccountCore::unreadCallNotificationsChanged, this,
		        [&](int n) { seen.append({"calls", n}); });
		connect(core.get(), &AccountCore::unreadMessageNotificationsChanged, this,
		        [&](int n) { seen.append({"messages", n}); });
		onSdk([&] { emit core->getModel()->unreadNotificationsChanged(3, 2); });
		settle();
		QCOMPARE(seen, (QList<QPair<QString, int>>{{"all", 5}, {"calls", 2}, {"messages", 3}}));
		onSdk([&] { emit core->getModel()->unreadNotificationsChanged(3, 2); });
		settle();
		QCOMPARE(seen.size(), 3);

		// A message read anywhere makes every core ask its account again.
		onSdk([&] { emit CoreModel::instance()->messageReadInChatRoom(nullptr); });
		settle();
		QCOMPARE(core->getUnreadNotifications(), 0);
		QCOMPARE(core->getUnreadCallNotifications(), 0);
		QCOMPARE(core->getUnreadMessageNotifications(), 0);
		disconnect(core.get(), nullptr, this, nullptr);
		release(core);
	}

	// Each missed call counts, the second and third too; a call answered elsewhere or declined does not.
	void everyMissedCallCounts() {
		auto account = onSdk([] {
			auto made = addAccount("sip:mia@example.org");
			CoreModel::instance()->getCore()->setDefaultAccount(made);
			return made;
		});
		auto core = makeCore(account);
		QList<int> seen;
		connect(core.get(), &AccountCore::unreadCallNotificationsChanged, this, [&](int n) { seen.append(n); });
		auto miss = [](kestrova::Call::Status status) {
			onSdk([status] {
				auto sdk = CoreModel::instance()->getCore();
				auto call = kestrova::sim::receiveCall(sdk, "sip:caller@example.org");
				kestrova::sim::endCall(sdk, call, status);
			});
		};
		for (int i = 1; i <= 3; ++i) {
			miss(kestrova::Call::Status::Missed);
			QTRY_COMPARE(core->getUnreadCallNotifications(), i);
		}
		miss(kestrova::Call::Status::Declined);
		settle();
		QCOMPARE(core->getUnreadCallNotifications(), 3);
		QCOMPARE(seen, (QList<int>{1, 2, 3}));
		disconnect(core.get(), nullptr, this, nullptr);
		emit core->lResetMissedCalls();
		QTRY_COMPARE(core->getUnreadCallNotifications(), 0);
		miss(kestrova::Call::Status::Missed);
		QTRY_COMPARE(core->getUnreadCallNotifications(), 1);
		release(core);
	}

	// Requests about the account's counters and standing, and the account's own news, through both threads.
	void requestsAndRelaysOfTheAccount() {
		auto [first, second, room] = onSdk([this] {
			auto first = addAccount("sip:rex@example.org");
			auto second = addAccount("sip:sue@example.org");
			mCore->setDefaultAccount(first);
			auto room = kestrova::sim::createChatRoom(mCore, "sip:tom@example.org");
			kestrova::sim::createChatMessage(room, "one", false);
			kestrova::sim::createChatMessage(room, "two", false);
			auto call = kestrova::sim::receiveCall(mCore, "sip:uma@example.org");
			kestrova::sim::endCall(mCore, call, kestrova::Call::Status::Missed);
			mCore->iterate();
			return std::make_tuple(first, second, room);
		});
		auto rex = makeCore(first);
		auto sue = makeCore(second);
		QCOMPARE(rex->getUnreadNotifications(), 3); // read at construction; the parts wait for a report
		QCOMPARE(rex->getUnreadCallNotifications(), 0);

		emit rex->lRefreshNotifications();
		settle();
		QCOMPARE(rex->getUnreadMessageNotifications(), 2);
		QCOMPARE(rex->getUnreadCallNotifications(), 1);
		emit rex->lResetMissedCalls();
		settle();
		QCOMPARE(rex->getUnreadCallNotifications(), 0);
		QCOMPARE(rex->getUnreadNotifications(), 2);
		emit rex->lResetUnreadMessages();
		settle();
		QCOMPARE(onSdk([&] { return first->getUnreadChatMessageCount(); }), 0);

		// The default account moves: both cores hear of it from their models.
		QSignalSpy rexDefault(rex.get(), &AccountCore::defaultAccountChanged);
		QSignalSpy sueDefault(sue.get(), &AccountCore::defaultAccountChanged);
		emit sue->lSetDefaultAccount();
		settle();
		onSdk([this] { mCore->iterate(); }); // the core's callbacks come from its iteration
		settle();
		QCOMPARE(onSdk([this] { return mCore->getDefaultAccount(); }), second);
		QCOMPARE(sue->getIsDefaultAccount(), true);
		QCOMPARE(rex->getIsDefaultAccount(), false);
		QCOMPARE(sueDefault.count(), 1);
		QCOMPARE(rexDefault.count(), 1);

		// Voicemail news are announced each time, also unchanged.
		QSignalSpy voicemail(sue.get(), &AccountCore::voicemailCountChanged);
		QSignalSpy mwi(sue.get(), &AccountCore::showMwiChanged);
		QSignalSpy meetings(sue.get(), &AccountCore::conferenceInformationUpdated);
		for (int i = 0; i < 2; ++i)
			onSdk([&] {
				kestrova::sim::notifyMessageWaiting(second, true, {{4, 0, 0, 0}});
				kestrova::sim::updateConferenceInformation(second, {});
				mCore->iterate();
			});
		settle();
		QCOMPARE(voicemail.count(), 2);
		QCOMPARE(mwi.count(), 2);
		QCOMPARE(meetings.count(), 2);
		QCOMPARE(sue->getVoicemailCount(), 4);
		QCOMPARE(sue->getShowMwi(), true);

		QSignalSpy removed(sue.get(), &AccountCore::removed);
		sue->removeAccount();
		for (int i = 0; i < 5 && removed.isEmpty(); ++i) {
			onSdk([this] { mCore->iterate(); });
			settle();
		}
		QCOMPARE(removed.count(), 1);
		QCOMPARE(onSdk([this] { return mCore->getAccountList().size(); }), size_t(1));
		release(rex);
		release(sue);
	}

	// Connection settings stay on the core until saved; a save writes them, then shows what the account holds.
	void editingAndUndo() {
		auto account = onSdk([] { return addAccount("sip:ida@example.org"); });
		auto core = makeCore(account);
		QSignalSpy saved(core.get(), &AccountCore::isSavedChanged);
		QSignalSpy expire(core.get(), &AccountCore::expireChanged);
		const int before = core->getExpire();

		core->setExpire(before);
		QCOMPARE(expire.count(), 0);
		QCOMPARE(saved.count(), 0);
		core->setExpire(before + 60);
		core->setKepaServerUrl("https://kepa.example.org");
		QCOMPARE(expire.count(), 1);
		QCOMPARE(saved.count(), 1);
		QCOMPARE(core->getIsSaved(), false);
		settle();
		QCOMPARE(onSdk([&] { return account->getParams()->getExpires(); }), before);

		core->undo();
		settle();
		QCOMPARE(core->getExpire(), before);
		QCOMPARE(core->getKepaServerUrl(), QString());
		QCOMPARE(expire.count(), 2);
		// Back to what the account holds: nothing left to save, and nothing saved either.
		QCOMPARE(core->getIsSaved(), true);

		QSignalSpy written(core.get(), &AccountCore::saved);
		QCOMPARE(written.count(), 0);
		core->setExpire(before + 120);
		core->save();
		QCOMPARE(core->getIsSaved(), false);
		settle();
		QCOMPARE(core->getIsSaved(), true);
		QCOMPARE(written.count(), 1);
		QCOMPARE(onSdk([&] { return account->getParams()->getExpires(); }), before + 120);
		QCOMPARE(core->getExpire(), before + 120);
		release(core);
	}

	void savingTheTransport_data() {
		QTest::addColumn<QString>("written");
		QTest::addColumn<int>("sdkTransport");
		QTest::addColumn<QString>("shown");
		QTest::newRow("tls") << "tls" << int(kestrova::TransportType::Tls) << "TLS";
		QTest::newRow("DTLS") << "DTLS" << int(kestrova::TransportType::Dtls) << "DTLS";
		QTest::newRow("unknown") << "pigeon" << int(kestrova::TransportType::Udp) << "UDP";
	}
	void savingTheTransport() {
		QFETCH(QString, written);
		QFETCH(int, sdkTransport);
		QFETCH(QString, shown);
		auto account = onSdk([] { return addAccount("sip:jan@example.org"); });
		auto core = makeCore(account);
		core->setTransport(written);
		core->save();
		settle();
		QCOMPARE(onSdk([&] { return int(account->getParams()->getServerAddress()->getTransport()); }), sdkTransport);
		QCOMPARE(core->getTransport(), shown);
		QCOMPARE(core->getIsSaved(), true);
		release(core);
	}

	// Two cores of one account, as a list built again while a view still edits the older one holds: a save
	// through one is shown by the other, unless the other holds edits of its own.
	void aSaveThroughAnotherCoreOfTheAccount() {
		auto account = onSdk([] { return addAccount("sip:joy@example.org"); });
		auto edited = makeCore(account);
		auto shown = makeCore(account);
		edited->setVoicemailAddress("sip:voicemail@example.org");
		edited->save();
		settle();
		QCOMPARE(edited->getIsSaved(), true);
		QTRY_COMPARE(shown->getVoicemailAddress(), QString("sip:voicemail@example.org"));
		QCOMPARE(shown->getIsSaved(), true);

		shown->setExpire(shown->getExpire() + 60);
		const int kept = shown->getExpire();
		edited->setVoicemailAddress("sip:other@example.org");
		edited->save();
		settle();
		QTest::qWait(100);
		QCOMPARE(shown->getExpire(), kept);
		QCOMPARE(shown->getIsSaved(), false);
		release(edited);
		release(shown);
	}

	// A save writes the transport chosen on its own and the registrar text only when that was edited: a
	// transport-only edit is not undone by the text shown before it, and a typed transport is kept.
	void savingTheRegistrarTextAndTheTransport() {
		auto account = onSdk([] { return addAccount("sip:jon@example.org"); });
		auto core = makeCore(account);
		auto stored = [&] {
			return onSdk([&] { return account->getParams()->getServerAddress()->asStringUriOnly(); });
		};
		core->setTransport("tls");
		core->save();
		settle();
		QCOMPARE(stored(), std::string("sip:sip.example.org;transport=tls"));
		QCOMPARE(core->getRegistrarUri(), QString("sip:sip.example.org;transport=tls"));
		core->setRegistrarUri("sip:sip.example.org;transport=tcp");
		core->save();
		settle();
		QCOMPARE(stored(), std::string("sip:sip.example.org;transport=tcp"));
		QCOMPARE(core->getTransport(), QString("TCP"));
		QCOMPARE(core->getRegistrarUri(), QString("sip:sip.example.org;transport=tcp"));
		QCOMPARE(core->getIsSaved(), true);
		release(core);
	}

	// A refused value is reported once and the save is no save: the account keeps all it had, the edits stay,
	// unsaved, until corrected or undone, and an undo shows what the account holds.
	void aRefusedRegistrarIsReportedOnceAndLeavesTheEditsUnsaved() {
		auto account = onSdk([] { return addAccount("sip:kim@example.org"); });
		auto core = makeCore(account);
		QStringList events;
		connect(core.get(), &AccountCore::setValueFailed, this, [&](const QString &e) { events << "failed: " + e; });
		connect(core.get(), &AccountCore::isSavedChanged, this,
		        [&] { events << QStringLiteral("saved %1").arg(core->getIsSaved()); });
		connect(core.get(), &AccountCore::registrarUriChanged, this, [&] { events << "registrar " + core->getRegistrarUri(); });

		core->setRegistrarUri("sip:bad host");
		QCOMPARE(events, (QStringList{"registrar sip:bad host", "saved 0"}));
		events.clear();
		core->setExpire(core->getExpire() + 60);
		const int expire = core->getExpire();
		core->save();
		settle();
		const QString real = onSdk([&] { return core->getModel()->getRegistrarUri(); });
		QCOMPARE(real, QString("sip:sip.example.org;transport=tcp"));
		QVERIFY2(events.filter("failed").size() == 1, qPrintable(events.join(" / ")));
		QCOMPARE(events.filter("failed").first(),
		         QString("failed: Unable to set server address, failed creating address from sip:bad host"));
		QVERIFY2(events.filter("saved 1").isEmpty(), qPrintable(events.join(" / ")));
		QCOMPARE(core->getIsSaved(), false);
		QCOMPARE(core->getRegistrarUri(), QString("sip:bad host"));
		// All or nothing: the expiry the account took for a while is back to what it was, the core keeps the edit.
		QCOMPARE(onSdk([&] { return account->getParams()->getExpires(); }), expire - 60);
		QCOMPARE(core->getExpire(), expire);

		core->undo();
		settle();
		QCOMPARE(core->getRegistrarUri(), real);
		QCOMPARE(core->getIsSaved(), true);
		disconnect(core.get(), nullptr, this, nullptr);
		release(core);
	}

	// Parameters the account refuses as a whole: each value is reported, the core stays unsaved with its edit,
	// and the next save once the account takes them is a save.
	void refusedParametersLeaveTheCoreUnsavedUntilTaken() {
		auto account = onSdk([] { return addAccount("sip:lea@example.org"); });
		auto core = makeCore(account);
		core->setStunServer("stun.example.org");
		onSdk([&] { kestrova::sim::refuseAccountParams(account, true); });
		QSignalSpy failed(core.get(), &AccountCore::setValueFailed);
		core->save();
		settle();
		onSdk([&] { kestrova::sim::refuseAccountParams(account, false); });
		int stunReports = 0;
		for (const auto &args : failed)
			stunReports += args.at(0).toString().contains("stun.example.org");
		QCOMPARE(stunReports, 1);
		QCOMPARE(core->getStunServer(), QString("stun.example.org"));
		QCOMPARE(core->getIsSaved(), false);

		core->save();
		settle();
		QCOMPARE(core->getIsSaved(), true);
		QCOMPARE(onSdk([&] { return Utils::fromSdkString(account->getParams()->getNatPolicy()->getStunServer()); }),
		         QString("stun.example.org"));
		release(core);
	}

	// The parameters live in the configuration file: a save that cannot write it says why and stays unsaved;
	// once the file can be written, the save is one.
	void aSaveWhoseFileIsNotWrittenStaysUnsaved() {
		auto account = onSdk([] { return addAccount("sip:mia@example.org"); });
		auto core = makeCore(account);
		const QString path =
		    onSdk([] { return QString::fromStdString(CoreModel::instance()->getCore()->getConfig()->getPath()); });
		QVERIFY(!path.isEmpty());
		// A write still pending from the account's creation would replace the file, and its mode with it, between
		// the change of mode and the save: written first.
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getConfig()->sync(); }), 0);
		const auto mode = QFile::permissions(path);
		QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
		QSignalSpy failed(core.get(), &AccountCore::setValueFailed);
		core->setExpire(core->getExpire() + 30);
		core->save();
		// The refusal comes back from the SDK thread; the file stays read-only until it has.
		QTRY_COMPARE(failed.count(), 1);
		settle();
		QFile::setPermissions(path, mode);
		QCOMPARE(failed.count(), 1);
		QCOMPARE(onSdk([&] { return account->getParams()->getExpires(); }), core->getExpire() - 30);
		QVERIFY2(failed.at(0).at(0).toString().contains(path), qPrintable(failed.at(0).at(0).toString()));
		QCOMPARE(core->getIsSaved(), false);

		core->save();
		QTRY_COMPARE(core->getIsSaved(), true);
		settle();
		QCOMPARE(failed.count(), 1);
		release(core);
	}

	// The meetings feature follows the default account's meeting server, whoever reports it.
	void theDefaultAccountsMeetingServerSwitchesMeetings() {
		auto [first, second] = onSdk([] {
			auto first = addAccount("sip:max@example.org");
			auto second = addAccount("sip:ned@example.org");
			CoreModel::instance()->getCore()->setDefaultAccount(first);
			// The core reports default-account changes when it iterates: let them all out before the cores exist.
			CoreModel::instance()->getCore()->iterate();
			return std::make_tuple(first, second);
		});
		settle();
		auto mine = makeCore(first);
		auto other = makeCore(second);
		auto disabled = [] { return onSdk([] { return SettingsModel::instance()->getDisableMeetingsFeature(); }); };
		onSdk([] { SettingsModel::instance()->setDisableMeetingsFeature(false); });
		other->onAudioVideoConferenceFactoryAddressChanged(QString());
		settle();
		QCOMPARE(disabled(), false);
		mine->onAudioVideoConferenceFactoryAddressChanged(QString());
		settle();
		QCOMPARE(disabled(), true);
		mine->setAudioVideoConferenceFactoryAddress("sip:meet@example.org");
		mine->save();
		settle();
		QCOMPARE(disabled(), false);
		release(mine);
		release(other);
	}

	// Cores come and go with saves in flight; every one of them is freed, with no report of a leftover end.
	void createSaveDestroyLoopIsClean() {
		auto account = onSdk([] { return addAccount("sip:olive@example.org"); });
		MessageCapture messages;
		QList<QPointer<AccountCore>> watched;
		std::vector<std::weak_ptr<AccountModel>> models;
		for (int i = 0; i < 20; ++i) {
			auto core = makeCore(account);
			watched << core.get();
			models.push_back(core->getModel());
			core->setExpire(600 + i);
			core->save();
			if (i % 2) settle(); // half of them complete before the release, half while released
			emit core->lRefreshNotifications();
			core.reset();
		}
		QTRY_VERIFY(std::all_of(watched.begin(), watched.end(), [](const QPointer<AccountCore> &c) { return c.isNull(); }));
		// The reports would come 1 s after a connection went with an end still held.
		for (int i = 0; i < 15; ++i) {
			settle();
			QTest::qWait(100);
		}
		QVERIFY(std::all_of(models.begin(), models.end(), [](const auto &m) { return m.expired(); }));
		QCOMPARE(messages.countContaining(QtCriticalMsg, "Destroyed 1s ago"), 0);
		QCOMPARE(messages.countContaining(QtWarningMsg, "too much unlocking"), 0);
		QCOMPARE(onSdk([&] { return account->getParams()->getExpires(); }), 619);
	}
};

KV_TEST(AccountCoreTest)

// An account core whose registration state a test reports directly.
class ShownAccount : public AccountCore {
public:
	ShownAccount() = default;
};

// What the views show of the registration and the presence, with the application's style and translations.
class AccountCoreDisplayTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(App::instance()->getMainWindow());
	}

	void registrationState_data() {
		QTest::addColumn<int>("state");
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("explained");
		QTest::addColumn<QString>("colour");
		QTest::addColumn<QString>("icon");
		const QString disabled = "Account disabled, you will not receive calls or messages.";
		QTest::newRow("None") << 0 << "Disabled" << disabled << "warning_600" << "registrationDeactivated";
		QTest::newRow("Progress") << 1 << "Connecting…" << " " << "main2_500_main" << "registrationProgress";
		QTest::newRow("Ok") << 2 << "Connected" << "You are online and reachable." << "success_500_main" << "";
		QTest::newRow("Cleared") << 3 << "Disabled" << disabled << "warning_600" << "registrationDeactivated";
		QTest::newRow("Failed") << 4 << "Error" << "Connection error, check your settings." << "danger_500_main"
		                        << "registrationError";
		QTest::newRow("Refreshing") << 5 << "Refreshing…" << " " << "main2_500_main" << "registrationProgress";
		QTest::newRow("unknown") << 9 << " " << " " << "" << "";
	}
	void registrationState() {
		QFETCH(int, state);
		QFETCH(QString, text);
		QFETCH(QString, explained);
		QFETCH(QString, colour);
		QFETCH(QString, icon);
		ShownAccount account;
		QSignalSpy spy(&account, &AccountCore::registrationStateChanged);
		account.onRegistrationStateChanged(nullptr, kestrova::RegistrationState(state), "why");
		QCOMPARE(spy.count(), 1);
		QCOMPARE(spy.at(0).at(0).toString(), QString("why"));
		QCOMPARE(account.property("humaneReadableRegistrationState").toString(), text);
		QCOMPARE(account.property("humaneReadableRegistrationStateExplained").toString(), explained);
		const QColor shown = account.property("registrationColor").value<QColor>();
		if (colour.isEmpty()) {
			QVERIFY(!shown.isValid());
		} else {
			QVERIFY(shown.isValid());
			QCOMPARE(shown, Utils::getDefaultStyleColor(colour));
		}
		const QUrl shownIcon = account.property("registrationIcon").toUrl();
		if (icon.isEmpty()) {
			QVERIFY(shownIcon.isEmpty());
		} else {
			QVERIFY(!shownIcon.isEmpty());
			QCOMPARE(shownIcon, Utils::getIconPath(icon));
		}
	}

	// A reported presence changes the three derived values together, announced once.
	void presenceDisplayFollowsTheModel() {
		auto account = onSdk([] { return addAccount("sip:pia@example.org"); });
		auto core = onSdk([&] { return AccountCore::create(account); });
		QSignalSpy changed(core.get(), &AccountCore::presenceChanged);
		onSdk([&] { emit core->getModel()->presenceChanged(Presence::DoNotDisturb, true); });
		QTRY_COMPARE(changed.count(), 1);
		QVERIFY(core->getPresenceColor().isValid());
		QCOMPARE(core->getPresenceColor(), Utils::getPresenceColor(Presence::DoNotDisturb));
		QCOMPARE(core->getPresenceIcon(), Utils::getIconPath("presenceDoNotDisturb"));
		QCOMPARE(core->getPresenceStatus(), QString("Do not disturb"));
		QPointer<AccountCore> watched(core.get());
		core.reset();
		QTRY_VERIFY(watched.isNull());
		onSdk([] { clearAccounts(); });
	}

	// The handle lives where QML does, whichever thread made it, and keeps its core alive.
	void theHandleLivesOnTheUiThread() {
		auto account = onSdk([] { return addAccount("sip:quinn@example.org"); });
		QPointer<AccountGui> fromSdk = onSdk([&] { return new AccountGui(AccountCore::create(account)); });
		QCOMPARE(fromSdk->thread(), QThread::currentThread());
		QPointer<AccountCore> core = fromSdk->getCore();
		auto fromUi = std::make_unique<AccountGui>(QSharedPointer<AccountCore>());
		QCOMPARE(fromUi->thread(), QThread::currentThread());
		QCOMPARE(QJSEngine::objectOwnership(fromSdk.get()), QJSEngine::JavaScriptOwnership);
		QCOMPARE(QJSEngine::objectOwnership(core.get()), QJSEngine::CppOwnership);
		delete fromSdk.get();
		QTRY_VERIFY(core.isNull());
		onSdk([] { clearAccounts(); });
	}
};

KV_TEST(AccountCoreDisplayTest)
#include "tst_AccountCore.moc"
