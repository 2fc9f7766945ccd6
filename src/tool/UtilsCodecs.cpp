// The codecs fetched on demand rather than shipped.
#include "Utils.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "model/tool/ToolModel.hpp"

// Turns each video codec that ToolModel describes into a downloadable entry, in the same order,
// for the views to list and for the update check to hand on.
QList<QSharedPointer<DownloadablePayloadTypeCore>> Utils::getDownloadableVideoPayloadTypes() {
	QList<QSharedPointer<DownloadablePayloadTypeCore>> codecs;
	for (const auto &codec : ToolModel::downloadableVideoCodecs())
		codecs << DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, codec.mimeType,
		                                              codec.encoderDescription, codec.downloadUrl, codec.installName,
		                                              codec.checkSum);
	return codecs;
}

// Passes the whole list on; nothing here filters it by what is installed.
void Utils::checkDownloadedCodecsUpdates() {
	DownloadablePayloadTypeCore::downloadUpdates(getDownloadableVideoPayloadTypes());
}
