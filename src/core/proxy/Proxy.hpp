/*
 * Gives list models a notifying row count, readable as count or length, and virtual hooks for
 * removing an item and clearing the rows.
 */
#pragma once

#include <QAbstractListModel>

// Base of every list model: gives it `count`.
class Proxy : public QAbstractListModel {
	Q_OBJECT
	Q_PROPERTY(int count READ getCount NOTIFY countChanged)
	Q_PROPERTY(int length READ getCount NOTIFY countChanged)
public:
	explicit Proxy(QObject *parent = nullptr);

	Q_INVOKABLE virtual int getCount() const;
	Q_INVOKABLE virtual bool remove(QObject *itemToRemove);
	Q_INVOKABLE virtual void clearData();

signals:
	void countChanged();
};
