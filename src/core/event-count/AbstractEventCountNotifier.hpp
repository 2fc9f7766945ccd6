#pragma once

#include <QObject>
#include <atomic>

#include "tool/AbstractObject.hpp"

// Counts what the user has missed: calls, and unread messages while chat is on. The count is taken on the
// SDK thread, where the core keeps it; the subclass shows it on the UI thread.
class AbstractEventCountNotifier : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit AbstractEventCountNotifier(QObject *parent = nullptr);

	// SDK thread.
	int getEventCount();
	int getCurrentEventCount();
	// UI thread.
	virtual void notifyEventCount(int count) = 0;

protected:
	// Read with the count on the SDK thread, where the settings live; used on the UI thread.
	std::atomic<bool> mBlinkEnabled{true};

private:
	DECLARE_ABSTRACT_OBJECT
};
