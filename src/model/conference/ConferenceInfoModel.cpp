/*
 * Wraps one SDK conference info for the SDK thread: the accessors translate between Qt and SDK
 * types, and the rest drives the meeting's life through an attached scheduler. The scheduler's
 * state changes all arrive in onSchedulerStateChanged, which replaces the wrapped info with a copy
 * of the scheduler's and then decides what follows. Invitations, cancelling and deleting are
 * therefore spread over several calls, tied together by mInviteEnabled, mCancelRunning,
 * mDeleteAfterCancel and mGivingUp. Each of those flags has to be set before the scheduler call
 * whose answer it interprets.
 */
#include "ConferenceInfoModel.hpp"

#include <QDebug>
#include <kestrova/account.hh>
#include <kestrova/address.hh>
#include <kestrova/chat_params.hh>
#include <kestrova/core.hh>

#include "ConferenceSchedulerModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoModel)

#define CHECK_SDK_THREAD() Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

ConferenceInfoModel::ConferenceInfoModel(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo)
    : mConferenceInfo(conferenceInfo) {
	Thread::checkSdkThread(getClassName());
}

ConferenceInfoModel::~ConferenceInfoModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	if (mConferenceScheduler) emit mConferenceScheduler->removeListener();
}

QDateTime ConferenceInfoModel::getDateTime() const {
	CHECK_SDK_THREAD();
	// The SDK counts seconds and Qt milliseconds: 1700000000 becomes 1700000000000. Widening to
	// qint64 before multiplying keeps the product from overflowing where time_t is 32 bits.
	return QDateTime::fromMSecsSinceEpoch(qint64(mConferenceInfo->getDateTime()) * 1000).toLocalTime();
}

void ConferenceInfoModel::setDateTime(const QDateTime &date) {
	// An invalid date is stored as -1. The division drops the milliseconds, so 1999 ms is stored
	// as 1 s, while the signal carries the date as it was given.
	mConferenceInfo->setDateTime(date.isValid() ? time_t(date.toMSecsSinceEpoch() / 1000) : time_t(-1));
	emit dateTimeChanged(date);
}

QTimeZone ConferenceInfoModel::getTimeZone() const {
	CHECK_SDK_THREAD();
	const auto &id = mConferenceInfo->getTimeZone();
	// An empty id gives an invalid zone, the counterpart of setTimeZone, which writes an empty id
	// for an invalid zone.
	return id.empty() ? QTimeZone() : QTimeZone(QByteArray::fromStdString(id));
}

void ConferenceInfoModel::setTimeZone(const QTimeZone &zone) {
	CHECK_SDK_THREAD();
	mConferenceInfo->setTimeZone(zone.isValid() ? zone.id().toStdString() : std::string());
}

int ConferenceInfoModel::getDuration() const {
	CHECK_SDK_THREAD();
	return mConferenceInfo->getDuration();
}

void ConferenceInfoModel::setDuration(int duration) {
	CHECK_SDK_THREAD();
	mConferenceInfo->setDuration(duration);
	emit durationChanged(duration);
}

QString ConferenceInfoModel::getOrganizerAddress() const {
	return ToolModel::addressText(mConferenceInfo->getOrganizer());
}

QString ConferenceInfoModel::getOrganizerName() const {
	CHECK_SDK_THREAD();
	return ToolModel::getDisplayName(mConferenceInfo->getOrganizer());
}

void ConferenceInfoModel::setOrganizer(const QString &organizer) {
	CHECK_SDK_THREAD();
	auto address = ToolModel::interpretUrl(organizer);
	// Text that gives no address leaves the organizer as it was and emits nothing.
	if (!address) return;
	mConferenceInfo->setOrganizer(address);
	emit organizerChanged(organizer);
}

QString ConferenceInfoModel::getSubject() const {
	CHECK_SDK_THREAD();
	return Utils::fromSdkString(mConferenceInfo->getSubject());
}

void ConferenceInfoModel::setSubject(const QString &subject) {
	CHECK_SDK_THREAD();
	mConferenceInfo->setSubject(Utils::toSdkString(subject));
	emit subjectChanged(subject);
}

QString ConferenceInfoModel::getDescription() const {
	CHECK_SDK_THREAD();
	return Utils::fromSdkString(mConferenceInfo->getDescription());
}

void ConferenceInfoModel::setDescription(const QString &description) {
	CHECK_SDK_THREAD();
	mConferenceInfo->setDescription(Utils::toSdkString(description));
	emit descriptionChanged(description);
}

std::list<std::shared_ptr<kestrova::ParticipantInfo>> ConferenceInfoModel::getParticipantInfos() const {
	CHECK_SDK_THREAD();
	return mConferenceInfo->getParticipantInfos();
}

void ConferenceInfoModel::setParticipantInfos(const std::list<std::shared_ptr<kestrova::ParticipantInfo>> &participants) {
	CHECK_SDK_THREAD();
	mConferenceInfo->setParticipantInfos(participants);
	emit participantsChanged();
}

kestrova::ConferenceInfo::State ConferenceInfoModel::getState() const {
	CHECK_SDK_THREAD();
	return mConferenceInfo->getState();
}

// The flag is read only when the scheduler reports Ready, so enabling it after that sends nothing
// until the next Ready.
void ConferenceInfoModel::enableInvite(bool enable) {
	CHECK_SDK_THREAD();
	if (mInviteEnabled == enable) return;
	mInviteEnabled = enable;
	emit inviteEnabledChanged(enable);
}

void ConferenceInfoModel::setConferenceScheduler(const std::shared_ptr<ConferenceSchedulerModel> &scheduler) {
	CHECK_SDK_THREAD();
	// Attaching the same scheduler twice would otherwise tear down and rebuild its connections.
	if (mConferenceScheduler == scheduler) return;
	if (mConferenceScheduler) {
		// Once cut, a late state of the old scheduler can no longer replace mConferenceInfo or
		// move the cancel flags.
		disconnect(mStateConnection);
		disconnect(mInvitationsConnection);
		emit mConferenceScheduler->removeListener();
	}
	mConferenceScheduler = scheduler;
	// Detaching only detaches: the meeting is deleted by deleteConferenceInfo alone.
	if (!scheduler) return;
	// Direct, so the handler runs inside the scheduler's emit and the new info is in place before
	// the emitter continues.
	mStateConnection = connect(scheduler.get(), &ConferenceSchedulerModel::stateChanged, this,
	                           &ConferenceInfoModel::onSchedulerStateChanged, Qt::DirectConnection);
	mInvitationsConnection =
	    connect(scheduler.get(), &ConferenceSchedulerModel::invitationsSent, this, &ConferenceInfoModel::invitationsSent);
	scheduler->setSelf(scheduler);
}

void ConferenceInfoModel::onSchedulerStateChanged(kestrova::ConferenceScheduler::State state) {
	using State = kestrova::ConferenceScheduler::State;
	// Done first, because cancelling, inviting and the listeners of schedulerStateChanged all read
	// mConferenceInfo. Without an info from the scheduler the previous one stays.
	if (auto info = mConferenceScheduler ? mConferenceScheduler->getConferenceInfo() : nullptr)
		mConferenceInfo = info->clone();
	if (state == State::Ready && mGivingUp == Giving::WhenMade) {
		// Made after all: nobody was invited, so nobody is told of its end, and nobody hears it was made.
		mGivingUp = Giving::Cancelling;
		mInviteEnabled = false;
		cancelConference();
		return;
	}
	if (state == State::Ready && mInviteEnabled) sendInvitations();
	emit schedulerStateChanged(state);
	// Ready and Error both end a running cancellation, so a failed one does not block the
	// deletion. The flag is cleared before deleteConferenceInfo, which would only postpone itself
	// again while it is set.
	if ((state == State::Ready || state == State::Error) && mCancelRunning) {
		mCancelRunning = false;
		if (mGivingUp == Giving::Cancelling) {
			mGivingUp = Giving::No;
			setConferenceScheduler(nullptr);
			deleteConferenceInfo();
		} else if (mDeleteAfterCancel) {
			mDeleteAfterCancel = false;
			deleteConferenceInfo();
		}
	} else if (state == State::Error && mGivingUp != Giving::No) {
		// The creation failed while cancelCreation was waiting for it: there is no meeting to
		// cancel, only the info to delete.
		mGivingUp = Giving::No;
		setConferenceScheduler(nullptr);
		deleteConferenceInfo();
	}
}

// Gives up a meeting at whatever stage it is. During AllocationPending it only notes WhenMade; the
// later Ready turns that into Cancelling and starts the cancellation, and the Ready or Error after
// that detaches the scheduler and deletes the info. A repeated call while giving up does nothing.
void ConferenceInfoModel::cancelCreation() {
	CHECK_SDK_THREAD();
	if (!mConferenceScheduler || mGivingUp != Giving::No) return;
	switch (mConferenceScheduler->getState()) {
		case kestrova::ConferenceScheduler::State::Idle:
		case kestrova::ConferenceScheduler::State::Error:
			setConferenceScheduler(nullptr);
			deleteConferenceInfo();
			break;
		case kestrova::ConferenceScheduler::State::AllocationPending:
			mGivingUp = Giving::WhenMade;
			break;
		default:
			mGivingUp = Giving::Cancelling;
			// A cancellation already under way is not sent twice; its end is now handled as giving
			// up.
			if (!mCancelRunning) cancelConference();
	}
}

// True means the invitations were handed to the scheduler, not that they arrived; the outcome
// comes with invitationsSent.
bool ConferenceInfoModel::sendInvitations() {
	auto core = CoreModel::sdkCore();
	auto scheduler = mConferenceScheduler ? mConferenceScheduler->getMonitor() : nullptr;
	// A missing core, scheduler or parameters object all leave chat null and end in the one
	// failure branch below.
	auto params = core && scheduler ? core->createConferenceParams(nullptr) : nullptr;
	std::shared_ptr<kestrova::ChatParams> chat;
	if (params) {
		params->enableChat(true);
		params->enableGroup(false);
		params->setAccount(scheduler->getAccount());
		params->setSubject("Meeting invitation");
		chat = params->getChatParams();
	}
	if (!chat) {
		// Nobody could be invited: every participant is reported as failed.
		qWarning().noquote() << log().arg(QStringLiteral("Cannot send the meeting's invitations: no chat parameters"));
		std::list<std::shared_ptr<kestrova::Address>> failed;
		// Participants without an address are left out of the list, and the others are cloned so
		// that it shares no address with the info.
		for (const auto &participant : mConferenceInfo->getParticipantInfos())
			if (auto address = participant->getAddress()) failed.push_back(address->clone());
		emit invitationsSent(failed);
		return false;
	}
	chat->setEphemeralLifetime(0);
	chat->setBackend(kestrova::ChatRoom::Backend::ConferenceServer);
	params->setSecurityLevel(kestrova::Conference::SecurityLevel::EndToEnd);
	scheduler->sendInvitations(params);
	return true;
}

void ConferenceInfoModel::updateConferenceInfo() {
	CHECK_SDK_THREAD();
	if (mConferenceScheduler) mConferenceScheduler->setInfo(mConferenceInfo);
}

void ConferenceInfoModel::cancelConference() {
	CHECK_SDK_THREAD();
	if (!mConferenceScheduler) return;
	// Set before the call, since a state emitted during it reaches the handler at once.
	// conferenceInfoCanceled then tells that the cancellation was requested, not that it has
	// finished.
	mCancelRunning = true;
	mConferenceScheduler->cancelConference(mConferenceInfo);
	emit conferenceInfoCanceled();
}

void ConferenceInfoModel::deleteConferenceInfo() {
	CHECK_SDK_THREAD();
	if (mCancelRunning) {
		// The info is still needed by the running cancellation; onSchedulerStateChanged calls this
		// method again once that ends.
		mDeleteAfterCancel = true;
		return;
	}
	if (auto core = CoreModel::sdkCore()) core->deleteConferenceInformation(mConferenceInfo);
	emit conferenceInfoDeleted();
}
