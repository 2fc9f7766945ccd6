#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

// One time zone for the views: a row of the zone picker, and a meeting's zone. Its values are read at the current
// moment on every read; it has no state that changes, so any thread may read it.
class TimeZoneModel : public QObject {
	Q_OBJECT
	Q_PROPERTY(QTimeZone timezone READ getTimeZone CONSTANT)
	Q_PROPERTY(int offsetFromUtc READ getOffsetFromUtc CONSTANT)
	Q_PROPERTY(int standardTimeOffset READ getStandardTimeOffset CONSTANT)
	Q_PROPERTY(QString countryName READ getCountryName CONSTANT)
	Q_PROPERTY(QString displayName READ getDisplayName CONSTANT)
public:
	// Made on any thread, it lives on the UI thread; the program owns it, never the QML engine.
	explicit TimeZoneModel(const QTimeZone &zone, QObject *parent = nullptr);

	QTimeZone getTimeZone() const {
		return mTimeZone;
	}
	// Seconds, daylight-saving time included.
	int getOffsetFromUtc() const;
	// Seconds at that moment: a meeting across a daylight-saving change has the offset of its own date.
	Q_INVOKABLE int offsetFromUtcAt(const QDateTime &dateTime) const;
	int getStandardTimeOffset() const;
	QString getCountryName() const;
	QString getDisplayName() const;
	// The picker's text of this zone, with its offset now or at that date (invalid: now).
	QString getDisplayText() const;
	QString getDisplayTextAt(const QDateTime &dateTime) const;

	// The machine's own zone, UTC when it has none.
	static QTimeZone machineZone();

	// "(GMT+05:30) India", then " - " and the comment when there is one, after the country and a space.
	static QString displayText(int standardOffsetSeconds, const QString &countryName, const QString &comment);

private:
	QTimeZone mTimeZone;
};
