#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <memory>

class QColor;
class QWindow;

namespace kvdesktop {
class ScreenSaverInhibitor;
}

// The desktop seen from the program: the windows that can be shared, their icons and captures, the screen
// index of a screen share, and keeping the display awake (the views' singleton DesktopToolsCpp).
class DesktopTools : public QObject {
	Q_OBJECT
	Q_PROPERTY(bool screenSaverStatus READ getScreenSaverStatus WRITE setScreenSaverStatus NOTIFY
	               screenSaverStatusChanged)
public:
	explicit DesktopTools(QObject *parent = nullptr);
	~DesktopTools() override;

	bool getScreenSaverStatus() const;
	// false keeps the display on until it is set back to true (or the object goes). UI thread.
	void setScreenSaverStatus(bool status);

	// Rows {"name", "windowId"} of the visible top-level windows that have a title. Empty off X11 and Win32.
	static QList<QVariantMap> getWindows();
	// Handles are the "windowId" numbers of the rows. Any thread; an empty image on failure.
	static QImage getWindowIcon(qulonglong window);
	static QImage takeWindowSnapshot(qulonglong window);
	// The screen index that the SDK's display handle of a screen share stands for.
	static int getDisplayIndex(void *screenSharingDevice);
	// Until its first frame, a mapped window shows its own colour rather than what the display puts there (black
	// on X11). Only on X11; the window is created if it was not. UI thread.
	static void fillBeforeFirstFrame(QWindow *window, const QColor &colour);

signals:
	void screenSaverStatusChanged(bool status);

private:
	bool mScreenSaverStatus = true;
	std::unique_ptr<kvdesktop::ScreenSaverInhibitor> mInhibitor;
};
