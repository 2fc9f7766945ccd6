#pragma once

#include <QPointer>
#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "core/search/MagicSearchList.hpp"
#include "tool/KestrovaEnums.hpp"

class FriendCore;
class FriendGui;

// What a contact list of the views binds to: one part of a contact search (favourites, contacts, suggestions),
// known contacts first, each group by name. Without a parent it runs its own search; with one it shows a part of
// the parent's, so several lists share one search. UI thread.
class MagicSearchProxy : public LimitProxy {
	Q_OBJECT
	Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
	Q_PROPERTY(QString searchText READ getSearchText WRITE setSearchText NOTIFY searchTextChanged)
	Q_PROPERTY(int sourceFlags READ getSourceFlags WRITE setSourceFlags NOTIFY sourceFlagsChanged)
	Q_PROPERTY(int maxResults READ getMaxResults WRITE setMaxResults NOTIFY maxResultsChanged)
	Q_PROPERTY(bool showMe READ getShowMe WRITE setShowMe NOTIFY showMeChanged)
	Q_PROPERTY(KestrovaEnums::MagicSearchAggregation aggregationFlag READ getAggregationFlag WRITE setAggregationFlag
	               NOTIFY aggregationFlagChanged)
	Q_PROPERTY(MagicSearchProxy *parentProxy READ getParentProxy WRITE setParentProxy NOTIFY parentProxyChanged)
	Q_PROPERTY(MagicSearchProxy *hideListProxy READ getHideListProxy WRITE setHideListProxy NOTIFY hideListProxyChanged)
	// A contact reached at this address's party alone is left out (the party a call being transferred is with).
	Q_PROPERTY(QString hiddenParty READ getHiddenParty WRITE setHiddenParty NOTIFY hiddenPartyChanged)
public:
	enum class FilteringTypes { None = 0, Favorites = 1, App = 2, Ldap = 4, CardDAV = 8, Other = 16 };
	Q_ENUM(FilteringTypes)

	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

		// Filters and sorts again, reading every row afresh.
		void refresh();

		QPointer<MagicSearchProxy> hideListProxy;
		// As partyOf gives it; empty: none.
		QString hiddenParty;
		// The party an address names: user, host in any case, port; no scheme, display name, parameters or headers.
		static QString partyOf(const QString &address);

		// A view's row: the cores of the next rows are made with its own.
		QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
		static constexpr int CoresAhead = 16;

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		// Known contacts (stored, LDAP, CardDAV) first, then by lower-cased name; a row without a contact last.
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

	private:
		const MagicSearchList::Row *rowAt(int sourceRow) const;
		QPointer<MagicSearchList> mContacts;
	};

	explicit MagicSearchProxy(QObject *parent = nullptr);
	~MagicSearchProxy() override;

	QString getSearchText() const {
		return mSearchText;
	}
	void setSearchText(const QString &text);
	int getSourceFlags() const;
	void setSourceFlags(int flags);
	int getMaxResults() const;
	void setMaxResults(int maxResults);
	bool getShowMe() const;
	void setShowMe(bool showMe);
	KestrovaEnums::MagicSearchAggregation getAggregationFlag() const;
	void setAggregationFlag(KestrovaEnums::MagicSearchAggregation flag);
	MagicSearchProxy *getParentProxy() const {
		return mParentProxy;
	}
	MagicSearchProxy *getHideListProxy() const;
	void setHideListProxy(MagicSearchProxy *proxy);
	QString getHiddenParty() const {
		return mHiddenParty;
	}
	void setHiddenParty(const QString &address);
	QSharedPointer<MagicSearchList> getList() const {
		return mList;
	}

	Q_INVOKABLE void setParentProxy(MagicSearchProxy *proxy);
	// The row in this proxy's filtered list of the first contact owning the address; -1 when it is filtered out.
	Q_INVOKABLE int findFriendIndexByAddress(const QString &address) const;
	// That contact, filtered out or not; null when none.
	Q_INVOKABLE FriendGui *findFriendByAddress(const QString &address) const;
	// Shows at least up to that contact's row and answers the row.
	Q_INVOKABLE int loadUntil(const QString &address);

signals:
	void searchTextChanged();
	void sourceFlagsChanged(int sourceFlags);
	void aggregationFlagChanged(KestrovaEnums::MagicSearchAggregation aggregationFlag);
	void maxResultsChanged(int maxResults);
	void showMeChanged(bool showMe);
	void forceUpdate();
	void localFriendCreated(int index);
	void parentProxyChanged();
	void hideListProxyChanged();
	void hiddenPartyChanged();
	void initialized();
	void resultsProcessed();

protected:
	// The search's own rows arriving after the first ones widen no page: they go after every row shown.
	void onSourceRowsInserted() override;

private:
	void setList(QSharedPointer<MagicSearchList> list);
	void search();
	SortFilterList *sortFilterList() const;
	void watchHideList(SortFilterList *inner, MagicSearchProxy *hideList);

	QPointer<MagicSearchProxy> mParentProxy;
	QString mSearchText;
	QString mHiddenParty;
	QSharedPointer<MagicSearchList> mList;
	QList<QMetaObject::Connection> mHideListConnections;
};
