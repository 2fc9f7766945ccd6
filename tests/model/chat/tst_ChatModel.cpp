// The SDK-thread model of one chat room over the core owner's core on the real SDK thread: its requests on the room
// (participants, ephemeral messages, messages with files, the history), its title, and its callbacks as signals.
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "TestRegistry.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Type = kestrova::EventLog::Type;

namespace {

const std::string Domain = "@example.org";

std::shared_ptr<kestrova::Core> core() {
	return CoreModel::instance()->getCore();
}

std::string uri(const std::string &user) {
	return "sip:" + user + Domain;
}

// A stored group room of the core with these participants (user names).
std::shared_ptr<kestrova::ChatRoom> groupRoom(const QStringList &users) {
	std::list<std::string> addresses;
	for (const auto &user : users)
		addresses.push_back(uri(user.toStdString()));
	return kvtest::createGroupChatRoom(core(), addresses);
}

// What setSelf begins is ended by emitting removeListener before the model is dropped; the tests
// that use this function each do so.
std::shared_ptr<ChatModel> registered(const std::shared_ptr<kestrova::ChatRoom> &room) {
	auto model = Utils::makeQObject_ptr<ChatModel>(room);
	model->setSelf(model);
	return model;
}

QStringList usersOf(const std::shared_ptr<kestrova::ChatRoom> &room) {
	QStringList users;
	for (const auto &participant : room->getParticipants())
		users.append(QString::fromStdString(participant->getAddress()->getUsername()));
	return users;
}

int noticesOf(const std::shared_ptr<kestrova::ChatRoom> &room, Type type) {
	int n = 0;
	// A limit of 0 asks for the whole history, and the filter leaves its notices without the
	// messages. Counting notices shows the changes the room really made, not the calls made on it.
	// A room created with ann and ben has no ConferenceParticipantAdded notice yet: the row "the
	// current set" expects 0 additions.
	for (const auto &event : room->getHistory(0, unsigned(kestrova::ChatRoom::HistoryFilter::Info)))
		n += event->getType() == type;
	return n;
}

// How a callback's arguments read: shared objects by identity, values as they are.
QString describe(bool value) {
	return value ? "true" : "false";
}
QString describe(kestrova::ChatRoom::State state) {
	return "room state " + QString::number(int(state));
}
QString describe(kestrova::ParticipantDevice::State state) {
	return "device state " + QString::number(int(state));
}
// The address of the object, in hexadecimal, stands for it; a null pointer reads "object 0". Two
// texts can be compared only while the objects live, since a freed address may be used again.
template <class T>
QString describe(const std::shared_ptr<T> &object) {
	return "object " + QString::number(quintptr(object.get()), 16);
}
// Keeps order and number: a list with one event twice reads "[object a, object a]", with the same
// address in both places. The overload for shared pointers has to stand above this one, and
// describeAll below them all, because argument-dependent lookup does not search this unnamed
// namespace for types of std and kestrova.
template <class T>
QString describe(const std::list<std::shared_ptr<T>> &objects) {
	QStringList parts;
	for (const auto &object : objects)
		parts.append(describe(object));
	return "[" + parts.join(", ") + "]";
}
// Makes one text per argument, from left to right. Every callback row that expects a signal passes
// at least the room, so an empty list means that no signal was heard.
template <class... A>
QStringList describeAll(const A &...args) {
	return {describe(args)...};
}

// What a callback row passes; made on the SDK thread.
struct Things {
	std::shared_ptr<kestrova::ChatRoom> room;
	std::shared_ptr<kestrova::ChatMessage> message;
	std::shared_ptr<kestrova::EventLog> event;
	std::shared_ptr<const kestrova::Address> address;
	std::shared_ptr<const kestrova::ParticipantImdnState> imdn;
	std::shared_ptr<const kestrova::ChatMessageReaction> reaction;
};

struct CallbackCase {
	// Connects the signal expected, writing its arguments; then the callback, and the arguments expected of it.
	std::function<QMetaObject::Connection(ChatModel *, QStringList *)> listen;
	std::function<void(ChatModel *, const Things &)> call;
	std::function<QStringList(const Things &)> expected;
};

// The parameter types are deduced from the signal, so the handler takes exactly what the signal
// declares, and describe picks its overload by them. An overloaded signal could not be passed by
// its bare name. The output is assigned rather than appended to, so it holds the arguments of the
// latest emission.
template <class... A>
std::function<QMetaObject::Connection(ChatModel *, QStringList *)> listenTo(void (ChatModel::*signal)(A...)) {
	return [signal](ChatModel *model, QStringList *out) {
		return QObject::connect(model, signal, model, [out](A... args) { *out = describeAll(args...); });
	};
}

} // namespace

Q_DECLARE_METATYPE(CallbackCase)

class ChatModelTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}

	// The room is brought to the wanted set by single removals and additions, compared as texts.
	void setParticipantAddresses_data() {
		QTest::addColumn<QStringList>("before");
		QTest::addColumn<QStringList>("wanted");
		QTest::addColumn<QStringList>("refused");
		QTest::addColumn<int>("removals");
		QTest::addColumn<int>("additions");
		QTest::addColumn<bool>("success");
		QTest::addColumn<QStringList>("after");
		auto sips = [](const QStringList &users) {
			QStringList out;
			for (const auto &user : users)
				out.append(QString::fromStdString(uri(user.toStdString())));
			return out;
		};
		QTest::newRow("the current set") << QStringList{"ann", "ben"} << sips({"ann", "ben"}) << QStringList() << 0 << 0
		                                 << true << QStringList{"ann", "ben"};
		QTest::newRow("empty") << QStringList{"ann", "ben"} << QStringList() << QStringList() << 2 << 0 << true
		                       << QStringList();
		QTest::newRow("a duplicate") << QStringList{"ann"} << sips({"ann", "cat", "cat"}) << QStringList() << 0 << 1
		                             << true << QStringList{"ann", "cat"};
		// A text that is no address is passed over without making the request a failure: dan is
		// added and success stays true.
		QTest::newRow("a non-address") << QStringList{"ann"} << (sips({"ann", "dan"}) << "not an address !")
		                               << QStringList() << 0 << 1 << true << QStringList{"ann", "dan"};
		QTest::newRow("a case difference") << QStringList{"ann"} << QStringList{"sip:Ann@example.org"} << QStringList()
		                                   << 1 << 1 << true << QStringList{"Ann"};
		// ann goes, x and z come, y is refused: 1 removal, 2 additions. One refusal makes the
		// result false but neither stops z, which comes after y, nor takes back the other changes.
		QTest::newRow("one refused of three")
		    << QStringList{"ann"} << sips({"x", "y", "z"}) << sips({"y"}) << 1 << 2 << false << QStringList{"x", "z"};
	}
	void setParticipantAddresses() {
		QFETCH(QStringList, before);
		QFETCH(QStringList, wanted);
		QFETCH(QStringList, refused);
		QFETCH(int, removals);
		QFETCH(int, additions);
		QFETCH(bool, success);
		QFETCH(QStringList, after);
		struct Outcome {
			// The counts start at -1, which no row expects, so counts that were never filled in
			// cannot pass for 0 removals or additions.
			int removals = -1, additions = -1, reports = 0;
			bool success = false;
			QStringList users;
		};
		// The whole scenario is one piece of work on the SDK thread and only plain values come
		// back. The checks follow outside, where a failing QCOMPARE can leave the test without
		// skipping removeListener.
		auto outcome = onSdk([&] {
			Outcome o;
			auto room = groupRoom(before);
			for (const auto &address : refused)
				sim::refuseChatRoomParticipant(room, address.toStdString());
			auto model = registered(room);
			// Model and handler live on this thread, so the handler runs within the call below and
			// the outcome is filled when that call returns.
			QObject::connect(model.get(), &ChatModel::participantAddressesChanged, model.get(),
			                 [&o, room](const auto &reported, bool ok) {
				                 ++o.reports;
				                 o.success = ok && reported == room;
			                 });
			model->setParticipantAddresses(wanted);
			o.removals = noticesOf(room, Type::ConferenceParticipantRemoved);
			o.additions = noticesOf(room, Type::ConferenceParticipantAdded);
			o.users = usersOf(room);
			o.users.sort();
			emit model->removeListener();
			return o;
		});
		after.sort();
		QCOMPARE(outcome.reports, 1);
		QCOMPARE(outcome.success, success);
		QCOMPARE(outcome.removals, removals);
		QCOMPARE(outcome.additions, additions);
		QCOMPARE(outcome.users, after);
	}

	// A lifetime of 0 switches ephemeral messages off, another on: the lifetime first, then the switch.
	void ephemeralLifetime_data() {
		QTest::addColumn<int>("time");
		QTest::addColumn<bool>("startsEnabled");
		QTest::addColumn<QStringList>("heard");
		// At each signal: the signal, then what the room holds (lifetime, switch).
		QTest::newRow("0") << 0 << true << QStringList{"lifetime 0: 0 on", "enable false: 0 off"};
		// Each row starts with the switch in the opposite position, so both signals stand for a
		// real change. Here the lifetime signal comes while the switch is still off, "86400 off",
		// and the second one finds both in place, "86400 on"; in the row "0" the switch is
		// likewise still on at the first signal.
		QTest::newRow("86400") << 86400 << false << QStringList{"lifetime 86400: 86400 off", "enable true: 86400 on"};
	}
	void ephemeralLifetime() {
		QFETCH(int, time);
		QFETCH(bool, startsEnabled);
		QFETCH(QStringList, heard);
		auto got = onSdk([=] {
			QStringList out;
			auto room = groupRoom({"ann"});
			room->setEphemeralLifetime(3600);
			room->enableEphemeral(startsEnabled);
			auto model = registered(room);
			// Called inside the handlers, so it reads the room at the moment of each signal and
			// not when setEphemeralLifetime has finished. That is how the texts show the order of
			// the two steps.
			auto holds = [room] {
				return QString::number(room->getEphemeralLifetime()) + (room->ephemeralEnabled() ? " on" : " off");
			};
			QObject::connect(model.get(), &ChatModel::ephemeralLifetimeChanged, model.get(),
			                 [&out, holds](int t) { out.append("lifetime " + QString::number(t) + ": " + holds()); });
			QObject::connect(model.get(), &ChatModel::ephemeralEnableChanged, model.get(),
			                 [&out, holds](bool e) { out.append(QString("enable ") + describe(e) + ": " + holds()); });
			model->setEphemeralLifetime(time);
			emit model->removeListener();
			return out;
		});
		QCOMPARE(got, heard);
	}

	// Files in their order, then the text; nothing for nothing.
	void createMessage() {
		auto contents = onSdk([] {
			auto model = Utils::makeQObject_ptr<ChatModel>(groupRoom({"ann"}));
			QStringList out;
			auto file = [](const char *name) {
				auto content = core()->createContent();
				content->setType("application");
				content->setSubtype("pdf");
				content->setName(name);
				return std::make_shared<ChatMessageContentModel>(content);
			};
			auto message = model->createMessage("hi", {file("f1"), file("f2")});
			for (const auto &content : message->getContents())
				out.append(content->isText() ? "text " + QString::fromStdString(content->getUtf8Text())
				                             : QString::fromStdString(content->getName()));
			// Without text and files a message object still comes back, with 0 contents rather
			// than one empty text.
			out.append(QString::number(model->createMessage("", {})->getContents().size()));
			return out;
		});
		QCOMPARE(contents, (QStringList{"f1", "f2", "text hi", "0"}));
	}

	// The title by the room's capability bits, the first that holds deciding.
	void title_data() {
		QTest::addColumn<int>("capabilities");
		QTest::addColumn<QStringList>("participants");
		QTest::addColumn<QString>("title");
		// The bits can be joined: basic | oneToOne is 1 + 32 = 33, and in that row the basic bit
		// decides.
		const int basic = 1, conference = 4, oneToOne = 32;
		// The participant is zoe but the room's peer is another address, which has a contact.
		// "Peer Contact" thus shows that the peer was looked up and not the participant.
		QTest::newRow("basic: the peer's contact") << basic << QStringList{uri("zoe").c_str()} << "Peer Contact";
		QTest::newRow("one-to-one without participant") << oneToOne << QStringList() << "";
		QTest::newRow("one-to-one: its participant") << oneToOne << QStringList{uri("zoe").c_str()} << "zoe";
		QTest::newRow("conference: the subject") << conference << QStringList{uri("zoe").c_str()} << "Plans";
		QTest::newRow("no bit") << 0 << QStringList{uri("zoe").c_str()} << "";
		QTest::newRow("basic and one-to-one: the peer's")
		    << (basic | oneToOne) << QStringList{uri("zoe").c_str()} << "Peer Contact";
	}
	void title() {
		QFETCH(int, capabilities);
		QFETCH(QStringList, participants);
		QFETCH(QString, title);
		auto got = onSdk([=] {
			// The test runs once per row but the friend list outlasts the rows. exchange returns
			// the old value, false the first time and true from then on, so the contact is added
			// once. Only the SDK thread touches the flag, so it needs no lock.
			static bool known = false;
			if (!std::exchange(known, true))
				ToolModel::getAppFriendList()->addFriend(sim::createFriend("Peer Contact", uri("peer")));
			sim::ChatRoomShape shape;
			shape.capabilities = capabilities;
			shape.peer = uri("peer");
			shape.local = uri("me");
			shape.subject = "Plans";
			for (const auto &p : participants)
				shape.participants.push_back(p.toStdString());
			return ChatModel(sim::createChatRoom(core(), shape)).getTitle();
		});
		QCOMPARE(got, title);
	}

	// Each callback of the room becomes the signal of its name with its own arguments; reactions give none.
	void callbacksBecomeSignals_data() {
		QTest::addColumn<CallbackCase>("row");
		using M = ChatModel;
		using DS = kestrova::ParticipantDevice::State;
		// The lists are built anew for the call and again for the expectation; they read alike
		// because they hold the same objects. Two entries, though equal, show that the count is
		// passed on.
		auto events = [](const Things &t) { return std::list<std::shared_ptr<kestrova::EventLog>>{t.event, t.event}; };
		auto messages = [](const Things &t) { return std::list<std::shared_ptr<kestrova::ChatMessage>>{t.message}; };
// Makes one row from a signal and a call: the call text is pasted after m->, so the t in it is the
// lambda's parameter. The expected arguments come last as a variadic part because they contain
// commas. The capture by value is there for the rows that use the local lambdas events and
// messages.
#define KV_ROW(name, signal, call, ...)                                                                                \
	QTest::newRow(name) << CallbackCase {                                                                              \
		listenTo(&M::signal), [=](M *m, const Things &t) { m->call; },                                                 \
		    [=](const Things &t) { return describeAll(__VA_ARGS__); }                                                  \
	}
		KV_ROW("isComposingReceived", isComposingReceived, onIsComposingReceived(t.room, t.address, true), t.room,
		       t.address, true);
		KV_ROW("messageReceived", messageReceived, onMessageReceived(t.room, t.message), t.room, t.message);
		KV_ROW("messagesReceived", messagesReceived, onMessagesReceived(t.room, messages(t)), t.room, messages(t));
		KV_ROW("newEvent", newEvent, onNewEvent(t.room, t.event), t.room, t.event);
		KV_ROW("newEvents", newEvents, onNewEvents(t.room, events(t)), t.room, events(t));
		KV_ROW("chatMessageReceived", chatMessageReceived, onChatMessageReceived(t.room, t.event), t.room, t.event);
		KV_ROW("chatMessagesReceived", chatMessagesReceived, onChatMessagesReceived(t.room, events(t)), t.room,
		       events(t));
		KV_ROW("chatMessageSending", chatMessageSending, onChatMessageSending(t.room, t.event), t.room, t.event);
		KV_ROW("chatMessageSent", chatMessageSent, onChatMessageSent(t.room, t.event), t.room, t.event);
		KV_ROW("participantAdded", participantAdded, onParticipantAdded(t.room, t.event), t.room, t.event);
		KV_ROW("participantRemoved", participantRemoved, onParticipantRemoved(t.room, t.event), t.room, t.event);
		KV_ROW("participantAdminStatusChanged", participantAdminStatusChanged,
		       onParticipantAdminStatusChanged(t.room, t.event), t.room, t.event);
		KV_ROW("stateChanged", stateChanged, onStateChanged(t.room, kestrova::ChatRoom::State::Terminated), t.room,
		       kestrova::ChatRoom::State::Terminated);
		KV_ROW("securityEvent", securityEvent, onSecurityEvent(t.room, t.event), t.room, t.event);
		KV_ROW("subjectChanged", subjectChanged, onSubjectChanged(t.room, t.event), t.room, t.event);
		KV_ROW("undecryptableMessageReceived", undecryptableMessageReceived,
		       onUndecryptableMessageReceived(t.room, t.message), t.room, t.message);
		KV_ROW("participantDeviceAdded", participantDeviceAdded, onParticipantDeviceAdded(t.room, t.event), t.room,
		       t.event);
		KV_ROW("participantDeviceRemoved", participantDeviceRemoved, onParticipantDeviceRemoved(t.room, t.event),
		       t.room, t.event);
		KV_ROW("participantDeviceStateChanged", participantDeviceStateChanged,
		       onParticipantDeviceStateChanged(t.room, t.event, DS::Present), t.room, t.event, DS::Present);
		KV_ROW("participantDeviceMediaAvailabilityChanged", participantDeviceMediaAvailabilityChanged,
		       onParticipantDeviceMediaAvailabilityChanged(t.room, t.event), t.room, t.event);
		KV_ROW("conferenceJoined", conferenceJoined, onConferenceJoined(t.room, t.event), t.room, t.event);
		KV_ROW("conferenceLeft", conferenceLeft, onConferenceLeft(t.room, t.event), t.room, t.event);
		KV_ROW("ephemeralEvent", ephemeralEvent, onEphemeralEvent(t.room, t.event), t.room, t.event);
		KV_ROW("ephemeralMessageTimerStarted", ephemeralMessageTimerStarted,
		       onEphemeralMessageTimerStarted(t.room, t.event), t.room, t.event);
		KV_ROW("ephemeralMessageDeleted", ephemeralMessageDeleted, onEphemeralMessageDeleted(t.room, t.event), t.room,
		       t.event);
		KV_ROW("conferenceAddressGeneration", conferenceAddressGeneration, onConferenceAddressGeneration(t.room),
		       t.room);
		KV_ROW("participantRegistrationSubscriptionRequested", participantRegistrationSubscriptionRequested,
		       onParticipantRegistrationSubscriptionRequested(t.room, t.address), t.room, t.address);
		KV_ROW("participantRegistrationUnsubscriptionRequested", participantRegistrationUnsubscriptionRequested,
		       onParticipantRegistrationUnsubscriptionRequested(t.room, t.address), t.room, t.address);
		KV_ROW("chatMessageShouldBeStored", chatMessageShouldBeStored, onChatMessageShouldBeStored(t.room, t.message),
		       t.room, t.message);
		KV_ROW("chatMessageParticipantImdnStateChanged", chatMessageParticipantImdnStateChanged,
		       onChatMessageParticipantImdnStateChanged(t.room, t.message, t.imdn), t.room, t.message, t.imdn);
		KV_ROW("chatRoomRead", chatRoomRead, onChatRoomRead(t.room), t.room);
#undef KV_ROW
		// Declared, never emitted.
		QTest::newRow("newMessageReaction")
		    << CallbackCase{listenTo(&M::newMessageReaction),
		                    [](M *m, const Things &t) { m->onNewMessageReaction(t.room, t.message, t.reaction); },
		                    [](const Things &) { return QStringList(); }};
	}
	void callbacksBecomeSignals() {
		QFETCH(CallbackCase, row);
		auto got = onSdk([row] {
			Things t;
			t.room = groupRoom({"ann"});
			t.message = sim::createChatMessage(t.room, "hello", false);
			t.event = t.room->getHistoryEvents().back();
			t.address = kestrova::Address::parse(uri("ann"));
			t.imdn = std::make_shared<kestrova::ParticipantImdnState>(t.room->getParticipants().front(),
			                                                          kestrova::ChatMessage::State::Displayed, 0);
			t.reaction = std::make_shared<kestrova::ChatMessageReaction>(t.message, "x", t.address);
			// The model is not registered on the room, so nothing but the row's own call can raise
			// the signal. A row without a signal leaves heard empty, which is what
			// newMessageReaction expects.
			ChatModel model(t.room);
			QStringList heard;
			row.listen(&model, &heard);
			row.call(&model, t);
			return std::make_pair(heard, row.expected(t));
		});
		QCOMPARE(got.first, got.second);
	}

	// A model its owner has not registered hears nothing of the room; a registered one does.
	void unregisteredHearsNothing() {
		auto room = onSdk([] { return groupRoom({"ann"}); });
		std::mutex mutex;
		int unregisteredHeard = 0, registeredHeard = 0;
		auto models = onSdk([&] {
			auto quiet = Utils::makeQObject_ptr<ChatModel>(room);
			auto witness = registered(room);
			// quiet is connected to its own signal like the witness, so its silence can only come
			// from the missing setSelf.
			QObject::connect(quiet.get(), &ChatModel::messageReceived, quiet.get(), [&](const auto &, const auto &) {
				std::lock_guard lock(mutex);
				++unregisteredHeard;
			});
			QObject::connect(witness.get(), &ChatModel::messageReceived, witness.get(),
			                 [&](const auto &, const auto &) {
				                 std::lock_guard lock(mutex);
				                 ++registeredHeard;
			                 });
			sim::receiveChatMessage(room, "hi", {}, uri("ann"));
			return std::make_pair(quiet, witness);
		});
		// The witness gives the wait an end: without it, a count of 0 could also mean that the
		// message has not arrived yet.
		QVERIFY(QTest::qWaitFor(
		    [&] {
			    std::lock_guard lock(mutex);
			    return registeredHeard == 1;
		    },
		    10000));
		// The witness heard it in the same iteration the other one would have.
		onSdk([] {});
		{
			std::lock_guard lock(mutex);
			QCOMPARE(unregisteredHeard, 0);
		}
		// The handlers refer to the mutex and counters of this test, so they are cut before these
		// go. Only the witness was registered, so only it emits removeListener.
		onSdk([&] {
			emit models.second->removeListener();
			QObject::disconnect(models.first.get(), nullptr, nullptr, nullptr);
			QObject::disconnect(models.second.get(), nullptr, nullptr, nullptr);
			return true;
		});
	}

	// messagesRead: after every markAsRead, and for the core's read notice of this very room only.
	void messagesRead() {
		std::mutex mutex;
		int reads = 0;
		bool otherReadHeard = false;
		auto rooms = onSdk([&] {
			auto mine = groupRoom({"ann"});
			auto other = groupRoom({"ben"});
			auto model = Utils::makeQObject_ptr<ChatModel>(mine);
			QObject::connect(model.get(), &ChatModel::messagesRead, model.get(), [&] {
				std::lock_guard lock(mutex);
				++reads;
			});
			// A second listener on the core's notice tells when the reading of the other room has
			// been announced; only then does an unchanged count mean something.
			QObject::connect(CoreModel::instance().get(), &CoreModel::chatRoomRead, model.get(),
			                 [&, other](const auto &, const auto &room) {
				                 std::lock_guard lock(mutex);
				                 if (room == other) otherReadHeard = true;
			                 });
			model->markAsRead(); // nothing unread
			return std::make_tuple(mine, other, model);
		});
		auto readsNow = [&] {
			std::lock_guard lock(mutex);
			return reads;
		};
		// markAsRead signals within the call, even with nothing unread, so the count is 1 without
		// a wait.
		QCOMPARE(readsNow(), 1);
		onSdk([&] {
			sim::createChatMessage(std::get<1>(rooms), "to read", false);
			std::get<1>(rooms)->markAsRead();
		});
		QVERIFY(QTest::qWaitFor(
		    [&] {
			    std::lock_guard lock(mutex);
			    return otherReadHeard;
		    },
		    10000));
		QCOMPARE(readsNow(), 1);
		// This time the room is marked directly, not through the model, so the second read can
		// reach the model only by the core's notice: 1 becomes 2.
		onSdk([&] {
			sim::createChatMessage(std::get<0>(rooms), "to read", false);
			std::get<0>(rooms)->markAsRead();
		});
		QVERIFY(QTest::qWaitFor([&] { return readsNow() == 2; }, 10000));
		onSdk([] {}); // one notice of the room: counted once
		QCOMPARE(readsNow(), 2);
		// The first call cuts the handlers on the model's signals, the second all connections from
		// the CoreModel to the model, the listener above among them. The handlers of this test use
		// its locals and must not outlast them.
		onSdk([&] {
			QObject::disconnect(std::get<2>(rooms).get(), nullptr, nullptr, nullptr);
			QObject::disconnect(CoreModel::instance().get(), nullptr, std::get<2>(rooms).get(), nullptr);
		});
	}

	// A position outside the participants touches nothing (and is logged).
	void participantOutsideTheList() {
		auto users = onSdk([] {
			auto room = groupRoom({"ann", "ben"});
			ChatModel model(room);
			model.removeParticipantAtIndex(2);
			model.removeParticipantAtIndex(-1);
			model.toggleParticipantAdminStatusAtIndex(5);
			// Valid positions follow, to show that the calls do work: ben at 1 becomes admin, then
			// ann at 0 is removed, which moves ben to 0. In the other order, position 1 would no
			// longer exist.
			model.toggleParticipantAdminStatusAtIndex(1);
			model.removeParticipantAtIndex(0);
			return std::make_pair(usersOf(room), room->getParticipants().front()->isAdmin());
		});
		QCOMPARE(users.first, QStringList{"ben"});
		QVERIFY(users.second);
	}

	// The history: messages and notices oldest first, ranges counted from the newest, search both ways, and its
	// deletion, told only when the database dropped it.
	void history() {
		auto got = onSdk([] {
			QStringList out;
			auto room = groupRoom({"ann"});
			auto model = registered(room);
			sim::createChatMessage(room, "first words", false);
			sim::joinChatRoom(room, uri("ben"));
			sim::createChatMessage(room, "second words", true);
			sim::changeChatRoomSubject(room, "New");
			// An entry without a message is shown by its type's number, so "notice 6" is the
			// joining of ben and "notice 12" the new subject.
			auto kinds = [](const auto &events) {
				QStringList k;
				for (const auto &event : events)
					k.append(event->getChatMessage() ? QString::fromStdString(event->getChatMessage()->getUtf8Text())
					                                 : "notice " + QString::number(int(event->getType())));
				return k.join(" | ");
			};
			out.append(kinds(model->getHistoryEvents()));
			out.append(QString::number(model->getHistoryEventsSize()));
			// Positions count from the newest, but the result still runs oldest first: 0 to 2
			// gives the last two entries, "second words | notice 12", and leaves out position 2.
			out.append(kinds(model->getHistoryRangeEvents(0, 2)));
			// In getHistory the 2 is the filter, as in noticesOf, not a number of entries: all
			// messages come back and no notices.
			out.append(QString::number(model->getChatMessageHistory().size()) + " " + kinds(room->getHistory(0, 2)));
			// With a null start, going up begins at the newest entry and finds "second words",
			// going down begins at the oldest and finds "first words". Capital WORDS matches the
			// small letters. Given the first hit as its start, the search up begins beyond it and
			// finds "first words".
			auto up = model->searchChatMessageByText("WORDS", nullptr, kestrova::SearchDirection::Up);
			auto down = model->searchChatMessageByText("words", nullptr, kestrova::SearchDirection::Down);
			auto further = model->searchChatMessageByText("words", up, kestrova::SearchDirection::Up);
			out.append(kinds(std::list<std::shared_ptr<kestrova::EventLog>>{up, down, further}));
			out.append(describe(model->getHistoryEvents() == room->getHistoryEvents()));

			int deleted = 0, failed = 0;
			QObject::connect(model.get(), &ChatModel::historyDeleted, model.get(), [&] { ++deleted; });
			QObject::connect(model.get(), &ChatModel::historyDeletionFailed, model.get(), [&] { ++failed; });
			// With writes failing, the deletion must leave the four entries and emit
			// historyDeletionFailed alone: "kept: 0 1 4". The counters run on into the second
			// attempt, where deleted rises to 1 and failed stays at 1: "dropped: 1 1 0".
			sim::setDatabaseFault(core(), sim::DatabaseFault::FailingWrites);
			model->deleteHistory();
			out.append(QString("kept: %1 %2 %3").arg(deleted).arg(failed).arg(model->getHistoryEventsSize()));
			sim::setDatabaseFault(core(), sim::DatabaseFault::None);
			model->deleteHistory();
			out.append(QString("dropped: %1 %2 %3").arg(deleted).arg(failed).arg(model->getHistoryEventsSize()));
			emit model->removeListener();
			return out;
		});
		QCOMPARE(got.value(0), QString("first words | notice 6 | second words | notice 12"));
		QCOMPARE(got.value(1), QString("4"));
		QCOMPARE(got.value(2), QString("second words | notice 12"));
		QCOMPARE(got.value(3), QString("2 first words | second words"));
		QCOMPARE(got.value(4), QString("second words | first words | first words"));
		QCOMPARE(got.value(5), QString("true"));
		QCOMPARE(got.value(6), QString("kept: 0 1 4"));
		QCOMPARE(got.value(7), QString("dropped: 1 1 0"));
	}
};

KV_TEST(ChatModelTest)
#include "tst_ChatModel.moc"
