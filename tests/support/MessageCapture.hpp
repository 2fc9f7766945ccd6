#pragma once

#include <QList>
#include <mutex>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace kvtest {

// Records every Qt message while alive (from any thread) and still prints them.
// Captures may overlap, also ended in any order: each records every message logged while it lives, so an outer
// capture also sees what an inner one saw. A message is handed once to the handler that was installed before
// the first of them, which comes back when the last one ends.
class MessageCapture {
public:
	MessageCapture();
	~MessageCapture();
	MessageCapture(const MessageCapture &) = delete;
	MessageCapture &operator=(const MessageCapture &) = delete;

	QList<QPair<QtMsgType, QString>> messages() const;
	int count(QtMsgType type) const;
	int countContaining(QtMsgType type, const QString &text) const;
	void clear();

private:
	static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
	mutable std::mutex mMutex;
	QList<QPair<QtMsgType, QString>> mMessages;
};

} // namespace kvtest
