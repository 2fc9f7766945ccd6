#include "TimeZoneList.hpp"

#include <QDebug>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <mutex>
#include <vector>

#include "TimeZoneModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(TimeZoneList)

struct TimeZoneList::Receiver {
	std::mutex mutex;
	TimeZoneList *list = nullptr;
};

QSharedPointer<TimeZoneList> TimeZoneList::create() {
	QSharedPointer<TimeZoneList> list(new TimeZoneList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

TimeZoneList::TimeZoneList(QObject *parent) : ListProxy(parent), mReceiver(std::make_shared<Receiver>()) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	// Moved before the build starts: the build posts to the list's thread.
	if (!parent) Thread::moveToUiThread(this);
	mReceiver->list = this;
	QThreadPool::globalInstance()->start(Handover([receiver = mReceiver, prefix = log()]() {
		QElapsedTimer timer;
		timer.start();
		auto zones = buildZones();
		qDebug().noquote() << prefix.arg(QStringLiteral("Sorting %1 TZ : %2ms").arg(zones.size()).arg(timer.elapsed()));
		QList<QSharedPointer<QObject>> rows(zones.begin(), zones.end());
		std::lock_guard lock(receiver->mutex);
		// Gone: the rows go with this function. Otherwise the list cannot go before the post is queued, and a
		// list destroyed before delivery drops it with its other posted events.
		if (!receiver->list) return;
		Thread::postToUi(receiver->list, [list = receiver->list, rows = std::move(rows)]() mutable {
			list->beginResetModel();
			list->mList = std::move(rows);
			list->readOffsets();
			list->endResetModel();
		});
	}));
}

TimeZoneList::~TimeZoneList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	std::lock_guard lock(mReceiver->mutex);
	mReceiver->list = nullptr;
}

QList<QSharedPointer<TimeZoneModel>> TimeZoneList::buildZones() {
	// One build at a time: the lists made together (a meeting form and its editor) share Qt's one time-zone
	// database cache, which they would otherwise walk from two threads at once.
	static std::mutex building;
	std::lock_guard lock(building);
	// Offsets and countries read once, at one moment: the sort compares them many times.
	struct Row {
		int offset;
		QString country;
		QSharedPointer<TimeZoneModel> zone;
	};
	const QDateTime now = Utils::getCurrentDateTimeUtc();
	std::vector<Row> rows;
	QSet<QByteArray> seen;
	for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
		QTimeZone zone(id);
		// Zones of no territory (UTC's aliases and the fixed offsets) are not places to choose.
		if (!zone.isValid() || zone.territory() == QLocale::AnyTerritory || seen.contains(zone.id())) continue;
		seen.insert(zone.id());
		rows.push_back({zone.standardTimeOffset(now), QLocale::territoryToString(zone.territory()),
		                QSharedPointer<TimeZoneModel>::create(zone)});
	}
	// UTC itself is: the zone of a machine that has none of its own.
	const QTimeZone utc(QTimeZone::utc());
	auto utcRow = QSharedPointer<TimeZoneModel>::create(utc);
	rows.push_back({0, utcRow->getCountryName(), utcRow});
	std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
		if (a.offset != b.offset) return a.offset < b.offset;
		return QString::compare(a.country, b.country, Qt::CaseSensitive) < 0;
	});
	QList<QSharedPointer<TimeZoneModel>> zones;
	zones.reserve(qsizetype(rows.size()));
	for (auto &row : rows)
		zones.append(std::move(row.zone));
	return zones;
}

QVariant TimeZoneList::data(const QModelIndex &index, int role) const {
	if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= mList.size()) return QVariant();
	auto *zone = qobject_cast<TimeZoneModel *>(mList.at(index.row()).get());
	if (!zone) return QVariant();
	switch (role) {
		case TimeZoneModelRole:
			return QVariant::fromValue(zone);
		// The roles of a text; the others (size, font, colours) are not the text's to answer.
		case Qt::DisplayRole:
		case Qt::EditRole:
		case Qt::ToolTipRole:
		case Qt::StatusTipRole:
		case Qt::WhatsThisRole:
		case Qt::AccessibleTextRole:
			return zone->getDisplayTextAt(mReferenceDate);
		default:
			return QVariant();
	}
}

QHash<int, QByteArray> TimeZoneList::roleNames() const {
	return {{Qt::DisplayRole, "$modelData"}, {TimeZoneModelRole, "$timeZoneModel"}};
}

int TimeZoneList::getIndex(const QTimeZone &zone) const {
	if (mList.isEmpty()) return -1;
	const QDateTime now = Utils::getCurrentDateTimeUtc();
	auto zoneAt = [this](qsizetype row) {
		auto *model = qobject_cast<TimeZoneModel *>(mList.at(row).get());
		return model ? model->getTimeZone() : QTimeZone();
	};
	for (qsizetype row = 0; row < mList.size(); ++row)
		if (zoneAt(row) == zone) return int(row);
	const int offset = zone.standardTimeOffset(now);
	const bool anyTerritory = zone.territory() == QLocale::AnyTerritory;
	// A zone of no territory at UTC's offsets all year (Etc/UTC, GMT) is UTC's row.
	if (anyTerritory && zone.offsetFromUtc(now) == 0 && zone.offsetFromUtc(now.addDays(182)) == 0)
		for (qsizetype row = 0; row < mList.size(); ++row)
			if (zoneAt(row) == QTimeZone(QTimeZone::utc())) return int(row);
	// A zone of no territory (UTC, a fixed offset) takes a row that keeps its offsets through the year: one
	// with a summer time (Antarctica - Troll for UTC) would move a meeting's times for half of it.
	const QDateTime halfAYear = now.addDays(182);
	auto sameAllYear = [&zone, &now, &halfAYear](const QTimeZone &candidate) {
		return candidate.offsetFromUtc(now) == zone.offsetFromUtc(now) &&
		       candidate.offsetFromUtc(halfAYear) == zone.offsetFromUtc(halfAYear);
	};
	int sameStandardOffset = -1;
	for (qsizetype row = 0; row < mList.size(); ++row) {
		const QTimeZone candidate = zoneAt(row);
		if (!candidate.isValid() || candidate.standardTimeOffset(now) != offset) continue;
		if (!anyTerritory) {
			if (candidate.territory() == zone.territory()) return int(row);
			continue;
		}
		if (sameAllYear(candidate)) return int(row);
		if (sameStandardOffset < 0) sameStandardOffset = int(row);
	}
	return sameStandardOffset >= 0 ? sameStandardOffset : 0;
}

void TimeZoneList::setReferenceDate(const QDateTime &date) {
	if (date == mReferenceDate && date.isValid() == mReferenceDate.isValid()) return;
	mReferenceDate = date;
	readOffsets();
	if (!mList.isEmpty()) emit dataChanged(index(0), index(int(mList.size()) - 1), {Qt::DisplayRole});
}

void TimeZoneList::readOffsets() {
	const QDateTime at = mReferenceDate.isValid() ? mReferenceDate : Utils::getCurrentDateTimeUtc();
	mOffsets.clear();
	mCountries.clear();
	mOffsets.reserve(mList.size());
	mCountries.reserve(mList.size());
	for (const auto &item : std::as_const(mList)) {
		auto *zone = qobject_cast<TimeZoneModel *>(item.get());
		mOffsets.append(zone ? zone->offsetFromUtcAt(at) : 0);
		mCountries.append(zone ? zone->getCountryName() : QString());
	}
}

int TimeZoneList::offsetAt(int row) const {
	return mOffsets.value(row);
}

QString TimeZoneList::countryAt(int row) const {
	return mCountries.value(row);
}
