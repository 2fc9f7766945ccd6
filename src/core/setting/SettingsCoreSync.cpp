// How the mirror and the store meet: links, actions, save, undo and reload.
#include <QCoreApplication>
#include <QDebug>

#include "SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

using KestrovaEnums::ConferenceLayout;
using KestrovaEnums::MediaEncryption;

// Carries the settings between the mirror, mValues, and the store, SettingsModel, and keeps
// mStored as the picture of what the store holds. A save copies the mirror, writes it on the SDK
// thread, reads the store back and finishes on the UI thread. Undo and reload run the other way:
// they read the store and pass the result through the mirror's setters. Work crosses threads as
// copies of Values, so neither side reads the other's data. setSelf has to run first, as it
// creates the connections and the links on which the rest depends.
void SettingsCore::updateStored(QString Values::*field, void (SettingsCore::*signal)(), const QString &value) {
	updateSent(field, signal, value);
}

// Actions: each hops to the store and returns.

void SettingsCore::startEchoCancellerCalibration() {
	// The store is looked up inside the posted work, when it runs on the SDK thread; if it is gone
	// by then, the action is dropped without a word. The connection itself is not tested, so
	// setSelf must have run.
	mSettingsModelConnection->postToModel([]() {
		if (auto store = SettingsModel::instance()) store->startEchoCancellerCalibration();
	});
}

void SettingsCore::accessCallSettings() {
	mSettingsModelConnection->postToModel([]() {
		if (auto store = SettingsModel::instance()) store->accessCallSettings();
	});
}

void SettingsCore::closeCallSettings() {
	mSettingsModelConnection->postToModel([]() {
		if (auto store = SettingsModel::instance()) store->closeCallSettings();
	});
}

void SettingsCore::updateMicVolume() {
	mSettingsModelConnection->postToModel([]() {
		// The returned value is not used.
		if (auto store = SettingsModel::instance()) store->getMicVolume(); // reported through micVolumeChanged
	});
}

void SettingsCore::cleanLogs() {
	mSettingsModelConnection->postToModel([]() {
		if (auto store = SettingsModel::instance()) store->cleanLogs();
	});
}

void SettingsCore::sendLogs() {
	// The call only starts the work. The end of the upload reaches the views as
	// logsUploadTerminated, through the link made in setSelf.
	mSettingsModelConnection->postToModel([]() {
		if (auto store = SettingsModel::instance()) store->sendLogs();
	});
}

// Save and undo.

void SettingsCore::save(bool heldEdits) {
	// mValues and mStored are read here without a lock, which holds only on the UI thread.
	Thread::checkMainThread(QStringLiteral("SettingsCore") + QLatin1String(Q_FUNC_INFO));
	// The SDK thread works on this copy, so an edit made after this line belongs to the next save
	// and cannot change this one halfway.
	const Values copy = mValues;
	// Worked out before the write is posted, since mStored may have moved on by the time the
	// answer comes. mWriteFailed counts as a change even when both sides are equal: the store may
	// hold the values while the file does not.
	const bool changed = heldEdits || mWriteFailed || !sameSaved(mValues, mStored);
	// What the save changes when it keeps the stored forwarding.
	Values withoutForward = mValues;
	// If the forwarding is the only edit, changed is true, but with the stored forwarding put back
	// the two sides are equal and changedWithoutForward is false. A refusal then reports that
	// nothing was saved. With a second edit, say hideFps, both are true.
	withoutForward.callForwardToAddress = mStored.callForwardToAddress;
	const bool changedWithoutForward = heldEdits || mWriteFailed || !sameSaved(withoutForward, mStored);
	// Emitted before the test for a store, so the views read the value again even when the save
	// stops there.
	emit autoStartChanged();
	// Its setter announces nothing: the views read the edit again when it is saved.
	emit callForwardToAddressChanged();
	if (!SettingsModel::instance() || !mSettingsModelConnection) return;
	// Added only once it is certain that the write will be posted; after the return above no
	// finishSave would follow for the entry. It has to be in place before the post, because the
	// store's reports can arrive while the save is still on its way.
	mSaving.append(copy);
	// Compared when the answer comes, to tell whether the views have edited anything in the
	// meantime.
	const quint64 editSerial = mEditSerial;
	// What the SDK thread hands back: whether the file was written, what the store holds
	// afterwards, and the verdict on the forwarding. It travels by value, so the UI thread needs
	// no call to the store.
	struct Outcome {
		bool written;
		Values stored;
		CallForwardCheck forward;
	};
	mSettingsModelConnection->postToModelAndBack(
	    [copy](SettingsModel *) {
		    Thread::checkSdkThread(QStringLiteral("SettingsCore::save"));
		    // Looked up again and tested below, since the store may have gone between the test on
		    // the UI thread and this point.
		    auto store = SettingsModel::instance();
		    // Whichever page saves it, a forwarding that would reach no one is not stored: the calls would
		    // silently not be forwarded. Checked here, where the SDK core answers without a wait.
		    Values toWrite = copy;
		    // Stays accepted when the forwarding is the one the store already holds: an unchanged
		    // value is not checked again, so it cannot hold up the save of other settings.
		    CallForwardCheck forward = CallForwardAccepted;
		    // Compared with the store itself and not with mStored, as the store is what this write
		    // replaces.
		    if (store && copy.callForwardToAddress != store->getCallForwardToAddress()) {
			    forward = forwardCheck(copy.callForwardToAddress);
			    // Only the forwarding is swapped for the stored one; the other edits in the copy
			    // are still written.
			    if (forward != CallForwardAccepted) toWrite.callForwardToAddress = store->getCallForwardToAddress();
		    }
		    // Must come before writeConfiguration, or the file would be written with the values
		    // from before the save.
		    writeIntoModel(toWrite, store);
		    // Saved means written to the file, not only handed to the store.
		    const bool written = store && store->writeConfiguration();
		    // Read back after the write, because a setter may keep something other than what it
		    // was given. Without a store, written is false and the values meant for writing are
		    // returned as they are.
		    return Outcome{written, store ? readValues(store, toWrite) : toWrite, forward};
	    },
	    [copy, changed, changedWithoutForward, editSerial](SettingsCore *core, const Outcome &result) {
		    // The order below matters: the refused edit is put back first, so that finishSave
		    // works on the mirror as the user left it, and the refusal is announced last.
		    const bool refused = result.forward != CallForwardAccepted;
		    // The store's report of the forwarding it kept took the edit away: the edit stays, to mend or undo,
		    // unless the views edited since.
		    if (refused && core->mEditSerial == editSerial)
			    core->mValues.callForwardToAddress = copy.callForwardToAddress;
		    // A refused forwarding was not stored, so it must not count as a saved change; the
		    // flag worked out without it is used instead.
		    core->finishSave(result.written, refused ? changedWithoutForward : changed, result.stored);
		    if (refused) core->reportForwardRefusal(result.forward);
	    });
}

// Turns the store's refusal into the value used by the views. The address itself is dropped, only
// the refusal matters. Whatever is not one of the two tested refusals ends as accepted, so a new
// kind of refusal needs its own line here. save calls this directly as it is already on the SDK
// thread; the views go through checkCallForward.
SettingsCore::CallForwardCheck SettingsCore::forwardCheck(const QString &setting) {
	SettingsModel::CallForwardRefusal refusal;
	SettingsModel::callForwardAddress(setting, &refusal);
	if (refusal == SettingsModel::CallForwardRefusal::NotAnAddress) return CallForwardNotAnAddress;
	if (refusal == SettingsModel::CallForwardRefusal::NoVoicemail) return CallForwardNoVoicemail;
	return CallForwardAccepted;
}

SettingsCore::CallForwardCheck SettingsCore::checkCallForward(const QString &setting) const {
	// This blocks the caller until the SDK thread answers or the wait runs out, so it is kept to
	// the UI thread; forwardCheck is there for code already on the SDK thread.
	Thread::checkMainThread(QStringLiteral("SettingsCore") + QLatin1String(Q_FUNC_INFO));
	// Shared: a work that was not waited for still runs later.
	auto answer = std::make_shared<CallForwardCheck>(CallForwardUnchecked);
	// Both captures are copies, because the work may run after this method has returned: a
	// reference to setting would dangle by then.
	const bool answered = Utils::runOnSdkThreadAndWait([setting, answer]() { *answer = forwardCheck(setting); });
	// Not answered in time (logged by the wait): not taken for accepted; the save checks it again on the SDK thread.
	return answered ? *answer : CallForwardUnchecked;
}

// Skips the wait when the forwarding equals the stored one, so an untouched field costs nothing
// and is accepted, as in save.
SettingsCore::CallForwardCheck SettingsCore::checkCallForwardEdit() const {
	if (mValues.callForwardToAddress == mStored.callForwardToAddress) return CallForwardAccepted;
	return checkCallForward(mValues.callForwardToAddress);
}

// Called on the UI thread at the end of a save, with a refusal and never with CallForwardAccepted.
// The popup tells the user, the signal lets an open page react.
void SettingsCore::reportForwardRefusal(CallForwardCheck check) {
	qInfo().noquote() << log().arg(QStringLiteral("The call forwarding was not saved: it would forward nothing"));
	showCallForwardRefusal(check);
	emit callForwardRefused(check);
}

// Only CallForwardNoVoicemail has its own text. Any other value, CallForwardUnchecked included,
// shows the text for an invalid address, so a caller has to rule out an accepted forwarding first.
void SettingsCore::showCallForwardRefusal(CallForwardCheck check) const {
	const QString text =
	    check == CallForwardNoVoicemail
	        ? QCoreApplication::translate("CallForwardSettingsLayout", "settings_call_forward_no_voicemail")
	        : QCoreApplication::translate("CallForwardSettingsLayout", "settings_call_forward_address_invalid");
	Utils::showInformationPopup(QString(), text, false);
}

// Hands each saved field to the store's setters; nothing reaches the file until writeConfiguration
// is called. A field added to the saved settings needs a line here and in readValues, or it is
// lost when the store is read back.
void SettingsCore::writeIntoModel(const Values &v, const std::shared_ptr<SettingsModel> &s) {
	Thread::checkSdkThread(QStringLiteral("SettingsCore") + QLatin1String(Q_FUNC_INFO));
	// Without a store nothing is written; save then reports the write as failed, since its own
	// test of the store yields false.
	if (!s) return;
	// BEGIN generated saves: scripts/dev/settings.py
	s->setVfsEnabled(v.vfsEnabled);
	s->setVideoEnabled(v.videoEnabled);
	s->setEchoCancellationEnabled(v.echoCancellationEnabled);
	s->setAutomaticallyRecordCallsEnabled(v.automaticallyRecordCallsEnabled);
	s->setAutoDownloadReceivedFiles(v.autoDownloadReceivedFiles);
	s->setDisplayNotificationContent(v.displayNotificationContent);
	s->setRingerDevice(v.ringerDevice);
	// These devices, like the gains, the video device and the layout, also have immediate requests
	// in linkStore, so the store may already hold the value when a save writes it.
	s->setCaptureDevice(v.captureDevice);
	s->setPlaybackDevice(v.playbackDevice);
	s->setRingtone(v.ringtonePath);
	// The map is made for the views; only its "id" goes to the store, turned first into the
	// application's enum and then into the SDK's. A missing "id" reads as 0.
	s->setDefaultConferenceLayout(KestrovaEnums::toSdk(ConferenceLayout(v.conferenceLayout.value("id").toInt())));
	s->setDefaultMediaEncryption(KestrovaEnums::toSdk(MediaEncryption(v.mediaEncryption.value("id").toInt())));
	s->setMediaEncryptionMandatory(v.mediaEncryptionMandatory);
	s->setCreateEndToEndEncryptedMeetingsAndGroupCalls(v.createEndToEndEncryptedMeetingsAndGroupCalls);
	s->setCaptureGain(v.captureGain);
	s->setPlaybackGain(v.playbackGain);
	s->setVideoDevice(v.videoDevice);
	s->setLogsEnabled(v.logsEnabled);
	s->setFullLogsEnabled(v.fullLogsEnabled);
	// Crash reports keep their own switch: debug logs never turn them on.
	s->setCrashReporterEnabled(v.crashReporterEnabled);
	// The settings that the views send through relays are written from the mirror as well, so a
	// save covers them along with the edited ones.
	s->setDisableChatFeature(v.disableChatFeature);
	s->setDisableMeetingsFeature(v.disableMeetingsFeature);
	s->setDisableBroadcastFeature(v.disableBroadcastFeature);
	s->setHideSettings(v.hideSettings);
	s->setHideAccountSettings(v.hideAccountSettings);
	s->setHideFps(v.hideFps);
	s->setDisableCallRecordings(v.disableCallRecordings);
	s->setAssistantHideCreateAccount(v.assistantHideCreateAccount);
	s->setAssistantDisableQrCode(v.assistantDisableQrCode);
	s->setAssistantHideThirdPartyAccount(v.assistantHideThirdPartyAccount);
	s->setHideSipAddresses(v.hideSipAddresses);
	s->setDarkModeAllowed(v.darkModeAllowed);
	s->setMaxAccount(v.maxAccount);
	s->setAssistantGoDirectlyToThirdPartySipAccountLogin(v.assistantGoDirectlyToThirdPartySipAccountLogin);
	s->setAssistantThirdPartySipAccountDomain(v.assistantThirdPartySipAccountDomain);
	s->setAssistantThirdPartySipAccountTransport(v.assistantThirdPartySipAccountTransport);
	s->setExitOnClose(v.exitOnClose);
	s->setSyncLdapContacts(v.syncLdapContacts);
	s->setIpv6Enabled(v.ipv6Enabled);
	s->setAutoStart(v.autoStart);
	s->setConfigLocale(v.configLocale);
	s->setDownloadFolder(v.downloadFolderStored);
	// Not checked here: save has already replaced a refused forwarding with the stored one, and
	// another caller would have to do the same.
	s->setCallForwardToAddress(v.callForwardToAddress);
	// END generated saves
}

// Nothing is changed until the store has been read on the SDK thread. Without a store or a
// connection the edits stay as they are.
void SettingsCore::undo() {
	if (!SettingsModel::instance() || !mSettingsModelConnection) return;
	// Serves as the base for the fields that undo leaves alone, and as the result if the store has
	// gone by the time the work runs.
	const Values copy = mValues;
	mSettingsModelConnection->postToModelAndBack(
	    [copy](SettingsModel *) { return writeFromModel(copy, SettingsModel::instance()); },
	    [](SettingsCore *core, const Values &stored) {
		    // Set before reset, so the setters that compare an edit with the stored value see the
		    // fresh one; updateIsSaved comes last, when both sides are in place.
		    core->mStored = stored;
		    core->reset(stored);
		    core->updateIsSaved();
	    });
}

// Despite its name it writes nothing to the store: it reads the store over base and returns the
// result. With no store it returns base unchanged.
SettingsCore::Values SettingsCore::writeFromModel(const Values &base, const std::shared_ptr<SettingsModel> &model) {
	Thread::checkSdkThread(QStringLiteral("SettingsCore") + QLatin1String(Q_FUNC_INFO));
	if (!model) return base;
	Values v = readValues(model, base);
	// What undo leaves as the views have it.
	// BEGIN generated kept on undo: scripts/dev/settings.py
	v.shortcutCount = base.shortcutCount;
	// The fields kept from base are also absent from reset, so for them undo neither changes the
	// mirror nor sends anything.
	v.shortcuts = base.shortcuts;
	v.callToneIndicationsEnabled = base.callToneIndicationsEnabled;
	v.disableCommandLine = base.disableCommandLine;
	v.commandLine = base.commandLine;
	v.themeMainColor = base.themeMainColor;
	v.themeAboutPictureUrl = base.themeAboutPictureUrl;
	// END generated kept on undo
	return v;
}

// Brings the mirror to the given values in three ways. A setter changes a field as an edit would,
// an update method takes in what only the store provides, and an emitted signal goes to the store,
// after which the mirror follows from the report. Assigning mValues as a whole would skip the
// announcements to the views.
void SettingsCore::reset(const Values &o) {
	// BEGIN generated resets: scripts/dev/settings.py
	setVfsEnabled(o.vfsEnabled);
	setVideoEnabled(o.videoEnabled);
	setEchoCancellationEnabled(o.echoCancellationEnabled);
	setAutomaticallyRecordCallsEnabled(o.automaticallyRecordCallsEnabled);
	setAutoDownloadReceivedFiles(o.autoDownloadReceivedFiles);
	setDisplayNotificationContent(o.displayNotificationContent);
	// The device lists are put in before the devices chosen from them, further down.
	updateDeviceList(&Values::captureDevices, &SettingsCore::captureDevicesChanged, o.captureDevices);
	updateDeviceList(&Values::playbackDevices, &SettingsCore::playbackDevicesChanged, o.playbackDevices);
	updateDeviceList(&Values::ringerDevices, &SettingsCore::ringerDevicesChanged, o.ringerDevices);
	setCaptureDevice(o.captureDevice);
	setPlaybackDevice(o.playbackDevice);
	// Undo brings the ringer device and the ringtone back too.
	setRingerDevice(o.ringerDevice);
	setRingtonePath(o.ringtonePath);
	// Despite its name, updateDeviceList serves other lists too, here the layouts and the
	// encryptions.
	updateDeviceList(&Values::conferenceLayouts, &SettingsCore::conferenceLayoutsChanged, o.conferenceLayouts);
	setConferenceLayout(o.conferenceLayout);
	updateDeviceList(&Values::mediaEncryptions, &SettingsCore::mediaEncryptionsChanged, o.mediaEncryptions);
	setMediaEncryption(o.mediaEncryption);
	setMediaEncryptionMandatory(o.mediaEncryptionMandatory);
	setCreateEndToEndEncryptedMeetingsAndGroupCalls(o.createEndToEndEncryptedMeetingsAndGroupCalls);
	setCaptureGain(o.captureGain);
	setPlaybackGain(o.playbackGain);
	setVideoDevice(o.videoDevice);
	updateVideoDevices(o.videoDevices);
	setLogsEnabled(o.logsEnabled);
	setFullLogsEnabled(o.fullLogsEnabled);
	setCrashReporterEnabled(o.crashReporterEnabled);
	updateLogsFolder(o.logsFolder);
	updateDnd(o.dnd);
	// An emit here only sends the value on; the field in mValues is left to the report that comes
	// back.
	emit setDisableChatFeature(o.disableChatFeature);
	emit setDisableMeetingsFeature(o.disableMeetingsFeature);
	emit setDisableBroadcastFeature(o.disableBroadcastFeature);
	emit setHideSettings(o.hideSettings);
	emit setHideAccountSettings(o.hideAccountSettings);
	setHideFps(o.hideFps);
	emit setDisableCallRecordings(o.disableCallRecordings);
	emit setAssistantHideCreateAccount(o.assistantHideCreateAccount);
	emit setAssistantDisableQrCode(o.assistantDisableQrCode);
	emit setAssistantHideThirdPartyAccount(o.assistantHideThirdPartyAccount);
	emit setHideSipAddresses(o.hideSipAddresses);
	emit setDarkModeAllowed(o.darkModeAllowed);
	emit setMaxAccount(o.maxAccount);
	emit setAssistantGoDirectlyToThirdPartySipAccountLogin(o.assistantGoDirectlyToThirdPartySipAccountLogin);
	emit setAssistantThirdPartySipAccountDomain(o.assistantThirdPartySipAccountDomain);
	emit setAssistantThirdPartySipAccountTransport(o.assistantThirdPartySipAccountTransport);
	emit setExitOnClose(o.exitOnClose);
	emit setSyncLdapContacts(o.syncLdapContacts);
	updateCardDAVMinChar(o.cardDAVMinCharForResearch);
	setIpv6Enabled(o.ipv6Enabled);
	setAutoStart(o.autoStart);
	emit setConfigLocale(o.configLocale);
	// The value from downloadFolderStored is sent, the same field that save writes and the report
	// fills.
	emit setDownloadFolder(o.downloadFolderStored);
	setCallForwardToAddress(o.callForwardToAddress);
	updateReadOnlyProperties(o.readOnlyProperties);
	// END generated resets
}

void SettingsCore::reloadFromModel() {
	// The store and the SDK core are read directly below, which is allowed only on the SDK thread.
	Thread::checkSdkThread(QStringLiteral("SettingsCore"));
	auto store = SettingsModel::instance();
	if (!store || !mSettingsModelConnection) return;
	auto core = CoreModel::sdkCore();
	// Read here and carried along as a bool, since the UI thread must not ask the SDK core for its
	// account.
	const bool hasAccount = core && core->getDefaultAccount();
	// The reloaded forwarding is the one calls follow, or is refused as a save refuses it.
	store->reloadCallForwarding();
	// Read after reloadCallForwarding, which may change it. It is kept apart from
	// r.callForwardToAddress, because the setting and what calls follow can differ when a
	// forwarding is refused.
	const QString inForce = store->getCallForwardInForce();
	// The base is an empty Values and not the mirror: a reload takes nothing over from the views,
	// unlike undo.
	const Values r = readValues(store, Values());
	mSettingsModelConnection->postToCore([r, hasAccount, inForce](SettingsCore *core) {
		// The same order as in undo: the stored picture, then the mirror, then the saved state.
		// The forwarding in force is told last, once the setting itself is in place.
		core->mStored = r;
		core->applyReloaded(r, hasAccount);
		core->updateIsSaved();
		core->updateStoredCallForward(inForce);
	});
}

// Works like reset, with setters, updates and emitted signals, but covers more: what undo leaves
// alone, such as the command line and the theme, is reloaded too.
void SettingsCore::applyReloaded(const Values &r, bool hasAccount) {
	// BEGIN generated reloads: scripts/dev/settings.py
	setVfsEnabled(r.vfsEnabled);
	setVideoEnabled(r.videoEnabled);
	setEchoCancellationEnabled(r.echoCancellationEnabled);
	setAutoDownloadReceivedFiles(r.autoDownloadReceivedFiles);
	setDisplayNotificationContent(r.displayNotificationContent);
	setAutomaticallyRecordCallsEnabled(r.automaticallyRecordCallsEnabled);
	setRingtonePath(r.ringtonePath);
	setIpv6Enabled(r.ipv6Enabled);
	setAutoStart(r.autoStart);
	setHideFps(r.hideFps);
	updateDeviceList(&Values::captureDevices, &SettingsCore::captureDevicesChanged, r.captureDevices);
	updateDeviceList(&Values::playbackDevices, &SettingsCore::playbackDevicesChanged, r.playbackDevices);
	updateDeviceList(&Values::ringerDevices, &SettingsCore::ringerDevicesChanged, r.ringerDevices);
	setCaptureDevice(r.captureDevice);
	setPlaybackDevice(r.playbackDevice);
	setRingerDevice(r.ringerDevice);
	setConferenceLayout(r.conferenceLayout);
	setMediaEncryption(r.mediaEncryption);
	setMediaEncryptionMandatory(r.mediaEncryptionMandatory);
	setCreateEndToEndEncryptedMeetingsAndGroupCalls(r.createEndToEndEncryptedMeetingsAndGroupCalls);
	setCaptureGain(r.captureGain);
	setPlaybackGain(r.playbackGain);
	setVideoDevice(r.videoDevice);
	updateVideoDevices(r.videoDevices);
	setLogsEnabled(r.logsEnabled);
	setFullLogsEnabled(r.fullLogsEnabled);
	setCrashReporterEnabled(r.crashReporterEnabled);
	updateLogsFolder(r.logsFolder);
	// Assigned directly, so no signal is emitted from here; the same goes for the domain, the
	// fonts and the update flag below.
	mValues.logsEmail = r.logsEmail;
	updateDnd(r.dnd);
	mValues.defaultDomain = r.defaultDomain;
	// Without a default account the field is left as it was; the link to defaultAccountChanged in
	// setSelf sets it when an account comes.
	if (hasAccount) setShowAccountDevices(r.showAccountDevices);
	mValues.emojiFont = r.emojiFont;
	mValues.textMessageFont = r.textMessageFont;
	mValues.checkForUpdateAvailable = r.checkForUpdateAvailable;
	emit setDisableChatFeature(r.disableChatFeature);
	emit setDisableMeetingsFeature(r.disableMeetingsFeature);
	emit setDisableBroadcastFeature(r.disableBroadcastFeature);
	emit setHideSettings(r.hideSettings);
	emit setHideAccountSettings(r.hideAccountSettings);
	emit setDisableCallRecordings(r.disableCallRecordings);
	emit setAssistantHideCreateAccount(r.assistantHideCreateAccount);
	emit setAssistantDisableQrCode(r.assistantDisableQrCode);
	emit setAssistantHideThirdPartyAccount(r.assistantHideThirdPartyAccount);
	emit setHideSipAddresses(r.hideSipAddresses);
	emit setDarkModeAllowed(r.darkModeAllowed);
	emit setMaxAccount(r.maxAccount);
	emit setAssistantGoDirectlyToThirdPartySipAccountLogin(r.assistantGoDirectlyToThirdPartySipAccountLogin);
	emit setAssistantThirdPartySipAccountDomain(r.assistantThirdPartySipAccountDomain);
	emit setAssistantThirdPartySipAccountTransport(r.assistantThirdPartySipAccountTransport);
	emit setExitOnClose(r.exitOnClose);
	emit setSyncLdapContacts(r.syncLdapContacts);
	emit setConfigLocale(r.configLocale);
	emit setDownloadFolder(r.downloadFolderStored);
	// Sent to the store like the settings above, though writeIntoModel does not cover it.
	emit setCallToneIndicationsEnabled(r.callToneIndicationsEnabled);
	emit setCommandLine(r.commandLine);
	emit setDisableCommandLine(r.disableCommandLine);
	setCallForwardToAddress(r.callForwardToAddress);
	emit setThemeMainColor(r.themeMainColor);
	emit setThemeAboutPictureUrl(r.themeAboutPictureUrl);
	updateReadOnlyProperties(r.readOnlyProperties);
	// END generated reloads
}

// Links.

void SettingsCore::setSelf(QSharedPointer<SettingsCore> me) {
	// The instances of both models are taken below, on the thread they belong to.
	Thread::checkSdkThread(QStringLiteral("SettingsCore"));
	auto store = SettingsModel::instance();
	// Has to come before linkStore, which dereferences the connection at once.
	mSettingsModelConnection = SafeConnection<SettingsCore, SettingsModel>::create(me, store);
	linkStore();

	mCoreModelConnection = SafeConnection<SettingsCore, CoreModel>::create(me, CoreModel::instance());
	using Upload = kestrova::Core::LogCollectionUploadState;
	// The domain is taken from the account and turned into a QString on the SDK thread, so no SDK
	// object crosses over; a null account gives an empty one. The comparison waits for the UI
	// thread, because defaultDomain belongs to the mirror.
	mCoreModelConnection->relayToCore(
	    &CoreModel::defaultAccountChanged,
	    [](CoreModel *, const auto &, const std::shared_ptr<kestrova::Account> &account) {
		    return account ? Utils::fromSdkString(account->getParams()->getDomain()) : QString();
	    },
	    [](SettingsCore *c, const QString &domain) { c->setShowAccountDevices(domain == c->mValues.defaultDomain); });
	mCoreModelConnection->relayToCore(&CoreModel::logCollectionUploadStateChanged,
	                                  [](SettingsCore *c, const auto &, Upload state, const std::string &info) {
		                                  // Progress is not an end. Whatever other state comes is
		                                  // announced as the end of the upload, with true for
		                                  // Delivered and false for the rest.
		                                  if (state == Upload::InProgress) return;
		                                  emit c->logsUploadTerminated(state == Upload::Delivered,
		                                                               Utils::fromSdkString(info));
	                                  });
}
