// What the network back end reads in and writes into SIP text on its own: digest challenges and answers
// (RFC 7616's examples), the trace's copy of a message with its credentials hidden, and what transfers carry
// (sipfrag status lines, Refer-To values, Replaces), and what the log keeps of an address.
#include <QTest>

#include "TestRegistry.hpp"
#include "net/sip_text.hh"
#include "net/transfer.hh"
#include "private.hh"

using namespace kestrova::detail::net;

namespace {

// RFC 7616, 3.9.1.
const char *Nonce = "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v";
// Passed to authorizationValue by the caller, because the client nonce goes into the hash: only a
// fixed one gives a response that can be compared with a constant string.
const char *Cnonce = "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ";
const char *Opaque = "FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS";

// Builds the challenge as header text and sends it through parseChallenge, so digestAnswers covers
// the parser as well as the hashing. Only the algorithm varies; the realm must stay the one that
// the kept digests were hashed with.
Challenge rfcChallenge(const std::string &algorithm) {
	auto parsed =
	    parseChallenge("Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=" + algorithm +
	                   ", nonce=\"" + Nonce + "\", opaque=\"" + Opaque + "\"");
	// QVERIFY returns without a value and so cannot be used in this function. A refused text gives
	// a default Challenge instead, and digestAnswers checks qopAuth before it goes on.
	return parsed.value_or(Challenge{});
}

// Cuts out what stands between the quotes of the response parameter. The searched text is 10
// characters long, so in response="5e1f" the value starts at + 10 and runs 4 characters to the
// next quote. A text without the parameter, the empty one included, gives an empty string.
std::string responseOf(const std::string &authorization) {
	const auto at = authorization.find("response=\"");
	return at == std::string::npos ? std::string()
	                               : authorization.substr(at + 10, authorization.find('"', at + 10) - at - 10);
}

} // namespace

// Tests of functions that take text and return a result: no Core is started and no state passes
// from one test to the next. Qt Test runs each slot once for every row of the _data slot of the
// same name, and the type in QFETCH must be the one given to addColumn.
class SipTextTest : public QObject {
	Q_OBJECT

private slots:
	// The answer is the RFC's, made from the password or from the digest kept of it; a digest made with another
	// algorithm or for another realm cannot answer.
	void digestAnswers_data() {
		QTest::addColumn<QString>("algorithm");
		// An empty ha1 marks a row answered from the password. Rows that have one leave the
		// response column empty, as the test works out their expected answer itself.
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
		// The password cannot be got back from an MD5 digest, so no SHA-256 answer can be made
		// from it.
		QTest::newRow("SHA-256 asked, MD5 kept") << "SHA-256" << md5 << "MD5"
		                                         << "http-auth@example.org"
		                                         << "";
		// The digest itself is the right one here; only the realm noted beside it differs. The
		// refusal must therefore come from comparing realms, since the hash alone does not show
		// which realm it was made for.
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
		// The challenge offers "auth, auth-int", so the flag has to be found within a list and not
		// by comparing the whole value.
		QVERIFY(challenge.qopAuth);
		// Holds either the password or the digest, never both, so a right answer in a kept-digest
		// row can only have come from the digest.
		Credentials credentials{"Mufasa", ha1.isEmpty() ? "Circle of Life" : "", ha1.toStdString(),
		                        ha1Algorithm.toStdString(), ha1Realm.toStdString()};
		// The method, the URI, the count 1 and the client nonce are all hashed into the response;
		// changing one of them here makes the expected strings of the table wrong.
		const std::string value = authorizationValue(challenge, credentials, "GET", "/dir/index.html", 1, Cnonce);
		if (!ha1.isEmpty()) {
			// A kept digest answers as the password would, where it may answer at all.
			Credentials withPassword{"Mufasa", "Circle of Life", "", "", ""};
			// Both must match. Of the four rows with a digest, the first two are usable; the third
			// fails on the algorithm (MD5 kept, SHA-256 asked), the fourth on the realm.
			const bool usable = ha1Algorithm == algorithm && ha1Realm == "http-auth@example.org";
			// canAnswer and authorizationValue have to agree: where the first says no, the second
			// gives an empty string and not a header with a wrong response.
			QCOMPARE(credentials.canAnswer(challenge), usable);
			if (usable)
				QCOMPARE(responseOf(value),
				         responseOf(authorizationValue(challenge, withPassword, "GET", "/dir/index.html", 1, Cnonce)));
			else QCOMPARE(value, std::string());
			// The checks below are for password rows; a kept-digest row has no response in the
			// table to compare with.
			return;
		}
		QCOMPARE(QString::fromStdString(responseOf(value)), response);
		// The count is written as eight hexadecimal digits and, like qop, without quotes, although
		// the challenge had its qop in quotes.
		QVERIFY(value.find("qop=auth, nc=00000001") != std::string::npos);
		// The opaque value has to go back to the server exactly as it came.
		QVERIFY(value.find(std::string("opaque=\"") + Opaque + "\"") != std::string::npos);
	}

	// Only Digest challenges within bounds, with a realm and a nonce and no line break in them, are taken.
	void challengesAreRead_data() {
		QTest::addColumn<QString>("value");
		QTest::addColumn<bool>("taken");
		QTest::addColumn<QString>("realm");
		QTest::newRow("the lab's") << "Digest realm=\"kv.test\", nonce=\"abc\", qop=\"auth\"" << true << "kv.test";
		// The scheme, the parameter names and the spacing may vary, and a nonce may come without
		// quotes. The escaped quotes are resolved on reading: a \"b\" in the header becomes a "b"
		// in the realm.
		QTest::newRow("escapes and tokens") << "digest  REALM=\"a \\\"b\\\"\",nonce=x,stale=TRUE" << true << "a \"b\"";
		QTest::newRow("Basic") << "Basic realm=\"kv.test\"" << false << "";
		QTest::newRow("no nonce") << "Digest realm=\"kv.test\"" << false << "";
		// The realm is repeated in the answer's header, where a line break would start a header of
		// its own, here X-Injected.
		QTest::newRow("a line break") << "Digest realm=\"kv.test\r\nX-Injected: 1\", nonce=\"n\"" << false << "";
		// The quote after nonce= closes the realm, which would then read "kv.test, nonce=" with a
		// stray n behind it and no nonce left.
		QTest::newRow("unclosed quote") << "Digest realm=\"kv.test, nonce=\"n" << false << "";
		// Shows that there is a bound below this length, not where it lies.
		QTest::newRow("an endless nonce") << "Digest realm=\"r\", nonce=\"" + QString(5000, 'n') + "\"" << false << "";
	}
	void challengesAreRead() {
		QFETCH(QString, value);
		QFETCH(bool, taken);
		QFETCH(QString, realm);
		const auto challenge = parseChallenge(value.toStdString());
		QCOMPARE(challenge.has_value(), taken);
		// A refused challenge is an empty optional, so the realm may be read only when the row
		// expects one.
		if (taken) QCOMPARE(QString::fromStdString(challenge->realm), realm);
	}

	// Of several challenges, the strongest the credentials answer; auth-int alone is not answered.
	void theStrongestChallengeIsChosen() {
		Credentials password{"u", "pw", "", "", ""};
		// The nonces 1, 2 and 3 serve as labels: they tell below which challenge was chosen.
		const auto md5 = *parseChallenge("Digest realm=\"r\", nonce=\"1\", algorithm=MD5");
		const auto sha = *parseChallenge("Digest realm=\"r\", nonce=\"2\", algorithm=SHA-256");
		// The parser takes an algorithm it cannot answer; leaving that challenge out is the work
		// of chooseChallenge.
		const auto unknown = *parseChallenge("Digest realm=\"r\", nonce=\"3\", algorithm=SHA-512-256");
		QCOMPARE(chooseChallenge({md5, unknown, sha}, password)->nonce, std::string("2"));
		// Only the algorithm and the realm matter for the choice, so any 32 hexadecimal digits do
		// as the digest. With no password, the stronger SHA-256 challenge has to give way to MD5.
		Credentials keptMd5{"u", "", "0123456789abcdef0123456789abcdef", "MD5", "r"};
		QCOMPARE(chooseChallenge({sha, md5}, keptMd5)->nonce, std::string("1"));
		QVERIFY(!chooseChallenge({unknown}, password));
		// auth-int also hashes the message body. This challenge offers nothing else, so even a
		// password gives no choice.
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
		// The nonce line starts with a space and so continues the authorization header: it has to
		// vanish with it. WWW-Authenticate stays readable, as a challenge holds no answer.
		const std::string hidden = hideCredentials(message);
		QCOMPARE(hidden, std::string("REGISTER sip:kv.test SIP/2.0\r\n"
		                             "authorization: <hidden>\r\n"
		                             "Proxy-Authorization : <hidden>\r\n"
		                             "WWW-Authenticate: Digest realm=\"kv.test\", nonce=\"n\"\r\n"
		                             "Content-Length: 0\r\n\r\n"));
		// In a log line the header name may stand in the middle of the text; what precedes it is
		// kept and the rest of the line hidden.
		QCOMPARE(hideCredentials("libre: bad header Authorization: Digest response=\"1\""),
		         std::string("libre: bad header Authorization: <hidden>"));
	}

	// The log names the server or the peer's host of an address, never its user, token or parameters.
	void loggedAddresses_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QString>("logged");
		QTest::newRow("registrar") << "sip:127.0.0.1:25060;transport=udp"
		                           << "127.0.0.1:25060";
		QTest::newRow("a peer") << "sip:bob@kv.test"
		                        << "kv.test";
		// The brackets stay, since without them the colons of an IPv6 address could not be told
		// from the one before the port.
		QTest::newRow("name and brackets") << "\"Bob\" <SIPS:bob:secret@[::1]:5061;transport=tls>"
		                                   << "[::1]:5061";
		QTest::newRow("headers") << "sip:carol@kv.test?Subject=hi"
		                         << "kv.test";
		// Unlike the SIP rows above, a web URL is logged without its port.
		QTest::newRow("a URL's host") << "https://user:pw@provisioning.kv.test:8443/x?token=1"
		                              << "provisioning.kv.test";
		// A fixed phrase replaces the path, which can contain a user's name.
		QTest::newRow("a file") << "file:///home/user/x.xml"
		                        << "a local file";
		QTest::newRow("a number") << "tel:+33123456789"
		                          << "an address without a host";
		// With nothing after the @, the user part must not be taken for the host.
		QTest::newRow("no host") << "sip:bob@"
		                         << "an address without a host";
		QTest::newRow("empty") << ""
		                       << "an address without a host";
	}
	void loggedAddresses() {
		QFETCH(QString, address);
		QFETCH(QString, logged);
		QCOMPARE(QString::fromStdString(kestrova::detail::logSafeAddress(address.toStdString())), logged);
	}

	// A transfer's NOTIFY body: the status line of the referred call, or nothing the program takes for one.
	void sipfragStatusLines_data() {
		QTest::addColumn<QByteArray>("body");
		QTest::addColumn<int>("status");
		QTest::addColumn<QString>("phrase");
		QTest::newRow("trying") << QByteArray("SIP/2.0 100 Trying\r\n") << 100 << "Trying";
		QTest::newRow("with headers after") << QByteArray("SIP/2.0 200 OK\r\nContact: <sip:x@y>\r\n") << 200 << "OK";
		QTest::newRow("no line end") << QByteArray("SIP/2.0 486 Busy Here") << 486 << "Busy Here";
		QTest::newRow("no phrase") << QByteArray("SIP/2.0 603\r\n") << 603 << "";
		// The control character becomes a question mark and the status still counts. In the
		// literal, \x07 ends before the i only because i is no hexadecimal digit; a letter from a
		// to f there would join the escape.
		QTest::newRow("control character in the phrase")
		    << QByteArray("SIP/2.0 180 Ring\x07ing\r\n") << 180 << "Ring?ing";
		QTest::newRow("below 100") << QByteArray("SIP/2.0 099 Odd\r\n") << 0 << "";
		QTest::newRow("above 699") << QByteArray("SIP/2.0 700 Odd\r\n") << 0 << "";
		// Must not be read as status 100 with a 0 left over.
		QTest::newRow("four digits") << QByteArray("SIP/2.0 1000 Odd\r\n") << 0 << "";
		QTest::newRow("other version") << QByteArray("SIP/3.0 200 OK\r\n") << 0 << "";
		QTest::newRow("a request line") << QByteArray("INVITE sip:bob@kv.test SIP/2.0\r\n") << 0 << "";
		QTest::newRow("empty") << QByteArray() << 0 << "";
	}
	void sipfragStatusLines() {
		QFETCH(QByteArray, body);
		QFETCH(int, status);
		QFETCH(QString, phrase);
		std::string read;
		QCOMPARE(sipfragStatus(body.toStdString(), &read), status);
		// Status 0 means that no status line was found, and then the phrase is not compared.
		if (status) QCOMPARE(QString::fromStdString(read), phrase);
	}

	// A Refer-To as peers write it: the URI apart from its display name, parameters and headers, its scheme in
	// lower case; what is no URI is refused.
	void referToValues_data() {
		QTest::addColumn<QString>("value");
		QTest::addColumn<bool>("read");
		QTest::addColumn<QString>("uri");
		QTest::addColumn<QString>("headers");
		QTest::addColumn<QString>("scheme");
		QTest::newRow("name-addr") << "<sip:carol@kv.test>" << true << "sip:carol@kv.test"
		                           << ""
		                           << "sip";
		// The brackets in the quoted name must not be taken for those of the URI. Parameters
		// inside the real brackets belong to the URI and stay; method=INVITE, outside them, is
		// dropped.
		QTest::newRow("display name and parameters") << "\"Carol <x>\" <sips:carol@kv.test;transport=tls>;method=INVITE"
		                                             << true << "sips:carol@kv.test;transport=tls"
		                                             << ""
		                                             << "sips";
		QTest::newRow("unterminated quote") << "\"Carol <sip:carol@kv.test>" << false << ""
		                                    << ""
		                                    << "";
		// Only the separate scheme field is put in lower case; the URI keeps the spelling it came
		// with.
		QTest::newRow("quoted name without brackets")
		    << "Carol <SIP:carol@kv.test;transport=tcp>;x=1" << true << "SIP:carol@kv.test;transport=tcp"
		    << ""
		    << "sip";
		QTest::newRow("bare URI, the header's parameters apart")
		    << "sip:carol@kv.test;x=1" << true << "sip:carol@kv.test"
		    << ""
		    << "sip";
		// The part after the question mark is split off but stays escaped: %3B and %3D are not
		// decoded here.
		QTest::newRow("headers") << "<sip:carol@kv.test?Replaces=a%3Bto-tag%3Db>" << true << "sip:carol@kv.test"
		                         << "Replaces=a%3Bto-tag%3Db"
		                         << "sip";
		QTest::newRow("tel") << "<tel:+4930123456>" << true << "tel:+4930123456"
		                     << ""
		                     << "tel";
		QTest::newRow("empty") << "  " << false << ""
		                       << ""
		                       << "";
		QTest::newRow("unbalanced") << "<sip:carol@kv.test" << false << ""
		                            << ""
		                            << "";
		QTest::newRow("nested") << "<sip:<carol>@kv.test>" << false << ""
		                        << ""
		                        << "";
		QTest::newRow("no scheme") << "<carol@kv.test>" << false << ""
		                           << ""
		                           << "";
		QTest::newRow("scheme only") << "<sip:>" << false << ""
		                             << ""
		                             << "";
		QTest::newRow("space in the URI") << "<sip:car ol@kv.test>" << false << ""
		                                  << ""
		                                  << "";
		QTest::newRow("line break") << "<sip:carol@kv.test>\r\nX: y" << false << ""
		                            << ""
		                            << "";
		QTest::newRow("too long") << "<sip:" + QString(3000, 'a') + "@kv.test>" << false << ""
		                          << ""
		                          << "";
	}
	void referToValues() {
		QFETCH(QString, value);
		QFETCH(bool, read);
		QFETCH(QString, uri);
		QFETCH(QString, headers);
		QFETCH(QString, scheme);
		const auto target = parseReferTo(value.toStdString());
		QCOMPARE(target.has_value(), read);
		// The fields below exist only for a value that was read.
		if (!read) return;
		QCOMPARE(QString::fromStdString(target->uri), uri);
		QCOMPARE(QString::fromStdString(target->headers), headers);
		QCOMPARE(QString::fromStdString(target->scheme), scheme);
	}

	// An INVITE's Replaces: the dialog as its sender names it; without a Call-ID and both tags, none.
	void replacesHeaders_data() {
		QTest::addColumn<QString>("value");
		QTest::addColumn<bool>("read");
		QTest::addColumn<QString>("callId");
		QTest::addColumn<QString>("toTag");
		QTest::addColumn<QString>("fromTag");
		QTest::addColumn<bool>("earlyOnly");
		// The from-tag comes first here, so the tags must be told apart by name and not by
		// position.
		QTest::newRow("RFC 3891's example")
		    << "98732@sip.example.com;from-tag=r33th4x0r;to-tag=ff87ff" << true << "98732@sip.example.com"
		    << "ff87ff"
		    << "r33th4x0r" << false;
		QTest::newRow("early only, names in capitals") << "a1;To-Tag=t;FROM-TAG=f;early-only" << true << "a1"
		                                               << "t"
		                                               << "f" << true;
		QTest::newRow("no to-tag") << "a1;from-tag=f" << false << ""
		                           << ""
		                           << "" << false;
		// An empty tag counts as a missing one, as it could not identify a dialog.
		QTest::newRow("empty tag") << "a1;to-tag=;from-tag=f" << false << ""
		                           << ""
		                           << "" << false;
		QTest::newRow("no Call-ID") << ";to-tag=t;from-tag=f" << false << ""
		                            << ""
		                            << "" << false;
		QTest::newRow("line break") << "a1;to-tag=t\r\n;from-tag=f" << false << ""
		                            << ""
		                            << "" << false;
	}
	void replacesHeaders() {
		QFETCH(QString, value);
		QFETCH(bool, read);
		QFETCH(QString, callId);
		QFETCH(QString, toTag);
		QFETCH(QString, fromTag);
		QFETCH(bool, earlyOnly);
		const auto replaces = parseReplaces(value.toStdString());
		QCOMPARE(replaces.has_value(), read);
		if (!read) return;
		QCOMPARE(QString::fromStdString(replaces->callId), callId);
		QCOMPARE(QString::fromStdString(replaces->toTag), toTag);
		QCOMPARE(QString::fromStdString(replaces->fromTag), fromTag);
		QCOMPARE(replaces->earlyOnly, earlyOnly);
	}

	// The Replaces of a dialog as a Refer-To's header: its separators escaped, so that the URI stays one.
	void replacesIsEscaped() {
		// The @, the semicolons and the equals signs of the value are escaped as %40, %3B and %3D.
		// The first equals sign stays plain, because it parts the header's name from its value.
		QCOMPARE(QString::fromStdString(replacesUriHeader("a1@host", "to1", "from1")),
		         "Replaces=a1%40host%3Bto-tag%3Dto1%3Bfrom-tag%3Dfrom1");
		// The way back through the parser: the space in "x y" would make the whole Refer-To
		// refused, as in the table above, if it were not written as %20.
		const auto target = parseReferTo("<sip:carol@kv.test?" + replacesUriHeader("x y", "t", "f") + ">");
		QVERIFY(target);
		QCOMPARE(QString::fromStdString(target->headers), "Replaces=x%20y%3Bto-tag%3Dt%3Bfrom-tag%3Df");
	}
};

KV_TEST_WITHOUT_APP(SipTextTest)
#include "tst_SipText.moc"
