/*
 * Stacks a sorting proxy and a row limit on one ScreenList. Mode and update calls reach that list
 * through list(); where it finds none, the setters do nothing and the mode reads as WINDOWS.
 */
#include "ScreenProxy.hpp"

DEFINE_ABSTRACT_OBJECT(ScreenProxy)

ScreenProxy::SortFilterList::SortFilterList(ScreenList *list) : SortFilterProxy(list, Qt::AscendingOrder) {
}

bool ScreenProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

// Windows have no index: all equal, the stable sort keeps the desktop's order.
bool ScreenProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto list = qobject_cast<ScreenList *>(sourceModel());
	if (!list) return false;
	const QString key = QStringLiteral("screenIndex");
	// A missing key reads as 0, so two windows compare 0 < 0, false both ways.
	return list->getAt(left.row()).value(key).toInt() < list->getAt(right.row()).value(key).toInt();
}

ScreenProxy::ScreenProxy(QObject *parent) : LimitProxy(parent) {
	auto screens = new ScreenList(this);
	setSourceModels(new SortFilterList(screens));
	// Connected after the list's own link to update(), so listeners here find the rows already
	// rebuilt for the new mode.
	connect(screens, &ScreenList::modeChanged, this, &ScreenProxy::modeChanged);
}

ScreenProxy::~ScreenProxy() = default;

ScreenList *ScreenProxy::list() const {
	auto inner = innerList();
	return inner ? qobject_cast<ScreenList *>(inner->sourceModel()) : nullptr;
}

ScreenList::Mode ScreenProxy::getMode() const {
	auto screens = list();
	return screens ? screens->getMode() : ScreenList::WINDOWS;
}

void ScreenProxy::setMode(ScreenList::Mode mode) {
	if (auto screens = list()) screens->setMode(mode);
}

void ScreenProxy::update() {
	if (auto screens = list()) screens->update();
}
