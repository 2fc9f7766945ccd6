#pragma once

#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include "AbstractEventCountNotifier.hpp"

// Shows the missed-event count on the tray icon: the logo with the count on a disc (99 at most), blinking while
// the core starts and afterwards when the settings ask for it, the plain logo at 0.
class EventCountNotifier : public AbstractEventCountNotifier {
public:
	explicit EventCountNotifier(QObject *parent = nullptr);
	~EventCountNotifier() override;

	// UI thread.
	void notifyEventCount(int count) override;
	// The count last shown (0 before any).
	int getShownCount() const {
		return mShownCount;
	}
	bool isBlinking() const {
		return mBlinkTimer->isActive();
	}
	// The logo as the tray shows it without a count, and the logo with this count (UI thread: the style's colours).
	QPixmap getIcon() const {
		return icon();
	}
	QPixmap badgedLogo(int count) const;

private:
	// Shows the badge or the plain logo, the other one next time.
	void update();
	const QPixmap &icon() const;

	mutable QPixmap *mIcon = nullptr;
	QPixmap *mBadge = nullptr;
	QTimer *mBlinkTimer = nullptr;
	bool mDisplayBadge = false;
	int mShownCount = 0;
	DECLARE_ABSTRACT_OBJECT
};
