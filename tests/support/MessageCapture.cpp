#include "MessageCapture.hpp"

namespace kvtest {

MessageCapture *MessageCapture::gCurrent = nullptr;
// Other threads log while a capture comes and goes.
static QMutex gCurrentLock;

MessageCapture::MessageCapture() {
	QMutexLocker lock(&gCurrentLock);
	gCurrent = this;
	mPrevious = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture() {
	QMutexLocker lock(&gCurrentLock);
	qInstallMessageHandler(mPrevious);
	gCurrent = nullptr;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	QMutexLocker lock(&gCurrentLock);
	if (auto *self = gCurrent) {
		{
			QMutexLocker own(&self->mMutex);
			self->mMessages.append({type, message});
		}
		if (self->mPrevious) self->mPrevious(type, context, message);
	}
}

QList<QPair<QtMsgType, QString>> MessageCapture::messages() const {
	QMutexLocker lock(&mMutex);
	return mMessages;
}

int MessageCapture::count(QtMsgType type) const {
	QMutexLocker lock(&mMutex);
	int n = 0;
	for (const auto &m : mMessages)
		if (m.first == type) ++n;
	return n;
}

int MessageCapture::countContaining(QtMsgType type, const QString &text) const {
	QMutexLocker lock(&mMutex);
	int n = 0;
	for (const auto &m : mMessages)
		if (m.first == type && m.second.contains(text)) ++n;
	return n;
}

void MessageCapture::clear() {
	QMutexLocker lock(&mMutex);
	mMessages.clear();
}

} // namespace kvtest
