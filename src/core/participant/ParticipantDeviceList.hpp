#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <memory>

#include "ParticipantDeviceCore.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ConferenceModel;

// The devices of one conference, one device core per row, in the SDK's order, then as they join. Filled on the
// SDK thread from a conference model; rebuilt whole when the conference reports it is created.
class ParticipantDeviceList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ParticipantDeviceList> create();
	~ParticipantDeviceList() override;

	void setSelf(const QSharedPointer<ParticipantDeviceList> &me);
	// Nothing when it is the model set already; otherwise the rows are emptied and built again from it.
	void setConferenceModel(const std::shared_ptr<ConferenceModel> &model);
	std::shared_ptr<ConferenceModel> getConferenceModel() const {
		return mConferenceModel;
	}
	// SDK thread: a new core for every device of the model's conference.
	static QList<QSharedPointer<ParticipantDeviceCore>> buildDevices(const std::shared_ptr<ConferenceModel> &model);
	void setDevices(const QList<QSharedPointer<ParticipantDeviceCore>> &devices);

	// The first row, or null.
	QSharedPointer<ParticipantDeviceCore> getMe() const;
	QSharedPointer<ParticipantDeviceCore> findDeviceByUniqueAddress(const QString &address) const;

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
	ParticipantDeviceList();
	void addDevice(const QSharedPointer<ParticipantDeviceCore> &device);
	void removeDevice(const QString &uniqueAddress);

	std::shared_ptr<ConferenceModel> mConferenceModel;
	QSharedPointer<SafeConnection<ParticipantDeviceList, ConferenceModel>> mModelConnection;
	QWeakPointer<ParticipantDeviceList> mSelf;
	QList<QMetaObject::Connection> mLinks;

	DECLARE_ABSTRACT_OBJECT
};
