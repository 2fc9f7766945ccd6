#include "AccountList.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "AccountCore.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/ApplicationThread.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountList)

QSharedPointer<AccountList> AccountList::create() {
	QSharedPointer<AccountList> list(new AccountList(), &::deleteLater);
	moveToApplicationThread(list.get());
	list->setSelf(list);
	return list;
}

AccountList::AccountList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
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
	auto connection = mModelConnection;
	// The handlers below run on the SDK thread; they touch the list only while they hold it.
	auto requestBuild = [this, connection](bool isInitialization) {
		if (!connection->tryLock()) return;
		emit lUpdate(isInitialization);
		connection->unlock();
	};
	connection->listenToCore(&AccountList::lUpdate, [this, connection](bool isInitialization) {
		connection->postToModel([this, isInitialization]() { build(isInitialization); });
	});
	connection->listenToModel(
	    &CoreModel::defaultAccountChanged,
	    [this, connection](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Account> &account) {
		    auto params = account ? account->getParams() : nullptr;
		    auto identity = params ? params->getIdentityAddress() : nullptr;
		    const bool haveAddress = identity != nullptr;
		    const QString address = haveAddress ? Utils::fromSdkString(identity->asStringUriOnly()) : QString();
		    connection->postToCore([this, haveAddress, address]() {
			    setDefaultAccount(haveAddress ? findAccountByAddress(address) : nullptr);
		    });
	    });
	connection->listenToModel(&CoreModel::accountRemoved,
	                          [requestBuild](const std::shared_ptr<kestrova::Core> &,
	                                         const std::shared_ptr<kestrova::Account> &) { requestBuild(false); });
	connection->listenToModel(&CoreModel::accountAdded,
	                          [requestBuild](const std::shared_ptr<kestrova::Core> &,
	                                         const std::shared_ptr<kestrova::Account> &) { requestBuild(true); });
	connection->listenToModel(&CoreModel::bearerAccountAdded, [this, connection, requestBuild]() {
		connection->postToCore([this]() { setInitialized(false); });
		requestBuild(true);
	});
	connection->listenToModel(
	    &CoreModel::globalStateChanged,
	    [requestBuild](const std::shared_ptr<kestrova::Core> &, kestrova::GlobalState state, const std::string &) {
		    Thread::checkSdkThread(QStringLiteral("[AccountList]: globalStateChanged"));
		    if (state == kestrova::GlobalState::On) requestBuild(false);
	    });
	emit lUpdate(true);
}

void AccountList::build(bool isInitialization) {
	Thread::checkSdkThread(getClassName());
	auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
	QList<QSharedPointer<AccountCore>> accounts;
	QSharedPointer<AccountCore> defaultCore;
	if (core) {
		auto defaultAccount = core->getDefaultAccount();
		for (const auto &account : core->getAccountList()) {
			auto accountCore = AccountCore::create(account);
			if (account == defaultAccount) defaultCore = accountCore;
			accounts.append(accountCore);
			AccountCore *raw = accountCore.get();
			connect(raw, &AccountCore::unreadNotificationsChanged, this, &AccountList::unreadNotificationsChanged);
			connect(raw, &AccountCore::removed, this, [this, raw]() {
				disconnect(raw, &AccountCore::unreadNotificationsChanged, this,
				           &AccountList::unreadNotificationsChanged);
			});
		}
	}
	mModelConnection->postToCore([this, accounts, defaultCore, isInitialization]() {
		applyBuild(accounts, defaultCore, isInitialization);
	});
	// Queued to the UI thread behind the build just posted.
	if (isInitialization) emit unreadNotificationsChanged();
}

void AccountList::applyBuild(const QList<QSharedPointer<AccountCore>> &accounts,
                             const QSharedPointer<AccountCore> &defaultAccount,
                             bool isInitialization) {
	Thread::checkMainThread(getClassName());
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(accounts.size());
	for (const auto &account : accounts)
		rows.append(account);
	resetData(rows);
	setHaveAccount(!accounts.isEmpty());
	setDefaultAccount(defaultAccount);
	if (isInitialization) setInitialized(true);
	// The presence the user chose is published again through the new cores.
	for (const auto &account : accounts) {
		const auto presence = account->getExplicitPresence();
		if (presence != KestrovaEnums::Presence::Undefined) emit account->lSetPresence(presence, true, false);
	}
}

QVariant AccountList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto account = qSharedPointerObjectCast<AccountCore>(mList.at(index.row()));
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
