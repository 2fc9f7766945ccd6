#pragma once

#include <QFont>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class SettingsModel;

// The settings as the views see them (QML singleton SettingsCpp): a copy of every value, kept current from the
// settings store. Edits wait for save() or go to the store at once, depending on the setting.
class SettingsCore : public QObject, public AbstractObject {
	Q_OBJECT
	// BEGIN generated properties
	Q_PROPERTY(bool vfsEnabled READ getVfsEnabled WRITE setVfsEnabled NOTIFY vfsEnabledChanged)
	Q_PROPERTY(bool videoEnabled READ getVideoEnabled WRITE setVideoEnabled NOTIFY videoEnabledChanged)
	Q_PROPERTY(bool echoCancellationEnabled READ getEchoCancellationEnabled WRITE setEchoCancellationEnabled NOTIFY echoCancellationEnabledChanged)
	Q_PROPERTY(bool autoDownloadReceivedFiles READ getAutoDownloadReceivedFiles WRITE setAutoDownloadReceivedFiles NOTIFY autoDownloadReceivedFilesChanged)
	Q_PROPERTY(bool displayNotificationContent READ getDisplayNotificationContent WRITE setDisplayNotificationContent NOTIFY displayNotificationContentChanged)
	Q_PROPERTY(int echoCancellationCalibration READ getEchoCancellationCalibration NOTIFY echoCancellationCalibrationChanged)
	Q_PROPERTY(bool automaticallyRecordCallsEnabled READ getAutomaticallyRecordCallsEnabled WRITE setAutomaticallyRecordCallsEnabled NOTIFY automaticallyRecordCallsEnabledChanged)
	Q_PROPERTY(bool captureGraphRunning READ getCaptureGraphRunning NOTIFY captureGraphRunningChanged)
	Q_PROPERTY(QVariantList captureDevices READ getCaptureDevices NOTIFY captureDevicesChanged)
	Q_PROPERTY(QVariantList playbackDevices READ getPlaybackDevices NOTIFY playbackDevicesChanged)
	Q_PROPERTY(QVariantList ringerDevices READ getRingerDevices NOTIFY ringerDevicesChanged)
	Q_PROPERTY(QVariantList conferenceLayouts READ getConferenceLayouts NOTIFY conferenceLayoutsChanged)
	Q_PROPERTY(QVariantList mediaEncryptions READ getMediaEncryptions NOTIFY mediaEncryptionsChanged)
	Q_PROPERTY(float playbackGain READ getPlaybackGain WRITE setPlaybackGain NOTIFY playbackGainChanged)
	Q_PROPERTY(float captureGain READ getCaptureGain WRITE setCaptureGain NOTIFY captureGainChanged)
	Q_PROPERTY(QVariantMap captureDevice READ getCaptureDevice WRITE setCaptureDevice NOTIFY captureDeviceChanged)
	Q_PROPERTY(QVariantMap playbackDevice READ getPlaybackDevice WRITE setPlaybackDevice NOTIFY playbackDeviceChanged)
	Q_PROPERTY(QVariantMap ringerDevice READ getRingerDevice WRITE setRingerDevice NOTIFY ringerDeviceChanged)
	Q_PROPERTY(QString callForwardToAddress READ getCallForwardToAddress WRITE setCallForwardToAddress NOTIFY callForwardToAddressChanged)
	Q_PROPERTY(bool ipv6Enabled READ getIpv6Enabled WRITE setIpv6Enabled NOTIFY ipv6EnabledChanged)
	Q_PROPERTY(bool hideFps READ getHideFps WRITE setHideFps NOTIFY hideFpsChanged)
	Q_PROPERTY(bool autoStart READ getAutoStart WRITE setAutoStart NOTIFY autoStartChanged)
	Q_PROPERTY(QVariantMap conferenceLayout READ getConferenceLayout WRITE setConferenceLayout NOTIFY conferenceLayoutChanged)
	Q_PROPERTY(QVariantMap mediaEncryption READ getMediaEncryption WRITE setMediaEncryption NOTIFY mediaEncryptionChanged)
	Q_PROPERTY(bool mediaEncryptionMandatory READ getMediaEncryptionMandatory WRITE setMediaEncryptionMandatory NOTIFY mediaEncryptionMandatoryChanged)
	Q_PROPERTY(bool createEndToEndEncryptedMeetingsAndGroupCalls READ getCreateEndToEndEncryptedMeetingsAndGroupCalls WRITE setCreateEndToEndEncryptedMeetingsAndGroupCalls NOTIFY createEndToEndEncryptedMeetingsAndGroupCallsChanged)
	Q_PROPERTY(QStringList videoDevices READ getVideoDevices NOTIFY videoDevicesChanged)
	Q_PROPERTY(QString videoDevice READ getVideoDevice WRITE setVideoDevice NOTIFY videoDeviceChanged)
	Q_PROPERTY(int videoDeviceIndex READ getVideoDeviceIndex NOTIFY videoDeviceChanged)
	Q_PROPERTY(float micVolume READ getMicVolume WRITE setMicVolume NOTIFY micVolumeChanged)
	Q_PROPERTY(bool logsEnabled READ getLogsEnabled WRITE setLogsEnabled NOTIFY logsEnabledChanged)
	Q_PROPERTY(bool fullLogsEnabled READ getFullLogsEnabled WRITE setFullLogsEnabled NOTIFY fullLogsEnabledChanged)
	Q_PROPERTY(bool crashReporterEnabled READ getCrashReporterEnabled WRITE setCrashReporterEnabled NOTIFY crashReporterEnabledChanged)
	Q_PROPERTY(QString logsEmail READ getLogsEmail)
	Q_PROPERTY(QString logsFolder READ getLogsFolder)
	Q_PROPERTY(QString ringtoneName READ getRingtoneName NOTIFY ringtoneChanged)
	Q_PROPERTY(QString ringtonePath READ getRingtonePath WRITE setRingtonePath NOTIFY ringtoneChanged)
	Q_PROPERTY(QString ringtoneFolder READ getRingtoneFolder WRITE setRingtoneFolder NOTIFY ringtoneChanged)
	Q_PROPERTY(bool dnd READ getDnd WRITE setDnd NOTIFY dndChanged)
	Q_PROPERTY(bool isSaved READ getIsSaved WRITE setIsSaved NOTIFY isSavedChanged)
	Q_PROPERTY(bool showAccountDevices READ getShowAccountDevices WRITE setShowAccountDevices NOTIFY showAccountDevicesChanged)
	Q_PROPERTY(bool disableChatFeature READ getDisableChatFeature WRITE setDisableChatFeature NOTIFY disableChatFeatureChanged)
	Q_PROPERTY(bool disableMeetingsFeature READ getDisableMeetingsFeature WRITE setDisableMeetingsFeature NOTIFY disableMeetingsFeatureChanged)
	Q_PROPERTY(bool disableBroadcastFeature READ getDisableBroadcastFeature WRITE setDisableBroadcastFeature NOTIFY disableBroadcastFeatureChanged)
	Q_PROPERTY(bool hideSettings READ getHideSettings WRITE setHideSettings NOTIFY hideSettingsChanged)
	Q_PROPERTY(bool hideAccountSettings READ getHideAccountSettings WRITE setHideAccountSettings NOTIFY hideAccountSettingsChanged)
	Q_PROPERTY(bool disableCallRecordings READ getDisableCallRecordings WRITE setDisableCallRecordings NOTIFY disableCallRecordingsChanged)
	Q_PROPERTY(bool assistantHideCreateAccount READ getAssistantHideCreateAccount WRITE setAssistantHideCreateAccount NOTIFY assistantHideCreateAccountChanged)
	Q_PROPERTY(bool assistantDisableQrCode READ getAssistantDisableQrCode WRITE setAssistantDisableQrCode NOTIFY assistantDisableQrCodeChanged)
	Q_PROPERTY(bool assistantHideThirdPartyAccount READ getAssistantHideThirdPartyAccount WRITE setAssistantHideThirdPartyAccount NOTIFY assistantHideThirdPartyAccountChanged)
	Q_PROPERTY(bool hideSipAddresses READ getHideSipAddresses WRITE setHideSipAddresses NOTIFY hideSipAddressesChanged)
	Q_PROPERTY(bool darkModeAllowed READ getDarkModeAllowed WRITE setDarkModeAllowed NOTIFY darkModeAllowedChanged)
	Q_PROPERTY(int maxAccount READ getMaxAccount WRITE setMaxAccount NOTIFY maxAccountChanged)
	Q_PROPERTY(bool assistantGoDirectlyToThirdPartySipAccountLogin READ getAssistantGoDirectlyToThirdPartySipAccountLogin WRITE setAssistantGoDirectlyToThirdPartySipAccountLogin NOTIFY assistantGoDirectlyToThirdPartySipAccountLoginChanged)
	Q_PROPERTY(QString assistantThirdPartySipAccountDomain READ getAssistantThirdPartySipAccountDomain WRITE setAssistantThirdPartySipAccountDomain NOTIFY assistantThirdPartySipAccountDomainChanged)
	Q_PROPERTY(QString assistantThirdPartySipAccountTransport READ getAssistantThirdPartySipAccountTransport WRITE setAssistantThirdPartySipAccountTransport NOTIFY assistantThirdPartySipAccountTransportChanged)
	Q_PROPERTY(bool exitOnClose READ getExitOnClose WRITE setExitOnClose NOTIFY exitOnCloseChanged)
	Q_PROPERTY(bool syncLdapContacts READ getSyncLdapContacts WRITE setSyncLdapContacts NOTIFY syncLdapContactsChanged)
	Q_PROPERTY(QString configLocale READ getConfigLocale WRITE setConfigLocale NOTIFY configLocaleChanged)
	Q_PROPERTY(QString downloadFolder READ getDownloadFolder WRITE setDownloadFolder NOTIFY downloadFolderChanged)
	Q_PROPERTY(int shortcutCount READ getShortcutCount WRITE setShortcutCount NOTIFY shortcutCountChanged)
	Q_PROPERTY(QVariantList shortcuts READ getShortcuts WRITE setShortcuts NOTIFY shortcutsChanged)
	Q_PROPERTY(bool callToneIndicationsEnabled READ getCallToneIndicationsEnabled WRITE setCallToneIndicationsEnabled NOTIFY callToneIndicationsEnabledChanged)
	Q_PROPERTY(bool disableCommandLine READ getDisableCommandLine WRITE setDisableCommandLine NOTIFY disableCommandLineChanged)
	Q_PROPERTY(QString commandLine READ getCommandLine WRITE setCommandLine NOTIFY commandLineChanged)
	Q_PROPERTY(QFont emojiFont READ getEmojiFont)
	Q_PROPERTY(QFont textMessageFont READ getTextMessageFont)
	Q_PROPERTY(QString themeMainColor READ getThemeMainColor WRITE setThemeMainColor NOTIFY themeMainColorChanged)
	Q_PROPERTY(QString themeAboutPictureUrl READ getThemeAboutPictureUrl WRITE setThemeAboutPictureUrl NOTIFY themeAboutPictureUrlChanged)
	// The service's own SIP domain, where accounts of the service are created.
	Q_PROPERTY(QString defaultDomain READ getDefaultDomain CONSTANT)
	// The properties the deployment locked ("/readonly" entries): the views show them disabled.
	Q_PROPERTY(QStringList readOnlyProperties READ getReadOnlyProperties NOTIFY readOnlyPropertiesChanged)
	// END generated properties
	// Debug traces are collected: their switch as stored, whatever the views hold unsaved.
	Q_PROPERTY(bool storedLogsEnabled READ getStoredLogsEnabled NOTIFY storedLogsEnabledChanged)
	// Where incoming calls are forwarded: the stored forwarding in force, never an edit unsaved or refused, nor a
	// stored one that reaches no one.
	Q_PROPERTY(QString storedCallForwardToAddress READ getStoredCallForwardToAddress NOTIFY storedCallForwardToAddressChanged)
public:
	// What forwarding incoming calls to a setting of callForwardToAddress would do. Unchecked: the SDK thread did
	// not answer in time; the save checks it again there and refuses it when it must.
	enum CallForwardCheck { CallForwardAccepted, CallForwardNotAnAddress, CallForwardNoVoicemail, CallForwardUnchecked };
	Q_ENUM(CallForwardCheck)

	// Everything the mirror holds, so that save and undo can carry it between threads as one value.
	struct Values {
		// BEGIN generated values
		bool vfsEnabled{};
		bool videoEnabled{};
		bool echoCancellationEnabled{};
		bool autoDownloadReceivedFiles{};
		bool displayNotificationContent{};
		int echoCancellationCalibration{};
		bool automaticallyRecordCallsEnabled{};
		bool captureGraphRunning{};
		QVariantList captureDevices{};
		QVariantList playbackDevices{};
		QVariantList ringerDevices{};
		QVariantList conferenceLayouts{};
		QVariantList mediaEncryptions{};
		float playbackGain{};
		float captureGain{};
		QVariantMap captureDevice{};
		QVariantMap playbackDevice{};
		QVariantMap ringerDevice{};
		QString callForwardToAddress{};
		bool ipv6Enabled{};
		bool hideFps{};
		bool autoStart{};
		QVariantMap conferenceLayout{};
		QVariantMap mediaEncryption{};
		bool mediaEncryptionMandatory{};
		bool createEndToEndEncryptedMeetingsAndGroupCalls{};
		QStringList videoDevices{};
		QString videoDevice{};
		float micVolume{};
		bool logsEnabled{};
		bool fullLogsEnabled{};
		bool crashReporterEnabled{};
		QString logsEmail{};
		QString logsFolder{};
		QString ringtoneName{};
		QString ringtonePath{};
		QString ringtoneFolder{};
		bool dnd{};
		bool isSaved{};
		bool showAccountDevices{};
		bool disableChatFeature{};
		bool disableMeetingsFeature{};
		bool disableBroadcastFeature{};
		bool hideSettings{};
		bool hideAccountSettings{};
		bool disableCallRecordings{};
		bool assistantHideCreateAccount{};
		bool assistantDisableQrCode{};
		bool assistantHideThirdPartyAccount{};
		bool hideSipAddresses{};
		bool darkModeAllowed{};
		int maxAccount{};
		bool assistantGoDirectlyToThirdPartySipAccountLogin{};
		QString assistantThirdPartySipAccountDomain{};
		QString assistantThirdPartySipAccountTransport{};
		bool exitOnClose{};
		bool syncLdapContacts{};
		QString configLocale{};
		QString downloadFolderStored{};
		int shortcutCount{};
		QVariantList shortcuts{};
		bool callToneIndicationsEnabled{};
		bool disableCommandLine{};
		QString commandLine{};
		QFont emojiFont{};
		QFont textMessageFont{};
		QString themeMainColor{};
		QString themeAboutPictureUrl{};
		QString defaultDomain{};
		QStringList readOnlyProperties{};
		bool checkForUpdateAvailable{};
		int cardDAVMinCharForResearch{};
		// END generated values
	};

	static QSharedPointer<SettingsCore> create();
	// Reads the store: runs on the SDK thread.
	explicit SettingsCore(QObject *parent = nullptr);
	~SettingsCore() override;
	void setSelf(QSharedPointer<SettingsCore> me);

	// BEGIN generated accessors
	bool getVfsEnabled() const;
	void setVfsEnabled(bool value);
	bool getVideoEnabled() const;
	void setVideoEnabled(bool value);
	bool getEchoCancellationEnabled() const;
	void setEchoCancellationEnabled(bool value);
	bool getAutoDownloadReceivedFiles() const;
	void setAutoDownloadReceivedFiles(bool value);
	bool getDisplayNotificationContent() const;
	void setDisplayNotificationContent(bool value);
	int getEchoCancellationCalibration() const;
	bool getAutomaticallyRecordCallsEnabled() const;
	void setAutomaticallyRecordCallsEnabled(bool value);
	bool getCaptureGraphRunning() const;
	QVariantList getCaptureDevices() const;
	QVariantList getPlaybackDevices() const;
	QVariantList getRingerDevices() const;
	QVariantList getConferenceLayouts() const;
	QVariantList getMediaEncryptions() const;
	float getPlaybackGain() const;
	void setPlaybackGain(float value);
	float getCaptureGain() const;
	void setCaptureGain(float value);
	QVariantMap getCaptureDevice() const;
	void setCaptureDevice(const QVariantMap &value);
	QVariantMap getPlaybackDevice() const;
	void setPlaybackDevice(const QVariantMap &value);
	QVariantMap getRingerDevice() const;
	void setRingerDevice(const QVariantMap &value);
	QString getCallForwardToAddress() const;
	void setCallForwardToAddress(const QString &value);
	bool getIpv6Enabled() const;
	void setIpv6Enabled(bool value);
	bool getHideFps() const;
	void setHideFps(bool value);
	bool getAutoStart() const;
	void setAutoStart(bool value);
	QVariantMap getConferenceLayout() const;
	void setConferenceLayout(const QVariantMap &value);
	QVariantMap getMediaEncryption() const;
	void setMediaEncryption(const QVariantMap &value);
	bool getMediaEncryptionMandatory() const;
	void setMediaEncryptionMandatory(bool value);
	bool getCreateEndToEndEncryptedMeetingsAndGroupCalls() const;
	void setCreateEndToEndEncryptedMeetingsAndGroupCalls(bool value);
	QStringList getVideoDevices() const;
	QString getVideoDevice() const;
	void setVideoDevice(const QString &value);
	int getVideoDeviceIndex() const;
	float getMicVolume() const;
	void setMicVolume(float value);
	bool getLogsEnabled() const;
	void setLogsEnabled(bool value);
	bool getFullLogsEnabled() const;
	void setFullLogsEnabled(bool value);
	bool getCrashReporterEnabled() const;
	void setCrashReporterEnabled(bool value);
	QString getLogsEmail() const;
	QString getLogsFolder() const;
	QString getRingtoneName() const;
	QString getRingtonePath() const;
	void setRingtonePath(const QString &value);
	QString getRingtoneFolder() const;
	void setRingtoneFolder(const QString &value);
	bool getDnd() const;
	void setDnd(bool value);
	bool getIsSaved() const;
	void setIsSaved(bool value);
	bool getShowAccountDevices() const;
	void setShowAccountDevices(bool value);
	bool getDisableChatFeature() const;
	bool getDisableMeetingsFeature() const;
	bool getDisableBroadcastFeature() const;
	bool getHideSettings() const;
	bool getHideAccountSettings() const;
	bool getDisableCallRecordings() const;
	bool getAssistantHideCreateAccount() const;
	bool getAssistantDisableQrCode() const;
	bool getAssistantHideThirdPartyAccount() const;
	bool getHideSipAddresses() const;
	bool getDarkModeAllowed() const;
	int getMaxAccount() const;
	bool getAssistantGoDirectlyToThirdPartySipAccountLogin() const;
	QString getAssistantThirdPartySipAccountDomain() const;
	QString getAssistantThirdPartySipAccountTransport() const;
	bool getExitOnClose() const;
	bool getSyncLdapContacts() const;
	QString getConfigLocale() const;
	QString getDownloadFolder() const;
	int getShortcutCount() const;
	void setShortcutCount(int value);
	QVariantList getShortcuts() const;
	void setShortcuts(const QVariantList &value);
	bool getCallToneIndicationsEnabled() const;
	bool getDisableCommandLine() const;
	QString getCommandLine() const;
	QFont getEmojiFont() const;
	QFont getTextMessageFont() const;
	QString getThemeMainColor() const;
	QString getThemeAboutPictureUrl() const;
	QStringList getReadOnlyProperties() const;
	// END generated accessors
	bool isCheckForUpdateAvailable() const;
	QString getDefaultDomain() const;
	Q_INVOKABLE bool isReadOnly(const QString &property) const;
	bool getStoredLogsEnabled() const {
		return mStoredLogsEnabled;
	}
	QString getStoredCallForwardToAddress() const {
		return mStoredCallForward;
	}
	const Values &values() const {
		return mValues;
	}

	// View state, kept in Qt's own settings store.
	Q_INVOKABLE void setFirstLaunch(bool first);
	Q_INVOKABLE bool getFirstLaunch() const;
	Q_INVOKABLE void setDisplayDeviceCheckConfirmation(bool display);
	Q_INVOKABLE bool getDisplayDeviceCheckConfirmation() const;
	Q_INVOKABLE void setLastActiveTabIndex(int index);
	Q_INVOKABLE int getLastActiveTabIndex() const;

	// Actions on the SDK thread.
	Q_INVOKABLE void startEchoCancellerCalibration();
	Q_INVOKABLE void accessCallSettings();
	Q_INVOKABLE void closeCallSettings();
	Q_INVOKABLE void updateMicVolume();
	Q_INVOKABLE void cleanLogs();
	Q_INVOKABLE void sendLogs();

	// heldEdits: the page saved edits of its own with it (codec or directory switches), so the save is one to
	// tell of even when the mirror's values were all stored already.
	Q_INVOKABLE void save(bool heldEdits = false);
	// Asked of the SDK core by the rule it forwards calls by, and waited for: a view refuses to save a setting
	// that would forward nothing. Every save applies the same rule on the SDK thread and keeps the stored
	// forwarding when it refuses (callForwardRefused).
	Q_INVOKABLE CallForwardCheck checkCallForward(const QString &setting) const;
	// The same for the forwarding edit waiting to be saved; accepted when there is none.
	Q_INVOKABLE CallForwardCheck checkCallForwardEdit() const;
	// Tells the user why a forwarding is refused, in the words of the forwarding page.
	Q_INVOKABLE void showCallForwardRefusal(CallForwardCheck check) const;
	Q_INVOKABLE void undo();
	static void writeIntoModel(const Values &values, const std::shared_ptr<SettingsModel> &model);
	static Values writeFromModel(const Values &base, const std::shared_ptr<SettingsModel> &model);
	void reset(const Values &other);
	void reloadFromModel();

signals:
	// BEGIN generated signals
	void vfsEnabledChanged();
	void videoEnabledChanged();
	void echoCancellationEnabledChanged();
	void autoDownloadReceivedFilesChanged();
	void displayNotificationContentChanged();
	void echoCancellationCalibrationChanged();
	void automaticallyRecordCallsEnabledChanged();
	void captureGraphRunningChanged(bool running);
	void captureDevicesChanged(QVariantList devices);
	void playbackDevicesChanged(QVariantList devices);
	void ringerDevicesChanged(QVariantList devices);
	void conferenceLayoutsChanged(QVariantList layouts);
	void mediaEncryptionsChanged(QVariantList encryptions);
	void playbackGainChanged(float gain);
	void captureGainChanged(float gain);
	void captureDeviceChanged(QVariantMap device);
	void playbackDeviceChanged(QVariantMap device);
	void ringerDeviceChanged(QVariantMap device);
	void callForwardToAddressChanged();
	void ipv6EnabledChanged();
	void hideFpsChanged();
	void autoStartChanged();
	void conferenceLayoutChanged();
	void mediaEncryptionChanged();
	void mediaEncryptionMandatoryChanged(bool mandatory);
	void createEndToEndEncryptedMeetingsAndGroupCallsChanged(bool endtoend);
	void videoDevicesChanged();
	void videoDeviceChanged();
	void micVolumeChanged(float volume);
	void logsEnabledChanged();
	void fullLogsEnabledChanged();
	void crashReporterEnabledChanged();
	void ringtoneChanged();
	void dndChanged();
	void isSavedChanged(bool saved);
	void showAccountDevicesChanged(bool show);
	void disableChatFeatureChanged();
	void setDisableChatFeature(bool data);
	void disableMeetingsFeatureChanged();
	void setDisableMeetingsFeature(bool data);
	void disableBroadcastFeatureChanged();
	void setDisableBroadcastFeature(bool data);
	void hideSettingsChanged();
	void setHideSettings(bool data);
	void hideAccountSettingsChanged();
	void setHideAccountSettings(bool data);
	void disableCallRecordingsChanged();
	void setDisableCallRecordings(bool data);
	void assistantHideCreateAccountChanged();
	void setAssistantHideCreateAccount(bool data);
	void assistantDisableQrCodeChanged();
	void setAssistantDisableQrCode(bool data);
	void assistantHideThirdPartyAccountChanged();
	void setAssistantHideThirdPartyAccount(bool data);
	void hideSipAddressesChanged();
	void setHideSipAddresses(bool data);
	void darkModeAllowedChanged();
	void setDarkModeAllowed(bool data);
	void maxAccountChanged();
	void setMaxAccount(int data);
	void assistantGoDirectlyToThirdPartySipAccountLoginChanged();
	void setAssistantGoDirectlyToThirdPartySipAccountLogin(bool data);
	void assistantThirdPartySipAccountDomainChanged();
	void setAssistantThirdPartySipAccountDomain(QString data);
	void assistantThirdPartySipAccountTransportChanged();
	void setAssistantThirdPartySipAccountTransport(QString data);
	void exitOnCloseChanged();
	void setExitOnClose(bool data);
	void syncLdapContactsChanged();
	void setSyncLdapContacts(bool data);
	void configLocaleChanged();
	void setConfigLocale(QString data);
	void downloadFolderChanged();
	void setDownloadFolder(QString data);
	void shortcutCountChanged();
	void shortcutsChanged();
	void callToneIndicationsEnabledChanged();
	void setCallToneIndicationsEnabled(bool data);
	void disableCommandLineChanged();
	void setDisableCommandLine(bool data);
	void commandLineChanged();
	void setCommandLine(QString data);
	void themeMainColorChanged();
	void setThemeMainColor(QString data);
	void themeAboutPictureUrlChanged();
	void setThemeAboutPictureUrl(QString data);
	void readOnlyPropertiesChanged();
	// END generated signals
	void lSetPlaybackGain(float gain);
	void lSetCaptureGain(float gain);
	void lSetCaptureDevice(QVariantMap device);
	void lSetConferenceLayout(QVariantMap layout);
	void lSetPlaybackDevice(QVariantMap device);
	void lSetVideoDevice(QString id);
	void lEnableDnd(bool value);
	void cardDAVMinCharForResearchChanged(int min);
	void cardDAVAddressBookSynchronized();
	void ldapConfigChanged();
	void logsUploadTerminated(bool status, QString url);
	void logsFolderChanged(QString folder);
	void firstLaunchChanged(bool firstLaunch);
	void showVerifyDeviceConfirmationChanged(bool showVerifyDeviceConfirmation);
	void lastActiveTabIndexChanged();
	// A save ended: written into the file, or not (the failure is told once per cause); changed: it saved edits.
	void saveFinished(bool written, bool changed);
	// A save kept the stored forwarding: the edit would forward nothing (it stays unsaved; the user was told).
	void callForwardRefused(SettingsCore::CallForwardCheck check);
	void storedLogsEnabledChanged();
	void storedCallForwardToAddressChanged();

private:
	static Values readValues(const std::shared_ptr<SettingsModel> &model, Values values);
	// The values a reload read on the SDK thread, applied on the UI thread.
	void applyReloaded(const Values &reloaded, bool hasAccount);
	static void splitRingtone(Values &values);
	static bool sameId(const QVariantMap &a, const QVariantMap &b);
	// Edits mark the settings unsaved, except the store's echo of an immediate request (see applyEcho). An edit of
	// the views (not a store report) also counts, so that a save on its way does not mark it saved.
	void markEdited();
	// The end of a save on the UI thread: what it wrote is what the store holds, once the file was written.
	void finishSave(bool written, bool changed, const Values &stored);
	// The rule of checkCallForward, on the SDK thread.
	static CallForwardCheck forwardCheck(const QString &setting);
	// Tells the user why a save kept the stored forwarding.
	void reportForwardRefusal(CallForwardCheck check);
	// Whether every value a save writes is the stored one (the views' edits are those that differ).
	static bool sameSaved(const Values &a, const Values &b);
	// After a store report: what it changed is stored, not edited.
	void keepReported(const Values &before);
	void updateIsSaved();
	// The store could not write the configuration file: unsaved, and the user hears of each cause once.
	void reportWriteFailure(const QString &path, const QString &reason);
	// The store's report of a value a save on its way wrote, while the views edited it since: the older value
	// must not overwrite the edit, which waits for the next save.
	template <class T, class V>
	bool isStaleEcho(T Values::*field, const V &value) const {
		if (mSaving.isEmpty()) return false;
		const Values &sent = mSaving.first();
		return sent.*field == value && mValues.*field != sent.*field;
	}
	// The store's report of a property the views asked it to apply at once: that report is not an edit.
	template <class F>
	void applyEcho(const QString &property, F apply) {
		mApplyingEcho = mPendingEchoes.remove(property);
		apply();
		mApplyingEcho = false;
	}
	// The links with the store, through the bridge (SettingsCoreLinks.cpp).
	void linkStore();

	// Updates that only the store brings.
	void updateDeviceList(QVariantList Values::*list, void (SettingsCore::*signal)(QVariantList), QVariantList value);
	void updateVideoDevices(const QStringList &devices);
	void updateLogsFolder(const QString &folder);
	void updateDnd(bool dnd);
	void updateReadOnlyProperties(const QStringList &properties);
	void updateCardDAVMinChar(int min);
	void updateStoredCallForward(const QString &forward);
	void updateStored(QString Values::*field, void (SettingsCore::*signal)(), const QString &value);
	template <class T>
	void updateSent(T Values::*field, void (SettingsCore::*signal)(), const T &value) {
		if (mValues.*field == value) return;
		mValues.*field = value;
		emit(this->*signal)();
	}
	void updateGain(float Values::*gain, void (SettingsCore::*signal)(float), float value, const QString &property);

	Values mValues;
	// What the store holds of the values a save writes: read at the start, by an undo and a reload, kept by the
	// saves that reached the file and by the store's reports.
	Values mStored;
	bool mWriteFailed = false;
	bool mStoredLogsEnabled = false;
	// As the store last read or reported it, a write that failed included: calls are forwarded by it.
	QString mStoredCallForward;
	// A child, so that it moves to the UI thread with the mirror.
	QSettings *mAppSettings = nullptr;
	// The values of the saves on their way, oldest first, and the count of the views' edits.
	QList<Values> mSaving;
	quint64 mEditSerial = 0;
	bool mApplyingReport = false;
	QSet<QString> mReportedFailures;
	QSet<QString> mPendingEchoes;
	bool mApplyingEcho = false;
	QSharedPointer<SafeConnection<SettingsCore, SettingsModel>> mSettingsModelConnection;
	QSharedPointer<SafeConnection<SettingsCore, CoreModel>> mCoreModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
