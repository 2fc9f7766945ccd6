#pragma once

#include <QStringList>
#include <functional>

// The program's own fonts, compiled into the resources, registered with Qt's font database on a thread of their
// own so that start-up does not wait for them: first the faces of the views' named fonts (view/Style/Typography.qml),
// then the other faces and the colour emoji font. A file whose content equals one registered before is not
// registered again (the emoji font stands in under two names). Qt's font database takes its own lock.
class AppFonts {
public:
	// The folders walked, in order, with their subfolders.
	static const QStringList Folders;
	// The files registered first: the upright Noto Sans faces of the weights the named fonts use.
	static const QStringList FirstFaces;

	// Families the program carries in a version of its own, which the system's copy of the same name must not
	// shadow: the emoji font has a small strike added for text sizes. The registration sets those copies aside.
	static const QStringList OwnFamilies;
	// Starts the registration, once per process; later calls do nothing. When every font is registered,
	// `done` is called on the registering thread with the families, each once, in the order registered.
	static void start(std::function<void(const QStringList &families)> done = {});
	// Block until the first faces, or every font, are registered; at once when nothing was started.
	static void waitForFirstFaces();
	static void waitForAll();
	// The families registered so far, each once.
	static QStringList families();
};
