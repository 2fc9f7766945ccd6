#include "ChatCore.hpp"

#include <kestrova/address.hh>

#include "core/chat/message/ChatMessageCore.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatCore)

QSharedPointer<ChatCore> ChatCore::create(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	QSharedPointer<ChatCore> core(new ChatCore(chatRoom), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	return core;
}

void ChatCore::setSelf(QSharedPointer<ChatCore> me) {
	if (!mChatModel) return;
	mChatModelConnection = SafeConnection<ChatCore, ChatModel>::create(me, mChatModel);
	// The handle lives on the UI thread: its message is taken here and only the SDK objects travel.
	connect(this, &ChatCore::lDeleteMessage, this, [this](ChatMessageGui *gui) {
		auto *messageCore = gui ? gui->getCore() : nullptr;
		auto messageModel = messageCore ? messageCore->getModel() : nullptr;
		if (!messageModel || !mChatModelConnection) return;
		auto message = messageModel->getMonitor();
		mChatModelConnection->postToModel([chatModel = mChatModel, message]() { chatModel->deleteMessage(message); });
	});
}

ChatCore::ChatCore(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!chatRoom) return;
	mIdentifier = Utils::fromSdkString(chatRoom->getIdentifier());
	mSubject = Utils::fromSdkString(chatRoom->getSubject());
	if (auto peer = chatRoom->getPeerAddress()) mPeerAddress = Utils::fromSdkString(peer->asStringUriOnly());
	if (auto local = chatRoom->getLocalAddress()) mLocalAddress = Utils::fromSdkString(local->asStringUriOnly());
	mIsGroup = chatRoom->isGroup();
	mIsEncrypted = chatRoom->getSecurityLevel() == kestrova::Conference::SecurityLevel::EndToEnd;
	mChatRoomAddress = mPeerAddress;
	// A basic room is named after its peer, a one-to-one room after its participant, a group after its subject.
	if (chatRoom->getBackend() == kestrova::ChatRoom::Backend::Basic) {
		mTitle = ToolModel::getDisplayName(chatRoom->getPeerAddress());
	} else if (!mIsGroup) {
		const auto participants = chatRoom->getParticipants();
		if (!participants.empty() && participants.front())
			mTitle = ToolModel::getDisplayName(participants.front()->getAddress());
	} else {
		mTitle = mSubject;
		mIsGroupChat = true;
	}
	mAvatarUri = mTitle;
	mChatModel = Utils::makeQObject_ptr<ChatModel>(chatRoom);
	mParticipants = buildParticipants(chatRoom);
}

ChatCore::~ChatCore() {
	mChatModelConnection.reset();
}

QList<QSharedPointer<ParticipantCore>> ChatCore::buildParticipants(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	Thread::checkSdkThread(QStringLiteral("[ChatCore]: ") + QString::fromUtf8(Q_FUNC_INFO));
	QList<QSharedPointer<ParticipantCore>> participants;
	if (!chatRoom) return participants;
	for (const auto &participant : chatRoom->getParticipants())
		participants.append(ParticipantCore::create(participant));
	participants.append(ParticipantCore::create(chatRoom->getMe()));
	return participants;
}

void ChatCore::setParticipants(const QList<QSharedPointer<ParticipantCore>> &participants) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mParticipants = participants;
	emit participantsChanged();
}

QVariantList ChatCore::getParticipantsGui() const {
	QVariantList handles;
	for (const auto &participant : mParticipants)
		handles.append(QVariant::fromValue(new ParticipantGui(participant)));
	return handles;
}
