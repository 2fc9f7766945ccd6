/*
 * Plays the server side of SIP over one loopback UDP socket, without a thread or signal handler of
 * its own. Datagrams wait in the socket until pump() reads them; requests() and answered() pump
 * first, so a test drives the server by polling them. A SUBSCRIBE leaves its datagram, its sender
 * and the dialog's To value behind, and notify() builds its message from these, so a SUBSCRIBE
 * must have been pumped before it.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

namespace kvtest {

// A registrar and voicemail server in one: REGISTER and SUBSCRIBE answered 200 (the subscription's dialog made
// here), its NOTIFYs written by the test; every request kept.
class VoicemailServer {
public:
	bool start() {
		// Port 0 lets the system pick a free port, so port() and uri() mean something only after
		// this succeeded.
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
			// SIP never answers an ACK; it is still kept among the requests.
			if (method == "ACK") continue;
			QByteArray answer = "SIP/2.0 200 OK\r\n";
			for (const QByteArray &line : datagram.left(datagram.indexOf("\r\n\r\n")).split('\n')) {
				const QByteArray header = line.trimmed();
				const QByteArray name = header.left(header.indexOf(':')).toLower();
				if (name == "via" || name == "from" || name == "call-id" || name == "cseq") answer += header + "\r\n";
				if (name == "to") {
					// A To without a tag gets a fresh one (vm1, then vm2); one inside a dialog is
					// echoed as it came.
					const QByteArray to =
					    header + (header.contains(";tag=") ? "" : ";tag=vm" + QByteArray::number(++mTags));
					answer += to + "\r\n";
					// Only a SUBSCRIBE that opens a dialog sets this, so a refresh keeps the tag.
					// The value becomes the From of each NOTIFY, where the roles are swapped.
					if (method == "SUBSCRIBE" && !header.contains(";tag="))
						mDialogTo = to.mid(to.indexOf(':') + 1).trimmed();
				}
				if (name == "contact" && method == "REGISTER") answer += header + ";expires=600\r\n";
			}
			if (method == "SUBSCRIBE") {
				const QByteArray expires = header(datagram, "Expires");
				answer +=
				    "Contact: <" + uri().toUtf8() + ">\r\nExpires: " + (expires.isEmpty() ? "600" : expires) + "\r\n";
				mSubscriber = from;
				mSubscriberPort = fromPort;
				mSubscribe = datagram;
			}
			answer += "Content-Length: 0\r\n\r\n";
			mSocket.writeDatagram(answer, from, fromPort);
		}
	}
	// A retransmitted request is listed again.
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
		// `<sip:a@host>;expires=60` gives `sip:a@host`; without angle brackets the length comes to
		// -1, which takes the whole value.
		const QByteArray target =
		    contact.mid(contact.indexOf('<') + 1, contact.indexOf('>') - contact.indexOf('<') - 1);
		// Counted up before use: the first NOTIFY carries 101, and lastCseq() then gives the
		// number to pass to answered().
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
		// Stops at the blank line, so body text cannot pass for a header; the first match wins.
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

} // namespace kvtest
