#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <kestrova/address.hh>
#include <memory>

#include "ParticipantCore.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ConferenceModel;

// The participants of one conference: the SDK's participants, then the local one, built on the SDK thread from
// a conference model and then kept current row by row as participants join, leave or change administrator
// status. It carries the participant panel's requests: invite an address (a pending row until the party joins
// or its invitation runs out), remove a participant, grant or withdraw administrator status.
class ParticipantList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	using ListProxy::remove;

	static QSharedPointer<ParticipantList> create();
	~ParticipantList() override;

	void setSelf(const QSharedPointer<ParticipantList> &me);
	// Empties the rows and, with a model, rebuilds them from it (also for the model set already).
	void setConferenceModel(const std::shared_ptr<ConferenceModel> &model);
	std::shared_ptr<ConferenceModel> getConferenceModel() const {
		return mConferenceModel;
	}
	// Text that is no address is refused; an address a row has already does nothing. Otherwise a pending row, and
	// an invitation unless a live call has that remote party already.
	void addAddress(const QString &address);
	// Asks the conference to remove the participant of the first row with that exact address.
	Q_INVOKABLE void remove(ParticipantCore *participant);

	// How long a pending row waits for its party; 30 s.
	void setInvitationTimeout(int seconds) {
		mInvitationSeconds = seconds;
	}

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void securityLevelChanged();
	void deviceSecurityLevelChanged(std::shared_ptr<const kestrova::Address> device);
	void participantsChanged();
	void lUpdateParticipants();
	void lSetParticipantAdminStatus(ParticipantCore *participant, bool status);

private:
	ParticipantList();
	void setParticipants(const QList<QSharedPointer<ParticipantCore>> &participants);
	void onParticipantAdded(const QSharedPointer<ParticipantCore> &participant, const QString &uri);
	void onParticipantRemoved(const QString &uri);
	void onAdminStatusChanged(const QString &uri, bool admin);
	void onInvitationTimeout(ParticipantCore *participant);
	void dropPendingRow(ParticipantCore *participant);
	void cutLinks();

	std::shared_ptr<ConferenceModel> mConferenceModel;
	QSharedPointer<SafeConnection<ParticipantList, ConferenceModel>> mModelConnection;
	QWeakPointer<ParticipantList> mSelf;
	QList<QMetaObject::Connection> mLinks;
	// Pending rows and the address their text stands for (URI only).
	QHash<const ParticipantCore *, QString> mPending;
	// The local participant's row, last after a rebuild; participants who join go before it.
	const ParticipantCore *mMeRow = nullptr;
	int mInvitationSeconds = 30;

	DECLARE_ABSTRACT_OBJECT
};
