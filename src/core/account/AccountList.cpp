/*
 * Keeps the account rows in step with the SDK core by replacing them as a whole. Core events and
 * outside callers both go through lUpdate, whose relay runs build and then hands the result to
 * applyBuild. Each build creates new AccountCore objects, so a core kept from an earlier build is
 * not the one in the present rows. A change of default account takes a shorter path: only its
 * address crosses threads, and it is looked up in the rows already there.
 */
#include "AccountList.hpp"

#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <optional>

#include "AccountCore.hpp"
#include "AccountGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountList)

QSharedPointer<AccountList> AccountList::create() {
	QSharedPointer<AccountList> list(new AccountList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	// The connection needs a shared pointer to the list, which does not exist yet inside the
	// constructor, hence this second step.
	list->setSelf(list);
	return list;
}

AccountList::AccountList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	// The shared pointer decides the list's lifetime, so the QML garbage collector must not delete
	// it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AccountList::~AccountList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mModelConnection.reset();
	mDefaultAccount.reset();
	// The rows go with the base classes, inside a model reset.
}

void AccountList::setSelf(QSharedPointer<AccountList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) {
		qWarning().noquote() << log().arg(QStringLiteral("No core yet: the accounts cannot be listed"));
		return;
	}
	mModelConnection = SafeConnection<AccountList, CoreModel>::create(me, coreModel);
	auto &link = *mModelConnection;
	using L = AccountList;
	using M = CoreModel;
	using AccountP = std::shared_ptr<kestrova::Account>;
	// Each lUpdate runs build with the model and passes its result to applyBuild, so the SDK
	// objects read by build stay behind.
	link.relayToModelAndBack(
	    &L::lUpdate, [](M *, bool isInitialization) { return build(isInitialization); }, &L::applyBuild);
	// The core's reports that may change the set of accounts ask for a build, as a view would. Their SDK objects
	// stay on the SDK thread.
	auto rebuild = [](L *list, bool isInitialization) { emit list->lUpdate(isInitialization); };
	// The first function turns the SDK arguments into a plain bool on the SDK side, and rebuild
	// receives it: a removal asks for an ordinary build, an added account for an initializing one.
	link.relayToCore(
	    &M::accountRemoved, [](M *, const auto &, const AccountP &) { return false; }, rebuild);
	link.relayToCore(
	    &M::accountAdded, [](M *, const auto &, const AccountP &) { return true; }, rebuild);
	// The flag is cleared first because setInitialized ignores an equal value: without this, the
	// initializing build would set true over true and initializedChanged would not be emitted.
	link.relayToCore(&M::bearerAccountAdded, [](L *list) {
		list->setInitialized(false);
		emit list->lUpdate(true);
	});
	// Only the change to On asks for a build; for other states the bool is false and the list is
	// left alone.
	link.relayToCore(
	    &M::globalStateChanged,
	    [](M *, const auto &, kestrova::GlobalState state, const std::string &) {
		    return state == kestrova::GlobalState::On;
	    },
	    [](L *list, bool on) {
		    if (on) emit list->lUpdate(false);
	    });
	// An account without params or identity address gives nullopt, which clears the default. An
	// address that matches no present row clears it too, until a build that contains the account
	// sets it.
	link.relayToCore(
	    &M::defaultAccountChanged,
	    [](M *, const auto &, const AccountP &account) -> std::optional<QString> {
		    auto params = account ? account->getParams() : nullptr;
		    auto identity = params ? params->getIdentityAddress() : nullptr;
		    if (!identity) return std::nullopt;
		    return ToolModel::addressText(identity);
	    },
	    [](L *list, const std::optional<QString> &address) {
		    list->setDefaultAccount(address ? list->findAccountByAddress(*address) : nullptr);
	    });
	// The first build is requested last, once lUpdate is relayed; emitted earlier, the request
	// would reach nobody.
	emit lUpdate(true);
}

AccountList::Build AccountList::build(bool isInitialization) {
	Thread::checkSdkThread(QStringLiteral("[AccountList]: build"));
	auto core = CoreModel::sdkCore();
	Build result{{}, {}, isInitialization};
	// Without a core the build is empty but keeps its flag, so an initializing request still ends
	// with the list marked initialized.
	if (!core) return result;
	auto defaultAccount = core->getDefaultAccount();
	for (const auto &account : core->getAccountList()) {
		auto accountCore = AccountCore::create(account);
		// The default must be the same object as its row, since setDefaultAccount and the views
		// compare and share cores by pointer.
		if (account == defaultAccount) result.defaultAccount = accountCore;
		result.accounts.append(accountCore);
	}
	return result;
}

void AccountList::applyBuild(const Build &build) {
	Thread::checkMainThread(getClassName());
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(build.accounts.size());
	for (const auto &account : build.accounts) {
		rows.append(account);
		// Connected on the list's thread, where the rows live from now on.
		AccountCore *raw = account.get();
		connect(raw, &AccountCore::unreadNotificationsChanged, this, &AccountList::unreadNotificationsChanged);
		// A removed account may still be held elsewhere, so its later notification changes are cut
		// off from the list here.
		connect(raw, &AccountCore::removed, this, [this, raw]() {
			disconnect(raw, &AccountCore::unreadNotificationsChanged, this, &AccountList::unreadNotificationsChanged);
		});
	}
	// The rows are replaced before any flag or default is announced, so that a listener reacting
	// to those signals already finds the new accounts.
	resetData(rows);
	setHaveAccount(!build.accounts.isEmpty());
	setDefaultAccount(build.defaultAccount);
	if (build.isInitialization) {
		// Set after the rows, the have-account flag and the default, so that initializedChanged
		// announces a complete list. The notification signal follows because the new rows bring
		// their own counts.
		setInitialized(true);
		emit unreadNotificationsChanged();
	}
	// A core that publishes no presence yet (this start's first build) is given the automatic one, Online or Busy
	// during a call: without it the user showed none until a call. The presences the user chose are published
	// again afterwards, so that one of them is what stays.
	for (const auto &account : build.accounts) {
		if (account->getExplicitPresence() == KestrovaEnums::Presence::Undefined &&
		    account->getPresence() == KestrovaEnums::Presence::Undefined)
			emit account->lResetToAutomaticPresence(false, false);
	}
	for (const auto &account : build.accounts) {
		const auto presence = account->getExplicitPresence();
		if (presence != KestrovaEnums::Presence::Undefined) emit account->lSetPresence(presence, true, false);
	}
}

QVariant AccountList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto account = qSharedPointerObjectCast<AccountCore>(mList.at(index.row()));
	// Each read creates another wrapper around the same shared core, so two wrappers of one row
	// differ as pointers.
	return QVariant::fromValue(new AccountGui(account));
}

QSharedPointer<AccountCore> AccountList::findAccountByAddress(const QString &address) const {
	for (const auto &account : getSharedList<AccountCore>())
		if (account && account->getIdentityAddress() == address) return account;
	return nullptr;
}

AccountGui *AccountList::getFirstAccount() const {
	for (const auto &account : getSharedList<AccountCore>())
		if (account) return new AccountGui(account);
	return nullptr;
}

AccountGui *AccountList::getDefaultAccount() const {
	return mDefaultAccount ? new AccountGui(mDefaultAccount) : nullptr;
}

QSharedPointer<AccountCore> AccountList::getDefaultAccountCore() const {
	return mDefaultAccount;
}

bool AccountList::getHaveAccount() const {
	return mHaveAccount;
}

bool AccountList::getInitialized() const {
	return mInitialized;
}

void AccountList::setInitialized(bool init) {
	if (mInitialized == init) return;
	mInitialized = init;
	emit initializedChanged(init);
}

void AccountList::setHaveAccount(bool have) {
	if (mHaveAccount == have) return;
	mHaveAccount = have;
	emit haveAccountChanged();
}

void AccountList::setDefaultAccount(QSharedPointer<AccountCore> account) {
	// Cores are compared by pointer, so a rebuild counts as a change even when the default is the
	// same account, and the views then move to the new core.
	if (mDefaultAccount == account) return;
	mDefaultAccount = std::move(account);
	emit defaultAccountChanged();
}

void AccountList::resetAllMissedCalls() {
	for (const auto &account : getSharedList<AccountCore>())
		if (account) emit account->lResetMissedCalls();
}

void AccountList::resetAllUnreadMessages() {
	for (const auto &account : getSharedList<AccountCore>())
		if (account) emit account->lResetUnreadMessages();
}
