// The links between the account core (UI thread) and its model (SDK thread).
#include <QDebug>
#include <kestrova/core.hh>

#include "AccountCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"

namespace {

using ModelConnection = SafeConnection<AccountCore, AccountModel>;

// Model-to-core functions run on the SDK thread while the core may be going away on the UI thread: they reach
// the connection through a weak reference taken when the link was made, never through the core's members.
template <class F>
void toCore(const QWeakPointer<ModelConnection> &weak, F &&function) {
	if (auto connection = weak.toStrongRef()) connection->postToCore(std::forward<F>(function));
}

} // namespace

void AccountCore::setSelf(QSharedPointer<AccountCore> me) {
	if (!mAccountModel) return;
	mModelConnection = ModelConnection::create(me, mAccountModel);
	auto &link = *mModelConnection;
	const QWeakPointer<ModelConnection> weak = mModelConnection.toWeakRef();
	AccountCore *core = this;

	link.listenToModel(&AccountModel::registrationStateChanged,
	                   [weak, core](const std::shared_ptr<kestrova::Account> &account,
	                                kestrova::RegistrationState state, const std::string &message) {
		                   toCore(weak, [core, account, state, message]() {
			                   core->onRegistrationStateChanged(account, state, message);
		                   });
	                   });
	link.listenToModel(&AccountModel::conferenceInformationUpdated,
	                   [weak, core](const std::shared_ptr<kestrova::Account> &,
	                                const std::list<std::shared_ptr<kestrova::ConferenceInfo>> &) {
		                   toCore(weak, [core]() { emit core->conferenceInformationUpdated(); });
	                   });
	link.listenToModel(&AccountModel::defaultAccountChanged, [weak, core](bool isDefault) {
		toCore(weak, [core, isDefault]() { core->onDefaultAccountChanged(isDefault); });
	});
	link.listenToModel(&AccountModel::pictureUriChanged, [weak, core](QString uri) {
		toCore(weak, [core, uri]() { core->onPictureUriChanged(uri); });
	});
	link.listenToModel(&AccountModel::unreadNotificationsChanged, [weak, core](int messages, int calls) {
		toCore(weak, [core, messages, calls]() {
			core->setUnreadNotifications(messages + calls);
			core->setUnreadCallNotifications(calls);
			core->setUnreadMessageNotifications(messages);
		});
	});
	link.listenToModel(&AccountModel::displayNameChanged, [weak, core](QString name) {
		toCore(weak, [core, name]() { core->onDisplayNameChanged(name); });
	});
	// The list never changes after construction: a copy serves the SDK thread.
	const QVariantList dialPlans = mDialPlans;
	link.listenToModel(&AccountModel::dialPlanChanged, [weak, core, dialPlans](int index) {
		if (index < -1 || index + 1 >= dialPlans.size()) {
			qWarning().noquote() << QStringLiteral("[AccountCore]: No dial plan at index %1").arg(index);
			return;
		}
		const QVariantMap entry = dialPlans[index + 1].toMap();
		toCore(weak, [core, entry]() { core->onDialPlanChanged(entry); });
	});
	link.listenToModel(&AccountModel::registerEnabledChanged, [weak, core](bool enabled) {
		toCore(weak, [core, enabled]() { core->onRegisterEnabledChanged(enabled); });
	});
	link.listenToModel(&AccountModel::notificationsAllowedChanged, [weak, core](bool value) {
		toCore(weak, [core, value]() { core->onNotificationsAllowedChanged(value); });
	});
	link.listenToModel(&AccountModel::mwiServerAddressChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onMwiServerAddressChanged(value); });
	});
	link.listenToModel(&AccountModel::voicemailAddressChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onVoicemailAddressChanged(value); });
	});
	link.listenToModel(&AccountModel::transportChanged, [weak, core](kestrova::TransportType value) {
		toCore(weak, [core, value]() {
			core->onTransportChanged(KestrovaEnums::toString(KestrovaEnums::fromSdk(value)));
		});
	});
	link.listenToModel(&AccountModel::registrarUriChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onRegistrarUriChanged(value); });
	});
	link.listenToModel(&AccountModel::outboundProxyUriChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onOutboundProxyUriChanged(value); });
	});
	link.listenToModel(&AccountModel::stunServerChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onStunServerChanged(value); });
	});
	link.listenToModel(&AccountModel::iceEnabledChanged, [weak, core](bool value) {
		toCore(weak, [core, value]() { core->onIceEnabledChanged(value); });
	});
	link.listenToModel(&AccountModel::avpfEnabledChanged, [weak, core](bool value) {
		toCore(weak, [core, value]() { core->onAvpfEnabledChanged(value); });
	});
	link.listenToModel(&AccountModel::bundleModeEnabledChanged, [weak, core](bool value) {
		toCore(weak, [core, value]() { core->onBundleModeEnabledChanged(value); });
	});
	link.listenToModel(&AccountModel::expireChanged, [weak, core](int value) {
		toCore(weak, [core, value]() { core->onExpireChanged(value); });
	});
	link.listenToModel(&AccountModel::conferenceFactoryAddressChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onConferenceFactoryAddressChanged(value); });
	});
	link.listenToModel(&AccountModel::audioVideoConferenceFactoryAddressChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onAudioVideoConferenceFactoryAddressChanged(value); });
	});
	link.listenToModel(&AccountModel::kepaServerUrlChanged, [weak, core](QString value) {
		toCore(weak, [core, value]() { core->onKepaServerUrlChanged(value); });
	});
	link.listenToModel(&AccountModel::removed, [weak, core]() { toCore(weak, [core]() { emit core->removed(); }); });
	link.listenToModel(&AccountModel::presenceChanged, [weak, core](KestrovaEnums::Presence presence,
	                                                                bool userInitiated) {
		toCore(weak, [core, presence, userInitiated]() {
			core->mExplicitPresence = userInitiated ? presence : KestrovaEnums::Presence::Undefined;
			core->mPresence = presence;
			emit core->presenceChanged();
		});
	});

	// Requests: they run on the UI thread, where the core lives.
	auto model = mAccountModel;
	link.listenToCore(&AccountCore::lSetPictureUri, [this, model](QString uri) {
		mModelConnection->postToModel([model, uri]() { model->setPictureUri(uri); });
	});
	link.listenToCore(&AccountCore::lSetDefaultAccount,
	                  [this, model]() { mModelConnection->postToModel([model]() { model->setDefault(); }); });
	link.listenToCore(&AccountCore::lResetMissedCalls, [this, model]() {
		mModelConnection->postToModel([model]() { model->resetMissedCallsCount(); });
	});
	link.listenToCore(&AccountCore::lResetUnreadMessages, [this, model]() {
		mModelConnection->postToModel([model]() {
			for (const auto &room : model->getChatRooms())
				room->markAsRead();
		});
	});
	link.listenToCore(&AccountCore::lRefreshNotifications, [this, model]() {
		mModelConnection->postToModel([model]() { model->refreshUnreadNotifications(); });
	});
	link.listenToCore(&AccountCore::lSetDisplayName, [this, model](QString name) {
		mModelConnection->postToModel([model, name]() { model->setDisplayName(name); });
	});
	link.listenToCore(&AccountCore::lSetDialPlan, [this, model](QVariantMap dialPlan) {
		const int position = getDialPlanIndex(dialPlan);
		if (position < 0) {
			qWarning().noquote() << log().arg(QStringLiteral("Not a dial plan of the list: ignored"));
			return;
		}
		mModelConnection->postToModel([model, position]() { model->setDialPlan(position - 1); });
	});
	link.listenToCore(&AccountCore::lSetRegisterEnabled, [this, model](bool enabled) {
		mModelConnection->postToModel([model, enabled]() { model->setRegisterEnabled(enabled); });
	});
	link.listenToCore(&AccountCore::lSetNotificationsAllowed, [this, model](bool value) {
		mModelConnection->postToModel([model, value]() { model->setNotificationsAllowed(value); });
	});
	link.listenToCore(&AccountCore::lSetPresence,
	                  [this, model](KestrovaEnums::Presence presence, bool userInitiated, bool resetToAuto) {
		                  const QString note = mPresenceNote;
		                  mModelConnection->postToModel([model, presence, userInitiated, resetToAuto, note]() {
			                  model->setPresence(presence, userInitiated, resetToAuto, note);
		                  });
	                  });
	link.listenToCore(&AccountCore::lResetToAutomaticPresence, [this, model](bool userInitiated, bool resetToAuto) {
		const QString note = mPresenceNote;
		mModelConnection->postToModel([model, userInitiated, resetToAuto, note]() {
			auto coreModel = CoreModel::instance();
			auto sdk = coreModel ? coreModel->getCore() : nullptr;
			if (!sdk) return;
			const auto presence =
			    sdk->getCallsNb() != 0 ? KestrovaEnums::Presence::Busy : KestrovaEnums::Presence::Online;
			model->setPresence(presence, userInitiated, resetToAuto, note);
		});
	});
	link.listenToModel(&AccountModel::voicemailCountChanged, [weak, core](int count) {
		toCore(weak, [core, count]() {
			core->mVoicemailCount = count;
			emit core->voicemailCountChanged();
		});
	});
	link.listenToModel(&AccountModel::showMwiChanged, [weak, core](bool show) {
		toCore(weak, [core, show]() {
			core->mShowMwi = show;
			emit core->showMwiChanged();
		});
	});

	if (auto coreModel = CoreModel::instance()) {
		mCoreModelConnection = SafeConnection<AccountCore, CoreModel>::create(me, coreModel);
		// A message read anywhere may change this account's counts: asked at once, on the SDK thread.
		const std::weak_ptr<AccountModel> weakModel = mAccountModel;
		mCoreModelConnection->listenToModel(&CoreModel::messageReadInChatRoom,
		                                    [weakModel](const std::shared_ptr<kestrova::ChatRoom> &) {
			                                    if (auto model = weakModel.lock()) model->refreshUnreadNotifications();
		                                    });
	}

	link.listenToModel(&AccountModel::setValueFailed, [weak, core](QString error) {
		toCore(weak, [core, error]() { emit core->setValueFailed(error); });
	});
}
