// Windows, screens and pictures (context property `screenHelper`): the application's windows and where the X
// server has them, grabs and their pixels, the screenshots' folder, the screen ratio, and drags from outside.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <cstdlib>
#include <QMimeData>
#include <QObject>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QVariant>
#include <QtQuick/private/qquickitem_p.h>
#include <memory>
#include <xcb/xcb.h>

#include "app/App.hpp"

class ScreenTestHelper : public QObject {
	Q_OBJECT
public:
	// True once the item's window has swapped a frame, within the time. Qt Quick Test's own waitForRendering
	// counts frames in a signal spy that the render thread fills while this thread reads and then destroys it,
	// which crashed a run now and then; here the render thread only posts, and the count lives on this thread.
	Q_INVOKABLE bool waitForFrame(QQuickItem *item, int timeout = 5000) const {
		QQuickWindow *window = item ? item->window() : nullptr;
		if (!window) return false;
		int frames = 0;
		QObject counter;
		connect(window, &QQuickWindow::frameSwapped, &counter, [&frames] { ++frames; }, Qt::QueuedConnection);
		// A scene with nothing new draws no frame of its own: ask for one.
		window->update();
		QDeadlineTimer deadline(timeout);
		while (frames == 0 && !deadline.hasExpired()) {
			QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
			QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
			if (frames == 0) QTest::qSleep(5);
		}
		return frames > 0;
	}

	// Whether the item's content is to be drawn again at the next frame (its scene graph node made anew).
	Q_INVOKABLE bool contentToRedraw(QQuickItem *item) const {
		return item && (QQuickItemPrivate::get(item)->dirtyAttributes & QQuickItemPrivate::Content);
	}

	// The window manager the run started on the X server ("-wm"), before the first case.
	static void setWindowManager(const QString &name) {
		windowManagerName() = name;
	}
	// A drag from outside the program over the item, as the window system delivers it: "enter" (enter and a
	// move), "leave" or "drop", at (x, y) of the item. URLs travel as "text/uri-list"; with none, plain text.
	Q_INVOKABLE bool dragOver(QQuickItem *item, qreal x, qreal y, const QStringList &urls, const QString &step) {
		QQuickWindow *window = item ? item->window() : nullptr;
		if (!window) return false;
		const QPointF at = item->mapToScene(QPointF(x, y));
		if (step == QLatin1String("enter")) {
			mDragData = std::make_unique<QMimeData>();
			QList<QUrl> list;
			for (const auto &url : urls)
				list << QUrl(url);
			if (list.isEmpty()) mDragData->setText(QStringLiteral("plain"));
			else mDragData->setUrls(list);
			QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &enter);
			QDragMoveEvent move(at.toPoint(), Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &move);
			return true;
		}
		if (!mDragData) return false;
		if (step == QLatin1String("leave")) {
			QDragLeaveEvent leave;
			QCoreApplication::sendEvent(window, &leave);
		} else {
			QDropEvent drop(at, Qt::CopyAction, mDragData.get(), Qt::LeftButton, Qt::NoModifier);
			QCoreApplication::sendEvent(window, &drop);
		}
		mDragData.reset();
		return true;
	}

	// The objects under parent (its QObject children, at any depth) that have this property: popups, which are no
	// items, among them.
	Q_INVOKABLE QVariantList objectsWithProperty(QObject *parent, const QString &property) const {
		QVariantList found;
		if (!parent) return found;
		for (QObject *child : parent->findChildren<QObject *>())
			if (child->metaObject()->indexOfProperty(property.toUtf8().constData()) >= 0)
				found << QVariant::fromValue(child);
		return found;
	}

	// The last ratio the views handed to the application.
	Q_INVOKABLE double screenRatio() const {
		return App::instance()->getScreenRatio();
	}

	// Where a test writes its pictures: build/screenshots/<test>/<name>.png.
	Q_INVOKABLE QString screenshotPath(const QString &test, const QString &name) const {
		const QString folder = QStringLiteral(KV_SCREENSHOT_DIR "/") + test;
		QDir().mkpath(folder);
		return folder + QLatin1Char('/') + name + QStringLiteral(".png");
	}

	// Where the X server has the window: "client", its own area, and "frame", the outermost window that holds it
	// (a window manager's frame, title bar included; the window itself without a manager), in screen
	// coordinates. Empty on another platform than xcb.
	Q_INVOKABLE QVariantMap windowOnScreen(QObject *window) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		auto x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
		if (!quick || !x11 || !quick->handle()) return {};
		xcb_connection_t *connection = x11->connection();
		const auto geometryOf = [connection](xcb_window_t id, xcb_window_t root) {
			auto geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
			auto at = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
			                                          nullptr);
			const QRect rect =
			    geometry && at ? QRect(at->dst_x, at->dst_y, geometry->width, geometry->height) : QRect();
			free(geometry);
			free(at);
			return rect;
		};
		xcb_window_t id = xcb_window_t(quick->winId());
		xcb_window_t root = XCB_WINDOW_NONE;
		xcb_window_t outermost = id;
		for (xcb_window_t current = id; current != XCB_WINDOW_NONE;) {
			auto tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
			if (!tree) break;
			root = tree->root;
			const xcb_window_t parent = tree->parent;
			free(tree);
			if (parent == root || parent == XCB_WINDOW_NONE) {
				outermost = current;
				break;
			}
			current = parent;
		}
		if (root == XCB_WINDOW_NONE) return {};
		return {{QStringLiteral("client"), geometryOf(id, root)},
		        {QStringLiteral("frame"), geometryOf(outermost, root)}};
	}

	// The window manager of the run ("" without one).
	Q_INVOKABLE QString windowManager() const {
		return windowManagerName();
	}

	// A picture of the whole screen as shown, saved to that path.
	Q_INVOKABLE QImage grabScreen(const QString &path) const {
		QScreen *screen = QGuiApplication::primaryScreen();
		const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
		if (!path.isEmpty()) image.save(path);
		return image;
	}

	// The window as drawn, popups included, saved to that path.
	Q_INVOKABLE QImage grabWindow(QObject *window, const QString &path) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		if (!quick) return {};
		const QImage image = quick->grabWindow();
		if (!path.isEmpty()) image.save(path);
		return image;
	}

	// Of a part of two pictures (their own pixels), the points of a grid 4 apart that differ by more than the
	// codec's blur.
	Q_INVOKABLE int changedIn(const QImage &a, const QImage &b, int x, int y, int width, int height) const {
		int changed = 0;
		for (int row = y; row < y + height; row += 4)
			for (int column = x; column < x + width; column += 4) {
				if (!a.valid(column, row) || !b.valid(column, row)) continue;
				const QRgb p = a.pixel(column, row), q = b.pixel(column, row);
				if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48)
					++changed;
			}
		return changed;
	}

	// A pixel of a grabbed picture (ItemGrabResult.image), in the picture's own pixels.
	Q_INVOKABLE QColor pixel(const QImage &image, int x, int y) const {
		return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
	}

	// The pixels of a rectangle of the image (image pixels) within `tolerance` of the colour on each channel.
	Q_INVOKABLE int countColour(const QImage &image, int x, int y, int width, int height, const QColor &colour,
	                            int tolerance = 24) const {
		int count = 0;
		const QRect area = QRect(x, y, width, height).intersected(image.rect());
		for (int row = area.top(); row <= area.bottom(); ++row)
			for (int column = area.left(); column <= area.right(); ++column) {
				const QColor found = image.pixelColor(column, row);
				if (std::abs(found.red() - colour.red()) <= tolerance &&
				    std::abs(found.green() - colour.green()) <= tolerance &&
				    std::abs(found.blue() - colour.blue()) <= tolerance)
					++count;
			}
		return count;
	}
	Q_INVOKABLE QSize imageSize(const QImage &image) const {
		return image.size();
	}

	// Whether the item is drawn in the picture of the frame (the item or window content the picture was taken of):
	// the part of its place inside the picture shows something, pixels of more than its most common colour (a
	// text, a border, an icon), at least `ink` of them. "" when it does, else what the picture shows there.
	Q_INVOKABLE QString drawnIn(const QImage &image, QObject *subject, QQuickItem *frame, int ink = 20) const {
		// A popup is drawn as its content.
		auto *item = qobject_cast<QQuickItem *>(subject);
		if (!item && subject) item = subject->property("contentItem").value<QQuickItem *>();
		if (image.isNull() || !frame || frame->width() <= 0) return QStringLiteral("no picture");
		if (!item) return QStringLiteral("no item: %1").arg(subject ? subject->metaObject()->className() : "null");
		if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
			return QStringLiteral("%1 is not shown").arg(item->objectName());
		const qreal ratio = image.width() / frame->width();
		const QRectF place = item->mapRectToItem(frame, QRectF(0, 0, item->width(), item->height()));
		const QRect region = QRectF(place.x() * ratio, place.y() * ratio, place.width() * ratio, place.height() * ratio)
		                         .toAlignedRect()
		                         .intersected(image.rect());
		if (region.isEmpty()) return QStringLiteral("%1 lies outside the picture").arg(item->objectName());
		const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
		QHash<QRgb, int> counts;
		for (int y = region.top(); y <= region.bottom(); ++y)
			for (int x = region.left(); x <= region.right(); ++x)
				++counts[picture.pixel(x, y)];
		QRgb common = 0;
		int most = -1;
		for (auto it = counts.cbegin(); it != counts.cend(); ++it)
			if (it.value() > most) most = it.value(), common = it.key();
		const int others = region.width() * region.height() - most;
		if (others >= ink) return {};
		return QStringLiteral("%1 shows one colour, %2, but %3 pixels")
		    .arg(item->objectName(), QColor::fromRgba(common).name(QColor::HexArgb))
		    .arg(others);
	}

	// How many pixels of two pictures of one size differ; -1 when their sizes do.
	Q_INVOKABLE int differingPixels(const QImage &a, const QImage &b) const {
		if (a.size() != b.size() || a.isNull()) return -1;
		const QImage left = a.convertToFormat(QImage::Format_ARGB32), right = b.convertToFormat(QImage::Format_ARGB32);
		int count = 0;
		for (int y = 0; y < left.height(); ++y)
			for (int x = 0; x < left.width(); ++x)
				count += left.pixel(x, y) != right.pixel(x, y);
		return count;
	}

	// A picture of the whole window as shown, popups and toasts included; false when none could be saved.
	Q_INVOKABLE bool saveWindow(QObject *window, const QString &path) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		return quick && quick->grabWindow().save(path);
	}

	// The main window the application opened once its core had started (null before): the information popups
	// that name no window of their own go to its toasts.
	Q_INVOKABLE QObject *appMainWindow() const {
		return App::instance()->getMainWindow();
	}

	// The calls window the application opened for its calls (null while there is none).
	Q_INVOKABLE QObject *appCallsWindow() const {
		return App::instance()->getCallsWindow();
	}

	// The window that holds the keyboard focus of the application (QGuiApplication::focusWindow), or null.
	Q_INVOKABLE QObject *focusWindow() const {
		return QGuiApplication::focusWindow();
	}

	// A key pressed and released on a window, delivered as the window system delivers it: to the window's focused
	// item, through its popups' and key handlers.
	Q_INVOKABLE void keyClick(QObject *window, int key, int modifiers = 0) const {
		if (auto *target = qobject_cast<QWindow *>(window))
			QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
	}

private:
	static QString &windowManagerName() {
		static QString name;
		return name;
	}

	std::unique_ptr<QMimeData> mDragData;
};
