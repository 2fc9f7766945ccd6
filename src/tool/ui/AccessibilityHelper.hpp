#pragma once

#include <QObject>
#include <QString>

#include "tool/AbstractObject.hpp"

// Hands a text to screen readers. Qt 6.4 has no announcement event: the text becomes the accessible name of
// a hidden live-region item of the target's window, whose change the screen reader reads out.
class AccessibilityHelper : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit AccessibilityHelper(QObject *parent = nullptr) : QObject(parent) {
	}
	// The target is the context's window (the main window when no context is given); polite unless assertive.
	Q_INVOKABLE static void announceMessage(const QString &message, QObject *context = nullptr, bool assertive = false);

	static constexpr const char *AnnouncerName = "accessibilityAnnouncer";

private:
	DECLARE_ABSTRACT_OBJECT
};
