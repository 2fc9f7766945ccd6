// What the contact search asks of a remote contact directory (an LDAP server, a CardDAV address book). The
// simulated directories answer from their own entries; a network client plugs in the same way, through
// Core::Private::directoryBackends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrova/types.hh"

namespace kestrova::detail {

class DirectoryBackend {
public:
	virtual ~DirectoryBackend() = default;
	// The entries that match the folded text (see contactMatches; empty matches all), at most limit of them when
	// limit is not 0. The text is data: a back end passes it on escaped, never as query syntax.
	virtual std::vector<std::shared_ptr<Friend>> search(const std::string &foldedText, size_t limit) = 0;
};

// The text as the search compares it: without the accents of Latin, Greek and Cyrillic letters, case-folded, UTF-8.
std::string foldForSearch(const std::string &text);
// Whether the contact's names (given, family, full), company, addresses or numbers hold the folded text.
bool contactMatches(const Friend &contact, const std::string &foldedText);
// Whether the address (its URI or its display name) holds the folded text.
bool addressMatches(const Address &address, const std::string &foldedText);

} // namespace kestrova::detail
