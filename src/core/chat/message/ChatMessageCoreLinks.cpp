// The links of a message core to its model: the views' requests go to the SDK thread, and what the SDK reports
// comes back as plain values.
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QQuickWindow>
#include <kestrova/address.hh>
#include <kestrova/content.hh>
#include <optional>
#include <tuple>

#include "ChatMessageCore.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "tool/Utils.hpp"

namespace {

QString coreText(const char *id) {
	return QCoreApplication::translate("ChatMessageCore", id);
}

struct DeliveryReport {
	QList<ImdnStatus> list;
	KestrovaEnums::ChatMessageState state = KestrovaEnums::ChatMessageState::StateIdle;
	QString failure;
};

struct ReactionsReport {
	QString own;
	QList<Reaction> reactions;
};

} // namespace

void ChatMessageCore::setSelf(QSharedPointer<ChatMessageCore> me) {
	if (!mChatMessageModel) return;
	using C = ChatMessageCore;
	using M = ChatMessageModel;
	using MessageP = std::shared_ptr<kestrova::ChatMessage>;
	using ContentP = std::shared_ptr<kestrova::Content>;
	mChatMessageModelConnection = SafeConnection<C, M>::create(me, mChatMessageModel);
	auto &link = *mChatMessageModelConnection;

	// A deletion the database refused leaves the message where it is, and says so.
	link.relayToModelAndBack(
	    &C::lDelete, [](M *model) { return model->deleteMessageFromChatRoom(true); },
	    [](C *, bool deleted) {
		    if (!deleted)
			    Utils::showInformationPopup(coreText("info_popup_error_title"),
			                                coreText("info_popup_error_delete_message"), false);
	    });
	link.relayToCore(&M::messageDeleted, [](C *core, bool deletedByUser) {
		if (deletedByUser)
			Utils::showInformationPopup(coreText("info_toast_deleted_title"), coreText("info_toast_deleted_message"),
			                            true);
		emit core->deleted();
	});
	link.listenToCore(&C::lMarkAsRead, [this]() { markAsReadOnceActive(); });
	// Read only when the SDK says so.
	link.relayToCore(
	    &M::messageRead, [](M *, const MessageP &message) { return message && message->isRead(); }, &C::setIsRead);
	link.relayToModel(&C::lSendReaction, &M::sendReaction);
	link.relayToModel(&C::lRemoveReaction, &M::removeReaction);
	link.relayToModel(&C::lSend, &M::send);
	link.relayToCore(
	    &M::newMessageReaction,
	    [](M *, const MessageP &message, const auto &) {
		    return ReactionsReport{ownReactionOf(message), reactionsOf(message)};
	    },
	    [](C *core, const ReactionsReport &report) {
		    core->setOwnReaction(report.own);
		    core->setReactions(report.reactions);
	    });
	link.relayToCore(
	    &M::reactionRemoved,
	    [](M *, const MessageP &message, const std::shared_ptr<const kestrova::Address> &address) {
		    return std::make_pair(ownReactionOf(message), cleanedUri(address));
	    },
	    [](C *core, const std::pair<QString, QString> &removal) {
		    core->removeReactionsOf(removal.second);
		    core->setOwnReaction(removal.first);
	    });
	link.relayToCore(
	    &M::msgStateChanged,
	    [](M *, const MessageP &message, kestrova::ChatMessage::State state) {
		    // The reason of this report's state: a report of the sending that came before has none.
		    const bool failed = state == kestrova::ChatMessage::State::NotDelivered;
		    return DeliveryReport{computeDeliveryStatus(message), KestrovaEnums::fromSdk(state),
		                          failed ? M::deliveryFailure(message) : QString()};
	    },
	    [](C *core, const DeliveryReport &report) {
		    // The list and the reason first: a view that follows the state reads the new ones.
		    core->setImdnStatusList(report.list);
		    core->setDeliveryFailure(report.failure);
		    core->setMessageState(report.state);
	    });
	// A transfer names its content by the content itself: two files of one name each keep their own progress.
	link.relayToCore(
	    &M::fileTransferProgressIndication,
	    [](M *, const MessageP &, const ContentP &content, size_t offset, size_t) {
		    return std::make_pair(static_cast<const void *>(content.get()), quint64(offset));
	    },
	    [](C *core, const std::pair<const void *, quint64> &progress) {
		    if (auto *contentCore = core->contentCoreOf(progress.first)) contentCore->setFileOffset(progress.second);
	    });
	link.relayToCore(
	    &M::fileTransferTerminated,
	    [](M *, const MessageP &, const ContentP &content) {
		    // Only a whole file is there at the end: an error or a cancel leaves nothing.
		    const QString path = content ? Utils::fromSdkString(content->getFilePath()) : QString();
		    return std::make_tuple(static_cast<const void *>(content.get()), QFileInfo(path).isFile(), path);
	    },
	    [](C *core, const std::tuple<const void *, bool, QString> &end) {
		    auto *contentCore = core->contentCoreOf(std::get<0>(end));
		    if (!contentCore || !std::get<1>(end)) return;
		    // The path with it: a file shown as downloaded may be opened at once, before the content's own
		    // path change comes.
		    contentCore->setFilePath(std::get<2>(end));
		    contentCore->setThumbnail(Utils::getThumbnailUrl(std::get<2>(end)));
		    contentCore->setWasDownloaded(true);
	    });
	// These run on the SDK thread, where the core may be going: they keep a copy of its prefix.
	const QString prefix = log();
	link.listenToModel(&M::fileTransferRecv, [prefix](const auto &...) {
		qInfo().noquote() << prefix.arg(QStringLiteral("transfer received"));
	});
	link.listenToModel(&M::fileTransferSend,
	                   [prefix](const auto &...) { qInfo().noquote() << prefix.arg(QStringLiteral("transfer send")); });
	link.listenToModel(&M::fileTransferSendChunk, [prefix](const auto &...) {
		qInfo().noquote() << prefix.arg(QStringLiteral("transfer send chunk"));
	});
	link.relayToCore(
	    &M::participantImdnStateChanged,
	    [](M *, const MessageP &message, const auto &) { return computeDeliveryStatus(message); },
	    &C::setImdnStatusList);
	// The countdown ticks many times a second: only a new whole second crosses the threads.
	auto lastSeconds = std::make_shared<std::optional<int>>();
	link.listenToModel(&M::ephemeralMessageTimeUpdated, [weak = mChatMessageModelConnection.toWeakRef(), core = this,
	                                                     lastSeconds](const MessageP &, int expireTime) {
		const int seconds = int(QDateTime::currentDateTime().secsTo(QDateTime::fromSecsSinceEpoch(qint64(expireTime))));
		if (*lastSeconds == seconds) return;
		*lastSeconds = seconds;
		if (auto connection = weak.toStrongRef())
			connection->postToCore([core, seconds]() { core->setEphemeralDuration(seconds); });
	});
}

void ChatMessageCore::markAsReadOnceActive() {
	auto post = [this]() {
		mChatMessageModelConnection->postToModel([model = mChatMessageModel.get()]() { model->markAsRead(); });
	};
	QQuickWindow *window = Utils::getMainWindow();
	if (!window || window->isActive()) {
		post();
		return;
	}
	// Requests made meanwhile each wait; the first activation takes them all and marks the message once.
	connect(window, &QWindow::activeChanged, this, [this, window, post]() {
		if (!window->isActive()) return;
		disconnect(window, &QWindow::activeChanged, this, nullptr);
		post();
	});
}
