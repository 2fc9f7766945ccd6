// The links between the mirror (UI thread) and the store (SDK thread), both ways, through the bridge.
#include "SettingsCore.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"

using KestrovaEnums::ConferenceLayout;
using KestrovaEnums::MediaEncryption;

void SettingsCore::linkStore() {
	auto &link = *mSettingsModelConnection;
	// An immediate request: the store's report of it is an echo, not an edit.
	auto immediate = [&link](auto signal, const QString &property, auto call) {
		link.relayToModel(
		    signal,
		    [property](SettingsCore *c, const auto &value) {
			    c->mPendingEchoes.insert(property);
			    return value;
		    },
		    call);
	};

	using S = SettingsModel;
	using C = SettingsCore;

	link.relayToCore(&S::captureGraphRunningChanged, [](C *c, bool running) {
		c->mValues.captureGraphRunning = running;
		emit c->captureGraphRunningChanged(running);
	});
	link.relayToCore(&S::vfsEnabledChanged, [](C *c, bool v) { c->setVfsEnabled(v); });
	link.relayToCore(&S::videoEnabledChanged, [](C *c, bool v) { c->setVideoEnabled(v); });
	link.relayToCore(&S::echoCancellationEnabledChanged, [](C *c, bool v) { c->setEchoCancellationEnabled(v); });
	link.relayToCore(&S::ipv6EnabledChanged, [](C *c, bool v) { c->setIpv6Enabled(v); });
	link.relayToCore(&S::hideFpsChanged, [](C *c, bool v) { c->setHideFps(v); });
	link.relayToCore(&S::autoDownloadReceivedFilesChanged, [](C *c, bool v) { c->setAutoDownloadReceivedFiles(v); });
	link.relayToCore(&S::displayNotificationContentChanged, [](C *c, bool v) { c->setDisplayNotificationContent(v); });
	link.relayToCore(&S::automaticallyRecordCallsEnabledChanged, [](C *c, bool v) { c->setAutomaticallyRecordCallsEnabled(v); });
	link.relayToCore(&S::createEndToEndEncryptedMeetingsAndGroupCallsChanged,
	       [](C *c, bool v) { c->setCreateEndToEndEncryptedMeetingsAndGroupCalls(v); });
	link.relayToCore(&S::fullLogsEnabledChanged, [](C *c, bool v) { c->setFullLogsEnabled(v); });
	// Crash reports follow their own switch, not the debug logs.
	link.relayToCore(&S::logsEnabledChanged, [](C *c, bool v) { c->setLogsEnabled(v); });
	link.relayToCore(&S::crashReporterEnabledChanged, [](C *c, bool v) { c->setCrashReporterEnabled(v); });
	link.relayToCore(&S::autoStartChanged, [](C *c, bool v) {
		const bool old = c->mValues.autoStart;
		c->setAutoStart(v);
		if (v != old) emit c->autoStartChanged();
	});
	link.relayToCore(&S::callForwardToAddressChanged, [](C *c, QString v) { c->setCallForwardToAddress(v); });
	link.relayToCore(&S::captureDeviceChanged,
	       [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("captureDevice"), [&] { c->setCaptureDevice(v); }); });
	link.relayToCore(&S::playbackDeviceChanged,
	       [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("playbackDevice"), [&] { c->setPlaybackDevice(v); }); });
	link.relayToCore(&S::ringerDeviceChanged, [](C *c, QVariantMap v) { c->setRingerDevice(v); });
	link.relayToCore(&S::videoDeviceChanged,
	       [](C *c, QString v) { c->applyEcho(QStringLiteral("videoDevice"), [&] { c->setVideoDevice(v); }); });
	link.relayToCore(&S::ringtoneChanged, [](C *c, QString v) { c->setRingtonePath(v); });
	link.relayToCore(&S::playbackGainChanged, [](C *c, float v) {
		c->updateGain(&Values::playbackGain, &C::playbackGainChanged, v, QStringLiteral("playbackGain"));
	});
	link.relayToCore(&S::captureGainChanged, [](C *c, float v) {
		c->updateGain(&Values::captureGain, &C::captureGainChanged, v, QStringLiteral("captureGain"));
	});
	link.relayToCore(&S::micVolumeChanged, [](C *c, float v) { emit c->micVolumeChanged(v); });
	link.relayToCore(&S::captureDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::captureDevices, &C::captureDevicesChanged, v); });
	link.relayToCore(&S::playbackDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::playbackDevices, &C::playbackDevicesChanged, v); });
	link.relayToCore(&S::ringerDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::ringerDevices, &C::ringerDevicesChanged, v); });
	link.relayToCore(&S::videoDevicesChanged, [](C *c, QStringList v) { c->updateVideoDevices(v); });
	link.relayToCore(&S::dndChanged, [](C *c, bool v) { c->updateDnd(v); });
	link.relayToCore(&S::cardDAVMinCharResearchChanged, [](C *c, int v) { c->updateCardDAVMinChar(v); });
	link.relayToCore(&S::shortcutCountChanged, [](C *c, int v) {
		c->mValues.shortcutCount = v;
		emit c->shortcutCountChanged();
	});
	link.relayToCore(&S::shortcutsChanged, [](C *c, QVariantList v) {
		c->mValues.shortcuts = v;
		emit c->shortcutsChanged();
	});

	// Values the store reports without an argument are read on the SDK thread.
	link.relayToCore(
	    &S::conferenceLayoutChanged,
	    [](S *s) { return KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultConferenceLayout())); },
	    [](C *c, const QVariantMap &layout) {
		    c->applyEcho(QStringLiteral("conferenceLayout"), [&] { c->setConferenceLayout(layout); });
	    });
	link.relayToCore(
	    &S::mediaEncryptionChanged,
	    [](S *s) { return KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultMediaEncryption())); },
	    [](C *c, const QVariantMap &encryption) { c->setMediaEncryption(encryption); });
	link.relayToCore(
	    &S::mediaEncryptionMandatoryChanged, [](S *s) { return s->getMediaEncryptionMandatory(); },
	    [](C *c, bool mandatory) { c->setMediaEncryptionMandatory(mandatory); });

	// Sent settings reported back.
	link.relayToCore(&S::disableChatFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableChatFeature, &C::disableChatFeatureChanged, v); });
	link.relayToCore(&S::disableMeetingsFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableMeetingsFeature, &C::disableMeetingsFeatureChanged, v); });
	link.relayToCore(&S::disableBroadcastFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableBroadcastFeature, &C::disableBroadcastFeatureChanged, v); });
	link.relayToCore(&S::hideSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideSettings, &C::hideSettingsChanged, v); });
	link.relayToCore(&S::hideAccountSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideAccountSettings, &C::hideAccountSettingsChanged, v); });
	link.relayToCore(&S::disableCallRecordingsChanged, [](C *c, bool v) { c->updateSent(&Values::disableCallRecordings, &C::disableCallRecordingsChanged, v); });
	link.relayToCore(&S::assistantHideCreateAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideCreateAccount, &C::assistantHideCreateAccountChanged, v); });
	link.relayToCore(&S::assistantDisableQrCodeChanged, [](C *c, bool v) { c->updateSent(&Values::assistantDisableQrCode, &C::assistantDisableQrCodeChanged, v); });
	link.relayToCore(&S::assistantHideThirdPartyAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideThirdPartyAccount, &C::assistantHideThirdPartyAccountChanged, v); });
	link.relayToCore(&S::hideSipAddressesChanged, [](C *c, bool v) { c->updateSent(&Values::hideSipAddresses, &C::hideSipAddressesChanged, v); });
	link.relayToCore(&S::darkModeAllowedChanged, [](C *c, bool v) { c->updateSent(&Values::darkModeAllowed, &C::darkModeAllowedChanged, v); });
	link.relayToCore(&S::maxAccountChanged, [](C *c, int v) { c->updateSent(&Values::maxAccount, &C::maxAccountChanged, v); });
	link.relayToCore(&S::assistantGoDirectlyToThirdPartySipAccountLoginChanged, [](C *c, bool v) { c->updateSent(&Values::assistantGoDirectlyToThirdPartySipAccountLogin, &C::assistantGoDirectlyToThirdPartySipAccountLoginChanged, v); });
	link.relayToCore(&S::assistantThirdPartySipAccountDomainChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountDomain, &C::assistantThirdPartySipAccountDomainChanged, v); });
	link.relayToCore(&S::assistantThirdPartySipAccountTransportChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountTransport, &C::assistantThirdPartySipAccountTransportChanged, v); });
	link.relayToCore(&S::exitOnCloseChanged, [](C *c, bool v) { c->updateSent(&Values::exitOnClose, &C::exitOnCloseChanged, v); });
	link.relayToCore(&S::syncLdapContactsChanged, [](C *c, bool v) { c->updateSent(&Values::syncLdapContacts, &C::syncLdapContactsChanged, v); });
	link.relayToCore(&S::configLocaleChanged, [](C *c, QString v) { c->updateSent(&Values::configLocale, &C::configLocaleChanged, v); });
	link.relayToCore(&S::downloadFolderChanged, [](C *c, QString v) { c->updateSent(&Values::downloadFolderStored, &C::downloadFolderChanged, v); });
	link.relayToCore(&S::callToneIndicationsEnabledChanged, [](C *c, bool v) { c->updateSent(&Values::callToneIndicationsEnabled, &C::callToneIndicationsEnabledChanged, v); });
	link.relayToCore(&S::commandLineChanged, [](C *c, QString v) { c->updateSent(&Values::commandLine, &C::commandLineChanged, v); });
	link.relayToCore(&S::disableCommandLineChanged, [](C *c, bool v) { c->updateSent(&Values::disableCommandLine, &C::disableCommandLineChanged, v); });
	link.relayToCore(&S::themeMainColorChanged, [](C *c, QString v) { c->updateSent(&Values::themeMainColor, &C::themeMainColorChanged, v); });
	link.relayToCore(&S::themeAboutPictureUrlChanged, [](C *c, QString v) { c->updateSent(&Values::themeAboutPictureUrl, &C::themeAboutPictureUrlChanged, v); });

	// Requests to the store.
	immediate(&C::lSetCaptureDevice, QStringLiteral("captureDevice"), &S::setCaptureDevice);
	immediate(&C::lSetPlaybackDevice, QStringLiteral("playbackDevice"), &S::setPlaybackDevice);
	immediate(&C::lSetCaptureGain, QStringLiteral("captureGain"), &S::setCaptureGain);
	immediate(&C::lSetPlaybackGain, QStringLiteral("playbackGain"), &S::setPlaybackGain);
	immediate(&C::lSetVideoDevice, QStringLiteral("videoDevice"), &S::setVideoDevice);
	immediate(&C::lSetConferenceLayout, QStringLiteral("conferenceLayout"), [](S *s, const QVariantMap &layout) {
		s->setDefaultConferenceLayout(KestrovaEnums::toSdk(ConferenceLayout(layout.value("id").toInt())));
	});
	link.relayToModel(&C::lEnableDnd, &S::enableDnd);
	// Sent settings: the store takes them.
	link.relayToModel(&C::setDisableChatFeature, &S::setDisableChatFeature);
	link.relayToModel(&C::setDisableMeetingsFeature, &S::setDisableMeetingsFeature);
	link.relayToModel(&C::setDisableBroadcastFeature, &S::setDisableBroadcastFeature);
	link.relayToModel(&C::setHideSettings, &S::setHideSettings);
	link.relayToModel(&C::setHideAccountSettings, &S::setHideAccountSettings);
	link.relayToModel(&C::setDisableCallRecordings, &S::setDisableCallRecordings);
	link.relayToModel(&C::setAssistantHideCreateAccount, &S::setAssistantHideCreateAccount);
	link.relayToModel(&C::setAssistantDisableQrCode, &S::setAssistantDisableQrCode);
	link.relayToModel(&C::setAssistantHideThirdPartyAccount, &S::setAssistantHideThirdPartyAccount);
	link.relayToModel(&C::setHideSipAddresses, &S::setHideSipAddresses);
	link.relayToModel(&C::setDarkModeAllowed, &S::setDarkModeAllowed);
	link.relayToModel(&C::setMaxAccount, &S::setMaxAccount);
	link.relayToModel(&C::setAssistantGoDirectlyToThirdPartySipAccountLogin, &S::setAssistantGoDirectlyToThirdPartySipAccountLogin);
	link.relayToModel(&C::setAssistantThirdPartySipAccountDomain, &S::setAssistantThirdPartySipAccountDomain);
	link.relayToModel(&C::setAssistantThirdPartySipAccountTransport, &S::setAssistantThirdPartySipAccountTransport);
	link.relayToModel(&C::setExitOnClose, &S::setExitOnClose);
	link.relayToModel(&C::setSyncLdapContacts, &S::setSyncLdapContacts);
	link.relayToModel(&C::setConfigLocale, &S::setConfigLocale);
	link.relayToModel(&C::setDownloadFolder, &S::setDownloadFolder);
	link.relayToModel(&C::setCallToneIndicationsEnabled, &S::setCallToneIndicationsEnabled);
	link.relayToModel(&C::setDisableCommandLine, &S::setDisableCommandLine);
	link.relayToModel(&C::setCommandLine, &S::setCommandLine);
	link.relayToModel(&C::setThemeMainColor, &S::setThemeMainColor);
	link.relayToModel(&C::setThemeAboutPictureUrl, &S::setThemeAboutPictureUrl);
}
