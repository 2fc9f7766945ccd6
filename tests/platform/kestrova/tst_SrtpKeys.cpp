// SRTP keys in session descriptions: what this side reads of a peer's crypto line, which line an answer takes,
// the offers and answers it writes for each profile, and that no key reaches a log line.
#include <QSet>
#include <QTest>

#include "TestRegistry.hpp"
#include "net/re.hh"
#include "net/sdes.hh"
#include "net/sdp.hh"
#include "net/sip_text.hh"

using namespace kestrova::detail::net;

namespace {

// The length is a multiple of four, so the text needs no padding. Rows below cut it to get the
// wrong size: 36 digits give 27 bytes, and 38 digits with two padding signs give 28. Thirty bytes
// are the 16-byte master key and 14-byte salt of the AES_CM_128 suites.
constexpr const char *Key = "WVNfX19zZW1jdGwgKCkgewkyMjA7fQp9CnVubGVz"; // 40 digits: 30 bytes

// Copies the buffer from its start to its end, whatever its read position, then drops the
// reference. The caller hands its buffer over and must not use it afterwards. A null buffer gives
// an empty string, so a failed encode shows up as a failed search in the test.
std::string text(struct mbuf *mb) {
	if (!mb) return {};
	std::string out(reinterpret_cast<const char *>(mb->buf), mb->end);
	mem_deref(mb);
	return out;
}

// The crypto text comes last, which puts it in the audio section and not at session level. It must
// bring its own CRLF after every line, and may be empty for a peer that sends no keys.
std::string peer(const std::string &profile, const std::string &crypto) {
	return "v=0\r\no=peer 1 2 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=audio 4000 " + profile +
	       " 0 101\r\na=rtpmap:0 PCMU/8000\r\na=rtpmap:101 telephone-event/8000\r\n" + crypto;
}

// Gives the value after each "a=crypto:", whose length is the 9 in the arithmetic. With
// "a=crypto:1 X" at position 0 the line end is at 12, so 12 - 0 - 9 = 3 characters are taken: "1
// X".
std::vector<std::string> cryptoLinesOf(const std::string &description) {
	std::vector<std::string> lines;
	for (size_t at = description.find("a=crypto:"); at != std::string::npos; at = description.find("a=crypto:", at + 1))
		lines.push_back(description.substr(at + 9, description.find("\r\n", at) - at - 9));
	return lines;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and "_data" at its end, so the
// columns there and the QFETCH calls must agree in name and type.
class SrtpKeysTest : public QObject {
	Q_OBJECT

private slots:
	// The lines this side takes, and those it leaves for another the peer may have offered.
	void cryptoLine_data() {
		// Rows that are refused carry tag 0 and an empty suite only to fill the columns; the test
		// returns before it looks at them.
		QTest::addColumn<QString>("value");
		QTest::addColumn<bool>("taken");
		QTest::addColumn<int>("tag");
		QTest::addColumn<QString>("suite");
		const QString key = Key;
		QTest::newRow("80") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key << true << 1 << "AES_CM_128_HMAC_SHA1_80";
		QTest::newRow("32") << "7 AES_CM_128_HMAC_SHA1_32 inline:" + key << true << 7 << "AES_CM_128_HMAC_SHA1_32";
		QTest::newRow("spaces around") << "  2\tAES_CM_128_HMAC_SHA1_80   inline:" + key + " " << true << 2
		                               << "AES_CM_128_HMAC_SHA1_80";
		QTest::newRow("default lifetime")
		    << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|2^31" << true << 1 << "AES_CM_128_HMAC_SHA1_80";
		// The same lifetime as in the row above, since 2^31 is 2147483648: both spellings must be
		// taken.
		QTest::newRow("decimal lifetime")
		    << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|2147483648" << true << 1 << "AES_CM_128_HMAC_SHA1_80";
		QTest::newRow("short lifetime") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|2^10" << false << 0 << "";
		QTest::newRow("key identifier") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|2^20|1:4" << false << 0 << "";
		// The row before has both a lifetime and an identifier. This one has the identifier only,
		// so its refusal cannot come from the lifetime.
		QTest::newRow("identifier alone") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|1:4" << false << 0 << "";
		QTest::newRow("two keys") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + ";inline:" + key << false << 0 << "";
		QTest::newRow("other suite") << "1 AES_256_CM_HMAC_SHA1_80 inline:" + key << false << 0 << "";
		QTest::newRow("suite in lower case") << "1 aes_cm_128_hmac_sha1_80 inline:" + key << false << 0 << "";
		QTest::newRow("short key") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key.left(36) << false << 0 << "";
		QTest::newRow("padded key") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key.left(38) + "==" << false << 0 << "";
		// Still 40 characters, so a check of the length alone would let it through; the last one
		// is outside the base64 alphabet.
		QTest::newRow("not base 64") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key.left(39) + "!" << false << 0 << "";
		QTest::newRow("session parameter")
		    << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key + " UNENCRYPTED_SRTP" << false << 0 << "";
		QTest::newRow("other method") << "1 AES_CM_128_HMAC_SHA1_80 uri:" + key << false << 0 << "";
		// Ten digits, yet the number is below 2147483647 and would fit an int. The refusal is
		// therefore about the number of digits, not about overflow.
		QTest::newRow("tag too long") << "1234567890 AES_CM_128_HMAC_SHA1_80 inline:" + key << false << 0 << "";
		QTest::newRow("no tag") << "AES_CM_128_HMAC_SHA1_80 inline:" + key << false << 0 << "";
		QTest::newRow("empty") << "" << false << 0 << "";
	}
	void cryptoLine() {
		QFETCH(QString, value);
		QFETCH(bool, taken);
		QFETCH(int, tag);
		QFETCH(QString, suite);
		const auto line = parseCryptoLine(value.toStdString());
		QCOMPARE(line.has_value(), taken);
		// A refused row has nothing more to compare, and reading an empty optional below would be
		// undefined.
		if (!line) return;
		QCOMPARE(int(line->tag), tag);
		QCOMPARE(QString(cryptoSuiteName(line->suite)), suite);
		// What this side writes of it reads back the same.
		const auto again = parseCryptoLine(line->value());
		QVERIFY(again);
		QVERIFY(again->key == line->key);
		// The written value ends right after the key. For the two lifetime rows this shows that a
		// lifetime which was read is not written back.
		QVERIFY(QString::fromStdString(line->value()).endsWith(QString("inline:") + Key));
	}

	// Fresh keys each time, from the kernel: one line per suite.
	void freshKeys() {
		// A set keeps one copy of equal keys, so a key that came twice would leave it short of the
		// expected size.
		QSet<QByteArray> seen;
		for (int i = 0; i < 20; ++i) {
			const auto lines = freshCryptoLines();
			QCOMPARE(lines.size(), size_t(2));
			// The order counts: the suite with the 80-bit tag is offered first, and other tests
			// here rely on the positions.
			QCOMPARE(lines[0].suite, CryptoSuite::AesCm128HmacSha1_80);
			QCOMPARE(lines[1].suite, CryptoSuite::AesCm128HmacSha1_32);
			QVERIFY(lines[0].tag != lines[1].tag);
			for (const auto &line : lines)
				seen.insert(QByteArray(reinterpret_cast<const char *>(line.key.data()), int(line.key.size())));
		}
		// 20 rounds of two lines each, so 40 keys with no repeat, neither between rounds nor
		// between the two suites of one round.
		QCOMPARE(seen.size(), 40);
	}

	// Offers and answers for each profile, as a peer sees them, and what this side agrees to.
	void offerAndAnswer_data() {
		// The profile travels as an int and is cast back in the test. "audio" and "agreed" are
		// separate because a stream can be usable as audio while no keys were agreed.
		QTest::addColumn<int>("profile");
		QTest::addColumn<QString>("peerProfile");
		QTest::addColumn<QString>("peerCrypto");
		QTest::addColumn<bool>("audio");
		QTest::addColumn<bool>("agreed");
		QTest::addColumn<QString>("answerLine"); // the tag and suite of the answer's crypto line
		const QString key = Key;
		// The peer lists the 32 suite first, the reverse of this side's own order. The expected
		// answer "3 AES_CM_128_HMAC_SHA1_32" shows that the peer's order decides.
		const QString both = "a=crypto:3 AES_CM_128_HMAC_SHA1_32 inline:" + key +
		                     "\r\na=crypto:4 AES_CM_128_HMAC_SHA1_80 inline:" + key + "\r\n";
		QTest::newRow("SAVP offer, keys")
		    << int(Profile::Either) << "RTP/SAVP" << both << true << true << "3 AES_CM_128_HMAC_SHA1_32";
		QTest::newRow("AVP offer with keys")
		    << int(Profile::Either) << "RTP/AVP" << both << true << true << "3 AES_CM_128_HMAC_SHA1_32";
		QTest::newRow("AVP offer, no keys") << int(Profile::Either) << "RTP/AVP"
		                                    << "" << true << false << "";
		QTest::newRow("SAVP offer, only unknown keys") << int(Profile::Either) << "RTP/SAVP"
		                                               << "a=crypto:1 AES_256_CM_HMAC_SHA1_80 inline:" + key + "\r\n"
		                                               << true << false << "";
		// Audio is still reported when keys are mandatory and the peer offers none. Code that
		// needs encryption has to look at srtp, as the audio flag does not tell.
		QTest::newRow("mandatory, AVP offer read") << int(Profile::Secure) << "RTP/AVP"
		                                           << "" << true << false << "";
		QTest::newRow("mandatory, SAVP offer") << int(Profile::Secure) << "RTP/SAVP"
		                                       << "a=crypto:9 AES_CM_128_HMAC_SHA1_80 inline:" + key + "\r\n"
		                                       << true << true << "9 AES_CM_128_HMAC_SHA1_80";
		// A plain side finds no usable audio under RTP/SAVP. Under RTP/AVP, in the next row, it
		// keeps the audio and passes over the keys, so its answer has no crypto line.
		QTest::newRow("plain side, SAVP offer") << int(Profile::Plain) << "RTP/SAVP" << both << false << false << "";
		QTest::newRow("plain side, AVP with keys") << int(Profile::Plain) << "RTP/AVP" << both << true << false << "";
	}
	void offerAndAnswer() {
		QFETCH(int, profile);
		QFETCH(QString, peerProfile);
		QFETCH(QString, peerCrypto);
		QFETCH(bool, audio);
		QFETCH(bool, agreed);
		QFETCH(QString, answerLine);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs({{"PCMU", 8000}}), Profile(profile));
		const auto own = freshCryptoLines();
		if (Profile(profile) != Profile::Plain) sdp.setCryptoLines(own);
		// Our own offer first: the profile, and a line per suite.
		const std::string offer = text(sdp.encode(true));
		// A side that takes either profile offers RTP/AVP and adds its keys to it; only the
		// mandatory one offers RTP/SAVP.
		const char *ownProfile = Profile(profile) == Profile::Secure ? "RTP/SAVP" : "RTP/AVP";
		QVERIFY2(offer.find(std::string("m=audio 7078 ") + ownProfile + " ") != std::string::npos, offer.c_str());
		QCOMPARE(cryptoLinesOf(offer).size(), Profile(profile) == Profile::Plain ? size_t(0) : size_t(2));

		// A second object reads the peer's offer, so that nothing left from writing the offer
		// above can shape the answer.
		Sdp answering("127.0.0.1", 7078, offeredCodecs({{"PCMU", 8000}}), Profile(profile));
		if (Profile(profile) != Profile::Plain) answering.setCryptoLines(own);
		QVERIFY(answering.decode(peer(peerProfile.toStdString(), peerCrypto.toStdString()), true));
		const Negotiated n = answering.negotiated(false);
		QCOMPARE(n.audio, audio);
		// This follows the profile the peer named and not its keys: RTP/AVP with crypto lines
		// still counts as not secure here.
		QCOMPARE(n.peerSecure, peerProfile == "RTP/SAVP");
		QCOMPARE(n.srtp.has_value(), agreed);
		const std::string answer = text(answering.encode(false));
		const auto lines = cryptoLinesOf(answer);
		QCOMPARE(lines.size(), size_t(agreed ? 1 : 0));
		if (!agreed) return;
		QVERIFY2(QString::fromStdString(lines[0]).startsWith(answerLine + " inline:"), lines[0].c_str());
		// The answer carries this side's own key of that suite, the peer's is what it sent.
		const auto line = parseCryptoLine(lines[0]);
		QVERIFY(line);
		QVERIFY(line->key == n.srtp->local);
		// Only the key of the parsed line is compared, so its tag and suite need not match the
		// row's; the peers in this table all send the same key.
		QVERIFY(n.srtp->remote == parseCryptoLine("1 AES_CM_128_HMAC_SHA1_80 inline:" + std::string(Key))->key);
		if (audio)
			QVERIFY2(answer.find(std::string(" ") + peerProfile.toStdString() + " ") != std::string::npos,
			         answer.c_str());
	}

	// As the offerer: the answer's line is taken only under a tag and suite that were offered.
	void answerTaken_data() {
		QTest::addColumn<QString>("answered");
		QTest::addColumn<bool>("agreed");
		const QString key = Key;
		// The rows count on fresh lines having tag 1 for the 80 suite and tag 2 for the 32 suite.
		// The fourth row pairs tag 1 with the suite of tag 2, so checking the two separately would
		// not be enough.
		QTest::newRow("first offered") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + key << true;
		QTest::newRow("second offered") << "2 AES_CM_128_HMAC_SHA1_32 inline:" + key << true;
		QTest::newRow("tag never offered") << "5 AES_CM_128_HMAC_SHA1_80 inline:" + key << false;
		QTest::newRow("suite of another tag") << "1 AES_CM_128_HMAC_SHA1_32 inline:" + key << false;
		QTest::newRow("unreadable key") << "1 AES_CM_128_HMAC_SHA1_80 inline:short" << false;
	}
	void answerTaken() {
		QFETCH(QString, answered);
		QFETCH(bool, agreed);
		const auto offered = freshCryptoLines();
		const auto agreement = acceptedCrypto({answered.toStdString()}, offered);
		QCOMPARE(agreement.has_value(), agreed);
		if (!agreement) return;
		// Tags start at 1 and follow the order of the list, so tag 2 is offered[1]. The local key
		// must be the one offered under that tag, not the one the peer answered with.
		const auto mine = offered[agreement->tag - 1];
		QVERIFY(agreement->local == mine.key);
		QCOMPARE(agreement->suite, mine.suite);
	}

	// No key reaches a log line: the trace's copy of a message and libre's own lines hide every one.
	void keysHidden_data() {
		QTest::addColumn<QString>("line");
		QTest::addColumn<QString>("hidden");
		const QString key = Key;
		QTest::newRow("one line") << "a=crypto:1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "\r\n"
		                          << "a=crypto:1 AES_CM_128_HMAC_SHA1_80 inline:<hidden>\r\n";
		// Hiding runs from "inline:" to the next blank, so lifetime and identifier go with the
		// key, while the session parameter KDR=1 stays. In the next row a semicolon ends it as
		// well.
		QTest::newRow("lifetime and identifier")
		    << "a=crypto:1 AES_CM_128_HMAC_SHA1_80 inline:" + key + "|2^20|1:4 KDR=1"
		    << "a=crypto:1 AES_CM_128_HMAC_SHA1_80 inline:<hidden> KDR=1";
		QTest::newRow("two keys") << "a=crypto:1 X inline:" + key + ";inline:" + key
		                          << "a=crypto:1 X inline:<hidden>;inline:<hidden>";
		// The word is matched in any case but copied as it was written.
		QTest::newRow("odd case") << "a=crypto:1 X INLINE:" + key << "a=crypto:1 X INLINE:<hidden>";
		QTest::newRow("at the end") << "inline:"
		                            << "inline:<hidden>";
	}
	void keysHidden() {
		QFETCH(QString, line);
		QFETCH(QString, hidden);
		QCOMPARE(QString::fromStdString(hideCryptoKeys(line.toStdString())), hidden);
		const std::string message = "INVITE sip:bob@kv.test SIP/2.0\r\nAuthorization: Digest response=\"1\"\r\n"
		                            "Content-Type: application/sdp\r\n\r\nv=0\r\n" +
		                            line.toStdString();
		// The whole message goes through one call, which has to hide the header's value as well as
		// the key in the body. In the row without a key only the header check says something.
		const std::string traced = hideCredentials(message);
		QVERIFY(traced.find(Key) == std::string::npos);
		QVERIFY(traced.find("Authorization: <hidden>") != std::string::npos);
	}
};

KV_TEST(SrtpKeysTest)
#include "tst_SrtpKeys.moc"
