#pragma once

#include <QPointer>
#include <QWeakPointer>

#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallCore;
class CallGui;
class CallList;

// The views' model of the live calls: the rows of the application's call list, filtered on the remote address,
// with the list's current call and have-call flag. A transfer list hides the call being transferred: the one it is
// given, else the list's current call.
class CallProxy : public SortFilterProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_PROPERTY(CallGui *currentCall READ getCurrentCall WRITE setCurrentCall NOTIFY currentCallChanged)
	Q_PROPERTY(bool haveCall READ getHaveCall NOTIFY haveCallChanged)
	Q_PROPERTY(bool showCurrentCall READ getShowCurrentCall WRITE setShowCurrentCall NOTIFY showCurrentCallChanged)
	Q_PROPERTY(
	    CallGui *transferredCall READ getTransferredCall WRITE setTransferredCall NOTIFY transferredCallChanged)
public:
	CallProxy();

	void setSourceModel(QAbstractItemModel *model) override;

	// The list's handle: the same on every read until the list changes its current call.
	CallGui *getCurrentCall();
	void setCurrentCall(CallGui *call);
	bool getHaveCall() const;
	bool getShowCurrentCall() const {
		return mShowCurrentCall;
	}
	void setShowCurrentCall(bool show);
	CallGui *getTransferredCall() const {
		return mTransferredCall;
	}
	void setTransferredCall(CallGui *call);

	void resetCurrentCall();

signals:
	void lMergeAll();
	void currentCallChanged();
	void haveCallChanged();
	void showCurrentCallChanged();
	void transferredCallChanged();

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
	CallList *callList() const;

	bool mShowCurrentCall = true;
	// The handle is the engine's; its core and the call's id tell the row apart, also once the handle is gone.
	QPointer<CallGui> mTransferredCall;
	QWeakPointer<CallCore> mTransferredCore;
	QString mTransferredCallId;
	bool mHasTransferredCall = false;
	QList<QMetaObject::Connection> mListConnections;
	DECLARE_ABSTRACT_OBJECT
};
