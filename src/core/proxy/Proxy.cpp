/*
 * Turns row insertions, removals and resets into countChanged, and supplies a remove that refuses
 * and a clearData that does nothing.
 */
#include "Proxy.hpp"

Proxy::Proxy(QObject *parent) : QAbstractListModel(parent) {
	connect(this, &Proxy::rowsInserted, this, &Proxy::countChanged);
	connect(this, &Proxy::rowsRemoved, this, &Proxy::countChanged);
	connect(this, &Proxy::modelReset, this, &Proxy::countChanged);
}

int Proxy::getCount() const {
	return rowCount();
}

bool Proxy::remove(QObject *) {
	return false;
}

void Proxy::clearData() {
}
