#include "SettingsCore.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(SettingsCore)

using KestrovaEnums::ConferenceLayout;
using KestrovaEnums::MediaEncryption;

#include "SettingsCoreProperties.inc.cpp"

static QString accountDomain(const std::shared_ptr<kestrova::Account> &account) {
	return account ? Utils::fromSdkString(account->getParams()->getDomain()) : QString();
}

QSharedPointer<SettingsCore> SettingsCore::create() {
	QSharedPointer<SettingsCore> settings(new SettingsCore(), &::deleteLater);
	settings->setSelf(settings);
	Thread::moveToUiThread(settings.get());
	return settings;
}

SettingsCore::SettingsCore(QObject *parent) : QObject(parent), mAppSettings(new QSettings(this)) {
	Thread::checkSdkThread(QStringLiteral("SettingsCore"));
	mValues = readValues(SettingsModel::instance(), Values());
	mValues.isSaved = true;
	// Qt keeps the rights of the store it rewrites: made for the user alone before its first write.
	QFile store(mAppSettings->fileName());
	if (!store.exists() && QFileInfo(QFileInfo(store).path()).isDir())
		store.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

SettingsCore::~SettingsCore() = default;

// Everything the views see, from the store; runs on the SDK thread.
SettingsCore::Values SettingsCore::readValues(const std::shared_ptr<SettingsModel> &s, Values v) {
	// BEGIN generated reads: scripts/dev/settings.py
	v.vfsEnabled = s->getVfsEnabled();
	v.videoEnabled = s->getVideoEnabled();
	v.echoCancellationEnabled = s->getEchoCancellationEnabled();
	v.autoDownloadReceivedFiles = s->getAutoDownloadReceivedFiles();
	v.displayNotificationContent = s->getDisplayNotificationContent();
	v.automaticallyRecordCallsEnabled = s->getAutomaticallyRecordCallsEnabled();
	v.captureDevices = s->getCaptureDevices();
	v.playbackDevices = s->getPlaybackDevices();
	v.ringerDevices = s->getRingerDevices();
	v.conferenceLayouts = KestrovaEnums::toVariantList(QList<ConferenceLayout>{ConferenceLayout::Grid, ConferenceLayout::ActiveSpeaker});
	v.mediaEncryptions = KestrovaEnums::toVariantList(
	    QList<MediaEncryption>{MediaEncryption::None, MediaEncryption::Srtp, MediaEncryption::Zrtp, MediaEncryption::Dtls});
	v.playbackGain = s->getPlaybackGain();
	v.captureGain = s->getCaptureGain();
	v.captureDevice = s->getCaptureDevice();
	v.playbackDevice = s->getPlaybackDevice();
	v.ringerDevice = s->getRingerDevice();
	v.callForwardToAddress = s->getCallForwardToAddress();
	v.ipv6Enabled = s->getIpv6Enabled();
	v.hideFps = s->getHideFps();
	v.autoStart = s->getAutoStart();
	v.conferenceLayout = KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultConferenceLayout()));
	v.mediaEncryption = KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultMediaEncryption()));
	v.mediaEncryptionMandatory = s->getMediaEncryptionMandatory();
	v.createEndToEndEncryptedMeetingsAndGroupCalls = s->getCreateEndToEndEncryptedMeetingsAndGroupCalls();
	v.videoDevices = s->getVideoDevices();
	v.videoDevice = s->getVideoDevice();
	v.logsEnabled = s->getLogsEnabled();
	v.fullLogsEnabled = s->getFullLogsEnabled();
	v.crashReporterEnabled = s->getCrashReporterEnabled();
	v.logsEmail = s->getLogsEmail();
	v.logsFolder = s->getLogsFolder();
	v.ringtonePath = s->getRingtone();
	v.dnd = s->dndEnabled();
	v.disableChatFeature = s->getDisableChatFeature();
	v.disableMeetingsFeature = s->getDisableMeetingsFeature();
	v.disableBroadcastFeature = s->getDisableBroadcastFeature();
	v.hideSettings = s->getHideSettings();
	v.hideAccountSettings = s->getHideAccountSettings();
	v.disableCallRecordings = s->getDisableCallRecordings();
	v.assistantHideCreateAccount = s->getAssistantHideCreateAccount();
	v.assistantDisableQrCode = s->getAssistantDisableQrCode();
	v.assistantHideThirdPartyAccount = s->getAssistantHideThirdPartyAccount();
	v.hideSipAddresses = s->getHideSipAddresses();
	v.darkModeAllowed = s->getDarkModeAllowed();
	v.maxAccount = s->getMaxAccount();
	v.assistantGoDirectlyToThirdPartySipAccountLogin = s->getAssistantGoDirectlyToThirdPartySipAccountLogin();
	v.assistantThirdPartySipAccountDomain = s->getAssistantThirdPartySipAccountDomain();
	v.assistantThirdPartySipAccountTransport = s->getAssistantThirdPartySipAccountTransport();
	v.exitOnClose = s->getExitOnClose();
	v.syncLdapContacts = s->getSyncLdapContacts();
	v.configLocale = s->getConfigLocale();
	v.downloadFolderStored = s->getDownloadFolder();
	v.shortcutCount = s->getShortcutCount();
	v.shortcuts = s->getShortcuts();
	v.callToneIndicationsEnabled = s->getCallToneIndicationsEnabled();
	v.disableCommandLine = s->getDisableCommandLine();
	v.commandLine = s->getCommandLine();
	v.emojiFont = s->getEmojiFont();
	v.textMessageFont = s->getTextMessageFont();
	v.themeMainColor = s->getThemeMainColor();
	v.themeAboutPictureUrl = s->getThemeAboutPictureUrl();
	v.defaultDomain = s->getDefaultDomain();
	v.readOnlyProperties = s->getReadOnlyProperties();
	v.checkForUpdateAvailable = SettingsModel::isCheckForUpdateAvailable();
	v.cardDAVMinCharForResearch = s->getCardDAVMinCharResearch();
	// END generated reads
	splitRingtone(v);
	auto core = CoreModel::sdkCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	v.showAccountDevices = account && accountDomain(account) == v.defaultDomain;
	return v;
}

void SettingsCore::splitRingtone(Values &v) {
	const QString &path = v.ringtonePath;
	QFileInfo info(path);
	if (info.exists()) {
		v.ringtoneName = info.fileName();
		v.ringtoneFolder = info.absolutePath();
		return;
	}
	const int i = path.lastIndexOf(QDir::separator());
	if (i < 0) {
		v.ringtoneName = v.ringtoneFolder = path;
	} else {
		v.ringtoneName = path.mid(i + 1);
		v.ringtoneFolder = path.left(i);
	}
}

bool SettingsCore::sameId(const QVariantMap &a, const QVariantMap &b) {
	return a.value(QStringLiteral("id")) == b.value(QStringLiteral("id"));
}

void SettingsCore::markEdited() {
	if (mApplyingEcho) return;
	if (!mApplyingReport) ++mEditSerial;
	setIsSaved(false);
}

void SettingsCore::finishSave(bool written, quint64 editSerial) {
	if (!mSaving.isEmpty()) mSaving.removeFirst();
	if (!written) setIsSaved(false);
	else if (editSerial == mEditSerial) setIsSaved(true);
}

void SettingsCore::reportWriteFailure(const QString &path, const QString &reason) {
	setIsSaved(false);
	if (mReportedFailures.contains(reason)) return;
	mReportedFailures.insert(reason);
	const QString title = QCoreApplication::translate("SettingsCore", "settings_not_saved_title");
	const QString text = QCoreApplication::translate("SettingsCore", "settings_not_saved_message").arg(path, reason);
	App *app = App::instance();
	if (!app || app->getMainWindow()) {
		Utils::showInformationPopup(title, text, false);
		return;
	}
	// Before the window: the log now, the popup when the window is there.
	qWarning().noquote() << log().arg(QStringLiteral("Settings are not saved: %1").arg(reason));
	connect(
	    app, &App::mainWindowChanged, this,
	    [title, text]() {
		    if (App::instance() && App::instance()->getMainWindow()) Utils::showInformationPopup(title, text, false);
	    },
	    Qt::SingleShotConnection);
}

bool SettingsCore::isCheckForUpdateAvailable() const {
	return mValues.checkForUpdateAvailable;
}

QString SettingsCore::getDefaultDomain() const {
	return mValues.defaultDomain;
}

bool SettingsCore::isReadOnly(const QString &property) const {
	return mValues.readOnlyProperties.contains(property);
}

void SettingsCore::updateReadOnlyProperties(const QStringList &properties) {
	if (mValues.readOnlyProperties == properties) return;
	mValues.readOnlyProperties = properties;
	emit readOnlyPropertiesChanged();
}

// Hand-written accessors.

QString SettingsCore::getCallForwardToAddress() const {
	return mValues.callForwardToAddress;
}

void SettingsCore::setCallForwardToAddress(const QString &value) {
	if (mValues.callForwardToAddress == value) return;
	mValues.callForwardToAddress = value; // announced by save()
	markEdited();
}

bool SettingsCore::getAutoStart() const {
	return mValues.autoStart;
}

void SettingsCore::setAutoStart(bool value) {
	if (mValues.autoStart == value) return;
	mValues.autoStart = value; // announced by save()
	markEdited();
}

int SettingsCore::getVideoDeviceIndex() const {
	return mValues.videoDevices.indexOf(mValues.videoDevice);
}

QString SettingsCore::getRingtonePath() const {
	return mValues.ringtonePath;
}

void SettingsCore::setRingtonePath(const QString &value) {
	if (mValues.ringtonePath == value) return;
	mValues.ringtonePath = value;
	splitRingtone(mValues);
	emit ringtoneChanged();
	markEdited();
}

bool SettingsCore::getDnd() const {
	return mValues.dnd;
}

void SettingsCore::setDnd(bool value) {
	emit lEnableDnd(value);
}

bool SettingsCore::getIsSaved() const {
	return mValues.isSaved;
}

void SettingsCore::setIsSaved(bool value) {
	if (mValues.isSaved == value) return;
	mValues.isSaved = value;
	emit isSavedChanged(value);
}

QString SettingsCore::getDownloadFolder() const {
	return SettingsModel::downloadFolderPath(mValues.downloadFolderStored);
}

// Store-side updates.

void SettingsCore::updateDeviceList(QVariantList Values::*list,
                                    void (SettingsCore::*signal)(QVariantList),
                                    QVariantList value) {
	mValues.*list = value;
	emit(this->*signal)(value);
}

void SettingsCore::updateVideoDevices(const QStringList &devices) {
	if (mValues.videoDevices == devices) return;
	mValues.videoDevices = devices;
	emit videoDevicesChanged();
}

void SettingsCore::updateLogsFolder(const QString &folder) {
	if (mValues.logsFolder == folder) return;
	mValues.logsFolder = folder;
	emit logsFolderChanged(folder);
	setIsSaved(false);
}

void SettingsCore::updateDnd(bool dnd) {
	if (mValues.dnd == dnd) return;
	mValues.dnd = dnd;
	emit dndChanged();
}

void SettingsCore::updateCardDAVMinChar(int min) {
	if (mValues.cardDAVMinCharForResearch == min) return;
	mValues.cardDAVMinCharForResearch = min;
	emit cardDAVMinCharForResearchChanged(min);
}

void SettingsCore::updateGain(float Values::*gain, void (SettingsCore::*signal)(float), float value, const QString &property) {
	mPendingEchoes.remove(property); // the echo of an immediate gain request ends here
	if (mValues.*gain == value) return;
	mValues.*gain = value;
	emit(this->*signal)(value);
}

// View state.

void SettingsCore::setFirstLaunch(bool first) {
	if (getFirstLaunch() == first) return;
	mAppSettings->setValue(QStringLiteral("firstLaunch"), first ? 1 : 0);
	mAppSettings->sync();
	emit firstLaunchChanged(first);
}

bool SettingsCore::getFirstLaunch() const {
	return mAppSettings->value(QStringLiteral("firstLaunch"), 1).toInt() != 0;
}

void SettingsCore::setDisplayDeviceCheckConfirmation(bool display) {
	if (getDisplayDeviceCheckConfirmation() == display) return;
	mAppSettings->setValue(QStringLiteral("displayDeviceCheckConfirmation"), display ? 1 : 0);
	mAppSettings->sync();
	emit showVerifyDeviceConfirmationChanged(display);
}

bool SettingsCore::getDisplayDeviceCheckConfirmation() const {
	return mAppSettings->value(QStringLiteral("displayDeviceCheckConfirmation"), 1).toInt() != 0;
}

void SettingsCore::setLastActiveTabIndex(int index) {
	if (getLastActiveTabIndex() == index) return;
	mAppSettings->setValue(QStringLiteral("lastActiveTabIndex"), index);
	mAppSettings->sync();
	emit lastActiveTabIndexChanged();
}

int SettingsCore::getLastActiveTabIndex() const {
	return mAppSettings->value(QStringLiteral("lastActiveTabIndex"), 1).toInt();
}
