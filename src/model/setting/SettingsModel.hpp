#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <kestrova/kestrova.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class CaptureGraph;

// The settings store on the SDK thread: every application setting (keys of the core's configuration) and the
// media settings the core keeps itself, with a change signal each. The static readers take a configuration
// handle, for code that runs before the store exists or outside it.
class SettingsModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	SettingsModel();
	~SettingsModel() override;

	static std::shared_ptr<SettingsModel> create();
	static std::shared_ptr<SettingsModel> instance();

	// Plain configuration keys.
	// BEGIN generated keys
	bool getVfsEnabled() const;
	void setVfsEnabled(bool value);
	bool getDisplayNotificationContent() const;
	void setDisplayNotificationContent(bool value);
	bool getAutomaticallyRecordCallsEnabled() const;
	void setAutomaticallyRecordCallsEnabled(bool value);
	QString getCallForwardToAddress() const;
	void setCallForwardToAddress(const QString &value);
	bool getHideFps() const;
	void setHideFps(bool value);
	bool getAutoStart() const;
	void setAutoStart(bool value);
	bool getCreateEndToEndEncryptedMeetingsAndGroupCalls() const;
	void setCreateEndToEndEncryptedMeetingsAndGroupCalls(bool value);
	bool getDisableChatFeature() const;
	void setDisableChatFeature(bool value);
	bool getDisableMeetingsFeature() const;
	void setDisableMeetingsFeature(bool value);
	bool getDisableBroadcastFeature() const;
	void setDisableBroadcastFeature(bool value);
	bool getHideSettings() const;
	void setHideSettings(bool value);
	bool getHideAccountSettings() const;
	void setHideAccountSettings(bool value);
	bool getDisableCallRecordings() const;
	void setDisableCallRecordings(bool value);
	bool getAssistantHideCreateAccount() const;
	void setAssistantHideCreateAccount(bool value);
	bool getAssistantDisableQrCode() const;
	void setAssistantDisableQrCode(bool value);
	bool getAssistantHideThirdPartyAccount() const;
	void setAssistantHideThirdPartyAccount(bool value);
	bool getHideSipAddresses() const;
	void setHideSipAddresses(bool value);
	bool getDarkModeAllowed() const;
	void setDarkModeAllowed(bool value);
	int getMaxAccount() const;
	void setMaxAccount(int value);
	bool getAssistantGoDirectlyToThirdPartySipAccountLogin() const;
	void setAssistantGoDirectlyToThirdPartySipAccountLogin(bool value);
	QString getAssistantThirdPartySipAccountDomain() const;
	void setAssistantThirdPartySipAccountDomain(const QString &value);
	QString getAssistantThirdPartySipAccountTransport() const;
	void setAssistantThirdPartySipAccountTransport(const QString &value);
	bool getExitOnClose() const;
	void setExitOnClose(bool value);
	bool getSyncLdapContacts() const;
	void setSyncLdapContacts(bool value);
	QString getConfigLocale() const;
	void setConfigLocale(const QString &value);
	QString getDownloadFolder() const;
	void setDownloadFolder(const QString &value);
	int getShortcutCount() const;
	void setShortcutCount(int value);
	bool getDisableCommandLine() const;
	void setDisableCommandLine(bool value);
	QString getCommandLine() const;
	void setCommandLine(const QString &value);
	QString getThemeMainColor() const;
	void setThemeMainColor(const QString &value);
	QString getThemeAboutPictureUrl() const;
	void setThemeAboutPictureUrl(const QString &value);
	int getCardDAVMinCharResearch() const;
	void setCardDAVMinCharResearch(int value);
	bool getUsernameOnlyForLdapLookupsInCalls() const;
	void setUsernameOnlyForLdapLookupsInCalls(bool value);
	bool getUsernameOnlyForCardDAVLookupsInCalls() const;
	void setUsernameOnlyForCardDAVLookupsInCalls(bool value);
	bool isSystrayNotificationBlinkEnabled() const;
	bool isSystrayNotificationFiltered() const;
	bool isSystrayNotificationGlobal() const;
	int getEmojiFontSize() const;
	int getTextMessageFontSize() const;
	QStringList getReadOnlyProperties() const;
	// END generated keys

	// Where downloaded files go: the chosen folder, or the default one, cleaned and ending with a separator.
	QString getDownloadFolderPath() const;
	static QString downloadFolderPath(const QString &chosen);

	// Keys with rules of their own.
	bool dndEnabled() const;
	void enableDnd(bool enabled);
	void enableRinging(bool enabled);
	bool getSecureChatEnabled() const;
	bool getStandardChatEnabled() const;
	bool isCheckForUpdateEnabled() const;
	void setCheckForUpdateEnabled(bool enabled);
	QString getChatNotificationSoundPath() const;
	void setChatNotificationSoundPath(const QString &path);
	QString getSavedCallsFolder() const;
	QFont getEmojiFont() const;
	QFont getTextMessageFont() const;
	QString getVersionCheckUrlRoot() const;
	void setVersionCheckUrlRoot(const QString &url);
	QVariantList getShortcuts() const;
	void setShortcuts(const QVariantList &shortcuts);
	QString getDefaultDomain() const;
	// Host of the service's account site: the only one whose pages the account creation opens.
	QString getAccountSiteHost() const;
	// Whether the SDK keeps received files encrypted: their previews then need a plain copy. Any thread.
	bool getVfsEncrypted() const;
	static bool isCheckForUpdateAvailable() {
		return true;
	}

	// The read-only marker of a deployment: K + "/readonly" in the same section locks K.
	bool isReadOnly(const std::string &section, const std::string &name) const;
	std::string getEntryFullName(const std::string &section, const std::string &name) const;

	// Logs and crash reports.
	bool getLogsEnabled() const;
	void setLogsEnabled(bool enabled);
	bool getFullLogsEnabled() const;
	void setFullLogsEnabled(bool enabled);
	QString getLogsFolder() const;
	QString getLogsEmail() const;
	QString getLogsUploadUrl() const;
	void setLogsUploadUrl(const QString &url);
	bool getCrashReporterEnabled() const;
	void setCrashReporterEnabled(bool enabled);
	void sendLogs();
	void cleanLogs();

	// Devices and media through the core.
	QVariantList getCaptureDevices() const;
	QVariantList getPlaybackDevices() const;
	QVariantList getRingerDevices() const;
	QVariantMap getCaptureDevice() const;
	void setCaptureDevice(const QVariantMap &device);
	QVariantMap getPlaybackDevice() const;
	void setPlaybackDevice(const QVariantMap &device);
	QVariantMap getRingerDevice() const;
	void setRingerDevice(const QVariantMap &device);
	QStringList getVideoDevices() const;
	QString getVideoDevice() const;
	void setVideoDevice(const QString &device);
	bool getVideoEnabled() const;
	void setVideoEnabled(bool enabled);
	float getCaptureGain() const;
	void setCaptureGain(float gain);
	// The gains: the test graph's while it runs, else the current call's, else those kept for both ("sound"
	// "playback_gain_db" and "mic_gain_db"); setting one applies it and keeps it.
	float getPlaybackGain() const;
	void setPlaybackGain(float gain);
	float getStoredGain(const char *key) const;
	void setStoredGain(const char *key, float gain);
	float getMicVolume();
	bool getEchoCancellationEnabled() const;
	void setEchoCancellationEnabled(bool enabled);
	int getEchoCancellationCalibration() const;
	void startEchoCancellerCalibration();
	bool getIpv6Enabled() const;
	void setIpv6Enabled(bool enabled);
	kestrova::MediaEncryption getDefaultMediaEncryption() const;
	void setDefaultMediaEncryption(kestrova::MediaEncryption encryption);
	bool getMediaEncryptionMandatory() const;
	void setMediaEncryptionMandatory(bool mandatory);
	kestrova::Conference::Layout getDefaultConferenceLayout() const;
	void setDefaultConferenceLayout(kestrova::Conference::Layout layout);
	bool getAutoDownloadReceivedFiles() const;
	void setAutoDownloadReceivedFiles(bool enabled);
	bool getCallToneIndicationsEnabled() const;
	void setCallToneIndicationsEnabled(bool enabled);
	QString getRingtone() const;
	void setRingtone(const QString &path);
	bool getIsInCall() const;
	void updateCallSettings();

	// The microphone test.
	void accessCallSettings();
	void closeCallSettings();
	void startCaptureGraph();
	void stopCaptureGraph();
	void createCaptureGraph();
	void deleteCaptureGraph();
	void resetCaptureGraph();
	bool getCaptureGraphRunning() const;
	int getCaptureGraphReferences() const {
		return mCaptureGraphListenerCount;
	}

	void notifyConfigReady();
	// Writes the configuration file now; false when it could not be written (the values stay in memory and are
	// written later, see configurationWriteFailed).
	bool writeConfiguration();

	// Static readers.
	static bool getCrashReporterEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getFullLogsEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getLogsEnabled(const std::shared_ptr<kestrova::Config> &config);
	// The configured language, read before the store exists (the translators are chosen at start).
	static QString readConfigLocale(const std::shared_ptr<kestrova::Config> &config);
	static QString getLogsFolder(const std::shared_ptr<kestrova::Config> &config);
	static QString getDeviceName(const std::shared_ptr<kestrova::Config> &config);
	static bool clearLocalLdapFriendsUponStartup(const std::shared_ptr<kestrova::Config> &config);
	static bool dndEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getDisableChatFeature(const std::shared_ptr<kestrova::Config> &config);
	static bool isCheckForUpdateEnabled(const std::shared_ptr<kestrova::Config> &config);
	static QString getCommandLine(const std::shared_ptr<kestrova::Config> &config);
	static bool getDisableCommandLine(const std::shared_ptr<kestrova::Config> &config);
	static QString getDownloadFolder(const std::shared_ptr<kestrova::Config> &config);
	static QString getCrashReportUrl(const std::shared_ptr<kestrova::Config> &config);
	static QString getSavedVideosFolder(const std::shared_ptr<kestrova::Config> &config);
	static std::shared_ptr<kestrova::FriendList> getCardDAVListForNewFriends();
	static void setCardDAVListForNewFriends(const QString &listName);
	static bool hasConferenceFactoryUri();
	static bool isKepaAvailable();

	// Why a forwarding setting sends no call anywhere although it is set.
	enum class CallForwardRefusal { None, NotAnAddress, NoVoicemail };
	// Where the SDK core sends incoming calls for that setting ("voicemail": the default account's voicemail);
	// null when nowhere, with the reason in refusal when the setting was not empty. SDK thread.
	static std::shared_ptr<const kestrova::Address> callForwardAddress(const QString &setting,
	                                                                   CallForwardRefusal *refusal = nullptr);
	// The SDK core sends incoming calls on to the saved forwarding address ("voicemail": the default account's).
	void applyCallForwarding();
	// The configuration was replaced under the store (remote configuration, reload): its forwarding is put in
	// force with the check of a save; one that would reach no one is not kept, the one in force stays.
	void reloadCallForwarding();
	// The forwarding setting calls are forwarded by, empty when none is in force.
	QString getCallForwardInForce() const;

	static const std::string UiSection;
	static const std::string AppSection;

signals:
	// BEGIN generated key signals
	void vfsEnabledChanged(bool value);
	void displayNotificationContentChanged(bool value);
	void automaticallyRecordCallsEnabledChanged(bool value);
	void callForwardToAddressChanged(QString value);
	void hideFpsChanged(bool value);
	void autoStartChanged(bool value);
	void createEndToEndEncryptedMeetingsAndGroupCallsChanged(bool value);
	void disableChatFeatureChanged(bool value);
	void disableMeetingsFeatureChanged(bool value);
	void disableBroadcastFeatureChanged(bool value);
	void hideSettingsChanged(bool value);
	void hideAccountSettingsChanged(bool value);
	void disableCallRecordingsChanged(bool value);
	void assistantHideCreateAccountChanged(bool value);
	void assistantDisableQrCodeChanged(bool value);
	void assistantHideThirdPartyAccountChanged(bool value);
	void hideSipAddressesChanged(bool value);
	void darkModeAllowedChanged(bool value);
	void maxAccountChanged(int value);
	void assistantGoDirectlyToThirdPartySipAccountLoginChanged(bool value);
	void assistantThirdPartySipAccountDomainChanged(QString value);
	void assistantThirdPartySipAccountTransportChanged(QString value);
	void exitOnCloseChanged(bool value);
	void syncLdapContactsChanged(bool value);
	void configLocaleChanged(QString value);
	void downloadFolderChanged(QString value);
	void shortcutCountChanged(int value);
	void disableCommandLineChanged(bool value);
	void commandLineChanged(QString value);
	void themeMainColorChanged(QString value);
	void themeAboutPictureUrlChanged(QString value);
	void cardDAVMinCharResearchChanged(int value);
	void usernameOnlyForLdapLookupsInCallsChanged(bool value);
	void usernameOnlyForCardDAVLookupsInCallsChanged(bool value);
	// END generated key signals
	void ipv6EnabledChanged(bool value);
	void shortcutsChanged(QVariantList value);
	void chatNotificationSoundPathChanged(QString value);
	void logsUploadUrlChanged();
	void videoEnabledChanged(bool value);
	void captureGraphRunningChanged(bool value);
	void playbackGainChanged(float value);
	void captureGainChanged(float value);
	void captureDevicesChanged(QVariantList value);
	void playbackDevicesChanged(QVariantList value);
	void ringerDevicesChanged(QVariantList value);
	void videoDevicesChanged(QStringList value);
	void captureDeviceChanged(QVariantMap value);
	void playbackDeviceChanged(QVariantMap value);
	void ringerDeviceChanged(QVariantMap value);
	void videoDeviceChanged(QString value);
	void ringtoneChanged(QString value);
	void conferenceLayoutChanged();
	void mediaEncryptionChanged();
	void mediaEncryptionMandatoryChanged();
	void echoCancellationEnabledChanged(bool value);
	void callToneIndicationsEnabledChanged(bool value);
	void micVolumeChanged(float value);
	void logsEnabledChanged(bool value);
	void fullLogsEnabledChanged(bool value);
	void crashReporterEnabledChanged(bool value);
	void dndChanged(bool value);
	void checkForUpdateEnabledChanged();
	void versionCheckUrlChanged();
	void autoDownloadReceivedFilesChanged(bool value);
	// The configuration file is not written: where it is and why (once for each cause).
	void configurationWriteFailed(QString path, QString reason);
	void callForwardInForceChanged(QString setting);

private:
	std::shared_ptr<kestrova::Core> core() const;
	void applyMeetingsRule(const std::shared_ptr<kestrova::Account> &account);

	std::shared_ptr<kestrova::Config> mConfig;
	QString mCallForwardApplied; // the setting last put in force or refused
	QString mCallForwardInForce;
	CaptureGraph *mSimpleCaptureGraph = nullptr;
	int mCaptureGraphListenerCount = 0;

	DECLARE_ABSTRACT_OBJECT
};
