// What a conversation core tells of its room when it is made: its title (and the name its avatar is drawn
// from), its addresses, whether it is a group, read only or secured, its settings and participants, for each kind
// of room; what the views' writes do; and its release, which lets the room's model go on the SDK thread.
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/chat_params.hh>
#include <kestrova/conference.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"

using Backend = kestrova::ChatRoom::Backend;
namespace sim = kestrova::sim;

namespace {

const QString Me = "sip:me@sip.example.org";

std::shared_ptr<kestrova::Core> sdkCore() {
	return CoreModel::instance()->getCore();
}

// A room of that shape and its record; the room is released on the SDK thread with the returned holder.
struct Made {
	QSharedPointer<ChatCore> core;
	std::shared_ptr<kestrova::ChatRoom> room;
};

Made makeShaped(sim::ChatRoomShape shape,
                std::function<void(const std::shared_ptr<kestrova::ChatRoom> &)> prepare = {}) {
	return kvtest::onSdkThread([shape, prepare] {
		auto room = sim::createChatRoom(sdkCore(), shape);
		if (prepare) prepare(room);
		return Made{ChatCore::create(room), room};
	});
}

void release(Made &made) {
	made.core.reset();
	kvtest::onSdkThread([&made] {
		made.room.reset();
		return true;
	});
}

void setEncryptionMandatory(bool mandatory) {
	kvtest::onSdkThread([mandatory] {
		auto account = ToolModel::findAccount(Me);
		auto params = account->getParams()->clone();
		params->setInstantMessagingEncryptionMandatory(mandatory);
		account->setParams(params);
		return true;
	});
}

} // namespace

class ChatCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { return kvtest::useDefaultAccount("sip:me@sip.example.org") != nullptr; });
	}

	void identity_data() {
		QTest::addColumn<int>("backend");
		QTest::addColumn<bool>("group");
		QTest::addColumn<QStringList>("participants");
		QTest::addColumn<QString>("subject");
		QTest::addColumn<QString>("title");
		QTest::addColumn<bool>("isGroupChat");
		// The room keeps its peer's address without the name: the user name stands for it.
		QTest::newRow("basic: its peer") << int(Backend::Basic) << false << QStringList{"\"Bob Rey\" <sip:bob@sip.example.org>"}
		                                 << "Dummy subject" << "bob" << false;
		QTest::newRow("one-to-one: its participant")
		    << int(Backend::ConferenceServer) << false << QStringList{"\"Eve\" <sip:eve@sip.example.org>"}
		    << "Dummy subject" << "Eve" << false;
		QTest::newRow("group: its subject") << int(Backend::ConferenceServer) << true
		                                    << QStringList{"sip:a@sip.example.org", "sip:b@sip.example.org"} << "Team"
		                                    << "Team" << true;
		QTest::newRow("group without a subject") << int(Backend::ConferenceServer) << true
		                                         << QStringList{"sip:a@sip.example.org"} << "" << "" << true;
	}
	void identity() {
		QFETCH(int, backend);
		QFETCH(bool, group);
		QFETCH(QStringList, participants);
		QFETCH(QString, subject);
		QFETCH(QString, title);
		QFETCH(bool, isGroupChat);
		struct Made {
			QSharedPointer<ChatCore> core;
			QString peer;
			std::shared_ptr<kestrova::ChatRoom> room;
		};
		auto made = kvtest::onSdkThread([=] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createConferenceParams(nullptr);
			params->enableChat(true);
			params->enableGroup(group);
			params->setSubject(subject.toStdString());
			params->getChatParams()->setBackend(Backend(backend));
			std::list<std::shared_ptr<kestrova::Address>> addresses;
			for (const auto &participant : participants)
				addresses.push_back(kestrova::Address::parse(participant.toStdString()));
			auto room = core->createChatRoom(params, addresses);
			if (!room) return Made{};
			return Made{ChatCore::create(room), QString::fromStdString(room->getPeerAddress()->asStringUriOnly()), room};
		});
		QVERIFY(made.core);
		QCOMPARE(made.core->getTitle(), title);
		QCOMPARE(made.core->getAvatarUri(), title);
		QCOMPARE(made.core->getChatRoomAddress(), made.peer);
		QVERIFY(!made.peer.isEmpty());
		QCOMPARE(made.core->isGroupChat(), isGroupChat);
		// The views read the same values.
		QCOMPARE(made.core->property("title").toString(), title);
		QCOMPARE(made.core->property("isGroupChat").toBool(), isGroupChat);
		kvtest::onSdkThread([&made] {
			made.room.reset();
			return true;
		});
	}

	// The record of each shape of room, from its capability bits.
	void record_data() {
		QTest::addColumn<int>("capabilities");
		QTest::addColumn<QStringList>("participants");
		QTest::addColumn<QString>("subject");
		QTest::addColumn<bool>("admin");
		QTest::addColumn<QString>("title");
		QTest::addColumn<QString>("peerAddress");
		QTest::addColumn<bool>("isGroupChat");
		QTest::addColumn<bool>("isBasic");
		QTest::addColumn<bool>("meAdmin");
		const int basic = 1, conference = 4, oneToOne = 32;
		const QString ann = "sip:ann@sip.example.org", ben = "sip:ben@sip.example.org";
		const QString room = "sip:room@conference.sip.example.org";
		// The peer address of a basic room is the room's own: its user name is the name shown.
		QTest::newRow("basic") << basic << QStringList{ann} << "S" << true << "room" << room << false << true << false;
		QTest::newRow("one-to-one, one participant")
		    << (conference | oneToOne) << QStringList{ann} << "S" << true << "ann" << ann << false << false << false;
		QTest::newRow("one-to-one, two participants")
		    << (conference | oneToOne) << QStringList{ann, ben} << "S" << false << "ann"
		    << "" << false << false << false;
		QTest::newRow("one-to-one, no participant") << (conference | oneToOne) << QStringList() << "S" << false << ""
		                                            << "" << false << false << false;
		QTest::newRow("conference with a subject") << conference << QStringList{ann, ben} << "Team" << true << "Team"
		                                           << "" << true << false << true;
		QTest::newRow("conference, not admin") << conference << QStringList{ann, ben} << "Team" << false << "Team"
		                                       << "" << true << false << false;
		QTest::newRow("conference without a subject") << conference << QStringList{ann} << "" << true << ""
		                                              << "" << true << false << true;
		QTest::newRow("no bit") << 0 << QStringList{ann} << "S" << true << ""
		                        << "" << false << false << false;
	}
	void record() {
		QFETCH(int, capabilities);
		QFETCH(QStringList, participants);
		QFETCH(QString, subject);
		QFETCH(bool, admin);
		sim::ChatRoomShape shape;
		shape.capabilities = capabilities;
		shape.peer = "sip:room@conference.sip.example.org";
		shape.local = Me.toStdString();
		shape.subject = subject.toStdString();
		shape.group = capabilities == 4;
		shape.meAdmin = admin;
		for (const auto &p : participants)
			shape.participants.push_back(p.toStdString());
		auto made = makeShaped(shape);
		QVERIFY(made.core);
		QTEST(made.core->getTitle(), "title");
		QTEST(made.core->getAvatarUri(), "title");
		QTEST(made.core->getPeerAddress(), "peerAddress");
		QCOMPARE(made.core->getChatRoomAddress(), QString("sip:room@conference.sip.example.org"));
		QTEST(made.core->isGroupChat(), "isGroupChat");
		QTEST(made.core->isBasic(), "isBasic");
		QTEST(made.core->isMeAdmin(), "meAdmin");
		QVERIFY(!(made.core->isGroupChat() && made.core->isBasic()));
		release(made);
	}

	// A room the service gave no address: empty texts, no crash.
	void roomWithoutAddresses() {
		for (int capabilities : {1, 4 | 32, 4}) {
			sim::ChatRoomShape shape;
			shape.capabilities = capabilities;
			shape.participants = {"sip:ann@sip.example.org"};
			auto made = makeShaped(shape);
			QVERIFY(made.core);
			QCOMPARE(made.core->getChatRoomAddress(), QString());
			QCOMPARE(made.core->getLocalAddress(), QString());
			if (capabilities == 1) QCOMPARE(made.core->getTitle(), QString());
			QVERIFY(!made.core->isReadOnly());
			QCOMPARE(made.core->getParticipantsAddresses().last(), QString());
			release(made);
		}
	}

	// An account that requires encrypted messages makes an unencrypted room read only; an encrypted one is read
	// only only when the room says so.
	void readOnly_data() {
		QTest::addColumn<bool>("mandatory");
		QTest::addColumn<bool>("encrypted");
		QTest::addColumn<int>("state");
		QTest::addColumn<bool>("readOnly");
		const int created = int(kestrova::ChatRoom::State::Created), ended = int(kestrova::ChatRoom::State::Terminated);
		QTest::newRow("free, plain") << false << false << created << false;
		QTest::newRow("mandatory, plain") << true << false << created << true;
		QTest::newRow("mandatory, encrypted") << true << true << created << false;
		QTest::newRow("mandatory, encrypted, ended") << true << true << ended << true;
		QTest::newRow("free, plain, ended") << false << false << ended << true;
	}
	void readOnly() {
		QFETCH(bool, mandatory);
		QFETCH(bool, encrypted);
		QFETCH(int, state);
		setEncryptionMandatory(mandatory);
		sim::ChatRoomShape shape;
		shape.peer = "sip:ann@sip.example.org";
		shape.local = Me.toStdString();
		shape.participants = {shape.peer};
		shape.encrypted = encrypted;
		shape.state = kestrova::ChatRoom::State(state);
		auto made = makeShaped(shape);
		setEncryptionMandatory(false);
		QCOMPARE(made.core->isEncrypted(), encrypted);
		QTEST(made.core->isReadOnly(), "readOnly");
		QTEST(made.core->property("isReadOnly").toBool(), "readOnly");
		release(made);
	}

	// The participants end with this side; the room is secured only when every one of them, this side's too, is
	// verified.
	void participantsAndSecurity_data() {
		QTest::addColumn<QStringList>("participants");
		QTest::addColumn<QString>("local");
		QTest::addColumn<bool>("withMe");
		QTest::addColumn<bool>("secured");
		const QString vera = "sip:vera@sip.example.org", ulf = "sip:ulf@sip.example.org";
		const QString self = "sip:self@sip.example.org", other = "sip:other@sip.example.org";
		QTest::newRow("all verified") << QStringList{vera} << self << true << true;
		QTest::newRow("one below") << QStringList{vera, ulf} << self << true << false;
		QTest::newRow("this side below") << QStringList{vera} << other << true << false;
		QTest::newRow("no local participant") << QStringList{vera} << self << false << false;
	}
	void participantsAndSecurity() {
		QFETCH(QStringList, participants);
		QFETCH(QString, local);
		QFETCH(bool, withMe);
		kvtest::onSdkThread([] {
			static bool made = false;
			if (std::exchange(made, true)) return true;
			// vera and self are verified, ulf and other are known but not.
			for (const char *user : {"vera", "self", "ulf", "other"}) {
				const std::string address = std::string("sip:") + user + "@sip.example.org";
				auto contact = sim::createFriend(user, address);
				ToolModel::getAppFriendList()->addFriend(contact);
				const bool verified = std::string(user) == "vera" || std::string(user) == "self";
				sim::setFriendSecurityLevel(contact, address,
				                            verified ? kestrova::SecurityLevel::EndToEndEncryptedAndVerified
				                                     : kestrova::SecurityLevel::EndToEndEncrypted);
			}
			return true;
		});
		sim::ChatRoomShape shape;
		shape.capabilities = 4;
		shape.group = true;
		shape.peer = "sip:room@conference.sip.example.org";
		shape.local = local.toStdString();
		shape.withMe = withMe;
		for (const auto &p : participants)
			shape.participants.push_back(p.toStdString());
		auto made = makeShaped(shape);
		QStringList expected = participants;
		expected.append(withMe ? local : QString());
		QCOMPARE(made.core->getParticipantsAddresses(), expected);
		QCOMPARE(made.core->property("participantsAddresses").toStringList(), expected);
		QTEST(made.core->isSecured(), "secured");
		// Replaced: the security follows, and nobody is not secured.
		QSignalSpy securedChanged(made.core.get(), &ChatCore::isSecuredChanged);
		made.core->setParticipants({});
		QVERIFY(!made.core->isSecured());
		QFETCH(bool, secured);
		QCOMPARE(securedChanged.count(), secured ? 1 : 0);
		release(made);
	}

	// The views' handles on the participants: the same at each read while the list stands, safe from the
	// engine's collector (a list bound to a view holds plain pointers), and let go once the list changes.
	void participantHandles() {
		sim::ChatRoomShape shape;
		shape.group = true;
		shape.peer = "sip:handles@conference.sip.example.org";
		shape.local = Me.toStdString();
		shape.participants = {"sip:ann@sip.example.org", "sip:ben@sip.example.org"};
		auto made = makeShaped(shape);
		const QVariantList first = made.core->property("participants").toList();
		QCOMPARE(first.size(), 3);
		QList<QPointer<ParticipantGui>> handles;
		for (const QVariant &entry : first)
			handles.append(entry.value<ParticipantGui *>());
		QCOMPARE(made.core->property("participants").toList(), first);
		{
			QJSEngine engine;
			QJSValue held = engine.toScriptValue(first);
			QCOMPARE(held.property(0).toQObject(), handles.at(0).data());
			held = QJSValue();
			engine.collectGarbage();
			QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		}
		for (const auto &handle : handles) {
			QVERIFY(handle);
			QCOMPARE(QJSEngine::objectOwnership(handle.data()), QJSEngine::CppOwnership);
		}
		QCOMPARE(handles.at(1)->getCore()->getSipAddress(), QString("sip:ben@sip.example.org"));
		// A new list: new handles, the old ones go later.
		QSignalSpy changed(made.core.get(), &ChatCore::participantsChanged);
		kvtest::onSdkThread([room = made.room] {
			sim::joinChatRoom(room, "sip:cid@sip.example.org");
			return true;
		});
		QVERIFY(changed.wait(5000));
		const QVariantList second = made.core->property("participants").toList();
		QCOMPARE(second.size(), 4);
		QVERIFY(second.first().value<ParticipantGui *>() != handles.first().data());
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		for (const auto &handle : handles)
			QVERIFY(!handle);
		release(made);
	}

	// Settings as the room holds them: a stored lifetime with ephemeral messages off reads 0; no last message
	// gives an idle state and no text.
	void settingsAndLastMessage() {
		sim::ChatRoomShape shape;
		shape.peer = "sip:ann@sip.example.org";
		shape.local = Me.toStdString();
		auto off = makeShaped(shape, [](const auto &room) {
			room->setEphemeralLifetime(3600);
			room->enableEphemeral(false);
			room->setMuted(true);
		});
		QVERIFY(!off.core->isEphemeralEnabled());
		QCOMPARE(off.core->getEphemeralLifetime(), 0);
		QVERIFY(off.core->isMuted());
		QCOMPARE(int(off.core->getLastMessageState()), 0);
		QCOMPARE(off.core->getLastMessageText(), QString());
		QVERIFY(!off.core->getLastMessageGui());
		QCOMPARE(off.core->property("lastMessageText").toString(), QString());
		release(off);

		auto on = makeShaped(shape, [](const auto &room) {
			room->setEphemeralLifetime(86400);
			room->enableEphemeral(true);
			sim::createChatMessage(room, "last words", false);
		});
		QVERIFY(on.core->isEphemeralEnabled());
		QCOMPARE(on.core->getEphemeralLifetime(), 86400);
		QCOMPARE(on.core->getLastMessageText(), QString("last words"));
		QCOMPARE(on.core->getUnreadMessagesCount(), 1);
		// Events put into the history ask for the last message again, once per insertion.
		QSignalSpy lastAsked(on.core.get(), &ChatCore::lUpdateLastMessage);
		emit on.core->eventsInserted({});
		emit on.core->eventsInserted({});
		QCOMPARE(lastAsked.count(), 2);
		release(on);
	}

	// A write of a setting the room holds asks for it and changes nothing; the count written to 0 asks once for
	// the room to be read; the handles are new on each read, over the same records.
	void viewsWrites() {
		sim::ChatRoomShape shape;
		shape.capabilities = 4;
		shape.group = true;
		shape.peer = "sip:room@conference.sip.example.org";
		shape.local = Me.toStdString();
		shape.participants = {"sip:ann@sip.example.org"};
		auto made = makeShaped(shape, [](const auto &room) {
			sim::createChatMessage(room, "one", false);
			sim::createChatMessage(room, "two", false);
		});
		ChatCore *core = made.core.get();
		QSignalSpy muted(core, &ChatCore::lSetMuted), enable(core, &ChatCore::lEnableEphemeral),
		    lifetime(core, &ChatCore::lSetEphemeralLifetime), addresses(core, &ChatCore::lSetParticipantsAddresses),
		    markAsRead(core, &ChatCore::lMarkAsRead), changed(core, &ChatCore::mutedChanged);
		QVERIFY(core->setProperty("muted", true));
		QVERIFY(core->setProperty("ephemeralEnabled", true));
		QVERIFY(core->setProperty("ephemeralLifetime", 3600));
		QVERIFY(core->setProperty("participantsAddresses", QStringList{"sip:zed@sip.example.org"}));
		QCOMPARE(muted.count(), 1);
		QCOMPARE(muted.first().first().toBool(), true);
		QCOMPARE(enable.count(), 1);
		QCOMPARE(enable.first().first().toBool(), true);
		QCOMPARE(lifetime.count(), 1);
		QCOMPARE(lifetime.first().first().toInt(), 3600);
		QCOMPARE(addresses.count(), 1);
		QCOMPARE(addresses.first().first().toStringList(), QStringList{"sip:zed@sip.example.org"});
		QVERIFY(!core->isMuted());
		QVERIFY(!core->isEphemeralEnabled());
		QCOMPARE(core->getEphemeralLifetime(), 0);
		QCOMPARE(core->getParticipantsAddresses(), (QStringList{"sip:ann@sip.example.org", Me}));
		QCOMPARE(changed.count(), 0);

		QCOMPARE(core->getUnreadMessagesCount(), 2);
		QVERIFY(core->setProperty("unreadMessagesCount", 1));
		QCOMPARE(markAsRead.count(), 0);
		QVERIFY(core->setProperty("unreadMessagesCount", 0));
		QCOMPARE(markAsRead.count(), 1);
		core->setUnreadMessagesCount(0);
		QCOMPARE(markAsRead.count(), 1);

		auto *first = core->getLastMessageGui(), *second = core->getLastMessageGui();
		QVERIFY(first && second && first != second);
		QCOMPARE(first->getCore(), second->getCore());
		QCOMPARE(first->getCore()->getText(), QString("two"));
		delete first;
		delete second;
		// The participants' handles are the core's own, the same at both reads (participantHandles).
		const auto one = core->getParticipantsGui(), two = core->getParticipantsGui();
		QCOMPARE(one.size(), 2);
		for (int i = 0; i < one.size(); ++i) {
			auto *a = one[i].value<ParticipantGui *>(), *b = two[i].value<ParticipantGui *>();
			QVERIFY(a && a == b);
			QCOMPARE(a->getCore()->getSipAddress(), core->getParticipantsAddresses().at(i));
		}
		release(made);
	}

	// The last record's release unregisters its model from the room, and the model goes on the SDK thread.
	void releaseLetsTheModelGo() {
		sim::ChatRoomShape shape;
		shape.peer = "sip:ann@sip.example.org";
		// Of no account: the application's conversation list, which reloads the default account's, keeps no record
		// of it.
		shape.local = "sip:nobody@sip.example.org";
		auto made = makeShaped(shape);
		auto room = made.room;
		auto listeners = [room] { return kvtest::onSdkThread([room] { return sim::chatRoomListenerCount(room); }); };
		QCOMPARE(listeners(), size_t(1));
		std::weak_ptr<ChatModel> model = made.core->getModel();
		std::atomic<bool> deletedOnSdkThread{false};
		QObject::connect(
		    made.core->getModel().get(), &QObject::destroyed, made.core->getModel().get(),
		    [&] { deletedOnSdkThread = QThread::currentThread() == CoreModel::instance()->thread(); },
		    Qt::DirectConnection);
		made.core.reset();
		QTRY_COMPARE(listeners(), size_t(0));
		QTRY_VERIFY(model.expired());
		QTRY_VERIFY(deletedOnSdkThread);
		kvtest::onSdkThread([&room] {
			room.reset();
			return true;
		});
		made.room.reset();
	}

	// A demo group lists its parties, then this side, which administers it.
	void demoGroup() {
		auto made = kvtest::onSdkThread([] {
			auto room = kvtest::createGroupChatRoom(
			    sdkCore(),
			    {"sip:echo@sip.kestrova.example", "sip:noanswer@sip.kestrova.example", "sip:busy@sip.kestrova.example"},
			    "Demo");
			return Made{ChatCore::create(room), room};
		});
		QVERIFY(made.core);
		QCOMPARE(made.core->getParticipantsAddresses(),
		         (QStringList{"sip:echo@sip.kestrova.example", "sip:noanswer@sip.kestrova.example",
		                      "sip:busy@sip.kestrova.example", Me}));
		QVERIFY(made.core->isMeAdmin());
		QVERIFY(made.core->isGroupChat());
		QCOMPARE(made.core->getTitle(), QString("Demo"));
		release(made);
	}
};

KV_TEST(ChatCoreTest)
#include "tst_ChatCore.moc"
