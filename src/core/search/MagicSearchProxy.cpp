/*
 * Filters, sorts and pages the rows of a shared MagicSearchList for the views. Rows pass from that
 * list through an inner SortFilterList, which decides what is shown and in what order, and then
 * through the LimitProxy paging of MagicSearchProxy. Search flags and limits live in the list, so
 * proxies joined by setParentProxy share them, while the filter type, the hide list and the hidden
 * party belong to one proxy's inner list. Changing the list builds a new inner list and carries
 * these three over. Changes reported by the list arrive through queued connections, those that
 * alter filtering ending in a refresh of the inner list.
 */
#include "MagicSearchProxy.hpp"

#include <algorithm>

#include "MagicSearchList.hpp"
#include "app/App.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"

namespace {

bool has(int filterType, MagicSearchProxy::FilteringTypes bit) {
	return (filterType & int(bit)) != 0;
}

} // namespace

// A source that is no MagicSearchList leaves mContacts null; rowAt then finds nothing and the
// filter rejects every row.
MagicSearchProxy::SortFilterList::SortFilterList(QAbstractItemModel *list)
    : SortFilterProxy(list, Qt::AscendingOrder), mContacts(qobject_cast<MagicSearchList *>(list)) {
}

QString MagicSearchProxy::SortFilterList::partyOf(const QString &address) {
	QString text = address.trimmed();
	// The URI's bracket is the last: a quoted display name may hold brackets of its own.
	const auto open = text.lastIndexOf(u'<');
	if (open != -1) {
		// Without a closing bracket, mid() gets -1 and keeps everything after the opening one.
		const auto close = text.indexOf(u'>', open);
		text = text.mid(open + 1, close == -1 ? -1 : close - open - 1).trimmed();
	}
	if (text.startsWith(QStringLiteral("sips:"), Qt::CaseInsensitive)) text.remove(0, 5);
	else if (text.startsWith(QStringLiteral("sip:"), Qt::CaseInsensitive)) text.remove(0, 4);
	for (qsizetype i = 0; i < text.size(); ++i)
		if (text.at(i) == u';' || text.at(i) == u'?') {
			text.truncate(i);
			break;
		}
	// Only what follows the last @ is lower-cased, since the user part of a SIP URI is
	// case-sensitive. Text without an @ is returned with its case unchanged.
	const auto at = text.lastIndexOf(u'@');
	return at == -1 ? text : text.left(at + 1) + text.mid(at + 1).toLower();
}

void MagicSearchProxy::SortFilterList::refresh() {
	invalidate();
}

// The source model is compared too, because it is set to null when this list is retired while
// mContacts may still point to a living list.
const MagicSearchList::Row *MagicSearchProxy::SortFilterList::rowAt(int sourceRow) const {
	return mContacts && sourceModel() == mContacts ? mContacts->rowAt(sourceRow) : nullptr;
}

QVariant MagicSearchProxy::SortFilterList::data(const QModelIndex &index, int role) const {
	// The cores of the rows a view is about to ask for, made in one hand-over: the rows shown after this one.
	if (role == Qt::DisplayRole && index.isValid() && mContacts && sourceModel() == mContacts) {
		const int sourceRow = mapToSource(index).row();
		// Only the row asked for is tested, so a view scrolling down starts a new batch when it
		// reaches a row without a core, not at every row.
		if (sourceRow >= 0 && !mContacts->hasCore(sourceRow)) {
			QList<int> rows;
			// The batch follows the sorted order shown, not the source order, and stops at the end
			// of the list: asked for row 10, it takes rows 10 to 25 of 100, but 10 to 19 of 20.
			for (int row = index.row(); row < std::min(rowCount(), index.row() + CoresAhead); ++row)
				rows.append(mapToSource(this->index(row, 0)).row());
			mContacts->makeCores(rows);
		}
	}
	return SortFilterProxy::data(index, role);
}

bool MagicSearchProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	using F = FilteringTypes;
	if (mFilterType == int(F::None)) return false;
	const MagicSearchList::Row *contact = rowAt(sourceRow);
	if (!contact || !contact->isContact()) return false;
	bool accepted = false;
	// Favorites narrows the choice: a row without a star is rejected whatever other bits are set.
	// The remaining bits widen it, one match being enough.
	if (has(mFilterType, F::Favorites)) {
		accepted = contact->isStarred();
		if (!accepted) return false;
	}
	if (has(mFilterType, F::Ldap)) accepted = contact->isLdap();
	if (!accepted && has(mFilterType, F::CardDAV)) accepted = contact->isCardDAV();
	// App and Other divide the rows that are not LDAP by whether they are stored. An LDAP row,
	// even a stored one, gets in by neither of them.
	if (!accepted && has(mFilterType, F::App)) accepted = contact->isStored() && !contact->isLdap();
	if (!accepted && has(mFilterType, F::Other)) accepted = !contact->isStored() && !contact->isLdap();
	if (!accepted) return false;
	// The addresses are made from the row's texts: only read when something hides by them.
	if (!hideListProxy && hiddenParty.isEmpty()) return true;
	const QStringList addresses = contact->allAddresses();
	// The other proxy answers -1 for a contact its own filter leaves out, so only contacts in its
	// filtered list are hidden here. One shared address is enough.
	if (hideListProxy)
		for (const auto &address : addresses)
			if (hideListProxy->findFriendIndexByAddress(address) != -1) return false;
	// all_of is true for an empty list, hence the check that keeps contacts without addresses. A
	// contact that can also be reached at another party stays.
	if (!hiddenParty.isEmpty() && !addresses.isEmpty() &&
	    std::all_of(addresses.begin(), addresses.end(),
	                [this](const QString &address) { return partyOf(address) == hiddenParty; }))
		return false;
	return true;
}

bool MagicSearchProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	const MagicSearchList::Row *l = rowAt(left.row());
	const MagicSearchList::Row *r = rowAt(right.row());
	// A strict order: rows without a contact go last, among themselves equal.
	const bool lContact = l && l->isContact();
	const bool rContact = r && r->isContact();
	// With two rows lacking a contact this is false both ways round, which the sort reads as
	// equal.
	if (!lContact || !rContact) return lContact && !rContact;
	// A row without its core compares what was read with the results, without a copy.
	if (!l->core && !r->core) return MagicSearchList::Row::readBefore(*l, *r);
	return l->orderKey() < r->orderKey();
}

MagicSearchProxy::MagicSearchProxy(QObject *parent) : LimitProxy(parent) {
	// Comes first, as the connections below need mList to point to a list.
	setList(MagicSearchList::create());
	connect(this, &MagicSearchProxy::forceUpdate, this, &MagicSearchProxy::search, Qt::DirectConnection);
	if (auto app = App::instance()) connect(app, &App::currentDateChanged, this, &MagicSearchProxy::forceUpdate);
	connect(mList.get(), &MagicSearchList::resultsProcessed, this, &MagicSearchProxy::resultsProcessed);
	// The rows a view of this proxy shows first.
	connect(this, &LimitProxy::initialDisplayItemsChanged, this,
	        [this]() { mList->wantFirstCores(getInitialDisplayItems()); });
}

MagicSearchProxy::~MagicSearchProxy() {
	// The inner list stops listening to the shared one before the shared one can outlive it.
	if (auto inner = innerList()) inner->setSourceModel(nullptr);
	setSourceModel(nullptr);
	mList.reset();
}

// SortFilterList has no Q_OBJECT macro, so qobject_cast can't be used on it. Null when no inner
// list is set.
MagicSearchProxy::SortFilterList *MagicSearchProxy::sortFilterList() const {
	return dynamic_cast<SortFilterList *>(sourceModel());
}

// Moves this proxy to another list. The previous inner list is fetched before setSourceModels
// replaces it, because its settings are still to be copied.
void MagicSearchProxy::setList(QSharedPointer<MagicSearchList> list) {
	if (!list || list == mList) return;
	if (mList) mList->disconnect(this);
	SortFilterList *previous = sortFilterList();
	mList = std::move(list);
	connect(mList.get(), &MagicSearchList::sourceFlagsChanged, this, &MagicSearchProxy::sourceFlagsChanged,
	        Qt::QueuedConnection);
	connect(mList.get(), &MagicSearchList::aggregationFlagChanged, this, &MagicSearchProxy::aggregationFlagChanged,
	        Qt::QueuedConnection);
	connect(
	    mList.get(), &MagicSearchList::friendCreated, this,
	    [this](int index, FriendGui *data) {
		    auto inner = sortFilterList();
		    if (!inner) return;
		    // The refresh comes before the mapping, so that the new contact has its place in the
		    // sorted rows. The row sent is -1 when the filter leaves the contact out.
		    inner->refresh();
		    auto *contact = data ? data->getCore() : nullptr;
		    if (contact && !contact->isLdap() && !contact->isCardDAV())
			    emit localFriendCreated(inner->mapFromSource(mList->index(index, 0)).row());
	    },
	    Qt::QueuedConnection);
	connect(mList.get(), &MagicSearchList::initialized, this, &MagicSearchProxy::initialized, Qt::QueuedConnection);

	auto *inner = new SortFilterList(mList.get());
	if (previous) {
		watchHideList(inner, previous->hideListProxy);
		inner->hiddenParty = previous->hiddenParty;
	}
	// With the inner list as context, the connection ends when that list is deleted, so the
	// captured pointer is never used after it.
	connect(
	    mList.get(), &MagicSearchList::friendStarredChanged, inner,
	    [this, inner]() {
		    if (has(inner->getFilterType(), FilteringTypes::Favorites)) inner->refresh();
	    },
	    Qt::QueuedConnection);
	setSourceModels(inner); // carries the filter type over
	// The previous one watched the previous list for this proxy alone.
	if (previous) {
		previous->setSourceModel(nullptr);
		previous->deleteLater();
	}
}

// Drops the connections to the former hide list first, otherwise its changes would go on filtering
// this list again.
void MagicSearchProxy::watchHideList(SortFilterList *inner, MagicSearchProxy *hideList) {
	for (const auto &c : std::as_const(mHideListConnections))
		disconnect(c);
	mHideListConnections.clear();
	inner->hideListProxy = hideList;
	if (!hideList) return;
	mHideListConnections << connect(hideList, &LimitProxy::countChanged, inner, &SortFilterList::invalidateFilter);
	mHideListConnections << connect(hideList, &QAbstractItemModel::modelReset, inner,
	                                &SortFilterList::invalidateFilter);
}

void MagicSearchProxy::onSourceRowsInserted() {
	if (mList && mList->isAppendingResults()) return;
	LimitProxy::onSourceRowsInserted();
}

// Runs the search with this proxy's own text but with the flags and limit of the shared list.
void MagicSearchProxy::search() {
	if (mList)
		emit mList->lSearch(mSearchText, mList->getSourceFlags(), mList->getAggregationFlag(), mList->getMaxResults());
}

void MagicSearchProxy::setSearchText(const QString &text) {
	if (text == mSearchText) return;
	mSearchText = text;
	mList->setSearch(text);
}

int MagicSearchProxy::getSourceFlags() const {
	return mList->getSourceFlags();
}
// Acts on the shared list: proxies joined by setParentProxy all see the new flags. The same holds
// for the limit, showMe and aggregation setters below.
void MagicSearchProxy::setSourceFlags(int flags) {
	mList->setSourceFlags(flags);
}
int MagicSearchProxy::getMaxResults() const {
	return mList->getMaxResults();
}
void MagicSearchProxy::setMaxResults(int maxResults) {
	mList->setMaxResults(maxResults);
}
bool MagicSearchProxy::getShowMe() const {
	return mList->getShowMe();
}
void MagicSearchProxy::setShowMe(bool showMe) {
	mList->setShowMe(showMe);
}
KestrovaEnums::MagicSearchAggregation MagicSearchProxy::getAggregationFlag() const {
	return mList->getAggregationFlag();
}
void MagicSearchProxy::setAggregationFlag(KestrovaEnums::MagicSearchAggregation flag) {
	mList->setAggregationFlag(flag);
}

MagicSearchProxy *MagicSearchProxy::getHideListProxy() const {
	auto inner = sortFilterList();
	return inner ? inner->hideListProxy.data() : nullptr;
}

void MagicSearchProxy::setHideListProxy(MagicSearchProxy *proxy) {
	auto inner = sortFilterList();
	if (!inner || inner->hideListProxy == proxy) return;
	watchHideList(inner, proxy);
	inner->refresh();
	emit hideListProxyChanged();
}

void MagicSearchProxy::setHiddenParty(const QString &address) {
	if (address == mHiddenParty) return;
	mHiddenParty = address;
	if (auto inner = sortFilterList()) {
		// The getter returns the address as it was given, while the filter compares the reduced
		// form. A blank address turns the filter off.
		inner->hiddenParty = address.trimmed().isEmpty() ? QString() : SortFilterList::partyOf(address);
		inner->refresh();
	}
	emit hiddenPartyChanged();
}

// Takes the list the parent holds at this moment. Null is ignored, so this call can't return the
// proxy to a list of its own.
void MagicSearchProxy::setParentProxy(MagicSearchProxy *proxy) {
	if (!proxy || !proxy->mList) return;
	mParentProxy = proxy;
	setList(proxy->mList);
	// The new list hasn't been told yet how many rows this proxy shows first.
	mList->wantFirstCores(getInitialDisplayItems());
	emit parentProxyChanged();
}

int MagicSearchProxy::findFriendIndexByAddress(const QString &address) const {
	auto inner = sortFilterList();
	if (!mList || !inner) return -1;
	const int row = mList->findFriendIndexByAddress(address);
	if (row < 0) return -1;
	return inner->mapFromSource(mList->index(row, 0)).row();
}

// Makes a new FriendGui, without a parent, at each call that finds a contact.
FriendGui *MagicSearchProxy::findFriendByAddress(const QString &address) const {
	auto contact = mList ? mList->findFriendByAddress(address) : nullptr;
	return contact ? new FriendGui(contact) : nullptr;
}

// Asks the list first, as a contact it doesn't hold needs no paging. With 20 rows shown, a step of
// 20 and the contact at row 34, the limit becomes 54. A contact filtered out gives row -1 and
// leaves the limit alone.
int MagicSearchProxy::loadUntil(const QString &address) {
	if (!mList || mList->findFriendIndexByAddress(address) < 0) return -1;
	const int row = findFriendIndexByAddress(address);
	if (!(getMaxDisplayItems() > row)) setMaxDisplayItems(row + getDisplayItemsStep());
	return row;
}
