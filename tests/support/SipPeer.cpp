#include "SipPeer.hpp"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

namespace {

QByteArray md5(const QByteArray &text) {
	return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QByteArray randomHex() {
	return QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// The value of the first header of that name (case aside), or empty.
QByteArray header(const QByteArray &message, const QByteArray &name) {
	for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n')) {
		const int colon = line.indexOf(':');
		if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) return line.mid(colon + 1).trimmed();
	}
	return {};
}

QByteArray parameter(const QByteArray &challenge, const QByteArray &name) {
	const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
	return pattern.match(QString::fromLatin1(challenge)).captured(1).toLatin1();
}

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
	mThread = std::thread([this] { serve(); });
}

SipPeer::~SipPeer() {
	mStop = true;
	mThread.join();
	::close(mSocket);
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
	QByteArray buffer(70000, '\0');
	while (!mStop) {
		pollfd waiting{mSocket, POLLIN, 0};
		if (::poll(&waiting, 1, 50) <= 0) continue;
		sockaddr_in from{};
		socklen_t length = sizeof from;
		const ssize_t got = ::recvfrom(mSocket, buffer.data(), size_t(buffer.size()), 0,
		                               reinterpret_cast<sockaddr *>(&from), &length);
		if (got <= 0) continue;
		const QByteArray message = buffer.left(int(got));
		if (message.startsWith("SIP/2.0 ")) {
			std::lock_guard lock(mMutex);
			mResponses << message;
			mArrived.notify_all();
			continue;
		}
		// A request: 200 OK with its Via lines, From, To (tagged), Call-ID and CSeq.
		QByteArray echoed;
		for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n')) {
			const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
			if (name == "via" || name == "from" || name == "call-id" || name == "cseq") echoed += line.trimmed() + "\r\n";
			else if (name == "to") echoed += line.trimmed() + (line.contains(";tag=") ? "" : ";tag=" + randomHex()) + "\r\n";
		}
		const QByteArray answer = "SIP/2.0 200 OK\r\n" + echoed + "Content-Length: 0\r\n\r\n";
		::sendto(mSocket, answer.constData(), size_t(answer.size()), 0, reinterpret_cast<sockaddr *>(&from), length);
		// Retransmissions are answered again, kept once.
		std::lock_guard lock(mMutex);
		if (!mRequests.contains(message)) mRequests << message;
	}
}

QByteArray SipPeer::waitForAnswer(const QByteArray &callId, int cseq) {
	std::unique_lock lock(mMutex);
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (std::chrono::steady_clock::now() < deadline) {
		for (int i = 0; i < mResponses.size(); ++i) {
			const QByteArray &answer = mResponses[i];
			const int status = answer.mid(8, 3).toInt();
			if (header(answer, "Call-ID") != callId || header(answer, "CSeq").split(' ').value(0).toInt() != cseq ||
			    status < 200)
				continue;
			return mResponses.takeAt(i);
		}
		mArrived.wait_until(lock, deadline);
	}
	return {};
}

int SipPeer::request(const QString &method,
                     const QString &uri,
                     const QByteArray &headers,
                     const QByteArray &contentType,
                     const QByteArray &body) {
	const QByteArray callId = randomHex() + "@kvtest", tag = randomHex();
	QByteArray authorization;
	for (int attempt = 0; attempt < 2; ++attempt) {
		const int cseq = mCseq++;
		QByteArray message = method.toUtf8() + " " + uri.toUtf8() + " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" +
		                     QByteArray::number(mPort) + ";rport;branch=z9hG4bK" + randomHex() +
		                     "\r\nMax-Forwards: 70\r\nFrom: <" + address().toUtf8() + ">;tag=" + tag + "\r\nTo: <" +
		                     (method == "REGISTER" ? address() : uri).toUtf8() + ">\r\nCall-ID: " + callId +
		                     "\r\nCSeq: " + QByteArray::number(cseq) + " " + method.toUtf8() + "\r\nContact: <sip:" +
		                     mUser.toUtf8() + "@127.0.0.1:" + QByteArray::number(mPort) + ">\r\n" + authorization +
		                     headers;
		if (!contentType.isEmpty()) message += "Content-Type: " + contentType + "\r\n";
		message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
		sendTo(message, mProxyPort);
		const QByteArray answer = waitForAnswer(callId, cseq);
		const int status = answer.mid(8, 3).toInt();
		if ((status != 401 && status != 407) || attempt == 1) return status;
		const QByteArray challenge = header(answer, status == 401 ? "WWW-Authenticate" : "Proxy-Authenticate");
		const QByteArray realm = parameter(challenge, "realm"), nonce = parameter(challenge, "nonce");
		const QByteArray ha1 = md5(mUser.toUtf8() + ":" + realm + ":" + mPassword.toUtf8());
		const QByteArray ha2 = md5(method.toUtf8() + ":" + uri.toUtf8());
		const QByteArray cnonce = randomHex();
		const QByteArray response = md5(ha1 + ":" + nonce + ":00000001:" + cnonce + ":auth:" + ha2);
		authorization = (status == 401 ? "Authorization" : "Proxy-Authorization") + QByteArray(": Digest username=\"") +
		                mUser.toUtf8() + "\", realm=\"" + realm + "\", nonce=\"" + nonce + "\", uri=\"" + uri.toUtf8() +
		                "\", response=\"" + response + "\", qop=auth, nc=00000001, cnonce=\"" + cnonce + "\"\r\n";
	}
	return 0;
}

bool SipPeer::registerAtLab() {
	return request("REGISTER", QStringLiteral("sip:%1").arg(SipLab::Domain), "Expires: 600\r\n") == 200;
}

QList<QByteArray> SipPeer::received(const QString &method) const {
	std::lock_guard lock(mMutex);
	QList<QByteArray> out;
	for (const QByteArray &request : mRequests)
		if (request.startsWith(method.toUtf8() + " ")) out << request;
	return out;
}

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
		for (qsizetype sent = 0; sent < request.size();) {
			const ssize_t wrote = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
			if (wrote <= 0) break;
			sent += wrote;
		}
		char chunk[4096];
		while (!answer.contains("\r\n")) {
			pollfd waiting{fd, POLLIN, 0};
			if (::poll(&waiting, 1, 20000) <= 0) break;
			const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
			if (got <= 0) break;
			answer.append(chunk, int(got));
		}
	}
	if (fd >= 0) ::close(fd);
	return answer.left(answer.indexOf("\r\n"));
}

} // namespace kvtest
