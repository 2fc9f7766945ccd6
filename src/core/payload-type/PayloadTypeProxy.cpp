#include "PayloadTypeProxy.hpp"

#include "PayloadTypeCore.hpp"
#include "PayloadTypeList.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeProxy)

PayloadTypeProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
}

bool PayloadTypeProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	auto codec = getItemAtSource<PayloadTypeList, PayloadTypeCore>(sourceRow);
	if (!codec) return false;
	int flags = 0;
	switch (codec->getFamily()) {
		case PayloadTypeCore::Family::Audio:
			flags = Audio;
			break;
		case PayloadTypeCore::Family::Video:
			flags = Video;
			break;
		case PayloadTypeCore::Family::Text:
			flags = Text;
			break;
	}
	flags |= codec->isDownloadable() ? Downloadable : NotDownloadable;
	// The whole value: a family alone, a state alone or All shows nothing.
	return getFilterType() == flags;
}

PayloadTypeProxy::PayloadTypeProxy(QObject *parent) : LimitProxy(parent) {
	mList = PayloadTypeList::create();
	// A child of the list: it goes with it.
	setSourceModels(new SortFilterList(mList.get()));
}

PayloadTypeProxy::~PayloadTypeProxy() {
	mList.reset();
}

void PayloadTypeProxy::reload() {
	emit mList->lUpdate();
}
