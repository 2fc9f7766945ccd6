// The contact search.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class MagicSearchListener;

class MagicSearch {
public:
	enum class Aggregation {
		None = 0,
		Friend = 1,
	};

	// Single bits, combined to choose where a search looks.
	enum class Source {
		None = 0,
		Friends = 1,
		CallLogs = 2,
		LdapServers = 4,
		ChatRooms = 8,
		Request = 16,
		FavoriteFriends = 32,
		ConferencesInfo = 64,
		RemoteCardDAV = 128,
		All = -1,
	};

	class Private;
	explicit MagicSearch(std::unique_ptr<Private> d);
	~MagicSearch();

	// A limited search answers at most getSearchLimit results (30 until set); the limit stays when the search is
	// no longer limited.
	void setLimitedSearch(bool limited);
	bool getLimitedSearch() const;
	void setSearchLimit(unsigned limit);
	unsigned getSearchLimit() const;
	// The filter is compared as text, case-folded, never read as a pattern; empty finds everything of the sources.
	// Friends: the stored contacts whose names, company, addresses or numbers hold it; FavoriteFriends: the
	// starred ones among them; CallLogs: the history's remote addresses; ChatRooms: the conversations' peers;
	// Request: the filter itself as an address, when it reads as one; LdapServers and RemoteCardDAV: the remote
	// directories. With Aggregation::Friend the results of one contact or one address are one, with every source
	// that found it; two contacts of one friend list stay two at one address. A domain other than "" and "*" keeps
	// only addresses of that domain.
	// Answers later, from Core::iterate, through MagicSearchListener::onSearchResultsReceived.
	void getContactsListAsync(const std::string &filter, const std::string &domain, int sourceFlags, Aggregation aggregation);
	std::list<std::shared_ptr<SearchResult>> getLastSearch() const;
	// The same, handed over: the search holds them no longer (getLastSearch answers none until the next results).
	// For a sole listener that keeps what it needs of thousands of results.
	std::list<std::shared_ptr<SearchResult>> takeLastSearch();
	void addListener(const std::shared_ptr<MagicSearchListener> &listener);
	void removeListener(const std::shared_ptr<MagicSearchListener> &listener);
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

class MagicSearchListener {
public:
	virtual ~MagicSearchListener() = default;
	virtual void onSearchResultsReceived(const std::shared_ptr<MagicSearch> & /*magicSearch*/) {
	}
	// A directory had more entries than the search could take.
	virtual void onLdapHaveMoreResults(const std::shared_ptr<MagicSearch> & /*magicSearch*/) {
	}
	virtual void onMoreResultsAvailable(const std::shared_ptr<MagicSearch> & /*magicSearch*/, int /*sourceFlags*/) {
	}
};

// One contact found by a search.
class SearchResult {
public:
	SearchResult(std::shared_ptr<Friend> f,
	             std::shared_ptr<const Address> address,
	             int sourceFlags,
	             std::string phoneNumber = std::string());
	// The contact, when the result is one; null for a bare address or number.
	std::shared_ptr<Friend> getFriend() const;
	std::shared_ptr<const Address> getAddress() const;
	// The number found, when the result is one without contact and without address; else empty.
	const std::string &getPhoneNumber() const;
	int getSourceFlags() const;
	bool hasSourceFlag(MagicSearch::Source source) const;

private:
	std::shared_ptr<Friend> mFriend;
	std::shared_ptr<const Address> mAddress;
	int mSourceFlags;
	std::string mPhoneNumber;
};

} // namespace kestrova
