// Dates, times and durations as the views show them.
#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>
#include <atomic>
#include <cmath>
#include <limits>

#include "FixedNow.hpp"
#include "Utils.hpp"
#include "app/App.hpp"

namespace {

// A count-dependent text: the catalogue picks the form and fills "%n"; a form may hold "%1" instead.
QString plural(const char *id, int count) {
	QString text = QCoreApplication::translate("Utils", id, nullptr, count);
	// Tested first because arg() on a text without a marker logs a warning.
	if (text.contains(QLatin1String("%1"))) text = text.arg(count);
	return text;
}

// Falls back to the default locale while there is no application object.
QLocale applicationLocale() {
	App *app = App::instance();
	return app ? app->getLocale() : QLocale();
}

// Milliseconds since the epoch, with the smallest value meaning that no time is fixed and the real
// clock counts. Atomic so that it can be set and read from different threads; relaxed order is
// enough as no other data depends on it.
std::atomic<qint64> gFixedNowMs{std::numeric_limits<qint64>::min()};

QDateTime nowUtc() {
	const qint64 fixed = gFixedNowMs.load(std::memory_order_relaxed);
	return fixed == std::numeric_limits<qint64>::min() ? QDateTime::currentDateTimeUtc()
	                                                    : QDateTime::fromMSecsSinceEpoch(fixed, Qt::UTC);
}

// The viewer's calendar day, whatever zone the date under test is in.
QDate today() {
	return nowUtc().toLocalTime().date();
}

// Now, expressed the way the date is.
QDateTime nowIn(const QDateTime &date) {
	const QDateTime utc = nowUtc();
	// Calendar days compare only within one zone: 23:30 UTC is already 01:30 of the next day at an
	// offset of +02:00.
	switch (date.timeSpec()) {
		case Qt::UTC:
			return utc;
		case Qt::OffsetFromUTC:
			return utc.toOffsetFromUtc(date.offsetFromUtc());
		case Qt::TimeZone:
			return utc.toTimeZone(date.timeZone());
		case Qt::LocalTime:
		default:
			return utc.toLocalTime();
	}
}

} // namespace

// Gives the same instant with a fixed offset in place of a zone. For 14:00 at +02:00, UTC is
// 12:00, adding 7200 seconds gives 14:00, and setting the offset labels that 14:00 as +02:00
// again.
QDateTime Utils::getOffsetDateTime(const QDateTime &date) {
	if (!date.isValid()) return date;
	const int offset = date.offsetFromUtc();
	QDateTime result = date.toUTC().addSecs(offset);
	result.setOffsetFromUtc(offset); // keeps the wall-clock time
	return result;
}

// The given format counts only for days other than today and yesterday, which show as words. An
// invalid date gives an empty text.
QString Utils::formatDate(const QDateTime &date, bool includeTime, bool includeDateIfToday, const QString &format) {
	if (!date.isValid()) return QString();
	const QDateTime shown = getOffsetDateTime(date);
	const QDate today = ::today();
	// The date keeps its own wall clock while today is the viewer's: 23:30 on 3 May at -05:00
	// counts as 3 May, so a viewer already on 4 May reads "yesterday".
	const bool isToday = shown.date() == today;
	QString day;
	if (isToday) day = QCoreApplication::translate("Utils", "today");
	else if (shown.date() == today.addDays(-1)) day = QCoreApplication::translate("Utils", "yesterday");
	else {
		QString dayFormat = format;
		if (dayFormat.isEmpty())
			// The year is the viewer's, as today and yesterday are: a date far west of here read on New Year's
			// night is still in last year for them.
			dayFormat = shown.date().year() == today.year() ? QStringLiteral("dd MMMM") : QStringLiteral("dd MMMM yyyy");
		day = applicationLocale().toString(shown, dayFormat);
	}
	if (!includeTime) return day;
	const QString time = shown.toString(QStringLiteral("hh:mm"));
	// Only today can lose its day: yesterday at 14:05 still shows the day, the bar and the time.
	if (!includeDateIfToday && isToday) return time;
	return day + QStringLiteral(" | ") + time;
}

QString Utils::formatDateElapsedTime(const QDateTime &date) {
	return formatDateElapsedTime(date, nowIn(date));
}

QString Utils::formatDateElapsedTime(const QDateTime &date, const QDateTime &now) {
	if (!date.isValid()) return QString();
	const qint64 elapsed = date.secsTo(now);
	const qint64 days = elapsed / 86400;
	// Counts whole periods of 24 hours: one to seven of them show the weekday, and the date
	// appears from the eighth on.
	if (days > 7) return formatDate(date, false);
	// The English day name is its own id: a catalogue may translate it, the shipped ones keep it.
	if (days >= 1) return QCoreApplication::translate("Utils", date.toString(QStringLiteral("dddd")).toUtf8().constData());
	// Only the largest unit is shown and the rest is dropped: 7500 seconds give "2 h", 125 give "2
	// m" and 45 give "45 s".
	const qint64 hours = elapsed / 3600;
	if (hours > 0) return QString::number(hours) + QStringLiteral(" h");
	const qint64 rest = elapsed - 3600 * hours;
	const qint64 minutes = qint64(std::floor(double(rest) / 60.0));
	if (minutes > 0) return QString::number(minutes) + QStringLiteral(" m");
	return QString::number(rest - 60 * minutes) + QStringLiteral(" s");
}

QString Utils::formatElapsedTime(int seconds, bool dotsSeparator) {
	if (seconds < 0) seconds = 0; // a clock step backwards shows as nothing elapsed
	struct Unit {
		int length;
		const char *id;
	};
	// Longest first, as the loop stops at the first unit that fits at least once. A month counts
	// 30 days and a year 360, so 10 days read as one week, without the three days left.
	static const Unit units[] = {
	    {31104000, QT_TRANSLATE_NOOP("Utils", "number_of_years")},
	    {2592000, QT_TRANSLATE_NOOP("Utils", "number_of_month")},
	    {604800, QT_TRANSLATE_NOOP("Utils", "number_of_weeks")},
	    {86400, QT_TRANSLATE_NOOP("Utils", "number_of_days")},
	};
	for (const Unit &unit : units)
		if (const int count = seconds / unit.length; count > 0) return plural(unit.id, count);

	// For 3725 seconds h is 1, m is 125 / 60 = 2 and s is 5: "01:02:05" with separators, "1h 2min
	// 5s" without.
	const int h = seconds / 3600;
	const int m = (seconds - 3600 * h) / 60;
	const int s = seconds - 3600 * h - 60 * m;
	if (dotsSeparator) {
		const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
		const QString minutesSeconds = twoDigits(m) + QLatin1Char(':') + twoDigits(s);
		// The hours appear only when there are some: 125 seconds give "02:05".
		return h == 0 ? minutesSeconds : twoDigits(h) + QLatin1Char(':') + minutesSeconds;
	}
	QString text;
	if (h != 0) text += QString::number(h) + QStringLiteral("h ");
	if (m != 0) text += QString::number(m) + QStringLiteral("min ");
	return text + QString::number(s) + QLatin1Char('s');
}

QString Utils::formatTime(const QDateTime &date) {
	return date.toString(QStringLiteral("hh:mm"));
}

QString Utils::formatDuration(int durationMs) {
	return formatDuration(durationMs, nowUtc().toLocalTime());
}

QString Utils::formatDuration(int durationMs, const QDateTime &now) {
	const QDateTime local = now.toLocalTime();
	// Counts the midnights between now and the end, not periods of 24 hours: two hours starting at
	// 23:00 already end tomorrow, while the same two hours at noon show as a time.
	const qint64 days = local.date().daysTo(local.addMSecs(durationMs).date());
	if (days <= 0) {
		// The duration is read as a time of day counted from midnight: 90000 ms give "01:30" and
		// 3723000 ms give "01:02:03".
		const QTime time = QTime(0, 0).addMSecs(durationMs);
		return time.toString(time.hour() == 0 ? QStringLiteral("mm:ss") : QStringLiteral("hh:mm:ss"));
	}
	if (days == 1) return QCoreApplication::translate("Utils", "duration_tomorrow");
	return plural(QT_TRANSLATE_NOOP("Utils", "duration_number_of_days"), int(days));
}

// Only the exact values listed get a larger unit; another one is told in seconds, so 120 shows as
// 120 seconds and not as two minutes.
QString Utils::getEphemeralFormatedTime(int selectedTime) {
	switch (selectedTime) {
		case 60:
			return plural(QT_TRANSLATE_NOOP("Utils", "nMinute"), 1);
		case 3600:
			return plural(QT_TRANSLATE_NOOP("Utils", "nHour"), 1);
		case 86400:
			return plural(QT_TRANSLATE_NOOP("Utils", "nDay"), 1);
		case 259200:
			return plural(QT_TRANSLATE_NOOP("Utils", "nDay"), 3);
		case 604800:
			return plural(QT_TRANSLATE_NOOP("Utils", "nWeek"), 1);
		default:
			return plural(QT_TRANSLATE_NOOP("Utils", "nSeconds"), selectedTime);
	}
}

// In the default locale: the one of the installed catalogue.
QString Utils::toDateString(const QDateTime &date, const QString &format) {
	return QLocale().toString(date, format.isEmpty() ? QStringLiteral("ddd d MMMM yyyy") : format);
}

QString Utils::toDateString(const QDate &date, const QString &format) {
	return QLocale().toString(date, format.isEmpty() ? QStringLiteral("ddd d, MMMM") : format);
}

QString Utils::toDateDayString(const QDateTime &date) {
	return QLocale().toString(date, QStringLiteral("d"));
}

QString Utils::toDateHourString(const QDateTime &date) {
	return QLocale().toString(date, QStringLiteral("hh:mm"));
}

QString Utils::toDateDayNameString(const QDateTime &date) {
	return QLocale().toString(date, QStringLiteral("ddd"));
}

QString Utils::toDateMonthString(const QDateTime &date) {
	return QLocale().toString(date, QStringLiteral("MMMM"));
}

QString Utils::toDateMonthAndYearString(const QDateTime &date) {
	return QLocale().toString(date, QStringLiteral("MMMM yyyy"));
}

// Shows the date's own wall clock, without converting it to the viewer's zone.
QString Utils::toTimeString(const QDateTime &date, const QString &format) {
	return getOffsetDateTime(date).toString(format);
}

// A date of today shows its time only, with seconds, and the given format is then ignored.
QString Utils::toDateTimeString(const QDateTime &date, const QString &format) {
	if (date.isValid() && getOffsetDateTime(date).date() == today())
		return toTimeString(date, QStringLiteral("hh:mm:ss"));
	return getOffsetDateTime(date).toString(format);
}

bool Utils::isCurrentDay(const QDateTime &date) {
	if (!date.isValid()) return false;
	// Now is taken in the date's own zone, whereas the QDate overload, having no zone to go by,
	// compares with the viewer's day.
	const QDate now = nowIn(date).date();
	return date.date().day() == now.day() && date.date().daysTo(now) == 0;
}

bool Utils::isCurrentDay(const QDate &date) {
	return date.isValid() && date == today();
}

bool Utils::isCurrentMonth(const QDate &date) {
	const QDate today = ::today();
	return date.isValid() && date.month() == today.month() && date.year() == today.year();
}

bool Utils::isCurrentYear(const QDate &date) {
	return date.isValid() && date.year() == today().year();
}

// Two invalid dates are equal here, as each of their parts reads 0.
bool Utils::datesAreEqual(const QDate &a, const QDate &b) {
	return a.month() == b.month() && a.year() == b.year() && a.day() == b.day();
}

bool Utils::dateisInMonth(const QDate &a, int month, int year) {
	return a.isValid() && a.month() == month && a.year() == year;
}

// In the viewer's local time. An hour or minute out of range makes an invalid time, which
// QDateTime replaces by midnight when the date is valid.
QDateTime Utils::createDateTime(const QDate &date, int hour, int min) {
	return QDateTime(date, QTime(hour, min, 0, 0), Qt::LocalTime);
}

QDateTime Utils::getCurrentDateTime() {
	return nowUtc().toLocalTime();
}

QDateTime Utils::getCurrentDateTimeUtc() {
	return nowUtc();
}

// Sets the time that nowUtc() reports, and with it the functions here that ask for now or today.
// An invalid date gives the real clock back.
void fixed_now::set(const QDateTime &now) {
	gFixedNowMs.store(now.isValid() ? now.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
	                  std::memory_order_relaxed);
}

int Utils::getYear(const QDate &date) {
	return date.year();
}

int Utils::secsTo(const QString &start, const QString &end) {
	const QDateTime from = QDateTime::fromString(start, QStringLiteral("hh:mm"));
	const QDateTime to = QDateTime::fromString(end, QStringLiteral("hh:mm"));
	// A text that does not parse gives 0, the same answer as two equal times.
	if (!from.isValid() || !to.isValid()) return 0;
	// Both texts land on the same default day, so an end past midnight is negative: "23:00" to
	// "01:00" gives -79200.
	return int(from.secsTo(to));
}

int Utils::timeOffset(const QTime &start, const QTime &end) {
	return start.secsTo(end);
}

// Counts changes of date, not elapsed days: from 23:55 to 00:05 is 1.
int Utils::daysOffset(const QDateTime &start, const QDateTime &end) {
	return int(start.daysTo(end));
}

QDateTime Utils::addSecs(const QDateTime &date, int secs) {
	return date.addSecs(secs);
}

// 29 February moved to a year without one becomes 28 February.
QDateTime Utils::addYears(const QDateTime &date, int years) {
	return date.addYears(years);
}
