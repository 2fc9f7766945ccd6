// Calls of the network back end merged into a conference on this machine, with two real SIP phones: baresip as
// bob (a 1,000 Hz sine) and carol (the lab's other user, 1,500 Hz), registered at the lab's Kamailio and writing
// what they receive into WAV files; the program's microphone hears a 600 Hz sine from a PulseAudio of the test's
// own, whose speaker is probed. Each party must hear the other and the program, the program both; a party that
// leaves leaves the other two talking one-to-one. A conference server of the account is called as any address.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;

// The logs are told only when a check fails.
#define CHECK(condition)                                                                                               \
	do {                                                                                                               \
		if (!(condition)) {                                                                                            \
			story();                                                                                                   \
			QFAIL(#condition);                                                                                         \
		}                                                                                                              \
	} while (false)
#define CHECK_HEARS(condition, what)                                                                                   \
	do {                                                                                                               \
		if (!(condition)) {                                                                                            \
			story();                                                                                                   \
			QFAIL(what);                                                                                   \
		}                                                                                                              \
	} while (false)

namespace {

constexpr double BobHz = 1000, CarolHz = 1500, OursHz = 600;
// A tone among two of equal strength has a share near 0.7; one that is not there stays near 0.
constexpr double Heard = 0.25, Absent = 0.1;

struct ConferenceEvents : ConferenceListener {
	std::vector<std::string> events;
	std::map<std::string, bool> speaking; // by the device's user name, as last told
	void onParticipantAdded(const ConferenceP &, const ParticipantP &p) override {
		events.push_back("added " + p->getAddress()->getUsername());
	}
	void onParticipantRemoved(const ConferenceP &, const ParticipantP &p) override {
		events.push_back("removed " + p->getAddress()->getUsername());
	}
	void onStateChanged(const ConferenceP &, Conference::State state) override {
		events.push_back("state " + std::to_string(int(state)));
	}
	void onParticipantDeviceIsSpeakingChanged(const ConferenceP &, const DeviceP &d, bool on) override {
		speaking[d->getAddress()->getUsername()] = on;
	}
	bool saw(const std::string &event) const {
		return std::find(events.begin(), events.end(), event) != events.end();
	}
};

// The states of a call, each with whether the call was in a conference then (what the views read when told).
struct CallStates : CallListener {
	std::vector<std::pair<Call::State, bool>> states;
	void onStateChanged(const std::shared_ptr<Call> &call, Call::State state, const std::string &) override {
		states.emplace_back(state, call->getConference() != nullptr);
	}
	bool ranIn(bool conference) const {
		return std::find(states.begin(), states.end(), std::pair(Call::State::StreamsRunning, conference)) != states.end();
	}
};

} // namespace

class NetworkConferenceTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	std::unique_ptr<Baresip> mBob, mCarol;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<Account> mAccount;

	template <class Condition>
	bool waitFor(Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    mCore->iterate();
			    return condition();
		    },
		    timeoutMs);
	}

	void story() {
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 20)))
			qInfo().noquote() << "SDK:" << line;
		qInfo().noquote() << "bob:" << mBob->log().right(3000);
		qInfo().noquote() << "carol:" << mCarol->log().right(3000);
	}

	std::shared_ptr<AudioDevice> device(const char *id) {
		for (const auto &d : mCore->getExtendedAudioDevices())
			if (d->getId() == id) return d;
		return nullptr;
	}

	std::shared_ptr<Call> place(Baresip &peer) {
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(mAccount);
		return mCore->inviteAddressWithParams(Address::parse(peer.aor().toStdString()), params);
	}
	bool running(const std::shared_ptr<Call> &call) {
		if (call && waitFor([&] { return call->getState() == Call::State::StreamsRunning; })) return true;
		if (call) qInfo() << "the call is" << int(call->getState()) << "reason" << int(call->getReason());
		return false;
	}
	std::shared_ptr<Call> call(Baresip &peer) {
		auto call = place(peer);
		return running(call) ? call : nullptr;
	}

	// The shares of the tones in the last second the phone wrote of what it received (empty before it has one).
	static std::vector<double> heardBy(const Baresip &peer, std::initializer_list<double> tones) {
		int rate = 8000;
		const auto got = peer.received(&rate);
		if (got.size() < size_t(rate)) return {};
		std::vector<double> shares;
		for (double hz : tones)
			shares.push_back(kvtest::toneShare(std::span(got).last(size_t(rate)), hz, uint32_t(rate)));
		return shares;
	}
	std::vector<double> heardHere(std::initializer_list<double> tones) {
		mCore->iterate();
		const auto got = mSound.record(PulseAudio::SpeakerProbe, 8000, 4000);
		std::vector<double> shares;
		for (double hz : tones)
			shares.push_back(kvtest::toneShare(got, hz, 8000));
		return shares;
	}
	// Waits until the shares of the tones (heard, absent) hold, from what get gives; false with what was heard last.
	template <class Get>
	bool hears(Get get, std::vector<bool> wanted, QString *last) {
		return waitFor(
		    [&] {
			    const auto shares = get();
			    if (shares.size() != wanted.size()) return false;
			    QStringList text;
			    bool ok = true;
			    for (size_t i = 0; i < shares.size(); ++i) {
				    text << QString::number(shares[i], 'f', 2);
				    ok = ok && (wanted[i] ? shares[i] > Heard : shares[i] < Absent);
			    }
			    *last = text.join(' ');
			    return ok;
		    },
		    20000);
	}

	void hangUp(const std::shared_ptr<Call> &call) {
		if (call && call->getState() != Call::State::Released) call->terminate();
		waitFor([&] { return !call || call->getState() == Call::State::Released; });
	}

	std::shared_ptr<Conference> merge(const std::shared_ptr<Call> &a, const std::shared_ptr<Call> &b) {
		auto params = mCore->createConferenceParams(nullptr);
		params->enableVideo(true); // as the program asks: an audio call stays one
		params->setAccount(mAccount);
		params->setSubject("bob, carol");
		auto conference = mCore->createConferenceWithParams(params);
		if (!conference) return nullptr;
		if (conference->addParticipants({a, b}) != 0) return nullptr;
		return conference;
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		QVERIFY(mSound.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(OursHz, 8000, 8000 * 900)));
		auto bob = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
		bob.toneHz = int(BobHz);
		bob.codecs = "pcmu";
		mBob = std::make_unique<Baresip>(mLab, bob);
		QVERIFY2(mBob->start(&why), qPrintable(why));
		// Opus on this one: the mix meets a stream at 48 kHz beside one at 8 kHz.
		auto carol = Baresip::Options::of(SipLab::Peer.name, SipLab::Peer.password);
		carol.toneHz = int(CarolHz);
		carol.codecs = "opus/48000/2,pcmu";
		mCarol = std::make_unique<Baresip>(mLab, carol);
		QVERIFY2(mCarol->start(&why), qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc");
		mCore->getConfig()->setBool("sip", "trace_messages", true);
		mCore->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		mAccount =
		    kvtest::addSdkAccount(mCore, std::string("sip:alice@") + SipLab::Domain, true,
		                          [this](const std::shared_ptr<AccountParams> &params) {
			                          params->setServerAddress(Address::parse(mLab.registrar("udp").toStdString()));
		                          });
		QVERIFY(waitFor([&] { return mAccount->getState() == RegistrationState::Ok; }));
		// Opus first, which carol has and bob has not.
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "opus" || codec->getMimeType() == "PCMU");
		QVERIFY(device(PulseAudio::Microphone) && device(PulseAudio::Speaker));
		mCore->setInputAudioDevice(device(PulseAudio::Microphone));
		mCore->setOutputAudioDevice(device(PulseAudio::Speaker));
	}
	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		mBob.reset();
		mCarol.reset();
	}
	void cleanup() {
		if (!mCore) return;
		for (const auto &call : mCore->getCalls())
			call->terminate();
		waitFor([&] { return mCore->getCalls().empty(); });
		mBob->forgetReceived();
		mCarol->forgetReceived();
		mBob->clearEvents();
		mCarol->clearEvents();
	}

	// The program calls bob, then carol (bob waits on hold), and merges them: bob comes back, each phone hears the
	// other and the program's microphone, the speaker both phones and not the microphone; the conference lists
	// both, speaking. Then carol leaves, in each of the ways a party leaves: bob and the program go on one-to-one
	// and the conference ends, carol's call held or gone.
	void mergedCallsHearEachOther_data() {
		QTest::addColumn<QString>("leaving");
		QTest::newRow("removed here") << "removed";
		QTest::newRow("call ended here") << "ended";
		QTest::newRow("carol hangs up") << "hangup";
	}
	void mergedCallsHearEachOther() {
		QFETCH(QString, leaving);
		// Both placed at once, so that neither is held before they merge: baresip writes nothing more of what it
		// receives once a re-INVITE made it start its player again (a held call is taken in by aCallThatCannotJoin).
		auto bob = place(*mBob);
		auto carol = place(*mCarol);
		CHECK(running(bob) && running(carol));
		QVERIFY(bob->isConferenceAvailable() && carol->isConferenceAvailable());
		auto bobStates = std::make_shared<CallStates>(), carolStates = std::make_shared<CallStates>();
		bob->addListener(bobStates);
		carol->addListener(carolStates);
		QString last;

		auto conference = merge(bob, carol);
		CHECK(conference);
		auto events = std::make_shared<ConferenceEvents>();
		conference->addListener(events);
		QVERIFY(!conference->getCall()); // no call of its own: it is this machine's
		QCOMPARE(bob->getConference(), conference);
		QCOMPARE(carol->getConference(), conference);
		// Each call's streams run again, in the conference: the views show it there.
		QVERIFY(waitFor([&] { return bobStates->ranIn(true) && carolStates->ranIn(true); }));
		QCOMPARE(conference->getState(), Conference::State::Created);
		std::vector<std::string> names;
		for (const auto &participant : conference->getParticipantList())
			names.push_back(participant->getAddress()->getUsername());
		QCOMPARE(names, (std::vector<std::string>{"bob", "peer"}));
		QVERIFY(conference->getMe()->isAdmin());

		CHECK_HEARS(hears([&] { return heardBy(*mBob, {CarolHz, OursHz, BobHz}); }, {true, true, false}, &last),
		         qPrintable("bob heard " + last));
		CHECK_HEARS(hears([&] { return heardBy(*mCarol, {BobHz, OursHz, CarolHz}); }, {true, true, false}, &last),
		         qPrintable("carol heard " + last));
		CHECK_HEARS(hears([&] { return heardHere({BobHz, CarolHz, OursHz}); }, {true, true, false}, &last),
		         qPrintable("the speaker played " + last));
		// Each tone goes on: every device speaks, this side's too, and a phone is the active speaker.
		QVERIFY(waitFor([&] {
			for (const auto &device : conference->getParticipantDeviceList())
				if (!device->getIsSpeaking()) return false;
			return events->speaking["bob"] && events->speaking["peer"] && events->speaking["alice"];
		}));
		QCOMPARE(conference->getParticipantDeviceList().size(), size_t(3));
		QVERIFY(conference->getActiveSpeakerParticipantDevice());
		QVERIFY(conference->getActiveSpeakerParticipantDevice() != conference->getMe()->getDevices().front());
		// The calls' levels are their own party's.
		QVERIFY(bob->getPlayVolume() > -40.f && carol->getPlayVolume() > -40.f && bob->getRecordVolume() > -40.f);
		// The microphone muted on one of the calls (the one shown) is muted for all: the phones still hear each
		// other, and this side no longer speaks.
		carol->setMicrophoneMuted(true);
		CHECK_HEARS(hears([&] { return heardBy(*mBob, {CarolHz, OursHz}); }, {true, false}, &last),
		            qPrintable("bob heard, muted, " + last));
		QVERIFY(waitFor([&] { return !conference->getMe()->getDevices().front()->getIsSpeaking(); }));
		carol->setMicrophoneMuted(false);
		CHECK_HEARS(hears([&] { return heardBy(*mBob, {CarolHz, OursHz}); }, {true, true}, &last),
		            qPrintable("bob heard " + last));
		// The user leaves the conference (as for another call of theirs): the phones go on hearing each other,
		// and neither the microphone reaches them nor their sound the speaker, until the user is back.
		QCOMPARE(conference->leave(), 0);
		CHECK_HEARS(hears([&] { return heardBy(*mBob, {CarolHz, OursHz}); }, {true, false}, &last),
		            qPrintable("bob heard, the user away, " + last));
		CHECK_HEARS(hears([&] { return heardHere({BobHz, CarolHz}); }, {false, false}, &last),
		            qPrintable("the speaker played, the user away, " + last));
		QCOMPARE(conference->enter(), 0);
		CHECK_HEARS(hears([&] { return heardHere({BobHz, CarolHz}); }, {true, true}, &last),
		            qPrintable("the speaker played " + last));
		CHECK_HEARS(hears([&] { return heardBy(*mBob, {CarolHz, OursHz}); }, {true, true}, &last),
		            qPrintable("bob heard " + last));

		if (leaving == "removed") {
			std::shared_ptr<Participant> party;
			for (const auto &participant : conference->getParticipantList())
				if (participant->getAddress()->getUsername() == "peer") party = participant;
			QCOMPARE(conference->removeParticipant(party), 0);
			QCOMPARE(conference->removeParticipant(party), -1); // gone already
		} else if (leaving == "ended") {
			QCOMPARE(carol->terminate(), 0);
		} else {
			mCarol->command("hangup");
		}
		CHECK(waitFor([&] { return conference->getState() == Conference::State::Terminated; }));
		QVERIFY(events->saw("removed peer") && events->saw("removed bob"));
		QVERIFY(conference->getParticipantList().empty());
		QVERIFY(!bob->getConference() && !carol->getConference());
		if (leaving == "removed") {
			QVERIFY(waitFor([&] { return carol->getState() == Call::State::Paused; }));
		} else {
			QVERIFY(waitFor([&] { return carol->getState() == Call::State::Released; }));
		}
		QVERIFY(waitFor([&] { return bobStates->ranIn(false) && bob->getState() == Call::State::StreamsRunning; }));
		CHECK_HEARS(hears([&] { return heardBy(*mBob, {OursHz, CarolHz}); }, {true, false}, &last),
		         qPrintable("bob heard " + last));
		CHECK_HEARS(hears([&] { return heardHere({BobHz, CarolHz}); }, {true, false}, &last),
		         qPrintable("the speaker played " + last));
		// The call history keeps that they were in it.
		QVERIFY(bob->getCallLog()->wasConference());
		conference->removeListener(events);
		bob->removeListener(bobStates);
		carol->removeListener(carolStates);
		hangUp(bob);
		hangUp(carol);
	}

	// A held call comes back into the conference; a call that cannot join (none) is refused while the others
	// join, a call in it already joins once, an address is not invited. Bob's end leaves carol alone, which ends
	// the conference (carol and the program go on), and an ended conference takes no more calls.
	void aCallThatCannotJoin() {
		auto bob = call(*mBob);
		CHECK(bob);
		auto carol = call(*mCarol);
		CHECK(carol);
		QVERIFY(waitFor([&] { return bob->getState() == Call::State::Paused; }));
		QString last;
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(mAccount);
		auto conference = mCore->createConferenceWithParams(params);
		QVERIFY(conference);
		// A null call is refused; the others join all the same.
		QCOMPARE(conference->addParticipants({bob, nullptr, carol}), -1);
		QCOMPARE(conference->getParticipantList().size(), size_t(2));
		QCOMPARE(conference->addParticipants({bob}), 0); // in it already: nothing more
		// It takes calls, not invitations by address.
		const auto other = Address::parse(std::string("sip:alice@") + SipLab::Domain);
		QCOMPARE(conference->addParticipant(other), -1);
		QCOMPARE(conference->inviteParticipants({other->clone()}, nullptr), -1);
		QCOMPARE(conference->getParticipantList().size(), size_t(2));
		CHECK_HEARS(hears([&] { return heardBy(*mCarol, {BobHz, OursHz}); }, {true, true}, &last),
		         qPrintable("carol heard " + last));
		hangUp(bob);
		QVERIFY(waitFor([&] { return conference->getState() == Conference::State::Terminated; }));
		QVERIFY(!carol->getConference());
		CHECK_HEARS(hears([&] { return heardBy(*mCarol, {OursHz, BobHz}); }, {true, false}, &last),
		         qPrintable("carol heard " + last));
		CHECK_HEARS(hears([&] { return heardHere({CarolHz, BobHz}); }, {true, false}, &last),
		         qPrintable("the speaker played " + last));
		// An ended conference takes no more calls.
		QCOMPARE(conference->addParticipants({carol}), -1);
		hangUp(carol);
	}

	// A group call asked of a network account without a conference server: the conference made for it takes no
	// invitations, and ends.
	void aGroupCallByAddress() {
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(mAccount);
		auto conference = mCore->createConferenceWithParams(params);
		QVERIFY(conference);
		QCOMPARE(conference->inviteParticipants({Address::parse(mBob->aor().toStdString())}, nullptr), -1);
		QVERIFY(waitFor([&] { return conference->getState() == Conference::State::Terminated; }));
		QVERIFY(mCore->getCalls().empty());
		QVERIFY(conference->getParticipantList().empty());
	}

	// With a conference server on the account, the conference is that address, joined as an ordinary call (here
	// carol's phone stands for the server).
	void aConferenceServerIsCalled() {
		auto accountParams = mAccount->getParams()->clone();
		accountParams->setConferenceFactoryAddress(Address::parse(mCarol->aor().toStdString()));
		mAccount->setParams(accountParams);
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(mAccount);
		auto conference = mCore->createConferenceWithParams(params);
		auto restore = mAccount->getParams()->clone();
		restore->setConferenceFactoryAddress(nullptr);
		mAccount->setParams(restore);
		QVERIFY(conference);
		auto own = conference->getCall();
		QVERIFY(own);
		QCOMPARE(QString::fromStdString(own->getRemoteAddress()->asStringUriOnly()), mCarol->aor());
		CHECK(waitFor([&] { return own->getState() == Call::State::StreamsRunning; }));
		QString last;
		CHECK_HEARS(hears([&] { return heardBy(*mCarol, {OursHz}); }, {true}, &last), qPrintable("carol heard " + last));
		CHECK_HEARS(hears([&] { return heardHere({CarolHz}); }, {true}, &last), qPrintable("the speaker played " + last));
		hangUp(own);
	}
};

KV_TEST(NetworkConferenceTest)
KV_TEST_PRIVATE_NETWORK(NetworkConferenceTest)
#include "tst_NetworkConference.moc"
