#include "FriendCore.hpp"

#include <kestrova/address.hh>

#include "model/friend/FriendModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(FriendCore)
DEFINE_ABSTRACT_OBJECT(FriendGui)

QSharedPointer<FriendCore>
FriendCore::create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags) {
	QSharedPointer<FriendCore> core(new FriendCore(), &::deleteLater);
	if (contact) {
		core->mFullName = Utils::fromSdkString(contact->getName());
		if (auto address = contact->getAddress()) core->mDefaultAddress = Utils::fromSdkString(address->asStringUriOnly());
		core->mPictureUri = Utils::fromSdkString(contact->getPhoto());
		core->mFriendModel = Utils::makeQObject_ptr<FriendModel>(contact);
		core->mPresence = core->mFriendModel->getPresence();
		core->mPresenceNote = core->mFriendModel->getPresenceNote();
		core->setSelf(core);
	}
	core->mIsStored = isStored;
	core->mSourceFlags = sourceFlags;
	Thread::moveToUiThread(core.get());
	return core;
}

void FriendCore::setSelf(const QSharedPointer<FriendCore> &me) {
	mFriendModelConnection = SafeConnection<FriendCore, FriendModel>::create(me, mFriendModel);
	mFriendModelConnection->relayToCore(
	    &FriendModel::presenceReceived,
	    [](FriendModel *model) { return std::make_pair(model->getPresence(), model->getPresenceNote()); },
	    [](FriendCore *core, const std::pair<KestrovaEnums::Presence, QString> &presence) {
		    core->setPresence(presence.first, presence.second);
	    });
}

void FriendCore::setPresenceNote(const QString &note) {
	setPresence(mPresence, note);
}

void FriendCore::setPresence(KestrovaEnums::Presence presence, const QString &note) {
	if (presence == mPresence && note == mPresenceNote) return;
	mPresence = presence;
	mPresenceNote = note;
	emit presenceChanged();
}

void FriendGui::setCore(QSharedPointer<FriendCore> core) {
	if (core == mCore) return;
	mCore = std::move(core);
	emit coreChanged();
}

FriendGui::FriendGui(QObject *parent) : QObject(parent), mCore(FriendCore::create(nullptr, true, 0)) {
}

FriendGui::FriendGui(QSharedPointer<FriendCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
