/*
 * Checks the core owner from two sides: what starting it sets up, and how the SDK's callbacks come
 * out as Qt signals. A callback is packed into a Trigger, queued and delivered on the SDK thread
 * by fire(), and counted by a QSignalSpy on the test side. As fire() waits for the delivery, the
 * counts can be compared right after it, except for a removed friend list, which is reported later
 * from a timer. The start tests each start the core owner again, while the callback tests share
 * one core, so a setting changed there has to be put back.
 */
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>

#include "CoreFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/search/MagicSearchModel.hpp"

using namespace kvtest;
using kestrova::CoreListener;

namespace {

// Finds a signal by name at run time, so the data rows can give it as text. The search begins at
// methodOffset(), which leaves out inherited signals, and the first match is returned.
QMetaMethod signalNamed(const QObject *object, const char *name) {
	const QMetaObject *meta = object->metaObject();
	for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
		if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == name) return meta->method(i);
	// An invalid method, which the caller recognises with isValid().
	return {};
}

using Trigger = std::function<void(CoreListener &, const CoreListener::CoreP &)>;

// Queues one callback on the SDK thread and lets the core deliver it.
void fire(const Trigger &trigger) {
	// Queued and delivered in one step on the SDK thread, so the core's own periodic iteration
	// cannot come in between and the callback has run when fire() returns.
	onSdk([trigger] {
		auto core = CoreModel::instance()->getCore();
		kestrova::sim::queueCoreCallback(core, trigger);
		core->iterate();
	});
}

} // namespace
// The data table keeps its values in QVariant, which needs the type declared. The macro
// specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(Trigger)

class CoreStartTest : public QObject {
	Q_OBJECT
private slots:
	void startHandsFoldersOverInOrderAndIterates() {
		// Written first, because the core owner reads its configuration when it starts.
		writeCoreConfig("[ui]\ndevice_name=Desk (2)\n");
		// Created before the start, so that the lines logged during it are caught.
		MessageCapture capture;
		auto core = startCore();
		QStringList names;
		const QRegularExpression line("^\\[CoreModel\\] Set `(\\w+)` factory path: `(.*)`$");
		for (const auto &m : capture.messages())
			if (auto match = line.match(m.second); match.hasMatch()) names << match.captured(1);
		// The list is compared as a whole, so a folder that is missing, repeated or set in another
		// order fails.
		QCOMPARE(names, (QStringList{"Sfplugins", "TopResources", "SoundResources", "DataResources", "Data",
		                             "Download", "Config"}));
		QCOMPARE(QString::fromStdString(kestrova::Factory::get()->getConfigDir()), AppPaths::configFolder());

		const auto agent = onSdk([core] { return core->getUserAgent(); });
		QVERIFY2(QString::fromStdString(agent).startsWith("Kestrova-varno-Desktop/"), agent.c_str());
		// Parentheses enclose the device name in the user agent, so its own are escaped with a
		// backslash: Desk (2) becomes (Desk \(2\)).
		QVERIFY(QString::fromStdString(agent).contains("(Desk \\(2\\))"));
		QVERIFY(QString::fromStdString(agent).contains(" KestrovaSDK/5.4.85"));

		// Every 20 ms: it keeps iterating, and never faster than that, however loaded the machine.
		QElapsedTimer clock;
		clock.start();
		const auto before = kestrova::sim::iterateCount(core);
		// 25 iterations at 20 ms take about half a second; the 20 s limit is only there for a slow
		// machine.
		QTRY_VERIFY_WITH_TIMEOUT(kestrova::sim::iterateCount(core) - before >= 25, 20000);
		// The clock is read before the counter, so an iteration between the two reads is counted
		// without its time. The margin of 2 below covers that: after 500 ms at most 500 / 20 + 2 =
		// 27 are accepted.
		const qint64 ms = clock.elapsed();
		const qint64 count = qint64(kestrova::sim::iterateCount(core) - before);
		QVERIFY2(count <= ms / 20 + 2, qPrintable(QString("%1 in %2 ms").arg(count).arg(ms)));
		QVERIFY(CoreModel::instance()->isStarted());
	}

	// Following the contacts' presence reads every stored contact: a start the window holds leaves it until the
	// window lets it go; a start that is not held, or comes after the release, follows them at once.
	void contactsFollowedOnceReleased_data() {
		// The hold belongs to the core owner and not to the core: it outlasts a new start until it
		// is released. Releasing twice, or with nothing held, changes nothing.
		QTest::addColumn<bool>("held");
		QTest::addColumn<int>("releases");
		QTest::addColumn<bool>("startedAgain");
		QTest::addColumn<bool>("followed");
		QTest::newRow("not held") << false << 0 << false << true;
		QTest::newRow("held") << true << 0 << false << false;
		QTest::newRow("held, released") << true << 1 << false << true;
		QTest::newRow("held, released twice") << true << 2 << false << true;
		QTest::newRow("held, started again") << true << 0 << true << false;
		QTest::newRow("held, released, started again") << true << 1 << true << true;
		QTest::newRow("released, not held") << false << 1 << false << true;
	}
	void contactsFollowedOnceReleased() {
		QFETCH(bool, held);
		QFETCH(int, releases);
		QFETCH(bool, startedAgain);
		QFETCH(bool, followed);
		auto core = onSdk([held] {
			// The hold has to be in place before start(), which otherwise follows the contacts at
			// once.
			if (held) CoreModel::instance()->holdContactsUntilShown();
			CoreModel::instance()->start();
			return CoreModel::instance()->getCore();
		});
		const auto following = [](const std::shared_ptr<kestrova::Core> &c) {
			return onSdk([c] { return c->isFriendListSubscriptionEnabled(); });
		};
		// The state right after the start, before any release: only a held start leaves the
		// contacts alone.
		QCOMPARE(following(core), !held);
		for (int i = 0; i < releases; ++i)
			onSdk([] { CoreModel::instance()->releaseContacts(); });
		// A new start brings a new core, so the variable is replaced and the check below asks the
		// right one.
		if (startedAgain) core = startCore();
		QCOMPARE(following(core), followed);
		// The core owner lives on between the rows, and so would a hold left behind.
		onSdk([] { CoreModel::instance()->releaseContacts(); }); // nothing held for the next case
		QVERIFY(following(CoreModel::instance()->getCore()));
	}

	void securityFilesAndRuntimePaths() {
		auto core = startCore();
		const QString zrtp = QString::fromStdString(onSdk([core] { return core->getZrtpSecretsFile(); }));
		QCOMPARE(zrtp, AppPaths::zrtpSecretsFile());
		// Having the path set is not enough: the file itself has to be there after the start.
		QVERIFY(QFileInfo::exists(zrtp));
		QCOMPARE(QString::fromStdString(onSdk([core] { return core->getRootCa(); })), AppPaths::rootCaFile());
		QCOMPARE(QString::fromStdString(onSdk([core] { return core->getLogCollectionUploadServerUrl(); })),
		         CoreModel::LogUploadUrl);

		onSdk([core] { core->getConfig()->setString("ui", "download_folder", ""); });
		// Reads the setting again and hands the folder to the SDK, without a new start. The test
		// calls it after each change.
		onSdk([] { CoreModel::applyRuntimePaths(); });
		QCOMPARE(QString::fromStdString(kestrova::Factory::get()->getDownloadDir()), AppPaths::downloadFolder());
		const QString custom = homeFolder() + "/Downloads/";
		onSdk([core, custom] { core->getConfig()->setString("ui", "download_folder", custom.toStdString()); });
		onSdk([] { CoreModel::applyRuntimePaths(); });
		QCOMPARE(QString::fromStdString(kestrova::Factory::get()->getDownloadDir()), custom);
		// The same folder without its final slash. The expected value keeps the slash, so both
		// ways of writing the setting give one result.
		onSdk([core, custom] { core->getConfig()->setString("ui", "download_folder", custom.chopped(1).toStdString()); });
		onSdk([] { CoreModel::applyRuntimePaths(); });
		QCOMPARE(QString::fromStdString(kestrova::Factory::get()->getDownloadDir()), custom);
	}

	void contactSearchAnswersWithItsFilter() {
		auto core = startCore();
		onSdk([core] {
			auto list = core->createFriendList();
			list->setDisplayName("app_friends");
			list->addFriend(kestrova::sim::createFriend("Alice Liddell", "sip:alice@example.org"));
			list->addFriend(kestrova::sim::createFriend("Bob", "sip:bob@example.org"));
			core->addFriendList(list);
		});
		// In place before the search begins, so the answer cannot be missed.
		QSignalSpy spy(CoreModel::instance().get(), &CoreModel::magicSearchResultReceived);
		onSdk([] {
			CoreModel::instance()->searchInMagicSearch("alic", int(KestrovaEnums::MagicSearchSource::Friends),
			                                           KestrovaEnums::MagicSearchAggregation::None, 10);
		});
		// The search answers through the core, so its queue has to be worked off before the signal
		// can be counted.
		deliver();
		QCOMPARE(spy.count(), 1);
		// The signal's first argument repeats the text that was searched for, which lets a
		// receiver match an answer to its request.
		QCOMPARE(spy.at(0).at(0).toString(), QString("alic"));
	}
};

// All the tests here use the core started in initTestCase(), so accounts and settings left behind
// by one are seen by the next.
class CoreCallbacksTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

	// Packs a listener method and its arguments into a Trigger. The parameter types come from the
	// method alone, since the decayed ones cannot be deduced; the arguments are simply converted
	// to them, and a reference parameter is stored as a value.
	template <class... Args>
	static Trigger cb(void (CoreListener::*callback)(const CoreListener::CoreP &, Args...), std::decay_t<Args>... args) {
		// Everything is captured by copy, because the callback runs later on another thread, when
		// the caller's temporaries are gone.
		return [=](CoreListener &l, const CoreListener::CoreP &c) { (l.*callback)(c, args...); };
	}

private slots:
	void initTestCase() {
		mCore = startCore();
		QVERIFY(mCore);
	}

	// Qt Test calls this after initTestCase(), so the core is already there to create the objects
	// from. Each row pairs one callback with the name of the signal that must follow.
	void everyCallbackBecomesItsSignal_data() {
		using namespace kestrova;
		QTest::addColumn<Trigger>("trigger");
		QTest::addColumn<QByteArray>("signal");
		auto core = mCore;
		auto account = onSdk([core] {
			auto params = core->createAccountParams();
			params->setIdentityAddress(Address::parse("sip:zed@example.org"));
			return core->createAccount(params);
		});
		auto room = sim::createChatRoom(core, "sip:bob@example.org");
		// The last argument makes it an incoming message. An outgoing one would not be announced,
		// and the rows for received messages would fail.
		auto in = sim::createChatMessage(room, "hi", false);
		// A null call is enough for these rows, which check only that the signal is emitted. It
		// also means that the handlers have to cope with one.
		auto noCall = std::shared_ptr<Call>();
		auto list = onSdk([core] { return core->createFriendList(); });
		auto f = sim::createFriend("Bob", "sip:bob@example.org");
		auto log = sim::createCallLog("sip:bob@example.org", Call::Dir::Incoming, Call::Status::Success);
		using L = CoreListener;
		QTest::newRow("accountAdded") << cb(&L::onAccountAdded, account) << QByteArray("accountAdded");
		QTest::newRow("accountRegistrationStateChanged")
		    << cb(&L::onAccountRegistrationStateChanged, account, RegistrationState::Ok, std::string("ok"))
		    << QByteArray("accountRegistrationStateChanged");
		QTest::newRow("audioDeviceChanged") << cb(&L::onAudioDeviceChanged, std::shared_ptr<AudioDevice>())
		                                    << QByteArray("audioDeviceChanged");
		QTest::newRow("audioDevicesListUpdated")
		    << cb(&L::onAudioDevicesListUpdated) << QByteArray("audioDevicesListUpdated");
		QTest::newRow("authenticationRequested")
		    << cb(&L::onAuthenticationRequested, std::make_shared<AuthInfo>(), AuthMethod::HttpDigest)
		    << QByteArray("authenticationRequested");
		QTest::newRow("callCreated") << cb(&L::onCallCreated, noCall) << QByteArray("callCreated");
		QTest::newRow("callEncryptionChanged") << cb(&L::onCallEncryptionChanged, noCall, true, std::string("ab12"))
		                                       << QByteArray("callEncryptionChanged");
		QTest::newRow("callLogUpdated") << cb(&L::onCallLogUpdated, log) << QByteArray("callLogUpdated");
		QTest::newRow("callStatsUpdated") << cb(&L::onCallStatsUpdated, noCall, std::shared_ptr<const CallStats>())
		                                  << QByteArray("callStatsUpdated");
		QTest::newRow("chatRoomRead") << cb(&L::onChatRoomRead, room) << QByteArray("chatRoomRead");
		QTest::newRow("chatRoomStateChanged") << cb(&L::onChatRoomStateChanged, room, ChatRoom::State::Created)
		                                      << QByteArray("chatRoomStateChanged");
		// The conference information is null here, so this row too shows only that the callback
		// gets through.
		QTest::newRow("conferenceInfoReceived")
		    << cb(&L::onConferenceInfoReceived, std::shared_ptr<const ConferenceInfo>())
		    << QByteArray("conferenceInfoReceived");
		QTest::newRow("conferenceStateChanged")
		    << cb(&L::onConferenceStateChanged, std::shared_ptr<Conference>(), Conference::State::Created)
		    << QByteArray("conferenceStateChanged");
		QTest::newRow("configuringStatus")
		    << cb(&L::onConfiguringStatus, ConfiguringState::Successful, std::string()) << QByteArray("configuringStatus");
		QTest::newRow("defaultAccountChanged") << cb(&L::onDefaultAccountChanged, account)
		                                       << QByteArray("defaultAccountChanged");
		QTest::newRow("dtmfReceived") << cb(&L::onDtmfReceived, noCall, 5) << QByteArray("dtmfReceived");
		QTest::newRow("ecCalibrationResult") << cb(&L::onEcCalibrationResult, EcCalibratorStatus::Done, 40)
		                                     << QByteArray("ecCalibrationResult");
		QTest::newRow("firstCallStarted") << cb(&L::onFirstCallStarted) << QByteArray("firstCallStarted");
		QTest::newRow("globalStateChanged") << cb(&L::onGlobalStateChanged, GlobalState::On, std::string())
		                                    << QByteArray("globalStateChanged");
		QTest::newRow("isComposingReceived") << cb(&L::onIsComposingReceived, room) << QByteArray("isComposingReceived");
		QTest::newRow("lastCallEnded") << cb(&L::onLastCallEnded) << QByteArray("lastCallEnded");
		QTest::newRow("logCollectionUploadProgressIndication")
		    << cb(&L::onLogCollectionUploadProgressIndication, size_t(10), size_t(100))
		    << QByteArray("logCollectionUploadProgressIndication");
		QTest::newRow("logCollectionUploadStateChanged")
		    << cb(&L::onLogCollectionUploadStateChanged, Core::LogCollectionUploadState::Delivered, std::string("url"))
		    << QByteArray("logCollectionUploadStateChanged");
		QTest::newRow("messageReceived") << cb(&L::onMessageReceived, room, in) << QByteArray("messageReceived");
		QTest::newRow("messagesReceived") << cb(&L::onMessagesReceived, room, std::list<std::shared_ptr<ChatMessage>>{in})
		                                  << QByteArray("messagesReceived");
		// The message is real but the reaction is null: announcing it must not depend on its
		// content.
		QTest::newRow("newMessageReaction")
		    << cb(&L::onNewMessageReaction, room, in, std::shared_ptr<const ChatMessageReaction>())
		    << QByteArray("newMessageReaction");
		QTest::newRow("notifyPresenceReceived") << cb(&L::onNotifyPresenceReceived, f)
		                                        << QByteArray("notifyPresenceReceived");
		QTest::newRow("notifyPresenceReceivedForUriOrTel")
		    << cb(&L::onNotifyPresenceReceivedForUriOrTel, f, std::string("sip:bob@example.org"),
		            std::shared_ptr<const PresenceModel>())
		    << QByteArray("notifyPresenceReceivedForUriOrTel");
		QTest::newRow("qrcodeFound") << cb(&L::onQrcodeFound, std::string("qr")) << QByteArray("qrcodeFound");
		QTest::newRow("reactionRemoved")
		    << cb(&L::onReactionRemoved, room, in, std::shared_ptr<const Address>(Address::parse("sip:a@b.c")))
		    << QByteArray("reactionRemoved");
		QTest::newRow("transferStateChanged") << cb(&L::onTransferStateChanged, noCall, Call::State::Connected)
		                                      << QByteArray("transferStateChanged");
		QTest::newRow("versionUpdateCheckResultReceived")
		    << cb(&L::onVersionUpdateCheckResultReceived, VersionUpdateCheckResult::UpToDate, std::string("6"),
		            std::string())
		    << QByteArray("versionUpdateCheckResultReceived");
		QTest::newRow("callStateChanged")
		    << cb(&L::onCallStateChanged, std::shared_ptr<Call>(), Call::State::Connected, std::string())
		    << QByteArray("callStateChanged");
		QTest::newRow("accountRemoved") << cb(&L::onAccountRemoved, account) << QByteArray("accountRemoved");
	}
	void everyCallbackBecomesItsSignal() {
		QFETCH(Trigger, trigger);
		QFETCH(QByteArray, signal);
		auto model = CoreModel::instance();
		QMetaMethod method = signalNamed(model.get(), signal.constData());
		// A wrong or renamed signal fails here with its name in the output, before a spy is built
		// on an invalid method.
		QVERIFY2(method.isValid(), signal.constData());
		QSignalSpy spy(model.get(), method);
		fire(trigger);
		// Exactly one: a callback connected twice would fail as well as a lost one.
		QCOMPARE(spy.count(), 1);
	}

	void friendListRemovalIsReportedLater() {
		auto core = mCore;
		auto list = onSdk([core] {
			auto list = core->createFriendList();
			list->addFriend(kestrova::sim::createFriend("A", "sip:a@example.org"));
			list->addFriend(kestrova::sim::createFriend("B", "sip:b@example.org"));
			return list;
		});
		auto model = CoreModel::instance();
		QSignalSpy removed(model.get(), &CoreModel::friendListRemoved);
		QSignalSpy friends(model.get(), &CoreModel::friendRemoved);
		fire([list](CoreListener &l, const CoreListener::CoreP &c) { l.onFriendListRemoved(c, list); });
		// The callback has been delivered but nothing is reported yet: the signal does not come
		// from within it.
		QCOMPARE(removed.count(), 0);
		// Watches the list without holding it, to see at the end that nobody else still does.
		std::weak_ptr<kestrova::FriendList> weak = list;
		list.reset(); // the timer holds its own reference
		// The spies are filled on the SDK thread, where the report runs: read there while it may still come.
		QTRY_COMPARE(onSdk([&removed] { return removed.count(); }), qsizetype(1));
		onSdk([] {}); // the report's end, on its thread
		QCOMPARE(removed.count(), 1);
		// One report for the list and one for each of its two friends.
		QCOMPARE(friends.count(), 2);
		removed.clear(); // the spy held the list too
		// Passes once the last reference is gone, so a timer that kept the list after its report
		// would make this time out.
		QTRY_VERIFY(weak.expired());
	}

	void chatSwitchAndOutgoingMessages() {
		using namespace kestrova;
		auto core = mCore;
		auto room = sim::createChatRoom(core, "sip:bob@example.org");
		auto in = sim::createChatMessage(room, "in", false);
		auto out = sim::createChatMessage(room, "out", true);
		auto model = CoreModel::instance();
		QSignalSpy unread(model.get(), &CoreModel::unreadNotificationsChanged);
		QSignalSpy one(model.get(), &CoreModel::messageReceived);
		QSignalSpy many(model.get(), &CoreModel::messagesReceived);
		QSignalSpy reaction(model.get(), &CoreModel::newMessageReaction);
		QSignalSpy removed(model.get(), &CoreModel::reactionRemoved);
		// Sends the single message through three callbacks and the batch through a fourth. Each
		// fire() waits, so all the counts are final when this returns.
		auto fireAll = [&](std::list<std::shared_ptr<ChatMessage>> batch, std::shared_ptr<ChatMessage> single) {
			fire([room, single](CoreListener &l, const CoreListener::CoreP &c) { l.onMessageReceived(c, room, single); });
			fire([room, batch](CoreListener &l, const CoreListener::CoreP &c) { l.onMessagesReceived(c, room, batch); });
			fire([room, single](CoreListener &l, const CoreListener::CoreP &c) {
				l.onNewMessageReaction(c, room, single, nullptr);
			});
			fire([room, single](CoreListener &l, const CoreListener::CoreP &c) {
				l.onReactionRemoved(c, room, single, nullptr);
			});
		};
		// Only outgoing messages: nothing announced, no unread change.
		fireAll({out, out}, out);
		// Reactions are left out of this sum, because they are announced for outgoing messages
		// too.
		QCOMPARE(one.count() + many.count() + unread.count(), 0);
		// A mixed batch keeps only the incoming ones, in order.
		fireAll({out, in}, in);
		QCOMPARE(one.count(), 1);
		QCOMPARE(many.count(), 1);
		// The third argument is the list of messages: two were sent in and one is left, the
		// outgoing one having been taken out.
		QCOMPARE(many.at(0).at(2).value<std::list<std::shared_ptr<ChatMessage>>>().size(), size_t(1));
		// One change for the single message and one for the batch; the reactions add none.
		QCOMPARE(unread.count(), 2);
		// One from each round, the first on an outgoing message and the second on an incoming one.
		QCOMPARE(reaction.count(), 2);
		QCOMPARE(removed.count(), 2);
		// Chat switched off: none of the four.
		onSdk([core] { core->getConfig()->setBool("ui", "disable_chat_feature", true); });
		// The setting takes effect without a new start, so the counts below must stay where the
		// second round left them.
		fireAll({in}, in);
		QCOMPARE(one.count(), 1);
		QCOMPARE(many.count(), 1);
		QCOMPARE(reaction.count(), 2);
		QCOMPARE(removed.count(), 2);
		QCOMPARE(unread.count(), 2);
		// Switched on again, because the following tests use the same core.
		onSdk([core] { core->getConfig()->setBool("ui", "disable_chat_feature", false); });
	}

	void missedCallLogsCountAsUnread() {
		using namespace kestrova;
		auto model = CoreModel::instance();
		QSignalSpy unread(model.get(), &CoreModel::unreadNotificationsChanged);
		QSignalSpy updated(model.get(), &CoreModel::callLogUpdated);
		// Both logs are reported as updated, but only the missed one changes the unread
		// notifications: 2 and 1 below.
		for (auto status : {Call::Status::Success, Call::Status::Missed}) {
			auto log = sim::createCallLog("sip:x@example.org", Call::Dir::Incoming, status);
			fire([log](CoreListener &l, const CoreListener::CoreP &c) { l.onCallLogUpdated(c, log); });
		}
		QCOMPARE(updated.count(), 2);
		QCOMPARE(unread.count(), 1);
	}

	void removingTheDefaultAccountPromotesTheFirstRemaining() {
		using namespace kestrova;
		auto core = mCore;
		auto model = CoreModel::instance();
		auto accounts = onSdk([core] {
			std::vector<std::shared_ptr<Account>> out;
			for (const char *identity : {"sip:one@example.org", "sip:two@example.org", "sip:three@example.org"}) {
				auto params = core->createAccountParams();
				params->setIdentityAddress(Address::parse(identity));
				auto account = core->createAccount(params);
				core->addAccount(account);
				out.push_back(account);
			}
			// The second of three is made the default, so its removal leaves one account before it
			// and one after it to choose from.
			core->setDefaultAccount(out[1]);
			// Delivers what adding the accounts queued before the connection below begins to
			// listen.
			core->iterate();
			return out;
		});
		std::shared_ptr<Account> defaultWhenRemoved;
		auto connection = connect(model.get(), &CoreModel::accountRemoved, model.get(), [&](auto core, auto) {
			// Read while the signal is being emitted, hence the direct connection. Looking
			// afterwards could not show whether the new default was already in place when the
			// removal was announced.
			defaultWhenRemoved = core->getDefaultAccount();
		}, Qt::DirectConnection);
		onSdk([core, accounts] {
			core->removeAccount(accounts[1]);
			core->iterate();
		});
		// The first account of the list takes over, not the one that followed the removed account.
		QCOMPARE(defaultWhenRemoved, accounts[0]);
		onSdk([core, accounts] {
			// Each removal overwrites the recorded default, so the check below sees the last one,
			// when no account is left to promote.
			core->removeAccount(accounts[0]);
			core->removeAccount(accounts[2]);
			core->iterate();
		});
		QVERIFY(!defaultWhenRemoved);
		// The lambda refers to a local variable and the model outlives this function, so the
		// connection must not stay.
		disconnect(connection);
	}
};

KV_TEST(CoreStartTest)
KV_TEST(CoreCallbacksTest)
#include "tst_CoreModel.moc"
