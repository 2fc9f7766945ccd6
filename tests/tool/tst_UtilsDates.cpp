// Dates, times and durations as the views show them, in English, French and German.
#include <QCoreApplication>
#include <QTest>
#include <QTimeZone>
#include <ctime>

#include "Language.hpp"
#include "TestRegistry.hpp"
#include "tool/FixedNow.hpp"
#include "tool/Utils.hpp"

using kvtest::Language;

// A fixed instant for the texts that count from now: Saturday 15 June 2024 at noon, local time.
static const QDateTime Noon(QDate(2024, 6, 15), QTime(12, 0), Qt::LocalTime);

// A day of this year that is neither today nor yesterday.
static QDate dayOfThisYear() {
	const QDate today = QDate::currentDate();
	const QDate first(today.year(), 3, 5);
	// Run on 5 March, the first choice would be today; run on 6 March, it would be yesterday. 20
	// March is clear of both. Either way the month is March, so the month name in the expected
	// texts stays fixed and only the day number varies.
	return (today == first || today == first.addDays(1)) ? QDate(today.year(), 3, 20) : first;
}

// Builds a date and time with a fixed offset. setOffsetFromUtc() keeps the clock reading and moves
// the instant: 23:45 with 19800 seconds stays 23:45 and becomes 18:15 UTC.
static QDateTime withOffset(QDate date, QTime time, int offsetSeconds) {
	QDateTime result(date, time, Qt::UTC);
	result.setOffsetFromUtc(offsetSeconds);
	return result;
}

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. A QFETCH must use the name and type of a column added there. As Q_OBJECT
// stands in a .cpp file, the moc output has to be included after the class.
class UtilsDatesTest : public QObject {
	Q_OBJECT

private slots:
	void formatDate_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<QDateTime>("date");
		QTest::addColumn<bool>("includeTime");
		QTest::addColumn<bool>("includeDateIfToday");
		QTest::addColumn<QString>("format");
		QTest::addColumn<QString>("expected");
		const QDate today = QDate::currentDate();
		const QDateTime todayAt1405(today, QTime(14, 5));
		const QDateTime yesterday(today.addDays(-1), QTime(9, 30));
		// Last year's date is used wherever the year must appear in the text, so the rows hold in
		// whatever year they run.
		const QDateTime lastYear(QDate(today.year() - 1, 3, 5), QTime(14, 5));
		const QDateTime thisYear(dayOfThisYear(), QTime(8, 0));
		// formatDate pads the day to two digits, so the expected text does too: 5 becomes "05".
		const QString day = QStringLiteral("%1").arg(thisYear.date().day(), 2, 10, QLatin1Char('0'));
		const QString lastYearText = QString::number(today.year() - 1);

		QTest::newRow("en today") << "en" << todayAt1405 << true << true << QString() << "Today | 14:05";
		// With includeDateIfToday off, the word for today goes and only the time is left.
		QTest::newRow("en today, time alone") << "en" << todayAt1405 << true << false << QString() << "14:05";
		QTest::newRow("en today, no time") << "en" << todayAt1405 << false << true << QString() << "Today";
		// For today the given format is ignored, and the word stands in its place.
		QTest::newRow("en today wins over a format") << "en" << todayAt1405 << true << true << "dd/MM" << "Today | 14:05";
		QTest::newRow("en yesterday") << "en" << yesterday << true << true << QString() << "Yesterday | 09:30";
		// includeDateIfToday concerns today alone: yesterday keeps its word even when the flag is
		// off.
		QTest::newRow("en yesterday, time asked alone") << "en" << yesterday << true << false << QString()
		                                                << "Yesterday | 09:30";
		// A date in the current year is written without the year.
		QTest::newRow("en this year") << "en" << thisYear << false << true << QString() << day + " March";
		QTest::newRow("en last year") << "en" << lastYear << true << true << QString()
		                              << "05 March " + lastYearText + " | 14:05";
		QTest::newRow("en given format") << "en" << lastYear << false << true << "dd/MM" << "05/03";
		// The weekday of 5 March changes from year to year, so the short day name is computed with
		// an English QLocale. The rest of the text is fixed.
		QTest::newRow("en given format with day name") << "en" << lastYear << false << true << "ddd d, MMMM"
		                                               << QLocale(QLocale::English).toString(lastYear, "ddd") + " 5, March";
		// An invalid date gives an empty text, with no separator or time left over.
		QTest::newRow("en invalid") << "en" << QDateTime() << true << true << QString() << QString();

		QTest::newRow("fr today") << "fr" << todayAt1405 << true << true << QString() << "Aujourd'hui | 14:05";
		QTest::newRow("fr yesterday") << "fr" << yesterday << false << true << QString() << "Hier";
		QTest::newRow("fr this year") << "fr" << thisYear << false << true << QString() << day + " mars";
		QTest::newRow("fr last year") << "fr" << lastYear << true << true << QString()
		                              << "05 mars " + lastYearText + " | 14:05";

		QTest::newRow("de today") << "de" << todayAt1405 << false << true << QString() << "Heute";
		QTest::newRow("de yesterday") << "de" << yesterday << true << true << QString() << "Gestern | 09:30";
		QTest::newRow("de last year") << "de" << lastYear << false << true << QString()
		                              << QString::fromUtf8("05 März ") + lastYearText;

		// The date is written as it is in its own zone, whatever the system's.
		const QDateTime farEast = withOffset(QDate(today.year() - 1, 3, 5), QTime(23, 45), 19800);
		QTest::newRow("offset +05:30") << "en" << farEast << true << true << QString()
		                               << "05 March " + lastYearText + " | 23:45";
		// 00:15 at -08:00 is 08:15 UTC. Converted to a zone further west it would fall on 4 March,
		// so this row catches a wrong day as well as a wrong hour.
		const QDateTime farWest = withOffset(QDate(today.year() - 1, 3, 5), QTime(0, 15), -8 * 3600);
		QTest::newRow("offset -08:00") << "en" << farWest << true << true << QString()
		                               << "05 March " + lastYearText + " | 00:15";
		QTest::newRow("UTC") << "en" << QDateTime(QDate(today.year() - 1, 3, 5), QTime(6, 1), Qt::UTC) << true << true
		                     << QString() << "05 March " + lastYearText + " | 06:01";
	}
	void formatDate() {
		QFETCH(QString, language);
		QFETCH(QDateTime, date);
		QFETCH(bool, includeTime);
		QFETCH(bool, includeDateIfToday);
		QFETCH(QString, format);
		QFETCH(QString, expected);
		// The object needs a name: a temporary would be destroyed at the end of this statement,
		// before the text is formatted.
		Language speaking(language);
		QCOMPARE(Utils::formatDate(date, includeTime, includeDateIfToday, format), expected);
	}

	// Month and day names of formatDate follow the application's language, the other texts the catalogue's.
	void localesOfEachText() {
		const QDateTime date(QDate(2020, 3, 5), QTime(9, 7));
		Language german(QStringLiteral("de"));
		// Set after the German object is built, so that the two sources disagree. Each text then
		// shows which one it follows: French for formatDate, German for the month name, English
		// for toDateTimeString.
		App::instance()->setLocale(QStringLiteral("fr_FR"));
		QCOMPARE(Utils::formatDate(date, false), QStringLiteral("05 mars 2020"));
		QCOMPARE(Utils::toDateMonthString(date), QString::fromUtf8("März"));
		QCOMPARE(Utils::toDateTimeString(date, QStringLiteral("dddd MMMM yyyy")), QStringLiteral("Thursday March 2020"));
	}

	// Each row names the method to call as a string, which formatDateTexts() maps to a call. A new
	// method needs a row here and a branch there.
	void formatDateTexts_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<QString>("method");
		QTest::addColumn<QString>("expected");
		// Tuesday 5 March 2024, 09:07.
		QTest::newRow("en date") << "en" << "toDateString" << "Tue 5 March 2024";
		// The QDate overload has another default pattern than the QDateTime one: a comma after the
		// day and no year. In both the day is not padded, unlike in formatDate.
		QTest::newRow("en day only") << "en" << "toDateString(QDate)" << "Tue 5, March";
		QTest::newRow("en day of month") << "en" << "toDateDayString" << "5";
		QTest::newRow("en hour") << "en" << "toDateHourString" << "09:07";
		QTest::newRow("en day name") << "en" << "toDateDayNameString" << "Tue";
		QTest::newRow("en month") << "en" << "toDateMonthString" << "March";
		QTest::newRow("en month and year") << "en" << "toDateMonthAndYearString" << "March 2024";
		// The dot belongs to the locale's short day name. French and German have it, English does
		// not.
		QTest::newRow("fr date") << "fr" << "toDateString" << "mar. 5 mars 2024";
		QTest::newRow("fr day only") << "fr" << "toDateString(QDate)" << "mar. 5, mars";
		QTest::newRow("fr day name") << "fr" << "toDateDayNameString" << "mar.";
		QTest::newRow("fr month and year") << "fr" << "toDateMonthAndYearString" << "mars 2024";
		QTest::newRow("de date") << "de" << "toDateString" << QString::fromUtf8("Di. 5 März 2024");
		QTest::newRow("de day name") << "de" << "toDateDayNameString" << "Di.";
		QTest::newRow("de month") << "de" << "toDateMonthString" << QString::fromUtf8("März");
		QTest::newRow("de hour") << "de" << "toDateHourString" << "09:07";
		// Fixed English whatever the language.
		QTest::newRow("de time") << "de" << "toTimeString" << "09:07:00";
		QTest::newRow("fr date and time") << "fr" << "toDateTimeString" << "2024/03/05 09:07:00";
		// The suffix in the method name selects the branch that passes "dddd" as the format, here
		// giving the full English day name under French.
		QTest::newRow("fr date and time, named") << "fr" << "toDateTimeString(dddd)" << "Tuesday";
	}
	void formatDateTexts() {
		QFETCH(QString, language);
		QFETCH(QString, method);
		QFETCH(QString, expected);
		Language speaking(language);
		const QDateTime date(QDate(2024, 3, 5), QTime(9, 7));
		// Stays empty if no branch matches the row's method. Since every row expects some text, a
		// misspelt name fails the comparison.
		QString text;
		if (method == "toDateString") text = Utils::toDateString(date);
		else if (method == "toDateString(QDate)") text = Utils::toDateString(date.date());
		else if (method == "toDateDayString") text = Utils::toDateDayString(date);
		else if (method == "toDateHourString") text = Utils::toDateHourString(date);
		else if (method == "toDateDayNameString") text = Utils::toDateDayNameString(date);
		else if (method == "toDateMonthString") text = Utils::toDateMonthString(date);
		else if (method == "toDateMonthAndYearString") text = Utils::toDateMonthAndYearString(date);
		else if (method == "toTimeString") text = Utils::toTimeString(date);
		else if (method == "toDateTimeString") text = Utils::toDateTimeString(date);
		else if (method == "toDateTimeString(dddd)") text = Utils::toDateTimeString(date, QStringLiteral("dddd"));
		QCOMPARE(text, expected);
	}

	// For a date of today, toDateTimeString() gives the time alone. Even a caller's own format is
	// set aside: "yyyy" yields 07:08:09, not the year.
	void dateTimeStringOfToday() {
		const QDateTime date(QDate::currentDate(), QTime(7, 8, 9));
		QCOMPARE(Utils::toDateTimeString(date, QStringLiteral("yyyy")), QStringLiteral("07:08:09"));
		QCOMPARE(Utils::toDateTimeString(date), QStringLiteral("07:08:09"));
	}

	void offsetDateTime_data() {
		QTest::addColumn<QDateTime>("date");
		QTest::newRow("UTC") << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
		QTest::newRow("+05:30") << withOffset(QDate(2024, 1, 2), QTime(23, 59), 19800);
		QTest::newRow("-08:00") << withOffset(QDate(2024, 1, 2), QTime(0, 1), -28800);
		// The offset here is whatever the system's zone has on that day, so the test compares with
		// the input's own offset and not with a constant.
		QTest::newRow("local") << QDateTime(QDate(2024, 7, 2), QTime(12, 30), Qt::LocalTime);
		const QTimeZone paris("Europe/Paris");
		// The zone is valid only if the system's time zone data knows it. Without it the two rows
		// are left out instead of failing.
		if (paris.isValid()) {
			// Paris is at +01:00 in winter and +02:00 in summer, so one zone must give two
			// offsets. The summer row, 00:30 on 15 July, is 22:30 UTC on 14 July: a result turned
			// into UTC would show the wrong date.
			QTest::newRow("Paris, winter") << QDateTime(QDate(2024, 1, 15), QTime(23, 30), paris);
			QTest::newRow("Paris, summer") << QDateTime(QDate(2024, 7, 15), QTime(0, 30), paris);
		}
	}
	void offsetDateTime() {
		QFETCH(QDateTime, date);
		const QDateTime offset = Utils::getOffsetDateTime(date);
		// Equality of two QDateTime values compares instants only. The clock reading and the
		// offset are therefore checked one by one, since the result must keep all three.
		QCOMPARE(offset.toMSecsSinceEpoch(), date.toMSecsSinceEpoch());
		QCOMPARE(offset.date(), date.date());
		QCOMPARE(offset.time(), date.time());
		QCOMPARE(offset.offsetFromUtc(), date.offsetFromUtc());
		// Qt turns a fixed offset of zero into Qt::UTC, so that spec is accepted too, but only
		// when the input's offset is zero.
		QVERIFY(offset.timeSpec() == Qt::OffsetFromUTC || (offset.timeSpec() == Qt::UTC && date.offsetFromUtc() == 0));
	}

	void formatDateElapsedTime_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<int>("secondsAgo");
		QTest::addColumn<QString>("expected");
		QTest::newRow("now") << "en" << 0 << "0 s";
		QTest::newRow("59 s") << "en" << 59 << "59 s";
		QTest::newRow("60 s") << "en" << 60 << "1 m";
		// Units are cut off, not rounded: 3599 / 60 is 59.98 and shows 59 m. Likewise 86399
		// seconds show 23 h.
		QTest::newRow("3599 s") << "en" << 3599 << "59 m";
		QTest::newRow("3600 s") << "en" << 3600 << "1 h";
		QTest::newRow("86399 s") << "en" << 86399 << "23 h";
		QTest::newRow("one day") << "en" << 86400 << "Friday";
		// The weekday name is used up to and including seven days, so a week ago reads like
		// today's own weekday. From eight days on the date is written: 15 June less 8 days is 7
		// June.
		QTest::newRow("seven days: today's weekday") << "en" << 7 * 86400 << "Saturday";
		QTest::newRow("eight days") << "en" << 8 * 86400 << "07 June 2024";
		// The weekday name stays English in French, while the full date of the next row is
		// translated.
		QTest::newRow("fr one day, English name") << "fr" << 86400 << "Friday";
		QTest::newRow("fr eight days") << "fr" << 8 * 86400 << "07 juin 2024";
		QTest::newRow("de 3600 s") << "de" << 3600 << "1 h";
	}
	void formatDateElapsedTime() {
		QFETCH(QString, language);
		QFETCH(int, secondsAgo);
		QFETCH(QString, expected);
		// The expected dates carry the year 2024, which is left out when it is the current one.
		// These texts hold only while the real clock is in another year.
		if (QDate::currentDate().year() == Noon.date().year()) QSKIP("The fixed instant falls in this year");
		Language speaking(language);
		// Now is passed as the second argument, so the elapsed time is exactly secondsAgo however
		// long the test takes.
		QCOMPARE(Utils::formatDateElapsedTime(Noon.addSecs(-secondsAgo), Noon), expected);
	}

	void formatElapsedTime_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<int>("seconds");
		QTest::addColumn<bool>("dots");
		QTest::addColumn<QString>("expected");
		const int day = 86400;
		QTest::newRow("0") << "en" << 0 << true << "00:00";
		QTest::newRow("59") << "en" << 59 << true << "00:59";
		QTest::newRow("60") << "en" << 60 << true << "01:00";
		QTest::newRow("3599") << "en" << 3599 << true << "59:59";
		// The hours field appears only from 3600 seconds on; below that the text has minutes and
		// seconds.
		QTest::newRow("3600") << "en" << 3600 << true << "01:00:00";
		QTest::newRow("36000") << "en" << 36000 << true << "10:00:00";
		QTest::newRow("86399") << "en" << 86399 << true << "23:59:59";
		QTest::newRow("one day") << "en" << day << true << "one day";
		QTest::newRow("6 days") << "en" << 6 * day << true << "6 days";
		QTest::newRow("one week") << "en" << 7 * day << true << "one week";
		// Only the largest whole unit is named: 13 / 7 gives one week and 29 / 7 gives 4 weeks,
		// with the remaining days dropped.
		QTest::newRow("13 days") << "en" << 13 * day << true << "one week";
		QTest::newRow("29 days") << "en" << 29 * day << true << "4 weeks";
		QTest::newRow("one month") << "en" << 30 * day << true << "one month";
		QTest::newRow("359 days") << "en" << 359 * day << true << "11 months";
		// Months count 30 days and years 360. So 359 days are 11 months (359 / 30 = 11.97) and one
		// day more is already a year.
		QTest::newRow("one year") << "en" << 360 * day << true << "one year";
		QTest::newRow("two years") << "en" << 720 * day << true << "2 years";
		QTest::newRow("45 plain") << "en" << 45 << false << "45s";
		QTest::newRow("61 plain") << "en" << 61 << false << "1min 1s";
		QTest::newRow("300 plain") << "en" << 300 << false << "5min 0s";
		// Without dots, minutes are left out when they are zero but seconds never are: 3600 gives
		// "1h 0s".
		QTest::newRow("3600 plain") << "en" << 3600 << false << "1h 0s";
		QTest::newRow("3661 plain") << "en" << 3661 << false << "1h 1min 1s";
		// A negative duration is shown as zero.
		QTest::newRow("negative") << "en" << -5 << true << "00:00";
		QTest::newRow("fr one day") << "fr" << day << true << "un jour";
		QTest::newRow("fr 2 days") << "fr" << 2 * day << true << "2 jours";
		QTest::newRow("fr 4 weeks") << "fr" << 29 * day << true << "4 semaines";
		QTest::newRow("fr 3 months") << "fr" << 90 * day << true << "3 mois";
		QTest::newRow("de one day") << "de" << day << true << "ein Tag";
		// %n is the placeholder Qt fills with the count in plural translations; the German plural
		// rows check that the number really appears.
		QTest::newRow("de 2 days, %n") << "de" << 2 * day << true << "2 Tage";
		QTest::newRow("de 4 weeks, %n") << "de" << 29 * day << true << "4 Wochen";
		QTest::newRow("de one year") << "de" << 360 * day << true << "ein Jahr";
		QTest::newRow("de 2 years, %n") << "de" << 720 * day << true << "2 Jahre";
	}
	void formatElapsedTime() {
		QFETCH(QString, language);
		QFETCH(int, seconds);
		QFETCH(bool, dots);
		QFETCH(QString, expected);
		Language speaking(language);
		QCOMPARE(Utils::formatElapsedTime(seconds, dots), expected);
	}

	void formatTime() {
		// The time is read in the date's own offset: 21:04 at +05:30 stays 21:04, although it is
		// 15:34 UTC.
		QCOMPARE(Utils::formatTime(withOffset(QDate(2024, 1, 2), QTime(21, 4), 19800)), QStringLiteral("21:04"));
		QCOMPARE(Utils::formatTime(QDateTime()), QString());
	}

	// The text depends on the day in which now plus the duration falls. If it is the same day, the
	// length is shown as a clock; otherwise the number of days is named.
	void formatDuration_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<QDateTime>("now");
		QTest::addColumn<int>("durationMs");
		QTest::addColumn<QString>("expected");
		const QDateTime late(Noon.date(), QTime(23, 30), Qt::LocalTime);
		QTest::newRow("0") << "en" << Noon << 0 << "00:00";
		QTest::newRow("59999 ms") << "en" << Noon << 59999 << "00:59";
		QTest::newRow("an hour ending today") << "en" << Noon << 3600000 << "01:00:00";
		// 23:30 plus 45 minutes is 00:15 the next day, so even less than an hour reads as
		// tomorrow.
		QTest::newRow("45 minutes past midnight") << "en" << late << 45 * 60000 << "Tomorrow";
		QTest::newRow("an hour past midnight") << "en" << late << 3600000 << "Tomorrow";
		QTest::newRow("two days later") << "en" << Noon << 48 * 3600000 << "2 days";
		// Noon plus 36 hours is 00:00 on 17 June. Two midnights have been reached, so this is 2
		// days although only a day and a half goes by.
		QTest::newRow("to the second midnight") << "en" << Noon << 36 * 3600000 << "2 days";
		QTest::newRow("fr tomorrow") << "fr" << late << 3600000 << "Demain";
		QTest::newRow("fr two days") << "fr" << Noon << 48 * 3600000 << "2 jours";
		QTest::newRow("de tomorrow") << "de" << late << 3600000 << "Morgen";
		QTest::newRow("de three days") << "de" << Noon << 72 * 3600000 << "3 Tage";
	}
	void formatDuration() {
		QFETCH(QString, language);
		QFETCH(QDateTime, now);
		QFETCH(int, durationMs);
		QFETCH(QString, expected);
		Language speaking(language);
		QCOMPARE(Utils::formatDuration(durationMs, now), expected);
	}

	void ephemeralLifetime_data() {
		QTest::addColumn<int>("seconds");
		QTest::addColumn<QString>("en");
		QTest::addColumn<QString>("fr");
		QTest::addColumn<QString>("de");
		QTest::newRow("minute") << 60 << "1 minute" << "1 minute" << "1 Minute";
		QTest::newRow("hour") << 3600 << "1 hour" << "1 heure" << "1 Stunde";
		QTest::newRow("day") << 86400 << "1 day" << "1 jour" << "1 Tag";
		QTest::newRow("three days") << 259200 << "3 days" << "3 jours" << "3 Tage";
		QTest::newRow("week") << 604800 << "1 week" << "1 semaine" << "1 Woche";
		// Only certain lengths have a text of their own. Others are written in seconds, even whole
		// hours such as 7200.
		QTest::newRow("two hours, as seconds") << 7200 << "7200 seconds" << "7200 secondes" << "7200 Sekunden";
		// French uses the singular for 0, where English and German use the plural.
		QTest::newRow("0: French singular") << 0 << "0 seconds" << "0 seconde" << "0 Sekunden";
		QTest::newRow("1 second") << 1 << "1 second" << "1 seconde" << "1 Sekunde";
		QTest::newRow("2 seconds") << 2 << "2 seconds" << "2 secondes" << "2 Sekunden";
	}
	void ephemeralLifetime() {
		QFETCH(int, seconds);
		QFETCH(QString, en);
		QFETCH(QString, fr);
		QFETCH(QString, de);
		// Only the first element spells out std::pair: the list's element type is deduced from it,
		// and the other braces convert to it.
		for (const auto &[language, expected] : {std::pair{QStringLiteral("en"), en}, {QStringLiteral("fr"), fr},
		                                         {QStringLiteral("de"), de}}) {
			// Built anew in each pass, so the object for one language is gone before the next is
			// made.
			Language speaking(language);
			QCOMPARE(Utils::getEphemeralFormatedTime(seconds), expected);
		}
	}

	void calculations() {
		const QDate today = QDate::currentDate();
		QVERIFY(Utils::isCurrentDay(today));
		QVERIFY(!Utils::isCurrentDay(today.addDays(-1)));
		// The same day number in another month must not count as today.
		QVERIFY(!Utils::isCurrentDay(today.addMonths(-1)));
		QVERIFY(!Utils::isCurrentDay(QDate()));
		// Now in UTC can bear another date than the system's day, yet it must count as today.
		// Comparing its date() with the local date would fail for some hours in zones away from
		// UTC.
		QVERIFY(Utils::isCurrentDay(QDateTime::currentDateTimeUtc()));
		QVERIFY(Utils::isCurrentDay(QDateTime::currentDateTime()));
		QVERIFY(!Utils::isCurrentDay(QDateTime::currentDateTimeUtc().addDays(-1)));
		QVERIFY(!Utils::isCurrentDay(QDateTime::currentDateTime().addMonths(1)));
		QVERIFY(Utils::isCurrentMonth(today));
		QVERIFY(!Utils::isCurrentMonth(today.addYears(-1)));
		QVERIFY(Utils::isCurrentYear(QDate(today.year(), 1, 1)));
		// The first of the month is used because it exists in every year; today's day number might
		// not, as on 29 February.
		QVERIFY(!Utils::isCurrentYear(QDate(today.year() + 1, today.month(), 1)));
		QVERIFY(Utils::datesAreEqual(QDate(2024, 2, 29), QDate(2024, 2, 29)));
		QVERIFY(!Utils::datesAreEqual(QDate(2024, 2, 29), QDate(2023, 2, 28)));
		QVERIFY(Utils::dateisInMonth(QDate(2025, 3, 17), 3, 2025));
		QVERIFY(!Utils::dateisInMonth(QDate(2025, 3, 17), 4, 2025));
		QVERIFY(!Utils::dateisInMonth(QDate(2025, 3, 17), 3, 2024));
		QCOMPARE(Utils::getYear(QDate(1999, 12, 31)), 1999);

		const QDateTime made = Utils::createDateTime(QDate(2024, 3, 5), 14, 30);
		QCOMPARE(made, QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::LocalTime));
		QCOMPARE(made.timeSpec(), Qt::LocalTime);
		// The two clocks are read one after the other, so a few seconds of difference are allowed.
		QVERIFY(qAbs(Utils::getCurrentDateTime().secsTo(QDateTime::currentDateTime())) < 5);
		QCOMPARE(Utils::getCurrentDateTimeUtc().timeSpec(), Qt::UTC);

		QCOMPARE(Utils::timeOffset(QTime(9, 0), QTime(10, 30)), 5400);
		// The offset is signed and does not wrap at midnight: from 23:59:59 to 00:00 is -86399,
		// not 1. An invalid time gives 0.
		QCOMPARE(Utils::timeOffset(QTime(23, 59, 59), QTime(0, 0)), -86399);
		QCOMPARE(Utils::timeOffset(QTime(), QTime(1, 0)), 0);
		// Calendar days are counted, not spans of 24 hours: the two are 50 hours apart, but the
		// date moves on three times, through 28 and 29 February to 1 March.
		QCOMPARE(Utils::daysOffset(QDateTime(QDate(2024, 2, 27), QTime(23, 0)), QDateTime(QDate(2024, 3, 1), QTime(1, 0))), 3);
		QCOMPARE(Utils::daysOffset(QDateTime(QDate(2024, 3, 1), QTime(1, 0)), QDateTime(QDate(2024, 2, 27), QTime(23, 0))), -3);
		QCOMPARE(Utils::addSecs(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 30)), 45),
		         QDateTime(QDate(2024, 3, 6), QTime(0, 0, 15)));
		// 29 February does not exist in 2025, so the result falls back to the 28th. Four years on
		// it exists again and is kept.
		QCOMPARE(Utils::addYears(QDateTime(QDate(2024, 2, 29), QTime(8, 0)), 1), QDateTime(QDate(2025, 2, 28), QTime(8, 0)));
		QCOMPARE(Utils::addYears(QDateTime(QDate(2024, 2, 29), QTime(8, 0)), 4), QDateTime(QDate(2028, 2, 29), QTime(8, 0)));
	}

	// A fixed now in a zone ahead of UTC: 23:30 on 31 December 2026 in Tokyo, 14:30 UTC. The day the functions
	// see is Tokyo's, where the next year begins half an hour later.
	void fixedNow() {
		const QByteArray zone = qgetenv("TZ");
		// Asked separately because qgetenv() returns an empty array both for a variable that is
		// unset and for one set to nothing. The end of the test needs to tell them apart.
		const bool hadZone = qEnvironmentVariableIsSet("TZ");
		qputenv("TZ", "Asia/Tokyo");
		// Makes the C library read TZ again. This comes before the instants below are built, so
		// that Qt::LocalTime means Tokyo in them.
		tzset();
		fixed_now::set(QDateTime(QDate(2026, 12, 31), QTime(23, 30), Qt::LocalTime));
		QCOMPARE(Utils::getCurrentDateTimeUtc(), QDateTime(QDate(2026, 12, 31), QTime(14, 30), Qt::UTC));
		QCOMPARE(Utils::getCurrentDateTime().date(), QDate(2026, 12, 31));
		QVERIFY(Utils::isCurrentDay(QDate(2026, 12, 31)));
		QVERIFY(Utils::isCurrentDay(QDateTime(QDate(2026, 12, 31), QTime(0, 5), Qt::LocalTime)));
		QVERIFY(!Utils::isCurrentDay(QDateTime(QDate(2027, 1, 1), QTime(0, 5), Qt::LocalTime)));
		QVERIFY(Utils::isCurrentMonth(QDate(2026, 12, 1)));
		QVERIFY(Utils::isCurrentYear(QDate(2026, 1, 1)));
		// Only half an hour lies between the two, but midnight does too, so the offset is one day.
		QCOMPARE(Utils::daysOffset(Utils::getCurrentDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::LocalTime)), 1);
		// With both flags off the word for today is still returned, not an empty text. No language
		// is chosen here, so the expected word is looked up in the catalogue.
		QCOMPARE(Utils::formatDate(QDateTime(QDate(2026, 12, 31), QTime(8, 0), Qt::LocalTime), false, false),
		         QCoreApplication::translate("Utils", "today"));
		// New Year's night here, still the old year far west: a date of the year before is written with its year
		// (the viewer's year), though now in that date's own zone is in its year.
		{
			Language speaking("en");
			fixed_now::set(QDateTime(QDate(2027, 1, 1), QTime(0, 30), Qt::LocalTime));
			// Now is 15:30 UTC on 31 December 2026, which is 07:30 that day at -08:00. Taking the
			// current year from the date's zone would give 2026 and drop the year from the text.
			QCOMPARE(Utils::formatDate(QDateTime(QDate(2026, 3, 5), QTime(0, 15), Qt::OffsetFromUTC, -8 * 3600), true),
			         QStringLiteral("05 March 2026 | 00:15"));
		}
		// An invalid date gives the real clock back, as the next check confirms, so that later
		// tests do not see the fixed one.
		fixed_now::set(QDateTime());
		QVERIFY(qAbs(Utils::getCurrentDateTimeUtc().secsTo(QDateTime::currentDateTimeUtc())) < 5);
		if (hadZone) qputenv("TZ", zone);
		else qunsetenv("TZ");
		tzset();
	}

	void secsTo_data() {
		QTest::addColumn<QString>("start");
		QTest::addColumn<QString>("end");
		QTest::addColumn<int>("seconds");
		QTest::newRow("half an hour") << "09:30" << "10:00" << 1800;
		QTest::newRow("backwards") << "10:00" << "09:30" << -1800;
		// 23 * 3600 + 59 * 60 = 86340.
		QTest::newRow("whole day") << "00:00" << "23:59" << 86340;
		// Text that cannot be read as a time, on either side, gives 0, the same value as two equal
		// times.
		QTest::newRow("not hh:mm") << "9h" << "10:00" << 0;
		QTest::newRow("end not hh:mm") << "09:00" << "" << 0;
		QTest::newRow("out of range") << "25:00" << "10:00" << 0;
	}
	void secsTo() {
		QFETCH(QString, start);
		QFETCH(QString, end);
		QFETCH(int, seconds);
		QCOMPARE(Utils::secsTo(start, end), seconds);
	}

	// The views call them by name through the singleton.
	void invokableFromViews() {
		// indexOfMethod() finds only what moc has registered and returns -1 otherwise. Signatures
		// must be in normalized form, without spaces, const or references. moc also lists the
		// shorter forms that default arguments allow, such as formatDateElapsedTime without its
		// now.
		const QMetaObject &meta = Utils::staticMetaObject;
		for (const char *signature :
		     {"formatDate(QDateTime,bool,bool,QString)", "formatDateElapsedTime(QDateTime)", "formatElapsedTime(int,bool)",
		      "formatDuration(int)", "getEphemeralFormatedTime(int)", "toDateString(QDate,QString)",
		      "toDateString(QDateTime,QString)", "isCurrentDay(QDate)", "isCurrentDay(QDateTime)", "secsTo(QString,QString)",
		      "addYears(QDateTime,int)", "dateisInMonth(QDate,int,int)"})
			QVERIFY2(meta.indexOfMethod(signature) >= 0, signature);
		// This one is for C++ callers only and must stay out of the meta-object.
		QCOMPARE(meta.indexOfMethod("getOffsetDateTime(QDateTime)"), -1);
	}
};

KV_TEST(UtilsDatesTest)
#include "tst_UtilsDates.moc"
