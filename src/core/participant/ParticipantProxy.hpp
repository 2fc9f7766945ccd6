#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallCore;
class CallGui;
class ParticipantCore;
class ParticipantList;

// The participants of the conference of one call, for the call window's participant panel: the most recent
// first, pending invitations after them, the local user last. Forwards the panel's requests to its list.
class ParticipantProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_MOC_INCLUDE("core/participant/ParticipantCore.hpp")
	Q_PROPERTY(CallGui *currentCall READ getCurrentCall WRITE setCurrentCall NOTIFY currentCallChanged)
	Q_PROPERTY(bool showMe READ getShowMe WRITE setShowMe NOTIFY showMeChanged)
public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
		bool mShowMe = true;
	};

	explicit ParticipantProxy(QObject *parent = nullptr);
	~ParticipantProxy() override;

	CallGui *getCurrentCall() const;
	void setCurrentCall(CallGui *call);
	bool getShowMe() const;
	void setShowMe(bool show);
	ParticipantList *getParticipantList() const {
		return mList.get();
	}

	Q_INVOKABLE void addAddress(const QString &address);
	Q_INVOKABLE void addAddresses(const QStringList &addresses);
	Q_INVOKABLE void removeParticipant(ParticipantCore *participant);
	Q_INVOKABLE void setParticipantAdminStatus(ParticipantCore *participant, bool status);

signals:
	void chatRoomModelChanged();
	void conferenceModelChanged();
	void participantListChanged();
	void showMeChanged();
	void addressAdded(QString sipAddress);
	void addressRemoved(QString sipAddress);
	void currentCallChanged();

private:
	void followConference(CallCore *core);

	// The view holds the handle; a handle destroyed while set reads as none.
	QPointer<CallGui> mCurrentCall;
	QPointer<CallCore> mLinkedCore;
	QSharedPointer<ParticipantList> mList;
	SortFilterList *mInner = nullptr;

	DECLARE_ABSTRACT_OBJECT
};
