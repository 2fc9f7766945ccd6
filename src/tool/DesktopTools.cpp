/*
 * Connects the views to the desktop through kvdesktop, with its Win32 functions on Windows and its
 * X11 functions elsewhere. The window functions are static and keep no state: on the X11 side each
 * one asks xConnection again and does nothing, or returns an empty result, when there is none.
 * Only the screen saver part has state, a flag and an inhibitor that is made on the first real
 * change.
 */
#include "DesktopTools.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QColor>
#include <QGuiApplication>
#include <QWindow>
#include <kvdesktop/desktop.hh>

#if !defined(Q_OS_WIN)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

#if !defined(Q_OS_WIN)
// The program's own X connection; none under offscreen or Wayland, where nothing is listed or captured.
xcb_connection_t *xConnection() {
	// The cast also gives null before the application object exists and for a plain
	// QCoreApplication.
	auto application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
	if (!application || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
	auto x11 = application->nativeInterface<QNativeInterface::QX11Application>();
	return x11 ? x11->connection() : nullptr;
}
#endif

} // namespace

DesktopTools::DesktopTools(QObject *parent) : QObject(parent) {
}

DesktopTools::~DesktopTools() {
	// A request to keep the display on never outlives the object.
	setScreenSaverStatus(true);
}

bool DesktopTools::getScreenSaverStatus() const {
	return mScreenSaverStatus;
}

void DesktopTools::setScreenSaverStatus(bool status) {
	// The flag starts true, so the destructor's call returns here when nothing is held, without
	// making an inhibitor.
	if (status == mScreenSaverStatus) return;
	if (!mInhibitor)
		mInhibitor = std::make_unique<kvdesktop::ScreenSaverInhibitor>(
		    QStringLiteral("Kestrova-varno"),
		    QCoreApplication::translate("DesktopTools", "screen_saver_inhibit_reason"));
	// The flag is the inverse of the hold: false keeps the display awake, true lets it sleep.
	if (status) mInhibitor->release();
	else mInhibitor->hold();
	mScreenSaverStatus = status;
	emit screenSaverStatusChanged(status);
}

QList<QVariantMap> DesktopTools::getWindows() {
#ifdef Q_OS_WIN
	const auto windows = kvdesktop::listWindows();
#else
	xcb_connection_t *connection = xConnection();
	const auto windows = connection ? kvdesktop::x11::listWindows(connection) : QList<kvdesktop::WindowRow>();
#endif
	QList<QVariantMap> rows;
	rows.reserve(windows.size());
	for (const auto &window : windows)
		rows.append({{QStringLiteral("name"), window.title},
		             {QStringLiteral("windowId"), QVariant::fromValue(qulonglong(window.handle))}});
	return rows;
}

QImage DesktopTools::getWindowIcon(qulonglong window) {
#ifdef Q_OS_WIN
	return kvdesktop::windowIcon(window);
#else
	xcb_connection_t *connection = xConnection();
	return connection ? kvdesktop::x11::windowIcon(connection, window) : QImage();
#endif
}

QImage DesktopTools::takeWindowSnapshot(qulonglong window) {
#ifdef Q_OS_WIN
	const kvdesktop::Capture capture = kvdesktop::captureWindow(window);
#else
	xcb_connection_t *connection = xConnection();
	if (!connection) return QImage();
	const kvdesktop::Capture capture = kvdesktop::x11::captureWindow(connection, window);
#endif
	// The reason of a failure goes to the log only; the caller receives just the image.
	if (!capture.failure.isEmpty()) qCritical().noquote() << QStringLiteral("[DesktopTools] ") + capture.failure;
	return capture.image;
}

void DesktopTools::fillBeforeFirstFrame(QWindow *window, const QColor &colour) {
#if !defined(Q_OS_WIN)
	xcb_connection_t *connection = xConnection();
	if (!window || !connection) return;
	// The background belongs to the native window, which must exist before it is set; create()
	// changes nothing if it already does.
	window->create();
	if (!kvdesktop::x11::setBackground(connection, window->winId(), colour.rgb()))
		qWarning().noquote() << QStringLiteral("[DesktopTools] The window's background could not be set");
#else
	Q_UNUSED(window)
	Q_UNUSED(colour)
#endif
}

int DesktopTools::getDisplayIndex(void *screenSharingDevice) {
	// The index is the pointer's own value and is never dereferenced: a handle of 0x2 gives 2, and
	// null gives 0.
	return int(reinterpret_cast<qintptr>(screenSharingDevice));
}
