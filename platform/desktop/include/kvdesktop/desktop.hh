#pragma once

// The desktop as the program sees it: top-level windows with their titles, icons and pictures, and the request
// that keeps the display awake. X11 on Linux (given the program's X connection), Win32 on Windows. Without an
// X connection (offscreen, Wayland) there is nothing to list or capture.
#include <QImage>
#include <QRgb>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

struct xcb_connection_t;

namespace kvdesktop {

// A native window handle as a number: an X window id, or an HWND.
using WindowHandle = quint64;

struct WindowRow {
	QString title;
	WindowHandle handle = 0;
};

// Titles longer than this are cut, as a 1024-unit buffer with its terminator would cut them.
constexpr int MaxTitleLength = 1023;

// A picture of a window, or the reason it could not be taken (a short English text for the log).
struct Capture {
	QImage image;
	QString failure;
};

#ifdef Q_OS_WIN
// Visible top-level windows that have a title, in enumeration order.
QList<WindowRow> listWindows();
// The large icon of the window's class (empty when it has none).
QImage windowIcon(WindowHandle window);
// The whole window, frame included, at its current size.
Capture captureWindow(WindowHandle window);
#else
namespace x11 {
// Mapped top-level client windows that have a title: the window manager's client list, or, without a window
// manager, the children of each root window.
QList<WindowRow> listWindows(xcb_connection_t *connection);
// The largest of the window's icons (_NET_WM_ICON); empty when it has none or the property is malformed.
QImage windowIcon(xcb_connection_t *connection, WindowHandle window);
// The window with the frame the window manager put around it, at its current size; what lies off screen stays
// black.
Capture captureWindow(xcb_connection_t *connection, WindowHandle window);
// The colour the server fills the window with where it has no content of its own (when mapped, before its first
// frame); false for a window that is gone or whose visual is not 24- or 32-bit true colour.
bool setBackground(xcb_connection_t *connection, WindowHandle window, QRgb colour);
} // namespace x11
#endif

// Keeps the display on (no screen saver, no blanking) while held. On Linux through the freedesktop
// screen-saver service of the session bus, when present; the request is asynchronous, and a release that comes
// before the service answered still lifts the hold once it does. On Windows through the thread execution
// state of the calling thread.
class ScreenSaverInhibitor {
public:
	ScreenSaverInhibitor(const QString &applicationName, const QString &reason);
	~ScreenSaverInhibitor(); // releases
	ScreenSaverInhibitor(const ScreenSaverInhibitor &) = delete;
	ScreenSaverInhibitor &operator=(const ScreenSaverInhibitor &) = delete;

	// Each is a no-op when already in that state.
	void hold();
	void release();
	bool isHeld() const;

	struct State;

private:
	std::shared_ptr<State> mState;
};

} // namespace kvdesktop
