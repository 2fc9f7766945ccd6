#include "MessageCapture.hpp"

#include <mutex>

namespace kvtest {

MessageCapture *MessageCapture::gCurrent = nullptr;
// Other threads log while a capture comes and goes.
static std::mutex gCurrentLock;

MessageCapture::MessageCapture() {
	std::lock_guard lock(gCurrentLock);
	gCurrent = this;
	mPrevious = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture() {
	std::lock_guard lock(gCurrentLock);
	qInstallMessageHandler(mPrevious);
	gCurrent = nullptr;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	std::lock_guard lock(gCurrentLock);
	if (auto *self = gCurrent) {
		{
			std::lock_guard own(self->mMutex);
			self->mMessages.append({type, message});
		}
		if (self->mPrevious) self->mPrevious(type, context, message);
	}
}

QList<QPair<QtMsgType, QString>> MessageCapture::messages() const {
	std::lock_guard lock(mMutex);
	return mMessages;
}

int MessageCapture::count(QtMsgType type) const {
	std::lock_guard lock(mMutex);
	int n = 0;
	for (const auto &m : mMessages)
		if (m.first == type) ++n;
	return n;
}

int MessageCapture::countContaining(QtMsgType type, const QString &text) const {
	std::lock_guard lock(mMutex);
	int n = 0;
	for (const auto &m : mMessages)
		if (m.first == type && m.second.contains(text)) ++n;
	return n;
}

void MessageCapture::clear() {
	std::lock_guard lock(mMutex);
	mMessages.clear();
}

} // namespace kvtest
