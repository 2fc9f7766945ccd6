#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

// Tells a control how it got the focus: by keyboard navigation (Tab, Backtab) or from code, so that a focus
// ring is drawn for keyboard users only. On a button, Enter and Return also act as Space does, unless the
// button's own key handlers take them: Qt's buttons answer Space only.
class FocusHelperAttached : public QObject {
	Q_OBJECT
	Q_PROPERTY(bool keyboardFocus READ getKeyboardFocus NOTIFY keyboardFocusChanged)
	Q_PROPERTY(bool otherFocus READ getOtherFocus NOTIFY otherFocusChanged)
public:
	explicit FocusHelperAttached(QObject *attachee);

	bool getKeyboardFocus() const {
		return mKeyboardFocus;
	}
	bool getOtherFocus() const {
		return mOtherFocus;
	}

	bool eventFilter(QObject *watched, QEvent *event) override;

signals:
	void keyboardFocusChanged();
	void otherFocusChanged();

private:
	bool activateByKey(QKeyEvent *event);

	QPointer<QQuickItem> mItem;
	bool mIsButton = false;
	bool mResending = false;
	bool mSpacePressed = false;
	bool mKeyboardFocus = false;
	bool mOtherFocus = false;
};

// The views use only its attached properties (FocusHelper.keyboardFocus, FocusHelper.otherFocus).
class FocusHelper : public QObject {
	Q_OBJECT
	QML_ATTACHED(FocusHelperAttached)
public:
	explicit FocusHelper(QObject *parent = nullptr) : QObject(parent) {
	}
	static FocusHelperAttached *qmlAttachedProperties(QObject *object) {
		return new FocusHelperAttached(object);
	}
};
