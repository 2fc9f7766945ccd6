// A live conversation: what its requests do in the room (sending, read marks, participants, history), how the
// room's reports reach the record (received batches, composing, state, participants), the links the record makes
// and the title that follows the peer's contact; and the demo service's echo answering end to end.
#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/chat_message.hh>
#include <kestrova/content.hh>
#include <kestrova/friend.hh>
#include <kestrova/participant.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/ChatFilesFixture.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/HistoryFixture.hpp"
#include "core/chat/message/ChatMessageContentList.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

namespace sim = kestrova::sim;
using State = kestrova::ChatRoom::State;
using MessageState = KestrovaEnums::ChatMessageState;

namespace {

const QString Me = "sip:me@sip.example.org";
const QString Ann = "sip:ann@sip.example.org", Ben = "sip:ben@sip.example.org", Cid = "sip:cid@sip.example.org";

std::shared_ptr<kestrova::Core> sdkCore() {
	return CoreModel::instance()->getCore();
}

struct Made {
	QSharedPointer<ChatCore> core;
	std::shared_ptr<kestrova::ChatRoom> room;
};

Made make(std::function<std::shared_ptr<kestrova::ChatRoom>()> room) {
	return kvtest::onSdkThread([room] {
		auto made = room();
		return Made{made ? ChatCore::create(made) : nullptr, made};
	});
}

sim::ChatRoomShape oneToOne(const QString &peer) {
	sim::ChatRoomShape shape;
	shape.peer = peer.toStdString();
	shape.local = Me.toStdString();
	shape.participants = {shape.peer};
	return shape;
}

sim::ChatRoomShape group(const QStringList &participants, const std::string &subject = "Team") {
	sim::ChatRoomShape shape;
	shape.capabilities = 4;
	shape.group = true;
	shape.peer = "sip:room@conference.sip.example.org";
	shape.local = Me.toStdString();
	shape.subject = subject;
	shape.meAdmin = true;
	for (const auto &p : participants)
		shape.participants.push_back(p.toStdString());
	return shape;
}

Made makeShaped(const sim::ChatRoomShape &shape) {
	return make([shape] { return sim::createChatRoom(sdkCore(), shape); });
}

// Runs what the SDK thread queued (its callbacks included) and what came back, a few rounds.
void settle() {
	for (int i = 0; i < 4; ++i) {
		kvtest::onSdkThread([] { sdkCore()->iterate(); });
		QCoreApplication::processEvents();
	}
}

void release(Made &made) {
	settle();
	made.core.reset();
	kvtest::onSdkThread([&made] {
		made.room.reset();
		return true;
	});
	QCoreApplication::processEvents();
}

// The texts of the room's messages, oldest first; each content as "file:<name>" or "text:<text>".
QStringList messagesOf(const std::shared_ptr<kestrova::ChatRoom> &room) {
	return kvtest::onSdkThread([room] {
		QStringList out;
		for (const auto &message : room->getHistory(0)) {
			QStringList contents;
			for (const auto &content : message->getContents())
				contents << (content->isFile() || content->isFileTransfer()
				                 ? "file:" + QString::fromStdString(content->getName())
				                 : "text:" + QString::fromStdString(content->getUtf8Text()));
			out << contents.join("+");
		}
		return out;
	});
}

QStringList participantsOf(const std::shared_ptr<kestrova::ChatRoom> &room) {
	return kvtest::onSdkThread([room] {
		QStringList out;
		for (const auto &participant : room->getParticipants())
			out << QString::fromStdString(participant->getAddress()->asStringUriOnly());
		return out;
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

// What makes a notice of a group (Ann, Ben and this side, its admin): this side's request, or the service's side.
enum class Notice {
	SubjectHere,
	SubjectThere,
	RemovedHere,
	LeftThere,
	JoinedThere,
	AdminHere,
	MyAdminThere,
	Security,
	ILeave,
	IJoin
};

void cause(Notice notice, const Made &made) {
	ChatCore *core = made.core.get();
	const auto onRoom = [room = made.room](std::function<void(const std::shared_ptr<kestrova::ChatRoom> &)> work) {
		kvtest::onSdkThread([room, work] { work(room); });
	};
	switch (notice) {
		case Notice::SubjectHere:
			emit core->lSetSubject("Crew");
			break;
		case Notice::SubjectThere:
			onRoom([](const auto &room) { sim::changeChatRoomSubject(room, "Crew"); });
			break;
		case Notice::RemovedHere:
			emit core->lRemoveParticipantAtIndex(0);
			break;
		case Notice::LeftThere:
			onRoom([](const auto &room) { sim::leaveChatRoom(room, Ben.toStdString()); });
			break;
		case Notice::JoinedThere:
			onRoom([](const auto &room) { sim::joinChatRoom(room, Cid.toStdString()); });
			break;
		case Notice::AdminHere:
			emit core->lToggleParticipantAdminStatusAtIndex(0);
			break;
		case Notice::MyAdminThere:
			onRoom([](const auto &room) { sim::setChatRoomAdmin(room, Me.toStdString(), false); });
			break;
		case Notice::Security:
			onRoom([](const auto &room) {
				sim::receiveSecurityEvent(room, kestrova::EventLog::SecurityEventType::SecurityLevelDowngraded,
				                          Ann.toStdString());
			});
			break;
		case Notice::ILeave:
			emit core->lLeave();
			break;
		case Notice::IJoin:
			// The room's report of its creation, as the service makes it once this side is in the group.
			kvtest::onSdkThread([model = core->getModel(), room = made.room] {
				sim::NoticeSpec created;
				created.type = kestrova::EventLog::Type::ConferenceCreated;
				emit model->conferenceJoined(room, sim::addNotice(room, created));
			});
			break;
	}
}

// Signals of the record in the order they came, from whichever thread.
struct Journal {
	std::mutex mutex;
	QStringList entries;
	void add(const QString &entry) {
		std::lock_guard lock(mutex);
		entries << entry;
	}
	QStringList get() {
		std::lock_guard lock(mutex);
		return entries;
	}
	void clear() {
		std::lock_guard lock(mutex);
		entries.clear();
	}
};

} // namespace

class ChatConversationTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	QTemporaryDir mDir;
	QWindow mOther;
	QByteArray mZone;
	bool mHadZone = false;

	QQuickWindow *window() const {
		return App::instance()->getMainWindow();
	}
	void activate(bool main) {
		if (main) {
			window()->show();
			window()->requestActivate();
			QTRY_VERIFY(window()->isActive());
		} else {
			mOther.show();
			mOther.requestActivate();
			QTRY_VERIFY(!window()->isActive());
		}
	}
	QString file(const QString &name) {
		const QString path = mDir.path() + "/" + name;
		QFile f(path);
		if (f.open(QIODevice::WriteOnly)) f.write("some bytes");
		return path;
	}

private slots:
	void initTestCase() {
		mHadZone = qEnvironmentVariableIsSet("TZ");
		mZone = qgetenv("TZ");
		qputenv("TZ", "UTC");
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(kvtest::onSdkThread([] { return kvtest::useDefaultAccount(Me.toStdString()) != nullptr; }));
		Utils::setLastActiveWindow(window());
	}
	void cleanupTestCase() {
		mOther.hide();
		settle();
		if (mHadZone) qputenv("TZ", mZone);
		else qunsetenv("TZ");
	}
	void init() {
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(window()).isEmpty());
		Utils::setLastActiveWindow(window());
	}

	// What the text and the attachments make of a message: the text as written, the files first.
	void sending_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QStringList>("files");
		QTest::addColumn<QStringList>("sent");
		QTest::newRow("spaces only") << "   " << QStringList() << QStringList();
		QTest::newRow("a word between spaces") << "  hi  " << QStringList() << QStringList{"text:  hi  "};
		QTest::newRow("a file, no text") << "" << QStringList{"a.txt"} << QStringList{"file:a.txt"};
		QTest::newRow("a file and two spaces") << "  " << QStringList{"b.txt"} << QStringList{"file:b.txt+text:  "};
		QTest::newRow("nothing") << "" << QStringList() << QStringList();
	}
	void sending() {
		QFETCH(QString, text);
		QFETCH(QStringList, files);
		QFETCH(QStringList, sent);
		auto made = makeShaped(oneToOne(Ann));
		auto list = EventLogList::create();
		EventLogList &history = *list;
		QVERIFY(kvtest::show(history, made.core, 10));
		QSignalSpy byUser(&history, &EventLogList::eventInsertedByUser);
		if (files.isEmpty()) {
			// The text alone goes by either request.
			emit made.core->lSendTextMessage(text);
		} else {
			auto attachments = ChatMessageContentList::create();
			QStringList paths;
			for (const auto &name : files)
				paths << file(name);
			emit attachments->lAddFiles(paths);
			QTRY_COMPARE(attachments->rowCount(), int(files.size()));
			QVariantList handles;
			for (int row = 0; row < attachments->rowCount(); ++row)
				handles << attachments->data(attachments->index(row, 0));
			emit made.core->lSendMessage(text, handles);
			for (const auto &handle : handles)
				delete handle.value<QObject *>();
		}
		if (sent.isEmpty()) {
			emit made.core->lSendMessage(text, {});
			settle();
			QCOMPARE(messagesOf(made.room), QStringList());
			QCOMPARE(history.getCount(), 0);
		} else {
			QTRY_COMPARE(messagesOf(made.room), sent);
			// The message stands first in the history, as the user's own.
			QTRY_COMPARE(history.getCount(), 1);
			QTRY_COMPARE(byUser.count(), 1);
			QCOMPARE(byUser.first().first().toInt(), 0);
			QVERIFY(history.getAt<EventLogCore>(0)->getChatMessageCore());
			QTRY_VERIFY(made.core->getLastMessage());
			QVERIFY(!made.core->getLastMessage()->isRemoteMessage());
		}
		history.setChatCore(nullptr);
		release(made);
	}

	// A message of ours moves the conversation's time: the user's text, and an invitation that the meeting
	// scheduler sends in the room on its own (no answer comes to either).
	void sendingMovesTheTime_data() {
		QTest::addColumn<bool>("invitation");
		QTest::newRow("text") << false;
		QTest::newRow("meeting invitation") << true;
	}
	void sendingMovesTheTime() {
		QFETCH(bool, invitation);
		auto made = makeShaped(oneToOne(Cid));
		const QDateTime old = QDateTime::fromSecsSinceEpoch(1000);
		made.core->setLastUpdatedTime(old);
		if (invitation) {
			kvtest::onSdkThread([room = made.room] {
				auto message = room->createEmptyMessage();
				auto content = sdkCore()->createContent();
				content->setType("text");
				content->setSubtype("calendar");
				content->setUtf8Text("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
				message->addContent(content);
				message->send();
				return true;
			});
		} else {
			emit made.core->lSendTextMessage("hello");
		}
		QTRY_VERIFY(made.core->getLastUpdatedTime() != old);
		const QDateTime roomTime = kvtest::onSdkThread(
		    [room = made.room] { return QDateTime::fromSecsSinceEpoch(qint64(room->getLastUpdateTime())); });
		QCOMPARE(made.core->getLastUpdatedTime(), roomTime);
		release(made);
	}

	// Nothing is written where nothing may be: a room that ended, or a plain one when the account requires
	// encryption, also after a report of the room's state.
	void readOnlySendsNothing() {
		auto ended = makeShaped([] {
			auto shape = group({Ann});
			shape.state = State::Terminated;
			return shape;
		}());
		QVERIFY(ended.core->isReadOnly());
		emit ended.core->lSendTextMessage("hello");
		emit ended.core->lSendMessage("hello", {});
		settle();
		QCOMPARE(messagesOf(ended.room), QStringList());
		release(ended);

		setEncryptionMandatory(true);
		auto plain = makeShaped(oneToOne(Ann));
		QVERIFY(plain.core->isReadOnly());
		QSignalSpy readOnly(plain.core.get(), &ChatCore::readOnlyChanged);
		QSignalSpy state(plain.core.get(), &ChatCore::chatRoomStateChanged);
		kvtest::onSdkThread([room = plain.room] { sim::setChatRoomState(room, State::CreationPending); });
		QTRY_COMPARE(state.count(), 1);
		kvtest::onSdkThread([room = plain.room] { sim::setChatRoomState(room, State::Created); });
		QTRY_COMPARE(state.count(), 2);
		QVERIFY(plain.core->isReadOnly());
		QCOMPARE(readOnly.count(), 0);
		emit plain.core->lSendTextMessage("hello");
		settle();
		QCOMPARE(messagesOf(plain.room), QStringList());
		setEncryptionMandatory(false);
		release(plain);
	}

	// The room's state: Deleted is told before the state; a report that repeats the stored values changes
	// nothing; leaving a group ends it, read only.
	void stateReports() {
		auto made = makeShaped(group({Ann, Ben}));
		Journal journal;
		QObject::connect(
		    made.core.get(), &ChatCore::deleted, made.core.get(), [&journal] { journal.add("deleted"); },
		    Qt::DirectConnection);
		QObject::connect(
		    made.core.get(), &ChatCore::chatRoomStateChanged, made.core.get(), [&journal] { journal.add("state"); },
		    Qt::DirectConnection);
		QObject::connect(
		    made.core.get(), &ChatCore::readOnlyChanged, made.core.get(), [&journal] { journal.add("readOnly"); },
		    Qt::DirectConnection);
		// The same state again, as the model would report it.
		kvtest::onSdkThread(
		    [core = made.core, room = made.room] { emit core->getModel()->stateChanged(room, State::Created); });
		settle();
		QCOMPARE(journal.get(), QStringList());
		journal.clear();

		emit made.core->lLeave();
		QTRY_COMPARE(int(made.core->getState()), int(KestrovaEnums::ChatRoomState::Terminated));
		QVERIFY(made.core->isReadOnly());
		QCOMPARE(journal.get(), (QStringList{"state", "readOnly", "state"}));
		journal.clear();

		emit made.core->lDelete();
		QTRY_COMPARE(int(made.core->getState()), int(KestrovaEnums::ChatRoomState::Deleted));
		QCOMPARE(journal.get(), (QStringList{"deleted", "state"}));
		journal.clear();
		release(made);
	}

	// The room's settings change when the room reports them, not when asked; a lifetime of 0 ends ephemeral
	// messages; a subject is the title as written.
	void roomSettings() {
		auto made = makeShaped(group({Ann}));
		ChatCore *core = made.core.get();
		QVERIFY(core->setProperty("muted", true));
		QVERIFY(!core->isMuted());
		QTRY_VERIFY(core->isMuted());
		QVERIFY(kvtest::onSdkThread([room = made.room] { return room->getMuted(); }));

		emit core->lSetEphemeralLifetime(3600);
		QTRY_VERIFY(core->isEphemeralEnabled());
		QCOMPARE(core->getEphemeralLifetime(), 3600);
		Journal journal;
		QObject::connect(core, &ChatCore::ephemeralLifetimeChanged, core, [&journal] { journal.add("lifetime"); });
		QObject::connect(core, &ChatCore::ephemeralEnabledChanged, core, [&journal] { journal.add("enabled"); });
		emit core->lSetEphemeralLifetime(0);
		QTRY_COMPARE(journal.get(), (QStringList{"lifetime", "enabled"}));
		QCOMPARE(core->getEphemeralLifetime(), 0);
		QVERIFY(!core->isEphemeralEnabled());

		const QString subject = "<i>New</i> & team";
		emit core->lSetSubject(subject);
		QTRY_COMPARE(core->getTitle(), subject);
		QCOMPARE(kvtest::onSdkThread([room = made.room] { return QString::fromStdString(room->getSubject()); }),
		         subject);
		release(made);
	}

	// A switch of ephemeral messages has its one line in the history at once, and the same one line once the
	// history is read again.
	void ephemeralLinesLiveAndOnce() {
		auto made = makeShaped(group({Ann}));
		const auto lines = [](EventLogList &history) {
			int count = 0;
			for (int row = 0; row < history.rowCount(); ++row)
				if (history.data(history.index(row, 0), EventLogList::EventTypeRole).toString() == "ephemeralEvent")
					++count;
			return count;
		};
		auto list = EventLogList::create();
		QVERIFY(kvtest::show(*list, made.core, 20));
		QCOMPARE(lines(*list), 0);
		emit made.core->lSetEphemeralLifetime(3600);
		QTRY_COMPARE(lines(*list), 1);
		emit made.core->lSetEphemeralLifetime(86400);
		QTRY_COMPARE(lines(*list), 2);
		emit made.core->lSetEphemeralLifetime(0);
		QTRY_COMPARE(lines(*list), 3);
		settle();
		QCOMPARE(lines(*list), 3);
		auto again = EventLogList::create();
		QVERIFY(kvtest::show(*again, made.core, 20));
		QCOMPARE(lines(*again), 3);
		list->setChatCore(nullptr);
		again->setChatCore(nullptr);
		release(made);
	}

	// A group's notices, of this side's requests or of the service, have their line in the open history at once,
	// that line only once, and the same lines when the history is read again.
	void noticeLinesLiveAndOnce_data() {
		QTest::addColumn<int>("notice");
		QTest::addColumn<QString>("line");
		QTest::newRow("subject, here") << int(Notice::SubjectHere) << "New subject: Crew";
		QTest::newRow("subject, there") << int(Notice::SubjectThere) << "New subject: Crew";
		QTest::newRow("participant removed, here")
		    << int(Notice::RemovedHere) << "ann is no longer in the conversation";
		QTest::newRow("participant left, there") << int(Notice::LeftThere) << "ben is no longer in the conversation";
		QTest::newRow("participant added, there") << int(Notice::JoinedThere) << "cid has joined";
		QTest::newRow("admin, here") << int(Notice::AdminHere) << "ann is now an admin";
		QTest::newRow("admin, there") << int(Notice::MyAdminThere) << "me is no longer an admin";
		QTest::newRow("security") << int(Notice::Security) << "Security level degraded by ann";
		QTest::newRow("this side leaves") << int(Notice::ILeave) << "You have left the group";
		QTest::newRow("this side joins") << int(Notice::IJoin) << "You have joined the group";
	}
	void noticeLinesLiveAndOnce() {
		QFETCH(int, notice);
		QFETCH(QString, line);
		auto made = makeShaped(group({Ann, Ben}));
		auto list = EventLogList::create();
		QVERIFY(kvtest::show(*list, made.core, 20));
		const QStringList before = kvtest::rowTexts(*list);
		cause(Notice(notice), made);
		QTRY_COMPARE(kvtest::rowTexts(*list), QStringList{line} + before);
		settle();
		QCOMPARE(kvtest::rowTexts(*list), QStringList{line} + before);
		// Read again, as when the conversation is shown anew.
		list->setChatCore(nullptr);
		QVERIFY(kvtest::show(*list, made.core, 20));
		QCOMPARE(kvtest::rowTexts(*list), QStringList{line} + before);
		list->setChatCore(nullptr);
		release(made);
	}

	// Read marks wait for the last active window: many requests meanwhile, one mark at its activation.
	void readMarks() {
		auto first = makeShaped(oneToOne(Ann)), second = makeShaped(oneToOne(Ben));
		const auto marks = [](const Made &made) {
			return kvtest::onSdkThread([room = made.room] { return sim::chatRoomReadMarks(room); });
		};
		activate(false);
		for (int i = 0; i < 3; ++i)
			emit first.core->lMarkAsRead();
		emit second.core->lMarkAsRead();
		settle();
		QCOMPARE(marks(first), size_t(0));
		QCOMPARE(marks(second), size_t(0));
		activate(true);
		QTRY_COMPARE(marks(first), size_t(1));
		QTRY_COMPARE(marks(second), size_t(1));
		activate(false);
		activate(true);
		settle();
		QCOMPARE(marks(first), size_t(1));
		QCOMPARE(marks(second), size_t(1));
		release(second);

		// Active: at once; the count read back falls to 0, which asks once more, and no more.
		kvtest::onSdkThread([room = first.room] {
			sim::createReceivedMessage(room, {kvtest::textContent("unread")});
			return true;
		});
		emit first.core->lUpdateUnreadCount();
		QTRY_COMPARE(first.core->getUnreadMessagesCount(), 1);
		QSignalSpy asked(first.core.get(), &ChatCore::lMarkAsRead);
		emit first.core->lMarkAsRead();
		QTRY_COMPARE(marks(first), size_t(3));
		QTRY_COMPARE(first.core->getUnreadMessagesCount(), 0);
		settle();
		QCOMPARE(marks(first), size_t(3));
		QCOMPARE(asked.count(), 2);
		QCOMPARE(kvtest::onSdkThread([room = first.room] { return room->getUnreadMessagesCount(); }), 0);

		// Without a window there is nothing to wait for.
		Utils::setLastActiveWindow(nullptr);
		emit first.core->lMarkAsRead();
		settle();
		QCOMPARE(marks(first), size_t(3));
		release(first);
	}

	// A received batch: its events in order, the null ones skipped, then the count and the time from the room.
	void receivedBatch() {
		auto made = makeShaped(oneToOne(Ann)), other = makeShaped(oneToOne(Ben));
		const auto events = kvtest::onSdkThread([room = made.room] {
			sim::createReceivedMessage(room, {kvtest::textContent("m1")});
			sim::createReceivedMessage(room, {kvtest::textContent("m3")});
			const auto all = room->getHistoryEvents(0);
			return std::list<std::shared_ptr<kestrova::EventLog>>{all.front(), nullptr, all.back()};
		});
		Journal journal;
		for (const auto &spied : {made.core, other.core}) {
			const QString who = spied == made.core ? "" : "other ";
			QObject::connect(spied.get(), &ChatCore::eventsInserted, spied.get(),
			                 [&journal, who](const QList<QSharedPointer<EventLogCore>> &list) {
				                 QStringList texts;
				                 for (const auto &event : list)
					                 texts << event->getChatMessageCore()->getText();
				                 journal.add(who + "inserted [" + texts.join(",") + "]");
			                 });
			QObject::connect(spied.get(), &ChatCore::lUpdateUnreadCount, spied.get(),
			                 [&journal, who] { journal.add(who + "count?"); });
			QObject::connect(spied.get(), &ChatCore::lUpdateLastUpdatedTime, spied.get(),
			                 [&journal, who] { journal.add(who + "time?"); });
		}
		QSignalSpy count(made.core.get(), &ChatCore::unreadMessagesCountChanged);
		QTest::ignoreMessage(QtWarningMsg, "[ChatCore]: Event log is null, continue");
		kvtest::onSdkThread([core = made.core, room = made.room, events] {
			emit core->getModel()->chatMessagesReceived(room, events);
		});
		QTRY_COMPARE(journal.get(), (QStringList{"inserted [m1,m3]", "count?", "time?"}));
		journal.clear();
		QTRY_COMPARE(made.core->getUnreadMessagesCount(), 2);
		QCOMPARE(count.count(), 1);
		const auto roomTime = kvtest::onSdkThread([room = made.room] { return qint64(room->getLastUpdateTime()); });
		QTRY_COMPARE(made.core->getLastUpdatedTime().toSecsSinceEpoch(), roomTime);

		kvtest::onSdkThread(
		    [core = made.core, room = made.room] { emit core->getModel()->chatMessagesReceived(room, {}); });
		QTRY_COMPARE(journal.get(), (QStringList{"inserted []", "count?", "time?"}));
		journal.clear();
		// Another room's batch reaches nobody but its own record.
		kvtest::onSdkThread([core = made.core, room = other.room, events] {
			emit core->getModel()->chatMessagesReceived(room, {events.front()});
		});
		settle();
		QCOMPARE(journal.get(), QStringList());
		journal.clear();
		release(other);
		release(made);
	}

	// A new event of the room: inserted when the history shows its kind, the time asked for in every case; the
	// event of a message being sent is inserted whatever its kind, and the time asked for too.
	void newEvents() {
		auto made = makeShaped(oneToOne(Ann));
		Journal journal;
		QObject::connect(made.core.get(), &ChatCore::eventsInserted, made.core.get(),
		                 [&journal](const QList<QSharedPointer<EventLogCore>> &list) {
			                 journal.add(QString("inserted %1").arg(list.size()));
		                 });
		QObject::connect(made.core.get(), &ChatCore::lUpdateLastUpdatedTime, made.core.get(),
		                 [&journal] { journal.add("time?"); });
		const auto notice = [room = made.room](kestrova::EventLog::Type type) {
			return kvtest::onSdkThread([room, type] {
				sim::NoticeSpec spec;
				spec.type = type;
				spec.subject = "S";
				return sim::addNotice(room, spec);
			});
		};
		// A creation notice is no row of a one-to-one history.
		const auto created = notice(kestrova::EventLog::Type::ConferenceCreated);
		const auto subject = notice(kestrova::EventLog::Type::ConferenceSubjectChanged);
		const auto emitOnSdk = [core = made.core, room = made.room](auto signal,
		                                                            std::shared_ptr<kestrova::EventLog> e) {
			kvtest::onSdkThread([core, room, signal, e] { emit(core->getModel().get()->*signal)(room, e); });
		};
		emitOnSdk(&ChatModel::newEvent, created);
		QTRY_COMPARE(journal.get(), QStringList{"time?"});
		journal.clear();
		emitOnSdk(&ChatModel::newEvent, subject);
		QTRY_COMPARE(journal.get(), (QStringList{"inserted 1", "time?"}));
		journal.clear();
		emitOnSdk(&ChatModel::newEvent, nullptr);
		settle();
		QCOMPARE(journal.get(), QStringList());
		emitOnSdk(&ChatModel::chatMessageSending, created);
		QTRY_COMPARE(journal.get(), (QStringList{"inserted 1", "time?"}));
		release(made);
	}

	// The last message is asked for again: a new record only for another message than the one shown.
	void lastMessageAgain() {
		auto empty = makeShaped(oneToOne(Ann));
		QSignalSpy emptyChanged(empty.core.get(), &ChatCore::lastMessageChanged);
		emit empty.core->lUpdateLastMessage();
		settle();
		QCOMPARE(emptyChanged.count(), 0);
		QVERIFY(!empty.core->getLastMessage());
		// Nothing to delete: nothing happens.
		emit empty.core->lDeleteMessage(nullptr);
		emit empty.core->lSendVoiceMessage();
		settle();
		release(empty);

		auto made = make([] {
			auto room = sim::createChatRoom(sdkCore(), oneToOne(Ben));
			sim::createChatMessage(room, "first", false);
			return room;
		});
		const auto shown = made.core->getLastMessage();
		QVERIFY(shown);
		QSignalSpy changed(made.core.get(), &ChatCore::lastMessageChanged);
		emit made.core->lUpdateLastMessage();
		settle();
		QCOMPARE(changed.count(), 0);
		QCOMPARE(made.core->getLastMessage(), shown);
		kvtest::onSdkThread([room = made.room] { return sim::createChatMessage(room, "second", true) != nullptr; });
		emit made.core->lUpdateLastMessage();
		QTRY_COMPARE(changed.count(), 1);
		QCOMPARE(made.core->getLastMessageText(), QString("second"));
		release(made);
	}

	// Who writes: the name and address of a party that starts, the name gone when it stops.
	void composing() {
		auto made = makeShaped(group({Ann}));
		QSignalSpy changed(made.core.get(), &ChatCore::composingUserChanged);
		// A name is the party's own text: it is never read as markup.
		const std::string from = "\"<b>Ann</b> & co\" <sip:ann@sip.example.org>";
		kvtest::onSdkThread([room = made.room, from] { sim::receiveComposing(room, from, true); });
		QTRY_COMPARE(changed.count(), 2);
		QCOMPARE(made.core->getComposingName(), QString("<b>Ann</b> & co"));
		QCOMPARE(made.core->getComposingAddress(), Ann);
		kvtest::onSdkThread([room = made.room, from] { sim::receiveComposing(room, from, false); });
		QTRY_COMPARE(changed.count(), 3);
		QCOMPARE(made.core->getComposingName(), QString());
		QCOMPARE(made.core->getComposingAddress(), Ann);
		kvtest::onSdkThread([room = made.room, from] { sim::receiveComposing(room, from, true); });
		QTRY_COMPARE(changed.count(), 4);
		settle();
		QCOMPARE(changed.count(), 4);
		release(made);
	}

	// An outcome of the participants' change: a failure puts the room's list back first.
	void participantChanges_data() {
		QTest::addColumn<bool>("success");
		QTest::addColumn<QStringList>("expected");
		QTest::newRow("success") << true << QStringList{"addresses true"};
		QTest::newRow("failure") << false << QStringList{"participants", "addresses false"};
	}
	void participantChanges() {
		QFETCH(bool, success);
		auto made = makeShaped(group({Ann}));
		Journal journal;
		QObject::connect(made.core.get(), &ChatCore::participantsChanged, made.core.get(),
		                 [&journal] { journal.add("participants"); });
		QObject::connect(made.core.get(), &ChatCore::participantAddressesChanged, made.core.get(),
		                 [&journal](bool ok) { journal.add(QString("addresses ") + (ok ? "true" : "false")); });
		kvtest::onSdkThread([core = made.core, room = made.room, success] {
			emit core->getModel()->participantAddressesChanged(room, success);
		});
		QFETCH(QStringList, expected);
		QTRY_COMPARE(journal.get(), expected);
		journal.clear();
		release(made);
	}

	// Through the room: a refused addition is told, and the list is the room's.
	void refusedParticipant() {
		auto made = makeShaped(group({Ann}));
		kvtest::onSdkThread([room = made.room] { sim::refuseChatRoomParticipant(room, Ben.toStdString()); });
		QSignalSpy outcome(made.core.get(), &ChatCore::participantAddressesChanged);
		emit made.core->lSetParticipantsAddresses({Ann, Ben});
		QTRY_COMPARE(outcome.count(), 1);
		QCOMPARE(outcome.first().first().toBool(), false);
		QCOMPARE(made.core->getParticipantsAddresses(), (QStringList{Ann, Me}));
		release(made);
	}

	// A removal or an admin change acts on the participant the row showed, also when the room changed meanwhile;
	// this side's row, and rows beyond, name nobody.
	void participantRows() {
		auto made = makeShaped(group({Ann, Ben, Cid}));
		QSignalSpy changed(made.core.get(), &ChatCore::participantsChanged);
		// Ann leaves; the record still shows her when the user chooses row 1 (Ben).
		kvtest::onSdkThread([room = made.room] { sim::leaveChatRoom(room, Ann.toStdString()); });
		emit made.core->lRemoveParticipantAtIndex(1);
		QTRY_COMPARE(participantsOf(made.room), (QStringList{Cid}));
		QTRY_COMPARE(made.core->getParticipantsAddresses(), (QStringList{Cid, Me}));

		for (int nobody : {-1, 1, 7}) {
			emit made.core->lRemoveParticipantAtIndex(nobody);
			emit made.core->lToggleParticipantAdminStatusAtIndex(nobody);
		}
		settle();
		QCOMPARE(participantsOf(made.room), (QStringList{Cid}));
		QVERIFY(made.core->isMeAdmin());

		emit made.core->lToggleParticipantAdminStatusAtIndex(0);
		QTRY_VERIFY(made.core->getParticipants().first()->isAdmin());
		QVERIFY(kvtest::onSdkThread([room = made.room] { return room->getParticipants().front()->isAdmin(); }));
		// One who left is not acted on: the request names them, and the room no longer has them.
		const int before = changed.count();
		kvtest::onSdkThread([room = made.room] { sim::leaveChatRoom(room, Cid.toStdString()); });
		QTest::ignoreMessage(QtWarningMsg, "[ChatModel]: admin status: the participant is no longer in the room");
		emit made.core->lToggleParticipantAdminStatusAtIndex(0);
		QTRY_COMPARE(made.core->getParticipantsAddresses(), QStringList{Me});
		settle();
		QCOMPARE(changed.count(), before + 1);
		release(made);
	}

	// A joined conference: a group keeps its title; a one-to-one room is named after its participant (nobody:
	// no name) and takes its address as the peer's.
	void conferenceJoined() {
		auto team = makeShaped(group({Ann}, "Team"));
		QSignalSpy joined(team.core.get(), &ChatCore::conferenceJoined);
		QSignalSpy participants(team.core.get(), &ChatCore::participantsChanged);
		kvtest::onSdkThread(
		    [core = team.core, room = team.room] { emit core->getModel()->conferenceJoined(room, nullptr); });
		QTRY_COMPARE(participants.count(), 1);
		QCOMPARE(team.core->getTitle(), QString("Team"));
		QCOMPARE(joined.count(), 0);
		release(team);

		auto shape = oneToOne(Ann);
		shape.capabilities = 4 | 32;
		shape.participants.clear();
		auto empty = makeShaped(shape);
		kvtest::onSdkThread([room = empty.room] { sim::joinChatRoom(room, Ben.toStdString()); });
		QTRY_COMPARE(empty.core->getParticipantsAddresses(), (QStringList{Ben, Me}));
		QSignalSpy emptyJoined(empty.core.get(), &ChatCore::conferenceJoined);
		kvtest::onSdkThread(
		    [core = empty.core, room = empty.room] { emit core->getModel()->conferenceJoined(room, nullptr); });
		QTRY_COMPARE(emptyJoined.count(), 1);
		QCOMPARE(empty.core->getTitle(), QString("ben"));
		QCOMPARE(empty.core->getPeerAddress(), Ben);
		kvtest::onSdkThread([room = empty.room] { sim::leaveChatRoom(room, Ben.toStdString()); });
		QTRY_COMPARE(empty.core->getParticipantsAddresses(), QStringList{Me});
		kvtest::onSdkThread(
		    [core = empty.core, room = empty.room] { emit core->getModel()->conferenceJoined(room, nullptr); });
		QTRY_COMPARE(emptyJoined.count(), 2);
		QCOMPARE(empty.core->getTitle(), QString());
		QCOMPARE(empty.core->getAvatarUri(), QString());
		release(empty);
	}

	// With the database read only, a sent message shows, undelivered, and goes once the database takes it.
	void sendingWithoutDatabase() {
		auto made = make([] { return kvtest::chatRoomWith("sip:dora@sip.example.org"); });
		QVERIFY(made.core);
		auto list = EventLogList::create();
		EventLogList &history = *list;
		QVERIFY(kvtest::show(history, made.core, 10));
		QSignalSpy byUser(&history, &EventLogList::eventInsertedByUser);
		QList<int> states;
		QObject::connect(made.core.get(), &ChatCore::lastMessageChanged, made.core.get(),
		                 [&states, core = made.core.get()] { states << int(core->getLastMessageState()); });
		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::ReadOnly); });
		emit made.core->lSendTextMessage("kept here");
		QTRY_COMPARE(history.getCount(), 1);
		QTRY_COMPARE(byUser.count(), 1);
		QCOMPARE(kvtest::rowText(history.getAt<EventLogCore>(0)), QString("kept here"));
		QTRY_COMPARE(made.core->getLastMessageText(), QString("kept here"));
		settle();
		QCOMPARE(int(made.core->getLastMessageState()), int(MessageState::StateNotDelivered));
		QVERIFY(!states.contains(int(MessageState::StateDelivered)));

		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::None); });
		emit made.core->getLastMessage()->lSend();
		QTRY_COMPARE(int(made.core->getLastMessageState()), int(MessageState::StateDelivered));
		QCOMPARE(history.getCount(), 1);
		history.setChatCore(nullptr);
		release(made);
	}

	// The history deleted: the list empties and a toast says so; one the database kept stays, and an error says so.
	void deleteHistory() {
		auto made = make([] {
			auto room = kvtest::chatRoomWith("sip:erin@sip.example.org");
			sim::writePastConversation(room, kvtest::messages(3));
			return room;
		});
		auto list = EventLogList::create();
		EventLogList &history = *list;
		QVERIFY(kvtest::show(history, made.core, 10));
		QCOMPARE(history.getCount(), 3);
		QTRY_VERIFY(made.core->getLastMessage());
		const QString lastText = made.core->getLastMessageText();
		QVERIFY(!lastText.isEmpty());
		QSignalSpy cleared(made.core.get(), &ChatCore::eventListCleared);

		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::FailingWrites); });
		QTest::ignoreMessage(QtWarningMsg, "[ChatModel]: The history could not be deleted: the database kept it");
		emit made.core->lDeleteHistory();
		QTRY_COMPARE(kvtest::toastTexts(false), QStringList{"The message history could not be deleted"});
		settle();
		QCOMPARE(cleared.count(), 0);
		QCOMPARE(kvtest::toastTexts(true), QStringList());
		QCOMPARE(history.getCount(), 3);
		QCOMPARE(messagesOf(made.room).size(), 3);
		QCOMPARE(made.core->getLastMessageText(), lastText);
		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::None); });
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(window()).isEmpty());

		emit made.core->lDeleteHistory();
		QTRY_COMPARE(cleared.count(), 1);
		QTRY_COMPARE(kvtest::toastTexts(true), QStringList{"Message history has been deleted"});
		const auto toast = kvtest::toasts(window()).first();
		QCOMPARE(toast->property("title").toString(), QString("Deleted"));
		QCOMPARE(history.getCount(), 0);
		QCOMPARE(messagesOf(made.room), QStringList());
		// The conversation's row previews nothing any more.
		QCOMPARE(made.core->getLastMessage(), nullptr);
		QCOMPARE(made.core->getLastMessageText(), QString());
		history.setChatCore(nullptr);
		release(made);
	}

	// A conversation the database keeps stays, and an error says so; once it can be written, it goes.
	void deleteRoomTheDatabaseKeeps() {
		auto made = make([] { return kvtest::chatRoomWith("sip:fay@sip.example.org"); });
		QSignalSpy deleted(made.core.get(), &ChatCore::deleted);
		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::FailingWrites); });
		QTest::ignoreMessage(QtWarningMsg, "[ChatModel]: The conversation could not be deleted");
		emit made.core->lDelete();
		QTRY_COMPARE(kvtest::toastTexts(false), QStringList{"The conversation could not be deleted"});
		settle();
		QCOMPARE(deleted.count(), 0);
		QVERIFY(int(made.core->getState()) != int(KestrovaEnums::ChatRoomState::Deleted));
		QVERIFY(kvtest::onSdkThread([room = made.room] { return room->getState() != kestrova::ChatRoom::State::Deleted; }));
		kvtest::onSdkThread([] { sim::setDatabaseFault(sdkCore(), sim::DatabaseFault::None); });
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(window()).isEmpty());

		emit made.core->lDelete();
		QTRY_COMPARE(int(made.core->getState()), int(KestrovaEnums::ChatRoomState::Deleted));
		QCOMPARE(kvtest::toastTexts(false), QStringList());
		release(made);
	}

	// The links: one more for a peer without a contact (it waits for one to be made); the title follows the
	// peer's contact in a one-to-one room, never in a group.
	void linksAndContacts() {
		auto carol = makeShaped(oneToOne("sip:carol@sip.example.org"));
		auto team = makeShaped(group({"sip:carol@sip.example.org"}, "Team"));
		QCOMPARE(carol.core->getLinkCount(), 40);
		QCOMPARE(team.core->getLinkCount(), 40);
		QCOMPARE(carol.core->getTitle(), QString("carol"));

		auto contact = kvtest::onSdkThread([] {
			auto f = sim::createFriend("Carol Crane", "sip:carol@sip.example.org");
			ToolModel::getAppFriendList()->addFriend(f);
			emit CoreModel::instance()->friendCreated(f);
			return f;
		});
		QTRY_COMPARE(carol.core->getTitle(), QString("Carol Crane"));
		QCOMPARE(carol.core->getAvatarUri(), QString("Carol Crane"));
		auto known = makeShaped(oneToOne("sip:carol@sip.example.org"));
		QCOMPARE(known.core->getLinkCount(), 39);
		QCOMPARE(known.core->getTitle(), QString("Carol Crane"));

		// A contact of somebody else changes nothing.
		QSignalSpy titles(carol.core.get(), &ChatCore::titleChanged);
		kvtest::onSdkThread([] {
			auto f = sim::createFriend("Dan", "sip:dan@sip.example.org");
			emit CoreModel::instance()->friendUpdated(f);
		});
		settle();
		QCOMPARE(titles.count(), 0);

		kvtest::onSdkThread([contact] {
			contact->setName("Carol C.");
			emit CoreModel::instance()->friendUpdated(contact);
		});
		QTRY_COMPARE(carol.core->getTitle(), QString("Carol C."));
		QTRY_COMPARE(known.core->getTitle(), QString("Carol C."));
		kvtest::onSdkThread([contact] {
			ToolModel::getAppFriendList()->removeFriend(contact);
			emit CoreModel::instance()->friendRemoved(contact);
		});
		QTRY_COMPARE(carol.core->getTitle(), QString("carol"));
		QCOMPARE(team.core->getTitle(), QString("Team"));
		release(known);
		release(team);
		release(carol);
	}

	// The setters: a list is replaced and told each time; the last message tells of its own state changes, the
	// one it replaced no more.
	void settersAndLastMessage() {
		auto made = makeShaped(oneToOne(Ann));
		QSignalSpy participants(made.core.get(), &ChatCore::participantsChanged);
		made.core->setParticipants(made.core->getParticipants());
		made.core->setParticipants(made.core->getParticipants());
		QCOMPARE(participants.count(), 2);

		const auto messages = kvtest::onSdkThread([room = made.room] {
			auto a = ChatMessageCore::create(sim::createChatMessage(room, "a", true));
			auto b = ChatMessageCore::create(sim::createChatMessage(room, "b", true));
			return QList<QSharedPointer<ChatMessageCore>>{a, b};
		});
		QSignalSpy last(made.core.get(), &ChatCore::lastMessageChanged);
		made.core->setLastMessage(messages[0]);
		QCOMPARE(last.count(), 1);
		made.core->setLastMessage(messages[0]);
		QCOMPARE(last.count(), 1);
		emit messages[0]->messageStateChanged();
		QCOMPARE(last.count(), 2);
		made.core->setLastMessage(messages[1]);
		QCOMPARE(last.count(), 3);
		emit messages[0]->messageStateChanged();
		QCOMPARE(last.count(), 3);
		emit messages[1]->messageStateChanged();
		QCOMPARE(last.count(), 4);
		made.core->setLastMessage(nullptr);
		QCOMPARE(last.count(), 5);
		QVERIFY(!made.core->getLastMessageGui());
		release(made);
	}

	// A handle made on the SDK thread is the views': it lives on the UI thread and keeps its conversation.
	void handle() {
		auto made = makeShaped(oneToOne(Ann));
		QPointer<ChatCore> watched(made.core.get());
		auto *gui = kvtest::onSdkThread([core = made.core] { return new ChatGui(core); });
		QCOMPARE(gui->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(QJSEngine::objectOwnership(gui), QJSEngine::JavaScriptOwnership);
		QCOMPARE(gui->property("core").value<ChatCore *>(), watched.data());
		made.core.reset();
		settle();
		QVERIFY(watched);
		delete gui;
		QTRY_VERIFY(!watched);
		release(made);
	}

	// The demo service's echo: it writes, then answers; a mark while the window is in use reads it.
	void demoEcho() {
		activate(true);
		auto made = make([] { return kvtest::chatRoomWith("sip:echo@sip.kestrova.example"); });
		auto list = EventLogList::create();
		EventLogList &history = *list;
		QVERIFY(kvtest::show(history, made.core, 10));
		const QDateTime before = made.core->getLastUpdatedTime();
		// Times count in seconds and echo answers within one at the tests' pace: the answer comes in a later one.
		QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > before.toSecsSinceEpoch());
		bool composed = false;
		QObject::connect(made.core.get(), &ChatCore::composingUserChanged, made.core.get(),
		                 [&composed, core = made.core.get()] { composed |= !core->getComposingName().isEmpty(); });
		emit made.core->lSendTextMessage("hello");
		QTRY_VERIFY_WITH_TIMEOUT(composed, 15000);
		QTRY_COMPARE_WITH_TIMEOUT(history.getCount(), 2, 15000);
		const auto answer = history.getAt<EventLogCore>(0)->getChatMessageCore();
		QVERIFY(answer && answer->isRemoteMessage());
		QCOMPARE(answer->getText(), QString("hello"));
		QTRY_COMPARE(made.core->getUnreadMessagesCount(), 1);
		QTRY_VERIFY(made.core->getLastMessage() && made.core->getLastMessage()->isRemoteMessage());
		QCOMPARE(made.core->getLastMessageText(), QString("hello"));
		QTRY_VERIFY(made.core->getLastUpdatedTime() > before);
		QTRY_COMPARE(made.core->getComposingName(), QString());

		// The desktop notification of the answer may have taken the focus offscreen.
		activate(true);
		emit made.core->lMarkAsRead();
		QTRY_COMPARE(made.core->getUnreadMessagesCount(), 0);
		QTRY_VERIFY(kvtest::onSdkThread([room = made.room] { return room->getLastMessageInHistory()->isRead(); }));
		history.setChatCore(nullptr);
		release(made);
	}
};

KV_TEST(ChatConversationTest)
#include "tst_ChatConversation.moc"
