#pragma once

#include <QList>
#include <QSharedPointer>

#include "core/chat/message/ChatMessageCore.hpp"
#include "core/proxy/AbstractListProxy.hpp"
#include "core/proxy/OwnFilterProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// The delivery states of one message, one record per participant, replaced whole.
class ImdnStatusList : public AbstractListProxy<ImdnStatus>, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ImdnStatusList> create();
	explicit ImdnStatusList(QObject *parent = nullptr);
	~ImdnStatusList() override;

	QList<ImdnStatus> getImdnStatusList() const {
		return mList;
	}
	// Always one reset, equal records or not.
	void setImdnStatusList(QList<ImdnStatus> list);

signals:
	// Declared for the views; the list's reset is what tells of a new list (the proxy relays it).
	void imdnStatusListChanged();

	DECLARE_ABSTRACT_OBJECT
};

// The participants of a message in one delivery state, in the order the message gave them: a tab of the
// message-status panel. No paging, and no filter but the state.
class ImdnStatusProxy : public OwnFilterProxy, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(
	    QList<ImdnStatus> imdnStatusList READ getImdnStatusList WRITE setImdnStatusList NOTIFY imdnStatusListChanged)
	Q_PROPERTY(KestrovaEnums::ChatMessageState filter READ getFilter WRITE setFilter NOTIFY filterChanged)
public:
	explicit ImdnStatusProxy(QObject *parent = nullptr);
	~ImdnStatusProxy() override;

	// Every record, whatever the filter.
	QList<ImdnStatus> getImdnStatusList() const;
	void setImdnStatusList(const QList<ImdnStatus> &list);
	KestrovaEnums::ChatMessageState getFilter() const {
		return mFilter;
	}
	void setFilter(KestrovaEnums::ChatMessageState filter);

signals:
	void imdnStatusListChanged();
	void filterChanged();

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
	KestrovaEnums::ChatMessageState mFilter = KestrovaEnums::ChatMessageState::StateIdle;
	QSharedPointer<ImdnStatusList> mList;
	DECLARE_ABSTRACT_OBJECT
};
