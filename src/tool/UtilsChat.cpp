// Conversations found, created and opened from the views; forwards, replies and voice messages sent from them.
#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <kestrova/account_params.hh>

#include "LookupHop.hpp"
#include "Utils.hpp"
#include "VariantObject.hpp"
#include "app/App.hpp"
#include "core/call/CallGui.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/recorder/RecorderCore.hpp"
#include "core/recorder/RecorderGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/recorder/RecorderModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/Thread.hpp"

using lookup::computeOnRequest;
using lookup::handOver;

namespace {

// Shared by the three conversation lookups below; the voice message request goes under its own
// name.
const QString ChatLookupName = QStringLiteral("lookupCurrentCallChat");

// Looks the id up in the "Utils" translation context. An id absent from the catalogue comes back
// as it is, so a popup would show the id itself.
QString tr(const char *id) {
	return QCoreApplication::translate("Utils", id);
}

// Wraps the room in a core and a GUI handle, then lets handOver pass it towards the lookup's UI
// side. The room must not be null: each caller tests it first.
QVariant chatValue(const std::shared_ptr<kestrova::ChatRoom> &room, const QWeakPointer<SafeObject> &uiSide) {
	return handOver(new ChatGui(ChatCore::create(room)), uiSide);
}

// A sending request that cannot start: one popup in the main window, at once.
void showSendError(const char *messageId, const char *reasonId) {
	// The translated reason fills the "%1" of the translated message, so both ids need a catalogue
	// entry.
	Utils::showInformationPopup(tr("info_popup_error_title"), tr(messageId).arg(tr(reasonId)), false);
}

// A message the SDK would not build: the popup, from the UI thread.
void showBuildErrorFromSdkThread(const char *textId) {
	// The lambda keeps the pointer and not the text, so textId must be a string literal or
	// otherwise outlive the posted call. The translation itself is made on the UI thread.
	Thread::postToUi([textId]() { Utils::showInformationPopup(tr("info_popup_error_title"), tr(textId), false); });
}

// Null when the handle, its core or its model is missing, so callers need one test only. They take
// the shared model before posting work, which then never touches the GUI handle.
std::shared_ptr<ChatModel> chatModelOf(ChatGui *chatGui) {
	return chatGui && chatGui->getCore() ? chatGui->getCore()->getModel() : nullptr;
}

// Follows the same null chain as chatModelOf, for the message to forward or to answer.
std::shared_ptr<ChatMessageModel> messageModelOf(ChatMessageGui *message) {
	return message && message->getCore() ? message->getCore()->getModel() : nullptr;
}

std::shared_ptr<RecorderModel> recorderModelOf(RecorderGui *recorderGui) {
	return recorderGui && recorderGui->getCore() ? recorderGui->getCore()->getModel() : nullptr;
}

} // namespace

// Finds the conversation with an address, or creates it when there is none. The result arrives as
// the value of the returned object, which stays empty when the address cannot be read or the
// creation fails.
VariantObject *Utils::getChatForAddress(const QString &address) {
	auto *object = new VariantObject(ChatLookupName, QVariant());
	// Weak references: the lookup must not prolong the life of the object's two sides if the view
	// drops it before the answer.
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	QWeakPointer<VariantObject::Connection> connection = object->getConnection().toWeakRef();
	computeOnRequest(object, [address, uiSide, connection]() -> QVariant {
		auto remoteAddress = ToolModel::interpretUrl(address);
		if (!remoteAddress) return QVariant();
		// Cleaned before its first use, so that the search, the creation and the logged text all
		// work on the same form of the address.
		remoteAddress->clean();
		if (auto room = ToolModel::lookupChatForAddress(remoteAddress)) return chatValue(room, uiSide);
		qInfo().noquote() << "[Utils] Did not find existing chat room, create one";
		auto room = ToolModel::createChat(remoteAddress);
		const QString uri = ToolModel::addressText(remoteAddress);
		// An address the user looked up goes to the debug log only.
		if (room) {
			qDebug().noquote() << "[Utils] Chatroom created with" << uri;
			return chatValue(room, uiSide);
		}
		qWarning().noquote() << "[Utils] Failed to create 1-1 conversation with" << uri << "!";
		// The popup goes through the object's connection and is skipped when that is already gone.
		// It is shown over the calls window, which is created if need be.
		if (auto c = connection.toStrongRef())
			c->postToCore([uri]() {
				Utils::showInformationPopup(tr("information_popup_error_title"),
				                            tr("information_popup_chatroom_creation_error_message").arg(uri), false,
				                            Utils::getOrCreateCallsWindow(nullptr));
			});
		return QVariant();
	});
	object->requestValue();
	return object;
}

// Unlike the address lookup, this returns a null object when there is no call or no core, so
// callers must test the result. A failed creation leaves the value empty and is only logged, with
// no popup.
VariantObject *Utils::getCurrentCallChat(CallGui *call) {
	if (!call || !call->getCore()) return nullptr;
	// The shared model is taken here, so the lookup keeps it alive and does not go back to the
	// call's GUI handle.
	std::shared_ptr<CallModel> callModel = call->getCore()->getModel();
	auto *object = new VariantObject(ChatLookupName, QVariant());
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	computeOnRequest(object, [callModel, uiSide]() -> QVariant {
		if (!callModel) return QVariant();
		if (auto room = ToolModel::lookupCurrentCallChat(callModel)) return chatValue(room, uiSide);
		const QString uri = ToolModel::addressText(callModel->getRemoteAddress());
		// A conference has its own conversation: none is made for it here.
		if (callModel->getConference()) {
			qDebug().noquote() << "[Utils] The conference" << uri << "has no conversation";
			return QVariant();
		}
		qInfo().noquote() << "[Utils] Did not find existing chat room, create one";
		auto room = ToolModel::createChatForCall(callModel);
		// An address the user looked up goes to the debug log only.
		if (room) {
			qDebug().noquote() << "[Utils] Chatroom created with" << uri;
			return chatValue(room, uiSide);
		}
		qWarning().noquote() << "[Utils] Failed to create 1-1 conversation with" << uri << "!";
		return QVariant();
	});
	object->requestValue();
	return object;
}

// The value becomes the new group conversation, or false when it was refused.
VariantObject *Utils::createGroupChat(const QString &subject, const QStringList &participantAddresses) {
	auto *object = new VariantObject(ChatLookupName, QVariant());
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	computeOnRequest(object, [subject, participantAddresses, uiSide]() -> QVariant {
		std::list<std::shared_ptr<kestrova::Address>> participants;
		for (const QString &text : participantAddresses) {
			// An unreadable address is logged and left out, and the group is still requested with
			// the others: three texts with one unreadable give two participants. An empty list is
			// passed on too.
			if (auto address = ToolModel::interpretUrl(text)) participants.push_back(address);
			else qWarning().noquote() << logTemplate().arg(QStringLiteral("Could not interpret address")) << text;
		}
		auto room = ToolModel::createGroupChat(subject, participants);
		// false, not empty: the view can tell a refusal from an answer still on its way.
		return room ? chatValue(room, uiSide) : QVariant(false);
	});
	object->requestValue();
	return object;
}

// Brings the main window forward, makes the conversation's account the default one if it is not
// yet, then asks the window to open the conversation. The work goes from the UI thread to the SDK
// thread and back, because accounts are handled on the one and the handle and window on the other.
void Utils::openChat(ChatGui *chat) {
	QQuickWindow *window = getMainWindow();
	smartShowWindow(window);
	// Tested after the window is shown: a call without a conversation still brings the main window
	// up.
	if (!window || !chat || !chat->getCore()) return;
	emit chat->getCore()->messageOpen();
	// Read now, so that the work on the SDK thread needs only this copy and not the handle.
	const QString localAddress = chat->getCore()->getLocalAddress();
	// The handle belongs to the QML engine, which may free it before the conversation opens.
	QPointer<ChatGui> guarded(chat);
	// May be called from the SDK thread: it only posts. The guarded handle and the window are
	// looked at on the UI thread, where a handle freed in the meantime makes the request end
	// quietly.
	auto open = [guarded]() {
		Thread::postToUi([guarded]() {
			QQuickWindow *window = Utils::getMainWindow();
			if (!guarded || !window) return;
			QMetaObject::invokeMethod(window, "openChat", Q_ARG(QVariant, QVariant::fromValue(guarded.data())));
		});
	};
	Thread::postToSdk([localAddress, open]() {
		auto account = ToolModel::findAccount(localAddress);
		auto coreModel = CoreModel::instance();
		// With no account for the local address, nothing opens and no popup tells it.
		if (!account || !coreModel) return;
		auto core = coreModel->getCore();
		auto defaultAccount = core->getDefaultAccount();
		auto identityOf = [](const std::shared_ptr<kestrova::Account> &a) {
			return a->getParams() ? a->getParams()->getIdentityAddress() : nullptr;
		};
		if (defaultAccount && identityOf(defaultAccount) != identityOf(account)) {
			// Opened once the core reports this switch, and only that once. A report of an earlier switch, still
			// on its way, is not this one.
			auto wait = std::make_shared<QMetaObject::Connection>();
			*wait = QObject::connect(coreModel.get(), &CoreModel::defaultAccountChanged, coreModel.get(),
			                         [open, wait, account](const std::shared_ptr<kestrova::Core> &,
			                                               const std::shared_ptr<kestrova::Account> &reported) {
				                         if (reported != account) return;
				                         // The connection is held through a shared pointer because
				                         // connect returns it only after this lambda was built
				                         // with its captures. It is cut before opening, so a later
				                         // switch to the same account does not open the
				                         // conversation again.
				                         QObject::disconnect(*wait);
				                         open();
			                         });
			// Must come after the connect above: a report emitted during this very call would
			// otherwise be missed and the conversation would never open.
			core->setDefaultAccount(account);
		} else open();
	});
}

void Utils::forwardMessageTo(ChatMessageGui *message, ChatGui *chatGui) {
	auto chatModel = chatModelOf(chatGui);
	auto messageModel = messageModelOf(message);
	if (!chatModel || !messageModel) {
		// The conversation is blamed only when it alone is missing. If the message is missing,
		// with or without the conversation, the reason is the message's.
		showSendError("info_popup_forward_message_error",
		              !chatModel && messageModel ? "chat_error" : "chat_message_forward_error");
		return;
	}
	Thread::postToSdk([chatModel, messageModel]() {
		Thread::checkSdkThread(
		    logTemplate().arg(QStringLiteral("auto __cdecl Utils::forwardMessageTo::<lambda_1>::operator ()(void) const")));
		// A null result means the message could not be built; the error then goes back to the UI
		// thread for its popup.
		if (auto forward = chatModel->createForwardMessage(messageModel->getMonitor())) forward->send();
		else showBuildErrorFromSdkThread("info_popup_send_forward_message_error_message");
	});
}

// Sends one message that answers another, made of the text followed by the files. The models and
// file contents are taken out of their GUI handles first, so that the posted work holds shared
// models only.
void Utils::sendReplyMessage(ChatMessageGui *message, ChatGui *chatGui, const QString &text, const QVariantList &files) {
	auto chatModel = chatModelOf(chatGui);
	auto messageModel = messageModelOf(message);
	if (!chatModel || !messageModel) {
		showSendError("info_popup_reply_message_error",
		              !chatModel && messageModel ? "chat_error" : "chat_message_reply_error");
		return;
	}
	QList<std::shared_ptr<ChatMessageContentModel>> contents;
	for (const QVariant &file : files) {
		auto *content = file.value<ChatMessageContentGui *>();
		// An entry that is not a file content, or has lost its core or model, is skipped without a
		// word; the reply goes out with the remaining files.
		if (content && content->getCore() && content->getCore()->getContentModel())
			contents.append(content->getCore()->getContentModel());
	}
	Thread::postToSdk([chatModel, messageModel, text, contents]() {
		Thread::checkSdkThread(
		    logTemplate().arg(QStringLiteral("auto __cdecl Utils::sendReplyMessage::<lambda_1>::operator ()(void) const")));
		auto reply = chatModel->createReplyMessage(messageModel->getMonitor());
		if (!reply) {
			showBuildErrorFromSdkThread("info_popup_send_reply_message_error_message");
			return;
		}
		// Added first, so the text precedes the files, and added even when it is empty.
		reply->addUtf8TextContent(Utils::toSdkString(text));
		for (const auto &content : contents)
			reply->addFileContent(content->getContent());
		// Sent once, after the last part: the text and its files travel as a single message.
		reply->send();
	});
}

void Utils::sendVoiceRecordingMessage(RecorderGui *recorderGui, ChatGui *chatGui) {
	auto chatModel = chatModelOf(chatGui);
	auto recorderModel = recorderModelOf(recorderGui);
	if (!chatModel || !recorderModel) {
		// As for forwards, the conversation is named as the reason only when the recorder is
		// there.
		showSendError("info_popup_send_voice_message_error_message",
		              !chatModel && recorderModel ? "chat_error" : "recorder_error");
		return;
	}
	Thread::postToSdk([chatModel, recorderModel]() {
		Thread::checkSdkThread(logTemplate().arg(
		    QStringLiteral("auto __cdecl Utils::sendVoiceRecordingMessage::<lambda_1>::operator ()(void) const")));
		if (auto voice = chatModel->createVoiceRecordingMessage(recorderModel->getRecorder())) {
			// Marked only once a message was built from the recording, and before it is sent. When
			// building fails the recorder stays unmarked.
			recorderModel->markHandedOver();
			voice->send();
		} else
			Utils::showInformationPopup(tr("info_popup_error_title"), tr("info_popup_send_voice_message_sending_error_message"),
			                            false);
	});
}

// The value becomes the new, unsent message, or false when none could be made.
VariantObject *Utils::createVoiceRecordingMessage(RecorderGui *recorderGui, ChatGui *chatGui) {
	auto *object = new VariantObject(QStringLiteral("createVoiceRecordingMessage"), QVariant());
	// Both models may be null here. That is tested inside the lookup, so the view still gets an
	// object, whose value is then false.
	auto chatModel = chatModelOf(chatGui);
	auto recorderModel = recorderModelOf(recorderGui);
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	computeOnRequest(object, [chatModel, recorderModel, uiSide]() -> QVariant {
		// false, not empty: the view can tell a failure from a message still being made.
		if (!chatModel || !recorderModel) return QVariant(false);
		auto voice = chatModel->createVoiceRecordingMessage(recorderModel->getRecorder());
		if (!voice) return QVariant(false);
		// Marked as soon as the message exists, although nothing is sent here: from then on the
		// recording belongs to a message.
		recorderModel->markHandedOver();
		return handOver(new ChatMessageGui(ChatMessageCore::create(voice)), uiSide);
	});
	object->requestValue();
	return object;
}

// Opens the meeting's waiting room in the calls window, which is created when there is none yet.
// Without a meeting no window is created.
void Utils::setupConference(ConferenceInfoGui *confGui) {
	if (!confGui) return;
	QQuickWindow *window = getOrCreateCallsWindow(nullptr);
	if (!window) return;
	// The window puts the meeting's waiting room in its middle.
	QMetaObject::invokeMethod(window, "setupConference", Q_ARG(QVariant, QVariant::fromValue(confGui)));
	// Shown last, after the waiting room was asked for.
	window->show();
}
