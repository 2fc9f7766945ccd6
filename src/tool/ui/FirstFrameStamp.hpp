#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QQuickItem;

// Logs its message when the first frame that shows its item is on the screen: on the thread that swaps the
// frame's buffers (a threaded scene graph's render thread), as the swap returns, not when the UI thread next
// handles a queued signal (it can be blocked drawing another frame for a second expose by then). That frame is the
// first one whose synchronisation found the item visible in its window. Once per stamp; a stamp whose item is
// gone or not in a window waits.
class FirstFrameStamp : public QObject {
	Q_OBJECT
	Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
	Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
	// Milliseconds since the epoch at the swap; 0 until then. Set on the UI thread after the line is logged.
	Q_PROPERTY(double swappedAt READ swappedAt NOTIFY swapped)
public:
	explicit FirstFrameStamp(QObject *parent = nullptr);
	~FirstFrameStamp() override;

	QQuickItem *item() const;
	void setItem(QQuickItem *item);
	QString message() const;
	void setMessage(const QString &message);
	double swappedAt() const;

signals:
	void itemChanged();
	void messageChanged();
	void swapped();

private:
	struct Watch; // shared with the connections that run on the render thread
	void rewatch();
	void stopWatching();

	QPointer<QQuickItem> mItem;
	QString mMessage;
	double mSwappedAt = 0;
	std::shared_ptr<Watch> mWatch;
	QMetaObject::Connection mWindowChanged;
};
