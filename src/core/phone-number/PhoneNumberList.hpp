#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;

// Every dial plan the SDK knows, in the SDK's order, read once on the SDK thread.
class PhoneNumberList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<PhoneNumberList> create();
	explicit PhoneNumberList(QObject *parent = nullptr);
	~PhoneNumberList() override;

private:
	void setSelf(QSharedPointer<PhoneNumberList> me);
	QSharedPointer<SafeConnection<PhoneNumberList, CoreModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
