#pragma once

#include "AbstractEventCountNotifier.hpp"

// Shows the missed-event count: the tray badge, and the count the views read.
class EventCountNotifier : public AbstractEventCountNotifier {
	Q_OBJECT
public:
	explicit EventCountNotifier(QObject *parent = nullptr);
	// The count last shown.
	int getShownCount() const {
		return mShownCount;
	}
	void notifyEventCount(int count) override;

signals:
	void eventCountChanged(int count);

private:
	int mShownCount = 0;
	DECLARE_ABSTRACT_OBJECT
};
