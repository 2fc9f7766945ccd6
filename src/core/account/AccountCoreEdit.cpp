// The account core's writes, the model's reports, and the save-and-undo cycle of the connection settings.
#include <QDebug>
#include <QMetaEnum>

#include "AccountCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

template <class T>
void AccountCore::editSetting(T &field, const T &value, void (AccountCore::*changed)()) {
	if (field == value) return;
	field = value;
	emit(this->*changed)();
	setIsSaved(false);
}

template <class T>
void AccountCore::applyReported(T &field, const T &value, void (AccountCore::*changed)()) {
	if (field == value) return;
	field = value;
	emit(this->*changed)();
}

// Requests -----------------------------------------------------------------------------------------------------

void AccountCore::setPictureUri(QString uri) {
	emit lSetPictureUri(uri);
}

void AccountCore::setDisplayName(QString name) {
	emit lSetDisplayName(name);
}

void AccountCore::setDialPlan(QVariantMap dialPlan) {
	emit lSetDialPlan(dialPlan);
}

void AccountCore::setRegisterEnabled(bool enabled) {
	emit lSetRegisterEnabled(enabled);
}

void AccountCore::setNotificationsAllowed(bool value) {
	emit lSetNotificationsAllowed(value);
}

void AccountCore::setPresence(KestrovaEnums::Presence presence) {
	emit lSetPresence(presence, true, false);
}

void AccountCore::setPresenceNote(QString note) {
	if (mPresenceNote == note) return;
	mPresenceNote = note;
	emit lSetPresence(mPresence, mExplicitPresence != KestrovaEnums::Presence::Undefined, false);
}

void AccountCore::resetToAutomaticPresence() {
	emit lResetToAutomaticPresence(false, true);
}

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
	applyReported(mExplicitPresence, presence, &AccountCore::presenceChanged);
}

void AccountCore::setVoicemailCount(int count) {
	applyReported(mVoicemailCount, count, &AccountCore::voicemailCountChanged);
}

void AccountCore::setShowMwi(bool show) {
	applyReported(mShowMwi, show, &AccountCore::showMwiChanged);
}

void AccountCore::setIsSaved(bool saved) {
	applyReported(mIsSaved, saved, &AccountCore::isSavedChanged);
}

void AccountCore::setUnreadNotifications(int count) {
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
	editSetting(mMwiServerAddress, value, &AccountCore::mwiServerAddressChanged);
}
void AccountCore::setTransport(QString value) {
	editSetting(mTransport, value, &AccountCore::transportChanged);
}
void AccountCore::setRegistrarUri(QString value) {
	editSetting(mRegistrarUri, value, &AccountCore::registrarUriChanged);
}
void AccountCore::setOutboundProxyUri(QString value) {
	editSetting(mOutboundProxyUri, value, &AccountCore::outboundProxyUriChanged);
}
void AccountCore::setStunServer(QString value) {
	editSetting(mStunServer, value, &AccountCore::stunServerChanged);
}
void AccountCore::setIceEnabled(bool value) {
	editSetting(mIceEnabled, value, &AccountCore::iceEnabledChanged);
}
void AccountCore::setAvpfEnabled(bool value) {
	editSetting(mAvpfEnabled, value, &AccountCore::avpfEnabledChanged);
}
void AccountCore::setBundleModeEnabled(bool value) {
	editSetting(mBundleModeEnabled, value, &AccountCore::bundleModeEnabledChanged);
}
void AccountCore::setExpire(int value) {
	editSetting(mExpire, value, &AccountCore::expireChanged);
}
void AccountCore::setConferenceFactoryAddress(QString value) {
	editSetting(mConferenceFactoryAddress, value, &AccountCore::conferenceFactoryAddressChanged);
}
void AccountCore::setAudioVideoConferenceFactoryAddress(QString value) {
	editSetting(mAudioVideoConferenceFactoryAddress, value, &AccountCore::audioVideoConferenceFactoryAddressChanged);
}
void AccountCore::setKepaServerUrl(QString value) {
	editSetting(mKepaServerUrl, value, &AccountCore::kepaServerUrlChanged);
}
void AccountCore::setVoicemailAddress(QString value) {
	editSetting(mVoicemailAddress, value, &AccountCore::voicemailAddressChanged);
}

// What the model reports ---------------------------------------------------------------------------------------

void AccountCore::onPictureUriChanged(QString uri) {
	applyReported(mPictureUri, uri, &AccountCore::pictureUriChanged);
}
void AccountCore::onDisplayNameChanged(QString name) {
	applyReported(mDisplayName, name, &AccountCore::displayNameChanged);
}
void AccountCore::onDialPlanChanged(QVariantMap dialPlan) {
	applyReported(mDialPlan, dialPlan, &AccountCore::dialPlanChanged);
}
void AccountCore::onRegisterEnabledChanged(bool enabled) {
	applyReported(mRegisterEnabled, enabled, &AccountCore::registerEnabledChanged);
}
void AccountCore::onNotificationsAllowedChanged(bool value) {
	applyReported(mNotificationsAllowed, value, &AccountCore::notificationsAllowedChanged);
}
void AccountCore::onDefaultAccountChanged(bool isDefault) {
	if (mIsDefaultAccount == isDefault) return;
	mIsDefaultAccount = isDefault;
	emit defaultAccountChanged(isDefault);
}
void AccountCore::onMwiServerAddressChanged(QString value) {
	applyReported(mMwiServerAddress, value, &AccountCore::mwiServerAddressChanged);
}
void AccountCore::onTransportChanged(QString value) {
	applyReported(mTransport, value, &AccountCore::transportChanged);
}
void AccountCore::onRegistrarUriChanged(QString value) {
	applyReported(mRegistrarUri, value, &AccountCore::registrarUriChanged);
}
void AccountCore::onOutboundProxyUriChanged(QString value) {
	applyReported(mOutboundProxyUri, value, &AccountCore::outboundProxyUriChanged);
}
void AccountCore::onStunServerChanged(QString value) {
	applyReported(mStunServer, value, &AccountCore::stunServerChanged);
}
void AccountCore::onIceEnabledChanged(bool value) {
	applyReported(mIceEnabled, value, &AccountCore::iceEnabledChanged);
}
void AccountCore::onAvpfEnabledChanged(bool value) {
	applyReported(mAvpfEnabled, value, &AccountCore::avpfEnabledChanged);
}
void AccountCore::onBundleModeEnabledChanged(bool value) {
	applyReported(mBundleModeEnabled, value, &AccountCore::bundleModeEnabledChanged);
}
void AccountCore::onExpireChanged(int value) {
	applyReported(mExpire, value, &AccountCore::expireChanged);
}
void AccountCore::onConferenceFactoryAddressChanged(QString value) {
	applyReported(mConferenceFactoryAddress, value, &AccountCore::conferenceFactoryAddressChanged);
}
void AccountCore::onAudioVideoConferenceFactoryAddressChanged(QString value) {
	applyReported(mAudioVideoConferenceFactoryAddress, value, &AccountCore::audioVideoConferenceFactoryAddressChanged);
	// Meetings need a conference server: the default account's decides whether the feature is offered.
	if (mIsDefaultAccount) updateMeetingsFeature(value);
}
void AccountCore::onKepaServerUrlChanged(QString value) {
	applyReported(mKepaServerUrl, value, &AccountCore::kepaServerUrlChanged);
}
void AccountCore::onVoicemailAddressChanged(QString value) {
	applyReported(mVoicemailAddress, value, &AccountCore::voicemailAddressChanged);
}

void AccountCore::updateMeetingsFeature(const QString &audioVideoConferenceFactoryAddress) const {
	auto settings = SettingsModel::instance();
	if (!settings) return;
	const bool disable = audioVideoConferenceFactoryAddress.isEmpty();
	if (Thread::isSdkThread()) {
		settings->setDisableMeetingsFeature(disable);
		return;
	}
	QMetaObject::invokeMethod(
	    settings.get(), Handover([settings, disable]() { settings->setDisableMeetingsFeature(disable); }),
	    Qt::QueuedConnection);
}

void AccountCore::onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &,
                                             kestrova::RegistrationState state,
                                             const std::string &message) {
	mRegistrationState = KestrovaEnums::fromSdk(state);
	const QMetaEnum names = QMetaEnum::fromType<KestrovaEnums::RegistrationState>();
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << names.valueToKey(int(mRegistrationState));
	emit registrationStateChanged(Utils::fromSdkString(message));
}

// Save and undo ------------------------------------------------------------------------------------------------

void AccountCore::removeAccount() {
	if (!mAccountModel || !mModelConnection) return;
	auto model = mAccountModel;
	mModelConnection->postToModel([model]() { model->removeAccount(); });
}

void AccountCore::save() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mAccountModel || !mModelConnection) return;
	QSharedPointer<AccountCore> snapshot(new AccountCore(*this), &::deleteLater);
	auto model = mAccountModel;
	mModelConnection->postToModel([this, snapshot, model]() mutable {
		Thread::checkSdkThread(log().arg(QStringLiteral("save")));
		snapshot->writeIntoModel(model);
		snapshot.reset();
		// The model's reports of the save were queued first, so they reach the core before this.
		mModelConnection->postToCore([this]() {
			setIsSaved(true);
			undo();
		});
	});
}

void AccountCore::undo() {
	if (!mAccountModel || !mModelConnection) return;
	QSharedPointer<AccountCore> snapshot(new AccountCore(*this), &::deleteLater);
	auto model = mAccountModel;
	mModelConnection->postToModel([this, snapshot, model]() {
		snapshot->writeFromModel(model);
		mModelConnection->postToCore([this, snapshot]() { reset(*snapshot); });
	});
}

void AccountCore::writeIntoModel(std::shared_ptr<AccountModel> model) const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!model) return;
	model->setMwiServerAddress(mMwiServerAddress);
	KestrovaEnums::TransportType transport;
	KestrovaEnums::transportTypeFromString(mTransport, &transport);
	// The registrar text goes only when it was edited: the text shown before a transport-only edit would
	// otherwise bring its old transport back.
	const bool registrarEdited = mRegistrarUri != model->getRegistrarUri();
	model->setTransport(KestrovaEnums::toSdk(transport), true);
	if (registrarEdited) model->setRegistrarUri(mRegistrarUri);
	model->setOutboundProxyUri(mOutboundProxyUri);
	model->setStunServer(mStunServer);
	model->setIceEnabled(mIceEnabled);
	model->setAvpfEnabled(mAvpfEnabled);
	model->setBundleModeEnabled(mBundleModeEnabled);
	model->setExpire(mExpire);
	model->setConferenceFactoryAddress(mConferenceFactoryAddress);
	model->setAudioVideoConferenceFactoryAddress(mAudioVideoConferenceFactoryAddress);
	model->setKepaServerUrl(mKepaServerUrl);
	model->setVoicemailAddress(mVoicemailAddress);
}

void AccountCore::writeFromModel(const std::shared_ptr<AccountModel> &model) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!model) return;
	setUnreadCallNotifications(model->getMissedCallsCount());
	setUnreadMessageNotifications(model->getUnreadMessagesCount());
	onMwiServerAddressChanged(model->getMwiServerAddress());
	onTransportChanged(KestrovaEnums::toString(KestrovaEnums::fromSdk(model->getTransport())));
	onRegistrarUriChanged(model->getRegistrarUri());
	onOutboundProxyUriChanged(model->getOutboundProxyUri());
	onStunServerChanged(model->getStunServer());
	onIceEnabledChanged(model->getIceEnabled());
	onAvpfEnabledChanged(model->getAvpfEnabled());
	onBundleModeEnabledChanged(model->getBundleModeEnabled());
	onExpireChanged(model->getExpire());
	onConferenceFactoryAddressChanged(model->getConferenceFactoryAddress());
	onAudioVideoConferenceFactoryAddressChanged(model->getAudioVideoConferenceFactoryAddress());
	onKepaServerUrlChanged(model->getKepaServerUrl());
	onVoicemailAddressChanged(model->getVoicemailAddress());
}

void AccountCore::reset(const AccountCore &other) {
	setUnreadNotifications(other.mUnreadNotifications);
	setUnreadCallNotifications(other.mUnreadCallNotifications);
	setUnreadMessageNotifications(other.mUnreadMessageNotifications);
	onMwiServerAddressChanged(other.mMwiServerAddress);
	onVoicemailAddressChanged(other.mVoicemailAddress);
	onTransportChanged(other.mTransport);
	onRegistrarUriChanged(other.mRegistrarUri);
	onOutboundProxyUriChanged(other.mOutboundProxyUri);
	// The model's value, like the others: going through the write would mark a just-saved core unsaved.
	onStunServerChanged(other.mStunServer);
	onIceEnabledChanged(other.mIceEnabled);
	onAvpfEnabledChanged(other.mAvpfEnabled);
	onBundleModeEnabledChanged(other.mBundleModeEnabled);
	onExpireChanged(other.mExpire);
	onConferenceFactoryAddressChanged(other.mConferenceFactoryAddress);
	onAudioVideoConferenceFactoryAddressChanged(other.mAudioVideoConferenceFactoryAddress);
	onKepaServerUrlChanged(other.mKepaServerUrl);
}
