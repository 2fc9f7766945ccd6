#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <memory>

#include "tool/AbstractObject.hpp"

class CallCore;
class QKeyEvent;

// Ctrl+Shift+A answers and Ctrl+Shift+D declines the first ringing call, whichever window of the program is
// active. While nothing rings the keys are left to the focused field. One instance per process; the shortcuts work while the window they were made for lives.
// A QShortcut on a QML window never fires in a widgets application (its context check looks for an active
// widget), so the key presses are watched at the application instead.
class KeyboardShortcuts : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// The first call makes the instance; later calls return it whatever the window, and only give the
	// shortcuts a new window once theirs is gone (a restart loads a new main window).
	static std::shared_ptr<KeyboardShortcuts> create(QObject *parent);
	explicit KeyboardShortcuts(QObject *parent);
	~KeyboardShortcuts() override;

	QObject *getWindow() const {
		return mWindow;
	}

	bool eventFilter(QObject *watched, QEvent *event) override;

private:
	static QSharedPointer<CallCore> firstRingingCall();
	void onAcceptCallShortcut();
	void onDeclineCallShortcut();

	QPointer<QObject> mWindow;
	// The key of the shortcut taken last, while it is held.
	int mHeldKey = 0;
	const QKeySequence mAcceptCallShortcut{Qt::CTRL | Qt::SHIFT | Qt::Key_A};
	const QKeySequence mDeclineCallShortcut{Qt::CTRL | Qt::SHIFT | Qt::Key_D};

	static std::shared_ptr<KeyboardShortcuts> gInstance;

	DECLARE_ABSTRACT_OBJECT
};
