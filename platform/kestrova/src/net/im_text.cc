/*
 * Reads and writes the bodies that travel in instant messages. The readers take bytes from a peer,
 * check size and structure first, and return nullopt rather than a half-read result. readCpim()
 * runs readHeaders() twice, for the envelope and for the content's headers, and takes what follows
 * as the body; the XML readers go through readXml() and check the root's name and namespace. The
 * writers strip line breaks from header values and escape text put into XML. No state is kept
 * between calls.
 */
#include "im_text.hh"

#include "sip_text.hh"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <vector>

#include "xml_tree.hh"

namespace kestrova::detail::net {
namespace {

constexpr const char *ImdnNamespace = "urn:ietf:params:xml:ns:imdn";
constexpr const char *ComposingNamespace = "urn:ietf:params:xml:ns:im-iscomposing";
constexpr size_t MaxHeaderLine = 2048;
constexpr size_t MaxHeaders = 64;
// A longer id is cut to this length in a CPIM message, while a notification carrying one is
// refused.
constexpr size_t MaxMessageId = 256;

char lower(char c) {
	// std::tolower is undefined for negative values, which a plain char above 0x7F may have: hence
	// the cast.
	return char(std::tolower(static_cast<unsigned char>(c)));
}

std::string_view trim(std::string_view text) {
	const auto first = text.find_first_not_of(" \t");
	if (first == std::string_view::npos) return {};
	const auto last = text.find_last_not_of(" \t");
	return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
	// The sizes are compared first because std::equal reads as many characters of b as a has.
	return a.size() == b.size() &&
	       std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// A header value of ours: nothing that would end its line.
std::string oneLine(std::string_view text) {
	// Dropping CR and LF keeps a value from starting a header of its own: "a\r\nTo: b" becomes
	// "aTo: b".
	std::string out;
	for (char c : text)
		if (c != '\r' && c != '\n') out += c;
	return out;
}

std::string xmlEscaped(std::string_view text) {
	std::string out;
	for (char c : text) {
		if (c == '&') out += "&amp;";
		else if (c == '<') out += "&lt;";
		else if (c == '>') out += "&gt;";
		else if (c == '"') out += "&quot;";
		else out += c;
	}
	return out;
}

// Header lines up to the blank line that ends them; the position after it, or npos when there is none within
// the bounds.
size_t readHeaders(std::string_view text, size_t pos, std::vector<std::pair<std::string, std::string>> &headers) {
	while (pos < text.size()) {
		size_t end = text.find('\n', pos);
		// A line must end in LF, the last one included, and its length counts the CR but not the
		// LF.
		if (end == std::string_view::npos || end - pos > MaxHeaderLine) return std::string_view::npos;
		std::string_view line = text.substr(pos, end - pos);
		if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
		pos = end + 1;
		// A block may be empty: a blank line straight away succeeds with no headers added.
		if (line.empty()) return pos;
		const size_t colon = line.find(':');
		if (colon == std::string_view::npos || colon == 0) continue; // not a header: skipped
		// Skipped lines do not count toward the limit; the 65th real header makes the whole text
		// unreadable.
		if (headers.size() >= MaxHeaders) return std::string_view::npos;
		headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
	}
	return std::string_view::npos;
}

// "Name" <sip:a@b> or <sip:a@b>: what is between the angle brackets; the value itself without them.
std::string addressOf(std::string_view value) {
	const auto open = value.find('<');
	const auto close = open == std::string_view::npos ? open : value.find('>', open);
	// An opening bracket that is never closed counts as none, so "<sip:a@b" comes back whole.
	if (close == std::string_view::npos) return std::string(trim(value));
	return std::string(value.substr(open + 1, close - open - 1));
}

} // namespace

std::string mediaType(std::string_view contentType) {
	return lowerCase(trim(contentType.substr(0, contentType.find(';'))));
}

std::string mediaCharset(std::string_view contentType) {
	// Walks the parameters from one semicolon to the next: text/plain; charset="UTF-8" gives
	// utf-8. The result is empty when no charset is named.
	size_t at = contentType.find(';');
	while (at != std::string_view::npos) {
		const size_t next = contentType.find(';', at + 1);
		const std::string_view parameter =
		    trim(contentType.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
		const size_t equal = parameter.find('=');
		if (equal != std::string_view::npos && equalsIgnoringCase(trim(parameter.substr(0, equal)), "charset")) {
			std::string_view value = trim(parameter.substr(equal + 1));
			// The size check keeps a lone quote from being taken as both the opening and the
			// closing one.
			if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
				value = value.substr(1, value.size() - 2);
			return lowerCase(value);
		}
		at = next;
	}
	return {};
}

std::string plainText(std::string_view bytes) {
	static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
	std::string out;
	out.reserve(bytes.size());
	for (size_t i = 0; i < bytes.size();) {
		const auto lead = static_cast<unsigned char>(bytes[i]);
		// NUL is dropped without a replacement character, unlike a broken sequence.
		if (lead == 0) {
			++i;
			continue;
		}
		if (lead < 0x80) {
			out += char(lead);
			++i;
			continue;
		}
		// The lead byte's high bits give the sequence's length. A stray continuation byte (0x80 to
		// 0xBF) or a lead of 0xF8 and over gives 0, which is invalid.
		const size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		bool valid = length != 0 && i + length <= bytes.size();
		// The mask keeps the lead's payload bits. For C3 A9, C3 & 0x1F is 3, and (3 << 6) | 0x29
		// makes 0xE9. The length check before it ensures that the loop below stays inside the
		// input.
		char32_t point = valid ? char32_t(lead & (0x7F >> length)) : 0;
		for (size_t k = 1; valid && k < length; ++k) {
			const auto next = static_cast<unsigned char>(bytes[i + k]);
			valid = (next >> 6) == 0x2;
			point = (point << 6) | (next & 0x3F);
		}
		// Neither overlong, nor a surrogate, nor past the last code point.
		static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
		// C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused as
		// overlong. Least is indexed by length; its first two entries only fill the places of 0
		// and 1.
		valid = valid && point >= Least[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
		if (valid) {
			out.append(bytes.substr(i, length));
			i += length;
		} else {
			out += Replacement;
			// Only one byte is passed over, so that good text after a broken sequence survives: E2
			// 82 41 gives two replacements, then "A". Each replacement takes three bytes, so the
			// output can outgrow the input.
			++i;
		}
	}
	return out;
}

std::optional<CpimMessage> readCpim(std::string_view text) {
	// The size is checked before anything is parsed or copied. The body is returned as raw bytes:
	// making it plain with plainText() is left to the caller.
	if (text.size() > MaxMessageBody) return std::nullopt;
	std::vector<std::pair<std::string, std::string>> envelope, content;
	size_t pos = readHeaders(text, 0, envelope);
	if (pos == std::string_view::npos) return std::nullopt;
	pos = readHeaders(text, pos, content);
	if (pos == std::string_view::npos) return std::nullopt;
	// The prefix the message gives the notification headers; "imdn" as most write it when it names none.
	std::string prefix = "imdn";
	// The prefix is settled in a pass of its own because NS may stand after the headers that use
	// it. With "NS: n <urn:ietf:params:imdn>", the id is read from n.Message-ID. If several NS
	// lines name that namespace, the last one counts.
	for (const auto &[name, value] : envelope) {
		if (!equalsIgnoringCase(name, "NS")) continue;
		const auto space = value.find(' ');
		if (space != std::string::npos && addressOf(value.substr(space)) == "urn:ietf:params:imdn")
			prefix = std::string(trim(std::string_view(value).substr(0, space)));
	}
	CpimMessage message;
	for (const auto &[name, value] : envelope) {
		if (equalsIgnoringCase(name, "From")) message.from = addressOf(value);
		else if (equalsIgnoringCase(name, "To")) message.to = addressOf(value);
		else if (equalsIgnoringCase(name, "DateTime")) message.dateTime = value;
		else if (equalsIgnoringCase(name, prefix + ".Message-ID")) message.messageId = value.substr(0, MaxMessageId);
		else if (equalsIgnoringCase(name, prefix + ".Disposition-Notification")) {
			const std::string asked = lowerCase(value);
			// Found by substring: "positive-delivery, display" sets both flags,
			// "negative-delivery" alone sets neither.
			message.wantsDelivery = asked.find("positive-delivery") != std::string::npos;
			message.wantsDisplay = asked.find("display") != std::string::npos;
		}
	}
	std::optional<size_t> length;
	for (const auto &[name, value] : content) {
		if (equalsIgnoringCase(name, "Content-Type")) message.contentType = value;
		else if (equalsIgnoringCase(name, "Content-Disposition")) message.contentDisposition = lowerCase(value);
		else if (equalsIgnoringCase(name, "Content-Length") && !value.empty() && value.size() <= 7 &&
		         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
			length = size_t(std::stoul(value));
	}
	// A Content-Length of 5 over "hello\r\n" leaves "hello". One that exceeds what is there is
	// ignored and the whole rest is the body. The seven-digit limit and the digit check above keep
	// std::stoul from throwing.
	std::string_view body = text.substr(pos);
	if (length && *length <= body.size()) body = body.substr(0, *length);
	message.body = std::string(body);
	return message;
}

std::string writeCpim(const CpimMessage &message) {
	std::string out = "From: <" + oneLine(message.from) + ">\r\nTo: <" + oneLine(message.to) + ">\r\n";
	if (!message.dateTime.empty()) out += "DateTime: " + oneLine(message.dateTime) + "\r\n";
	// Without a message id no notification headers are written, whatever the two flags say, since
	// a notification names its message by that id.
	if (!message.messageId.empty()) {
		out += "NS: imdn <urn:ietf:params:imdn>\r\nimdn.Message-ID: " + oneLine(message.messageId) + "\r\n";
		std::string asked;
		if (message.wantsDelivery) asked = "positive-delivery";
		if (message.wantsDisplay) asked += std::string(asked.empty() ? "" : ", ") + "display";
		if (!asked.empty()) out += "imdn.Disposition-Notification: " + asked + "\r\n";
	}
	// The leading blank line ends the envelope; the content's own headers follow.
	out += "\r\nContent-Type: " + oneLine(message.contentType) + "\r\n";
	if (!message.contentDisposition.empty())
		out += "Content-Disposition: " + oneLine(message.contentDisposition) + "\r\n";
	// The length counts bytes, not characters, and the body goes out unchanged: line breaks in it
	// are content.
	out += "Content-Length: " + std::to_string(message.body.size()) + "\r\n\r\n" + message.body;
	return out;
}

std::optional<Notification> readNotification(std::string_view xml) {
	auto root = readXml(xml, MaxXmlBody, MaxXmlDepth);
	if (!root || root->name != "imdn" || root->ns != ImdnNamespace) return std::nullopt;
	const XmlNode *id = root->child("message-id");
	// A notification without a usable id cannot be matched to a message, so it is refused.
	if (!id || id->text.empty() || id->text.size() > MaxMessageId) return std::nullopt;
	Notification notification;
	notification.messageId = id->text;
	if (const XmlNode *when = root->child("datetime")) notification.dateTime = when->text.substr(0, 64);
	const XmlNode *status = nullptr;
	if (const XmlNode *delivery = root->child("delivery-notification");
	    delivery && (status = delivery->child("status"))) {
		// Once a delivery status is present it decides alone: an unknown one refuses the document
		// even if a display notification follows. A delivery element without a status falls
		// through to the display check.
		if (status->child("delivered")) notification.kind = Notification::Kind::Delivered;
		else if (status->child("failed") || status->child("forbidden") || status->child("error"))
			notification.kind = Notification::Kind::Failed;
		else return std::nullopt;
		return notification;
	}
	// A display the recipient refuses to tell is no failure of the message: nothing to show.
	if (const XmlNode *display = root->child("display-notification");
	    display && (status = display->child("status")) && status->child("displayed")) {
		notification.kind = Notification::Kind::Displayed;
		return notification;
	}
	return std::nullopt;
}

// The id and the date are escaped, as they may come from a peer; status and element are fixed
// markup from the switch and go in as they are.
std::string writeNotification(const Notification &notification) {
	std::string status, element;
	switch (notification.kind) {
		case Notification::Kind::Delivered:
			element = "delivery-notification", status = "<delivered/>";
			break;
		case Notification::Kind::Failed:
			element = "delivery-notification", status = "<failed/>";
			break;
		case Notification::Kind::Displayed:
			element = "display-notification", status = "<displayed/>";
			break;
	}
	return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<imdn xmlns=\"") + ImdnNamespace +
	       "\"><message-id>" + xmlEscaped(notification.messageId) + "</message-id><datetime>" +
	       xmlEscaped(notification.dateTime) + "</datetime><" + element + "><status>" + status + "</status></" +
	       element + "></imdn>";
}

std::optional<Composing> readComposing(std::string_view xml) {
	auto root = readXml(xml, MaxXmlBody, MaxXmlDepth);
	if (!root || root->name != "isComposing" || root->ns != ComposingNamespace) return std::nullopt;
	const XmlNode *state = root->child("state");
	if (!state) return std::nullopt;
	Composing composing;
	// A state other than active or idle, in any letter case, refuses the document instead of
	// passing for idle.
	if (equalsIgnoringCase(state->text, "active")) composing.active = true;
	else if (!equalsIgnoringCase(state->text, "idle")) return std::nullopt;
	// A refresh that is not one to six digits is ignored and stays 0, while the state still
	// counts. Six digits also keep the value, at most 999999, within uint32_t.
	if (const XmlNode *refresh = root->child("refresh");
	    refresh && !refresh->text.empty() && refresh->text.size() <= 6 &&
	    std::all_of(refresh->text.begin(), refresh->text.end(), [](char c) { return c >= '0' && c <= '9'; }))
		composing.refresh = uint32_t(std::stoul(refresh->text));
	return composing;
}

std::string writeComposing(const Composing &composing) {
	std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<isComposing xmlns=\"") +
	                  ComposingNamespace + "\"><state>" + (composing.active ? "active" : "idle") +
	                  "</state><contenttype>text/plain</contenttype>";
	// Refresh goes out only with an active state and a value: active with 60 writes
	// <refresh>60</refresh>, idle with 60 writes none.
	if (composing.active && composing.refresh) out += "<refresh>" + std::to_string(composing.refresh) + "</refresh>";
	return out + "</isComposing>";
}

std::string isoDateTime(int64_t seconds) {
	const time_t when = time_t(seconds);
	struct tm parts {};
	// Broken down in UTC, which the literal Z in the format claims; local time would make it
	// wrong. 0 gives 1970-01-01T00:00:00Z. gmtime_r fills the caller's own struct, so threads do
	// not share a buffer.
	gmtime_r(&when, &parts);
	char text[32] = "";
	std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
	return text;
}

} // namespace kestrova::detail::net
