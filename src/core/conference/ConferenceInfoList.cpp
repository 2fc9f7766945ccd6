/*
 * Keeps the default account's meetings as rows for the views, with one null row that stands for
 * the current date. Whatever may change the content raises lUpdate; requestReload then has load
 * build fresh records on the SDK thread, and setRows swaps them in on the UI thread. Requests made
 * while a load runs merge into a single one after it. mStarts holds the start and local day of the
 * listed records, and has to change together with the rows, since the searches for today's
 * meetings read it first. A list has to come from create: setSelf makes the bridge a load needs.
 */
#include "ConferenceInfoList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/core.hh>
#include <kestrova/participant.hh>

#include "ConferenceInfoGui.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoList)

namespace {

const QString ClassName = QStringLiteral("ConferenceInfoList");

// Null without an account or its params; build then takes no meeting at all.
std::shared_ptr<const kestrova::Address> identityOf(const std::shared_ptr<kestrova::Account> &account) {
	auto params = account ? account->getParams() : nullptr;
	return params ? params->getIdentityAddress() : nullptr;
}

QDate today() {
	return Utils::getCurrentDateTime().date();
}

} // namespace

QSharedPointer<ConferenceInfoList> ConferenceInfoList::create() {
	QSharedPointer<ConferenceInfoList> list(new ConferenceInfoList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	// Needs the shared pointer, so it can't be part of the constructor.
	list->setSelf(list);
	return list;
}

ConferenceInfoList::ConferenceInfoList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	// The proxies hear of rows through queued connections.
	qRegisterMetaType<QSharedPointer<ConferenceInfoCore>>();
	// The shared pointers decide when the list dies; the QML engine must not collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	if (auto app = App::instance()) connect(app, &App::currentDateChanged, this, &ConferenceInfoList::onDateChanged);
}

ConferenceInfoList::~ConferenceInfoList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// A step still on its way is dropped by the bridge.
	mCoreModelConnection.reset();
	mCurrentAccount.reset();
}

void ConferenceInfoList::setSelf(QSharedPointer<ConferenceInfoList> me) {
	auto coreModel = CoreModel::instance();
	// Without a CoreModel nothing is connected: the list stays empty and lUpdate has no effect.
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<ConferenceInfoList, CoreModel>::create(me, coreModel);
	// Connected before reloadForCore below, whose lUpdate would otherwise reach nobody.
	connect(this, &ConferenceInfoList::lUpdate, this, &ConferenceInfoList::requestReload);
	// Meetings scheduled here or received, whichever account they concern: the SDK says which are the default
	// account's, so every one costs a reload. The request is raised on the UI thread.
	mCoreModelConnection->relayToCore(
	    &CoreModel::conferenceInfoReceived,
	    [](CoreModel *, const std::shared_ptr<kestrova::Core> &,
	       const std::shared_ptr<const kestrova::ConferenceInfo> &info) {
		    const QString subject = info ? Utils::fromSdkString(info->getSubject()) : QString();
		    qInfo().noquote() << QStringLiteral("[%1]: %2").arg(ClassName, QStringLiteral("conference info received")) +
		                             QLatin1Char(' ') + subject;
		    // The UI step ignores this value; it needs only to know that a report came.
		    return true;
	    },
	    [](ConferenceInfoList *list, bool) { emit list->lUpdate(); });
	// Each report of the default account gives a core of the list's own, even for the same account again.
	mCoreModelConnection->relayToCore(
	    &CoreModel::defaultAccountChanged,
	    [](CoreModel *, const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Account> &account) {
		    // A null account is passed on too, so that the list lets go of the former one.
		    return account ? AccountCore::create(account) : QSharedPointer<AccountCore>();
	    },
	    [](ConferenceInfoList *list, const QSharedPointer<AccountCore> &account) {
		    list->followAccount(account);
		    emit list->lUpdate();
	    });
	reloadForCore();
}

void ConferenceInfoList::reloadForCore() {
	if (!mCoreModelConnection) return;
	mCoreModelConnection->postToModelAndBack(
	    [](CoreModel *model) {
		    auto core = model->getCore();
		    auto account = core ? core->getDefaultAccount() : nullptr;
		    return account ? AccountCore::create(account) : QSharedPointer<AccountCore>();
	    },
	    [](ConferenceInfoList *list, const QSharedPointer<AccountCore> &account) { list->followAccount(account); });
	// Posted after the account fetch: the load runs after it.
	emit lUpdate();
}

void ConferenceInfoList::followAccount(const QSharedPointer<AccountCore> &account) {
	// The former account may live on elsewhere; still connected, it would keep causing reloads.
	if (mCurrentAccount) disconnect(mCurrentAccount.get(), nullptr, this, nullptr);
	mCurrentAccount = account;
	if (!account) return;
	connect(account.get(), &AccountCore::registrationStateChanged, this, [this]() { emit lUpdate(); });
	connect(account.get(), &AccountCore::conferenceInformationUpdated, this, [this]() { emit lUpdate(); });
}

// Runs one load at a time. The flag only remembers that something was asked: three requests during
// a load give one more load, not three.
void ConferenceInfoList::requestReload() {
	if (mIsUpdating) {
		mReloadPending = true;
		return;
	}
	if (!mCoreModelConnection) return;
	setIsUpdating(true);
	// A refused post never reaches setRows, so the flag is lowered here; left raised, it would
	// make later requests wait for good.
	if (!mCoreModelConnection->postToModelAndBack(&ConferenceInfoList::load, &ConferenceInfoList::setRows))
		setIsUpdating(false);
}

ConferenceInfoList::Loaded ConferenceInfoList::load(CoreModel *model) {
	Thread::checkSdkThread(ClassName);
	Loaded loaded;
	auto core = model->getCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	loaded.connected = account && account->getState() == kestrova::RegistrationState::Ok;
	// Not registered: the empty result makes setRows clear the list.
	if (!loaded.connected) return loaded;
	const auto infos = account->getConferenceInformationList();
	if (infos.empty()) return loaded;
	const auto me = identityOf(account);
	loaded.rows.reserve(qsizetype(infos.size()) + 1);
	loaded.starts.reserve(qsizetype(infos.size()) + 1);
	// The null row comes first, and only when the account has meetings. Rows and starts stay
	// parallel, which setRows relies on: of three meetings A, B and C where B does not concern the
	// account, the rows are null, A, C and the starts are empty, A's, C's.
	loaded.rows.append(nullptr);
	loaded.starts.append(Start());
	for (const auto &info : infos)
		if (auto row = build(info, me)) {
			loaded.rows.append(row);
			// Read from the SDK's meeting, not from the row: the record belongs to the UI thread.
			loaded.starts.append(readStart(*info));
		}
	return loaded;
}

QSharedPointer<ConferenceInfoCore> ConferenceInfoList::build(const std::shared_ptr<kestrova::ConferenceInfo> &info) {
	auto core = CoreModel::sdkCore();
	return build(info, identityOf(core ? core->getDefaultAccount() : nullptr));
}

// Gives a record only when the address is the meeting's organizer or one of its participants, null
// otherwise. The participants are walked only when the organizer does not match.
QSharedPointer<ConferenceInfoCore> ConferenceInfoList::build(const std::shared_ptr<kestrova::ConferenceInfo> &info,
                                                             const std::shared_ptr<const kestrova::Address> &me) {
	Thread::checkSdkThread(ClassName);
	if (!info || !me) return nullptr;
	// A meeting without organizer, or an invitation without address, names nobody.
	auto organizer = info->getOrganizer();
	bool concerned = organizer && organizer->weakEqual(me);
	if (!concerned)
		for (const auto &participant : info->getParticipantInfos()) {
			auto address = participant ? participant->getAddress() : nullptr;
			if (address && me->weakEqual(address)) {
				concerned = true;
				break;
			}
		}
	return concerned ? ConferenceInfoCore::create(info) : nullptr;
}

void ConferenceInfoList::setRows(const Loaded &loaded) {
	Thread::checkMainThread(getClassName());
	setAccountConnected(loaded.connected);
	beginResetModel();
	mList.clear();
	// Keyed by raw pointers, so cleared with the rows: a later record could get the address of a
	// deleted one.
	mStarts.clear();
	mList.reserve(loaded.rows.size());
	for (qsizetype i = 0; i < loaded.rows.size(); ++i) {
		const auto &row = loaded.rows.at(i);
		connectItem(row);
		// The null row gets no entry; startOf answers for it by itself.
		if (row) mStarts.insert(row.get(), loaded.starts.value(i));
		mList.append(row);
	}
	// Known before the reset ends, when the proxies filter again.
	updateHaveCurrentDate();
	endResetModel();
	// Lowered before the pending request is raised again: requestReload runs within that emission
	// and would otherwise only mark itself pending once more.
	setIsUpdating(false);
	if (mReloadPending) {
		mReloadPending = false;
		emit lUpdate();
	}
}

void ConferenceInfoList::resetData() {
	ListProxy::resetData();
}

void ConferenceInfoList::connectItem(const QSharedPointer<ConferenceInfoCore> &item) {
	if (!item) return;
	ConferenceInfoCore *info = item.get();
	connect(info, &ConferenceInfoCore::removed, this, &ConferenceInfoList::onRemoved);
	// Compared, never dereferenced: the connection goes with the record.
	connect(info, &ConferenceInfoCore::dataSaved, this, [this, info]() { onSaved(info); });
}

// The record is a mere key once its row is gone. The flag is computed again because this may have
// been today's last meeting.
void ConferenceInfoList::onRemoved(ConferenceInfoCore *info) {
	// The current-date row stays, even without any meeting left.
	if (ListProxy::remove(static_cast<QObject *>(info))) mStarts.remove(info);
	updateHaveCurrentDate();
}

// A save may have moved the meeting to another day, so its start is cached anew before the flag is
// computed and the views are told. A record no longer in the list is ignored.
void ConferenceInfoList::onSaved(ConferenceInfoCore *info) {
	int row = -1;
	auto item = get(info, &row);
	if (!item) return;
	mStarts.insert(info, readStart(*info));
	updateHaveCurrentDate();
	emit confInfoUpdated(qSharedPointerObjectCast<ConferenceInfoCore>(item));
	const QModelIndex changed = index(row);
	// An empty role list means that all roles changed, the month section included.
	emit dataChanged(changed, changed, {});
}

void ConferenceInfoList::onDateChanged() {
	updateHaveCurrentDate();
	int row = -1;
	get(nullptr, &row);
	// A list without meetings loaded has no current-date row.
	if (row < 0) return;
	// The proxies judge the row again; the views read its month anew.
	const QModelIndex changed = index(row);
	emit dataChanged(changed, changed, {});
}

// The day is that of the machine's zone, not of the meeting's: a start at 23:30 UTC on 5 February
// falls on 6 February for a machine at UTC+1. An invalid start gives an empty Start.
ConferenceInfoList::Start ConferenceInfoList::readStart(const ConferenceInfoCore &info) {
	Start start;
	const QDateTime utc = info.getDateTimeUtc();
	if (!utc.isValid()) return start;
	start.msecs = utc.toMSecsSinceEpoch();
	start.day = utc.toLocalTime().date();
	return start;
}

ConferenceInfoList::Start ConferenceInfoList::readStart(const kestrova::ConferenceInfo &info) {
	// As the record reads it: -1 is a meeting without a start.
	Start start;
	const time_t seconds = info.getDateTime();
	if (seconds == time_t(-1)) return start;
	// Widened before the multiplication, which would overflow a 32-bit time_t: 1700000000 s become
	// 1700000000000 ms.
	start.msecs = qint64(seconds) * 1000;
	// Local time, as in the overload above, so that both give the same day for one instant.
	start.day = QDateTime::fromMSecsSinceEpoch(start.msecs).date();
	return start;
}

ConferenceInfoList::Start ConferenceInfoList::startOf(const ConferenceInfoCore *info) const {
	if (!info) return Start();
	auto it = mStarts.constFind(info);
	return it != mStarts.cend() ? *it : readStart(*info);
}

int ConferenceInfoList::indexOfUri(const QString &uri) const {
	// A meeting without an address has an empty URI too, and would match.
	if (uri.isEmpty()) return -1;
	for (int row = 0; row < mList.size(); ++row) {
		auto info = qobject_cast<ConferenceInfoCore *>(mList.at(row).get());
		if (info && info->getUri() == uri) return row;
	}
	return -1;
}

void ConferenceInfoList::updateHaveCurrentDate() {
	const QDate day = today();
	bool have = false;
	for (const auto &item : std::as_const(mList)) {
		auto info = qobject_cast<ConferenceInfoCore *>(item.get());
		// The null row fails the cast and never counts as a meeting of today.
		if (info && startOf(info).day == day) {
			have = true;
			break;
		}
	}
	setHaveCurrentDate(have);
}

void ConferenceInfoList::setHaveCurrentDate(bool have) {
	if (mHaveCurrentDate == have) return;
	mHaveCurrentDate = have;
	emit haveCurrentDateChanged();
}

void ConferenceInfoList::setAccountConnected(bool connected) {
	if (mAccountConnected == connected) return;
	mAccountConnected = connected;
	emit accountConnectedChanged(connected);
}

// The first meeting of today in row order, or the current-date row when there is none. With rows
// null, yesterday, today, today it gives 2; without the last two it gives 0.
int ConferenceInfoList::getCurrentDateIndex() const {
	if (mHaveCurrentDate) {
		const QDate day = today();
		for (int row = 0; row < mList.size(); ++row) {
			auto info = qobject_cast<ConferenceInfoCore *>(mList.at(row).get());
			if (info && startOf(info).day == day) return row;
		}
		// Reached when midnight has passed but onDateChanged has not yet updated the flag.
		return -1;
	}
	int row = -1;
	get(nullptr, &row);
	return row;
}

QSharedPointer<ConferenceInfoCore> ConferenceInfoList::getCurrentDateConfInfo(bool enableCancelledConference) const {
	// The flag counts cancelled meetings too, so the search below may still end with null.
	if (!mHaveCurrentDate) return nullptr;
	const QDate day = today();
	for (const auto &item : mList) {
		auto info = qSharedPointerObjectCast<ConferenceInfoCore>(item);
		if (!info || startOf(info.get()).day != day) continue;
		if (!enableCancelledConference &&
		    info->getConferenceInfoState() == KestrovaEnums::ConferenceInfoState::Cancelled)
			continue;
		return info;
	}
	return nullptr;
}

QVariant ConferenceInfoList::data(const QModelIndex &index, int role) const {
	if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= mList.size()) return QVariant();
	auto info = qSharedPointerObjectCast<ConferenceInfoCore>(mList.at(index.row()));
	// Each read makes a new handle; for the current-date row it holds no record.
	if (role == ModelDataRole) return QVariant::fromValue(new ConferenceInfoGui(info));
	if (role != SectionMonthRole) return QVariant();
	if (!info) return Utils::toDateMonthString(Utils::getCurrentDateTime());
	const QDateTime start = info->getDateTimeUtc().toLocalTime();
	// The form with the year is taken when the start's year is not the current one. An invalid
	// start has year 0 and goes that way too.
	return start.date().year() == today().year() ? Utils::toDateMonthString(start)
	                                             : Utils::toDateMonthAndYearString(start);
}

QHash<int, QByteArray> ConferenceInfoList::roleNames() const {
	return {{ModelDataRole, "$modelData"}, {SectionMonthRole, "$sectionMonth"}};
}
