#pragma once

#include <QIcon>
#include <QTimer>

#include "AbstractEventCountNotifier.hpp"

// Shows the missed-event count on the tray icon: the logo with a badge (99 at most), blinking when the
// settings ask for it, the plain logo at 0.
class EventCountNotifier : public AbstractEventCountNotifier {
	Q_OBJECT
public:
	explicit EventCountNotifier(QObject *parent = nullptr);
	// The count last shown.
	int getShownCount() const {
		return mShownCount;
	}
	void notifyEventCount(int count) override;
	// The logo with the count's badge.
	static QIcon badgedLogo(int count);
	bool isBlinking() const {
		return mBlinkTimer.isActive();
	}

signals:
	void eventCountChanged(int count);

private:
	void blink();
	int mShownCount = 0;
	QTimer mBlinkTimer;
	bool mBadgeShown = false;
	DECLARE_ABSTRACT_OBJECT
};
