#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QSharedPointer>
#include <QTimeZone>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

class TimeZoneModel;

// Every zone of the system's time-zone database that belongs to a territory, once each, and UTC, ordered by
// standard offset then country. Built once on the global thread pool; the rows arrive on the UI thread in one
// reset. Each row's text gives its offset at the reference date (a meeting's), its summer time included.
class TimeZoneList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	enum Roles { TimeZoneModelRole = Qt::DisplayRole + 1 };

	static QSharedPointer<TimeZoneList> create();
	// Starts the build. Made on the UI thread, or moved there when it has no parent.
	explicit TimeZoneList(QObject *parent = nullptr);
	~TimeZoneList() override;

	// The row's text under the display role and the other roles of a text; its TimeZoneModel under
	// TimeZoneModelRole.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	QHash<int, QByteArray> roleNames() const override;

	// The row of that zone; else the first row with its standard offset now, of its territory when it has one;
	// else 0. -1 while the list is empty.
	int getIndex(const QTimeZone &zone) const;

	// The moment the offsets are given at; invalid: now.
	QDateTime getReferenceDate() const {
		return mReferenceDate;
	}
	void setReferenceDate(const QDateTime &date);
	// A row's offset at the reference date and its country, as its text shows them.
	int offsetAt(int row) const;
	QString countryAt(int row) const;

	// The rows as the build makes them, on the calling thread.
	static QList<QSharedPointer<TimeZoneModel>> buildZones();

private:
	// What the build may reach of the list: the list itself while it lives, under the lock.
	struct Receiver;
	std::shared_ptr<Receiver> mReceiver;
	QDateTime mReferenceDate;
	// Read once per reference date and rows: a sort compares them many times.
	QList<int> mOffsets;
	QStringList mCountries;
	void readOffsets();

	DECLARE_ABSTRACT_OBJECT
};
