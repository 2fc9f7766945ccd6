#pragma once

#include <QObject>
#include <QSharedPointer>

#include "EventLogCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one history entry; the QML engine owns it.
class EventLogGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(EventLogCore *core READ getCore CONSTANT FINAL)
public:
	explicit EventLogGui(QSharedPointer<EventLogCore> core);
	~EventLogGui() override;
	EventLogCore *getCore() const {
		return mCore.get();
	}
	QSharedPointer<EventLogCore> getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<EventLogCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
