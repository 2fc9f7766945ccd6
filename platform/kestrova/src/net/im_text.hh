// The bodies of instant messages as the network back end reads and writes them: the CPIM wrapping, delivery and
// display notifications, the is-composing state, and the text of a message. Plain text in, plain text out, each
// reader bounded in size and nesting, so that tests and the fuzz targets reach them directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::detail::net {

// What a MESSAGE's body may weigh, either way: a larger one is refused. Servers drop a message of more than
// 64 KiB; the stack, on a connection, reads no further either.
inline constexpr size_t MaxMessageBody = 32 * 1024;
// What an XML body may weigh, and how deep its elements may nest.
inline constexpr size_t MaxXmlBody = 64 * 1024;
inline constexpr int MaxXmlDepth = 16;

// The type of a Content-Type value, lower case without its parameters ("text/plain"), and its charset.
std::string mediaType(std::string_view contentType);
std::string mediaCharset(std::string_view contentType);

// Text from a peer as the layer keeps it: valid UTF-8 (a broken sequence becomes U+FFFD), without NUL.
std::string plainText(std::string_view bytes);

// A CPIM message: the envelope's addresses, its delivery-notification headers, and the content it carries.
struct CpimMessage {
	std::string from, to; // the addresses between the angle brackets
	std::string dateTime;
	std::string messageId;      // imdn.Message-ID
	bool wantsDelivery = false; // imdn.Disposition-Notification: positive-delivery
	bool wantsDisplay = false;  // ... display
	std::string contentType;    // of the content, as written
	std::string contentDisposition;
	std::string body;
};
// Null when the text is no CPIM message this side reads: headers out of bounds or without their blank line.
std::optional<CpimMessage> readCpim(std::string_view text);
// A message asking for delivery and display notifications when it has a message id and wants them.
std::string writeCpim(const CpimMessage &message);

// A delivery or display notification of a message sent.
struct Notification {
	enum class Kind { Delivered, Displayed, Failed };
	std::string messageId;
	std::string dateTime;
	Kind kind = Kind::Delivered;
};
std::optional<Notification> readNotification(std::string_view xml);
std::string writeNotification(const Notification &notification);
inline constexpr const char *NotificationType = "message/imdn+xml";

// The is-composing state of a peer: active (for refresh seconds, 0: unsaid) or idle.
struct Composing {
	bool active = false;
	uint32_t refresh = 0;
};
std::optional<Composing> readComposing(std::string_view xml);
std::string writeComposing(const Composing &composing);
inline constexpr const char *ComposingType = "application/im-iscomposing+xml";

// "2024-05-01T10:00:00Z" for seconds since the epoch.
std::string isoDateTime(int64_t seconds);

} // namespace kestrova::detail::net
