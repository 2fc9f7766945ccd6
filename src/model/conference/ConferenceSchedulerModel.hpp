#pragma once

#include <QObject>
#include <QString>
#include <kestrova/conference_info.hh>
#include <kestrova/conference_scheduler.hh>
#include <list>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

// A meeting's scheduler on the SDK thread: hands the meeting to the conference server and re-emits its states
// and the result of its invitations. Registered as the scheduler's listener only while a meeting's information
// model holds it.
class ConferenceSchedulerModel : public Listener<kestrova::ConferenceScheduler, kestrova::ConferenceSchedulerListener>,
                                 public kestrova::ConferenceSchedulerListener,
                                 public AbstractObject {
	Q_OBJECT
public:
	explicit ConferenceSchedulerModel(const std::shared_ptr<kestrova::ConferenceScheduler> &scheduler);
	~ConferenceSchedulerModel() override;

	std::shared_ptr<kestrova::ConferenceInfo> getConferenceInfo() const;
	kestrova::ConferenceScheduler::State getState() const {
		return mMonitor ? mMonitor->getState() : kestrova::ConferenceScheduler::State::Idle;
	}
	QString getUri() const;
	void setInfo(const std::shared_ptr<kestrova::ConferenceInfo> &info);
	void cancelConference(const std::shared_ptr<kestrova::ConferenceInfo> &info);

	void onStateChanged(const SchedulerP &scheduler, kestrova::ConferenceScheduler::State state) override;
	void onInvitationsSent(const SchedulerP &scheduler, const std::list<std::shared_ptr<kestrova::Address>> &failed) override;

signals:
	void stateChanged(kestrova::ConferenceScheduler::State state);
	void invitationsSent(const std::list<std::shared_ptr<kestrova::Address>> &failedInvitations);

	DECLARE_ABSTRACT_OBJECT
};
