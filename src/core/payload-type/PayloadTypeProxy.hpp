#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class PayloadTypeList;

// The codecs of one family in one download state, for a view: filterType names exactly one family and one state
// (Video + Downloadable, ...); any other value shows nothing. Each proxy has a list of its own.
class PayloadTypeProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
public:
	enum PayloadTypeProxyFiltering {
		All = 0,
		Audio = 2,
		Video = 4,
		Text = 8,
		Downloadable = 16,
		NotDownloadable = 32
	};
	Q_ENUM(PayloadTypeProxyFiltering)

	// The list's rows whose flags equal filterType, in the list's order.
	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
	};

	explicit PayloadTypeProxy(QObject *parent = nullptr);
	~PayloadTypeProxy() override;

	// Rebuilds this proxy's list; other proxies keep their rows.
	Q_INVOKABLE void reload();

private:
	QSharedPointer<PayloadTypeList> mList;
	DECLARE_ABSTRACT_OBJECT
};
