#pragma once

#include <QObject>
#include <QSharedPointer>

#include "CallHistoryCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one call-history entry; the QML engine owns it.
class CallHistoryGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(CallHistoryCore *core READ getCore CONSTANT FINAL)
public:
	explicit CallHistoryGui(QSharedPointer<CallHistoryCore> core);
	~CallHistoryGui() override;
	CallHistoryCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<CallHistoryCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
