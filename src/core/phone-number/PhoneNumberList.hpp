#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// Every dial plan the SDK knows, in the SDK's order, read once on the SDK thread.
class PhoneNumberList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<PhoneNumberList> create();
	explicit PhoneNumberList(QObject *parent = nullptr);
	~PhoneNumberList() override;

	DECLARE_ABSTRACT_OBJECT
};
