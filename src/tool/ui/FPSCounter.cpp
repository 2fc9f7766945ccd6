#include "FPSCounter.hpp"

#include <QDateTime>

FPSCounter::FPSCounter(QQuickItem *parent) : QQuickPaintedItem(parent) {
	setFlag(QQuickItem::ItemHasContents);
	connect(this, &QQuickItem::visibleChanged, this, [this]() { update(); });
}

void FPSCounter::paint(QPainter *) {
	if (!isVisible()) return; // the loop rests until the item is shown again
	recalculateFPS();
	update();
}

void FPSCounter::recalculateFPS() {
	recalculateFPS(QDateTime::currentDateTime().toMSecsSinceEpoch());
}

void FPSCounter::recalculateFPS(qint64 now) {
	mTimeStamps.append(now);
	while (mTimeStamps.first() < now - 1000)
		mTimeStamps.removeFirst();
	const int count = int(mTimeStamps.size());
	mFps = (count + mPreviousCount) / 2;
	// The signal follows the count, not the average.
	if (count != mPreviousCount) emit fpsChanged(mFps);
	mPreviousCount = count;
}
