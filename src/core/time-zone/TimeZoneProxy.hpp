#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class TimeZoneList;
class TimeZoneModel;

// The meeting form's zone picker: every zone of its own list, in the list's order.
class TimeZoneProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	// The system zone's row; -1 until the list is built.
	Q_PROPERTY(int defaultIndex READ getIndex NOTIFY defaultIndexChanged)
public:
	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);
	};

	explicit TimeZoneProxy(QObject *parent = nullptr);
	~TimeZoneProxy() override;

	// The row of the model's zone (an equal zone, not the same object), of the system zone without a model;
	// -1 while the list is empty.
	Q_INVOKABLE int getIndex(TimeZoneModel *model) const;
	Q_INVOKABLE int getIndex() const;

signals:
	void defaultIndexChanged();

private:
	QSharedPointer<TimeZoneList> mList;

	DECLARE_ABSTRACT_OBJECT
};
