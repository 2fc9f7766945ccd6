/*
 * Builds the UI-side snapshot of an SDK message and keeps its reaction tally and delivery counts
 * in step with later reports. create() runs on the SDK thread: the constructor copies values out
 * of the message, setSelf() links the core to its model, and then the core changes thread.
 * Afterwards the setters run on the UI thread, while the static helpers that take an SDK message
 * read no member. Two pairs move together: mContents with mContentKeys, index by index, and
 * mReactionsSingleton with mReactions, recounted on messageReactionChanged. Delivery counts are
 * not stored but worked out from mImdnStatusList at each read.
 */
#include "ChatMessageCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <kestrova/address.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/participant.hh>

#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageCore)

namespace {

// The address is not cleaned here, unlike in cleanedUri, so this text may differ from the one a
// Reaction or ImdnStatus holds for the same person.
QString uriOnly(const std::shared_ptr<const kestrova::Address> &address) {
	return ToolModel::addressText(address);
}

// Adds one reaction to the tally, which keeps one entry per emoji. Bodies 👍, ❤, 👍 in that order
// end as ❤ 1, 👍 2.
void countInto(QList<QVariant> &counts, const QString &body) {
	for (qsizetype i = 0; i < counts.size(); ++i) {
		QVariantMap entry = counts.at(i).toMap();
		if (entry.value(QStringLiteral("body")).toString() != body) continue;
		// The emoji moves to the end: the last reacted-with stands last.
		entry[QStringLiteral("count")] = entry.value(QStringLiteral("count")).toInt() + 1;
		counts.removeAt(i);
		counts.append(entry);
		return;
	}
	counts.append(QVariantMap{{QStringLiteral("body"), body}, {QStringLiteral("count"), 1}});
}

} // namespace

QSharedPointer<ChatMessageCore> ChatMessageCore::create(const std::shared_ptr<kestrova::ChatMessage> &message) {
	QSharedPointer<ChatMessageCore> core(new ChatMessageCore(message), &::deleteLater);
	// The link needs a shared pointer to the core, so it cannot be made in the constructor. The
	// move comes last because Qt lets an object be moved only from the thread it lives in.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ChatMessageCore::ChatMessageCore(const std::shared_ptr<kestrova::ChatMessage> &message) {
	Thread::checkSdkThread(getClassName());
	// The shared pointer owns the core; without this the QML engine could take ownership of an
	// object handed to it and collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	// A null message leaves the defaults and no model, and setSelf() then makes no links.
	if (!message) return;
	mChatMessageModel = Utils::makeQObject_ptr<ChatMessageModel>(message);
	mChatMessageModel->setSelf(mChatMessageModel);

	const auto contents = message->getContents();
	mText = ToolModel::getMessageFromContent(contents);
	mUtf8Text = mChatMessageModel->getUtf8Text();
	mHasTextContent = mChatMessageModel->hasTextContent();
	mTimestamp = QDateTime::fromSecsSinceEpoch(message->getTime());
	mIsRemoteMessage = !message->isOutgoing();

	const auto peer = message->getPeerAddress();
	mPeerAddress = uriOnly(peer);
	mPeerName = ToolModel::getDisplayName(peer);
	const auto from = message->getFromAddress();
	mFromAddress = uriOnly(from);
	mFromName = ToolModel::getDisplayName(from);
	mToAddress = uriOnly(message->getToAddress());

	// A conference room limited to two people has both capabilities and does not count as a group.
	if (const auto room = message->getChatRoom())
		mIsFromChatGroup = room->hasCapability(int(kestrova::ChatRoom::Capabilities::Conference)) &&
		                   !room->hasCapability(int(kestrova::ChatRoom::Capabilities::OneToOne));

	mIsRead = message->isRead();
	mMessageState = KestrovaEnums::fromSdk(message->getState());
	mDeliveryFailure = ChatMessageModel::deliveryFailure(message);
	mIsEphemeral = message->isEphemeral();
	if (mIsEphemeral) {
		const time_t expireTime = message->getEphemeralExpireTime();
		// With an expire time set, this is what remains: 60 when it lies a minute ahead. With none
		// (0), the full lifetime is shown.
		mEphemeralDuration = expireTime != 0 ? secondsUntil(qint64(expireTime)) : int(message->getEphemeralLifetime());
	}

	for (const auto &content : contents) {
		// A null content is skipped in both lists, so an index found in mContentKeys is valid in
		// mContents.
		if (!content) continue;
		auto core = ChatMessageContentCore::create(content, mChatMessageModel);
		mContents.append(core);
		mContentKeys.append(content.get());
		const bool voice = content->isVoiceRecording();
		// A voice recording may also be a file, but it does not make the message one with files.
		// If there are several recordings, the last is kept as the voice content.
		if ((content->isFile() || content->isFileTransfer()) && !voice) mHasFileContent = true;
		if (content->isIcalendar()) mIsCalendarInvite = true;
		if (voice) {
			mIsVoiceRecording = true;
			mVoiceRecordingContent = core;
		}
	}

	mTotalReactionsLabel = QCoreApplication::translate("ChatMessageCore", "all_reactions_label");
	mOwnReaction = ownReactionOf(message);
	mReactions = reactionsOf(message);
	for (const auto &reaction : mReactions)
		countInto(mReactionsSingleton, reaction.body);
	// Connected after the first count, so building the core does not count twice. From here,
	// whoever changes mReactions need only emit messageReactionChanged to refresh the tally.
	connect(this, &ChatMessageCore::messageReactionChanged, this, &ChatMessageCore::resetReactionsSingleton);

	mIsForward = message->isForward();
	mIsReply = message->isReply();
	if (mIsReply)
		if (const auto replied = message->getReplyMessage()) {
			mReplyText = ToolModel::getMessageFromContent(replied->getContents());
			// The quoted sender is named in groups only; elsewhere the name stays empty.
			// mIsFromChatGroup must therefore be set before this point.
			if (mIsFromChatGroup) mRepliedToName = ToolModel::getDisplayName(replied->getFromAddress());
		}

	mImdnStatusList = computeDeliveryStatus(message);
}

ChatMessageCore::~ChatMessageCore() {
	// The model leaves the message on its own thread, and lives until then.
	if (mChatMessageModel) emit mChatMessageModel->removeListener();
	mChatMessageModelConnection.reset();
}

QList<ImdnStatus> ChatMessageCore::computeDeliveryStatus(const std::shared_ptr<kestrova::ChatMessage> &message) {
	Thread::checkSdkThread(QStringLiteral("[ChatMessageCore]: %1").arg(QString::fromUtf8(Q_FUNC_INFO)));
	QList<ImdnStatus> list;
	if (!message) return list;
	using State = kestrova::ChatMessage::State;
	for (const State state : {State::Displayed, State::DeliveredToUser, State::Delivered, State::NotDelivered})
		for (const auto &entry : message->getParticipantsByImdnState(state)) {
			const auto participant = entry ? entry->getParticipant() : nullptr;
			if (!participant) {
				// The placeholder has an empty address and the idle state, which
				// getImdnStatusAsSingletons leaves out of its counts.
				list.append(ImdnStatus());
				continue;
			}
			list.append(ImdnStatus(cleanedUri(participant->getAddress()), KestrovaEnums::fromSdk(state),
			                       QDateTime::fromSecsSinceEpoch(qint64(entry->getStateChangeTime()))));
		}
	return list;
}

int ChatMessageCore::secondsUntil(qint64 expireTime) {
	return int(QDateTime::currentDateTime().secsTo(QDateTime::fromSecsSinceEpoch(expireTime)));
}

QString ChatMessageCore::cleanedUri(const std::shared_ptr<const kestrova::Address> &address) {
	if (!address) return QString();
	// The address is const and may be shared, so a copy is cleaned instead.
	auto copy = address->clone();
	copy->clean();
	return ToolModel::addressText(copy);
}

QString ChatMessageCore::ownReactionOf(const std::shared_ptr<kestrova::ChatMessage> &message) {
	const auto own = message ? message->getOwnReaction() : nullptr;
	return own ? Utils::fromSdkString(own->getBody()) : QString();
}

QList<Reaction> ChatMessageCore::reactionsOf(const std::shared_ptr<kestrova::ChatMessage> &message) {
	QList<Reaction> reactions;
	if (message)
		for (const auto &reaction : message->getReactions())
			if (reaction)
				reactions.append(
				    Reaction(Utils::fromSdkString(reaction->getBody()), cleanedUri(reaction->getFromAddress())));
	return reactions;
}

// Starts from four zero entries, so they are present even with an empty list. Two displayed and
// one delivered give 2, 0, 1, 0. Another state gets its own entry at the end, provided the status
// has an address.
QVariantList ChatMessageCore::getImdnStatusAsSingletons() const {
	using S = KestrovaEnums::ChatMessageState;
	QVariantList counts;
	for (const S state : {S::StateDisplayed, S::StateDeliveredToUser, S::StateDelivered, S::StateNotDelivered})
		counts.append(QVariantMap{{QStringLiteral("state"), QVariant::fromValue(state)}, {QStringLiteral("count"), 0}});
	for (const auto &status : mImdnStatusList) {
		auto found = std::find_if(counts.begin(), counts.end(), [&](const QVariant &entry) {
			return entry.toMap().value(QStringLiteral("state")).value<S>() == status.state;
		});
		if (found != counts.end()) {
			// toMap() returns a copy, so the raised count has to be written back.
			QVariantMap entry = found->toMap();
			entry[QStringLiteral("count")] = entry.value(QStringLiteral("count")).toInt() + 1;
			*found = entry;
		} else if (!status.address.isEmpty()) {
			counts.append(QVariantMap{{QStringLiteral("state"), QVariant::fromValue(status.state)},
			                          {QStringLiteral("count"), 1}});
		}
	}
	return counts;
}

QStringList ChatMessageCore::getImdnStatusListAsString() const {
	QStringList texts;
	for (const auto &entry : getImdnStatusAsSingletons()) {
		const QVariantMap map = entry.toMap();
		texts << QStringLiteral("%1 %2")
		             .arg(KestrovaEnums::toString(
		                 map.value(QStringLiteral("state")).value<KestrovaEnums::ChatMessageState>()))
		             .arg(map.value(QStringLiteral("count")).toInt());
	}
	return texts;
}

QStringList ChatMessageCore::getReactionsSingletonAsStrings() const {
	QStringList texts;
	int total = 0;
	for (const auto &entry : mReactionsSingleton) {
		const QVariantMap map = entry.toMap();
		const int count = map.value(QStringLiteral("count")).toInt();
		texts << QStringLiteral("%1 %2").arg(map.value(QStringLiteral("body")).toString()).arg(count);
		total += count;
	}
	// The total is known only after the loop, hence the prepend: entries of 2 and 1 put a 3 in
	// front.
	texts.prepend(QStringLiteral("%1 %2").arg(mTotalReactionsLabel).arg(total));
	return texts;
}

ChatMessageContentGui *ChatMessageCore::getVoiceRecordingContent() const {
	return new ChatMessageContentGui(mVoiceRecordingContent);
}

void ChatMessageCore::setText(const QString &text) {
	if (mText == text) return;
	mText = text;
	emit textChanged(text);
}

void ChatMessageCore::setMessageState(KestrovaEnums::ChatMessageState state) {
	if (mMessageState == state) return;
	mMessageState = state;
	emit messageStateChanged();
}

void ChatMessageCore::setDeliveryFailure(const QString &failure) {
	if (mDeliveryFailure == failure) return;
	mDeliveryFailure = failure;
	emit deliveryFailureChanged();
}

void ChatMessageCore::setIsRead(bool read) {
	if (mIsRead == read) return;
	mIsRead = read;
	emit isReadChanged(read);
}

void ChatMessageCore::setEphemeralDuration(int seconds) {
	if (mEphemeralDuration == seconds) return;
	mEphemeralDuration = seconds;
	emit ephemeralDurationChanged(seconds);
}

void ChatMessageCore::setOwnReaction(const QString &reaction) {
	if (mOwnReaction == reaction) return;
	mOwnReaction = reaction;
	// The signal is shared with the reaction list, so a change of own reaction also recounts the
	// tally, from an unchanged mReactions.
	emit messageReactionChanged();
}

void ChatMessageCore::setReactions(const QList<Reaction> &reactions) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mReactions = reactions;
	emit messageReactionChanged();
}

void ChatMessageCore::setImdnStatusList(const QList<ImdnStatus> &list) {
	mImdnStatusList = list;
	emit imdnStatusListChanged();
}

// Recounts from nothing, so the order follows mReactions. It emits a signal other than the one
// that triggers it; emitting messageReactionChanged here would recurse without end.
void ChatMessageCore::resetReactionsSingleton() {
	mReactionsSingleton.clear();
	for (const auto &reaction : mReactions)
		countInto(mReactionsSingleton, reaction.body);
	emit singletonReactionMapChanged();
}

void ChatMessageCore::removeReactionsOf(const QString &address) {
	bool removed = false;
	for (auto it = mReactions.begin(); it != mReactions.end();) {
		if (it->address != address) {
			++it;
			continue;
		}
		// Copied because erase() destroys the element. The erase must come before
		// removeOneReaction(), whose signal recounts from mReactions and would otherwise bring the
		// reaction back.
		const QString body = it->body;
		it = mReactions.erase(it);
		removeOneReaction(body);
		removed = true;
	}
	if (removed) emit messageReactionChanged();
}

// Expects the reaction to have left mReactions already. The count is lowered in place, or the
// entry dropped at 1, and the signal then rebuilds the tally, so the final order is that of
// mReactions. An emoji not in the tally changes nothing and emits nothing.
void ChatMessageCore::removeOneReaction(const QString &body) {
	for (qsizetype i = 0; i < mReactionsSingleton.size(); ++i) {
		QVariantMap entry = mReactionsSingleton.at(i).toMap();
		if (entry.value(QStringLiteral("body")).toString() != body) continue;
		const int count = entry.value(QStringLiteral("count")).toInt();
		if (count > 1) {
			entry[QStringLiteral("count")] = count - 1;
			mReactionsSingleton[i] = entry;
		} else {
			mReactionsSingleton.removeAt(i);
		}
		emit messageReactionChanged();
		return;
	}
}

QVariantList ChatMessageCore::getTextContents() const {
	QVariantList texts;
	for (const auto &content : mContents)
		if (content && content->isText()) texts.append(QVariant::fromValue(new ChatMessageContentGui(content)));
	return texts;
}

ChatMessageContentCore *ChatMessageCore::contentCoreOf(const void *content) const {
	// The pointer is only an identity and is never dereferenced; indexOf gives -1 for an unknown
	// one, null included, as null contents were never stored.
	const qsizetype index = mContentKeys.indexOf(content);
	return index >= 0 ? mContents.at(index).get() : nullptr;
}
