#include "AccountModel.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <kestrova/auth_info.hh>
#include <kestrova/config.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountModel)

std::map<std::shared_ptr<kestrova::Account>, std::shared_ptr<AccountUserData>> AccountModel::userDataMap;

namespace {

} // namespace

AccountModel::AccountModel(const std::shared_ptr<kestrova::Account> &account)
    : Listener<kestrova::Account, kestrova::AccountListener>(account) {
	toRemove = false;
	Thread::checkSdkThread(getClassName());
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	connect(coreModel.get(), &CoreModel::defaultAccountChanged, this, &AccountModel::onDefaultAccountChanged);
	connect(this, &AccountModel::defaultAccountChanged, this, &AccountModel::announceNameAndPicture);
	connect(coreModel.get(), &CoreModel::unreadNotificationsChanged, this,
	        &AccountModel::refreshUnreadNotifications);
	connect(coreModel.get(), &CoreModel::accountRemoved, this,
	        [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Account> &account) {
		        onAccountRemoved(account);
	        });
}

AccountModel::~AccountModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

std::shared_ptr<kestrova::Account> AccountModel::getAccount() const {
	return mMonitor;
}

QString AccountModel::registrationFailure(const std::shared_ptr<kestrova::Account> &account) {
	if (!account || account->getState() != kestrova::RegistrationState::Failed) return QString();
	const auto info = account->getErrorInfo();
	const std::string protocol = info ? info->getProtocol() : std::string();
	if (protocol == "TLS") return QCoreApplication::translate("AccountModel", "account_registration_error_certificate");
	if (protocol == "DNS") return QCoreApplication::translate("AccountModel", "account_registration_error_not_found");
	switch (account->getError()) {
		case kestrova::Reason::Forbidden:
		case kestrova::Reason::Unauthorized:
			return QCoreApplication::translate("AccountModel", "account_registration_error_credentials");
		case kestrova::Reason::NoResponse:
			return QCoreApplication::translate("AccountModel", "account_registration_error_no_answer");
		default:
			return QString();
	}
}

std::shared_ptr<const kestrova::AccountParams> AccountModel::params() const {
	return mMonitor ? mMonitor->getParams() : nullptr;
}

// Getters -----------------------------------------------------------------------------------------------------

QString AccountModel::getAudioVideoConferenceFactoryAddress() const {
	auto p = params();
	return p ? ToolModel::addressText(p->getAudioVideoConferenceFactoryAddress()) : QString();
}

bool AccountModel::getAvpfEnabled() const {
	auto p = params();
	return p && p->getAvpfMode() == kestrova::AVPFMode::Enabled;
}

bool AccountModel::getBundleModeEnabled() const {
	auto p = params();
	return p && p->rtpBundleEnabled();
}

std::list<std::shared_ptr<kestrova::ChatRoom>> AccountModel::getChatRooms() const {
	return mMonitor ? mMonitor->getChatRooms() : std::list<std::shared_ptr<kestrova::ChatRoom>>();
}

QString AccountModel::getConferenceFactoryAddress() const {
	auto p = params();
	return p ? ToolModel::addressText(p->getConferenceFactoryAddress()) : QString();
}

std::string AccountModel::getConfigAccountUiSection() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	auto identity = p ? p->getIdentityAddress() : nullptr;
	// Without identity there is no section of its own: an empty name keeps it from sharing "ui_" with others.
	return identity ? "ui_" + identity->asStringUriOnly() : std::string();
}

int AccountModel::getExpire() const {
	auto p = params();
	return p ? p->getExpires() : 0;
}

bool AccountModel::getForwardToVoicemailInDndPresence() const {
	auto core = CoreModel::sdkCore();
	return core && core->getConfig()->getBool(ToolModel::configAccountSection(mMonitor),
	                                          "forward_to_voicemail_in_dnd_presence", false);
}

bool AccountModel::getIceEnabled() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	auto policy = p ? p->getNatPolicy() : nullptr;
	return policy && policy->iceEnabled();
}

QString AccountModel::getKepaServerUrl() const {
	auto p = params();
	return p ? Utils::fromSdkString(p->getKepaServerUrl()) : QString();
}

int AccountModel::getMissedCallsCount() const {
	return mMonitor ? mMonitor->getMissedCallsCount() : 0;
}

QString AccountModel::getMwiServerAddress() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	auto address = p ? p->getMwiServerAddress() : nullptr;
	return ToolModel::addressText(address, ToolModel::AddressText::Full);
}

bool AccountModel::getNotificationsAllowed() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = mMonitor ? mMonitor->getCore() : nullptr;
	const std::string section = getConfigAccountUiSection();
	if (!core || section.empty()) return true;
	return core->getConfig()->getBool(section, "notifications_allowed", true);
}

bool AccountModel::getOutboundProxyEnabled() const {
	auto p = params();
	return p && p->outboundProxyEnabled();
}

QString AccountModel::getOutboundProxyUri() const {
	auto p = params();
	if (!p) return QString();
	auto routes = p->getRoutesAddresses();
	return routes.empty() ? QString() : ToolModel::addressText(routes.front());
}

KestrovaEnums::Presence AccountModel::getPresence() const {
	auto core = CoreModel::sdkCore();
	return ToolModel::corePresenceModelToAppPresence(core ? core->getPresenceModel() : nullptr);
}

QString AccountModel::getRegistrarUri() const {
	auto p = params();
	return p ? ToolModel::addressText(p->getServerAddress()) : QString();
}

bool AccountModel::getShowMwi() const {
	auto data = mMonitor ? getUserData(mMonitor) : nullptr;
	return data && data->showMwi;
}

QString AccountModel::getStunServer() const {
	auto p = params();
	auto policy = p ? p->getNatPolicy() : nullptr;
	return policy ? Utils::fromSdkString(policy->getStunServer()) : QString();
}

kestrova::TransportType AccountModel::getTransport() const {
	auto p = params();
	auto server = p ? p->getServerAddress() : nullptr;
	return server ? server->getTransport() : kestrova::TransportType::Udp;
}

int AccountModel::getUnreadMessagesCount() const {
	return mMonitor ? mMonitor->getUnreadChatMessageCount() : 0;
}

QString AccountModel::getVoicemailAddress() const {
	auto p = params();
	return p ? ToolModel::addressText(p->getVoicemailAddress()) : QString();
}

int AccountModel::getVoicemailCount() const {
	auto data = mMonitor ? getUserData(mMonitor) : nullptr;
	return data ? data->voicemailCount : 0;
}

QString AccountModel::dialPlanAsString(const std::shared_ptr<kestrova::DialPlan> &dialPlan) {
	Thread::checkSdkThread(QStringLiteral("[AccountModel]: ") + QString::fromLatin1(Q_FUNC_INFO));
	if (!dialPlan) return QString();
	return Utils::fromSdkString(dialPlan->getFlag() + " " + dialPlan->getCountry() + " | +" +
	                            dialPlan->getCountryCallingCode());
}

// Counters, default account, removal --------------------------------------------------------------------------

void AccountModel::refreshUnreadNotifications() {
	emit unreadNotificationsChanged(getUnreadMessagesCount(), getMissedCallsCount());
}

void AccountModel::resetMissedCallsCount() {
	if (mMonitor) mMonitor->resetMissedCallsCount();
	emit unreadNotificationsChanged(getUnreadMessagesCount(), getMissedCallsCount());
}

void AccountModel::onDefaultAccountChanged() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = CoreModel::sdkCore();
	auto defaultAccount = core ? core->getDefaultAccount() : nullptr;
	emit defaultAccountChanged(mMonitor && defaultAccount == mMonitor);
}

void AccountModel::announceNameAndPicture() {
	auto p = params();
	auto identity = p ? p->getIdentityAddress() : nullptr;
	emit pictureUriChanged(p ? Utils::fromSdkString(p->getPictureUri()) : QString());
	emit displayNameChanged(identity ? Utils::fromSdkString(identity->getDisplayName()) : QString());
}

void AccountModel::removeAccount() {
	auto core = CoreModel::sdkCore();
	auto p = params();
	auto identity = p ? p->getIdentityAddress() : nullptr;
	qInfo().noquote() << log().arg(
	    QStringLiteral("Removing account [%1]")
	        .arg(identity ? ToolModel::addressText(identity, ToolModel::AddressText::Full) : QStringLiteral("Null")));
	toRemove = true;
	if (mMonitor && core) core->removeAccount(mMonitor);
}

void AccountModel::completeRemoval(const QString &authInfoLog) {
	if (auto info = mMonitor ? mMonitor->findAuthInfo() : nullptr) {
		qInfo().noquote() << log().arg(authInfoLog);
		if (auto core = CoreModel::sdkCore()) core->removeAuthInfo(info);
	}
	removeUserData(mMonitor);
	emit removed();
}

void AccountModel::onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
                                              kestrova::RegistrationState state,
                                              const std::string &message) {
	if (toRemove && (state == kestrova::RegistrationState::Cleared || state == kestrova::RegistrationState::None)) {
		qInfo().noquote() << log().arg(QStringLiteral("Account removed on state [%1]").arg(int(state)));
		completeRemoval(QStringLiteral("Removing authinfo"));
	}
	emit registrationStateChanged(account, state, message);
}

void AccountModel::onAccountRemoved(const std::shared_ptr<kestrova::Account> &account) {
	if (!toRemove || !mMonitor || account != mMonitor || mMonitor->getState() != kestrova::RegistrationState::None)
		return;
	qInfo().noquote() << log().arg(QStringLiteral("Disabled account removed"));
	completeRemoval(QStringLiteral("Removing authinfo for disabled account"));
}

// Voicemail indication and meetings ---------------------------------------------------------------------------

void AccountModel::onMessageWaitingIndicationChanged(
    const std::shared_ptr<kestrova::Account> &account,
    const std::shared_ptr<const kestrova::MessageWaitingIndication> &notification) {
	if (!notification) return;
	auto data = getUserData(account);
	if (!data) data = std::make_shared<AccountUserData>();
	data->showMwi = notification->hasMessageWaiting();
	for (const auto &summary : notification->getSummaries()) {
		qInfo() << "[MWI] new" << summary->getNbNew() << "new+urgent" << summary->getNbNewUrgent() << "old"
		        << summary->getNbOld() << "old+urgent" << summary->getNbOldUrgent();
		data->voicemailCount = int(summary->getNbNew());
		emit voicemailCountChanged(int(summary->getNbNew()));
	}
	setUserData(account, data);
	emit showMwiChanged(notification->hasMessageWaiting());
}

void AccountModel::onConferenceInformationUpdated(const std::shared_ptr<kestrova::Account> &account,
                                                  const std::list<std::shared_ptr<kestrova::ConferenceInfo>> &infos) {
	emit conferenceInformationUpdated(account, infos);
}

// Shared records ----------------------------------------------------------------------------------------------

std::shared_ptr<AccountUserData> AccountModel::getUserData(const std::shared_ptr<kestrova::Account> &account) {
	Thread::checkSdkThread(QStringLiteral("[AccountModel]: ") + QString::fromLatin1(Q_FUNC_INFO));
	auto it = userDataMap.find(account);
	return it == userDataMap.end() ? nullptr : it->second;
}

void AccountModel::setUserData(const std::shared_ptr<kestrova::Account> &account,
                               std::shared_ptr<AccountUserData> &data) {
	Thread::checkSdkThread(QStringLiteral("[AccountModel]: ") + QString::fromLatin1(Q_FUNC_INFO));
	if (!account) return;
	userDataMap[account] = data;
}

void AccountModel::removeUserData(const std::shared_ptr<kestrova::Account> &account) {
	Thread::checkSdkThread(QStringLiteral("[AccountModel]: ") + QString::fromLatin1(Q_FUNC_INFO));
	userDataMap.erase(account);
}
