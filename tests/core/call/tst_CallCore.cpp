// The call core against the real SDK thread and the simulated service: the state copied at creation, the
// views' requests, the updates that follow the call, statistics and security texts, the remote name from the
// directories, the recording notice and the end of a core.
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QStandardPaths>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/call_params.hh>
#include <sys/stat.h>

#include "MessageCapture.hpp"
#include "app/AppFixture.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallCore.hpp"
#include "core/video-source/VideoSourceDescriptorGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Language.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using State = KestrovaEnums::CallState;

namespace {

struct Made {
	std::shared_ptr<kestrova::Call> call;
	QSharedPointer<CallCore> core;
};

// On the SDK thread: how each row of the creation table leaves its call before the core is made.
enum class Setup { OutgoingInit, PausedByRemote, ReceiveOnlyWithCameraFlag, RingingWithoutRemoteParams, VideoBothWays };

std::shared_ptr<kestrova::Call> prepare(Setup setup) {
	auto core = sdk();
	switch (setup) {
		case Setup::OutgoingInit:
			return sim::startOutgoingCall(core, "sip:out@example.org");
		case Setup::RingingWithoutRemoteParams:
			return sim::receiveCall(core, "sip:ring@example.org");
		case Setup::ReceiveOnlyWithCameraFlag: {
			auto call = sim::receiveCall(core, "sip:cam@example.org");
			auto params = call->getParams()->clone();
			params->enableVideo(true);
			params->enableCamera(true);
			params->setVideoDirection(kestrova::MediaDirection::RecvOnly);
			sim::setCallParams(call, params);
			return call;
		}
		case Setup::VideoBothWays: {
			auto call = sim::receiveCall(core, "sip:face@example.org");
			auto params = call->getParams()->clone();
			params->enableVideo(true);
			params->enableCamera(true);
			params->setVideoDirection(kestrova::MediaDirection::SendRecv);
			sim::setCallParams(call, params);
			auto remote = params->clone();
			sim::setRemoteParams(call, remote);
			return call;
		}
		case Setup::PausedByRemote: {
			auto call = sim::receiveCall(core, "sip:held@example.org");
			sim::answerCall(core, call);
			sim::pauseByRemote(call, true);
			return call;
		}
	}
	return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class CallCoreTest : public QObject {
	Q_OBJECT
	QList<Made> mMade;

	Made make(std::function<std::shared_ptr<kestrova::Call>()> callOnSdk) {
		Made made = onSdk([callOnSdk] {
			auto call = callOnSdk();
			return Made{call, CallCore::create(call)};
		});
		mMade << made;
		return made;
	}
	// A call from the address whose media flow, and its core once it has followed the call there.
	Made established(const std::string &from) {
		Made made = make([from] {
			auto call = sim::receiveCall(sdk(), from);
			sim::answerCall(sdk(), call);
			return call;
		});
		if (!QTest::qWaitFor([made] { return made.core->getState() == State::StreamsRunning; }))
			qWarning() << "The call from" << from.c_str() << "never streamed";
		return made;
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		onSdk([] { sdk()->terminateAllCalls(); });
		mMade.clear();
		QTest::qWait(50);
	}

	void stateAtCreation_data() {
		QTest::addColumn<Setup>("setup");
		QTest::addColumn<State>("state");
		QTest::addColumn<bool>("paused");
		QTest::addColumn<bool>("recordable");
		QTest::addColumn<bool>("localVideo");
		QTest::addColumn<bool>("camera");
		QTest::addColumn<bool>("remoteVideo");
		QTest::newRow("outgoing, just placed") << Setup::OutgoingInit << State::OutgoingInit << false << false << false << false << false;
		QTest::newRow("paused by the remote") << Setup::PausedByRemote << State::PausedByRemote << true << false << false << false << false;
		QTest::newRow("receive only, camera flag set")
		    << Setup::ReceiveOnlyWithCameraFlag << State::IncomingReceived << false << false << false << false << false;
		QTest::newRow("ringing, no remote parameters")
		    << Setup::RingingWithoutRemoteParams << State::IncomingReceived << false << false << false << false << false;
		QTest::newRow("video both ways, camera on")
		    << Setup::VideoBothWays << State::IncomingReceived << false << false << true << true << true;
	}
	void stateAtCreation() {
		QFETCH(Setup, setup);
		QFETCH(State, state);
		QFETCH(bool, paused);
		QFETCH(bool, recordable);
		QFETCH(bool, localVideo);
		QFETCH(bool, camera);
		QFETCH(bool, remoteVideo);
		auto made = make([setup] { return prepare(setup); });
		auto *core = made.core.get();
		QCOMPARE(core->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(int(core->getState()), int(state));
		QCOMPARE(core->getDuration(), 0);
		QVERIFY(!core->getIsStarted());
		QCOMPARE(core->getPaused(), paused);
		QCOMPARE(core->getRecordable(), false); // only a StreamsRunning state at creation is recordable
		QCOMPARE(core->getLocalVideoEnabled(), localVideo);
		QCOMPARE(core->getCameraEnabled(), camera);
		QCOMPARE(core->getRemoteVideoEnabled(), remoteVideo);
		QVERIFY(!core->getRemoteRecording());
		QVERIFY(core->getMicrophoneVolume() >= 0.f && core->getMicrophoneVolume() <= 1.f);
		QVERIFY(!core->isConference());
		QVERIFY(!core->getConferenceGui());
		std::unique_ptr<QObject> source1(core->getVideoSourceDescriptorGui()), source2(core->getVideoSourceDescriptorGui());
		QVERIFY(source1 && source2 && source1 != source2);
		QCOMPARE(core->getLocalAddress(), QString("sip:me@example.org"));
		// Then it follows the call.
		QTRY_COMPARE(int(core->getState()), int(state));
		QCOMPARE(core->getRecordable(), recordable);
		QCOMPARE(core->getPaused(), paused);
	}

	void remoteNameFromContactsAndDirectories() {
		// No contact and no directory: the address's own name, and no search.
		const size_t searches = onSdk([] { return sim::directorySearchCount(sdk()); });
		auto plain = make([] { return sim::receiveCall(sdk(), "\"Cy Twombly\" <sip:cy@example.org>"); });
		QCOMPARE(plain.core->getRemoteName(), QString("Cy Twombly"));
		QCOMPARE(plain.core->getRemoteAddress(), QString("sip:cy@example.org"));
		// A contact gives its name.
		onSdk([] { ToolModel::getAppFriendList()->addFriend(sim::createFriend("Ann", "sip:ann@example.org")); });
		auto known = make([] { return sim::receiveCall(sdk(), "sip:ann@example.org"); });
		QCOMPARE(known.core->getRemoteName(), QString("Ann"));
		QTest::qWait(100);
		QCOMPARE(onSdk([] { return sim::directorySearchCount(sdk()); }), searches);
		// No contact, a directory: the first result names the party.
		onSdk([] { sim::addRemoteContactDirectory(sdk(), true, {{"Dora Maar", "sip:dora@example.org"}}); });
		auto found = make([] { return sim::receiveCall(sdk(), "sip:dora@example.org"); });
		QCOMPARE(found.core->getRemoteName(), QString("dora"));
		QTRY_COMPARE(found.core->getRemoteName(), QString("Dora Maar"));
		// The core searches once. (The tool services look an unknown address up once too, the first time they
		// meet it: the second call from an address no directory knows counts the core's search alone.)
		make([] { return sim::receiveCall(sdk(), "sip:nobody@example.org"); });
		QTest::qWait(100);
		const size_t before = onSdk([] { return sim::directorySearchCount(sdk()); });
		auto unknown = make([] { return sim::receiveCall(sdk(), "sip:nobody@example.org"); });
		QTest::qWait(100);
		QCOMPARE(onSdk([] { return sim::directorySearchCount(sdk()); }), before + 1);
		QCOMPARE(unknown.core->getRemoteName(), QString("nobody")); // nothing found: the name stays
		// A contact is never looked up in the directories.
		auto again = make([] { return sim::receiveCall(sdk(), "sip:ann@example.org"); });
		QTest::qWait(100);
		QCOMPARE(onSdk([] { return sim::directorySearchCount(sdk()); }), before + 1);
	}

	void searchParameters_data() {
		QTest::addColumn<bool>("ldapUsernameOnly");
		QTest::addColumn<bool>("cardDavUsernameOnly");
		QTest::addColumn<QString>("filter");
		QTest::newRow("both off: the address") << false << false << "sip:eve@example.org";
		QTest::newRow("LDAP: the user name") << true << false << "eve";
		QTest::newRow("CardDAV: the user name") << false << true << "eve";
		QTest::newRow("both: the user name") << true << true << "eve";
	}
	void searchParameters() {
		QFETCH(bool, ldapUsernameOnly);
		QFETCH(bool, cardDavUsernameOnly);
		QFETCH(QString, filter);
		onSdk([=] {
			if (sdk()->getRemoteContactDirectories().empty()) sim::addRemoteContactDirectory(sdk(), false, {});
			SettingsModel::instance()->setUsernameOnlyForLdapLookupsInCalls(ldapUsernameOnly);
			SettingsModel::instance()->setUsernameOnlyForCardDAVLookupsInCalls(cardDavUsernameOnly);
		});
		make([] { return sim::receiveCall(sdk(), "sip:eve@example.org"); });
		const auto search = onSdk([] { return sim::lastContactSearch(sdk()); });
		QCOMPARE(QString::fromStdString(search.first), filter);
		QCOMPARE(search.second, 132); // LDAP servers and remote CardDAV, always both
		onSdk([] {
			SettingsModel::instance()->setUsernameOnlyForLdapLookupsInCalls(false);
			SettingsModel::instance()->setUsernameOnlyForCardDAVLookupsInCalls(false);
		});
	}

	void remoteNameFromResults_data() {
		QTest::addColumn<QString>("friendName"); // "-": the result has no contact
		QTest::addColumn<QString>("address");
		QTest::addColumn<QString>("name");
		QTest::newRow("a contact") << "Hal" << "sip:hal@example.org" << "Hal";
		QTest::newRow("a contact without a name") << "" << "sip:ida@example.org" << "ida";
		QTest::newRow("no contact: the display name") << "-" << "\"Jo\" <sip:jo@example.org>" << "Jo";
		QTest::newRow("no contact, no display name: the user name") << "-" << "sip:kim@example.org" << "kim";
		QTest::newRow("no result") << "-" << "" << "";
		QTest::newRow("a local contact wins") << "Other" << "sip:ann@example.org" << "Ann";
	}
	void remoteNameFromResults() {
		QFETCH(QString, friendName);
		QFETCH(QString, address);
		QFETCH(QString, name);
		onSdk([] {
			if (!ToolModel::findFriendByAddress(QStringLiteral("sip:ann@example.org")))
				ToolModel::getAppFriendList()->addFriend(sim::createFriend("Ann", "sip:ann@example.org"));
		});
		const QString found = onSdk([=] {
			std::list<std::shared_ptr<kestrova::SearchResult>> results;
			if (!address.isEmpty()) {
				auto parsed = kestrova::Address::parse(address.toStdString());
				auto contact = friendName == "-" ? nullptr : sim::createFriend(friendName.toStdString(), address.toStdString());
				results.push_back(std::make_shared<kestrova::SearchResult>(contact, parsed, 4));
				results.push_back(std::make_shared<kestrova::SearchResult>(sim::createFriend("Second", "sip:z@example.org"),
				                                                           kestrova::Address::parse("sip:z@example.org"), 4));
			}
			auto remote = address.isEmpty() ? QStringLiteral("sip:nobody@example.org")
			                                : QString::fromStdString(kestrova::Address::parse(address.toStdString())->asStringUriOnly());
			return CallCore::remoteNameFromResults(remote, results);
		});
		QCOMPARE(found, name);
	}

	// Answered with video, the camera is on (and said so); answered without, it stays off.
	void acceptTurnsTheCameraAsChosen_data() {
		QTest::addColumn<bool>("withVideo");
		QTest::newRow("with video") << true;
		QTest::newRow("audio only") << false;
	}
	void acceptTurnsTheCameraAsChosen() {
		QFETCH(bool, withVideo);
		auto made = make([] {
			auto call = sim::receiveCall(sdk(), "sip:videocall@example.org");
			auto remote = call->getParams()->clone();
			remote->enableVideo(true);
			remote->setVideoDirection(kestrova::MediaDirection::SendRecv);
			sim::setRemoteParams(call, remote);
			return call;
		});
		auto *core = made.core.get();
		QTRY_COMPARE(int(core->getState()), int(State::IncomingReceived));
		emit core->lAccept(withVideo);
		QTRY_COMPARE(int(core->getState()), int(State::StreamsRunning));
		QTRY_COMPARE(onSdk([made] { return made.call->getParams()->cameraEnabled(); }), withVideo);
		QTRY_COMPARE(core->getCameraEnabled(), withVideo);
		QTest::qWait(100);
		QCOMPARE(core->getCameraEnabled(), withVideo);
	}

	void writesAreRequests() {
		auto made = established("sip:req@example.org");
		auto *core = made.core.get();
		QSignalSpy muted(core, &CallCore::microphoneMutedChanged);
		QVERIFY(core->setProperty("microphoneMuted", true));
		QVERIFY(!core->getMicrophoneMuted());
		QTRY_VERIFY(core->getMicrophoneMuted());
		QCOMPARE(muted.count(), 1);
		QVERIFY(onSdk([made] { return made.call->getMicrophoneMuted(); }));
		// lSetVideoEnabled reaches nothing.
		const auto params = onSdk([made] { return made.call->getParams(); });
		emit core->lSetVideoEnabled(true);
		QTest::qWait(100);
		QCOMPARE(onSdk([made] { return made.call->getParams(); }), params);
		// A playback-only device is not a microphone.
		const auto input = onSdk([made] { return made.call->getInputAudioDevice(); });
		emit core->lSetInputAudioDevice("sim:speakers");
		QTest::qWait(100);
		QCOMPARE(onSdk([made] { return made.call->getInputAudioDevice(); }), input);
		emit core->lSetInputAudioDevice("sim:headset");
		QTRY_COMPARE(onSdk([made] { return made.call->getInputAudioDevice()->getId(); }), std::string("sim:headset"));
		// Pausing: the property follows the call's state.
		core->setProperty("paused", true);
		QVERIFY(!core->getPaused());
		QTRY_VERIFY(core->getPaused());
		QCOMPARE(int(core->getState()), int(State::Paused));
	}

	// The views' handle, assigned back to the call, puts its source on the SDK call; the call answers with a new
	// core over a copy of it. Every read is a new handle over the one core.
	void videoSourceGoesToTheCall() {
		auto made = established("sip:share@example.org");
		auto *core = made.core.get();
		std::unique_ptr<VideoSourceDescriptorGui> first(core->getVideoSourceDescriptorGui()),
		    second(core->getVideoSourceDescriptorGui());
		QVERIFY(first.get() != second.get());
		QCOMPARE(first->getCore(), second->getCore());
		auto *before = first->getCore();
		QSignalSpy changed(core, &CallCore::videoSourceDescriptorChanged);

		first->getCore()->setProperty("windowId", 0x3c00011ull);
		QTRY_COMPARE(second->getCore()->getWindowId(), 0x3c00011ull); // one core behind both handles
		QVERIFY(onSdk([made] { return made.call->getVideoSource() == nullptr; })); // the core alone is not the call
		QVERIFY(core->setProperty("videoSourceDescriptor", QVariant::fromValue(first.get())));
		QTRY_COMPARE(changed.count(), 1);
		const auto sdkSide = onSdk([made] {
			auto source = made.call->getVideoSource();
			return source ? std::make_pair(int(source->getScreenSharingType()), qulonglong(source->getScreenSharing()))
			              : std::make_pair(-1, 0ull);
		});
		QCOMPARE(sdkSide.first, int(kestrova::VideoSourceScreenSharingType::Window));
		QCOMPARE(sdkSide.second, 0x3c00011ull);
		std::unique_ptr<VideoSourceDescriptorGui> after(core->getVideoSourceDescriptorGui());
		QVERIFY(after->getCore() != before);
		QCOMPARE(after->getCore()->getWindowId(), 0x3c00011ull);
		QCOMPARE(after->getCore()->getScreenSharingIndex(), -1);

		// A screen, written and assigned in that order, reaches the call in one go.
		after->getCore()->setProperty("screenSharingIndex", 0);
		QVERIFY(core->setProperty("videoSourceDescriptor", QVariant::fromValue(after.get())));
		QTRY_COMPARE(changed.count(), 2);
		QCOMPARE(onSdk([made] { return int(made.call->getVideoSource()->getScreenSharingType()); }),
		         int(kestrova::VideoSourceScreenSharingType::Display));
		QCOMPARE(onSdk([made] { return qulonglong(made.call->getVideoSource()->getScreenSharing()); }), 0ull);
		std::unique_ptr<VideoSourceDescriptorGui> last(core->getVideoSourceDescriptorGui());
		QCOMPARE(last->getCore()->getScreenSharingIndex(), 0);
		QCOMPARE(last->getCore()->getWindowId(), 0ull);
	}

	void transfers() {
		MessageCapture capture;
		auto a = established("sip:alpha@example.org");
		auto b = established("sip:beta@example.org");
		// A text that names no address starts nothing, and says so.
		QSignalSpy refused(a.core.get(), &CallCore::transferRefused);
		emit a.core->lTransferCall("%%bad");
		QTRY_COMPARE(refused.count(), 1);
		QCOMPARE(onSdk([a] { return a.call->getTransferState(); }), kestrova::Call::State::Idle);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to transfer"), 0);
		// B is transferred to A's remote party.
		emit a.core->lTransferCallToAnother("sip:beta@example.org");
		QTRY_COMPARE(int(b.core->getTransferState()), int(State::Connected));
		QCOMPARE(int(a.core->getTransferState()), int(State::Idle));
		QTRY_COMPARE(int(a.core->getState()), int(State::Released));
		QTRY_COMPARE(int(b.core->getState()), int(State::Released));
	}

	// Sent to the party it is with, a call is not transferred: the transfer is refused and told so, the call goes on,
	// and nothing says it was transferred.
	void transferToItsOwnPartyFails() {
		sim::setCallAnswer("sip:delta@example.org", sim::CallAnswer::Answer); // a party that takes transfers
		auto made = established("sip:delta@example.org");
		QList<State> states;
		connect(made.core.get(), &CallCore::transferStateChanged, this,
		        [&states, core = made.core.get()] { states << core->getTransferState(); });
		QSignalSpy refused(made.core.get(), &CallCore::transferRefused);
		emit made.core->lTransferCall("sip:delta@example.org");
		QTRY_COMPARE(refused.count(), 1);
		QTest::qWait(200); // an end would come from the next iterations
		QCOMPARE(states, QList<State>{});
		QCOMPARE(int(made.core->getState()), int(State::StreamsRunning));
		QCOMPARE(made.core->getLastErrorMessage(), QString());
	}

	void stateChangedSeesTheNewFlags() {
		auto made = make([] { return sim::receiveCall(sdk(), "sip:flags@example.org"); });
		QList<std::pair<bool, bool>> seen; // recordable, paused at StreamsRunning
		connect(made.core.get(), &CallCore::stateChanged, this, [&seen, core = made.core.get()](State state) {
			if (state == State::StreamsRunning) seen << std::make_pair(core->getRecordable(), core->getPaused());
		});
		onSdk([made] {
			sim::answerCall(sdk(), made.call);
			sim::pauseByRemote(made.call, true);
			sim::pauseByRemote(made.call, false);
		});
		QTRY_COMPARE(seen.size(), 2);
		QCOMPARE(seen, (QList<std::pair<bool, bool>>{{true, false}, {true, false}}));
		// The media flow: the call counts its time, and has started.
		QTRY_VERIFY_WITH_TIMEOUT(made.core->getDuration() > 0, 10000);
		QVERIFY(made.core->getIsStarted());
	}

	// Unscripted, the microphone's level moves with the simulated speech while the call flows: the meter moves.
	// On a quiet machine ten reads a second see five levels or more; a busy one refreshes the level less often, so
	// the reads go on (up to ten seconds) until five have been seen.
	void microphoneLevelMoves() {
		auto made = established("sip:talk@example.org");
		QSet<float> seen;
		for (int read = 0; read < 100 && seen.size() < 5; ++read) {
			QTest::qWait(100); // sampling, not waiting for something
			const float level = made.core->getMicrophoneVolume();
			QVERIFY2(level >= 0.f && level <= 1.f, qPrintable(QString::number(level)));
			seen.insert(level);
		}
		QVERIFY2(seen.size() >= 5, qPrintable(QString::number(seen.size())));
	}

	void statisticsTexts() {
		auto made = established("sip:stats@example.org");
		auto *core = made.core.get();
		QSignalSpy audio(core, &CallCore::audioStatsChanged);
		onSdk([made] {
			sim::setAudioCodec(made.call, "opus", 44100);
			kestrova::CallStats::Values values;
			values.uploadBandwidth = 34.5f;
			values.downloadBandwidth = 24.6f;
			values.senderLossRate = 0.f;
			values.receiverLossRate = 1.5f;
			values.jitterBufferSizeMs = 60.f;
			sim::setCallStats(made.call, values);
		});
		QTRY_COMPARE(core->getAudioStats().mCodec, QString("Codec: opus / 44 kHz"));
		QCOMPARE(core->getAudioStats().mBandwidth, QString("Bandwidth : ↑ 35 kbits/s ↓ 25 kbits/s"));
		QCOMPARE(core->getAudioStats().mLossRate, QString("Loss rate: 0% 1.5%"));
		QCOMPARE(core->getAudioStats().mJitterBufferSize, QString("Jitter buffer : 60 ms"));
		QCOMPARE(audio.count(), 1);
		// The same report again, and a report of a text stream: no change.
		onSdk([made] {
			kestrova::CallStats::Values text;
			text.type = kestrova::StreamType::Text;
			text.uploadBandwidth = 99.f;
			sim::setCallStats(made.call, text);
			auto values = made.call->getAudioStats()->values();
			sim::setCallStats(made.call, values);
		});
		QTest::qWait(200);
		QCOMPARE(audio.count(), 1);
		QCOMPARE(core->getAudioStats().mBandwidth, QString("Bandwidth : ↑ 35 kbits/s ↓ 25 kbits/s"));
	}

	void zrtpSecurity() {
		// Offered with the core's encryption (SRTP here), answered with ZRTP.
		auto made = make([] {
			sdk()->setMediaEncryption(kestrova::MediaEncryption::Srtp);
			return sim::receiveCall(sdk(), "sip:zed@example.org");
		});
		QCOMPARE(int(made.core->getEncryption()), int(KestrovaEnums::MediaEncryption::Srtp));
		QCOMPARE(made.core->getEncryptionString(), QString("SRTP"));
		onSdk([made] {
			auto params = sdk()->createCallParams(made.call);
			params->setMediaEncryption(kestrova::MediaEncryption::Zrtp);
			made.call->acceptWithParams(params);
		});
		auto *core = made.core.get();
		QList<QString> order;
		connect(core, &CallCore::securityUpdated, this, [&order] { order << "securityUpdated"; });
		connect(core, &CallCore::zrtpStatsChanged, this, [&order] { order << "zrtpStatsChanged"; });
		QTRY_VERIFY(order.contains("zrtpStatsChanged"));
		QCOMPARE(order.first(), QString("securityUpdated"));
		QCOMPARE(order.last(), QString("zrtpStatsChanged"));
		QCOMPARE(int(core->getEncryption()), int(KestrovaEnums::MediaEncryption::Zrtp));
		QCOMPARE(core->getEncryptionString(), QString("Post quantum ZRTP"));
		QVERIFY(core->getZrtpStats().mIsPostQuantum);
		QCOMPARE(core->getRemoteTokens().size(), 4);
		QCOMPARE(core->getLocalToken().size(), 2); // this side's half of the string
		// The user says that no string matched.
		QSignalSpy verified(core, &CallCore::tokenVerified);
		emit core->lCheckAuthenticationTokenSelected(" ");
		QTRY_COMPARE(verified.count(), 1);
		QVERIFY(!core->getTokenVerified());
		QVERIFY(core->getIsMismatch());
		const QString right = QString::fromStdString(onSdk([made] { return sim::remoteAuthenticationToken(made.call); }));
		emit core->lCheckAuthenticationTokenSelected(right);
		QTRY_COMPARE(verified.count(), 2);
		QVERIFY(core->getTokenVerified());
		QVERIFY(!core->getIsMismatch());
		{
			Language german("de");
			QCOMPARE(QCoreApplication::translate("CallCore", "media_encryption_none"), QString("Nichts"));
		}
	}

	void droppingTheCoreRemovesTheListener() {
		MessageCapture capture;
		auto call = onSdk([] { return sim::receiveCall(sdk(), "sip:gone@example.org"); });
		const size_t listeners = onSdk([call] { return sim::callListenerCount(call); });
		{
			auto core = onSdk([call] { return CallCore::create(call); });
			QCOMPARE(onSdk([call] { return sim::callListenerCount(call); }), listeners + 1);
		}
		QTRY_COMPARE(onSdk([call] { return sim::callListenerCount(call); }), listeners);
		QTest::qWait(1500);
		QCOMPARE(capture.countContaining(QtCriticalMsg, "Destroyed 1s ago"), 0);
	}
};

KV_TEST(CallCoreTest)

// The notice at the end of a recording needs the calls window, so the whole application.
class CallRecordingNoticeTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mApp;

	Made established() {
		Made made = onSdk([] {
			useDefaultAccount("sip:me@example.org");
			auto call = sim::receiveCall(sdk(), "sip:rec@example.org");
			sim::answerCall(sdk(), call);
			return Made{call, CallCore::create(call)};
		});
		if (!QTest::qWaitFor([made] { return made.core->getState() == State::StreamsRunning; }))
			qWarning() << "The call never streamed";
		return made;
	}

private slots:
	void initTestCase() {
		mApp = startApplication();
		QVERIFY(mApp->getMainWindow());
	}

	void recordingNotice() {
		auto made = established();
		auto *core = made.core.get();
		auto toasts = [] {
			QStringList titles;
			auto *window = App::instance()->getOrCreateCallsWindow();
			for (auto *toast : kvtest::toasts(window))
				titles << toast->property("title").toString() + (toast->property("isSuccess").toBool() ? "" : " (error)");
			return titles;
		};
		const int before = toasts().size();
		// A stop with nothing recorded: nothing to tell.
		emit core->lStopRecording();
		onSdk([] {});
		QTest::qWait(100);
		QCOMPARE(toasts().size(), before);
		// Without a record file the recording cannot start: an error, never a success.
		emit core->lStartRecording();
		QTRY_COMPARE(toasts().size(), before + 1);
		QCOMPARE(toasts().last(), QString("Recording failed (error)"));
		QVERIFY(!core->getRecording());
		// Named in the captures folder, which an older version left open to others, as the program names it;
		// started (nothing shown), stopped: the notice.
		const QString own = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/kestrova-varno";
		QVERIFY(QDir().mkpath(own + "/captures"));
		for (const QString &folder : {own, own + "/captures"})
			QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
		const QString file = AppPaths::capturesFolder() + "kv-call.mkv";
		onSdk([model = core->getModel(), file] { model->setRecordFile(file.toStdString()); });
		emit core->lStartRecording();
		QTRY_VERIFY(core->getRecording());
		QTest::qWait(100);
		QCOMPARE(toasts().size(), before + 1);
		emit core->lStopRecording();
		QTRY_VERIFY(!core->getRecording());
		QTRY_COMPARE(toasts().size(), before + 2);
		QCOMPARE(toasts().last(), QString("Recording ended"));
		QVERIFY(QFileInfo(file).size() > 0);
		// The user's alone, in folders of the user's alone.
		const auto mode = [](const QString &path) {
			struct stat st {};
			return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
		};
		QCOMPARE(mode(file), 0600);
		QCOMPARE(mode(own + "/captures"), 0700);
		QCOMPARE(mode(own), 0700);
		QFile::remove(file);
	}

	// Hanging up while recording: the file is written, the user told where, and the call no longer records.
	void hangingUpEndsTheRecording() {
		auto made = established();
		auto *core = made.core.get();
		const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("kv-end.mkv");
		onSdk([model = core->getModel(), file] { model->setRecordFile(file.toStdString()); });
		emit core->lStartRecording();
		QTRY_VERIFY(core->getRecording());
		auto *window = App::instance()->getOrCreateCallsWindow();
		const int before = kvtest::toasts(window).size();
		onSdk([call = made.call] { call->terminate(); });
		QTRY_VERIFY(core->getState() == State::End || core->getState() == State::Released);
		QTRY_COMPARE(kvtest::toasts(window).size(), before + 1);
		QObject *toast = kvtest::toasts(window).last();
		QCOMPARE(toast->property("title").toString(), QString("Recording ended"));
		QVERIFY2(toast->property("description").toString().contains(file), qPrintable(toast->property("description").toString()));
		QVERIFY(!core->getRecording());
		QVERIFY(QFileInfo(file).size() > 0);
		QFile::remove(file);
	}

};

KV_TEST(CallRecordingNoticeTest)
#include "tst_CallCore.moc"
