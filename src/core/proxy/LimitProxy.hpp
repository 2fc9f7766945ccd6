/*
 * Offers views a page limit, a step to grow it and the filter of the inner list as bindable
 * properties. setSourceModels installs the inner list, after which filter calls go to it while the
 * limit is applied here. The filter accessors are virtual, so a subclass that filters by itself
 * can cut that link.
 */
#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

#include "SortFilterProxy.hpp"

// Pages a SortFilterProxy: shows its first maxDisplayItems rows; displayMore() adds a step.
class LimitProxy : public QSortFilterProxyModel {
	Q_OBJECT
	Q_PROPERTY(int count READ getCount NOTIFY countChanged)
	Q_PROPERTY(int initialDisplayItems READ getInitialDisplayItems WRITE setInitialDisplayItems NOTIFY
	               initialDisplayItemsChanged)
	Q_PROPERTY(int maxDisplayItems READ getMaxDisplayItems WRITE setMaxDisplayItems NOTIFY maxDisplayItemsChanged)
	Q_PROPERTY(int displayItemsStep READ getDisplayItemsStep WRITE setDisplayItemsStep NOTIFY displayItemsStepChanged)
	Q_PROPERTY(bool haveMore READ getHaveMore NOTIFY haveMoreChanged)
	Q_PROPERTY(QString filterText READ getFilterText WRITE setFilterText NOTIFY filterTextChanged)
	Q_PROPERTY(int filterType READ getFilterType WRITE setFilterType NOTIFY filterTypeChanged)
public:
	explicit LimitProxy(QObject *parent = nullptr);

	bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
	Q_INVOKABLE virtual void displayMore();
	virtual int getCount() const;
	virtual int getFilterType() const;
	virtual void setFilterType(int filterType);

	// index counts the rows of this page; the value is the source's display data for that row.
	Q_INVOKABLE QVariant getAt(int index) const;
	Q_INVOKABLE QVariantList getAll() const;

	// Takes ownership of firstList by becoming its parent. firstList must not be null, and its own
	// source should be set before the call, because that source is connected here.
	void setSourceModels(SortFilterProxy *firstList);

	int getDisplayCount(int listCount) const;
	static int getDisplayCount(int listCount, int maxCount);

	int getInitialDisplayItems() const;
	void setInitialDisplayItems(int value);
	int getMaxDisplayItems() const;
	// Lowering the limit below the initial count lowers the initial count too.
	void setMaxDisplayItems(int value);
	int getDisplayItemsStep() const;
	// Zero and negative steps are ignored, so displayMore() moves forward.
	void setDisplayItemsStep(int value);
	bool getHaveMore() const;
	virtual QString getFilterText() const;
	virtual void setFilterText(const QString &filterText);

signals:
	void countChanged();
	void initialDisplayItemsChanged();
	void maxDisplayItemsChanged();
	void displayItemsStepChanged();
	void haveMoreChanged();
	void filterTypeChanged(int filterType);
	void filterTextChanged();

protected:
	SortFilterProxy *innerList() const;
	int sourceCount() const;

	// -1 means no limit. The setters keep the initial count at or below the maximum, so going back
	// to no limit puts both at -1.
	int mInitialDisplayItems = -1;
	int mMaxDisplayItems = -1;
	int mDisplayItemsStep = 5;

	// A row inserted into a full page widens it by one, so that no row shown drops out of it.
	virtual void onSourceRowsInserted();

private:
	void onSourceRowsRemoved();

	// Filter set before any inner list exists, handed to the first one.
	QString mPendingFilterText;
	int mPendingFilterType = 0;
	// Kept so that the next setSourceModels can drop exactly these connections.
	QList<QMetaObject::Connection> mSourceConnections;
};
