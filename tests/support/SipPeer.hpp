#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <thread>

#include "SipLab.hpp"

namespace kvtest {

// A bare SIP user agent of a test's own, written apart from the SDK layer's stack: one loopback UDP socket, a
// user of the lab (digest answers to its challenges, MD5), the requests the test writes sent as they are, and
// every request it receives answered 200 OK (an INVITE early when asked, an ACK not at all) and kept whole, for the
// test to read. A presence watcher, a peer that asks for notifications, one that sends what the test wants, a
// phone that holds by UPDATE or plays before it answers.
class SipPeer {
public:
	SipPeer(const SipLab &lab, SipLab::User user);
	~SipPeer();
	SipPeer(const SipPeer &) = delete;
	SipPeer &operator=(const SipPeer &) = delete;

	QString address() const;
	// The final status of a request sent through the lab (0 without one in time); extra headers end in CRLF.
	int request(const QString &method,
	            const QString &uri,
	            const QByteArray &headers = {},
	            const QByteArray &contentType = {},
	            const QByteArray &body = {});
	// A call it placed: what its requests in the dialog need, and the final answer to its INVITE, whole.
	struct Dialog {
		QByteArray callId, localTag, remoteTag, target, route;
		int cseq = 0;
		QByteArray answer;
		bool established() const {
			return !remoteTag.isEmpty();
		}
	};
	// An INVITE with the offer through the lab (challenges answered), acknowledged once answered 2xx. Blocks until
	// its final answer, or 60 s. Extra headers end in CRLF.
	Dialog invite(const QString &uri, const QByteArray &sdp, const QByteArray &headers = {});
	// The dialog of the INVITE still waiting for its final answer, once a provisional answer with a tag came (an
	// empty one before).
	Dialog earlyDialog() const;
	// A request in the dialog (an UPDATE with its offer, a BYE): the final answer, whole (empty without one in time).
	// Extra headers end in CRLF.
	QByteArray inDialog(Dialog &dialog,
	                    const QString &method,
	                    const QByteArray &contentType = {},
	                    const QByteArray &body = {},
	                    const QByteArray &headers = {});
	// From now on a call to it is answered early: 183 with a description of PCMU audio, and a sine of that
	// frequency sent as RTP to the caller's audio address until the call ends. answerEarlyCall() then answers it
	// 200 (false without a call answered early).
	void answerEarly(double toneHz);
	bool answerEarlyCall();
	// Whether the caller of the call answered early sent it any RTP.
	bool heardTheCaller() const {
		return mCallerHeard.load();
	}

	// The header's value in a message (the first of that name), and a message's body.
	static QByteArray headerOf(const QByteArray &message, const QByteArray &name);
	static QByteArray bodyOf(const QByteArray &message);

	// Registered at the lab (so that its messages reach it).
	bool registerAtLab();
	// The requests it received of that method, whole, oldest first.
	QList<QByteArray> received(const QString &method) const;
	// Their bodies.
	QList<QByteArray> bodies(const QString &method) const;

	// A request written whole, sent over a TCP connection of its own to the port: the first line of the answer,
	// empty when the connection ends without one.
	static QByteArray overTcp(quint16 port, const QByteArray &request);

private:
	void serve();
	void answerInvite(const QByteArray &message, const sockaddr_in &from, int status);
	void sendTone();
	void stopTone();
	QByteArray waitForAnswer(const QByteArray &callId, int cseq, int seconds = 20);
	QByteArray digestAnswer(const QByteArray &answer, const QString &method, const QString &uri) const;
	void sendTo(const QByteArray &datagram, quint16 port);

	const QString mUser, mPassword;
	const quint16 mProxyPort;
	int mSocket = -1;
	quint16 mPort = 0;
	int mCseq = 1;
	mutable std::mutex mMutex;
	std::condition_variable mArrived;
	QList<QByteArray> mRequests;  // under mMutex
	QList<QByteArray> mResponses; // under mMutex
	Dialog mPending;              // the INVITE waiting for its final answer, under mMutex
	std::atomic<bool> mStop{false};
	std::thread mThread;
	// The call answered early (serve's thread and the test's, under mMutex) and its tone.
	double mToneHz = 0;
	QByteArray mEarlyInvite, mEarlyTag;
	sockaddr_in mEarlyFrom{};
	int mMediaSocket = -1;
	quint16 mMediaPort = 0;
	sockaddr_in mCallerMedia{};
	std::atomic<bool> mToneStop{false}, mCallerHeard{false};
	std::thread mTone;
};

} // namespace kvtest
