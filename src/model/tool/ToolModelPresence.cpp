// The application's presence values and the SDK's presence models, and whether encrypted conversations exist.
#include <QDebug>
#include <QLocale>

#include "ToolModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"

using ActivityType = kestrova::PresenceActivity::Type;

// The reverse of corePresenceModelToAppPresence; a change to one mapping must be made in the
// other. Null means no core or the value Undefined, which has no counterpart to publish.
std::shared_ptr<kestrova::PresenceModel> ToolModel::appPresenceToCorePresenceModel(KestrovaEnums::Presence presence,
                                                                                 const QString &note) {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	if (presence == KestrovaEnums::Presence::Undefined) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("Trying to build PresenceModel from Undefined presence "));
		return nullptr;
	}
	auto model = core->createPresenceModel();
	// Set for Offline as well: the reverse mapping reads any model that is not Open as Undefined,
	// and the activity alone tells the values apart.
	model->setBasicStatus(kestrova::PresenceBasicStatus::Open);
	switch (presence) {
		case KestrovaEnums::Presence::Busy:
			model->setActivity(ActivityType::Busy, "busy");
			break;
		case KestrovaEnums::Presence::DoNotDisturb:
			// Do-not-disturb travels as the general type Other. The text "dnd" is not examined on
			// the way back: any activity of type Other reads as DoNotDisturb.
			model->setActivity(ActivityType::Other, "dnd");
			break;
		case KestrovaEnums::Presence::Offline:
			model->setActivity(ActivityType::PermanentAbsence, "offline");
			break;
		case KestrovaEnums::Presence::Away:
			model->setActivity(ActivityType::Away, "away");
			break;
		default: // Online: open, without activity
			break;
	}
	if (!note.isEmpty()) {
		// The note's language is the first two letters of the locale name: "fr_FR" gives "fr".
		auto presenceNote =
		    core->createPresenceNote(Utils::toSdkString(note), Utils::toSdkString(QLocale().name().left(2)));
		if (auto service = model->getNthService(0)) service->addNote(presenceNote);
	}
	return model;
}

// A missing model and one that is not open both give Undefined. An open model without activity is
// Online, which matches the default branch of the other direction.
KestrovaEnums::Presence
ToolModel::corePresenceModelToAppPresence(const std::shared_ptr<const kestrova::PresenceModel> &model) {
	if (!model || model->getBasicStatus() != kestrova::PresenceBasicStatus::Open) return KestrovaEnums::Presence::Undefined;
	auto activity = model->getActivity();
	if (!activity) return KestrovaEnums::Presence::Online;
	switch (activity->getType()) {
		case ActivityType::Busy:
			return KestrovaEnums::Presence::Busy;
		case ActivityType::Away:
			return KestrovaEnums::Presence::Away;
		case ActivityType::PermanentAbsence:
			return KestrovaEnums::Presence::Offline;
		case ActivityType::Other:
			return KestrovaEnums::Presence::DoNotDisturb;
		default:
			qWarning().noquote() << logTemplate.arg(QStringLiteral("unhandled core activity type : ")) +
			                            QString::number(int(activity->getType()));
			return KestrovaEnums::Presence::Undefined;
	}
}

// All conditions must hold together: encryption enabled in the core, a default account, and both a
// key server and a conference factory set on that account. getChatRoomParams uses the answer to
// choose between an encrypted and a plain room.
bool ToolModel::isEndToEndEncryptedChatAvailable() {
	auto core = CoreModel::sdkCore();
	if (!core || !core->kepaX3DhEnabled()) return false;
	auto account = core->getDefaultAccount();
	auto params = account ? account->getParams() : nullptr;
	return params && !params->getKepaServerUrl().empty() && !params->getConferenceFactoryUri().empty();
}
