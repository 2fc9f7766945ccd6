// The views' tests: Qt Quick Test inside the real application object, its core started, so that every
// singleton a view names is the one the program holds.
//
// By default every tst_*.qml under tests/view runs on the offscreen platform. With "-xvfb WIDTHxHEIGHT" the run
// gets a private X server of that screen size and the xcb platform with OpenGL: the xcb_*.qml files (effects,
// screenshots, screen sizes) each run that way under a ctest entry of their own (see tests/CMakeLists.txt).
// "-wm PROGRAM" adds a window manager on that server (frames, title bars).
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDropEvent>
#include <QLoggingCategory>
#include <QLocale>
#include <mutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QPixmap>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/core.hh>
#include <kestrova/dial_plan.hh>
#include <kestrova/presence.hh>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <ctime>
#include <memory>
#include <xcb/xcb.h>

#include <kestrova/sim.hh>

#include "CodecDigest.hpp"
#include "CrashTrace.hpp"
#include "app/KeepLibraries.hpp"
#include "MessageCapture.hpp"
#include "QmlWarningGuard.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "Xvfb.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/call/CallModel.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/call-history/CallHistoryGui.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "tool/FixedNow.hpp"
#include "core/camera/CameraGui.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "tool/provider/ImageProvider.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "ViewModules.hpp"

// Every message of the process from the first capture on: kept, handed to the program's logger (the test
// runner took its place) and still shown by the runner.
namespace {
QString gWindowManager; // given by -wm
std::mutex gLogMutex;
QStringList gLogLines;
QtMessageHandler gRunnerHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	{
		std::lock_guard locker(gLogMutex);
		gLogLines << message;
	}
	QtLogger::onQtLog(type, context, message);
	if (gRunnerHandler) gRunnerHandler(type, context, message);
}
} // namespace

// What the tests compare the views' singletons with, and the logs they search.
class ViewTestHelper : public QObject {
	Q_OBJECT
	Q_PROPERTY(QObject *app READ getApp CONSTANT)
	Q_PROPERTY(QObject *settings READ getSettings CONSTANT)
public:
	QObject *getApp() const {
		return App::instance();
	}
	QObject *getSettings() const {
		return App::instance()->getSettings().get();
	}
	// A call from the address whose media flow, as the views receive it: a handle owned by the QML engine.
	Q_INVOKABLE QObject *establishedCall(const QString &from) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [from] {
			auto sdk = CoreModel::instance()->getCore();
			auto call = kestrova::sim::receiveCall(sdk, from.toStdString());
			kestrova::sim::answerCall(sdk, call);
			return CallCore::create(call);
		});
		return new CallGui(core);
	}

	// What the date functions take as now (an invalid date-time gives back the clock), and the time zone of
	// local times (empty: the one the run started with).
	Q_INVOKABLE void setNow(const QDateTime &now) const {
		fixed_now::set(now);
	}
	Q_INVOKABLE void setTimeZone(const QString &zone) const {
		static const QByteArray initial = qgetenv("TZ");
		static const bool hadInitial = qEnvironmentVariableIsSet("TZ");
		if (!zone.isEmpty()) qputenv("TZ", zone.toUtf8());
		else if (hadInitial) qputenv("TZ", initial);
		else qunsetenv("TZ");
		tzset();
	}
	// A conversation with the peer, as the views receive it, whose voice-recording messages take delayMs to
	// make and fail when asked to.
	Q_INVOKABLE QObject *voiceChat(const QString &peer, int delayMs, bool fail) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [peer, delayMs, fail] {
			auto room = kestrova::sim::createChatRoom(CoreModel::instance()->getCore(), peer.toStdString());
			kestrova::sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(delayMs), fail);
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}
	// The messages in the conversation's history.
	Q_INVOKABLE int historySize(QObject *gui) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return -1;
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [model] { return model->getMonitor()->getHistorySize(); });
	}

	// A drag from outside the program over the item, as the window system delivers it: "enter" (enter and a
	// move), "leave" or "drop", at (x, y) of the item. URLs travel as "text/uri-list"; with none, plain text.
	Q_INVOKABLE bool dragOver(QQuickItem *item, qreal x, qreal y, const QStringList &urls, const QString &step) {
		QQuickWindow *window = item ? item->window() : nullptr;
		if (!window) return false;
		const QPointF at = item->mapToScene(QPointF(x, y));
		if (step == QLatin1String("enter")) {
			mDragData = std::make_unique<QMimeData>();
			QList<QUrl> list;
			for (const auto &url : urls)
				list << QUrl(url);
			if (list.isEmpty()) mDragData->setText(QStringLiteral("plain"));
			else mDragData->setUrls(list);
			QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &enter);
			QDragMoveEvent move(at.toPoint(), Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &move);
			return true;
		}
		if (!mDragData) return false;
		if (step == QLatin1String("leave")) {
			QDragLeaveEvent leave;
			QCoreApplication::sendEvent(window, &leave);
		} else {
			QDropEvent drop(at, Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &drop);
		}
		mDragData.reset();
		return true;
	}

	// The key-pad tones the core played locally since the start, as "key:ms" in order.
	Q_INVOKABLE QStringList playedTones() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			QStringList tones;
			for (const auto &[key, ms] : kestrova::sim::playedTones(CoreModel::instance()->getCore()))
				tones << QString(QLatin1Char(key)) + QLatin1Char(':') + QString::number(ms);
			return tones;
		});
	}
	// The key-pad tones sent to the remote party of a call handed out by establishedCall, in order.
	Q_INVOKABLE QString sentTones(QObject *gui) const {
		auto call = qobject_cast<CallGui *>(gui);
		if (!call || !call->getCore()->getModel()) return QString();
		auto model = call->getCore()->getModel();
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [model] {
			return QString::fromStdString(kestrova::sim::sentDtmfs(model->getMonitor()));
		});
	}

	// The remote devices of a demo meeting with these parties, each sending video, as the views receive them:
	// handles owned by the QML engine. The meeting is scheduled by a default account and joined by a call.
	Q_INVOKABLE QVariantList conferenceDevices(const QStringList &parties) {
		kvtest::onSdk([] { kvtest::useDefaultAccount("sip:viewer@example.org"); });
		std::vector<std::string> invited;
		for (const auto &party : parties)
			invited.push_back(party.toStdString());
		auto meeting = kvtest::joinMeeting("Video", invited);
		auto devices = kvtest::onSdk([meeting, invited] {
			QList<QSharedPointer<ParticipantDeviceCore>> cores;
			if (!meeting.conference) return cores;
			for (const auto &party : invited)
				if (auto device = kvtest::deviceOf(meeting.conference, party)) {
					kestrova::sim::setDeviceStream(device, kestrova::StreamType::Video, true, kestrova::MediaDirection::SendRecv);
					cores << ParticipantDeviceCore::create(device, false);
				}
			return cores;
		});
		QVariantList handles;
		for (const auto &core : devices)
			handles << QVariant::fromValue(static_cast<QObject *>(new ParticipantDeviceGui(core)));
		return handles;
	}
	// "sip:viewer@example.org", registered, as the default account, with the conference servers of a service
	// that has meetings (an account without one turns the meetings off for the next cases).
	Q_INVOKABLE void useViewerAccount() const {
		kvtest::onSdk([] {
			auto account = kvtest::useDefaultAccount("sip:viewer@example.org");
			if (account->getParams()->getAudioVideoConferenceFactoryAddress()) return;
			auto params = account->getParams()->clone();
			params->setAudioVideoConferenceFactoryAddress(kestrova::Address::parse("sip:videoconference-factory@example.org"));
			account->setParams(params);
		});
	}
	// The call of a demo meeting with these parties (audio only), joined from a default account of another
	// domain than the demo service's, whose conferences would live by themselves: a handle owned by the QML
	// engine, whose conference lists this side's device first, then the parties'.
	Q_INVOKABLE QObject *meetingCall(const QString &subject, const QStringList &parties) {
		useViewerAccount();
		std::vector<std::string> invited;
		for (const auto &party : parties)
			invited.push_back(party.toStdString());
		auto meeting = kvtest::joinMeeting(subject.toStdString(), invited, false);
		if (!meeting.call) return nullptr;
		auto core = kvtest::onSdk([call = meeting.call] { return CallCore::create(call); });
		return new CallGui(core);
	}
	// Ends every call of the core and the accounts of these identities, and waits until the application's call
	// list is empty: what a case leaves behind, the next file's cases would find. False if calls remain.
	Q_INVOKABLE bool finishCalls(const QStringList &identities) const {
		kvtest::onSdk([identities] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &call : core->getCalls())
				call->terminate();
			for (const auto &identity : identities) {
				auto address = kestrova::Address::parse(identity.toStdString());
				for (const auto &account : core->getAccountList())
					if (account->getParams()->getIdentityAddress()->weakEqual(address)) core->removeAccount(account);
			}
		});
		auto *calls = App::instance()->getCalls();
		return QTest::qWaitFor([calls] { return !calls || calls->getCount() == 0; }, 10000);
	}
	// A call from the address that rings here, unanswered (IncomingReceived): a handle owned by the QML engine.
	Q_INVOKABLE QObject *incomingCall(const QString &from) const {
		return new CallGui(kvtest::onSdk([from] {
			return CallCore::create(kestrova::sim::receiveCall(CoreModel::instance()->getCore(), from.toStdString()));
		}));
	}
	// What the remote party of a call handed out above does: hangs up (End, then Released), or puts the call
	// on hold and takes it back. False without a call.
	Q_INVOKABLE bool remoteEndsCall(QObject *callGui) const {
		auto call = sdkCallOf(callGui);
		if (!call) return false;
		kvtest::onSdk([call] { kestrova::sim::endCall(CoreModel::instance()->getCore(), call, kestrova::Call::Status::Success); });
		return true;
	}
	Q_INVOKABLE bool pauseByRemote(QObject *callGui, bool paused) const {
		auto call = sdkCallOf(callGui);
		if (!call) return false;
		kvtest::onSdk([call, paused] { kestrova::sim::pauseByRemote(call, paused); });
		return true;
	}
	// A call-history entry of the default account with that party, as the views are given one: a meeting's when a
	// meeting address is given. A handle owned by the QML engine.
	Q_INVOKABLE QObject *historyEntry(const QString &remote, const QString &meetingUri, const QString &subject) const {
		auto entry = kvtest::onSdk([remote, meetingUri, subject] {
			kestrova::sim::CallLogSpec spec;
			spec.remote = (meetingUri.isEmpty() ? remote : meetingUri).toStdString();
			spec.startDate = std::time(nullptr) - 3600;
			spec.duration = 42;
			spec.conferenceUri = meetingUri.toStdString();
			spec.conferenceSubject = subject.toStdString();
			return CallHistoryCore::create(kestrova::sim::addCallLog(CoreModel::instance()->getCore(), spec));
		});
		return new CallHistoryGui(entry);
	}
	// The calls of the application's call list.
	Q_INVOKABLE int appCallCount() const {
		auto *calls = App::instance()->getCalls();
		return calls ? calls->getCount() : 0;
	}
	// A handle on a call core without a call: a call in the Idle state, as a view may be given one.
	Q_INVOKABLE QObject *idleCall() const {
		return new CallGui(kvtest::onSdk([] { return CallCore::create(nullptr); }));
	}
	// A call to the address placed from this side (audio only), as the views receive it; it rings unless the
	// party answers.
	Q_INVOKABLE QObject *outgoingCall(const QString &to) const {
		return new CallGui(kvtest::onSdk([to] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createCallParams(nullptr);
			params->enableVideo(false);
			return CallCore::create(core->inviteAddressWithParams(kestrova::Address::parse(to.toStdString()), params));
		}));
	}
	// A meeting on the conference server of the default account with these parties invited; its address
	// (empty when the server refused it). Joining it is a call to that address.
	Q_INVOKABLE QString scheduleMeeting(const QString &subject, const QStringList &parties) {
		auto scheduler = kvtest::onSdk([subject, parties] {
			auto info = kestrova::Factory::get()->createConferenceInfo();
			info->setSubject(subject.toStdString());
			std::list<std::shared_ptr<kestrova::ParticipantInfo>> infos;
			for (const auto &party : parties)
				infos.push_back(
				    kestrova::Factory::get()->createParticipantInfo(kestrova::Address::parse(party.toStdString())));
			info->setParticipantInfos(infos);
			auto scheduler = CoreModel::instance()->getCore()->createConferenceScheduler();
			scheduler->setInfo(info);
			return scheduler;
		});
		const bool ready = QTest::qWaitFor(
		    [scheduler] {
			    return kvtest::onSdk(
			        [scheduler] { return scheduler->getState() == kestrova::ConferenceScheduler::State::Ready; });
		    },
		    10000);
		if (!ready) return QString();
		return kvtest::onSdk(
		    [scheduler] { return QString::fromStdString(scheduler->getInfo()->getUri()->asStringUriOnly()); });
	}
	// What a party's device does in the conference of a call handed out above, as the service reports it.
	// Returns false when the call has no conference or the party no device there.
	Q_INVOKABLE bool setDeviceState(QObject *callGui, const QString &party, int state) {
		return onDevice(callGui, party,
		                [state](const std::shared_ptr<kestrova::Conference> &,
		                        const std::shared_ptr<kestrova::ParticipantDevice> &device) {
			                kestrova::sim::setDeviceState(device, kestrova::ParticipantDevice::State(state));
		                });
	}
	Q_INVOKABLE bool setDeviceMuted(QObject *callGui, const QString &party, bool muted) {
		return onDevice(callGui, party,
		                [muted](const auto &, const auto &device) { kestrova::sim::setDeviceMuted(device, muted); });
	}
	// Speaking makes a remote device the active speaker.
	Q_INVOKABLE bool setDeviceSpeaking(QObject *callGui, const QString &party, bool speaking) {
		return onDevice(callGui, party, [speaking](const auto &, const auto &device) {
			kestrova::sim::setDeviceSpeaking(device, speaking);
		});
	}
	Q_INVOKABLE bool setActiveSpeaker(QObject *callGui, const QString &party) {
		return onDevice(callGui, party, [](const auto &conference, const auto &device) {
			kestrova::sim::setActiveSpeaker(conference, device);
		});
	}
	Q_INVOKABLE bool setDeviceScreenSharing(QObject *callGui, const QString &party, bool sharing) {
		return onDevice(callGui, party, [sharing](const auto &, const auto &device) {
			kestrova::sim::setDeviceScreenSharing(device, sharing);
		});
	}
	Q_INVOKABLE bool setDeviceVideo(QObject *callGui, const QString &party, bool video) {
		return onDevice(callGui, party, [video](const auto &, const auto &device) {
			kestrova::sim::setDeviceStream(device, kestrova::StreamType::Video, video,
			                               video ? kestrova::MediaDirection::SendRecv
			                                     : kestrova::MediaDirection::Inactive);
		});
	}
	// One more party joins the conference of the call.
	Q_INVOKABLE bool joinParty(QObject *callGui, const QString &party) {
		auto conference = conferenceOf(callGui);
		if (!conference) return false;
		return kvtest::onSdk(
		    [conference, party] { return kestrova::sim::joinParticipant(conference, party.toStdString()) != nullptr; });
	}
	// The colour of the video pattern of a source with that label (see kestrova/sim.hh).
	Q_INVOKABLE QColor videoPatternColour(const QString &label) const {
		return QColor::fromRgb(QRgb(kestrova::sim::nativeWindowColour(label.toStdString())));
	}
	// The native video windows: made at all, how many are alive, how many times they drew.
	Q_INVOKABLE void setNativeWindowsAvailable(bool available) const {
		kestrova::sim::setNativeWindowsAvailable(available);
	}
	Q_INVOKABLE void setVideoFramesFlowing(bool flowing) const {
		kestrova::sim::setVideoFramesFlowing(flowing);
	}
	Q_INVOKABLE double nativeWindowRenderCount() const {
		return double(kestrova::sim::nativeWindowRenderCount());
	}
	Q_INVOKABLE double nativeWindowPatternCount() const {
		return double(kestrova::sim::nativeWindowPatternCount());
	}
	Q_INVOKABLE int nativeWindowCount() const {
		return int(kestrova::sim::nativeWindowCount());
	}
	Q_INVOKABLE bool previewEnabled() const {
		return invokeBlocking(App::getSdkThread()->getContextObject(),
		                      [] { return CoreModel::instance()->getCore()->videoPreviewEnabled(); });
	}
	// Whether the SDK draws the local preview into some window.
	Q_INVOKABLE bool previewDrawsVideo() const {
		return invokeBlocking(App::getSdkThread()->getContextObject(),
		                      [] { return CoreModel::instance()->getCore()->getNativePreviewWindowId() != nullptr; });
	}
	// Whether the SDK draws the call's video into some window.
	Q_INVOKABLE bool callDrawsVideo(QObject *callGui) const {
		auto *gui = qobject_cast<CallGui *>(callGui);
		auto model = gui && gui->getCore() ? gui->getCore()->getModel() : nullptr;
		if (!model) return false;
		return invokeBlocking(App::getSdkThread()->getContextObject(), [model] {
			auto call = model->getMonitor();
			return call && call->getNativeVideoWindowId() != nullptr;
		});
	}
	Q_INVOKABLE QString environment(const QString &name) const {
		return qEnvironmentVariable(name.toUtf8().constData());
	}
	Q_INVOKABLE int cameraRegistrySize() const {
		return CameraGui::registeredCount();
	}
	// A contact of the simulated service, as the views receive it: a handle owned by the QML engine.
	Q_INVOKABLE QObject *contact(const QString &name, const QString &address) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, name, address] {
			auto f = kestrova::sim::createFriend(name.toStdString(), address.toStdString());
			mContacts[address] = f;
			return FriendCore::create(f, true, 0);
		});
		return new FriendGui(core);
	}
	// The contact's subscription reports it online with this note in the current locale's language (no note
	// when empty); the views hear of it as the program does.
	Q_INVOKABLE void receivePresenceNote(const QString &address, const QString &note) {
		const std::string lang = QLocale().name().left(2).toStdString();
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, address, note, lang] {
			std::vector<std::pair<std::string, std::string>> notes;
			if (!note.isEmpty()) notes.emplace_back(lang, note.toStdString());
			kestrova::sim::receiveFriendPresence(CoreModel::instance()->getCore(), mContacts.value(address),
			                                     kestrova::PresenceBasicStatus::Open, notes);
			return true;
		});
	}
	// An account of the simulated service that is not in the core's list (the other views' lists stay as they
	// are), with that many missed calls and unread messages, as the views get one: a handle the QML engine owns.
	// Its core reads the counters at its next refresh (lRefreshNotifications).
	Q_INVOKABLE QObject *accountWithCounters(const QString &identity, int missedCalls, int unreadMessages) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [identity] {
			auto sdk = CoreModel::instance()->getCore();
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse(identity.toStdString()));
			params->enableRegister(false);
			return AccountCore::create(sdk->createAccount(params));
		});
		auto gui = new AccountGui(core);
		setAccountCounters(gui, missedCalls, unreadMessages);
		return gui;
	}
	// The account's counters on the service side from now on: its conversations are read and a new one holds
	// that many unread messages. Its core learns them at its next refresh.
	Q_INVOKABLE void setAccountCounters(QObject *gui, int missedCalls, int unreadMessages) {
		auto account = qobject_cast<AccountGui *>(gui);
		if (!account || !account->getCore()->getModel()) return;
		auto model = account->getCore()->getModel();
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, model, missedCalls, unreadMessages] {
			auto sdk = CoreModel::instance()->getCore();
			auto found = model->getAccount();
			for (const auto &room : found->getChatRooms())
				room->markAsRead();
			auto room = kestrova::sim::createChatRoom(sdk, "sip:counter@example.org");
			kestrova::sim::setChatRoomLocalAddress(room, found->getParams()->getIdentityAddress()->asStringUriOnly());
			for (int i = 0; i < unreadMessages; ++i)
				kestrova::sim::createChatMessage(room, "unread", false);
			mRooms.push_back(room); // the core holds its rooms weakly
			kestrova::sim::setMissedCallsCount(found, missedCalls);
		});
	}
	// An account of the core's list (added once) that publishes its presence, registered, and the default one
	// when asked; the views' account lists hear of it as the program's do.
	Q_INVOKABLE void addAccount(const QString &identity, const QString &displayName, bool makeDefault) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, displayName, makeDefault] {
			auto sdk = CoreModel::instance()->getCore();
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &existing : sdk->getAccountList())
				if (existing->getParams()->getIdentityAddress()->weakEqual(address)) {
					if (makeDefault) sdk->setDefaultAccount(existing);
					return true;
				}
			address->setDisplayName(displayName.toStdString());
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(address);
			params->setConferenceFactoryAddress(kestrova::Address::parse("sip:conference-factory@" + address->getDomain()));
			params->enablePublish(true);
			auto account = sdk->createAccount(params);
			sdk->addAccount(account);
			if (makeDefault) sdk->setDefaultAccount(account);
			kestrova::sim::setRegistrationState(account, kestrova::RegistrationState::Ok);
			return true;
		});
	}
	// The registrar reports this state of the account of that identity (2 Ok, 4 Failed, ...).
	Q_INVOKABLE void setRegistrationState(const QString &identity, int state) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, state] {
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &account : CoreModel::instance()->getCore()->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address))
					kestrova::sim::setRegistrationState(account, kestrova::RegistrationState(state));
			return true;
		});
	}
	// The identity of the core's default account, as the service knows it ("" without one).
	Q_INVOKABLE QString defaultAccountIdentity() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			return account ? QString::fromStdString(account->getParams()->getIdentityAddress()->asStringUriOnly())
			               : QString();
		});
	}
	// What the core publishes: {activity (its type, -1 for none), description, note (first note, any language)}.
	Q_INVOKABLE QVariantMap publishedPresence() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			QVariantMap result{{"activity", -1}, {"description", QString()}, {"note", QString()}};
			auto model = CoreModel::instance()->getCore()->getPresenceModel();
			if (!model) return result;
			if (auto activity = model->getActivity()) {
				result["activity"] = int(activity->getType());
				result["description"] = QString::fromStdString(activity->getDescription());
			}
			if (auto note = model->getNote("")) result["note"] = QString::fromStdString(note->getContent());
			return result;
		});
	}
	// The account of that identity leaves the core's list.
	Q_INVOKABLE void removeAccount(const QString &identity) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity] {
			auto sdk = CoreModel::instance()->getCore();
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &account : sdk->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address)) sdk->removeAccount(account);
			return true;
		});
	}

	// Drops the conversations made for counters, on the SDK thread that they belong to.
	Q_INVOKABLE void forgetCounters() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] { mRooms.clear(); });
	}

	// From now on the program writes its log files as it does when the user turned them on, and every message
	// is kept for logsContain.
	Q_INVOKABLE void captureLogs() {
		invokeBlocking(App::getSdkThread()->getContextObject(),
		               [] { CoreModel::instance()->getLogger()->enable(true); });
		std::lock_guard locker(gLogMutex);
		gLogLines.clear();
		// Another capture of the run may have put its own handler back in the meantime.
		const QtMessageHandler previous = qInstallMessageHandler(&captureMessage);
		if (previous != &captureMessage) gRunnerHandler = previous;
	}
	// Whether a message since captureLogs, or any log file of the program, contains the text.
	Q_INVOKABLE bool logsContain(const QString &text) const {
		{
			std::lock_guard locker(gLogMutex);
			for (const auto &line : gLogLines)
				if (line.contains(text)) return true;
		}
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		const QByteArray needle = text.toUtf8();
		for (const auto &info : QDir(folder).entryInfoList(QDir::Files)) {
			QFile file(info.filePath());
			if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) return true;
		}
		return false;
	}
	// Logging rules as QT_LOGGING_RULES gives them ("*=true": every category at every level); "" drops them.
	Q_INVOKABLE void setLoggingRules(const QString &rules) const {
		QLoggingCategory::setFilterRules(rules);
	}
	// What a paste inserts from now on.
	Q_INVOKABLE QString clipboardText() const {
		return QGuiApplication::clipboard()->text();
	}
	Q_INVOKABLE void setClipboardText(const QString &text) const {
		QGuiApplication::clipboard()->setText(text);
	}
	// The number of log files the program wrote.
	Q_INVOKABLE int logFileCount() const {
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		return int(QDir(folder).entryInfoList(QDir::Files).size());
	}

	// The dial plans the service gives from now on, in this order: maps of "country", "iso", "code" and "flag";
	// an empty list brings the built-in table back.
	Q_INVOKABLE void setDialPlans(const QVariantList &rows) const {
		std::list<std::shared_ptr<kestrova::DialPlan>> plans;
		for (const auto &value : rows) {
			const QVariantMap row = value.toMap();
			plans.push_back(std::make_shared<kestrova::DialPlan>(
			    row.value("country").toString().toStdString(), row.value("iso").toString().toStdString(),
			    row.value("code").toString().toStdString(), row.value("flag").toString().toStdString(), 10, "00"));
		}
		kestrova::sim::setDialPlans(std::move(plans));
	}
	// The video codecs the media engine offers, from the core's next look for plug-ins (each codec list build);
	// an empty list brings the built-in one back.
	Q_INVOKABLE void setVideoCodecs(const QStringList &mimeTypes) const {
		std::vector<kestrova::sim::CodecSpec> codecs;
		for (const QString &mimeType : mimeTypes)
			codecs.push_back({mimeType.toStdString(), 90000, "", "", true});
		kestrova::sim::setVideoCodecs(codecs);
	}
	// Whether the build knows the digest of the H.264 codec archive, from the codec list's next build on; at
	// start it knows none, as a build configured without KV_OPENH264_SHA256.
	Q_INVOKABLE void setCodecDigestKnown(bool known) const {
		kvtest::setCodecDigest(known ? kvtest::KnownCodecDigest : QString());
	}
	// The objects under parent (its QObject children, at any depth) that have this property: popups, which are no
	// items, among them.
	Q_INVOKABLE QVariantList objectsWithProperty(QObject *parent, const QString &property) const {
		QVariantList found;
		if (!parent) return found;
		for (QObject *child : parent->findChildren<QObject *>())
			if (child->metaObject()->indexOfProperty(property.toUtf8().constData()) >= 0)
				found << QVariant::fromValue(child);
		return found;
	}
	// The SDK thread is busy for this long from now on: what a view asks of it is answered that much later.
	Q_INVOKABLE void holdSdkThread(int ms) const {
		QMetaObject::invokeMethod(App::getSdkThread()->getContextObject(), [ms] { QThread::msleep(ulong(ms)); });
	}
	// Returns once the SDK thread has run everything asked of it before.
	Q_INVOKABLE void waitForSdkThread() const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [] {});
	}
	Q_INVOKABLE int cameraSdkWaitMs() const {
		return CameraGui::SdkWaitMs;
	}

	// The registrar of the domain knows this user with this password.
	Q_INVOKABLE void setRegistrarAccount(const QString &domain, const QString &username, const QString &password) const {
		kestrova::sim::setRegistrarAccount(domain.toStdString(), username.toStdString(), password.toStdString());
	}
	// The core's accounts of a domain as the service was told them: identity, display name, registrar address and
	// its transport (the SDK's numbers), outbound routes, and the user id of their credentials; of the password
	// only whether it is the given one.
	Q_INVOKABLE QVariantList sdkAccounts(const QString &domain, const QString &password) const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [domain, password] {
			QVariantList found;
			for (const auto &account : CoreModel::instance()->getCore()->getAccountList()) {
				auto params = account->getParams();
				auto identity = params ? params->getIdentityAddress() : nullptr;
				if (!identity || QString::fromStdString(identity->getDomain()) != domain) continue;
				QVariantMap row;
				row["identity"] = QString::fromStdString(identity->asStringUriOnly());
				row["displayName"] = QString::fromStdString(identity->getDisplayName());
				auto server = params->getServerAddress();
				row["server"] = server ? QString::fromStdString(server->asStringUriOnly()) : QString();
				row["transport"] = server ? int(server->getTransport()) : -1;
				QStringList routes;
				for (const auto &route : params->getRoutesAddresses())
					routes << QString::fromStdString(route->asStringUriOnly());
				row["routes"] = routes;
				auto auth = account->findAuthInfo();
				row["userid"] = auth ? QString::fromStdString(auth->getUserid()) : QString();
				row["passwordMatches"] = auth && QString::fromStdString(auth->getPassword()) == password;
				found << row;
			}
			return found;
		});
	}
	// Removes the core's accounts of the domain and their credentials.
	Q_INVOKABLE void removeSdkAccounts(const QString &domain) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [domain] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &account : core->getAccountList()) {
				auto params = account->getParams();
				auto identity = params ? params->getIdentityAddress() : nullptr;
				if (!identity || QString::fromStdString(identity->getDomain()) != domain) continue;
				if (auto auth = account->findAuthInfo()) core->removeAuthInfo(auth);
				core->removeAccount(account);
			}
			return true;
		});
	}

	// The last ratio the views handed to the application.
	Q_INVOKABLE double screenRatio() const {
		return App::instance()->getScreenRatio();
	}

	// Where a test writes its pictures: build/screenshots/<test>/<name>.png.
	Q_INVOKABLE QString screenshotPath(const QString &test, const QString &name) const {
		const QString folder = QStringLiteral(KV_SCREENSHOT_DIR "/") + test;
		QDir().mkpath(folder);
		return folder + QLatin1Char('/') + name + QStringLiteral(".png");
	}
	// Where the X server has the window: "client", its own area, and "frame", the outermost window that holds it
	// (a window manager's frame, title bar included; the window itself without a manager), in screen
	// coordinates. Empty on another platform than xcb.
	Q_INVOKABLE QVariantMap windowOnScreen(QObject *window) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		auto x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
		if (!quick || !x11 || !quick->handle()) return {};
		xcb_connection_t *connection = x11->connection();
		const auto geometryOf = [connection](xcb_window_t id, xcb_window_t root) {
			auto geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
			auto at = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
			                                          nullptr);
			const QRect rect =
			    geometry && at ? QRect(at->dst_x, at->dst_y, geometry->width, geometry->height) : QRect();
			free(geometry);
			free(at);
			return rect;
		};
		xcb_window_t id = xcb_window_t(quick->winId());
		xcb_window_t root = XCB_WINDOW_NONE;
		xcb_window_t outermost = id;
		for (xcb_window_t current = id; current != XCB_WINDOW_NONE;) {
			auto tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
			if (!tree) break;
			root = tree->root;
			const xcb_window_t parent = tree->parent;
			free(tree);
			if (parent == root || parent == XCB_WINDOW_NONE) {
				outermost = current;
				break;
			}
			current = parent;
		}
		if (root == XCB_WINDOW_NONE) return {};
		return {{QStringLiteral("client"), geometryOf(id, root)},
		        {QStringLiteral("frame"), geometryOf(outermost, root)}};
	}
	// The window manager of the run ("" without one).
	Q_INVOKABLE QString windowManager() const {
		return gWindowManager;
	}
	// A picture of the whole screen as shown, saved to that path.
	Q_INVOKABLE QImage grabScreen(const QString &path) const {
		QScreen *screen = QGuiApplication::primaryScreen();
		const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
		if (!path.isEmpty()) image.save(path);
		return image;
	}
	// A pixel of a grabbed picture (ItemGrabResult.image), in the picture's own pixels.
	// The window as drawn, popups included, saved to that path.
	Q_INVOKABLE QImage grabWindow(QObject *window, const QString &path) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		if (!quick) return {};
		const QImage image = quick->grabWindow();
		if (!path.isEmpty()) image.save(path);
		return image;
	}
	Q_INVOKABLE QColor pixel(const QImage &image, int x, int y) const {
		return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
	}
	Q_INVOKABLE QSize imageSize(const QImage &image) const {
		return image.size();
	}

	// The messages logged from now on, and how many of a type contain a text (0: debug, 1: warning, ...).
	Q_INVOKABLE void captureMessages() {
		mCapture.reset();
		mCapture = std::make_unique<kvtest::MessageCapture>();
	}
	Q_INVOKABLE int capturedCount(int type, const QString &text) const {
		return mCapture ? mCapture->countContaining(QtMsgType(type), text) : 0;
	}
	Q_INVOKABLE void stopCapture() {
		mCapture.reset();
	}

	// A web server on the loopback interface that counts the connections it gets and answers each with 404, or
	// with a picture of one pixel for a path under "/quiet/": where a view must load nothing from outside, the
	// count stays 0. Returns its port (0: none).
	Q_INVOKABLE int startHttpListener() {
		if (!mHttp) {
			mHttp = std::make_unique<QTcpServer>();
			QObject::connect(mHttp.get(), &QTcpServer::newConnection, mHttp.get(), [this] {
				while (auto socket = mHttp->nextPendingConnection()) {
					++mHttpConnections;
					QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
						// "GET /path HTTP/1.1": the path asked.
						const QList<QByteArray> request = socket->readAll().split(' ');
						const QByteArray path = request.size() > 1 ? request.at(1) : QByteArray();
						if (!path.isEmpty()) mHttpPaths << QString::fromLatin1(path);
						// A picture under /quiet/ (a reference that loads without a warning), else nothing. A
						// picture is cached: a test that counts fetches of the same address asks for nothing.
						if (path.startsWith("/quiet/")) {
							QByteArray png;
							QBuffer buffer(&png);
							buffer.open(QIODevice::WriteOnly);
							QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
							socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
							              QByteArray::number(png.size()) + "\r\nConnection: close\r\n\r\n" + png);
						} else {
							socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
						}
						socket->disconnectFromHost();
					});
					QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
				}
			});
			if (!mHttp->listen(QHostAddress::LocalHost)) return 0;
		}
		mHttpConnections = 0;
		mHttpPaths.clear();
		return mHttp->serverPort();
	}
	Q_INVOKABLE int httpConnectionCount() const {
		return mHttpConnections;
	}
	// The paths asked of it, in the order their requests arrived.
	Q_INVOKABLE QStringList httpPaths() const {
		return mHttpPaths;
	}

	// From now on every address the views open with the desktop's handler is recorded instead of opened, for the
	// schemes that a link may carry (web, mail, files, scripts).
	Q_INVOKABLE void recordOpenedUrls() {
		mOpenedUrls.clear();
		for (const char *scheme : {"http", "https", "mailto", "file", "javascript"})
			QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "recordUrl");
	}
	// A picture of the whole window as shown, popups and toasts included; false when none could be saved.
	Q_INVOKABLE bool saveWindow(QObject *window, const QString &path) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		return quick && quick->grabWindow().save(path);
	}
	// The main window the application opened once its core had started (null before): the information popups
	// that name no window of their own go to its toasts.
	Q_INVOKABLE QObject *appMainWindow() const {
		return App::instance()->getMainWindow();
	}
	// The calls window the application opened for its calls (null while there is none).
	Q_INVOKABLE QObject *appCallsWindow() const {
		return App::instance()->getCallsWindow();
	}
	// The window that holds the keyboard focus of the application (QGuiApplication::focusWindow), or null.
	Q_INVOKABLE QObject *focusWindow() const {
		return QGuiApplication::focusWindow();
	}
	// The account service of a registration by phone: a validation page on the account site, "not validated
	// yet" until validateRegistration, then the account sipAddress and its code sent by SMS; the first code
	// check is refused ("Wrong code"), the next ones succeed. What the service was asked is in accountRequests.
	Q_INVOKABLE void scriptPhoneRegistration(const QString &sipAddress) const {
		using Type = kestrova::AccountManagerServicesRequest::Type;
		kestrova::sim::AccountManagerAnswer notYet;
		notYet.kind = kestrova::sim::AccountManagerAnswer::Kind::Error;
		notYet.statusCode = 400;
		notYet.errorMessage = "Not validated yet";
		scriptAnswer(Type::AccountCreationRequestToken, "https://" KV_ACCOUNT_SITE_HOST "/validate/rt-view");
		scriptAnswer(Type::AccountCreationTokenFromAccountCreationRequestToken, notYet);
		scriptAnswer(Type::CreateAccountUsingToken, sipAddress.toStdString());
		scriptAnswer(Type::SendPhoneNumberLinkingCodeBySms, "");
		kestrova::sim::AccountManagerAnswer wrongCode = notYet;
		wrongCode.errorMessage = "Wrong code";
		scriptAnswer(Type::LinkPhoneNumberUsingCode, wrongCode);
		scriptAnswer(Type::LinkPhoneNumberUsingCode, "");
	}
	// The user validated in the browser: the next check gives the creation token, and the service will know the
	// account with this password once created.
	Q_INVOKABLE void validateRegistration(const QString &username, const QString &password) const {
		scriptAnswer(kestrova::AccountManagerServicesRequest::Type::AccountCreationTokenFromAccountCreationRequestToken,
		             "ct-view");
		kestrova::sim::setRegistrarAccount(KV_SERVICE_DOMAIN, username.toStdString(), password.toStdString());
	}
	// The arguments of every request of that type the account service got, oldest first.
	Q_INVOKABLE QVariantList accountRequests(int type) const {
		const auto requests = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return kestrova::sim::submittedAccountManagerRequests(CoreModel::instance()->getCore());
		});
		QVariantList found;
		for (const auto &request : requests) {
			if (int(request.type) != type) continue;
			QStringList arguments;
			for (const auto &argument : request.arguments)
				arguments << QString::fromStdString(argument);
			found << arguments;
		}
		return found;
	}
	Q_INVOKABLE QStringList openedUrls() const {
		return mOpenedUrls;
	}

private:
	// The SDK's conference of a call handed out by meetingCall (or any call core's), null without one.
	static std::shared_ptr<kestrova::Call> sdkCallOf(QObject *callGui) {
		auto *gui = qobject_cast<CallGui *>(callGui);
		auto model = gui && gui->getCore() ? gui->getCore()->getModel() : nullptr;
		if (!model) return nullptr;
		return kvtest::onSdk([model] { return model->getMonitor(); });
	}
	static std::shared_ptr<kestrova::Conference> conferenceOf(QObject *callGui) {
		auto *gui = qobject_cast<CallGui *>(callGui);
		auto model = gui && gui->getCore() ? gui->getCore()->getModel() : nullptr;
		if (!model) return nullptr;
		return kvtest::onSdk([model] { return model->getMonitor()->getConference(); });
	}
	// Runs act(conference, device) on the SDK thread for the party's device in the call's conference.
	template <class Act>
	static bool onDevice(QObject *callGui, const QString &party, Act act) {
		auto conference = conferenceOf(callGui);
		if (!conference) return false;
		return kvtest::onSdk([conference, party, act] {
			auto device = kvtest::deviceOf(conference, party.toStdString());
			if (!device) return false;
			act(conference, device);
			return true;
		});
	}
	static void scriptAnswer(kestrova::AccountManagerServicesRequest::Type type, const std::string &data) {
		kestrova::sim::AccountManagerAnswer answer;
		answer.data = data;
		scriptAnswer(type, answer);
	}
	static void scriptAnswer(kestrova::AccountManagerServicesRequest::Type type,
	                         const kestrova::sim::AccountManagerAnswer &answer) {
		invokeBlocking(App::getSdkThread()->getContextObject(), [type, answer] {
			kestrova::sim::scriptAccountManager(CoreModel::instance()->getCore(), type, answer);
		});
	}

public slots:
	void recordUrl(const QUrl &url) {
		mOpenedUrls << url.toString();
	}

private:
	QStringList mOpenedUrls;
	// SDK thread only.
	QHash<QString, std::shared_ptr<kestrova::Friend>> mContacts;
	std::unique_ptr<QMimeData> mDragData;
	std::unique_ptr<kvtest::MessageCapture> mCapture;
	std::vector<std::shared_ptr<kestrova::ChatRoom>> mRooms; // touched on the SDK thread only
	std::unique_ptr<QTcpServer> mHttp;
	int mHttpConnections = 0;
	QStringList mHttpPaths;
};

class ViewTestSetup : public QObject {
	Q_OBJECT
public slots:
	void qmlEngineAvailable(QQmlEngine *engine) {
		kvtest::startQmlWarningGuard();
		engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
		engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &mHelper);
		App::setViewContext(engine->rootContext()); // the names the program's engine gives its views
		// The icons of the views ("image://internal/..."); the engine owns it.
		engine->addImageProvider(ImageProvider::ProviderId, new ImageProvider());
	}

	// Before the application goes: what the helper keeps of the SDK thread goes with it.
	void finish() {
		mHelper.forgetCounters();
	}

private:
	ViewTestHelper mHelper;
};

int main(int argc, char **argv) {
	kvtest::printStackOnCrash();
	// "-xvfb WIDTHxHEIGHT" is ours; the rest goes to Qt Quick Test.
	for (int i = 1; i + 1 < argc; ++i) {
		if (qstrcmp(argv[i], "-xvfb") != 0) continue;
		QString error;
		if (!kvtest::startXvfb(argv[i + 1], &error)) {
			qCritical("No X server: %s", qPrintable(error));
			return 2;
		}
		for (int j = i; j + 2 <= argc; ++j)
			argv[j] = argv[j + 2];
		argc -= 2;
		break;
	}
	// "-wm PROGRAM" (with -xvfb): a window manager on that server, started in the private home.
	QByteArray windowManager;
	for (int i = 1; i + 1 < argc; ++i) {
		if (qstrcmp(argv[i], "-wm") != 0) continue;
		windowManager = argv[i + 1];
		gWindowManager = QString::fromLocal8Bit(windowManager);
		for (int j = i; j + 2 <= argc; ++j)
			argv[j] = argv[j + 2];
		argc -= 2;
		break;
	}
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	qputenv("KV_SINGLE_INSTANCE_KEY", "kvview-" + QByteArray::number(QCoreApplication::applicationPid()));
	QTemporaryDir home;
	kvtest::useHome(home.path());
	if (!windowManager.isEmpty()) {
		QString error;
		if (!kvtest::startWindowManager(windowManager, &error)) {
			qCritical("No window manager: %s", qPrintable(error));
			return 2;
		}
	}
	int appArgc = 1;
	char *appArgv[] = {argv[0], nullptr};
	auto app = new App(appArgc, appArgv);
	app->initCore();
	app->initCppInterfaces();
	// The settings mirror reaches the application with the first turn of the event loop.
	if (!QTest::qWaitFor([app] { return app->getSettings() != nullptr; }, 10000)) return 2;
	ViewTestSetup setup;
	const int result = quick_test_main_with_setup(argc, argv, "views", QUICK_TEST_SOURCE_DIR, &setup);
	setup.finish();
	app->clean();
	keepLoadedLibraries();
	delete app;
	return result;
}

#include "ViewTestMain.moc"
