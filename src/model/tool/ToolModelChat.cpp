// Conversations found or created for an address, a call or a group; the preview of a message's contents.
#include <QCoreApplication>
#include <QDebug>
#include <kestrova/account_params.hh>
#include <kestrova/factory.hh>
#include <kestrova/participant.hh>

#include "ToolModel.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

namespace {

// Keeps the outcome of the latest creation in the shared CoreModel. A null room is stored too, so
// that an older room is not taken for the result of a creation that failed.
void remember(const std::shared_ptr<kestrova::ChatRoom> &room) {
	if (auto coreModel = CoreModel::instance()) coreModel->lastCreatedChatRoom = room;
}

// Both lookups end here. The other side is given as a list of one participant, and the remote
// address argument stays null. The result is null when no room matches; nothing is created.
std::shared_ptr<kestrova::ChatRoom> searchOneToOne(const std::shared_ptr<kestrova::Core> &core,
                                                   const std::shared_ptr<kestrova::ConferenceParams> &params,
                                                   const std::shared_ptr<const kestrova::Address> &localAddress,
                                                   const std::shared_ptr<kestrova::Address> &participant) {
	qDebug().noquote() << ToolModel::logTemplate.arg(
	    QStringLiteral("Looking for chat with local address %1 and participant %2")
	        .arg(ToolModel::addressText(localAddress), ToolModel::addressText(participant)));
	auto room = core->searchChatRoom(params, localAddress, nullptr, {participant});
	qInfo().noquote() << ToolModel::logTemplate.arg(room ? QStringLiteral("Found existing chat")
	                                                     : QStringLiteral("Did not find existing chat"));
	return room;
}

} // namespace

// Builds the parameters of a one-to-one conversation for both lookups, createChat and
// createChatForCall. The call, when given, supplies the core, the local address and, if
// remoteAddress is null, the remote one. A null result means no core, no account, no chat
// parameters, or an account that requires encryption facing another domain.
std::shared_ptr<kestrova::ConferenceParams> ToolModel::getChatRoomParams(std::shared_ptr<kestrova::Call> call,
                                                                         std::shared_ptr<kestrova::Address> remoteAddress) {
	auto core = call ? call->getCore() : CoreModel::sdkCore();
	if (!core) return nullptr;
	auto callLog = call ? call->getCallLog() : nullptr;
	auto localAddress = callLog ? callLog->getLocalAddress() : nullptr;
	// An address passed by the caller wins over the call's. The call's own is cloned, so that this
	// code holds a separate object.
	if (!remoteAddress && call && call->getRemoteAddress()) remoteAddress = call->getRemoteAddress()->clone();

	// The account that carries the call is preferred, so that the conversation uses the same
	// identity; the default account is the fallback.
	auto account = findAccount(localAddress);
	if (!account) account = core->getDefaultAccount();
	if (!account) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("failed to get account, return"));
		return nullptr;
	}

	auto params = core->createConferenceParams(call ? call->getConference() : nullptr);
	params->enableChat(true);
	params->enableGroup(false);
	// The subject is a fixed text, since no caller of this method supplies one; createGroupChat
	// sets the user's subject on its own parameters.
	params->setSubject("Dummy subject");
	params->setAccount(account);
	params->enableAudio(false);
	params->enableVideo(false);
	auto chatParams = params->getChatParams();
	if (!chatParams) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("failed to get chat params from conference params, return"));
		return nullptr;
	}
	chatParams->setEphemeralLifetime(0);

	auto accountParams = account->getParams();
	// True only when the remote domain, the default domain of the settings and the account's
	// domain are all the same text. With the first two at "example.org" and the account at
	// "example.net" it stays false. It also stays false without a remote address, settings or
	// account parameters.
	bool domainMatches = false;
	if (remoteAddress) {
		const std::string remoteDomain = remoteAddress->getDomain();
		auto settings = SettingsModel::instance();
		domainMatches = settings && settings->getDefaultDomain() == Utils::fromSdkString(remoteDomain) && accountParams &&
		                accountParams->getDomain() == remoteDomain;
	}

	bool endToEnd = false;
	// Three outcomes are possible. A mandatory account gets encryption within its domain and a
	// refusal outside it, never a plain room. Any other account gets encryption when
	// isEndToEndEncryptedChatAvailable says so, whatever the domain, and a plain room otherwise.
	if (accountParams && accountParams->getInstantMessagingEncryptionMandatory()) {
		if (!domainMatches) {
			qDebug().noquote() << logTemplate.arg(
			    QStringLiteral("Account is in secure mode, can't chat with SIP address of different domain"));
			return nullptr;
		}
		qDebug().noquote() << logTemplate.arg(
		    QStringLiteral("Account is in secure mode & domain matches, requesting E2E encryption"));
		endToEnd = true;
	} else if (isEndToEndEncryptedChatAvailable()) {
		qDebug().noquote() << logTemplate.arg(
		    QStringLiteral("Account is in interop mode but KEPA is available, requesting E2E encryption"));
		endToEnd = true;
	} else {
		qDebug().noquote() << logTemplate.arg(
		    QStringLiteral("Account is in interop mode and KEPA is not available, disabling E2E encryption"));
	}
	// Backend and security level both follow the one flag and must change together:
	// ConferenceServer goes with EndToEnd, Basic with None.
	chatParams->setBackend(endToEnd ? kestrova::ChatRoom::Backend::ConferenceServer : kestrova::ChatRoom::Backend::Basic);
	params->setSecurityLevel(endToEnd ? kestrova::Conference::SecurityLevel::EndToEnd
	                                  : kestrova::Conference::SecurityLevel::None);
	return params;
}

// Searches the default account's conversations and creates nothing. The identity address is cloned
// before clean(), because the original belongs to the account's parameters.
std::shared_ptr<kestrova::ChatRoom> ToolModel::lookupChatForAddress(std::shared_ptr<kestrova::Address> remoteAddress) {
	auto core = CoreModel::sdkCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (!account) return nullptr;
	auto identity = account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
	auto localAddress = identity ? identity->clone() : nullptr;
	if (!localAddress || !remoteAddress) return nullptr;
	localAddress->clean();
	// The parameters are built from a copy taken before clean(). The next line then cleans the
	// caller's own object, so a caller that still needs the address in its former state must pass
	// a clone.
	auto params = getChatRoomParams(nullptr, remoteAddress->clone());
	remoteAddress->clean();
	return searchOneToOne(core, params, localAddress, remoteAddress);
}

std::shared_ptr<kestrova::ChatRoom> ToolModel::lookupCurrentCallChat(std::shared_ptr<CallModel> callModel) {
	auto call = callModel ? callModel->getMonitor() : nullptr;
	if (!call) return nullptr;
	// A conference brings its own chat room, which is returned as it is, even when null, without a
	// search.
	if (auto conference = callModel->getConference()) return conference->getChatRoom();
	auto core = call->getCore();
	auto remoteAddress = call->getRemoteAddress();
	if (!core || !remoteAddress) return nullptr;
	// The null address makes getChatRoomParams take the remote address from the call.
	auto params = getChatRoomParams(call, nullptr);
	auto callLog = call->getCallLog();
	return searchOneToOne(core, params, callLog ? callLog->getLocalAddress() : nullptr, remoteAddress->clone());
}

std::shared_ptr<kestrova::ChatRoom> ToolModel::createChat(std::shared_ptr<kestrova::Address> remoteAddress) {
	auto core = CoreModel::sdkCore();
	if (!core || !remoteAddress) return nullptr;
	// The participant is a clone, separate from the caller's address, which still serves for the
	// parameters and the log.
	std::list<std::shared_ptr<kestrova::Address>> participants{remoteAddress->clone()};
	auto params = getChatRoomParams(nullptr, remoteAddress);
	if (!params) {
		// The stream is unquoted for the message and quoted again for the address, which makes an
		// empty address visible in the log as a pair of quotes.
		auto line = qWarning().noquote();
		line << logTemplate.arg(QStringLiteral("failed to create chatroom params for address"));
		line.quote() << ToolModel::addressText(remoteAddress);
		return nullptr;
	}
	auto room = core->createChatRoom(params, participants);
	// Stored before the null check that is left to the caller: a failed creation replaces the
	// former room with null.
	remember(room);
	return room;
}

// Creates a conversation with the people of a call. Unlike createChat and createGroupChat it does
// not touch lastCreatedChatRoom, so the returned pointer is the only way to the result here.
std::shared_ptr<kestrova::ChatRoom> ToolModel::createChatForCall(std::shared_ptr<CallModel> callModel) {
	auto call = callModel ? callModel->getMonitor() : nullptr;
	auto core = call ? call->getCore() : nullptr;
	if (!core) return nullptr;
	std::list<std::shared_ptr<kestrova::Address>> participants;
	// In a conference every listed participant with an address is invited, and entries without one
	// are left out. Outside a conference the remote party is the only participant.
	if (auto conference = call->getConference()) {
		for (const auto &participant : conference->getParticipantList())
			if (auto address = participant ? participant->getAddress() : nullptr) participants.push_back(address->clone());
	} else if (auto remote = call->getRemoteAddress()) participants.push_back(remote->clone());
	// The domain rule is applied to the call's remote address, not to each participant collected
	// above.
	auto params = getChatRoomParams(call, nullptr);
	if (!params) {
		auto line = qWarning().noquote();
		line << logTemplate.arg(QStringLiteral("failed to create chatroom params for call with"));
		line.quote() << ToolModel::addressText(call->getRemoteAddress());
		return nullptr;
	}
	return core->createChatRoom(params, participants);
}

// A group always asks for EndToEnd on the ConferenceServer backend. It does not go through
// getChatRoomParams, so neither the domain rule nor the availability test applies, and a core that
// cannot provide such a room shows it by returning null.
std::shared_ptr<kestrova::ChatRoom> ToolModel::createGroupChat(QString subject,
                                                               std::list<std::shared_ptr<kestrova::Address>> participants) {
	auto core = CoreModel::sdkCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	// A group needs an account to live in: without one nothing is asked of the core.
	if (!account) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("Failed to create group chat"));
		// Clears the former room, so that a reader of lastCreatedChatRoom does not take it for
		// this group.
		remember(nullptr);
		return nullptr;
	}
	auto params = core->createConferenceParams(nullptr);
	params->enableChat(true);
	params->enableGroup(true);
	params->setSubject(Utils::toSdkString(subject));
	params->setAccount(account);
	params->setSecurityLevel(kestrova::Conference::SecurityLevel::EndToEnd);
	auto chatParams = params->getChatParams();
	if (!chatParams) {
		qWarning().noquote() << logTemplate.arg(QStringLiteral("failed to get chat params from conference params, return"));
		return nullptr;
	}
	chatParams->setEphemeralLifetime(0);
	chatParams->setBackend(kestrova::ChatRoom::Backend::ConferenceServer);
	auto room = core->createChatRoom(params, participants);
	if (!room) qWarning().noquote() << logTemplate.arg(QStringLiteral("Failed to create group chat"));
	remember(room);
	return room;
}

// Gives one line of text for a list of contents, in list order. Text, a voice recording, a
// readable invitation or a multipart content ends the walk at once, while file names are gathered
// until the end. Files "a.png" and "b.pdf" give "a.png, b.pdf"; with the text "hi" after them the
// result is "hi". An empty list, or one with only unknown contents, gives an empty string.
QString ToolModel::getMessageFromContent(std::list<std::shared_ptr<kestrova::Content>> contents) {
	Thread::checkSdkThread(logTemplate.arg(QString::fromUtf8(Q_FUNC_INFO)));
	QString fileNames;
	for (const auto &content : contents) {
		if (!content) continue;
		if (content->isText()) return Utils::fromSdkString(content->getUtf8Text());
		if (content->isVoiceRecording())
			// A length, not a moment: formatDuration reads "Tomorrow" once now plus the length passes midnight.
			return QCoreApplication::translate("ToolModel", "voice_recording_duration")
			    .arg(Utils::formatElapsedTime(content->getFileDuration() / 1000, true));
		if (content->isFile() || content->isFileTransfer() || content->isFileEncrypted()) {
			if (!fileNames.isEmpty()) fileNames += QStringLiteral(", ");
			fileNames += Utils::fromSdkName(content->getName());
			continue;
		}
		if (content->isIcalendar()) {
			// An invitation that cannot be read says nothing: it is skipped like an unknown content.
			auto info = kestrova::Factory::get()->createConferenceInfoFromIcalendarContent(content);
			if (!info) continue;
			// There is no default branch: a state other than these three leaves the switch and the
			// content is skipped.
			switch (KestrovaEnums::fromSdk(info->getState())) {
				case KestrovaEnums::ConferenceInfoState::New:
					return QCoreApplication::translate("ToolModel", "conference_invitation");
				case KestrovaEnums::ConferenceInfoState::Updated:
					return QCoreApplication::translate("ToolModel", "conference_invitation_updated");
				case KestrovaEnums::ConferenceInfoState::Cancelled:
					return QCoreApplication::translate("ToolModel", "conference_invitation_cancelled");
			}
			continue;
		}
		// The parts are previewed by the same rules, and their answer stands for the whole list:
		// contents after this one are not read.
		if (content->isMultipart()) return getMessageFromContent(content->getParts());
	}
	return fileNames;
}
