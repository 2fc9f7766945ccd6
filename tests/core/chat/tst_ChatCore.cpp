// What a conversation core tells of its room when it is made: its title (and the name its avatar is drawn
// from), its own address and whether it is a group, for each kind of room.
#include <QTest>
#include <kestrova/chat_params.hh>
#include <kestrova/conference.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCore.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using Backend = kestrova::ChatRoom::Backend;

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
};

KV_TEST(ChatCoreTest)
#include "tst_ChatCore.moc"
