#pragma once

#include <QObject>
#include <QVariant>

// Lets program code receive an answer from the views: the view emits cb with its answer. Owned by the
// views' engine from its creation.
class CallbackHelper : public QObject {
	Q_OBJECT
public:
	explicit CallbackHelper(QObject *parent = nullptr) : QObject(parent) {
	}

signals:
	void cb(QVariant arg);
};
