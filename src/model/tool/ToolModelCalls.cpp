// Calls and group calls placed from the views and the command line.
#include <QCoreApplication>
#include <QDebug>

#include <kestrova/chat_params.hh>

#include "ToolModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

// The text is optional for callers: with a null pointer the reason for a failure goes to the log
// alone.
static void setError(QString *errorMessage, const QString &text) {
	if (errorMessage) *errorMessage = text;
}

// Placement runs as a row of refusals, then one request to the core. The missing account, the
// unregistered account and the unreadable address each write a translated reason to errorMessage.
// Without a core, or when the core returns no call, the result is false and errorMessage keeps
// what it held, so a caller must test the result and not the text.
bool ToolModel::createCall(const QString &sipAddress,
                           const QVariantMap &options,
                           const QString & /*prepareTransfertAddress: carried, not used by the placement*/,
                           const QHash<QString, QString> &headers,
                           kestrova::MediaEncryption encryption,
                           QString *errorMessage) {
	auto core = CoreModel::sdkCore();
	if (!core) return false;
	auto account = core->getDefaultAccount();
	// A call is placed now or not at all: one that waited for the registration would start later by itself,
	// once per click, long after the user was told that it failed.
	if (!account) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("No default account: the call to `%1` is not placed").arg(sipAddress));
		setError(errorMessage, QCoreApplication::translate("ToolModel", "call_error_no_account"));
		return false;
	}
	// Only the state Ok passes: a registration still in progress is refused just like a failed
	// one.
	if (account->getState() != kestrova::RegistrationState::Ok) {
		qWarning().noquote() << logTemplate.arg(
		    QStringLiteral("The default account is not registered: the call to `%1` is not placed").arg(sipAddress));
		setError(errorMessage, QCoreApplication::translate("ToolModel", "call_error_account_not_registered"));
		return false;
	}
	// Both options may be absent. An empty map gives a call without local video and with the
	// microphone on.
	const bool localVideoEnabled = options.value(QStringLiteral("localVideoEnabled"), false).toBool();
	const bool microEnabled = options.value(QStringLiteral("microEnabled"), true).toBool();

	// Everything below works on this parsed address; the text as typed is kept for the log and the
	// error message.
	auto address = interpretUrl(sipAddress);
	if (!address) {
		qCritical().noquote() << QStringLiteral("[") + QStringLiteral("ToolModel") +
		                             QStringLiteral("] The calling address is not an interpretable SIP address: ") + sipAddress;
		setError(errorMessage,
		         QCoreApplication::translate("ToolModel", "call_error_uninterpretable_sip_address").arg(sipAddress));
		return false;
	}
	// An address for which the core holds conference information is a meeting. This decides the
	// media encryption below, where Zrtp then replaces the one the caller asked for.
	const bool isMeeting = core->findConferenceInformationFromUri(address) != nullptr;
	// With do-not-disturb on, the call tone indications are switched on before the call is placed.
	// Nothing in this method switches them off again.
	if (SettingsModel::dndEnabled(core->getConfig()))
		if (auto settings = SettingsModel::instance()) settings->setCallToneIndicationsEnabled(true);

	auto params = core->createCallParams(nullptr);
	params->enableVideo(localVideoEnabled);
	params->enableCamera(localVideoEnabled);
	// One flag drives three settings that must agree: false gives no video, no camera and
	// RecvOnly, true gives video, camera and SendRecv.
	params->setVideoDirection(localVideoEnabled ? kestrova::MediaDirection::SendRecv : kestrova::MediaDirection::RecvOnly);
	params->enableMic(microEnabled);
	params->setMediaEncryption(isMeeting ? kestrova::MediaEncryption::Zrtp : encryption);
	// A record file already present in the fresh parameters is kept. Otherwise a path is prepared
	// from the captures folder, a name generated from the callee's user name, and ".mkv". This
	// only sets the path; no recording is started here.
	if (Utils::fromSdkString(params->getRecordFile()).isEmpty())
		params->setRecordFile(Utils::toSdkString(
		    AppPaths::capturesFolder() +
		    Utils::generateSavedFilename(Utils::fromSdkString(address->getUsername()), QString()) +
		    QStringLiteral(".mkv")));
	for (auto it = headers.cbegin(); it != headers.cend(); ++it)
		params->addCustomHeader(Utils::toSdkString(it.key()), Utils::toSdkString(it.value()));
	// The call is tied to the very account whose registration was checked above.
	params->setAccount(account);
	return core->inviteAddressWithParams(address, params) != nullptr;
}

// A null result has three sources: no core, no default account, or a refusal by the core. Only the
// missing account writes a reason, so createGroupCall supplies a general one for the others.
std::shared_ptr<kestrova::Conference> ToolModel::createConference(const QString &subject, QString *errorMessage) {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	auto params = core->createConferenceParams(nullptr);
	params->enableVideo(true);
	auto account = core->getDefaultAccount();
	if (!account) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("No default account found, can't create group call"));
		setError(errorMessage, QCoreApplication::translate("ToolModel", "group_call_error_no_account"));
		return nullptr;
	}
	params->setAccount(account);
	params->setSubject(Utils::toSdkString(subject));
	auto settings = SettingsModel::instance();
	// Without settings the conference falls back to PointToPoint.
	const bool endToEnd = settings && settings->getCreateEndToEndEncryptedMeetingsAndGroupCalls();
	params->setSecurityLevel(endToEnd ? kestrova::Conference::SecurityLevel::EndToEnd
	                                  : kestrova::Conference::SecurityLevel::PointToPoint);
	params->enableChat(true);
	return core->createConferenceWithParams(params);
}

// The work goes in three steps, each needing the one before: parse the participants, create the
// conference, invite them. The first unreadable address ends it before the core is asked for
// anything.
bool ToolModel::createGroupCall(const QString &subject, const std::list<QString> &participantAddresses, QString *errorMessage) {
	// Every participant must be an address before anything is created: a participant left out would go
	// unnoticed by the user who chose them.
	std::list<std::shared_ptr<kestrova::Address>> addresses;
	for (const auto &participant : participantAddresses) {
		auto address = interpretUrl(participant);
		if (!address) {
			qWarning().noquote() << logTemplate.arg(QStringLiteral("Group call participant `%1` is not an address").arg(participant));
			setError(errorMessage,
			         QCoreApplication::translate("ToolModel", "call_error_uninterpretable_sip_address").arg(participant));
			return false;
		}
		addresses.push_back(address);
	}
	auto conference = createConference(subject, errorMessage);
	if (!conference) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("Could not create group call"));
		// A reason already written by createConference is more precise and stays. This relies on
		// the caller passing in an empty string: text left from an earlier call would be taken for
		// such a reason.
		if (errorMessage && errorMessage->isEmpty())
			*errorMessage = QCoreApplication::translate("ToolModel", "group_call_error_creation");
		return false;
	}
	auto coreModel = CoreModel::instance();
	auto params = coreModel->getCore()->createCallParams(nullptr);
	params->enableVideo(true);
	// The local side receives the others' video and sends none of its own at the start.
	params->setVideoDirection(kestrova::MediaDirection::RecvOnly);
	// Here zero means success, unlike the pointer results above.
	if (conference->inviteParticipants(addresses, params) != 0) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("Failed to invite participants into group call"));
		setError(errorMessage, QCoreApplication::translate("ToolModel", "group_call_error_participants_invite"));
		return false;
	}
	return true;
}
