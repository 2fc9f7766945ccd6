// The codecs fetched on demand rather than shipped.
#include "Utils.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"

#ifndef KV_OPENH264_SHA256
#define KV_OPENH264_SHA256 ""
#endif

QList<QSharedPointer<DownloadablePayloadTypeCore>> Utils::getDownloadableVideoPayloadTypes() {
	// The publisher's build for this platform; the expected digest of its archive is set by the build.
#if defined(Q_OS_WIN)
	const QString url = QStringLiteral("http://ciscobinary.openh264.org/openh264-2.2.0-win64.dll.bz2");
	const QString installName = QStringLiteral("openh264.dll");
#elif defined(Q_OS_LINUX)
	const QString url = QStringLiteral("http://ciscobinary.openh264.org/libopenh264-2.2.0-linux64.6.so.bz2");
	const QString installName = QStringLiteral("libopenh264.so");
#else
	return {};
#endif
	return {DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, QStringLiteral("H264"),
	                                            QStringLiteral("Provided by CISCO SYSTEM,INC"), url, installName,
	                                            QStringLiteral(KV_OPENH264_SHA256))};
}

void Utils::checkDownloadedCodecsUpdates() {
	DownloadablePayloadTypeCore::downloadUpdates(getDownloadableVideoPayloadTypes());
}
