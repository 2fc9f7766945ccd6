#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"

class AccountCore;
class AccountGui;
class AccountList;

// The accounts as the views show them: the application's one list, sorted by identity address and filtered by
// the filter text, with the list's default account and its first complete build.
class AccountProxy : public LimitProxy {
	Q_OBJECT
	Q_MOC_INCLUDE("core/account/AccountGui.hpp")
	Q_PROPERTY(AccountGui *defaultAccount READ getDefaultAccount NOTIFY defaultAccountChanged)
	Q_PROPERTY(bool haveAccount READ getHaveAccount NOTIFY haveAccountChanged)
	Q_PROPERTY(bool isInitialized READ getIsInitialized NOTIFY initializedChanged)
	// False while one of the accounts cannot encrypt its calls with ZRTP (a network account).
	Q_PROPERTY(bool zrtpOnEveryAccount READ getZrtpOnEveryAccount NOTIFY countChanged)

public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

	private:
		QString identityAddress(int sourceRow) const;
	};

	explicit AccountProxy(QObject *parent = nullptr);
	~AccountProxy() override;

	AccountGui *getDefaultAccount();
	bool getHaveAccount() const;
	bool getIsInitialized() const;
	bool getZrtpOnEveryAccount() const;
	void setInitialized(bool init);
	void resetDefaultAccount();

	// The list's first account in the SDK core's order, whatever this proxy shows; null without accounts.
	Q_INVOKABLE AccountGui *firstAccount() const;

	void setSourceModel(QAbstractItemModel *model) override;

signals:
	void defaultAccountChanged();
	void haveAccountChanged();
	void initializedChanged();

private:
	bool mIsInitialized = false;
	QSharedPointer<AccountList> mAccountList;
	QSharedPointer<AccountCore> mDefaultAccount;
	QList<QMetaObject::Connection> mListConnections;
};
