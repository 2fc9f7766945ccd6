#pragma once

#include <QRegularExpression>
#include <QSharedPointer>
#include <QSortFilterProxyModel>

// Sort and filter proxy with a filter type and text that subclasses read in filterAcceptsRow and lessThan.
class SortFilterProxy : public QSortFilterProxyModel {
	Q_OBJECT
	Q_PROPERTY(int count READ getCount NOTIFY countChanged)
	Q_PROPERTY(int filterType READ getFilterType WRITE setFilterType NOTIFY filterTypeChanged)
	Q_PROPERTY(QString filterText READ getFilterText WRITE setFilterText NOTIFY filterTextChanged)
public:
	SortFilterProxy();
	explicit SortFilterProxy(QAbstractItemModel *list);
	SortFilterProxy(QAbstractItemModel *list, Qt::SortOrder order);

	void setSourceModel(QAbstractItemModel *model) override;
	virtual void deleteSourceModel();
	virtual int getCount() const;
	virtual int getFilterType() const;
	virtual void setFilterType(int filterType);

	QString getFilterText() const;
	void setFilterText(const QString &filterText);

	Q_INVOKABLE QVariant getAt(int index) const;
	Q_INVOKABLE void setSortOrder(Qt::SortOrder order);
	Q_INVOKABLE void remove(int index, int count);
	Q_INVOKABLE void remove(int index);

	void invalidateFilter() {
		QSortFilterProxyModel::invalidateFilter();
	}

	// The item at a row of the source List L, as a T; null when out of range or not a T.
	template <class L, class T>
	QSharedPointer<T> getItemAtSource(int sourceRow) const {
		auto list = qobject_cast<L *>(sourceModel());
		return list ? list->template getAt<T>(sourceRow) : nullptr;
	}

signals:
	void countChanged();
	void filterTypeChanged(int filterType);
	void filterTextChanged();

protected:
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	// Whether the filter text shows everything: empty or "*".
	bool filterShowsAll() const;
	// Whether text contains the filter text as it stands (not as a pattern), in any case. The expression is built
	// once per filter text, not once per row.
	bool containsFilterText(const QString &text) const;

	int mFilterType = 0;
	QString mFilterText;

private:
	mutable QString mCompiledText;
	mutable QRegularExpression mCompiledFilter;
	mutable bool mCompiled = false;

private:
	bool mSortingFirst = false;
};
