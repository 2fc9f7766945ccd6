// Saving a meeting: a snapshot of the record travels to the SDK thread, where a new meeting is created on the
// conference server and a saved one updated; undo reads the saved meeting back over the edits.
#include <QCoreApplication>
#include <QDebug>
#include <QTimeZone>
#include <kestrova/account.hh>
#include <kestrova/address.hh>
#include <kestrova/call_stats.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <kestrova/participant.hh>

#include "ConferenceInfoCore.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/conference/ConferenceSchedulerModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

namespace {

const QString SavedAddressKey = QStringLiteral("address");
const QString SavedRoleKey = QStringLiteral("role");

// Made on the UI thread, where it lives and is deleted; the SDK thread only reads it.
QSharedPointer<ConferenceInfoCore> copyOf(const ConferenceInfoCore &record) {
	return QSharedPointer<ConferenceInfoCore>(new ConferenceInfoCore(record), &::deleteLater);
}

kestrova::Participant::Role sdkRole(const QVariant &role) {
	bool ok = false;
	const int value = role.toInt(&ok);
	if (!ok) return kestrova::Participant::Role::Listener;
	switch (KestrovaEnums::ParticipantRole(value)) {
		case KestrovaEnums::ParticipantRole::Speaker:
			return kestrova::Participant::Role::Speaker;
		case KestrovaEnums::ParticipantRole::Listener:
			return kestrova::Participant::Role::Listener;
		default:
			return kestrova::Participant::Role::Unknown;
	}
}

} // namespace

namespace {

// What the creation's first step made on the SDK thread, for the record to bind; no model when it was refused.
struct Creation {
	std::shared_ptr<ConferenceInfoModel> model;
	std::shared_ptr<ConferenceSchedulerModel> scheduler;
	QString organizer;
};

Creation createMeeting(const ConferenceInfoCore &snapshot) {
	Creation made;
	auto core = CoreModel::sdkCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (!account || account->getState() != kestrova::RegistrationState::Ok) {
		Utils::showInformationPopup(
		    QCoreApplication::translate("ConferenceInfoCore", "information_popup_error_title"),
		    QCoreApplication::translate("ConferenceInfoCore", "information_popup_disconnected_account_message"), false);
		return made;
	}
	std::shared_ptr<kestrova::ConferenceInfo> info;
	if (auto uri = ToolModel::interpretUrl(snapshot.getUri()); uri && !snapshot.getUri().isEmpty())
		info = core->findConferenceInformationFromUri(uri);
	if (!info) info = kestrova::Factory::get()->createConferenceInfo();
	if (auto contact = account->getContactAddress()) {
		auto cleaned = contact->clone();
		cleaned->clean();
		if (!info->getOrganizer()) info->setOrganizer(cleaned);
		// The same text as a new record's organizer: without the device mark of the contact.
		made.organizer = ToolModel::addressText(cleaned);
	} else qCritical().noquote() << snapshot.log().arg(QStringLiteral("No contact address"));
	info->setCapability(kestrova::StreamType::Text, true);
	made.model = Utils::makeQObject_ptr<ConferenceInfoModel>(info);
	made.scheduler = Utils::makeQObject_ptr<ConferenceSchedulerModel>(core->createConferenceScheduler(account));
	made.model->setConferenceScheduler(made.scheduler);
	return made;
}

} // namespace

void ConferenceInfoCore::save() {
	Thread::checkMainThread(getClassName() + QStringLiteral("::save()"));
	// A second save would create a second meeting, or send a second set of invitations.
	if (mSaving) {
		qInfo().noquote() << log().arg(
		    QStringLiteral("Save refused: the previous save of the meeting is still running"));
		return;
	}
	auto snapshot = copyOf(*this);
	if (mModel) {
		if (!mModelConnection) {
			qWarning().noquote() << log().arg(QStringLiteral("Save refused: the meeting is not linked to its model"));
			emit saveFailed();
			return;
		}
		mSaving = true;
		mModelConnection->postToModelAndBack(
		    [snapshot, model = mModel](ConferenceInfoModel *) {
			    Thread::checkSdkThread(snapshot->getClassName() + QStringLiteral("::save()"));
			    // The scheduler is gone once the meeting was given up: there is nothing left to update.
			    if (!model->getConferenceScheduler()) return false;
			    snapshot->writeIntoModel(model);
			    model->updateConferenceInfo();
			    return true;
		    },
		    [](ConferenceInfoCore *core, bool updated) {
			    if (!updated)
				    qWarning().noquote() << core->log().arg(
				        QStringLiteral("Save refused: the meeting has no scheduler any more"));
			    core->endSave(updated);
			    if (updated) core->undo();
		    });
		return;
	}
	if (!mCoreModelConnection) {
		qWarning().noquote() << log().arg(QStringLiteral("Save refused: the meeting was not made by create"));
		emit saveFailed();
		return;
	}
	mSaving = true;
	mCoreModelConnection->postToModelAndBack(
	    [snapshot](CoreModel *) {
		    Thread::checkSdkThread(snapshot->getClassName() + QStringLiteral("::save()"));
		    return createMeeting(*snapshot);
	    },
	    [snapshot](ConferenceInfoCore *core, const Creation &made) {
		    if (!made.model) core->endSave(false);
		    else core->bindCreatedModel(made.model, made.scheduler, snapshot, made.organizer);
	    });
}

void ConferenceInfoCore::bindCreatedModel(const std::shared_ptr<ConferenceInfoModel> &model,
                                          const std::shared_ptr<ConferenceSchedulerModel> &scheduler,
                                          QSharedPointer<ConferenceInfoCore> snapshot,
                                          const QString &organizer) {
	if (mOrganizerAddress.isEmpty() && !organizer.isEmpty()) setOrganizerAddress(organizer);
	mModel = model;
	setHaveModel(true);
	// The record listens before the meeting goes to the scheduler: a report made at once is not lost.
	setSelf(mSelf.toStrongRef());
	if (!mModelConnection) {
		endSave(false);
		return;
	}
	if (mCancelCreationPending) {
		// Given up before the server heard of it: nothing is kept, nobody invited.
		mCancelCreationPending = false;
		mUndoPending = false;
		mSaving = false;
		mModelConnection->postToModel([model]() { model->cancelCreation(); });
		return;
	}
	mModelConnection->postToModelAndBack(
	    [snapshot, model, scheduler](ConferenceInfoModel *) {
		    snapshot->writeIntoModel(model);
		    scheduler->setInfo(model->getConferenceInfo());
	    },
	    [](ConferenceInfoCore *core) { core->endSave(true); });
	// Queued after the creation's writing: it reads what was saved.
	if (mUndoPending) {
		mUndoPending = false;
		undo();
	}
}

void ConferenceInfoCore::endSave(bool saved) {
	mSaving = false;
	if (saved) emit dataSaved();
	else emit saveFailed();
	if (mUndoPending && mModel) {
		mUndoPending = false;
		undo();
	}
}

void ConferenceInfoCore::undo() {
	Thread::checkMainThread(getClassName() + QStringLiteral("::undo()"));
	if (!mModel) {
		// A creation running: the meeting read back once it has its model.
		if (mSaving) mUndoPending = true;
		return;
	}
	if (!mModelConnection) return;
	auto copy = copyOf(*this);
	mModelConnection->postToModelAndBack(
	    [copy, model = mModel](ConferenceInfoModel *) { copy->writeFromModel(model); },
	    [copy](ConferenceInfoCore *core) {
		    copy->mIsEnded = copy->computeIsEnded();
		    core->reset(*copy);
	    });
}

void ConferenceInfoCore::writeIntoModel(const std::shared_ptr<ConferenceInfoModel> &model) {
	Thread::checkSdkThread(getClassName() + QStringLiteral("::writeIntoModel()"));
	// The instant of the wall-clock start in the meeting's zone.
	model->setDateTime(mIsScheduled ? getDateTimeUtc() : QDateTime());
	model->setTimeZone(getTimeZone());
	model->setDuration(mDuration);
	// The subject shown is cleaned for display: the meeting keeps its own unless another was typed.
	const QString ownSubject = model->getSubject();
	model->setSubject(DisplayName::clean(ownSubject) == mSubject ? ownSubject : mSubject);
	model->enableInvite(mInviteEnabled);
	if (!mOrganizerAddress.isEmpty()) model->setOrganizer(mOrganizerAddress);
	qDebug().noquote() << log().arg(QStringLiteral("Use of ") +
	                                (mOrganizerAddress.isEmpty() ? model->getOrganizerAddress() : mOrganizerAddress));
	model->setDescription(mDescription);
	std::list<std::shared_ptr<kestrova::ParticipantInfo>> participants;
	for (const auto &participant : mParticipants) {
		const QVariantMap map = participant.toMap();
		auto address = ToolModel::interpretUrl(map.value(SavedAddressKey).toString());
		if (!address) {
			qWarning().noquote() << log().arg(QStringLiteral("Participant left out: not an address: ") +
			                                  map.value(SavedAddressKey).toString());
			continue;
		}
		auto info = kestrova::Factory::get()->createParticipantInfo(address);
		info->setRole(sdkRole(map.value(SavedRoleKey)));
		participants.push_back(info);
	}
	model->setParticipantInfos(participants);
}

void ConferenceInfoCore::writeFromModel(const std::shared_ptr<ConferenceInfoModel> &model) {
	Thread::checkSdkThread(getClassName() + QStringLiteral("::writeFromModel()"));
	const bool scheduled = model->getConferenceInfo()->getDateTime() != time_t(-1);
	// The zone it was saved in, where the start is read; a meeting that names none keeps the machine's.
	const QTimeZone zone = model->getTimeZone();
	mTimeZone = QSharedPointer<TimeZoneModel>::create(zone.isValid() ? zone : TimeZoneModel::machineZone());
	mDateTime = scheduled ? wallClockIn(model->getDateTime(), getTimeZone()) : QDateTime();
	mDuration = model->getDuration();
	mEndDateTime = mDateTime.isValid() ? mDateTime.addSecs(qint64(mDuration) * 60) : QDateTime();
	mIsScheduled = scheduled;
	mSubject = DisplayName::clean(model->getSubject());
	mOrganizerName = model->getOrganizerName();
	mOrganizerAddress = model->getOrganizerAddress();
	mDescription = model->getDescription();
	mParticipants.clear();
	for (const auto &participant : model->getParticipantInfos())
		mParticipants.append(QVariantMap{{SavedAddressKey, ToolModel::addressText(participant->getAddress())},
		                                 {SavedRoleKey, int(KestrovaEnums::fromSdk(participant->getRole()))}});
}
