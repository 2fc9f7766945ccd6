#pragma once

#include <QObject>
#include <QString>
#include <kestrova/magic_search.hh>
#include <list>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

namespace kestrova {
class Friend;
class FriendList;
} // namespace kestrova

// One SDK contact search, on the SDK thread. Its owner hears the results first (searchResultsReceived, inside the
// emission); then the contacts found are cached and those of an LDAP server copied into "ldap_friends".
class MagicSearchModel : public Listener<kestrova::MagicSearch, kestrova::MagicSearchListener>,
                         public kestrova::MagicSearchListener,
                         public AbstractObject {
	Q_OBJECT
public:
	MagicSearchModel(const std::shared_ptr<kestrova::MagicSearch> &search, QObject *parent = nullptr);
	~MagicSearchModel() override;

	// An empty text or "*" asks for everything: the directories are then asked only when the settings want it.
	void search(QString filter, int sourceFlags, KestrovaEnums::MagicSearchAggregation aggregation, int maxResults);
	// Above 0 limits the SDK's search; 0 or below lifts the limit (the SDK keeps the number).
	void setMaxResults(int maxResults);
	const QString &getFilter() const {
		return mLastSearch;
	}

	void onSearchResultsReceived(const std::shared_ptr<kestrova::MagicSearch> &magicSearch) override;
	void onMoreResultsAvailable(const std::shared_ptr<kestrova::MagicSearch> &magicSearch, int sourceFlags) override;

	// Puts a contact found on an LDAP server into the list, in place of one it holds at the same address or number.
	void updateFriendListWithFriend(const std::shared_ptr<kestrova::Friend> &contact,
	                                std::shared_ptr<kestrova::FriendList> list);

signals:
	void maxResultsChanged(int maxResults);
	void searchResultsReceived(const std::list<std::shared_ptr<kestrova::SearchResult>> &results);

private:
	QString mLastSearch;
	DECLARE_ABSTRACT_OBJECT
};
