/*
 * Checks and decodes one connection's byte stream as a state machine: a length, the connection
 * frame, then length and message in turns. The caller loops, passing take() exactly expected()
 * bytes, and each step sets the size of the next. A rejection is final.
 */
#include "singleinstance/FrameReader.hpp"

#include <QByteArrayView>
#include <QtEndian>

#include "singleinstance/SingleApplication.hpp"

FrameReader::FrameReader(QByteArray serverName) : mServerName(std::move(serverName)) {
}

FrameReader::Step FrameReader::reject(const char *reason) {
	// Only the pointer is kept, so the reason must outlive the reader; the callers pass literals.
	mStage = Stage::Closed;
	mExpected = 0;
	mRejection = reason;
	return Step::Rejected;
}

FrameReader::Step FrameReader::take(const QByteArray &bytes) {
	if (mStage == Stage::Closed) return Step::Rejected;
	if (bytes.size() != mExpected) return reject("frame read in pieces");
	switch (mStage) {
	case Stage::ConnectionHeader: {
		const auto length = qFromBigEndian<qint64>(bytes.constData());
		// The lower bound also keeps the subtraction in the next stage from going negative.
		if (length < ConnectionFrameOverhead || length > SingleApplication::MaxConnectionFrameSize)
			return reject("connection frame length out of range");
		mStage = Stage::ConnectionFrame;
		mExpected = length;
		return Step::Header;
	}
	case Stage::ConnectionFrame: {
		const char *at = bytes.constData();
		const auto nameLength = qFromBigEndian<quint32>(at);
		// The name must fill the frame exactly, which keeps the reads below in bounds: a 35-byte
		// name needs a 46-byte frame.
		if (nameLength != quint64(bytes.size() - ConnectionFrameOverhead)) return reject("malformed connection frame");
		at += 4;
		const QByteArray name(at, nameLength);
		at += nameLength;
		const auto type = qint8(*at);
		at += 1;
		const auto id = qFromBigEndian<quint32>(at);
		at += 4;
		const auto checksum = qFromBigEndian<quint16>(at);
		if (checksum != qChecksum(QByteArrayView(bytes.constData(), bytes.size() - 2)))
			return reject("connection frame checksum mismatch");
		if (name != mServerName) return reject("connection for another server");
		if (type < NewInstance || type > MessageConnection) return reject("unknown connection type");
		mStage = Stage::MessageHeader;
		mExpected = LengthSize;
		// Set only after every check, so a rejected introduction leaves the type at
		// InvalidConnection.
		mType = type;
		mInstanceId = id;
		return Step::Introduced;
	}
	case Stage::MessageHeader: {
		const auto length = qFromBigEndian<qint64>(bytes.constData());
		if (length < 0 || length > SingleApplication::MaxMessageSize) return reject("message length out of range");
		mStage = Stage::Message;
		// May be 0: the next take() then gets no bytes and yields an empty message.
		mExpected = length;
		return Step::Header;
	}
	case Stage::Message:
		mMessage = bytes;
		mStage = Stage::MessageHeader;
		mExpected = LengthSize;
		return Step::Message;
	case Stage::Closed: break;
	}
	return Step::Rejected;
}
