// The history database under faults (corrupt, read-only, full disk), killed while it writes, and the rights of
// what it leaves on the disk. Tests run as root here, where file rights do not stop a write: a read-only file or
// folder is then made immutable (the file system's "i" attribute), which stops root as rights stop a user.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <fcntl.h>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <linux/fs.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

using kvtest::setReadOnly;

struct ProblemListener : CoreListener {
	std::vector<std::pair<Core::StorageProblem, std::string>> problems;
	void onStorageProblem(const CoreP &, Core::StorageProblem problem, const std::string &detail) override {
		problems.emplace_back(problem, detail);
	}
};

struct WarningRecorder : LoggingServiceListener {
	std::mutex mutex;
	QStringList warnings;
	void onLogMessageWritten(const std::shared_ptr<LoggingService> &,
	                         const std::string &,
	                         LogLevel level,
	                         const std::string &message) override {
		std::lock_guard<std::mutex> lock(mutex);
		if (level == LogLevel::Warning && message.rfind("chat database", 0) == 0)
			warnings << QString::fromStdString(message);
	}
};

std::shared_ptr<ChatRoom> roomWith(const std::shared_ptr<Core> &core, const char *peer) {
	auto params = core->createConferenceParams(nullptr);
	params->enableChat(true);
	params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
	return core->createChatRoom(params, {Address::parse(peer)});
}

QStringList texts(const std::shared_ptr<ChatRoom> &room) {
	QStringList out;
	for (const auto &message : room->getHistory())
		out << QString::fromStdString(message->getUtf8Text());
	return out;
}

} // namespace

class ChatStorageTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	QString mMount; // a small file system of the test's own, when it has one
	std::pair<QString, mode_t> mReadOnly; // what a case made read-only, and its mode before
	std::shared_ptr<WarningRecorder> mWarnings = std::make_shared<WarningRecorder>();

	// A started core of one account whose data folder is the given one, its start reported.
	static std::shared_ptr<Core> startCore(const QString &folder, const std::shared_ptr<CoreListener> &listener = {}) {
		auto core = kvtest::startChatCore(folder, folder + "/../rc", listener);
		core->iterate();
		return core;
	}

	static std::shared_ptr<ChatMessage> send(const std::shared_ptr<Core> &core,
	                                         const std::shared_ptr<ChatRoom> &room,
	                                         const std::string &text) {
		auto message = room->createMessageFromUtf8(text);
		message->send();
		core->iterate();
		return message;
	}

	// Fills the file system of the folder: what is left after this is less than a page.
	static void fill(const QString &folder) {
		QFile filler(folder + "/filler");
		QVERIFY(filler.open(QIODevice::WriteOnly));
		const QByteArray block(4096, 'x');
		while (filler.write(block) == block.size() && filler.flush()) {
		}
		filler.close();
	}

private slots:
	void initTestCase() {
		LoggingService::get()->addListener(mWarnings);
	}
	void cleanupTestCase() {
		LoggingService::get()->removeListener(mWarnings);
	}
	// A failed case leaves no fault behind.
	void cleanup() {
		if (!mReadOnly.first.isEmpty()) setReadOnly(mReadOnly.first, false, 0, mReadOnly.second);
		mReadOnly = {};
		if (!mMount.isEmpty()) QCOMPARE(::umount2(mMount.toLocal8Bit().constData(), MNT_DETACH), 0);
		mMount.clear();
	}

	// For each fault: the history is shown or the user is told it cannot be; nothing is reported delivered that
	// the next start does not find; the warning is logged once; the core goes on.
	void faults_data() {
		QTest::addColumn<QString>("fault");
		QTest::addColumn<int>("problem");
		QTest::addColumn<bool>("historyShown");
		QTest::newRow("corrupt header") << "header" << int(Core::StorageProblem::SetAside) << false;
		QTest::newRow("page corrupted mid-file") << "page" << int(Core::StorageProblem::SetAside) << false;
		// Damage that leaves the file's times as they were, or that comes while the program has the file.
		QTest::newRow("page corrupted, times put back") << "page times" << int(Core::StorageProblem::SetAside)
		                                                << false;
		QTest::newRow("page corrupted while running") << "page running" << int(Core::StorageProblem::SetAside)
		                                              << false;
		QTest::newRow("page corrupted, then killed") << "page killed" << int(Core::StorageProblem::SetAside)
		                                             << false;
		QTest::newRow("database 0444") << "file" << int(Core::StorageProblem::ReadOnly) << true;
		QTest::newRow("data folder read-only") << "folder" << int(Core::StorageProblem::ReadOnly) << true;
		QTest::newRow("disk full") << "full" << int(Core::StorageProblem::ReadOnly) << true;
		QTest::newRow("disk full while running") << "filling" << int(Core::StorageProblem::WriteFailed) << true;
	}
	void faults() {
		QFETCH(QString, fault);
		QFETCH(int, problem);
		QFETCH(bool, historyShown);

		QString folder = mDir.path() + "/" + QString(fault).replace(' ', '-') + "/data";
		QVERIFY(QDir().mkpath(folder));
		if (fault == "full" || fault == "filling") {
			if (::geteuid() != 0) QSKIP("a full disk needs a small file system of the test's own: run as root");
			if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=1m,mode=0700") != 0)
				QSKIP(qPrintable("no small file system could be mounted: " + QString::fromLocal8Bit(strerror(errno))));
			mMount = folder;
		}
		const QString db = folder + "/kestrova.db";

		// A history of a few messages, more for the page to corrupt to lie in the middle.
		QStringList before;
		{
			auto core = startCore(folder);
			auto room = roomWith(core, "sip:bob@x.org");
			const int count = fault.startsWith("page") ? 300 : 3;
			for (int i = 0; i < count; ++i)
				QCOMPARE(send(core, room, "before " + std::to_string(i) + std::string(100, '.'))->getState(),
				         ChatMessage::State::Delivered);
			sim::createChatMessage(room, "received", false);
			before = texts(room);
			core->stop();
		}

		// The fault.
		auto damage = [&]() {
			QFile file(db);
			QVERIFY(file.open(QIODevice::ReadWrite));
			// For a page, the first table or index page from the middle on: its type byte is one of four. Not one
			// the log holds a newer copy of (frames of a 24-byte header, page number first, after the log's 32).
			std::set<qint64> logged;
			QFile log(db + "-wal");
			if (log.open(QIODevice::ReadOnly)) {
				const QByteArray frames = log.readAll();
				for (qsizetype at = 32; at + 24 + 4096 <= frames.size(); at += 24 + 4096)
					logged.insert(qFromBigEndian<quint32>(frames.constData() + at) - 1);
			}
			qint64 offset = 0;
			if (fault != "header") {
				const qint64 pages = file.size() / 4096;
				QVERIFY(pages > 8);
				for (qint64 page = pages / 2; page < pages && offset == 0; ++page) {
					QVERIFY(file.seek(page * 4096));
					const char type = file.read(1).at(0);
					if ((type == 2 || type == 5 || type == 10 || type == 13) && !logged.count(page))
						offset = page * 4096;
				}
				QVERIFY(offset > 0);
			}
			QVERIFY(file.seek(offset));
			QByteArray garbage(fault == "header" ? 100 : 4096, '\0');
			for (auto &c : garbage)
				c = char(QRandomGenerator::global()->generate() | 0x80);
			file.write(garbage);
			file.close();
		};
		if (fault == "header" || fault == "page") {
			damage();
		} else if (fault == "page times") {
			struct stat before;
			QCOMPARE(::stat(db.toLocal8Bit().constData(), &before), 0);
			damage();
			const struct timespec times[2] = {before.st_atim, before.st_mtim};
			QCOMPARE(::utimensat(AT_FDCWD, db.toLocal8Bit().constData(), times, 0), 0);
		} else if (fault == "page running" || fault == "page killed") {
			// Another writer damages the file the program has open; killed, the program leaves its log beside it.
			auto core = startCore(folder);
			QCOMPARE(core->getChatRooms().size(), size_t(1));
			if (fault == "page killed")
				QCOMPARE(send(core, core->getChatRooms().front(), "unfinished")->getState(),
				         ChatMessage::State::Delivered);
			damage();
			if (fault == "page killed") {
				sim::killDatabase(core);
				QVERIFY(QFileInfo(db + "-wal").size() > 0);
			}
			core->stop();
		} else if (fault == "file" || fault == "folder") {
			const QString target = fault == "file" ? db : folder;
			if (!setReadOnly(target, true, fault == "file" ? 0444 : 0555, fault == "file" ? 0600 : 0700))
				QSKIP("files cannot be made read-only here (no immutable attribute for root)");
			mReadOnly = {target, fault == "file" ? 0600 : 0700};
		} else if (fault == "full") {
			fill(folder);
		}
		auto lift = [&]() {
			if (fault == "file" || fault == "folder") {
				QVERIFY(setReadOnly(mReadOnly.first, false, 0, mReadOnly.second));
				mReadOnly = {};
			}
			if (fault == "full" || fault == "filling") QVERIFY(QFile::remove(folder + "/filler"));
		};

		// The start with the fault.
		QStringList delivered;
		{
			mWarnings->warnings.clear();
			auto listener = std::make_shared<ProblemListener>();
			auto core = startCore(folder, listener);
			if (fault == "filling") {
				QVERIFY(listener->problems.empty());
				fill(folder);
			}
			const auto rooms = core->getChatRooms();
			QCOMPARE(rooms.size(), size_t(historyShown ? 1 : 0));
			auto room = historyShown ? rooms.front() : roomWith(core, "sip:bob@x.org");
			if (historyShown) QCOMPARE(texts(room), before);

			// Sent twice: delivered only where the database keeps it, and told once.
			const auto expected = historyShown ? ChatMessage::State::NotDelivered : ChatMessage::State::Delivered;
			auto first = send(core, room, "during 1");
			QCOMPARE(first->getState(), expected);
			QCOMPARE(send(core, room, "during 2")->getState(), expected);
			QCOMPARE(listener->problems.size(), size_t(1));
			QCOMPARE(int(listener->problems.front().first), problem);
			if (problem == int(Core::StorageProblem::SetAside)) {
				const QString aside = QString::fromStdString(listener->problems.front().second);
				QVERIFY2(aside.startsWith(db + ".corrupt-") && QFile::exists(aside), qPrintable(aside));
			}
			QCOMPARE(mWarnings->warnings.size(), 1);
			if (historyShown) {
				// Once the fault is gone, the message not kept is sent again and kept.
				lift();
				first->send();
				core->iterate();
				QCOMPARE(first->getState(), ChatMessage::State::Delivered);
				QCOMPARE(mWarnings->warnings.size(), 1);
			}
			for (const auto &message : room->getHistory())
				if (message->getState() == ChatMessage::State::Delivered)
					delivered << QString::fromStdString(message->getUtf8Text());
			core->stop();
		}
		if (!historyShown) lift();

		// The next start finds every message reported delivered, and no problem.
		auto listener = std::make_shared<ProblemListener>();
		auto core = startCore(folder, listener);
		QVERIFY(listener->problems.empty());
		const auto rooms = core->getChatRooms();
		QVERIFY(!rooms.empty());
		const QStringList after = texts(rooms.back());
		for (const QString &text : delivered)
			QVERIFY2(after.contains(text), qPrintable(text));
		if (historyShown) {
			QCOMPARE(after.mid(0, before.size()), before);
			QVERIFY(!after.contains("during 2")); // never kept, never reported delivered
		}
		core->stop();
	}

	// Writers killed at any moment leave a database that opens cleanly, where each message has all its contents.
	void killedWriterLeavesWholeMessages() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support forking here");
#endif
		const QString folder = mDir.path() + "/killed/data";
		QVERIFY(QDir().mkpath(folder));
		int seen = 0;
		for (int round = 0; round < 12; ++round) {
			// The writer says when its first message is out, so that the kill always lands on a working
			// writer, however slow the machine is to start it.
			int ready[2];
			QVERIFY(::pipe(ready) == 0);
			const pid_t pid = fork();
			if (pid == 0) {
				::close(ready[0]);
				auto core = startCore(folder);
				auto rooms = core->getChatRooms();
				auto room = rooms.empty() ? roomWith(core, "sip:bob@x.org") : rooms.front();
				for (int i = 0;; ++i) {
					const std::string n = std::to_string(round) + "." + std::to_string(i);
					auto message = room->createMessageFromUtf8("message " + n);
					auto file = core->createContent();
					file->setType("application");
					file->setSubtype("pdf");
					file->setName("file " + n);
					message->addFileContent(file);
					auto invitation = core->createContent();
					invitation->setType("text");
					invitation->setSubtype("calendar");
					invitation->setUtf8Text("BEGIN:VCALENDAR " + n);
					message->addContent(invitation);
					message->send();
					core->iterate();
					if (i == 0) {
						const char byte = 1;
						[[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
						::close(ready[1]);
					}
				}
			}
			QVERIFY(pid > 0);
			::close(ready[1]);
			char byte = 0;
			const bool started = ::read(ready[0], &byte, 1) == 1;
			::close(ready[0]);
			if (!started) {
				::waitpid(pid, nullptr, 0);
				QFAIL("the writer ended before its first message");
			}
			::usleep(useconds_t(round * 7000 + QRandomGenerator::global()->bounded(10000)));
			::kill(pid, SIGKILL);
			::waitpid(pid, nullptr, 0);

			auto listener = std::make_shared<ProblemListener>();
			auto core = startCore(folder, listener);
			QVERIFY(listener->problems.empty()); // its check passed: nothing set aside
			for (const auto &room : core->getChatRooms())
				for (const auto &message : room->getHistory()) {
					const auto contents = message->getContents();
					QCOMPARE(contents.size(), size_t(3));
					const std::string n = message->getUtf8Text().substr(std::string("message ").size());
					QCOMPARE(message->getUtf8Text(), "message " + n);
					QCOMPARE((*std::next(contents.begin()))->getName(), "file " + n);
					QCOMPARE(contents.back()->getUtf8Text(), "BEGIN:VCALENDAR " + n);
					QVERIFY(message->getState() == ChatMessage::State::Delivered ||
					        message->getState() == ChatMessage::State::NotDelivered);
					++seen;
				}
			core->stop();
		}
		QVERIFY2(seen > 0, "no writer got as far as one message");
		QCOMPARE(QDir(folder).entryList({"*.corrupt-*"}), QStringList());
	}

	// Rooms, messages and call logs stay in the order they were made, live and over restarts, after the first ones
	// were deleted too: a new one never takes the key of a row still there.
	void orderSurvivesDeletionsAndRestarts_data() {
		QTest::addColumn<QString>("kind");
		QTest::newRow("rooms") << "rooms";
		QTest::newRow("messages") << "messages";
		QTest::newRow("call logs") << "call logs";
	}
	void orderSurvivesDeletionsAndRestarts() {
		QFETCH(QString, kind);
		const QString folder = mDir.path() + "/order-" + kind.left(4) + "/data";
		QVERIFY(QDir().mkpath(folder));
		// The room the messages go into.
		auto roomOf = [](const std::shared_ptr<Core> &core) {
			for (const auto &room : core->getChatRooms())
				if (room->getPeerAddress()->getUsername() == "holder") return room;
			return roomWith(core, "sip:holder@x.org");
		};
		auto add = [&](const std::shared_ptr<Core> &core, const std::string &name) {
			if (kind == "rooms") roomWith(core, ("sip:" + name + "@x.org").c_str());
			else if (kind == "messages") send(core, roomOf(core), name);
			else {
				auto call = sim::startOutgoingCall(core, "sip:" + name + "@x.org");
				sim::endCall(core, call, Call::Status::Success);
			}
		};
		auto list = [&](const std::shared_ptr<Core> &core) {
			QStringList names;
			if (kind == "rooms") {
				for (const auto &room : core->getChatRooms())
					names << QString::fromStdString(room->getPeerAddress()->getUsername());
			} else if (kind == "messages") {
				names = texts(roomOf(core));
			} else {
				for (const auto &log : core->getDefaultAccount()->getCallLogs())
					names << QString::fromStdString(log->getRemoteAddress()->getUsername());
			}
			return names;
		};
		auto removeFirstTwo = [&](const std::shared_ptr<Core> &core) {
			for (int i = 0; i < 2; ++i)
				if (kind == "rooms") core->deleteChatRoom(core->getChatRooms().front());
				else if (kind == "messages") roomOf(core)->deleteMessage(roomOf(core)->getHistory().front());
				else core->removeCallLog(core->getDefaultAccount()->getCallLogs().front());
		};
		{
			auto core = startCore(folder);
			for (const char *name : {"a", "b", "c", "d"})
				add(core, name);
			removeFirstTwo(core);
			QCOMPARE(list(core), (QStringList{"c", "d"}));
			core->stop();
		}
		{
			auto core = startCore(folder);
			add(core, "e");
			add(core, "f");
			QCOMPARE(list(core), (QStringList{"c", "d", "e", "f"}));
			core->stop();
		}
		auto core = startCore(folder);
		QCOMPARE(list(core), (QStringList{"c", "d", "e", "f"}));
		core->stop();
	}

	// A database of an older version, whose keys were counts of rows and so may be given twice: its rows keep the
	// order they were read in, and new ones go after them.
	void olderKeysKeepTheirOrder() {
		const QString folder = mDir.path() + "/older-keys/data";
		QVERIFY(QDir().mkpath(folder));
		{
			// The tables as the version before made them.
			auto core = startCore(folder);
			core->stop();
		}
		sqlite3 *db = nullptr;
		QCOMPARE(sqlite3_open((folder + "/kestrova.db").toUtf8().constData(), &db), SQLITE_OK);
		const char *older = R"(
DROP TABLE key_sequence;
INSERT INTO chat_room (id, local, peer, subject, backend, security, is_group, ephemeral_lifetime, state, unread, created)
  VALUES ('r1', 'sip:me@x.org', 'sip:ann@x.org', '', 1, 0, 0, 0, 3, 0, 1),
         ('r2', 'sip:me@x.org', 'sip:bob@x.org', '', 1, 0, 0, 0, 3, 0, 0),
         ('r3', 'sip:me@x.org', 'sip:cy@x.org', '', 1, 0, 0, 0, 3, 0, 1);
INSERT INTO chat_participant VALUES ('r1', 0, 'sip:ann@x.org', 0), ('r2', 0, 'sip:bob@x.org', 0),
  ('r3', 0, 'sip:cy@x.org', 0);
INSERT INTO chat_message (id, room, outgoing, state, time, forward, forward_info, reply_id, saved)
  VALUES ('m1', 'r1', 1, 2, 1700000000, 0, '', '', 2), ('m2', 'r1', 1, 2, 1700000001, 0, '', '', 0),
         ('m3', 'r1', 1, 2, 1700000002, 0, '', '', 2), ('m4', 'r1', 1, 2, 1700000003, 0, '', '', 1);
INSERT INTO chat_content (message, position, parent, type, subtype, name, path, size, duration, voice, text)
  VALUES ('m1', 0, -1, 'text', 'plain', '', '', 0, 0, 0, 'one'), ('m2', 0, -1, 'text', 'plain', '', '', 0, 0, 0, 'two'),
         ('m3', 0, -1, 'text', 'plain', '', '', 0, 0, 0, 'three'),
         ('m4', 0, -1, 'text', 'plain', '', '', 0, 0, 0, 'four');
INSERT INTO call_log (call_id, local, remote, dir, status, start_date, duration, quality, conference, conference_uri,
  conference_subject, saved)
  VALUES ('c1', 'sip:me@x.org', 'sip:ann@x.org', 0, 0, 100, 0, 0, 0, '', '', 1),
         ('c2', 'sip:me@x.org', 'sip:bob@x.org', 0, 0, 200, 0, 0, 0, '', '', 0),
         ('c3', 'sip:me@x.org', 'sip:cy@x.org', 0, 0, 300, 0, 0, 0, '', '', 1);
)";
		QCOMPARE(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK);
		sqlite3_close(db);
		auto rooms = [](const std::shared_ptr<Core> &core) {
			QStringList names;
			for (const auto &room : core->getChatRooms())
				names << QString::fromStdString(room->getPeerAddress()->getUsername());
			return names;
		};
		auto logs = [](const std::shared_ptr<Core> &core) {
			QStringList names;
			for (const auto &log : core->getDefaultAccount()->getCallLogs())
				names << QString::fromStdString(log->getRemoteAddress()->getUsername());
			return names;
		};
		auto roomOf = [](const std::shared_ptr<Core> &core, const char *peer) {
			for (const auto &room : core->getChatRooms())
				if (room->getPeerAddress()->getUsername() == peer) return room;
			return std::shared_ptr<ChatRoom>();
		};
		{
			auto core = startCore(folder);
			QCOMPARE(rooms(core), (QStringList{"bob", "ann", "cy"}));
			QCOMPARE(texts(roomOf(core, "ann")), (QStringList{"two", "four", "one", "three"}));
			QCOMPARE(logs(core), (QStringList{"bob", "ann", "cy"}));
			roomWith(core, "sip:dee@x.org");
			send(core, roomOf(core, "ann"), "five");
			sim::endCall(core, sim::startOutgoingCall(core, "sip:dee@x.org"), Call::Status::Success);
			core->stop();
		}
		auto core = startCore(folder);
		QCOMPARE(rooms(core), (QStringList{"bob", "ann", "cy", "dee"}));
		QCOMPARE(texts(roomOf(core, "ann")), (QStringList{"two", "four", "one", "three", "five"}));
		QCOMPARE(logs(core), (QStringList{"bob", "ann", "cy", "dee"}));
		core->stop();
	}

	// Schedulers killed at any moment lose no meeting they reported ready, and no address is ever given twice: a
	// process that starts again numbers its meetings after those of the database, deleted ones included.
	void killedSchedulerKeepsEveryAcknowledgedMeeting() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support forking here");
#endif
		const QString folder = mDir.path() + "/meetings/data";
		QVERIFY(QDir().mkpath(folder));
		auto start = [&folder] {
			kestrova::Factory::get()->setDataDir(folder.toStdString());
			auto core = kvtest::startSdkCore(folder + "/../rc");
			if (!core->getDefaultAccount())
				kvtest::addSdkAccount(core, "sip:me@x.org", true, [](const std::shared_ptr<AccountParams> &params) {
					params->setConferenceFactoryAddress(Address::parse("sip:factory@conf.x.org"));
				});
			core->iterate();
			return core;
		};
		std::set<std::string> given, acknowledged; // every address acknowledged; those not deleted since
		for (int round = 0; round < 25; ++round) {
			sim::resetService(); // the server of each process knows only what the database keeps
			int acks[2];
			QVERIFY(::pipe(acks) == 0);
			const pid_t pid = fork();
			if (pid == 0) {
				::close(acks[0]);
				auto core = start();
				for (int i = 0;; ++i) {
					auto info = kestrova::Factory::get()->createConferenceInfo();
					info->setSubject("round " + std::to_string(round) + "." + std::to_string(i));
					auto scheduler = core->createConferenceScheduler();
					scheduler->setInfo(info);
					core->iterate();
					if (scheduler->getState() != ConferenceScheduler::State::Ready) _exit(1);
					const std::string line = scheduler->getInfo()->getUri()->asStringUriOnly() + "\n";
					if (::write(acks[1], line.data(), line.size()) != ssize_t(line.size())) _exit(1);
				}
			}
			QVERIFY(pid > 0);
			::close(acks[1]);
			std::string received;
			char buffer[4096];
			// The first acknowledgement: the kill lands on a scheduler at work, however slow its start.
			while (received.find('\n') == std::string::npos) {
				const ssize_t n = ::read(acks[0], buffer, sizeof buffer);
				if (n <= 0) break;
				received.append(buffer, size_t(n));
			}
			if (received.empty()) {
				::waitpid(pid, nullptr, 0);
				::close(acks[0]);
				QFAIL("the scheduler ended before its first meeting");
			}
			::usleep(useconds_t(QRandomGenerator::global()->bounded(30000)));
			::kill(pid, SIGKILL);
			::waitpid(pid, nullptr, 0);
			for (ssize_t n; (n = ::read(acks[0], buffer, sizeof buffer)) > 0;)
				received.append(buffer, size_t(n));
			::close(acks[0]);
			// Only whole lines were acknowledged.
			for (size_t at = 0, end; (end = received.find('\n', at)) != std::string::npos; at = end + 1) {
				const std::string uri = received.substr(at, end - at);
				QVERIFY2(given.insert(uri).second, ("given twice: " + uri).c_str());
				acknowledged.insert(uri);
			}

			sim::resetService();
			auto core = start();
			std::set<std::string> stored;
			for (const auto &info : core->getDefaultAccount()->getConferenceInformationList())
				stored.insert(info->getUri()->asStringUriOnly());
			for (const auto &uri : acknowledged)
				QVERIFY2(stored.count(uri), ("lost: " + uri).c_str());
			// A deleted meeting's address is not given again either.
			if (round % 5 == 4) {
				auto last = core->getDefaultAccount()->getConferenceInformationList().back();
				acknowledged.erase(last->getUri()->asStringUriOnly());
				core->deleteConferenceInformation(last);
			}
			core->stop();
		}
		QVERIFY(given.size() >= 25);
		QCOMPARE(QDir(folder).entryList({"*.corrupt-*"}), QStringList());
	}

	// A stopped core leaves its history in the one file, nothing beside it; started again, it writes there.
	void stoppedCoreLeavesTheHistoryInOneFile() {
		const QString folder = mDir.path() + "/stopped/data";
		QVERIFY(QDir().mkpath(folder));
		const QStringList one{"kestrova.db"};
		{
			std::lock_guard lock(mWarnings->mutex);
			mWarnings->warnings.clear();
		}
		{
			auto core = startCore(folder);
			auto room = roomWith(core, "sip:bob@x.org");
			QCOMPARE(send(core, room, "before")->getState(), ChatMessage::State::Delivered);
			QVERIFY(QFile::exists(folder + "/kestrova.db-wal"));
			core->stop();
			QCOMPARE(QDir(folder).entryList({"kestrova.db*"}, QDir::Files), one);
			QCOMPARE(core->start(), 0);
			QCOMPARE(send(core, room, "after")->getState(), ChatMessage::State::Delivered);
			core->stop();
			QCOMPARE(QDir(folder).entryList({"kestrova.db*"}, QDir::Files), one);
		}
		auto core = startCore(folder);
		QCOMPARE(core->getChatRooms().size(), size_t(1));
		QCOMPARE(texts(core->getChatRooms().front()), (QStringList{"before", "after"}));
		core->stop();
		std::lock_guard lock(mWarnings->mutex);
		QVERIFY2(mWarnings->warnings.isEmpty(), qPrintable(mWarnings->warnings.join('\n')));
	}

	// What the layer makes (data folder, database, its log and shared memory, log files) is its owner's alone;
	// a database and logs left open to others by an older version are closed.
	void filesAreTheOwnersAlone() {
		const QString top = mDir.path() + "/private";
		const QString folder = top + "/a/b/data", logs = top + "/logs";
		QVERIFY(QDir().mkpath(logs));
		QFile old(logs + "/kestrova.log");
		QVERIFY(old.open(QIODevice::WriteOnly));
		old.close();
		QVERIFY(QFile::setPermissions(old.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
		Core::setLogCollectionPath(logs.toStdString());
		Core::setLogCollectionPrefix("kestrova");
		Core::enableLogCollection(LogCollectionState::Enabled);
		{
			auto core = startCore(folder);
			send(core, roomWith(core, "sip:bob@x.org"), "hello");
			// Left open by an older version: closed at the next start.
			QVERIFY(QFile::setPermissions(folder + "/kestrova.db", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
			core->stop();
		}
		auto core = startCore(folder);
		send(core, core->getChatRooms().front(), "again");
		LoggingService::get()->message("a line for the log file");
		QVERIFY(QFile::exists(folder + "/kestrova.db-wal"));
		QVERIFY(QFile::exists(logs + "/kestrova.log"));
		Core::setLogCollectionMaxFileSize(1);
		LoggingService::get()->message("a line for a rotated file");
		QVERIFY(QFile::exists(logs + "/kestrova1.log"));
		QStringList open;
		for (QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
		     it.hasNext();) {
			const QString path = it.next();
			struct stat st;
			QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
			if (path != logs && (st.st_mode & 077)) open << QString("%1 %2").arg(st.st_mode & 0777, 0, 8).arg(path);
		}
		Core::enableLogCollection(LogCollectionState::Disabled);
		QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
	}
};

KV_TEST_WITHOUT_APP(ChatStorageTest)
#include "tst_ChatStorage.moc"
