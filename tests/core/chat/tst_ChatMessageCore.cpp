// One chat message on both threads, in the running application: what its core shows, the delivery states and
// reactions of its participants, read marks held back while the main window is inactive, deletions and their
// toast, transfers followed per content, and the demo service's parties in a group.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

namespace sim = kestrova::sim;
using namespace std::chrono_literals;
using State = kestrova::ChatMessage::State;
using S = KestrovaEnums::ChatMessageState;
using MessageMaker = std::function<std::shared_ptr<kestrova::ChatMessage>()>;
// A std::function is no built-in metatype, so it has to be declared before addColumn and QFETCH
// can carry it. The construction rows hold factories, not messages: filling the table touches no
// SDK object, and the message is built when the factory runs on the SDK thread.
Q_DECLARE_METATYPE(MessageMaker)

namespace {

// To be called on the SDK thread, as each caller here does from inside onSdkThread.
std::shared_ptr<kestrova::Core> core() {
	return CoreModel::instance()->getCore();
}

// On the SDK thread. Muted: its messages raise no desktop notification, whose windows, shown whenever they come,
// would each take the activation on this platform from the main window the read marks wait for.
std::shared_ptr<kestrova::ChatRoom> roomOf(const QStringList &peers, long lifetime = 0) {
	// The number of peers decides the kind of room: one gives a one-to-one room on the Basic
	// backend, two or more give a group on the ConferenceServer backend.
	auto params = core()->createConferenceParams(nullptr);
	params->enableChat(true);
	params->enableGroup(peers.size() > 1);
	params->getChatParams()->setBackend(peers.size() > 1 ? kestrova::ChatRoom::Backend::ConferenceServer
	                                                     : kestrova::ChatRoom::Backend::Basic);
	// In seconds; the default of 0 leaves the room's messages without an expiry.
	params->getChatParams()->setEphemeralLifetime(lifetime);
	std::list<std::shared_ptr<kestrova::Address>> addresses;
	for (const QString &peer : peers)
		addresses.push_back(kestrova::Address::parse(peer.toStdString()));
	// May come back null, hence the guard before muting; initTestCase checks the two shared rooms.
	auto room = core()->createChatRoom(params, addresses);
	if (room) room->setMuted(true);
	return room;
}

// Three shapes come out of this: text/calendar gets an invitation as its body, anything that is
// not text gets a name and a path, and other text is left without a body.
std::shared_ptr<kestrova::Content> content(const std::string &type, const std::string &subtype, bool voice = false) {
	auto c = std::make_shared<kestrova::Content>();
	c->setType(type);
	c->setSubtype(subtype);
	if (type == "text" && subtype == "calendar")
		c->setUtf8Text("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nSUMMARY:Weekly\r\n"
		               "X-CONFURI:sip:weekly@conf.x.org\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
	else if (type != "text") {
		// Only the name and the path are set; no file is written here.
		c->setName(voice ? "voice.mkv" : "report.pdf");
		c->setFilePath(voice ? "/tmp/voice.mkv" : "/tmp/report.pdf");
		c->setVoiceRecording(voice);
	}
	return c;
}

// A message of the room, sent (so that it can be answered).
std::shared_ptr<kestrova::ChatMessage> sent(const std::shared_ptr<kestrova::ChatRoom> &room,
                                            std::vector<std::shared_ptr<kestrova::Content>> contents) {
	auto message = room->createEmptyMessage();
	for (const auto &c : contents)
		message->addContent(c);
	message->send();
	return message;
}

// Built on the SDK thread but used from the test's own thread afterwards. The message is captured
// by value, which keeps it alive during the call, and a null one is accepted (see nullMessage).
QSharedPointer<ChatMessageCore> coreOf(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return kvtest::onSdkThread([message] { return ChatMessageCore::create(message); });
}

// Splits the window's toasts by their isSuccess property. A toast without that property would
// count as unsuccessful, since an invalid QVariant converts to false. The inner call is qualified
// because this function has the same name.
QList<QObject *> toasts(bool success) {
	QList<QObject *> out;
	for (auto *toast : kvtest::toasts(App::instance()->getMainWindow()))
		if (toast->property("isSuccess").toBool() == success) out << toast;
	return out;
}

// Expected value for getImdnStatusAsSingletons. Lists compare element by element, so the order of
// the entries matters as well as their counts.
QVariantList counts(std::initializer_list<std::pair<S, int>> entries) {
	QVariantList out;
	for (const auto &[state, count] : entries)
		out << QVariantMap{{"state", QVariant::fromValue(state)}, {"count", count}};
	return out;
}

// The same for getReactionsSingleton, again with a significant order.
QList<QVariant> emojiCounts(std::initializer_list<std::pair<QString, int>> entries) {
	QList<QVariant> out;
	for (const auto &[body, count] : entries)
		out << QVariantMap{{"body", body}, {"count", count}};
	return out;
}

// How many times the SDK was asked to mark a message read: the model tells it with messageRead.
struct MarkCounter {
	// Atomic because the signal handler adds to it while the test reads it from another thread,
	// and shared because the handler keeps its own reference and may outlive this counter.
	std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
	explicit MarkCounter(const QSharedPointer<ChatMessageCore> &c) {
		kvtest::onSdkThread([model = c->getModel(), count = count] {
			// The model is both sender and context, so the connection ends with it. Only marks
			// told after this point are counted: build the counter before asking for any.
			QObject::connect(model.get(), &ChatMessageModel::messageRead, model.get(),
			                 [count](const auto &) { ++*count; });
		});
	}
	int operator()() const {
		return *count;
	}
};

// Spelled with the same code point as the literals given to receiveReaction; bodies are compared
// exactly.
const QString Thumb = QStringLiteral("\U0001F44D");
// U+2764 alone, with no variation selector after it: a body that carried one would be a different
// string.
const QString Heart = QStringLiteral("\u2764");

} // namespace

// All tests share one application and two rooms, and Qt Test runs the slots in the order of their
// declaration. Messages pile up in the rooms, so each test looks at the messages it made itself
// and never at the room's total.
class ChatMessageCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	// Created and used on the SDK thread only. They come from the core as first started, so
	// nothing should rely on them once deletionRefused has restarted it.
	std::shared_ptr<kestrova::ChatRoom> mOneToOne, mGroup;
	// A second window whose one purpose is to take the activation away from the main window in
	// readMarks.
	QWindow mOther;

private slots:
	// The order counts: the application brings up the SDK thread, then the default account is set,
	// then the rooms are made. When a check fails here, Qt Test runs none of the test functions.
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
		mOneToOne = kvtest::onSdkThread([] { return roomOf({"sip:bob@x.org"}); });
		// These three addresses are the participants that the reaction and delivery tests name
		// later.
		mGroup = kvtest::onSdkThread([] { return roomOf({"sip:p1@x.org", "sip:p2@x.org", "sip:p3@x.org"}); });
		QVERIFY(mOneToOne && mGroup);
	}
	// Closing is not immediate, so the wait makes sure that a test counting toasts does not see
	// those of the one before.
	void init() {
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(App::instance()->getMainWindow()).isEmpty());
	}
	// Runs after a failed test too. A check that fails returns at once from the test, so the clock
	// and the window are put back here and not at the end of the tests that change them.
	void cleanup() {
		sim::Clock::setManual(false);
		mOther.hide();
	}

	void construction_data() {
		QTest::addColumn<MessageMaker>("make");
		QTest::addColumn<bool>("voice");
		QTest::addColumn<bool>("file");
		QTest::addColumn<bool>("invitation");
		// Position of the expected recording in the content list, or -1 where there is none.
		QTest::addColumn<int>("voiceIndex");
		QTest::addColumn<QString>("replyText");
		QTest::addColumn<QString>("repliedToName");
		QTest::addColumn<bool>("group");
		// The room is picked when a factory runs; each factory holds a copy of this lambda.
		auto room = [this](bool group) { return group ? mGroup : mOneToOne; };
		// The recording has a name and a path like any file, yet it must not count as file
		// content: the file column is false.
		QTest::newRow("voice only") << MessageMaker([=] { return sent(room(false), {content("audio", "wav", true)}); })
		                            << true << false << false << 0 << ""
		                            << "" << false;
		// With several recordings the last one is the message's recording, so index 1 is expected
		// and not 0.
		QTest::newRow("two voice recordings: the second") << MessageMaker([=] {
			return sent(room(false), {content("audio", "wav", true), content("audio", "wav", true)});
		}) << true << false << false << 1 << ""
		                                                  << "" << false;
		QTest::newRow("file and invitation") << MessageMaker([=] {
			return sent(room(false), {content("application", "pdf"), content("text", "calendar")});
		}) << false << true << true << -1 << ""
		                                     << "" << false;
		// The outer call fixes the kind of room while the table is filled; the inner lambda does
		// the work later, on the SDK thread.
		const auto reply = [=](bool group) {
			return MessageMaker([=] {
				// In the group the answered message comes from p2, and that is the name the reply
				// has to show. One-to-one, no sender is given and the name is expected to stay
				// empty.
				auto first = sim::receiveChatMessage(room(group), "first", {}, group ? "sip:p2@x.org" : "");
				auto answer = room(group)->createReplyMessage(first);
				answer->addUtf8TextContent("second");
				answer->send();
				return answer;
			});
		};
		QTest::newRow("reply, one-to-one") << reply(false) << false << false << false << -1 << "first"
		                                   << "" << false;
		QTest::newRow("reply, group") << reply(true) << false << false << false << -1 << "first"
		                              << "p2" << true;
	}
	void construction() {
		QFETCH(MessageMaker, make);
		QFETCH(bool, voice);
		QFETCH(int, voiceIndex);
		auto message = kvtest::onSdkThread(make);
		auto c = coreOf(message);
		// Although it was made on the SDK thread, the record must belong to the application's
		// thread, where the views read it.
		QCOMPARE(c->thread(), QCoreApplication::instance()->thread());
		// A shared pointer owns the record. Without C++ ownership a script engine that was handed
		// it could collect it while that pointer still refers to it.
		QCOMPARE(QJSEngine::objectOwnership(c.get()), QJSEngine::CppOwnership);
		QVERIFY(c->getModel());
		QCOMPARE(c->isVoiceRecording(), voice);
		QTEST(c->hasFileContent(), "file");
		QTEST(c->isCalendarInvite(), "invitation");
		QTEST(c->isFromChatGroup(), "group");
		QVERIFY(!c->isRemoteMessage());
		QCOMPARE(c->getChatMessageContentList().size(),
		         kvtest::onSdkThread([message] { return int(message->getContents().size()); }));
		// The caller owns the returned handle, hence the unique_ptr. The handle is there even
		// without a recording; only the core inside it is null then.
		std::unique_ptr<ChatMessageContentGui> handle(c->getVoiceRecordingContent());
		QVERIFY(handle);
		QCOMPARE(handle->getCore(), voiceIndex < 0 ? nullptr : c->getChatMessageContentList().at(voiceIndex).get());
		// Read from the row's name, so a new row for a reply must have a name beginning with
		// "reply" and other rows must not.
		QCOMPARE(c->isReply(), QString(QTest::currentDataTag()).startsWith("reply"));
		QTEST(c->getReplyText(), "replyText");
		QTEST(c->getRepliedToName(), "repliedToName");
		QCOMPARE(c->getTotalReactionsLabel(), QStringLiteral("Reactions"));
		if (!c->isFromChatGroup()) QCOMPARE(c->getPeerAddress(), QStringLiteral("sip:bob@x.org"));
	}

	// A core from no message keeps its empty values.
	void nullMessage() {
		auto c = coreOf(nullptr);
		QVERIFY(!c->getModel());
		QVERIFY(c->getText().isEmpty() && c->getChatMessageContentList().isEmpty());
		QCOMPARE(int(c->getMessageState()), int(S::StateIdle));
		// The four entries are present even without a message to count for.
		QCOMPARE(c->getImdnStatusListAsString(), (QStringList{"read 0", "received 0", "sent 0", "error 0"}));
		QVERIFY(c->getReactionsSingleton().isEmpty());
	}

	void ephemeralDuration_data() {
		QTest::addColumn<long>("lifetime");
		QTest::addColumn<bool>("read");
		QTest::addColumn<int>("low");
		QTest::addColumn<int>("high");
		QTest::newRow("not ephemeral") << 0L << true << 0 << 0;
		// The message stays unread, so its expiry is still 0 and the record shows the room's full
		// lifetime.
		QTest::newRow("countdown not started: the lifetime") << 45L << false << 45 << 45;
		// Whole seconds from now: the second that has begun is not counted.
		QTest::newRow("expiry 30 s ahead") << 30L << true << 29 << 30;
		// The lower bound of -100 leaves a slow machine ample time between the expiry and the
		// making of the record.
		QTest::newRow("expiry past") << 1L << true << -100 << -1;
	}
	void ephemeralDuration() {
		QFETCH(long, lifetime);
		QFETCH(bool, read);
		QFETCH(int, low);
		QFETCH(int, high);
		// The layer's clock stands still: the message is not taken away at its expiry.
		sim::Clock::setManual(true);
		// A peer derived from the row's name gives each row a room of its own, made with that
		// row's lifetime.
		auto message = kvtest::onSdkThread([lifetime, read, tag = QString(QTest::currentDataTag())] {
			auto room = roomOf({"sip:" + QString::number(qHash(tag)) + "@x.org"}, lifetime);
			auto m = sim::receiveChatMessage(room, "soon gone");
			// Reading is what starts the countdown: from here on an ephemeral message has an
			// expiry time.
			if (read) m->markAsRead();
			return m;
		});
		const qint64 expiry = kvtest::onSdkThread([message] { return qint64(message->getEphemeralExpireTime()); });
		// Only the row with the past expiry waits. The extra second is needed because division
		// truncates towards zero: 500 ms past the expiry, -500 / 1000 gives 0, while 1001 ms past
		// it gives -1, the row's upper bound.
		if (low < 0) QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentMSecsSinceEpoch() > (expiry + 1) * 1000, 5000);
		// The two times enclose the making of the record. With 29900 ms left before and 28900 ms
		// left after, a duration of 29 or 28 is right.
		const qint64 before = QDateTime::currentMSecsSinceEpoch();
		auto c = coreOf(message);
		const qint64 after = QDateTime::currentMSecsSinceEpoch();
		QCOMPARE(c->isEphemeral(), lifetime > 0);
		const int duration = c->getEphemeralDuration();
		// An expiry of 0 means that no countdown is under way, so the value must lie in the row's
		// fixed range, such as exactly 45.
		QVERIFY2(expiry != 0 || (duration >= low && duration <= high), qPrintable(QString::number(duration)));
		// A countdown under way is the whole seconds left when the record was made, whenever a loaded machine
		// made it.
		if (expiry != 0)
			QVERIFY2(duration >= (expiry * 1000 - after) / 1000 && duration <= (expiry * 1000 - before) / 1000 &&
			             duration <= high,
			         qPrintable(QStringLiteral("%1 s, made %2 to %3 ms before the expiry")
			                        .arg(duration)
			                        .arg(expiry * 1000 - after)
			                        .arg(expiry * 1000 - before)));
	}

	void writingTheCurrentValueEmitsNothing() {
		auto c = coreOf(kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "hi"); }));
		QSignalSpy text(c.get(), &ChatMessageCore::textChanged), state(c.get(), &ChatMessageCore::messageStateChanged),
		    read(c.get(), &ChatMessageCore::isReadChanged),
		    duration(c.get(), &ChatMessageCore::ephemeralDurationChanged),
		    reaction(c.get(), &ChatMessageCore::messageReactionChanged);
		// The setters are called directly on the record's own thread, so any signal would already
		// be in the spies when they are summed.
		c->setText(c->getText());
		c->setMessageState(c->getMessageState());
		c->setIsRead(c->isRead());
		c->setEphemeralDuration(c->getEphemeralDuration());
		c->setOwnReaction(c->getOwnReaction());
		QCOMPARE(text.count() + state.count() + read.count() + duration.count() + reaction.count(), 0);
		// Now each value differs from the current one, and the four setters must emit once each.
		// The duration was 0, as the room is not ephemeral.
		c->setText("other");
		c->setMessageState(S::StateDisplayed);
		c->setIsRead(!c->isRead());
		c->setEphemeralDuration(7);
		QCOMPARE(text.count() + state.count() + read.count() + duration.count(), 4);
		QCOMPARE(text.at(0).at(0).toString(), QStringLiteral("other"));
		QCOMPARE(duration.at(0).at(0).toInt(), 7);
	}

	void reactions() {
		auto message = kvtest::onSdkThread([this] {
			auto m = mGroup->createMessageFromUtf8("react");
			m->send();
			return m;
		});
		auto c = coreOf(message);
		// The total is listed even at 0, while the list of single emojis is empty.
		QCOMPARE(c->getReactionsSingletonAsStrings(), QStringList{"Reactions 0"});
		QVERIFY(c->getReactionsSingleton().isEmpty());
		kvtest::onSdkThread([message] {
			sim::receiveReaction(message, "sip:p1@x.org", "\U0001F44D");
			sim::receiveReaction(message, "sip:p2@x.org", "\u2764");
			sim::receiveReaction(message, "sip:p3@x.org", "\U0001F44D");
		});
		QTRY_COMPARE(c->getReactions().size(), 3);
		// The order is part of the result: after thumb, heart, thumb the heart stands first, and
		// once p3 has withdrawn its thumb below, the thumb does.
		QCOMPARE(c->getReactionsSingleton(), emojiCounts({{Heart, 1}, {Thumb, 2}}));
		QCOMPARE(c->getReactionsSingletonAsStrings(), (QStringList{"Reactions 3", Heart + " 1", Thumb + " 2"}));
		// The full list keeps the order of arrival, so p3's reaction is at index 2.
		QCOMPARE(c->getReactions().at(2), Reaction(Thumb, "sip:p3@x.org"));
		QCOMPARE(c->getOwnReaction(), QString());

		// The views read both lists as arrays of their records.
		QJSEngine js;
		// The engine does not take the record over, since its C++ ownership was set explicitly; it
		// is still valid after js is gone.
		js.globalObject().setProperty("message", js.newQObject(c.get()));
		QCOMPARE(js.evaluate("message.reactions.length").toInt(), 3);
		QCOMPARE(js.evaluate("message.reactions[1].body").toString(), Heart);
		QCOMPARE(js.evaluate("message.reactions[1].address").toString(), QStringLiteral("sip:p2@x.org"));

		// An empty body withdraws the sender's reaction: three become two, with one thumb left.
		kvtest::onSdkThread([message] { sim::receiveReaction(message, "sip:p3@x.org", ""); });
		QTRY_COMPARE(c->getReactions().size(), 2);
		QCOMPARE(c->getReactionsSingleton(), emojiCounts({{Thumb, 1}, {Heart, 1}}));

		// Emitting asks the SDK thread to react; the result returns later through the model, which
		// is why the next check waits.
		emit c->lSendReaction(QStringLiteral("\U0001F600"));
		QTRY_COMPARE(c->getOwnReaction(), QStringLiteral("\U0001F600"));
		QCOMPARE(c->getReactions().size(), 3);
		QSignalSpy changed(c.get(), &ChatMessageCore::messageReactionChanged),
		    recounted(c.get(), &ChatMessageCore::singletonReactionMapChanged);
		c->setOwnReaction(QStringLiteral("\U0001F600"));
		QCOMPARE(changed.count() + recounted.count(), 0);
		// Unlike the single setters, writing the list tells the views even when nothing differs,
		// and the emojis are counted again with it.
		c->setReactions(c->getReactions());
		QCOMPARE(changed.count(), 1);
		QCOMPARE(recounted.count(), 1);
		emit c->lRemoveReaction();
		QTRY_COMPARE(c->getOwnReaction(), QString());
		QCOMPARE(c->getReactions().size(), 2);
		// A sender without a reaction: nothing to remove, nothing said.
		changed.clear();
		c->removeReactionsOf(QStringLiteral("sip:nobody@x.org"));
		QCOMPARE(changed.count(), 0);
	}

	void deliveryStates() {
		auto message = kvtest::onSdkThread([this] {
			auto m = mGroup->createMessageFromUtf8("to three");
			m->send();
			return m;
		});
		auto c = coreOf(message);
		QTRY_COMPARE(int(c->getMessageState()), int(S::StateDelivered));
		// One entry per participant from the start, before any of them has reported.
		QCOMPARE(c->getImdnStatusList().size(), 3);
		QSignalSpy lists(c.get(), &ChatMessageCore::imdnStatusListChanged);
		kvtest::onSdkThread([message] {
			sim::setParticipantImdnState(message, "sip:p1@x.org", State::Displayed);
			sim::setParticipantImdnState(message, "sip:p2@x.org", State::Displayed);
		});
		// Each participant is counted once, under the latest state: p1 and p2 under read and not
		// also under received, p3 still under sent.
		QTRY_COMPARE(c->getImdnStatusListAsString(), (QStringList{"read 2", "received 0", "sent 1", "error 0"}));
		QCOMPARE(c->getImdnStatusAsSingletons(), counts({{S::StateDisplayed, 2},
		                                                 {S::StateDeliveredToUser, 0},
		                                                 {S::StateDelivered, 1},
		                                                 {S::StateNotDelivered, 0}}));
		// Two of three have read it, but the message as a whole stays delivered while p3's entry
		// does.
		QCOMPARE(int(c->getMessageState()), int(S::StateDelivered));
		const auto list = c->getImdnStatusList();
		QCOMPARE(list.at(0).address, QStringLiteral("sip:p1@x.org"));
		QCOMPARE(int(list.at(0).state), int(S::StateDisplayed));
		QVERIFY(list.at(0).lastUpdatedTime.isValid());
		QCOMPARE(list.at(2).address, QStringLiteral("sip:p3@x.org"));
		QCOMPARE(int(list.at(2).state), int(S::StateDelivered));
		// One per participant's report; the first may already carry both states, so the second can come after.
		QTRY_VERIFY(lists.count() >= 2);

		QJSEngine js;
		js.globalObject().setProperty("message", js.newQObject(c.get()));
		QCOMPARE(js.evaluate("message.imdnStatusList.length").toInt(), 3);
		QCOMPARE(js.evaluate("message.imdnStatusList[2].address").toString(), QStringLiteral("sip:p3@x.org"));
		QCOMPARE(js.evaluate("message.imdnStatusList[2].state").toInt(), int(S::StateDelivered));

		// The same list again still tells the views.
		lists.clear();
		c->setImdnStatusList(c->getImdnStatusList());
		QCOMPARE(lists.count(), 1);

		// No receipts at all: the four counts stand at 0.
		auto received = coreOf(kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "in"); }));
		QVERIFY(received->getImdnStatusList().isEmpty());
		QCOMPARE(received->getImdnStatusListAsString(), (QStringList{"read 0", "received 0", "sent 0", "error 0"}));
	}

	// A message the server refused says why: in the program's words for a silent server and an unknown address, in
	// the server's otherwise. A record made before hears it with the state (and has it once the state says so), one
	// made after (a history read again) reads it; sent again, the message has nothing more to say.
	void notDeliveredSaysWhy_data() {
		QTest::addColumn<int>("reason");
		QTest::addColumn<int>("code");
		QTest::addColumn<QString>("phrase");
		QTest::addColumn<QString>("expected");
		QTest::newRow("no answer") << int(kestrova::Reason::NoResponse) << 408 << "The server did not answer"
		                           << "The server did not answer";
		// The server's phrase and the expected text differ on purpose: the text has to follow from
		// the reason here, not from the phrase.
		QTest::newRow("not found") << int(kestrova::Reason::NotFound) << 404 << "Not Found"
		                           << "User was not found";
		QTest::newRow("another answer") << int(kestrova::Reason::TemporarilyUnavailable) << 480
		                                << "Temporarily Unavailable"
		                                << "Temporarily Unavailable";
	}
	void notDeliveredSaysWhy() {
		QFETCH(int, reason);
		QFETCH(int, code);
		QFETCH(QString, phrase);
		// Not sent yet, so that the record exists before the refusal and has to learn of it.
		auto message = kvtest::onSdkThread([this] { return mOneToOne->createMessageFromUtf8("are you there?"); });
		auto c = coreOf(message);
		QCOMPARE(c->getDeliveryFailure(), QString());
		QString failureWithState;
		// The text is read inside the handler to prove that it is stored before the state is
		// announced; set afterwards, it would still be empty here. The raw pointer matters too: a
		// shared one held by the record's own connection would keep the record alive.
		connect(c.get(), &ChatMessageCore::messageStateChanged, c.get(), [&failureWithState, core = c.get()] {
			if (core->getMessageState() == S::StateNotDelivered) failureWithState = core->getDeliveryFailure();
		});
		QVERIFY(kvtest::onSdkThread([message, reason, code, phrase] {
			message->send();
			return sim::refuseChatMessage(message, kestrova::Reason(reason), code, phrase.toStdString());
		}));
		QTRY_COMPARE(int(c->getMessageState()), int(S::StateNotDelivered));
		QTEST(failureWithState, "expected");
		QTEST(c->getDeliveryFailure(), "expected");
		QCOMPARE(c->getImdnStatusListAsString(), (QStringList{"read 0", "received 0", "sent 0", "error 1"}));
		// A second record, made from the message after the refusal.
		QTEST(coreOf(message)->getDeliveryFailure(), "expected");

		// Sending again must clear the text as well as change the state.
		emit c->lSend();
		QTRY_COMPARE(int(c->getMessageState()), int(S::StateDelivered));
		QCOMPARE(c->getDeliveryFailure(), QString());
	}

	// The user has read a message only once the main window is in use, and only by the SDK's answer.
	void readMarks() {
		QQuickWindow *window = App::instance()->getMainWindow();
		auto message = kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "unread"); });
		auto c = coreOf(message);
		MarkCounter marks(c);
		QVERIFY(!c->isRead());
		mOther.show();
		mOther.requestActivate();
		QTRY_VERIFY(!window->isActive());
		// Three requests while inactive must become a single mark once the window is active: the
		// counter goes from 0 to 1, not to 3.
		for (int i = 0; i < 3; ++i)
			emit c->lMarkAsRead();
		// Zero proves something only after both threads have worked off what was queued; without
		// this the check could simply be too early.
		kvtest::settleBothThreads();
		QCOMPARE(marks(), 0);
		QVERIFY(!kvtest::onSdkThread([message] { return message->isRead(); }));
		QSignalSpy read(c.get(), &ChatMessageCore::isReadChanged);
		window->show();
		window->requestActivate();
		QTRY_COMPARE(marks(), 1);
		QTRY_VERIFY(c->isRead());
		QCOMPARE(read.count(), 1);
		// Later activations mark nothing more.
		mOther.requestActivate();
		QTRY_VERIFY(!window->isActive());
		window->requestActivate();
		QTRY_VERIFY(window->isActive());
		kvtest::settleBothThreads();
		QCOMPARE(marks(), 1);
		// Active: at once, also for a message already read.
		emit c->lMarkAsRead();
		// The second mark arrives without any change of activation.
		QTRY_COMPARE(marks(), 2);

		// The SDK's answer is what counts: a message it says unread stays unread.
		auto other = kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "still unread"); });
		auto unread = coreOf(other);
		QSignalSpy unchanged(unread.get(), &ChatMessageCore::isReadChanged);
		// The signal is emitted by hand while the SDK still has the message as unread. The record
		// has to ask the message and not take the signal as proof.
		kvtest::onSdkThread([model = unread->getModel(), other] { emit model->messageRead(other); });
		kvtest::settleBothThreads();
		QVERIFY(!unread->isRead());
		QCOMPARE(unchanged.count(), 0);
	}

	void deletion() {
		auto c = coreOf(kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "to delete"); }));
		QSignalSpy deleted(c.get(), &ChatMessageCore::deleted);
		emit c->lDelete();
		QTRY_COMPARE(deleted.count(), 1);
		QTRY_COMPARE(toasts(true).size(), 1);
		QCOMPARE(toasts(true).at(0)->property("title").toString(), QStringLiteral("Deleted"));
		QCOMPARE(toasts(true).at(0)->property("description").toString(),
		         QStringLiteral("The message has been deleted"));
		// The waits above are satisfied by the first signal and the first toast; settling and
		// counting again shows that no second one follows.
		kvtest::settleBothThreads();
		QCOMPARE(deleted.count(), 1);
		QCOMPARE(toasts(true).size(), 1);
	}

	// Every record of a message hears that it went, not only the one that deleted it (a panel's, the history's):
	// deleted here, or by the conversation; the toast once, for the user's own deletion.
	void deletionReachesEveryRecord() {
		auto message = kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "seen twice"); });
		auto a = coreOf(message), b = coreOf(message);
		// Counted from what is already shown, so only the toast of this deletion is measured.
		const auto shown = toasts(true).size();
		QSignalSpy aDeleted(a.get(), &ChatMessageCore::deleted), bDeleted(b.get(), &ChatMessageCore::deleted);
		emit a->lDelete();
		QTRY_COMPARE(bDeleted.count(), 1);
		QTRY_COMPARE(aDeleted.count(), 1);
		kvtest::settleBothThreads();
		QCOMPARE(aDeleted.count(), 1);
		QCOMPARE(bDeleted.count(), 1);
		QTRY_COMPARE(toasts(true).size(), shown + 1);

		auto other = kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "from the room"); });
		auto c = coreOf(other);
		QSignalSpy cDeleted(c.get(), &ChatMessageCore::deleted);
		// Here the request goes through a conversation model made for the purpose, not through a
		// record of the message. Its listener is removed before the lambda ends and the model with
		// it.
		kvtest::onSdkThread([this, other] {
			auto model = Utils::makeQObject_ptr<ChatModel>(mOneToOne);
			model->deleteMessage(other);
			emit model->removeListener();
		});
		QTRY_COMPARE(cDeleted.count(), 1);
	}

	// At its expiry the message goes without a word to the user.
	void expiredEphemeralMessage() {
		// A room of its own, because the lifetime of one second is given when the room is made.
		auto message =
		    kvtest::onSdkThread([] { return sim::receiveChatMessage(roomOf({"sip:brief@x.org"}, 1), "brief"); });
		auto c = coreOf(message);
		QSignalSpy deleted(c.get(), &ChatMessageCore::deleted);
		// Only now does the countdown start. Done before the spy was connected, the deletion could
		// be missed.
		kvtest::onSdkThread([message] { message->markAsRead(); });
		QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 20000);
		kvtest::settleBothThreads();
		QVERIFY(kvtest::toasts(App::instance()->getMainWindow()).isEmpty());
	}

	// Two files of one name each follow their own transfer; a cancelled one is not downloaded.
	void transfers() {
		// Downloads go to a directory that is removed at the end of the test.
		QTemporaryDir folder;
		kvtest::onSdkThread([path = folder.path()] { SettingsModel::instance()->setDownloadFolder(path); });
		// With the clock held, a transfer moves on only when the test advances it, which is what
		// lets the cancellation below fall in the middle of one.
		sim::Clock::setManual(true);
		// Both files are called a.png and differ in size, 307200 and 204800 bytes, so progress
		// credited by name to the wrong content would show in the offsets.
		const std::string big(300 * 1024, 'a'), small(200 * 1024, 'b');
		auto message = kvtest::onSdkThread([this, big, small] {
			return sim::receiveChatMessage(mOneToOne, "", {{"a.png", big}, {"a.png", small}});
		});
		auto c = coreOf(message);
		const auto contents = c->getChatMessageContentList();
		QCOMPARE(contents.size(), 2);
		const quint64 sizes[] = {big.size(), small.size()};
		// Spies are QObjects and cannot be copied into a list, hence the pointers.
		QList<std::shared_ptr<QSignalSpy>> offsets, downloaded;
		for (const auto &content : contents) {
			offsets << std::make_shared<QSignalSpy>(content.get(), &ChatMessageContentCore::fileOffsetChanged);
			downloaded << std::make_shared<QSignalSpy>(content.get(), &ChatMessageContentCore::wasDownloadedChanged);
		}
		for (int i = 0; i < 2; ++i) {
			const qsizetype otherBefore = offsets.at(1 - i)->count();
			emit contents.at(i)->lDownloadFile();
			// qWaitFor evaluates the condition repeatedly and handles events in between, so each
			// pass gives the transfer another 20 ms and lets its signals arrive.
			QVERIFY(QTest::qWaitFor(
			    [&] {
				    sim::Clock::advance(20ms);
				    return contents.at(i)->wasDownloaded();
			    },
			    20000));
			QCOMPARE(contents.at(i)->getFileOffset(), sizes[i]);
			QCOMPARE(downloaded.at(i)->count(), 1);
			QCOMPARE(offsets.at(1 - i)->count(), otherBefore);
		}
		// At least two changes each: progress was reported on the way and not only at the end.
		QVERIFY(offsets.at(0)->count() >= 2 && offsets.at(1)->count() >= 2);
		QCOMPARE(contents.at(0)->getFileOffset(), sizes[0]);

		auto cancelled = coreOf(kvtest::onSdkThread([this, big] {
			return sim::receiveChatMessage(mOneToOne, "", {{"b.png", big}});
		}));
		auto file = cancelled->getChatMessageContentList().at(0);
		emit file->lDownloadFile();
		// Waits until some bytes have arrived, so that a running transfer is cancelled and not one
		// that has yet to begin.
		QVERIFY(QTest::qWaitFor(
		    [&] {
			    sim::Clock::advance(20ms);
			    return file->getFileOffset() > 0;
		    },
		    20000));
		emit file->lCancelDownloadFile();
		QTRY_COMPARE(int(cancelled->getMessageState()), int(S::StateDeliveredToUser));
		// Another 400 ms of the simulated clock, in which a transfer that had not really stopped
		// could go on.
		for (int i = 0; i < 20; ++i)
			sim::Clock::advance(20ms);
		kvtest::settleBothThreads();
		QVERIFY(!file->wasDownloaded());
	}

	// The demo service's parties in a group: echo reads, noanswer receives, busy is offline.
	void demoGroup() {
		auto room = kvtest::onSdkThread([] {
			return roomOf({"sip:echo@sip.kestrova.example", "sip:noanswer@sip.kestrova.example",
			               "sip:busy@sip.kestrova.example"});
		});
		auto message = kvtest::onSdkThread([room] { return room->createMessageFromUtf8("hello all"); });
		auto c = coreOf(message);
		emit c->lSend();
		// The parties answer in their own time, so the wait is longer than the usual one.
		QTRY_COMPARE_WITH_TIMEOUT(c->getImdnStatusListAsString(),
		                          (QStringList{"read 1", "received 1", "sent 1", "error 0"}), 10000);
		QCOMPARE(int(c->getMessageState()), int(S::StateDelivered));

		// With a single peer this is a one-to-one room. The thumb is sent as the text of a
		// message, and echo answers it with the same emoji as a reaction.
		auto thumb = kvtest::onSdkThread([] {
			auto m = roomOf({"sip:echo@sip.kestrova.example"})->createMessageFromUtf8("\U0001F44D");
			m->send();
			return m;
		});
		auto reacted = coreOf(thumb);
		QTRY_COMPARE_WITH_TIMEOUT(reacted->getReactions(),
		                          QList<Reaction>{Reaction(Thumb, "sip:echo@sip.kestrova.example")}, 10000);
		QCOMPARE(reacted->getReactionsSingletonAsStrings(), (QStringList{"Reactions 1", Thumb + " 1"}));
	}

	// A database that keeps the message: an error, and the message stays. Last: it restarts the core.
	void deletionRefused() {
		const QString db = AppPaths::dataFolder() + "/kestrova.db";
		// Only the id is kept, since it is what finds the message again after the restart.
		const std::string id =
		    kvtest::onSdkThread([this] { return sim::receiveChatMessage(mOneToOne, "kept")->getMessageId(); });
		// The core is stopped while the file's permissions change, so that it opens the database
		// anew under them.
		kvtest::onSdkThread([] { core()->stop(); });
		const bool readOnly = kvtest::setReadOnly(db, true, 0444, 0600);
		kvtest::onSdkThread([] { core()->start(); });
		// Skipped only after the core is running again, because QSKIP leaves the function at once
		// and would otherwise leave the core stopped.
		if (!readOnly) QSKIP("files cannot be made read-only here");
		// The restarted core has its rooms anew.
		auto message = kvtest::onSdkThread([id] {
			for (const auto &room : core()->getChatRooms())
				for (const auto &m : room->getHistory())
					if (m->getMessageId() == id) return m;
			return std::shared_ptr<kestrova::ChatMessage>();
		});
		QVERIFY(message);
		auto c = coreOf(message);
		QSignalSpy deleted(c.get(), &ChatMessageCore::deleted);
		emit c->lDelete();
		// The application also tells that the history cannot be written.
		QTRY_COMPARE(kvtest::toastTexts(false).count(QStringLiteral("The message could not be deleted")), 1);
		kvtest::settleBothThreads();
		QCOMPARE(deleted.count(), 0);
		QVERIFY(toasts(true).isEmpty());
		// The search compares pointers: the history must still hold this very message.
		QVERIFY(kvtest::onSdkThread([message] {
			const auto history = message->getChatRoom()->getHistory();
			return std::find(history.begin(), history.end(), message) != history.end();
		}));
		// The same steps in reverse: stop, make the file writable, start. The core ends up on a
		// database it can write to.
		kvtest::onSdkThread([] { core()->stop(); });
		QVERIFY(kvtest::setReadOnly(db, false, 0444, 0600));
		kvtest::onSdkThread([] { core()->start(); });
	}
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc code has to be included
// after it.
KV_TEST(ChatMessageCoreTest)
#include "tst_ChatMessageCore.moc"
