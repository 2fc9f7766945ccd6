#include "MagicSearchList.hpp"

#include <algorithm>
#include <vector>
#include <QCoreApplication>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>
#include <kestrova/magic_search.hh>

#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/search/MagicSearchModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(MagicSearchList)

ContactOrderKey ContactOrderKey::of(const FriendCore &contact) {
	return {contact.getIsStored() || contact.isLdap() || contact.isCardDAV(), contact.getSortName()};
}

namespace {

// The log prefix of the list, for the steps that run on the SDK thread without it.
QString logLine(const QString &text) {
	return QStringLiteral("[MagicSearchList]: %1").arg(text);
}

// SDK thread: the default account's identity, or null.
std::shared_ptr<const kestrova::Address> ownAddress(const std::shared_ptr<kestrova::Core> &core) {
	auto account = core ? core->getDefaultAccount() : nullptr;
	auto params = account ? account->getParams() : nullptr;
	return params ? params->getIdentityAddress() : nullptr;
}

bool isOwn(const std::shared_ptr<const kestrova::Address> &own,
           const std::shared_ptr<const kestrova::Address> &address) {
	if (!own || !address || !own->weakEqual(address)) return false;
	qWarning().noquote() << logLine(QStringLiteral("do not show my own address in this contact list"));
	return true;
}

// A contact for an address alone: named after the address's display name, else its user part. The name parts
// go on a card of the new contact, so that the core reads them as they are.
std::shared_ptr<kestrova::Friend> friendForAddress(const std::shared_ptr<kestrova::Core> &core,
                                                   const std::shared_ptr<const kestrova::Address> &address) {
	auto contact = core->createFriend();
	contact->setAddress(address);
	const QString display = Utils::fromSdkString(address->getDisplayName());
	const QStringList parts = display.split(QLatin1Char(' '), Qt::SkipEmptyParts);
	QString given, family;
	if (display.isEmpty()) given = Utils::fromSdkString(address->getUsername());
	else if (parts.isEmpty()) given = display;
	else {
		given = parts.first();
		family = parts.mid(1).join(QLatin1Char(' '));
	}
	contact->createVcard(Utils::toSdkString(family.isEmpty() ? given : given + QLatin1Char(' ') + family));
	contact->getVcard()->setGivenName(Utils::toSdkString(given));
	contact->getVcard()->setFamilyName(Utils::toSdkString(family));
	return contact;
}

std::shared_ptr<kestrova::Friend> friendForNumber(const std::shared_ptr<kestrova::Core> &core,
                                                  const std::string &number) {
	auto contact = core->createFriend();
	contact->addPhoneNumber(number);
	contact->createVcard(number);
	contact->getVcard()->setGivenName(number);
	return contact;
}

// A result as the row it becomes: its contact (made for an address or a number alone), how it is made, and its
// place among the rows, read as the row will read it.
struct Seed {
	std::shared_ptr<kestrova::Friend> contact;
	bool stored = false;
	int sourceFlags = 0;
	QString fullName;
	ContactOrderKey order;
};

std::vector<Seed> seedsFromResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                                   bool showMe,
                                   const FriendCore::RowContext &context) {
	qInfo().noquote() << logLine(QStringLiteral("Search result received"));
	std::vector<Seed> seeds;
	auto core = CoreModel::sdkCore();
	if (!core) return seeds;
	seeds.reserve(results.size());
	const auto own = showMe ? nullptr : ownAddress(core);
	const auto &ldapFriends = context.ldapList;
	const auto seed = [&seeds, &context](std::shared_ptr<kestrova::Friend> contact, bool stored, int sourceFlags) {
		constexpr int ldapSource = int(KestrovaEnums::MagicSearchSource::LdapServers);
		constexpr int cardDavSource = int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
		// As the row reads isLdap and isCardDAV.
		const auto list = contact->getFriendList();
		const bool known = stored || (list && list == context.ldapList) || (sourceFlags & (ldapSource | cardDavSource));
		QString name = DisplayName::clean(FriendModel::fullNameOf(contact));
		auto order = ContactOrderKey::of(known, name);
		seeds.push_back({std::move(contact), stored, sourceFlags, std::move(name), std::move(order)});
	};
	for (const auto &result : results) {
		if (!result) continue;
		if (auto f = result->getFriend()) {
			auto address = f->getAddress();
			if (isOwn(own, address)) continue;
			const bool stored = !(ldapFriends && address && ldapFriends->findFriendByAddress(address) == f);
			seed(std::move(f), stored, result->getSourceFlags());
		} else if (auto address = result->getAddress()) {
			if (isOwn(own, address)) continue;
			seed(friendForAddress(core, address), false, result->getSourceFlags());
		} else if (!result->getPhoneNumber().empty()) {
			seed(friendForNumber(core, result->getPhoneNumber()), false, result->getSourceFlags());
		}
	}
	return seeds;
}

QSharedPointer<FriendCore> rowOf(const Seed &seed, const FriendCore::RowContext &context) {
	return FriendCore::createLazy(seed.contact, seed.stored, seed.sourceFlags, context, seed.fullName,
	                              seed.order.name);
}

} // namespace

QSharedPointer<MagicSearchList> MagicSearchList::create() {
	QSharedPointer<MagicSearchList> list(new MagicSearchList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

MagicSearchList::MagicSearchList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mRetireTimer.setInterval(0);
	connect(&mRetireTimer, &QTimer::timeout, this, &MagicSearchList::releaseSomeRetired);
	mFillTimer.setInterval(0);
	connect(&mFillTimer, &QTimer::timeout, this, &MagicSearchList::appendFillPart);
}

MagicSearchList::~MagicSearchList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	disconnectRows();
	mCoreModelConnection.reset();
	mModelConnection.reset();
	if (mSearchModel) emit mSearchModel->removeListener(); // on its own thread
	mSearchModel.reset();
}

void MagicSearchList::setSelf(QSharedPointer<MagicSearchList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mSelf = me;
	mCoreModelConnection = SafeConnection<MagicSearchList, CoreModel>::create(me, coreModel);
	mCoreModelConnection->relayToCore(
	    &CoreModel::friendCreated,
	    [](CoreModel *, const std::shared_ptr<kestrova::Friend> &f) { return FriendCore::create(f, true, 0); },
	    [](MagicSearchList *list, const QSharedPointer<FriendCore> &contact) { list->onFriendCreated(contact); });
	// Once for all the rows: a lazy row has no model to hear it, and thousands of rows make no connection each.
	mCoreModelConnection->relayToCore(
	    &CoreModel::friendRemoved,
	    [](CoreModel *, const std::shared_ptr<kestrova::Friend> &f) { return quintptr(f.get()); },
	    [](MagicSearchList *list, quintptr key) { list->onFriendRemoved(key); });
	// The listener is registered where the search answers, before the model crosses to this thread.
	mCoreModelConnection->postToModelAndBack(
	    [](CoreModel *model) -> std::shared_ptr<MagicSearchModel> {
		    auto core = model->getCore();
		    if (!core) return nullptr;
		    auto search = core->createMagicSearch();
		    search->setLimitedSearch(false);
		    auto searchModel = Utils::makeQObject_ptr<MagicSearchModel>(search);
		    searchModel->setSelf(searchModel);
		    return searchModel;
	    },
	    [](MagicSearchList *list, const std::shared_ptr<MagicSearchModel> &searchModel) {
		    if (searchModel) list->onModelReady(searchModel);
	    });
}

void MagicSearchList::onModelReady(const std::shared_ptr<MagicSearchModel> &model) {
	auto me = mSelf.toStrongRef();
	if (!me) return;
	mSearchModel = model;
	mModelConnection = SafeConnection<MagicSearchList, MagicSearchModel>::create(me, model);
	// The rows go at once; the results come back from the SDK thread. They are let go of once the results are
	// in: each posts the deletion of its model to the SDK thread, whose every contact made meanwhile would
	// look through those posts as it moves to this thread. The search goes with its number: its results are
	// made and shown only while no newer search was asked.
	mModelConnection->listenToCore(&MagicSearchList::lSearch,
	                               [this](const QString &filter, int sourceFlags,
	                                      KestrovaEnums::MagicSearchAggregation aggregation, int maxResults) {
		                               clearRows();
		                               mRetireTimer.stop();
		                               const quint64 request = ++mRequests->asked;
		                               mModelConnection->postToModel([requests = mRequests, request, filter,
		                                                              sourceFlags, aggregation,
		                                                              maxResults](MagicSearchModel *searchModel) {
			                               requests->started = request;
			                               searchModel->search(filter, sourceFlags, aggregation, maxResults);
		                               });
	                               });
	// Inside the results' emission on the SDK thread: the rows are made there in the views' order, so that the
	// proxies' own sorts find them in order and the later parts go after them, and each part is posted once
	// made.
	mModelConnection->listenToModel(
	    &MagicSearchModel::searchResultsReceived,
	    [weak = mModelConnection.toWeakRef(), requests = mRequests,
	     showMe = mShowMe](const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
		    const quint64 request = requests->started;
		    const quint64 set = ++requests->sets;
		    bool first = true;
		    makeRows(results, showMe->load(), FillPart, [&](QList<QSharedPointer<FriendCore>> part, bool last) {
			    // A newer search waits behind these results: no more of them is made.
			    if (requests->asked.load() != request) return false;
			    auto connection = weak.toStrongRef();
			    if (!connection) return false;
			    return connection->postToCore(
			        [set, request, part = std::move(part), isFirst = std::exchange(first, false),
			         last](MagicSearchList *list) { list->installPart(set, request, part, isFirst, last); });
		    });
	    });
	qDebug().noquote() << log().arg(QStringLiteral("Initialized"));
	emit initialized();
}

QList<QSharedPointer<FriendCore>>
MagicSearchList::contactsFromResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results, bool showMe) {
	const auto context = FriendCore::RowContext::read();
	QList<QSharedPointer<FriendCore>> contacts;
	for (const auto &seed : seedsFromResults(results, showMe, context))
		contacts.append(rowOf(seed, context));
	return contacts;
}

void MagicSearchList::makeRows(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                               bool showMe,
                               qsizetype partSize,
                               const PartHandler &hand) {
	const auto context = FriendCore::RowContext::read();
	auto seeds = seedsFromResults(results, showMe, context);
	std::stable_sort(seeds.begin(), seeds.end(), [](const Seed &a, const Seed &b) { return a.order < b.order; });
	const size_t step = size_t(std::max<qsizetype>(1, partSize));
	size_t next = 0;
	do {
		const size_t end = std::min(seeds.size(), next + step);
		QList<QSharedPointer<FriendCore>> part;
		part.reserve(qsizetype(end - next));
		for (; next < end; ++next)
			part.append(rowOf(seeds[next], context));
		if (!hand(std::move(part), next >= seeds.size())) return;
	} while (next < seeds.size());
}

void MagicSearchList::setSourceFlags(int flags) {
	if (mSourceFlags == flags) return;
	mSourceFlags = flags;
	emit sourceFlagsChanged(flags);
}

void MagicSearchList::setAggregationFlag(KestrovaEnums::MagicSearchAggregation flag) {
	if (mAggregationFlag == flag) return;
	mAggregationFlag = flag;
	emit aggregationFlagChanged(flag);
}

void MagicSearchList::setMaxResults(int maxResults) {
	if (mMaxResults == maxResults) return;
	mMaxResults = maxResults;
	emit maxResultsChanged(maxResults);
}

void MagicSearchList::setShowMe(bool showMe) {
	if (mShowMe->load() == showMe) return;
	mShowMe->store(showMe);
	emit showMeChanged(showMe);
}

void MagicSearchList::setSearch(const QString &text) {
	mSearchText = text;
	if (text.isEmpty()) {
		clearRows();
		return;
	}
	emit lSearch(text, mSourceFlags, mAggregationFlag, mMaxResults);
}

FriendCore *MagicSearchList::contactAt(int row) const {
	return row >= 0 && row < mList.size() ? qobject_cast<FriendCore *>(mList.at(row).get()) : nullptr;
}

void MagicSearchList::disconnectRows() {
	for (const auto &item : std::as_const(mList))
		if (auto *contact = qobject_cast<FriendCore *>(item.get()); contact && contact->getRowOwner() == this)
			contact->setRowOwner(nullptr);
}

void MagicSearchList::clearRows() {
	dropFill();
	disconnectRows();
	beginResetModel();
	retire(std::exchange(mList, {}));
	endResetModel();
}

void MagicSearchList::retire(QList<QSharedPointer<QObject>> rows) {
	mRetired.append(std::move(rows));
	// Also those a search held back.
	if (!mRetired.isEmpty() && !mRetireTimer.isActive()) mRetireTimer.start();
}

void MagicSearchList::releaseSomeRetired() {
	constexpr qsizetype PerTurn = 64;
	mRetired.remove(0, std::min(PerTurn, mRetired.size()));
	if (mRetired.isEmpty()) mRetireTimer.stop();
}

void MagicSearchList::setResults(const QList<QSharedPointer<FriendCore>> &contacts) {
	dropFill();
	replaceRows(contacts);
}

void MagicSearchList::replaceRows(const QList<QSharedPointer<FriendCore>> &contacts) {
	disconnectRows();
	qDebug().noquote() << log().arg(QStringLiteral("SetResults: %1").arg(contacts.size()));
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(contacts.size());
	for (const auto &contact : contacts)
		rows.append(contact);
	beginResetModel();
	retire(std::exchange(mList, std::move(rows)));
	endResetModel();
	for (const auto &contact : contacts)
		connectItem(contact.get());
}

void MagicSearchList::installResults(QList<QSharedPointer<FriendCore>> contacts) {
	dropFill();
	if (contacts.size() <= FillPart) {
		replaceRows(contacts);
		emit resultsProcessed();
		return;
	}
	// The rest is known to come from the first part's reset on.
	mFill = std::move(contacts);
	mFillAt = FillPart;
	mFilling = true;
	const quint64 drops = mFillDrops;
	replaceRows(mFill.first(FillPart));
	if (drops != mFillDrops) return;
	// The rows replaced are let go of once these are all in: the turns are theirs till then.
	mRetireTimer.stop();
	mFillTimer.start();
}

void MagicSearchList::installPart(quint64 set, quint64 request, QList<QSharedPointer<FriendCore>> part, bool first,
                                  bool last) {
	// Asked before the last search: never shown, whatever is in.
	if (request != mRequests->asked.load()) return;
	if (first) {
		dropFill();
		if (last) {
			replaceRows(part);
			emit resultsProcessed();
			return;
		}
		// Known to be coming from the reset on.
		mFilling = true;
		mFillSet = set;
		mFillPending = true;
		const quint64 drops = mFillDrops;
		replaceRows(part);
		// The rows replaced are let go of once these are all in: the turns are theirs till then.
		if (drops == mFillDrops) mRetireTimer.stop();
		return;
	}
	if (!mFilling || !mFillPending || set != mFillSet) return;
	mFill.append(std::move(part));
	mFillPending = !last;
	if (!mFillTimer.isActive()) mFillTimer.start();
}

void MagicSearchList::appendFillPart() {
	if (mFillAt >= mFill.size()) {
		// Waits for the next part; or all are in.
		if (mFillPending) mFillTimer.stop();
		else if (mFilling) completeFill();
		else dropFill();
		return;
	}
	const qsizetype count = std::min(FillPart, mFill.size() - mFillAt);
	const quint64 drops = mFillDrops;
	mAppendingFill = true;
	beginInsertRows(QModelIndex(), int(mList.size()), int(mList.size() + count - 1));
	for (qsizetype i = mFillAt; i < mFillAt + count; ++i) {
		connectItem(mFill.at(i).get());
		mList.append(mFill.at(i));
	}
	mFillAt += count;
	endInsertRows();
	mAppendingFill = false;
	// Dropped meanwhile (a new search from a handler of these rows): nothing to announce.
	if (drops != mFillDrops || mFillAt < mFill.size()) return;
	if (mFillPending) mFillTimer.stop();
	else completeFill();
}

void MagicSearchList::completeFill() {
	auto created = std::exchange(mCreatedWhileFilling, {});
	dropFill();
	if (!mRetired.isEmpty()) mRetireTimer.start();
	emit resultsProcessed();
	for (const auto &contact : std::as_const(created))
		placeCreated(contact);
}

void MagicSearchList::finishFill() {
	const quint64 drops = mFillDrops;
	while (drops == mFillDrops && mFillAt < mFill.size())
		appendFillPart();
}

void MagicSearchList::dropFill() {
	mFillTimer.stop();
	mFill.clear();
	mFillAt = 0;
	mFilling = false;
	mFillSet = 0;
	mFillPending = false;
	mCreatedWhileFilling.clear();
	++mFillDrops;
}

void MagicSearchList::add(QSharedPointer<FriendCore> contact) {
	if (!contact) return;
	connectItem(contact.get());
	ListProxy::add(QSharedPointer<QObject>(std::move(contact)));
}

void MagicSearchList::connectItem(FriendCore *contact) {
	if (contact) contact->setRowOwner(this);
}

bool MagicSearchList::removeRows(int row, int count, const QModelIndex &parent) {
	for (int i = row; row >= 0 && count > 0 && i < row + count && i < mList.size(); ++i)
		if (auto *contact = qobject_cast<FriendCore *>(mList.at(i).get()); contact && contact->getRowOwner() == this)
			contact->setRowOwner(nullptr);
	return ListProxy::removeRows(row, count, parent);
}

void MagicSearchList::clearData() {
	dropFill();
	disconnectRows();
	ListProxy::clearData();
}

void MagicSearchList::resetData() {
	dropFill();
	disconnectRows();
	ListProxy::resetData();
}

void MagicSearchList::resetData(QList<QSharedPointer<QObject>> items) {
	dropFill();
	disconnectRows();
	ListProxy::resetData(std::move(items));
}

void MagicSearchList::onRowStarredChanged(FriendCore *) {
	emit friendStarredChanged();
}

void MagicSearchList::onFriendRemoved(quintptr contactKey) {
	if (!contactKey) return;
	for (qsizetype i = mFill.size() - 1; i >= mFillAt; --i)
		if (mFill.at(i)->getSdkFriendKey() == contactKey) mFill.removeAt(i);
	mCreatedWhileFilling.removeIf([contactKey](const auto &contact) { return contact->getSdkFriendKey() == contactKey; });
	QList<QObject *> gone;
	for (const auto &item : std::as_const(mList))
		if (auto *contact = qobject_cast<FriendCore *>(item.get()); contact && contact->getSdkFriendKey() == contactKey)
			gone.append(contact);
	for (auto *contact : std::as_const(gone)) {
		static_cast<FriendCore *>(contact)->setRowOwner(nullptr);
		remove(contact);
	}
}

void MagicSearchList::onFriendCreated(const QSharedPointer<FriendCore> &contact) {
	if (!contact) return;
	// After every row of the search, as it would come with all of them in.
	finishFill();
	if (mFillPending) {
		mCreatedWhileFilling.append(contact);
		return;
	}
	placeCreated(contact);
}

void MagicSearchList::placeCreated(const QSharedPointer<FriendCore> &contact) {
	const QString address = contact->getDefaultAddress();
	const quintptr key = contact->getSdkFriendKey();
	for (const auto &item : std::as_const(mList)) {
		auto *row = qobject_cast<FriendCore *>(item.get());
		if (!row) continue;
		if (!row->getDefaultAddress().isEmpty() && row->getDefaultAddress() == address) return;
		if (key && row->getSdkFriendKey() == key) return;
	}
	add(contact);
	// The proxies read it and no view may ever take it: the list keeps it, not the script engine.
	auto *gui = new FriendGui(contact);
	gui->setParent(this);
	emit friendCreated(getCount() - 1, gui);
}

QSharedPointer<FriendCore> MagicSearchList::findFriendByAddress(const QString &address) const {
	const int row = findFriendIndexByAddress(address);
	return row < 0 ? nullptr : getAt<FriendCore>(row);
}

int MagicSearchList::findFriendIndexByAddress(const QString &address) const {
	for (int row = 0; row < mList.size(); ++row) {
		auto contact = qSharedPointerObjectCast<FriendCore>(mList.at(row));
		if (!contact) continue;
		for (const auto &entry : contact->getAllAddresses())
			if (entry.toMap().value(QStringLiteral("address")).toString() == address) return row;
	}
	return -1;
}

QVariant MagicSearchList::data(const QModelIndex &index, int role) const {
	if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= mList.size()) return {};
	auto contact = qSharedPointerObjectCast<FriendCore>(mList.at(index.row()));
	if (!contact) return {};
	if (role == Qt::DisplayRole) return QVariant::fromValue(new FriendGui(contact));
	if (role == IsStoredRole) return contact->getIsStored() || contact->isLdap() || contact->isCardDAV();
	return {};
}

QHash<int, QByteArray> MagicSearchList::roleNames() const {
	return {{Qt::DisplayRole, "$modelData"}, {IsStoredRole, "isStored"}};
}
