#pragma once

#include <QObject>

#include "tool/AbstractObject.hpp"

// The missed-event count shown on the tray badge.
class EventCountNotifier : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit EventCountNotifier(QObject *parent = nullptr);
	int getEventCount() const {
		return mEventCount;
	}
	virtual void notifyEventCount(int count);

signals:
	void eventCountChanged(int count);

private:
	int mEventCount = 0;
	DECLARE_ABSTRACT_OBJECT
};
