#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class LdapList;

// The LDAP servers for the contacts settings, by SIP domain (case-sensitive; equal ones in the SDK's order).
class LdapProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;
	};

	explicit LdapProxy(QObject *parent = nullptr);
	~LdapProxy() override;

	// Removes every server from the SDK.
	Q_INVOKABLE void removeAllEntries();
	// Takes the shown rows out of the list; their servers stay in the SDK.
	Q_INVOKABLE void removeEntriesWithFilter();
	// Reads the servers again.
	Q_INVOKABLE void updateView();

private:
	QSharedPointer<LdapList> mList;

	DECLARE_ABSTRACT_OBJECT
};
