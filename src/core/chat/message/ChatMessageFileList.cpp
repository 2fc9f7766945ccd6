/*
 * Keeps the file contents of one conversation as rows of a Qt list model. A new chat, a new filter
 * type, a cleared history or an inserted message with files emits lUpdate, which runs rebuild():
 * it opens a model reset, empties the rows and posts a job to the SDK thread. That job reads the
 * history, builds the cores and sends them back to setRows(), which fills the rows and closes the
 * reset through endReset(). mGeneration ties an answer to its rebuild, and mResetting keeps the
 * begin and end of the reset in pairs. Between rebuilds, removeFilesOf() takes out the rows of a
 * deleted message.
 */
#include "ChatMessageFileList.hpp"

#include <QJSEngine>
#include <kestrova/chat_message.hh>
#include <kestrova/content.hh>
#include <set>
#include <vector>

#include "core/chat/ChatCore.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageFileList)

namespace {

using ContentP = std::shared_ptr<kestrova::Content>;

// The message's files, those of its multipart contents included.
void filesOf(const std::list<ContentP> &contents, std::vector<ContentP> &out) {
	for (const auto &content : contents) {
		if (!content) continue;
		// Tested first, so a multipart is opened and not listed itself: a text, a multipart of
		// picture A and a voice recording, then file B give A, B.
		if (content->isMultipart()) filesOf(content->getParts(), out);
		else if ((content->isFile() || content->isFileTransfer()) && !content->isVoiceRecording())
			out.push_back(content);
	}
}

} // namespace

QSharedPointer<ChatMessageFileList> ChatMessageFileList::create() {
	return create(CoreModel::instance());
}

QSharedPointer<ChatMessageFileList> ChatMessageFileList::create(const std::shared_ptr<CoreModel> &sdkEnd) {
	QSharedPointer<ChatMessageFileList> list(new ChatMessageFileList(), &::deleteLater);
	list->setSelf(list, sdkEnd);
	Thread::moveToUiThread(list.get());
	return list;
}

ChatMessageFileList::ChatMessageFileList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ChatMessageFileList::~ChatMessageFileList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mList.clear();
	mMessages.clear();
	// A reset still waiting for its answer is closed here on the emptied list, so
	// beginResetModel() keeps its match.
	if (mResetting) endResetModel();
	mBridge.reset();
	mChat.reset();
}

void ChatMessageFileList::setSelf(QSharedPointer<ChatMessageFileList> me, const std::shared_ptr<CoreModel> &sdkEnd) {
	mBridge = SafeConnection<ChatMessageFileList, CoreModel>::create(me, sdkEnd);
	// Not tied to the core owner: a rebuild once it is gone still ends its reset.
	connect(this, &ChatMessageFileList::lUpdate, this, &ChatMessageFileList::rebuild);
}

void ChatMessageFileList::setChatCore(QSharedPointer<ChatCore> chatCore) {
	if (chatCore == mChat) return;
	for (const auto &connection : std::exchange(mChatConnections, {}))
		disconnect(connection);
	mChat = std::move(chatCore);
	if (mChat) {
		// A message with files that comes, or a history deleted, while the list is shown.
		mChatConnections << connect(mChat.get(), &ChatCore::eventsInserted, this,
		                            [this](const QList<QSharedPointer<EventLogCore>> &events) {
			                            for (const auto &event : events) {
				                            const auto message = event ? event->getChatMessageCore() : nullptr;
				                            if (message && message->hasFileContent()) {
					                            emit lUpdate();
					                            return;
				                            }
			                            }
		                            });
		mChatConnections << connect(mChat.get(), &ChatCore::eventListCleared, this, &ChatMessageFileList::lUpdate);
	}
	emit lUpdate();
	emit chatChanged();
}

void ChatMessageFileList::setFilterType(int type) {
	if (type == mFilterType) return;
	mFilterType = type;
	emit filterTypeChanged();
	emit lUpdate();
}

void ChatMessageFileList::rebuild() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	const quint64 generation = ++mGeneration;
	if (!mResetting) {
		mResetting = true;
		beginResetModel();
	}
	mList.clear();
	mMessages.clear();
	mMessageOf.clear();
	mMedias.clear();
	// The model is copied out here because the job runs on the SDK thread, where mChat and the
	// other members must not be read.
	const std::shared_ptr<ChatModel> model = mChat ? mChat->getModel() : nullptr;
	if (!model) {
		endReset();
		return;
	}
	const bool posted = mBridge->postToModelAndBack(
	    [model, type = mFilterType, prefix = log()](CoreModel *) {
		    Thread::checkSdkThread(prefix.arg(QStringLiteral("rebuild")));
		    // The kinds as the SDK tells them, by content type: a picture not downloaded yet is one too.
		    std::set<const kestrova::Content *> medias, documents;
		    // Held by address: a file counts as a picture or a document below when the SDK hands
		    // out the same Content object in both places.
		    for (const auto &content : model->getMediaContents())
			    medias.insert(content.get());
		    for (const auto &content : model->getDocumentContents())
			    documents.insert(content.get());
		    Rows rows;
		    for (const auto &message : model->getChatMessageHistory()) {
			    std::vector<ContentP> files;
			    if (message) filesOf(message->getContents(), files);
			    if (files.empty()) continue;
			    auto messageCore = ChatMessageCore::create(message);
			    for (const auto &file : files) {
				    const bool media = medias.count(file.get()) > 0;
				    if (!media && !documents.count(file.get())) continue;
				    // MediasOnly keeps a picture and drops a document, DocumentsOnly the reverse,
				    // Both lets the two through; a file in neither set was dropped just above.
				    if ((media && type == DocumentsOnly) || (!media && type == MediasOnly)) continue;
				    // A part of a multipart content has no core of the message's own: one with its message.
				    auto core = messageCore->getContentCore(file.get());
				    if (!core) core = ChatMessageContentCore::create(file, messageCore->getModel());
				    (media ? rows.medias : rows.documents) << core;
			    }
			    // Added even if the type filter dropped its files, so a message here may have no
			    // row.
			    rows.messages << messageCore;
		    }
		    return rows;
	    },
	    [generation](ChatMessageFileList *list, const Rows &rows) { list->setRows(rows, generation); });
	// The core owner is gone: nothing will answer.
	if (!posted) endReset();
}

void ChatMessageFileList::setRows(const Rows &rows, quint64 generation) {
	// An earlier conversation's answer, come after a later rebuild started.
	if (generation != mGeneration) return;
	mMessages = rows.messages;
	for (const auto &message : rows.messages) {
		for (const auto &content : message->getChatMessageContentList())
			mMessageOf.insert(content.get(), message.get());
		// The message is captured bare: a shared pointer held by its own connection would keep it
		// alive.
		connect(message.get(), &ChatMessageCore::deleted, this,
		        [this, message = message.get()]() { removeFilesOf(message); });
	}
	for (const auto &core : rows.medias) {
		// mMedias is filled before endReset() because the proxy's filter asks isMediaAt() for rows
		// as soon as the reset ends.
		mMedias.insert(core.get());
		mList << core.template staticCast<QObject>();
	}
	for (const auto &core : rows.documents)
		mList << core.template staticCast<QObject>();
	// The parts of multipart contents have cores of their own: their message is found by their model.
	for (const auto &item : std::as_const(mList)) {
		if (mMessageOf.contains(item.get())) continue;
		auto core = qSharedPointerObjectCast<ChatMessageContentCore>(item);
		const auto model = core && core->getContentModel() ? core->getContentModel()->getChatMessageModel() : nullptr;
		for (const auto &message : rows.messages)
			if (model && message->getModel() == model) mMessageOf.insert(item.get(), message.get());
	}
	endReset();
}

void ChatMessageFileList::removeFilesOf(ChatMessageCore *message) {
	// From the last row up, so a removal never shifts a row still to be tested: with rows 1 and 3
	// to go, 3 leaves first and 1 is still 1. During an open reset the list is empty and no row
	// signal is sent.
	for (int row = int(mList.size()) - 1; row >= 0; --row) {
		const QObject *item = mList.at(row).get();
		if (mMessageOf.value(item) != message) continue;
		beginRemoveRows(QModelIndex(), row, row);
		// Both lookups go before removeAt(), which may drop the last reference to the item.
		mMedias.remove(item);
		mMessageOf.remove(item);
		mList.removeAt(row);
		endRemoveRows();
	}
	for (int i = 0; i < mMessages.size(); ++i)
		if (mMessages.at(i).get() == message) {
			mMessages.removeAt(i);
			break;
		}
}

bool ChatMessageFileList::isMediaAt(int row) const {
	// False also for a row out of range, so false alone does not mean a document.
	return row >= 0 && row < mList.size() && mMedias.contains(mList.at(row).get());
}

void ChatMessageFileList::endReset() {
	if (!mResetting) return;
	// Lowered before the signal: a rebuild started by a listener of the reset then opens a reset
	// of its own.
	mResetting = false;
	endResetModel();
}

QVariant ChatMessageFileList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto core = qSharedPointerObjectCast<ChatMessageContentCore>(mList.at(index.row()));
	return core ? QVariant::fromValue(new ChatMessageContentGui(core)) : QVariant();
}
