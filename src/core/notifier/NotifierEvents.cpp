// What is announced and shown of an incoming call or of received messages: judged on the SDK thread, where the
// accounts, settings and messages live; the announcement and the windows follow on the UI thread.
#include <QCoreApplication>
#include <QQuickWindow>
#include <kestrova/account.hh>
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/content.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>

#include "Notifier.hpp"
#include "app/App.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"
#include "tool/ui/AccessibilityHelper.hpp"

// UI thread: the notifier of the engine now in place (none while the user interface is rebuilt), and whether
// the user asked for quiet hours.
static Notifier *currentNotifier() {
	App *app = App::instance();
	return app ? app->getNotifier() : nullptr;
}
static bool quietHours() {
	App *app = App::instance();
	auto settings = app ? app->getSettings() : nullptr;
	return settings && settings->getDnd();
}

void Notifier::showOwning(int type, QVariantMap data, const char *key, QObject *owned) {
	data.insert(QString::fromLatin1(key), QVariant::fromValue(owned));
	// The windows' views hold the handle from now on; with no window nothing else ever will.
	if (createWindows(type, data) <= 0) delete owned;
}

void Notifier::notifyReceivedCall(const std::shared_ptr<kestrova::Call> &call) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!call) return;
	if (auto account = ToolModel::findAccount(call->getToAddress())) {
		auto accountModel = Utils::makeQObject_ptr<AccountModel>(account);
		if (!accountModel->getNotificationsAllowed()) {
			qInfo().noquote() << log().arg(QStringLiteral(
			    "Notifications have been disabled for this account - not creating a notification for incoming call"));
			if (accountModel->getForwardToVoicemailInDndPresence()) {
				qInfo().noquote() << log().arg(QStringLiteral("Transferring call to voicemail"));
				const QString voicemail = accountModel->getVoicemailAddress();
				if (auto address = kestrova::Factory::get()->createAddress(Utils::toSdkString(voicemail)))
					call->transferTo(address);
			}
			return;
		}
	}
	auto callCore = CallCore::create(call);
	QString displayName;
	auto callLog = call->getCallLog();
	if (auto meeting = callLog ? callLog->getConferenceInfo() : nullptr)
		displayName = Utils::fromSdkName(meeting->getSubject());
	else displayName = ToolModel::getDisplayName(call->getRemoteAddress());

	Thread::postToUi([callCore, displayName]() {
		Thread::checkMainThread(QStringLiteral("Notifier"));
		AccessibilityHelper::announceMessage(
		    QCoreApplication::translate("Notifier", "new_call_alert_accessible_name").arg(displayName));
		Notifier *notifier = currentNotifier();
		if (!notifier || quietHours()) return;
		notifier->showOwning(ReceivedCall, {{QStringLiteral("displayName"), displayName}}, "call",
		                     new CallGui(callCore));
	});
}

// The text a message shows: its file, else its texts, else its invitation.
static QString notificationText(const std::shared_ptr<kestrova::ChatMessage> &message) {
	if (auto file = message->getFileTransferInformation())
		return file->isVoiceRecording() ? QCoreApplication::translate("Notifier", "new_voice_message")
		                                : QCoreApplication::translate("Notifier", "new_file_message");
	QString text;
	for (const auto &content : message->getContents())
		if (content->isText()) text += Utils::fromSdkString(content->getUtf8Text());
	if (text.isEmpty() && message->hasConferenceInvitationContent())
		text = QCoreApplication::translate("Notifier", "new_conference_invitation");
	return text;
}

static QString senderOf(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return ToolModel::addressText(message->getFromAddress());
}

void Notifier::notifyReceivedMessages(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
                                      const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!chatRoom || chatRoom->getMuted()) return;
	if (messages.empty() || !messages.front()) return;
	const auto &first = messages.front();
	auto core = CoreModel::sdkCore();
	if (auto receiving = ToolModel::findAccount(first->getToAddress())) {
		auto sending = ToolModel::findAccount(first->getFromAddress());
		auto defaultAccount = core ? core->getDefaultAccount() : nullptr;
		auto sendingContact = sending ? sending->getContactAddress() : nullptr;
		auto defaultContact = defaultAccount ? defaultAccount->getContactAddress() : nullptr;
		// Written with the user's own account on another of their devices.
		if (sendingContact && defaultContact && sendingContact->weakEqual(defaultContact)) {
			qDebug().noquote() << log().arg(QStringLiteral("sender is current account, return"));
			return;
		}
		auto accountModel = Utils::makeQObject_ptr<AccountModel>(receiving);
		if (!accountModel->getNotificationsAllowed()) {
			qInfo().noquote() << log().arg(QStringLiteral("Notifications have been disabled for this account - not "
			                                              "creating a notification for incoming message"));
			return;
		}
	}

	auto settings = SettingsModel::instance();
	QString text, remoteAddress;
	if (messages.size() == 1 && settings && settings->getDisplayNotificationContent()) {
		if (first->isRead()) return;
		remoteAddress = senderOf(first);
		text = notificationText(first);
		if (text.isEmpty()) {
			qDebug().noquote() << log().arg(QStringLiteral("empty notif, return"));
			return;
		}
	} else {
		int unread = 0;
		for (const auto &message : messages) {
			if (!message || message->isRead()) continue;
			if (unread++ == 0) remoteAddress = senderOf(message);
		}
		if (unread == 0) return;
		text = unread == 1 ? QCoreApplication::translate("Notifier", "new_chat_room_message")
		                   : QCoreApplication::translate("Notifier", "new_chat_room_messages");
	}

	// The sound comes whether or not the conversation is on screen.
	if (settings && !settings->dndEnabled() && core)
		core->playLocal(Utils::toSdkString(settings->getChatNotificationSoundPath()));

	auto chatCore = ChatCore::create(chatRoom);
	Thread::postToUi([chatCore, text, remoteAddress]() {
		Thread::checkMainThread(QStringLiteral("Notifier"));
		Notifier *notifier = currentNotifier();
		App *app = App::instance();
		if (!notifier || !app) return;
		ChatGui *current = app->getCurrentChat();
		QQuickWindow *mainWindow = app->getMainWindow();
		// A room without an identifier is no room the user can have open.
		if (current && current->getCore() && mainWindow && mainWindow->isActive() &&
		    !chatCore->getIdentifier().isEmpty() && current->getCore()->getIdentifier() == chatCore->getIdentifier()) {
			qInfo().noquote() << notifier->log().arg(
			    QStringLiteral("Chat is currently displayed in the view, do not show notification"));
			return;
		}
		AccessibilityHelper::announceMessage(
		    QCoreApplication::translate("Notifier", "new_message_alert_accessible_name").arg(chatCore->getTitle()));
		if (quietHours()) return;
		notifier->showOwning(ReceivedMessage,
		                     {{QStringLiteral("message"), text},
		                      {QStringLiteral("remoteAddress"), remoteAddress},
		                      {QStringLiteral("chatRoomName"), chatCore->getTitle()},
		                      {QStringLiteral("chatRoomAddress"), chatCore->getChatRoomAddress()},
		                      {QStringLiteral("avatarUri"), chatCore->getAvatarUri()},
		                      {QStringLiteral("isGroupChat"), chatCore->isGroupChat()}},
		                     "chat", new ChatGui(chatCore));
	});
}
