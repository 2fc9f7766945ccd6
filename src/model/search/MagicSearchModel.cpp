#include "MagicSearchModel.hpp"

#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(MagicSearchModel)

MagicSearchModel::MagicSearchModel(const std::shared_ptr<kestrova::MagicSearch> &search, QObject *parent)
    : Listener(search) {
	if (parent) setParent(parent);
}

void MagicSearchModel::search(QString filter,
                              int sourceFlags,
                              KestrovaEnums::MagicSearchAggregation aggregation,
                              int maxResults) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	mLastSearch = filter;
	mMaxResults = maxResults;
	if (mMonitor)
		mMonitor->getContactsListAsync(Utils::toSdkString(filter), "", sourceFlags, KestrovaEnums::toSdk(aggregation));
}

void MagicSearchModel::onSearchResultsReceived(const std::shared_ptr<kestrova::MagicSearch> &magicSearch) {
	auto results = magicSearch->getLastSearch();
	if (mMaxResults >= 0 && results.size() > size_t(mMaxResults)) results.resize(size_t(mMaxResults));
	emit searchResultsReceived(results);
}
