#pragma once

#include <QSharedPointer>

#include "CarddavCore.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;

// The CardDAV address books of the SDK core, one core per book, rebuilt whole on the SDK thread when asked
// (lUpdate) and when the SDK removed any friend list.
class CarddavList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CarddavList> create();
	explicit CarddavList(QObject *parent = nullptr);
	~CarddavList() override;
	void setSelf(QSharedPointer<CarddavList> me);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	// Asks every book's core to remove its book, last row first, and empties the rows.
	void removeAllEntries();
	// One row out, and its book out of the SDK.
	void removeEntry(int row);

signals:
	void lUpdate();

private:
	QSharedPointer<SafeConnection<CarddavList, CoreModel>> mModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
