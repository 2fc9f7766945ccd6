/*
 * Adds up missed calls and, with standard or secure chat on, unread messages: 3 calls and 4
 * messages give 7, or 3 with both chats off.
 */
#include "AbstractEventCountNotifier.hpp"

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AbstractEventCountNotifier)

AbstractEventCountNotifier::AbstractEventCountNotifier(QObject *parent) : QObject(parent) {
}

int AbstractEventCountNotifier::getEventCount() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto core = CoreModel::sdkCore();
	// Without a core the blink flag keeps its last value too.
	if (!core) return 0;
	int count = core->getMissedCallsCount();
	auto settings = SettingsModel::instance();
	if (settings) mBlinkEnabled = settings->isSystrayNotificationBlinkEnabled();
	if (settings && (settings->getStandardChatEnabled() || settings->getSecureChatEnabled()))
		count += core->getUnreadChatMessageCountFromActiveLocals();
	return count;
}

int AbstractEventCountNotifier::getCurrentEventCount() {
	return getEventCount();
}
