// The downloadable H.264 archive this build trusts (kvcodecdigest), its digest and its address: nothing else is
// built with KV_OPENH264_SHA256, and the test programs link their own definitions instead.
#include "ToolModel.hpp"

QString ToolModel::openH264ArchiveUrl() {
#if defined(Q_OS_WIN)
	return QStringLiteral("http://ciscobinary.openh264.org/openh264-2.2.0-win64.dll.bz2");
#else
	return QStringLiteral("http://ciscobinary.openh264.org/libopenh264-2.2.0-linux64.6.so.bz2");
#endif
}

QString ToolModel::openH264ArchiveDigest() {
	return QStringLiteral(KV_OPENH264_SHA256);
}
