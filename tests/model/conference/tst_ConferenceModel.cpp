// The conference model on the real SDK thread, in a meeting of the demo conference server: screen sharing and
// the call's layout, the callbacks it re-emits and their order, participants removed by address.
#include <mutex>
#include <QTest>

#include "MeetingFixture.hpp"
#include "TestRegistry.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Direction = kestrova::MediaDirection;
using Layout = kestrova::Conference::Layout;

namespace {

// What a model emitted, in order, recorded on the SDK thread.
struct Journal {
	// The SDK thread appends while the tests poll from their own thread, so every access goes
	// through the methods below, which lock.
	mutable std::mutex mutex;
	QStringList lines;
	void add(const QString &line) {
		std::lock_guard locker(mutex);
		lines << line;
	}
	// Used between two phases of a test, so that the next exact comparison starts from an empty
	// list.
	void clear() {
		std::lock_guard locker(mutex);
		lines.clear();
	}
	QStringList read() const {
		std::lock_guard locker(mutex);
		return lines;
	}
};

// Copies share the model and the journal, so a test's copy and the one kept for cleanup() see the
// same recording.
struct Watched {
	JoinedMeeting meeting;
	std::shared_ptr<ConferenceModel> model;
	std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// On the SDK thread: the call's parameters as the remote side left them (no update between).
std::shared_ptr<kestrova::CallParams> paramsWith(const std::shared_ptr<kestrova::Call> &call, bool video, Direction direction, int layout) {
	// A clone leaves the call's current parameters untouched. The tests compare the pointers
	// before and after an action to learn whether an update took place.
	auto params = call->getParams()->clone();
	params->enableVideo(video);
	params->setVideoDirection(direction);
	// The layout comes as a number so that the data tables can list it: 0 is the grid, 1 the
	// active speaker, 2 audio only.
	params->setConferenceVideoLayout(Layout(layout));
	params->enableScreenSharing(false);
	return params;
}

} // namespace

class ConferenceModelTest : public QObject {
	Q_OBJECT
	QList<Watched> mWatched;

	// Joins a meeting, then wraps its conference in a model on the SDK thread and writes one line
	// of text per signal. The lambdas capture only the journal, so the model's connections do not
	// keep the model itself alive.
	Watched watched(const std::vector<std::string> &parties) {
		Watched w;
		w.meeting = joinMeeting("Planning", parties);
		auto journal = w.journal;
		w.model = onSdk([conference = w.meeting.conference, journal] {
			auto model = Utils::makeQObject_ptr<ConferenceModel>(conference);
			// Possible only after construction, since no shared pointer to the model exists before
			// that.
			model->setSelf(model);
			auto *m = model.get();
			// Booleans are written as 1 or 0. The tests look for whole lines with contains(), so
			// "sharing 1" does not match "local sharing 1" or "device sharing 1".
			QObject::connect(m, &ConferenceModel::participantDeviceCountChanged, m,
			                 [journal](auto, int count) { journal->add(QStringLiteral("count %1").arg(count)); });
			QObject::connect(m, &ConferenceModel::isScreenSharingEnabledChanged, m,
			                 [journal](bool on) { journal->add(QStringLiteral("sharing %1").arg(on)); });
			QObject::connect(m, &ConferenceModel::isLocalScreenSharingChanged, m,
			                 [journal](bool on) { journal->add(QStringLiteral("local sharing %1").arg(on)); });
			QObject::connect(m, &ConferenceModel::conferenceStateChanged, m,
			                 [journal](auto, kestrova::Conference::State state) { journal->add(QStringLiteral("state %1").arg(int(state))); });
			QObject::connect(m, &ConferenceModel::participantDeviceRemoved, m,
			                 [journal](auto, auto) { journal->add(QStringLiteral("device removed")); });
			QObject::connect(m, &ConferenceModel::participantDeviceScreenSharingChanged, m,
			                 [journal](auto, bool on) { journal->add(QStringLiteral("device sharing %1").arg(on)); });
			QObject::connect(m, &ConferenceModel::participantAdminStatusChanged, m, [journal](auto participant) {
				// isAdmin() is read when the signal is handled, so the line shows the status at
				// that moment and not the one that caused the report.
				journal->add(QStringLiteral("admin %1 %2").arg(ToolModel::addressText(participant->getAddress())).arg(participant->isAdmin()));
			});
			QObject::connect(m, &ConferenceModel::activeSpeakerParticipantDevice, m, [journal](auto, auto device) {
				// Without a device the address is empty and the line ends in a space: "speaker ".
				journal->add(QStringLiteral("speaker %1").arg(device ? ToolModel::addressText(device->getAddress()) : QString()));
			});
			return model;
		});
		mWatched << w;
		return w;
	}
	// Waits for the callbacks queued so far to be delivered.
	static void settle() {
		// Two passes, so that what the callbacks of the first one queue is delivered as well.
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		// The models get removeListener before the calls are terminated, and settle() then
		// delivers what the termination queued, so it does not run into the next test.
		onSdk([this] {
			for (const auto &w : mWatched)
				emit w.model->removeListener();
			CoreModel::instance()->getCore()->terminateAllCalls();
		});
		mWatched.clear();
		settle();
	}

	// Starting to share adds sending to the direction and keeps the rest: receive only becomes
	// send and receive, inactive becomes send only, and the two that already send stay as they
	// are.
	void toggleWhileNobodyShares_data() {
		QTest::addColumn<Direction>("direction");
		QTest::addColumn<Direction>("sent");
		QTest::newRow("receive only") << Direction::RecvOnly << Direction::SendRecv;
		QTest::newRow("send and receive") << Direction::SendRecv << Direction::SendRecv;
		QTest::newRow("inactive") << Direction::Inactive << Direction::SendOnly;
		QTest::newRow("send only") << Direction::SendOnly << Direction::SendOnly;
	}
	void toggleWhileNobodyShares() {
		QFETCH(Direction, direction);
		QFETCH(Direction, sent);
		auto w = watched({"sip:anna@example.org"});
		QVERIFY(w.meeting.conference);
		struct Result {
			bool sharing, video;
			Layout layout;
			Direction direction;
		};
		auto result = onSdk([w, direction] {
			// Starts with video off and the grid layout, so the checks below prove that the toggle
			// itself turns video on and selects the active speaker layout.
			sim::setCallParams(w.meeting.call, paramsWith(w.meeting.call, false, direction, 0));
			w.model->toggleScreenSharing();
			// Read in the same step: toggleScreenSharing() has replaced the call's parameters by
			// the time it returns.
			auto params = w.meeting.call->getParams();
			return Result{params->screenSharingEnabled(), params->videoEnabled(), params->getConferenceVideoLayout(),
			              params->getVideoDirection()};
		});
		QVERIFY(result.sharing);
		QVERIFY(result.video);
		QCOMPARE(result.layout, Layout::ActiveSpeaker);
		QCOMPARE(result.direction, sent);
		// The conference reports this side sharing.
		QTRY_VERIFY(w.journal->read().contains("local sharing 1"));
		QVERIFY(onSdk([w] { return w.model->isLocalScreenSharing() && w.model->isScreenSharingEnabled(); }));
	}

	void toggleWhileSharing() {
		auto w = watched({"sip:anna@example.org"});
		onSdk([w] { w.model->toggleScreenSharing(); });
		// The second toggle stops the sharing only if the first one has taken effect, so the
		// report is awaited before going on.
		QTRY_VERIFY(w.journal->read().contains("local sharing 1"));
		// Stopping leaves the layout, video and direction as they are.
		auto after = onSdk([w] {
			// The clone keeps sharing on but takes a layout and a direction other than those that
			// starting to share had set. If stopping reset either of them, the comparisons below
			// would show it.
			auto kept = w.meeting.call->getParams()->clone();
			kept->setConferenceVideoLayout(Layout::Grid);
			kept->setVideoDirection(Direction::SendOnly);
			sim::setCallParams(w.meeting.call, kept);
			w.model->toggleScreenSharing();
			return w.meeting.call->getParams();
		});
		QVERIFY(!after->screenSharingEnabled());
		QCOMPARE(after->getConferenceVideoLayout(), Layout::Grid);
		QCOMPARE(after->getVideoDirection(), Direction::SendOnly);
		QVERIFY(after->videoEnabled());
		QTRY_VERIFY(w.journal->read().contains("local sharing 0"));
		QVERIFY(onSdk([w] { return !w.model->isScreenSharingEnabled(); }));
	}

	void toggleWhileAnotherParty_shares_nothing() {
		auto w = watched({"sip:anna@example.org"});
		onSdk([w] { sim::setDeviceScreenSharing(deviceOf(w.meeting.conference, "sip:anna@example.org"), true); });
		QTRY_VERIFY(w.journal->read().contains("device sharing 1"));
		// A remote party's sharing is no local sharing.
		QVERIFY(!w.journal->read().contains("local sharing 1"));
		QVERIFY(w.journal->read().contains("sharing 1"));
		const bool untouched = onSdk([w] {
			auto before = w.meeting.call->getParams();
			w.model->toggleScreenSharing();
			// The same object before and after means that no update was made at all, which is
			// stricter than finding equal values.
			return w.meeting.call->getParams() == before;
		});
		QVERIFY(untouched);
		QVERIFY(onSdk([w] { return !w.model->isLocalScreenSharing() && w.model->isScreenSharingEnabled(); }));
	}

	// Any report of screen sharing, on or off, re-applies the call's parameters.
	void layoutFollowsScreenSharing_data() {
		// Only the grid with video on changes, from 0 to 1. With video off the grid stays 0, and
		// the other two layouts are kept.
		QTest::addColumn<bool>("video");
		QTest::addColumn<int>("layout");
		QTest::addColumn<int>("expected");
		QTest::newRow("grid with video") << true << 0 << 1;
		QTest::newRow("grid without video") << false << 0 << 0;
		QTest::newRow("audio only") << true << 2 << 2;
		QTest::newRow("active speaker") << true << 1 << 1;
	}
	void layoutFollowsScreenSharing() {
		QFETCH(bool, video);
		QFETCH(int, layout);
		QFETCH(int, expected);
		auto w = watched({});
		for (bool enabled : {false, true}) {
			auto [updated, now] = onSdk([w, video, layout, enabled] {
				// Set again on each pass. In the first row the first pass leaves layout 1, and a
				// second pass starting from there would prove nothing.
				sim::setCallParams(w.meeting.call, paramsWith(w.meeting.call, video, Direction::SendRecv, layout));
				auto before = w.meeting.call->getParams();
				// Emitted by hand, so the reaction is tested without any device sharing. It runs
				// within the emit, and the new parameters can be read on the next line.
				emit w.model->isScreenSharingEnabledChanged(enabled);
				auto params = w.meeting.call->getParams();
				return std::make_pair(params != before, int(params->getConferenceVideoLayout()));
			});
			// True even in the rows where the layout does not change: the parameters are applied
			// again regardless.
			QVERIFY(updated);
			QCOMPARE(now, expected);
		}
	}

	void createdWhileSomebodyShares() {
		auto w = watched({"sip:anna@example.org"});
		onSdk([w] { sim::setDeviceScreenSharing(deviceOf(w.meeting.conference, "sip:anna@example.org"), true); });
		QTRY_VERIFY(w.journal->read().contains("device sharing 1"));
		// Joining and sharing queue reports of their own. They are delivered and cleared first, so
		// the exact comparison below sees only what Created causes.
		settle();
		w.journal->clear();
		onSdk([w] { sim::setConferenceState(w.meeting.conference, kestrova::Conference::State::Created); });
		QTRY_VERIFY(w.journal->read().contains("state 3"));
		// The count of 2 is the other party's device and this side's. The state comes last, so
		// whoever reacts to it finds the count and the sharing already reported.
		QCOMPARE(w.journal->read(), (QStringList{"count 2", "sharing 1", "state 3"}));
		// Any other state: only the state.
		w.journal->clear();
		onSdk([w] { sim::setConferenceState(w.meeting.conference, kestrova::Conference::State::TerminationPending); });
		QTRY_VERIFY(w.journal->read().contains("state 5"));
		QCOMPARE(w.journal->read(), QStringList{"state 5"});
	}

	void removingTheSharingDevice() {
		auto w = watched({"sip:anna@example.org"});
		onSdk([w] { sim::setDeviceScreenSharing(deviceOf(w.meeting.conference, "sip:anna@example.org"), true); });
		QTRY_VERIFY(w.journal->read().contains("device sharing 1"));
		settle();
		w.journal->clear();
		onSdk([w] { w.model->removeParticipant(kestrova::Address::parse("sip:anna@example.org")); });
		QTRY_VERIFY(w.journal->read().contains("device removed"));
		const QStringList lines = w.journal->read();
		// indexOf() gives -1 for a missing line, which would also pass the order check below, so
		// presence is checked first.
		QVERIFY(lines.indexOf("sharing 0") >= 0);
		// Whoever handles the removal of the device already knows that the sharing has ended.
		QVERIFY(lines.indexOf("sharing 0") < lines.indexOf("device removed"));
		QVERIFY(onSdk([w] { return !w.model->isScreenSharingEnabled(); }));
	}

	void removeByAddressRemovesEveryMatch() {
		auto w = watched({"sip:anna@example.org"});
		onSdk([w] {
			// Two participants with one address, the second written in angle brackets. They have
			// to be compared as addresses, not as text, for both to be removed.
			sim::joinParticipant(w.meeting.conference, "sip:twin@example.org");
			sim::joinParticipant(w.meeting.conference, "<sip:twin@example.org>");
		});
		// The participant list leaves this side out: 3 others here, but 4 devices below.
		QCOMPARE(onSdk([w] { return int(w.meeting.conference->getParticipantList().size()); }), 3);
		QCOMPARE(onSdk([w] { return w.model->getParticipantDeviceCount(); }), 4); // with this side's
		auto left = onSdk([w] {
			w.model->removeParticipant(kestrova::Address::parse("sip:twin@example.org"));
			QStringList left;
			for (const auto &p : w.meeting.conference->getParticipantList())
				left << ToolModel::addressText(p->getAddress());
			return left;
		});
		QCOMPARE(left, QStringList{"sip:anna@example.org"});
		// An address nobody has: nothing.
		onSdk([w] { w.model->removeParticipant(kestrova::Address::parse("sip:nobody@example.org")); });
		QCOMPARE(onSdk([w] { return int(w.meeting.conference->getParticipantList().size()); }), 1);
		QTRY_VERIFY(w.journal->read().contains("count 2"));
	}

	// The signal carries the device the conference names when the callback runs, not the callback's.
	void activeSpeakerIsTheConferences() {
		auto w = watched({"sip:anna@example.org", "sip:bert@example.org"});
		// Both changes are made in one step, before any callback is delivered. When the two
		// callbacks run, the conference already names the second device, so both lines show it.
		onSdk([w] {
			sim::setActiveSpeaker(w.meeting.conference, deviceOf(w.meeting.conference, "sip:bert@example.org"));
			sim::setActiveSpeaker(w.meeting.conference, deviceOf(w.meeting.conference, "sip:anna@example.org"));
		});
		QTRY_COMPARE(w.journal->read().filter("speaker").size(), 2);
		QCOMPARE(w.journal->read().filter("speaker"),
		         (QStringList{"speaker sip:anna@example.org", "speaker sip:anna@example.org"}));
		onSdk([w] { sim::setActiveSpeaker(w.meeting.conference, nullptr); });
		QTRY_COMPARE(w.journal->read().filter("speaker").size(), 3);
		QCOMPARE(w.journal->read().filter("speaker").last(), QStringLiteral("speaker "));
	}

	void adminStatus() {
		auto w = watched({"sip:anna@example.org"});
		std::shared_ptr<kestrova::Participant> anna = onSdk([w] { return w.meeting.conference->getParticipantList().front(); });
		// This side organised the meeting: it administers it.
		onSdk([w, anna] {
			// Three calls but two changes. Both reports are delivered after the last call, when
			// the participant is no longer an administrator, which is why both lines end in 0.
			w.model->setParticipantAdminStatus(anna, true);
			w.model->setParticipantAdminStatus(anna, true); // no change, no report
			w.model->setParticipantAdminStatus(anna, false);
		});
		QTRY_COMPARE(w.journal->read().filter("admin").size(), 2);
		// Two lines were awaited; a third, from the call that changes nothing, would turn up here
		// and break the comparison.
		settle();
		QCOMPARE(w.journal->read().filter("admin"), (QStringList{"admin sip:anna@example.org 0", "admin sip:anna@example.org 0"}));
	}
};

KV_TEST(ConferenceModelTest)
#include "tst_ConferenceModel.moc"
