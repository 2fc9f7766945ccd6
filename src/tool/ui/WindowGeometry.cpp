#include "WindowGeometry.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

// A window is in reach when this much of its title bar's band lies on one screen: enough to grab and drag it.
static constexpr int GrabWidth = 100;
static constexpr int GrabHeight = 30;

// The top left corner of a rectangle of this size moved the least so that it lies in `area`; where it is larger,
// its top left corner (the title bar's start) stays in it.
static QPoint placedIn(const QPoint &topLeft, const QSize &size, const QRect &area) {
	return QPoint(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())),
	              std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
}

WindowGeometry::Fitted WindowGeometry::fit(const QRect &saved, const QSize &minimum, const QList<QRect> &screens) {
	Fitted fitted;
	if (!saved.isValid()) return fitted;
	const QRect *on = nullptr;
	for (const QRect &screen : screens) {
		const QRect band = screen.intersected(QRect(saved.topLeft(), QSize(saved.width(), GrabHeight)));
		if (band.width() >= std::min(GrabWidth, saved.width()) && band.height() >= GrabHeight) {
			on = &screen;
			break;
		}
	}
	QSize size = saved.size().expandedTo(minimum);
	if (on) {
		// No larger than its screen, and wholly on it: what fitted there before is kept where it was.
		size = size.boundedTo(on->size()).expandedTo(minimum);
		fitted.framePosition = placedIn(saved.topLeft(), size, *on);
	} else if (!screens.isEmpty()) {
		QSize largest;
		for (const QRect &screen : screens)
			largest = largest.expandedTo(screen.size());
		size = size.boundedTo(largest).expandedTo(minimum);
	}
	fitted.size = size;
	return fitted;
}

void WindowGeometry::show(QWindow *window) {
	if (!window) return;
	const Qt::WindowStates states = window->windowStates();
	if (states & Qt::WindowFullScreen) window->showFullScreen();
	else if (states & Qt::WindowMaximized) window->showMaximized();
	else window->showNormal();
}

QRect WindowGeometry::framed(const QRect &geometry,
                             const QMargins &frame,
                             const QSize &minimum,
                             const QRect &available) {
	const QRect outer = geometry.marginsAdded(frame);
	if (!geometry.isValid() || !available.isValid() || available.contains(outer)) return geometry;
	const QSize room = available.size().shrunkBy(frame);
	const QSize size = geometry.size().boundedTo(room).expandedTo(minimum);
	const QPoint corner = placedIn(outer.topLeft(), size.grownBy(frame), available);
	return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

namespace {
// Checks the frame once per showing, at its first expose (the window framed by then), a turn later.
class FrameKeeper : public QObject {
public:
	static constexpr auto Name = "windowGeometryFrameKeeper";
	explicit FrameKeeper(QWindow *window) : QObject(window), mWindow(window) {
		setObjectName(Name);
		// Watching the window's events only from a showing to its first expose, not through its whole life.
		connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
			if (visible && mWindow) mWindow->installEventFilter(this);
		});
		if (window->isVisible()) window->installEventFilter(this);
	}
	bool eventFilter(QObject *watched, QEvent *event) override {
		if (watched == mWindow && event->type() == QEvent::Expose && mWindow->isExposed()) {
			mWindow->removeEventFilter(this);
			QTimer::singleShot(0, this, &FrameKeeper::check);
		}
		return false;
	}

private:
	void check() {
		if (!mWindow || !mWindow->isVisible() || !mWindow->screen()) return;
		if (mWindow->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
		const QRect now = mWindow->geometry();
		const QRect fitted = WindowGeometry::framed(now, mWindow->frameMargins(), mWindow->minimumSize(),
		                                            mWindow->screen()->availableGeometry());
		if (fitted == now) return;
		qInfo().noquote() << QStringLiteral("[WindowGeometry] A frame reached past the screen, %1: now %2x%3 at %4,%5")
		                         .arg(mWindow->title())
		                         .arg(fitted.width())
		                         .arg(fitted.height())
		                         .arg(fitted.x())
		                         .arg(fitted.y());
		mWindow->setGeometry(fitted);
	}
	QPointer<QWindow> mWindow;
};
} // namespace

void WindowGeometry::keepFrameInReach(QWindow *window) {
	if (window && !window->findChild<QObject *>(QLatin1String(FrameKeeper::Name), Qt::FindDirectChildrenOnly))
		new FrameKeeper(window);
}

WindowGeometry::WindowGeometry(QWindow *window, const QString &key, QObject *parent)
    : QObject(parent), mWindow(window), mKey(key) {
	mSaveTimer.setSingleShot(true);
	mSaveTimer.setInterval(500);
	connect(&mSaveTimer, &QTimer::timeout, this, &WindowGeometry::save);

	QSettings settings;
	const QRect saved = settings.value(mKey + QStringLiteral("/geometry")).toRect();
	const bool maximized = settings.value(mKey + QStringLiteral("/maximized"), false).toBool();
	if (saved.isValid()) {
		QList<QRect> screens;
		for (QScreen *screen : QGuiApplication::screens())
			screens << screen->availableGeometry();
		const Fitted fitted = fit(saved, window->minimumSize(), screens);
		mRestoring = true;
		window->resize(fitted.size);
		if (fitted.framePosition) window->setFramePosition(*fitted.framePosition);
		mRestoring = false;
		mNormal = QRect(fitted.framePosition.value_or(window->framePosition()), fitted.size);
	}
	if (maximized) window->setWindowStates(Qt::WindowMaximized);

	auto changed = [this] {
		if (mRestoring || !mWindow) return;
		const Qt::WindowStates states = mWindow->windowStates();
		if (!(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && mWindow->isVisible())
			mNormal = QRect(mWindow->framePosition(), mWindow->size());
		mSaveTimer.start();
	};
	for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
		connect(window, signal, this, changed);
	connect(window, &QWindow::windowStateChanged, this, changed);
	// Hidden to the tray, or about to go: what it was is written now.
	connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
		if (!visible) save();
	});
}

WindowGeometry::~WindowGeometry() = default;

void WindowGeometry::save() {
	mSaveTimer.stop();
	if (!mWindow) return;
	QSettings settings;
	if (mNormal.isValid()) settings.setValue(mKey + QStringLiteral("/geometry"), mNormal);
	const Qt::WindowStates states = mWindow->windowStates();
	// A window minimized keeps the state it had before; full screen is for a moment, not for the next start.
	if (!(states & Qt::WindowMinimized))
		settings.setValue(mKey + QStringLiteral("/maximized"), bool(states & Qt::WindowMaximized));
	settings.sync();
}
