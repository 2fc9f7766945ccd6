#pragma once

#include <QObject>
#include <QSharedPointer>

#include "RecorderCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one recorder. Made by a view, it holds a new recorder.
class RecorderGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(RecorderCore *core READ getCore CONSTANT FINAL)
public:
	explicit RecorderGui(QSharedPointer<RecorderCore> core = nullptr);
	RecorderCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<RecorderCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
