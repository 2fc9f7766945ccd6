#include "FirstFrameStamp.hpp"

#include <QDateTime>
#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>

#include "tool/thread/Thread.hpp"

struct FirstFrameStamp::Watch {
	enum Phase { Waiting, Synchronised, Done };
	std::atomic<int> phase{Waiting};
	QString message;
	QPointer<FirstFrameStamp> owner; // made on the UI thread; the render thread only copies it
	QMetaObject::Connection synchronised;
	QMetaObject::Connection frameSwapped;
};

FirstFrameStamp::FirstFrameStamp(QObject *parent) : QObject(parent) {
}

FirstFrameStamp::~FirstFrameStamp() {
	stopWatching();
}

QQuickItem *FirstFrameStamp::item() const {
	return mItem;
}

void FirstFrameStamp::setItem(QQuickItem *item) {
	if (mItem == item) return;
	mItem = item;
	emit itemChanged();
	rewatch();
}

QString FirstFrameStamp::message() const {
	return mMessage;
}

void FirstFrameStamp::setMessage(const QString &message) {
	if (mMessage == message) return;
	mMessage = message;
	emit messageChanged();
	rewatch();
}

double FirstFrameStamp::swappedAt() const {
	return mSwappedAt;
}

void FirstFrameStamp::stopWatching() {
	QObject::disconnect(mWindowChanged);
	if (!mWatch) return;
	QObject::disconnect(mWatch->synchronised);
	QObject::disconnect(mWatch->frameSwapped);
	mWatch.reset();
}

void FirstFrameStamp::rewatch() {
	if (mSwappedAt > 0) return;
	// A line already logged on the render thread, whose report is on its way, is not logged again.
	if (mWatch && mWatch->phase == Watch::Done) return;
	stopWatching();
	QQuickItem *item = mItem;
	if (!item || mMessage.isEmpty()) return;
	mWindowChanged = connect(item, &QQuickItem::windowChanged, this, &FirstFrameStamp::rewatch);
	QQuickWindow *window = item->window();
	if (!window) return;
	auto watch = std::make_shared<Watch>();
	watch->message = mMessage;
	watch->owner = this;
	mWatch = watch;
	// During the synchronisation the UI thread waits: the item's state can be read there. The connection goes with
	// the item, which only the UI thread destroys, never while it waits.
	watch->synchronised = connect(
	    window, &QQuickWindow::afterSynchronizing, item,
	    [item, watch]() {
		    int waiting = Watch::Waiting;
		    if (item->isVisible()) watch->phase.compare_exchange_strong(waiting, Watch::Synchronised);
	    },
	    Qt::DirectConnection);
	// Frames are synchronised, drawn and swapped in turn on one thread: the first swap after that synchronisation
	// is its frame's. Only the shared watch is read here, which outlives the stamp and the item.
	watch->frameSwapped = connect(
	    window, &QQuickWindow::frameSwapped, window,
	    [watch]() {
		    int synchronised = Watch::Synchronised;
		    if (!watch->phase.compare_exchange_strong(synchronised, Watch::Done)) return;
		    const double at = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
		    qInfo().noquote() << watch->message;
		    QObject::disconnect(watch->synchronised);
		    QObject::disconnect(watch->frameSwapped);
		    Thread::postToUi([owner = watch->owner, at]() {
			    if (!owner || owner->mSwappedAt > 0) return;
			    owner->mSwappedAt = at;
			    emit owner->swapped();
		    });
	    },
	    Qt::DirectConnection);
	// A scene with nothing new would draw no frame to stamp.
	window->update();
}
