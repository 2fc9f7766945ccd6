/*
 * Plays a SIP phone over one loopback UDP socket, with a thread that sorts what arrives: answers
 * go to mResponses, where waitForAnswer() finds them by Call-ID and CSeq, while requests are
 * answered on the spot and mostly kept in mRequests. The calling side builds its messages as text,
 * sends them to the lab's port and blocks until that thread wakes it; mMutex guards both lists.
 * After answerEarly() an INVITE takes another path: a 183 with a description, and a second thread
 * that streams a tone as RTP until BYE, CANCEL or destruction.
 */
#include "SipPeer.hpp"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

namespace {

// Hex text, not raw bytes, because the digest hashes HA1 and HA2 in their lower-case hex form.
QByteArray md5(const QByteArray &text) {
	return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// Up to 16 digits, without leading zeros: tags, branches, Call-IDs and cnonces only have to
// differ, so the length may vary.
QByteArray randomHex() {
	return QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// The value of the first header of that name (case aside), or empty.
QByteArray header(const QByteArray &message, const QByteArray &name) {
	// The search ends at the blank line, so a body line cannot pass for a header. Without a blank
	// line, left(-1) is empty and so is the result.
	for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n')) {
		const int colon = line.indexOf(':');
		if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) return line.mid(colon + 1).trimmed();
	}
	return {};
}

// Reads quoted values: realm="kv.test" gives kv.test, while an absent or unquoted parameter gives
// an empty one.
QByteArray parameter(const QByteArray &challenge, const QByteArray &name) {
	const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
	return pattern.match(QString::fromLatin1(challenge)).captured(1).toLatin1();
}

// Port 0 is meant for bind(): the kernel picks a free port, which getsockname() then tells.
sockaddr_in loopback(quint16 port) {
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	address.sin_port = htons(port);
	return address;
}

} // namespace

SipPeer::SipPeer(const SipLab &lab, SipLab::User user)
    : mUser(user.name), mPassword(user.password), mProxyPort(lab.port()) {
	mSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	sockaddr_in address = loopback(0);
	socklen_t length = sizeof address;
	::bind(mSocket, reinterpret_cast<sockaddr *>(&address), sizeof address);
	::getsockname(mSocket, reinterpret_cast<sockaddr *>(&address), &length);
	mPort = ntohs(address.sin_port);
	// Started last: serve() polls mSocket at once, and its answers name mPort.
	mThread = std::thread([this] { serve(); });
}

SipPeer::~SipPeer() {
	mStop = true;
	// serve() is joined first because it can start the tone's thread. stopTone() then ends the
	// last user of the media socket, and both sockets can be closed.
	mThread.join();
	stopTone();
	::close(mSocket);
	if (mMediaSocket >= 0) ::close(mMediaSocket);
}

namespace {

// G.711 mu-law of a sample.
uint8_t ulaw(int16_t pcm) {
	// Clipping keeps the biased sample within 15 bits (32635 + 132 = 32767), and the bias sets a
	// bit at 0x80 or above, so the loop finds a segment even for silence. For 8000: 8132 after the
	// bias, highest bit 0x1000, exponent 5, mantissa (8132 >> 8) & 15 = 15, inverted to 0xA0.
	constexpr int Bias = 0x84, Clip = 32635;
	const int sign = pcm < 0 ? 0x80 : 0;
	// Negated as an int, since 32768 does not fit int16_t.
	int sample = std::min(pcm < 0 ? -int(pcm) : int(pcm), Clip) + Bias;
	int exponent = 7;
	for (int mask = 0x4000; (sample & mask) == 0 && exponent > 0; mask >>= 1)
		--exponent;
	const int mantissa = (sample >> (exponent + 3)) & 0x0F;
	return uint8_t(~(sign | (exponent << 4) | mantissa));
}

} // namespace

void SipPeer::answerEarly(double toneHz) {
	std::lock_guard lock(mMutex);
	mToneHz = toneHz;
	// The open media socket is what makes serve() answer early, so this has to come before the
	// call. A second use changes the tone but keeps the port, which a description already sent may
	// name.
	if (mMediaSocket < 0) {
		mMediaSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
		sockaddr_in address = loopback(0);
		socklen_t length = sizeof address;
		::bind(mMediaSocket, reinterpret_cast<sockaddr *>(&address), sizeof address);
		::getsockname(mMediaSocket, reinterpret_cast<sockaddr *>(&address), &length);
		mMediaPort = ntohs(address.sin_port);
	}
}

// The INVITE's answer: 183 or 200 with the description, in one dialog (the tag kept).
void SipPeer::answerInvite(const QByteArray &message, const sockaddr_in &from, int status) {
	// Both callers hold mMutex, which mEarlyTag needs. Record-Route is copied back because the
	// caller takes its route from the answer; without it, its later requests in the dialog could
	// bypass the proxy.
	QByteArray echoed;
	for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n')) {
		const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
		if (name == "via" || name == "from" || name == "call-id" || name == "cseq" || name == "record-route")
			echoed += line.trimmed() + "\r\n";
		else if (name == "to") echoed += line.trimmed() + ";tag=" + mEarlyTag + "\r\n";
	}
	// Payload type 0 is PCMU at 8000 Hz, and the 20 ms match the 160 samples of each packet in
	// sendTone().
	const QByteArray sdp = "v=0\r\no=peer 1 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=audio " +
	                       QByteArray::number(mMediaPort) + " RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\na=ptime:20\r\n";
	const QByteArray answer =
	    "SIP/2.0 " + QByteArray(status == 183 ? "183 Session Progress" : "200 OK") + "\r\n" + echoed +
	    "Contact: <sip:" + mUser.toUtf8() + "@127.0.0.1:" + QByteArray::number(mPort) +
	    ">\r\nContent-Type: application/sdp\r\nContent-Length: " + QByteArray::number(sdp.size()) + "\r\n\r\n" + sdp;
	::sendto(mSocket, answer.constData(), size_t(answer.size()), 0, reinterpret_cast<const sockaddr *>(&from),
	         sizeof from);
}

bool SipPeer::answerEarlyCall() {
	std::lock_guard lock(mMutex);
	// Empty until serve() has taken an INVITE. The 200 goes where that INVITE came from, with the
	// tag of the 183.
	if (mEarlyInvite.isEmpty()) return false;
	answerInvite(mEarlyInvite, mEarlyFrom, 200);
	return true;
}

// 20 ms of the tone in each packet, on time, to the caller's audio address; what the caller sends is noticed.
void SipPeer::sendTone() {
	const uint32_t ssrc = QRandomGenerator::global()->generate();
	uint16_t seq = 1;
	uint32_t timestamp = 0;
	// Deadlines are counted from one start, 20 ms apart, so a late packet shortens the next wait
	// and delays do not add up.
	auto next = std::chrono::steady_clock::now();
	char packet[12 + 160];
	char incoming[2048];
	while (!mToneStop) {
		const auto samples = [&] {
			std::vector<int16_t> out(160);
			// The phase follows the running sample count, not i alone, so the sine goes on
			// smoothly across packets: the second one starts at sample 160.
			for (size_t i = 0; i < out.size(); ++i)
				out[i] = int16_t(std::lround(8000 * std::sin(2 * M_PI * mToneHz * double(timestamp + i) / 8000)));
			return out;
		}();
		// The fixed RTP header, 12 bytes: version 2, the marker bit on the first packet, payload
		// type 0, then sequence number, timestamp and SSRC in network order.
		packet[0] = char(0x80);
		packet[1] = char(seq == 1 ? 0x80 : 0x00);
		const uint16_t netSeq = htons(seq++);
		const uint32_t netTime = htonl(timestamp), netSsrc = htonl(ssrc);
		std::memcpy(packet + 2, &netSeq, 2);
		std::memcpy(packet + 4, &netTime, 4);
		std::memcpy(packet + 8, &netSsrc, 4);
		for (size_t i = 0; i < samples.size(); ++i)
			packet[12 + i] = char(ulaw(samples[i]));
		timestamp += 160;
		::sendto(mMediaSocket, packet, sizeof packet, 0, reinterpret_cast<const sockaddr *>(&mCallerMedia),
		         sizeof mCallerMedia);
		next += std::chrono::milliseconds(20);
		// poll() returns as soon as something comes in, so the wait is resumed until the deadline.
		// More than 12 bytes means there is something behind an RTP header.
		while (std::chrono::steady_clock::now() < next) {
			pollfd waiting{mMediaSocket, POLLIN, 0};
			const auto left =
			    std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
			if (::poll(&waiting, 1, int(std::max<int64_t>(0, left.count()))) > 0 &&
			    ::recv(mMediaSocket, incoming, sizeof incoming, 0) > 12)
				mCallerHeard = true;
		}
	}
}

void SipPeer::stopTone() {
	// Cleared again only after the join: sooner, the thread could miss the stop and play on.
	mToneStop = true;
	if (mTone.joinable()) mTone.join();
	mToneStop = false;
}

QString SipPeer::address() const {
	return QStringLiteral("sip:%1@%2").arg(mUser, SipLab::Domain);
}

void SipPeer::sendTo(const QByteArray &datagram, quint16 port) {
	const sockaddr_in target = loopback(port);
	::sendto(mSocket, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<const sockaddr *>(&target),
	         sizeof target);
}

void SipPeer::serve() {
	// Larger than a UDP datagram can be, so none is cut short.
	QByteArray buffer(70000, '\0');
	while (!mStop) {
		pollfd waiting{mSocket, POLLIN, 0};
		// The 50 ms limit lets the loop see mStop even when nothing arrives; without it the
		// destructor's join could block.
		if (::poll(&waiting, 1, 50) <= 0) continue;
		sockaddr_in from{};
		socklen_t length = sizeof from;
		const ssize_t got =
		    ::recvfrom(mSocket, buffer.data(), size_t(buffer.size()), 0, reinterpret_cast<sockaddr *>(&from), &length);
		if (got <= 0) continue;
		const QByteArray message = buffer.left(int(got));
		// An answer begins with the SIP version, a request with its method.
		if (message.startsWith("SIP/2.0 ")) {
			std::lock_guard lock(mMutex);
			mResponses << message;
			mArrived.notify_all();
			continue;
		}
		// An acknowledgement is not answered.
		if (message.startsWith("ACK ")) continue;
		if (message.startsWith("INVITE ")) {
			std::lock_guard lock(mMutex);
			if (mMediaSocket >= 0) {
				// Answered early, a retransmission as the first; the tone goes where the offer says.
				if (mEarlyInvite.isEmpty() || header(mEarlyInvite, "Call-ID") != header(message, "Call-ID")) {
					// Kept for answerEarlyCall(), which runs on the test's thread, and for
					// retransmissions, which must get the same tag again.
					mEarlyInvite = message;
					mEarlyTag = randomHex();
					mEarlyFrom = from;
					const QRegularExpression media(QStringLiteral("m=audio (\\d+) "));
					// 0 when the offer has no such audio line, and then no tone starts. joinable()
					// is checked because assigning to a std::thread that is still joinable
					// terminates the program.
					const int port = media.match(QString::fromLatin1(message)).captured(1).toInt();
					mCallerMedia = loopback(quint16(port));
					if (!mTone.joinable() && port > 0) mTone = std::thread([this] { sendTone(); });
				}
				answerInvite(mEarlyInvite, mEarlyFrom, 183);
				// Skips the storing below, so received("INVITE") does not list a call answered
				// early.
				continue;
			}
		}
		if (message.startsWith("BYE ") || message.startsWith("CANCEL ")) {
			// Only the flag is set, so this thread does not wait for the tone's; stopTone() joins
			// it. The request itself goes on to the 200 below.
			mToneStop = true;
		}
		// A request: 200 OK with its Via lines, From, To (tagged), Call-ID and CSeq.
		QByteArray echoed;
		for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n')) {
			// A To that already has a tag belongs to a dialog and stays as it is, since another
			// tag would put the answer outside that dialog.
			const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
			if (name == "via" || name == "from" || name == "call-id" || name == "cseq")
				echoed += line.trimmed() + "\r\n";
			else if (name == "to")
				echoed += line.trimmed() + (line.contains(";tag=") ? "" : ";tag=" + randomHex()) + "\r\n";
		}
		const QByteArray answer = "SIP/2.0 200 OK\r\n" + echoed + "Content-Length: 0\r\n\r\n";
		::sendto(mSocket, answer.constData(), size_t(answer.size()), 0, reinterpret_cast<sockaddr *>(&from), length);
		// Retransmissions are answered again, kept once.
		std::lock_guard lock(mMutex);
		// Compared byte by byte: a repeated datagram is dropped, a request with a new branch or
		// CSeq is kept as another.
		if (!mRequests.contains(message)) mRequests << message;
	}
}

// Takes the matching final answer out of mResponses but leaves provisional ones there, where
// earlyDialog() looks for them. Empty once the time is up.
QByteArray SipPeer::waitForAnswer(const QByteArray &callId, int cseq, int seconds) {
	std::unique_lock lock(mMutex);
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
	while (std::chrono::steady_clock::now() < deadline) {
		for (int i = 0; i < mResponses.size(); ++i) {
			const QByteArray &answer = mResponses[i];
			// "SIP/2.0 " takes 8 characters, so "SIP/2.0 486 Busy Here" gives 486. On an empty
			// answer the same expression gives 0, which callers read as no answer.
			const int status = answer.mid(8, 3).toInt();
			if (header(answer, "Call-ID") != callId || header(answer, "CSeq").split(' ').value(0).toInt() != cseq ||
			    status < 200)
				continue;
			return mResponses.takeAt(i);
		}
		// Releases mMutex while it waits, so that serve() can add answers. The list is scanned
		// again after each wake-up, as the new answer may belong to another request.
		mArrived.wait_until(lock, deadline);
	}
	return {};
}

int SipPeer::request(const QString &method,
                     const QString &uri,
                     const QByteArray &headers,
                     const QByteArray &contentType,
                     const QByteArray &body) {
	// Call-ID and From tag stay the same over both attempts, while CSeq and branch are new: a
	// repeated 401 to CSeq 1 is not taken for the answer to CSeq 2.
	const QByteArray callId = randomHex() + "@kvtest", tag = randomHex();
	QByteArray authorization;
	for (int attempt = 0; attempt < 2; ++attempt) {
		const int cseq = mCseq++;
		// REGISTER names the user's own address in To, because that is the address being bound;
		// the other methods name their target.
		QByteArray message =
		    method.toUtf8() + " " + uri.toUtf8() +
		    " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(mPort) + ";rport;branch=z9hG4bK" +
		    randomHex() + "\r\nMax-Forwards: 70\r\nFrom: <" + address().toUtf8() + ">;tag=" + tag + "\r\nTo: <" +
		    (method == "REGISTER" ? address() : uri).toUtf8() + ">\r\nCall-ID: " + callId +
		    "\r\nCSeq: " + QByteArray::number(cseq) + " " + method.toUtf8() + "\r\nContact: <sip:" + mUser.toUtf8() +
		    "@127.0.0.1:" + QByteArray::number(mPort) + ">\r\n" + authorization + headers;
		if (!contentType.isEmpty()) message += "Content-Type: " + contentType + "\r\n";
		message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
		sendTo(message, mProxyPort);
		const QByteArray answer = waitForAnswer(callId, cseq);
		const int status = answer.mid(8, 3).toInt();
		// A challenge to the second attempt is returned as the result, so wrong credentials show
		// as 401 or 407 instead of looping.
		if ((status != 401 && status != 407) || attempt == 1) return status;
		authorization = digestAnswer(answer, method, uri);
	}
	return 0;
}

QByteArray SipPeer::digestAnswer(const QByteArray &answer, const QString &method, const QString &uri) const {
	const int status = answer.mid(8, 3).toInt();
	// The two challenges have their own header pairs: 401 is answered with Authorization, 407 with
	// Proxy-Authorization.
	const QByteArray challenge = header(answer, status == 401 ? "WWW-Authenticate" : "Proxy-Authenticate");
	const QByteArray realm = parameter(challenge, "realm"), nonce = parameter(challenge, "nonce");
	const QByteArray ha1 = md5(mUser.toUtf8() + ":" + realm + ":" + mPassword.toUtf8());
	const QByteArray ha2 = md5(method.toUtf8() + ":" + uri.toUtf8());
	const QByteArray cnonce = randomHex();
	// The count stays 00000001 because each challenge is answered once, with a new cnonce. The uri
	// must be the request line's text, or the server's HA2 differs and the response fails.
	const QByteArray response = md5(ha1 + ":" + nonce + ":00000001:" + cnonce + ":auth:" + ha2);
	return (status == 401 ? "Authorization" : "Proxy-Authorization") + QByteArray(": Digest username=\"") +
	       mUser.toUtf8() + "\", realm=\"" + realm + "\", nonce=\"" + nonce + "\", uri=\"" + uri.toUtf8() +
	       "\", response=\"" + response + "\", qop=auth, nc=00000001, cnonce=\"" + cnonce + "\"\r\n";
}

QByteArray SipPeer::headerOf(const QByteArray &message, const QByteArray &name) {
	return header(message, name);
}

QByteArray SipPeer::bodyOf(const QByteArray &message) {
	const qsizetype end = message.indexOf("\r\n\r\n");
	return end < 0 ? QByteArray() : message.mid(end + 4);
}

SipPeer::Dialog SipPeer::invite(const QString &uri, const QByteArray &sdp, const QByteArray &headers) {
	Dialog dialog;
	dialog.callId = randomHex() + "@kvtest";
	dialog.localTag = randomHex();
	QByteArray authorization;
	// Ends before the branch's random part: each attempt adds its own, and the ACK of a failed
	// attempt has to repeat it.
	const QByteArray via = "Via: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(mPort) + ";rport;branch=z9hG4bK";
	const QByteArray from = "From: <" + address().toUtf8() + ">;tag=" + dialog.localTag + "\r\n";
	const QByteArray contact = "Contact: <sip:" + mUser.toUtf8() + "@127.0.0.1:" + QByteArray::number(mPort) + ">\r\n";
	for (int attempt = 0; attempt < 2; ++attempt) {
		dialog.cseq = mCseq++;
		const QByteArray branch = randomHex();
		const QByteArray message =
		    "INVITE " + uri.toUtf8() + " SIP/2.0\r\n" + via + branch + "\r\nMax-Forwards: 70\r\n" + from + "To: <" +
		    uri.toUtf8() + ">\r\nCall-ID: " + dialog.callId + "\r\nCSeq: " + QByteArray::number(dialog.cseq) +
		    " INVITE\r\n" + contact + authorization + headers +
		    "Content-Type: application/sdp\r\nContent-Length: " + QByteArray::number(sdp.size()) + "\r\n\r\n" + sdp;
		{
			// Set before the INVITE leaves, so that earlyDialog(), called from another thread
			// while this one blocks, can match the first provisional answer.
			std::lock_guard lock(mMutex);
			mPending = dialog;
		}
		sendTo(message, mProxyPort);
		dialog.answer = waitForAnswer(dialog.callId, dialog.cseq, 60);
		{
			std::lock_guard lock(mMutex);
			mPending = {};
		}
		const int status = dialog.answer.mid(8, 3).toInt();
		const QByteArray to = header(dialog.answer, "To");
		if (status >= 300) {
			// Its ACK goes where the INVITE went, in the INVITE's transaction.
			sendTo("ACK " + uri.toUtf8() + " SIP/2.0\r\n" + via + branch + "\r\nMax-Forwards: 70\r\n" + from +
			           "To: " + to + "\r\nCall-ID: " + dialog.callId + "\r\nCSeq: " + QByteArray::number(dialog.cseq) +
			           " ACK\r\nContent-Length: 0\r\n\r\n",
			       mProxyPort);
		}
		if ((status == 401 || status == 407) && attempt == 0) {
			authorization = digestAnswer(dialog.answer, "INVITE", uri);
			continue;
		}
		// Refused, redirected or unanswered (status 0): remoteTag is still empty, so established()
		// is false, and answer holds whatever final answer came.
		if (status < 200 || status >= 300) return dialog;
		const qsizetype tag = to.indexOf(";tag=");
		// ";tag=" is 5 characters long, and a further parameter is cut off: ";tag=ab12;x=1" gives
		// ab12.
		dialog.remoteTag = tag < 0 ? QByteArray() : to.mid(tag + 5).split(';').value(0);
		dialog.target = header(dialog.answer, "Contact");
		dialog.target = dialog.target.mid(dialog.target.indexOf('<') + 1);
		dialog.target = dialog.target.left(dialog.target.indexOf('>'));
		dialog.route = header(dialog.answer, "Record-Route");
		// The ACK of a 2xx is a transaction of its own, with a new branch, and needs the tag,
		// target and route set above.
		inDialog(dialog, "ACK");
		return dialog;
	}
	return dialog;
}

SipPeer::Dialog SipPeer::earlyDialog() const {
	std::lock_guard lock(mMutex);
	// A copy: its cseq advances apart from that of the Dialog invite() returns later.
	Dialog dialog = mPending;
	for (const QByteArray &answer : mResponses) {
		const QByteArray to = header(answer, "To");
		const int status = answer.mid(8, 3).toInt();
		// 100 is excluded because it only says that the next hop has the INVITE; a dialog needs a
		// later provisional answer with a tag.
		if (dialog.callId.isEmpty() || header(answer, "Call-ID") != dialog.callId || status < 101 || status > 199 ||
		    !to.contains(";tag="))
			continue;
		dialog.answer = answer;
		dialog.remoteTag = to.mid(to.indexOf(";tag=") + 5).split(';').value(0);
		dialog.target = header(answer, "Contact");
		dialog.target = dialog.target.mid(dialog.target.indexOf('<') + 1);
		dialog.target = dialog.target.left(dialog.target.indexOf('>'));
		dialog.route = header(answer, "Record-Route");
		return dialog;
	}
	return {};
}

QByteArray SipPeer::inDialog(Dialog &dialog,
                             const QString &method,
                             const QByteArray &contentType,
                             const QByteArray &body,
                             const QByteArray &headers) {
	const bool ack = method == "ACK";
	// An ACK repeats the INVITE's number, other requests count on from it: after an INVITE with
	// CSeq 2, an UPDATE has 3.
	const int cseq = ack ? dialog.cseq : ++dialog.cseq;
	// To is rebuilt from the answer's: the text before '>' less its first character, so that
	// header has to begin with '<', without a display name.
	QByteArray message =
	    method.toUtf8() + " " + dialog.target + " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(mPort) +
	    ";rport;branch=z9hG4bK" + randomHex() + "\r\n" +
	    (dialog.route.isEmpty() ? QByteArray() : "Route: " + dialog.route + "\r\n") + "Max-Forwards: 70\r\nFrom: <" +
	    address().toUtf8() + ">;tag=" + dialog.localTag + "\r\nTo: <" +
	    header(dialog.answer, "To").split('>').value(0).mid(1) + ">;tag=" + dialog.remoteTag +
	    "\r\nCall-ID: " + dialog.callId + "\r\nCSeq: " + QByteArray::number(cseq) + " " + method.toUtf8() +
	    "\r\nContact: <sip:" + mUser.toUtf8() + "@127.0.0.1:" + QByteArray::number(mPort) + ">\r\n" + headers;
	if (!contentType.isEmpty()) message += "Content-Type: " + contentType + "\r\n";
	message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
	sendTo(message, mProxyPort);
	// Nothing answers an ACK, so waiting for one would only run into the time limit.
	return ack ? QByteArray() : waitForAnswer(dialog.callId, cseq);
}

bool SipPeer::registerAtLab() {
	return request("REGISTER", QStringLiteral("sip:%1").arg(SipLab::Domain), "Expires: 600\r\n") == 200;
}

QList<QByteArray> SipPeer::received(const QString &method) const {
	std::lock_guard lock(mMutex);
	QList<QByteArray> out;
	// The space after the method makes it match as a whole word, not as the start of a longer one.
	for (const QByteArray &request : mRequests)
		if (request.startsWith(method.toUtf8() + " ")) out << request;
	return out;
}

// Takes no lock itself: received() locks mMutex, and locking a std::mutex twice on one thread is
// undefined.
QList<QByteArray> SipPeer::bodies(const QString &method) const {
	QList<QByteArray> out;
	for (const QByteArray &request : received(method))
		out << request.mid(request.indexOf("\r\n\r\n") + 4);
	return out;
}

QByteArray SipPeer::overTcp(quint16 port, const QByteArray &request) {
	const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	const sockaddr_in target = loopback(port);
	QByteArray answer;
	if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0) {
		// send() may take only part of the request, so the rest is offered again. MSG_NOSIGNAL
		// turns a closed connection into an error instead of a SIGPIPE that would end the test.
		for (qsizetype sent = 0; sent < request.size();) {
			const ssize_t wrote = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
			if (wrote <= 0) break;
			sent += wrote;
		}
		char chunk[4096];
		while (!answer.contains("\r\n")) {
			pollfd waiting{fd, POLLIN, 0};
			// 20 s for each wait, not for the whole answer.
			if (::poll(&waiting, 1, 20000) <= 0) break;
			const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
			if (got <= 0) break;
			answer.append(chunk, int(got));
		}
	}
	if (fd >= 0) ::close(fd);
	// Without a CRLF, indexOf() gives -1 and left() an empty result, so half a line is not
	// returned.
	return answer.left(answer.indexOf("\r\n"));
}

} // namespace kvtest
