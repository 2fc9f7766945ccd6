// Chat messages of the SDK layer beyond their contents: received messages and their files, downloads, read
// marks, reactions, delivery states, ephemeral countdowns, deletions the database refuses, the demo echo, and a
// database of the version before.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sqlite3.h>
#include <sys/stat.h>

#include "DemoTimeScale.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using namespace std::chrono_literals;
using State = ChatMessage::State;

namespace {

// A null address gives "?", so a missing one shows up as a failed comparison instead of a crash.
std::string user(const std::shared_ptr<const Address> &address) {
	return address ? address->getUsername() : std::string("?");
}

// What a message tells its listener, in order; the bytes of downloads apart.
struct MessageRecorder : ChatMessageListener {
	// Callbacks append here as text, so a test compares one list for both content and order.
	// take() empties it.
	std::vector<std::string> events;
	// Pieces are joined in the order they arrive. take() leaves this and the offsets alone, so
	// both go on growing if a test downloads twice.
	std::string received;
	std::vector<size_t> offsets;
	void onMsgStateChanged(const MessageP &, State state) override {
		// States are written as their numbers. The tests below pair several with their names: 2 is
		// Delivered, 4 FileTransferError, 5 FileTransferDone, 6 DeliveredToUser, 7 Displayed, 8
		// FileTransferInProgress.
		events.push_back("state " + std::to_string(int(state)));
	}
	void onNewMessageReaction(const MessageP &, const std::shared_ptr<const ChatMessageReaction> &reaction) override {
		events.push_back("reaction " + user(reaction->getFromAddress()) + " " + reaction->getBody());
	}
	void onReactionRemoved(const MessageP &, const std::shared_ptr<const Address> &address) override {
		events.push_back("withdrawn " + user(address));
	}
	void onFileTransferTerminated(const MessageP &, const std::shared_ptr<Content> &content) override {
		events.push_back("terminated " + content->getName());
	}
	void onFileTransferRecv(const MessageP &,
	                        const std::shared_ptr<Content> &,
	                        const std::shared_ptr<const Buffer> &buffer) override {
		received += buffer->getStringContent();
	}
	void onFileTransferProgressIndication(const MessageP &,
	                                      const std::shared_ptr<Content> &,
	                                      size_t offset,
	                                      size_t) override {
		offsets.push_back(offset);
	}
	void onParticipantImdnStateChanged(const MessageP &,
	                                   const std::shared_ptr<const ParticipantImdnState> &state) override {
		events.push_back("imdn " + user(state->getParticipant()->getAddress()) + " " +
		                 std::to_string(int(state->getState())));
	}
	void onEphemeralMessageTimerStarted(const MessageP &) override {
		events.push_back("countdown");
	}
	void onEphemeralMessageDeleted(const MessageP &) override {
		events.push_back("expired");
	}
	std::vector<std::string> take() {
		// Hands over the list and leaves an empty one, so the next take() holds just what came
		// since this one.
		return std::exchange(events, {});
	}
};

// Reactions are worded exactly as in MessageRecorder, which lets one expected list be compared
// with both recorders.
struct CoreRecorder : CoreListener {
	std::vector<std::string> events;
	void onMessageReceived(const CoreP &,
	                       const std::shared_ptr<ChatRoom> &,
	                       const std::shared_ptr<ChatMessage> &m) override {
		events.push_back("received " + m->getUtf8Text());
	}
	void onNewMessageReaction(const CoreP &,
	                          const std::shared_ptr<ChatRoom> &,
	                          const std::shared_ptr<ChatMessage> &,
	                          const std::shared_ptr<const ChatMessageReaction> &reaction) override {
		events.push_back("reaction " + user(reaction->getFromAddress()) + " " + reaction->getBody());
	}
	void onReactionRemoved(const CoreP &,
	                       const std::shared_ptr<ChatRoom> &,
	                       const std::shared_ptr<ChatMessage> &,
	                       const std::shared_ptr<const Address> &address) override {
		events.push_back("withdrawn " + user(address));
	}
	std::vector<std::string> take() {
		return std::exchange(events, {});
	}
};

// Bytes that differ from one offset to the next, over several steps of a download.
std::string fileBytes(size_t size) {
	std::string bytes(size, '\0');
	// Without i / 251 the pattern would repeat every 256 bytes, and a piece put at the wrong
	// multiple of 256 would look right. With it, byte 0 is 0 while byte 131072, where the second
	// 128 KiB begins, is 522 % 256 = 10.
	for (size_t i = 0; i < size; ++i)
		bytes[i] = char((i * 7 + i / 251) % 256);
	return bytes;
}

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray readAll(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Gives the first content that is not text, or null if there is none. Further files of the same
// message have to be taken from getContents().
std::shared_ptr<Content> fileOf(const std::shared_ptr<ChatMessage> &message) {
	for (const auto &content : message->getContents())
		if (!content->isText()) return content;
	return nullptr;
}

// Searches all rooms of this core and gives null when no message has the id. Tests carry ids over
// a restart, since the message objects belong to the core that was stopped.
std::shared_ptr<ChatMessage> find(const std::shared_ptr<Core> &core, const std::string &id) {
	for (const auto &room : core->getChatRooms())
		for (const auto &message : room->getHistory())
			if (message->getMessageId() == id) return message;
	return nullptr;
}

} // namespace

// A restart is played by stopping one core and starting another on the same data folder. The
// simulated clock is manual throughout, so time passes for the core just where a test calls run().
class ChatMessagesTest : public QObject {
	Q_OBJECT
	// The demo echo's own times are what these cases check.
	kvtest::DemoTimeScale mOwnTimes{100};
	// QTemporaryDir removes the folder when the test object goes. init() clears the data and files
	// folders inside it, but not the rc file beside them, which the cases share.
	QTemporaryDir mDir;
	QString mData, mFiles;

	// Opens whatever mData holds, so a second call within a case finds what the first core stored.
	// The core before it is stopped first. One iterate has already run when this returns.
	std::shared_ptr<Core> startCore(const std::shared_ptr<CoreListener> &listener = {}) {
		auto core = kvtest::startChatCore(mData, mDir.path() + "/rc", listener);
		core->iterate();
		return core;
	}

	// The number of peers picks the kind of room: one gives a Basic room without the group flag,
	// two or more a group on the ConferenceServer backend. The lifetime is in seconds, and 0
	// leaves the messages not ephemeral.
	static std::shared_ptr<ChatRoom>
	roomWith(const std::shared_ptr<Core> &core, std::list<std::shared_ptr<Address>> peers, long lifetime = 0) {
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->enableGroup(peers.size() > 1);
		params->getChatParams()->setBackend(peers.size() > 1 ? ChatRoom::Backend::ConferenceServer
		                                                     : ChatRoom::Backend::Basic);
		params->getChatParams()->setEphemeralLifetime(lifetime);
		auto room = core->createChatRoom(params, peers);
		core->iterate();
		return room;
	}
	static std::shared_ptr<ChatRoom> roomWith(const std::shared_ptr<Core> &core, const char *peer, long lifetime = 0) {
		return roomWith(core, {Address::parse(peer)}, lifetime);
	}

	// The layer's clock moves on by step, iterating the core each time.
	static void
	run(const std::shared_ptr<Core> &core, std::chrono::milliseconds time, std::chrono::milliseconds step = 20ms) {
		// 200 ms in steps of 20 ms makes 10 advances and 11 iterates, counting the one after the
		// loop. A time that is no multiple of the step is overrun: 50 ms would move the clock 60
		// ms.
		for (auto done = 0ms; done < time; done += step) {
			sim::Clock::advance(step);
			core->iterate();
		}
		// One more turn at the same instant, for work that the last step left to a following
		// iterate.
		core->iterate();
	}

	// Everything in the download folder, hidden files too.
	QStringList downloadFolder() const {
		// Hidden is needed to see a download's unfinished file, and System to have a link listed
		// whose target does not exist. Sorting by name keeps the comparisons stable.
		return QDir(mFiles).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
		                              QDir::Name);
	}

private slots:
	void initTestCase() {
		mData = mDir.path() + "/data";
		mFiles = mDir.path() + "/files";
	}
	// QtTest calls this before each test function and again before each data row, so a row never
	// sees the database or downloads of the one before.
	void init() {
		QDir(mData).removeRecursively();
		QDir(mFiles).removeRecursively();
		// The folder has to exist beforehand: a download into a missing folder is refused, as
		// refusedDownloads checks.
		QVERIFY(QDir().mkpath(mFiles));
		// From here the layer's time stands still until run() advances it. std::time() is not
		// affected, and the tests that compare dates use that one.
		sim::Clock::setManual(true);
	}
	// QtTest runs this after a failed check too, although the check has left the test function
	// early, so neither the manual clock nor the key set by a download row is carried over.
	void cleanup() {
		sim::Clock::setManual(false);
		sim::setFileStoreKey("");
	}

	// A party's message: in the history and the database at once, unread, its file on the service; the core
	// hears of it from iterate; all of it back after a restart, the same event for it each time.
	void receivedMessageIsKeptWithItsFile() {
		std::string id;
		{
			auto listener = std::make_shared<CoreRecorder>();
			auto core = startCore(listener);
			auto room = roomWith(core, "sip:bob@x.org");
			auto message = sim::receiveChatMessage(room, "hello", {{"report.pdf", "%PDF-1.4 bytes"}});
			id = message->getMessageId();
			// The message is already in the room, but the core's listener has heard nothing: that
			// takes the iterate on the next line.
			QVERIFY(listener->take().empty());
			core->iterate();
			QCOMPARE(listener->take(), (std::vector<std::string>{"received hello"}));
			QCOMPARE(room->getUnreadMessagesCount(), 1);
			QVERIFY(!message->isOutgoing());
			QVERIFY(!message->isRead());
			QCOMPARE(message->getState(), State::DeliveredToUser);
			QCOMPARE(user(message->getFromAddress()), std::string("bob"));
			QCOMPARE(user(message->getToAddress()), std::string("me"));
			auto file = fileOf(message);
			// The same Content object is expected, not an equal copy, since shared pointers
			// compare by address.
			QCOMPARE(message->getFileTransferInformation(), file);
			QVERIFY(file->isFileTransfer());
			QVERIFY(!file->isFile());
			QCOMPARE(file->getName(), std::string("report.pdf"));
			// "%PDF-1.4 bytes" is 8 + 1 + 5 = 14 characters. The size is known before anything is
			// downloaded.
			QCOMPARE(file->getFileSize(), size_t(14));
			const auto events = room->getHistoryEvents();
			QCOMPARE(events.size(), size_t(1));
			QCOMPARE(events.front()->getType(), EventLog::Type::ConferenceChatMessage);
			QCOMPARE(events.front()->getChatMessage(), message);
			QCOMPARE(events.front()->getCreationTime(), time_t(message->getTime()));
			// The lists hold shared pointers, so they are equal only if the second call gives the
			// very same event objects.
			QCOMPARE(room->getHistoryEvents(), events);
			// The database has to be let go before the next core opens the same folder.
			core->stop();
		}
		auto core = startCore();
		auto message = find(core, id);
		QVERIFY(message);
		QVERIFY(!message->isRead());
		QCOMPARE(message->getChatRoom()->getUnreadMessagesCount(), 1);
		QCOMPARE(user(message->getFromAddress()), std::string("bob"));
		QVERIFY(fileOf(message)->isFileTransfer());
		QCOMPARE(fileOf(message)->getName(), std::string("report.pdf"));
	}

	// A mark makes a received message Displayed and counts it off its room; a room's mark marks them all; both
	// are kept. An outgoing message is read as it is.
	void readMarksAreKept() {
		std::string first, second;
		{
			auto core = startCore();
			auto room = roomWith(core, "sip:bob@x.org");
			auto one = sim::receiveChatMessage(room, "one");
			auto two = sim::receiveChatMessage(room, "two");
			auto mine = room->createMessageFromUtf8("mine");
			// The room now holds three messages, but the outgoing one is not counted as unread.
			mine->send();
			core->iterate();
			QVERIFY(mine->isRead());
			first = one->getMessageId();
			second = two->getMessageId();
			auto recorder = std::make_shared<MessageRecorder>();
			one->addListener(recorder);
			one->markAsRead();
			core->iterate();
			QVERIFY(one->isRead());
			QVERIFY(!two->isRead());
			QCOMPARE(one->getState(), State::Displayed);
			// One state change and nothing else: 7 is Displayed, as the line above checks by name.
			QCOMPARE(recorder->take(), (std::vector<std::string>{"state 7"}));
			QCOMPARE(room->getUnreadMessagesCount(), 1);
			// Marking again must neither report a second state change nor count the room down
			// twice; a count of 0 here would hide that "two" is still unread.
			one->markAsRead();
			core->iterate();
			QVERIFY(recorder->take().empty());
			QCOMPARE(room->getUnreadMessagesCount(), 1);
			core->stop();
		}
		{
			auto core = startCore();
			QVERIFY(find(core, first)->isRead());
			QVERIFY(!find(core, second)->isRead());
			// The mark is made in the second core and looked up in the third, so the room's way of
			// marking is shown to be stored as well as the message's own.
			find(core, second)->getChatRoom()->markAsRead();
			QVERIFY(find(core, second)->isRead());
			core->stop();
		}
		auto core = startCore();
		QVERIFY(find(core, second)->isRead());
		QCOMPARE(find(core, second)->getChatRoom()->getUnreadMessagesCount(), 0);
	}

	// A download writes nothing at the target until it is whole, then puts the file there, for its owner alone;
	// whatever ends it earlier leaves the folder as it was and the content without a path.
	void downloads_data() {
		QTest::addColumn<QString>("meanwhile"); // what happens after the first step
		// The state goes into the table as an int, a type that QtTest can store and print without
		// registering it.
		QTest::addColumn<int>("endState");
		QTest::newRow("whole file") << "" << int(State::FileTransferDone);
		QTest::newRow("encrypted at rest") << "key" << int(State::FileTransferDone);
		// A cancelled download is no error: the message goes back to the state it had before.
		QTest::newRow("cancelled") << "cancel" << int(State::DeliveredToUser);
		// In this row and the next the target is free when the download starts and taken before it
		// ends, so the check made at the start cannot be the only one.
		QTest::newRow("a file placed at the target") << "file" << int(State::FileTransferError);
		QTest::newRow("a link placed at the target") << "link" << int(State::FileTransferError);
		QTest::newRow("broken by the service") << "broken" << int(State::FileTransferError);
		QTest::newRow("gone from the service") << "gone" << int(State::FileTransferError);
		QTest::newRow("message deleted") << "delete" << int(State::DeliveredToUser);
	}
	void downloads() {
		QFETCH(QString, meanwhile);
		QFETCH(int, endState);
		// Set before the core starts, so the whole download runs with the key.
		if (meanwhile == "key") sim::setFileStoreKey(std::string(32, 'k'));
		auto core = startCore();
		auto room = roomWith(core, "sip:bob@x.org");
		// 307200 bytes against a first step of 131072: the download is still under way after one
		// iterate, which leaves a moment for what the row does meanwhile.
		const std::string bytes = fileBytes(300 * 1024);
		auto message = sim::receiveChatMessage(room, "", {{"clip.mp4", bytes, "video", "mp4"}});
		auto file = fileOf(message);
		auto recorder = std::make_shared<MessageRecorder>();
		message->addListener(recorder);
		const QString target = mFiles + "/clip.mp4";
		// The path set on the content is the target. It has to be there before downloadContent(),
		// which refuses a content without one.
		file->setFilePath(target.toStdString());
		QVERIFY(message->downloadContent(file));
		QCOMPARE(message->getState(), State::FileTransferInProgress);
		// One iterate moves the download by one step, even though the clock has not moved.
		core->iterate();
		QCOMPARE(recorder->offsets, std::vector<size_t>{128 * 1024});
		QVERIFY(!QFileInfo::exists(target));
		QCOMPARE(downloadFolder().size(), 1); // the download's own hidden file

		// At most one of these applies in a row. The whole-file and key rows match none and simply
		// run on.
		if (meanwhile == "cancel") message->cancelFileTransfer();
		if (meanwhile == "delete") QVERIFY(room->deleteMessage(message));
		if (meanwhile == "broken") sim::breakTransfers(file, true);
		if (meanwhile == "gone") sim::removeFromService(file);
		if (meanwhile == "file") {
			QFile mine(target);
			QVERIFY(mine.open(QIODevice::WriteOnly));
			mine.write("mine");
		}
		// The link points to a file that does not exist. Writing through it would create that
		// file, which is checked further down.
		if (meanwhile == "link") QVERIFY(QFile::link(mDir.path() + "/elsewhere", target));
		run(core, 200ms);
		// Put back before the checks that follow, since a failed one returns from the function at
		// once.
		sim::breakTransfers(file, false);
		QCOMPARE(int(message->getState()), endState);

		if (endState == int(State::FileTransferDone)) {
			QCOMPARE(downloadFolder(), QStringList{"clip.mp4"});
			struct stat st;
			QCOMPARE(::stat(target.toLocal8Bit().constData(), &st), 0);
			// The mask 07777 drops the file type from st_mode and keeps the permission bits; 0600
			// is read and write for the owner and nothing for anyone else.
			QCOMPARE(st.st_mode & 07777, mode_t(0600));
			QCOMPARE(file->getFilePath(), target.toStdString());
			// This holds in the key row too: listeners are given the plain bytes even when the
			// file on disk is encrypted.
			QCOMPARE(recorder->received, bytes);
			QCOMPARE(recorder->offsets.back(), bytes.size());
			// In progress, done, then terminated: a listener that hears of the end finds the
			// message already in its final state.
			QCOMPARE(recorder->take(), (std::vector<std::string>{"state 8", "state 5", "terminated clip.mp4"}));
			QCOMPARE(file->isFileEncrypted(), meanwhile == "key");
			// With a key the file at the target is not readable as it is, so its content is
			// compared through an exported plain copy.
			const QString plain = meanwhile == "key" ? QString::fromStdString(file->exportPlainFile()) : target;
			QCOMPARE(readAll(plain), QByteArray::fromStdString(bytes));
			// The copy is a file apart from the target: clip.mp4 is still expected in the folder
			// after this removal.
			if (meanwhile == "key") QFile::remove(plain);
			// The file stays on the service: it can be fetched again, elsewhere.
			QVERIFY(file->isFileTransfer());
			// The first target is taken by now, so the second download needs a path of its own.
			file->setFilePath((mFiles + "/again.mp4").toStdString());
			QVERIFY(message->downloadContent(file));
			run(core, 200ms);
			QCOMPARE(message->getState(), State::FileTransferDone);
			QCOMPARE(downloadFolder(), (QStringList{"again.mp4", "clip.mp4"}));
			return;
		}
		// Nothing of the download is left; what someone else put at the target is as they left it.
		QCOMPARE(file->getFilePath(), std::string());
		// The one entry left is the other party's file, so the download's hidden file is gone, and
		// the content shows that the file was not overwritten.
		if (meanwhile == "file") {
			QCOMPARE(downloadFolder(), QStringList{"clip.mp4"});
			QCOMPARE(readAll(target), QByteArray("mine"));
		} else if (meanwhile == "link") {
			QCOMPARE(downloadFolder(), QStringList{"clip.mp4"});
			// The link is still a link and nothing was created behind it: the download neither
			// replaced nor followed it.
			QVERIFY(QFileInfo(target).isSymLink());
			QVERIFY(!QFileInfo::exists(mDir.path() + "/elsewhere"));
		} else {
			QCOMPARE(downloadFolder(), QStringList());
		}
		const auto events = recorder->take();
		// "terminated" is told for a completed download and for none of the endings here.
		QVERIFY(std::find(events.begin(), events.end(), "terminated clip.mp4") == events.end());
		// The cancelled message ends at 6, DeliveredToUser, where it stood before the download.
		if (meanwhile == "cancel") QCOMPARE(events, (std::vector<std::string>{"state 8", "state 10", "state 6"}));
		if (endState == int(State::FileTransferError)) QCOMPARE(events.back(), std::string("state 4"));
	}

	// Downloads that cannot start start nothing.
	void refusedDownloads_data() {
		QTest::addColumn<QString>("what");
		QTest::newRow("not on the service") << "gone";
		QTest::newRow("no path") << "no path";
		QTest::newRow("something at the target") << "taken";
		QTest::newRow("another message's content") << "foreign";
		QTest::newRow("a download of the message running") << "running";
		QTest::newRow("another download writing the target") << "same target";
		QTest::newRow("no such folder") << "no folder";
	}
	void refusedDownloads() {
		QFETCH(QString, what);
		auto core = startCore();
		auto room = roomWith(core, "sip:bob@x.org");
		auto message = sim::receiveChatMessage(room, "", {{"a.txt", "a"}, {"b.txt", "b"}});
		auto other = sim::receiveChatMessage(room, "", {{"c.txt", "c"}});
		// fileOf() gives a.txt, the first file of the message; back() gives b.txt, the last.
		auto first = fileOf(message), second = message->getContents().back(), third = fileOf(other);
		std::string target = (mFiles + "/a.txt").toStdString();
		// content and owner are the pair whose download must be refused. A row changes one thing
		// about them, or about what surrounds them.
		std::shared_ptr<Content> content = first;
		std::shared_ptr<ChatMessage> owner = message;
		if (what == "gone") sim::removeFromService(first);
		if (what == "no path") target.clear();
		// Opening for writing creates an empty file, and the temporary QFile closes it at the end
		// of the statement.
		if (what == "taken") QFile((mFiles + "/a.txt")).open(QIODevice::WriteOnly);
		// The content is on the service and its target is free, so the refusal can come only from
		// asking a message that it does not belong to.
		if (what == "foreign") content = third;
		if (what == "no folder") target = (mFiles + "/none/a.txt").toStdString();
		if (what == "running" || what == "same target") {
			// In the "running" row b.txt gets a target of its own, so that the message being busy
			// is the sole reason for the refusal, not a clash of paths.
			second->setFilePath(what == "running" ? (mFiles + "/b.txt").toStdString() : target);
			auto starter = what == "running" ? message : other;
			// The comma keeps both actions under the one if. Here the other message downloads
			// c.txt to the path that a.txt will ask for, so the clash is between two messages.
			if (what == "same target") third->setFilePath(target), second = third;
			QVERIFY(starter->downloadContent(second));
			if (what == "same target") owner = message;
		}
		content->setFilePath(target);
		// Taken after the setup, so that a file placed at the target, or whatever the running
		// download has put in the folder, counts as already there.
		const QStringList before = downloadFolder();
		QVERIFY(!owner->downloadContent(content));
		QCOMPARE(downloadFolder(), before);
		// A refusal leaves the state alone. Only in the "running" row is the asked message itself
		// downloading; with "same target" it is the other one.
		QCOMPARE(owner->getState(), what == "running" ? State::FileTransferInProgress : State::DeliveredToUser);
	}

	// The user's reaction replaces the user's former one and goes with an empty body; a party's stays beside it;
	// the message's listeners and the core's hear of each from iterate; what is left is kept.
	void reactionsComeAndGo() {
		std::string id;
		{
			auto listener = std::make_shared<CoreRecorder>();
			auto core = startCore(listener);
			auto room = roomWith(core, "sip:bob@x.org");
			auto message = sim::receiveChatMessage(room, "hi");
			id = message->getMessageId();
			core->iterate();
			// Drops "received hi", so that the core's list can later equal the message's.
			listener->take();
			auto recorder = std::make_shared<MessageRecorder>();
			message->addListener(recorder);

			message->createReaction("👍")->send();
			// send() alone changes nothing yet; the reaction counts from the next iterate.
			QVERIFY(!message->getOwnReaction());
			core->iterate();
			QCOMPARE(message->getOwnReaction()->getBody(), std::string("👍"));
			message->createReaction("❤")->send();
			sim::receiveReaction(message, "sip:bob@x.org", "😂");
			core->iterate();
			// One from the user and one from bob: the heart took the place of the thumb instead of
			// being added to it.
			QCOMPARE(message->getReactions().size(), size_t(2));
			QCOMPARE(message->getOwnReaction()->getBody(), std::string("❤"));
			message->createReaction("")->send();
			message->createReaction("")->send(); // nothing left to withdraw
			core->iterate();
			QVERIFY(!message->getOwnReaction());
			// Replacing is told as the new reaction, with no withdrawal of the old one. Of the two
			// empty reactions just one is told, since the second found nothing.
			const std::vector<std::string> told{"reaction me 👍", "reaction me ❤", "reaction bob 😂", "withdrawn me"};
			QCOMPARE(recorder->take(), told);
			QCOMPARE(listener->take(), told);
			core->stop();
		}
		auto core = startCore();
		const auto reactions = find(core, id)->getReactions();
		// The user's reactions were withdrawn from the database too, so bob's alone comes back.
		QCOMPARE(reactions.size(), size_t(1));
		QCOMPARE(user(reactions.front()->getFromAddress()), std::string("bob"));
		QCOMPARE(reactions.front()->getBody(), std::string("😂"));
	}

	// Each participant reports its state; the message stands where the least advanced one does.
	void deliveryStatesPerParticipant() {
		auto core = startCore();
		// Two peers make this a group room, where states can differ between participants.
		auto room = roomWith(core, {Address::parse("sip:bob@x.org"), Address::parse("sip:eve@x.org")});
		auto message = room->createMessageFromUtf8("to both");
		auto recorder = std::make_shared<MessageRecorder>();
		message->addListener(recorder);
		message->send();
		core->iterate();
		QCOMPARE(message->getState(), State::Delivered);
		QCOMPARE(message->getParticipantsByImdnState(State::Delivered).size(), size_t(2));
		sim::setParticipantImdnState(message, "sip:bob@x.org", State::Displayed);
		core->iterate();
		// bob is at Displayed and eve still at Delivered, so the message stays at Delivered until
		// she follows.
		QCOMPARE(message->getState(), State::Delivered);
		const auto read = message->getParticipantsByImdnState(State::Displayed);
		QCOMPARE(read.size(), size_t(1));
		QCOMPARE(user(read.front()->getParticipant()->getAddress()), std::string("bob"));
		sim::setParticipantImdnState(message, "sip:eve@x.org", State::Displayed);
		core->iterate();
		QCOMPARE(message->getState(), State::Displayed);
		// After the first 7, bob's, no "state" entry comes, because eve holds the message back.
		// Where the message does move, the participants' reports come before its own.
		QCOMPARE(recorder->take(), (std::vector<std::string>{"state 1", "imdn bob 2", "imdn eve 2", "state 2",
		                                                     "imdn bob 7", "imdn eve 7", "state 7"}));
	}

	// A state given a date keeps it; the same state on another date is reported again, on the same date not.
	void deliveryStatesKeepTheirDate() {
		auto core = startCore();
		auto room = roomWith(core, {Address::parse("sip:bob@x.org")});
		auto message = room->createMessageFromUtf8("dated");
		auto recorder = std::make_shared<MessageRecorder>();
		message->addListener(recorder);
		message->send();
		core->iterate();
		// 400 days back, far enough that a state stamped with the present time could not pass for
		// it.
		const time_t lastYear = std::time(nullptr) - 400 * 86400;
		sim::setParticipantImdnState(message, "sip:bob@x.org", State::DeliveredToUser, lastYear);
		core->iterate();
		auto received = message->getParticipantsByImdnState(State::DeliveredToUser);
		QCOMPARE(received.size(), size_t(1));
		QCOMPARE(received.front()->getStateChangeTime(), lastYear);
		// The first call repeats state and date and must stay silent. The second moves the date by
		// 60 seconds and is reported.
		sim::setParticipantImdnState(message, "sip:bob@x.org", State::DeliveredToUser, lastYear);
		sim::setParticipantImdnState(message, "sip:bob@x.org", State::DeliveredToUser, lastYear + 60);
		core->iterate();
		received = message->getParticipantsByImdnState(State::DeliveredToUser);
		QCOMPARE(received.front()->getStateChangeTime(), lastYear + 60);
		// "imdn bob 6" stands twice, for the two dates, but "state 6" once: a new date does not
		// change the message's own state.
		QCOMPARE(recorder->take(), (std::vector<std::string>{"state 1", "imdn bob 2", "state 2", "imdn bob 6", "state 6",
		                                                     "imdn bob 6"}));
	}

	// An ephemeral message counts down once read (by the user, or by the peer for an outgoing one), across a
	// restart too, and then leaves the room and the database.
	void ephemeralMessagesCountDownOnceRead() {
		std::string incoming, outgoing;
		// Declared outside the block so that it outlives the first core and can listen to the
		// reloaded message as well.
		auto recorder = std::make_shared<MessageRecorder>();
		{
			auto core = startCore();
			auto room = roomWith(core, "sip:bob@x.org", 60);
			auto in = sim::receiveChatMessage(room, "in");
			in->addListener(recorder);
			incoming = in->getMessageId();
			QVERIFY(in->isEphemeral());
			QCOMPARE(in->getEphemeralLifetime(), 60L);
			// Twice the lifetime passes while the message is unread, and it must still be there.
			run(core, 120s, 1s);
			QCOMPARE(in->getEphemeralExpireTime(), time_t(0)); // unread: no countdown
			// The expiry is a wall clock date, untouched by the 120 simulated seconds above.
			// Reading the time before and after the mark gives a range that holds even if a second
			// ticks over in between.
			const time_t before = std::time(nullptr);
			in->markAsRead();
			core->iterate();
			QVERIFY(in->getEphemeralExpireTime() >= before + 60 &&
			        in->getEphemeralExpireTime() <= std::time(nullptr) + 60);
			QCOMPARE(recorder->take(), (std::vector<std::string>{"state 7", "countdown"}));

			auto out = room->createMessageFromUtf8("out");
			outgoing = out->getMessageId();
			out->send();
			core->iterate();
			// Sent and delivered is not enough: the countdown of an outgoing message waits for the
			// peer's Displayed.
			QCOMPARE(out->getEphemeralExpireTime(), time_t(0));
			sim::setParticipantImdnState(out, "sip:bob@x.org", State::Displayed);
			// Checked before any iterate, so the expiry is set as soon as the peer's state is
			// reported.
			QVERIFY(out->getEphemeralExpireTime() != 0);
			core->stop();
		}
		auto core = startCore();
		auto in = find(core, incoming);
		QVERIFY(in && in->getEphemeralExpireTime() != 0);
		// The reloaded message is a new object that knows nothing of listeners added before the
		// restart.
		in->addListener(recorder);
		// 30 s and then 32 s make 62 s, just over the lifetime of 60. The simulated clock did not
		// move between the reading and the restart, so both messages are due within that time.
		run(core, 30s, 1s);
		QVERIFY(find(core, incoming));
		run(core, 32s, 1s);
		QVERIFY(!find(core, incoming));
		QVERIFY(!find(core, outgoing));
		// One event although two messages expired, because the recorder listens to the incoming
		// one only.
		QCOMPARE(recorder->take(), std::vector<std::string>{"expired"});
		core->stop();
		// A third core shows that the message left the database and not just the room.
		QVERIFY(!find(startCore(), incoming));
	}

	// The database keeps what it cannot remove: the message stays in the room (an expired one too, until it can
	// go), and is there after a restart. A message it never held goes at once.
	void deletionsFollowTheDatabase() {
		const QString db = mData + "/kestrova.db";
		std::string kept, ephemeral;
		{
			auto core = startCore();
			auto room = roomWith(core, "sip:bob@x.org", 60);
			// Never marked as read in this test, so it does not count down although the room's
			// messages are ephemeral.
			kept = sim::receiveChatMessage(room, "kept")->getMessageId();
			auto gone = sim::receiveChatMessage(room, "expiring");
			ephemeral = gone->getMessageId();
			// Starts the countdown while the database can still be written; it runs out under the
			// next core.
			gone->markAsRead();
			core->stop();
		}
		if (!kvtest::setReadOnly(db, true, 0444, 0600)) QSKIP("files cannot be made read-only here");
		{
			auto core = startCore();
			auto message = find(core, kept);
			auto room = message->getChatRoom();
			// The refusal is told by the return value, and the next line expects the very same
			// message object still in the room.
			QVERIFY(!room->deleteMessage(message));
			QCOMPARE(find(core, kept), message);
			auto unkept = sim::receiveChatMessage(room, "never kept"); // shown, though not stored
			QCOMPARE(room->getHistory().back(), unkept);
			// Succeeds although the database is still read-only, since there is no row to remove.
			QVERIFY(room->deleteMessage(unkept));
			run(core, 62s, 1s);
			QVERIFY(find(core, ephemeral)); // expired, still held by the database
			QVERIFY(kvtest::setReadOnly(db, false, 0444, 0600));
			// The core tries the expired message again by itself. The test allows another 61 s for
			// that and does not expect it from the first iterate after the file is writable.
			run(core, 61s, 1s);
			QVERIFY(!find(core, ephemeral));
			core->stop();
		}
		auto core = startCore();
		QVERIFY(find(core, kept));
		QVERIFY(!find(core, ephemeral));
		// Only "kept" comes back. The message received while the database was read-only was never
		// stored.
		QCOMPARE(find(core, kept)->getChatRoom()->getHistorySize(), 1);
	}

	// The demo service's echo reads what it is sent, then sends it back: a file as a file on the service, whose
	// downloads give its bytes each time.
	void echoSendsItBack() {
		auto listener = std::make_shared<CoreRecorder>();
		auto core = startCore(listener);
		auto room = roomWith(core, "sip:echo@sip.kestrova.example"); // the demo service's own domain
		const std::string bytes = fileBytes(200 * 1024);
		const QString sent = mDir.path() + "/sent.pdf";
		{
			// The block closes the file, and so writes out its buffer, before the content is made
			// from it.
			QFile file(sent);
			QVERIFY(file.open(QIODevice::WriteOnly));
			file.write(bytes.data(), qint64(bytes.size()));
		}
		auto message = room->createMessageFromUtf8("look");
		auto attachment = Factory::get()->createContentFromFile(sent.toStdString());
		message->addFileContent(attachment);
		message->send();
		core->iterate();
		QCOMPARE(message->getState(), State::Delivered);
		// After this second the echo has read the message but not answered: the state is Displayed
		// and the core has received nothing.
		run(core, 1000ms);
		QCOMPARE(message->getState(), State::Displayed);
		QVERIFY(listener->take().empty());
		run(core, 1000ms); // it writes for a second, then answers
		QCOMPARE(listener->take(), std::vector<std::string>{"received look"});
		auto answer = room->getHistory().back();
		// The answer carries the text "look" as well, which fileOf() passes over.
		auto file = fileOf(answer);
		QVERIFY(file && file->isFileTransfer());
		QCOMPARE(file->getName(), std::string("sent.pdf"));
		QCOMPARE(file->getFileSize(), bytes.size());
		// Fetching the same content twice shows that the first download does not use up the file
		// on the service.
		for (const char *name : {"/one.pdf", "/two.pdf"}) {
			file->setFilePath((mFiles + name).toStdString());
			QVERIFY(answer->downloadContent(file));
			run(core, 100ms);
			QCOMPARE(answer->getState(), State::FileTransferDone);
			QCOMPARE(readAll(mFiles + name), QByteArray::fromStdString(bytes));
		}
	}

	// The demo service's parties in a group: echo reads, noanswer receives, busy is offline; the message stands
	// where the least advanced of them does. Each party's report comes before the message's.
	void demoPartiesInAGroup() {
		auto core = startCore();
		auto room = roomWith(core, {Address::parse("sip:echo@sip.kestrova.example"),
		                            Address::parse("sip:noanswer@sip.kestrova.example"),
		                            Address::parse("sip:busy@sip.kestrova.example")});
		QVERIFY(room->hasCapability(int(ChatRoom::Capabilities::Conference)));
		QVERIFY(!room->hasCapability(int(ChatRoom::Capabilities::OneToOne)));
		auto one = roomWith(core, "sip:bob@x.org");
		// The two flags are joined into one mask and asked for together.
		QVERIFY(one->hasCapability(int(ChatRoom::Capabilities::Basic) | int(ChatRoom::Capabilities::OneToOne)));
		QVERIFY(!one->hasCapability(int(ChatRoom::Capabilities::Conference)));

		auto message = room->createMessageFromUtf8("hello all");
		auto recorder = std::make_shared<MessageRecorder>();
		message->addListener(recorder);
		message->send();
		core->iterate();
		QCOMPARE(recorder->take(),
		         (std::vector<std::string>{"state 1", "imdn echo 2", "imdn noanswer 2", "imdn busy 2", "state 2"}));
		run(core, 1000ms);
		// busy reports nothing more and stays at Delivered, so the message has no state change to
		// tell, although echo has read it.
		QCOMPARE(recorder->take(), (std::vector<std::string>{"imdn echo 7", "imdn noanswer 6"}));
		// Five more seconds, in coarser steps, show that the parties have settled and nothing
		// comes late.
		run(core, 5000ms, 100ms);
		QVERIFY(recorder->take().empty());
		QCOMPARE(message->getState(), State::Delivered);
		// The three counts are of one party each: the lookup matches a state exactly, so echo at
		// Displayed is not also counted under Delivered.
		QCOMPARE(message->getParticipantsByImdnState(State::Displayed).size(), size_t(1));
		QCOMPARE(message->getParticipantsByImdnState(State::DeliveredToUser).size(), size_t(1));
		QCOMPARE(message->getParticipantsByImdnState(State::Delivered).size(), size_t(1));
		QVERIFY(message->getReactions().empty());
	}

	// echo answers a message that is one emoji with that emoji, once it has read it.
	void echoReactsToOneEmoji_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("reacts");
		QTest::newRow("thumbs up") << QStringLiteral("\U0001F44D") << true;
		// Two code points that make one emoji. "two emoji" below has two as well and must not
		// react, so counting code points cannot decide.
		QTest::newRow("skin tone") << QStringLiteral("\U0001F44D\U0001F3FD") << true;
		QTest::newRow("heart with selector") << QStringLiteral("\u2764\uFE0F") << true;
		// Three emoji held together by two joiners, U+200D, count as one. A joiner with nothing
		// after it, as in the last row, does not.
		QTest::newRow("family (joined)") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << true;
		QTest::newRow("flag") << QStringLiteral("\U0001F1EB\U0001F1F7") << true;
		QTest::newRow("two emoji") << QStringLiteral("\U0001F44D\U0001F44D") << false;
		QTest::newRow("emoji and text") << QStringLiteral("\U0001F44D ok") << false;
		QTest::newRow("text") << QStringLiteral("ok") << false;
		QTest::newRow("dangling joiner") << QStringLiteral("\U0001F44D\u200D") << false;
	}
	void echoReactsToOneEmoji() {
		QFETCH(QString, text);
		QFETCH(bool, reacts);
		auto core = startCore();
		auto room = roomWith(core, "sip:echo@sip.kestrova.example");
		auto message = room->createMessageFromUtf8(text.toStdString());
		message->send();
		// Two seconds cover both the reading and the reaction that follows it.
		run(core, 2000ms, 100ms);
		QCOMPARE(message->getState(), State::Displayed);
		const auto reactions = message->getReactions();
		QCOMPARE(reactions.size(), size_t(reacts ? 1 : 0));
		if (reacts) {
			// The reaction repeats the whole text, with skin tone, selector or joiners, not just
			// its first code point.
			QCOMPARE(reactions.front()->getBody(), text.toStdString());
			QCOMPARE(reactions.front()->getFromAddress()->asStringUriOnly(),
			         std::string("sip:echo@sip.kestrova.example"));
		}
	}

	// A database of the version before: its rows keep their meaning (messages read, none ephemeral), and what
	// this version adds is written to it and read back.
	void olderDatabaseKeepsItsMeaning() {
		// init() removed the data folder, and sqlite3_open creates a file but not the folder
		// around it.
		QVERIFY(QDir().mkpath(mData));
		sqlite3 *db = nullptr;
		QCOMPARE(sqlite3_open((mData + "/kestrova.db").toUtf8().constData(), &db), SQLITE_OK);
		// These tables have no column for a read mark or an expiry and no table for reactions. The
		// one message is incoming with state 7, Displayed, in a room whose ephemeral lifetime is
		// 0.
		const char *older = R"(
CREATE TABLE chat_room (id TEXT PRIMARY KEY, local TEXT, peer TEXT, subject TEXT, backend INTEGER, security INTEGER,
  is_group INTEGER, ephemeral_lifetime INTEGER, state INTEGER, unread INTEGER, created INTEGER);
CREATE TABLE chat_participant (room TEXT, position INTEGER, address TEXT, admin INTEGER, PRIMARY KEY (room, position));
CREATE TABLE chat_message (id TEXT PRIMARY KEY, room TEXT, outgoing INTEGER, state INTEGER, time INTEGER,
  forward INTEGER, forward_info TEXT, reply_id TEXT, saved INTEGER);
CREATE TABLE chat_content (message TEXT, position INTEGER, parent INTEGER, type TEXT, subtype TEXT, name TEXT,
  path TEXT, size INTEGER, duration INTEGER, voice INTEGER, text TEXT, PRIMARY KEY (message, position));
INSERT INTO chat_room VALUES ('r1', 'sip:me@x.org', 'sip:bob@x.org', '', 1, 0, 0, 0, 3, 0, 0);
INSERT INTO chat_participant VALUES ('r1', 0, 'sip:bob@x.org', 0);
INSERT INTO chat_message VALUES ('m1', 'r1', 0, 7, 1700000000, 0, '', '', 0);
INSERT INTO chat_content VALUES ('m1', 0, -1, 'text', 'plain', '', '', 0, 0, 0, 'from before');
)";
		// A single call runs all the statements and stops at the first that fails, so SQLITE_OK
		// covers both the tables and the rows.
		QCOMPARE(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK);
		sqlite3_close(db);
		{
			// Read only first: nothing can be added, everything is read.
			QVERIFY(kvtest::setReadOnly(mData + "/kestrova.db", true, 0444, 0600) || ::geteuid() != 0);
			auto core = startCore();
			auto message = find(core, "m1");
			// Made writable again before the message is checked, so a failing check does not leave
			// the file read-only behind it.
			kvtest::setReadOnly(mData + "/kestrova.db", false, 0444, 0600);
			QVERIFY(message);
			QCOMPARE(message->getUtf8Text(), std::string("from before"));
			QVERIFY(message->isRead());
			QVERIFY(!message->isEphemeral());
			core->stop();
		}
		{
			// The first start that can write to the old file. The reaction has no place in the old
			// tables, so storing it needs what this version adds.
			auto core = startCore();
			auto message = find(core, "m1");
			QVERIFY(message && message->isRead());
			message->createReaction("👍")->send();
			core->iterate();
			core->stop();
		}
		auto core = startCore();
		// Read by yet another core, so the reaction must have come from the file.
		QCOMPARE(find(core, "m1")->getOwnReaction()->getBody(), std::string("👍"));
	}
};

KV_TEST_WITHOUT_APP(ChatMessagesTest)
#include "tst_ChatMessages.moc"
