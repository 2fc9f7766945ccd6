// The local SIP lab (scripts/dev/sip-lab) for the views' cases (context property `sipLabHelper`): started as a
// user starts it, on free loopback ports, in a folder of the test's own; what its registrar holds; stopped by PID.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QVariantMap>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include <memory>
#include <utility>
#include <vector>

#include "Baresip.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "Spawn.hpp"
#include "VoicemailServer.hpp"
#include "model/core/CoreFixture.hpp"

class SipLabTestHelper : public QObject {
	Q_OBJECT
public:
	SipLabTestHelper() {
		// The voicemail server answers only when read.
		connect(&mVoicemailPump, &QTimer::timeout, this, [this] {
			if (mVoicemail) mVoicemail->pump();
		});
	}
	~SipLabTestHelper() override {
		stop();
	}

	// {ok, why, domain, registrar (UDP), alicePassword, and with its peer: peer, the address of its baresip that
	// answers every call}; while it runs, the accounts of domains nobody scripted go to the network.
	Q_INVOKABLE QVariantMap start(bool withPeer = false) {
		QVariantMap lab;
		const quint16 port = freePort();
		if (port == 0 || !mFolder.isValid()) return failed(QStringLiteral("no loopback port or folder for the lab"));
		const QString output = mFolder.path() + "/lab.out";
		QStringList arguments{"--port", QString::number(port), "--tls-port", QString::number(freePort()),
		                      "--folder", mFolder.path() + "/lab"};
		if (!withPeer) arguments << "--no-peer";
		mPid = kvtest::spawnProgram(QStringLiteral(KV_SOURCE_DIR "/scripts/dev/sip-lab"), arguments, output);
		const QDeadlineTimer deadline(60000);
		QString printed;
		while (mPid > 0 && !deadline.hasExpired() && !printed.contains("lab ready")) {
			QThread::msleep(50);
			QFile file(output);
			if (file.open(QIODevice::ReadOnly)) printed = QString::fromUtf8(file.readAll());
			if (kvtest::waitForExit(mPid, 0) >= 0) break;
		}
		static const QRegularExpression password(QStringLiteral("alice\\s+password: (\\S+)"));
		const auto match = password.match(printed);
		if (!printed.contains("lab ready") || !match.hasMatch()) return failed("the lab did not start: " + printed);
		kestrova::sim::serveEveryDomain(false);
		lab["ok"] = true;
		lab["domain"] = QStringLiteral("127.0.0.1");
		lab["registrar"] = QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(port);
		lab["alicePassword"] = match.captured(1);
		static const QRegularExpression peer(QStringLiteral("peer: (sip:\\S+)"));
		if (const auto found = peer.match(printed); withPeer && found.hasMatch()) lab["peer"] = found.captured(1);
		return lab;
	}

	// The contacts the lab's registrar holds for the user.
	Q_INVOKABLE QStringList contacts(const QString &user) const {
		const QString output = mFolder.path() + "/kamcmd.out";
		QFile::remove(output);
		const pid_t pid =
		    kvtest::spawnProgram(QStringLiteral("/usr/sbin/kamcmd"),
		                         {"-s", "unix:" + mFolder.path() + "/lab/ctl", "ul.lookup", "location", user}, output);
		if (pid <= 0 || kvtest::waitForExit(pid, 60000) < 0) return {};
		QFile file(output);
		file.open(QIODevice::ReadOnly);
		QStringList found;
		static const QRegularExpression address(QStringLiteral("Address: (\\S+)"));
		auto matches = address.globalMatch(QString::fromUtf8(file.readAll()));
		while (matches.hasNext())
			found << matches.next().captured(1);
		return found;
	}

	// The tests' own lab (kvtest::SipLab, domain kv.test) with a real phone registered as its user "peer"
	// (baresip, which writes to alice; with video, its fake camera sends VP8): {ok, why, domain, registrar (UDP),
	// alicePassword, phone}.
	// With echo, its video sends back what it decodes.
	Q_INVOKABLE QVariantMap startWithPhone(bool video = false, bool echo = false) {
		QString why;
		mLab = std::make_unique<kvtest::SipLab>();
		if (!mLab->start(&why)) return failed(why);
		auto options = kvtest::Baresip::Options::of(kvtest::SipLab::Peer.name, kvtest::SipLab::Peer.password);
		options.contacts = {QStringLiteral("sip:alice@%1").arg(kvtest::SipLab::Domain)};
		options.video = video;
		options.videoEcho = echo;
		mPhone = std::make_unique<kvtest::Baresip>(*mLab, options);
		if (!mPhone->start(&why)) return failed(why);
		auto lab = labFacts();
		lab["phone"] = mPhone->aor();
		return lab;
	}
	// The same lab with two phones that answer every call and send a sine each: bob (1,000 Hz) and carol
	// (1,500 Hz). {ok, why, domain, registrar (UDP), alicePassword, phones: [bob's address, carol's]}.
	Q_INVOKABLE QVariantMap startWithTwoPhones() {
		QString why;
		mLab = std::make_unique<kvtest::SipLab>();
		if (!mLab->start(&why)) return failed(why);
		QStringList phones;
		for (const auto &[user, hz] : {std::pair{kvtest::SipLab::Bob, 1000}, std::pair{kvtest::SipLab::Carol, 1500}}) {
			auto options = kvtest::Baresip::Options::of(user.name, user.password);
			options.toneHz = hz;
			auto &phone = mOtherPhones.emplace_back(std::make_unique<kvtest::Baresip>(*mLab, options));
			if (!phone->start(&why)) return failed(why);
			phones << phone->aor();
		}
		auto lab = labFacts();
		lab["phones"] = phones;
		return lab;
	}
	// The phone writes to alice; true once it took the command.
	Q_INVOKABLE bool phoneSends(const QString &text) {
		bool ok = false;
		if (mPhone) mPhone->command("message", text, &ok);
		return ok;
	}
	// Whether the phone printed that message of alice's.
	Q_INVOKABLE bool phonePrinted(const QString &text) const {
		return mPhone && mPhone->printedMessage(QStringLiteral("sip:alice@%1").arg(kvtest::SipLab::Domain), text);
	}

	// The tests' lab's alice as the program's default account, made on the SDK thread without the sign-in form
	// (which has cases of its own); true once the lab's registrar took it.
	Q_INVOKABLE bool useLabAccount() {
		if (!mLab) return false;
		return addRegisteredAccount(mLab->registrar("udp"), {}, true);
	}

	// A voicemail server of the tests' own on loopback (registrar and message-waiting notifier in one), and alice
	// of kv.test the program's default account there, its voicemail server the same: {ok, why, voicemail (the
	// server's address)} once the account registered and subscribed.
	Q_INVOKABLE QVariantMap useVoicemailServer() {
		mVoicemail = std::make_unique<kvtest::VoicemailServer>();
		if (!mVoicemail->start()) return failed(QStringLiteral("no loopback port for the voicemail server"));
		mVoicemailPump.start(20);
		kvtest::onSdk([] { kestrova::sim::serveEveryDomain(false); });
		if (!addRegisteredAccount(QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(mVoicemail->port()),
		                          mVoicemail->uri(), false))
			return failed(QStringLiteral("the account did not register at the voicemail server"));
		if (!QTest::qWaitFor([this] { return !mVoicemail->requests("SUBSCRIBE").isEmpty(); }, 20000))
			return failed(QStringLiteral("the account did not subscribe to the voicemail server"));
		return {{"ok", true}, {"voicemail", mVoicemail->uri()}};
	}
	// The voicemail server's NOTIFY in the account's subscription, with that body; true once the program took it.
	Q_INVOKABLE bool voicemailNotifies(const QString &body) {
		if (!mVoicemail) return false;
		mVoicemail->notify(body.toUtf8());
		const int cseq = mVoicemail->lastCseq();
		return QTest::qWaitFor([this, cseq] { return mVoicemail->answered(cseq) == 200; }, 20000);
	}

	// The program's camera is the test pattern (no camera on this machine): listed, then chosen.
	Q_INVOKABLE bool useTestPattern() {
		return kvtest::onSdk([] {
			auto core = CoreModel::instance()->getCore();
			core->getConfig()->setString("video", "test_source", "pattern");
			core->reloadVideoDevices();
			for (const auto &device : core->getVideoDevicesList())
				if (device == "Test pattern") return core->setVideoDevice(device) == 0;
			return false;
		});
	}
	// The phone decodes the program's video: its snapshot of what it received, saved at that path, is a picture
	// (more than a few colours; it draws black before the first one).
	Q_INVOKABLE bool phoneSeesPicture(const QString &path) {
		if (!mPhone || !mPhone->snapshotReceived(path)) return false;
		const QImage image(path);
		QSet<QRgb> colours;
		for (int y = 0; y < image.height(); y += 8)
			for (int x = 0; x < image.width(); x += 8)
				colours.insert(image.pixel(x, y) & 0xf0f0f0);
		return colours.size() > 4;
	}
	// The phone decodes nothing any more: after a second (what was on its way has arrived), its snapshot, taken at
	// its next decoded picture, does not come.
	Q_INVOKABLE bool phoneSeesNothing(const QString &path) {
		QTest::qWait(1000);
		return mPhone && !mPhone->snapshotReceived(path);
	}
	// The key-pad digits the phone received, in order (its CALL_DTMF_START events).
	Q_INVOKABLE QString phoneDigits() {
		QString digits;
		if (mPhone)
			for (const auto &event : mPhone->events())
				if (event.value("type").toString() == QLatin1String("CALL_DTMF_START"))
					digits += event.value("param").toString();
		return digits;
	}
	// The phone's user says it is writing (active) or no more (idle), from a bare agent of the tests' own: baresip
	// sends no such state. Through the lab, as the phone's user; true once the lab passed it on (200).
	Q_INVOKABLE bool phoneWriting(bool active) {
		if (!mLab) return false;
		if (!mPhoneUser) mPhoneUser = std::make_unique<kvtest::SipPeer>(*mLab, kvtest::SipLab::Peer);
		const QByteArray state = active ? "active" : "idle";
		const QString alice = QStringLiteral("sip:alice@%1").arg(kvtest::SipLab::Domain);
		return mPhoneUser->request(QStringLiteral("MESSAGE"), alice, {}, "application/im-iscomposing+xml",
		                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<isComposing "
		                           "xmlns=\"urn:ietf:params:xml:ns:im-iscomposing\"><state>" +
		                               state + "</state><refresh>60</refresh></isComposing>") == 200;
	}

	// Ctrl+C as the user stops it: SIGTERM, then SIGKILL after a bound.
	Q_INVOKABLE void stop() {
		mVoicemailPump.stop();
		if (mVoicemail) {
			mVoicemail.reset();
			kvtest::onSdk([] { kestrova::sim::serveEveryDomain(true); });
		}
		mPhoneUser.reset();
		if (mPhone) mPhone->stop();
		mPhone.reset();
		for (auto &phone : mOtherPhones)
			phone->stop();
		mOtherPhones.clear();
		if (mLab) {
			mLab->stop();
			mLab.reset();
			kestrova::sim::serveEveryDomain(true);
		}
		if (mPid <= 0) return;
		kvtest::stopProgram(mPid, 15000);
		mPid = -1;
		kestrova::sim::serveEveryDomain(true);
	}

private:
	// alice of kv.test at that registrar (with the lab's password when asked) as the program's default account, made
	// on the SDK thread; true once it registered.
	static bool addRegisteredAccount(const QString &registrarUri, const QString &mwiServer, bool withPassword) {
		const std::string registrar = registrarUri.toStdString(), mwi = mwiServer.toStdString();
		auto account = kvtest::onSdk([registrar, mwi, withPassword] {
			using namespace kestrova;
			auto core = CoreModel::instance()->getCore();
			if (withPassword)
				core->addAuthInfo(Factory::get()->createAuthInfo(kvtest::SipLab::Alice.name, "",
				                                                 kvtest::SipLab::Alice.password, "", "",
				                                                 kvtest::SipLab::Domain));
			auto params = core->createAccountParams();
			params->setIdentityAddress(Address::parse(std::string("sip:alice@") + kvtest::SipLab::Domain));
			params->setServerAddress(Address::parse(registrar));
			if (!mwi.empty()) params->setMwiServerAddress(Address::parse(mwi));
			auto made = core->createAccount(params);
			core->addAccount(made);
			core->setDefaultAccount(made);
			return made;
		});
		return QTest::qWaitFor(
		    [account] {
			    return kvtest::onSdk([account] { return account->getState() == kestrova::RegistrationState::Ok; });
		    },
		    30000);
	}
	static quint16 freePort() {
		for (int attempt = 0; attempt < 20; ++attempt) {
			QTcpServer tcp;
			if (!tcp.listen(QHostAddress::LocalHost, 0)) return 0;
			QUdpSocket udp;
			if (udp.bind(QHostAddress::LocalHost, tcp.serverPort())) return tcp.serverPort();
		}
		return 0;
	}
	// What the views' cases read of a started lab of the tests' own.
	QVariantMap labFacts() {
		kestrova::sim::serveEveryDomain(false);
		return {{"ok", true},
		        {"domain", QString::fromLatin1(kvtest::SipLab::Domain)},
		        {"registrar", mLab->registrar("udp")},
		        {"alicePassword", QString::fromLatin1(kvtest::SipLab::Alice.password)}};
	}
	static QVariantMap failed(const QString &why) {
		return {{"ok", false}, {"why", why}};
	}
	QTemporaryDir mFolder;
	pid_t mPid = -1;
	std::unique_ptr<kvtest::SipLab> mLab;
	std::unique_ptr<kvtest::Baresip> mPhone;
	std::vector<std::unique_ptr<kvtest::Baresip>> mOtherPhones;
	std::unique_ptr<kvtest::SipPeer> mPhoneUser;
	std::unique_ptr<kvtest::VoicemailServer> mVoicemail;
	QTimer mVoicemailPump;
};
