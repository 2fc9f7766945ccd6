#pragma once

#include <QList>
#include <QQuickPaintedItem>

// Counts how often the scene repaints: while visible, every paint asks for the next one.
class FPSCounter : public QQuickPaintedItem {
	Q_OBJECT
	Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
public:
	explicit FPSCounter(QQuickItem *parent = nullptr);

	Q_INVOKABLE int fps() const {
		return mFps;
	}
	void paint(QPainter *painter) override;

signals:
	void fpsChanged(int fps);

private:
	friend class FPSCounterTest;
	void recalculateFPS();
	void recalculateFPS(qint64 now); // now: milliseconds since the epoch

	int mFps = 0;
	int mPreviousCount = 0;
	QList<qint64> mTimeStamps; // the paints of the last second, oldest first
};
