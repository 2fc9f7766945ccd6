// The links between the mirror (UI thread) and the store (SDK thread), both ways, through the bridge.
#include <QScopedValueRollback>

#include "SettingsCore.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"

using KestrovaEnums::ConferenceLayout;
using KestrovaEnums::MediaEncryption;
using Connection = SafeConnection<SettingsCore, SettingsModel>;

void SettingsCore::linkStore(const std::shared_ptr<SettingsModel> &store) {
	using S = SettingsModel;
	using C = SettingsCore;
	QWeakPointer<Connection> weak = mSettingsModelConnection.toWeakRef();
	auto connection = mSettingsModelConnection;

	// A store report: copy the value on the SDK thread, apply it on the UI thread.
	auto report = [this, weak, connection](auto signal, auto apply) {
		connection->listenToModel(signal, [this, weak, apply](auto... args) {
			if (auto c = weak.toStrongRef())
				c->postToCore([this, apply, args...]() {
					mApplyingReport = true;
					apply(this, args...);
					mApplyingReport = false;
				});
		});
	};
	// The report of a value that save writes: an older value a save on its way wrote does not undo a newer edit.
	auto saved = [report](auto signal, auto field, auto apply) {
		report(signal, [field, apply](C *c, auto value) {
			if (!c->isStaleEcho(field, value)) apply(c, value);
		});
	};
	// An immediate request: the store's report of it is an echo, not an edit.
	auto immediate = [this, weak, connection](auto signal, const QString &property, auto call) {
		connection->listenToCore(signal, [this, weak, property, call](auto... args) {
			mPendingEchoes.insert(property);
			if (auto c = weak.toStrongRef())
				c->postToModel([call, args...]() {
					if (auto store = SettingsModel::instance()) call(*store, args...);
				});
		});
	};
	// A sent setting: the callable holds the store as it was when the link was made.
	std::weak_ptr<SettingsModel> weakStore = store;
	auto sent = [weak, weakStore, connection](auto signal, auto setter) {
		connection->listenToCore(signal, [weak, weakStore, setter](auto value) {
			if (auto c = weak.toStrongRef())
				c->postToModel([weakStore, setter, value]() {
					if (auto store = weakStore.lock()) ((*store).*setter)(value);
				});
		});
	};

	report(&S::captureGraphRunningChanged, [](C *c, bool running) {
		c->mValues.captureGraphRunning = running;
		emit c->captureGraphRunningChanged(running);
	});
	saved(&S::vfsEnabledChanged, &Values::vfsEnabled, [](C *c, bool v) { c->setVfsEnabled(v); });
	saved(&S::videoEnabledChanged, &Values::videoEnabled, [](C *c, bool v) { c->setVideoEnabled(v); });
	saved(&S::echoCancellationEnabledChanged, &Values::echoCancellationEnabled, [](C *c, bool v) { c->setEchoCancellationEnabled(v); });
	saved(&S::ipv6EnabledChanged, &Values::ipv6Enabled, [](C *c, bool v) { c->setIpv6Enabled(v); });
	saved(&S::hideFpsChanged, &Values::hideFps, [](C *c, bool v) { c->setHideFps(v); });
	saved(&S::autoDownloadReceivedFilesChanged, &Values::autoDownloadReceivedFiles, [](C *c, bool v) { c->setAutoDownloadReceivedFiles(v); });
	saved(&S::displayNotificationContentChanged, &Values::displayNotificationContent, [](C *c, bool v) { c->setDisplayNotificationContent(v); });
	saved(&S::automaticallyRecordCallsEnabledChanged, &Values::automaticallyRecordCallsEnabled, [](C *c, bool v) { c->setAutomaticallyRecordCallsEnabled(v); });
	saved(&S::createEndToEndEncryptedMeetingsAndGroupCallsChanged, &Values::createEndToEndEncryptedMeetingsAndGroupCalls,
	      [](C *c, bool v) { c->setCreateEndToEndEncryptedMeetingsAndGroupCalls(v); });
	saved(&S::fullLogsEnabledChanged, &Values::fullLogsEnabled, [](C *c, bool v) { c->setFullLogsEnabled(v); });
	// Crash reports follow their own switch, not the debug logs.
	saved(&S::logsEnabledChanged, &Values::logsEnabled, [](C *c, bool v) { c->setLogsEnabled(v); });
	saved(&S::crashReporterEnabledChanged, &Values::crashReporterEnabled, [](C *c, bool v) { c->setCrashReporterEnabled(v); });
	saved(&S::autoStartChanged, &Values::autoStart, [](C *c, bool v) {
		const bool old = c->mValues.autoStart;
		c->setAutoStart(v);
		if (v != old) emit c->autoStartChanged();
	});
	saved(&S::callForwardToAddressChanged, &Values::callForwardToAddress, [](C *c, QString v) { c->setCallForwardToAddress(v); });
	saved(&S::captureDeviceChanged, &Values::captureDevice,
	      [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("captureDevice"), [&] { c->setCaptureDevice(v); }); });
	saved(&S::playbackDeviceChanged, &Values::playbackDevice,
	      [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("playbackDevice"), [&] { c->setPlaybackDevice(v); }); });
	saved(&S::ringerDeviceChanged, &Values::ringerDevice, [](C *c, QVariantMap v) { c->setRingerDevice(v); });
	saved(&S::videoDeviceChanged, &Values::videoDevice,
	      [](C *c, QString v) { c->applyEcho(QStringLiteral("videoDevice"), [&] { c->setVideoDevice(v); }); });
	saved(&S::ringtoneChanged, &Values::ringtonePath, [](C *c, QString v) { c->setRingtonePath(v); });
	report(&S::playbackGainChanged, [](C *c, float v) {
		c->updateGain(&Values::playbackGain, &C::playbackGainChanged, v, QStringLiteral("playbackGain"));
	});
	report(&S::captureGainChanged, [](C *c, float v) {
		c->updateGain(&Values::captureGain, &C::captureGainChanged, v, QStringLiteral("captureGain"));
	});
	report(&S::micVolumeChanged, [](C *c, float v) { emit c->micVolumeChanged(v); });
	report(&S::captureDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::captureDevices, &C::captureDevicesChanged, v); });
	report(&S::playbackDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::playbackDevices, &C::playbackDevicesChanged, v); });
	report(&S::ringerDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::ringerDevices, &C::ringerDevicesChanged, v); });
	report(&S::videoDevicesChanged, [](C *c, QStringList v) { c->updateVideoDevices(v); });
	report(&S::dndChanged, [](C *c, bool v) { c->updateDnd(v); });
	report(&S::cardDAVMinCharResearchChanged, [](C *c, int v) { c->updateCardDAVMinChar(v); });
	report(&S::configurationWriteFailed, [](C *c, QString path, QString reason) { c->reportWriteFailure(path, reason); });
	report(&S::shortcutCountChanged, [](C *c, int v) {
		c->mValues.shortcutCount = v;
		emit c->shortcutCountChanged();
	});
	report(&S::shortcutsChanged, [](C *c, QVariantList v) {
		c->mValues.shortcuts = v;
		emit c->shortcutsChanged();
	});

	// Values the store reports without an argument are read on the SDK thread.
	connection->listenToModel(&S::conferenceLayoutChanged, [this, weak]() {
		auto store = SettingsModel::instance();
		if (!store) return;
		const QVariantMap layout = KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(store->getDefaultConferenceLayout()));
		if (auto c = weak.toStrongRef())
			c->postToCore([this, layout]() {
				if (isStaleEcho(&Values::conferenceLayout, layout)) return;
				QScopedValueRollback<bool> fromStore(mApplyingReport, true);
				applyEcho(QStringLiteral("conferenceLayout"), [&] { setConferenceLayout(layout); });
			});
	});
	connection->listenToModel(&S::mediaEncryptionChanged, [this, weak]() {
		auto store = SettingsModel::instance();
		if (!store) return;
		const QVariantMap encryption = KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(store->getDefaultMediaEncryption()));
		if (auto c = weak.toStrongRef())
			c->postToCore([this, encryption]() {
				if (isStaleEcho(&Values::mediaEncryption, encryption)) return;
				QScopedValueRollback<bool> fromStore(mApplyingReport, true);
				setMediaEncryption(encryption);
			});
	});
	connection->listenToModel(&S::mediaEncryptionMandatoryChanged, [this, weak]() {
		auto store = SettingsModel::instance();
		if (!store) return;
		const bool mandatory = store->getMediaEncryptionMandatory();
		if (auto c = weak.toStrongRef())
			c->postToCore([this, mandatory]() {
				if (isStaleEcho(&Values::mediaEncryptionMandatory, mandatory)) return;
				QScopedValueRollback<bool> fromStore(mApplyingReport, true);
				setMediaEncryptionMandatory(mandatory);
			});
	});

	// Sent settings reported back.
	report(&S::disableChatFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableChatFeature, &C::disableChatFeatureChanged, v); });
	report(&S::disableMeetingsFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableMeetingsFeature, &C::disableMeetingsFeatureChanged, v); });
	report(&S::disableBroadcastFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableBroadcastFeature, &C::disableBroadcastFeatureChanged, v); });
	report(&S::hideSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideSettings, &C::hideSettingsChanged, v); });
	report(&S::hideAccountSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideAccountSettings, &C::hideAccountSettingsChanged, v); });
	report(&S::disableCallRecordingsChanged, [](C *c, bool v) { c->updateSent(&Values::disableCallRecordings, &C::disableCallRecordingsChanged, v); });
	report(&S::assistantHideCreateAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideCreateAccount, &C::assistantHideCreateAccountChanged, v); });
	report(&S::assistantDisableQrCodeChanged, [](C *c, bool v) { c->updateSent(&Values::assistantDisableQrCode, &C::assistantDisableQrCodeChanged, v); });
	report(&S::assistantHideThirdPartyAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideThirdPartyAccount, &C::assistantHideThirdPartyAccountChanged, v); });
	report(&S::hideSipAddressesChanged, [](C *c, bool v) { c->updateSent(&Values::hideSipAddresses, &C::hideSipAddressesChanged, v); });
	report(&S::darkModeAllowedChanged, [](C *c, bool v) { c->updateSent(&Values::darkModeAllowed, &C::darkModeAllowedChanged, v); });
	report(&S::maxAccountChanged, [](C *c, int v) { c->updateSent(&Values::maxAccount, &C::maxAccountChanged, v); });
	report(&S::assistantGoDirectlyToThirdPartySipAccountLoginChanged, [](C *c, bool v) { c->updateSent(&Values::assistantGoDirectlyToThirdPartySipAccountLogin, &C::assistantGoDirectlyToThirdPartySipAccountLoginChanged, v); });
	report(&S::assistantThirdPartySipAccountDomainChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountDomain, &C::assistantThirdPartySipAccountDomainChanged, v); });
	report(&S::assistantThirdPartySipAccountTransportChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountTransport, &C::assistantThirdPartySipAccountTransportChanged, v); });
	report(&S::exitOnCloseChanged, [](C *c, bool v) { c->updateSent(&Values::exitOnClose, &C::exitOnCloseChanged, v); });
	report(&S::syncLdapContactsChanged, [](C *c, bool v) { c->updateSent(&Values::syncLdapContacts, &C::syncLdapContactsChanged, v); });
	report(&S::configLocaleChanged, [](C *c, QString v) { c->updateSent(&Values::configLocale, &C::configLocaleChanged, v); });
	report(&S::downloadFolderChanged, [](C *c, QString v) { c->updateSent(&Values::downloadFolderStored, &C::downloadFolderChanged, v); });
	report(&S::callToneIndicationsEnabledChanged, [](C *c, bool v) { c->updateSent(&Values::callToneIndicationsEnabled, &C::callToneIndicationsEnabledChanged, v); });
	report(&S::commandLineChanged, [](C *c, QString v) { c->updateSent(&Values::commandLine, &C::commandLineChanged, v); });
	report(&S::disableCommandLineChanged, [](C *c, bool v) { c->updateSent(&Values::disableCommandLine, &C::disableCommandLineChanged, v); });
	report(&S::themeMainColorChanged, [](C *c, QString v) { c->updateSent(&Values::themeMainColor, &C::themeMainColorChanged, v); });
	report(&S::themeAboutPictureUrlChanged, [](C *c, QString v) { c->updateSent(&Values::themeAboutPictureUrl, &C::themeAboutPictureUrlChanged, v); });

	// Requests to the store.
	immediate(&C::lSetCaptureDevice, QStringLiteral("captureDevice"), [](S &s, QVariantMap d) { s.setCaptureDevice(d); });
	immediate(&C::lSetPlaybackDevice, QStringLiteral("playbackDevice"), [](S &s, QVariantMap d) { s.setPlaybackDevice(d); });
	immediate(&C::lSetCaptureGain, QStringLiteral("captureGain"), [](S &s, float g) { s.setCaptureGain(g); });
	immediate(&C::lSetPlaybackGain, QStringLiteral("playbackGain"), [](S &s, float g) { s.setPlaybackGain(g); });
	immediate(&C::lSetVideoDevice, QStringLiteral("videoDevice"), [](S &s, QString id) { s.setVideoDevice(id); });
	immediate(&C::lSetConferenceLayout, QStringLiteral("conferenceLayout"), [](S &s, QVariantMap layout) {
		s.setDefaultConferenceLayout(KestrovaEnums::toSdk(ConferenceLayout(layout.value("id").toInt())));
	});
	connection->listenToCore(&C::lEnableDnd, [weak](bool value) {
		if (auto c = weak.toStrongRef())
			c->postToModel([value]() {
				if (auto store = SettingsModel::instance()) store->enableDnd(value);
			});
	});
	sent(&C::setDisableChatFeature, &S::setDisableChatFeature);
	sent(&C::setDisableMeetingsFeature, &S::setDisableMeetingsFeature);
	sent(&C::setDisableBroadcastFeature, &S::setDisableBroadcastFeature);
	sent(&C::setHideSettings, &S::setHideSettings);
	sent(&C::setHideAccountSettings, &S::setHideAccountSettings);
	sent(&C::setDisableCallRecordings, &S::setDisableCallRecordings);
	sent(&C::setAssistantHideCreateAccount, &S::setAssistantHideCreateAccount);
	sent(&C::setAssistantDisableQrCode, &S::setAssistantDisableQrCode);
	sent(&C::setAssistantHideThirdPartyAccount, &S::setAssistantHideThirdPartyAccount);
	sent(&C::setHideSipAddresses, &S::setHideSipAddresses);
	sent(&C::setDarkModeAllowed, &S::setDarkModeAllowed);
	sent(&C::setMaxAccount, &S::setMaxAccount);
	sent(&C::setAssistantGoDirectlyToThirdPartySipAccountLogin, &S::setAssistantGoDirectlyToThirdPartySipAccountLogin);
	sent(&C::setAssistantThirdPartySipAccountDomain, &S::setAssistantThirdPartySipAccountDomain);
	sent(&C::setAssistantThirdPartySipAccountTransport, &S::setAssistantThirdPartySipAccountTransport);
	sent(&C::setExitOnClose, &S::setExitOnClose);
	sent(&C::setSyncLdapContacts, &S::setSyncLdapContacts);
	sent(&C::setConfigLocale, &S::setConfigLocale);
	sent(&C::setDownloadFolder, &S::setDownloadFolder);
	sent(&C::setCallToneIndicationsEnabled, &S::setCallToneIndicationsEnabled);
	sent(&C::setDisableCommandLine, &S::setDisableCommandLine);
	sent(&C::setCommandLine, &S::setCommandLine);
	sent(&C::setThemeMainColor, &S::setThemeMainColor);
	sent(&C::setThemeAboutPictureUrl, &S::setThemeAboutPictureUrl);
}
