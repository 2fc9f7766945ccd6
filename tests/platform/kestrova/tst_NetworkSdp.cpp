// The session descriptions of network calls: what this side offers and answers, and what it reads of the peer's
// (the codec, its payload types, telephone-event, the address, the direction the right way round, hold).
#include <QTest>

#include "TestRegistry.hpp"
#include "net/re.hh"
#include "net/sdp.hh"

using namespace kestrova::detail::net;

namespace {

const std::vector<std::pair<std::string, uint32_t>> Settings{{"PCMU", 8000},
                                                             {"opus", 48000},
                                                             {"PCMA", 8000},
                                                             {"G722", 8000}};

std::string text(struct mbuf *mb) {
	if (!mb) return {};
	std::string out(reinterpret_cast<const char *>(mb->buf), mb->end);
	mem_deref(mb);
	return out;
}

// A peer's description: its media line, rtpmaps and whatever else it says.
std::string peer(const std::string &media, const std::string &more = {}, const std::string &address = "127.0.0.1") {
	return "v=0\r\no=peer 1 2 IN IP4 " + address + "\r\ns=-\r\nc=IN IP4 " + address + "\r\nt=0 0\r\n" + media + "\r\n" +
	       more;
}

} // namespace

class NetworkSdpTest : public QObject {
	Q_OBJECT

private slots:
	// The settings' enabled codecs in their order, those this side has, then telephone-event at their rates.
	void offer() {
		const auto codecs = offeredCodecs(Settings);
		QCOMPARE(codecs.size(), size_t(5));
		Sdp sdp("127.0.0.1", 7078, codecs);
		QVERIFY(sdp.valid());
		const std::string offer = text(sdp.encode(true));
		QVERIFY2(offer.find("m=audio 7078 RTP/AVP 0 96 8 101 100\r\n") != std::string::npos, offer.c_str());
		for (const char *line : {"a=rtpmap:0 PCMU/8000", "a=rtpmap:96 opus/48000/2", "a=rtpmap:8 PCMA/8000",
		                         "a=rtpmap:101 telephone-event/8000", "a=rtpmap:100 telephone-event/48000",
		                         "a=fmtp:96 useinbandfec=1", "a=fmtp:101 0-15", "a=sendrecv", "a=ptime:20"})
			QVERIFY2(offer.find(line) != std::string::npos, line);
		QVERIFY(offer.find("G722") == std::string::npos);
	}

	// Which codec each side's order picks, with the payload types to send and to accept.
	void codecChoice_data() {
		QTest::addColumn<bool>("weOffered");
		QTest::addColumn<QString>("media");
		QTest::addColumn<QString>("codec");
		QTest::addColumn<int>("sendPt");
		QTest::addColumn<int>("eventPt");
		QTest::addColumn<int>("eventRate");
		const QString opusFirst = "m=audio 4000 RTP/AVP 111 8 0 100 101\r\na=rtpmap:111 opus/48000/2\r\n"
		                          "a=rtpmap:8 PCMA/8000\r\na=rtpmap:0 PCMU/8000\r\n"
		                          "a=rtpmap:100 telephone-event/48000\r\na=rtpmap:101 telephone-event/8000";
		QTest::newRow("their answer's order") << true
		                                      << "m=audio 4000 RTP/AVP 8 101\r\na=rtpmap:8 PCMA/8000\r\n"
		                                         "a=rtpmap:101 telephone-event/8000"
		                                      << "PCMA" << 8 << 101 << 8000;
		QTest::newRow("answering: ours") << false << opusFirst << "PCMU" << 0 << 101 << 8000;
		QTest::newRow("their opus type") << false
		                                 << "m=audio 4000 RTP/AVP 111 100\r\na=rtpmap:111 opus/48000/2\r\n"
		                                    "a=rtpmap:100 telephone-event/48000"
		                                 << "opus" << 111 << 100 << 48000;
		QTest::newRow("no event") << false << "m=audio 4000 RTP/AVP 8"
		                          << "PCMA" << 8 << -1 << 8000;
	}
	void codecChoice() {
		QFETCH(bool, weOffered);
		QFETCH(QString, media);
		QFETCH(QString, codec);
		QFETCH(int, sendPt);
		QFETCH(int, eventPt);
		QFETCH(int, eventRate);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		if (weOffered) text(sdp.encode(true));
		QVERIFY(sdp.decode(peer(media.toStdString()), !weOffered));
		const auto n = sdp.negotiated(weOffered);
		QVERIFY(n.audio && n.common);
		QCOMPARE(QString::fromStdString(n.codec), codec);
		QCOMPARE(int(n.sendPt), sendPt);
		QVERIFY(std::find(n.receivePts.begin(), n.receivePts.end(), uint8_t(sendPt)) != n.receivePts.end());
		QCOMPARE(n.sendEventPt, eventPt);
		if (eventPt >= 0) QCOMPARE(int(n.eventRate), eventRate);
		QCOMPARE(QString::fromStdString(n.remoteHost), QStringLiteral("127.0.0.1"));
		QCOMPARE(n.remotePort, uint16_t(4000));
		QCOMPARE(n.remoteRtcpPort, uint16_t(4001));
		QCOMPARE(n.direction, Direction::SendRecv);
		if (!weOffered) {
			const std::string answer = text(sdp.encode(false));
			QVERIFY2(answer.find("a=rtpmap:" + std::to_string(sendPt) + " ") != std::string::npos ||
			             answer.find(codec.toStdString()) != std::string::npos,
			         answer.c_str());
		}
	}

	// The peer's direction as it bears on this side (its sendonly: we only receive), hold of the old kind (no
	// address), and our own wish on top.
	void directions_data() {
		QTest::addColumn<QString>("attribute");
		QTest::addColumn<QString>("address");
		QTest::addColumn<int>("ours");
		QTest::addColumn<int>("direction");
		QTest::addColumn<bool>("held");
		QTest::newRow("sendrecv") << "a=sendrecv"
		                          << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::SendRecv) << false;
		QTest::newRow("peer sendonly") << "a=sendonly"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::RecvOnly) << true;
		QTest::newRow("peer recvonly") << "a=recvonly"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::SendOnly) << false;
		QTest::newRow("peer inactive") << "a=inactive"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::Inactive) << true;
		QTest::newRow("no address") << ""
		                            << "0.0.0.0" << int(Direction::SendRecv) << int(Direction::RecvOnly) << true;
		QTest::newRow("we hold") << "a=sendrecv"
		                         << "127.0.0.1" << int(Direction::SendOnly) << int(Direction::SendOnly) << false;
		QTest::newRow("both hold") << "a=sendonly"
		                           << "127.0.0.1" << int(Direction::SendOnly) << int(Direction::Inactive) << true;
	}
	void directions() {
		QFETCH(QString, attribute);
		QFETCH(QString, address);
		QFETCH(int, ours);
		QFETCH(int, direction);
		QFETCH(bool, held);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		sdp.setDirection(Direction(ours));
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 0", attribute.isEmpty() ? "" : attribute.toStdString() + "\r\n",
		                        address.toStdString()),
		                   true));
		const auto n = sdp.negotiated(false);
		QCOMPARE(int(n.direction), direction);
		QCOMPARE(n.heldByPeer, held);
		// The answer says what this side will do (hold without an address is read, not answered in kind).
		if (address == "0.0.0.0") return;
		const std::string answer = text(sdp.encode(false));
		QVERIFY2(answer.find(std::string("a=") + directionName(Direction(direction))) != std::string::npos,
		         answer.c_str());
	}

	// An offer without a codec of ours is read, and says so; descriptions that are none never crash and give
	// nothing to use.
	void nothingInCommon() {
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 9 18\r\na=rtpmap:9 G722/8000\r\na=rtpmap:18 G729/8000"), true));
		const auto n = sdp.negotiated(false);
		QVERIFY(n.audio);
		QVERIFY(!n.common);
	}
	void malformed_data() {
		QTest::addColumn<QByteArray>("description");
		QTest::newRow("empty") << QByteArray();
		QTest::newRow("garbage") << QByteArray("\x01\x02 not sdp at all\r\n\r\n");
		QTest::newRow("no media") << QByteArray(peer("").c_str());
		QTest::newRow("port 0") << QByteArray(peer("m=audio 0 RTP/AVP 0").c_str());
		QTest::newRow("huge port") << QByteArray(peer("m=audio 99999999 RTP/AVP 0").c_str());
		QTest::newRow("bad rtpmap") << QByteArray(
		    peer("m=audio 4000 RTP/AVP 96\r\na=rtpmap:96 /\r\na=rtpmap:x").c_str());
		QTest::newRow("video only") << QByteArray(peer("m=video 4000 RTP/AVP 96\r\na=rtpmap:96 VP8/90000").c_str());
		QTest::newRow("huge ptime") << QByteArray(peer("m=audio 4000 RTP/AVP 0\r\na=ptime:4294967295").c_str());
		QByteArray longLine = QByteArray(peer("m=audio 4000 RTP/AVP 0").c_str()) + "a=x:" + QByteArray(100000, 'y');
		QTest::newRow("long line") << longLine;
	}
	// A media line that cannot be read makes the description unreadable: answered, it would come back as a line
	// the peer could not read either. Other streams beside ours are read, and answered as refused.
	void mediaLines_data() {
		QTest::addColumn<QByteArray>("media");
		QTest::addColumn<bool>("read");
		const QByteArray ours = "m=audio 4000 RTP/AVP 0";
		QTest::newRow("a garbled line before ours") << "m=audio a=fmtp:x\r\n" + ours << false;
		QTest::newRow("no transport") << "m=audio 4002\r\n" + ours << false;
		QTest::newRow("no format") << "m=audio 4002 RTP/AVP\r\n" + ours << false;
		QTest::newRow("a port that is no number") << QByteArray("m=audio x RTP/AVP 0") << false;
		QTest::newRow("a NUL in the transport") << QByteArray("m=audio 4000 \0RTP/AVP 0\r\n", 25) + ours << false;
		QTest::newRow("a garbled line after a lone CR") << "a=x\rm=adi 4 \xb3//8\r\n" + ours << false;
		QTest::newRow("two spaces") << QByteArray("m=audio 4000  RTP/AVP 0") << false;
		QTest::newRow("ours") << ours << true;
		QTest::newRow("a video stream beside") << ours + "\r\nm=video 4004 RTP/AVP 96\r\na=rtpmap:96 VP8/90000" << true;
	}
	void mediaLines() {
		QFETCH(QByteArray, media);
		QFETCH(bool, read);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		QCOMPARE(sdp.decode(peer(media.toStdString()), true), read);
		if (!read) return;
		QVERIFY(sdp.negotiated(false).common);
		const std::string answer = text(sdp.encode(false));
		Sdp back("127.0.0.1", 4000, offeredCodecs(Settings));
		QVERIFY2(back.decode(answer, true), answer.c_str());
	}
	void malformed() {
		QFETCH(QByteArray, description);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		const bool read = sdp.decode(description.toStdString(), true);
		const auto n = sdp.negotiated(false);
		// What was not read settles nothing; what was read in spite of its oddities stays within bounds.
		if (!read) QVERIFY(!n.audio);
		if (n.common) QVERIFY(n.ptimeMs >= 10 && n.ptimeMs <= 60 && n.remotePort > 0);
	}
};

KV_TEST(NetworkSdpTest)
#include "tst_NetworkSdp.moc"
