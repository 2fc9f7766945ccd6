// The participant device core on the real SDK thread, in meetings of the demo conference server: what it copies,
// the paused rules, the video flag, the end of its SDK listener, and two parties' names, speaking and muted
// states followed as they change.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/participant/ParticipantDeviceModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using SdkState = kestrova::ParticipantDevice::State;
using State = KestrovaEnums::ParticipantDeviceState;
using Direction = kestrova::MediaDirection;

Q_DECLARE_METATYPE(SdkState)

class ParticipantDeviceCoreTest : public QObject {
	Q_OBJECT
	JoinedMeeting mMeeting;

	std::shared_ptr<kestrova::ParticipantDevice> device(const std::string &address) {
		return onSdk([this, address] { return deviceOf(mMeeting.conference, address); });
	}
	// On the SDK thread, the device set up first; the core made from it.
	QSharedPointer<ParticipantDeviceCore> coreOf(const std::shared_ptr<kestrova::ParticipantDevice> &d,
	                                             std::function<void()> setup = {}) {
		return onSdk([d, setup] {
			if (setup) setup();
			return ParticipantDeviceCore::create(d, false);
		});
	}
	static void settle() {
		for (int i = 0; i < 2; ++i)
			onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		QCoreApplication::processEvents();
	}

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			SettingsModel::create();
			useDefaultAccount("sip:me@example.org");
			ToolModel::getAppFriendList()->addFriend(sim::createFriend("Bert Lund", "sip:bert@example.org"));
		});
		mMeeting = joinMeeting("Standup", {"\"Anna Berg\" <sip:anna@example.org>", "sip:bert@example.org",
		                                   "sip:cleo@example.org"});
		QVERIFY(mMeeting.conference);
	}

	void copiedAtCreation() {
		auto anna = coreOf(device("sip:anna@example.org"));
		QCOMPARE(anna->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(anna->getAddress(), QString("sip:anna@example.org"));
		QCOMPARE(anna->getDisplayName(), QString("Anna Berg"));
		QCOMPARE(anna->getName(), QString("anna"));
		QVERIFY(!anna->isMe());
		QVERIFY(!anna->isLocal());
		QCOMPARE(anna->getState(), State::Present);
		QVERIFY(anna->getTimeOfJoining() > 0);
		// This side's own device: local, never "me" (the creators say so).
		auto mine = onSdk([this] {
			return ParticipantDeviceCore::create(mMeeting.conference->getMe()->getDevices().front(), false);
		});
		QVERIFY(mine->isLocal());
		QVERIFY(!mine->isMe());
		// No device: nothing, and nothing linked.
		auto none = onSdk([] { return ParticipantDeviceCore::create(nullptr, false); });
		QVERIFY(!none->getModel());
		QVERIFY(none->getAddress().isEmpty() && none->getDisplayName().isEmpty());
		QVERIFY(!none->getPaused() && !none->isVideoEnabled() && !none->getIsMuted() && !none->isLocal());
		QCOMPARE(none->getSecurityLevel(), 0);
		QCOMPARE(none->getTimeOfJoining(), 0);
	}

	void pausedRules_data() {
		QTest::addColumn<SdkState>("created");
		QTest::addColumn<bool>("pausedAtCreation");
		QTest::addColumn<QList<SdkState>>("changes");
		QTest::addColumn<QList<bool>>("paused");
		QTest::newRow("on hold, present, leaving") << SdkState::OnHold << true
		                                           << QList<SdkState>{SdkState::Present, SdkState::Leaving}
		                                           << QList<bool>{false, false};
		QTest::newRow("left, scheduled for leaving") << SdkState::Left << true << QList<SdkState>{SdkState::ScheduledForLeaving}
		                                             << QList<bool>{true};
		QTest::newRow("present, on hold, left") << SdkState::Present << false
		                                        << QList<SdkState>{SdkState::OnHold, SdkState::Left}
		                                        << QList<bool>{true, true};
		QTest::newRow("joining, muted by focus") << SdkState::Joining << false << QList<SdkState>{SdkState::MutedByFocus}
		                                         << QList<bool>{false};
	}
	void pausedRules() {
		QFETCH(SdkState, created);
		QFETCH(bool, pausedAtCreation);
		QFETCH(QList<SdkState>, changes);
		QFETCH(QList<bool>, paused);
		auto cleo = device("sip:cleo@example.org");
		auto core = coreOf(cleo, [cleo, created] { sim::setDeviceState(cleo, created); });
		settle(); // the state set before the core was made is no news to it
		QCOMPARE(core->getPaused(), pausedAtCreation);
		QCOMPARE(int(core->getState()), int(created));
		for (int i = 0; i < changes.size(); ++i) {
			const SdkState next = changes.at(i);
			onSdk([cleo, next] { sim::setDeviceState(cleo, next); });
			QTRY_COMPARE(int(core->getState()), int(next));
			QCOMPARE(core->getPaused(), paused.at(i));
		}
	}

	void sameStateTwiceSignalsOnce() {
		auto cleo = device("sip:cleo@example.org");
		auto core = coreOf(cleo, [cleo] { sim::setDeviceState(cleo, SdkState::Present); });
		settle();
		QSignalSpy states(core.get(), &ParticipantDeviceCore::stateChanged);
		QSignalSpy paused(core.get(), &ParticipantDeviceCore::isPausedChanged);
		// The model reports the same state twice.
		onSdk([core] { emit core->getModel()->stateChanged(State::OnHold); });
		onSdk([core] { emit core->getModel()->stateChanged(State::OnHold); });
		QTRY_COMPARE(states.size(), 1);
		QCoreApplication::processEvents();
		QCOMPARE(states.size(), 1);
		QCOMPARE(paused.size(), 1);
		// The device itself never left Present: it goes on hold and back for the core to follow it again.
		onSdk([cleo] {
			sim::setDeviceState(cleo, SdkState::OnHold);
			sim::setDeviceState(cleo, SdkState::Present);
		});
		settle();
		QTRY_VERIFY(!core->getPaused());
		QCOMPARE(int(core->getState()), int(SdkState::Present));
	}

	// The flag is read again on every stream change of any type, and on every state change.
	void videoFlagFollowsTheStreams() {
		auto bert = device("sip:bert@example.org");
		auto core = coreOf(bert, [bert] {
			sim::setDeviceState(bert, SdkState::Present);
			sim::setDeviceStream(bert, kestrova::StreamType::Video, true, Direction::SendRecv);
		});
		QVERIFY(core->isVideoEnabled());
		QSignalSpy video(core.get(), &ParticipantDeviceCore::videoEnabledChanged);
		// The video goes receive-only unreported; an audio change makes the core ask again.
		onSdk([bert] {
			sim::setDeviceStream(bert, kestrova::StreamType::Video, true, Direction::RecvOnly, false);
			sim::setDeviceStream(bert, kestrova::StreamType::Audio, true, Direction::SendOnly);
		});
		QTRY_VERIFY(!core->isVideoEnabled());
		QCOMPARE(video.size(), 1);
		// An audio change that changes nothing for video: no signal.
		onSdk([bert] { sim::setDeviceStream(bert, kestrova::StreamType::Audio, true, Direction::SendRecv); });
		settle();
		QCOMPARE(video.size(), 1);
		// Send-only video is video; leaving ends it.
		onSdk([bert] { sim::setDeviceStream(bert, kestrova::StreamType::Video, true, Direction::SendOnly); });
		QTRY_VERIFY(core->isVideoEnabled());
		onSdk([bert] { sim::setDeviceState(bert, SdkState::Left); });
		QTRY_VERIFY(!core->isVideoEnabled());
		QVERIFY(core->getPaused() == false); // Left changes no pause
		onSdk([bert] { sim::setDeviceState(bert, SdkState::Present); });
		QTRY_VERIFY(core->isVideoEnabled());
	}

	void destroyingTheCoreEndsItsListener() {
		auto anna = device("sip:anna@example.org");
		const size_t before = onSdk([anna] { return sim::deviceListenerCount(anna); });
		auto core = coreOf(anna);
		QCOMPARE(onSdk([anna] { return sim::deviceListenerCount(anna); }), before + 1);
		std::weak_ptr<ParticipantDeviceModel> model = core->getModel();
		// A handle keeps its core alive.
		auto *gui = new ParticipantDeviceGui(core);
		core.reset();
		QCoreApplication::processEvents();
		QCOMPARE(gui->getCore()->getAddress(), QString("sip:anna@example.org"));
		delete gui;
		QTRY_COMPARE(onSdk([anna] { return sim::deviceListenerCount(anna); }), before);
		QTRY_VERIFY(model.expired());
	}

	// Two parties of a meeting: their names, then their speaking and muted states as they change.
	void meetingWithTwoParties() {
		auto meeting = joinMeeting("Review", {"\"Anna Berg\" <sip:anna@example.org>", "sip:bert@example.org"});
		QVERIFY(meeting.conference);
		struct Party {
			QSharedPointer<ParticipantCore> participant;
			QSharedPointer<ParticipantDeviceCore> device;
		};
		auto parties = onSdk([meeting] {
			QList<Party> parties;
			for (const auto &participant : meeting.conference->getParticipantList())
				parties << Party{ParticipantCore::create(participant),
				                 ParticipantDeviceCore::create(participant->getDevices().front(), false)};
			return parties;
		});
		QCOMPARE(parties.size(), 2);
		QCOMPARE(parties[0].participant->getDisplayName(), QString("Anna Berg"));
		QCOMPARE(parties[0].device->getDisplayName(), QString("Anna Berg"));
		QCOMPARE(parties[1].participant->getDisplayName(), QString("Bert Lund")); // the contact's name
		QCOMPARE(parties[1].device->getDisplayName(), QString("Bert Lund"));
		QCOMPARE(parties[1].participant->getDeviceCount(), 1);
		for (const auto &party : parties)
			QVERIFY(!party.device->getIsSpeaking() && !party.device->getIsMuted());

		onSdk([meeting] {
			sim::setDeviceSpeaking(deviceOf(meeting.conference, "sip:anna@example.org"), true);
			sim::setDeviceMuted(deviceOf(meeting.conference, "sip:bert@example.org"), true);
		});
		QTRY_VERIFY(parties[0].device->getIsSpeaking());
		QTRY_VERIFY(parties[1].device->getIsMuted());
		QVERIFY(!parties[1].device->getIsSpeaking());
		onSdk([meeting] {
			sim::setDeviceSpeaking(deviceOf(meeting.conference, "sip:anna@example.org"), false);
			sim::setDeviceSpeaking(deviceOf(meeting.conference, "sip:bert@example.org"), true);
			sim::setDeviceMuted(deviceOf(meeting.conference, "sip:bert@example.org"), false);
		});
		QTRY_VERIFY(parties[1].device->getIsSpeaking());
		QTRY_VERIFY(!parties[1].device->getIsMuted());
		QVERIFY(!parties[0].device->getIsSpeaking());
		onSdk([meeting] { meeting.call->terminate(); });
	}

	// A meeting of the demo service lives by itself: its parties speak in turn, one switches its camera, one mutes,
	// one shares its screen, and the cores follow.
	void aDemoMeetingLives() {
		const std::string demo = std::string("@") + KV_SERVICE_DOMAIN;
		onSdk([demo] { useDefaultAccount("sip:me" + demo); });
		auto meeting = joinMeeting("Demo", {"sip:echo" + demo, "sip:hold" + demo, "sip:recorder" + demo});
		QVERIFY(meeting.conference);
		auto made = onSdk([meeting] {
			QList<QSharedPointer<ParticipantDeviceCore>> devices;
			for (const auto &participant : meeting.conference->getParticipantList())
				devices << ParticipantDeviceCore::create(participant->getDevices().front(), false);
			return std::make_pair(devices, ConferenceCore::create(meeting.conference));
		});
		const auto &devices = made.first;
		QCOMPARE(devices.size(), 3);
		int turns = 0;
		for (const auto &device : devices)
			connect(device.get(), &ParticipantDeviceCore::isSpeakingChanged, this,
			        [&turns, device = device.get()] { turns += device->getIsSpeaking() ? 1 : 0; });
		QSignalSpy video(devices[0].get(), &ParticipantDeviceCore::videoEnabledChanged);
		QSignalSpy muted(devices[1].get(), &ParticipantDeviceCore::isMutedChanged);
		QElapsedTimer clock;
		clock.start();
		QTRY_VERIFY_WITH_TIMEOUT(turns >= 2, 20000);
		qInfo("two turns to speak in %lld ms", clock.elapsed());
		QTRY_VERIFY_WITH_TIMEOUT(video.count() >= 1 && muted.count() >= 1, 20000);
		QTRY_VERIFY_WITH_TIMEOUT(made.second->isScreenSharingEnabled(), 30000);
		qInfo("camera, microphone and screen changed within %lld ms", clock.elapsed());
		onSdk([meeting] {
			meeting.call->terminate();
			useDefaultAccount("sip:me@example.org");
		});
	}
};

KV_TEST(ParticipantDeviceCoreTest)
#include "tst_ParticipantDeviceCore.moc"
