#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

// Every dial plan the SDK knows, in the SDK's order, read once on the SDK thread.
class PhoneNumberList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<PhoneNumberList> create();
	// The list every proxy alive at the same time shows: fetched once, for the first of them.
	static QSharedPointer<PhoneNumberList> getShared();
	explicit PhoneNumberList(QObject *parent = nullptr);
	~PhoneNumberList() override;

	DECLARE_ABSTRACT_OBJECT
};
