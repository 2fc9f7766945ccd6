#include "ParticipantCore.hpp"

#include <QJSEngine>
#include <QTimer>
#include <kestrova/address.hh>
#include <kestrova/friend.hh>
#include <kestrova/participant_device.hh>

#include "model/core/CoreModel.hpp"
#include "model/participant/ParticipantModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantCore)

QSharedPointer<ParticipantCore> ParticipantCore::create(const std::shared_ptr<kestrova::Participant> &participant) {
	QSharedPointer<ParticipantCore> core(new ParticipantCore(participant), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ParticipantCore::ParticipantCore(const std::shared_ptr<kestrova::Participant> &participant) {
	if (participant) Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mParticipantModel = Utils::makeQObject_ptr<ParticipantModel>(participant);
	if (auto sdk = CoreModel::instance()) mParticipantModel->moveToThread(sdk->thread());
	// Every core answers the invitation timer, linked or not: one independent timer per request.
	connect(this, &ParticipantCore::lStartInvitation, this,
	        [this](int secs) { QTimer::singleShot(secs * 1000, this, &ParticipantCore::onEndOfInvitation); });
	if (!participant) return;
	mIsAdmin = participant->isAdmin();
	auto address = participant->getAddress();
	if (address) {
		mUsername = Utils::fromSdkString(address->getUsername());
		mSipAddress = ToolModel::addressText(address);
		mDisplayName = Utils::fromSdkName(address->getDisplayName());
		if (mDisplayName.isEmpty()) mDisplayName = ToolModel::getDisplayName(address);
	}
	mIsMe = ToolModel::isMe(mSipAddress);
	mCreationTime = QDateTime::fromSecsSinceEpoch(qint64(participant->getCreationTime()));
	auto contact = address ? ToolModel::findFriendByAddress(address) : nullptr;
	// A contact the core knows; one only remembered from a directory search is not.
	if (contact && contact->getFriendList()) mSecurityLevel = KestrovaEnums::fromSdk(contact->getSecurityLevel());
	for (const auto &device : participant->getDevices()) {
		QVariantMap map;
		map.insert(QStringLiteral("name"), Utils::fromSdkName(device->getName()));
		map.insert(QStringLiteral("address"), ToolModel::addressText(device->getAddress()));
		mDevices.append(map);
	}
}

ParticipantCore::~ParticipantCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void ParticipantCore::setSelf(const QSharedPointer<ParticipantCore> &me) {
	mParticipantConnection = SafeConnection<ParticipantCore, ParticipantModel>::create(me, mParticipantModel);
	connect(this, &ParticipantCore::sipAddressChanged, this, &ParticipantCore::updateIsMe);
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<ParticipantCore, CoreModel>::create(me, coreModel);
	// The contact handlers run on the SDK thread with what they need: the model, not this core's members; the
	// post hands them the core on its own thread.
	std::weak_ptr<ParticipantModel> model = mParticipantModel;
	auto rename = [model, weak = mCoreModelConnection.toWeakRef()](const std::shared_ptr<kestrova::Friend> &contact,
	                                                               bool removed) {
		auto participantModel = model.lock();
		auto address = participantModel ? participantModel->getAddress() : nullptr;
		auto connection = weak.toStrongRef();
		if (!address || !contact || !connection) return;
		std::shared_ptr<const kestrova::Address> matching;
		for (const auto &candidate : contact->getAddresses())
			if (candidate && candidate->weakEqual(address)) {
				matching = candidate;
				break;
			}
		if (!matching) return;
		const QString name =
		    removed ? ToolModel::getDisplayName(address) : Utils::fromSdkName(matching->getDisplayName());
		connection->postToCore([name](ParticipantCore *core) { core->setDisplayName(name); });
	};
	mCoreModelConnection->listenToModel(&CoreModel::friendCreated,
	                                    [rename](const std::shared_ptr<kestrova::Friend> &f) { rename(f, false); });
	mCoreModelConnection->listenToModel(&CoreModel::friendUpdated,
	                                    [rename](const std::shared_ptr<kestrova::Friend> &f) { rename(f, false); });
	mCoreModelConnection->listenToModel(&CoreModel::friendRemoved,
	                                    [rename](const std::shared_ptr<kestrova::Friend> &f) { rename(f, true); });
}

void ParticipantCore::updateIsMe() {
	if (!mParticipantConnection) return;
	const QString address = mSipAddress;
	mParticipantConnection->postToModelAndBack([address](ParticipantModel *) { return ToolModel::isMe(address); },
	                                           [](ParticipantCore *core, bool isMe) { core->setIsMe(isMe); });
}

void ParticipantCore::setSipAddress(const QString &address) {
	if (mSipAddress == address) return;
	mSipAddress = address;
	emit sipAddressChanged();
}

void ParticipantCore::setDisplayName(const QString &name) {
	if (mDisplayName == name) return;
	mDisplayName = name;
	emit displayNameChanged();
}

void ParticipantCore::setUsername(const QString &name) {
	if (mUsername == name) return;
	mUsername = name;
	emit usernameChanged();
}

void ParticipantCore::setIsAdmin(bool admin) {
	if (mIsAdmin == admin) return;
	mIsAdmin = admin;
	emit isAdminChanged();
}

void ParticipantCore::setIsMe(bool isMe) {
	if (mIsMe == isMe) return;
	mIsMe = isMe;
	emit isMeChanged();
}

void ParticipantCore::onSecurityLevelChanged() {
	emit securityLevelChanged();
}

void ParticipantCore::onDeviceSecurityLevelChanged(std::shared_ptr<const kestrova::Address> device) {
	emit deviceSecurityLevelChanged(device);
}

void ParticipantCore::onEndOfInvitation() {
	emit invitationTimeout(this);
}
