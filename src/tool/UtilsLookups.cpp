// Lookups for the views: a VariantObject answers at once with a default and takes the SDK thread's answer.
#include <QCoreApplication>
#include <QMetaObject>
#include <QQuickWindow>
#include <functional>
#include <mutex>

#include "LookupHop.hpp"
#include "Utils.hpp"
#include "VariantObject.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/Thread.hpp"

namespace {

using Connection = VariantObject::Connection;
using lookup::alive;
using lookup::computeOnRequest;
using lookup::handOver;

// Asks the UI side for a new request (from any thread).
void postRequest(const QWeakPointer<Connection> &connection, const QWeakPointer<SafeObject> &uiSide) {
	if (auto c = connection.toStrongRef())
		c->postToCore([uiSide]() {
			// The object can go between the posting and this call, so the weak pointer is taken
			// again here; a captured strong one would prolong its life.
			if (auto ui = uiSide.toStrongRef(); ui && alive(uiSide)) emit ui->requestValue();
		});
}

// A signal of the core owner (SDK thread) that concerns the lookup, as the filter tells, computes it again.
template <class Signal, class Filter>
void requestOnSignal(VariantObject *object, Signal signal, Filter filter) {
	auto coreModel = CoreModel::instance();
	// Without a core model nothing is connected: the lookup still computes when asked, but no
	// signal renews it.
	if (!coreModel) return;
	// Both are held weakly because the connection stores the lambda until its context, the core
	// object, is destroyed. A strong reference inside would keep that very object alive, and the
	// connection with it.
	QWeakPointer<Connection> connection = object->getConnection().toWeakRef();
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	QObject::connect(
	    coreModel.get(), signal, object->getCoreObject().get(),
	    [connection, uiSide, filter](auto &&...args) {
		    // The connection is direct, so the filter reads the SDK objects on the emitting
		    // thread, during the signal; only the request for a new value crosses over.
		    if (filter(args...)) postRequest(connection, uiSide);
	    },
	    Qt::DirectConnection);
}

bool coreIsOn() {
	auto core = CoreModel::sdkCore();
	return core && core->getGlobalState() == kestrova::GlobalState::On;
}

// The contact whose address is the lookup's, for the contact change signals.
auto friendFilter(const QString &address) {
	// The address is kept as text and interpreted at each signal. A null contact, a contact
	// without an address or a text that cannot be interpreted gives false, so nothing is computed
	// again.
	return [address](const std::shared_ptr<kestrova::Friend> &f) {
		auto friendAddress = f ? f->getAddress() : nullptr;
		auto interpreted = friendAddress ? ToolModel::interpretUrl(address) : nullptr;
		return interpreted && friendAddress->weakEqual(interpreted);
	};
}

void recomputeOnFriendChanges(VariantObject *object, const QString &address) {
	requestOnSignal(object, &CoreModel::friendCreated, friendFilter(address));
	requestOnSignal(object, &CoreModel::friendRemoved, friendFilter(address));
	requestOnSignal(object, &CoreModel::friendUpdated, friendFilter(address));
}

std::shared_ptr<kestrova::Friend> appFriendAt(const QString &address) {
	// The core is not tested for null here: callers go through coreIsOn() first, and a new caller
	// must do the same.
	auto core = CoreModel::sdkCore();
	if (!ToolModel::getAppFriendList()) return nullptr;
	auto interpreted = ToolModel::interpretUrl(address);
	return interpreted ? core->findFriend(interpreted) : nullptr;
}

// With forAddress the level is that of the one address, otherwise that of the contact as a whole.
// Core not on, no contact found or an address that cannot be interpreted all give an invalid
// variant.
QVariant securityLevel(const QString &address, bool forAddress) {
	if (!coreIsOn()) return QVariant();
	auto f = appFriendAt(address);
	if (!f) return QVariant();
	auto interpreted = ToolModel::interpretUrl(address);
	if (!interpreted) return QVariant();
	return QVariant::fromValue(KestrovaEnums::fromSdk(forAddress ? f->getSecurityLevelForAddress(interpreted)
	                                                             : f->getSecurityLevel()));
}

// The contact handle a lookup delivered last, reused while the same contact is found: a recompute gives the
// views the handle they already hold, whose core follows the contact, instead of one more handle each time.
struct FriendHandle {
	std::mutex mutex;
	// Held strongly, so the contact compared by pointer cannot be freed and its memory reused by
	// another one that would then pass for it.
	std::shared_ptr<kestrova::Friend> contact;
	FriendGui *gui = nullptr; // cleared when the handle goes (with its lookup)
};

} // namespace

VariantObject *Utils::getDisplayName(const QString &address) {
	QStringList parts = address.split(QLatin1Char(':'), Qt::KeepEmptyParts);
	if (parts.first() == QStringLiteral("sip")) parts.removeFirst();
	// Only the bare text "sip" leaves no part and gets no object, so callers must accept null. An
	// empty text still splits into one empty part.
	if (parts.isEmpty()) return nullptr;
	// The default is what precedes the '@' in the first part: "sip:bob@host:5060" splits into
	// "sip", "bob@host" and "5060", loses the first and shows "bob" until the answer comes.
	auto *object = new VariantObject(QStringLiteral("getDisplayName"), parts.first().section(QLatin1Char('@'), 0, 0));
	computeOnRequest(object, [address]() { return QVariant(ToolModel::getDisplayName(address)); });
	object->requestValue();
	return object;
}

VariantObject *Utils::findAvatarByAddress(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("findAvatarByAddress"), QString());
	computeOnRequest(object, [address]() -> QVariant {
		if (!coreIsOn() || !ToolModel::getAppFriendList()) return QVariant();
		auto f = appFriendAt(address);
		// No contact gives an empty string, a real answer, unlike the invalid variant above for a
		// core that is not on or has no contact list.
		return f ? Utils::fromSdkString(f->getPhoto()) : QString();
	});
	// Connected before the first request, so that a contact change right after that computation is
	// not missed.
	recomputeOnFriendChanges(object, address);
	object->requestValue();
	return object;
}

VariantObject *Utils::findFriendByAddress(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("findFriendByAddress"));
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	auto last = std::make_shared<FriendHandle>();
	computeOnRequest(object, [address, uiSide, last]() -> QVariant {
		if (!coreIsOn()) return QVariant();
		auto f = ToolModel::findFriendByAddress(address);
		if (!f) return QVariant();
		// Held until the return: a handle destroyed meanwhile on the UI thread waits, and clears
		// the pointer only after both fields below are set.
		std::lock_guard<std::mutex> lock(last->mutex);
		// The handle's core follows its contact: the handle the views hold already shows it. It lives on the UI
		// thread until its destruction takes the lock; it is only handed back here, never read.
		if (last->gui && last->contact == f) return QVariant::fromValue(last->gui);
		auto *gui = new FriendGui(FriendCore::create(f, true, 0));
		// The handle can outlive the lookup, so its handler holds the shared state weakly and does
		// nothing once that is gone.
		QObject::connect(gui, &QObject::destroyed, [weak = std::weak_ptr<FriendHandle>(last), gui]() {
			if (auto handle = weak.lock()) {
				std::lock_guard<std::mutex> lock(handle->mutex);
				// Once contact B has replaced contact A, the late destruction of A's handle must
				// not clear the pointer to B's.
				if (handle->gui == gui) handle->gui = nullptr;
			}
		});
		last->contact = f;
		last->gui = gui;
		return handOver(gui, uiSide);
	});
	recomputeOnFriendChanges(object, address);
	object->requestValue();
	return object;
}

VariantObject *Utils::findLocalAccountByAddress(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("findLocalAccountByAddress"));
	QWeakPointer<SafeObject> uiSide = object->getCoreObject().toWeakRef();
	computeOnRequest(object, [address, uiSide]() -> QVariant {
		auto account = ToolModel::findAccount(address);
		if (!account) return QVariant();
		return handOver(new AccountGui(AccountCore::create(account)), uiSide);
	});
	object->requestValue();
	return object;
}

VariantObject *Utils::getFriendAddressSecurityLevel(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("getFriendAddressSecurityLevel"));
	computeOnRequest(object, [address]() { return securityLevel(address, true); });
	object->requestValue();
	return object;
}

VariantObject *Utils::getFriendSecurityLevel(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("getFriendAddressSecurityLevel"));
	computeOnRequest(object, [address]() { return securityLevel(address, false); });
	object->requestValue();
	return object;
}

VariantObject *Utils::isMe(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("isMe"), false);
	computeOnRequest(object, [address]() { return QVariant(ToolModel::isMe(address)); });
	object->requestValue();
	return object;
}

VariantObject *Utils::isLocal(const QString &address) {
	auto *object = new VariantObject(QStringLiteral("isLocal"), false);
	computeOnRequest(object, [address]() { return QVariant(ToolModel::isLocal(address)); });
	object->requestValue();
	return object;
}

VariantObject *Utils::interpretUrl(const QString &uri) {
	auto *object = new VariantObject(QStringLiteral("interpretUrl"), uri);
	computeOnRequest(object, [uri]() {
		auto address = ToolModel::interpretUrl(uri);
		// A text that cannot be interpreted comes back unchanged.
		return QVariant(address ? ToolModel::addressText(address) : uri);
	});
	// A text with '@' is settled at once, without a request from here; one such as "bob" needs the
	// SDK thread to complete it.
	if (uri.contains(QLatin1Char('@'))) {
		// A text with a scheme keeps it (sips stays sips); only a text without one is taken as sip.
		static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
		// "bob@host" becomes "sip:bob@host". So does "bob@host:5060" with its port: the pattern
		// stops at the '@' and does not take the later colon for a scheme's.
		if (!scheme.match(uri).hasMatch()) object->setDefaultValue(QStringLiteral("sip:") + uri);
	} else object->requestValue();
	return object;
}

VariantObject *Utils::haveAccount() {
	auto *object = new VariantObject(QStringLiteral("haveAccount"));
	computeOnRequest(object, []() {
		auto core = CoreModel::sdkCore();
		return QVariant(core && !core->getAccountList().empty());
	});
	// Whichever account is added or removed, the whole list is looked at again.
	auto any = [](auto &&...) { return true; };
	requestOnSignal(object, &CoreModel::accountAdded, any);
	requestOnSignal(object, &CoreModel::accountRemoved, any);
	object->requestValue();
	return object;
}

void Utils::openContactAtAddress(const QString &address) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	Thread::postToSdk(coreModel.get(), [address]() {
		// Only the yes or no leaves the SDK thread; the contact itself is released there.
		const bool found = ToolModel::findFriendByAddress(address) != nullptr;
		Thread::postToUi([address, found]() {
			App *app = App::instance();
			// The window is looked up at this point, on the UI thread, as it may have gone during
			// the two hops.
			QQuickWindow *window = app ? app->getMainWindow() : nullptr;
			if (!window) return;
			// The window's functions are found by name at run time: renaming one there breaks this
			// call without a compile error.
			if (found) QMetaObject::invokeMethod(window, "displayContactPage", Q_ARG(QVariant, address));
			else
				QMetaObject::invokeMethod(window, "displayCreateContactPage", Q_ARG(QVariant, QString()),
				                          Q_ARG(QVariant, address));
		});
	});
}
