// The record's link to its model: the model's reports reach the record as property changes on the UI thread, the
// record's requests run on the SDK thread, and a new meeting made ready is announced to the meeting list.
#include <QDebug>

#include "ConferenceInfoCore.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/conference/ConferenceSchedulerModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include <kestrova/address.hh>

namespace {
struct SchedulerReport {
	KestrovaEnums::ConferenceSchedulerState state;
	KestrovaEnums::ConferenceInfoState infoState;
	QString uri;
};
} // namespace

void ConferenceInfoCore::setSelf(QSharedPointer<ConferenceInfoCore> me) {
	if (!me) return;
	mSelf = me;
	if (!mModel) {
		if (auto coreModel = CoreModel::instance())
			mCoreModelConnection = SafeConnection<ConferenceInfoCore, CoreModel>::create(me, coreModel);
		return;
	}
	// Once per model: a second run would follow each report twice. The record holds its bridge; each relay
	// runs nothing once it is gone.
	if (mModelConnection) return;
	auto link = SafeConnection<ConferenceInfoCore, ConferenceInfoModel>::create(me, mModel);
	mModelConnection = link;
	// The model's reports, read on the SDK thread, applied on the UI thread; nothing of the record is read there.
	// An instant, shown as the wall clock of the record's zone.
	link->relayToCore(&ConferenceInfoModel::dateTimeChanged, [](ConferenceInfoCore *core, const QDateTime &date) {
		core->setDateTime(ConferenceInfoCore::wallClockIn(date, core->getTimeZone()));
		core->setIsEnded(core->computeIsEnded());
	});
	link->relayToCore(&ConferenceInfoModel::durationChanged, [](ConferenceInfoCore *core, int duration) {
		core->setDuration(duration);
		core->setIsEnded(core->computeIsEnded());
	});
	// The organizer is copied on the UI thread, where the request is made.
	link->relayToModel(
	    &ConferenceInfoCore::lCancelConferenceInfo, [](ConferenceInfoCore *core) { return core->getOrganizerAddress(); },
	    [](ConferenceInfoModel *model, const QString &organizer) {
		    if (ToolModel::isMe(organizer)) model->cancelConference();
	    });
	link->relayToModel(&ConferenceInfoCore::lCancelCreation, [](ConferenceInfoModel *model) { model->cancelCreation(); });
	link->relayToModel(&ConferenceInfoCore::lDeleteConferenceInfo,
	                   [](ConferenceInfoModel *model) { model->deleteConferenceInfo(); });
	link->relayToCore(&ConferenceInfoModel::conferenceInfoDeleted,
	                  [](ConferenceInfoCore *core) { emit core->removed(core); });
	link->relayToCore(
	    &ConferenceInfoModel::schedulerStateChanged,
	    [](ConferenceInfoModel *model, kestrova::ConferenceScheduler::State state) {
		    const auto infoState = model->getState();
		    // A new meeting made: the meeting list takes it in, before the record hears of it.
		    if (state == kestrova::ConferenceScheduler::State::Ready && infoState == kestrova::ConferenceInfo::State::New)
			    if (auto coreModel = CoreModel::instance())
				    emit coreModel->conferenceInfoReceived(coreModel->getCore(), model->getConferenceInfo());
		    // Made by the server, the meeting has its address: the views find it again in the list by it.
		    auto info = model->getConferenceInfo();
		    auto uri = info ? info->getUri() : nullptr;
		    return SchedulerReport{KestrovaEnums::fromSdk(state), KestrovaEnums::fromSdk(infoState),
		                           uri && !uri->getDomain().empty() ? ToolModel::addressText(uri) : QString()};
	    },
	    [](ConferenceInfoCore *core, const SchedulerReport &report) {
		    if (!report.uri.isEmpty()) core->setUri(report.uri);
		    core->setConferenceSchedulerState(report.state);
		    core->setConferenceInfoState(report.infoState);
	    });
	link->relayToCore(&ConferenceInfoModel::infoStateChanged,
	                  [](ConferenceInfoCore *core, kestrova::ConferenceInfo::State state) {
		                  core->setConferenceInfoState(KestrovaEnums::fromSdk(state));
	                  });
	// Each failed invitation with why, as the scheduler says; none asked of it (no chat) tells no reason.
	link->relayToCore(
	    &ConferenceInfoModel::invitationsSent,
	    [](ConferenceInfoModel *model, const std::list<std::shared_ptr<kestrova::Address>> &failed) {
		    auto scheduler = model->getConferenceScheduler();
		    const auto &monitor = scheduler ? scheduler->getMonitor() : nullptr;
		    QVariantList out;
		    for (const auto &address : failed) {
			    if (!address) continue;
			    const auto reason = monitor ? monitor->getInvitationFailureReason(address) : kestrova::Reason::None;
			    out.append(QVariantMap{{QStringLiteral("address"), ToolModel::addressText(address)},
			                           {QStringLiteral("reason"), int(KestrovaEnums::fromSdk(reason))}});
		    }
		    return out;
	    },
	    [](ConferenceInfoCore *core, const QVariantList &failed) { core->onInvitationsSent(failed); });
}
