// The desktop notifications of the running program: incoming calls and received messages of the simulated
// service, judged on the SDK thread, announced and shown on the UI thread, and what the user does with them.
#include <QFileInfo>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <kestrova/account_params.hh>
#include <kestrova/chat_params.hh>
#include <kestrova/conference.hh>
#include <kestrova/content.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/call/CallGui.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/notifier/Notifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/ui/AccessibilityHelper.hpp"

using namespace kestrova;

namespace {

// The address of the default account. heldBack() also uses it as a sender, to stand for the user
// writing from another device.
const std::string Me = "sip:me@sip.example.org";

App *app() {
	return App::instance();
}
Notifier *notifier() {
	return app()->getNotifier();
}
QList<QQuickWindow *> windows() {
	return notifier()->getWindows();
}
// A value set from QML can arrive wrapped in a QJSValue, which has to be unwrapped before it
// converts to a map. A window without the property gives an empty map, so lookups in it yield
// empty values instead of failing.
QVariantMap dataOf(QQuickWindow *window) {
	QVariant data = window->property("notificationData");
	if (data.metaType() == QMetaType::fromType<QJSValue>()) data = data.value<QJSValue>().toVariant();
	return data.toMap();
}
// Searches the whole object tree below the window by object name and gives null when nothing has
// that name.
QQuickItem *itemOf(QQuickWindow *window, const char *name) {
	return window->findChild<QQuickItem *>(QLatin1String(name));
}
// The mouse event needs window coordinates, so the item's centre is mapped to the scene first. An
// unscaled item of 100 by 40 at (20, 10) has its centre at (50, 20) in its own coordinates and is
// clicked at (70, 30).
void click(QQuickWindow *window, QQuickItem *item) {
	QTest::mouseClick(window, Qt::LeftButton, {},
	                  item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
// The last announcement to assistive technology on the main window.
QString announced() {
	auto content = app()->getMainWindow()->contentItem();
	auto announcer = content->findChild<QQuickItem *>(QLatin1String(AccessibilityHelper::AnnouncerName));
	// A missing announcer reads the same as an empty announcement.
	return announcer ? announcer->property("text").toString() : QString();
}
// The list covers everything played so far, so tests take its size beforehand and compare the
// difference.
std::vector<std::string> playedFiles() {
	return kvtest::onSdkThread([] { return sim::playedFiles(CoreModel::instance()->getCore()); });
}
QString chatSound() {
	return kvtest::onSdkThread([] { return SettingsModel::instance()->getChatNotificationSoundPath(); });
}

std::shared_ptr<Content> textContent(const std::string &text) {
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("plain");
	content->setUtf8Text(text);
	return content;
}
// "text:<text>", "voice", "file" or "invitation".
std::shared_ptr<Content> contentOf(const QString &spec) {
	// Cuts the five characters of the prefix and keeps the rest untouched, so "text:<b>x</b>"
	// gives "<b>x</b>" with its markup.
	if (spec.startsWith(QLatin1String("text:"))) return textContent(spec.mid(5).toStdString());
	auto content = std::make_shared<Content>();
	if (spec == QLatin1String("invitation")) {
		content->setType("text");
		content->setSubtype("calendar");
		return content;
	}
	// A received file is on the service until it is fetched.
	auto file = sim::fileOnService({"received.wav", "RIFF", "audio", "wav"});
	// Voice messages and files differ in this flag alone. Any spec that is neither a text nor an
	// invitation ends up here, so a misspelt one is delivered as a plain file.
	file->setVoiceRecording(spec == QLatin1String("voice"));
	return file;
}

// The default account's settings for notifications, on the SDK thread.
void setAccountNotifications(bool allowed, bool forwardToVoicemail, const std::string &voicemail) {
	kvtest::onSdkThread([=] {
		auto core = CoreModel::instance()->getCore();
		auto account = core->getDefaultAccount();
		auto model = Utils::makeQObject_ptr<AccountModel>(account);
		// The two settings live in different configuration sections: the first is named by the
		// account model, the second by ToolModel. Both belong to the default account.
		core->getConfig()->setBool(model->getConfigAccountUiSection(), "notifications_allowed", allowed);
		core->getConfig()->setBool(ToolModel::configAccountSection(account), "forward_to_voicemail_in_dnd_presence",
		                           forwardToVoicemail);
		// The parameters are changed on a clone and handed back as a whole. An empty voicemail
		// sets a null address, which is how cleanup() removes the one a test has set.
		auto params = account->getParams()->clone();
		params->setVoicemailAddress(voicemail.empty() ? nullptr : Address::parse(voicemail));
		account->setParams(params);
		return true;
	});
}

// Every announcement the main window makes from now on.
class AnnouncementLog : public QObject {
	Q_OBJECT
public:
	AnnouncementLog() {
		AccessibilityHelper::announceMessage(QString()); // the announcer exists from the first one
		auto content = app()->getMainWindow()->contentItem();
		auto announcer = content->findChild<QQuickItem *>(QLatin1String(AccessibilityHelper::AnnouncerName));
		// The text is a property found by name at run time, hence the string form of connect.
		// Without an announcer nothing is connected and the log stays empty.
		if (announcer) connect(announcer, SIGNAL(textChanged()), this, SLOT(changed()));
	}
	QStringList texts;
public slots:
	void changed() {
		const QString text = sender()->property("text").toString();
		// Clearing the announcer also changes its text, and that must not count as an
		// announcement. The empty message sent by the constructor is kept out the same way.
		if (!text.isEmpty()) texts << text;
	}
};

} // namespace

// Each test makes calls or messages on the SDK thread and then watches the notifier's windows from
// the UI thread. As the two run independently, an expected window is waited for, while an absent
// one is checked only after a later event, mostly a probe, proves that the notifier has got that
// far. The calls and rooms are held here until cleanup(), which puts settings and windows back for
// the next test.
class NotificationsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	std::vector<std::shared_ptr<Call>> mCalls;     // SDK thread
	std::vector<std::shared_ptr<ChatRoom>> mRooms; // SDK thread
	// Grows over the whole run and is never reset, so each probe has an address of its own and
	// cannot be confused with the window of an earlier one.
	int mProbes = 0;

	// The call is remembered so that cleanup() can end it if the test leaves it ringing or
	// connected. An empty subject stands for an ordinary call, a filled one for a meeting.
	std::shared_ptr<Call> ring(const std::string &from, const std::string &subject = "") {
		return kvtest::onSdkThread([this, from, subject] {
			auto call = sim::receiveCall(CoreModel::instance()->getCore(), from, subject);
			mCalls.push_back(call);
			return call;
		});
	}
	// The call list shows a call from that address.
	static bool listed(const QString &remote) {
		// Without a call list the loop does not run and the answer is false, so the method can be
		// polled before the list exists.
		auto calls = app()->getCallList();
		for (int i = 0; calls && i < calls->getCount(); ++i)
			if (auto call = calls->getAt<CallCore>(i); call && call->getRemoteAddress() == remote) return true;
		return false;
	}
	Call::State stateOf(const std::shared_ptr<Call> &call) {
		return kvtest::onSdkThread([call] { return call->getState(); });
	}
	std::shared_ptr<ChatRoom> room(const std::string &peer) {
		return kvtest::onSdkThread([this, peer] {
			auto room = sim::createChatRoom(CoreModel::instance()->getCore(), peer);
			mRooms.push_back(room);
			return room;
		});
	}
	// A group of the service's conference server with these participants.
	std::shared_ptr<ChatRoom> group(const std::list<std::string> &participants) {
		return kvtest::onSdkThread([this, participants] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createConferenceParams(nullptr);
			params->enableChat(true);
			params->enableGroup(true);
			// The summaries test expects this subject as the name of the conversation.
			params->setSubject("Team");
			params->getChatParams()->setBackend(ChatRoom::Backend::ConferenceServer);
			std::list<std::shared_ptr<Address>> addresses;
			for (const auto &participant : participants)
				addresses.push_back(Address::parse(participant));
			auto room = core->createChatRoom(params, addresses);
			mRooms.push_back(room);
			return room;
		});
	}
	// Received messages of the room, `read` of them read first, each of its contents and sender.
	void deliver(const std::shared_ptr<ChatRoom> &room,
	             const QList<QStringList> &messages,
	             int read = 0,
	             const QStringList &senders = {}) {
		// Everything is made and delivered within one step on the SDK thread, so nothing else on
		// that thread comes between the messages of a batch.
		kvtest::onSdkThread([=] {
			std::list<std::shared_ptr<ChatMessage>> made;
			for (int i = 0; i < messages.size(); ++i) {
				std::list<std::shared_ptr<Content>> contents;
				for (const auto &spec : messages[i])
					contents.push_back(contentOf(spec));
				// An index past the end of the senders gives an empty string, so callers may leave
				// the list out.
				made.push_back(sim::createReceivedMessage(room, contents, senders.value(i).toStdString()));
				// Marking as read affects what the room holds at this moment, so it has to come
				// right after the last message meant to be read. With 5 messages and read = 2, it
				// runs after the second, and the third to fifth stay unread. With read = 0 the
				// condition never holds.
				if (i + 1 == read) room->markAsRead();
			}
			sim::deliverChatMessages(room, made);
			return true;
		});
	}
	// A message that always shows, after whatever came before it: once its window is there, the notifier has
	// judged everything sent earlier.
	QQuickWindow *probe() {
		const QString address = QStringLiteral("sip:probe-%1@elsewhere.example").arg(++mProbes);
		auto probeRoom = room(address.toStdString());
		kvtest::onSdkThread([probeRoom] {
			sim::setChatRoomLocalAddress(probeRoom, "sip:nobody@elsewhere.example"); // no account's: never held back
			return true;
		});
		deliver(probeRoom, {{QStringLiteral("text:probe")}});
		QQuickWindow *found = nullptr;
		// The wait keeps the event loop running, which the window needs in order to appear. After
		// 10 seconds without one the result is null, so callers wrap the probe in QVERIFY.
		const bool came = QTest::qWaitFor(
		    [&] {
			    for (QQuickWindow *window : windows())
				    if (dataOf(window).value("chatRoomAddress").toString() == address) found = window;
			    return found != nullptr;
		    },
		    10000);
		return came ? found : nullptr;
	}
	// The windows other than the probes'.
	QList<QQuickWindow *> shown() {
		// A call's window has no conversation address, reads as an empty string here and is
		// therefore kept.
		QList<QQuickWindow *> found;
		for (QQuickWindow *window : windows())
			if (!dataOf(window).value("chatRoomAddress").toString().startsWith(QLatin1String("sip:probe-")))
				found << window;
		return found;
	}
	// The switch is set on the UI side and reaches the settings model on the SDK thread later.
	// Notifications are judged there, so a call or message sent before the second wait has
	// succeeded could still be judged by the old value.
	void setDnd(bool on) {
		app()->getSettings()->setDnd(on);
		QTRY_COMPARE(app()->getSettings()->getDnd(), on);
		QTRY_COMPARE(kvtest::onSdkThread([] { return SettingsModel::instance()->dndEnabled(); }), on);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(notifier());
		kvtest::onSdkThread([] { return kvtest::useDefaultAccount(Me) != nullptr; });
	}
	void cleanup() {
		// windows() returns a list of its own, so deleting notifications does not disturb the
		// loop. The handle is passed as a QObject inside a QVariant, as deleteNotification()
		// expects it.
		for (QQuickWindow *window : windows())
			notifier()->deleteNotification(QVariant::fromValue(static_cast<QObject *>(window)));
		// The count has to be zero right here, without waiting: the tests compare the number of
		// windows with exact values, and one left over would spoil the next test.
		QCOMPARE(notifier()->getInstanceCount(), 0);
		setDnd(false);
		setAccountNotifications(true, false, "");
		app()->setCurrentChat(nullptr);
		// Calls are ended before the last references held here are dropped. Those already released
		// are skipped, since a test or the far side has ended them.
		kvtest::onSdkThread([this] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &call : mCalls)
				if (call->getState() != Call::State::Released) sim::endCall(core, call, Call::Status::Missed);
			mCalls.clear();
			mRooms.clear();
			SettingsModel::instance()->setDisplayNotificationContent(true);
			return true;
		});
		// An answered call opened the calls window, which holds its calls: it goes once the list is empty.
		QTRY_VERIFY((app()->closeCallsWindow(), !app()->getCallsWindow()));
	}

	// A ring shows one window (one screen here) naming the caller, or the meeting the call belongs to; the caller
	// giving up takes it away.
	void ringShowsTheCaller_data() {
		QTest::addColumn<QString>("from");
		QTest::addColumn<QString>("subject");
		QTest::addColumn<QString>("shown");
		QTest::newRow("a caller") << "\"Alice Liddell\" <sip:alice@sip.example.org>"
		                          << ""
		                          << "Alice Liddell";
		// The subject takes the place of the caller, so "conference" from the address must not
		// show up.
		QTest::newRow("a meeting's call") << "sip:conference@sip.example.org"
		                                  << "Weekly review"
		                                  << "Weekly review";
		QTest::newRow("a name in markup") << "\"<b>x</b>\" <sip:markup@sip.example.org>"
		                                  << ""
		                                  << "<b>x</b>";
	}
	void ringShowsTheCaller() {
		QFETCH(QString, from);
		QFETCH(QString, subject);
		QFETCH(QString, shown);
		auto call = ring(from.toStdString(), subject.toStdString());
		QTRY_COMPARE(windows().size(), 1);
		QQuickWindow *window = windows().constFirst();
		QCOMPARE(dataOf(window).value("displayName").toString(), shown);
		// The window's data carries a handle to the call, not just texts. The handle's core has to
		// exist and be in the ringing state by the time the window is there.
		auto gui = dataOf(window).value("call").value<CallGui *>();
		QVERIFY(gui && gui->getCore());
		QCOMPARE(gui->getCore()->getState(), KestrovaEnums::CallState::IncomingReceived);
		auto name = itemOf(window, "callerName");
		QCOMPARE(name->property("text").toString(), shown);
		// Plain text format is what makes the tags in a name appear as characters. With a rich
		// format the third row would show a bold x while the text property still compared equal.
		QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
		QCOMPARE(announced(), QStringLiteral("New call from %1").arg(shown));
		// Reading the data a second time must give the very same handle, not a new one for each
		// access.
		QCOMPARE(dataOf(window).value("call").value<CallGui *>(), gui);

		// The call ends from the SDK side without anyone touching the window, so the count can
		// only fall because the notifier follows the call's state.
		kvtest::onSdkThread([call] {
			sim::endCall(CoreModel::instance()->getCore(), call, Call::Status::Missed);
			return true;
		});
		QTRY_COMPARE(notifier()->getInstanceCount(), 0);
	}

	// With the account's notifications off nothing shows; with forwarding the caller goes to the voicemail.
	void accountWithoutNotifications_data() {
		QTest::addColumn<bool>("forward");
		QTest::addColumn<QString>("voicemail");
		QTest::addColumn<QString>("target");
		QTest::newRow("rings on") << false << "sip:voicemail@sip.example.org"
		                          << "";
		QTest::newRow("forwarded") << true << "sip:voicemail@sip.example.org"
		                           << "sip:voicemail@sip.example.org";
		// Forwarding is on but has no address to go to. The log still names a transfer, while the
		// target stays empty and the call goes on ringing.
		QTest::newRow("no voicemail to forward to") << true << ""
		                                            << "";
	}
	void accountWithoutNotifications() {
		QFETCH(bool, forward);
		QFETCH(QString, voicemail);
		QFETCH(QString, target);
		// The setting has to be in place before the call arrives, and the capture has to exist
		// before it as well, or the log line could be missed.
		setAccountNotifications(false, forward, voicemail.toStdString());
		kvtest::MessageCapture capture;
		auto call = ring("sip:bob@sip.example.org");
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Notifications have been disabled for this account - not "
		                                                "creating a notification for incoming call"),
		             1);
		// Its second line follows the first one on the SDK thread: judged once the probe says the call was.
		QVERIFY(probe());
		// Depends on the forwarding flag alone, not on whether there is an address. A probe can be
		// used here although the account's notifications are off, because its room belongs to no
		// account.
		QCOMPARE(capture.countContaining(QtInfoMsg, "Transferring call to voicemail"), forward ? 1 : 0);
		QVERIFY(shown().isEmpty());
		QCOMPARE(kvtest::onSdkThread([call] { return QString::fromStdString(sim::transferTarget(call)); }), target);
		if (target.isEmpty()) {
			QCOMPARE(stateOf(call), Call::State::IncomingReceived);
		} else {
			// The transfer ends the call on this side, a little later than the log line, hence the
			// wait. The reason is read after the final state has been reached.
			QTRY_COMPARE(stateOf(call), Call::State::Released);
			QCOMPARE(kvtest::onSdkThread([call] { return call->getReason(); }), Reason::Transferred);
		}
	}

	// Quiet hours: the call is announced, no window comes.
	void quietHoursAnnounceACallWithoutAWindow() {
		setDnd(true);
		ring("\"Carol\" <sip:carol@sip.example.org>");
		QTRY_COMPARE(announced(), QStringLiteral("New call from Carol"));
		// A probe would be held back by the quiet hours too. The announcement waited for above
		// serves as the sign that the call has been handled.
		QVERIFY(windows().isEmpty());
	}

	// Accept takes the road of the shortcut: the calls window opens on the call, which connects. Decline ends
	// the call, declined. Either way the window goes as the call stops ringing.
	void answer_data() {
		QTest::addColumn<QString>("button");
		QTest::addColumn<Call::State>("state");
		QTest::addColumn<Reason>("reason");
		QTest::newRow("accept") << "acceptButton" << Call::State::StreamsRunning << Reason::None;
		QTest::newRow("decline") << "declineButton" << Call::State::Released << Reason::Declined;
	}
	void answer() {
		QFETCH(QString, button);
		QFETCH(Call::State, state);
		QFETCH(Reason, reason);
		auto call = ring("\"Dave\" <sip:dave@sip.example.org>");
		QTRY_COMPARE(windows().size(), 1);
		QQuickWindow *window = windows().constFirst();
		// A click sent before the window is on screen may not reach the button.
		QTRY_VERIFY(window->isExposed());
		click(window, itemOf(window, button.toLatin1().constData()));
		// Declining runs through to Released, accepting stops at StreamsRunning. The reason is
		// compared only after that, when the call has settled.
		QTRY_COMPARE(stateOf(call), state);
		QCOMPARE(kvtest::onSdkThread([call] { return call->getReason(); }), reason);
		QTRY_COMPARE(notifier()->getInstanceCount(), 0);
		// A declined call opens no calls window, so the remaining checks are for the accepted one.
		if (state != Call::State::StreamsRunning) return;
		QQuickWindow *callsWindow = app()->getCallsWindow();
		QVERIFY(callsWindow);
		QTRY_VERIFY(callsWindow->isVisible());
		auto shownCall = callsWindow->property("call").value<CallGui *>();
		QVERIFY(shownCall && shownCall->getCore());
		QCOMPARE(shownCall->getCore()->getRemoteAddress(), QStringLiteral("sip:dave@sip.example.org"));
		// The core on the UI side learns of the state later than the SDK call itself, which was
		// already connected above, so this needs a wait of its own.
		QTRY_COMPARE(shownCall->getCore()->getState(), KestrovaEnums::CallState::StreamsRunning);
		app()->closeCallsWindow();
	}

	// What one received message shows: its conversation, its sender, its text as it stands.
	void messageText_data() {
		QTest::addColumn<QStringList>("contents");
		QTest::addColumn<QString>("text");
		QTest::newRow("a text") << QStringList{"text:hello"} << "hello";
		// The texts are put together without a separator: "a" and "b" give "ab".
		QTest::newRow("texts joined") << QStringList{"text:a", "text:b"} << "ab";
		QTest::newRow("a voice message") << QStringList{"voice"} << "Voice message received!";
		QTest::newRow("a file") << QStringList{"file"} << "File received!";
		// A file takes precedence over a text in the same message, whereas in the invitation row
		// below the text wins and the invitation is not mentioned.
		QTest::newRow("a file with a text") << QStringList{"text:see", "file"} << "File received!";
		QTest::newRow("an invitation only") << QStringList{"invitation"} << "Conference invitation received !";
		QTest::newRow("an invitation with a text") << QStringList{"text:join us", "invitation"} << "join us";
		QTest::newRow("markup") << QStringList{"text:<b>x</b>"} << "<b>x</b>";
	}
	void messageText() {
		QFETCH(QStringList, contents);
		QFETCH(QString, text);
		const auto before = playedFiles().size();
		auto chat = room("sip:frank@sip.example.org");
		// One message holding all the contents, not one message for each content. That is why a
		// single window and a single sound are expected.
		deliver(chat, {contents});
		QTRY_COMPARE(windows().size(), 1);
		QQuickWindow *window = windows().constFirst();
		const QVariantMap data = dataOf(window);
		QCOMPARE(data.value("message").toString(), text);
		QCOMPARE(data.value("remoteAddress").toString(), QStringLiteral("sip:frank@sip.example.org"));
		// The contact has no display name, so the user part of the address serves as the name of
		// the conversation, for the avatar and in the announcement.
		QCOMPARE(data.value("chatRoomName").toString(), QStringLiteral("frank"));
		QCOMPARE(data.value("chatRoomAddress").toString(), QStringLiteral("sip:frank@sip.example.org"));
		QCOMPARE(data.value("avatarUri").toString(), QStringLiteral("frank"));
		QCOMPARE(data.value("isGroupChat").toBool(), false);
		auto gui = data.value("chat").value<ChatGui *>();
		QVERIFY(gui && gui->getCore());
		// The handle in the window has to lead to the same room the message was delivered to, so
		// its identifier is compared with the one the SDK gives.
		QCOMPARE(gui->getCore()->getIdentifier(),
		         kvtest::onSdkThread([chat] { return QString::fromStdString(chat->getIdentifier()); }));
		auto shownText = itemOf(window, "messageText");
		QCOMPARE(shownText->property("text").toString(), text);
		QCOMPARE(shownText->property("textFormat").toInt(), int(Qt::PlainText));
		QCOMPARE(announced(), QStringLiteral("New message on chatroom frank"));
		// The chat sound, the program's own file.
		const auto played = playedFiles();
		QCOMPARE(played.size(), before + 1);
		QCOMPARE(QString::fromStdString(played.back()), chatSound());
		// Comparing paths alone would pass for a path that leads nowhere, so the file has to exist
		// as well.
		QVERIFY(QFileInfo(chatSound()).isFile());
	}

	// Hidden contents, several messages: a summary, with the sender of the first unread message. A batch comes
	// from a group, each message from a participant of its own.
	void summaries_data() {
		QTest::addColumn<bool>("contentShown");
		QTest::addColumn<int>("messages");
		QTest::addColumn<int>("read");
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("sender");
		QTest::newRow("one, content hidden") << false << 1 << 0 << "New message received!"
		                                     << "sip:gina@sip.example.org";
		// Messages 1 and 2 are read, so three are left unread and the plural is used. The first
		// unread one is message 3, whose sender is p3.
		QTest::newRow("3 unread and 2 read, content hidden") << false << 5 << 2 << "New messages received !"
		                                                     << "sip:p3@sip.example.org";
		// Even with contents allowed, two unread messages give the summary and not the text of
		// either.
		QTest::newRow("two unread, content shown") << true << 2 << 0 << "New messages received !"
		                                           << "sip:p1@sip.example.org";
		// Only m3 is unread, so the singular is used. Its text is still not shown, as it came in a
		// batch of three.
		QTest::newRow("2 read and 1 unread") << true << 3 << 2 << "New message received!"
		                                     << "sip:p3@sip.example.org";
		QTest::newRow("all read") << false << 3 << 3 << ""
		                          << "";
		QTest::newRow("one read, content shown") << true << 1 << 1 << ""
		                                         << "";
	}
	void summaries() {
		QFETCH(bool, contentShown);
		QFETCH(int, messages);
		QFETCH(int, read);
		QFETCH(QString, text);
		QFETCH(QString, sender);
		kvtest::onSdkThread([contentShown] {
			SettingsModel::instance()->setDisplayNotificationContent(contentShown);
			return true;
		});
		// A single message comes from a one-to-one room, a batch from a group. This choice also
		// decides the expected value of isGroupChat below.
		auto chat = messages > 1 ? group({"sip:p1@sip.example.org", "sip:p2@sip.example.org"})
		                         : room("sip:gina@sip.example.org");
		QList<QStringList> contents;
		QStringList senders;
		for (int i = 0; i < messages; ++i) {
			contents << QStringList{QStringLiteral("text:m%1").arg(i + 1)};
			// Message i comes from p(i + 1), so the expected sender shows which message was taken
			// for the first unread one. A single message has its sender left empty.
			senders << (messages > 1 ? QStringLiteral("sip:p%1@sip.example.org").arg(i + 1) : QString());
		}
		deliver(chat, contents, read, senders);
		// An empty text marks the rows where no window may come. Checking at once would prove
		// nothing, as the messages might not have been judged yet, so the probe goes first.
		if (text.isEmpty()) {
			QVERIFY(probe());
			QVERIFY(shown().isEmpty());
			return;
		}
		QTRY_COMPARE(windows().size(), 1);
		const QVariantMap data = dataOf(windows().constFirst());
		QCOMPARE(data.value("message").toString(), text);
		QCOMPARE(data.value("remoteAddress").toString(), sender);
		QCOMPARE(data.value("isGroupChat").toBool(), messages > 1);
		if (messages > 1) QCOMPARE(data.value("chatRoomName").toString(), QStringLiteral("Team"));
	}

	// What holds a message back, and what still happens then: the sound, the announcement.
	void heldBack_data() {
		QTest::addColumn<QString>("why");
		QTest::addColumn<bool>("sound");
		QTest::addColumn<bool>("announced");
		QTest::newRow("muted conversation") << "muted" << false << false;
		QTest::newRow("written on another device of the user's") << "own" << false << false;
		QTest::newRow("account's notifications off") << "account" << false << false;
		QTest::newRow("nothing to show") << "empty" << false << false;
		// Quiet hours silence the sound but keep the announcement. A conversation on screen is the
		// reverse: the sound plays, and nothing is announced.
		QTest::newRow("quiet hours") << "dnd" << false << true;
		QTest::newRow("conversation on screen") << "displayed" << true << false;
	}
	void heldBack() {
		QFETCH(QString, why);
		QFETCH(bool, sound);
		QFETCH(bool, announced);
		auto chat = room("sip:hank@sip.example.org");
		QStringList senders;
		QList<QStringList> contents{{"text:hello"}};
		std::unique_ptr<ChatGui> current;
		// Each row sets up one obstacle, and everything else stays as cleanup() left it, so a
		// message held back can be put down to that obstacle.
		if (why == "muted")
			kvtest::onSdkThread([chat] {
				sim::setChatRoomMuted(chat, true);
				return true;
			});
		if (why == "own") senders << QString::fromStdString(Me);
		if (why == "account") setAccountNotifications(false, false, "");
		if (why == "empty") contents = {{}};
		if (why == "dnd") setDnd(true);
		if (why == "displayed") {
			// The core is made on the SDK thread, where the room lives, and the handle on this
			// one. The conversation counts as on screen only if it is the current chat and the
			// main window is active, so the test waits for both.
			current.reset(new ChatGui(kvtest::onSdkThread([chat] { return ChatCore::create(chat); })));
			app()->setCurrentChat(current.get());
			app()->getMainWindow()->requestActivate();
			QTRY_VERIFY(app()->getMainWindow()->isActive());
		}
		// Created after the setup, right before the delivery, so that announcements caused by the
		// preparations are not counted.
		AnnouncementLog log;
		const auto before = playedFiles().size();
		deliver(chat, contents, 0, senders);
		// In quiet hours no probe would show: the announcement comes in the step that holds the window back.
		if (why == "dnd") QTRY_COMPARE(log.texts.size(), 1);
		else QVERIFY(probe());
		QVERIFY(shown().isEmpty());
		// Looks for the one expected line instead of comparing the whole log, because the probe
		// makes an announcement as well.
		QCOMPARE(log.texts.contains(QStringLiteral("New message on chatroom hank")), announced);
		// The probe plays the chat sound once. A muted conversation thus expects 0 + 1 sounds, the
		// one on screen 1 + 1, and quiet hours, which use no probe, 0 + 0.
		const int probeSounds = why == "dnd" ? 0 : 1;
		QCOMPARE(int(playedFiles().size() - before), int(sound) + probeSounds);
		// The handle is destroyed when this method ends, so the application must let go of it
		// first.
		app()->setCurrentChat(nullptr);
	}

	// A window never made lets go of its call or conversation: with the notifier full, the handle made for
	// the refused window goes, and the SDK objects are held as for a call or room nobody shows.
	void handlesOfRefusedWindowsAreReleased() {
		// Fills the notifier to its limit without any call or room, so that every window asked for
		// afterwards is refused.
		for (int i = 0; i < Notifier::MaxNotifications; ++i)
			QVERIFY(notifier()->showNotification(Notifier::ReceivedMessage,
			                                     {{"message", QStringLiteral("full %1").arg(i)}}));
		kvtest::MessageCapture capture;
		// Without notifications for the account, no core is made for the call: what the call list alone holds.
		setAccountNotifications(false, false, "");
		// The baseline: a call that is listed but never had a handle made for a window.
		auto unseen = ring("sip:ivan@sip.example.org");
		QTRY_VERIFY(listed(QStringLiteral("sip:ivan@sip.example.org")));
		// Switched back on before the second call. Otherwise that one would be dropped for its
		// account and never reach the full notifier.
		setAccountNotifications(true, false, "");
		auto refused = ring("sip:judy@sip.example.org");
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Unable to create another notification."), 1);
		// The list holds a listener on the call too, so both calls have to be listed before their
		// listener counts can be compared.
		QTRY_VERIFY(listed(QStringLiteral("sip:judy@sip.example.org")));
		auto listeners = [](const std::shared_ptr<Call> &call) {
			return kvtest::onSdkThread([call] { return sim::callListenerCount(call); });
		};
		// A handle that stayed behind would leave the refused call with more listeners than the
		// unseen one. The release may still be under way when the warning is logged, hence the
		// wait.
		QTRY_COMPARE(listeners(refused), listeners(unseen));

		auto muted = room("sip:kim@sip.example.org");
		auto refusedRoom = room("sip:leo@sip.example.org");
		kvtest::onSdkThread([muted] {
			sim::setChatRoomMuted(muted, true);
			return true;
		});
		deliver(muted, {{"text:x"}});
		deliver(refusedRoom, {{"text:y"}});
		// The first warning was for the call and the second is for this room. It also tells that
		// the message has been judged, so the holders can be compared.
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Unable to create another notification."), 2);
		auto holders = [](const std::shared_ptr<ChatRoom> &room) {
			// The lambda's own copy of the pointer is counted too. That adds the same to both
			// rooms, so only the comparison means something, not the number itself.
			return kvtest::onSdkThread([room] { return room.use_count(); });
		};
		QTRY_COMPARE(holders(refusedRoom), holders(muted));
	}
};

KV_TEST(NotificationsTest)
#include "tst_Notifications.moc"
