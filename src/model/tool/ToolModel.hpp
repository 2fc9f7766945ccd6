#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <kestrova/address.hh>
#include <kestrova/audio_device.hh>
#include <kestrova/config.hh>
#include <functional>
#include <kestrova/chat_room.hh>
#include <memory>
#include <optional>

// Static helpers that need the SDK; they run on the SDK thread.
class ToolModel : public QObject {
	Q_OBJECT
public:
	static QString computeUserAgent(const std::shared_ptr<kestrova::Config> &config);
	// The core's reading of a typed address, tried again without a leading "sip" part; null when both fail.
	static std::shared_ptr<kestrova::Address> interpretUrl(const QString &address);
	// {"id", "display_name"} of a sound device; a device-less map when null.
	static QVariantMap createVariant(const std::shared_ptr<kestrova::AudioDevice> &device);
	static std::shared_ptr<kestrova::AudioDevice> findAudioDevice(const QString &id,
	                                                              kestrova::AudioDevice::Capabilities capability);

	// Downloaded codecs (ToolModelCodecs.cpp). Before the core starts, a waiting update (N + ".in") takes the
	// place of its library N; once it runs, the codec libraries installed from a checked archive are loaded.
	static void updateCodecs();
	static void loadDownloadedCodecs();
	// The file name ending of a library on this platform: ".dll", ".so" or ".dylib".
	static QString librarySuffix();

	static const QString logTemplate;

	// Chat text as rich text (ToolModelRichText.cpp). With a chat room, mentions of its participants become
	// anchors.
	static QString encodeTextToQmlRichFormat(const QString &text,
	                                         const QString &textPartToBold,
	                                         const QVariantMap &options,
	                                         std::shared_ptr<kestrova::ChatRoom> chatRoom);
	static QString boldTextPart(const QString &text, const QString &part);
	// The display name of the contact at an address, nothing when no contact has it: how a mention names a
	// participant. Until contacts are resolved here, no participant is a contact. SDK thread.
	using ContactNameLookup = std::function<std::optional<QString>(const std::shared_ptr<const kestrova::Address> &)>;
	static void setContactNameLookup(ContactNameLookup lookup);
};
