// The conference core on the real SDK thread, in meetings of the demo conference server: what it copies, the
// active-speaker rules, the state rule's address, screen sharing read back from the model, and its handles.
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/conference/ConferenceGui.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// The core's signals, in the order the UI thread saw them.
QStringList *journalOf(ConferenceCore *core) {
	auto *lines = new QStringList;
	QObject::connect(core, &ConferenceCore::activeSpeakerDeviceChanged, core, [lines, core]() {
		*lines << QStringLiteral("speaker %1").arg(core->getActiveSpeakerDevice() ? core->getActiveSpeakerDevice()->getAddress() : QString());
	});
	QObject::connect(core, &ConferenceCore::participantDeviceCountChanged, core,
	                 [lines, core]() { *lines << QStringLiteral("count %1").arg(core->getParticipantDeviceCount()); });
	QObject::connect(core, &ConferenceCore::conferenceUriChanged, core, [lines]() { *lines << QStringLiteral("uri"); });
	QObject::connect(core, &QObject::destroyed, [lines]() { delete lines; });
	return lines;
}

} // namespace

class ConferenceCoreTest : public QObject {
	Q_OBJECT

	static QSharedPointer<ConferenceCore> coreOf(const JoinedMeeting &meeting) {
		return onSdk([meeting] { return ConferenceCore::create(meeting.conference); });
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		onSdk([] { CoreModel::instance()->getCore()->terminateAllCalls(); });
	}

	void copiedAtCreation() {
		auto meeting = joinMeeting("Roadmap", {"sip:anna@example.org"});
		auto core = coreOf(meeting);
		QCOMPARE(core->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(core->getSubject(), QString("Roadmap"));
		QCOMPARE(core->getUri(), QString::fromStdString(meeting.uri));
		QCOMPARE(core->getParticipantDeviceCount(), 2);
		QVERIFY(!core->getActiveSpeakerDevice());
		QVERIFY(!core->isScreenSharingEnabled() && !core->isLocalScreenSharing() && !core->isRecording());
		QVERIFY(core->getModel());
		// Handles: new ones on every read; no speaker, none.
		QVERIFY(!core->getActiveSpeakerDeviceGui());
		std::unique_ptr<ParticipantGui> me1(core->getMeGui()), me2(core->getMeGui());
		QVERIFY(me1 != me2);
		QCOMPARE(me1->getCore(), me2->getCore());
		QVERIFY(me1->getCore()->isMe());
		// No conference: defaults, and a model that never reports.
		auto none = onSdk([] { return ConferenceCore::create(nullptr); });
		QVERIFY(none->getUri().isEmpty() && none->getParticipantDeviceCount() == 0);
		std::unique_ptr<ParticipantGui> nobody(none->getMeGui());
		QVERIFY(!nobody->getCore());
	}

	// No speaker named: a device joining makes the first remote device the speaker, then sets the count.
	void countRuleChoosesARemoteDevice() {
		auto meeting = joinMeeting("Alone", {});
		auto core = coreOf(meeting);
		QCOMPARE(core->getParticipantDeviceCount(), 1);
		auto *journal = journalOf(core.get());
		onSdk([meeting] { sim::joinParticipant(meeting.conference, "sip:anna@example.org"); });
		QTRY_COMPARE(core->getParticipantDeviceCount(), 2);
		QCOMPARE(journal->first(), QString("speaker sip:anna@example.org"));
		QVERIFY(journal->indexOf("count 2") > 0);
		// A later party: the first remote device stays the choice, and it keeps its core.
		auto chosen = core->getActiveSpeakerDevice();
		onSdk([meeting] { sim::joinParticipant(meeting.conference, "sip:bert@example.org"); });
		QTRY_COMPARE(core->getParticipantDeviceCount(), 3);
		QCOMPARE(core->getActiveSpeakerDevice(), chosen);
	}

	void speakerReportedTwice() {
		auto meeting = joinMeeting("Twice", {"sip:anna@example.org", "sip:bert@example.org"});
		auto core = coreOf(meeting);
		QSignalSpy changed(core.get(), &ConferenceCore::activeSpeakerDeviceChanged);
		onSdk([meeting] {
			auto bert = deviceOf(meeting.conference, "sip:bert@example.org");
			sim::setActiveSpeaker(meeting.conference, bert);
			sim::setActiveSpeaker(meeting.conference, bert);
		});
		QTRY_COMPARE(changed.size(), 2);
		// The same device keeps its core: no new core, model and listener per report.
		auto speaker = core->getActiveSpeakerDevice();
		QCOMPARE(speaker->getAddress(), QString("sip:bert@example.org"));
		auto bert = onSdk([meeting] { return deviceOf(meeting.conference, "sip:bert@example.org"); });
		QCOMPARE(onSdk([bert] { return sim::deviceListenerCount(bert); }), size_t(1));
		// A handle guards its core: replacing the speaker leaves the handle's core alive.
		std::unique_ptr<ParticipantDeviceGui> gui(core->getActiveSpeakerDeviceGui());
		onSdk([meeting] { sim::setActiveSpeaker(meeting.conference, deviceOf(meeting.conference, "sip:anna@example.org")); });
		QTRY_COMPARE(core->getActiveSpeakerDevice()->getAddress(), QString("sip:anna@example.org"));
		QCOMPARE(gui->getCore()->getAddress(), QString("sip:bert@example.org"));
		// No device named: a core made for no device.
		onSdk([meeting] { sim::setActiveSpeaker(meeting.conference, nullptr); });
		QTRY_COMPARE(core->getActiveSpeakerDevice()->getAddress(), QString());
	}

	void stateRule() {
		auto meeting = joinMeeting("States", {"sip:anna@example.org"});
		auto core = coreOf(meeting);
		QSignalSpy uri(core.get(), &ConferenceCore::conferenceUriChanged);
		// Another state: only the count.
		onSdk([meeting] { sim::setConferenceState(meeting.conference, kestrova::Conference::State::TerminationPending); });
		QTest::qWait(100);
		QCOMPARE(uri.size(), 0);
		// Created with a speaker: the speaker and the address, signalled although unchanged.
		onSdk([meeting] {
			sim::setActiveSpeaker(meeting.conference, deviceOf(meeting.conference, "sip:anna@example.org"));
			sim::setConferenceState(meeting.conference, kestrova::Conference::State::Created);
		});
		QTRY_COMPARE(uri.size(), 1);
		QCOMPARE(core->getUri(), QString::fromStdString(meeting.uri));
		QCOMPARE(core->getActiveSpeakerDevice()->getAddress(), QString("sip:anna@example.org"));
	}

	void screenSharingIsReadBack() {
		auto meeting = joinMeeting("Sharing", {"sip:anna@example.org"});
		auto core = coreOf(meeting);
		QSignalSpy local(core.get(), &ConferenceCore::isLocalScreenSharingChanged);
		// The model says true while it reads false: the property stays false.
		onSdk([core] { emit core->getModel()->isLocalScreenSharingChanged(true); });
		QTest::qWait(100);
		QVERIFY(!core->isLocalScreenSharing());
		QCOMPARE(local.size(), 0);
		// The views' request: this side shares.
		emit core->lToggleScreenSharing();
		QTRY_VERIFY(core->isLocalScreenSharing());
		QTRY_VERIFY(core->isScreenSharingEnabled());
		QVERIFY(onSdk([meeting] { return meeting.call->getParams()->screenSharingEnabled(); }));
	}

	void setters() {
		auto core = onSdk([] { return ConferenceCore::create(nullptr); });
		QSignalSpy subject(core.get(), &ConferenceCore::subjectChanged);
		QSignalSpy recording(core.get(), &ConferenceCore::isRecordingChanged);
		core->setSubject(QString());
		core->setRecording(true);
		core->setRecording(true);
		QCOMPARE(subject.size(), 0);
		QCOMPARE(recording.size(), 1);
		std::unique_ptr<ConferenceGui> gui(new ConferenceGui(core));
		QCOMPARE(gui->getCore(), core.get());
	}
};

KV_TEST(ConferenceCoreTest)
#include "tst_ConferenceCore.moc"
