// Conversations from the views (found, created, opened) and forwards, replies and voice messages sent from
// them, on the running application with the real SDK thread.
#include <QQuickWindow>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <kestrova/account_params.hh>
#include <kestrova/chat_params.hh>
#include <kestrova/factory.hh>
#include <kestrova/participant.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/recorder/RecorderCore.hpp"
#include "core/recorder/RecorderGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/VariantObject.hpp"

namespace sim = kestrova::sim;
using Lookup = std::unique_ptr<VariantObject>;
using Backend = kestrova::ChatRoom::Backend;
using Security = kestrova::Conference::SecurityLevel;

namespace {

// SDK thread: the core's room of that identifier, or null.
std::shared_ptr<kestrova::ChatRoom> roomWithIdentifier(const QString &identifier) {
	for (const auto &room : CoreModel::instance()->getCore()->getChatRooms())
		if (room->getIdentifier() == identifier.toStdString()) return room;
	return nullptr;
}

// The pointer is fetched on the SDK thread and handed to the test thread, which passes it on into
// further onSdkThread() closures. Calls on the core belong inside those closures.
std::shared_ptr<kestrova::Core> core() {
	return kvtest::onSdkThread([] { return CoreModel::instance()->getCore(); });
}

QString defaultDomain() {
	return kvtest::onSdkThread([] { return SettingsModel::instance()->getDefaultDomain(); });
}

// On the SDK thread: the account of that identity becomes the default one, with these chat settings.
std::shared_ptr<kestrova::Account> useAccount(const QString &identity, bool encryptionMandatory, bool kepa = false) {
	// The parameters are edited on a clone and take effect with setParams(). The server URL and
	// the core-wide switch are both written on each call, also when kepa is false. A row of
	// oneToOneParameters that turned the service on therefore leaves nothing on for the next test,
	// whose init() comes through here again.
	return kvtest::onSdkThread([=] {
		auto account = kvtest::useDefaultAccount(identity.toStdString());
		auto params = account->getParams()->clone();
		params->setInstantMessagingEncryptionMandatory(encryptionMandatory);
		params->setKepaServerUrl(kepa ? "https://kepa.example.org" : "");
		account->setParams(params);
		CoreModel::instance()->getCore()->enableKepaX3Dh(kepa);
		return account;
	});
}

int roomCount() {
	return kvtest::onSdkThread([] { return int(CoreModel::instance()->getCore()->getChatRooms().size()); });
}

// Lets the SDK thread run what was posted and the answers come back.
void settle() {
	// The first call iterates the core. The empty one returns after whatever the iteration queued
	// on the SDK thread before it. The answers are events of the test thread, and the second
	// processEvents() takes what handlers of the first pass posted. Tests call this before they
	// check that something did not happen. It does not cover work with a delay of its own, for
	// which they poll with QTRY_*.
	kvtest::onSdkThread([] { CoreModel::instance()->getCore()->iterate(); });
	kvtest::onSdkThread([] {});
	QCoreApplication::processEvents();
	QCoreApplication::processEvents();
}

// Null at each stage that is not a conversation: no lookup, a value not yet set, a value of
// another type such as the false of a refused request, or a handle without a core. That makes it
// fit for polling: QTRY_VERIFY(chatOf(lookup)) repeats until the answer has arrived.
ChatCore *chatOf(const Lookup &lookup) {
	auto *gui = lookup ? lookup->getValue().value<ChatGui *>() : nullptr;
	return gui ? gui->getCore() : nullptr;
}

// One "title: description" string per popup. A toast without an isSuccess property reads as false
// and is listed too. Tests compare the whole list, so a second, unexpected popup fails them as
// well.
QStringList errorToasts(QQuickWindow *window) {
	QStringList out;
	for (auto *toast : kvtest::toasts(window))
		if (!toast->property("isSuccess").toBool())
			out << toast->property("title").toString() + ": " + toast->property("description").toString();
	return out;
}

void clearToasts(QQuickWindow *window) {
	for (auto *toast : kvtest::toasts(window))
		QMetaObject::invokeMethod(toast, "close");
}

// Looks the text up in the "Utils" translation context, and gives back the id itself when there is
// no translation. Expected texts are built this way so that the tests hold in whatever language
// the application runs.
QString utilsText(const char *id) {
	return QCoreApplication::translate("Utils", id);
}

// A conversation of the default account with that peer, made on the SDK thread, and its handle.
ChatGui *chatWith(const QString &peer) {
	// The answer arrives through the event loop, which qWaitFor() keeps running for up to 5 s;
	// after that the result is null. The handle no longer has a parent when it is returned, so the
	// caller must delete it.
	Lookup lookup(Utils::getChatForAddress(peer));
	if (!QTest::qWaitFor([&] { return chatOf(lookup) != nullptr; }, 5000)) return nullptr;
	auto *gui = lookup->getValue().value<ChatGui *>();
	gui->setParent(nullptr); // kept by the test, past the lookup
	return gui;
}

// The SDK room behind a handle (its model is made once and kept: reading the pointer is safe anywhere).
std::shared_ptr<kestrova::ChatRoom> roomOf(ChatGui *chat) {
	return chat->getCore()->getModel()->getMonitor();
}

// Returns a copy taken on the SDK thread at the time of the call. Each call hops again, so the
// size seen in one call and the message read in the next may differ if something is still being
// sent. Wait for the expected size first: back() on an empty history is undefined.
std::vector<std::shared_ptr<kestrova::ChatMessage>> historyOf(ChatGui *chat) {
	auto room = roomOf(chat);
	return kvtest::onSdkThread([room] {
		auto history = room->getHistory();
		return std::vector<std::shared_ptr<kestrova::ChatMessage>>(history.begin(), history.end());
	});
}

// The message core is created on the SDK thread, the handle around it on the calling thread, which
// owns it and has to delete it.
ChatMessageGui *receivedMessage(ChatGui *chat, const std::string &text) {
	auto room = roomOf(chat);
	return new ChatMessageGui(
	    kvtest::onSdkThread([room, text] { return ChatMessageCore::create(sim::createChatMessage(room, text, false)); }));
}

// Sets the path and takes the name from its last component; the file is neither opened nor
// created. For "/tmp/x/a.txt" the name is "a.txt", which is what partsOf() later shows as
// "file:a.txt". The callers can thus use paths with no file behind them.
ChatMessageContentGui *fileContent(const QString &path) {
	return new ChatMessageContentGui(kvtest::onSdkThread([path] {
		auto content = std::make_shared<kestrova::Content>();
		content->setType("application");
		content->setSubtype("octet-stream");
		content->setFilePath(path.toStdString());
		content->setName(QFileInfo(path).fileName().toStdString());
		return ChatMessageContentCore::create(content);
	}));
}

// A recorder of the views that recorded a moment into the saved-calls folder, closed (ready to be sent) unless
// told otherwise; null when it did not get there.
RecorderGui *recordedVoice(bool close = true) {
	// Each step waits for the one before: ready, then Running, then Closed, with up to 10 s for
	// each. The signals lStart and lStop are requests, and their effect is seen by polling the
	// state. Until release() the unique_ptr owns the recorder, so a step that times out frees it
	// and gives null.
	auto recorder = std::make_unique<RecorderGui>();
	RecorderCore *core = recorder->getCore();
	QSignalSpy ready(recorder.get(), &RecorderGui::ready);
	if (!ready.wait(10000)) return nullptr;
	emit core->lStart();
	if (!QTest::qWaitFor([core] { return core->getState() == KestrovaEnums::RecorderState::Running; }, 10000))
		return nullptr;
	// Running says that the recording has begun, not that anything was recorded. The pause gives
	// the file some content; recorderOfAViewAndDeletion() requires a size above zero.
	QTest::qWait(50);
	if (close) {
		emit core->lStop();
		if (!QTest::qWaitFor([core] { return core->getState() == KestrovaEnums::RecorderState::Closed; }, 10000))
			return nullptr;
	}
	return recorder.release();
}

// Flattens a message to one string per content, in the order of the message. Whatever is not text
// counts as "file:", voice recordings included, so a sent recording is expected as "file:" and its
// file name.
std::vector<std::string> partsOf(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return kvtest::onSdkThread([message] {
		std::vector<std::string> out;
		for (const auto &content : message->getContents())
			out.push_back(content->isText() ? "text:" + content->getUtf8Text() : "file:" + content->getName());
		return out;
	});
}

} // namespace

// The tests share one running application. init() resets the default account and the popups before
// each of them, but rooms and histories stay. Room counts are therefore compared with a count
// taken at the start, and a test that expects an empty history, as with kim, mia or lou, needs a
// peer to whom no earlier test has sent a message.
class UtilsChatTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	// Read once from the settings. Mandatory encryption is tied to this domain, so the addresses
	// are built from it and not from a fixed name.
	QString mDomain;

private slots:
	// When the check fails here, Qt Test runs none of the test functions, so they can use the
	// application and mDomain without checking again.
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		mDomain = defaultDomain();
	}
	// Qt Test calls this before each test function and each data row. Popups appear in two
	// windows, failed conversations in the calls window and failed sending in the main one, so
	// both are emptied; a leftover popup would break the exact comparisons of errorToasts().
	void init() {
		useAccount("sip:me@" + mDomain, false);
		clearToasts(App::instance()->getMainWindow());
		clearToasts(App::instance()->getOrCreateCallsWindow(QVariant()));
	}

	// The parameters of a one-to-one conversation: encrypted when the account requires it (then only within
	// the default domain) or when encrypted conversations are available.
	void oneToOneParameters_data() {
		QTest::addColumn<bool>("mandatory");
		QTest::addColumn<bool>("kepa");
		QTest::addColumn<QString>("accountDomain"); // empty: the default domain
		// Empty here too stands for the default domain; the test puts mDomain in its place.
		QTest::addColumn<QString>("peerDomain");
		QTest::addColumn<int>("backend"); // 0: no parameters
		QTest::addColumn<int>("security");
		// Backend and security are the enum values as integers. The first two rows differ in the
		// service alone: with it, the same foreign peer goes from 1 and 0 to 2 and 2. A foreign
		// domain is thus no obstacle while encryption is optional; the last two rows show that it
		// is one, for the peer or the account, once encryption is mandatory.
		QTest::newRow("interop, no encryption service") << false << false << "" << "example.net" << 1 << 0;
		QTest::newRow("interop, encryption service, foreign peer") << false << true << "" << "example.net" << 2 << 2;
		QTest::newRow("mandatory, all of the default domain") << true << false << "" << "" << 2 << 2;
		QTest::newRow("mandatory, foreign peer") << true << true << "" << "example.net" << 0 << 0;
		QTest::newRow("mandatory, foreign account") << true << false << "example.org" << "" << 0 << 0;
	}
	void oneToOneParameters() {
		QFETCH(bool, mandatory);
		QFETCH(bool, kepa);
		QFETCH(QString, accountDomain);
		QFETCH(QString, peerDomain);
		QFETCH(int, backend);
		QFETCH(int, security);
		if (peerDomain.isEmpty()) peerDomain = mDomain;
		auto account = useAccount("sip:me@" + (accountDomain.isEmpty() ? mDomain : accountDomain), mandatory, kepa);
		const std::string peer = ("sip:bob@" + peerDomain).toStdString();
		auto params = kvtest::onSdkThread([peer] { return ToolModel::getChatRoomParams(nullptr, kestrova::Address::parse(peer)); });
		QCOMPARE(bool(params), backend != 0);
		// Rows with backend 0 end here, since there are no parameters to read.
		if (!params) return;
		QCOMPARE(int(params->getChatParams()->getBackend()), backend);
		QCOMPARE(int(params->getSecurityLevel()), security);
		QCOMPARE(params->getSubject(), std::string("Dummy subject"));
		QVERIFY(params->chatEnabled());
		QVERIFY(!params->groupEnabled());
		QVERIFY(!params->audioEnabled());
		QVERIFY(!params->videoEnabled());
		QCOMPARE(params->getChatParams()->getEphemeralLifetime(), 0L);
		// The parameters name the account that was the default one when they were made.
		QCOMPARE(params->getAccount(), account);
	}

	// Encrypted messaging is required and the peer is of another domain: no room, and the popup names the peer.
	void mandatoryEncryptionRefusesAForeignPeer() {
		// The service is enabled as well, which leaves the foreign domain as the ground for the
		// refusal. The same settings give a room at the end of the test, where the peer is of the
		// default domain.
		useAccount("sip:me@" + mDomain, true, true);
		kvtest::MessageCapture capture;
		const int before = roomCount();
		Lookup lookup(Utils::getChatForAddress("bob@foreign.example.net"));
		QSignalSpy spy(lookup.get(), &VariantObject::valueChanged);
		QQuickWindow *callsWindow = nullptr;
		// A null window counts as "not yet", and the assignment inside the condition keeps the
		// window for the checks below. The popup comes after the SDK thread has refused, hence the
		// polling.
		QTRY_VERIFY((callsWindow = App::instance()->getOrCreateCallsWindow(QVariant())) && !errorToasts(callsWindow).isEmpty());
		QCOMPARE(errorToasts(callsWindow),
		         QStringList{utilsText("information_popup_error_title") + ": " +
		                     utilsText("information_popup_chatroom_creation_error_message").arg("sip:bob@foreign.example.net")});
		// The expected text above comes from the same translation as the popup, so the two would
		// also agree if that text had no place for the address. This line proves that the address
		// is shown, with the scheme that the request left out.
		QVERIFY(errorToasts(callsWindow).first().contains("sip:bob@foreign.example.net"));
		// The value must stay untouched. That can be checked once both threads have handled what
		// was queued, not right after the popup.
		settle();
		QCOMPARE(spy.count(), 0);
		QVERIFY(!lookup->getValue().isValid());
		QCOMPARE(roomCount(), before);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Failed to create 1-1 conversation with sip:bob@foreign.example.net !"), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "failed to create chatroom params for address"), 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "can't chat with SIP address of different domain"), 2);
		// The popup of the refusal has to go, or the last check of this test would find it and
		// blame the second lookup.
		clearToasts(callsWindow);

		// Within the default domain the same account gets an encrypted room.
		Lookup inside(Utils::getChatForAddress("bob@" + mDomain));
		QTRY_VERIFY(chatOf(inside));
		QVERIFY(chatOf(inside)->isEncrypted());
		QCOMPARE(roomCount(), before + 1);
		QVERIFY(errorToasts(callsWindow).isEmpty());
	}

	void addressLookupFindsOrCreates() {
		const int before = roomCount();
		kvtest::MessageCapture capture;
		Lookup first(Utils::getChatForAddress("carol@example.net"));
		QVERIFY(!first->getValue().isValid()); // nothing before the SDK thread answered
		QTRY_VERIFY(chatOf(first));
		ChatCore *chat = chatOf(first);
		// The room lives on the SDK side, but the ChatCore handed to a view must belong to the
		// view's thread.
		QCOMPARE(chat->thread(), QThread::currentThread());
		QCOMPARE(chat->getPeerAddress(), QString("sip:carol@example.net"));
		QCOMPARE(chat->getLocalAddress(), "sip:me@" + mDomain);
		QVERIFY(!chat->isEncrypted());
		QVERIFY(!chat->isGroupChat());
		QCOMPARE(roomCount(), before + 1);
		const QString identifier = chat->getIdentifier();
		// Just the identifier crosses to the SDK thread, where the room is looked up again and its
		// subject is read.
		QVERIFY(kvtest::onSdkThread([identifier] {
			auto room = roomWithIdentifier(identifier);
			return room && room->getSubject() == "Dummy subject";
		}));

		// Asked again (with a device mark on the address): the same room, none created.
		Lookup again(Utils::getChatForAddress("sip:carol@example.net;gr=urn:uuid:1"));
		QTRY_VERIFY(chatOf(again));
		QCOMPARE(chatOf(again)->getIdentifier(), identifier);
		QCOMPARE(roomCount(), before + 1);
		// The addresses looked up reach the debug log only.
		QVERIFY(capture.countContaining(QtDebugMsg, "carol@example.net") > 0);
		for (QtMsgType type : {QtInfoMsg, QtWarningMsg, QtCriticalMsg})
			QCOMPARE(capture.countContaining(type, "carol@example.net"), 0);

		// A text that is no address: nothing, and no popup.
		Lookup none(Utils::getChatForAddress("carol smith"));
		// For a text that is no address the lookup object is still returned; its value simply
		// stays unset. A caller can't tell this from an answer that is still on its way.
		QSignalSpy spy(none.get(), &VariantObject::valueChanged);
		settle();
		QCOMPARE(spy.count(), 0);
		QCOMPARE(roomCount(), before + 1);
		QVERIFY(errorToasts(App::instance()->getOrCreateCallsWindow(QVariant())).isEmpty());
	}

	void callConversations() {
		// Without a call, or with a handle that has no core, there is no lookup object at all.
		// This differs from getChatForAddress(), which returns one even for a text that is no
		// address.
		QVERIFY(!Utils::getCurrentCallChat(nullptr));
		CallGui empty(nullptr);
		QVERIFY(!Utils::getCurrentCallChat(&empty));

		auto sdk = core();
		auto call = kvtest::onSdkThread([sdk] { return sim::startOutgoingCall(sdk, "sip:dave@example.net"); });
		auto callCore = kvtest::onSdkThread([call] { return CallCore::create(call); });
		CallGui gui(callCore);
		const int before = roomCount();
		// Remembered to compare after the room is made: the room count must rise by one while this
		// pointer stays as it was.
		auto lastBefore = kvtest::onSdkThread([] { return CoreModel::instance()->lastCreatedChatRoom; });
		Lookup lookup(Utils::getCurrentCallChat(&gui));
		QTRY_VERIFY(chatOf(lookup));
		QCOMPARE(chatOf(lookup)->getPeerAddress(), QString("sip:dave@example.net"));
		QCOMPARE(roomCount(), before + 1);
		// A call's room is not one the views asked for by address.
		QCOMPARE(kvtest::onSdkThread([] { return CoreModel::instance()->lastCreatedChatRoom; }), lastBefore);
		Lookup again(Utils::getCurrentCallChat(&gui));
		QTRY_VERIFY(chatOf(again));
		QCOMPARE(chatOf(again)->getIdentifier(), chatOf(lookup)->getIdentifier());
		QCOMPARE(roomCount(), before + 1);

		// In a conference: its own conversation, or none; never a new one.
		auto conference = kvtest::onSdkThread([sdk, call] {
			// Joining changes what the next lookups of the same call do. Before, the call led to a
			// room with its peer; from here on the conversation of the conference decides. The
			// capture is created after the joining, so that it counts the messages of the next
			// lookup alone.
			auto params = sdk->createConferenceParams(nullptr);
			params->setAccount(sdk->getDefaultAccount());
			auto conference = sdk->createConferenceWithParams(params);
			sim::joinConference(call, conference);
			return conference;
		});
		QVERIFY(conference);
		kvtest::MessageCapture capture;
		Lookup inConference(Utils::getCurrentCallChat(&gui));
		QTRY_COMPARE(capture.countContaining(QtDebugMsg, "The conference sip:dave@example.net has no conversation"), 1);
		// Nothing was tried: no failure is reported.
		QCOMPARE(capture.countContaining(QtWarningMsg, "Failed to create 1-1 conversation"), 0);
		QVERIFY(!inConference->getValue().isValid());
		QCOMPARE(roomCount(), before + 1);

		// The same call is asked a third way, now that its conference has a room. The answer must
		// be that very room, recognised by its identifier, and not the earlier one with dave.
		auto conferenceRoom = kvtest::onSdkThread([sdk, conference] {
			auto room = sim::createChatRoom(sdk, "sip:chat-room@conference.example.net");
			sim::setConferenceChatRoom(conference, room);
			return room;
		});
		Lookup conferenceChat(Utils::getCurrentCallChat(&gui));
		QTRY_VERIFY(chatOf(conferenceChat));
		QCOMPARE(chatOf(conferenceChat)->getIdentifier(), QString::fromStdString(conferenceRoom->getIdentifier()));

		// Made for a conference call, the room has every participant of the conference.
		auto participants = kvtest::onSdkThread([call] {
			// ToolModel is called directly, because a lookup through Utils makes no room for a
			// call in a conference, as shown above. A null room gives an empty list, so a failure
			// shows up as a failed comparison and not as a crash.
			auto room = ToolModel::createChatForCall(std::make_shared<CallModel>(call));
			std::vector<std::string> out;
			for (const auto &p : room ? room->getParticipants() : std::list<std::shared_ptr<kestrova::Participant>>())
				out.push_back(p->getAddress()->asStringUriOnly());
			return out;
		});
		QCOMPARE(participants, std::vector<std::string>{"sip:dave@example.net"});
		kvtest::onSdkThread([call] { call->terminate(); });
	}

	void groupConversations() {
		kvtest::MessageCapture capture;
		Lookup group(Utils::createGroupChat("Team", {"ann@example.net", "not an address !", "ben"}));
		QTRY_VERIFY(chatOf(group));
		ChatCore *chat = chatOf(group);
		QVERIFY(chat->isGroupChat());
		// Encrypted although init() neither requires encryption nor enables the service: unlike a
		// one-to-one room, the group does not follow these two settings.
		QVERIFY(chat->isEncrypted());
		QCOMPARE(chat->getTitle(), QString("Team"));
		QCOMPARE(capture.countContaining(QtWarningMsg, "Could not interpret address"), 1);
		const QString identifier = chat->getIdentifier();
		auto participants = kvtest::onSdkThread([identifier] {
			std::vector<std::string> out;
			if (auto room = roomWithIdentifier(identifier))
				for (const auto &p : room->getParticipants())
					out.push_back(p->getAddress()->asStringUriOnly());
			return out;
		});
		// Two of the three entries become participants. The full address gains its scheme, the
		// bare "ben" is completed with the default domain, and the text with spaces is left out
		// with one warning without stopping the group.
		QCOMPARE(participants, (std::vector<std::string>{"sip:ann@example.net", "sip:ben@" + mDomain.toStdString()}));

		// Nobody to invite: the core refuses, and the value says so (false).
		Lookup refused(Utils::createGroupChat("Nobody", {"not an address !"}));
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Failed to create group chat"), 1);
		settle();
		// False is an answer, unlike the invalid value of a lookup still under way, so a view can
		// stop waiting.
		QTRY_COMPARE(refused->getValue(), QVariant(false));
		QVERIFY(!kvtest::onSdkThread([] { return CoreModel::instance()->lastCreatedChatRoom; }));

		// Without a default account no group is asked for.
		kvtest::onSdkThread([] { CoreModel::instance()->getCore()->setDefaultAccount(nullptr); });
		// The default account stays null for the rest of this test; init() sets one again before
		// the next. The capture covers the whole test, which is why the warning is expected twice
		// below: once for the group without valid members and once for this one.
		const int before = roomCount();
		Lookup noAccount(Utils::createGroupChat("Team", {"ann@example.net"}));
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Failed to create group chat"), 2);
		settle();
		QTRY_COMPARE(noAccount->getValue(), QVariant(false));
		QCOMPARE(roomCount(), before);
	}

	// A conversation of another account: the default account changes first, and the conversation opens once
	// the core has reported the change, once.
	void openingSwitchesTheAccountFirst() {
		// The conversation is made while "other" is the default account and so belongs to it.
		// Going back to "me" afterwards is what makes opening it need a switch.
		QQuickWindow *window = App::instance()->getMainWindow();
		auto own = useAccount("sip:me@" + mDomain, false);
		auto other = useAccount("sip:other@" + mDomain, false);
		ChatGui *otherChat = chatWith("erin@example.net"); // of the account "other"
		QVERIFY(otherChat);
		useAccount("sip:me@" + mDomain, false);
		QSignalSpy opened(window, SIGNAL(chatOpened(QVariant)));
		QSignalSpy messageOpen(otherChat->getCore(), &ChatCore::messageOpen);

		// The core's reports wait while its iteration is held. Reports of switches made just before are still on
		// their way: they are not the one the conversation waits for.
		settle();
		// The first QTimer found below CoreModel is taken as the one that drives the iteration;
		// another timer among its children could be picked up instead. It is stopped and started
		// on the SDK thread, since Qt allows this from the timer's own thread alone.
		auto *iterate = kvtest::onSdkThread([] { return CoreModel::instance()->findChild<QTimer *>(); });
		QVERIFY(iterate);
		kvtest::onSdkThread([iterate] { iterate->stop(); });
		// Two switches whose reports stay queued while the timer is stopped. openChat() adds a
		// third one, to "other". An implementation that opened at the next report, whichever it
		// was, would open too early.
		useAccount("sip:third@" + mDomain, false);
		useAccount("sip:me@" + mDomain, false);
		std::atomic<int> switches{0};
		// Connected after the two switches but before their reports are delivered, so all three
		// are counted. The direct connection runs the lambda on the thread that emits the signal,
		// while the test thread reads the results, hence the atomics.
		auto counter = kvtest::onSdkThread([&switches, this] {
			return QObject::connect(CoreModel::instance().get(), &CoreModel::defaultAccountChanged,
			                        CoreModel::instance().get(),
			                        [&switches, this](const std::shared_ptr<kestrova::Core> &,
			                                          const std::shared_ptr<kestrova::Account> &account) {
				                        // The account is stored before the counter rises. A reader
				                        // that loads the counter first, as recordOpening() does,
				                        // then finds the account of that report or of a later one.
				                        mLastReported.store(account.get());
				                        ++switches;
			                        },
			                        Qt::DirectConnection);
		});
		// -1 means that nothing was opened yet. recordOpening() writes the count at the first
		// opening and leaves it alone afterwards.
		int switchesWhenOpened = -1;
		// chatOpened is not a member of QQuickWindow and is known by name at run time, so the
		// connection uses the string form. The slot may take fewer arguments than the signal.
		connect(window, SIGNAL(chatOpened(QVariant)), this, SLOT(recordOpening()));
		mSwitches = &switches;
		mSwitchesWhenOpened = &switchesWhenOpened;

		Utils::openChat(otherChat);
		// messageOpen is emitted within openChat() itself, whereas chatOpened has to wait for the
		// report of the switch.
		QCOMPARE(messageOpen.count(), 1);
		kvtest::onSdkThread([] {}); // the request has run: the account is switched, its report waits
		QCOMPARE(kvtest::onSdkThread([] { return CoreModel::instance()->getCore()->getDefaultAccount(); }), other);
		QTest::qWait(100);
		// The account has changed by now, but the change is not reported yet: the conversation
		// must wait for the report, not for the new default account.
		QCOMPARE(opened.count(), 0);

		kvtest::onSdkThread([iterate] { iterate->start(); });
		QTRY_COMPARE(opened.count(), 1);
		// Report 1 is "third", report 2 is "me", report 3 is "other". A value of 1 or 2 would mean
		// that the conversation opened on a report of an earlier switch.
		QCOMPARE(switchesWhenOpened, 3);
		QCOMPARE(mReportedWhenOpened, other.get());
		QCOMPARE(window->property("currentChat").value<QObject *>(), otherChat);

		// The user switches accounts later on: nothing opens again.
		useAccount("sip:me@" + mDomain, false);
		// The second of two switches that end on the conversation's own account. A waiting
		// connection left over from the first opening would react to this report and open the
		// conversation again.
		useAccount("sip:other@" + mDomain, false);
		settle();
		QTest::qWait(100);
		QCOMPARE(opened.count(), 1);

		// A conversation of the default account opens at once, without any switch.
		Utils::openChat(otherChat);
		QTRY_COMPARE(opened.count(), 2);
		// Three reports up to the first opening and two from the switches since then. A sixth
		// would mean that opening a conversation of the default account had switched accounts all
		// the same.
		QCOMPARE(switches.load(), 5);
		QCOMPARE(switchesWhenOpened, 3);

		// One whose account is gone: the window shows, nothing opens.
		ChatGui *orphan = kvtest::onSdkThread([] {
			auto room = sim::createChatRoom(CoreModel::instance()->getCore(), "sip:fay@example.net");
			sim::setChatRoomLocalAddress(room, "sip:nobody@example.net");
			return new ChatGui(ChatCore::create(room));
		});
		Utils::openChat(orphan);
		settle();
		QTest::qWait(50);
		QCOMPARE(opened.count(), 2);

		// The lambda holds a reference to the local counter, so it must be disconnected before
		// this function returns. Doing it on the SDK thread, where the reports are delivered,
		// keeps it from running at the same moment.
		kvtest::onSdkThread([counter] { QObject::disconnect(counter); });
		disconnect(window, SIGNAL(chatOpened(QVariant)), this, SLOT(recordOpening()));
		delete orphan;
		delete otherChat;
		useAccount("sip:me@" + mDomain, false);
		Q_UNUSED(own)
	}

	// The handle may be freed while the account switches: nothing is opened with a dangling handle.
	void handleFreedBeforeTheSwitch() {
		QQuickWindow *window = App::instance()->getMainWindow();
		useAccount("sip:other@" + mDomain, false);
		ChatGui *chat = chatWith("gus@example.net");
		QVERIFY(chat);
		useAccount("sip:me@" + mDomain, false);
		QSignalSpy opened(window, SIGNAL(chatOpened(QVariant)));
		settle();
		auto *iterate = kvtest::onSdkThread([] { return CoreModel::instance()->findChild<QTimer *>(); });
		kvtest::onSdkThread([iterate] { iterate->stop(); });
		Utils::openChat(chat);
		// Returns once the request posted before it has run: the switch is made and its report is
		// held. The handle is deleted in exactly this gap, and restarting the timer then delivers
		// the report to an opening whose handle is gone.
		kvtest::onSdkThread([] {});
		delete chat;
		kvtest::onSdkThread([iterate] { iterate->start(); });
		settle();
		QTest::qWait(100);
		QCOMPARE(opened.count(), 0);
		useAccount("sip:me@" + mDomain, false);
	}

	// A request that cannot start shows one popup at once and sends nothing.
	void sendingChecks_data() {
		QTest::addColumn<QString>("method");
		QTest::addColumn<bool>("withItem"); // the message or the recorder
		QTest::addColumn<bool>("withChat");
		QTest::addColumn<QString>("message");
		QTest::addColumn<QString>("reason");
		QTest::newRow("forward, no message") << "forward" << false << true << "info_popup_forward_message_error"
		                                     << "chat_message_forward_error";
		QTest::newRow("forward, no conversation") << "forward" << true << false << "info_popup_forward_message_error"
		                                          << "chat_error";
		// With both missing, the message is named as the reason and not the conversation: the item
		// is checked first and there is one popup, not two.
		QTest::newRow("forward, neither") << "forward" << false << false << "info_popup_forward_message_error"
		                                  << "chat_message_forward_error";
		QTest::newRow("reply, no message") << "reply" << false << true << "info_popup_reply_message_error"
		                                   << "chat_message_reply_error";
		QTest::newRow("reply, no conversation") << "reply" << true << false << "info_popup_reply_message_error"
		                                        << "chat_error";
		// The same order holds for voice messages: the recorder is reported before the
		// conversation.
		QTest::newRow("voice, neither") << "voice" << false << false << "info_popup_send_voice_message_error_message"
		                                << "recorder_error";
		QTest::newRow("voice, no conversation") << "voice" << true << false
		                                        << "info_popup_send_voice_message_error_message" << "chat_error";
	}
	void sendingChecks() {
		QFETCH(QString, method);
		QFETCH(bool, withItem);
		QFETCH(bool, withChat);
		QFETCH(QString, message);
		QFETCH(QString, reason);
		ChatGui *chat = chatWith("ivy@example.net");
		QVERIFY(chat);
		// The message or the recorder is made just for the rows that need it, since recording
		// takes real time. Otherwise the pointer stays null, and that null is the case under test.
		std::unique_ptr<ChatMessageGui> item(withItem && method != "voice" ? receivedMessage(chat, "hello") : nullptr);
		std::unique_ptr<RecorderGui> recorder(withItem && method == "voice" ? recordedVoice() : nullptr);
		if (withItem && method == "voice") QVERIFY(recorder);
		// Counted after the item is made, so that whatever creating it adds to the history is not
		// taken for a message sent.
		const size_t before = historyOf(chat).size();
		ChatGui *target = withChat ? chat : nullptr;
		if (method == "forward") Utils::forwardMessageTo(item.get(), target);
		else if (method == "reply") Utils::sendReplyMessage(item.get(), target, "text", {});
		else Utils::sendVoiceRecordingMessage(recorder.get(), target);
		QWindow *window = App::instance()->getMainWindow();
		// Two translations, one inside the other: the popup's message has a place for the reason.
		const QString expected = utilsText("info_popup_error_title") + ": " +
		                         utilsText(message.toUtf8().constData()).arg(utilsText(reason.toUtf8().constData()));
		// Compared without waiting: these checks run in the caller's thread before anything goes
		// to the SDK thread. Failures found there later are polled for in the tests below.
		QCOMPARE(errorToasts(App::instance()->getMainWindow()), QStringList{expected});
		settle();
		QCOMPARE(historyOf(chat).size(), before);
		Q_UNUSED(window)
		delete chat;
	}

	void forwardAndReplies() {
		QTemporaryDir dir;
		ChatGui *from = chatWith("jay@example.net");
		ChatGui *to = chatWith("kim@example.net");
		std::unique_ptr<ChatMessageGui> original(receivedMessage(from, "hello"));

		Utils::forwardMessageTo(original.get(), to);
		QTRY_COMPARE(historyOf(to).size(), size_t(1));
		auto forward = historyOf(to).back();
		QVERIFY(kvtest::onSdkThread([forward] { return forward->isForward() && forward->isOutgoing(); }));
		QCOMPARE(partsOf(forward), std::vector<std::string>{"text:hello"});

		// Text first, then the attachments in their order; what is not a content handle is skipped.
		std::unique_ptr<ChatMessageContentGui> first(fileContent(dir.filePath("a.txt")));
		std::unique_ptr<ChatMessageContentGui> second(fileContent(dir.filePath("b.pdf")));
		ChatMessageContentGui noCore(nullptr);
		const size_t before = historyOf(from).size();
		// Five entries, two attachments. The string, the empty variant and the handle without a
		// core are skipped. The last one holds its handle as a plain QObject pointer and must be
		// recognised all the same.
		Utils::sendReplyMessage(original.get(), from, "sure",
		                        {QVariant::fromValue(first.get()), QVariant("b.pdf"), QVariant(), QVariant::fromValue(&noCore),
		                         QVariant::fromValue(static_cast<QObject *>(second.get()))});
		QTRY_COMPARE(historyOf(from).size(), before + 1);
		auto reply = historyOf(from).back();
		QCOMPARE(partsOf(reply), (std::vector<std::string>{"text:sure", "file:a.txt", "file:b.pdf"}));
		// The reply has to refer to this message. Reading the id on the SDK thread with a captured
		// reference works because onSdkThread() returns after the closure has run.
		const std::string originalId = kvtest::onSdkThread([&original] {
			return original->getCore()->getModel()->getMonitor()->getMessageId();
		});
		QCOMPARE(kvtest::onSdkThread([reply] { return reply->getReplyMessageId(); }), originalId);

		Utils::sendReplyMessage(original.get(), from, "", {QVariant::fromValue(first.get())});
		QTRY_COMPARE(historyOf(from).size(), before + 2);
		// The text part is there even when the text is empty, always ahead of the attachments. The
		// handle of a.txt was already used in the first reply: sending does not use it up.
		QCOMPARE(partsOf(historyOf(from).back()), (std::vector<std::string>{"text:", "file:a.txt"}));

		// A message that never left cannot be answered: the SDK builds no reply.
		auto room = roomOf(from);
		// Created in the room but not sent. Both handles are valid, so the immediate checks let
		// the request through and the failure comes back from the SDK thread, with a popup that
		// has no reason in it.
		std::unique_ptr<ChatMessageGui> draft(new ChatMessageGui(kvtest::onSdkThread([room] {
			auto message = room->createMessageFromUtf8("draft");
			return ChatMessageCore::create(message);
		})));
		Utils::sendReplyMessage(draft.get(), from, "no", {});
		QTRY_COMPARE(errorToasts(App::instance()->getMainWindow()),
		             QStringList{utilsText("info_popup_error_title") + ": " +
		                         utilsText("info_popup_send_reply_message_error_message")});
		QCOMPARE(historyOf(from).size(), before + 2);
		delete from;
		delete to;
	}

	// A message with nothing in it makes no forward: the popup says so, the target gets nothing.
	void forwardThatCannotBeMade() {
		ChatGui *from = chatWith("lou@example.net");
		ChatGui *to = chatWith("mia@example.net");
		auto room = roomOf(from);
		std::unique_ptr<ChatMessageGui> empty(new ChatMessageGui(
		    kvtest::onSdkThread([room] { return ChatMessageCore::create(room->createEmptyMessage()); })));
		Utils::forwardMessageTo(empty.get(), to);
		QTRY_COMPARE(errorToasts(App::instance()->getMainWindow()),
		             QStringList{utilsText("info_popup_error_title") + ": " +
		                         utilsText("info_popup_send_forward_message_error_message")});
		// The popup has been seen already; this makes sure that nothing sent alongside it is still
		// under way before the target's history is read.
		settle();
		QCOMPARE(historyOf(to).size(), size_t(0));
		delete from;
		delete to;
	}

	// A recorder made by a view, once recorded and closed, makes a message of its file. The message can be deleted
	// from the conversation; a room that cannot make one answers false after its delay.
	void recorderOfAViewAndDeletion() {
		ChatGui *chat = chatWith("max@example.net");
		QVERIFY(chat);
		std::unique_ptr<RecorderGui> recorder(recordedVoice());
		QVERIFY(recorder);
		RecorderCore *core = recorder->getCore();
		QVERIFY(QFileInfo(core->getFile()).size() > 0);

		Lookup made(Utils::createVoiceRecordingMessage(recorder.get(), chat));
		QTRY_VERIFY(made->getValue().value<ChatMessageGui *>());
		auto *message = made->getValue().value<ChatMessageGui *>();
		// Each request for the content gives a handle that the caller owns, hence the unique_ptr.
		std::unique_ptr<ChatMessageContentGui> content(message->getCore()->getVoiceRecordingContent());
		QVERIFY(content);
		// The message points at the recorder's own file, under the same path.
		QCOMPARE(content->getCore()->getFilePath(), core->getFile());
		emit message->getCore()->lSend();
		QTRY_COMPARE(historyOf(chat).size(), size_t(1));
		// The same handle serves for sending and for deleting, though the message came from the
		// lookup and not from the history.
		emit chat->getCore()->lDeleteMessage(message);
		QTRY_COMPARE(historyOf(chat).size(), size_t(0));
		emit chat->getCore()->lDeleteMessage(nullptr); // nothing to delete

		auto room = roomOf(chat);
		// Set after the successful message, because both go through the same room. The failure
		// takes 100 ms to arrive and the value stays unset until then, so the answer is polled
		// for.
		kvtest::onSdkThread([room] { sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(100), true); });
		Lookup failed(Utils::createVoiceRecordingMessage(recorder.get(), chat));
		QTRY_COMPARE(failed->getValue(), QVariant(false));
		delete chat;
	}

	void voiceMessages() {
		ChatGui *chat = chatWith("lou@example.net");
		std::unique_ptr<RecorderGui> recorder(recordedVoice());
		QVERIFY(recorder);

		// For preview: built, not sent, until the view sends it.
		Lookup preview(Utils::createVoiceRecordingMessage(recorder.get(), chat));
		QTRY_VERIFY(preview->getValue().value<ChatMessageGui *>());
		ChatMessageCore *message = preview->getValue().value<ChatMessageGui *>()->getCore();
		QVERIFY(!message->isRemoteMessage());
		// Compares the part of the text before the placeholder, so that the length of the
		// recording does not matter. Were the template "Voice %1", section() would give "Voice "
		// and the message would have to start with that.
		QVERIFY2(message->getText().startsWith(QCoreApplication::translate("ToolModel", "voice_recording_duration").section('%', 0, 0)),
		         qPrintable(message->getText()));
		// Building a message for preview must leave the conversation alone; it enters the history
		// with lSend, below.
		QCOMPARE(historyOf(chat).size(), size_t(0));
		emit message->lSend();
		QTRY_COMPARE(historyOf(chat).size(), size_t(1));

		Lookup noRecorder(Utils::createVoiceRecordingMessage(nullptr, chat));
		settle();
		QCOMPARE(noRecorder->getValue(), QVariant(false));

		// The recorder that made the preview is used again: one closed recording can make several
		// messages. This call builds and sends in one go.
		Utils::sendVoiceRecordingMessage(recorder.get(), chat);
		QTRY_COMPARE(historyOf(chat).size(), size_t(2));
		const QString voiceFile = QFileInfo(recorder->getCore()->getFile()).fileName();
		QCOMPARE(partsOf(historyOf(chat).back()), std::vector<std::string>{"file:" + voiceFile.toStdString()});

		// Still recording: there is no recording to send.
		std::unique_ptr<RecorderGui> running(recordedVoice(false));
		QVERIFY(running);
		// Recorder and conversation both exist, so the immediate checks pass. That there is no
		// closed recording comes out later, and the popup is polled for.
		Utils::sendVoiceRecordingMessage(running.get(), chat);
		QTRY_COMPARE(errorToasts(App::instance()->getMainWindow()),
		             QStringList{utilsText("info_popup_error_title") + ": " +
		                         utilsText("info_popup_send_voice_message_sending_error_message")});
		QCOMPARE(historyOf(chat).size(), size_t(2));
		delete chat;
	}

	void messagePreviews_data() {
		QTest::addColumn<QStringList>("contents"); // kind:value
		QTest::addColumn<QString>("expected");
		// %1 takes the method and %2 the sequence number. The rows below turn these into the three
		// invitation texts: REQUEST with 0 is new, REQUEST with 2 is an update, CANCEL is a
		// cancellation.
		const QString ical = "BEGIN:VCALENDAR\r\nMETHOD:%1\r\nBEGIN:VEVENT\r\nSUMMARY:Weekly\r\nSEQUENCE:%2\r\n"
		                     "END:VEVENT\r\nEND:VCALENDAR\r\n";
		auto tr = [](const char *id) { return QCoreApplication::translate("ToolModel", id); };
		// A text wins over files even when it comes last; without one the file names are joined,
		// as in the next row.
		QTest::newRow("files then a text") << QStringList{"file:a.txt", "file:b.pdf", "text:hello"} << "hello";
		QTest::newRow("files") << QStringList{"file:a.txt", "file:b.pdf"} << "a.txt, b.pdf";
		// The content also has the name v.wav, but a recording is shown by its duration: the 5000
		// ms set in the test become 00:05.
		QTest::newRow("voice recording before its file") << QStringList{"voice:v.wav"}
		                                                  << tr("voice_recording_duration").arg(QStringLiteral("00:05"));
		QTest::newRow("multipart of a text") << QStringList{"multipart:inner"} << "inner";
		QTest::newRow("new invitation") << QStringList{"ical:" + ical.arg("REQUEST").arg(0)} << tr("conference_invitation");
		QTest::newRow("updated invitation") << QStringList{"ical:" + ical.arg("REQUEST").arg(2)}
		                                    << tr("conference_invitation_updated");
		QTest::newRow("cancelled invitation") << QStringList{"ical:" + ical.arg("CANCEL").arg(3)}
		                                      << tr("conference_invitation_cancelled");
		// A calendar that can't be parsed does not end the search; the next content supplies the
		// preview.
		QTest::newRow("unreadable invitation skipped") << QStringList{"ical:<b>not a calendar", "file:a.txt"} << "a.txt";
		QTest::newRow("nothing") << QStringList{} << "";
		QTest::newRow("unknown kind") << QStringList{"other:x"} << "";
	}
	void messagePreviews() {
		QFETCH(QStringList, contents);
		QFETCH(QString, expected);
		const QString preview = kvtest::onSdkThread([contents] {
			std::list<std::shared_ptr<kestrova::Content>> list;
			for (const QString &entry : contents) {
				// The kind ends at the first colon and the value is all that follows, further
				// colons included. A calendar needs this: "ical:BEGIN:VCALENDAR..." must keep its
				// "BEGIN:".
				const QString kind = entry.section(':', 0, 0), value = entry.section(':', 1);
				auto content = std::make_shared<kestrova::Content>();
				if (kind == "text" || kind == "multipart") {
					content->setType("text");
					content->setSubtype("plain");
					content->setUtf8Text(value.toStdString());
				} else if (kind == "file" || kind == "voice") {
					content->setType("audio");
					content->setFilePath(("/tmp/" + value).toStdString());
					content->setName(value.toStdString());
					// Files and recordings are built alike, both as audio with a path and a name.
					// The voice flag and the duration are what tells them apart.
					content->setVoiceRecording(kind == "voice");
					content->setFileDuration(kind == "voice" ? 5000 : 0);
				} else if (kind == "ical") {
					content->setType("text");
					content->setSubtype("calendar");
					content->setUtf8Text(QString(value).replace("\\r\\n", "\r\n").toStdString());
				} else content->setType("application");
				// The text built above becomes the one part of an outer content, so the preview
				// has to look inside the multipart to find "inner".
				if (kind == "multipart") {
					auto outer = std::make_shared<kestrova::Content>();
					outer->setType("multipart");
					outer->setSubtype("mixed");
					outer->addPart(content);
					content = outer;
				}
				list.push_back(content);
			}
			return ToolModel::getMessageFromContent(list);
		});
		QCOMPARE(preview, expected);
	}

	void mentionsOfTheConversation() {
		ChatGui *chat = chatWith("max@example.net");
		// The same text twice, without and with a conversation. "@max" becomes a link just in the
		// second, where the conversation supplies max's address.
		Lookup plain(Utils::encodeTextToQmlRichFormat("hi @max", QString(), QVariantMap(), nullptr));
		Lookup withChat(Utils::encodeTextToQmlRichFormat("hi @max", QString(), QVariantMap(), chat));
		QTRY_VERIFY(plain->getValue().isValid() && withChat->getValue().isValid());
		QVERIFY(!plain->getValue().toString().contains("mention:"));
		QVERIFY2(withChat->getValue().toString().contains("href=\"mention:sip:max@example.net\""),
		         qPrintable(withChat->getValue().toString()));
		delete chat;
	}

	void meetingInTheCallsWindow() {
		// A null meeting must be accepted and do nothing harmful; the real one follows.
		Utils::setupConference(nullptr);
		auto record = kvtest::onSdkThread([] {
			return ConferenceInfoCore::create(
			    sim::addConferenceInfo(CoreModel::instance()->getCore(), "sip:weekly@conf.example.org", "Weekly"));
		});
		ConferenceInfoGui meeting(record);
		QCOMPARE(meeting.getCore()->getSubject(), QString("Weekly"));
		Utils::setupConference(&meeting);
		QQuickWindow *window = App::instance()->getOrCreateCallsWindow(QVariant());
		QVERIFY(window);
		QCOMPARE(window->property("conferenceInfo").value<QObject *>(), &meeting);
		QVERIFY(window->isVisible());
		// The window holds a plain pointer to the handle on this function's stack. It is cleared
		// before the handle goes out of scope, and the window is hidden again for the tests that
		// follow.
		window->setProperty("conferenceInfo", QVariant::fromValue<QObject *>(nullptr));
		window->hide();
	}

public slots:
	// A public slot on purpose: Qt Test runs private slots as tests. It records the first opening
	// alone, since the count is no longer negative afterwards, and does nothing while the pointers
	// are null.
	void recordOpening() {
		if (mSwitchesWhenOpened && mSwitches && *mSwitchesWhenOpened < 0) {
			*mSwitchesWhenOpened = mSwitches->load();
			mReportedWhenOpened = mLastReported.load();
		}
	}

private:
	// This and mSwitchesWhenOpened point to local variables of openingSwitchesTheAccountFirst().
	// They may be used just while that test runs; it disconnects recordOpening() before it ends.
	std::atomic<int> *mSwitches = nullptr;
	// Written on the SDK thread with each report and read on the test thread. Like
	// mReportedWhenOpened it is compared as an address and not dereferenced, so it does not keep
	// the account alive.
	std::atomic<kestrova::Account *> mLastReported{nullptr};
	kestrova::Account *mReportedWhenOpened = nullptr;
	int *mSwitchesWhenOpened = nullptr;
};

KV_TEST(UtilsChatTest)
#include "tst_UtilsChat.moc"
