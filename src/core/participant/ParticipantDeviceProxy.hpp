#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallCore;
class CallGui;
class ParticipantDeviceGui;
class ParticipantDeviceList;

// The devices of the conference of one call, for the grid and active-speaker layouts: follows the call's
// conference through the call core.
class ParticipantDeviceProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_MOC_INCLUDE("core/participant/ParticipantDeviceGui.hpp")
	Q_PROPERTY(CallGui *currentCall READ getCurrentCall WRITE setCurrentCall NOTIFY currentCallChanged)
	Q_PROPERTY(ParticipantDeviceGui *me READ getMe NOTIFY meChanged)
	Q_PROPERTY(QString qmlName READ getQmlName WRITE setQmlName NOTIFY qmlNameChanged)
	// The local user's device after the others (a list of the devices); the layouts keep the conference's order.
	Q_PROPERTY(bool localLast READ getLocalLast WRITE setLocalLast NOTIFY localLastChanged)
public:
	// The list's order, a device of the local user after the others.
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
		bool mLocalLast = false;
	};

	explicit ParticipantDeviceProxy(QObject *parent = nullptr);
	~ParticipantDeviceProxy() override;

	CallGui *getCurrentCall() const;
	void setCurrentCall(CallGui *call);
	// A new handle on the first device, owned by the QML engine; null when there is none.
	ParticipantDeviceGui *getMe() const;
	QString getQmlName() const {
		return mQmlName;
	}
	void setQmlName(const QString &name);
	bool getLocalLast() const;
	void setLocalLast(bool last);

	ParticipantDeviceList *getDeviceList() const {
		return mDeviceList.get();
	}

	// "[ParticipantDeviceProxy]: <qmlName> <message>"
	QString log() const override;

signals:
	void qmlNameChanged();
	void localLastChanged();
	void lUpdate();
	void currentCallChanged();
	void meChanged();

private:
	void followConference(CallCore *core);

	QString mQmlName;
	// The view holds the handle; a handle destroyed while set reads as none.
	QPointer<CallGui> mCurrentCall;
	// The core linked, guarded the same way.
	QPointer<CallCore> mLinkedCore;
	QSharedPointer<ParticipantDeviceList> mDeviceList;
	SortFilterList *mInner = nullptr;

	DECLARE_ABSTRACT_OBJECT
};
