#pragma once

#include <QObject>
#include <QSharedPointer>

#include "CallCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one call. Several may wrap the same core; the QML engine owns each.
class CallGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(CallCore *core READ getCore CONSTANT FINAL)
public:
	explicit CallGui(QSharedPointer<CallCore> core = nullptr);
	~CallGui() override;
	CallCore *getCore() const {
		return mCore.get();
	}
	QSharedPointer<CallCore> getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<CallCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
