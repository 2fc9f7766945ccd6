#include "TimeZoneModel.hpp"

#include <QJSEngine>
#include <QLocale>

#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

TimeZoneModel::TimeZoneModel(const QTimeZone &zone, QObject *parent) : QObject(parent), mTimeZone(zone) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	if (!parent) Thread::moveToUiThread(this);
}

QTimeZone TimeZoneModel::machineZone() {
	const QTimeZone zone = QTimeZone::systemTimeZone();
	return zone.isValid() ? zone : QTimeZone(QTimeZone::utc());
}

int TimeZoneModel::getOffsetFromUtc() const {
	return mTimeZone.offsetFromUtc(Utils::getCurrentDateTimeUtc());
}

int TimeZoneModel::offsetFromUtcAt(const QDateTime &dateTime) const {
	return mTimeZone.offsetFromUtc(dateTime.isValid() ? dateTime : Utils::getCurrentDateTimeUtc());
}

int TimeZoneModel::getStandardTimeOffset() const {
	return mTimeZone.standardTimeOffset(Utils::getCurrentDateTimeUtc());
}

QString TimeZoneModel::getCountryName() const {
	// UTC belongs to no territory: its name stands in.
	if (mTimeZone.territory() == QLocale::AnyTerritory) return QString::fromLatin1(mTimeZone.id());
	return QLocale::territoryToString(mTimeZone.territory());
}

QString TimeZoneModel::getDisplayName() const {
	return mTimeZone.displayName(QTimeZone::GenericTime, QTimeZone::LongName, QLocale());
}

QString TimeZoneModel::getDisplayText() const {
	return getDisplayTextAt(QDateTime());
}

QString TimeZoneModel::getDisplayTextAt(const QDateTime &dateTime) const {
	// The offset the zone has then: Dublin is at +00:00 in winter and +01:00 in summer, whatever it calls standard.
	// UTC's comment is its own name again: said once.
	const QString country = getCountryName(), comment = mTimeZone.comment();
	return displayText(offsetFromUtcAt(dateTime), country, comment == country ? QString() : comment);
}

QString TimeZoneModel::displayText(int standardOffsetSeconds, const QString &countryName, const QString &comment) {
	// Zones half or three quarters of an hour off show their minutes, on the side of UTC they are on.
	const int minutes = qAbs(standardOffsetSeconds) / 60;
	return QStringLiteral("(GMT%1%2:%3) %4 %5")
	    .arg(standardOffsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
	    .arg(minutes / 60, 2, 10, QLatin1Char('0'))
	    .arg(minutes % 60, 2, 10, QLatin1Char('0'))
	    .arg(countryName, comment.isEmpty() ? QString() : QStringLiteral(" - ") + comment);
}
