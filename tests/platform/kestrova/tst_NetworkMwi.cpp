// Voicemail of a network account: the reader of message-summary bodies, and the subscription to a voicemail server
// of the test's own (a small SIP notifier on loopback that is the account's registrar too), whose NOTIFYs reach the
// account's listeners as the demo service's indication does.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "VoicemailServer.hpp"
#include "net/mwi.hh"

using namespace kestrova;
using kestrova::detail::net::MessageSummary;
using kestrova::detail::net::readMessageSummary;

namespace {

// Keeps the indications in the order they came, so the test can check both how many were heard and
// what the latest said. The account is ignored, as the test has only one.
struct MwiRecorder : AccountListener {
	QList<std::shared_ptr<const MessageWaitingIndication>> heard;
	void onMessageWaitingIndicationChanged(const std::shared_ptr<Account> &,
	                                       const std::shared_ptr<const MessageWaitingIndication> &mwi) override {
		heard << mwi;
	}
};

// Flattens the counts into one string that a data row can spell out: new/old, then urgent new/old
// in brackets. "Voice-Message: 4/8 (1/2)" becomes "voice-message 4/8 (1/2)"; several classes are
// joined by ", " in the summary's order, and a summary without counts gives "".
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

// Two independent halves: summaryBody runs the reader alone on bytes, while notifierTellsTheCount
// drives a whole core against a server in the same process. The temporary directory holds that
// core's configuration file and lives as long as the test object.
class NetworkMwiTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;

private slots:
	void initTestCase() {
		// The test's domain goes to the network.
		sim::serveEveryDomain(false);
	}
	void cleanupTestCase() {
		// The switch belongs to no core, so it is put back for whatever runs after this test in
		// the same process.
		sim::serveEveryDomain(true);
	}

	// What a body says, as the server wrote it: names in any case, spaces around, lines the reader does not
	// know; a line that does not read leaves the others; no status line, no summary.
	void summaryBody_data() {
		QTest::addColumn<QByteArray>("body");
		// When this is false the columns after it are not compared: summaryBody returns before
		// reaching them.
		QTest::addColumn<bool>("read");
		QTest::addColumn<bool>("waiting");
		QTest::addColumn<QString>("counts");
		QTest::addColumn<QString>("account");
		QTest::newRow("plain") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2/8\r\n") << true << true
		                       << "voice-message 2/8 (0/0)"
		                       << "";
		QTest::newRow("urgent and account")
		    << QByteArray("Messages-Waiting: yes\r\nMessage-Account: sip:alice@vm.kv.test\r\n"
		                  "Voice-Message: 4/8 (1/2)\r\nFax-Message: 0/1\r\n")
		    << true << true << "voice-message 4/8 (1/2), fax-message 0/1 (0/0)"
		    << "sip:alice@vm.kv.test";
		// Also covers bare line feeds, a space before the colon and spaces inside the brackets.
		// The class comes out in lower case however it was written.
		QTest::newRow("case and spaces") << QByteArray("messages-waiting :  YES \nVOICE-MESSAGE:3 / 0 ( 0 / 0 )\n")
		                                 << true << true << "voice-message 3/0 (0/0)"
		                                 << "";
		QTest::newRow("none waiting") << QByteArray("Messages-Waiting: no\r\nVoice-Message: 0/5\r\n") << true << false
		                              << "voice-message 0/5 (0/0)"
		                              << "";
		// The last line needs no line end to be read.
		QTest::newRow("status only") << QByteArray("Messages-Waiting: yes") << true << true << ""
		                             << "";
		QTest::newRow("no status") << QByteArray("Voice-Message: 2/8\r\n") << false << false << ""
		                           << "";
		QTest::newRow("empty") << QByteArray() << false << false << ""
		                       << "";
		// The count line is well formed, yet nothing is read: without a yes or a no the whole body
		// is refused, not just that line.
		QTest::newRow("status neither yes nor no")
		    << QByteArray("Messages-Waiting: maybe\r\nVoice-Message: 2/8\r\n") << false << false << ""
		    << "";
		// 99999999999 is above 4294967295, the largest 32-bit count, so the voice line is dropped
		// whole rather than wrapped or clamped; the fax line after it still counts.
		QTest::newRow("count beyond 32 bits")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 99999999999/1\r\nFax-Message: 1/1\r\n") << true
		    << true << "fax-message 1/1 (0/0)"
		    << "";
		QTest::newRow("largest count") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 4294967295/0\r\n") << true
		                               << true << "voice-message 4294967295/0 (0/0)"
		                               << "";
		QTest::newRow("missing old count")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2\r\n") << true << true << ""
		    << "";
		QTest::newRow("negative and words")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: -1/2\r\nText-Message: two/three\r\n") << true << true
		    << ""
		    << "";
		QTest::newRow("unclosed urgent counts")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 2/8 (1/0\r\n") << true << true << ""
		    << "";
		// The \x02 escape ends before "garbage" because g is not a hexadecimal digit. Neither the
		// unknown class nor the junk line stops the reader from reaching the voice line after
		// them.
		QTest::newRow("unknown class and junk")
		    << QByteArray("Messages-Waiting: yes\r\nHologram-Message: 5/5\r\n\x01\x02garbage\r\nVoice-Message: 1/0\r\n")
		    << true << true << "voice-message 1/0 (0/0)"
		    << "";
		QTest::newRow("a class twice: the first") << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/0\r\n"
		                                                        "Voice-Message: 7/7\r\n")
		                                          << true << true << "voice-message 1/0 (0/0)"
		                                          << "";
		// The blank line ends the counts: what follows describes single messages, so the 9/9 there
		// must not appear as a fax count.
		QTest::newRow("message headers after the blank line")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/1\r\n\r\nTo: <sip:alice@kv.test>\r\n"
		                  "Fax-Message: 9/9\r\n")
		    << true << true << "voice-message 1/1 (0/0)"
		    << "";
		// The same body without the padding would read, so it is the length alone that refuses it.
		// The + binds tighter than <<, which makes the padded body a single cell.
		QTest::newRow("beyond the bound")
		    << QByteArray("Messages-Waiting: yes\r\nVoice-Message: 1/1\r\n") + QByteArray(20000, ' ') << false << false
		    << ""
		    << "";
	}
	void summaryBody() {
		QFETCH(QByteArray, body);
		QFETCH(bool, read);
		QFETCH(bool, waiting);
		QFETCH(QString, counts);
		QFETCH(QString, account);
		// The view is given the explicit size, so the body needs no terminator; it points into
		// body, which outlives its use here.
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
		kvtest::VoicemailServer notifier;
		QVERIFY(notifier.start());
		kvtest::SdkLog log;
		auto core = kvtest::startSdkCore(mDir.filePath("mwi.rc"));
		core->getConfig()->setBool("sip", "trace_messages", true);
		core->addAuthInfo(Factory::get()->createAuthInfo("alice", "", "pw", "", "", kvtest::SipLab::Domain));
		auto recorder = std::make_shared<MwiRecorder>();
		auto account = kvtest::addSdkAccount(
		    core, std::string("sip:alice@") + kvtest::SipLab::Domain, true,
		    [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(
			        QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(notifier.port()).toStdString()));
			    p->setMwiServerAddress(Address::parse(notifier.uri().toStdString()));
		    });
		account->addListener(recorder);
		// The server and the core both advance on this thread, so each round must turn both: with
		// only one of them running, a request or its answer would never be taken up. The condition
		// is checked after each round, and 20 seconds without it gives false.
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
		QCOMPARE(kvtest::VoicemailServer::header(subscribe, "Event"), QByteArray("message-summary"));
		// The space after the URI makes the match cover the whole request target, with no
		// parameter added behind it.
		QVERIFY(subscribe.startsWith("SUBSCRIBE " + notifier.uri().toUtf8() + " "));
		QVERIFY(kvtest::VoicemailServer::header(subscribe, "Accept").contains("application/simple-message-summary"));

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
		// Waits for the answer, since no indication is expected that could be waited for.
		QVERIFY(waitFor([&] { return notifier.answered(notifier.lastCseq()) == 200; }));
		// A wrongly raised indication gets this time and one more iteration to show up before the
		// count is checked to be still 1.
		QTest::qWait(200);
		core->iterate();
		QCOMPARE(recorder->heard.size(), 1);
		QVERIFY(log.count("does not read") >= 1);

		notifier.notify("Messages-Waiting: no\r\nVoice-Message: 0/10\r\n");
		// Exactly two: the first count and this one, with nothing from the rubbish in between.
		QVERIFY(waitFor([&] { return recorder->heard.size() == 2; }));
		QVERIFY(!recorder->heard.last()->hasMessageWaiting());
		QCOMPARE(recorder->heard.last()->getSummaries().front()->getNbOld(), 10u);

		// No server in the settings any more: the subscription ends.
		auto params = account->getParams()->clone();
		// The change is made on a clone and takes effect when setParams hands it to the account.
		params->setMwiServerAddress(nullptr);
		account->setParams(params);
		QVERIFY(waitFor([&] {
			const auto all = notifier.requests("SUBSCRIBE");
			// An Expires of 0 is how SIP ends a subscription. The last request is the one
			// examined, because the first SUBSCRIBE opened the subscription and refreshes may lie
			// between; at least two are required so that the opening one cannot pass for the end.
			return all.size() >= 2 && kvtest::VoicemailServer::header(all.last(), "Expires") == "0";
		}));
		core->stop();
	}
};

KV_TEST(NetworkMwiTest)
KV_TEST_PRIVATE_NETWORK(NetworkMwiTest)
#include "tst_NetworkMwi.moc"
