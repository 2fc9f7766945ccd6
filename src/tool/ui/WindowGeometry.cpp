#include "WindowGeometry.hpp"

#include <QGuiApplication>
#include <QScreen>

// A window is in reach when this much of its title bar's band lies on one screen: enough to grab and drag it.
static constexpr int GrabWidth = 100;
static constexpr int GrabHeight = 30;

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
		QPoint position = saved.topLeft();
		position.setX(std::max(on->left(), std::min(position.x(), on->right() + 1 - size.width())));
		position.setY(std::max(on->top(), std::min(position.y(), on->bottom() + 1 - size.height())));
		fitted.framePosition = position;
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
