#pragma once

#include <QByteArray>
#include <QtGlobal>

// The primary's reading of what one secondary sends (the frames are described in SingleApplication.hpp): bytes
// in, one step at a time. No socket here, so that it can be tested and fuzzed on its own.
class FrameReader {
public:
	enum class Step {
		Header,     // a length was read; more bytes are expected
		Introduced, // a valid connection frame: connectionType() and instanceId() tell who
		Message,    // a whole message: message()
		Rejected    // the connection is to be closed: rejection() tells why; nothing more is read
	};

	explicit FrameReader(QByteArray serverName);

	// How many bytes the next step takes, all at once. Never negative.
	qint64 expected() const {
		return mExpected;
	}
	// Reads the next step from bytes, which must hold exactly expected() bytes.
	Step take(const QByteArray &bytes);

	qint8 connectionType() const {
		return mType;
	}
	quint32 instanceId() const {
		return mInstanceId;
	}
	const QByteArray &message() const {
		return mMessage;
	}
	const char *rejection() const {
		return mRejection;
	}
	// After a good connection frame, with no message begun: the sender may just be waiting.
	bool betweenMessages() const {
		return mStage == Stage::MessageHeader;
	}

	static constexpr qint64 LengthSize = 8;
	// Name length, type, instance id and checksum around the name.
	static constexpr qint64 ConnectionFrameOverhead = 4 + 1 + 4 + 2;
	enum ConnectionType : qint8 { InvalidConnection = 0, NewInstance = 1, SecondaryInstance = 2, MessageConnection = 3 };

private:
	enum class Stage { ConnectionHeader, ConnectionFrame, MessageHeader, Message, Closed };
	Step reject(const char *reason);

	QByteArray mServerName;
	Stage mStage = Stage::ConnectionHeader;
	qint64 mExpected = LengthSize;
	qint8 mType = InvalidConnection;
	quint32 mInstanceId = 0;
	QByteArray mMessage;
	const char *mRejection = nullptr;
};
