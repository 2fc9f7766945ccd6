// The account core's writes, the model's reports, and the save-and-undo cycle of the connection settings.
#include <QDebug>
#include <QMetaEnum>
#include <QSignalBlocker>

#include "AccountCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

// The field is stored before the signal, so a slot reading the getter sees the new value. Changing
// expire from 3600 to 600 emits expireChanged and then isSavedChanged; a further change to 300
// emits expireChanged alone. Typing the stored value back does not make the core saved again, as
// nothing here compares with the model.
template <class T>
void AccountCore::editSetting(T &field, const T &value, void (AccountCore::*changed)()) {
	// An equal value stops here, which also keeps two-way bindings in a view from going round and
	// from marking the core unsaved.
	if (field == value) return;
	field = value;
	emit(this->*changed)();
	setIsSaved(false);
}

// Serves the model's reports and the plain setters. It fits signals without arguments; the
// counters and the default-account flag send their value along and are written out by hand.
template <class T>
void AccountCore::applyReported(T &field, const T &value, void (AccountCore::*changed)()) {
	if (field == value) return;
	field = value;
	emit(this->*changed)();
}

// Requests -----------------------------------------------------------------------------------------------------

void AccountCore::setPictureUri(QString uri) {
	// Nothing is stored here: the picture changes when onPictureUriChanged() brings the model's
	// answer. The setters below work the same way up to setPresence().
	emit lSetPictureUri(uri);
}

void AccountCore::setDisplayName(QString name) {
	emit lSetDisplayName(name);
}

void AccountCore::setDialPlan(QVariantMap dialPlan) {
	emit lSetDialPlan(dialPlan);
}

// A view's switch bound to registerEnabled gets its new value from the model's report, not from
// this call.
void AccountCore::setRegisterEnabled(bool enabled) {
	emit lSetRegisterEnabled(enabled);
}

void AccountCore::setNotificationsAllowed(bool value) {
	emit lSetNotificationsAllowed(value);
}

// The two flags say that the user chose this presence and that it is no return to the automatic
// one.
void AccountCore::setPresence(KestrovaEnums::Presence presence) {
	emit lSetPresence(presence, true, false);
}

void AccountCore::setPresenceNote(QString note) {
	// An unchanged note sends nothing, so leaving the text field untouched does not repeat the
	// presence.
	if (mPresenceNote == note) return;
	mPresenceNote = note;
	// The presence itself stays as it is; sending it again tells the model that something changed.
	// The second argument is true just when an explicit presence is set, so a note written under
	// automatic presence does not pass for a presence chosen by the user.
	emit lSetPresence(mPresence, mExplicitPresence != KestrovaEnums::Presence::Undefined, false);
}

void AccountCore::resetToAutomaticPresence() {
	// Not marked as the user's choice, but marked as a reset. mPresence is left for the model's
	// report to change.
	emit lResetToAutomaticPresence(false, true);
}

// Compares whole entries and returns the first equal one. The position counts the blank entry, so
// it is one more than the index onDialPlanIndexChanged() takes: entry 5 here is index 4 there.
int AccountCore::getDialPlanIndex(const QVariantMap &dialPlan) const {
	for (int i = 0; i < mDialPlans.size(); ++i)
		if (mDialPlans[i].toMap() == dialPlan) return i;
	return -1;
}

// Plain values -------------------------------------------------------------------------------------------------

void AccountCore::setDevices(QVariantList devices) {
	applyReported(mDevices, devices, &AccountCore::devicesChanged);
}

void AccountCore::setExplicitPresence(KestrovaEnums::Presence presence) {
	// The explicit presence has no signal of its own, so views reading presence are refreshed too.
	applyReported(mExplicitPresence, presence, &AccountCore::presenceChanged);
}

void AccountCore::setVoicemailCount(int count) {
	applyReported(mVoicemailCount, count, &AccountCore::voicemailCountChanged);
}

void AccountCore::setShowMwi(bool show) {
	applyReported(mShowMwi, show, &AccountCore::showMwiChanged);
}

void AccountCore::setIsSaved(bool saved) {
	// Repeated edits call this with false again and again; just the first one reaches the views.
	applyReported(mIsSaved, saved, &AccountCore::isSavedChanged);
}

void AccountCore::setUnreadNotifications(int count) {
	// Written out because the signal carries the count. The total is not recomputed when one of
	// the separate counters below changes.
	if (mUnreadNotifications == count) return;
	mUnreadNotifications = count;
	emit unreadNotificationsChanged(count);
}

void AccountCore::setUnreadCallNotifications(int count) {
	if (mUnreadCallNotifications == count) return;
	mUnreadCallNotifications = count;
	emit unreadCallNotificationsChanged(count);
}

void AccountCore::setUnreadMessageNotifications(int count) {
	if (mUnreadMessageNotifications == count) return;
	mUnreadMessageNotifications = count;
	emit unreadMessageNotificationsChanged(count);
}

// Connection settings, local until save -----------------------------------------------------------------------

void AccountCore::setMwiServerAddress(QString value) {
	// From here to the voicemail address, a setter changes mConnection alone; the account learns
	// of it in save().
	editSetting(mConnection.mwiServerAddress, value, &AccountCore::mwiServerAddressChanged);
}
void AccountCore::setTransport(QString value) {
	editSetting(mConnection.transport, value, &AccountCore::transportChanged);
}
void AccountCore::setRegistrarUri(QString value) {
	// Editing this text leaves the transport field as it is, even when the text names another
	// transport.
	editSetting(mConnection.registrarUri, value, &AccountCore::registrarUriChanged);
}
void AccountCore::setOutboundProxyUri(QString value) {
	editSetting(mConnection.outboundProxyUri, value, &AccountCore::outboundProxyUriChanged);
}
void AccountCore::setStunServer(QString value) {
	editSetting(mConnection.stunServer, value, &AccountCore::stunServerChanged);
}
void AccountCore::setIceEnabled(bool value) {
	editSetting(mConnection.iceEnabled, value, &AccountCore::iceEnabledChanged);
}
void AccountCore::setAvpfEnabled(bool value) {
	editSetting(mConnection.avpfEnabled, value, &AccountCore::avpfEnabledChanged);
}
void AccountCore::setBundleModeEnabled(bool value) {
	editSetting(mConnection.bundleModeEnabled, value, &AccountCore::bundleModeEnabledChanged);
}
void AccountCore::setExpire(int value) {
	// There is no range check here: a number the account refuses makes the save fail, and the edit
	// is kept.
	editSetting(mConnection.expire, value, &AccountCore::expireChanged);
}
void AccountCore::setConferenceFactoryAddress(QString value) {
	editSetting(mConnection.conferenceFactoryAddress, value, &AccountCore::conferenceFactoryAddressChanged);
}
void AccountCore::setAudioVideoConferenceFactoryAddress(QString value) {
	// The meetings feature does not follow an edit; it follows the model's report in
	// onAudioVideoConferenceFactoryAddressChanged().
	editSetting(mConnection.audioVideoConferenceFactoryAddress, value, &AccountCore::audioVideoConferenceFactoryAddressChanged);
}
void AccountCore::setKepaServerUrl(QString value) {
	editSetting(mConnection.kepaServerUrl, value, &AccountCore::kepaServerUrlChanged);
}
void AccountCore::setVoicemailAddress(QString value) {
	editSetting(mConnection.voicemailAddress, value, &AccountCore::voicemailAddressChanged);
}

// What the model reports ---------------------------------------------------------------------------------------

void AccountCore::onPictureUriChanged(QString uri) {
	// The answer to setPictureUri(), and also the path of a change that did not start in this
	// core.
	applyReported(mPictureUri, uri, &AccountCore::pictureUriChanged);
}
void AccountCore::onDisplayNameChanged(QString name) {
	applyReported(mDisplayName, name, &AccountCore::displayNameChanged);
}
void AccountCore::onDialPlanChanged(QVariantMap dialPlan) {
	applyReported(mDialPlan, dialPlan, &AccountCore::dialPlanChanged);
}
// Translates the model's index into an entry of mDialPlans, whose first entry is the blank one.
// With 3 SDK plans the list has 4 entries: -1 gives entry 0 (none), 2 gives entry 3, and 3 is
// refused because 3 + 1 reaches the size.
void AccountCore::onDialPlanIndexChanged(int index) {
	if (index < -1 || index + 1 >= mDialPlans.size()) {
		qWarning().noquote() << log().arg(QStringLiteral("No dial plan at index %1").arg(index));
		// The plan shown before stays.
		return;
	}
	onDialPlanChanged(mDialPlans[index + 1].toMap());
}
void AccountCore::onRegisterEnabledChanged(bool enabled) {
	applyReported(mRegisterEnabled, enabled, &AccountCore::registerEnabledChanged);
}
void AccountCore::onNotificationsAllowedChanged(bool value) {
	applyReported(mNotificationsAllowed, value, &AccountCore::notificationsAllowedChanged);
}
void AccountCore::onDefaultAccountChanged(bool isDefault) {
	// Written out because the signal carries the new value. The meetings feature is not touched
	// here, just when a conference address is reported.
	if (mIsDefaultAccount == isDefault) return;
	mIsDefaultAccount = isDefault;
	emit defaultAccountChanged(isDefault);
}
void AccountCore::onMwiServerAddressChanged(QString value) {
	// These reports and reset() share the same methods. They overwrite an edit of the same field
	// and leave isSaved alone, which is why a failed save puts its own settings back.
	applyReported(mConnection.mwiServerAddress, value, &AccountCore::mwiServerAddressChanged);
}
void AccountCore::onTransportChanged(QString value) {
	applyReported(mConnection.transport, value, &AccountCore::transportChanged);
}
void AccountCore::onRegistrarUriChanged(QString value) {
	applyReported(mConnection.registrarUri, value, &AccountCore::registrarUriChanged);
}
void AccountCore::onOutboundProxyUriChanged(QString value) {
	applyReported(mConnection.outboundProxyUri, value, &AccountCore::outboundProxyUriChanged);
}
void AccountCore::onStunServerChanged(QString value) {
	applyReported(mConnection.stunServer, value, &AccountCore::stunServerChanged);
}
void AccountCore::onIceEnabledChanged(bool value) {
	applyReported(mConnection.iceEnabled, value, &AccountCore::iceEnabledChanged);
}
void AccountCore::onAvpfEnabledChanged(bool value) {
	applyReported(mConnection.avpfEnabled, value, &AccountCore::avpfEnabledChanged);
}
void AccountCore::onBundleModeEnabledChanged(bool value) {
	applyReported(mConnection.bundleModeEnabled, value, &AccountCore::bundleModeEnabledChanged);
}
void AccountCore::onExpireChanged(int value) {
	applyReported(mConnection.expire, value, &AccountCore::expireChanged);
}
void AccountCore::onConferenceFactoryAddressChanged(QString value) {
	applyReported(mConnection.conferenceFactoryAddress, value, &AccountCore::conferenceFactoryAddressChanged);
}
void AccountCore::onAudioVideoConferenceFactoryAddressChanged(QString value) {
	// The meetings check that follows runs even when the address is unchanged, since it stands
	// outside applyReported(); each reset() of the default account thus applies it again.
	applyReported(mConnection.audioVideoConferenceFactoryAddress, value, &AccountCore::audioVideoConferenceFactoryAddressChanged);
	// Meetings need a conference server: the default account's decides whether the feature is offered.
	if (mIsDefaultAccount) updateMeetingsFeature(value);
}
void AccountCore::onKepaServerUrlChanged(QString value) {
	applyReported(mConnection.kepaServerUrl, value, &AccountCore::kepaServerUrlChanged);
}
void AccountCore::onVoicemailAddressChanged(QString value) {
	applyReported(mConnection.voicemailAddress, value, &AccountCore::voicemailAddressChanged);
}

// Changes the application's settings and no field of the core, hence const.
void AccountCore::updateMeetingsFeature(const QString &audioVideoConferenceFactoryAddress) const {
	auto settings = SettingsModel::instance();
	if (!settings) return;
	// An empty address disables the feature, and other text enables it.
	const bool disable = audioVideoConferenceFactoryAddress.isEmpty();
	// The setting is written on the SDK thread: directly when already there, otherwise posted.
	if (Thread::isSdkThread()) {
		settings->setDisableMeetingsFeature(disable);
		return;
	}
	// The captured pointer keeps the settings object alive until the posted call has run.
	Thread::postToSdk(settings.get(), [settings, disable]() { settings->setDisableMeetingsFeature(disable); });
}

void AccountCore::onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &,
                                             kestrova::RegistrationState state,
                                             const std::string &message) {
	// Stored before the signal, because the texts, colour and icon the views then read are
	// computed from it.
	mRegistrationState = KestrovaEnums::fromSdk(state);
	const QMetaEnum names = QMetaEnum::fromType<KestrovaEnums::RegistrationState>();
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << names.valueToKey(int(mRegistrationState));
	// Emitted without comparing states: a second failure in a row can come with another reason.
	emit registrationStateChanged(Utils::fromSdkString(message));
}

// Save and undo ------------------------------------------------------------------------------------------------

void AccountCore::removeAccount() {
	if (!mAccountModel || !mModelConnection) return;
	// The queued call holds the model weakly, so it neither prolongs the model's life nor uses one
	// that is gone.
	mModelConnection->postToModel([model = std::weak_ptr<AccountModel>(mAccountModel)]() {
		if (auto held = model.lock()) held->removeAccount();
	});
}

// Works in two steps: the settings are written on the SDK thread, then the result is handled on
// the UI thread. Nothing has been written yet when this returns.
void AccountCore::save() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mAccountModel || !mModelConnection) return;
	// A copy, because the views may go on editing mConnection while the SDK thread works, and
	// because a failed save needs the values it started from.
	const ConnectionSettings settings = mConnection;
	const std::weak_ptr<AccountModel> model = mAccountModel;
	// Nothing edited: written again, but no save to tell of.
	const bool edited = !mIsSaved;
	// The first function runs on the SDK thread, and its result is handed to the second on the UI
	// thread.
	mModelConnection->postToModelAndBack(
	    [settings, model](AccountModel *) {
		    Thread::checkSdkThread(QStringLiteral("[AccountCore]: save"));
		    // If the model is gone, lock() gives null and writeIntoModel() answers false, so the
		    // edits are kept as after any failed save.
		    return writeIntoModel(settings, model.lock());
	    },
	    // The model's reports of the save were queued first, so they reach the core before this. A refused value
	    // or an unwritten file keeps the edits, unsaved: the user sees why and may correct or drop them.
	    [settings, edited](AccountCore *core, bool written) {
		    if (!written) {
			    // The model's reports of the values it took for a while must not replace the edits.
			    core->reset(settings);
			    // reset() does not touch the flag, so it is set here in case something cleared the
			    // unsaved state meanwhile.
			    core->setIsSaved(false);
			    return;
		    }
		    // Set before saved() is emitted, so that a listener reading isSaved finds it true.
		    core->setIsSaved(true);
		    if (edited) emit core->saved();
		    // Reads the settings back, so the views show them as the account now holds them; a
		    // transport change, for one, also changes the registrar text.
		    core->undo();
	    });
}

// Reads the model on the SDK thread and shows the result on the UI thread. Edits are dropped when
// the answer arrives, not at the call.
void AccountCore::undo() {
	if (!mAccountModel || !mModelConnection) return;
	// Bundles the settings and both counters, so that they cross the threads as one value from a
	// single visit.
	struct Stored {
		ConnectionSettings settings;
		int missedCalls;
		int unreadMessages;
	};
	const std::weak_ptr<AccountModel> weak = mAccountModel;
	mModelConnection->postToModelAndBack(
	    [weak](AccountModel *model) {
		    return Stored{readFromModel(weak.lock()), model->getMissedCallsCount(), model->getUnreadMessagesCount()};
	    },
	    [](AccountCore *core, const Stored &stored) {
		    // The separate counters are not read at construction; this is where they get the
		    // model's values.
		    core->setUnreadCallNotifications(stored.missedCalls);
		    core->setUnreadMessageNotifications(stored.unreadMessages);
		    core->reset(stored.settings);
		    // Back to what is stored: nothing is left to save.
		    core->setIsSaved(true);
	    });
}

// The setters in the order the account takes them.
static void applyIntoModel(const AccountCore::ConnectionSettings &settings, AccountModel &model) {
	// Also used to take a failed save back, so it must work for old settings as well as for new
	// ones.
	model.setMwiServerAddress(settings.mwiServerAddress);
	KestrovaEnums::TransportType transport;
	KestrovaEnums::transportTypeFromString(settings.transport, &transport);
	// The registrar text goes only when it was edited: the text shown before a transport-only edit would
	// otherwise bring its old transport back.
	const bool registrarEdited = settings.registrarUri != model.getRegistrarUri();
	// The comparison above has to come before this call, which changes the registrar address in
	// the model. Say the text shows transport=tls and just the transport is changed to TCP:
	// compared first, the texts are equal and the old one is not sent. Compared afterwards they
	// would differ, and TLS would return.
	model.setTransport(KestrovaEnums::toSdk(transport), true);
	// Sent after the transport, so a registrar text typed by the user is the later of the two
	// writes.
	if (registrarEdited) model.setRegistrarUri(settings.registrarUri);
	model.setOutboundProxyUri(settings.outboundProxyUri);
	model.setStunServer(settings.stunServer);
	model.setIceEnabled(settings.iceEnabled);
	model.setAvpfEnabled(settings.avpfEnabled);
	model.setBundleModeEnabled(settings.bundleModeEnabled);
	model.setExpire(settings.expire);
	model.setConferenceFactoryAddress(settings.conferenceFactoryAddress);
	model.setAudioVideoConferenceFactoryAddress(settings.audioVideoConferenceFactoryAddress);
	model.setKepaServerUrl(settings.kepaServerUrl);
	model.setVoicemailAddress(settings.voicemailAddress);
}

// Writes all settings or, as far as the model takes the old values back, none: it notes the
// present settings, applies the new ones, counts refusals, and then either stores the
// configuration or applies the noted ones again.
bool AccountCore::writeIntoModel(const ConnectionSettings &settings, const std::shared_ptr<AccountModel> &model) {
	Thread::checkSdkThread(QStringLiteral("[AccountCore]: writeIntoModel"));
	if (!model) return false;
	// Must be read before the first setter runs, as it is what a failed save returns to.
	const ConnectionSettings before = readFromModel(model);
	// Each refused value is told through setValueFailed, on this thread, while the setters run.
	int refused = 0;
	// The direct connection runs the counter inside the setter that refuses, so the total is
	// complete when applyIntoModel() returns. A queued one would count too late and write to a
	// local variable that no longer exists.
	const QMetaObject::Connection counting = QObject::connect(
	    model.get(), &AccountModel::setValueFailed, model.get(), [&refused](const QString &) { ++refused; },
	    Qt::DirectConnection);
	applyIntoModel(settings, *model);
	// The model outlives this function while the counter does not, so the link must go before
	// returning. With one refusal, the condition below skips writeConfiguration() and goes on to
	// the way back.
	QObject::disconnect(counting);
	// The account keeps its parameters in the configuration file: a save is one only once the file has them.
	if (refused == 0 && model->writeConfiguration()) {
		// Announced after the file is written, so listeners can count on the stored parameters.
		if (auto coreModel = CoreModel::instance()) emit coreModel->accountParamsSaved(model->getAccount());
		return true;
	}
	// All or nothing: the account goes back to what it had, so that dropping the edits drops them everywhere.
	// Its reports of that would show the old values in place of the edits; the core keeps the edits.
	const QSignalBlocker quiet(model.get());
	// The registrar text is compared anew with the model, so one that the failed attempt changed
	// is put back too. The signals stay blocked until the function returns.
	applyIntoModel(before, *model);
	return false;
}

// The counterpart of applyIntoModel(): a setting missing here would be lost by undo() and by the
// way back after a failed save.
AccountCore::ConnectionSettings AccountCore::readFromModel(const std::shared_ptr<AccountModel> &model) {
	Thread::checkSdkThread(QStringLiteral("[AccountCore]: readFromModel"));
	ConnectionSettings settings;
	// Without a model the caller gets the struct's defaults.
	if (!model) return settings;
	settings.mwiServerAddress = model->getMwiServerAddress();
	// Goes from the SDK's value through the application's enumeration to text; applyIntoModel()
	// takes the same way in reverse.
	settings.transport = KestrovaEnums::toString(KestrovaEnums::fromSdk(model->getTransport()));
	settings.registrarUri = model->getRegistrarUri();
	settings.outboundProxyUri = model->getOutboundProxyUri();
	settings.stunServer = model->getStunServer();
	settings.iceEnabled = model->getIceEnabled();
	settings.avpfEnabled = model->getAvpfEnabled();
	settings.bundleModeEnabled = model->getBundleModeEnabled();
	settings.expire = model->getExpire();
	settings.conferenceFactoryAddress = model->getConferenceFactoryAddress();
	settings.audioVideoConferenceFactoryAddress = model->getAudioVideoConferenceFactoryAddress();
	settings.kepaServerUrl = model->getKepaServerUrl();
	settings.voicemailAddress = model->getVoicemailAddress();
	return settings;
}

// The model's values, like its reports: going through the edits would mark a just-saved core unsaved.
void AccountCore::reset(const ConnectionSettings &settings) {
	// Each call compares first, so just the settings that differ notify the views. The saved flag
	// is left to the caller: undo() sets it true, a failed save false.
	onMwiServerAddressChanged(settings.mwiServerAddress);
	onVoicemailAddressChanged(settings.voicemailAddress);
	onTransportChanged(settings.transport);
	onRegistrarUriChanged(settings.registrarUri);
	onOutboundProxyUriChanged(settings.outboundProxyUri);
	onStunServerChanged(settings.stunServer);
	onIceEnabledChanged(settings.iceEnabled);
	onAvpfEnabledChanged(settings.avpfEnabled);
	onBundleModeEnabledChanged(settings.bundleModeEnabled);
	onExpireChanged(settings.expire);
	onConferenceFactoryAddressChanged(settings.conferenceFactoryAddress);
	// On the default account this also applies the meetings switch again, even for an unchanged
	// address.
	onAudioVideoConferenceFactoryAddressChanged(settings.audioVideoConferenceFactoryAddress);
	onKepaServerUrlChanged(settings.kepaServerUrl);
}
