// The digest of the downloadable H.264 archive this build trusts (kvcodecdigest): nothing else is built with
// KV_OPENH264_SHA256, and the test programs link their own definition instead.
#include "ToolModel.hpp"

QString ToolModel::openH264ArchiveDigest() {
	return QStringLiteral(KV_OPENH264_SHA256);
}
