/*
 * Holds the settings the views show and edit, and tracks whether the edits have reached the store.
 * The object is built on the SDK thread, where it reads all values from SettingsModel, and is then
 * moved to the UI thread. Two copies are kept: mValues is what the views see, mStored is what the
 * store is known to hold, and isSaved comes from comparing them. Edits change mValues and go
 * through markEdited, reports from the store are taken into both copies by keepReported, and
 * finishSave replaces mStored after a successful write. A few view-only values bypass all this and
 * go straight to QSettings.
 */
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

// No account gives an empty domain, so callers can compare without testing for null.
static QString accountDomain(const std::shared_ptr<kestrova::Account> &account) {
	return account ? Utils::fromSdkString(account->getParams()->getDomain()) : QString();
}

// Must be called on the SDK thread, which the constructor checks. The move to the UI thread comes
// last, once the values are read and the self reference is set.
QSharedPointer<SettingsCore> SettingsCore::create() {
	QSharedPointer<SettingsCore> settings(new SettingsCore(), &::deleteLater);
	settings->setSelf(settings);
	Thread::moveToUiThread(settings.get());
	return settings;
}

// Values are read here directly, without signals, as nothing can be connected to the object yet.
SettingsCore::SettingsCore(QObject *parent) : QObject(parent), mAppSettings(new QSettings(this)) {
	Thread::checkSdkThread(QStringLiteral("SettingsCore"));
	mValues = readValues(SettingsModel::instance(), Values());
	mValues.isSaved = true;
	// Both copies start equal, so the first comparison finds nothing to save.
	mStored = mValues;
	// Remembered so that updateIsSaved can tell when the stored logging state really flips.
	mStoredLogsEnabled = mStored.logsEnabled || mStored.fullLogsEnabled;
	// The forward in force is kept apart from callForwardToAddress, which may hold an edit that
	// isn't saved yet.
	if (auto store = SettingsModel::instance()) mStoredCallForward = store->getCallForwardInForce();
	// Qt keeps the rights of the store it rewrites: made for the user alone before its first write.
	QFile store(mAppSettings->fileName());
	// An existing file is left alone. Where the folder is missing nothing is created. Opening for
	// writing makes an empty file, and the local QFile closes it when the constructor ends.
	if (!store.exists() && QFileInfo(QFileInfo(store).path()).isDir())
		store.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

SettingsCore::~SettingsCore() = default;

// Everything the views see, from the store; runs on the SDK thread.
SettingsCore::Values SettingsCore::readValues(const std::shared_ptr<SettingsModel> &s, Values v) {
	// BEGIN generated reads: scripts/dev/settings.py
	v.vfsEnabled = s->getVfsEnabled();
	// The struct comes in by value and is returned, so a field that isn't read here, such as
	// isSaved, keeps what the caller passed in.
	v.videoEnabled = s->getVideoEnabled();
	v.echoCancellationEnabled = s->getEchoCancellationEnabled();
	v.autoDownloadReceivedFiles = s->getAutoDownloadReceivedFiles();
	v.displayNotificationContent = s->getDisplayNotificationContent();
	v.automaticallyRecordCallsEnabled = s->getAutomaticallyRecordCallsEnabled();
	v.captureDevices = s->getCaptureDevices();
	v.playbackDevices = s->getPlaybackDevices();
	v.ringerDevices = s->getRingerDevices();
	// The layouts and encryptions offered are fixed lists, unlike the device lists, which come
	// from the store.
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
	// Enums travel as variant maps, the form the views choose from.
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
	// The folder is kept as stored; getDownloadFolder turns it into the path to use. Comparing and
	// saving work on the stored form.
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
	// Needs defaultDomain, so it has to stay after the reads above. Without a core or a default
	// account it is false.
	v.showAccountDevices = account && accountDomain(account) == v.defaultDomain;
	return v;
}

// Derives the name and folder from ringtonePath and has to run after each change of it, or the two
// would describe the former file.
void SettingsCore::splitRingtone(Values &v) {
	const QString &path = v.ringtonePath;
	QFileInfo info(path);
	if (info.exists()) {
		v.ringtoneName = info.fileName();
		// An existing file given by a relative path gets an absolute folder here.
		v.ringtoneFolder = info.absolutePath();
		return;
	}
	// For a file that doesn't exist the text itself is cut at the platform's last separator. With
	// / as separator, `/a/b/ring.wav` has it at 4, which gives the name `ring.wav` and the folder
	// `/a/b`.
	const int i = path.lastIndexOf(QDir::separator());
	if (i < 0) {
		// Without a separator the whole text serves as both name and folder; an empty path leaves
		// both empty.
		v.ringtoneName = v.ringtoneFolder = path;
	} else {
		v.ringtoneName = path.mid(i + 1);
		v.ringtoneFolder = path.left(i);
	}
}

// Entries are the same when their ids match, whatever else the maps hold, so a changed label is no
// edit. Two maps that both lack an id count as equal.
bool SettingsCore::sameId(const QVariantMap &a, const QVariantMap &b) {
	return a.value(QStringLiteral("id")) == b.value(QStringLiteral("id"));
}

void SettingsCore::markEdited() {
	// An echo being applied is no edit at all. A store report doesn't raise the edit serial, but
	// the saved state is still worked out again.
	if (mApplyingEcho) return;
	if (!mApplyingReport) ++mEditSerial;
	updateIsSaved();
}

// Saved: every value a save writes is the one the store holds, and the file took the last save.
bool SettingsCore::sameSaved(const Values &a, const Values &b) {
	// BEGIN generated compared: scripts/dev/settings.py
	if (!(a.vfsEnabled == b.vfsEnabled)) return false;
	// Values that appear in mValues but not in this comparison, such as device lists, dnd or the
	// logs folder, never make the settings unsaved. A value that a save writes must be listed
	// here, or editing it would leave isSaved true.
	if (!(a.videoEnabled == b.videoEnabled)) return false;
	if (!(a.echoCancellationEnabled == b.echoCancellationEnabled)) return false;
	if (!(a.automaticallyRecordCallsEnabled == b.automaticallyRecordCallsEnabled)) return false;
	if (!(a.autoDownloadReceivedFiles == b.autoDownloadReceivedFiles)) return false;
	if (!(a.displayNotificationContent == b.displayNotificationContent)) return false;
	// Devices are compared by id, so the same device described differently after a new listing
	// doesn't look like an edit.
	if (!(sameId(a.ringerDevice, b.ringerDevice))) return false;
	if (!(sameId(a.captureDevice, b.captureDevice))) return false;
	if (!(sameId(a.playbackDevice, b.playbackDevice))) return false;
	if (!(a.ringtonePath == b.ringtonePath)) return false;
	if (!(sameId(a.conferenceLayout, b.conferenceLayout))) return false;
	if (!(a.mediaEncryption == b.mediaEncryption)) return false;
	if (!(a.mediaEncryptionMandatory == b.mediaEncryptionMandatory)) return false;
	if (!(a.createEndToEndEncryptedMeetingsAndGroupCalls == b.createEndToEndEncryptedMeetingsAndGroupCalls)) return false;
	// Gains are compared exactly: the smallest difference counts as unsaved.
	if (!(a.captureGain == b.captureGain)) return false;
	if (!(a.playbackGain == b.playbackGain)) return false;
	if (!(a.videoDevice == b.videoDevice)) return false;
	if (!(a.logsEnabled == b.logsEnabled)) return false;
	if (!(a.fullLogsEnabled == b.fullLogsEnabled)) return false;
	if (!(a.crashReporterEnabled == b.crashReporterEnabled)) return false;
	if (!(a.disableChatFeature == b.disableChatFeature)) return false;
	if (!(a.disableMeetingsFeature == b.disableMeetingsFeature)) return false;
	if (!(a.disableBroadcastFeature == b.disableBroadcastFeature)) return false;
	if (!(a.hideSettings == b.hideSettings)) return false;
	if (!(a.hideAccountSettings == b.hideAccountSettings)) return false;
	if (!(a.hideFps == b.hideFps)) return false;
	if (!(a.disableCallRecordings == b.disableCallRecordings)) return false;
	if (!(a.assistantHideCreateAccount == b.assistantHideCreateAccount)) return false;
	if (!(a.assistantDisableQrCode == b.assistantDisableQrCode)) return false;
	if (!(a.assistantHideThirdPartyAccount == b.assistantHideThirdPartyAccount)) return false;
	if (!(a.hideSipAddresses == b.hideSipAddresses)) return false;
	if (!(a.darkModeAllowed == b.darkModeAllowed)) return false;
	if (!(a.maxAccount == b.maxAccount)) return false;
	if (!(a.assistantGoDirectlyToThirdPartySipAccountLogin == b.assistantGoDirectlyToThirdPartySipAccountLogin)) return false;
	if (!(a.assistantThirdPartySipAccountDomain == b.assistantThirdPartySipAccountDomain)) return false;
	if (!(a.assistantThirdPartySipAccountTransport == b.assistantThirdPartySipAccountTransport)) return false;
	if (!(a.exitOnClose == b.exitOnClose)) return false;
	if (!(a.syncLdapContacts == b.syncLdapContacts)) return false;
	if (!(a.ipv6Enabled == b.ipv6Enabled)) return false;
	if (!(a.autoStart == b.autoStart)) return false;
	if (!(a.configLocale == b.configLocale)) return false;
	// Compares the stored folder, not the path worked out from it by getDownloadFolder.
	if (!(a.downloadFolderStored == b.downloadFolderStored)) return false;
	if (!(a.callForwardToAddress == b.callForwardToAddress)) return false;
	// END generated compared
	return true;
}

// A store report changed values since `before`: the store holds them, so they are no edit to save.
void SettingsCore::keepReported(const Values &before) {
	// BEGIN generated reported: scripts/dev/settings.py
	if (!(before.vfsEnabled == mValues.vfsEnabled)) mStored.vfsEnabled = mValues.vfsEnabled;
	// Only fields that differ from `before` are copied, so edits still waiting to be saved
	// survive. If the user changed maxAccount from 2 to 3 and a report then changes videoEnabled,
	// maxAccount is 3 on both sides here, mStored keeps 2, and the settings rightly stay unsaved.
	// `before` must therefore be a copy taken before the report was applied.
	if (!(before.videoEnabled == mValues.videoEnabled)) mStored.videoEnabled = mValues.videoEnabled;
	if (!(before.echoCancellationEnabled == mValues.echoCancellationEnabled)) mStored.echoCancellationEnabled = mValues.echoCancellationEnabled;
	if (!(before.automaticallyRecordCallsEnabled == mValues.automaticallyRecordCallsEnabled)) mStored.automaticallyRecordCallsEnabled = mValues.automaticallyRecordCallsEnabled;
	if (!(before.autoDownloadReceivedFiles == mValues.autoDownloadReceivedFiles)) mStored.autoDownloadReceivedFiles = mValues.autoDownloadReceivedFiles;
	if (!(before.displayNotificationContent == mValues.displayNotificationContent)) mStored.displayNotificationContent = mValues.displayNotificationContent;
	// Uses the same id test as sameSaved. A report that changes only other entries of the map
	// leaves mStored as it was, which sameSaved doesn't notice either.
	if (!(sameId(before.ringerDevice, mValues.ringerDevice))) mStored.ringerDevice = mValues.ringerDevice;
	if (!(sameId(before.captureDevice, mValues.captureDevice))) mStored.captureDevice = mValues.captureDevice;
	if (!(sameId(before.playbackDevice, mValues.playbackDevice))) mStored.playbackDevice = mValues.playbackDevice;
	if (!(before.ringtonePath == mValues.ringtonePath)) mStored.ringtonePath = mValues.ringtonePath;
	if (!(sameId(before.conferenceLayout, mValues.conferenceLayout))) mStored.conferenceLayout = mValues.conferenceLayout;
	if (!(before.mediaEncryption == mValues.mediaEncryption)) mStored.mediaEncryption = mValues.mediaEncryption;
	if (!(before.mediaEncryptionMandatory == mValues.mediaEncryptionMandatory)) mStored.mediaEncryptionMandatory = mValues.mediaEncryptionMandatory;
	if (!(before.createEndToEndEncryptedMeetingsAndGroupCalls == mValues.createEndToEndEncryptedMeetingsAndGroupCalls)) mStored.createEndToEndEncryptedMeetingsAndGroupCalls = mValues.createEndToEndEncryptedMeetingsAndGroupCalls;
	if (!(before.captureGain == mValues.captureGain)) mStored.captureGain = mValues.captureGain;
	if (!(before.playbackGain == mValues.playbackGain)) mStored.playbackGain = mValues.playbackGain;
	if (!(before.videoDevice == mValues.videoDevice)) mStored.videoDevice = mValues.videoDevice;
	if (!(before.logsEnabled == mValues.logsEnabled)) mStored.logsEnabled = mValues.logsEnabled;
	if (!(before.fullLogsEnabled == mValues.fullLogsEnabled)) mStored.fullLogsEnabled = mValues.fullLogsEnabled;
	if (!(before.crashReporterEnabled == mValues.crashReporterEnabled)) mStored.crashReporterEnabled = mValues.crashReporterEnabled;
	if (!(before.disableChatFeature == mValues.disableChatFeature)) mStored.disableChatFeature = mValues.disableChatFeature;
	if (!(before.disableMeetingsFeature == mValues.disableMeetingsFeature)) mStored.disableMeetingsFeature = mValues.disableMeetingsFeature;
	if (!(before.disableBroadcastFeature == mValues.disableBroadcastFeature)) mStored.disableBroadcastFeature = mValues.disableBroadcastFeature;
	if (!(before.hideSettings == mValues.hideSettings)) mStored.hideSettings = mValues.hideSettings;
	if (!(before.hideAccountSettings == mValues.hideAccountSettings)) mStored.hideAccountSettings = mValues.hideAccountSettings;
	if (!(before.hideFps == mValues.hideFps)) mStored.hideFps = mValues.hideFps;
	if (!(before.disableCallRecordings == mValues.disableCallRecordings)) mStored.disableCallRecordings = mValues.disableCallRecordings;
	if (!(before.assistantHideCreateAccount == mValues.assistantHideCreateAccount)) mStored.assistantHideCreateAccount = mValues.assistantHideCreateAccount;
	if (!(before.assistantDisableQrCode == mValues.assistantDisableQrCode)) mStored.assistantDisableQrCode = mValues.assistantDisableQrCode;
	if (!(before.assistantHideThirdPartyAccount == mValues.assistantHideThirdPartyAccount)) mStored.assistantHideThirdPartyAccount = mValues.assistantHideThirdPartyAccount;
	if (!(before.hideSipAddresses == mValues.hideSipAddresses)) mStored.hideSipAddresses = mValues.hideSipAddresses;
	if (!(before.darkModeAllowed == mValues.darkModeAllowed)) mStored.darkModeAllowed = mValues.darkModeAllowed;
	if (!(before.maxAccount == mValues.maxAccount)) mStored.maxAccount = mValues.maxAccount;
	if (!(before.assistantGoDirectlyToThirdPartySipAccountLogin == mValues.assistantGoDirectlyToThirdPartySipAccountLogin)) mStored.assistantGoDirectlyToThirdPartySipAccountLogin = mValues.assistantGoDirectlyToThirdPartySipAccountLogin;
	if (!(before.assistantThirdPartySipAccountDomain == mValues.assistantThirdPartySipAccountDomain)) mStored.assistantThirdPartySipAccountDomain = mValues.assistantThirdPartySipAccountDomain;
	if (!(before.assistantThirdPartySipAccountTransport == mValues.assistantThirdPartySipAccountTransport)) mStored.assistantThirdPartySipAccountTransport = mValues.assistantThirdPartySipAccountTransport;
	if (!(before.exitOnClose == mValues.exitOnClose)) mStored.exitOnClose = mValues.exitOnClose;
	if (!(before.syncLdapContacts == mValues.syncLdapContacts)) mStored.syncLdapContacts = mValues.syncLdapContacts;
	if (!(before.ipv6Enabled == mValues.ipv6Enabled)) mStored.ipv6Enabled = mValues.ipv6Enabled;
	if (!(before.autoStart == mValues.autoStart)) mStored.autoStart = mValues.autoStart;
	if (!(before.configLocale == mValues.configLocale)) mStored.configLocale = mValues.configLocale;
	if (!(before.downloadFolderStored == mValues.downloadFolderStored)) mStored.downloadFolderStored = mValues.downloadFolderStored;
	if (!(before.callForwardToAddress == mValues.callForwardToAddress)) mStored.callForwardToAddress = mValues.callForwardToAddress;
	// END generated reported
	updateIsSaved();
}

// To be called after any change to mValues, mStored or mWriteFailed. A failed write keeps the
// settings unsaved even when both copies are equal.
void SettingsCore::updateIsSaved() {
	setIsSaved(!mWriteFailed && sameSaved(mValues, mStored));
	const bool logs = mStored.logsEnabled || mStored.fullLogsEnabled;
	// The two logging switches count as one state. Turning logsEnabled off while fullLogsEnabled
	// stays on changes nothing here and sends no signal.
	if (logs == mStoredLogsEnabled) return;
	mStoredLogsEnabled = logs;
	emit storedLogsEnabledChanged();
}

// Takes the forward the store has in force; the value being edited in mValues isn't touched.
void SettingsCore::updateStoredCallForward(const QString &forward) {
	if (forward == mStoredCallForward) return;
	mStoredCallForward = forward;
	emit storedCallForwardToAddressChanged();
}

void SettingsCore::finishSave(bool written, bool changed, const Values &stored) {
	// Drops the oldest pending save, so results have to come in the order the saves were started.
	// An empty list is accepted.
	if (!mSaving.isEmpty()) mSaving.removeFirst();
	mWriteFailed = !written;
	// What the store holds once written, its refusals and corrections included.
	if (written) mStored = stored;
	// Runs before saveFinished is sent, so that whoever handles that signal already reads the new
	// isSaved. After a failure mStored still holds the earlier values, and the edits stay pending.
	updateIsSaved();
	emit saveFinished(written, changed);
}

// Marks the settings unsaved at every failure, but tells the user only once for each reason, even
// if the path differs.
void SettingsCore::reportWriteFailure(const QString &path, const QString &reason) {
	mWriteFailed = true;
	updateIsSaved();
	if (mReportedFailures.contains(reason)) return;
	mReportedFailures.insert(reason);
	const QString title = QCoreApplication::translate("SettingsCore", "settings_not_saved_title");
	const QString text = QCoreApplication::translate("SettingsCore", "settings_not_saved_message").arg(path, reason);
	App *app = App::instance();
	// Without an App there is no window to wait for, so the popup is requested at once.
	if (!app || app->getMainWindow()) {
		Utils::showInformationPopup(title, text, false);
		return;
	}
	// Before the window: the log now, the popup when the window is there.
	qWarning().noquote() << log().arg(QStringLiteral("Settings are not saved: %1").arg(reason));
	// The texts are captured by value, since this method has returned by the time the window
	// appears. The connection serves one signal and then removes itself, so the popup can't come
	// back with a later window.
	connect(
	    app, &App::mainWindowChanged, this,
	    [title, text]() {
		    // The window is looked up again when the signal comes, because a change of window may
		    // also leave none.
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

// The property name has to match exactly, including its case.
bool SettingsCore::isReadOnly(const QString &property) const {
	return mValues.readOnlyProperties.contains(property);
}

void SettingsCore::updateReadOnlyProperties(const QStringList &properties) {
	// Lists are compared in order, so the same names in another order are announced as a change.
	if (mValues.readOnlyProperties == properties) return;
	mValues.readOnlyProperties = properties;
	emit readOnlyPropertiesChanged();
}

// Hand-written accessors.

QString SettingsCore::getCallForwardToAddress() const {
	return mValues.callForwardToAddress;
}

void SettingsCore::setCallForwardToAddress(const QString &value) {
	// Returning early for the same value also keeps the edit serial from rising without an edit.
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
	// Gives -1 when the chosen device isn't in the current list, for instance after it was
	// unplugged.
	return mValues.videoDevices.indexOf(mValues.videoDevice);
}

QString SettingsCore::getRingtonePath() const {
	return mValues.ringtonePath;
}

void SettingsCore::setRingtonePath(const QString &value) {
	if (mValues.ringtonePath == value) return;
	mValues.ringtonePath = value;
	// The name and folder are renewed before the signal, so that its receivers read three values
	// that belong together.
	splitRingtone(mValues);
	emit ringtoneChanged();
	markEdited();
}

bool SettingsCore::getDnd() const {
	return mValues.dnd;
}

void SettingsCore::setDnd(bool value) {
	// Only sends a request. getDnd goes on returning the former state until updateDnd brings the
	// new one.
	emit lEnableDnd(value);
}

bool SettingsCore::getIsSaved() const {
	return mValues.isSaved;
}

void SettingsCore::setIsSaved(bool value) {
	if (mValues.isSaved == value) return;
	// isSaved sits in mValues but isn't part of sameSaved, so changing it can't influence the
	// result it is derived from.
	mValues.isSaved = value;
	emit isSavedChanged(value);
}

QString SettingsCore::getDownloadFolder() const {
	// Worked out at each call from the stored text, so an edit of the folder shows at once.
	return SettingsModel::downloadFolderPath(mValues.downloadFolderStored);
}

// Store-side updates.

void SettingsCore::updateDeviceList(QVariantList Values::*list,
                                    void (SettingsCore::*signal)(QVariantList),
                                    QVariantList value) {
	// One method serves several device lists: the caller passes the member to fill and the signal
	// that announces it. Unlike the updates below, it sends the signal even when the list is
	// unchanged.
	mValues.*list = value;
	emit(this->*signal)(value);
}

void SettingsCore::updateVideoDevices(const QStringList &devices) {
	if (mValues.videoDevices == devices) return;
	mValues.videoDevices = devices;
	emit videoDevicesChanged();
}

void SettingsCore::updateLogsFolder(const QString &folder) {
	// Like the other store-side updates here, this doesn't call markEdited: the value comes from
	// the store, and sameSaved doesn't look at it.
	if (mValues.logsFolder == folder) return;
	mValues.logsFolder = folder;
	emit logsFolderChanged(folder);
}

void SettingsCore::updateDnd(bool dnd) {
	// Completes what setDnd began, and also takes in changes that didn't start in the views.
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
	// Has to precede the equality test. The echo of a gain set from here usually carries the value
	// already held, and returning first would leave the request pending.
	mPendingEchoes.remove(property); // the echo of an immediate gain request ends here
	if (mValues.*gain == value) return;
	mValues.*gain = value;
	emit(this->*signal)(value);
}

// View state.

void SettingsCore::setFirstLaunch(bool first) {
	// View state is written at once and has no part in mValues, mStored or isSaved. As a missing
	// key reads as true, setting true on a fresh store returns here and writes nothing.
	if (getFirstLaunch() == first) return;
	mAppSettings->setValue(QStringLiteral("firstLaunch"), first ? 1 : 0);
	// Writes the change out now instead of leaving it to a later automatic sync.
	mAppSettings->sync();
	emit firstLaunchChanged(first);
}

bool SettingsCore::getFirstLaunch() const {
	// A missing key counts as 1, so a store that was never written reports a first launch.
	return mAppSettings->value(QStringLiteral("firstLaunch"), 1).toInt() != 0;
}

void SettingsCore::setDisplayDeviceCheckConfirmation(bool display) {
	// Compared through the getter, so its default applies here too: a fresh store already counts
	// as true, and only false gets written.
	if (getDisplayDeviceCheckConfirmation() == display) return;
	mAppSettings->setValue(QStringLiteral("displayDeviceCheckConfirmation"), display ? 1 : 0);
	mAppSettings->sync();
	emit showVerifyDeviceConfirmationChanged(display);
}

bool SettingsCore::getDisplayDeviceCheckConfirmation() const {
	return mAppSettings->value(QStringLiteral("displayDeviceCheckConfirmation"), 1).toInt() != 0;
}

void SettingsCore::setLastActiveTabIndex(int index) {
	// On a fresh store the getter answers 1, so choosing tab 1 writes nothing and sends no signal.
	if (getLastActiveTabIndex() == index) return;
	mAppSettings->setValue(QStringLiteral("lastActiveTabIndex"), index);
	mAppSettings->sync();
	emit lastActiveTabIndexChanged();
}

int SettingsCore::getLastActiveTabIndex() const {
	return mAppSettings->value(QStringLiteral("lastActiveTabIndex"), 1).toInt();
}
