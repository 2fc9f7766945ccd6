#pragma once

#include <QObject>
#include <QString>
#include <kestrova/magic_search.hh>
#include <list>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One SDK contact search, on the SDK thread.
class MagicSearchModel : public Listener<kestrova::MagicSearch, kestrova::MagicSearchListener>,
                         public kestrova::MagicSearchListener,
                         public AbstractObject {
	Q_OBJECT
public:
	MagicSearchModel(const std::shared_ptr<kestrova::MagicSearch> &search, QObject *parent = nullptr);

	void search(QString filter, int sourceFlags, KestrovaEnums::MagicSearchAggregation aggregation, int maxResults);
	const QString &getFilter() const {
		return mLastSearch;
	}
	int getMaxResults() const {
		return mMaxResults;
	}

	void onSearchResultsReceived(const std::shared_ptr<kestrova::MagicSearch> &magicSearch) override;

signals:
	void searchResultsReceived(const std::list<std::shared_ptr<kestrova::SearchResult>> &results);

private:
	QString mLastSearch;
	int mMaxResults = -1;
	DECLARE_ABSTRACT_OBJECT
};
