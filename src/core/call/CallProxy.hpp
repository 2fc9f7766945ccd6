#pragma once

#include <QPointer>

#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallGui;
class CallList;

// The views' model of the live calls: the rows of the application's call list, filtered on the remote address,
// with the list's current call and have-call flag. A transfer list hides the current call.
class CallProxy : public SortFilterProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_PROPERTY(CallGui *currentCall READ getCurrentCall WRITE setCurrentCall NOTIFY currentCallChanged)
	Q_PROPERTY(bool haveCall READ getHaveCall NOTIFY haveCallChanged)
	Q_PROPERTY(bool showCurrentCall READ getShowCurrentCall WRITE setShowCurrentCall NOTIFY showCurrentCallChanged)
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

	void resetCurrentCall();

signals:
	void lMergeAll();
	void currentCallChanged();
	void haveCallChanged();
	void showCurrentCallChanged();

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
	CallList *callList() const;

	bool mShowCurrentCall = true;
	QList<QMetaObject::Connection> mListConnections;
	DECLARE_ABSTRACT_OBJECT
};
