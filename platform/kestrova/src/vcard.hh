// vCard text: what the layer reads of a card and writes back (always as 4.0). Cards come from the contact database
// and from address books on servers: the reader takes any bytes and answers a card or the reason it is none.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::detail {

struct VcardFields {
	// The organisation's units follow it, one ";" before each. The photo is a URI; an inline picture a data: URI.
	std::string fullName, givenName, familyName, organization, jobTitle, photo;
	// SIP addresses (IMPP sip: and sips:), in order; the preferred one's index, or -1.
	std::vector<std::string> addresses;
	int preferredAddress = -1;
	// Number and label (the TYPE parameter; empty without one), in order.
	std::vector<std::pair<std::string, std::string>> phoneNumbers;
	// The properties the layer does not use, as read (unfolded), written back as they came; one that was decoded
	// (quoted-printable, another character set) as a 4.0 line of the same property.
	std::vector<std::string> otherLines;

	bool operator==(const VcardFields &) const = default;
};

// CRLF line ends, lines folded at 75 octets without cutting a character, text values escaped.
std::string writeVcard4(const VcardFields &card);

// A card of 4.0, 3.0 or 2.1: folded lines, quoted-printable with its soft line breaks, the character sets of 2.1,
// groups (a grouped TEL is a TEL), inline pictures (kept as data: URIs), tel: and sip: numbers, IMPP and X-SIP
// addresses. A property it cannot read is left out and told in `skipped` (by its line and name, never its value).
// One card: BEGIN:VCARD ... END:VCARD, lines ended by CRLF, LF or CR. False, with the reason, for anything else (no
// end, a card inside the card, a NUL, text before or after it).
bool readVcard4(std::string_view text,
                VcardFields &card,
                std::string &error,
                std::vector<std::string> *skipped = nullptr);

// Every card of a text, as readVcard4 reads each. Those that do not read are left out and counted; they, and what
// is skipped outside of the cards or inside those that read, are told in `problems`.
struct VcardBody {
	std::vector<VcardFields> cards;
	size_t refused = 0;
	std::vector<std::string> problems;
};
VcardBody readVcards(std::string_view text);

} // namespace kestrova::detail
