#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallCore;
class CoreModel;

// The live calls, in the order the core made them; a call leaves the list once it is released.
class CallList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<CallList> create();
	explicit CallList(QObject *parent = nullptr);
	~CallList() override;
	bool getHaveCall() const {
		return getCount() > 0;
	}
	// The first call of the list that rings; null when none does. UI thread.
	QSharedPointer<CallCore> getFirstIncomingPendingCall() const;

signals:
	void lUpdate();

private:
	void setSelf(QSharedPointer<CallList> me);
	void addCall(QSharedPointer<CallCore> call);
	void watch(const QSharedPointer<CallCore> &call);

	QSharedPointer<SafeConnection<CallList, CoreModel>> mModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
