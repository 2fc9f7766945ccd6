// One history entry as the message view reads it: the line of each kind of notice, with whether it is shown and
// drawn as a warning, in a group and in a one-to-one room; a message entry with its message; a call entry.
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/HistoryFixture.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "model/chat/message/EventLogModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/Utils.hpp"

namespace sim = kestrova::sim;
using Type = kestrova::EventLog::Type;
using Security = kestrova::EventLog::SecurityEventType;

// Lets a whole NoticeSpec travel as a test data column. It has to stand outside the unnamed
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(sim::NoticeSpec)

namespace {

// Seconds since the epoch. It comes back both in an entry's timestamp and at the end of a notice's
// identifier.
constexpr time_t Created = 1700000000;

// SDK thread: the record of a notice written into a new room of that kind.
QSharedPointer<EventLogCore> noticeIn(bool group, const sim::NoticeSpec &spec) {
	// The room, the event and its record are all made within one SDK thread call. The arguments
	// are captured by value, so the lambda holds no reference to the caller's data.
	return kvtest::onSdkThread([group, spec] {
		sim::ChatRoomShape shape;
		shape.group = group;
		// A group is described by its participants alone, so its peer stays empty.
		shape.peer = group ? "" : "sip:peer@x.org";
		shape.local = "sip:me@x.org";
		shape.participants = {"sip:peer@x.org", "sip:other@x.org"};
		auto room = sim::createChatRoom(CoreModel::instance()->getCore(), shape);
		auto event = sim::addNotice(room, spec);
		// Null when no event was written, which is why the tests check the record before reading
		// it.
		return event ? EventLogCore::create(event, room) : nullptr;
	});
}

sim::NoticeSpec notice(Type type) {
	sim::NoticeSpec spec;
	spec.type = type;
	spec.creationTime = Created;
	return spec;
}

sim::NoticeSpec about(Type type, const std::string &participant) {
	auto spec = notice(type);
	spec.participant = participant;
	return spec;
}

// Both addresses may be given or left empty. The rows below expect the faulty device to be named
// first, then the participant, and no text at all when both are empty.
sim::NoticeSpec security(Security kind, const std::string &faulty, const std::string &participant) {
	auto spec = about(Type::ConferenceSecurityEvent, participant);
	spec.security = kind;
	spec.faultyDevice = faulty;
	return spec;
}

// The lifetime is in seconds: 3600 is shown as "1 hour" and 86400 as "1 day".
sim::NoticeSpec ephemeral(Type type, long lifetime) {
	auto spec = notice(type);
	spec.ephemeralLifetime = lifetime;
	return spec;
}

sim::NoticeSpec subject(const std::string &text) {
	auto spec = notice(Type::ConferenceSubjectChanged);
	spec.subject = text;
	return spec;
}

const std::string Alice = "\"Alice\" <sip:alice@x.org>";

} // namespace

class EventLogCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		// The same address that noticeIn gives its rooms as the local one.
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
	}

	void notices_data() {
		QTest::addColumn<bool>("group");
		QTest::addColumn<sim::NoticeSpec>("spec");
		// handled, important and the text are independent of each other: leaving a one-to-one room
		// is important and has its text, yet is not handled. Each row therefore spells out all of
		// them.
		QTest::addColumn<bool>("handled");
		QTest::addColumn<bool>("important");
		QTest::addColumn<bool>("ephemeralRelated");
		QTest::addColumn<QString>("details");
		const QString joined = "You have joined the group";
		// Joining is handled in a group only, though the text is the same in both kinds of room.
		// The two rows for leaving follow the same split.
		QTest::newRow("joined, one-to-one") << false << notice(Type::ConferenceCreated) << false << false << false
		                                    << joined;
		QTest::newRow("joined, group") << true << notice(Type::ConferenceCreated) << true << false << false << joined;
		QTest::newRow("left, one-to-one") << false << notice(Type::ConferenceTerminated) << false << true << false
		                                  << "You have left the group";
		QTest::newRow("left, group") << true << notice(Type::ConferenceTerminated) << true << true << false
		                             << "You have left the group";
		QTest::newRow("participant added") << true << about(Type::ConferenceParticipantAdded, Alice) << true << false
		                                   << false << "Alice has joined";
		// With no participant the name is empty and the rest of the line stays, so the expected
		// text starts with a space.
		QTest::newRow("participant added, no address")
		    << true << notice(Type::ConferenceParticipantAdded) << true << false << false << " has joined";
		QTest::newRow("participant removed") << true << about(Type::ConferenceParticipantRemoved, Alice) << true
		                                     << true << false << "Alice is no longer in the conversation";
		QTest::newRow("made admin") << true << about(Type::ConferenceParticipantSetAdmin, Alice) << true << false
		                            << false << "Alice is now an admin";
		QTest::newRow("admin no more") << true << about(Type::ConferenceParticipantUnsetAdmin, Alice) << true << false
		                               << false << "Alice is no longer an admin";
		QTest::newRow("subject") << true << subject("Trip to Lyon") << true << false << false
		                         << "New subject: Trip to Lyon";
		// A subject is the peer's own text: markup and placeholders stay as written.
		QTest::newRow("subject, raw text") << true << subject("<b>100%1 & %2</b>") << true << false << false
		                                   << "New subject: <b>100%1 & %2</b>";
		// Alice is given too, but the faulty device takes precedence over the participant.
		QTest::newRow("security degraded, faulty device")
		    << true << security(Security::SecurityLevelDowngraded, "sip:bob-phone@x.org", Alice) << true << true
		    << false << "Security level degraded by bob-phone";
		QTest::newRow("security degraded, participant")
		    << true << security(Security::SecurityLevelDowngraded, "", Alice) << true << true << false
		    << "Security level degraded by Alice";
		// Still handled and important, but the whole text is dropped rather than ending in "by"
		// with no name.
		QTest::newRow("security degraded, no address")
		    << true << security(Security::SecurityLevelDowngraded, "", "") << true << true << false << "";
		// Of the security kinds tried here, only the downgrade is handled; this one has no text
		// even though a participant is known.
		QTest::newRow("security, other kind") << true << security(Security::ManInTheMiddleDetected, "", Alice)
		                                      << false << false << false << "";
		QTest::newRow("lifetime changed")
		    << false << ephemeral(Type::ConferenceEphemeralMessageLifetimeChanged, 3600) << true << false << true
		    << "Ephemeral messages updated\nExpiration : 1 hour";
		// A lifetime of 0 makes the change unhandled, while it stays ephemeral related and keeps
		// its text. The expected duration comes from the same Utils function, so this row fixes
		// how the line is put together, not how zero is worded.
		QTest::newRow("lifetime to 0") << false << ephemeral(Type::ConferenceEphemeralMessageLifetimeChanged, 0)
		                               << false << false << true
		                               << "Ephemeral messages updated\nExpiration : " +
		                                      Utils::getEphemeralFormatedTime(0);
		QTest::newRow("ephemeral enabled") << false << ephemeral(Type::ConferenceEphemeralMessageEnabled, 86400)
		                                   << true << false << true << "Ephemeral messages enabled\nExpiration : 1 day";
		// Unlike the other ephemeral notices, this one is important and has no expiration line.
		QTest::newRow("ephemeral disabled") << false << ephemeral(Type::ConferenceEphemeralMessageDisabled, 0) << true
		                                    << true << true << "Ephemeral messages disabled";
		QTest::newRow("call started") << false << notice(Type::ConferenceCallStarted) << false << false << false
		                              << "";
		// A participant alone does not produce a line: the kind of event decides, and this kind
		// has none.
		QTest::newRow("device added") << true << about(Type::ConferenceParticipantDeviceAdded, Alice) << false
		                              << false << false << "";
	}
	void notices() {
		QFETCH(bool, group);
		QFETCH(sim::NoticeSpec, spec);
		QFETCH(bool, handled);
		QFETCH(bool, important);
		QFETCH(bool, ephemeralRelated);
		QFETCH(QString, details);
		auto core = noticeIn(group, spec);
		QVERIFY(core);
		// Compared as numbers, because the SDK has its own enum for the event types.
		QCOMPARE(int(core->getType()), int(spec.type));
		QCOMPARE(core->isHandled(), handled);
		QCOMPARE(core->isImportant(), important);
		QCOMPARE(core->isEphemeralRelated(), ephemeralRelated);
		QCOMPARE(core->getEventDetails(), details);
		QCOMPARE(core->getTimestamp(), QDateTime::fromSecsSinceEpoch(Created));
		// A notice has neither a message nor a call behind it, so each of these accessors must
		// give null.
		QVERIFY(!core->getChatMessageCore() && !core->getCallHistoryCore() && !core->getChatMessageGui());
		QVERIFY(core->getModel() && core->getModel()->getEventLog());
		// A notice is named by its kind and time.
		const QString name = QString::fromLatin1(
		    QMetaEnum::fromType<KestrovaEnums::EventLogType>().valueToKey(int(spec.type)));
		// The name is looked up in the Qt enum by the SDK's number, so both enums must number
		// their types alike. A number without a key would leave the name empty and the expected
		// identifier would be the time alone.
		QCOMPARE(core->getEventLogId(), name + QString::number(Created));
		// The record was created on the SDK thread but must belong to the thread that reads it,
		// here the test's own.
		QCOMPARE(core->thread(), QThread::currentThread());
	}

	// Written out in full, since notices() derives its expected name from the enum and would
	// follow a renamed key without failing.
	void callStartedIdentifier() {
		auto core = noticeIn(false, notice(Type::ConferenceCallStarted));
		QVERIFY(core);
		QCOMPARE(core->getEventLogId(), QStringLiteral("ConferenceCallStarted1700000000"));
		QVERIFY(!core->isHandled());
	}

	void messageEntry() {
		auto past = kvtest::messages(1, [](int) { return std::string("hello there"); });
		past.start = 1600000000;
		auto chat = kvtest::pastConversation("sip:entry@x.org", past);
		auto core = kvtest::newestEventOf(chat);
		QVERIFY(core && core->getChatMessageCore());
		QCOMPARE(core->getChatMessageCore()->getText(), QStringLiteral("hello there"));
		QCOMPARE(int(core->getType()), int(KestrovaEnums::EventLogType::ConferenceChatMessage));
		QCOMPARE(core->getTimestamp(), QDateTime::fromSecsSinceEpoch(1600000000));
		// The history belongs to the SDK, so the identifier is read on its thread and only the
		// string comes back.
		const QString id = kvtest::onSdkThread([chat] {
			return Utils::fromSdkString(kvtest::roomOf(chat)->getHistory(1).back()->getMessageId());
		});
		// Two empty identifiers would compare equal and prove nothing, so this check comes before
		// the comparison.
		QVERIFY(!id.isEmpty());
		QCOMPARE(core->getEventLogId(), id);
		QVERIFY(!core->getCallHistoryCore() && !core->getCallHistoryCorePointer());
		// The notice fields stay at false and empty for a message: not handled here does not mean
		// that the entry has no content.
		QVERIFY(!core->isHandled() && !core->isImportant() && core->getEventDetails().isEmpty());
		// A new handle on the same message at every read.
		std::unique_ptr<ChatMessageGui> first(core->getChatMessageGui()), second(core->getChatMessageGui());
		// The test owns both handles and frees them through the unique_ptrs; the message record
		// they share outlives them, held by core.
		QVERIFY(first && second && first.get() != second.get());
		QCOMPARE(first->getCore(), core->getChatMessageCore().get());
		QCOMPARE(second->getCore(), core->getChatMessageCore().get());
		EventLogGui gui(core);
		QCOMPARE(gui.getCore(), core.get());
	}

	void callEntry() {
		kestrova::sim::PastConversation past;
		past.messages = 1;
		// One call per message: this history holds a message followed by a call, so the newest
		// event is the call.
		past.callEvery = 1;
		past.start = 1650000000;
		auto chat = kvtest::pastConversation("sip:caller@x.org", past);
		auto core = kvtest::newestEventOf(chat);
		QVERIFY(core && core->getCallHistoryCore());
		const QString callId = kvtest::onSdkThread([chat] {
			auto events = kvtest::roomOf(chat)->getHistoryEvents(1);
			return Utils::fromSdkString(events.back()->getCallLog()->getCallId());
		});
		// A call entry takes the identifier of its call log, not the kind and time that name a
		// notice.
		QCOMPARE(core->getEventLogId(), callId);
		// The event's time: the call's start.
		QCOMPARE(core->getTimestamp(), QDateTime::fromSecsSinceEpoch(1650000000 + 20));
		// A call is not handled either, although it has a record of its own to show.
		QVERIFY(!core->getChatMessageCore() && !core->isHandled());
		QCOMPARE(core->getCallHistoryCorePointer(), core->getCallHistoryCore().get());
	}
};

KV_TEST(EventLogCoreTest)
#include "tst_EventLogCore.moc"
