// The session descriptions of network calls: what this side offers and answers, and what it reads of the peer's
// (the codec, its payload types, telephone-event, the address, the direction the right way round, hold; video in
// VP8 beside the audio).
#include <QTest>

#include "TestRegistry.hpp"
#include "net/re.hh"
#include "net/sdp.hh"

using namespace kestrova::detail::net;

namespace {

// The order matters: answering, this side's first codec that the peer also lists wins. G722 is
// enabled here but is none of this side's codecs, so the tests also see a setting being dropped.
const std::vector<std::pair<std::string, uint32_t>> Settings{{"PCMU", 8000},
                                                             {"opus", 48000},
                                                             {"PCMA", 8000},
                                                             {"G722", 8000}};

// Takes over the caller's reference to the buffer, so an encode() result can be passed in
// directly. A null buffer gives an empty string, which the callers notice when the text they look
// for is missing.
std::string text(struct mbuf *mb) {
	if (!mb) return {};
	// The length comes from the end of the written data, since the buffer is not NUL-terminated.
	// The copy must be made before the reference is dropped.
	std::string out(reinterpret_cast<const char *>(mb->buf), mb->end);
	mem_deref(mb);
	return out;
}

// A peer's description: its media line, rtpmaps and whatever else it says.
std::string peer(const std::string &media, const std::string &more = {}, const std::string &address = "127.0.0.1") {
	// The media text gets its final CRLF here, so callers separate lines within it but leave the
	// last one open. What is passed as more must bring its own line ends. The address stands at
	// session level, before the media, and so holds for every stream in it.
	return "v=0\r\no=peer 1 2 IN IP4 " + address + "\r\ns=-\r\nc=IN IP4 " + address + "\r\nt=0 0\r\n" + media + "\r\n" +
	       more;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its rows. Each test makes its own Sdp, so no negotiation carries over from one row to the
// next.
class NetworkSdpTest : public QObject {
	Q_OBJECT

private slots:
	// The settings' enabled codecs in their order, those this side has, then telephone-event at their rates.
	void offer() {
		const auto codecs = offeredCodecs(Settings);
		// Three codecs are left of the four settings, and telephone-event is added once for each
		// clock rate among them: 8000 for PCMU and PCMA, 48000 for opus. That makes 3 + 2 = 5.
		QCOMPARE(codecs.size(), size_t(5));
		Sdp sdp("127.0.0.1", 7078, codecs);
		QVERIFY(sdp.valid());
		const std::string offer = text(sdp.encode(true));
		// PCMU and PCMA keep their static types 0 and 8, while opus and the events take dynamic
		// ones. The line end is part of the match, so a further type after 100 would fail.
		QVERIFY2(offer.find("m=audio 7078 RTP/AVP 0 96 8 101 100\r\n") != std::string::npos, offer.c_str());
		for (const char *line : {"a=rtpmap:0 PCMU/8000", "a=rtpmap:96 opus/48000/2", "a=rtpmap:8 PCMA/8000",
		                         "a=rtpmap:101 telephone-event/8000", "a=rtpmap:100 telephone-event/48000",
		                         "a=fmtp:96 useinbandfec=1", "a=fmtp:101 0-15", "a=sendrecv", "a=ptime:20"})
			QVERIFY2(offer.find(line) != std::string::npos, line);
		QVERIFY(offer.find("G722") == std::string::npos);
	}

	// Which codec each side's order picks, with the payload types to send and to accept.
	void codecChoice_data() {
		// The peer's port is 4000 in all rows, which the test relies on. An eventPt of -1 means
		// that the peer takes no telephone-event, and eventRate is then not compared.
		QTest::addColumn<bool>("weOffered");
		QTest::addColumn<QString>("media");
		QTest::addColumn<QString>("codec");
		QTest::addColumn<int>("sendPt");
		QTest::addColumn<int>("eventPt");
		QTest::addColumn<int>("eventRate");
		// The peer prefers opus, then PCMA, then PCMU, the reverse of what the answering row
		// needs, so a choice by the peer's order cannot pass there. Its event type for 48000 also
		// comes before the one for 8000.
		const QString opusFirst = "m=audio 4000 RTP/AVP 111 8 0 100 101\r\na=rtpmap:111 opus/48000/2\r\n"
		                          "a=rtpmap:8 PCMA/8000\r\na=rtpmap:0 PCMU/8000\r\n"
		                          "a=rtpmap:100 telephone-event/48000\r\na=rtpmap:101 telephone-event/8000";
		QTest::newRow("their answer's order") << true
		                                      << "m=audio 4000 RTP/AVP 8 101\r\na=rtpmap:8 PCMA/8000\r\n"
		                                         "a=rtpmap:101 telephone-event/8000"
		                                      << "PCMA" << 8 << 101 << 8000;
		// Of 111, 8 and 0 the choice is 0, because PCMU leads this side's settings. The event type
		// follows the chosen codec's clock: 101 at 8000, although 100 is listed first.
		QTest::newRow("answering: ours") << false << opusFirst << "PCMU" << 0 << 101 << 8000;
		// Dynamic types are the peer's to number: opus is sent as its 111, not as the 96 this side
		// would offer. With opus at 48000 the events go at 48000 too, as type 100.
		QTest::newRow("their opus type") << false
		                                 << "m=audio 4000 RTP/AVP 111 100\r\na=rtpmap:111 opus/48000/2\r\n"
		                                    "a=rtpmap:100 telephone-event/48000"
		                                 << "opus" << 111 << 100 << 48000;
		// Type 8 is static, so PCMA is recognised without an rtpmap.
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
		// An answer only makes sense after an offer, so that one is encoded first. Its text is not
		// needed, but text() releases the buffer.
		if (weOffered) text(sdp.encode(true));
		// The flag says whether the description is an offer. It is the opposite of weOffered,
		// which negotiated() takes below.
		QVERIFY(sdp.decode(peer(media.toStdString()), !weOffered));
		const auto n = sdp.negotiated(weOffered);
		QVERIFY(n.audio && n.common);
		QCOMPARE(QString::fromStdString(n.codec), codec);
		QCOMPARE(int(n.sendPt), sendPt);
		// The type sent must be accepted as well: in the row with the peer's opus, packets of type
		// 111 have to be understood, not just those of this side's own number.
		QVERIFY(std::find(n.receivePts.begin(), n.receivePts.end(), uint8_t(sendPt)) != n.receivePts.end());
		QCOMPARE(n.sendEventPt, eventPt);
		if (eventPt >= 0) QCOMPARE(int(n.eventRate), eventRate);
		QCOMPARE(QString::fromStdString(n.remoteHost), QStringLiteral("127.0.0.1"));
		QCOMPARE(n.remotePort, uint16_t(4000));
		// The peer gives no RTCP port of its own, so it is the one after the RTP port: 4000 + 1.
		QCOMPARE(n.remoteRtcpPort, uint16_t(4001));
		// None of the rows carries a direction attribute, and SDP takes that as sendrecv.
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
		// Directions travel as int, so the enum needs no registration as a Qt metatype. The column
		// held is true where the peer will not receive from this side: its sendonly, its inactive,
		// or no address to send to.
		QTest::addColumn<QString>("attribute");
		QTest::addColumn<QString>("address");
		QTest::addColumn<int>("ours");
		QTest::addColumn<int>("direction");
		QTest::addColumn<bool>("held");
		QTest::newRow("sendrecv") << "a=sendrecv"
		                          << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::SendRecv) << false;
		QTest::newRow("peer sendonly") << "a=sendonly"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::RecvOnly) << true;
		// The peer still wants this side's media here, so this is no hold, although nothing comes
		// back from it.
		QTest::newRow("peer recvonly") << "a=recvonly"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::SendOnly) << false;
		QTest::newRow("peer inactive") << "a=inactive"
		                               << "127.0.0.1" << int(Direction::SendRecv) << int(Direction::Inactive) << true;
		QTest::newRow("no address") << ""
		                            << "0.0.0.0" << int(Direction::SendRecv) << int(Direction::RecvOnly) << true;
		// A hold of this side's own limits the direction but must not be reported as the peer's.
		QTest::newRow("we hold") << "a=sendrecv"
		                         << "127.0.0.1" << int(Direction::SendOnly) << int(Direction::SendOnly) << false;
		// The result is what both sides allow: the peer's sendonly leaves this side receiving, its
		// own wish leaves it sending, and the two share nothing, hence Inactive.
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
		// The wish is set before the offer is read, and negotiated() combines it with the peer's
		// direction.
		sdp.setDirection(Direction(ours));
		// The attribute needs its own CRLF because peer() adds none after its second argument. An
		// empty one must add nothing at all, or a blank line would end up in the description.
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 0", attribute.isEmpty() ? "" : attribute.toStdString() + "\r\n",
		                        address.toStdString()),
		                   true));
		const auto n = sdp.negotiated(false);
		QCOMPARE(int(n.direction), direction);
		QCOMPARE(n.heldByPeer, held);
		// The answer says what this side will do (hold without an address is read, not answered in kind).
		if (address == "0.0.0.0") return;
		// The answer is worded from this side's view, so a peer's a=sendonly has to come back as
		// a=recvonly.
		const std::string answer = text(sdp.encode(false));
		QVERIFY2(answer.find(std::string("a=") + directionName(Direction(direction))) != std::string::npos,
		         answer.c_str());
	}

	// An offer without a codec of ours is read, and says so; descriptions that are none never crash and give
	// nothing to use.
	void nothingInCommon() {
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		// G722 is in the settings and still does not count as common, since offeredCodecs() left
		// it out.
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 9 18\r\na=rtpmap:9 G722/8000\r\na=rtpmap:18 G729/8000"), true));
		const auto n = sdp.negotiated(false);
		// An audio stream that is present and a codec both sides have are reported apart, so a
		// caller can tell a call without audio from one it has no codec for.
		QVERIFY(n.audio);
		QVERIFY(!n.common);
	}
	void malformed_data() {
		// There is no column for an expected result: malformed() accepts either outcome of
		// decode() and checks that what is negotiated fits it.
		QTest::addColumn<QByteArray>("description");
		QTest::newRow("empty") << QByteArray();
		QTest::newRow("garbage") << QByteArray("\x01\x02 not sdp at all\r\n\r\n");
		QTest::newRow("no media") << QByteArray(peer("").c_str());
		QTest::newRow("port 0") << QByteArray(peer("m=audio 0 RTP/AVP 0").c_str());
		// The number does not fit the 16 bits of a port.
		QTest::newRow("huge port") << QByteArray(peer("m=audio 99999999 RTP/AVP 0").c_str());
		// Type 96 is dynamic and means nothing without its rtpmap. Here one rtpmap has neither
		// name nor rate, and the other lacks even the type.
		QTest::newRow("bad rtpmap") << QByteArray(
		    peer("m=audio 4000 RTP/AVP 96\r\na=rtpmap:96 /\r\na=rtpmap:x").c_str());
		QTest::newRow("video only") << QByteArray(peer("m=video 4000 RTP/AVP 96\r\na=rtpmap:96 VP8/90000").c_str());
		// This is the largest 32-bit value, so arithmetic on it could wrap. The test demands a
		// packet time of 10 to 60 ms whenever a codec is agreed.
		QTest::newRow("huge ptime") << QByteArray(peer("m=audio 4000 RTP/AVP 0\r\na=ptime:4294967295").c_str());
		// The text of peer() ends in CRLF, so the long attribute starts a line of its own. That
		// line itself has no end.
		QByteArray longLine = QByteArray(peer("m=audio 4000 RTP/AVP 0").c_str()) + "a=x:" + QByteArray(100000, 'y');
		QTest::newRow("long line") << longLine;
		QTest::newRow("video without formats' names") << QByteArray(
		    peer("m=audio 4000 RTP/AVP 0\r\nm=video 4002 RTP/AVP 96 97\r\na=rtcp-fb:96\r\na=rtcp-fb:\r\nb=AS:x").c_str());
		// The rate is beyond 32 bits, whose largest value is 4294967295.
		QTest::newRow("video at a huge rate") << QByteArray(
		    peer("m=audio 4000 RTP/AVP 0\r\nm=video 4002 RTP/AVP 96\r\na=rtpmap:96 VP8/90000\r\n"
		         "b=AS:99999999999").c_str());
	}
	// A media line that cannot be read makes the description unreadable: answered, it would come back as a line
	// the peer could not read either. Other streams beside ours are read, and answered as refused.
	void mediaLines_data() {
		QTest::addColumn<QByteArray>("media");
		QTest::addColumn<bool>("read");
		// A good line follows most of the bad ones, so those rows show that one unreadable media
		// line fails the whole description instead of being skipped.
		const QByteArray ours = "m=audio 4000 RTP/AVP 0";
		QTest::newRow("a garbled line before ours") << "m=audio a=fmtp:x\r\n" + ours << false;
		QTest::newRow("no transport") << "m=audio 4002\r\n" + ours << false;
		QTest::newRow("no format") << "m=audio 4002 RTP/AVP\r\n" + ours << false;
		QTest::newRow("a port that is no number") << QByteArray("m=audio x RTP/AVP 0") << false;
		// The length is given because a QByteArray made from a plain C string would stop at the
		// NUL. It counts 13 characters before the NUL, the NUL itself, 9 after it and the CRLF:
		// 25.
		QTest::newRow("a NUL in the transport") << QByteArray("m=audio 4000 \0RTP/AVP 0\r\n", 25) + ours << false;
		// The bad media line is preceded by a bare CR, not a CRLF, and must still be noticed.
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
		// A second Sdp stands in for the peer and reads the answer. It has made no offer, so it
		// takes the text as one.
		Sdp back("127.0.0.1", 4000, offeredCodecs(Settings));
		QVERIFY2(back.decode(answer, true), answer.c_str());
	}
	// The video stream of an offer of ours: VP8 with its feedback, the direction asked for, the settings' rate.
	void videoOffer_data() {
		// A rate of 0 means that none is stated. The entries of lines must occur in the video part
		// of the offer, those of absent must not.
		QTest::addColumn<int>("direction");
		QTest::addColumn<int>("kbps");
		QTest::addColumn<QStringList>("lines");
		QTest::addColumn<QStringList>("absent");
		// Type 96 is also opus in the audio, which is no clash because types belong to their media
		// line. The plain nack entry includes its line end, or "nack pli" would satisfy it.
		const QStringList common{"m=video 7080 RTP/AVP 96\r\n", "a=rtpmap:96 VP8/90000", "a=rtcp-fb:96 nack\r\n",
		                         "a=rtcp-fb:96 nack pli", "a=rtcp-fb:96 ccm fir"};
		QTest::newRow("camera on") << int(Direction::SendRecv) << 800 << common + QStringList{"b=AS:800", "a=sendrecv"}
		                           << QStringList{"a=recvonly"};
		QTest::newRow("camera off") << int(Direction::RecvOnly) << 0 << common + QStringList{"a=recvonly"}
		                            << QStringList{"b=AS:"};
		QTest::newRow("on hold") << int(Direction::SendOnly) << 300 << common + QStringList{"b=AS:300", "a=sendonly"}
		                         << QStringList{"a=recvonly"};
	}
	void videoOffer() {
		QFETCH(int, direction);
		QFETCH(int, kbps);
		QFETCH(QStringList, lines);
		QFETCH(QStringList, absent);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		// Video is added only after an offer without it, so the second offer also shows that an
		// Sdp already in use can gain a stream.
		QVERIFY(!text(sdp.encode(true)).empty());
		QVERIFY(!sdp.hasVideo());
		sdp.setVideo(7080, Direction(direction), uint32_t(kbps));
		const std::string offer = text(sdp.encode(true));
		// The audio first, unchanged; the video after it with attributes of its own.
		const size_t video = offer.find("m=video ");
		QVERIFY2(video != std::string::npos && offer.find("m=audio 7078 ") < video, offer.c_str());
		// Cut from the video line on, so that the audio's a=sendrecv can neither satisfy nor spoil
		// the checks on the video's attributes.
		const std::string videoPart = offer.substr(video);
		for (const auto &line : lines)
			QVERIFY2(videoPart.find(line.toStdString()) != std::string::npos, qPrintable(line + "\n" + offer.c_str()));
		for (const auto &line : absent)
			QVERIFY2(videoPart.find(line.toStdString()) == std::string::npos, qPrintable(line + "\n" + offer.c_str()));
		// The direction given to setVideo() is the video's alone: with the camera off or on hold,
		// the audio still says sendrecv.
		QVERIFY2(offer.substr(0, video).find("a=sendrecv") != std::string::npos, offer.c_str());
		// Taken off later, the stream stays in the offer with port 0.
		sdp.setVideo(0, Direction(direction), 0);
		const std::string without = text(sdp.encode(true));
		QVERIFY2(without.find("m=video 0 ") != std::string::npos, without.c_str());
		QVERIFY2(without.find("a=rtcp-fb") == std::string::npos, without.c_str());
	}

	// A peer's video offer answered as this side's wish and the peer's say allow: taken in VP8 (the peer's type),
	// refused with port 0 (no video wanted, no codec in common), and what flows which way.
	void videoAnswer_data() {
		// A port of 0 means that this side wants no video. The direction is compared only where a
		// codec is common, so in the other rows its value is a filler. The answerLine is looked
		// for from the video line on.
		QTest::addColumn<QString>("media");
		QTest::addColumn<int>("port");
		QTest::addColumn<int>("ours");
		QTest::addColumn<bool>("offered");
		QTest::addColumn<bool>("common");
		QTest::addColumn<int>("direction");
		QTest::addColumn<QString>("answerLine");
		// Ends in CRLF so that each row can append its direction. The peer's type is 100, unlike
		// the 96 of this side's offers, so an answer with the wrong numbering shows.
		const QString vp8 = "m=video 5000 RTP/AVP 100\r\nb=AS:500\r\na=rtpmap:100 VP8/90000\r\n"
		                    "a=rtcp-fb:100 nack pli\r\na=rtcp-fb:100 ccm fir\r\n";
		const int sendrecv = int(Direction::SendRecv), recvonly = int(Direction::RecvOnly);
		QTest::newRow("both ways") << vp8 + "a=sendrecv" << 7080 << sendrecv << true << true << sendrecv
		                           << "m=video 7080 RTP/AVP 100";
		QTest::newRow("peer sends only") << vp8 + "a=sendonly" << 7080 << sendrecv << true << true << recvonly
		                                 << "a=recvonly";
		QTest::newRow("peer's camera off") << vp8 + "a=recvonly" << 7080 << sendrecv << true << true
		                                   << int(Direction::SendOnly) << "a=sendonly";
		QTest::newRow("peer inactive") << vp8 + "a=inactive" << 7080 << sendrecv << true << true
		                               << int(Direction::Inactive) << "a=inactive";
		QTest::newRow("our camera off") << vp8 + "a=sendrecv" << 7080 << recvonly << true << true << recvonly
		                                << "a=recvonly";
		QTest::newRow("no video here") << vp8 + "a=sendrecv" << 0 << sendrecv << true << false
		                               << int(Direction::SendRecv) << "m=video 0 ";
		QTest::newRow("H.264 only") << "m=video 5000 RTP/AVP 97\r\na=rtpmap:97 H264/90000\r\na=sendrecv" << 7080
		                            << sendrecv << true << false << int(Direction::SendRecv) << "m=video 0 ";
		// VP8 is found although H.264 comes first, and the answer names it by the peer's 98. The
		// feedback line with * applies to all types of the stream, so PLI counts for 98 as well.
		QTest::newRow("VP8 after another") << "m=video 5000 RTP/AVP 97 98\r\na=rtpmap:97 H264/90000\r\n"
		                                      "a=rtpmap:98 VP8/90000\r\na=rtcp-fb:* nack pli"
		                                   << 7080 << sendrecv << true << true << sendrecv << "a=rtpmap:98 VP8/90000";
		// Port 0 in an offer is a stream not in use, so it does not count as offered. It still
		// gets its media line in the answer, since an answer has one for each line of the offer.
		QTest::newRow("peer's port 0") << "m=video 0 RTP/AVP 100\r\na=rtpmap:100 VP8/90000" << 7080 << sendrecv
		                               << false << false << int(Direction::Inactive) << "m=video 0 ";
	}
	void videoAnswer() {
		QFETCH(QString, media);
		QFETCH(int, port);
		QFETCH(int, ours);
		QFETCH(bool, offered);
		QFETCH(bool, common);
		QFETCH(int, direction);
		QFETCH(QString, answerLine);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		// The wish must be in place before the offer is decoded and answered. The 800 has to come
		// back as b=AS:800 even where the peer states 500, because each side states the rate it
		// will receive.
		sdp.setVideo(uint16_t(port), Direction(ours), 800);
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 0\r\n" + media.toStdString()), true));
		const auto n = sdp.negotiated(false);
		QVERIFY(n.audio && n.common);
		QCOMPARE(n.video.offered, offered);
		QCOMPARE(n.video.common, common);
		if (common) {
			QCOMPARE(int(n.video.direction), direction);
			QCOMPARE(n.video.remotePort, uint16_t(5000));
			QCOMPARE(n.video.remoteRtcpPort, uint16_t(5001));
			QVERIFY(std::find(n.video.receivePts.begin(), n.video.receivePts.end(), n.video.sendPt) !=
			        n.video.receivePts.end());
			QVERIFY(n.video.pli);
		}
		const std::string answer = text(sdp.encode(false));
		const size_t video = answer.find("m=video ");
		QVERIFY2(video != std::string::npos, answer.c_str());
		QVERIFY2(answer.find(answerLine.toStdString(), video) != std::string::npos, answer.c_str());
		QVERIFY2(answer.find("m=audio 7078 ") != std::string::npos, answer.c_str());
		if (!common) QVERIFY2(answer.find("a=rtcp-fb", video) == std::string::npos, answer.c_str());
		// Our feedback under the type the answer kept, and the rate this side takes.
		if (common)
			for (const std::string &line : {"a=rtcp-fb:" + std::to_string(n.video.sendPt) + " nack pli\r\n",
			                               "a=rtcp-fb:" + std::to_string(n.video.sendPt) + " ccm fir\r\n",
			                               std::string("b=AS:800\r\n")})
				QVERIFY2(answer.find(line, video) != std::string::npos, (line + answer).c_str());
		// The answer itself reads as a description (the peer reads it).
		Sdp back("127.0.0.1", 4000, offeredCodecs(Settings));
		QVERIFY2(back.decode(answer, true), answer.c_str());
	}

	// What the peer's answer to our video offer says: its type and feedback, its rate, and what flows.
	void videoAnswered_data() {
		// The columns after common are compared only where it is true. A kbps of 0 means that the
		// peer stated no rate.
		QTest::addColumn<QString>("media");
		QTest::addColumn<bool>("common");
		QTest::addColumn<int>("sendPt");
		QTest::addColumn<int>("direction");
		QTest::addColumn<bool>("fir");
		QTest::addColumn<int>("kbps");
		QTest::newRow("taken") << "m=video 5000 RTP/AVP 96\r\nb=AS:400\r\na=rtpmap:96 VP8/90000\r\n"
		                          "a=rtcp-fb:96 nack pli\r\na=rtcp-fb:96 ccm fir\r\na=sendrecv"
		                       << true << 96 << int(Direction::SendRecv) << true << 400;
		// The peer may number VP8 differently from the offer's 96, and what is sent to it must
		// carry its 120. Its recvonly turns into SendOnly here, and the missing ccm fir and b=AS
		// lines give false and 0.
		QTest::newRow("another type, no FIR") << "m=video 5000 RTP/AVP 120\r\na=rtpmap:120 VP8/90000\r\n"
		                                         "a=rtcp-fb:120 nack pli\r\na=recvonly"
		                                      << true << 120 << int(Direction::SendOnly) << false << 0;
		QTest::newRow("refused") << "m=video 0 RTP/AVP 96\r\na=rtpmap:96 VP8/90000" << false << 0
		                         << int(Direction::Inactive) << false << 0;
	}
	void videoAnswered() {
		QFETCH(QString, media);
		QFETCH(bool, common);
		QFETCH(int, sendPt);
		QFETCH(int, direction);
		QFETCH(bool, fir);
		QFETCH(int, kbps);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		sdp.setVideo(7080, Direction::SendRecv, 800);
		// The offer has to be made before the answer is read, as in a real exchange, and
		// negotiated() is then told that this side offered.
		QVERIFY(!text(sdp.encode(true)).empty());
		QVERIFY(sdp.decode(peer("m=audio 4000 RTP/AVP 0\r\n" + media.toStdString()), false));
		const auto n = sdp.negotiated(true);
		QVERIFY(n.audio && n.common);
		QCOMPARE(n.video.common, common);
		if (!common) return;
		QCOMPARE(int(n.video.sendPt), sendPt);
		QCOMPARE(int(n.video.direction), direction);
		QVERIFY(n.video.pli);
		QCOMPARE(n.video.fir, fir);
		QCOMPARE(int(n.video.peerKbps), kbps);
	}

	// The video's SRTP keys are its own: offered under its media line, agreed from the peer's line there.
	void videoKeys() {
		// Two separate calls, one for each stream. The last check below relies on them giving
		// different keys.
		const auto audioKeys = freshCryptoLines(), videoKeys = freshCryptoLines();
		QVERIFY(!audioKeys.empty() && !videoKeys.empty());
		// With this profile the keys are settled even though the peer's answer below uses plain
		// RTP/AVP media lines with a=crypto under them.
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings), Profile::Either);
		sdp.setCryptoLines(audioKeys);
		sdp.setVideo(7080, Direction::SendRecv, 0);
		sdp.setVideoCryptoLines(videoKeys);
		const std::string offer = text(sdp.encode(true));
		const size_t video = offer.find("m=video ");
		QVERIFY2(video != std::string::npos, offer.c_str());
		QVERIFY2(offer.find(videoKeys.front().value()) > video, offer.c_str());
		QVERIFY2(offer.find(audioKeys.front().value()) < video, offer.c_str());
		const auto peerKeys = freshCryptoLines();
		// The video's crypto line repeats the tag and suite of the first line offered for the
		// video, as an answer must to select it, but carries the peer's own key. The audio takes
		// the front of the peer's lines and the video the back.
		const std::string answer = "m=audio 4000 RTP/AVP 0\r\na=crypto:" + peerKeys.front().value() +
		                           "\r\nm=video 5000 RTP/AVP 96\r\na=rtpmap:96 VP8/90000\r\na=crypto:" +
		                           CryptoLine{videoKeys.front().tag, videoKeys.front().suite, peerKeys.back().key}.value();
		QVERIFY(sdp.decode(peer(answer), false));
		const auto n = sdp.negotiated(true);
		// This check must come first: the lines after it dereference both results, and QVERIFY
		// leaves the test when it fails.
		QVERIFY(n.srtp && n.video.srtp);
		// The local key is the one this side offered under the video line, the remote key the one
		// the peer put there.
		QVERIFY(n.video.srtp->local == videoKeys.front().key);
		QVERIFY(n.video.srtp->remote == peerKeys.back().key);
		QVERIFY(!(n.video.srtp->local == n.srtp->local));
	}

	void malformed() {
		QFETCH(QByteArray, description);
		Sdp sdp("127.0.0.1", 7078, offeredCodecs(Settings));
		// Video is wanted here, so the rows with odd video lines are negotiated against a stream
		// this side would really take.
		sdp.setVideo(7080, Direction::SendRecv, 800);
		const bool read = sdp.decode(description.toStdString(), true);
		// Called even when decode() failed, since asking after an unreadable description must also
		// give a usable result.
		const auto n = sdp.negotiated(false);
		// An RTP payload type has 7 bits, so 127 is the highest that can be sent.
		if (n.video.common) QVERIFY(n.video.offered && n.video.remotePort > 0 && n.video.sendPt < 128);
		// What was not read settles nothing; what was read in spite of its oddities stays within bounds.
		if (!read) QVERIFY(!n.audio);
		if (n.common) QVERIFY(n.ptimeMs >= 10 && n.ptimeMs <= 60 && n.remotePort > 0);
	}
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included in that same file,
// after the class. Without the include below, the meta-object code would be missing at link time.
KV_TEST(NetworkSdpTest)
#include "tst_NetworkSdp.moc"
