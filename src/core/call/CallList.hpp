#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// Filled from the core once its entities exist on the UI side.
class CallList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CallList> create();
	explicit CallList(QObject *parent = nullptr);
	bool getHaveCall() const {
		return getCount() > 0;
	}

signals:
	void lUpdate();

private:
	DECLARE_ABSTRACT_OBJECT
};
