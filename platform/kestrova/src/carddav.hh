// A CardDAV client: an address book's cards fetched from its server (PROPFIND, then an addressbook-query REPORT),
// on a thread of its own, and applied to its friend list on the core's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcard.hh"

namespace kestrova {
class Core;
class FriendList;
} // namespace kestrova

namespace kestrova::detail {

// One card of an answer: where it lives on the server, and what it reads.
struct CardDavCard {
	std::string href;
	VcardFields fields;
};

// What a multistatus answer held: the cards that read, the number of those that did not, whether the collection
// is an address book.
struct CardDavAnswer {
	std::vector<CardDavCard> cards;
	size_t unreadable = 0;
	bool isAddressBook = false;
};

// Reads a multistatus answer as its bytes arrive: a card is read once its element ends and the text parsed is let
// go, so that an answer costs its cards, not its text. The bytes no XML document may hold (the C0 controls but tab
// and line ends) are left out: one card holding them does not cost the whole book. The XML reader is given the
// answer in slices of a fixed size whatever pieces the network hands over, so that they read alike.
class MultistatusReader {
public:
	static constexpr size_t DefaultSlice = 64 * 1024;
	explicit MultistatusReader(size_t slice = DefaultSlice);
	~MultistatusReader();
	void feed(std::string_view bytes);
	// After the last bytes. False, with the reason, for an answer that is no complete multistatus document.
	bool finish(CardDavAnswer &answer, std::string &error);
	size_t droppedControls() const;

private:
	struct State;
	std::unique_ptr<State> d;
};

// A whole answer at once, through the reader.
bool readMultistatus(std::string_view body, CardDavAnswer &answer, std::string &error);

// The running exchanges of a core; stopped and waited for when the core stops or goes.
class CardDavSyncs;
void stopCardDavSyncs(const std::shared_ptr<CardDavSyncs> &syncs);
// Runs the finished exchanges' endings on the core's thread (from iterate).
void deliverCardDavResults(const std::shared_ptr<CardDavSyncs> &syncs);

// Starts the synchronisation of the list with its server (FriendList::synchronizeFriendsFromServer).
void startCardDavSync(Core &core, const std::shared_ptr<FriendList> &list);

// Credentials of a web realm without a server (as older versions kept them) become those of the servers of the
// address books there are, and stay as they are while there is none. At start, once the books are read.
void bindOldCardDavCredentials(Core &core);

// Whether the text begins with http:// or https://, in any case.
bool isHttpUri(const std::string &uri);

} // namespace kestrova::detail
