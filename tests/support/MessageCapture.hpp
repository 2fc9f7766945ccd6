#pragma once

#include <QList>
#include <mutex>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace kvtest {

// Records every Qt message while alive (from any thread) and still prints them.
class MessageCapture {
public:
	MessageCapture();
	~MessageCapture();

	QList<QPair<QtMsgType, QString>> messages() const;
	int count(QtMsgType type) const;
	int countContaining(QtMsgType type, const QString &text) const;
	void clear();

private:
	static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
	static MessageCapture *gCurrent;
	QtMessageHandler mPrevious = nullptr;
	mutable std::mutex mMutex;
	QList<QPair<QtMsgType, QString>> mMessages;
};

} // namespace kvtest
