#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class LdapCore;

// The LDAP servers the SDK core holds, one new core each, read on the SDK thread at each lUpdate.
class LdapList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<LdapList> create();
	explicit LdapList(QObject *parent = nullptr);
	~LdapList() override;

	// Role 0: a new LdapGui over the row's core.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	// Each row's server is removed from the SDK, the last row first; the list is empty at once.
	void removeAllEntries();
	// Takes the row out and removes its server from the SDK.
	void removeAt(int row);

signals:
	void lUpdate();

private:
	void setSelf(const QSharedPointer<LdapList> &me);
	QSharedPointer<SafeConnection<LdapList, CoreModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
