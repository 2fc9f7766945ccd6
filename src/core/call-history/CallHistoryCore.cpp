#include "CallHistoryCore.hpp"

#include <QJSEngine>
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/friend.hh>

#include "core/conference/ConferenceInfoCore.hpp"
#include "model/call-history/CallHistoryModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryCore)

namespace {

// Whether one of the addresses is the target (the SDK's weak comparison).
template <class Addresses>
bool hasAddress(const Addresses &addresses, const std::shared_ptr<const kestrova::Address> &target) {
	if (!target) return false;
	for (const auto &address : addresses)
		if (address && address->weakEqual(target)) return true;
	return false;
}

} // namespace

QSharedPointer<CallHistoryCore> CallHistoryCore::create(const std::shared_ptr<kestrova::CallLog> &callLog) {
	QSharedPointer<CallHistoryCore> core(new CallHistoryCore(callLog), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

CallHistoryCore::CallHistoryCore(const std::shared_ptr<kestrova::CallLog> &callLog) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	mCallHistoryModel = Utils::makeQObject_ptr<CallHistoryModel>(callLog);
	if (!callLog) return;
	mStatus = KestrovaEnums::fromSdk(callLog->getStatus());
	mDate = QDateTime::fromMSecsSinceEpoch(qint64(callLog->getStartDate()) * 1000);
	mIsOutgoing = callLog->getDir() == kestrova::Call::Dir::Outgoing;
	mDuration = QString::number(callLog->getDuration());
	mCallId = Utils::fromSdkString(callLog->getCallId());
	// A log marked as a conference but without its meeting is shown as a plain call's.
	auto info = callLog->wasConference() ? callLog->getConferenceInfo() : nullptr;
	mIsConference = callLog->wasConference();
	if (info) {
		mConferenceInfo = ConferenceInfoCore::create(info);
		if (auto uri = info->getUri()) mRemoteAddress = Utils::fromSdkString(uri->asStringUriOnly());
		mDisplayName = Utils::fromSdkString(info->getSubject());
		return;
	}
	auto remote = callLog->getRemoteAddress();
	if (!remote) return;
	mRemoteAddress = Utils::fromSdkString(remote->asStringUriOnly());
	if (auto contact = ToolModel::findFriendByAddress(remote)) {
		mFriendModel = Utils::makeQObject_ptr<FriendModel>(contact);
		mDisplayName = mFriendModel->getFullName();
	} else mDisplayName = ToolModel::getDisplayName(remote);
}

CallHistoryCore::~CallHistoryCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void CallHistoryCore::setSelf(QSharedPointer<CallHistoryCore> me) {
	mSelf = me;
	mHistoryModelConnection = SafeConnection<CallHistoryCore, CallHistoryModel>::create(me, mCallHistoryModel);
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<CallHistoryCore, CoreModel>::create(me, coreModel);
	if (mFriendModel) {
		mCallHistoryModel->setFollowedFriend(mFriendModel);
		mFriendModelConnection = SafeConnection<CallHistoryCore, FriendModel>::create(me, mFriendModel);
		followFullName(mFriendModel);
	}
	// The handlers run on the SDK thread: they hold what they read (the address copy, weak links) and touch
	// the entry only in what they post to it.
	const QString address = mRemoteAddress;
	auto check = [this, address](const std::shared_ptr<kestrova::Friend> &contact) { checkContact(contact, address); };
	if (!ToolModel::findFriendByAddress(address)) mCoreModelConnection->listenToModel(&CoreModel::friendCreated, check);
	mCoreModelConnection->listenToModel(&CoreModel::friendUpdated, check);
	mCoreModelConnection->listenToModel(
	    &CoreModel::friendRemoved, [this, address](const std::shared_ptr<kestrova::Friend> &contact) { onRemoved(contact, address); });
}

void CallHistoryCore::followFullName(const std::shared_ptr<FriendModel> &model) {
	QWeakPointer<SafeConnection<CallHistoryCore, CoreModel>> link = mCoreModelConnection;
	std::weak_ptr<CallHistoryModel> history = mCallHistoryModel;
	FriendModel *emitter = model.get();
	CallHistoryCore *entry = this;
	connect(
	    emitter, &FriendModel::fullNameChanged, emitter,
	    [entry, link, history, emitter]() {
		    auto historyModel = history.lock();
		    auto connection = link.toStrongRef();
		    // A contact the entry no longer follows says nothing to it.
		    if (!historyModel || !connection || historyModel->getFollowedFriend().get() != emitter) return;
		    const QString name = emitter->getFullName();
		    connection->postToCore([entry, name]() { entry->setDisplayName(name); });
	    },
	    Qt::DirectConnection);
}

void CallHistoryCore::checkContact(const std::shared_ptr<kestrova::Friend> &contact, const QString &address) {
	auto historyModel = mCallHistoryModel;
	auto connection = mCoreModelConnection;
	if (!contact || !historyModel || !connection) return;
	auto model = Utils::makeQObject_ptr<FriendModel>(contact);
	const QString name = model->getFullName();
	auto target = ToolModel::interpretUrl(address);
	if (!hasAddress(model->getAddresses(), target)) return;
	historyModel->setFollowedFriend(model);
	followFullName(model);
	connection->postToCore([this, model, name]() { follow(model, name); });
}

void CallHistoryCore::follow(const std::shared_ptr<FriendModel> &model, const QString &name) {
	mFriendModel = model;
	mFriendModelConnection = SafeConnection<CallHistoryCore, FriendModel>::create(mSelf.toStrongRef(), model);
	setDisplayName(name);
	emit friendUpdated();
}

void CallHistoryCore::onRemoved(const std::shared_ptr<kestrova::Friend> &contact, const QString &address) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto historyModel = mCallHistoryModel;
	auto connection = mCoreModelConnection;
	if (!contact || !historyModel || !connection) return;
	auto target = ToolModel::interpretUrl(address);
	auto followed = historyModel->getFollowedFriend();
	const bool following = followed && followed->getFriend() == contact;
	if (!following && !hasAddress(contact->getAddresses(), target)) return;
	historyModel->setFollowedFriend(nullptr);
	// The removed contact must not answer for its address any more.
	FriendsManager::instance()->forgetFriend(contact);
	const QString name = ToolModel::getDisplayName(std::shared_ptr<const kestrova::Address>(target));
	connection->postToCore([this, name]() {
		mFriendModel.reset();
		mFriendModelConnection.reset();
		mDisplayName = name;
		emit displayNameChanged();
		emit friendUpdated();
	});
}

void CallHistoryCore::setDisplayName(const QString &name) {
	if (name == mDisplayName) return;
	mDisplayName = name;
	emit displayNameChanged();
}

void CallHistoryCore::setDuration(const QString &duration) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (duration == mDuration) return;
	mDuration = duration;
	emit durationChanged(duration);
}

ConferenceInfoGui *CallHistoryCore::getConferenceInfoGui() const {
	return mConferenceInfo ? new ConferenceInfoGui(mConferenceInfo) : nullptr;
}

void CallHistoryCore::remove() {
	if (!mHistoryModelConnection) return;
	mHistoryModelConnection->postToModel([this]() {
		mCallHistoryModel->removeCallHistory();
		emit removed();
	});
}
