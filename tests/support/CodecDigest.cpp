// Linked into the test programs in place of the build's digest (src/model/tool/CodecDigest.cpp).
#include "CodecDigest.hpp"

#include <QMutex>

#include "model/tool/ToolModel.hpp"

namespace {
QMutex gMutex;
QString gDigest;
} // namespace

QString ToolModel::openH264ArchiveDigest() {
	QMutexLocker locker(&gMutex);
	return gDigest;
}

namespace kvtest {

void setCodecDigest(const QString &digest) {
	QMutexLocker locker(&gMutex);
	gDigest = digest;
}

CodecDigestScope::CodecDigestScope(const QString &digest) : mPrevious(ToolModel::openH264ArchiveDigest()) {
	setCodecDigest(digest);
}

CodecDigestScope::~CodecDigestScope() {
	setCodecDigest(mPrevious);
}

} // namespace kvtest
