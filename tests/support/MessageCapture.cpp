#include "MessageCapture.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

namespace kvtest {

namespace {
// Other threads log while a capture comes and goes.
std::mutex gLiveLock;
std::vector<MessageCapture *> gLive;
// The handler before the first live capture: only the first one installs ours, only the last one puts it back.
QtMessageHandler gPrevious = nullptr;
} // namespace

MessageCapture::MessageCapture() {
	std::lock_guard lock(gLiveLock);
	if (gLive.empty()) gPrevious = qInstallMessageHandler(&MessageCapture::handler);
	gLive.push_back(this);
}

MessageCapture::~MessageCapture() {
	std::lock_guard lock(gLiveLock);
	gLive.erase(std::find(gLive.begin(), gLive.end(), this));
	if (gLive.empty()) qInstallMessageHandler(gPrevious);
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	QtMessageHandler previous = nullptr;
	{
		std::lock_guard lock(gLiveLock);
		for (auto *capture : gLive) {
			std::lock_guard own(capture->mMutex);
			capture->mMessages.append({type, message});
		}
		previous = gPrevious;
	}
	// Outside the lock: a handler that logs in turn comes back here.
	if (previous) previous(type, context, message);
}

QList<QPair<QtMsgType, QString>> MessageCapture::messages() const {
	std::lock_guard lock(mMutex);
	// A list of its own, not one sharing the captured list's storage: the handler moves that storage when it grows
	// on another thread, and a shared copy read after the lock would race with it.
	QList<QPair<QtMsgType, QString>> copy;
	copy.reserve(mMessages.size());
	for (const auto &message : mMessages)
		copy.append(message);
	return copy;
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
