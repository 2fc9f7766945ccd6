/*
 * Stores the rows in one QList and wraps each change in the begin and end calls that Qt requires,
 * so that attached views and proxies stay in step with it. Subclasses choose T and may override
 * data() to expose rows in another form. Code that changes mList directly must make the same pair
 * of calls around the change.
 */
#pragma once

#include <QList>
#include <QVariant>

#include "Proxy.hpp"

// A list model over an ordered list of T, shown through the single role "$modelData".
template <class T>
class AbstractListProxy : public Proxy {
public:
	using Proxy::remove;

	explicit AbstractListProxy(QObject *parent = nullptr) : Proxy(parent) {
	}
	~AbstractListProxy() override {
		// Attached views and proxies see the rows go before the object dies.
		beginResetModel();
		mList.clear();
		endResetModel();
	}

	int rowCount(const QModelIndex &parent = QModelIndex()) const override {
		// The list is flat: rows exist only under the invalid root index, and a row has no
		// children.
		return parent.isValid() ? 0 : int(mList.size());
	}

	QHash<int, QByteArray> roleNames() const override {
		return {{Qt::DisplayRole, "$modelData"}};
	}

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override {
		if (!isValidRow(index, role)) return QVariant();
		return QVariant::fromValue(mList.at(index.row()));
	}

	bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override {
		// The last row to go must exist: with 5 rows, row 3 and count 2 end at 4 and pass, while
		// count 3 ends at 5 and is refused.
		if (row < 0 || count < 0 || row + count - 1 >= mList.size()) return false;
		if (count == 0) return true;
		beginRemoveRows(parent, row, row + count - 1);
		// Later rows move up after each take, so the same position is taken again.
		for (int i = 0; i < count; ++i)
			mList.takeAt(row);
		endRemoveRows();
		return true;
	}

	void clearData() override {
		beginResetModel();
		mList.clear();
		endResetModel();
	}

	virtual T getAt(int index) const {
		// Out of range gives a default T, which is null for a shared pointer.
		if (index < 0 || index >= mList.size()) return T();
		return mList.at(index);
	}

	virtual void add(QList<T> items) {
		if (items.isEmpty()) return;
		// Both ends are inclusive and computed before the items are moved: 2 items added to 3 rows
		// announce rows 3 to 4.
		beginInsertRows(QModelIndex(), int(mList.size()), int(mList.size() + items.size() - 1));
		mList.append(std::move(items));
		endInsertRows();
	}

	virtual void add(T item) {
		beginInsertRows(QModelIndex(), int(mList.size()), int(mList.size()));
		mList.append(std::move(item));
		endInsertRows();
	}

	virtual void prepend(QList<T> items) {
		if (items.isEmpty()) return;
		beginInsertRows(QModelIndex(), 0, int(items.size() - 1));
		// The old rows are put behind the new ones, which keeps the order within both groups.
		items.append(std::move(mList));
		mList = std::move(items);
		endInsertRows();
	}

	virtual void prepend(T item) {
		beginInsertRows(QModelIndex(), 0, 0);
		mList.prepend(std::move(item));
		endInsertRows();
	}

	virtual bool remove(int index) {
		return removeRows(index, 1, QModelIndex());
	}

	virtual void resetData(QList<T> items) {
		beginResetModel();
		mList = std::move(items);
		endResetModel();
	}

protected:
	bool isValidRow(const QModelIndex &index, int role) const {
		// An index of a proxy above this list fails here; it has to be mapped to the source first.
		return role == Qt::DisplayRole && index.model() == this && index.row() >= 0 && index.column() >= 0 &&
		       index.row() < mList.size();
	}

	QList<T> mList;
};
