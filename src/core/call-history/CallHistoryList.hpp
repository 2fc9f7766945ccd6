#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// The default account's call log, for the views; its proxy builds it and hands it to the application object.
class CallHistoryList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CallHistoryList> create();
	explicit CallHistoryList(QObject *parent = nullptr);

signals:
	void lUpdate();

private:
	DECLARE_ABSTRACT_OBJECT
};
