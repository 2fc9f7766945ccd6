#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallHistoryCore;
class CoreModel;

// The default account's call log, newest first (in the order the calls began), for the views; its first proxy
// builds it and hands it to the application object, and every proxy shares it. Reloaded when the default account
// changes; a log the SDK reports takes the row of its call id, or the row a reload would give it.
class CallHistoryList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CallHistoryList> create();
	explicit CallHistoryList(QObject *parent = nullptr);
	~CallHistoryList() override;

	// One reset to no rows; every entry and the account's log are deleted in the SDK.
	void removeAllEntries();
	// The entries whose name or address contains the text (letter case counts) are deleted, and so are the
	// SDK's logs with the address the text reads as.
	void removeEntriesWithFilter(const QString &filter);

	// Role 0 gives a new handle over the row's entry.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lUpdate();
	void lRemoveEntriesForAddress(QString address);
	void lRemoveAllEntries();
	void listAboutToBeReset();

private:
	void setSelf(QSharedPointer<CallHistoryList> me);
	void connectItem(CallHistoryCore *item);
	// SDK thread.
	static QList<QSharedPointer<CallHistoryCore>> load(CoreModel *model);
	static void removeForAddress(CoreModel *model, const QString &address);
	static void clearAccountLogs(CoreModel *model);
	// UI thread.
	void setEntries(const QList<QSharedPointer<CallHistoryCore>> &entries);
	void onLogUpdated(const QSharedPointer<CallHistoryCore> &entry, int row);

	QSharedPointer<SafeConnection<CallHistoryList, CoreModel>> mCoreModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
