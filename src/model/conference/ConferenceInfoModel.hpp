#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QObject>
#include <QString>
#include <kestrova/conference_info.hh>
#include <kestrova/conference_scheduler.hh>
#include <kestrova/participant.hh>
#include <list>
#include <memory>

#include "tool/AbstractObject.hpp"

class ConferenceSchedulerModel;

// A meeting's information on the SDK thread: its fields with the conversions the views need, and, through the
// attached scheduler, publishing, cancelling and the invitations sent by chat once the meeting is ready.
class ConferenceInfoModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ConferenceInfoModel(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo);
	~ConferenceInfoModel() override;

	std::shared_ptr<kestrova::ConferenceInfo> getConferenceInfo() const {
		return mConferenceInfo;
	}
	std::shared_ptr<ConferenceSchedulerModel> getConferenceScheduler() const {
		return mConferenceScheduler;
	}

	QDateTime getDateTime() const;
	// An invalid date stores -1; milliseconds are dropped.
	void setDateTime(const QDateTime &date);
	// The zone the meeting was scheduled in; invalid when it names none (or one this machine does not know).
	QTimeZone getTimeZone() const;
	void setTimeZone(const QTimeZone &zone);
	int getDuration() const;
	void setDuration(int duration);
	QString getOrganizerAddress() const;
	QString getOrganizerName() const;
	// Text that is no address changes nothing.
	void setOrganizer(const QString &organizer);
	QString getSubject() const;
	void setSubject(const QString &subject);
	QString getDescription() const;
	void setDescription(const QString &description);
	std::list<std::shared_ptr<kestrova::ParticipantInfo>> getParticipantInfos() const;
	void setParticipantInfos(const std::list<std::shared_ptr<kestrova::ParticipantInfo>> &participants);
	kestrova::ConferenceInfo::State getState() const;
	bool isInviteEnabled() const {
		return mInviteEnabled;
	}
	void enableInvite(bool enable);

	// Attaches the scheduler that publishes this meeting; a null one only detaches.
	void setConferenceScheduler(const std::shared_ptr<ConferenceSchedulerModel> &scheduler);
	void updateConferenceInfo();
	void cancelConference();
	// Removes the meeting from the SDK's store; after a cancellation still running, once it has ended, so that
	// the cancellation's invitations leave first and the meeting is not kept again by it.
	void deleteConferenceInfo();
	// Gives up a meeting being created: one not yet handed to the scheduler is deleted at once; one the server
	// is still making is cancelled silently once made, then deleted; one already made is cancelled for its
	// participants, then deleted. Nothing without a scheduler.
	void cancelCreation();

signals:
	void dateTimeChanged(const QDateTime &date);
	void durationChanged(int duration);
	void organizerChanged(const QString &organizer);
	void subjectChanged(const QString &subject);
	void descriptionChanged(const QString &description);
	void participantsChanged();
	void conferenceInfoDeleted();
	void conferenceInfoCanceled();
	void schedulerStateChanged(kestrova::ConferenceScheduler::State state);
	void infoStateChanged(kestrova::ConferenceInfo::State state);
	void invitationsSent(const std::list<std::shared_ptr<kestrova::Address>> &failedInvitations);
	void inviteEnabledChanged(bool enable);

private:
	void onSchedulerStateChanged(kestrova::ConferenceScheduler::State state);
	// Sends the meeting's invitations; false when they could not even be sent.
	bool sendInvitations();

	std::shared_ptr<kestrova::ConferenceInfo> mConferenceInfo;
	std::shared_ptr<ConferenceSchedulerModel> mConferenceScheduler;
	QMetaObject::Connection mStateConnection, mInvitationsConnection;
	bool mInviteEnabled = true;
	enum class Giving { No, WhenMade, Cancelling };
	Giving mGivingUp = Giving::No;
	bool mCancelRunning = false;
	bool mDeleteAfterCancel = false;
	DECLARE_ABSTRACT_OBJECT
};
