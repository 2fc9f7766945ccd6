#include "FriendCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>
#include <kestrova/address.hh>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(FriendCore)
DEFINE_ABSTRACT_OBJECT(FriendGui)

QSharedPointer<FriendCore>
FriendCore::create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags) {
	QSharedPointer<FriendCore> core(new FriendCore(), &::deleteLater);
	if (contact) {
		core->mFullName = Utils::fromSdkString(contact->getName());
		if (auto address = contact->getAddress()) core->mDefaultAddress = Utils::fromSdkString(address->asStringUriOnly());
		core->mPictureUri = Utils::fromSdkString(contact->getPhoto());
	}
	core->mIsStored = isStored;
	core->mSourceFlags = sourceFlags;
	core->moveToThread(QCoreApplication::instance()->thread());
	return core;
}

void FriendGui::setCore(QSharedPointer<FriendCore> core) {
	if (core == mCore) return;
	mCore = std::move(core);
	emit coreChanged();
}

FriendGui::FriendGui(QObject *parent) : QObject(parent), mCore(FriendCore::create(nullptr, true, 0)) {
}

FriendGui::FriendGui(QSharedPointer<FriendCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QThread::currentThread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
