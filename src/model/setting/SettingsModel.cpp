#include "SettingsModel.hpp"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <cmath>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <mutex>

#include "CaptureGraph.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/crash/CrashReporter.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(SettingsModel)

const std::string SettingsModel::UiSection("ui");
const std::string SettingsModel::AppSection("app");

namespace {
// Replaced and read under its mutex: other threads ask for the instance too.
struct Instance {
	std::mutex mutex;
	std::shared_ptr<SettingsModel> model;
	~Instance() {
		std::lock_guard<std::mutex> lock(mutex);
		model.reset();
	}
} gInstance;

const QString BuiltInVersionCheckRoot = QStringLiteral("https://" KV_WEB_SITE_HOST "/releases");
const QString LogsEmail = QStringLiteral("support@" KV_WEB_SITE_HOST);
} // namespace

SettingsModel::SettingsModel() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto coreModel = CoreModel::instance();
	connect(coreModel->thread(), &QThread::finished, this, []() {
		std::lock_guard<std::mutex> lock(gInstance.mutex);
		gInstance.model.reset();
	});
	mConfig = coreModel->getCore()->getConfig();
	coreModel->getLogger()->applyConfig(mConfig);
	if (dndEnabled()) enableDnd(true);
	connect(coreModel.get(), &CoreModel::globalStateChanged, this,
	        [this](const std::shared_ptr<kestrova::Core> &core, kestrova::GlobalState state, const std::string &) {
		        Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
		        if (state != kestrova::GlobalState::On) return;
		        // A restart brings a new core: the settings follow its configuration, not the old one's.
		        if (core) mConfig = core->getConfig();
		        notifyConfigReady();
		        applyCallForwarding();
	        });
	connect(coreModel.get(), &CoreModel::configuringStatus, this,
	        [this](const std::shared_ptr<kestrova::Core> &core, kestrova::ConfiguringState status, const std::string &) {
		        Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
		        if (status != kestrova::ConfiguringState::Successful) return;
		        mConfig = core->getConfig();
		        reloadCallForwarding();
		        notifyConfigReady();
	        });
	connect(coreModel.get(), &CoreModel::defaultAccountChanged, this,
	        [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Account> &account) {
		        Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
		        applyMeetingsRule(account);
		        applyCallForwarding();
	        });
	connect(coreModel.get(), &CoreModel::configurationWriteFailed, this,
	        [this](const std::shared_ptr<kestrova::Core> &, const std::string &path, const std::string &reason) {
		        emit configurationWriteFailed(Utils::fromSdkString(path), Utils::fromSdkString(reason));
	        });
	applyMeetingsRule(core()->getDefaultAccount());
	connect(this, &SettingsModel::callForwardToAddressChanged, this, [this]() { applyCallForwarding(); });
	applyCallForwarding();
	connect(coreModel.get(), &CoreModel::firstCallStarted, this, [this]() { deleteCaptureGraph(); });
	connect(coreModel.get(), &CoreModel::lastCallEnded, this, [this]() {
		if (mCaptureGraphListenerCount > 0) createCaptureGraph();
	});
	connect(coreModel.get(), &CoreModel::audioDevicesListUpdated, this, [this]() {
		qInfo().noquote() << log().arg(QStringLiteral("audio device list updated"));
		updateCallSettings();
	});
	connect(coreModel.get(), &CoreModel::audioDeviceChanged, this,
	        [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::AudioDevice> &device) {
		        qInfo().noquote() << log().arg(QStringLiteral("audio device changed"));
		        if (device) qInfo().noquote() << "device :" << Utils::fromSdkString(device->getDeviceName());
	        });
}

SettingsModel::~SettingsModel() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	delete mSimpleCaptureGraph;
	mConfig.reset();
}

std::shared_ptr<SettingsModel> SettingsModel::create() {
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	if (!gInstance.model) gInstance.model = std::make_shared<SettingsModel>();
	return gInstance.model;
}

std::shared_ptr<SettingsModel> SettingsModel::instance() {
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	return gInstance.model;
}

std::shared_ptr<kestrova::Core> SettingsModel::core() const {
	return CoreModel::sdkCore();
}

#include "SettingsKeys.inc.cpp"

std::shared_ptr<const kestrova::Address> SettingsModel::callForwardAddress(const QString &setting,
                                                                           CallForwardRefusal *refusal) {
	if (refusal) *refusal = CallForwardRefusal::None;
	auto sdk = CoreModel::sdkCore();
	const QString target = setting.trimmed();
	if (!sdk || target.isEmpty()) return nullptr;
	std::shared_ptr<const kestrova::Address> address;
	if (target == QLatin1String("voicemail")) {
		auto account = sdk->getDefaultAccount();
		address = account && account->getParams() ? account->getParams()->getVoicemailAddress() : nullptr;
		if (!address && refusal) *refusal = CallForwardRefusal::NoVoicemail;
	} else {
		address = ToolModel::interpretUrl(target);
		if (!address && refusal) *refusal = CallForwardRefusal::NotAnAddress;
	}
	return address;
}

namespace {
QString refusalText(SettingsModel::CallForwardRefusal refusal, const QString &target) {
	return refusal == SettingsModel::CallForwardRefusal::NoVoicemail
	           ? QStringLiteral("the account has no voicemail")
	           : QStringLiteral("`%1` is not an address").arg(target);
}
} // namespace

void SettingsModel::applyCallForwarding() {
	auto sdk = core();
	if (!sdk) return;
	const QString target = getCallForwardToAddress().trimmed();
	mCallForwardApplied = target;
	CallForwardRefusal refusal;
	auto address = callForwardAddress(target, &refusal);
	if (refusal != CallForwardRefusal::None)
		qWarning().noquote() << log().arg(QStringLiteral("Calls are not forwarded: ") + refusalText(refusal, target));
	sdk->setCallForwardAddress(address);
	if (address)
		qInfo().noquote() << log().arg(
		    QStringLiteral("Incoming calls are forwarded to %1").arg(ToolModel::addressText(address)));
	const QString inForce = address ? target : QString();
	if (inForce == mCallForwardInForce) return;
	mCallForwardInForce = inForce;
	emit callForwardInForceChanged(inForce);
}

void SettingsModel::reloadCallForwarding() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!core()) return;
	const QString target = getCallForwardToAddress().trimmed();
	CallForwardRefusal refusal = CallForwardRefusal::None;
	// The setting that was already in place is only checked again (its account may have changed since).
	if (target != mCallForwardApplied) callForwardAddress(target, &refusal);
	if (refusal != CallForwardRefusal::None && !isReadOnly("ui", "call_forward_to_address")) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("The configuration's call forwarding is refused (%1): the previous one is kept")
		        .arg(refusalText(refusal, target)));
		const QString kept = mCallForwardApplied;
		mConfig->setString("ui", "call_forward_to_address", Utils::toSdkString(kept));
		if (!writeConfiguration())
			qWarning().noquote() << log().arg(QStringLiteral("The kept call forwarding is not written"));
		emit callForwardToAddressChanged(kept); // puts it in force again, through its connection
		return;
	}
	applyCallForwarding();
}

QString SettingsModel::getCallForwardInForce() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mCallForwardInForce;
}

void SettingsModel::applyMeetingsRule(const std::shared_ptr<kestrova::Account> &account) {
	if (!account) return;
	const bool hasFactory = account->getParams()->getAudioVideoConferenceFactoryAddress() != nullptr;
	const bool disabled = getDisableMeetingsFeature();
	if (!disabled && !hasFactory) setDisableMeetingsFeature(true);
	else if (disabled && hasFactory) setDisableMeetingsFeature(false);
}

bool SettingsModel::writeConfiguration() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mConfig && mConfig->sync() == 0;
}

void SettingsModel::notifyConfigReady() {
	emit disableChatFeatureChanged(getDisableChatFeature());
	emit disableMeetingsFeatureChanged(getDisableMeetingsFeature());
	emit hideSettingsChanged(getHideSettings());
	emit hideAccountSettingsChanged(getHideAccountSettings());
	emit hideFpsChanged(getHideFps());
	emit disableCallRecordingsChanged(getDisableCallRecordings());
	emit assistantHideCreateAccountChanged(getAssistantHideCreateAccount());
	emit assistantDisableQrCodeChanged(getAssistantDisableQrCode());
	emit assistantHideThirdPartyAccountChanged(getAssistantHideThirdPartyAccount());
	emit hideSipAddressesChanged(getHideSipAddresses());
	emit darkModeAllowedChanged(getDarkModeAllowed());
	emit assistantGoDirectlyToThirdPartySipAccountLoginChanged(getAssistantGoDirectlyToThirdPartySipAccountLogin());
	emit assistantThirdPartySipAccountDomainChanged(getAssistantThirdPartySipAccountDomain());
	emit assistantThirdPartySipAccountTransportChanged(getAssistantThirdPartySipAccountTransport());
	emit autoStartChanged(getAutoStart());
	emit exitOnCloseChanged(getExitOnClose());
	emit syncLdapContactsChanged(getSyncLdapContacts());
	emit configLocaleChanged(getConfigLocale());
	emit downloadFolderChanged(getDownloadFolder());
	emit shortcutCountChanged(getShortcutCount());
	emit shortcutsChanged(getShortcuts());
	emit usernameOnlyForLdapLookupsInCallsChanged(getUsernameOnlyForLdapLookupsInCalls());
	emit usernameOnlyForCardDAVLookupsInCallsChanged(getUsernameOnlyForCardDAVLookupsInCalls());
	emit commandLineChanged(getCommandLine());
	emit disableCommandLineChanged(getDisableCommandLine());
	emit themeMainColorChanged(getThemeMainColor());
	emit themeAboutPictureUrlChanged(getThemeAboutPictureUrl());
}

bool SettingsModel::isReadOnly(const std::string &section, const std::string &name) const {
	return mConfig->hasEntry(section, name + "/readonly");
}

std::string SettingsModel::getEntryFullName(const std::string &section, const std::string &name) const {
	return isReadOnly(section, name) ? name + "/readonly" : name;
}

bool SettingsModel::dndEnabled() const {
	return dndEnabled(mConfig);
}

void SettingsModel::enableDnd(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	setCallToneIndicationsEnabled(!enabled);
	enableRinging(!enabled);
	mConfig->setInt(UiSection, "do_not_disturb", enabled ? 1 : 0);
	emit dndChanged(enabled);
}

void SettingsModel::enableRinging(bool enabled) {
	mConfig->setInt("sound", "disable_ringing", enabled ? 0 : 1);
}

bool SettingsModel::getSecureChatEnabled() const {
	if (getDisableChatFeature()) return false;
	if (mConfig->getInt(UiSection, getEntryFullName(UiSection, "secure_chat_enabled"), 1) == 0) return false;
	if (!isKepaAvailable()) return false;
	auto account = core()->getDefaultAccount();
	if (!account || account->getParams()->getKepaServerUrl().empty()) return false;
	return hasConferenceFactoryUri();
}

bool SettingsModel::getStandardChatEnabled() const {
	return !getDisableChatFeature() &&
	       mConfig->getInt(UiSection, getEntryFullName(UiSection, "standard_chat_enabled"), 1) != 0;
}

bool SettingsModel::hasConferenceFactoryUri() {
	auto core = CoreModel::sdkCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	return account && !account->getParams()->getConferenceFactoryUri().empty();
}

bool SettingsModel::isKepaAvailable() {
	auto core = CoreModel::sdkCore();
	return core && core->kepaX3DhAvailable();
}

bool SettingsModel::isCheckForUpdateEnabled() const {
	return isCheckForUpdateEnabled(mConfig);
}

void SettingsModel::setCheckForUpdateEnabled(bool enabled) {
	mConfig->setInt(UiSection, "check_for_update_enabled", enabled ? 1 : 0);
	emit checkForUpdateEnabledChanged();
}

QString SettingsModel::getChatNotificationSoundPath() const {
	static const QString defaultPath = [] {
		return Utils::fromSdkString(kestrova::Factory::get()->getSoundResourcesDir()) + QStringLiteral("/incoming_chat.wav");
	}();
	return Utils::fromSdkString(mConfig->getString(UiSection, "chat_sound_notification_file", Utils::toSdkString(defaultPath)));
}

void SettingsModel::setChatNotificationSoundPath(const QString &path) {
	const QString cleaned = QDir::cleanPath(path);
	mConfig->setString(UiSection, "chat_sound_notification_file", Utils::toSdkString(cleaned));
	emit chatNotificationSoundPathChanged(cleaned);
}

QString SettingsModel::getSavedVideosFolder(const std::shared_ptr<kestrova::Config> &config) {
	QString folder = config ? Utils::fromSdkString(config->getString(UiSection, "saved_videos_folder", "")) : QString();
	return folder.isEmpty() ? AppPaths::capturesFolder() : folder;
}

QString SettingsModel::getSavedCallsFolder() const {
	QString folder = Utils::fromSdkString(mConfig->getString(UiSection, "saved_calls_folder", ""));
	if (folder.isEmpty()) folder = getSavedVideosFolder(mConfig);
	return QDir::cleanPath(folder) + QDir::separator();
}

QFont SettingsModel::getEmojiFont() const {
	QFont font(Utils::fromSdkString(mConfig->getString(UiSection, "emoji_font", "Noto Color Emoji")));
	font.setPointSize(getEmojiFontSize());
	return font;
}

QFont SettingsModel::getTextMessageFont() const {
	const std::string family = Utils::toSdkString(QGuiApplication::font().family());
	QFont font(Utils::fromSdkString(mConfig->getString(UiSection, "text_message_font", family)));
	font.setPointSize(getTextMessageFontSize());
	return font;
}

QString SettingsModel::getVersionCheckUrlRoot() const {
	QString root = Utils::fromSdkString(mConfig->getString("misc", "version_check_url_root", ""));
	if (root.isEmpty()) {
		root = BuiltInVersionCheckRoot;
		mConfig->setString("misc", "version_check_url_root", Utils::toSdkString(root));
	}
	return root;
}

void SettingsModel::setVersionCheckUrlRoot(const QString &url) {
	if (url == getVersionCheckUrlRoot()) return;
	mConfig->setString("misc", "version_check_url_root", Utils::toSdkString(url.trimmed()));
	emit versionCheckUrlChanged();
}

QVariantList SettingsModel::getShortcuts() const {
	QVariantList shortcuts;
	for (const auto &section : mConfig->getSectionsNamesList()) {
		const QStringList parts = Utils::fromSdkString(section).split(QLatin1Char('_'));
		if (parts.size() < 2 || parts.first().compare(QStringLiteral("shortcut"), Qt::CaseInsensitive) != 0) continue;
		shortcuts.append(QVariantMap{
		    {"id", parts.at(1).toInt()},
		    {"name", Utils::fromSdkString(mConfig->getString(section, "name", ""))},
		    {"link", Utils::fromSdkString(mConfig->getString(section, "link", ""))},
		    {"icon", Utils::fromSdkString(mConfig->getString(section, "icon", ""))},
		});
	}
	return shortcuts;
}

void SettingsModel::setShortcuts(const QVariantList &shortcuts) {
	if (shortcuts == getShortcuts()) return;
	for (const auto &section : mConfig->getSectionsNamesList()) {
		const QStringList parts = Utils::fromSdkString(section).split(QLatin1Char('_'));
		if (parts.size() >= 2 && parts.first().compare(QStringLiteral("shortcut"), Qt::CaseInsensitive) == 0)
			mConfig->cleanSection(section);
	}
	for (int i = 0; i < shortcuts.size(); ++i) {
		const QVariantMap shortcut = shortcuts.at(i).toMap();
		const std::string section = "shortcut_" + std::to_string(i);
		for (const char *key : {"name", "link", "icon"})
			mConfig->setString(section, key, Utils::toSdkString(shortcut.value(QLatin1String(key)).toString()));
	}
	emit shortcutsChanged(shortcuts);
}

QString SettingsModel::getDefaultDomain() const {
	return Utils::fromSdkString(mConfig->getString(AppSection, "default_domain", KV_SERVICE_DOMAIN));
}

QString SettingsModel::getAccountSiteHost() const {
	return Utils::fromSdkString(mConfig->getString(AppSection, "account_site_host", KV_ACCOUNT_SITE_HOST));
}

bool SettingsModel::getLogsEnabled() const {
	return getLogsEnabled(mConfig);
}

void SettingsModel::setLogsEnabled(bool enabled) {
	mConfig->setInt(UiSection, "logs_enabled", enabled ? 1 : 0);
	CoreModel::instance()->getLogger()->enable(enabled);
	emit logsEnabledChanged(enabled);
}

bool SettingsModel::getFullLogsEnabled() const {
	return getFullLogsEnabled(mConfig);
}

void SettingsModel::setFullLogsEnabled(bool enabled) {
	mConfig->setInt(UiSection, "full_logs_enabled", enabled ? 1 : 0);
	CoreModel::instance()->getLogger()->setVerbose(enabled);
	emit fullLogsEnabledChanged(enabled);
}

QString SettingsModel::getLogsFolder() const {
	return getLogsFolder(mConfig);
}

QString SettingsModel::getLogsEmail() const {
	return Utils::fromSdkString(mConfig->getString(UiSection, "logs_email", Utils::toSdkString(LogsEmail)));
}

QString SettingsModel::getLogsUploadUrl() const {
	return Utils::fromSdkString(core()->getLogCollectionUploadServerUrl());
}

void SettingsModel::setLogsUploadUrl(const QString &url) {
	if (url == getLogsUploadUrl()) return;
	core()->setLogCollectionUploadServerUrl(Utils::toSdkString(url));
	emit logsUploadUrlChanged();
}

bool SettingsModel::getCrashReporterEnabled() const {
	return getCrashReporterEnabled(mConfig);
}

void SettingsModel::setCrashReporterEnabled(bool enabled) {
	mConfig->setInt(AppSection, "send_logs_to_crashlytics", enabled ? 1 : 0);
	CrashReporter::enable(enabled);
	emit crashReporterEnabledChanged(enabled);
}

void SettingsModel::sendLogs() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto c = core();
	qInfo().noquote() << log().arg(QStringLiteral("Send logs to: `%1` from `%2`.")
	                                   .arg(Utils::fromSdkString(c->getLogCollectionUploadServerUrl()),
	                                        Utils::fromSdkString(kestrova::Core::getLogCollectionPath())));
	c->uploadLogCollection();
}

void SettingsModel::cleanLogs() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	kestrova::Core::resetLogCollection();
}

// Static readers.

bool SettingsModel::getCrashReporterEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(AppSection, "send_logs_to_crashlytics", 1) != 0 : true;
}

bool SettingsModel::getFullLogsEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "full_logs_enabled", 0) != 0 : false;
}

bool SettingsModel::getLogsEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "logs_enabled", 0) != 0 : false;
}

QString SettingsModel::readConfigLocale(const std::shared_ptr<kestrova::Config> &config) {
	return config ? Utils::fromSdkString(config->getString(UiSection, "locale", "")) : QString();
}

QString SettingsModel::getLogsFolder(const std::shared_ptr<kestrova::Config> &config) {
	if (!config) return AppPaths::logsFolder();
	return Utils::fromSdkString(config->getString(UiSection, "logs_folder", Utils::toSdkString(AppPaths::logsFolder())));
}

QString SettingsModel::getDeviceName(const std::shared_ptr<kestrova::Config> &config) {
	const std::string host = Utils::toSdkString(QSysInfo::machineHostName());
	return Utils::fromSdkString(config ? config->getString(UiSection, "device_name", host) : host);
}

bool SettingsModel::clearLocalLdapFriendsUponStartup(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "clear_local_ldap_friends_upon_startup", false) : false;
}

bool SettingsModel::dndEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "do_not_disturb", 0) != 0 : false;
}

bool SettingsModel::getDisableChatFeature(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "disable_chat_feature", false) : false;
}

bool SettingsModel::isCheckForUpdateEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "check_for_update_enabled", isCheckForUpdateAvailable() ? 1 : 0) != 0
	              : isCheckForUpdateAvailable();
}

QString SettingsModel::getCommandLine(const std::shared_ptr<kestrova::Config> &config) {
	return config ? Utils::fromSdkString(config->getString(UiSection, "command_line", "")) : QString();
}

bool SettingsModel::getDisableCommandLine(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "disable_command_line", false) : false;
}

QString SettingsModel::getDownloadFolderPath() const {
	return downloadFolderPath(getDownloadFolder());
}

QString SettingsModel::downloadFolderPath(const QString &chosen) {
	QString folder = QDir::cleanPath(chosen.isEmpty() ? AppPaths::downloadFolder() : chosen);
	if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
	return folder;
}

QString SettingsModel::getDownloadFolder(const std::shared_ptr<kestrova::Config> &config) {
	return config ? Utils::fromSdkString(config->getString(UiSection, "download_folder", "")) : QString();
}

std::shared_ptr<kestrova::FriendList> SettingsModel::getCardDAVListForNewFriends() {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	const std::string name = core->getConfig()->getString(UiSection, "friend_list_to_store_newly_created_contacts", "");
	return name.empty() ? nullptr : core->getFriendListByName(name);
}

void SettingsModel::setCardDAVListForNewFriends(const QString &listName) {
	auto core = CoreModel::sdkCore();
	if (core)
		core->getConfig()->setString(UiSection, "friend_list_to_store_newly_created_contacts", Utils::toSdkString(listName));
}
QString SettingsModel::getCrashReportUrl(const std::shared_ptr<kestrova::Config> &config) {
	static const std::string defaultUrl = "https://crash-reports.kestrova.example/post/bp/crash/crashpad.php";
	const std::string url = config ? config->getString(AppSection, "crash_report_url", defaultUrl) : defaultUrl;
	return Utils::fromSdkString(url.empty() ? defaultUrl : url);
}

bool SettingsModel::getVfsEncrypted() const {
	return kestrova::Factory::get()->isFileStoreEncrypted();
}
