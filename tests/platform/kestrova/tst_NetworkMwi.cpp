// Voicemail of a network account: the reader of message-summary bodies, and the subscription to a voicemail server
// of the test's own (a small SIP notifier on loopback that is the account's registrar too), whose NOTIFYs reach the
// account's listeners as the demo service's indication does.
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "net/mwi.hh"

using namespace kestrova;
using kestrova::detail::net::MessageSummary;
using kestrova::detail::net::readMessageSummary;

namespace {

// A registrar and voicemail server in one: REGISTER and SUBSCRIBE answered 200 (the subscription's dialog made
// here), its NOTIFYs written by the test; every request kept.
class Notifier {
public:
	bool start() {
		return mSocket.bind(QHostAddress::LocalHost, 0);
	}
	quint16 port() const {
		return mSocket.localPort();
	}
	QString uri() const {
		return QStringLiteral("sip:voicemail@127.0.0.1:%1").arg(port());
	}
	// Reads what came; answers requests, keeps answers to its own.
	void pump() {
		while (mSocket.hasPendingDatagrams()) {
			QHostAddress from;
			quint16 fromPort = 0;
			QByteArray datagram(int(mSocket.pendingDatagramSize()), '\0');
			mSocket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort);
			if (datagram.startsWith("SIP/2.0 ")) {
				mAnswers << datagram;
				continue;
			}
			mRequests << datagram;
			const QByteArray method = datagram.left(datagram.indexOf(' '));
			if (method == "ACK") continue;
			QByteArray answer = "SIP/2.0 200 OK\r\n";
			for (const QByteArray &line : datagram.left(datagram.indexOf("\r\n\r\n")).split('\n')) {
				const QByteArray header = line.trimmed();
				const QByteArray name = header.left(header.indexOf(':')).toLower();
				if (name == "via" || name == "from" || name == "call-id" || name == "cseq") answer += header + "\r\n";
				if (name == "to") {
					const QByteArray to =
					    header + (header.contains(";tag=") ? "" : ";tag=vm" + QByteArray::number(++mTags));
					answer += to + "\r\n";
					if (method == "SUBSCRIBE" && !header.contains(";tag=")) mDialogTo = to.mid(to.indexOf(':') + 1).trimmed();
				}
				if (name == "contact" && method == "REGISTER") answer += header + ";expires=600\r\n";
			}
			if (method == "SUBSCRIBE") {
				const QByteArray expires = header(datagram, "Expires");
				answer += "Contact: <" + uri().toUtf8() + ">\r\nExpires: " + (expires.isEmpty() ? "600" : expires) + "\r\n";
				mSubscriber = from;
				mSubscriberPort = fromPort;
				mSubscribe = datagram;
			}
			answer += "Content-Length: 0\r\n\r\n";
			mSocket.writeDatagram(answer, from, fromPort);
		}
	}
	QList<QByteArray> requests(const QByteArray &method) {
		pump();
		QList<QByteArray> out;
		for (const auto &request : std::as_const(mRequests))
			if (request.startsWith(method + " ")) out << request;
		return out;
	}
	// A NOTIFY in the last subscription's dialog, with that body.
	void notify(const QByteArray &body, const QByteArray &state = "active;expires=600") {
		const QByteArray contact = header(mSubscribe, "Contact");
		const QByteArray target = contact.mid(contact.indexOf('<') + 1, contact.indexOf('>') - contact.indexOf('<') - 1);
		++mCseq;
		const QByteArray message =
		    "NOTIFY " + target + " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(port()) +
		    ";branch=z9hG4bKvm" + QByteArray::number(mCseq) + "\r\nMax-Forwards: 70\r\nFrom: " + mDialogTo +
		    "\r\nTo: " + header(mSubscribe, "From") + "\r\nCall-ID: " + header(mSubscribe, "Call-ID") +
		    "\r\nCSeq: " + QByteArray::number(mCseq) + " NOTIFY\r\nContact: <" + uri().toUtf8() +
		    ">\r\nEvent: message-summary\r\nSubscription-State: " + state +
		    "\r\nContent-Type: application/simple-message-summary\r\nContent-Length: " +
		    QByteArray::number(body.size()) + "\r\n\r\n" + body;
		mSocket.writeDatagram(message, mSubscriber, mSubscriberPort);
	}
	// The status of the answer to the NOTIFY of that CSeq (0 before it came).
	int answered(int cseq) {
		pump();
		for (const auto &answer : std::as_const(mAnswers))
			if (header(answer, "CSeq") == QByteArray::number(cseq) + " NOTIFY") return answer.mid(8, 3).toInt();
		return 0;
	}
	int lastCseq() const {
		return mCseq;
	}
	static QByteArray header(const QByteArray &message, const QByteArray &name) {
		for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n'))
			if (line.toLower().startsWith(name.toLower() + ":")) return line.mid(name.size() + 1).trimmed();
		return {};
	}

private:
	QUdpSocket mSocket;
	QList<QByteArray> mRequests, mAnswers;
	QByteArray mSubscribe, mDialogTo;
	QHostAddress mSubscriber;
	quint16 mSubscriberPort = 0;
	int mTags = 0, mCseq = 100;
};

struct MwiRecorder : AccountListener {
	QList<std::shared_ptr<const MessageWaitingIndication>> heard;
	void onMessageWaitingIndicationChanged(const std::shared_ptr<Account> &,
	                                       const std::shared_ptr<const MessageWaitingIndication> &mwi) override {
		heard << mwi;
	}
};

QString countsText(const MessageSummary &summary) {
	QStringList parts;
	for (const auto &c : summary.counts)
		parts << QStringLiteral("%1 %2/%3 (%4/%5)")
		             .arg(QString::fromStdString(c.type))
		             .arg(c.newCount)
		             .arg(c.oldCount)
		             .arg(c.newUrgent)
		             .arg(c.oldUrgent);
	return parts.join(", ");
}

} // namespace

class NetworkMwiTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;

private slots:
	void initTestCase() {
		// The test's domain goes to the network.
		sim::serveEveryDomain(false);
	}
	void cleanupTestCase() {
		sim::serveEveryDomain(true);
	}

	// What a body says, as the server wrote it: names in any case, spaces around, lines the reader does not
	// know; a line that does not read leaves the others; no status line, no summary.
	void summaryBody_data() {
		QTest::addColumn<QByteArray>("body");
		QTest::addColumn<bool>("read");
		QTest::addColumn<bool>("waiting");
		QTest::addColumn<QString>("counts");
		QTest::addColumn<QString>("account");
		QTest::newRow("plain") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2/8\r\n") << true << true
		                       << "voice-message 2/8 (0/0)" << "";
		QTest::newRow("urgent and account")
		    << QByteArray("Messages-Waiting: yes\r\nMessage-Account: sip:alice@vm.kv.test\r\n"
		                  "Voice-Message: 4/8 (1/2)\r\nFax-Message: 0/1\r\n")
		    << true << true << "voice-message 4/8 (1/2), fax-message 0/1 (0/0)" << "sip:alice@vm.kv.test";
		QTest::newRow("case and spaces") << QByteArray("messages-waiting :  YES \nVOICE-MESSAGE:3 / 0 ( 0 / 0 )\n")
		                                 << true << true << "voice-message 3/0 (0/0)" << "";
		QTest::newRow("none waiting") << QByteArray("Messages-Waiting: no\r\nVoice-Message: 0/5\r\n") << true << false
		                              << "voice-message 0/5 (0/0)" << "";
		QTest::newRow("status only") << QByteArray("Messages-Waiting: yes") << true << true << "" << "";
		QTest::newRow("no status") << QByteArray("Voice-Message: 2/8\r\n") << false << false << "" << "";
		QTest::newRow("empty") << QByteArray() << false << false << "" << "";
		QTest::newRow("status neither yes nor no")
		    << QByteArray("Messages-Waiting: maybe\r\nVoice-Message: 2/8\r\n") << false << false << "" << "";
		QTest::newRow("count beyond 32 bits")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 99999999999/1\r\nFax-Message: 1/1\r\n") << true
		    << true << "fax-message 1/1 (0/0)" << "";
		QTest::newRow("largest count") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 4294967295/0\r\n")
		                               << true << true << "voice-message 4294967295/0 (0/0)" << "";
		QTest::newRow("missing old count") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2\r\n") << true
		                                   << true << "" << "";
		QTest::newRow("negative and words")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: -1/2\r\nText-Message: two/three\r\n") << true
		    << true << "" << "";
		QTest::newRow("unclosed urgent counts")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2/8 (1/0\r\n") << true << true << "" << "";
		QTest::newRow("unknown class and junk")
		    << QByteArray("Messages-Waiting: yes\r\nHologram-Message: 5/5\r\n\x01\x02garbage\r\nVoice-Message: 1/0\r\n")
		    << true << true << "voice-message 1/0 (0/0)" << "";
		QTest::newRow("a class twice: the first") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/0\r\n"
		                                                        "Voice-Message: 7/7\r\n")
		                                          << true << true << "voice-message 1/0 (0/0)" << "";
		QTest::newRow("message headers after the blank line")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/1\r\n\r\nTo: <sip:alice@kv.test>\r\n"
		                  "Fax-Message: 9/9\r\n")
		    << true << true << "voice-message 1/1 (0/0)" << "";
		QTest::newRow("beyond the bound")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/1\r\n") + QByteArray(20000, ' ') << false << false
		    << "" << "";
	}
	void summaryBody() {
		QFETCH(QByteArray, body);
		QFETCH(bool, read);
		QFETCH(bool, waiting);
		QFETCH(QString, counts);
		QFETCH(QString, account);
		const auto summary = readMessageSummary(std::string_view(body.constData(), size_t(body.size())));
		QCOMPARE(summary.has_value(), read);
		if (!summary) return;
		QCOMPARE(summary->waiting, waiting);
		QCOMPARE(countsText(*summary), counts);
		QCOMPARE(QString::fromStdString(summary->account), account);
	}

	// The account subscribes at its voicemail server once registered; what the NOTIFYs say reaches its
	// listeners (messages waiting, 2 new and 8 old), a body that does not read is answered and heard as nothing,
	// and the subscription ends when the server is taken off the account's settings.
	void notifierTellsTheCount() {
		Notifier notifier;
		QVERIFY(notifier.start());
		kvtest::SdkLog log;
		auto core = kvtest::startSdkCore(mDir.filePath("mwi.rc"));
		core->getConfig()->setBool("sip", "trace_messages", true);
		core->addAuthInfo(Factory::get()->createAuthInfo("alice", "", "pw", "", "", kvtest::SipLab::Domain));
		auto recorder = std::make_shared<MwiRecorder>();
		auto account = kvtest::addSdkAccount(
		    core, std::string("sip:alice@") + kvtest::SipLab::Domain, true, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(QStringLiteral("sip:127.0.0.1:%1;transport=udp")
			                                           .arg(notifier.port())
			                                           .toStdString()));
			    p->setMwiServerAddress(Address::parse(notifier.uri().toStdString()));
		    });
		account->addListener(recorder);
		const auto waitFor = [&](auto condition) {
			return QTest::qWaitFor(
			    [&] {
				    notifier.pump();
				    core->iterate();
				    return condition();
			    },
			    20000);
		};
		QVERIFY(waitFor([&] { return account->getState() == RegistrationState::Ok; }));
		QVERIFY(waitFor([&] { return !notifier.requests("SUBSCRIBE").isEmpty(); }));
		const QByteArray subscribe = notifier.requests("SUBSCRIBE").first();
		QCOMPARE(Notifier::header(subscribe, "Event"), QByteArray("message-summary"));
		QVERIFY(subscribe.startsWith("SUBSCRIBE " + notifier.uri().toUtf8() + " "));
		QVERIFY(Notifier::header(subscribe, "Accept").contains("application/simple-message-summary"));

		notifier.notify("Messages-Waiting: yes\r\nMessage-Account: sip:alice@kv.test\r\nVoice-Message: 2/8\r\n");
		QVERIFY(waitFor([&] { return !recorder->heard.isEmpty(); }));
		QCOMPARE(notifier.answered(notifier.lastCseq()), 200);
		auto mwi = recorder->heard.last();
		QVERIFY(mwi->hasMessageWaiting());
		QCOMPARE(mwi->getSummaries().size(), size_t(1));
		QCOMPARE(mwi->getSummaries().front()->getNbNew(), 2u);
		QCOMPARE(mwi->getSummaries().front()->getNbOld(), 8u);

		// Rubbish: answered, heard as nothing, logged as a body that does not read.
		notifier.notify("Voice-Message: lots\r\n\x7f\x80");
		QVERIFY(waitFor([&] { return notifier.answered(notifier.lastCseq()) == 200; }));
		QTest::qWait(200);
		core->iterate();
		QCOMPARE(recorder->heard.size(), 1);
		QVERIFY(log.count("does not read") >= 1);

		notifier.notify("Messages-Waiting: no\r\nVoice-Message: 0/10\r\n");
		QVERIFY(waitFor([&] { return recorder->heard.size() == 2; }));
		QVERIFY(!recorder->heard.last()->hasMessageWaiting());
		QCOMPARE(recorder->heard.last()->getSummaries().front()->getNbOld(), 10u);

		// No server in the settings any more: the subscription ends.
		auto params = account->getParams()->clone();
		params->setMwiServerAddress(nullptr);
		account->setParams(params);
		QVERIFY(waitFor([&] {
			const auto all = notifier.requests("SUBSCRIBE");
			return all.size() >= 2 && Notifier::header(all.last(), "Expires") == "0";
		}));
		core->stop();
	}
};

KV_TEST(NetworkMwiTest)
KV_TEST_PRIVATE_NETWORK(NetworkMwiTest)
#include "tst_NetworkMwi.moc"
