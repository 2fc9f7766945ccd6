// vCard 4.0 text: what the layer reads of a card and writes back. Cards come from the contact database and from
// address books on servers: the reader takes any bytes and answers a card or the reason it is none.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::detail {

struct VcardFields {
	std::string fullName, givenName, familyName, organization, jobTitle, photo;
	// SIP addresses (IMPP sip: and sips:), in order; the preferred one's index, or -1.
	std::vector<std::string> addresses;
	int preferredAddress = -1;
	// Number and label (the TYPE parameter; empty without one), in order.
	std::vector<std::pair<std::string, std::string>> phoneNumbers;
	// The properties the layer does not use, as read (unfolded), written back as they came.
	std::vector<std::string> otherLines;

	bool operator==(const VcardFields &) const = default;
};

// CRLF line ends, lines folded at 75 octets without cutting a character, text values escaped.
std::string writeVcard4(const VcardFields &card);
// One card: BEGIN:VCARD ... END:VCARD, lines ended by CRLF or LF, folded or not, in UTF-8. False, with the reason,
// for anything else (no end, a card inside the card, a NUL, bytes that are no UTF-8, a line that is no property).
bool readVcard4(std::string_view text, VcardFields &card, std::string &error);

} // namespace kestrova::detail
