#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/call.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One call on the UI side: what the views show of it, copied from the SDK call when it is made.
class CallCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString remoteAddress READ getRemoteAddress CONSTANT)
	Q_PROPERTY(bool isIncoming READ isIncoming CONSTANT)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<CallCore> create(const std::shared_ptr<kestrova::Call> &call);

	QString getRemoteAddress() const {
		return mRemoteAddress;
	}
	bool isIncoming() const {
		return mIsIncoming;
	}

private:
	explicit CallCore(const std::shared_ptr<kestrova::Call> &call);
	QString mRemoteAddress;
	bool mIsIncoming = false;
	DECLARE_ABSTRACT_OBJECT
};
