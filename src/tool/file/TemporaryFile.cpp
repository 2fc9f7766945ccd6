/*
 * Finds a path under which a stored file can be used, and cleans up after itself. Both
 * createFile() overloads lead to createFileFromContent(), which decides whether to export a plain
 * copy, then hands the result to setReadable() and setFilePath(); letGo() removes the previous
 * copy when the path changes and on destruction.
 */
#include "TemporaryFile.hpp"

#include <QFile>
#include <QFileInfo>
#include <kestrova/content.hh>
#include <kestrova/factory.hh>

#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(TemporaryFile)

namespace {

// canonicalFilePath() is empty for a missing file; without the isEmpty() test two missing files
// would count as the same.
bool sameFile(const QString &a, const QString &b) {
	if (a == b) return true;
	const QString canonical = QFileInfo(a).canonicalFilePath();
	return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

TemporaryFile::TemporaryFile(QObject *parent) : QObject(parent) {
}

TemporaryFile::~TemporaryFile() {
	letGo();
}

void TemporaryFile::createFile(const QString &filePath, bool exportPlainFile) {
	createFileFromContent(kestrova::Factory::get()->createContentFromFile(Utils::toSdkString(filePath)),
	                      exportPlainFile);
}

void TemporaryFile::createFile(const QString &filePath) {
	createFile(filePath, true);
}

void TemporaryFile::createFileFromContent(std::shared_ptr<kestrova::Content> content, const bool &exportPlainFile) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!content) return;
	const bool encrypted = content->isFileEncrypted();
	bool exporting = exportPlainFile;
	if (!exporting) {
		const auto settings = SettingsModel::instance();
		exporting = settings && settings->getVfsEncrypted() && encrypted;
	}
	const QString stored = Utils::fromSdkString(content->getFilePath());
	QString candidate = exporting ? Utils::fromSdkString(content->exportPlainFile()) : QString();
	// Only a copy made for this object is its own: an export that answers the stored file is not one.
	const bool owned = !candidate.isEmpty() && !sameFile(candidate, stored);
	// False only for an encrypted file without a copy; the path then still names the stored file.
	const bool readable = !candidate.isEmpty() || !encrypted;
	if (candidate.isEmpty()) candidate = stored;
	// Goes first, so that a filePathChanged handler already sees the matching flag.
	setReadable(readable);
	setFilePath(candidate, owned);
}

void TemporaryFile::setReadable(bool readable) {
	if (readable == mIsReadable) return;
	mIsReadable = readable;
	emit isReadableChanged();
}

void TemporaryFile::setFilePath(const QString &path, bool owned) {
	// Releasing first could delete the very file the unchanged path names.
	if (path == mFilePath) return;
	letGo();
	mFilePath = path;
	mOwned = owned;
	emit filePathChanged();
}

void TemporaryFile::letGo() {
	if (mOwned && !mFilePath.isEmpty()) QFile::remove(mFilePath);
	mOwned = false;
	mFilePath.clear();
}
