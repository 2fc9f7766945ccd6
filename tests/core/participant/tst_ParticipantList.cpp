// The participant lists on the real SDK thread: a conference's (rebuilt for a new model, then kept current row by
// row), its invitations with their pending rows, removal and administrator rights, the proxy's order, and a
// conversation's participants for the mention picker.
#include <QSignalSpy>
#include <QTest>
#include <ctime>
#include <memory>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "core/participant/ParticipantInfoList.hpp"
#include "core/participant/ParticipantInfoProxy.hpp"
#include "core/participant/ParticipantList.hpp"
#include "core/participant/ParticipantProxy.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

QStringList addresses(ListProxy *list) {
	QStringList out;
	for (int row = 0; row < list->rowCount(); ++row)
		out << list->getAt<ParticipantCore>(row)->getSipAddress();
	return out;
}

// What a proxy shows, in order.
QStringList shown(LimitProxy *proxy) {
	QStringList out;
	for (int row = 0; row < proxy->getCount(); ++row) {
		std::unique_ptr<QObject> gui(proxy->getAt(row).value<QObject *>());
		out << qobject_cast<ParticipantGui *>(gui.get())->getCore()->getSipAddress();
	}
	return out;
}

QStringList sdkParticipants(const std::shared_ptr<kestrova::Conference> &conference) {
	return onSdk([conference] {
		QStringList out;
		for (const auto &participant : conference->getParticipantList())
			out << QString::fromStdString(participant->getAddress()->asStringUriOnly());
		return out;
	});
}

std::shared_ptr<kestrova::ChatRoom> roomWith(const std::string &peer) {
	return onSdk([peer] {
		auto core = CoreModel::instance()->getCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
		return core->createChatRoom(params, {kestrova::Address::parse(peer)});
	});
}

} // namespace

class ParticipantListTest : public QObject {
	Q_OBJECT

	static QSharedPointer<CallCore> callCoreOf(const std::shared_ptr<kestrova::Call> &call) {
		return onSdk([call] { return CallCore::create(call); });
	}
	static std::shared_ptr<ConferenceModel> modelOf(const QSharedPointer<CallCore> &call) {
		return call->getConference() ? call->getConference()->getModel() : nullptr;
	}
	static void settle() {
		for (int i = 0; i < 3; ++i)
			deliver();
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		onSdk([] { CoreModel::instance()->getCore()->terminateAllCalls(); });
	}

	// The SDK's participants, then this side last; a new model rebuilds; a null one empties and asks nothing.
	void rebuildsForANewModel() {
		auto meeting = joinMeeting("Rebuild", {"sip:anna@example.org", "sip:bert@example.org"});
		auto call = callCoreOf(meeting.call);
		auto list = ParticipantList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		list->setConferenceModel(modelOf(call));
		QCOMPARE(list->rowCount(), 0);
		QTRY_COMPARE(list->rowCount(), 3);
		QCOMPARE(addresses(list.get()).mid(0, 2), sdkParticipants(meeting.conference));
		auto me = list->getAt<ParticipantCore>(2);
		QVERIFY(me->isMe());
		QVERIFY(me->isAdmin()); // the organizer

		// The same model again: emptied and built again, with new objects.
		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		list->setConferenceModel(modelOf(call));
		QTRY_COMPARE(resets.size(), 2);
		QCOMPARE(list->rowCount(), 3);
		QVERIFY(list->getAt<ParticipantCore>(2) != me);

		// Rows as handles; nothing outside the rows or the role.
		std::unique_ptr<QObject> handle(list->data(list->index(0), Qt::DisplayRole).value<QObject *>());
		QCOMPARE(qobject_cast<ParticipantGui *>(handle.get())->getCore(), list->getAt<ParticipantCore>(0).get());
		QVERIFY(!list->data(list->index(0), Qt::UserRole).isValid());
		QVERIFY(!list->data(list->index(3), Qt::DisplayRole).isValid());

		list->setConferenceModel(nullptr);
		QCOMPARE(list->rowCount(), 0);
		onSdk([meeting] { sim::joinParticipant(meeting.conference, "sip:carl@example.org"); });
		settle();
		QCOMPARE(list->rowCount(), 0);
	}

	// Each event touches its rows: joining inserts one row before this side, leaving removes one, an
	// administrator change updates one; no reset.
	void eventsTouchTheirRows() {
		auto meeting = joinMeeting("Events", {"sip:anna@example.org"});
		auto call = callCoreOf(meeting.call);
		auto list = ParticipantList::create();
		list->setConferenceModel(modelOf(call));
		QTRY_COMPARE(list->rowCount(), 2);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		QPointer<ParticipantCore> anna = list->getAt<ParticipantCore>(0).get();

		auto carl = onSdk([meeting] { return sim::joinParticipant(meeting.conference, "sip:carl@example.org"); });
		QTRY_COMPARE(list->rowCount(), 3);
		QCOMPARE(inserted.size(), 1);
		QCOMPARE(inserted.first().at(1).toInt(), 1);
		QCOMPARE(addresses(list.get()).at(1), QString("sip:carl@example.org"));
		QVERIFY(list->getAt<ParticipantCore>(2)->isMe());

		QSignalSpy admin(anna.data(), &ParticipantCore::isAdminChanged);
		onSdk([meeting] { meeting.conference->setParticipantAdminStatus(meeting.conference->getParticipantList().front(), true); });
		QTRY_COMPARE(admin.size(), 1);
		QVERIFY(anna->isAdmin());

		onSdk([meeting, carl] { meeting.conference->removeParticipant(carl); });
		QTRY_COMPARE(list->rowCount(), 2);
		QCOMPARE(list->getAt<ParticipantCore>(0).get(), anna.data()); // the same object: not rebuilt
		QCOMPARE(resets.size(), 0);
	}

	// A new address: a pending row with the text as typed, then the invitation; the party's row replaces it when
	// it joins. Text that is no address, or an address a row has: nothing at all.
	void invitations() {
		auto meeting = joinMeeting("Invite", {"sip:anna@example.org"});
		auto call = callCoreOf(meeting.call);
		auto list = ParticipantList::create();
		list->setConferenceModel(modelOf(call));
		QTRY_COMPARE(list->rowCount(), 2);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy counts(list.get(), &Proxy::countChanged);

		for (const QString &text : {QStringLiteral("mailto:dora@example.org"), QStringLiteral("   "),
		                            QStringLiteral("anna@example.org"), QStringLiteral("sip:me@example.org")}) {
			list->addAddress(text);
			QCOMPARE(list->rowCount(), 2);
		}
		QCOMPARE(counts.size(), 0);

		sim::setCallAnswer("sip:dora@example.org", sim::CallAnswer::Answer);
		list->addAddress("dora@example.org");
		QCOMPARE(list->rowCount(), 3);
		QCOMPARE(counts.size(), 1);
		auto pending = list->getAt<ParticipantCore>(2);
		QCOMPARE(pending->getSipAddress(), QString("dora@example.org"));
		QVERIFY(!pending->getCreationTime().isValid());
		// Invited as the parsed address, never as the typed text; the party answers and joins.
		QTRY_VERIFY(sdkParticipants(meeting.conference).contains("sip:dora@example.org"));
		QTRY_VERIFY(addresses(list.get()).contains("sip:dora@example.org"));
		QCOMPARE(list->rowCount(), 3);
		QVERIFY(!addresses(list.get()).contains("dora@example.org"));
		settle();
		QCOMPARE(sdkParticipants(meeting.conference).count("sip:dora@example.org"), 1);

		// Asked again once it is a participant: nothing.
		list->addAddress("sip:dora@example.org");
		QCOMPARE(list->rowCount(), 3);
	}

	// The remote of a live call gets a pending row but no invitation; the row ends when its time runs out. So does
	// a pending row while no conference is set.
	void pendingRowsRunOut() {
		auto meeting = joinMeeting("Pending", {"sip:anna@example.org"});
		onSdk([] { sim::receiveCall(CoreModel::instance()->getCore(), "sip:zoe@example.org"); });
		auto call = callCoreOf(meeting.call);
		auto list = ParticipantList::create();
		list->setInvitationTimeout(1);
		list->setConferenceModel(modelOf(call));
		QTRY_COMPARE(list->rowCount(), 2);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		const QStringList before = sdkParticipants(meeting.conference);

		list->addAddress("sip:zoe@example.org");
		QCOMPARE(list->rowCount(), 3);
		settle();
		QCOMPARE(sdkParticipants(meeting.conference), before);
		QTRY_COMPARE(list->rowCount(), 2);
		QVERIFY(!addresses(list.get()).contains("sip:zoe@example.org"));

		auto alone = ParticipantList::create();
		alone->setInvitationTimeout(1);
		alone->addAddress("sip:yann@example.org");
		QCOMPARE(alone->rowCount(), 1);
		QTRY_COMPARE(alone->rowCount(), 0);
	}

	// Removal and administrator rights reach the SDK only for a row's exact address.
	void requestsNeedTheExactAddress() {
		auto meeting = joinMeeting("Requests", {"sip:anna@example.org", "sip:bert@example.org"});
		auto call = callCoreOf(meeting.call);
		auto handle = std::make_unique<CallGui>(call);
		ParticipantProxy proxy;
		proxy.setCurrentCall(handle.get());
		auto *list = proxy.getParticipantList();
		QTRY_COMPARE(list->rowCount(), 3);

		ParticipantCore unlisted(nullptr);
		unlisted.setSipAddress("sip:Anna@example.org");
		proxy.setParticipantAdminStatus(&unlisted, true);
		proxy.setParticipantAdminStatus(nullptr, true);
		proxy.removeParticipant(&unlisted);
		proxy.removeParticipant(nullptr);
		settle();
		QCOMPARE(sdkParticipants(meeting.conference).size(), 2);
		QVERIFY(!onSdk([meeting] { return meeting.conference->getParticipantList().front()->isAdmin(); }));

		auto anna = list->getAt<ParticipantCore>(0);
		QCOMPARE(anna->getSipAddress(), QString("sip:anna@example.org"));
		proxy.setParticipantAdminStatus(anna.get(), true);
		QTRY_VERIFY(anna->isAdmin());
		QVERIFY(onSdk([meeting] { return meeting.conference->getParticipantList().front()->isAdmin(); }));

		proxy.removeParticipant(anna.get());
		QTRY_COMPARE(list->rowCount(), 2);
		QCOMPARE(sdkParticipants(meeting.conference), QStringList{"sip:bert@example.org"});
	}

	// Newest first, pending invitations after them, this side last; showMe lists the same rows either way.
	void proxyOrder() {
		auto meeting = joinMeeting("Order", {"sip:anna@example.org"});
		auto call = callCoreOf(meeting.call);
		auto handle = std::make_unique<CallGui>(call);
		ParticipantProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		proxy.setCurrentCall(handle.get());
		QTRY_COMPARE(proxy.getCount(), 2);
		// A participant who joins a second later is the newest.
		const time_t started = std::time(nullptr);
		QVERIFY(QTest::qWaitFor([started] { return std::time(nullptr) > started; }, 3000));
		onSdk([meeting] { sim::joinParticipant(meeting.conference, "sip:bert@example.org"); });
		QTRY_COMPARE(proxy.getCount(), 3);
		proxy.getParticipantList()->setInvitationTimeout(60);
		// The service refuses them: they stay pending.
		onSdk([] {
			sim::setCallAnswer("sip:yann@example.net", sim::CallAnswer::Refuse);
			sim::setCallAnswer("sip:zoe@example.net", sim::CallAnswer::Refuse);
		});
		proxy.addAddresses({"sip:yann@example.net", "sip:zoe@example.net"});
		QCOMPARE(proxy.getCount(), 5);
		settle();
		QCOMPARE(proxy.getCount(), 5);
		const QStringList expected{"sip:bert@example.org", "sip:anna@example.org", "sip:yann@example.net",
		                           "sip:zoe@example.net", "sip:me@example.org"};
		QCOMPARE(shown(&proxy), expected);

		QVERIFY(proxy.getShowMe());
		QSignalSpy showMe(&proxy, &ParticipantProxy::showMeChanged);
		proxy.setShowMe(true);
		QCOMPARE(showMe.size(), 0);
		proxy.setShowMe(false);
		QCOMPARE(showMe.size(), 1);
		QCOMPARE(shown(&proxy), expected);
	}

	// The proxy follows its call's conference: a call set before it joins fills the list when it does; after a
	// switch, the old call no longer reaches the list; the same call again: nothing.
	void proxyFollowsItsCall() {
		auto meeting = joinMeeting("Follow", {"sip:anna@example.org"});
		auto conference = onSdk([meeting] { return ConferenceCore::create(meeting.conference); });
		auto plain = callCoreOf(onSdk([] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:zoe@example.org"); }));
		auto other = callCoreOf(onSdk([] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:yann@example.org"); }));
		auto plainHandle = std::make_unique<CallGui>(plain);
		auto otherHandle = std::make_unique<CallGui>(other);
		ParticipantProxy proxy;
		QSignalSpy calls(&proxy, &ParticipantProxy::currentCallChanged);
		proxy.setCurrentCall(plainHandle.get());
		proxy.setCurrentCall(plainHandle.get());
		QCOMPARE(calls.size(), 1);
		QCOMPARE(proxy.getCount(), 0);
		plain->setConference(conference);
		QTRY_COMPARE(proxy.getCount(), 2);

		proxy.setCurrentCall(otherHandle.get());
		QCOMPARE(proxy.getCount(), 0);
		plain->setConference(nullptr);
		plain->setConference(conference);
		settle();
		QCOMPARE(proxy.getCount(), 0);
	}

	// A conversation's participants with this side last; a switch leaves the old one's changes out; the same
	// handle again: nothing. A room without a local address ends with an empty core.
	void chatParticipants() {
		auto room = roomWith("sip:fay@example.net");
		QVERIFY(room);
		auto chat = onSdk([room] { return ChatCore::create(room); });
		auto chatHandle = std::make_unique<ChatGui>(chat);
		ParticipantInfoProxy proxy;
		auto *list = proxy.getParticipantList();
		ModelTester tester(list, ModelTester::Data::FreshObjects);
		ModelTester proxyTester(&proxy, ModelTester::Data::FreshObjects);
		QSignalSpy chats(&proxy, &ParticipantInfoProxy::chatChanged);
		proxy.setChat(chatHandle.get());
		QCOMPARE(chats.size(), 1);
		QCOMPARE(addresses(list), (QStringList{"sip:fay@example.net", "sip:me@example.org"}));
		QVERIFY(list->getAt<ParticipantCore>(1)->isMe());
		QCOMPARE(shown(&proxy), addresses(list));

		QSignalSpy resets(list, &QAbstractItemModel::modelReset);
		proxy.setChat(chatHandle.get());
		QCOMPARE(chats.size(), 1);
		QCOMPARE(resets.size(), 0);

		// The conversation's list replaced: refilled.
		chat->setParticipants(chat->getParticipants().mid(1));
		QCOMPARE(addresses(list), QStringList{"sip:me@example.org"});

		auto otherRoom = roomWith("sip:gus@example.net");
		onSdk([otherRoom] { sim::setChatRoomLocalAddress(otherRoom, ""); });
		auto other = onSdk([otherRoom] { return ChatCore::create(otherRoom); });
		auto otherHandle = std::make_unique<ChatGui>(other);
		proxy.setChat(otherHandle.get());
		QCOMPARE(list->rowCount(), 2);
		QCOMPARE(list->getAt<ParticipantCore>(0)->getSipAddress(), QString("sip:gus@example.net"));
		auto nobody = list->getAt<ParticipantCore>(1);
		QVERIFY(nobody->getSipAddress().isEmpty() && !nobody->isMe());
		chat->setParticipants({});
		QCOMPARE(list->rowCount(), 2);

		proxy.setChat(nullptr);
		QCOMPARE(chats.size(), 3);
		QCOMPARE(list->rowCount(), 0);
		other->setParticipants({});
		QCOMPARE(list->rowCount(), 0);
	}

	// The model checks hold over both lists while parties join and leave a meeting.
	void modelChecksWhilePartiesComeAndGo() {
		auto meeting = joinMeeting("Busy", {"sip:anna@example.org", "sip:bert@example.org"});
		auto call = callCoreOf(meeting.call);
		auto handle = std::make_unique<CallGui>(call);
		ParticipantProxy proxy;
		ModelTester listTester(proxy.getParticipantList(), ModelTester::Data::FreshObjects);
		ModelTester proxyTester(&proxy, ModelTester::Data::FreshObjects);
		proxy.setCurrentCall(handle.get());
		QTRY_COMPARE(proxy.getCount(), 3);
		for (int i = 0; i < 4; ++i) {
			const std::string address = "sip:guest" + std::to_string(i) + "@example.org";
			onSdk([meeting, address] { sim::joinParticipant(meeting.conference, address); });
			proxy.addAddress(QStringLiteral("sip:invitee%1@example.org").arg(i));
			if (i % 2)
				onSdk([meeting] { meeting.conference->removeParticipant(meeting.conference->getParticipantList().front()); });
			deliver();
		}
		settle();
		QTRY_COMPARE(proxy.getCount(), int(sdkParticipants(meeting.conference).size()) + 1);
		QCOMPARE(proxy.getParticipantList()->rowCount(), proxy.getCount());
	}
};

KV_TEST(ParticipantListTest)
#include "tst_ParticipantList.moc"
