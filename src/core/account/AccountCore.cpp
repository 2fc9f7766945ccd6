// The account core: what it reads from the SDK account when it is built, its lifetime, and the registration and
// presence display.
#include "AccountCore.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/dial_plan.hh>
#include <kestrova/factory.hh>
#include <kestrova/nat_policy.hh>

#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

// The class name and log prefix used below come with this macro, whose counterpart
// DECLARE_ABSTRACT_OBJECT stands in the class.
DEFINE_ABSTRACT_OBJECT(AccountCore)

namespace {

// The addresses of the connection settings are read in this form; the contact and identity
// addresses are read without it.
constexpr auto Full = ToolModel::AddressText::Full;

// The list is built on the first call and shared afterwards. mConnection.transport holds a name
// from KestrovaEnums::toString(), so a view that looks it up in this list depends on both
// spellings being the same.
const QStringList &transportNames() {
	static const QStringList names{QStringLiteral("UDP"), QStringLiteral("TCP"), QStringLiteral("TLS"),
	                               QStringLiteral("DTLS")};
	return names;
}

} // namespace

// Everything keeps its default from the header. There is no model, so save(), undo() and
// removeAccount() return at once.
AccountCore::AccountCore() : QObject(nullptr) {
}

// Fills the fields directly and emits no change signal, since nothing can be connected to an
// object still being built. It calls the SDK throughout, hence the thread check.
AccountCore::AccountCore(const std::shared_ptr<kestrova::Account> &account) : QObject(nullptr) {
	// A QObject without a parent may be taken over and collected by the QML engine when it reaches
	// a script; this one belongs to the shared pointer made in create().
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	// The blank entry means "no dial plan". It stays at position 0 of mDialPlans, which is why
	// onDialPlanIndexChanged() adds one to the model's index.
	mDialPlan = Utils::createDialPlanVariant(QString(), QStringLiteral(" "));
	mDialPlans = {mDialPlan};
	mTransports = transportNames();
	// A null account still gives a usable object: the blank dial plan, the transports and the
	// defaults, but no model.
	if (!account) return;

	mContactAddress = ToolModel::addressText(account->getContactAddress());
	auto current = account->getParams();
	// The name given below is written into this copy and handed back through setParams(); the
	// account's current parameters are not edited in place.
	auto params = current ? current->clone() : nullptr;
	auto identity = params ? params->getIdentityAddress() : nullptr;
	mIdentityAddress = ToolModel::addressText(identity);
	if (params) mPictureUri = Utils::fromSdkString(params->getPictureUri());
	if (params) mDomain = Utils::fromSdkString(params->getDomain());
	mZrtpAvailable = account->isMediaEncryptionSupported(kestrova::MediaEncryption::Zrtp);
	mRegistrationState = KestrovaEnums::fromSdk(account->getState());
	mRegistrationFailure = AccountModel::registrationFailure(account);
	auto core = CoreModel::sdkCore();
	mIsDefaultAccount = core && core->getDefaultAccount() == account;
	// Both kinds are added up: 3 unread messages and 2 missed calls give 5. The separate counters
	// stay 0 here and are filled by undo() or their setters.
	mUnreadNotifications = account->getUnreadChatMessageCount() + account->getMissedCallsCount();

	if (identity) mDisplayName = Utils::fromSdkString(identity->getDisplayName());
	if (params) mPublishEnabled = params->publishEnabled();
	if (identity && mDisplayName.isEmpty()) {
		// The account is given a name once, so that every view of it shows the same one.
		mDisplayName = ToolModel::getDisplayName(identity);
		// The identity belongs to the parameters, so a copy takes the name and replaces it. params
		// cannot be null here, because identity was read from it.
		auto named = identity->clone();
		named->setDisplayName(Utils::toSdkString(mDisplayName));
		params->setIdentityAddress(named);
		// Done before the model is created, so this change is not reported through it. After a
		// refusal the derived name is still the one shown.
		if (account->setParams(params) != 0)
			qWarning().noquote() << log().arg(QStringLiteral("The account refused its derived display name"));
	}

	if (params) {
		mRegisterEnabled = params->registerEnabled();
		mConnection.mwiServerAddress = ToolModel::addressText(params->getMwiServerAddress(), Full);
		auto server = params->getServerAddress();
		// Without a server address the transport shown is UDP.
		mConnection.transport = KestrovaEnums::toString(
		    KestrovaEnums::fromSdk(server ? server->getTransport() : kestrova::TransportType::Udp));
		mConnection.registrarUri = ToolModel::addressText(server, Full);
		auto routes = params->getRoutesAddresses();
		// Just the first route is shown; an account without routes shows an empty proxy.
		mConnection.outboundProxyUri = routes.empty() ? QString() : ToolModel::addressText(routes.front(), Full);
		auto policy = params->getNatPolicy();
		if (!policy) {
			// Only read: the account keeps having no policy of its own.
			auto accountCore = account->getCore();
			policy = accountCore ? accountCore->createNatPolicy() : nullptr;
		}
		// With neither a policy nor a core to make one, the STUN server stays empty and ICE off,
		// as the struct sets them.
		if (policy) {
			mConnection.stunServer = Utils::fromSdkString(policy->getStunServer());
			mConnection.iceEnabled = policy->iceEnabled();
		}
		mConnection.bundleModeEnabled = params->rtpBundleEnabled();
		mConnection.expire = params->getExpires();
		mConnection.conferenceFactoryAddress = ToolModel::addressText(params->getConferenceFactoryAddress(), Full);
		mConnection.audioVideoConferenceFactoryAddress =
		    ToolModel::addressText(params->getAudioVideoConferenceFactoryAddress(), Full);
		mConnection.kepaServerUrl = Utils::fromSdkString(params->getKepaServerUrl());
	}
	// This one is asked of the account, so it is read even when there are no parameters.
	mConnection.avpfEnabled = account->avpfEnabled();

	// The model comes after the plain reads and before the presence, notification and voicemail
	// values, which are asked of it.
	mAccountModel = Utils::makeQObject_ptr<AccountModel>(account);
	mAccountModel->setSelf(mAccountModel);

	// Presence settings that are not part of the account parameters are kept in the configuration
	// under a section for each account.
	const std::string section = ToolModel::configAccountSection(account);
	// Null when there is no core; each read below then keeps the value the field already has.
	auto config = [] {
		auto c = CoreModel::sdkCore();
		return c ? c->getConfig() : nullptr;
	};
	// The limit for a missing configuration; getInt() falls back to the same number for a missing
	// entry.
	mMaxPresenceNoteSize = 140;
	if (auto c = config())
		mExplicitPresence = KestrovaEnums::presenceFromString(
		    Utils::fromSdkString(c->getString(section, "explicit_presence", "")));
	if (auto c = config()) mPresenceNote = Utils::fromSdkString(c->getString(section, "presence_note", ""));
	if (auto c = config()) mMaxPresenceNoteSize = c->getInt(section, "max_presence_note_size", 140);

	mPresence = mAccountModel->getPresence();
	mNotificationsAllowed = mAccountModel->getNotificationsAllowed();

	// Several countries share a calling code: the last of them in the SDK's order is the one shown.
	auto now = account->getParams();
	// The parameters are fetched again just before, as setParams() may have replaced them. Each
	// plan is appended in the SDK's order, so SDK position 0 becomes entry 1.
	for (const auto &plan : kestrova::Factory::get()->getDialPlans()) {
		// The text shown joins name and code: a country named France with code 33 reads "France |
		// +33".
		QVariantMap entry = Utils::createDialPlanVariant(
		    Utils::fromSdkString(plan->getFlag()),
		    Utils::fromSdkString(plan->getCountry() + " | +" + plan->getCountryCallingCode()));
		mDialPlans.append(entry);
		// There is no break, so with prefix "1" each plan of code 1 overwrites the one before.
		// Without a match the blank entry stays.
		if (now && plan->getCountryCallingCode() == now->getInternationalPrefix()) mDialPlan = entry;
	}
	if (params) mConnection.voicemailAddress = ToolModel::addressText(params->getVoicemailAddress(), Full);
	mVoicemailCount = mAccountModel->getVoicemailCount();
	mShowMwi = mAccountModel->getShowMwi();
}

// The deleter posts the deletion to the object's own thread, because the last reference may be
// dropped on another thread while the destructor must run on the main one. Qt lets an object be
// moved away only from the thread it lives in, so the move happens here, on the building thread,
// before setSelf().
QSharedPointer<AccountCore> AccountCore::create(const std::shared_ptr<kestrova::Account> &account) {
	QSharedPointer<AccountCore> core(new AccountCore(account), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	return core;
}

AccountCore::~AccountCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// Sent while the model is still held; the connections and then the model are released after
	// it.
	if (mAccountModel) emit mAccountModel->removeListener();
	mCoreModelConnection.reset();
	mModelConnection.reset();
	mAccountModel.reset();
}

// Registration and presence display ----------------------------------------------------------------------------

QString AccountCore::getHumaneReadableRegistrationState() const {
	using KestrovaEnums::RegistrationState;
	// The switch has no default, so the compiler can warn when a new state is not handled. The
	// text is looked up at each call, so a change of language shows at the next read.
	switch (mRegistrationState) {
		case RegistrationState::None:
		case RegistrationState::Cleared:
			return QCoreApplication::translate("AccountCore", "drawer_menu_account_connection_status_cleared");
		case RegistrationState::Progress:
			return QCoreApplication::translate("AccountCore", "drawer_menu_account_connection_status_progress");
		case RegistrationState::Ok:
			return QCoreApplication::translate("AccountCore", "drawer_menu_account_connection_status_connected");
		case RegistrationState::Failed:
			return QCoreApplication::translate("AccountCore", "drawer_menu_account_connection_status_failed");
		case RegistrationState::Refreshing:
			return QCoreApplication::translate("AccountCore", "drawer_menu_account_connection_status_refreshing");
	}
	// Reached just for a value outside the enumeration.
	return QStringLiteral(" ");
}

QString AccountCore::getHumaneReadableRegistrationStateExplained() const {
	using KestrovaEnums::RegistrationState;
	switch (mRegistrationState) {
		case RegistrationState::None:
		case RegistrationState::Cleared:
			return QCoreApplication::translate("AccountCore", "manage_account_status_cleared_summary");
		case RegistrationState::Ok:
			return QCoreApplication::translate("AccountCore", "manage_account_status_connected_summary");
		case RegistrationState::Failed:
			return QCoreApplication::translate("AccountCore", "manage_account_status_failed_summary");
		case RegistrationState::Progress:
		case RegistrationState::Refreshing:
			// The passing states have no explanation of their own and give a single space.
			break;
	}
	return QStringLiteral(" ");
}

QColor AccountCore::getRegistrationColor() const {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	using KestrovaEnums::RegistrationState;
	// States that share a meaning share a colour: not registered is a warning, under way is
	// neutral, and Ok and Failed have one each.
	switch (mRegistrationState) {
		case RegistrationState::None:
		case RegistrationState::Cleared:
			return Utils::getDefaultStyleColor(QStringLiteral("warning_600"));
		case RegistrationState::Progress:
		case RegistrationState::Refreshing:
			return Utils::getDefaultStyleColor(QStringLiteral("main2_500_main"));
		case RegistrationState::Ok:
			return Utils::getDefaultStyleColor(QStringLiteral("success_500_main"));
		case RegistrationState::Failed:
			return Utils::getDefaultStyleColor(QStringLiteral("danger_500_main"));
	}
	// A space names no colour, so this is an invalid QColor.
	return QColor(QStringLiteral(" "));
}

QUrl AccountCore::getRegistrationIcon() const {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return Utils::getRegistrationStateIcon(mRegistrationState);
}

// Colour, icon and status text are derived from mPresence at each read, so presenceChanged is
// enough to refresh all three.
QColor AccountCore::getPresenceColor() const {
	return Utils::getPresenceColor(mPresence);
}

QUrl AccountCore::getPresenceIcon() const {
	return Utils::getPresenceIcon(mPresence);
}

QString AccountCore::getPresenceStatus() const {
	return Utils::getPresenceStatus(mPresence);
}

// The views' handle -------------------------------------------------------------------------------------------
