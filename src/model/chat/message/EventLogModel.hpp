#pragma once

#include <QObject>
#include <kestrova/event_log.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One event of a conversation's history, held on the SDK thread for the history list to reach from its core.
class EventLogModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit EventLogModel(const std::shared_ptr<const kestrova::EventLog> &eventLog, QObject *parent = nullptr);
	~EventLogModel() override;

	std::shared_ptr<const kestrova::EventLog> getEventLog() const {
		return mEventLog;
	}

private:
	std::shared_ptr<const kestrova::EventLog> mEventLog;
	DECLARE_ABSTRACT_OBJECT
};
