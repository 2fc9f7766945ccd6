/*
 * Turns one SDK call log into a history entry for the views and keeps its name in step with the
 * contact at its address. The constructor and setSelf read the SDK on its own thread, after which
 * the entry moves to the UI thread. From then on contact events are examined on the SDK side by
 * checkContact and onRemoved, and only their results reach the entry, through follow and forget.
 * The history model records which contact is followed, so that SDK-side code need not touch the
 * entry to know it.
 */
#include "CallHistoryCore.hpp"

#include <QJSEngine>
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>

#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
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
	// An address that could not be interpreted matches no contact.
	if (!target) return false;
	for (const auto &address : addresses)
		if (address && address->weakEqual(target)) return true;
	return false;
}

} // namespace

QSharedPointer<CallHistoryCore> CallHistoryCore::create(const std::shared_ptr<kestrova::CallLog> &callLog) {
	QSharedPointer<CallHistoryCore> core(new CallHistoryCore(callLog), &::deleteLater);
	// Done before the move, while the entry still belongs to the SDK thread: setSelf looks up
	// contacts, and the UI thread must not see a half-linked entry.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

CallHistoryCore::CallHistoryCore(const std::shared_ptr<kestrova::CallLog> &callLog) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	// Made even for a null log, because setSelf connects to this model in every case.
	mCallHistoryModel = Utils::makeQObject_ptr<CallHistoryModel>(callLog);
	if (!callLog) return;
	mStatus = KestrovaEnums::fromSdk(callLog->getStatus());
	// The SDK counts seconds and Qt milliseconds, so 90 becomes 90000. Widening before the
	// multiplication avoids overflow where the date's own type has 32 bits.
	mDate = QDateTime::fromMSecsSinceEpoch(qint64(callLog->getStartDate()) * 1000);
	mIsOutgoing = callLog->getDir() == kestrova::Call::Dir::Outgoing;
	mDuration = QString::number(callLog->getDuration());
	mCallId = Utils::fromSdkString(callLog->getCallId());
	// A log marked as a conference but without its meeting is shown as a plain call's.
	auto info = callLog->wasConference() ? callLog->getConferenceInfo() : nullptr;
	mIsConference = callLog->wasConference();
	if (info) {
		// Only a meeting the core knows is reached again at its address: a conference made for merged calls had
		// the server's address for it alone, which may name another conference later. Such an entry is called back.
		auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
		auto uri = info->getUri();
		if (uri && core && core->findConferenceInformationFromUri(uri)) mConferenceInfo = ConferenceInfoCore::create(info);
		if (uri) mRemoteAddress = ToolModel::addressText(uri);
		mDisplayName = Utils::fromSdkName(info->getSubject());
		// A meeting entry is named by its subject and starts without a contact, so the lookup
		// below is skipped.
		return;
	}
	auto remote = callLog->getRemoteAddress();
	// Without a remote address both the address and the name stay empty.
	if (!remote) return;
	mRemoteAddress = ToolModel::addressText(remote);
	if (auto contact = ToolModel::findFriendByAddress(remote)) {
		mFriendModel = Utils::makeQObject_ptr<FriendModel>(contact);
		mDisplayName = mFriendModel->getFullName();
	} else mDisplayName = ToolModel::getDisplayName(remote);
}

CallHistoryCore::~CallHistoryCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void CallHistoryCore::setSelf(QSharedPointer<CallHistoryCore> me) {
	// Kept as a weak reference, since a strong one would make the entry own itself and stay alive
	// for good.
	mSelf = me;
	mHistoryModelConnection = SafeConnection<CallHistoryCore, CallHistoryModel>::create(me, mCallHistoryModel);
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<CallHistoryCore, CoreModel>::create(me, coreModel);
	// Weak as well: the handlers stored through this connection capture the link, and a strong
	// copy would keep the connection alive from within.
	const Link link = mCoreModelConnection;
	if (mFriendModel) {
		mCallHistoryModel->setFollowedFriend(mFriendModel);
		mFriendModelConnection = SafeConnection<CallHistoryCore, FriendModel>::create(me, mFriendModel);
		followFullName(link, mCallHistoryModel, this, mFriendModel);
	}
	// The reads run on the SDK thread with copies (the address, the history model, the weak link); the entry is
	// touched only on its own thread.
	const QString address = mRemoteAddress;
	const auto history = mCallHistoryModel;
	auto check = [history, link, entry = this, address](CoreModel *, const std::shared_ptr<kestrova::Friend> &contact) {
		return checkContact(history, link, entry, contact, address);
	};
	auto follow = [](CallHistoryCore *entry, const Found &found) {
		if (found.model) entry->follow(found);
	};
	// New contacts matter only if none has the address yet. Updates are followed in either case,
	// since an edit can give an existing contact this address.
	if (!ToolModel::findFriendByAddress(address)) mCoreModelConnection->relayToCore(&CoreModel::friendCreated, check, follow);
	mCoreModelConnection->relayToCore(&CoreModel::friendUpdated, check, follow);
	mCoreModelConnection->relayToCore(
	    &CoreModel::friendRemoved,
	    [history, address](CoreModel *, const std::shared_ptr<kestrova::Friend> &contact) {
		    return onRemoved(history, contact, address);
	    },
	    [](CallHistoryCore *entry, const std::optional<QString> &name) {
		    if (name) entry->forget(*name);
	    });
}

void CallHistoryCore::followFullName(const Link &link, const std::weak_ptr<CallHistoryModel> &history,
                                     CallHistoryCore *entry, const std::shared_ptr<FriendModel> &model) {
	// Captured as a raw pointer: a shared one, held by the model's own signal connection, would
	// keep the model from being freed.
	FriendModel *emitter = model.get();
	connect(
	    emitter, &FriendModel::fullNameChanged, emitter,
	    [entry, link, history, emitter]() {
		    // Direct delivery runs this on the emitting thread, so the entry pointer is only
		    // carried along here and is used inside the function posted to the entry's thread.
		    auto historyModel = history.lock();
		    auto connection = link.toStrongRef();
		    // A contact the entry no longer follows says nothing to it.
		    if (!historyModel || !connection || historyModel->getFollowedFriend().get() != emitter) return;
		    const QString name = emitter->getFullName();
		    connection->postToCore([entry, name]() { entry->setDisplayName(name); });
	    },
	    Qt::DirectConnection);
}

CallHistoryCore::Found CallHistoryCore::checkContact(const std::shared_ptr<CallHistoryModel> &history,
                                                     const Link &link, CallHistoryCore *entry,
                                                     const std::shared_ptr<kestrova::Friend> &contact,
                                                     const QString &address) {
	// An empty result has no model, and the receiving side then leaves the entry unchanged.
	if (!contact || !history) return {};
	auto model = Utils::makeQObject_ptr<FriendModel>(contact);
	auto target = ToolModel::interpretUrl(address);
	if (!hasAddress(model->getAddresses(), target)) return {};
	// Recorded before the name is followed, because followFullName's handler ignores any model
	// that is not the recorded one. This also silences the model followed until now.
	history->setFollowedFriend(model);
	followFullName(link, history, entry, model);
	return {model, model->getFullName()};
}

void CallHistoryCore::follow(const Found &found) {
	mFriendModel = found.model;
	mFriendModelConnection = SafeConnection<CallHistoryCore, FriendModel>::create(mSelf.toStrongRef(), found.model);
	// An equal name emits nothing here, so friendUpdated is emitted separately to announce the new
	// contact model.
	setDisplayName(found.name);
	emit friendUpdated();
}

std::optional<QString> CallHistoryCore::onRemoved(const std::shared_ptr<CallHistoryModel> &history,
                                                  const std::shared_ptr<kestrova::Friend> &contact,
                                                  const QString &address) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryCore"));
	if (!contact || !history) return std::nullopt;
	auto target = ToolModel::interpretUrl(address);
	auto followed = history->getFollowedFriend();
	// Identity is tested besides the address: a followed contact whose addresses were edited may
	// no longer list this one, yet its removal still concerns the entry.
	const bool following = followed && followed->getFriend() == contact;
	if (!following && !hasAddress(contact->getAddresses(), target)) return std::nullopt;
	history->setFollowedFriend(nullptr);
	// The removed contact must not answer for its address any more.
	FriendsManager::instance()->forgetFriend(contact);
	// Read after forgetFriend, so that the name is no longer taken from the removed contact.
	return ToolModel::getDisplayName(std::shared_ptr<const kestrova::Address>(target));
}

void CallHistoryCore::forget(const QString &name) {
	mFriendModel.reset();
	mFriendModelConnection.reset();
	// Assigned directly rather than through setDisplayName, so that displayNameChanged is emitted
	// even when the fallback name equals the contact's.
	mDisplayName = name;
	emit displayNameChanged();
	emit friendUpdated();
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
	// Null for plain calls and for conferences the core does not know by address; otherwise each
	// call returns a new wrapper.
	return mConferenceInfo ? new ConferenceInfoGui(mConferenceInfo) : nullptr;
}

void CallHistoryCore::remove() {
	if (!mHistoryModelConnection) return;
	// The log is removed on the model's side first, and removed is emitted back on the entry's
	// side after that, so listeners do not drop the row before the deletion has run.
	mHistoryModelConnection->postToModelAndBack([](CallHistoryModel *model) { model->removeCallHistory(); },
	                                             [](CallHistoryCore *entry) { emit entry->removed(); });
}
