// Linked into the test programs in place of the build's digest (src/model/tool/CodecDigest.cpp).
#include "CodecDigest.hpp"

#include <QMutex>

#include "model/tool/ToolModel.hpp"

namespace {
QMutex gMutex;
QString gDigest;
// The program's address on Linux, unless a test serves the archive itself.
const QString PublisherUrl = QStringLiteral("http://ciscobinary.openh264.org/libopenh264-2.2.0-linux64.6.so.bz2");
QString gUrl = PublisherUrl;
} // namespace

QString ToolModel::openH264ArchiveDigest() {
	QMutexLocker locker(&gMutex);
	return gDigest;
}

QString ToolModel::openH264ArchiveUrl() {
	QMutexLocker locker(&gMutex);
	return gUrl;
}

namespace kvtest {

void setCodecDigest(const QString &digest) {
	QMutexLocker locker(&gMutex);
	gDigest = digest;
}

void setCodecArchiveUrl(const QString &url) {
	QMutexLocker locker(&gMutex);
	gUrl = url.isEmpty() ? PublisherUrl : url;
}

CodecDigestScope::CodecDigestScope(const QString &digest) : mPrevious(ToolModel::openH264ArchiveDigest()) {
	setCodecDigest(digest);
}

CodecDigestScope::~CodecDigestScope() {
	setCodecDigest(mPrevious);
}

} // namespace kvtest
