// The links between the contact core (UI thread), its model and the core owner (SDK thread).
#include <QCoreApplication>
#include <QDebug>
#include <kestrova/address.hh>
#include <kestrova/call.hh>

#include "FriendCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

namespace {

// A presence report and the devices read with it, applied in this order.
struct PresenceUpdate {
	KestrovaEnums::Presence presence;
	QString note;
	QVariantList devices;
};

} // namespace

void FriendCore::setSelf(QSharedPointer<FriendCore> me) {
	if (!me) return;
	mSelf = me;
	auto coreModel = CoreModel::instance();
	if (!mFriendModel) {
		// A contact being made follows nothing until it exists in the SDK.
		if (coreModel) mCoreModelConnection = SafeConnection<FriendCore, CoreModel>::create(me, coreModel);
		return;
	}
	mFriendModelConnection = SafeConnection<FriendCore, FriendModel>::create(me, mFriendModel);
	auto &link = *mFriendModelConnection;
	using C = FriendCore;
	using M = FriendModel;

	// What the model reports.
	link.relayToCore(&M::updated, [](C *core) { emit core->friendUpdated(); });
	link.relayToCore(&M::removed, [](C *core) { emit core->removed(core); });
	link.relayToCore(
	    &M::presenceReceived,
	    [](M *model, KestrovaEnums::Presence presence, const QString &note) {
		    return PresenceUpdate{presence, note, buildDevices(model)};
	    },
	    [](C *core, const PresenceUpdate &update) {
		    core->setPresence(update.presence, update.note);
		    core->setDevices(update.devices);
		    core->recountVerifiedDevices();
	    });
	// The model's picture is taken as it comes: it is not an edit of this core.
	link.relayToCore(&M::pictureUriChanged, [](C *core, const QString &uri) {
		core->applyFromModel(Edit::Picture, [&]() {
			core->mPictureUri = uri;
			emit core->pictureUriChanged();
		});
	});
	link.relayToCore(&M::starredChanged, &C::onStarredChanged);
	// What the model reports of a field the user edited since the last save does not overwrite the edit.
	auto fromModel = [](Edit what, void (C::*setter)(const QString &)) {
		return [what, setter](C *core, const QString &value) {
			core->applyFromModel(what, [&]() { (core->*setter)(value); });
		};
	};
	link.relayToCore(&M::givenNameChanged, fromModel(Edit::GivenName, &C::setGivenName));
	link.relayToCore(&M::familyNameChanged, fromModel(Edit::FamilyName, &C::setFamilyName));
	link.relayToCore(&M::organizationChanged, fromModel(Edit::Organization, &C::setOrganization));
	// The full name the model derives from the names after a save is shown, not an edit: a save would otherwise end
	// unsaved whenever the two differ.
	link.relayToCore(&M::fullNameChanged, [](C *core, const QString &name) {
		const QString shown = DisplayName::clean(name.simplified());
		if (shown == core->mFullName) return;
		core->mFullName = shown;
		emit core->fullNameChanged(name);
		if (core->mRowOwner) core->mRowOwner->onRowNameChanged(core);
	});
	link.relayToCore(&M::jobChanged, fromModel(Edit::Job, &C::setJob));
	link.relayToCore(
	    &M::addressesChanged,
	    [](M *model) {
		    QVariantList addresses;
		    for (const auto &address : model->getAddresses())
			    addresses.append(Utils::createFriendAddressVariant(
			        QCoreApplication::translate("FriendCore", "sip_address"), ToolModel::addressText(address)));
		    return addresses;
	    },
	    [](C *core, const QVariantList &addresses) {
		    core->applyFromModel(Edit::Addresses, [&]() { core->resetAddresses(addresses); });
	    });
	link.relayToCore(
	    &M::phoneNumbersChanged,
	    [](M *model) {
		    QVariantList numbers;
		    for (const auto &number : model->getPhoneNumbers())
			    numbers.append(Utils::createFriendAddressVariant(QCoreApplication::translate("FriendCore", "device_id"),
			                                                     Utils::fromSdkString(number->getPhoneNumber())));
		    return numbers;
	    },
	    [](C *core, const QVariantList &numbers) {
		    core->applyFromModel(Edit::PhoneNumbers, [&]() { core->resetPhoneNumbers(numbers); });
	    });
	link.listenToModel(&QObject::objectNameChanged, [](const QString &name) {
		qDebug().noquote() << QStringLiteral("[FriendCore]: object name changed") << name;
	});

	// Requests.
	link.relayToModel(&C::lSetStarred, &M::setStarred);

	if (!mCoreModelConnection && coreModel)
		mCoreModelConnection = SafeConnection<FriendCore, CoreModel>::create(me, coreModel);
	if (!mCoreModelConnection) return;
	// Every model of the contact reads it again once it was saved.
	const std::weak_ptr<FriendModel> savedModel = mFriendModel;
	mCoreModelConnection->relayToModel(&C::saved, [savedModel](CoreModel *coreModel) {
		auto model = savedModel.lock();
		if (auto contact = model ? model->getFriend() : nullptr) emit coreModel->friendUpdated(contact);
	});
	// A call that ends may have verified one of the contact's devices: every contact reads its devices again.
	const std::weak_ptr<FriendModel> weakModel = mFriendModel;
	const QWeakPointer<SafeConnection<C, CoreModel>> weakLink = mCoreModelConnection;
	mCoreModelConnection->listenToModel(
	    &CoreModel::callStateChanged,
	    [weakModel, weakLink, target = this](const std::shared_ptr<kestrova::Core> &,
	                                         const std::shared_ptr<kestrova::Call> &, kestrova::Call::State state,
	                                         const std::string &) {
		    if (state != kestrova::Call::State::End && state != kestrova::Call::State::Released) return;
		    auto model = weakModel.lock();
		    auto connection = weakLink.toStrongRef();
		    if (!model || !connection) return;
		    connection->postToCore([target, devices = buildDevices(model.get())]() {
			    target->setDevices(devices);
			    target->recountVerifiedDevices();
		    });
	    });
}
