/*
 * Takes one content of a message through download, opening and saving. downloadFile checks the
 * message state, points the content at a free path in the download folder and keeps that path in
 * mDownloadTarget; later state changes reach onMessageStateChanged, which uses it to recognise a
 * download of this content that failed. openFile either starts such a download or hands the path
 * to the desktop on the UI thread, and saveAs copies the file elsewhere before opening the copy.
 */
#include "ChatMessageContentModel.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QUrl>
#include <kestrova/error_info.hh>
#include <utility>

#include "ChatMessageModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentModel)

namespace {

// The context is spelled out because ids are found only under that name; translate returns the id
// itself when it has no translation.
QString contentModelText(const char *id) {
	return QCoreApplication::translate("ChatMessageContentModel", id);
}

// Opening goes through the desktop's handler, which belongs to the application's thread. The file itself, or its
// folder when that fails.
void openOnAppThread(const QString &path, bool folder) {
	Thread::postToUi([path, folder]() {
		const QFileInfo info(path);
		const QString folderPath = info.absolutePath();
		// For /d/a.pdf, folder true opens /d and returns whatever the result; folder false tries
		// /d/a.pdf and goes on to /d only when the desktop refuses it.
		if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder ? folderPath : info.absoluteFilePath())) || folder)
			return;
		QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
	});
}

} // namespace

ChatMessageContentModel::ChatMessageContentModel(const std::shared_ptr<kestrova::Content> &content,
                                                 const std::shared_ptr<ChatMessageModel> &chatMessageModel)
    : mContent(content), mChatMessageModel(chatMessageModel) {
	if (mContent && (mContent->isFile() || mContent->isFileEncrypted() || mContent->isFileTransfer()))
		createThumbnail();
	if (mChatMessageModel)
		connect(mChatMessageModel.get(), &ChatMessageModel::msgStateChanged, this,
		        &ChatMessageContentModel::onMessageStateChanged);
}

void ChatMessageContentModel::onMessageStateChanged() {
	// The message's state as it is now, read where the signal comes: the SDK thread.
	const auto state = mChatMessageModel->getState();
	// The target stays while the transfer runs; the first other state clears it, with a report for
	// FileTransferError only.
	if (!mDownloadTarget.isEmpty() && state != kestrova::ChatMessage::State::FileTransferInProgress) {
		// Emptied before anything is emitted, so a failure is reported once and a listener that
		// starts a new download from downloadFailed keeps its new target.
		const QString target = std::exchange(mDownloadTarget, QString());
		if (state == kestrova::ChatMessage::State::FileTransferError) {
			const auto message = mChatMessageModel->getMonitor();
			const auto error = message ? message->getErrorInfo() : nullptr;
			const QString reason = error ? Utils::fromSdkString(error->getPhrase()) : QString();
			qWarning().noquote() << log().arg(QStringLiteral("The download of %1 failed: %2").arg(target, reason));
			// Both values go in with one arg call, so a %2 inside a file name is not taken for a
			// placeholder. They are escaped because the text is rich text.
			emit downloadFailed(contentModelText("download_file_error_not_written")
			                        .arg(QFileInfo(target).fileName().toHtmlEscaped(), reason.toHtmlEscaped()));
		}
	}
	emit messageStateChanged(state);
}

ChatMessageContentModel::~ChatMessageContentModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

void ChatMessageContentModel::createThumbnail() {
	const QString path = mContent ? Utils::fromSdkString(mContent->getFilePath()) : QString();
	if (path.isEmpty()) return;
	// A path alone proves no download, since downloadFile sets it before the data arrives: the
	// file itself must exist.
	emit wasDownloadedChanged(mContent, QFileInfo(path).isFile());
	emit thumbnailChanged(Utils::getThumbnailUrl(path).toString());
	emit filePathChanged(mContent, path);
}

bool ChatMessageContentModel::downloadFile(const QString &name, QString *error) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto fail = [error](const QString &text) {
		if (error) *error = text;
		return false;
	};
	// The setting itself, read where it lives.
	const auto settings = SettingsModel::instance();
	const QString folder = settings ? settings->getDownloadFolderPath() : SettingsModel::downloadFolderPath(QString());
	// A name from outside: reduced to a plain name inside the folder, never over anything there.
	bool safe = false;
	// The flag is tested only after the state, so a request during a running transfer returns true
	// whatever the name.
	const QString target = Utils::getSafeFilePath(folder, name, &safe);
	qDebug().noquote() << log().arg(QStringLiteral("try to download ") + target);
	if (!mChatMessageModel || !mChatMessageModel->getMonitor())
		return fail(contentModelText("download_error_object_doesnt_exist"));
	const auto state = mChatMessageModel->getState();
	switch (state) {
		case kestrova::ChatMessage::State::Delivered:
		case kestrova::ChatMessage::State::FileTransferDone:
		case kestrova::ChatMessage::State::DeliveredToUser:
		case kestrova::ChatMessage::State::Displayed:
			break;
		case kestrova::ChatMessage::State::FileTransferInProgress:
			return true; // already on its way
		default: {
			const auto value = KestrovaEnums::fromSdk(state);
			qWarning().noquote() << log().arg(
			    QStringLiteral("Wrong message state when requesting downloading, state=%1")
			        .arg(QString::fromLatin1(
			            QMetaEnum::fromType<KestrovaEnums::ChatMessageState>().valueToKey(int(value)))));
			return fail(contentModelText("download_file_server_error").arg(KestrovaEnums::toString(value)));
		}
	}
	if (!safe) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to create safe file path for: %1.").arg(name));
		return fail(contentModelText("download_file_error_no_safe_file_path").arg(name));
	}
	// The path changes only for a download that starts: a refusal leaves the content as it was.
	if (!mContent->isFileTransfer()) {
		qWarning().noquote() << log().arg(QStringLiteral("file transfer is not available"));
		return fail(contentModelText("download_file_error_file_transfer_unavailable"));
	}
	if (mContent->getName().empty()) {
		qWarning().noquote() << log().arg(QStringLiteral("content name is null, can't download it !"));
		return fail(contentModelText("download_file_error_null_name"));
	}
	qDebug().noquote() << log().arg(QStringLiteral("download file : %1").arg(name));
	// A copy, because setFilePath replaces the path next and a refused download has to put the old
	// one back.
	const std::string previous = mContent->getFilePath();
	mContent->setFilePath(Utils::toSdkString(target));
	if (!mChatMessageModel->getMonitor()->downloadContent(mContent)) {
		mContent->setFilePath(previous);
		qWarning().noquote() << log().arg(QStringLiteral("Unable to download file of entry %1.").arg(name));
		return fail(contentModelText("download_file_error_unable_to_download").arg(name));
	}
	// Set only for an accepted download; otherwise a later FileTransferError could be reported for
	// a download this content never began.
	mDownloadTarget = target;
	return true;
}

void ChatMessageContentModel::cancelDownloadFile() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mChatMessageModel && mChatMessageModel->getMonitor()) mChatMessageModel->getMonitor()->cancelFileTransfer();
}

void ChatMessageContentModel::openFile(const QString &name, bool wasDownloaded, bool showDirectory) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	const auto message = mChatMessageModel ? mChatMessageModel->getMonitor() : nullptr;
	const QString path = Utils::fromSdkString(mContent->getFilePath());
	// An incoming file not yet downloaded is fetched even if it has a path, an outgoing one only
	// when its path is empty. The call ends there: the finished download is not opened from here.
	if (message && ((!wasDownloaded && !message->isOutgoing()) || path.isEmpty())) {
		QString error;
		if (!downloadFile(name, &error)) qWarning().noquote() << log().arg(error);
		return;
	}
	// A file that has since been moved or deleted leads to its folder instead.
	openOnAppThread(path, showDirectory || !QFileInfo::exists(path));
}

bool ChatMessageContentModel::saveAs(const QString &path) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// A non-empty result is the path of a plain copy made for this call, which has to be removed
	// again below; when empty, the content's own file is the source.
	QString source = Utils::fromSdkString(mContent->exportPlainFile());
	const bool temporary = !source.isEmpty();
	if (!temporary) source = Utils::fromSdkString(mContent->getFilePath());
	bool result = false;
	if (!source.isEmpty()) {
		const QUrl url(path);
		const QString destination = url.isLocalFile() ? url.toLocalFile() : QUrl::fromPercentEncoding(path.toUtf8());
		// QFile::copy refuses a destination that exists. exists() follows links and is false for a
		// dangling one, hence the second test.
		if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) QFile::remove(destination);
		result = QFile::copy(source, destination);
		// Removed whether or not the copy succeeded, so no decrypted file stays behind.
		if (temporary) QFile::remove(source);
		if (result) openOnAppThread(destination, false);
	}
	emit fileSavedChanged(result);
	return result;
}

void ChatMessageContentModel::removeDownloadedFile(const QString &filePath) {
	// The content keeps its path and nothing is emitted; a later createThumbnail finds no file
	// there and reports it as not downloaded.
	if (!filePath.isEmpty()) QFile::remove(filePath);
}
