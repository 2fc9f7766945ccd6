// Calls of the simulated service as the views receive them (context property `callHelper`): calls that ring,
// flow or wait, meetings and what their parties' devices do, the key-pad tones, call-history entries, and the
// clean-up that leaves a file's cases no call of theirs; the default account's call logs, each change returning
// once the application's shared history list shows it.
#pragma once

#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <ctime>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/conference.hh>
#include <kestrova/conference_scheduler.hh>
#include <kestrova/core.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <string>
#include <vector>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/call-history/CallHistoryCore.hpp"
#include "core/call-history/CallHistoryGui.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/thread/Thread.hpp"

class CallTestHelper : public QObject {
	Q_OBJECT
public:
	// A call from the address whose media flow, as the views receive it: a handle owned by the QML engine.
	Q_INVOKABLE QObject *establishedCall(const QString &from) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [from] {
			auto sdk = CoreModel::instance()->getCore();
			auto call = kestrova::sim::receiveCall(sdk, from.toStdString());
			kestrova::sim::answerCall(sdk, call);
			// Under way for a second: started (a whole second long) from the start.
			kestrova::sim::backdateConnection(sdk, call, std::chrono::seconds(1));
			return CallCore::create(call);
		});
		return new CallGui(core);
	}

	// Another handle on the same call. A handle that a case gives the program's window becomes the program engine's
	// too, which deletes it once the window has let it go, whatever the case still holds: the window is given one
	// of its own, and the case keeps using its own.
	Q_INVOKABLE QObject *handleOf(QObject *callGui) const {
		auto call = qobject_cast<CallGui *>(callGui);
		return call ? new CallGui(call->getSharedCore()) : nullptr;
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
		return kvtest::runOn(App::getSdkThread()->getContextObject(),
		                     [model] { return QString::fromStdString(kestrova::sim::sentDtmfs(model->getMonitor())); });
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
					kestrova::sim::setDeviceStream(device, kestrova::StreamType::Video, true,
					                               kestrova::MediaDirection::SendRecv);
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
			params->setAudioVideoConferenceFactoryAddress(
			    kestrova::Address::parse("sip:videoconference-factory@example.org"));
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

	// The call of a meeting of the demo service itself (scheduled by an account of its domain, so that its parties
	// speak, switch their camera, mute and share a screen in turn) with these parties, audio only: a handle owned
	// by the QML engine. The account ("sip:visitor@" the demo domain) is the default one from then on.
	Q_INVOKABLE QObject *demoMeetingCall(const QString &subject, const QStringList &parties) {
		kvtest::onSdk([] {
			const std::string domain = KV_SERVICE_DOMAIN;
			auto account = kvtest::useDefaultAccount("sip:visitor@" + domain);
			auto params = account->getParams()->clone();
			params->setAudioVideoConferenceFactoryAddress(
			    kestrova::Address::parse("sip:videoconference-factory@" + domain));
			account->setParams(params);
		});
		std::vector<std::string> invited;
		for (const auto &party : parties)
			invited.push_back(party.toStdString());
		auto meeting = kvtest::joinMeeting(subject.toStdString(), invited, false);
		if (!meeting.call) return nullptr;
		return new CallGui(kvtest::onSdk([call = meeting.call] { return CallCore::create(call); }));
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

	// Waits for the reload of the application's call list that holds a call from the party. The list reloads itself,
	// with cores of its own and the service's current call, once its first call has started; only from then on does
	// it follow each call as it comes. Call it right after that first call is made, before events are processed
	// (the reload comes later). False after 10 s.
	Q_INVOKABLE bool waitCallListReload(const QString &party) const {
		auto *calls = App::instance()->getCalls();
		if (!calls) return false;
		bool reloaded = false;
		const auto connection = connect(calls, &QAbstractItemModel::modelReset, this, [calls, party, &reloaded] {
			for (const auto &call : calls->getSharedList<CallCore>())
				if (call && call->getRemoteAddress() == party) reloaded = true;
		});
		const bool done = QTest::qWaitFor([&reloaded] { return reloaded; }, 10000);
		disconnect(connection);
		return done;
	}

	// A call from the address that rings here, unanswered (IncomingReceived): a handle owned by the QML engine.
	Q_INVOKABLE QObject *incomingCall(const QString &from) const {
		return new CallGui(kvtest::onSdk([from] {
			return CallCore::create(kestrova::sim::receiveCall(CoreModel::instance()->getCore(), from.toStdString()));
		}));
	}

	// A call from the address that rang here and was not answered: a missed call of the default account.
	Q_INVOKABLE void missCall(const QString &from) const {
		kvtest::onSdk([from] {
			auto core = CoreModel::instance()->getCore();
			auto call = kestrova::sim::receiveCall(core, from.toStdString());
			kestrova::sim::endCall(core, call, kestrova::Call::Status::Missed);
		});
	}

	// What the remote party of a call handed out above does: hangs up (End, then Released), or puts the call
	// on hold and takes it back. False without a call.
	Q_INVOKABLE bool remoteEndsCall(QObject *callGui) const {
		auto call = sdkCallOf(callGui);
		if (!call) return false;
		kvtest::onSdk([call] {
			kestrova::sim::endCall(CoreModel::instance()->getCore(), call, kestrova::Call::Status::Success);
		});
		return true;
	}

	Q_INVOKABLE bool pauseByRemote(QObject *callGui, bool paused) const {
		auto call = sdkCallOf(callGui);
		if (!call) return false;
		kvtest::onSdk([call, paused] { kestrova::sim::pauseByRemote(call, paused); });
		return true;
	}

	// The remote party of a call handed out above turns its camera on (its new offer sends video both ways) or off
	// (it receives only): UpdatedByRemote, then StreamsRunning, as its program changes the call over the network.
	// False without a call.
	Q_INVOKABLE bool remoteCamera(QObject *callGui, bool on) const {
		return onCall(callGui, [on](const auto &call) {
			auto remote = std::make_shared<kestrova::CallParams>();
			remote->enableVideo(true);
			remote->setVideoDirection(on ? kestrova::MediaDirection::SendRecv : kestrova::MediaDirection::RecvOnly);
			kestrova::sim::updateByRemote(call, remote);
		});
	}
	// The video the remote party of a call handed out above takes part in, as a KestrovaEnums.MediaDirection
	// value seen from its side (0, Inactive, without video); -1 without a call.
	Q_INVOKABLE int remoteVideoDirection(QObject *callGui) const {
		auto call = sdkCallOf(callGui);
		if (!call) return -1;
		return kvtest::onSdk([call] {
			auto remote = call->getRemoteParams();
			return remote && remote->videoEnabled() ? int(remote->getVideoDirection()) : 0;
		});
	}

	// What the SDK call of a handle was placed or accepted with: {"mic": bool, "video": bool, "camera": bool}, and
	// whether its microphone (its conference's, in one) and its speaker are muted now ("muted", "speakerMuted");
	// empty without a call.
	Q_INVOKABLE QVariantMap callParams(QObject *callGui) const {
		auto call = sdkCallOf(callGui);
		if (!call) return {};
		return kvtest::onSdk([call] {
			QVariantMap result;
			if (auto params = call->getParams()) {
				result[QStringLiteral("mic")] = params->micEnabled();
				result[QStringLiteral("video")] = params->videoEnabled();
				result[QStringLiteral("camera")] = params->cameraEnabled();
			}
			auto conference = call->getConference();
			result[QStringLiteral("muted")] =
			    conference ? conference->getMicrophoneMuted() : call->getMicrophoneMuted();
			result[QStringLiteral("speakerMuted")] = call->getSpeakerMuted();
			return result;
		});
	}

	// What the core offers its calls from now on (a KestrovaEnums.MediaEncryption value), written where the
	// configuration keeps it ("rtp", "media_encryption"): the demo parties answer with the same.
	Q_INVOKABLE void setMediaEncryption(int encryption) const {
		kvtest::onSdk([encryption] {
			CoreModel::instance()->getCore()->setMediaEncryption(kestrova::MediaEncryption(encryption));
		});
	}
	// The code the remote party of a ZRTP call reads out (one of those offered); empty without one.
	Q_INVOKABLE QString remoteToken(QObject *callGui) const {
		auto call = sdkCallOf(callGui);
		if (!call) return QString();
		return kvtest::onSdk([call] { return QString::fromStdString(kestrova::sim::remoteAuthenticationToken(call)); });
	}
	// The call's ZRTP codes from now on (this side's, the remote party's, those offered); the call reports its
	// encryption anew.
	Q_INVOKABLE bool setTokens(QObject *callGui, const QString &local, const QString &remote,
	                           const QStringList &offered) const {
		std::list<std::string> codes;
		for (const auto &code : offered)
			codes.push_back(code.toStdString());
		return onCall(callGui, [local = local.toStdString(), remote = remote.toStdString(), codes](const auto &call) {
			kestrova::sim::setAuthenticationTokens(call, local, remote, codes);
		});
	}
	// The remote party's ZRTP cache stops matching (or matches again); the call reports its encryption anew.
	Q_INVOKABLE bool setZrtpMismatch(QObject *callGui, bool mismatch) const {
		return onCall(callGui, [mismatch](const auto &call) { kestrova::sim::setZrtpCacheMismatch(call, mismatch); });
	}
	// The call's quality from now on (0 to 5).
	Q_INVOKABLE bool setQuality(QObject *callGui, double quality) const {
		return onCall(callGui, [quality](const auto &call) { kestrova::sim::setCallQuality(call, float(quality)); });
	}
	Q_INVOKABLE bool setRemoteRecording(QObject *callGui, bool recording) const {
		return onCall(callGui,
		              [recording](const auto &call) { kestrova::sim::setRemoteRecording(call, recording); });
	}
	// The audio stream's figures from now on, reported at once and then every second.
	Q_INVOKABLE bool setAudioStats(QObject *callGui, double up, double down, double senderLoss, double receiverLoss,
	                               double jitterMs) const {
		return onCall(callGui, [=](const auto &call) {
			kestrova::CallStats::Values values;
			values.type = kestrova::StreamType::Audio;
			values.uploadBandwidth = float(up);
			values.downloadBandwidth = float(down);
			values.senderLossRate = float(senderLoss);
			values.receiverLossRate = float(receiverLoss);
			values.jitterBufferSizeMs = float(jitterMs);
			kestrova::sim::setCallStats(call, values);
		});
	}

	// A call-history entry of the default account with that party, as the views are given one: a meeting's when a
	// meeting address is given (a meeting the core knows, at that address). A handle owned by the QML engine.
	Q_INVOKABLE QObject *historyEntry(const QString &remote, const QString &meetingUri, const QString &subject) const {
		auto entry = kvtest::onSdk([remote, meetingUri, subject] {
			auto core = CoreModel::instance()->getCore();
			if (auto uri = kestrova::Address::parse(meetingUri.toStdString());
			    uri && !core->findConferenceInformationFromUri(uri))
				kestrova::sim::addConferenceInfo(core, meetingUri.toStdString(), subject.toStdString());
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

	// The demo parties' pace for calls in percent of their own (the test main sets a short one); returns the pace
	// it replaces, for the case to put back.
	Q_INVOKABLE int setCallPace(int percent) const {
		const int previous = kestrova::sim::demoTimeScale(kestrova::sim::DemoActivity::Calls);
		kestrova::sim::setDemoTimeScale(kestrova::sim::DemoActivity::Calls, percent);
		return previous;
	}
	// The demo meetings' parties hold still (who speaks, shares, shows a camera) while held.
	Q_INVOKABLE void holdDemoMeetings(bool held) const {
		kestrova::sim::holdDemoConferences(held);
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

	// The conference's server makes the party (this side's identity too) an administrator, or no longer.
	Q_INVOKABLE bool setConferenceAdmin(QObject *callGui, const QString &party, bool admin) {
		auto conference = conferenceOf(callGui);
		if (!conference) return false;
		return kvtest::onSdk([conference, party, admin] {
			return kestrova::sim::setConferenceAdmin(conference, party.toStdString(), admin);
		});
	}
	// The server cancels the meeting at that address (as its organizer's scheduler asks); false when it did not.
	Q_INVOKABLE bool cancelMeeting(const QString &uri) {
		auto scheduler = kvtest::onSdk([uri] {
			auto core = CoreModel::instance()->getCore();
			auto info = core->findConferenceInformationFromUri(kestrova::Address::parse(uri.toStdString()));
			if (!info) return std::shared_ptr<kestrova::ConferenceScheduler>();
			auto scheduler = core->createConferenceScheduler();
			scheduler->cancelConference(info);
			return scheduler;
		});
		if (!scheduler) return false;
		return QTest::qWaitFor(
		    [scheduler] {
			    return kvtest::onSdk(
			        [scheduler] { return scheduler->getState() == kestrova::ConferenceScheduler::State::Ready; });
		    },
		    10000);
	}
	// The meeting at that address as the core keeps it (cancelled once cancelled), as the views are given one: a
	// handle owned by the QML engine; null when the core knows none.
	Q_INVOKABLE QObject *meetingInfo(const QString &uri) const {
		auto core = kvtest::onSdk([uri]() -> QSharedPointer<ConferenceInfoCore> {
			auto info = CoreModel::instance()->getCore()->findConferenceInformationFromUri(
			    kestrova::Address::parse(uri.toStdString()));
			return info ? ConferenceInfoCore::create(info) : nullptr;
		});
		return core ? new ConferenceInfoGui(core) : nullptr;
	}
	// The default account signs in, or its registration fails (the service no longer has it).
	Q_INVOKABLE void setDefaultAccountRegistered(bool registered) const {
		kvtest::onSdk([registered] {
			if (auto account = CoreModel::instance()->getCore()->getDefaultAccount())
				kestrova::sim::setRegistrationState(account, registered ? kestrova::RegistrationState::Ok
				                                                        : kestrova::RegistrationState::Failed);
		});
	}

	// What this side asked of the call's conference about participants, in order ("admin <address> 1",
	// "remove <address>", "add <address>"); empty without a conference.
	Q_INVOKABLE QStringList conferenceRequests(QObject *callGui) {
		auto conference = conferenceOf(callGui);
		if (!conference) return {};
		return kvtest::onSdk([conference] {
			QStringList requests;
			for (const auto &request : kestrova::sim::conferenceRequests(conference))
				requests << QString::fromStdString(request);
			return requests;
		});
	}

	// A past call of the default account: outgoing or not, with that status (KestrovaEnums.CallStatus, the SDK's
	// values), started that many seconds ago and lasting `duration` seconds. The list hears of it as of a call
	// that just ended.
	Q_INVOKABLE void addCallLog(const QString &remote, bool outgoing, int status, int secondsAgo, int duration) const {
		kvtest::onSdk([remote, outgoing, status, secondsAgo, duration] {
			auto core = CoreModel::instance()->getCore();
			kestrova::sim::addCallLog(core, spec(remote.toStdString(), outgoing, status, secondsAgo, duration));
			core->iterate();
		});
		waitForList();
	}
	// The log that a conference of merged calls leaves: the server's address for that conference alone, where the
	// core knows no meeting, and the subject it was named by.
	Q_INVOKABLE void addMergedConferenceLog(const QString &uri, const QString &subject) const {
		kvtest::onSdk([uri, subject] {
			auto core = CoreModel::instance()->getCore();
			auto log = spec(uri.toStdString(), true, 0, 60, 30);
			log.conferenceUri = uri.toStdString();
			log.conferenceSubject = subject.toStdString();
			kestrova::sim::addCallLog(core, log);
			core->iterate();
		});
		waitForList();
	}
	// `count` outgoing calls to "sip:<prefix><n>@example.org", n from 0, the last one newest; the shared list
	// loads them again at once.
	Q_INVOKABLE void addCallLogs(const QString &prefix, int count) const {
		kvtest::onSdk([prefix, count] {
			auto core = CoreModel::instance()->getCore();
			for (int n = 0; n < count; ++n)
				kestrova::sim::addCallLog(core, spec("sip:" + prefix.toStdString() + std::to_string(n) + "@example.org",
				                                     true, 0, count - n, 10));
			core->iterate();
		});
		waitForList();
	}
	// The default account's logs with that very remote address, as the SDK keeps them.
	Q_INVOKABLE int callLogCount(const QString &remote) const {
		return kvtest::onSdk([remote] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			int count = 0;
			if (account)
				for (const auto &log : account->getCallLogs())
					if (log->getRemoteAddress() && log->getRemoteAddress()->asStringUriOnly() == remote.toStdString())
						++count;
			return count;
		});
	}
	// No log left for the default account; the shared list is emptied by a reload.
	Q_INVOKABLE void clearCallLogs() const {
		kvtest::onSdk([] {
			if (auto account = CoreModel::instance()->getCore()->getDefaultAccount()) account->clearCallLogs();
		});
		reloadList();
	}
	// The shared list loads the history again; returns once the load has come back.
	Q_INVOKABLE bool reloadList() const {
		auto list = App::instance()->getCallHistoryList();
		if (!list) return true;
		emit list->lUpdate(); // empties the list at once, and asks the SDK thread
		QSignalSpy loaded(list.get(), &QAbstractItemModel::modelReset);
		return loaded.wait(10000);
	}
	// Until the shared list, when there is one, holds every log of the default account: the cases start from the
	// history as the SDK keeps it, without updates still on their way.
	Q_INVOKABLE bool waitForList() const {
		auto list = App::instance()->getCallHistoryList();
		if (!list) return true;
		const int logs = kvtest::onSdk([] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			return account ? int(account->getCallLogs().size()) : 0;
		});
		// Every log, or the pages read of a longer history.
		return QTest::qWaitFor(
		    [list, logs] {
			    return list->rowCount() == logs || (list->haveMoreInSdk() && !list->isReloading() &&
			                                        !list->isFetching() && list->rowCount() < logs);
		    },
		    10000);
	}
private:
	static kestrova::sim::CallLogSpec
	spec(const std::string &remote, bool outgoing, int status, int secondsAgo, int duration) {
		kestrova::sim::CallLogSpec made;
		made.remote = remote;
		made.dir = outgoing ? kestrova::Call::Dir::Outgoing : kestrova::Call::Dir::Incoming;
		made.status = kestrova::Call::Status(status);
		made.startDate = std::time(nullptr) - secondsAgo;
		made.duration = duration;
		return made;
	}

	// The SDK's call of a handle handed out above (or any call core's), null without one.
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
	// Runs act(call) on the SDK thread for the SDK call of a handle; false without one.
	template <class Act>
	static bool onCall(QObject *callGui, Act act) {
		auto call = sdkCallOf(callGui);
		if (!call) return false;
		kvtest::onSdk([call, act] { act(call); });
		return true;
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
};
