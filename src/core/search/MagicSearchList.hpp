#pragma once

#include <QSharedPointer>
#include <QTimer>
#include <atomic>
#include <functional>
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
// name. Read once per row, from the name each row lower-cases once (FriendCore::getSortName): a sort of thousands
// of rows would otherwise lower-case names at every comparison.
struct ContactOrderKey {
	bool known = false;
	QString name;
	static ContactOrderKey of(const FriendCore &contact);
	static ContactOrderKey of(bool known, const QString &fullName) {
		return {known, fullName.toLower()};
	}
	bool operator<(const ContactOrderKey &other) const {
		return known != other.known ? known : name < other.name;
	}
};

// The rows of one contact search, as FriendCore contacts. The search runs on the SDK thread, where the results
// are put in the views' order and become contacts (lazy ones: their models and links come when a view takes
// them) a part at a time, each part handed over as soon as it is made: the UI thread puts the first ones in while
// the next are made. The first part replaces the rows in one reset; the others go in one per turn of the event
// loop, each after the rows already in (resultsProcessed once all are in): thousands of rows at once held the UI
// thread for a frame's time many times over. A newer search drops the parts of an older one, those on their way
// and those not made yet. While open it also takes the contacts created elsewhere, drops the removed ones and
// relays a change of any row's star, hearing both once for all its rows. Only a list made by create() searches.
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
	// One part of the rows of a result set as the SDK thread hands it over: set numbers the result sets, request
	// the search it answers. The first part of a set replaces the rows in one reset; the others are appended a
	// part per turn after the rows in; resultsProcessed once the last one is in. A part of a search older than
	// the last one asked, or of a set no longer filling, is dropped.
	void installPart(quint64 set, quint64 request, QList<QSharedPointer<FriendCore>> part, bool first, bool last);
	// Rows of a search still to come (also those the SDK thread is still making); true also while a part of them
	// is being appended.
	bool isFilling() const {
		return mFilling || mAppendingFill;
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
	// SDK thread: the same contacts in the order the views show them (ContactOrderKey, equal ones as they came),
	// made partSize at a time: each part goes to hand(part, last) once made, at least one part (empty for no
	// results). The order is read from the results before any contact is made. hand answering false stops.
	using PartHandler = std::function<bool(QList<QSharedPointer<FriendCore>> part, bool last)>;
	static void makeRows(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
	                     bool showMe,
	                     qsizetype partSize,
	                     const PartHandler &hand);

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
	// Appends every row arrived now.
	void finishFill();
	// All the rows in: resultsProcessed, then the contacts created meanwhile.
	void completeFill();
	void dropFill();
	// A contact created elsewhere, at the end unless a row stands for it.
	void placeCreated(const QSharedPointer<FriendCore> &contact);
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
	// The searches asked (counted on the UI thread) and, on the SDK thread, the one it runs and the result sets
	// it numbered: results made while a newer search waits are never all made.
	struct Requests {
		std::atomic<quint64> asked{0};
		quint64 started = 0;
		quint64 sets = 0;
	};
	std::shared_ptr<Requests> mRequests = std::make_shared<Requests>();
	std::shared_ptr<MagicSearchModel> mSearchModel;
	QSharedPointer<SafeConnection<MagicSearchList, MagicSearchModel>> mModelConnection;
	QSharedPointer<SafeConnection<MagicSearchList, CoreModel>> mCoreModelConnection;
	QWeakPointer<MagicSearchList> mSelf;
	QList<QSharedPointer<QObject>> mRetired;
	QTimer mRetireTimer;
	// The rows of the search being installed, and the first one still to come; the set they are of, and whether
	// parts of it are still to come from the SDK thread. Each drop counts.
	QList<QSharedPointer<FriendCore>> mFill;
	qsizetype mFillAt = 0;
	bool mAppendingFill = false;
	bool mFilling = false;
	quint64 mFillSet = 0;
	bool mFillPending = false;
	quint64 mFillDrops = 0;
	// Contacts created elsewhere while parts were still to come: they go after the last one.
	QList<QSharedPointer<FriendCore>> mCreatedWhileFilling;
	QTimer mFillTimer;
	DECLARE_ABSTRACT_OBJECT
};
