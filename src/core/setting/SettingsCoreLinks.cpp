// The links between the mirror (UI thread) and the store (SDK thread), both ways, through the bridge.
#include <QScopedValueRollback>

#include "SettingsCore.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"

using KestrovaEnums::ConferenceLayout;
using KestrovaEnums::MediaEncryption;

// Wires the mirror in mValues to SettingsModel through mSettingsModelConnection. Small local
// helpers each build one kind of link, and the body then lists one link per signal. A report
// leaves the store on the SDK thread, is applied on the UI thread with mApplyingReport raised, and
// ends in a setter or an update method of the mirror. A request goes the other way, from a signal
// of this class to a setter of the store. The connection is dereferenced at once, so it must exist
// before this runs, as setSelf sees to.
void SettingsCore::linkStore() {
	using S = SettingsModel;
	using C = SettingsCore;
	// The helpers below hold this by reference, which is fine only because they are used inside
	// this call. What they hand to the bridge outlives the call, so those inner lambdas take
	// apply, field and property by value.
	auto &link = *mSettingsModelConnection;

	// A store report: copied on the SDK thread, applied on the UI thread as coming from the store.
	auto report = [&link](auto signal, auto apply) {
		// The arguments are taken generically, so one helper serves signals with one argument,
		// such as dndChanged, and with two, such as configurationWriteFailed.
		link.relayToCore(signal, [apply](C *c, const auto &...args) {
			// The rollback puts the former value back when the scope ends, also on an early
			// return, so a report handled inside another one does not lower the flag too soon.
			QScopedValueRollback<bool> fromStore(c->mApplyingReport, true);
			apply(c, args...);
		});
	};
	// A report of values that save writes: the store holds them, so they are not left to save.
	auto stored = [&link](auto signal, auto apply) {
		link.relayToCore(signal, [apply](C *c, const auto &...args) {
			QScopedValueRollback<bool> fromStore(c->mApplyingReport, true);
			// Taken before apply runs: keepReported is given the old values and can tell what the
			// report changed only by setting them against mValues afterwards.
			const Values before = c->mValues;
			apply(c, args...);
			c->keepReported(before);
		});
	};
	// The report of a value that save writes: an older value a save on its way wrote does not undo a newer edit.
	auto saved = [stored](auto signal, auto field, auto apply) {
		// The check runs inside the stored wrapper. For a stale value nothing is applied, so
		// mValues still equals the copy that keepReported then receives.
		stored(signal, [field, apply](C *c, auto value) {
			if (!c->isStaleEcho(field, value)) apply(c, value);
		});
	};
	// An immediate request: the store's report of it is an echo, not an edit.
	auto immediate = [&link](auto signal, const QString &property, auto call) {
		link.relayToModel(
		    signal,
		    [property](C *c, const auto &value) {
			    // Runs on the way out, before the store is called, so the mark is in place by the
			    // time the report comes back. The name must be spelled as on the report side:
			    // "captureDevice" here has to meet the "captureDevice" given to applyEcho, or the
			    // echo is not matched.
			    c->mPendingEchoes.insert(property);
			    return value;
		    },
		    call);
	};

	// Not a value that save writes, so it is put straight into the mirror and announced, with no
	// comparison and no keepReported.
	report(&S::captureGraphRunningChanged, [](C *c, bool running) {
		c->mValues.captureGraphRunning = running;
		emit c->captureGraphRunningChanged(running);
	});
	// The old value is read before the setter overwrites it. A report of true over false emits
	// once from here; a report of true over true emits nothing from here.
	saved(&S::autoStartChanged, &Values::autoStart, [](C *c, bool v) {
		const bool old = c->mValues.autoStart;
		c->setAutoStart(v);
		if (v != old) emit c->autoStartChanged();
	});
	// The inner lambda holds v by reference, so applyEcho has to run it before it returns; keeping
	// it for later would leave a dangling reference.
	saved(&S::captureDeviceChanged, &Values::captureDevice,
	      [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("captureDevice"), [&] { c->setCaptureDevice(v); }); });
	saved(&S::playbackDeviceChanged, &Values::playbackDevice,
	      [](C *c, QVariantMap v) { c->applyEcho(QStringLiteral("playbackDevice"), [&] { c->setPlaybackDevice(v); }); });
	saved(&S::videoDeviceChanged, &Values::videoDevice,
	      [](C *c, QString v) { c->applyEcho(QStringLiteral("videoDevice"), [&] { c->setVideoDevice(v); }); });
	// The gains go through stored and not saved, so isStaleEcho is not asked about them. The name
	// handed to updateGain is the one that the immediate request for the gain puts into
	// mPendingEchoes.
	stored(&S::playbackGainChanged, [](C *c, float v) {
		c->updateGain(&Values::playbackGain, &C::playbackGainChanged, v, QStringLiteral("playbackGain"));
	});
	stored(&S::captureGainChanged, [](C *c, float v) {
		c->updateGain(&Values::captureGain, &C::captureGainChanged, v, QStringLiteral("captureGain"));
	});
	// A passing level: nothing is kept in mValues, the value is only handed on to the views.
	report(&S::micVolumeChanged, [](C *c, float v) { emit c->micVolumeChanged(v); });
	// The device lists come from the store alone and are not written by writeIntoModel, so plain
	// report is enough. The same method handles each list, told apart by the member pointer and
	// the signal to emit.
	report(&S::captureDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::captureDevices, &C::captureDevicesChanged, v); });
	report(&S::playbackDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::playbackDevices, &C::playbackDevicesChanged, v); });
	report(&S::ringerDevicesChanged,
	       [](C *c, QVariantList v) { c->updateDeviceList(&Values::ringerDevices, &C::ringerDevicesChanged, v); });
	report(&S::videoDevicesChanged, [](C *c, QStringList v) { c->updateVideoDevices(v); });
	report(&S::dndChanged, [](C *c, bool v) { c->updateDnd(v); });
	report(&S::cardDAVMinCharResearchChanged, [](C *c, int v) { c->updateCardDAVMinChar(v); });
	// What calls are forwarded by, whatever the mirror makes of the store's reports.
	report(&S::callForwardInForceChanged, [](C *c, QString v) { c->updateStoredCallForward(v); });
	report(&S::configurationWriteFailed, [](C *c, QString path, QString reason) { c->reportWriteFailure(path, reason); });
	// Shortcuts are assigned without a comparison, so each report is announced, even one that
	// brings the same value.
	report(&S::shortcutCountChanged, [](C *c, int v) {
		c->mValues.shortcutCount = v;
		emit c->shortcutCountChanged();
	});
	report(&S::shortcutsChanged, [](C *c, QVariantList v) {
		c->mValues.shortcuts = v;
		emit c->shortcutsChanged();
	});

	// Values the store reports without an argument are read on the SDK thread.
	link.relayToCore(
	    &S::conferenceLayoutChanged,
	    [](S *s) { return KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultConferenceLayout())); },
	    [](C *c, const QVariantMap &layout) {
		    // saved cannot be used here, because the signal carries no value and the reader above
		    // fetches it, so its steps are written out. A stale layout returns before the flag is
		    // raised or the copy is made, and leaves the mirror as it is.
		    if (c->isStaleEcho(&Values::conferenceLayout, layout)) return;
		    QScopedValueRollback<bool> fromStore(c->mApplyingReport, true);
		    const Values before = c->mValues;
		    // Goes through applyEcho because the layout also has an immediate request,
		    // lSetConferenceLayout, whose report comes back on this link.
		    c->applyEcho(QStringLiteral("conferenceLayout"), [&] { c->setConferenceLayout(layout); });
		    c->keepReported(before);
	    });
	link.relayToCore(
	    &S::mediaEncryptionChanged,
	    [](S *s) { return KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultMediaEncryption())); },
	    [](C *c, const QVariantMap &encryption) {
		    if (c->isStaleEcho(&Values::mediaEncryption, encryption)) return;
		    QScopedValueRollback<bool> fromStore(c->mApplyingReport, true);
		    const Values before = c->mValues;
		    // No applyEcho here: the media encryption is written by save or reload paths and has
		    // no immediate request among these links that would leave a mark.
		    c->setMediaEncryption(encryption);
		    c->keepReported(before);
	    });
	link.relayToCore(
	    &S::mediaEncryptionMandatoryChanged, [](S *s) { return s->getMediaEncryptionMandatory(); },
	    [](C *c, bool mandatory) {
		    // The same steps as for the encryption itself. The two settings have separate signals,
		    // so each is tested for staleness on its own value.
		    if (c->isStaleEcho(&Values::mediaEncryptionMandatory, mandatory)) return;
		    QScopedValueRollback<bool> fromStore(c->mApplyingReport, true);
		    const Values before = c->mValues;
		    c->setMediaEncryptionMandatory(mandatory);
		    c->keepReported(before);
	    });

	// Requests to the store.
	immediate(&C::lSetCaptureDevice, QStringLiteral("captureDevice"), &S::setCaptureDevice);
	immediate(&C::lSetPlaybackDevice, QStringLiteral("playbackDevice"), &S::setPlaybackDevice);
	immediate(&C::lSetCaptureGain, QStringLiteral("captureGain"), &S::setCaptureGain);
	immediate(&C::lSetPlaybackGain, QStringLiteral("playbackGain"), &S::setPlaybackGain);
	immediate(&C::lSetVideoDevice, QStringLiteral("videoDevice"), &S::setVideoDevice);
	// The map is turned into the SDK's enum on the SDK thread. Only "id" is read, any other entry
	// is ignored; a map without "id" gives 0, as an invalid QVariant converts to 0.
	immediate(&C::lSetConferenceLayout, QStringLiteral("conferenceLayout"), [](S *s, const QVariantMap &layout) {
		s->setDefaultConferenceLayout(KestrovaEnums::toSdk(ConferenceLayout(layout.value("id").toInt())));
	});
	// A plain relay that leaves no mark in mPendingEchoes. The new state comes back as dndChanged
	// and is applied by updateDnd like any other report.
	link.relayToModel(&C::lEnableDnd, &S::enableDnd);

	// Edited settings the store reports back, and the sent ones, both ways.
	// BEGIN generated links: scripts/dev/settings.py
	saved(&S::vfsEnabledChanged, &Values::vfsEnabled, [](C *c, bool v) { c->setVfsEnabled(v); });
	saved(&S::videoEnabledChanged, &Values::videoEnabled, [](C *c, bool v) { c->setVideoEnabled(v); });
	saved(&S::echoCancellationEnabledChanged, &Values::echoCancellationEnabled, [](C *c, bool v) { c->setEchoCancellationEnabled(v); });
	saved(&S::autoDownloadReceivedFilesChanged, &Values::autoDownloadReceivedFiles, [](C *c, bool v) { c->setAutoDownloadReceivedFiles(v); });
	saved(&S::displayNotificationContentChanged, &Values::displayNotificationContent, [](C *c, bool v) { c->setDisplayNotificationContent(v); });
	saved(&S::automaticallyRecordCallsEnabledChanged, &Values::automaticallyRecordCallsEnabled, [](C *c, bool v) { c->setAutomaticallyRecordCallsEnabled(v); });
	// Unlike the capture and playback devices, the ringer device has no immediate request here, so
	// its report goes to the setter without applyEcho.
	saved(&S::ringerDeviceChanged, &Values::ringerDevice, [](C *c, QVariantMap v) { c->setRingerDevice(v); });
	saved(&S::callForwardToAddressChanged, &Values::callForwardToAddress, [](C *c, QString v) { c->setCallForwardToAddress(v); });
	saved(&S::ipv6EnabledChanged, &Values::ipv6Enabled, [](C *c, bool v) { c->setIpv6Enabled(v); });
	saved(&S::hideFpsChanged, &Values::hideFps, [](C *c, bool v) { c->setHideFps(v); });
	saved(&S::createEndToEndEncryptedMeetingsAndGroupCallsChanged, &Values::createEndToEndEncryptedMeetingsAndGroupCalls, [](C *c, bool v) { c->setCreateEndToEndEncryptedMeetingsAndGroupCalls(v); });
	saved(&S::logsEnabledChanged, &Values::logsEnabled, [](C *c, bool v) { c->setLogsEnabled(v); });
	saved(&S::fullLogsEnabledChanged, &Values::fullLogsEnabled, [](C *c, bool v) { c->setFullLogsEnabled(v); });
	saved(&S::crashReporterEnabledChanged, &Values::crashReporterEnabled, [](C *c, bool v) { c->setCrashReporterEnabled(v); });
	// The store's name and the mirror's differ: ringtoneChanged fills ringtonePath. The member
	// pointer must name the field the setter changes, or the staleness check looks at the wrong
	// value.
	saved(&S::ringtoneChanged, &Values::ringtonePath, [](C *c, QString v) { c->setRingtonePath(v); });
	// From here on the views do not edit the mirror through a setter: they emit a signal that is
	// relayed to the store further down. The report is what updates the field, through updateSent,
	// and no staleness check is made.
	stored(&S::disableChatFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableChatFeature, &C::disableChatFeatureChanged, v); });
	stored(&S::disableMeetingsFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableMeetingsFeature, &C::disableMeetingsFeatureChanged, v); });
	stored(&S::disableBroadcastFeatureChanged, [](C *c, bool v) { c->updateSent(&Values::disableBroadcastFeature, &C::disableBroadcastFeatureChanged, v); });
	stored(&S::hideSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideSettings, &C::hideSettingsChanged, v); });
	stored(&S::hideAccountSettingsChanged, [](C *c, bool v) { c->updateSent(&Values::hideAccountSettings, &C::hideAccountSettingsChanged, v); });
	stored(&S::disableCallRecordingsChanged, [](C *c, bool v) { c->updateSent(&Values::disableCallRecordings, &C::disableCallRecordingsChanged, v); });
	stored(&S::assistantHideCreateAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideCreateAccount, &C::assistantHideCreateAccountChanged, v); });
	stored(&S::assistantDisableQrCodeChanged, [](C *c, bool v) { c->updateSent(&Values::assistantDisableQrCode, &C::assistantDisableQrCodeChanged, v); });
	stored(&S::assistantHideThirdPartyAccountChanged, [](C *c, bool v) { c->updateSent(&Values::assistantHideThirdPartyAccount, &C::assistantHideThirdPartyAccountChanged, v); });
	stored(&S::hideSipAddressesChanged, [](C *c, bool v) { c->updateSent(&Values::hideSipAddresses, &C::hideSipAddressesChanged, v); });
	stored(&S::darkModeAllowedChanged, [](C *c, bool v) { c->updateSent(&Values::darkModeAllowed, &C::darkModeAllowedChanged, v); });
	stored(&S::maxAccountChanged, [](C *c, int v) { c->updateSent(&Values::maxAccount, &C::maxAccountChanged, v); });
	stored(&S::assistantGoDirectlyToThirdPartySipAccountLoginChanged, [](C *c, bool v) { c->updateSent(&Values::assistantGoDirectlyToThirdPartySipAccountLogin, &C::assistantGoDirectlyToThirdPartySipAccountLoginChanged, v); });
	stored(&S::assistantThirdPartySipAccountDomainChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountDomain, &C::assistantThirdPartySipAccountDomainChanged, v); });
	stored(&S::assistantThirdPartySipAccountTransportChanged, [](C *c, QString v) { c->updateSent(&Values::assistantThirdPartySipAccountTransport, &C::assistantThirdPartySipAccountTransportChanged, v); });
	stored(&S::exitOnCloseChanged, [](C *c, bool v) { c->updateSent(&Values::exitOnClose, &C::exitOnCloseChanged, v); });
	stored(&S::syncLdapContactsChanged, [](C *c, bool v) { c->updateSent(&Values::syncLdapContacts, &C::syncLdapContactsChanged, v); });
	stored(&S::configLocaleChanged, [](C *c, QString v) { c->updateSent(&Values::configLocale, &C::configLocaleChanged, v); });
	// The reported folder goes into downloadFolderStored, the field that save writes back, while
	// the signal is named downloadFolderChanged.
	stored(&S::downloadFolderChanged, [](C *c, QString v) { c->updateSent(&Values::downloadFolderStored, &C::downloadFolderChanged, v); });
	// The call tone, command line and theme values are not written by writeIntoModel. They reach
	// the store only one at a time, through the relays below.
	stored(&S::callToneIndicationsEnabledChanged, [](C *c, bool v) { c->updateSent(&Values::callToneIndicationsEnabled, &C::callToneIndicationsEnabledChanged, v); });
	stored(&S::disableCommandLineChanged, [](C *c, bool v) { c->updateSent(&Values::disableCommandLine, &C::disableCommandLineChanged, v); });
	stored(&S::commandLineChanged, [](C *c, QString v) { c->updateSent(&Values::commandLine, &C::commandLineChanged, v); });
	stored(&S::themeMainColorChanged, [](C *c, QString v) { c->updateSent(&Values::themeMainColor, &C::themeMainColorChanged, v); });
	stored(&S::themeAboutPictureUrlChanged, [](C *c, QString v) { c->updateSent(&Values::themeAboutPictureUrl, &C::themeAboutPictureUrlChanged, v); });
	// These methods of SettingsCore are signals, so emitting one changes nothing in the mirror by
	// itself. For example, emit setMaxAccount(3) calls the store's setMaxAccount(3) on the SDK
	// thread, and mValues.maxAccount becomes 3 when maxAccountChanged(3) comes back to updateSent.
	// A setting of this kind needs both halves, the stored link above and the relay here.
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
	// END generated links
}
