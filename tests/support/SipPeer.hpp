#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "SipLab.hpp"

namespace kvtest {

// A bare SIP user agent of a test's own, written apart from the SDK layer's stack: one loopback UDP socket, a
// user of the lab (digest answers to its challenges, MD5), the requests the test writes sent as they are, and
// every request it receives answered 200 OK and kept whole, for the test to read. A presence watcher, a peer that
// asks for notifications, one that sends what the test wants.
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
	QByteArray waitForAnswer(const QByteArray &callId, int cseq);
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
	std::atomic<bool> mStop{false};
	std::thread mThread;
};

} // namespace kvtest
