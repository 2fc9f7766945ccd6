/*
 * Stacks a reversing proxy on a device list that each AccountDeviceProxy creates for itself. The
 * account and the deletions go down to that list, and its devicesSet and requestError come back up
 * through signals of the same names, linked when the source model changes.
 */
#include "AccountDeviceProxy.hpp"

#include "AccountCore.hpp"
#include "AccountDeviceGui.hpp"
#include "AccountDeviceList.hpp"
#include "AccountGui.hpp"

DEFINE_ABSTRACT_OBJECT(AccountDeviceProxy)

AccountDeviceProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool AccountDeviceProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

bool AccountDeviceProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// Comparing source positions makes the descending order a plain reversal: source rows 0, 1, 2
	// are shown as 2, 1, 0.
	return left.row() < right.row();
}

AccountDeviceProxy::AccountDeviceProxy(QObject *parent) : LimitProxy(parent) {
	mDeviceList = AccountDeviceList::create();
	// Connected before the source is set, or the change made on the next line would leave the
	// list's signals unlinked.
	connect(this, &QAbstractProxyModel::sourceModelChanged, this, &AccountDeviceProxy::onSourceModelChanged);
	setSourceModels(new SortFilterList(mDeviceList.get(), Qt::DescendingOrder));
}

AccountDeviceProxy::~AccountDeviceProxy() = default;

void AccountDeviceProxy::onSourceModelChanged() {
	auto inner = qobject_cast<SortFilterProxy *>(sourceModel());
	auto list = inner ? qobject_cast<AccountDeviceList *>(inner->sourceModel()) : nullptr;
	if (!list) return;
	connect(list, &AccountDeviceList::devicesSet, this, &AccountDeviceProxy::devicesSet);
	connect(list, &AccountDeviceList::requestError, this, &AccountDeviceProxy::requestError);
}

QString AccountDeviceProxy::log() const {
	// The last %1 is left for the message: both texts are substituted in one pass, so the name
	// "devices" gives "[AccountDeviceProxy]: devices %1".
	return QStringLiteral("[%1]: %2").arg(getClassName(), QStringLiteral("%1 %2").arg(mQmlName, QStringLiteral("%1")));
}

AccountGui *AccountDeviceProxy::getAccount() const {
	auto account = mDeviceList ? mDeviceList->getAccount() : nullptr;
	return account ? new AccountGui(account) : nullptr;
}

void AccountDeviceProxy::setAccount(AccountGui *account) {
	if (mDeviceList) mDeviceList->setAccount(account ? account->getSharedCore() : nullptr);
	emit accountChanged();
}

void AccountDeviceProxy::setQmlName(const QString &name) {
	if (mQmlName == name) return;
	mQmlName = name;
	emit qmlNameChanged();
}

void AccountDeviceProxy::deleteDevice(AccountDeviceGui *device) {
	if (mDeviceList) mDeviceList->deleteDevice(device);
}
