#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class AccountCore;
class AccountGui;
class CoreModel;

// Every account of the SDK core, in the core's order, for the views. The rows are rebuilt from the core on the
// SDK thread whenever the set of accounts may have changed, and the result is applied here on the UI thread.
// One list per process: the application holds it, made by whoever needs it first.
class AccountList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<AccountList> create();
	~AccountList() override;

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

	// The first row whose identity address is exactly address (case-sensitive); null when none.
	QSharedPointer<AccountCore> findAccountByAddress(const QString &address) const;
	// New wrappers for the views; null when there is no such account.
	AccountGui *getFirstAccount() const;
	AccountGui *getDefaultAccount() const;
	QSharedPointer<AccountCore> getDefaultAccountCore() const;
	bool getHaveAccount() const;
	bool getInitialized() const;

	void setInitialized(bool init);
	void setHaveAccount(bool have);
	void setDefaultAccount(QSharedPointer<AccountCore> account);

	void resetAllMissedCalls();
	void resetAllUnreadMessages();

signals:
	// Rebuilds the rows from the SDK core; an initializing build sets `initialized` once applied.
	void lUpdate(bool isInitialization = false);
	void haveAccountChanged();
	void defaultAccountChanged();
	void initializedChanged(bool init);
	void unreadNotificationsChanged();

private:
	explicit AccountList(QObject *parent = nullptr);
	void setSelf(QSharedPointer<AccountList> me);
	// The rows of a build, made on the SDK thread and applied on the UI thread.
	struct Build {
		QList<QSharedPointer<AccountCore>> accounts;
		QSharedPointer<AccountCore> defaultAccount;
		bool isInitialization = false;
	};
	static Build build(bool isInitialization);
	void applyBuild(const Build &build);

	bool mHaveAccount = false;
	bool mInitialized = false;
	QSharedPointer<AccountCore> mDefaultAccount;
	QSharedPointer<SafeConnection<AccountList, CoreModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
