#pragma once

#include <QSharedPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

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

// The order the search views show contacts in: known contacts (stored, LDAP, CardDAV) first, then by sort name
// (FriendCore::sortNameOf), made once per row (with the results, or by its core: FriendCore::getSortName): a sort
// of thousands of rows would otherwise fold names at every comparison.
struct ContactOrderKey {
	bool known = false;
	QString name;
	static ContactOrderKey of(const FriendCore &contact);
	static ContactOrderKey of(bool known, const QString &fullName) {
		return {known, FriendCore::sortNameOf(fullName)};
	}
	// Names in the order of their code points: the order of a row's UTF-8 name (Row::readBefore) too.
	bool operator<(const ContactOrderKey &other) const {
		return known != other.known ? known : namesBefore(name, other.name);
	}
	static bool namesBefore(QStringView a, QStringView b);
};

// The rows of one contact search. The search runs on the SDK thread, where the results are put in the views' order
// and become rows a part at a time, each part handed over as soon as it is made: the UI thread puts the first ones
// in while the next are made. A row holds only what the filter, the sort, the address lookups and removals read;
// its contact core (a lazy one: its model and links come when a view takes it) is made on the SDK thread when a
// row is first asked for (a view's row, a lookup): thousands of rows are searched and few of them are shown. The
// first part replaces the rows in one reset; the others go in one per turn of the event loop, each after the rows
// already in (resultsProcessed once all are in): thousands of rows at once held the UI thread for a frame's time
// many times over. A newer search drops the parts of an older one, those on their way and those not made yet.
// While open it also takes the contacts created elsewhere, drops the removed ones and relays a change of any
// core's star, hearing both once for all its rows. Only a list made by create() searches.
class MagicSearchList : public ListProxy, public AbstractObject, public FriendCore::RowOwner {
	Q_OBJECT
public:
	enum Roles { IsStoredRole = Qt::DisplayRole + 1 };

	// Bytes in one heap block of their own size (none while empty), copied with their row: a QByteArray's handle
	// and header, for each of thousands of rows, were 40 bytes beside texts of about 50.
	class Texts {
	public:
		Texts() = default;
		Texts(const Texts &other) {
			assign(other.view());
		}
		Texts(Texts &&other) noexcept : mBlock(std::exchange(other.mBlock, nullptr)) {
		}
		Texts &operator=(const Texts &other) {
			if (this != &other) assign(other.view());
			return *this;
		}
		Texts &operator=(Texts &&other) noexcept {
			std::swap(mBlock, other.mBlock);
			return *this;
		}
		~Texts() {
			delete[] mBlock;
		}
		QByteArrayView view() const;
		void assign(QByteArrayView bytes);

	private:
		char *mBlock = nullptr; // the size (a qint32, as the row's offsets), then the bytes
	};

	// A row: what was read of its contact with the results, and its core once one was asked for. With a core,
	// the core is read instead (its edits, its star and its addresses as they stand now). Thousands of rows are
	// held while few are shown: what a row reads is packed.
	struct Row {
		// Null for a row given as its core; released on the SDK thread.
		std::shared_ptr<kestrova::Friend> contact;
		QSharedPointer<FriendCore> core;
		// The texts of FriendCore::getAllAddresses, in its order, as UTF-8, each ended by a NUL, up to listedEnd;
		// a default address that is none of them follows. The default is the text at defaultAt (-1: none). From
		// sortAt to the end, the sort name (ContactOrderKey::name) of a row read with the results: one
		// block for both, thousands of rows are held.
		Texts texts;
		qint32 defaultAt = -1;
		qint32 defaultLength = 0;
		qint32 listedEnd = 0;
		qint32 sortAt = 0;
		quint16 sourceFlags = 0;
		bool stored : 1 = false;
		bool starred : 1 = false;
		bool ldap : 1 = false;
		bool cardDav : 1 = false;

		// A row for a core already made.
		static Row of(QSharedPointer<FriendCore> core);
		bool isContact() const {
			return core || contact;
		}
		ContactOrderKey orderKey() const {
			return core ? ContactOrderKey::of(*core) : ContactOrderKey{isKnown(), QString::fromUtf8(sortText())};
		}
		// The sort name read with the results, as UTF-8.
		QByteArrayView sortText() const {
			return texts.view().sliced(sortAt);
		}
		QString getSortName() const {
			return core ? core->getSortName() : QString::fromUtf8(sortText());
		}
		// The order of two rows as read with the results (neither has its core), without a copy of their keys.
		static bool readBefore(const Row &a, const Row &b) {
			const bool aKnown = a.stored || a.ldap || a.cardDav;
			const bool bKnown = b.stored || b.ldap || b.cardDav;
			return aKnown != bKnown ? aKnown : a.sortText() < b.sortText();
		}
		bool isStarred() const {
			return core ? core->getStarred() : starred;
		}
		bool isStored() const {
			return core ? core->getIsStored() : stored;
		}
		bool isLdap() const {
			return core ? core->isLdap() : ldap;
		}
		bool isCardDAV() const {
			return core ? core->isCardDAV() : cardDav;
		}
		bool isKnown() const {
			return isStored() || isLdap() || isCardDAV();
		}
		quintptr sdkKey() const {
			return core ? core->getSdkFriendKey() : quintptr(contact.get());
		}
		QString getDefaultAddress() const;
		// Whether it is the row's default address, without a copy of the row's.
		bool isDefaultAddress(const QString &address) const;
		QStringList allAddresses() const;
		// Whether the address is one of allAddresses (exact text).
		bool holdsAddress(const QString &address) const;
		void setTexts(const QStringList &addresses, const QString &defaultText, const QString &sortName);
	};
	using Rows = QList<Row>;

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

	// A row as the filter and the sort read it, thousands at a time: no core is made. Null out of range.
	const Row *rowAt(int row) const {
		return row >= 0 && row < mRows.size() ? &mRows.at(row) : nullptr;
	}
	// The core of a row, made now when it has none yet (with those of the other rows given, in one hand-over to
	// the SDK thread); null out of range.
	FriendCore *contactAt(int row) const;
	void makeCores(const QList<int> &rows) const;
	// Whether a row has its core already.
	bool hasCore(int row) const {
		return row >= 0 && row < mRows.size() && mRows.at(row).core;
	}
	template <class T>
	QSharedPointer<T> getAt(int row) const {
		contactAt(row);
		return row >= 0 && row < mRows.size() ? qSharedPointerObjectCast<T>(mRows.at(row).core) : nullptr;
	}
	QSharedPointer<QObject> getAt(int row) const override {
		return getAt<QObject>(row);
	}
	int rowCount(const QModelIndex &parent = QModelIndex()) const override {
		return parent.isValid() ? 0 : int(mRows.size());
	}
	// All the rows at once, in one reset.
	void setResults(const QList<QSharedPointer<FriendCore>> &contacts);
	// The rows of a search: the first ones in one reset, the others appended a part per turn; resultsProcessed
	// once all are in. A new search, or new rows, drop the parts still waiting.
	void installResults(const QList<QSharedPointer<FriendCore>> &contacts);
	void installRows(Rows rows);
	// One part of the rows of a result set as the SDK thread hands it over: set numbers the result sets, request
	// the search it answers. The first part of a set replaces the rows in one reset; the others are appended a
	// part per turn after the rows in; resultsProcessed once the last one is in. A part of a search older than
	// the last one asked, or of a set no longer filling, is dropped.
	void installPart(quint64 set, quint64 request, const QList<QSharedPointer<FriendCore>> &part, bool first,
	                 bool last);
	// total: the rows of the whole set when known (room is made for them at the first part).
	void installRowsPart(quint64 set, quint64 request, Rows part, bool first, bool last, qsizetype total = 0);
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
	// A list that views show has the first rows of a result set come with their cores, made with the first part
	// on the SDK thread: the views' first page needs them at once, and asking for them then would wait for the SDK
	// thread's next part. As many as its proxies show first (at most MostFirstCores); none by default.
	static constexpr int MostFirstCores = 32;
	void wantFirstCores(int count);
	int getFirstCores() const {
		return mFirstCores->load();
	}
	void add(QSharedPointer<FriendCore> contact);
	void add(QSharedPointer<QObject> item) override;
	void add(QList<QSharedPointer<QObject>> items) override;
	void prepend(QSharedPointer<QObject> item) override;
	void prepend(QList<QSharedPointer<QObject>> items) override;
	bool remove(QObject *itemToRemove) override;
	bool remove(QSharedPointer<QObject> item) override;
	using ListProxy::remove;
	// The row's star reaches the list from now on (no connection: the row tells its owner).
	void connectItem(FriendCore *contact);
	void onRowStarredChanged(FriendCore *row) override;
	void onRowNameChanged(FriendCore *row) override;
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
	// SDK thread: the rows of the results in the order the views show them (ContactOrderKey, equal ones as they
	// came), made partSize at a time: each part goes to hand(part, last, total) once made, at least one part (empty
	// for no results), total being the rows of all the parts. The order is read from the results before any row is
	// made. hand answering false stops.
	using PartHandler = std::function<bool(Rows part, bool last, qsizetype total)>;
	static void makeRows(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
	                     bool showMe,
	                     qsizetype partSize,
	                     const PartHandler &hand);
	// The same, the first part now and each next one in a later turn of the SDK thread's event loop.
	// The first part's first firstCores rows come with their cores.
	static void makeRowsByTurns(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
	                            bool showMe,
	                            qsizetype partSize,
	                            PartHandler hand,
	                            int firstCores = 0);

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
	static Rows rowsOf(const QList<QSharedPointer<FriendCore>> &contacts);
	// A row gone, or replaced, no longer reaches the list.
	static void leaveRows(const Rows &rows, const MagicSearchList *owner);
	void disconnectRows();
	void clearRows();
	// Rows replaced are let go of a few hundred per turn of the event loop (their cores a few dozen): thousands of
	// contacts released at once would hold the UI thread for hundreds of milliseconds. Their contacts are let go
	// of on the SDK thread.
	void retire(Rows rows);
	void releaseSomeRetired();
	static void releaseContacts(Rows rows);
	// The rows replaced by these, in one reset; what waits to be appended stays.
	void replaceRows(Rows rows);
	void appendFillPart();
	// Appends every row arrived now.
	void finishFill();
	// All the rows in: resultsProcessed, then the contacts created meanwhile.
	void completeFill();
	void dropFill();
	// A contact created elsewhere, at the end unless a row stands for it.
	void placeCreated(const QSharedPointer<FriendCore> &contact);
	void onModelReady(const std::shared_ptr<MagicSearchModel> &model);
	// UI thread: every search asked (lSearch), run on the SDK thread as soon as the list's model is made there.
	void onSearchAsked(const QString &filter,
	                   int sourceFlags,
	                   KestrovaEnums::MagicSearchAggregation aggregation,
	                   int maxResults);
	void onFriendCreated(const QSharedPointer<FriendCore> &contact);
	// Every row standing for the removed contact goes.
	void onFriendRemoved(quintptr contactKey);
	int rowOf(const QObject *core) const;

	int mSourceFlags =
	    int(KestrovaEnums::MagicSearchSource::Friends) | int(KestrovaEnums::MagicSearchSource::LdapServers);
	KestrovaEnums::MagicSearchAggregation mAggregationFlag = KestrovaEnums::MagicSearchAggregation::Friend;
	QString mSearchText = QStringLiteral("*");
	int mMaxResults = -1;
	// Read on the SDK thread while the results are turned into rows, which may outlive the list.
	std::shared_ptr<std::atomic<bool>> mShowMe = std::make_shared<std::atomic<bool>>(false);
	// Read by the SDK thread as it makes the first part.
	std::shared_ptr<std::atomic<int>> mFirstCores = std::make_shared<std::atomic<int>>(0);
	// The searches asked (counted on the UI thread) and, on the SDK thread, the one it runs and the result sets
	// it numbered: results made while a newer search waits are never all made.
	struct Requests {
		std::atomic<quint64> asked{0};
		quint64 started = 0;
		quint64 sets = 0;
	};
	std::shared_ptr<Requests> mRequests = std::make_shared<Requests>();
	using ModelConnection = SafeConnection<MagicSearchList, MagicSearchModel>;
	struct Ask {
		quint64 request = 0;
		QString filter;
		int sourceFlags = 0;
		KestrovaEnums::MagicSearchAggregation aggregation = KestrovaEnums::MagicSearchAggregation::Friend;
		int maxResults = -1;
	};
	// Until the model's answer reaches the UI thread (after the window's first frame when the list is made with
	// it): the connection the SDK thread made with the model, or the search asked before it was made. The search
	// runs while the window is still being made, not after.
	struct Early {
		std::mutex mutex;
		QSharedPointer<ModelConnection> connection;
		std::optional<Ask> ask;
	};
	std::shared_ptr<Early> mEarly = std::make_shared<Early>();
	static void startSearch(const QSharedPointer<ModelConnection> &connection,
	                        const std::shared_ptr<Requests> &requests,
	                        const Ask &ask);
	// SDK thread: the results of the model's searches made into rows there and handed over.
	static void listenToResults(const QSharedPointer<ModelConnection> &connection,
	                            std::shared_ptr<Requests> requests,
	                            std::shared_ptr<std::atomic<bool>> showMe,
	                            std::shared_ptr<std::atomic<int>> firstCores);
	std::shared_ptr<MagicSearchModel> mSearchModel;
	QSharedPointer<ModelConnection> mModelConnection;
	QSharedPointer<SafeConnection<MagicSearchList, CoreModel>> mCoreModelConnection;
	// The rows shown; cores are made into them as they are asked for.
	mutable Rows mRows;
	Rows mRetired;
	QTimer mRetireTimer;
	// The rows of the search being installed, and the first one still to come; the set they are of, and whether
	// parts of it are still to come from the SDK thread. Each drop counts.
	Rows mFill;
	qsizetype mFillAt = 0;
	bool mAppendingFill = false;
	bool mFilling = false;
	quint64 mFillSet = 0;
	bool mFillPending = false;
	quint64 mFillDrops = 0;
	// Contacts created elsewhere while parts were still to come: they go after the last one.
	QList<QSharedPointer<FriendCore>> mCreatedWhileFilling;
	// Contacts removed while parts were still to come: their rows in those parts are dropped.
	QList<quintptr> mRemovedWhileFilling;
	QTimer mFillTimer;
	DECLARE_ABSTRACT_OBJECT
};
