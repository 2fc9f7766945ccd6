#include "FocusHelper.hpp"

#include <QFocusEvent>

FocusHelperAttached::FocusHelperAttached(QObject *attachee) : QObject(attachee) {
	// A popup or any other non-item never receives focus events of its own.
	if (auto item = qobject_cast<QQuickItem *>(attachee)) {
		mItem = item;
		item->installEventFilter(this);
	}
}

bool FocusHelperAttached::eventFilter(QObject *watched, QEvent *event) {
	if (mItem && watched == mItem.data()) {
		if (event->type() == QEvent::FocusIn) {
			const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
			mKeyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
			mOtherFocus = reason == Qt::OtherFocusReason;
			emit keyboardFocusChanged();
			emit otherFocusChanged();
		} else if (event->type() == QEvent::FocusOut) {
			mKeyboardFocus = false;
			mOtherFocus = false;
			emit keyboardFocusChanged();
			emit otherFocusChanged();
		}
	}
	return QObject::eventFilter(watched, event);
}
