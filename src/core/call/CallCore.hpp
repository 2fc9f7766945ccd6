#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/call.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallModel;

// One call on the UI side: what the views show of it, copied from the SDK call when it is made and kept
// current from its model; the views' requests go to the model as l-signals.
class CallCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString remoteAddress READ getRemoteAddress CONSTANT)
	Q_PROPERTY(bool isIncoming READ isIncoming CONSTANT)
	Q_PROPERTY(KestrovaEnums::CallState state READ getState NOTIFY stateChanged)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<CallCore> create(const std::shared_ptr<kestrova::Call> &call);
	~CallCore() override;

	QString getRemoteAddress() const {
		return mRemoteAddress;
	}
	bool isIncoming() const {
		return mIsIncoming;
	}
	KestrovaEnums::CallState getState() const {
		return mState;
	}
	void setState(KestrovaEnums::CallState state);
	std::shared_ptr<CallModel> getModel() const {
		return mCallModel;
	}

signals:
	void stateChanged(KestrovaEnums::CallState state);
	void lAccept(bool withVideo);
	void lDecline();

private:
	explicit CallCore(const std::shared_ptr<kestrova::Call> &call);
	void setSelf(QSharedPointer<CallCore> me);

	QString mRemoteAddress;
	bool mIsIncoming = false;
	KestrovaEnums::CallState mState = KestrovaEnums::CallState::Idle;
	std::shared_ptr<CallModel> mCallModel;
	QSharedPointer<SafeConnection<CallCore, CallModel>> mCallModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
