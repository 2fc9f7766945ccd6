#pragma once

#include <QDateTime>
#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class TimeZoneList;
class TimeZoneModel;

// The meeting form's zone picker: every zone of its own list, by offset at the reference date (the meeting's),
// then country.
class TimeZoneProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	// The machine zone's row; -1 until the list is built. Announced again when the rows move.
	Q_PROPERTY(int defaultIndex READ getIndex NOTIFY defaultIndexChanged)
	Q_PROPERTY(QDateTime referenceDate READ getReferenceDate WRITE setReferenceDate NOTIFY referenceDateChanged)
public:
	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

	protected:
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit TimeZoneProxy(QObject *parent = nullptr);
	~TimeZoneProxy() override;

	// The row of the model's zone (an equal zone, not the same object), of the system zone without a model;
	// -1 while the list is empty.
	Q_INVOKABLE int getIndex(TimeZoneModel *model) const;
	Q_INVOKABLE int getIndex() const;

	QDateTime getReferenceDate() const;
	void setReferenceDate(const QDateTime &date);

signals:
	void defaultIndexChanged();
	void referenceDateChanged();

private:
	QSharedPointer<TimeZoneList> mList;

	DECLARE_ABSTRACT_OBJECT
};
