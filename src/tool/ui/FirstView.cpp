#include "FirstView.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

namespace FirstView {

int loadingPictures(const QQuickItem *item) {
	if (!item || !item->isVisible()) return 0;
	// QQuickImageBase (Image, BorderImage, AnimatedImage, a control's icon) is not public; its status is.
	constexpr int Loading = 2;
	int loading = item->inherits("QQuickImageBase") && item->property("status").toInt() == Loading ? 1 : 0;
	for (const QQuickItem *child : item->childItems())
		loading += loadingPictures(child);
	return loading;
}

int deliverPictures(QQuickWindow *window, std::chrono::milliseconds limit) {
	if (!window) return 0;
	const QDeadlineTimer deadline(limit);
	for (;;) {
		QCoreApplication::sendPostedEvents();
		// An item let go of while the view was made (a page replaced) would otherwise leave the window's tree
		// after the first frame, and the window be drawn again for it.
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		const int loading = loadingPictures(window->contentItem());
		if (loading == 0 || deadline.hasExpired()) return loading;
		// The answers come from other threads; there is no event of this one to wait on.
		QThread::usleep(500);
	}
}

} // namespace FirstView
