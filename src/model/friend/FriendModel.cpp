#include "FriendModel.hpp"

#include <QLocale>
#include <kestrova/presence.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(FriendModel)

FriendModel::FriendModel(const std::shared_ptr<kestrova::Friend> &contact, const QString &name, QObject *parent)
    : QObject(parent), mFriend(contact), mDefaultName(name) {
	Thread::checkSdkThread(getClassName());
	if (mFriend) mFullName = Utils::fromSdkString(mFriend->getName());
	if (auto coreModel = CoreModel::instance()) {
		connect(coreModel.get(), &CoreModel::friendUpdated, this, &FriendModel::onUpdated, Qt::DirectConnection);
		connect(
		    coreModel.get(), &CoreModel::notifyPresenceReceived, this,
		    [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Friend> &contact) {
			    if (mFriend && contact == mFriend) emit presenceReceived();
		    },
		    Qt::DirectConnection);
	}
}

FriendModel::~FriendModel() = default;

QString FriendModel::getFullName() const {
	return mFullName.isEmpty() ? mDefaultName : mFullName;
}

std::list<std::shared_ptr<const kestrova::Address>> FriendModel::getAddresses() const {
	return mFriend ? mFriend->getAddresses() : std::list<std::shared_ptr<const kestrova::Address>>();
}

KestrovaEnums::Presence FriendModel::getPresence() const {
	return ToolModel::corePresenceModelToAppPresence(mFriend ? mFriend->getPresenceModel() : nullptr);
}

QString FriendModel::getPresenceNote() const {
	auto presence = mFriend ? mFriend->getPresenceModel() : nullptr;
	if (!presence) return QString();
	auto note = presence->getNote(Utils::toSdkString(QLocale().name().left(2)));
	return note ? Utils::fromSdkString(note->getContent()) : QString();
}

void FriendModel::onUpdated(const std::shared_ptr<kestrova::Friend> &contact) {
	if (!mFriend || contact != mFriend) return;
	const QString name = Utils::fromSdkString(mFriend->getName());
	if (name == mFullName) return;
	mFullName = name;
	emit fullNameChanged(getFullName());
}
