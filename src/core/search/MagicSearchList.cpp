#include "MagicSearchList.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>
#include <QCoreApplication>
#include <QJSEngine>
#include <QSemaphore>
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
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(MagicSearchList)

ContactOrderKey ContactOrderKey::of(const FriendCore &contact) {
	return {contact.getIsStored() || contact.isLdap() || contact.isCardDAV(), contact.getSortName()};
}

bool ContactOrderKey::namesBefore(QStringView a, QStringView b) {
	// UTF-16 units in the order of their code points: surrogates (U+10000 on) after U+E000 to U+FFFF.
	const auto rank = [](char16_t u) { return u < 0xD800 ? u : u < 0xE000 ? u + 0x2000 : u - 0x800; };
	const qsizetype n = std::min(a.size(), b.size());
	for (qsizetype i = 0; i < n; ++i) {
		const char16_t x = a[i].unicode(), y = b[i].unicode();
		if (x != y) return rank(x) < rank(y);
	}
	return a.size() < b.size();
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
	// Its place among the results.
	size_t at = 0;
};

// keepNames: the full names kept for cores made at once; rows read only the sort name, and thousands of
// names held meanwhile would be let go of below the rows' own texts.
std::vector<Seed> seedsFromResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                                   bool showMe,
                                   const FriendCore::RowContext &context,
                                   bool keepNames) {
	qInfo().noquote() << logLine(QStringLiteral("Search result received"));
	std::vector<Seed> seeds;
	auto core = CoreModel::sdkCore();
	if (!core) return seeds;
	seeds.reserve(results.size());
	const auto own = showMe ? nullptr : ownAddress(core);
	const auto &ldapFriends = context.ldapList;
	const auto seed = [&seeds, &context, keepNames](std::shared_ptr<kestrova::Friend> contact, bool stored,
	                                                int sourceFlags) {
		constexpr int ldapSource = int(KestrovaEnums::MagicSearchSource::LdapServers);
		constexpr int cardDavSource = int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
		// As the row reads isLdap and isCardDAV.
		const auto list = contact->getFriendList();
		const bool known = stored || (list && list == context.ldapList) || (sourceFlags & (ldapSource | cardDavSource));
		QString name = DisplayName::clean(FriendModel::fullNameOf(contact));
		auto order = ContactOrderKey::of(known, name);
		if (!keepNames) name = QString();
		seeds.push_back({std::move(contact), stored, sourceFlags, std::move(name), std::move(order), 0});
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

// The core of a row made before (SDK thread): its name read again, the row's sort name held once while the
// name is still the one the row was made of.
QSharedPointer<FriendCore> coreOfRow(const std::shared_ptr<kestrova::Friend> &contact,
                                     bool stored,
                                     int sourceFlags,
                                     const FriendCore::RowContext &context) {
	const QString name = DisplayName::clean(FriendModel::fullNameOf(contact));
	return FriendCore::createLazy(contact, stored, sourceFlags, context, name, FriendCore::sortNameOf(name));
}

QSharedPointer<FriendCore> coreOf(const Seed &seed, const FriendCore::RowContext &context) {
	return FriendCore::createLazy(seed.contact, seed.stored, seed.sourceFlags, context, seed.fullName,
	                              seed.order.name);
}

// What a row reads of its contact, as its core would read it (FriendCore::readContact).
MagicSearchList::Row rowOfSeed(Seed &seed, const FriendCore::RowContext &context) {
	MagicSearchList::Row row;
	const auto &contact = seed.contact;
	const auto defaultAddress = contact->getAddress();
	const auto addresses = contact->getAddresses();
	QStringList uris;
	QString defaultText;
	uris.reserve(qsizetype(addresses.size()));
	for (const auto &address : addresses) {
		QString uri = ToolModel::addressText(address);
		if (address == defaultAddress) defaultText = uri;
		uris.append(std::move(uri));
	}
	if (defaultAddress && defaultText.isNull()) defaultText = ToolModel::addressText(defaultAddress);
	const auto numbers = contact->getPhoneNumbersWithLabel();
	QStringList texts;
	texts.reserve(qsizetype(numbers.size()));
	for (const auto &number : numbers)
		texts.append(Utils::fromSdkString(number->getPhoneNumber()));
	row.setTexts(FriendCore::allAddressTexts(uris, texts), defaultText, seed.order.name);
	row.starred = contact->getStarred();
	const auto list = contact->getFriendList();
	row.ldap = (list && list == context.ldapList) ||
	           (seed.sourceFlags & int(KestrovaEnums::MagicSearchSource::LdapServers));
	row.cardDav = seed.sourceFlags & int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
	row.stored = seed.stored;
	row.sourceFlags = quint16(seed.sourceFlags);
	row.contact = std::move(seed.contact);
	return row;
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
	connect(this, &MagicSearchList::lSearch, this, &MagicSearchList::onSearchAsked, Qt::DirectConnection);
}

MagicSearchList::~MagicSearchList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	disconnectRows();
	dropFill();
	// Attached views and proxies see the rows go before they do.
	beginResetModel();
	releaseContacts(std::exchange(mRows, {}));
	endResetModel();
	releaseContacts(std::exchange(mRetired, {}));
	mCoreModelConnection.reset();
	mModelConnection.reset();
	if (mSearchModel) emit mSearchModel->removeListener(); // on its own thread
	mSearchModel.reset();
}

void MagicSearchList::setSelf(QSharedPointer<MagicSearchList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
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
	// The listener is registered where the search answers, before the model crosses to this thread; so is the link
	// to it, and the search asked meanwhile starts there at once.
	mCoreModelConnection->postToModelAndBack(
	    [weak = me.toWeakRef(), early = mEarly, requests = mRequests, showMe = mShowMe,
	     firstCores = mFirstCores](CoreModel *model) -> std::shared_ptr<MagicSearchModel> {
		    auto core = model->getCore();
		    auto list = weak.toStrongRef();
		    if (!core || !list) return nullptr;
		    auto search = core->createMagicSearch();
		    search->setLimitedSearch(false);
		    auto searchModel = Utils::makeQObject_ptr<MagicSearchModel>(search);
		    searchModel->setSelf(searchModel);
		    auto connection = ModelConnection::create(list, searchModel);
		    // Lives with the list, as those made there do.
		    Thread::moveToUiThread(connection.get());
		    listenToResults(connection, requests, showMe, firstCores);
		    std::optional<Ask> ask;
		    {
			    std::lock_guard lock(early->mutex);
			    early->connection = connection;
			    ask = std::exchange(early->ask, std::nullopt);
		    }
		    if (ask) startSearch(connection, requests, *ask);
		    return searchModel;
	    },
	    [](MagicSearchList *list, const std::shared_ptr<MagicSearchModel> &searchModel) {
		    if (searchModel) list->onModelReady(searchModel);
	    });
}

void MagicSearchList::onModelReady(const std::shared_ptr<MagicSearchModel> &model) {
	{
		std::lock_guard lock(mEarly->mutex);
		mModelConnection = std::exchange(mEarly->connection, {});
	}
	if (!mModelConnection) return;
	mSearchModel = model;
	qDebug().noquote() << log().arg(QStringLiteral("Initialized"));
	emit initialized();
}

void MagicSearchList::onSearchAsked(const QString &filter,
                                    int sourceFlags,
                                    KestrovaEnums::MagicSearchAggregation aggregation,
                                    int maxResults) {
	// The rows go at once; the results come back from the SDK thread. They are let go of once the results are
	// in: each posts the deletion of its model to the SDK thread, whose every contact made meanwhile would look
	// through those posts as it moves to this thread. The search goes with its number: its results are made and
	// shown only while no newer search was asked.
	clearRows();
	mRetireTimer.stop();
	Ask ask{++mRequests->asked, filter, sourceFlags, aggregation, maxResults};
	auto connection = mModelConnection;
	if (!connection) {
		std::lock_guard lock(mEarly->mutex);
		connection = mEarly->connection;
		// The model is still to be made: the latest search asked starts with it.
		if (!connection) {
			mEarly->ask = std::move(ask);
			return;
		}
	}
	startSearch(connection, mRequests, ask);
}

void MagicSearchList::startSearch(const QSharedPointer<ModelConnection> &connection,
                                  const std::shared_ptr<Requests> &requests,
                                  const Ask &ask) {
	connection->postToModel([requests, ask](MagicSearchModel *searchModel) {
		requests->started = ask.request;
		searchModel->search(ask.filter, ask.sourceFlags, ask.aggregation, ask.maxResults);
	});
}

void MagicSearchList::listenToResults(const QSharedPointer<ModelConnection> &connection,
                                      std::shared_ptr<Requests> requests,
                                      std::shared_ptr<std::atomic<bool>> showMe,
                                      std::shared_ptr<std::atomic<int>> firstCores) {
	// Inside the results' emission on the SDK thread: the rows are put in the views' order, so that the proxies'
	// own sorts find them in order and the later parts go after them, and each part is posted once made. The
	// first part is made there, each next one in a turn of the SDK thread of its own: the cores of the first rows
	// shown, asked for from the UI thread meanwhile, are made between two parts, not after thousands of rows.
	connection->listenToModel(
	    &MagicSearchModel::searchResultsReceived,
	    [weak = connection.toWeakRef(), requests = std::move(requests), showMe = std::move(showMe),
	     firstCores = std::move(firstCores)](const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
		    const quint64 request = requests->started;
		    const quint64 set = ++requests->sets;
		    auto first = std::make_shared<bool>(true);
		    makeRowsByTurns(
		        results, showMe->load(), FillPart,
		        [weak, requests, request, set, first](Rows part, bool last, qsizetype total) {
			        // A newer search waits behind these results: no more of them is made.
			        if (requests->asked.load() != request) return false;
			        auto connection = weak.toStrongRef();
			        if (!connection) return false;
			        return connection->postToCore([set, request, part = std::move(part),
			                                       isFirst = std::exchange(*first, false), last,
			                                       total](MagicSearchList *list) mutable {
				        list->installRowsPart(set, request, std::move(part), isFirst, last, total);
			        });
		        },
		        firstCores->load());
	    });
}

QList<QSharedPointer<FriendCore>>
MagicSearchList::contactsFromResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results, bool showMe) {
	const auto context = FriendCore::RowContext::read();
	QList<QSharedPointer<FriendCore>> contacts;
	for (const auto &seed : seedsFromResults(results, showMe, context, true))
		contacts.append(coreOf(seed, context));
	return contacts;
}

namespace {

// The rows of one result set, in the views' order, made a part at a time.
struct RowMaker {
	FriendCore::RowContext context;
	std::vector<Seed> seeds;
	// The seeds before it are in their place.
	size_t sortedTo = 0;
	size_t next = 0;
	size_t step = 1;
	qsizetype firstCores = 0;
	MagicSearchList::PartHandler hand;

	// The row's core, as the UI thread would have it made (MagicSearchList::makeCores).
	void withCore(MagicSearchList::Row &row) const {
		if (row.contact) row.core = coreOfRow(row.contact, row.stored, row.sourceFlags, context);
	}
	// ContactOrderKey, equal ones as they came: one order, whichever sort puts them in it.
	static bool before(const Seed &a, const Seed &b) {
		if (a.order < b.order) return true;
		return !(b.order < a.order) && a.at < b.at;
	}
	// The first part's seeds in their place alone: its rows need not wait for thousands to be sorted.
	void sortFirst() {
		for (size_t i = 0; i < seeds.size(); ++i)
			seeds[i].at = i;
		sortedTo = std::min(seeds.size(), step);
		std::partial_sort(seeds.begin(), seeds.begin() + qsizetype(sortedTo), seeds.end(), before);
	}

	// Hands the next part; false once all are handed or the handler stopped.
	bool handNext() {
		if (next >= sortedTo && sortedTo < seeds.size()) {
			std::sort(seeds.begin() + qsizetype(sortedTo), seeds.end(), before);
			sortedTo = seeds.size();
		}
		const size_t end = std::min(seeds.size(), next + step);
		const bool first = next == 0;
		MagicSearchList::Rows part;
		part.reserve(qsizetype(end - next));
		for (; next < end; ++next) {
			part.append(rowOfSeed(seeds[next], context));
			if (first && part.size() <= firstCores) withCore(part.last());
		}
		return hand(std::move(part), next >= seeds.size(), qsizetype(seeds.size())) && next < seeds.size();
	}
};

std::shared_ptr<RowMaker> rowMaker(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                                   bool showMe,
                                   qsizetype partSize,
                                   MagicSearchList::PartHandler hand) {
	auto maker = std::make_shared<RowMaker>();
	maker->context = FriendCore::RowContext::read();
	maker->seeds = seedsFromResults(results, showMe, maker->context, false);
	maker->step = size_t(std::max<qsizetype>(1, partSize));
	maker->sortFirst();
	maker->hand = std::move(hand);
	return maker;
}

void handRowsLater(std::shared_ptr<RowMaker> maker) {
	Thread::postToSdk([maker = std::move(maker)]() mutable {
		if (maker->handNext()) handRowsLater(std::move(maker));
	});
}

} // namespace

void MagicSearchList::makeRows(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                               bool showMe,
                               qsizetype partSize,
                               const PartHandler &hand) {
	auto maker = rowMaker(results, showMe, partSize, hand);
	while (maker->handNext()) {
	}
}

void MagicSearchList::makeRowsByTurns(const std::list<std::shared_ptr<kestrova::SearchResult>> &results,
                                      bool showMe,
                                      qsizetype partSize,
                                      PartHandler hand,
                                      int firstCores) {
	auto maker = rowMaker(results, showMe, partSize, std::move(hand));
	maker->firstCores = std::clamp(firstCores, 0, MostFirstCores);
	if (maker->handNext()) handRowsLater(std::move(maker));
}

void MagicSearchList::wantFirstCores(int count) {
	const int wanted = std::clamp(count, 0, MostFirstCores);
	if (wanted > mFirstCores->load()) mFirstCores->store(wanted);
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

MagicSearchList::Row MagicSearchList::Row::of(QSharedPointer<FriendCore> core) {
	Row row;
	if (!core) return row;
	// The core is read while it is there: its addresses and its name are not held twice.
	row.stored = core->getIsStored();
	row.starred = core->getStarred();
	row.ldap = core->isLdap();
	row.cardDav = core->isCardDAV();
	row.core = std::move(core);
	return row;
}

QByteArrayView MagicSearchList::Texts::view() const {
	if (!mBlock) return {};
	qint32 size = 0;
	std::memcpy(&size, mBlock, sizeof size);
	return QByteArrayView(mBlock + sizeof size, size);
}

void MagicSearchList::Texts::assign(QByteArrayView bytes) {
	delete[] mBlock;
	mBlock = nullptr;
	if (bytes.isEmpty()) return;
	// The row's offsets are 32 bits: no row's texts come near.
	const auto size = qint32(std::min<qsizetype>(bytes.size(), std::numeric_limits<qint32>::max()));
	mBlock = new char[sizeof size + size_t(size)];
	std::memcpy(mBlock, &size, sizeof size);
	std::memcpy(mBlock + sizeof size, bytes.data(), size_t(size));
}

void MagicSearchList::Row::setTexts(const QStringList &addresses, const QString &defaultText, const QString &sortName) {
	QByteArray texts;
	defaultAt = -1;
	defaultLength = 0;
	for (const auto &text : addresses) {
		const QByteArray utf8 = text.toUtf8();
		if (defaultAt < 0 && !defaultText.isNull() && text == defaultText) {
			defaultAt = qint32(texts.size());
			defaultLength = qint32(utf8.size());
		}
		texts.append(utf8);
		texts.append('\0');
	}
	listedEnd = qint32(texts.size());
	if (defaultAt < 0 && !defaultText.isNull()) {
		const QByteArray utf8 = defaultText.toUtf8();
		defaultAt = listedEnd;
		defaultLength = qint32(utf8.size());
		texts.append(utf8);
	}
	sortAt = qint32(texts.size());
	texts.append(sortName.toUtf8());
	// Made a text at a time: the block the row keeps has no room left over.
	this->texts.assign(texts);
}

QString MagicSearchList::Row::getDefaultAddress() const {
	if (core) return core->getDefaultAddress();
	if (defaultAt < 0) return {};
	return QString::fromUtf8(texts.view().sliced(defaultAt, defaultLength));
}

bool MagicSearchList::Row::isDefaultAddress(const QString &address) const {
	if (core) return core->getDefaultAddress() == address;
	if (defaultAt < 0) return address.isEmpty();
	return QAnyStringView::equal(QUtf8StringView(texts.view().sliced(defaultAt, defaultLength)), address);
}

namespace {
// Each text of a row's addresses until one answers true.
template <class Visit>
void visitTexts(QByteArrayView texts, Visit visit) {
	for (qsizetype from = 0; from < texts.size();) {
		qsizetype end = texts.indexOf('\0', from);
		if (end < 0) end = texts.size();
		if (visit(QUtf8StringView(texts.sliced(from, end - from)))) return;
		from = end + 1;
	}
}
} // namespace

QStringList MagicSearchList::Row::allAddresses() const {
	QStringList addresses;
	if (!core) {
		visitTexts(texts.view().first(listedEnd), [&addresses](QUtf8StringView text) {
			addresses.append(text.toString());
			return false;
		});
		return addresses;
	}
	for (const auto &entry : core->getAllAddresses())
		addresses.append(entry.toMap().value(QStringLiteral("address")).toString());
	return addresses;
}

bool MagicSearchList::Row::holdsAddress(const QString &address) const {
	if (core) return allAddresses().contains(address);
	bool held = false;
	visitTexts(texts.view().first(listedEnd),
	           [&](QUtf8StringView text) { return held = QAnyStringView::equal(text, address); });
	return held;
}

MagicSearchList::Rows MagicSearchList::rowsOf(const QList<QSharedPointer<FriendCore>> &contacts) {
	Rows rows;
	rows.reserve(contacts.size());
	for (const auto &contact : contacts)
		if (contact) rows.append(Row::of(contact));
	return rows;
}

FriendCore *MagicSearchList::contactAt(int row) const {
	if (row < 0 || row >= mRows.size()) return nullptr;
	if (!mRows.at(row).core) makeCores({row});
	return mRows.at(row).core.get();
}

void MagicSearchList::makeCores(const QList<int> &rows) const {
	struct Wanted {
		int row;
		std::shared_ptr<kestrova::Friend> contact;
		bool stored;
		int sourceFlags;
	};
	std::vector<Wanted> wanted;
	for (int row : rows) {
		if (row < 0 || row >= mRows.size()) continue;
		const Row &entry = mRows.at(row);
		if (entry.core || !entry.contact) continue;
		if (std::any_of(wanted.begin(), wanted.end(), [row](const Wanted &w) { return w.row == row; })) continue;
		wanted.push_back({row, entry.contact, entry.stored, entry.sourceFlags});
	}
	if (wanted.empty()) return;
	// SDK thread. What it writes lives on the heap: after a wait given up, it is written for no one.
	struct Made {
		std::vector<Wanted> wanted;
		QList<QSharedPointer<FriendCore>> cores;
		// Read with them: shown with the row's first frame, not a turn later.
		std::vector<std::pair<KestrovaEnums::Presence, QString>> presences;
		QSemaphore done;
	};
	auto made = std::make_shared<Made>();
	made->wanted = std::move(wanted);
	const auto make = [](Made &m) {
		const auto context = FriendCore::RowContext::read();
		m.cores.reserve(qsizetype(m.wanted.size()));
		m.presences.reserve(m.wanted.size());
		for (const auto &w : m.wanted) {
			m.presences.emplace_back(FriendModel::getPresence(w.contact), FriendModel::getPresenceNote(w.contact));
			m.cores.append(coreOfRow(w.contact, w.stored, w.sourceFlags, context));
		}
	};
	if (Thread::isSdkThread()) {
		make(*made);
	} else {
		// The contacts are read where they live; nothing else reaches these rows meanwhile. Bounded: an SDK thread
		// that no longer turns (the program ending) leaves the rows as they are.
		constexpr int WaitMs = 5000;
		auto coreModel = CoreModel::instance();
		const bool posted = coreModel && Thread::postToSdk(coreModel.get(), [made, make]() {
			make(*made);
			KV_TSAN_RELEASE(&made->done);
			made->done.release();
		});
		if (!posted) return;
		if (!made->done.tryAcquire(1, WaitMs)) {
			qWarning().noquote() << log().arg(QStringLiteral("no contact core made: the SDK thread did not answer"));
			return;
		}
		KV_TSAN_ACQUIRE(&made->done);
	}
	bool starChanged = false;
	for (size_t i = 0; i < made->wanted.size() && qsizetype(i) < made->cores.size(); ++i) {
		Row &entry = mRows[made->wanted[i].row];
		entry.core = made->cores.at(qsizetype(i));
		if (!entry.core) continue;
		entry.core->setRowOwner(const_cast<MagicSearchList *>(this));
		const auto &[presence, note] = made->presences.at(i);
		entry.core->setPresence(presence, note);
		// Starred or not through another core since the row was read: the favourites read it again.
		starChanged = starChanged || entry.core->getStarred() != entry.starred;
	}
	if (starChanged) emit const_cast<MagicSearchList *>(this)->friendStarredChanged();
}

void MagicSearchList::leaveRows(const Rows &rows, const MagicSearchList *owner) {
	for (const auto &row : rows)
		if (row.core && row.core->getRowOwner() == owner) row.core->setRowOwner(nullptr);
}

void MagicSearchList::disconnectRows() {
	leaveRows(mRows, this);
}

void MagicSearchList::clearRows() {
	dropFill();
	disconnectRows();
	beginResetModel();
	retire(std::exchange(mRows, {}));
	endResetModel();
}

void MagicSearchList::retire(Rows rows) {
	mRetired.append(std::move(rows));
	// Also those a search held back.
	if (!mRetired.isEmpty() && !mRetireTimer.isActive()) mRetireTimer.start();
}

void MagicSearchList::releaseSomeRetired() {
	// A row without a core is a few strings; one with a core lets go of a QObject and its links.
	constexpr int Budget = 512;
	constexpr int CoreCost = 8;
	qsizetype count = 0;
	for (int spent = 0; count < mRetired.size() && spent < Budget; ++count)
		spent += mRetired.at(count).core ? CoreCost : 1;
	releaseContacts(mRetired.first(count));
	mRetired.remove(0, count);
	if (mRetired.isEmpty()) mRetireTimer.stop();
}

void MagicSearchList::releaseContacts(Rows rows) {
	std::vector<std::shared_ptr<kestrova::Friend>> contacts;
	contacts.reserve(size_t(rows.size()));
	for (auto &row : rows)
		if (row.contact) contacts.push_back(std::move(row.contact));
	rows.clear();
	// The last holder of a contact made for a search result (an address, a number) lets it go where it lives.
	if (!contacts.empty()) Thread::postToSdk([contacts = std::move(contacts)]() mutable { contacts.clear(); });
}

void MagicSearchList::setResults(const QList<QSharedPointer<FriendCore>> &contacts) {
	dropFill();
	replaceRows(rowsOf(contacts));
}

void MagicSearchList::replaceRows(Rows rows) {
	disconnectRows();
	qDebug().noquote() << log().arg(QStringLiteral("SetResults: %1").arg(rows.size()));
	beginResetModel();
	retire(std::exchange(mRows, std::move(rows)));
	endResetModel();
	for (const auto &row : std::as_const(mRows))
		connectItem(row.core.get());
}

void MagicSearchList::installResults(const QList<QSharedPointer<FriendCore>> &contacts) {
	installRows(rowsOf(contacts));
}

void MagicSearchList::installRows(Rows rows) {
	dropFill();
	if (rows.size() <= FillPart) {
		replaceRows(std::move(rows));
		emit resultsProcessed();
		return;
	}
	// The rest is known to come from the first part's reset on.
	mFill = std::move(rows);
	mFillAt = FillPart;
	mFilling = true;
	const quint64 drops = mFillDrops;
	replaceRows(mFill.first(FillPart));
	if (drops != mFillDrops) return;
	// The rows replaced are let go of once these are all in: the turns are theirs till then.
	mRetireTimer.stop();
	mFillTimer.start();
}

void MagicSearchList::installPart(quint64 set, quint64 request, const QList<QSharedPointer<FriendCore>> &part,
                                  bool first, bool last) {
	installRowsPart(set, request, rowsOf(part), first, last);
}

void MagicSearchList::installRowsPart(quint64 set, quint64 request, Rows part, bool first, bool last,
                                      qsizetype total) {
	// Asked before the last search: never shown, whatever is in.
	if (request != mRequests->asked.load()) {
		releaseContacts(std::move(part));
		return;
	}
	if (first) {
		dropFill();
		if (last) {
			replaceRows(std::move(part));
			emit resultsProcessed();
			return;
		}
		// Known to be coming from the reset on.
		mFilling = true;
		mFillSet = set;
		mFillPending = true;
		const quint64 drops = mFillDrops;
		const qsizetype inFirst = part.size();
		replaceRows(std::move(part));
		if (drops != mFillDrops) return;
		// Room for all of them at once: grown a part at a time, thousands of rows would be copied again and again.
		// Those still to come are held a part or two at a time (they come as fast as they go in).
		mRows.reserve(std::max(total, inFirst));
		// The rows replaced are let go of once these are all in: the turns are theirs till then.
		mRetireTimer.stop();
		return;
	}
	if (!mFilling || !mFillPending || set != mFillSet) {
		releaseContacts(std::move(part));
		return;
	}
	// Made after the contact went: its row does not come in.
	if (!mRemovedWhileFilling.isEmpty()) {
		Rows gone;
		for (qsizetype i = part.size() - 1; i >= 0; --i)
			if (mRemovedWhileFilling.contains(part.at(i).sdkKey())) gone.append(part.takeAt(i));
		releaseContacts(std::move(gone));
	}
	// What went in already is let go of.
	if (mFillAt >= mFill.size()) {
		mFill = std::move(part);
		mFillAt = 0;
	} else {
		mFill.append(std::move(part));
	}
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
	beginInsertRows(QModelIndex(), int(mRows.size()), int(mRows.size() + count - 1));
	for (qsizetype i = mFillAt; i < mFillAt + count; ++i) {
		connectItem(mFill.at(i).core.get());
		mRows.append(std::move(mFill[i]));
	}
	mFillAt += count;
	endInsertRows();
	mAppendingFill = false;
	// Dropped meanwhile (a new search from a handler of these rows): nothing to announce.
	if (drops != mFillDrops || mFillAt < mFill.size()) return;
	mFill = Rows();
	mFillAt = 0;
	if (mFillPending) mFillTimer.stop();
	else completeFill();
}

void MagicSearchList::completeFill() {
	auto created = std::exchange(mCreatedWhileFilling, {});
	dropFill();
	// Grown a part at a time: the room left over would be held as long as the rows.
	mRows.squeeze();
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
	// The rows appended were moved out; those still waiting hold their contacts.
	releaseContacts(std::exchange(mFill, {}));
	mFillAt = 0;
	mFilling = false;
	mFillSet = 0;
	mFillPending = false;
	mCreatedWhileFilling.clear();
	mRemovedWhileFilling.clear();
	++mFillDrops;
}

void MagicSearchList::add(QSharedPointer<FriendCore> contact) {
	if (!contact) return;
	connectItem(contact.get());
	beginInsertRows(QModelIndex(), int(mRows.size()), int(mRows.size()));
	mRows.append(Row::of(std::move(contact)));
	endInsertRows();
}

void MagicSearchList::add(QSharedPointer<QObject> item) {
	if (!item) return;
	if (auto contact = qSharedPointerObjectCast<FriendCore>(item)) {
		add(std::move(contact));
		return;
	}
	// Anything else stands for no contact: shown as nothing, sorted last.
	beginInsertRows(QModelIndex(), int(mRows.size()), int(mRows.size()));
	mRows.append(Row());
	endInsertRows();
}

void MagicSearchList::add(QList<QSharedPointer<QObject>> items) {
	for (auto &item : items)
		add(std::move(item));
}

void MagicSearchList::prepend(QSharedPointer<QObject> item) {
	auto contact = qSharedPointerObjectCast<FriendCore>(std::move(item));
	if (!contact) return;
	connectItem(contact.get());
	beginInsertRows(QModelIndex(), 0, 0);
	mRows.prepend(Row::of(std::move(contact)));
	endInsertRows();
}

void MagicSearchList::prepend(QList<QSharedPointer<QObject>> items) {
	for (qsizetype i = items.size() - 1; i >= 0; --i)
		prepend(items[i]);
}

int MagicSearchList::rowOf(const QObject *core) const {
	if (!core) return -1;
	for (int row = 0; row < mRows.size(); ++row)
		if (mRows.at(row).core.get() == core) return row;
	return -1;
}

bool MagicSearchList::remove(QObject *itemToRemove) {
	const int row = rowOf(itemToRemove);
	return row >= 0 && removeRows(row, 1);
}

bool MagicSearchList::remove(QSharedPointer<QObject> item) {
	return remove(item.get());
}

void MagicSearchList::connectItem(FriendCore *contact) {
	if (contact) contact->setRowOwner(this);
}

bool MagicSearchList::removeRows(int row, int count, const QModelIndex &parent) {
	if (parent.isValid() || row < 0 || count < 0 || row + count > mRows.size()) return false;
	if (count == 0) return true;
	beginRemoveRows(parent, row, row + count - 1);
	Rows gone = mRows.mid(row, count);
	mRows.remove(row, count);
	endRemoveRows();
	leaveRows(gone, this);
	releaseContacts(std::move(gone));
	return true;
}

void MagicSearchList::clearData() {
	dropFill();
	disconnectRows();
	beginResetModel();
	releaseContacts(std::exchange(mRows, {}));
	endResetModel();
}

void MagicSearchList::resetData() {
	clearData();
}

void MagicSearchList::resetData(QList<QSharedPointer<QObject>> items) {
	dropFill();
	disconnectRows();
	Rows rows;
	rows.reserve(items.size());
	for (auto &item : items)
		if (auto contact = qSharedPointerObjectCast<FriendCore>(std::move(item))) rows.append(Row::of(contact));
	beginResetModel();
	releaseContacts(std::exchange(mRows, std::move(rows)));
	endResetModel();
	for (const auto &row : std::as_const(mRows))
		connectItem(row.core.get());
}

void MagicSearchList::onRowStarredChanged(FriendCore *) {
	emit friendStarredChanged();
}

// A renamed contact (rare, one at a time): the sorting proxies place its row again.
void MagicSearchList::onRowNameChanged(FriendCore *row) {
	for (qsizetype i = 0; i < mRows.size(); ++i)
		if (mRows.at(i).core.get() == row) {
			const QModelIndex changed = index(int(i), 0);
			emit dataChanged(changed, changed);
			return;
		}
}

void MagicSearchList::onFriendRemoved(quintptr contactKey) {
	if (!contactKey) return;
	for (qsizetype i = mFill.size() - 1; i >= mFillAt; --i)
		if (mFill.at(i).sdkKey() == contactKey) releaseContacts({mFill.takeAt(i)});
	mCreatedWhileFilling.removeIf([contactKey](const auto &contact) { return contact->getSdkFriendKey() == contactKey; });
	// The parts still to come from the SDK thread may be made after it went.
	if (mFillPending) mRemovedWhileFilling.append(contactKey);
	for (int row = int(mRows.size()) - 1; row >= 0; --row)
		if (mRows.at(row).sdkKey() == contactKey) removeRows(row, 1);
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
	for (const auto &row : std::as_const(mRows)) {
		if (!address.isEmpty() && row.isDefaultAddress(address)) return;
		if (key && row.sdkKey() == key) return;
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
	for (int row = 0; row < mRows.size(); ++row) {
		const Row &entry = mRows.at(row);
		if (entry.holdsAddress(address)) return row;
	}
	return -1;
}

QVariant MagicSearchList::data(const QModelIndex &index, int role) const {
	if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= mRows.size()) return {};
	if (!mRows.at(index.row()).isContact()) return {};
	if (role == IsStoredRole) return mRows.at(index.row()).isKnown();
	if (role != Qt::DisplayRole) return {};
	auto contact = getAt<FriendCore>(index.row());
	if (!contact) return {};
	return QVariant::fromValue(new FriendGui(contact));
}

QHash<int, QByteArray> MagicSearchList::roleNames() const {
	return {{Qt::DisplayRole, "$modelData"}, {IsStoredRole, "isStored"}};
}
