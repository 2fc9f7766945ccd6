// The account model on the SDK thread: relays, counters, shared voicemail state, removal, and the getters of
// accounts that lack parameters.
#include <QSignalSpy>
#include <QTest>

#include "AccountModelFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"

using namespace kvtest;
using kestrova::RegistrationState;

// Drives account models against a simulated core whose SDK objects are touched through onSdk, and
// checks both the signals they emit and the values they return. Each test builds its accounts and
// models on the SDK thread, attaches spies or lambdas on the test thread, triggers one event, then
// compares. Many events take effect when the core iterates, so the tests iterate explicitly before
// asserting. The core is shared by all tests, while the accounts are cleared after each one.
class AccountModelTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

private slots:
	void initTestCase() {
		mCore = startCore();
	}
	// Qt Test runs this after every test function. The core outlives the tests, so checks on whole
	// lists, such as an account list of size 0 after one removal, depend on no account being left
	// over.
	void cleanup() {
		onSdk([] { clearAccounts(); });
	}

	void voicemailCountIsTheLastSummaryAndSharedByEveryModel() {
		auto [account, first, second, reader] = onSdk([] {
			auto account = addAccount("sip:alice@example.org");
			return std::make_tuple(account, makeModel(account), makeModel(account), makeModel(account, false));
		});
		// Making models attaches nothing to the account: its user data is still null until a
		// voicemail notification arrives.
		QCOMPARE(onSdk([&] { return AccountModel::getUserData(account) == nullptr; }), true);
		QSignalSpy count(first.get(), &AccountModel::voicemailCountChanged);
		QSignalSpy show(first.get(), &AccountModel::showMwiChanged);
		QSignalSpy unlistened(reader.get(), &AccountModel::voicemailCountChanged);

		onSdk([&] {
			// Two summaries in one notification give two count signals, 3 then 1, taken from the
			// first number of each entry. The later one replaces the earlier, so the final count
			// is 1 and not the sum 4. The waiting flag changes once for the whole notification.
			kestrova::sim::notifyMessageWaiting(account, true, {{3, 1, 7, 0}, {1, 0, 2, 0}});
			mCore->iterate();
		});
		QCOMPARE(count.count(), 2);
		QCOMPARE(count.at(0).at(0).toInt(), 3);
		QCOMPARE(count.at(1).at(0).toInt(), 1);
		QCOMPARE(show.count(), 1);
		QCOMPARE(show.at(0).at(0).toBool(), true);
		QCOMPARE(unlistened.count(), 0); // not registered: no callbacks of its own
		// The reader received no signal, yet it returns the same values as the others, because the
		// count and flag are kept with the account and not in each model.
		for (const auto &model : {first, second, reader}) {
			QCOMPARE(onSdk([&] { return model->getVoicemailCount(); }), 1);
			QCOMPARE(onSdk([&] { return model->getShowMwi(); }), true);
		}

		// Nothing waiting and no summary: the count stays, the flag goes.
		onSdk([&] {
			kestrova::sim::notifyMessageWaiting(account, false, {});
			mCore->iterate();
		});
		// The spies are not cleared between the two notifications, so these totals include the
		// first one: the count signal stays at 2, and the flag signal goes from 1 to 2.
		QCOMPARE(count.count(), 2);
		QCOMPARE(show.count(), 2);
		QCOMPARE(onSdk([&] { return reader->getVoicemailCount(); }), 1);
		QCOMPARE(onSdk([&] { return reader->getShowMwi(); }), false);
	}

	void removingARegisteredAccount() {
		auto [account, model, other] = onSdk([] {
			auto account = addAccount("sip:alice@example.org");
			return std::make_tuple(account, makeModel(account), makeModel(account));
		});
		QCOMPARE(onSdk([&] { return account->getState(); }), RegistrationState::Ok);
		onSdk([&] {
			// Gives the account voicemail state before the removal. Without it, the null user data
			// and the zero count checked at the end would hold even if removal released nothing.
			kestrova::sim::notifyMessageWaiting(account, true, {{2, 0, 0, 0}});
			mCore->iterate();
		});
		QStringList order, otherOrder;
		// Connecting a lambda without a context object makes it run directly in the emitting
		// thread, so the entries are appended in true emission order. The test thread reads the
		// lists after onSdk has returned.
		connect(model.get(), &AccountModel::removed, [&order] { order << "removed"; });
		connect(model.get(), &AccountModel::registrationStateChanged,
		        [&order](const std::shared_ptr<kestrova::Account> &, RegistrationState state, const std::string &) {
			        order << QStringLiteral("state %1").arg(int(state));
		        });
		connect(other.get(), &AccountModel::removed, [&otherOrder] { otherOrder << "removed"; });
		connect(other.get(), &AccountModel::registrationStateChanged,
		        [&otherOrder](const std::shared_ptr<kestrova::Account> &, RegistrationState state, const std::string &) {
			        otherOrder << QStringLiteral("state %1").arg(int(state));
		        });
		MessageCapture messages;

		// The emptiness check shares one onSdk call with the request, so no core iteration can run
		// in between and complete the removal early.
		QVERIFY(onSdk([&] { // the registrar answers from the next iteration
			model->removeAccount();
			return order.isEmpty();
		}));
		onSdk([&] { mCore->iterate(); });
		// The model announces its removal before it relays the state that caused it, so a listener
		// sees "removed" first.
		QCOMPARE(order, (QStringList{"removed", "state 3"}));
		QCOMPARE(otherOrder, QStringList{"state 3"}); // only the model asked to remove completes the removal
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Removing account [sip:alice@example.org]"), 1);
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Account removed on state [3]"), 1);
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Removing authinfo"), 1);
		QCOMPARE(onSdk([&] { return mCore->getAuthInfoList().size(); }), size_t(0));
		QCOMPARE(onSdk([&] { return mCore->getAccountList().size(); }), size_t(0));
		QCOMPARE(onSdk([&] { return AccountModel::getUserData(account) == nullptr; }), true);
		// The stored count of 2 went away with the user data, so the getter falls back to 0.
		QCOMPARE(onSdk([&] { return model->getVoicemailCount(); }), 0);
	}

	// A disabled account sits in state None and gets no registration change when removed.
	// Completion therefore has to come from the core's own report, which is why the removed signal
	// is expected once and the state signal not at all.
	void removingADisabledAccountCompletesThroughTheCore() {
		auto [account, model, bystander] = onSdk([] {
			auto account = addAccount("sip:bob@example.org", "sip:sip.example.org", false);
			auto another = addAccount("sip:carol@example.org");
			auto bystander = makeModel(another);
			bystander->removeAccount(); // marked too, but the core's report names another account
			return std::make_tuple(account, makeModel(account), bystander);
		});
		// Lets the core process carol's removal before the spies exist, so that her own completion
		// is not mistaken for a reaction to bob's.
		onSdk([&] { mCore->iterate(); });
		QCOMPARE(onSdk([&] { return account->getState(); }), RegistrationState::None);
		QSignalSpy removed(model.get(), &AccountModel::removed);
		QSignalSpy states(model.get(), &AccountModel::registrationStateChanged);
		QSignalSpy bystanderRemoved(bystander.get(), &AccountModel::removed);
		bystanderRemoved.clear();
		MessageCapture messages;

		onSdk([&] {
			model->removeAccount();
			mCore->iterate();
		});
		QCOMPARE(removed.count(), 1);
		QCOMPARE(states.count(), 0);
		QCOMPARE(bystanderRemoved.count(), 0);
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Disabled account removed"), 1);
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Removing authinfo for disabled account"), 1);
		// Looks for bob's entry by name instead of expecting an empty list, since carol's account
		// was set up on the same core.
		QCOMPARE(onSdk([&] {
			         for (const auto &info : mCore->getAuthInfoList())
				         if (info->getUsername() == "bob") return false;
			         return true;
		         }),
		         true);
	}

	void registrationStatesAreRelayedWithoutRemoval() {
		auto [account, model] = onSdk([] {
			auto account = addAccount("sip:alice@example.org");
			return std::make_tuple(account, makeModel(account));
		});
		QSignalSpy removed(model.get(), &AccountModel::removed);
		QSignalSpy states(model.get(), &AccountModel::registrationStateChanged);
		// Cleared is among these states on purpose: without a removal request it is relayed like
		// the other three and must not emit removed.
		onSdk([&] {
			for (auto state : {RegistrationState::Progress, RegistrationState::Failed, RegistrationState::Cleared,
			                   RegistrationState::Ok})
				kestrova::sim::setRegistrationState(account, state);
		});
		QCOMPARE(states.count(), 4);
		QCOMPARE(states.at(1).at(1).value<RegistrationState>(), RegistrationState::Failed);
		QCOMPARE(removed.count(), 0);
		// After a removal request, only Cleared and None complete it.
		// Counted in the same turn of the SDK thread: its iterate timer completes the removal right after.
		qsizetype removedMeanwhile = -1;
		onSdk([&] {
			model->removeAccount();
			for (auto state : {RegistrationState::Progress, RegistrationState::Refreshing, RegistrationState::Failed})
				kestrova::sim::setRegistrationState(account, state);
			removedMeanwhile = removed.count();
		});
		QCOMPARE(removedMeanwhile, 0);
		onSdk([&] { mCore->iterate(); });
		// Retries for a while instead of checking once, as either the explicit iteration or the
		// timer may complete the removal.
		QTRY_COMPARE(removed.count(), 1);
	}

	void defaultAccountSwitchAnnouncesNamesAndPictures() {
		auto [a, b] = onSdk([] {
			auto a = makeModel(addAccount("\"Alice\" <sip:alice@example.org>"));
			auto b = makeModel(addAccount("\"Bob\" <sip:bob@example.org>"));
			// Parameters are edited on a clone and take effect through setParams.
			auto params = b->getAccount()->getParams()->clone();
			params->setPictureUri("image://avatar/bob.png");
			b->getAccount()->setParams(params);
			// Alice must be the default first, otherwise the later switch would have no previous
			// default to notify. The iteration settles this change before the logs are attached,
			// so index 0 in each log belongs to the switch to Bob.
			a->setDefault();
			CoreModel::instance()->getCore()->iterate();
			return std::make_tuple(a, b);
		});
		SignalLog logA(a.get()), logB(b.get());
		onSdk([&] {
			b->setDefault();
			mCore->iterate();
		});
		QCOMPARE(logA.spy("defaultAccountChanged").at(0).at(0).toBool(), false);
		QCOMPARE(logB.spy("defaultAccountChanged").at(0).at(0).toBool(), true);
		QCOMPARE(logA.spy("displayNameChanged").at(0).at(0).toString(), QStringLiteral("Alice"));
		QCOMPARE(logB.spy("displayNameChanged").at(0).at(0).toString(), QStringLiteral("Bob"));
		// Alice has no picture set, and the signal is still sent, with an empty string.
		QCOMPARE(logA.spy("pictureUriChanged").at(0).at(0).toString(), QString());
		QCOMPARE(logB.spy("pictureUriChanged").at(0).at(0).toString(), QStringLiteral("image://avatar/bob.png"));
	}

	void unreadCountsAreTheAccountsOwn() {
		auto [alice, bob, room] = onSdk([this] {
			auto alice = makeModel(addAccount("sip:alice@example.org"));
			auto bob = makeModel(addAccount("sip:bob@example.org"));
			alice->setDefault();
			// The room is created while alice is the default account, and it counts as hers: bob
			// ends up with no rooms.
			auto room = kestrova::sim::createChatRoom(mCore, "sip:carol@example.org");
			kestrova::sim::createChatMessage(room, "one", false);
			kestrova::sim::createChatMessage(room, "two", false);
			auto call = kestrova::sim::receiveCall(mCore, "sip:dave@example.org");
			kestrova::sim::endCall(mCore, call, kestrova::Call::Status::Missed);
			mCore->iterate();
			return std::make_tuple(alice, bob, room);
		});
		QSignalSpy aliceCounts(alice.get(), &AccountModel::unreadNotificationsChanged);
		QSignalSpy bobCounts(bob.get(), &AccountModel::unreadNotificationsChanged);
		// One core-wide signal makes each model report its own pair of unread messages and missed
		// calls: two messages and one missed call give {2, 1} for alice, and bob gets {0, 0}.
		onSdk([] { emit CoreModel::instance()->unreadNotificationsChanged(); });
		QCOMPARE(aliceCounts.count(), 1);
		QCOMPARE(aliceCounts.at(0), (QList<QVariant>{2, 1}));
		QCOMPARE(bobCounts.at(0), (QList<QVariant>{0, 0}));

		// Resetting the calls sends a new pair by itself, with the messages untouched: {2, 1}
		// becomes {2, 0}.
		onSdk([&] { alice->resetMissedCallsCount(); });
		QCOMPARE(aliceCounts.count(), 2);
		QCOMPARE(aliceCounts.at(1), (QList<QVariant>{2, 0}));
		QCOMPARE(onSdk([&] { return alice->getChatRooms().size(); }), size_t(1));
		QCOMPARE(onSdk([&] { return bob->getChatRooms().size(); }), size_t(0));
	}

	void gettersReadTheParameters() {
		auto model = onSdk([] {
			auto account = addAccount("sip:alice@example.org");
			auto params = account->getParams()->clone();
			params->setMwiServerAddress(kestrova::Address::parse("\"Voicemail\" <sip:vm@example.org>"));
			// Of several routes, the getter returns the first, with its lr parameter kept.
			params->setRoutesAddresses({kestrova::Address::parse("sip:proxy1.example.org;lr"),
			                            kestrova::Address::parse("sip:proxy2.example.org")});
			params->setAvpfMode(kestrova::AVPFMode::Default);
			account->setParams(params);
			return makeModel(account);
		});
		auto read = [&](auto f) { return onSdk([&] { return f(*model); }); };
		QCOMPARE(read([](AccountModel &m) { return m.getMwiServerAddress(); }),
		         QStringLiteral("\"Voicemail\" <sip:vm@example.org>"));
		QCOMPARE(read([](AccountModel &m) { return m.getOutboundProxyUri(); }),
		         QStringLiteral("sip:proxy1.example.org;lr"));
		QCOMPARE(read([](AccountModel &m) { return m.getRegistrarUri(); }),
		         QStringLiteral("sip:sip.example.org;transport=tcp"));
		QCOMPARE(read([](AccountModel &m) { return m.getTransport(); }), kestrova::TransportType::Tcp);
		// The Default mode set above reads as disabled.
		QCOMPARE(read([](AccountModel &m) { return m.getAvpfEnabled(); }), false);
		QCOMPARE(read([](AccountModel &m) { return m.getConfigAccountUiSection(); }),
		         std::string("ui_sip:alice@example.org"));
		// None of the values from here to the conference factory were set in this test, so these
		// are the fallbacks: notifications are allowed, and the rest are false or empty.
		QCOMPARE(read([](AccountModel &m) { return m.getNotificationsAllowed(); }), true);
		QCOMPARE(read([](AccountModel &m) { return m.getForwardToVoicemailInDndPresence(); }), false);
		QCOMPARE(read([](AccountModel &m) { return m.getIceEnabled(); }), false);
		QCOMPARE(read([](AccountModel &m) { return m.getStunServer(); }), QString());
		QCOMPARE(read([](AccountModel &m) { return m.getVoicemailAddress(); }), QString());
		QCOMPARE(read([](AccountModel &m) { return m.getConferenceFactoryAddress(); }), QString());
		auto plan = kestrova::Factory::get()->getDialPlans().front();
		// The two escapes are the regional indicator letters A and F, which are displayed together
		// as one flag. The expected text also relies on Afghanistan being the first dial plan.
		QCOMPARE(onSdk([&] { return AccountModel::dialPlanAsString(plan); }),
		         QString::fromUtf8("\U0001F1E6\U0001F1EB Afghanistan | +93"));
	}

	// A model without account (or whose account lacks parameters) answers with empty values and never crashes.
	void aModelWithoutAccountAnswersEmpty() {
		auto model = onSdk([] { return makeModel(nullptr, false); });
		MessageCapture messages;
		// The getters are read before the setters run, so the list holds pure fallback values. The
		// setters are then called to show that they tolerate a null account.
		const QVariantList values = onSdk([&] {
			QVariantList out{model->getRegistrarUri(),
			                 model->getMwiServerAddress(),
			                 model->getOutboundProxyUri(),
			                 QString::fromStdString(model->getConfigAccountUiSection()),
			                 model->getNotificationsAllowed(),
			                 model->getForwardToVoicemailInDndPresence(),
			                 model->getExpire(),
			                 model->getUnreadMessagesCount(),
			                 model->getVoicemailCount(),
			                 model->getShowMwi(),
			                 int(model->getChatRooms().size())};
			model->setExpire(30);
			model->setStunServer("stun.example.org");
			model->setTransport(kestrova::TransportType::Tls, true);
			model->setDisplayName("Nobody");
			model->setPictureUri("");
			model->setNotificationsAllowed(false);
			model->setPresence(KestrovaEnums::Presence::Busy, true, false, "");
			model->refreshUnreadNotifications();
			model->removeAccount();
			return out;
		});
		// Notifications default to true even without an account; the other entries are empty,
		// false or zero.
		QCOMPARE(values, (QVariantList{QString(), QString(), QString(), QString(), true, false, 0, 0, 0, false, 0}));
		QCOMPARE(messages.countContaining(QtInfoMsg, "[AccountModel]: Removing account [Null]"), 1);
		// Turning notifications off without an account must not leave the key in the core
		// configuration.
		QVERIFY(!readCoreConfig().contains("notifications_allowed"));
	}
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class has no meta-object code to link.
KV_TEST(AccountModelTest)
#include "tst_AccountModel.moc"
