#include "ConferenceInfoCore.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QLocale>
#include <QTimeZone>
#include <kestrova/account.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <kestrova/participant.hh>

#include "core/time-zone/TimeZoneModel.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/conference/ConferenceSchedulerModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoCore)

#define CHECK_MAIN_THREAD() Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

namespace {
const QString ParticipantAddressKey = QStringLiteral("address");
const QString ParticipantRoleKey = QStringLiteral("role");

QString participantAddress(const QVariant &participant) {
	return participant.toMap().value(ParticipantAddressKey).toString();
}
} // namespace

QSharedPointer<ConferenceInfoCore>
ConferenceInfoCore::create(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo) {
	QSharedPointer<ConferenceInfoCore> me(new ConferenceInfoCore(conferenceInfo), &::deleteLater);
	Thread::moveToUiThread(me.get());
	me->setSelf(me);
	if (!conferenceInfo) lookUpOrganizer(me);
	return me;
}

ConferenceInfoCore::ConferenceInfoCore(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo, QObject *parent)
    : QObject(parent), mTimeZone(QSharedPointer<TimeZoneModel>::create(TimeZoneModel::machineZone())) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	followStartAndEnd();
	// Asked before the new meeting is bound to its model: kept for that moment.
	connect(
	    this, &ConferenceInfoCore::lCancelCreation, this,
	    [this]() {
		    if (!mModelConnection && mSaving) mCancelCreationPending = true;
	    },
	    Qt::DirectConnection);
	if (conferenceInfo) {
		readFromSdk(conferenceInfo);
		return;
	}
	mDateTime = Utils::getCurrentDateTime();
	mEndDateTime = mDateTime.addSecs(3600);
}

ConferenceInfoCore::ConferenceInfoCore(const ConferenceInfoCore &other)
    : QObject(nullptr), AbstractObject(), mDateTime(other.mDateTime), mEndDateTime(other.mEndDateTime),
      mDuration(other.mDuration), mOrganizerAddress(other.mOrganizerAddress), mOrganizerName(other.mOrganizerName),
      mSubject(other.mSubject), mDescription(other.mDescription), mUri(other.mUri), mParticipants(other.mParticipants),
      mTimeZone(other.mTimeZone), mState(other.mState), mHaveModel(other.mHaveModel), mIsScheduled(other.mIsScheduled),
      mIsEnded(other.mIsEnded), mInviteEnabled(other.mInviteEnabled) {
}

ConferenceInfoCore::~ConferenceInfoCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void ConferenceInfoCore::readFromSdk(const std::shared_ptr<kestrova::ConferenceInfo> &info) {
	Thread::checkSdkThread(getClassName());
	mModel = Utils::makeQObject_ptr<ConferenceInfoModel>(info);
	mHaveModel = true;
	if (auto core = CoreModel::sdkCore(); core && !mModel->getConferenceScheduler()) {
		auto scheduler = core->createConferenceScheduler(core->getDefaultAccount());
		mModel->setConferenceScheduler(Utils::makeQObject_ptr<ConferenceSchedulerModel>(scheduler));
	}
	auto uri = info->getUri();
	// An address object is valid by its making; only one without a domain names no meeting.
	if (uri && !uri->getDomain().empty()) mUri = ToolModel::addressText(uri);
	// -1 is a meeting saved without a start: not scheduled, rather than one at the epoch.
	const time_t start = info->getDateTime();
	// A meeting scheduled in a zone is shown in it again; one that names none, in the machine's.
	if (const QTimeZone zone = mModel->getTimeZone(); zone.isValid())
		mTimeZone = QSharedPointer<TimeZoneModel>::create(zone);
	mDateTime = start == time_t(-1) ? QDateTime()
	                                : wallClockIn(QDateTime::fromMSecsSinceEpoch(qint64(start) * 1000), getTimeZone());
	mDuration = info->getDuration();
	mEndDateTime = mDateTime.addSecs(qint64(mDuration) * 60);
	mIsScheduled = mDateTime.isValid();
	mOrganizerAddress = ToolModel::addressText(info->getOrganizer());
	mOrganizerName = mModel->getOrganizerName();
	mSubject = Utils::fromSdkName(info->getSubject());
	mDescription = Utils::fromSdkString(info->getDescription());
	mIsEnded = computeIsEnded();
	for (const auto &participant : info->getParticipantInfos())
		mParticipants.append(QVariantMap{{ParticipantAddressKey, ToolModel::addressText(participant->getAddress())},
		                                 {ParticipantRoleKey, int(KestrovaEnums::fromSdk(participant->getRole()))}});
	mState = KestrovaEnums::fromSdk(info->getState());
}

void ConferenceInfoCore::lookUpOrganizer(const QSharedPointer<ConferenceInfoCore> &me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	// The record may go while the lookup runs: the answer reaches it only if it still lives.
	QWeakPointer<ConferenceInfoCore> weak = me;
	Thread::postToSdk(coreModel.get(), [weak]() {
		auto core = CoreModel::sdkCore();
		auto account = core ? core->getDefaultAccount() : nullptr;
		auto contact = account ? account->getContactAddress() : nullptr;
		if (!contact) return;
		auto cleaned = contact->clone();
		cleaned->clean();
		const QString address = ToolModel::addressText(cleaned);
		Thread::postToUi([weak, address]() {
			if (auto record = weak.toStrongRef()) record->setOrganizerAddress(address);
		});
	});
}

// Start, end and duration.

void ConferenceInfoCore::followStartAndEnd() {
	connect(
	    this, &ConferenceInfoCore::dateTimeChanged, this,
	    [this]() {
		    setDuration(minutesToEnd());
		    setIsScheduled(mDateTime.isValid());
	    },
	    Qt::DirectConnection);
	connect(
	    this, &ConferenceInfoCore::endDateTimeChanged, this, [this]() { setDuration(minutesToEnd()); },
	    Qt::DirectConnection);
	connect(
	    this, &ConferenceInfoCore::durationChanged, this,
	    [this]() {
		    if (mDateTime.isValid()) setEndDateTime(mDateTime.addSecs(qint64(mDuration) * 60));
	    },
	    Qt::DirectConnection);
}

int ConferenceInfoCore::minutesToEnd() const {
	if (!mDateTime.isValid()) return 60;
	// Without an end, nothing to measure.
	if (!mEndDateTime.isValid()) return mDuration;
	return int(mDateTime.secsTo(mEndDateTime) / 60);
}

void ConferenceInfoCore::setDateTime(const QDateTime &date) {
	const QDateTime local = date.isValid() ? date.toLocalTime() : QDateTime();
	if (local == mDateTime) return;
	mDateTime = local;
	emit dateTimeChanged();
	emit dateTimeUtcChanged();
}

QDateTime ConferenceInfoCore::getEndDateTime() const {
	return mDateTime.isValid() ? mDateTime.addSecs(qint64(mDuration) * 60) : QDateTime();
}

void ConferenceInfoCore::setEndDateTime(const QDateTime &date) {
	const QDateTime local = date.isValid() ? date.toLocalTime() : QDateTime();
	if (local == mEndDateTime) return;
	mEndDateTime = local;
	emit endDateTimeChanged();
}

QTimeZone ConferenceInfoCore::getTimeZone() const {
	return mTimeZone ? mTimeZone->getTimeZone() : QTimeZone();
}

QDateTime ConferenceInfoCore::wallClockIn(const QDateTime &instant, const QTimeZone &zone) {
	if (!instant.isValid()) return QDateTime();
	if (!zone.isValid() || zone == QTimeZone::systemTimeZone()) return instant.toLocalTime();
	const QDateTime there = instant.toTimeZone(zone);
	return QDateTime(there.date(), there.time());
}

QDateTime ConferenceInfoCore::getDateTimeUtc() const {
	if (!mDateTime.isValid()) return QDateTime();
	const QTimeZone zone = mTimeZone ? mTimeZone->getTimeZone() : QTimeZone();
	// In the system's zone the start is local time as it stands, the side of a repeated hour included.
	if (!zone.isValid() || zone == QTimeZone::systemTimeZone()) return mDateTime.toUTC();
	return QDateTime(mDateTime.date(), mDateTime.time(), zone).toUTC();
}

QDateTime ConferenceInfoCore::getEndDateTimeUtc() const {
	const QDateTime start = getDateTimeUtc();
	return start.isValid() ? start.addSecs(qint64(mDuration) * 60) : QDateTime();
}

void ConferenceInfoCore::setDuration(int minutes) {
	if (minutes == mDuration) return;
	mDuration = minutes;
	emit durationChanged();
}

bool ConferenceInfoCore::computeIsEnded() const {
	const QDateTime end = getEndDateTimeUtc();
	return end.isValid() && end < Utils::getCurrentDateTimeUtc();
}

void ConferenceInfoCore::setTimeZoneModel(TimeZoneModel *model) {
	// The form's box without a current row gives none: the zone stays.
	if (!model) return;
	if (mTimeZone && mTimeZone->getTimeZone() == model->getTimeZone()) return;
	mTimeZone = QSharedPointer<TimeZoneModel>::create(model->getTimeZone());
	emit timeZoneModelChanged();
	emit dateTimeUtcChanged();
}

// Plain values.

void ConferenceInfoCore::setOrganizerAddress(const QString &address) {
	if (address == mOrganizerAddress) return;
	mOrganizerAddress = address;
	emit organizerAddressChanged();
}

void ConferenceInfoCore::setOrganizerName(const QString &name) {
	if (name == mOrganizerName) return;
	mOrganizerName = name;
	emit organizerNameChanged();
}

void ConferenceInfoCore::setSubject(const QString &subject) {
	if (subject == mSubject) return;
	mSubject = subject;
	emit subjectChanged();
}

void ConferenceInfoCore::setDescription(const QString &description) {
	if (description == mDescription) return;
	mDescription = description;
	emit descriptionChanged();
}

void ConferenceInfoCore::setUri(const QString &uri) {
	if (uri == mUri) return;
	mUri = uri;
	emit uriChanged();
}

void ConferenceInfoCore::setHaveModel(bool haveModel) {
	if (haveModel == mHaveModel) return;
	mHaveModel = haveModel;
	emit haveModelChanged();
}

void ConferenceInfoCore::setIsScheduled(bool scheduled) {
	if (scheduled == mIsScheduled) return;
	mIsScheduled = scheduled;
	emit isScheduledChanged();
}

void ConferenceInfoCore::setIsEnded(bool ended) {
	if (ended == mIsEnded) return;
	mIsEnded = ended;
	emit isEndedChanged();
}

void ConferenceInfoCore::enableInvite(bool enable) {
	if (enable == mInviteEnabled) return;
	mInviteEnabled = enable;
	emit inviteEnabledChanged();
}

void ConferenceInfoCore::setConferenceInfoState(KestrovaEnums::ConferenceInfoState state) {
	if (state == mState) return;
	mState = state;
	emit conferenceInfoStateChanged();
}

void ConferenceInfoCore::setConferenceSchedulerState(KestrovaEnums::ConferenceSchedulerState state) {
	if (state == mSchedulerState) return;
	mSchedulerState = state;
	emit conferenceSchedulerStateChanged();
}

void ConferenceInfoCore::reset(const ConferenceInfoCore &other) {
	setDateTime(other.getDateTime());
	setDuration(other.getDuration());
	setOrganizerAddress(other.getOrganizerAddress());
	setOrganizerName(other.getOrganizerName());
	setSubject(other.getSubject());
	setDescription(other.getDescription());
	setUri(other.getUri());
	resetParticipants(other.getParticipants());
	setTimeZoneModel(other.getTimeZoneModel());
	setIsScheduled(other.isScheduled());
	setIsEnded(other.isEnded());
	enableInvite(other.inviteEnabled());
	setConferenceInfoState(other.getConferenceInfoState());
}

// Participants.

int ConferenceInfoCore::findParticipant(const QString &address) const {
	for (qsizetype i = 0; i < mParticipants.size(); ++i)
		if (participantAddress(mParticipants.at(i)) == address) return int(i);
	return -1;
}

void ConferenceInfoCore::appendParticipant(const QString &address) {
	mParticipants.append(QVariantMap{{ParticipantAddressKey, address},
	                                 {ParticipantRoleKey, int(KestrovaEnums::ParticipantRole::Listener)}});
}

void ConferenceInfoCore::addParticipant(const QString &address) {
	CHECK_MAIN_THREAD();
	if (findParticipant(address) >= 0) return;
	appendParticipant(address);
	emit participantsChanged();
}

void ConferenceInfoCore::addParticipants(const QStringList &addresses) {
	CHECK_MAIN_THREAD();
	bool added = false;
	for (const QString &address : addresses) {
		if (findParticipant(address) >= 0) continue;
		appendParticipant(address);
		added = true;
	}
	if (added) emit participantsChanged();
}

void ConferenceInfoCore::removeParticipant(const QString &address) {
	const int index = findParticipant(address);
	if (index < 0) return;
	mParticipants.removeAt(index);
	emit participantsChanged();
}

void ConferenceInfoCore::removeParticipant(int index) {
	if (index < 0 || index >= mParticipants.size()) return;
	mParticipants.removeAt(index);
	emit participantsChanged();
}

QString ConferenceInfoCore::getParticipantAddressAt(int index) const {
	if (index < 0 || index >= mParticipants.size()) return QString();
	return participantAddress(mParticipants.at(index));
}

void ConferenceInfoCore::clearParticipants() {
	mParticipants.clear();
	emit participantsChanged();
}

void ConferenceInfoCore::resetParticipants(const QStringList &addresses) {
	CHECK_MAIN_THREAD();
	mParticipants.clear();
	for (const QString &address : addresses)
		appendParticipant(address);
	emit participantsChanged();
}

void ConferenceInfoCore::resetParticipants(const QVariantList &participants) {
	mParticipants = participants;
}

int ConferenceInfoCore::getParticipantIndex(const QString &address) const {
	return findParticipant(address);
}

// What the views show.

QString ConferenceInfoCore::getStartEndDateString() const {
	const QLocale locale;
	// A record without a time (a call-history meeting, say) shows none, not "h - h".
	if (!mDateTime.isValid()) return QString();
	// The minutes too: a meeting of 21:00 to 22:30 does not end at 22h.
	const QString day = QStringLiteral("ddd d MMM - "), time = QStringLiteral("HH:mm");
	const QString start = locale.toString(mDateTime, day + time);
	if (!mEndDateTime.isValid()) return start;
	if (Utils::datesAreEqual(mDateTime.date(), mEndDateTime.date()))
		return start + QStringLiteral(" - ") + locale.toString(mEndDateTime, time);
	return start + QStringLiteral(" - ") + locale.toString(mEndDateTime, day + time);
}

bool ConferenceInfoCore::isAllDayConf() const {
	const QTime start = mDateTime.time(), end = mEndDateTime.time();
	return start.hour() == 0 && start.minute() == 0 && end.hour() == 23 && end.minute() == 59;
}

void ConferenceInfoCore::onInvitationsSent() {
	qDebug().noquote() << log().arg(QStringLiteral("ConferenceInfoCore::onInvitationsSent"));
	emit invitationsSent();
}

namespace {
QString invitationFailureText(int reason) {
	switch (KestrovaEnums::Reason(reason)) {
		case KestrovaEnums::Reason::Forbidden:
			//: "refused by the service"
			return QCoreApplication::translate("ConferenceInfoCore", "meeting_invitation_failed_refused");
		case KestrovaEnums::Reason::Declined:
			//: "declined"
			return QCoreApplication::translate("ConferenceInfoCore", "meeting_invitation_failed_declined");
		case KestrovaEnums::Reason::NotFound:
			//: "unknown address"
			return QCoreApplication::translate("ConferenceInfoCore", "meeting_invitation_failed_not_found");
		default:
			//: "could not be sent"
			return QCoreApplication::translate("ConferenceInfoCore", "meeting_invitation_failed_not_sent");
	}
}
} // namespace

void ConferenceInfoCore::onInvitationsSent(const QVariantList &failed) {
	if (mFailedInvitations != failed) {
		mFailedInvitations = failed;
		emit failedInvitationsChanged();
	}
	onInvitationsSent();
	if (failed.isEmpty()) return;
	qWarning().noquote() << log().arg(QStringLiteral("%1 invitation(s) not sent").arg(failed.size()));
	// The toast shows rich text: the addresses come from outside.
	//: "The meeting is kept, but these participants were not invited:"
	QStringList lines{QCoreApplication::translate("ConferenceInfoCore", "meeting_invitations_failed_message").toHtmlEscaped()};
	for (const auto &entry : failed) {
		const QVariantMap map = entry.toMap();
		//: "%1: %2", an address and why it was not invited
		lines << QCoreApplication::translate("ConferenceInfoCore", "meeting_invitation_failed_line")
		             .arg(map.value(ParticipantAddressKey).toString(),
		                  invitationFailureText(map.value(QStringLiteral("reason")).toInt()))
		             .toHtmlEscaped();
	}
	//: "Invitations not sent"
	Utils::showInformationPopup(QCoreApplication::translate("ConferenceInfoCore", "meeting_invitations_failed_title"), lines.join(QStringLiteral("<br>")), false);
}
