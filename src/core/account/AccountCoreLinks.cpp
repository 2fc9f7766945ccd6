// The links between the account core (UI thread) and its model (SDK thread).
#include <kestrova/core.hh>

#include "AccountCore.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"

void AccountCore::setSelf(QSharedPointer<AccountCore> me) {
	if (!mAccountModel) return;
	mModelConnection = SafeConnection<AccountCore, AccountModel>::create(me, mAccountModel);
	auto &link = *mModelConnection;
	using C = AccountCore;
	using M = AccountModel;

	// What the model reports.
	// The cause of a failure is read with the state, on the SDK thread.
	link.relayToCore(
	    &M::registrationStateChanged,
	    [](M *, const std::shared_ptr<kestrova::Account> &account, kestrova::RegistrationState state,
	       const std::string &message) {
		    return std::make_tuple(state, message, AccountModel::registrationFailure(account));
	    },
	    [](C *core, const std::tuple<kestrova::RegistrationState, std::string, QString> &report) {
		    core->setRegistrationFailure(std::get<2>(report));
		    core->onRegistrationStateChanged(nullptr, std::get<0>(report), std::get<1>(report));
	    });
	link.relayToCore(&M::conferenceInformationUpdated,
	                 [](C *core, const auto &, const auto &) { emit core->conferenceInformationUpdated(); });
	link.relayToCore(&M::defaultAccountChanged, &C::onDefaultAccountChanged);
	link.relayToCore(&M::pictureUriChanged, &C::onPictureUriChanged);
	link.relayToCore(&M::unreadNotificationsChanged, [](C *core, int messages, int calls) {
		core->setUnreadNotifications(messages + calls);
		core->setUnreadCallNotifications(calls);
		core->setUnreadMessageNotifications(messages);
	});
	link.relayToCore(&M::displayNameChanged, &C::onDisplayNameChanged);
	link.relayToCore(&M::dialPlanChanged, &C::onDialPlanIndexChanged);
	link.relayToCore(&M::registerEnabledChanged, &C::onRegisterEnabledChanged);
	link.relayToCore(&M::notificationsAllowedChanged, &C::onNotificationsAllowedChanged);
	link.relayToCore(&M::mwiServerAddressChanged, &C::onMwiServerAddressChanged);
	link.relayToCore(&M::voicemailAddressChanged, &C::onVoicemailAddressChanged);
	link.relayToCore(&M::transportChanged, [](C *core, kestrova::TransportType value) {
		core->onTransportChanged(KestrovaEnums::toString(KestrovaEnums::fromSdk(value)));
	});
	link.relayToCore(&M::registrarUriChanged, &C::onRegistrarUriChanged);
	link.relayToCore(&M::outboundProxyUriChanged, &C::onOutboundProxyUriChanged);
	link.relayToCore(&M::stunServerChanged, &C::onStunServerChanged);
	link.relayToCore(&M::iceEnabledChanged, &C::onIceEnabledChanged);
	link.relayToCore(&M::avpfEnabledChanged, &C::onAvpfEnabledChanged);
	link.relayToCore(&M::bundleModeEnabledChanged, &C::onBundleModeEnabledChanged);
	link.relayToCore(&M::expireChanged, &C::onExpireChanged);
	link.relayToCore(&M::conferenceFactoryAddressChanged, &C::onConferenceFactoryAddressChanged);
	link.relayToCore(&M::audioVideoConferenceFactoryAddressChanged, &C::onAudioVideoConferenceFactoryAddressChanged);
	link.relayToCore(&M::kepaServerUrlChanged, &C::onKepaServerUrlChanged);
	link.relayToCore(&M::removed, [](C *core) { emit core->removed(); });
	link.relayToCore(&M::presenceChanged, [](C *core, KestrovaEnums::Presence presence, bool userInitiated) {
		core->mExplicitPresence = userInitiated ? presence : KestrovaEnums::Presence::Undefined;
		core->mPresence = presence;
		emit core->presenceChanged();
	});
	// Voicemail news are announced each time, also unchanged.
	link.relayToCore(&M::voicemailCountChanged, [](C *core, int count) {
		core->mVoicemailCount = count;
		emit core->voicemailCountChanged();
	});
	link.relayToCore(&M::showMwiChanged, [](C *core, bool show) {
		core->mShowMwi = show;
		emit core->showMwiChanged();
	});
	link.relayToCore(&M::setValueFailed, [](C *core, QString error) { emit core->setValueFailed(error); });

	// Requests.
	link.relayToModel(&C::lSetPictureUri, &M::setPictureUri);
	link.relayToModel(&C::lSetDefaultAccount, &M::setDefault);
	link.relayToModel(&C::lResetMissedCalls, &M::resetMissedCallsCount);
	link.relayToModel(&C::lResetUnreadMessages, [](M *model) {
		for (const auto &room : model->getChatRooms())
			room->markAsRead();
	});
	link.relayToModel(&C::lRefreshNotifications, &M::refreshUnreadNotifications);
	link.relayToModel(&C::lSetDisplayName, &M::setDisplayName);
	// The model numbers the plans from -1 (none), the core's list from 0 (none).
	link.relayToModel(
	    &C::lSetDialPlan,
	    [](C *core, const QVariantMap &dialPlan) {
		    const int position = core->getDialPlanIndex(dialPlan);
		    if (position < 0)
			    qWarning().noquote() << core->log().arg(QStringLiteral("Not a dial plan of the list: ignored"));
		    return position;
	    },
	    [](M *model, int position) {
		    if (position >= 0) model->setDialPlan(position - 1);
	    });
	link.relayToModel(&C::lSetRegisterEnabled, &M::setRegisterEnabled);
	link.relayToModel(&C::lSetNotificationsAllowed, &M::setNotificationsAllowed);
	// The note goes with the presence: it is read on the UI thread when the request is made.
	struct PresenceRequest {
		KestrovaEnums::Presence presence;
		bool userInitiated;
		bool resetToAuto;
		QString note;
	};
	link.relayToModel(
	    &C::lSetPresence,
	    [](C *core, KestrovaEnums::Presence presence, bool userInitiated, bool resetToAuto) {
		    return PresenceRequest{presence, userInitiated, resetToAuto, core->mPresenceNote};
	    },
	    [](M *model, const PresenceRequest &r) {
		    model->setPresence(r.presence, r.userInitiated, r.resetToAuto, r.note);
	    });
	link.relayToModel(
	    &C::lResetToAutomaticPresence,
	    [](C *core, bool userInitiated, bool resetToAuto) {
		    return PresenceRequest{KestrovaEnums::Presence::Undefined, userInitiated, resetToAuto, core->mPresenceNote};
	    },
	    [](M *model, const PresenceRequest &r) {
		    auto sdk = CoreModel::sdkCore();
		    if (!sdk) return;
		    const auto presence =
		        sdk->getCallsNb() != 0 ? KestrovaEnums::Presence::Busy : KestrovaEnums::Presence::Online;
		    model->setPresence(presence, r.userInitiated, r.resetToAuto, r.note);
	    });

	if (auto coreModel = CoreModel::instance()) {
		mCoreModelConnection = SafeConnection<AccountCore, CoreModel>::create(me, coreModel);
		// A message read anywhere may change this account's counts: asked at once, on the SDK thread.
		const std::weak_ptr<AccountModel> weakModel = mAccountModel;
		mCoreModelConnection->listenToModel(&CoreModel::messageReadInChatRoom,
		                                    [weakModel](const std::shared_ptr<kestrova::ChatRoom> &) {
			                                    if (auto model = weakModel.lock()) model->refreshUnreadNotifications();
		                                    });
		// Each build of the account list makes new cores, each over a model of its own, while a view may still
		// edit an older one: a save through another core is read again here, unless this one holds edits.
		mCoreModelConnection->relayToCore(
		    &CoreModel::accountParamsSaved,
		    [weakModel](CoreModel *, const std::shared_ptr<kestrova::Account> &account) {
			    auto model = weakModel.lock();
			    return model && account && model->getAccount() == account;
		    },
		    [](AccountCore *core, bool ours) {
			    if (ours && core->mIsSaved) core->undo();
		    });
	}
}
