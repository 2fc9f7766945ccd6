#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <kestrova/conference_info.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class ConferenceInfoModel;
class ConferenceSchedulerModel;
class CoreModel;
class TimeZoneModel;

// One meeting on the UI side: a meeting of the SDK, read once when the record is made, or a new one the user
// composes. Edits stay here. Start and end are wall-clock times in the record's zone; start, end and duration
// follow each other (a new start or end gives the duration in whole minutes, a new duration moves the end).
// Participants are maps {"address": URI text, "role": KestrovaEnums::ParticipantRole}.
class ConferenceInfoCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/time-zone/TimeZoneModel.hpp")
	Q_PROPERTY(TimeZoneModel *timeZoneModel READ getTimeZoneModel WRITE setTimeZoneModel NOTIFY timeZoneModelChanged)
	Q_PROPERTY(QDateTime dateTime READ getDateTime WRITE setDateTime NOTIFY dateTimeChanged)
	Q_PROPERTY(QDateTime endDateTime READ getEndDateTime WRITE setEndDateTime NOTIFY endDateTimeChanged)
	Q_PROPERTY(QDateTime dateTimeUtc READ getDateTimeUtc NOTIFY dateTimeUtcChanged)
	Q_PROPERTY(QString startEndDateString READ getStartEndDateString NOTIFY dateTimeChanged)
	Q_PROPERTY(int duration READ getDuration WRITE setDuration NOTIFY durationChanged)
	Q_PROPERTY(
	    QString organizerAddress READ getOrganizerAddress WRITE setOrganizerAddress NOTIFY organizerAddressChanged)
	Q_PROPERTY(QString organizerName READ getOrganizerName WRITE setOrganizerName NOTIFY organizerNameChanged)
	Q_PROPERTY(QString subject READ getSubject WRITE setSubject NOTIFY subjectChanged)
	Q_PROPERTY(QString description READ getDescription WRITE setDescription NOTIFY descriptionChanged)
	Q_PROPERTY(QString uri READ getUri NOTIFY uriChanged)
	Q_PROPERTY(bool haveModel READ getHaveModel NOTIFY haveModelChanged)
	Q_PROPERTY(bool isScheduled READ isScheduled WRITE setIsScheduled NOTIFY isScheduledChanged)
	Q_PROPERTY(bool isEnded READ isEnded WRITE setIsEnded NOTIFY isEndedChanged)
	Q_PROPERTY(bool inviteEnabled READ inviteEnabled WRITE enableInvite NOTIFY inviteEnabledChanged)
	Q_PROPERTY(int participantCount READ getParticipantCount NOTIFY participantsChanged)
	Q_PROPERTY(QVariantList participants READ getParticipants NOTIFY participantsChanged)
	Q_PROPERTY(KestrovaEnums::ConferenceInfoState state READ getConferenceInfoState NOTIFY conferenceInfoStateChanged)
	Q_PROPERTY(KestrovaEnums::ConferenceSchedulerState schedulerState READ getConferenceSchedulerState NOTIFY
	               conferenceSchedulerStateChanged)
	Q_PROPERTY(QVariantList failedInvitations READ getFailedInvitations NOTIFY failedInvitationsChanged)
public:
	// The wall-clock time of that instant in the zone, as a record keeps its start (a local date-time whose fields
	// are the zone's).
	static QDateTime wallClockIn(const QDateTime &instant, const QTimeZone &zone);
	QTimeZone getTimeZone() const;

	// The one way to a record: of that meeting (on the SDK thread), or a new meeting when it is null (on the UI
	// thread). The record lives on the UI thread.
	static QSharedPointer<ConferenceInfoCore> create(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo);

	// A snapshot: the values and the zone object, no model, no links, no rule between start, end and duration.
	ConferenceInfoCore(const ConferenceInfoCore &other);
	~ConferenceInfoCore() override;

	// Takes the other record's values through the setters, so only what differs signals; never the model or the
	// scheduler state, and the participants without a signal.
	void reset(const ConferenceInfoCore &other);

	std::shared_ptr<ConferenceInfoModel> getModel() const {
		return mModel;
	}

	TimeZoneModel *getTimeZoneModel() const {
		return mTimeZone.get();
	}
	// Takes its own object on the given one's zone; a null one changes nothing.
	void setTimeZoneModel(TimeZoneModel *model);

	QDateTime getDateTime() const {
		return mDateTime;
	}
	// Kept as the local wall-clock time of the date given.
	void setDateTime(const QDateTime &date);
	// Start + duration.
	QDateTime getEndDateTime() const;
	void setEndDateTime(const QDateTime &date);
	// Start and end read in the record's zone.
	QDateTime getDateTimeUtc() const;
	QDateTime getEndDateTimeUtc() const;
	int getDuration() const {
		return mDuration;
	}
	void setDuration(int minutes);

	QString getOrganizerAddress() const {
		return mOrganizerAddress;
	}
	void setOrganizerAddress(const QString &address);
	QString getOrganizerName() const {
		return mOrganizerName;
	}
	void setOrganizerName(const QString &name);
	QString getSubject() const {
		return mSubject;
	}
	void setSubject(const QString &subject);
	QString getDescription() const {
		return mDescription;
	}
	void setDescription(const QString &description);
	QString getUri() const {
		return mUri;
	}
	void setUri(const QString &uri);

	bool getHaveModel() const {
		return mHaveModel;
	}
	void setHaveModel(bool haveModel);
	bool isScheduled() const {
		return mIsScheduled;
	}
	void setIsScheduled(bool scheduled);
	bool isEnded() const {
		return mIsEnded;
	}
	void setIsEnded(bool ended);
	// Whether the end lies before now; false without a start.
	bool computeIsEnded() const;
	bool inviteEnabled() const {
		return mInviteEnabled;
	}
	void enableInvite(bool enable);

	KestrovaEnums::ConferenceInfoState getConferenceInfoState() const {
		return mState;
	}
	void setConferenceInfoState(KestrovaEnums::ConferenceInfoState state);
	KestrovaEnums::ConferenceSchedulerState getConferenceSchedulerState() const {
		return mSchedulerState;
	}
	void setConferenceSchedulerState(KestrovaEnums::ConferenceSchedulerState state);

	int getParticipantCount() const {
		return int(mParticipants.size());
	}
	QVariantList getParticipants() const {
		return mParticipants;
	}
	// Addresses compare as exact text. Each addition gets the Listener role.
	Q_INVOKABLE void addParticipant(const QString &address);
	Q_INVOKABLE void addParticipants(const QStringList &addresses);
	Q_INVOKABLE void removeParticipant(const QString &address);
	// An index outside the list changes nothing.
	Q_INVOKABLE void removeParticipant(int index);
	Q_INVOKABLE QString getParticipantAddressAt(int index) const;
	Q_INVOKABLE void clearParticipants();
	// Repeated addresses stay; signals even when the list ends as it was.
	Q_INVOKABLE void resetParticipants(const QStringList &addresses);
	Q_INVOKABLE int getParticipantIndex(const QString &address) const;
	// The maps as they are, without a signal.
	void resetParticipants(const QVariantList &participants);

	// "Mon 5 Feb - 09:30 - 11:15", or both days when the end falls on another one.
	Q_INVOKABLE QString getStartEndDateString() const;
	// From 00:00 to 23:59.
	Q_INVOKABLE bool isAllDayConf() const;

	virtual void onInvitationsSent();
	// The invitations that failed, each a map of "address" and "reason" (a KestrovaEnums::Reason): told to the
	// organizer, who keeps the meeting.
	void onInvitationsSent(const QVariantList &failed);
	QVariantList getFailedInvitations() const {
		return mFailedInvitations;
	}

	// Joins the record to its model (forwarding the model's reports, carrying the record's requests), or, for a
	// new meeting, to CoreModel for its creation (ConferenceInfoCoreLink.cpp).
	void setSelf(QSharedPointer<ConferenceInfoCore> me);
	// Hands the edits to the scheduler: a new meeting is created, a saved one updated. A save while one runs is
	// refused (ConferenceInfoCoreSave.cpp).
	Q_INVOKABLE void save();
	// Reads the saved meeting back over the edits; during a creation, once the meeting is bound.
	Q_INVOKABLE void undo();
	// SDK thread, on a snapshot: its fields into the model, the start as the instant of its wall-clock time in its
	// zone, each participant with its role.
	void writeIntoModel(const std::shared_ptr<ConferenceInfoModel> &model);
	// SDK thread, on a copy: the model's fields, the start in the system zone.
	void writeFromModel(const std::shared_ptr<ConferenceInfoModel> &model);

signals:
	void dateTimeChanged();
	void endDateTimeChanged();
	void durationChanged();
	void organizerAddressChanged();
	void organizerNameChanged();
	void subjectChanged();
	void descriptionChanged();
	void participantsChanged();
	void uriChanged();
	void haveModelChanged();
	void isScheduledChanged();
	void isEndedChanged();
	void inviteEnabledChanged();
	void conferenceInfoStateChanged();
	void conferenceSchedulerStateChanged();
	void timeZoneModelChanged();
	// The start in UTC: a new start, or a new zone.
	void dateTimeUtcChanged();

	void saveFailed();
	void dataSaved();
	void invitationsSent();
	void failedInvitationsChanged();
	void removed(ConferenceInfoCore *confInfo);

	void lCancelCreation();
	void lCancelConferenceInfo();
	void lDeleteConferenceInfo();

private:
	explicit ConferenceInfoCore(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo,
	                            QObject *parent = nullptr);
	void readFromSdk(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo);
	// The rule between start, end and duration, inside the setters' emissions.
	void followStartAndEnd();
	int minutesToEnd() const;
	// A new meeting's organizer: the default account's address, found on the SDK thread.
	static void lookUpOrganizer(const QSharedPointer<ConferenceInfoCore> &me);
	int findParticipant(const QString &address) const;
	void appendParticipant(const QString &address);
	// The creation's steps on the UI thread: the meeting bound to its model, then the save's end.
	void bindCreatedModel(const std::shared_ptr<ConferenceInfoModel> &model,
	                      const std::shared_ptr<ConferenceSchedulerModel> &scheduler,
	                      QSharedPointer<ConferenceInfoCore> snapshot,
	                      const QString &organizer);
	void endSave(bool saved);

	QWeakPointer<ConferenceInfoCore> mSelf;
	QSharedPointer<SafeConnection<ConferenceInfoCore, ConferenceInfoModel>> mModelConnection;
	QSharedPointer<SafeConnection<ConferenceInfoCore, CoreModel>> mCoreModelConnection;
	// A save runs; an undo or a cancellation of the creation asked meanwhile waits for the meeting's model.
	bool mSaving = false;
	bool mUndoPending = false;
	bool mCancelCreationPending = false;

	std::shared_ptr<ConferenceInfoModel> mModel;
	QDateTime mDateTime;
	QDateTime mEndDateTime;
	int mDuration = 60;
	QString mOrganizerAddress;
	QString mOrganizerName;
	QString mSubject;
	QString mDescription;
	QString mUri;
	QVariantList mFailedInvitations;
	QVariantList mParticipants;
	QSharedPointer<TimeZoneModel> mTimeZone;
	KestrovaEnums::ConferenceSchedulerState mSchedulerState = KestrovaEnums::ConferenceSchedulerState::Idle;
	KestrovaEnums::ConferenceInfoState mState = KestrovaEnums::ConferenceInfoState::New;
	bool mHaveModel = false;
	bool mIsScheduled = true;
	bool mIsEnded = false;
	bool mInviteEnabled = true;

	DECLARE_ABSTRACT_OBJECT
};
