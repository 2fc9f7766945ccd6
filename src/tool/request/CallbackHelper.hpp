#pragma once

#include <QJSEngine>
#include <QObject>
#include <QVariant>

// Lets program code receive an answer from the views: the view emits cb with its answer. Owned by the
// views' engine from its creation, which destroys it with the view that used it.
class CallbackHelper : public QObject {
	Q_OBJECT
public:
	explicit CallbackHelper(QObject *parent = nullptr) : QObject(parent) {
		QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	}

signals:
	void cb(QVariant arg);
};
