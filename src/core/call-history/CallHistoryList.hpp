#pragma once

#include <QSet>
#include <QSharedPointer>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallHistoryCore;
class CoreModel;
namespace kestrova {
class CallLog;
}

// The default account's call log, newest first (in the order the calls began), for the views; its first proxy
// builds it and hands it to the application object, and every proxy shares it. It holds the pages read so far
// (the first at a reload, then one more for each fetchMore), not the whole history. Reloaded when the default
// account changes; a log the SDK reports takes the row of its call id, or the row a reload would give it.
class CallHistoryList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CallHistoryList> create();
	// The calls with one party alone (the address as a user would type it), all of them: read from the SDK's rows
	// of that party, not through the pages of the whole history.
	static QSharedPointer<CallHistoryList> createForParty(const QString &party);
	explicit CallHistoryList(QObject *parent = nullptr);
	~CallHistoryList() override;

	// One reset to no rows; every entry and the account's log are deleted in the SDK.
	void removeAllEntries();
	// The entries whose name or address contains the text (letter case counts) are deleted, and so are the
	// SDK's logs with the address the text reads as.
	void removeEntriesWithFilter(const QString &filter);

	// Empty for the whole history.
	QString getParty() const {
		return mParty;
	}
	// A page is on its way: the first one of a reload, or more rows.
	bool isReloading() const {
		return mReloading;
	}
	bool isFetching() const {
		return mFetching;
	}
	// The SDK has older logs than the rows listed.
	bool haveMoreInSdk() const {
		return mMoreInSdk;
	}
	// The next page of older logs (all of them for 0), unless one is on its way or there is none.
	void fetchMore(int count = PageSize);

	static constexpr int PageSize = 100;

	// Role 0 gives a new handle over the row's entry.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lUpdate();
	void lRemoveEntriesForAddress(QString address);
	void lRemoveAllEntries();
	void listAboutToBeReset();
	void loadingChanged();
	void lFetchMore(std::shared_ptr<kestrova::CallLog> after, int count);

private:
	void setSelf(QSharedPointer<CallHistoryList> me);
	void connectItem(CallHistoryCore *item);
	struct Page {
		QList<QSharedPointer<CallHistoryCore>> entries;
		// The oldest log of the page, where the next one begins; whether the SDK has more.
		std::shared_ptr<kestrova::CallLog> oldest;
		bool more = false;
	};
	// SDK thread.
	static Page load(CoreModel *model, const std::shared_ptr<kestrova::CallLog> &after, int count);
	static Page loadParty(CoreModel *model, const QString &party);
	static void removeForAddress(CoreModel *model, const QString &address);
	static void clearAccountLogs(CoreModel *model);
	// UI thread.
	void setEntries(const Page &page);
	void appendEntries(const Page &page);
	void setLoading(bool reloading, bool fetching);
	// A log the SDK reported, and the call ids of those a reload would list above it (when it is among the newest
	// page's logs).
	struct Reported {
		QSharedPointer<CallHistoryCore> entry;
		QSet<QString> newer;
		bool amongNewest = false;
	};
	void onLogUpdated(const Reported &reported);

	QSharedPointer<SafeConnection<CallHistoryList, CoreModel>> mCoreModelConnection;
	QString mParty;
	bool mReloading = true;
	bool mFetching = false;
	bool mMoreInSdk = false;
	// Held for the SDK thread, which reads the next page from it.
	std::shared_ptr<kestrova::CallLog> mOldest;
	DECLARE_ABSTRACT_OBJECT
};
