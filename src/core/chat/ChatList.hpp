#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// Filled from the core once its entities exist on the UI side.
class ChatList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ChatList> create();
	explicit ChatList(QObject *parent = nullptr);

signals:
	void lUpdate();

private:
	DECLARE_ABSTRACT_OBJECT
};
