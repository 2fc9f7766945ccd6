#pragma once

#include <QByteArray>
#include <QString>

namespace kvtest {

// A private X server of the given screen size ("1920x1080"), started before the application object exists, on
// a display Xvfb picks itself. It points DISPLAY at it and the process at the xcb platform with OpenGL (not the
// software scene graph), so effects and window features work as on a desktop. The server ends with the process,
// even when the process crashes. Returns false, with the reason in error, when it cannot start.
bool startXvfb(const QByteArray &screen, QString *error);

// A window manager (a program of the system, such as openbox) on the display of DISPLAY, returned once it
// manages the screen (it announces itself on the root window). It ends with the process, before the server.
// Returns false, with the reason in error, when it cannot start or does not take the screen.
bool startWindowManager(const QByteArray &program, QString *error);

} // namespace kvtest
