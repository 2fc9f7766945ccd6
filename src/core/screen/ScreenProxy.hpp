#pragma once

#include "ScreenList.hpp"
#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

// One tab of the screen-sharing page: screens in the order of their index, windows in the desktop's order.
// Empty until its mode is set to SCREENS or update() is called.
class ScreenProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ScreenList::Mode mode READ getMode WRITE setMode NOTIFY modeChanged)
public:
	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(ScreenList *list);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit ScreenProxy(QObject *parent = nullptr);
	~ScreenProxy() override;

	ScreenList::Mode getMode() const;
	void setMode(ScreenList::Mode mode);
	Q_INVOKABLE void update();

signals:
	void modeChanged();

private:
	ScreenList *list() const;
	DECLARE_ABSTRACT_OBJECT
};
