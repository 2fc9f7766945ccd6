#pragma once

#include <QSharedPointer>

#include "AbstractListProxy.hpp"

// The list of shared Core objects that every entity List extends. moc is shown the template's own base: the
// template adds no meta-object, and the QML type descriptions then know every List for the model it is.
#ifdef Q_MOC_RUN
class ListProxy : public Proxy {
#else
class ListProxy : public AbstractListProxy<QSharedPointer<QObject>> {
#endif
	Q_OBJECT
	Q_PROPERTY(int count READ getCount NOTIFY countChanged)
public:
	using AbstractListProxy<QSharedPointer<QObject>>::remove;
	using AbstractListProxy<QSharedPointer<QObject>>::resetData;

	explicit ListProxy(QObject *parent = nullptr);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	bool remove(QObject *itemToRemove) override;
	virtual void resetData();
	virtual bool remove(QSharedPointer<QObject> item);

	QSharedPointer<QObject> get(QObject *item, int *index = nullptr) const;

	template <class T>
	QList<QSharedPointer<T>> getSharedList() const {
		QList<QSharedPointer<T>> out;
		out.reserve(mList.size());
		for (const auto &item : mList)
			out.append(qSharedPointerObjectCast<T>(item));
		return out;
	}

	template <class T>
	QSharedPointer<T> getAt(int row) const {
		if (row < 0 || row >= mList.size()) return nullptr;
		return qSharedPointerObjectCast<T>(mList.at(row));
	}
	using AbstractListProxy<QSharedPointer<QObject>>::getAt;

	bool isUpdating() const {
		return mIsUpdating;
	}
	void setIsUpdating(bool updating);

signals:
	void isUpdatingChanged();

protected:
	bool mIsUpdating = false;
};
