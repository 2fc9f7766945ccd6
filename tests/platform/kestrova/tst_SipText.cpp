// What the network back end reads in and writes into SIP text on its own: digest challenges and answers
// (RFC 7616's examples), and the trace's copy of a message with its credentials hidden.
#include <QTest>

#include "TestRegistry.hpp"
#include "net/sip_text.hh"

using namespace kestrova::detail::net;

namespace {

// RFC 7616, 3.9.1.
const char *Nonce = "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v";
const char *Cnonce = "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ";
const char *Opaque = "FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS";

Challenge rfcChallenge(const std::string &algorithm) {
	auto parsed =
	    parseChallenge("Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=" + algorithm +
	                   ", nonce=\"" + Nonce + "\", opaque=\"" + Opaque + "\"");
	return parsed.value_or(Challenge{});
}

std::string responseOf(const std::string &authorization) {
	const auto at = authorization.find("response=\"");
	return at == std::string::npos ? std::string()
	                               : authorization.substr(at + 10, authorization.find('"', at + 10) - at - 10);
}

} // namespace

class SipTextTest : public QObject {
	Q_OBJECT

private slots:
	// The answer is the RFC's, made from the password or from the digest kept of it; a digest made with another
	// algorithm or for another realm cannot answer.
	void digestAnswers_data() {
		QTest::addColumn<QString>("algorithm");
		QTest::addColumn<QString>("ha1");
		QTest::addColumn<QString>("ha1Algorithm");
		QTest::addColumn<QString>("ha1Realm");
		QTest::addColumn<QString>("response");
		QTest::newRow("MD5, password") << "MD5"
		                               << ""
		                               << ""
		                               << ""
		                               << "8ca523f5e9506fed4657c9700eebdbec";
		QTest::newRow("SHA-256, password") << "SHA-256"
		                                   << ""
		                                   << ""
		                                   << ""
		                                   << "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1";
		// H("Mufasa:http-auth@example.org:Circle of Life") for each algorithm.
		const QString md5 = "3d78807defe7de2157e2b0b6573a855f";
		const QString sha = "7987c64c30e25f1b74be53f966b49b90f2808aa92faf9a00262392d7b4794232";
		QTest::newRow("MD5, kept digest") << "MD5" << md5 << "MD5"
		                                  << "http-auth@example.org"
		                                  << "";
		QTest::newRow("SHA-256, kept digest") << "SHA-256" << sha << "SHA-256"
		                                      << "http-auth@example.org"
		                                      << "";
		QTest::newRow("SHA-256 asked, MD5 kept") << "SHA-256" << md5 << "MD5"
		                                         << "http-auth@example.org"
		                                         << "";
		QTest::newRow("another realm kept") << "MD5" << md5 << "MD5"
		                                    << "example.org"
		                                    << "";
	}
	void digestAnswers() {
		QFETCH(QString, algorithm);
		QFETCH(QString, ha1);
		QFETCH(QString, ha1Algorithm);
		QFETCH(QString, ha1Realm);
		QFETCH(QString, response);
		const Challenge challenge = rfcChallenge(algorithm.toStdString());
		QVERIFY(challenge.qopAuth);
		Credentials credentials{"Mufasa", ha1.isEmpty() ? "Circle of Life" : "", ha1.toStdString(),
		                        ha1Algorithm.toStdString(), ha1Realm.toStdString()};
		const std::string value = authorizationValue(challenge, credentials, "GET", "/dir/index.html", 1, Cnonce);
		if (!ha1.isEmpty()) {
			// A kept digest answers as the password would, where it may answer at all.
			Credentials withPassword{"Mufasa", "Circle of Life", "", "", ""};
			const bool usable = ha1Algorithm == algorithm && ha1Realm == "http-auth@example.org";
			QCOMPARE(credentials.canAnswer(challenge), usable);
			if (usable)
				QCOMPARE(responseOf(value),
				         responseOf(authorizationValue(challenge, withPassword, "GET", "/dir/index.html", 1, Cnonce)));
			else QCOMPARE(value, std::string());
			return;
		}
		QCOMPARE(QString::fromStdString(responseOf(value)), response);
		QVERIFY(value.find("qop=auth, nc=00000001") != std::string::npos);
		QVERIFY(value.find(std::string("opaque=\"") + Opaque + "\"") != std::string::npos);
	}

	// Only Digest challenges within bounds, with a realm and a nonce and no line break in them, are taken.
	void challengesAreRead_data() {
		QTest::addColumn<QString>("value");
		QTest::addColumn<bool>("taken");
		QTest::addColumn<QString>("realm");
		QTest::newRow("the lab's") << "Digest realm=\"kv.test\", nonce=\"abc\", qop=\"auth\"" << true << "kv.test";
		QTest::newRow("escapes and tokens") << "digest  REALM=\"a \\\"b\\\"\",nonce=x,stale=TRUE" << true << "a \"b\"";
		QTest::newRow("Basic") << "Basic realm=\"kv.test\"" << false << "";
		QTest::newRow("no nonce") << "Digest realm=\"kv.test\"" << false << "";
		QTest::newRow("a line break") << "Digest realm=\"kv.test\r\nX-Injected: 1\", nonce=\"n\"" << false << "";
		QTest::newRow("unclosed quote") << "Digest realm=\"kv.test, nonce=\"n" << false << "";
		QTest::newRow("an endless nonce") << "Digest realm=\"r\", nonce=\"" + QString(5000, 'n') + "\"" << false << "";
	}
	void challengesAreRead() {
		QFETCH(QString, value);
		QFETCH(bool, taken);
		QFETCH(QString, realm);
		const auto challenge = parseChallenge(value.toStdString());
		QCOMPARE(challenge.has_value(), taken);
		if (taken) QCOMPARE(QString::fromStdString(challenge->realm), realm);
	}

	// Of several challenges, the strongest the credentials answer; auth-int alone is not answered.
	void theStrongestChallengeIsChosen() {
		Credentials password{"u", "pw", "", "", ""};
		const auto md5 = *parseChallenge("Digest realm=\"r\", nonce=\"1\", algorithm=MD5");
		const auto sha = *parseChallenge("Digest realm=\"r\", nonce=\"2\", algorithm=SHA-256");
		const auto unknown = *parseChallenge("Digest realm=\"r\", nonce=\"3\", algorithm=SHA-512-256");
		QCOMPARE(chooseChallenge({md5, unknown, sha}, password)->nonce, std::string("2"));
		Credentials keptMd5{"u", "", "0123456789abcdef0123456789abcdef", "MD5", "r"};
		QCOMPARE(chooseChallenge({sha, md5}, keptMd5)->nonce, std::string("1"));
		QVERIFY(!chooseChallenge({unknown}, password));
		QVERIFY(!chooseChallenge({*parseChallenge("Digest realm=\"r\", nonce=\"4\", qop=\"auth-int\"")}, password));
	}

	// The values of both authorization headers are hidden, folded lines included, whatever their case; the rest
	// stays as it was.
	void theTraceHidesCredentials() {
		const std::string message = "REGISTER sip:kv.test SIP/2.0\r\n"
		                            "authorization: Digest username=\"alice\", response=\"5e1f\",\r\n"
		                            " nonce=\"abc\"\r\n"
		                            "Proxy-Authorization : Digest response=\"77aa\"\r\n"
		                            "WWW-Authenticate: Digest realm=\"kv.test\", nonce=\"n\"\r\n"
		                            "Content-Length: 0\r\n\r\n";
		const std::string hidden = hideCredentials(message);
		QCOMPARE(hidden, std::string("REGISTER sip:kv.test SIP/2.0\r\n"
		                             "authorization: <hidden>\r\n"
		                             "Proxy-Authorization : <hidden>\r\n"
		                             "WWW-Authenticate: Digest realm=\"kv.test\", nonce=\"n\"\r\n"
		                             "Content-Length: 0\r\n\r\n"));
		QCOMPARE(hideCredentials("libre: bad header Authorization: Digest response=\"1\""),
		         std::string("libre: bad header Authorization: <hidden>"));
	}
};

KV_TEST_WITHOUT_APP(SipTextTest)
#include "tst_SipText.moc"
