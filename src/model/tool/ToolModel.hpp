#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <kestrova/address.hh>
#include <kestrova/audio_device.hh>
#include <kestrova/config.hh>
#include <list>
#include <memory>
#include <string>

#include <QHash>
#include <QList>
#include <kestrova/account.hh>
#include <kestrova/call.hh>
#include <kestrova/conference.hh>
#include <kestrova/enums.hh>
#include <kestrova/friend.hh>
#include <kestrova/participant_device.hh>
#include <kestrova/presence.hh>

#include "tool/KestrovaEnums.hpp"
#include <functional>
#include <kestrova/chat_params.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/content.hh>
#include <optional>

// Static helpers that need the SDK; they run on the SDK thread.
class CallModel;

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
	// A codec fetched on demand rather than shipped: where its archive is and what its library is called.
	struct DownloadableCodec {
		QString mimeType;
		QString encoderDescription;
		QString downloadUrl;
		QString installName;
		QString checkSum; // SHA-256 of the archive
	};
	// The video codecs fetched on demand on this platform. Any thread.
	static QList<DownloadableCodec> downloadableVideoCodecs();
	// The SHA-256 of the H.264 archive as the build was configured (KV_OPENH264_SHA256), empty when it names
	// none: then the codec cannot be installed. In a library of its own (kvcodecdigest), so that the test
	// programs link a definition of theirs in its place. Any thread.
	static QString openH264ArchiveDigest();
	// The publisher's address of that archive for this platform, beside the digest (kvcodecdigest). Any thread.
	static QString openH264ArchiveUrl();
	// The digest of a library as installed from a checked archive, kept beside it. Any thread.
	static QString codecDigestFilePath(const QString &libraryPath);
	// True when the library has the digest recorded when it was extracted from a checked archive. Any thread.
	static bool isCheckedCodecInstall(const QString &libraryPath);

	static const QString logTemplate;

	// Addresses, accounts and contacts (ToolModelAddress.cpp). SDK thread.
	enum class AddressText {
		Uri, // the URI alone
		Full // with the display name and the header parameters
	};
	// An address as the program shows it or keys on it; empty for no address.
	static QString addressText(const std::shared_ptr<const kestrova::Address> &address,
	                           AddressText form = AddressText::Uri);
	static std::shared_ptr<kestrova::Account> findAccount(const std::shared_ptr<const kestrova::Address> &address);
	static std::shared_ptr<kestrova::Account> findAccount(const QString &address);
	static bool isMe(const QString &address);
	static bool isMe(const std::shared_ptr<const kestrova::Address> &address);
	static bool isLocal(const QString &address);
	static bool isLocal(const std::shared_ptr<kestrova::Conference> &conference,
	                    const std::shared_ptr<kestrova::ParticipantDevice> &device);
	static QString getDisplayName(const std::shared_ptr<const kestrova::Address> &address);
	static QString getDisplayName(QString address);
	static std::shared_ptr<kestrova::Friend> findFriendByAddress(const std::shared_ptr<const kestrova::Address> &address);
	static std::shared_ptr<kestrova::Friend> findFriendByAddress(const QString &address);
	static bool friendIsInFriendList(const std::shared_ptr<kestrova::FriendList> &friendList,
	                                 const std::shared_ptr<kestrova::Friend> &f);
	static std::shared_ptr<kestrova::FriendList> getFriendList(const std::string &listName);
	static std::shared_ptr<kestrova::FriendList> getAppFriendList();
	static std::shared_ptr<kestrova::FriendList> getLdapFriendList();
	static std::shared_ptr<kestrova::Call> getCallByRemoteAddress(const QString &address);
	static std::string configAccountSection(const std::shared_ptr<kestrova::Account> &account);

	// Presence and end-to-end encrypted conversations (ToolModelPresence.cpp). SDK thread.
	static std::shared_ptr<kestrova::PresenceModel> appPresenceToCorePresenceModel(KestrovaEnums::Presence presence,
	                                                                             const QString &note);
	static KestrovaEnums::Presence corePresenceModelToAppPresence(const std::shared_ptr<const kestrova::PresenceModel> &model);
	static bool isEndToEndEncryptedChatAvailable();

	// Calls and group calls (ToolModelCalls.cpp). SDK thread. errorMessage may be null.
	static bool createCall(const QString &sipAddress,
	                       const QVariantMap &options,
	                       const QString &prepareTransfertAddress,
	                       const QHash<QString, QString> &headers,
	                       kestrova::MediaEncryption encryption,
	                       QString *errorMessage);
	static std::shared_ptr<kestrova::Conference> createConference(const QString &subject, QString *errorMessage);
	static bool createGroupCall(const QString &subject,
	                            const std::list<QString> &participantAddresses,
	                            QString *errorMessage);

	// Conversations (ToolModelChat.cpp). SDK thread. A one-to-one room is end-to-end encrypted when the account
	// requires it (then only with a peer of the default domain that is also the account's), or when such rooms
	// are available; the parameters are null when none can be built.
	static std::shared_ptr<kestrova::ConferenceParams> getChatRoomParams(std::shared_ptr<kestrova::Call> call,
	                                                                     std::shared_ptr<kestrova::Address> remoteAddress);
	static std::shared_ptr<kestrova::ChatRoom> lookupChatForAddress(std::shared_ptr<kestrova::Address> remoteAddress);
	static std::shared_ptr<kestrova::ChatRoom> lookupCurrentCallChat(std::shared_ptr<CallModel> callModel);
	static std::shared_ptr<kestrova::ChatRoom> createChat(std::shared_ptr<kestrova::Address> remoteAddress);
	static std::shared_ptr<kestrova::ChatRoom> createChatForCall(std::shared_ptr<CallModel> callModel);
	static std::shared_ptr<kestrova::ChatRoom> createGroupChat(QString subject,
	                                                           std::list<std::shared_ptr<kestrova::Address>> participants);
	// The text shown for a message's contents: its text, a voice recording, an invitation or its file names.
	static QString getMessageFromContent(std::list<std::shared_ptr<kestrova::Content>> contents);

	// Chat text as rich text (ToolModelRichText.cpp). With a chat room, mentions of its participants become
	// anchors.
	static QString encodeTextToQmlRichFormat(const QString &text,
	                                         const QString &textPartToBold,
	                                         const QVariantMap &options,
	                                         std::shared_ptr<kestrova::ChatRoom> chatRoom);
	static QString boldTextPart(const QString &text, const QString &part);
	// The display name of the contact at an address, nothing when no contact has it: how a mention names a
	// participant. Without one set, the contacts are asked. SDK thread.
	using ContactNameLookup = std::function<std::optional<QString>(const std::shared_ptr<const kestrova::Address> &)>;
	static void setContactNameLookup(ContactNameLookup lookup);
};
