#pragma once

#include <QSharedPointer>
#include <QTimer>
#include <atomic>
#include <list>
#include <memory>

#include "core/friend/FriendCore.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class FriendGui;
class MagicSearchModel;

namespace kestrova {
class SearchResult;
}

// The order the search views show contacts in: known contacts (stored, LDAP, CardDAV) first, then by lower-cased
// name. Read once per row: a sort of thousands of rows would otherwise lower-case names at every comparison.
struct ContactOrderKey {
	bool known = false;
	QString name;
	static ContactOrderKey of(const FriendCore &contact);
	bool operator<(const ContactOrderKey &other) const {
		return known != other.known ? known : name < other.name;
	}
};

// The rows of one contact search, as FriendCore contacts. The search runs on the SDK thread, where the results
// become contacts (lazy ones: their models and links come when a view takes them) and are put in the views'
// order. They replace the rows in one reset, a first part of them; the rest follow in parts, one per turn of the
// event loop, each after the rows already in (resultsProcessed once all are in): thousands of rows at once held
// the UI thread for a frame's time many times over. While open it also takes the contacts created elsewhere,
// drops the removed ones and relays a change of any row's star, hearing both once for all its rows. Only a list
// made by create() searches.
class MagicSearchList : public ListProxy, public AbstractObject, public FriendCore::RowOwner {
	Q_OBJECT
public:
	enum Roles { IsStoredRole = Qt::DisplayRole + 1 };

	static QSharedPointer<MagicSearchList> create();
	explicit MagicSearchList(QObject *parent = nullptr);
	~MagicSearchList() override;
	void setSelf(QSharedPointer<MagicSearchList> me);

	int getSourceFlags() const {
		return mSourceFlags;
	}
	void setSourceFlags(int flags);
	KestrovaEnums::MagicSearchAggregation getAggregationFlag() const {
		return mAggregationFlag;
	}
	void setAggregationFlag(KestrovaEnums::MagicSearchAggregation flag);
	int getMaxResults() const {
		return mMaxResults;
	}
	void setMaxResults(int maxResults);
	bool getShowMe() const {
		return mShowMe->load();
	}
	void setShowMe(bool showMe);
	QString getSearch() const {
		return mSearchText;
	}
	// An empty text clears the rows and searches nothing.
	void setSearch(const QString &text);

	// The contact of a row, for the filter and the sort, which read thousands of rows at a time; null when none.
	FriendCore *contactAt(int row) const;
	// The object of a row as it stands, contact or not; null out of range.
	const QObject *objectAt(int row) const {
		return row >= 0 && row < mList.size() ? mList.at(row).get() : nullptr;
	}
	// All the rows at once, in one reset.
	void setResults(const QList<QSharedPointer<FriendCore>> &contacts);
	// The rows of a search: the first ones in one reset, the others appended a part per turn; resultsProcessed
	// once all are in. A new search, or new rows, drop the parts still waiting.
	void installResults(QList<QSharedPointer<FriendCore>> contacts);
	// Rows of a search still to come; true also while a part of them is being appended.
	bool isFilling() const {
		return mFillAt < mFill.size() || mAppendingFill;
	}
	// While a part of the search's rows goes in: rows appended after every row, in order.
	bool isAppendingResults() const {
		return mAppendingFill;
	}
	static constexpr qsizetype FillPart = 500;
	void add(QSharedPointer<FriendCore> contact);
	// The row's star reaches the list from now on (no connection: the row tells its owner).
	void connectItem(FriendCore *contact);
	void onRowStarredChanged(FriendCore *row) override;
	// The first row owning the address among its addresses and numbers (exact text).
	QSharedPointer<FriendCore> findFriendByAddress(const QString &address) const;
	int findFriendIndexByAddress(const QString &address) const;

	// Rows that leave the list, however they leave, no longer tell it of their star.
	bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
	void clearData() override;
	void resetData() override;
	void resetData(QList<QSharedPointer<QObject>> items) override;

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	QHash<int, QByteArray> roleNames() const override;

	// SDK thread: the contacts the results stand for, in their order, the user's own address left out unless
	// showMe.
	static QList<QSharedPointer<FriendCore>>
	contactsFromResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results, bool showMe);
	// SDK thread: the contacts in the order the views show them (ContactOrderKey), equal ones as they came.
	static void sortForViews(QList<QSharedPointer<FriendCore>> &contacts);

signals:
	void
	lSearch(QString filter, int sourceFlags, KestrovaEnums::MagicSearchAggregation aggregationFlag, int maxResults);
	void sourceFlagsChanged(int sourceFlags);
	void aggregationFlagChanged(KestrovaEnums::MagicSearchAggregation flag);
	void maxResultsChanged(int maxResults);
	void showMeChanged(bool showMe);
	void friendCreated(int index, FriendGui *data);
	void friendStarredChanged();
	void resultsProcessed();
	void initialized();

private:
	// A row gone, or replaced, no longer reaches the list.
	void disconnectRows();
	void clearRows();
	// Rows replaced are let go of a few dozen per turn of the event loop: thousands of contacts released at
	// once would hold the UI thread for hundreds of milliseconds.
	void retire(QList<QSharedPointer<QObject>> rows);
	void releaseSomeRetired();
	// The rows replaced by these, in one reset; what waits to be appended stays.
	void replaceRows(const QList<QSharedPointer<FriendCore>> &contacts);
	void appendFillPart();
	// Appends every row still to come now.
	void finishFill();
	void dropFill();
	void onModelReady(const std::shared_ptr<MagicSearchModel> &model);
	void onFriendCreated(const QSharedPointer<FriendCore> &contact);
	// Every row standing for the removed contact goes.
	void onFriendRemoved(quintptr contactKey);

	int mSourceFlags =
	    int(KestrovaEnums::MagicSearchSource::Friends) | int(KestrovaEnums::MagicSearchSource::LdapServers);
	KestrovaEnums::MagicSearchAggregation mAggregationFlag = KestrovaEnums::MagicSearchAggregation::Friend;
	QString mSearchText = QStringLiteral("*");
	int mMaxResults = -1;
	// Read on the SDK thread while the results are turned into contacts, which may outlive the list.
	std::shared_ptr<std::atomic<bool>> mShowMe = std::make_shared<std::atomic<bool>>(false);
	std::shared_ptr<MagicSearchModel> mSearchModel;
	QSharedPointer<SafeConnection<MagicSearchList, MagicSearchModel>> mModelConnection;
	QSharedPointer<SafeConnection<MagicSearchList, CoreModel>> mCoreModelConnection;
	QWeakPointer<MagicSearchList> mSelf;
	QList<QSharedPointer<QObject>> mRetired;
	QTimer mRetireTimer;
	// The rows of the search being installed, and the first one still to come.
	QList<QSharedPointer<FriendCore>> mFill;
	qsizetype mFillAt = 0;
	bool mAppendingFill = false;
	QTimer mFillTimer;
	DECLARE_ABSTRACT_OBJECT
};
