#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <optional>

// Keeps a window's size, place and maximized state across restarts, in the application's settings. What is
// read back is fitted to the screens of this start: a screen unplugged since, or made smaller, leaves no window
// out of reach or larger than the desktop.
class WindowGeometry : public QObject {
	Q_OBJECT
public:
	struct Fitted {
		QSize size;
		std::optional<QPoint> framePosition; // none: the window manager places it
	};
	// `saved` is the frame's top left and the window's size; `screens` the screens' available areas.
	static Fitted fit(const QRect &saved, const QSize &minimum, const QList<QRect> &screens);
	// Shows a window in the state it has, back from minimized: Qt's show() is showNormal(), which would take a
	// maximized or full-screen window out of its state.
	static void show(QWindow *window);
	// The window's place and size (`geometry`, without its frame) such that its whole frame lies in `available`:
	// the same when it does already; never below `minimum`, the title bar kept in reach when that is too large.
	static QRect framed(const QRect &geometry, const QMargins &frame, const QSize &minimum, const QRect &available);
	// Each time it is shown, once the window manager has framed it: a frame that reaches past the screen's
	// available area is brought back into it. A window opened as large as that area (as on a first start) would
	// reach past it by its title bar, its bottom row of buttons off the screen.
	static void keepFrameInReach(QWindow *window);

	// Applies what was saved under `key` (nothing on a first start) and saves what the window becomes.
	WindowGeometry(QWindow *window, const QString &key, QObject *parent = nullptr);
	~WindowGeometry() override;

	void save();

private:
	QPointer<QWindow> mWindow;
	QString mKey;
	QTimer mSaveTimer;
	QRect mNormal; // the frame's top left and size while neither maximized nor minimized
	bool mRestoring = false;
};
