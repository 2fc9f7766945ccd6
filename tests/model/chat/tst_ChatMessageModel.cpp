// The SDK-thread model of one chat message, over the core owner's core on the real SDK thread: its callbacks as
// signals, reactions, read marks, the ephemeral countdown and deletions the database refuses.
#include <QDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "TestRegistry.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
using namespace std::chrono_literals;
namespace sim = kestrova::sim;
using State = kestrova::ChatMessage::State;
using SdkWork = std::function<void(const std::shared_ptr<kestrova::ChatMessage> &, ChatMessageModel *)>;
// Test data columns carry their cells as QVariant; this lets a row hold a whole std::function, so
// each action stands beside the signals it expects.
Q_DECLARE_METATYPE(SdkWork)

namespace {

// Signals of models, heard on the SDK thread where they are emitted; read from the test's thread.
class Heard {
public:
	void add(const std::string &text) {
		std::lock_guard lock(mMutex);
		mEvents.push_back(text);
	}
	// Hands the list over and empties it under one lock, so an event that comes in just then lands
	// either in the returned list or in the next one, and none is lost or read twice.
	std::vector<std::string> take() {
		std::lock_guard lock(mMutex);
		return std::exchange(mEvents, {});
	}
	// Gives a copy and leaves the list alone, which the retrying checks need: they read it again
	// and again until it is complete. With take, a first look at "reaction 👍" alone would drop it,
	// and the expected pair would never be seen.
	std::vector<std::string> peek() {
		std::lock_guard lock(mMutex);
		return mEvents;
	}
	size_t count(const std::string &text) {
		std::lock_guard lock(mMutex);
		return size_t(std::count(mEvents.begin(), mEvents.end(), text));
	}

private:
	std::mutex mMutex;
	std::vector<std::string> mEvents;
};

std::shared_ptr<kestrova::Core> core() {
	return CoreModel::instance()->getCore();
}

// The lifetime is in seconds: with 60, a message is gone once the clock has moved 61 s after it
// was read. The tests without a countdown use 0.
std::shared_ptr<kestrova::ChatRoom> newRoom(const char *peer, long lifetime = 0) {
	return onSdk([peer, lifetime] {
		auto params = core()->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
		params->getChatParams()->setEphemeralLifetime(lifetime);
		return core()->createChatRoom(params, {kestrova::Address::parse(peer)});
	});
}

// A model made and registered on its message as the message core does, every signal of it heard.
std::shared_ptr<ChatMessageModel> modelOf(const std::shared_ptr<kestrova::ChatMessage> &message, Heard &heard) {
	// The handlers keep only a reference to heard, so each test declares its Heard before the
	// model, and the model goes first when the test's locals are destroyed.
	return onSdk([message, &heard] {
		auto model = Utils::makeQObject_ptr<ChatMessageModel>(message);
		model->setSelf(model);
		using M = ChatMessageModel;
		auto *m = model.get();
		QObject::connect(m, &M::messageDeleted, m,
		                 [&heard](bool byUser) { heard.add(byUser ? "deleted by user" : "deleted"); });
		QObject::connect(m, &M::messageRead, m, [&heard](const auto &) { heard.add("read"); });
		// States are written as the enum's numbers: Displayed reads "state 7" and NotDelivered
		// "state 3". A change in the enum's order would therefore show up in the expected lists.
		QObject::connect(m, &M::msgStateChanged, m,
		                 [&heard](const auto &, State s) { heard.add("state " + std::to_string(int(s))); });
		QObject::connect(m, &M::newMessageReaction, m,
		                 [&heard](const auto &, const auto &r) { heard.add("reaction " + r->getBody()); });
		QObject::connect(m, &M::reactionRemoved, m,
		                 [&heard](const auto &, const auto &a) { heard.add("withdrawn " + a->getUsername()); });
		QObject::connect(m, &M::fileTransferTerminated, m,
		                 [&heard](const auto &, const auto &c) { heard.add("terminated " + c->getName()); });
		QObject::connect(m, &M::fileTransferRecv, m, [&heard](const auto &, const auto &, const auto &b) {
			heard.add("received " + b->getStringContent());
		});
		QObject::connect(m, &M::fileTransferSend, m, [&heard](const auto &, const auto &, size_t o, size_t s) {
			heard.add("send " + std::to_string(o) + "+" + std::to_string(s));
		});
		QObject::connect(m, &M::fileTransferProgressIndication, m,
		                 [&heard](const auto &, const auto &, size_t o, size_t t) {
			                 heard.add("progress " + std::to_string(o) + "/" + std::to_string(t));
		                 });
		QObject::connect(m, &M::participantImdnStateChanged, m, [&heard](const auto &, const auto &s) {
			heard.add("imdn " + std::to_string(int(s->getState())));
		});
		QObject::connect(m, &M::ephemeralMessageTimerStarted, m, [&heard](const auto &) { heard.add("countdown"); });
		QObject::connect(m, &M::ephemeralMessageDeleted, m, [&heard](const auto &) { heard.add("expired"); });
		QObject::connect(m, &M::ephemeralMessageTimeUpdated, m,
		                 [&heard](const auto &, int t) { heard.add("tick " + std::to_string(t)); });
		return model;
	});
}

// Ends what modelOf began. The signal is emitted from the test's thread, so work it brings about
// on the SDK thread may still be waiting there; the empty onSdk makes a round trip to that thread
// before the test goes on to drop the model.
void release(const std::shared_ptr<ChatMessageModel> &model) {
	emit model->removeListener();
	onSdk([] {});
}

uint64_t iterations() {
	return sim::iterateCount(onSdk([] { return core(); }));
}

// Waits until the core has iterated n more times (20 ms each): a 60 ms tick would have come meanwhile.
bool iteratesAgain(uint64_t n) {
	// The starting count is read once, before the wait. Ten iterations make about 200 ms, room for
	// three ticks of 60 ms. A core that does not iterate gives false after 10 s, so the callers,
	// which check the result, do not take a stalled core for a silent one.
	const uint64_t from = iterations();
	return QTest::qWaitFor([&] { return iterations() >= from + n; }, 10000);
}

bool inHistory(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return onSdk([message] {
		auto room = message->getChatRoom();
		if (!room) return false;
		const auto history = room->getHistory();
		return std::find(history.begin(), history.end(), message) != history.end();
	});
}

} // namespace

class ChatMessageModelTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	// QTest runs this after each test function and each data row, also when a failed check has
	// left it early, so the manual clock of ephemeralCountdown does not stay on for the next test.
	void cleanup() {
		sim::Clock::setManual(false);
	}

	// Each callback of the message, made by the SDK layer, becomes the signal of its name with its arguments.
	void callbacksBecomeSignals_data() {
		QTest::addColumn<SdkWork>("work");
		QTest::addColumn<std::vector<std::string>>("expected");
		// The path is set first, since it says where the download is to be written. "terminated"
		// is the last event expected, after the second state, so the full list matches only when
		// the transfer has ended.
		QTest::newRow("download") << SdkWork([](const auto &message, auto *) {
			auto file = message->getContents().back();
			file->setFilePath((AppPaths::downloadFolder() + "callback.txt").toStdString());
			message->downloadContent(file);
		}) << std::vector<std::string>{"state 8", "received abc", "progress 3/3", "state 5", "terminated callback.txt"};
		QTest::newRow("reaction of the peer")
		    << SdkWork([](const auto &message, auto *) { sim::receiveReaction(message, "sip:bob@x.org", "🎉"); })
		    << std::vector<std::string>{"reaction 🎉"};
		// An empty reaction text takes the earlier one back; the signal then carries the address
		// of the one who reacted, of which the user name is kept, "bob".
		QTest::newRow("reaction withdrawn") << SdkWork([](const auto &message, auto *) {
			sim::receiveReaction(message, "sip:bob@x.org", "🎉");
			sim::receiveReaction(message, "sip:bob@x.org", "");
		}) << std::vector<std::string>{"reaction 🎉", "withdrawn bob"};
		QTest::newRow("state reported") << SdkWork([](const auto &message, auto *) {
			sim::setChatMessageState(message, State::NotDelivered);
		}) << std::vector<std::string>{"state 3"};
		// Asked by the SDK for data to send: the model has none to give.
		QTest::newRow("data to send") << SdkWork([](const auto &message, auto *model) {
			// The callback is called directly on the model. QVERIFY leaves only this lambda when
			// it fails, yet the failure is recorded for the test. The signal must be emitted
			// although the result is null: offset 10 and size 20 read "send 10+20".
			QVERIFY(!model->onFileTransferSend(message, message->getContents().back(), 10, 20));
		}) << std::vector<std::string>{"send 10+20"};
	}
	void callbacksBecomeSignals() {
		QFETCH(SdkWork, work);
		QFETCH(std::vector<std::string>, expected);
		auto room = newRoom("sip:bob@x.org");
		auto message = onSdk([room] { return sim::receiveChatMessage(room, "", {{"callback.txt", "abc"}}); });
		Heard heard;
		auto model = modelOf(message, heard);
		onSdk([&] { work(message, model.get()); });
		// The whole list is compared, in order, and tried again until it matches or time runs out,
		// as a callback may come after work has returned.
		QTRY_COMPARE(heard.peek(), expected);
		heard.take();
		QFile::remove(AppPaths::downloadFolder() + "callback.txt");
		release(model);
	}

	void deliveryStateOfAParticipant() {
		auto room = newRoom("sip:bob@x.org");
		auto message = onSdk([room] { return room->createMessageFromUtf8("out"); });
		Heard heard;
		auto model = modelOf(message, heard);
		onSdk([message] { message->send(); });
		QTRY_COMPARE(heard.peek(), (std::vector<std::string>{"state 1", "imdn 2", "state 2"}));
		heard.take();
		onSdk([message] { sim::setParticipantImdnState(message, "sip:bob@x.org", State::Displayed); });
		QTRY_COMPARE(heard.peek(), (std::vector<std::string>{"imdn 7", "state 7"}));
		heard.take();
		release(model);
	}

	// The user's reaction goes, then goes away: nothing of the user's is left, each step told in turn.
	void reactionSentThenWithdrawn() {
		auto room = newRoom("sip:bob@x.org");
		auto message = onSdk([room] { return sim::receiveChatMessage(room, "react"); });
		Heard heard;
		auto model = modelOf(message, heard);
		onSdk([model] {
			model->sendReaction("👍");
			model->removeReaction();
		});
		QTRY_COMPARE(heard.peek(), (std::vector<std::string>{"reaction 👍", "withdrawn me"}));
		heard.take();
		QCOMPARE(onSdk([model] { return model->getOwnReaction(); }), QString());
		release(model);
	}

	// A mark tells the model and the whole core; a room read elsewhere tells nothing; the message's own room read
	// tells a read message once.
	void readMarks() {
		auto room = newRoom("sip:bob@x.org");
		auto other = newRoom("sip:eve@x.org");
		auto message = onSdk([room, other] {
			sim::receiveChatMessage(other, "elsewhere");
			return sim::receiveChatMessage(room, "here");
		});
		Heard heard;
		auto model = modelOf(message, heard);
		std::vector<std::shared_ptr<kestrova::ChatRoom>> roomsRead;
		std::mutex mutex;
		// The context is the CoreModel, which outlives this test, while the handler writes to
		// locals of the test. The connections are therefore kept and cut by hand at the end, on
		// the SDK thread where the handlers run.
		auto connection = onSdk([&] {
			return QObject::connect(CoreModel::instance().get(), &CoreModel::messageReadInChatRoom,
			                        CoreModel::instance().get(), [&](const auto &read) {
				                        std::lock_guard lock(mutex);
				                        roomsRead.push_back(read);
			                        });
		});
		Heard roomReads;
		auto roomRead = onSdk([&] {
			return QObject::connect(
			    CoreModel::instance().get(), &CoreModel::chatRoomRead, CoreModel::instance().get(),
			    [&](const auto &, const auto &read) { roomReads.add(read == other ? "other" : "own"); });
		});

		// Whether this reached the model is settled further down: heard must hold exactly "read"
		// and "state 7" after the model's own mark, so a stray "read" from here would make three.
		onSdk([other] { other->markAsRead(); });
		QTRY_COMPARE(roomReads.peek(), std::vector<std::string>{"other"});
		roomReads.take();
		onSdk([model] { model->markAsRead(); });
		QTRY_COMPARE(heard.peek(), (std::vector<std::string>{"read", "state 7"}));
		heard.take();
		QCOMPARE(onSdk([model] { return model->isRead(); }), true);
		{
			std::lock_guard lock(mutex);
			QCOMPARE(roomsRead, std::vector<std::shared_ptr<kestrova::ChatRoom>>{room});
		}
		// A new message gives the room something unread. The first message, already displayed, is
		// told "read" once more but gets no second "state 7".
		onSdk([room] {
			sim::receiveChatMessage(room, "unread again");
			room->markAsRead();
		});
		QTRY_COMPARE(roomReads.peek(), std::vector<std::string>{"own"});
		roomReads.take();
		QCOMPARE(heard.take(), std::vector<std::string>{"read"});
		onSdk([&] {
			QObject::disconnect(connection);
			QObject::disconnect(roomRead);
		});
		release(model);
	}

	// No tick before the countdown, then ticks that all carry the one expire time; at expiry the model hears of
	// the deletion, the message leaves the room, the model tells it deleted (not by the user) and ticks no more.
	void ephemeralCountdown() {
		// Time now moves by advance alone, so the 60 s cannot run out while the ticks are counted,
		// however slow the machine.
		sim::Clock::setManual(true);
		auto room = newRoom("sip:bob@x.org", 60);
		auto message = onSdk([room] { return sim::receiveChatMessage(room, "soon gone"); });
		Heard heard;
		auto model = modelOf(message, heard);
		QVERIFY(iteratesAgain(10));
		QVERIFY(heard.take().empty());

		onSdk([message] { message->markAsRead(); });
		const auto expire = onSdk([message] { return message->getEphemeralExpireTime(); });
		QVERIFY(expire != 0);
		const std::string tick = "tick " + std::to_string(expire);
		QTRY_VERIFY(heard.count(tick) >= 3);
		auto events = heard.take();
		QCOMPARE(std::vector<std::string>(events.begin(), events.begin() + 2),
		         (std::vector<std::string>{"state 7", "countdown"}));
		QVERIFY(std::all_of(events.begin() + 2, events.end(), [&](const auto &e) { return e == tick; }));

		sim::Clock::advance(61s);
		QTRY_VERIFY(heard.count("deleted") == 1);
		events = heard.take();
		// How many ticks came between the last take and the expiry depends on timing, so they are
		// taken out before the order of the rest is compared.
		events.erase(std::remove(events.begin(), events.end(), tick), events.end());
		QCOMPARE(events, (std::vector<std::string>{"expired", "deleted"}));
		QVERIFY(!inHistory(message));
		QVERIFY(iteratesAgain(10));
		QVERIFY(heard.take().empty());
		release(model);
	}

	// The database cannot let the message go: nothing is told, the message stays, and a restart finds it.
	void deleteKeptByTheDatabase() {
		const QString db = AppPaths::dataFolder() + "/kestrova.db";
		auto room = newRoom("sip:bob@x.org");
		auto message = onSdk([room] { return sim::receiveChatMessage(room, "stays"); });
		const std::string id = onSdk([message] { return message->getMessageId(); });
		// The file mode changes while the core is stopped, so that the core opens the database
		// read-only when it starts again.
		onSdk([] { core()->stop(); });
		if (!setReadOnly(db, true, 0444, 0600)) QSKIP("files cannot be made read-only here");
		onSdk([] { core()->start(); });
		Heard heard;
		auto model = modelOf(message, heard);
		onSdk([model] { model->deleteMessageFromChatRoom(true); });
		QVERIFY(heard.take().empty());
		QVERIFY(inHistory(message));
		release(model);
		QVERIFY(setReadOnly(db, false, 0444, 0600));

		startCore();
		auto found = onSdk([id] {
			for (const auto &r : core()->getChatRooms())
				for (const auto &m : r->getHistory())
					if (m->getMessageId() == id) return m;
			return std::shared_ptr<kestrova::ChatMessage>();
		});
		QVERIFY(found);
		auto again = modelOf(found, heard);
		// The same call on the same message, now with a writable database, is told and takes
		// effect: the silence before came from the database and not from the call.
		onSdk([again] { again->deleteMessageFromChatRoom(true); });
		QCOMPARE(heard.take(), std::vector<std::string>{"deleted by user"});
		QVERIFY(!inHistory(found));
		release(again);
	}
};

KV_TEST(ChatMessageModelTest)
#include "tst_ChatMessageModel.moc"
