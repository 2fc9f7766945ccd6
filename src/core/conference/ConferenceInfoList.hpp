#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// The default account's meetings, for the views; its proxy builds it and hands it to the application object.
class ConferenceInfoList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ConferenceInfoList> create();
	explicit ConferenceInfoList(QObject *parent = nullptr);

signals:
	void lUpdate();

private:
	DECLARE_ABSTRACT_OBJECT
};
