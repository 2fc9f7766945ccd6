/*
 * Filters the events of the item it is attached to: focus events set two flags from their reason,
 * and on a button Enter and Return become presses and releases of Space. Keys sent from here pass
 * through the same filter again, so mResending lets them by. mSpacePressed ties a release to the
 * press that was turned into Space.
 */
#include "FocusHelper.hpp"

#include <QCoreApplication>
#include <QFocusEvent>

#include <memory>

FocusHelperAttached::FocusHelperAttached(QObject *attachee) : QObject(attachee) {
	// A popup or any other non-item never receives focus events of its own.
	if (auto item = qobject_cast<QQuickItem *>(attachee)) {
		mItem = item;
		mIsButton = item->inherits("QQuickAbstractButton");
		item->installEventFilter(this);
	}
}

bool FocusHelperAttached::eventFilter(QObject *watched, QEvent *event) {
	if (mItem && watched == mItem.data()) {
		if (event->type() == QEvent::FocusIn) {
			const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
			// Focus from a mouse click sets neither flag.
			mKeyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
			mOtherFocus = reason == Qt::OtherFocusReason;
			emit keyboardFocusChanged();
			emit otherFocusChanged();
		} else if (event->type() == QEvent::FocusOut) {
			// A release that comes elsewhere is not this button's.
			mSpacePressed = false;
			mKeyboardFocus = false;
			mOtherFocus = false;
			emit keyboardFocusChanged();
			emit otherFocusChanged();
		} else if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && mIsButton) {
			if (activateByKey(static_cast<QKeyEvent *>(event))) return true;
		}
	}
	return QObject::eventFilter(watched, event);
}

bool FocusHelperAttached::activateByKey(QKeyEvent *event) {
	if (mResending || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)) return false;
	if (event->type() == QEvent::KeyRelease) {
		// Without a press turned into Space before it, the release goes on to the button
		// unchanged.
		if (!mSpacePressed) return false;
		mSpacePressed = false;
		QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
		                  event->isAutoRepeat());
		mResending = true;
		QCoreApplication::sendEvent(mItem.data(), &release);
		mResending = false;
		return true;
	}
	// Enter on the numeric pad carries KeypadModifier, which is masked out; Ctrl+Enter is left
	// alone.
	if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !mItem->hasActiveFocus() || !mItem->isEnabled())
		return false;
	// The button's own handlers first (a Keys handler, a derived control): what they take stays theirs.
	std::unique_ptr<QKeyEvent> own(event->clone());
	// The copy starts accepted, so Space follows only if the button ignores it.
	own->setAccepted(true);
	mResending = true;
	QCoreApplication::sendEvent(mItem.data(), own.get());
	if (!own->isAccepted() && mItem) {
		QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event->isAutoRepeat());
		QCoreApplication::sendEvent(mItem.data(), &press);
		mSpacePressed = true;
	}
	mResending = false;
	// Taken in both cases, since the button has already had its own copy of the key.
	return true;
}
