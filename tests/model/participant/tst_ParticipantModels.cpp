// The participant and participant-device models on the real SDK thread, in a meeting of the demo conference
// server: the video rule, the device's callbacks re-emitted, a participant's address.
#include <mutex>
#include <QTest>

#include "TestRegistry.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/participant/ParticipantDeviceModel.hpp"
#include "model/participant/ParticipantModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using DeviceState = kestrova::ParticipantDevice::State;
using Direction = kestrova::MediaDirection;

// Lets the _data tables below hold these SDK enums as columns and QFETCH read them back.
Q_DECLARE_METATYPE(DeviceState)
Q_DECLARE_METATYPE(Direction)

class ParticipantModelsTest : public QObject {
	Q_OBJECT
	JoinedMeeting mMeeting;

	// Looks the device up on the SDK thread. The meeting is shared by the whole class, so a state
	// set on this device in one test is still there in the next; tests that depend on a state set
	// it first.
	std::shared_ptr<kestrova::ParticipantDevice> anna() {
		return onSdk([this] { return deviceOf(mMeeting.conference, "sip:anna@example.org"); });
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
		mMeeting = joinMeeting("Rules", {"sip:anna@example.org"});
		// A failure here makes QtTest skip the tests of the class, so they can use the conference
		// without checking it again.
		QVERIFY(mMeeting.conference);
	}

	// Video counts as enabled when three things hold together: the device is present or on hold,
	// the stream is available, and its direction includes sending. "Present, receive only" fails
	// on the direction alone, "left" on the state alone.
	void videoRule_data() {
		QTest::addColumn<DeviceState>("state");
		QTest::addColumn<bool>("available");
		QTest::addColumn<Direction>("capability");
		QTest::addColumn<bool>("video");
		QTest::newRow("present, send and receive") << DeviceState::Present << true << Direction::SendRecv << true;
		QTest::newRow("present, send only") << DeviceState::Present << true << Direction::SendOnly << true;
		QTest::newRow("present, receive only") << DeviceState::Present << true << Direction::RecvOnly << false;
		QTest::newRow("present, inactive") << DeviceState::Present << true << Direction::Inactive << false;
		QTest::newRow("present, not available") << DeviceState::Present << false << Direction::SendRecv << false;
		QTest::newRow("on hold, send and receive") << DeviceState::OnHold << true << Direction::SendRecv << true;
		QTest::newRow("left") << DeviceState::Left << true << Direction::SendRecv << false;
		QTest::newRow("joining") << DeviceState::Joining << true << Direction::SendRecv << false;
	}
	void videoRule() {
		QFETCH(DeviceState, state);
		QFETCH(bool, available);
		QFETCH(Direction, capability);
		QFETCH(bool, video);
		auto device = anna();
		// Setting up the device and asking the model happen in one job, so no other work on the
		// SDK thread can change the device in between. The model is created last and has to answer
		// from the state it finds, without having seen a change.
		const bool answer = onSdk([device, state, available, capability] {
			sim::setDeviceState(device, state);
			sim::setDeviceStream(device, kestrova::StreamType::Video, available, capability);
			auto model = Utils::makeQObject_ptr<ParticipantDeviceModel>(device);
			return model->isVideoEnabled();
		});
		QCOMPARE(answer, video);
	}

	void callbacksAreReEmitted() {
		auto device = anna();
		// Written by slots on the SDK thread and read by the test thread, hence the mutex. The
		// slots share ownership, so the list lasts as long as a connection that may still write to
		// it.
		struct Heard {
			std::mutex mutex;
			QStringList lines;
		};
		auto heard = std::make_shared<Heard>();
		auto model = onSdk([device, heard] {
			sim::setDeviceState(device, DeviceState::Present);
			sim::setDeviceStream(device, kestrova::StreamType::Audio, true, Direction::SendRecv);
			// Gets the notifications of the starting state out of the way before the model exists,
			// so they cannot appear among the recorded lines.
			CoreModel::instance()->getCore()->iterate();
			auto model = Utils::makeQObject_ptr<ParticipantDeviceModel>(device);
			model->setSelf(model);
			auto add = [heard](const QString &line) {
				std::lock_guard locker(heard->mutex);
				heard->lines << line;
			};
			// A raw pointer, used as sender and context: the connections end with the model and do
			// not keep it alive.
			auto *m = model.get();
			QObject::connect(m, &ParticipantDeviceModel::isSpeakingChanged, m, [add](bool on) { add(QStringLiteral("speaking %1").arg(on)); });
			QObject::connect(m, &ParticipantDeviceModel::isMutedChanged, m, [add](bool on) { add(QStringLiteral("muted %1").arg(on)); });
			QObject::connect(m, &ParticipantDeviceModel::stateChanged, m,
			                 [add](KestrovaEnums::ParticipantDeviceState s) { add(QStringLiteral("state %1").arg(int(s))); });
			QObject::connect(m, &ParticipantDeviceModel::streamAvailabilityChanged, m,
			                 [add](kestrova::StreamType t) { add(QStringLiteral("availability %1").arg(int(t))); });
			QObject::connect(m, &ParticipantDeviceModel::streamCapabilityChanged, m,
			                 [add](kestrova::StreamType t) { add(QStringLiteral("capability %1").arg(int(t))); });
			// Every value set from here on differs from the starting state; setting the same value
			// again would be no change to report.
			sim::setDeviceSpeaking(device, true);
			sim::setDeviceMuted(device, true);
			sim::setDeviceState(device, DeviceState::MutedByFocus);
			// This one call changes both availability and direction, which is why four calls give
			// five lines. The capability line is expected before the availability one, and the 0
			// in both is the audio stream type.
			sim::setDeviceStream(device, kestrova::StreamType::Audio, false, Direction::RecvOnly);
			return model;
		});
		auto read = [heard] {
			std::lock_guard locker(heard->mutex);
			return heard->lines;
		};
		// Polls, since the test does not assume that the notifications have been delivered when
		// the job returns.
		QTRY_COMPARE(read().size(), 5);
		QCOMPARE(read(), (QStringList{"speaking 1", "muted 1", "state 8", "capability 0", "availability 0"}));
		// One registration exactly: a second one would repeat each line.
		QCOMPARE(onSdk([device] { return sim::deviceListenerCount(device); }), size_t(1));
		emit model->removeListener();
		QTRY_COMPARE(onSdk([device] { return sim::deviceListenerCount(device); }), size_t(0));
		// Speaking goes from true to false, a real change that a model still listening would
		// record as a sixth line. The iterate() that follows gives the SDK the chance to deliver
		// it, so the count can be compared at once.
		onSdk([device] { sim::setDeviceSpeaking(device, false); });
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		QCOMPARE(read().size(), 5);
	}

	void timeOfJoiningAndSecurity() {
		auto [joined, security] = onSdk([this] {
			auto model = Utils::makeQObject_ptr<ParticipantDeviceModel>(deviceOf(mMeeting.conference, "sip:anna@example.org"));
			return std::make_pair(qint64(model->getTimeOfJoining()), model->getSecurityLevel());
		});
		// Ten minutes of slack around the current time in seconds; a zero or a value in
		// milliseconds falls far outside it.
		QVERIFY(qAbs(joined - QDateTime::currentSecsSinceEpoch()) < 600);
		QCOMPARE(security, 0);
	}

	void participantAddress() {
		auto [address, none] = onSdk([this] {
			auto participant = mMeeting.conference->getParticipantList().front();
			auto model = Utils::makeQObject_ptr<ParticipantModel>(participant);
			// A model without a participant must give a null address rather than reach through the
			// null pointer.
			auto empty = Utils::makeQObject_ptr<ParticipantModel>(nullptr);
			return std::make_pair(ToolModel::addressText(model->getAddress()), empty->getAddress() == nullptr);
		});
		QCOMPARE(address, QStringLiteral("sip:anna@example.org"));
		QVERIFY(none);
	}
};

KV_TEST(ParticipantModelsTest)
#include "tst_ParticipantModels.moc"
