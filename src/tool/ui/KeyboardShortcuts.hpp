#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

// The program's global keyboard shortcuts, attached to the first main window.
class KeyboardShortcuts : public QObject {
	Q_OBJECT
public:
	// The first call makes the one instance; later calls return it whatever the window.
	static std::shared_ptr<KeyboardShortcuts> create(QObject *window);
	QObject *getWindow() const {
		return mWindow;
	}

private:
	explicit KeyboardShortcuts(QObject *window);
	QPointer<QObject> mWindow;
};
