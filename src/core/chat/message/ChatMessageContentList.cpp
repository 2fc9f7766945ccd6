/*
 * Keeps the rows for one message's contents and turns picked files into new ones. Both requests
 * arrive as the list's own signals, lUpdate and lAddFiles, once setSelf() has linked them. A batch
 * of files is checked twice: existence and count on the UI thread, then size and kind on the SDK
 * thread, where the contents are created; appendContents() ends the trip. mPending covers the time
 * between, so that overlapping batches share one limit.
 */
#include "ChatMessageContentList.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QMimeDatabase>
#include <kestrova/content.hh>
#include <kestrova/core.hh>

#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentList)

namespace {

// n selects the plural form; -1 is Qt's value for a text without a number.
QString listText(const char *id, int n = -1) {
	return QCoreApplication::translate("ChatMessageContentList", id, nullptr, n);
}

void showError(const QString &text) {
	Utils::showInformationPopup(listText("popup_error_title"), text, false);
}

} // namespace

QSharedPointer<ChatMessageContentList> ChatMessageContentList::create() {
	QSharedPointer<ChatMessageContentList> list(new ChatMessageContentList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

ChatMessageContentList::ChatMessageContentList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	// QML may take over and delete a parentless object that an invokable returns to it; this one
	// belongs to its shared pointer.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ChatMessageContentList::~ChatMessageContentList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCoreModelConnection.reset();
	mChatMessage.reset();
	mList.clear();
}

void ChatMessageContentList::setSelf(QSharedPointer<ChatMessageContentList> me) {
	mCoreModelConnection = SafeConnection<ChatMessageContentList, CoreModel>::create(me, CoreModel::instance());
	mCoreModelConnection->listenToCore(&ChatMessageContentList::lUpdate, [this]() { refreshContents(); });
	mCoreModelConnection->listenToCore(&ChatMessageContentList::lAddFiles,
	                                   [this](const QStringList &paths) { addFiles(paths); });
	// A first load, for a message set before the wiring; without one the rows are left alone.
	emit lUpdate();
}

ChatMessageGui *ChatMessageContentList::getChatMessageGui() const {
	return mChatMessage ? new ChatMessageGui(mChatMessage) : nullptr;
}

void ChatMessageContentList::setChatMessageGui(ChatMessageGui *chatMessageGui) {
	setChatMessageCore(chatMessageGui ? chatMessageGui->getSharedCore() : nullptr);
}

void ChatMessageContentList::setChatMessageCore(QSharedPointer<ChatMessageCore> core) {
	if (core == mChatMessage) return;
	mChatMessage = std::move(core);
	// Listeners are told before the reload is asked for, so they may still find the previous rows.
	emit chatMessageChanged();
	emit lUpdate();
}

void ChatMessageContentList::addFiles(const QList<QString> &paths) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	const int rows = int(mList.size()) + mPending;
	int notFound = 0, tooMany = 0;
	QString lastMissing;
	QStringList takenPaths;
	QList<QFileInfo> takenFiles;
	for (const QString &path : paths) {
		const QFileInfo file(path);
		// A folder is no file to send: refused like a missing one.
		if (!file.isFile()) {
			++notFound;
			lastMissing = path;
			continue;
		}
		// Refused paths use up no place. With 10 rows, 1 file pending and 3 good paths, the first
		// is taken (0 + 11 < 12) and the other two are counted as too many.
		if (takenPaths.size() + rows < MaxContents) {
			takenPaths << path;
			takenFiles << file;
		} else {
			++tooMany;
		}
	}
	if (notFound == 1) showError(listText("popup_error_path_does_not_exist_message").arg(lastMissing));
	else if (notFound > 1) showError(listText("popup_error_nb_files_not_found_message").arg(notFound));
	if (tooMany > 0) showError(listText("popup_error_max_files_count_message", tooMany));

	const int taken = int(takenFiles.size());
	// The places are reserved before the request leaves, or a second batch arriving meanwhile
	// would count them as free.
	mPending += taken;
	// The request holds the link weakly, so it does not keep it alive once the list is gone; the
	// log prefix is copied because the list is not to be used from that thread.
	mCoreModelConnection->postToModel(
	    [weak = mCoreModelConnection.toWeakRef(), prefix = log(), takenFiles, taken]() {
		    int tooBig = 0, unsupported = 0;
		    QString lastUnsupported;
		    QList<QSharedPointer<ChatMessageContentCore>> cores;
		    const QMimeDatabase mimes;
		    for (QFileInfo file : takenFiles) {
			    // QFileInfo caches what it read on the UI thread; the file may have changed since,
			    // and its size is judged now.
			    file.refresh();
			    const qint64 size = file.size();
			    // The limit itself is allowed: 524288000 bytes pass, one more is refused.
			    if (size > MaxFileSize) {
				    ++tooBig;
				    qWarning().noquote() << prefix.arg(
				        QStringLiteral("Unable to send file. (Size limit=%1)").arg(MaxFileSize));
				    continue;
			    }
			    const QByteArray name = file.fileName().toUtf8();
			    const QString path = file.filePath();
			    auto content = CoreModel::instance()->getCore()->createContent();
			    const QStringList kind = mimes.mimeTypeForFile(file).name().split(QLatin1Char('/'));
			    // image/png splits into image and png, the type and subtype set below; a name that
			    // does not give exactly two parts is refused.
			    if (kind.size() != 2) {
				    ++unsupported;
				    lastUnsupported = path;
				    qWarning().noquote() << prefix.arg(
				        QStringLiteral("Unable to get supported mime type for: `%1`.").arg(path));
				    continue;
			    }
			    content->setType(Utils::toSdkString(kind.at(0)));
			    content->setSubtype(Utils::toSdkString(kind.at(1)));
			    content->setSize(size_t(size));
			    content->setName(name.toStdString());
			    content->setFilePath(Utils::toSdkString(path));
			    cores << ChatMessageContentCore::create(content, nullptr);
		    }
		    if (tooBig > 0) showError(listText("popup_error_file_too_big_message", tooBig).arg(MaxFileSize));
		    if (unsupported == 1) showError(listText("popup_error_unsupported_file_message").arg(lastUnsupported));
		    else if (unsupported > 1) showError(listText("popup_error_unsupported_files_message").arg(unsupported));
		    // Answered even when every file was refused, since appendContents() has to give their
		    // places back.
		    if (auto connection = weak.toStrongRef())
			    connection->postToCore(
			        [cores, taken](ChatMessageContentList *list) { list->appendContents(cores, taken); });
	    });
}

void ChatMessageContentList::appendContents(const QList<QSharedPointer<ChatMessageContentCore>> &cores, int taken) {
	// The whole batch is given back, not just what was accepted: of 3 taken with 1 too big, 3
	// leave mPending and 2 become rows.
	mPending -= taken;
	for (const auto &core : cores) {
		// The proxy's File filter depends on isFile, so the row is announced as changed. The bare
		// pointer is deliberate: a shared one kept in the core's own connection would hold the
		// core alive. Once the content is removed, no row is found and nothing is signalled.
		connect(core.get(), &ChatMessageContentCore::isFileChanged, this, [this, object = core.get()]() {
			int row = -1;
			if (!get(object, &row)) return;
			emit dataChanged(index(row, 0), index(row, 0));
		});
		add(core.template staticCast<QObject>());
		emit core->lCreateThumbnail(true);
	}
}

void ChatMessageContentList::refreshContents() {
	for (const auto &core : getSharedList<ChatMessageContentCore>()) {
		if (!core) continue;
		// A reload often meets the same cores again. Without this cut, each pass would add another
		// link, and one download would ask for several thumbnails.
		disconnect(core.get(), &ChatMessageContentCore::wasDownloadedChanged, this, nullptr);
		disconnect(core.get(), &ChatMessageContentCore::thumbnailChanged, this, nullptr);
	}
	// Without a message the rows are the files being attached, which exist nowhere else: they are
	// not reset.
	if (!mChatMessage) return;
	const auto contents = mChatMessage->getChatMessageContentList();
	QList<QSharedPointer<QObject>> rows;
	for (const auto &core : contents) {
		auto *object = core.get();
		// A finished download asks for a thumbnail; when a different one arrives, the link below
		// reloads the rows and the views read them anew.
		connect(object, &ChatMessageContentCore::wasDownloadedChanged, this, [object](bool downloaded) {
			if (downloaded) emit object->lCreateThumbnail(false);
		});
		connect(object, &ChatMessageContentCore::thumbnailChanged, this, [this]() { emit lUpdate(); });
		rows << core.template staticCast<QObject>();
	}
	resetData(rows);
}

// Each read makes a new handle on the same shared core, so handles cannot be compared to tell
// whether two reads gave the same content.
QVariant ChatMessageContentList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto core = qSharedPointerObjectCast<ChatMessageContentCore>(mList.at(index.row()));
	return core ? QVariant::fromValue(new ChatMessageContentGui(core)) : QVariant();
}
