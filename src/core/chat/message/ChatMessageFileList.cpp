#include "ChatMessageFileList.hpp"

#include <QJSEngine>
#include <kestrova/content.hh>

#include "core/chat/ChatCore.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageFileList)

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
	mChat = std::move(chatCore);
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
	const std::shared_ptr<ChatModel> model = mChat ? mChat->getModel() : nullptr;
	if (!model) {
		endReset();
		return;
	}
	const bool posted = mBridge->postToModelAndBack(
	    [model, type = mFilterType, prefix = log()](CoreModel *) {
		    Thread::checkSdkThread(prefix.arg(QStringLiteral("rebuild")));
		    std::list<std::shared_ptr<kestrova::Content>> contents;
		    if (type != DocumentsOnly) contents = model->getMediaContents();
		    if (type != MediasOnly) contents.splice(contents.end(), model->getDocumentContents());
		    QList<QSharedPointer<ChatMessageContentCore>> cores;
		    for (const auto &content : contents)
			    if (content && !content->isVoiceRecording()) cores << ChatMessageContentCore::create(content, nullptr);
		    return cores;
	    },
	    [generation](ChatMessageFileList *list, const QList<QSharedPointer<ChatMessageContentCore>> &cores) {
		    list->setRows(cores, generation);
	    });
	// The core owner is gone: nothing will answer.
	if (!posted) endReset();
}

void ChatMessageFileList::setRows(const QList<QSharedPointer<ChatMessageContentCore>> &cores, quint64 generation) {
	// An earlier conversation's answer, come after a later rebuild started.
	if (generation != mGeneration) return;
	for (const auto &core : cores)
		mList << core.template staticCast<QObject>();
	endReset();
}

void ChatMessageFileList::endReset() {
	if (!mResetting) return;
	mResetting = false;
	endResetModel();
}

QVariant ChatMessageFileList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto core = qSharedPointerObjectCast<ChatMessageContentCore>(mList.at(index.row()));
	return core ? QVariant::fromValue(new ChatMessageContentGui(core)) : QVariant();
}
