#include "ParticipantDeviceList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <kestrova/address.hh>
#include <kestrova/conference.hh>
#include <optional>

#include "ParticipantDeviceGui.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantDeviceList)

using Devices = QList<QSharedPointer<ParticipantDeviceCore>>;

namespace {

// SDK thread.
Devices build(const ConferenceModel *model) {
	Devices devices;
	auto conference = model ? model->getMonitor() : nullptr;
	if (!conference) return devices;
	for (const auto &device : conference->getParticipantDeviceList())
		devices.append(ParticipantDeviceCore::create(device, false));
	return devices;
}

} // namespace

QSharedPointer<ParticipantDeviceList> ParticipantDeviceList::create() {
	QSharedPointer<ParticipantDeviceList> list(new ParticipantDeviceList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

ParticipantDeviceList::ParticipantDeviceList() {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ParticipantDeviceList::~ParticipantDeviceList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	for (const auto &link : std::as_const(mLinks))
		QObject::disconnect(link);
	mModelConnection.reset();
	mConferenceModel.reset();
}

void ParticipantDeviceList::setSelf(const QSharedPointer<ParticipantDeviceList> &me) {
	mSelf = me;
	// The links of the previous connection are cut before it is released.
	for (const auto &link : std::as_const(mLinks))
		QObject::disconnect(link);
	mLinks.clear();
	mModelConnection = SafeConnection<ParticipantDeviceList, ConferenceModel>::create(me, mConferenceModel);
	if (!mConferenceModel) return;
	auto &link = *mModelConnection;
	using L = ParticipantDeviceList;
	using M = ConferenceModel;
	// Results of a conference that is no longer the list's are dropped; the identity is only compared.
	const ConferenceModel *source = mConferenceModel.get();
	mLinks << link.relayToCore(
	    &M::participantDeviceAdded,
	    [](M *, const std::shared_ptr<kestrova::ParticipantDevice> &device) {
		    return ParticipantDeviceCore::create(device, false);
	    },
	    [source](L *list, const QSharedPointer<ParticipantDeviceCore> &device) {
		    if (list->mConferenceModel.get() == source) list->addDevice(device);
	    });
	mLinks << link.relayToCore(
	    &M::participantDeviceRemoved,
	    [](M *, const std::shared_ptr<kestrova::Conference> &,
	       const std::shared_ptr<const kestrova::ParticipantDevice> &device) {
		    auto address = device ? device->getAddress() : nullptr;
		    return ToolModel::addressText(address, ToolModel::AddressText::Full);
	    },
	    [source](L *list, const QString &address) {
		    if (list->mConferenceModel.get() == source) list->removeDevice(address);
	    });
	mLinks << link.relayToCore(
	    &M::conferenceStateChanged,
	    [](M *model, const std::shared_ptr<kestrova::Conference> &, kestrova::Conference::State state) {
		    qDebug().noquote() << "[ParticipantDeviceList] new state =" << int(state);
		    if (state != kestrova::Conference::State::Created) return std::optional<Devices>();
		    qDebug().noquote() << "[ParticipantDeviceList] : build devices";
		    return std::optional<Devices>(build(model));
	    },
	    [source](L *list, const std::optional<Devices> &devices) {
		    if (!devices || list->mConferenceModel.get() != source) return;
		    qDebug().noquote() << "[ParticipantDeviceList] : set devices" << devices->size();
		    list->setDevices(*devices);
	    });
}

void ParticipantDeviceList::setConferenceModel(const std::shared_ptr<ConferenceModel> &model) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (model == mConferenceModel) return;
	// The previous model lives until its links are cut.
	auto previous = std::move(mConferenceModel);
	mConferenceModel = model;
	qDebug().noquote() << log().arg(QStringLiteral("Set Conference %1").arg(quintptr(model.get())));
	if (auto me = mSelf.toStrongRef()) setSelf(me);
	previous.reset();
	clearData();
	if (!mConferenceModel) return;
	qDebug().noquote() << "[ParticipantDeviceList] : request devices";
	const ConferenceModel *source = mConferenceModel.get();
	mModelConnection->postToModelAndBack(
	    [](ConferenceModel *conference) {
		    qDebug().noquote() << "[ParticipantDeviceList] : build devices";
		    return build(conference);
	    },
	    [source](ParticipantDeviceList *list, const Devices &devices) {
		    if (list->mConferenceModel.get() != source) return;
		    qDebug().noquote() << "[ParticipantDeviceList] : set devices";
		    list->setDevices(devices);
	    });
}

Devices ParticipantDeviceList::buildDevices(const std::shared_ptr<ConferenceModel> &model) {
	Thread::checkSdkThread(QStringLiteral("[ParticipantDeviceList]: ") + QString::fromUtf8(Q_FUNC_INFO));
	return build(model.get());
}

void ParticipantDeviceList::setDevices(const Devices &devices) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(devices.size());
	for (const auto &device : devices)
		rows.append(device);
	resetData(rows);
	qDebug().noquote() << log().arg(QStringLiteral("Add %1 devices").arg(devices.size()));
}

void ParticipantDeviceList::addDevice(const QSharedPointer<ParticipantDeviceCore> &device) {
	qDebug().noquote() << "[ParticipantDeviceList] : add a device";
	add(QSharedPointer<QObject>(device));
}

void ParticipantDeviceList::removeDevice(const QString &uniqueAddress) {
	auto device = findDeviceByUniqueAddress(uniqueAddress);
	qDebug().noquote() << "[ParticipantDeviceList] : remove a device" << device;
	if (!device || !ListProxy::remove(QSharedPointer<QObject>(device)))
		qWarning().noquote() << log().arg(QStringLiteral("Unable to remove")) << device << "as it is not part of the list";
}

QSharedPointer<ParticipantDeviceCore> ParticipantDeviceList::getMe() const {
	return getAt<ParticipantDeviceCore>(0);
}

QSharedPointer<ParticipantDeviceCore> ParticipantDeviceList::findDeviceByUniqueAddress(const QString &address) const {
	qDebug().noquote() << "address to find" << address;
	for (const auto &row : mList) {
		auto device = qSharedPointerObjectCast<ParticipantDeviceCore>(row);
		if (!device) continue;
		qDebug().noquote() << "address" << device->getUniqueAddress();
		if (device->getUniqueAddress() == address) return device;
	}
	return nullptr;
}

QVariant ParticipantDeviceList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto device = qSharedPointerObjectCast<ParticipantDeviceCore>(mList.at(index.row()));
	return QVariant::fromValue(new ParticipantDeviceGui(device));
}
