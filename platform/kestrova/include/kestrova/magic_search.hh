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

	void setLimitedSearch(bool limited);
	bool getLimitedSearch() const;
	// Answers later, from Core::iterate, through MagicSearchListener::onSearchResultsReceived.
	void getContactsListAsync(const std::string &filter, const std::string &domain, int sourceFlags, Aggregation aggregation);
	std::list<std::shared_ptr<SearchResult>> getLastSearch() const;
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
};

// One contact found by a search.
class SearchResult {
public:
	SearchResult(std::shared_ptr<Friend> f, std::shared_ptr<const Address> address, int sourceFlags);
	std::shared_ptr<Friend> getFriend() const;
	std::shared_ptr<const Address> getAddress() const;
	int getSourceFlags() const;

private:
	std::shared_ptr<Friend> mFriend;
	std::shared_ptr<const Address> mAddress;
	int mSourceFlags;
};

} // namespace kestrova
