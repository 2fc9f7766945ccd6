// Saving, undoing and removing a contact: the core's values go to its model on the SDK thread as a snapshot, and
// what the SDK kept comes back.
#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>

#include "FriendCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

namespace {

QString entryText(const QVariant &entry, const char *key) {
	return entry.toMap().value(QLatin1String(key)).toString();
}

// The SDK friend's own name: the given and the family name, else the full name, else the organization.
QString composedName(const QString &given, const QString &family, const QString &full, const QString &organization) {
	QString name = given;
	if (!given.isEmpty() && !family.isEmpty()) name += QLatin1Char(' ');
	name += family;
	if (name.isEmpty()) name = full;
	if (name.isEmpty()) name = organization;
	return name;
}

// A number as the user may type it: digits, one leading plus, the marks that separate digits, and the keys of a
// key pad.
bool readsAsPhoneNumber(const QString &number) {
	bool digit = false;
	for (qsizetype i = 0; i < number.size(); ++i) {
		const QChar c = number.at(i);
		if (c.isDigit() && c.unicode() < 128) digit = true;
		else if (c == QLatin1Char('+') && i == 0) continue;
		else if (!QStringLiteral(" .-()/*#,").contains(c)) return false;
	}
	return digit;
}

} // namespace

// What a save reads back on the SDK thread: the entries as stored, or the rows that do not read.
struct FriendCore::SaveResult {
	bool kept = false;
	QString vCard;
	QVariantList addresses, phoneNumbers;
	QString defaultFullAddress;
	QVariantList refusedAddresses, refusedNumbers;
	bool refused() const {
		return !refusedAddresses.isEmpty() || !refusedNumbers.isEmpty();
	}
};

FriendCore::SaveResult FriendCore::completeEntries(const FriendModel *model) {
	Thread::checkSdkThread(QStringLiteral("[%1] %2").arg(getClassName(), QString::fromUtf8(Q_FUNC_INFO)));
	buildEntries();
	// What the contact holds already is kept as it is, also what would not read if typed.
	QStringList storedAddresses, storedNumbers;
	if (model) {
		for (const auto &address : model->getAddresses())
			storedAddresses << ToolModel::addressText(address);
		for (const auto &number : model->getPhoneNumbers())
			storedNumbers << Utils::fromSdkString(number->getPhoneNumber());
	}
	SaveResult result;
	QString defaultFull = mDefaultFullAddress;
	for (int row = 0; row < mAddresses.size(); ++row) {
		const QString text = entryText(mAddresses.at(row), "address");
		QString uri = text;
		// Completed as the call field completes it: the scheme, and the default account's domain for a name.
		if (!storedAddresses.contains(text)) {
			auto address = ToolModel::interpretUrl(text);
			if (!address) {
				result.refusedAddresses << row;
				continue;
			}
			uri = ToolModel::addressText(address);
			if (text == mDefaultFullAddress)
				defaultFull = ToolModel::addressText(address, ToolModel::AddressText::Full);
		}
		result.addresses << Utils::createFriendAddressVariant(entryText(mAddresses.at(row), "label"), uri);
	}
	for (int row = 0; row < mPhoneNumbers.size(); ++row) {
		const QString text = entryText(mPhoneNumbers.at(row), "address");
		const bool stored = storedNumbers.contains(text);
		const QString number = stored ? text : text.trimmed();
		if (!stored && !readsAsPhoneNumber(number)) {
			result.refusedNumbers << row;
			continue;
		}
		result.phoneNumbers << Utils::createFriendAddressVariant(entryText(mPhoneNumbers.at(row), "label"), number);
	}
	if (result.refused()) return result;
	mAddresses = result.addresses;
	mPhoneNumbers = result.phoneNumbers;
	mDefaultFullAddress = defaultFull;
	return result;
}

void FriendCore::tellNotKept(const char *message) {
	const QString text = QCoreApplication::translate("FriendCore", message);
	qWarning().noquote() << QStringLiteral("[FriendCore]") << text;
	Utils::showInformationPopup(QCoreApplication::translate("FriendCore", "information_popup_error_title"), text,
	                            false);
}

void FriendCore::save() {
	Thread::checkMainThread(getClassName() + QStringLiteral("::save()"));
	// A lazy row saves into its contact, never as a new one.
	if (deferUntilLinked([this]() { save(); })) return;
	settleDefaultFullAddress();
	QSharedPointer<FriendCore> snapshot(new FriendCore(*this), &::deleteLater);
	if (mFriendModel) saveIntoModel(snapshot, mGeneration);
	else createInSdk(snapshot, mGeneration);
}

void FriendCore::saveIntoModel(const QSharedPointer<FriendCore> &snapshot, quint64 generation) {
	if (!mFriendModelConnection) return;
	const QString context = getClassName() + QStringLiteral("::save()");
	mFriendModelConnection->postToModelAndBack(
	    [snapshot, context](FriendModel *model) {
		    Thread::checkSdkThread(context);
		    SaveResult result = snapshot->completeEntries(model);
		    if (result.refused()) return result;
		    result.kept = snapshot->writeIntoModel(model);
		    result.vCard = model->getVCard();
		    result.defaultFullAddress = model->getDefaultFullAddress();
		    if (!result.kept) {
			    // Every core of the contact reads again what the database holds; edits waiting stay where they are.
			    if (auto coreModel = CoreModel::instance(); coreModel && model->getFriend())
				    emit coreModel->friendUpdated(model->getFriend());
		    }
		    return result;
	    },
	    [generation](FriendCore *core, const SaveResult &result) { core->completeSave(result, generation); });
}

void FriendCore::createInSdk(const QSharedPointer<FriendCore> &snapshot, quint64 generation) {
	if (!mCoreModelConnection) return;
	struct Creation {
		std::shared_ptr<FriendModel> model; // null when the contact was not kept
		bool found = false;
		SaveResult result;
	};
	mCoreModelConnection->postToModelAndBack(
	    [snapshot](CoreModel *coreModel) {
		    Creation creation;
		    creation.result = snapshot->completeEntries(nullptr);
		    if (creation.result.refused()) return creation;
		    auto appList = ToolModel::getAppFriendList();
		    std::shared_ptr<kestrova::Friend> contact;
		    // A contact of the application's list at one of the addresses is that contact, not a second one.
		    for (const auto &entry : snapshot->getAddresses()) {
			    auto address = ToolModel::interpretUrl(entryText(entry, "address"));
			    if (!address || !appList) continue;
			    if ((contact = appList->findFriendByAddress(address))) break;
		    }
		    creation.found = contact != nullptr;
		    auto core = coreModel->getCore();
		    if (!contact && core) contact = core->createFriend();
		    if (!contact) return creation;
		    auto model = Utils::makeQObject_ptr<FriendModel>(contact);
		    model->setSelf(model);
		    bool kept = snapshot->writeIntoModel(model.get());
		    if (kept && creation.found) {
			    emit coreModel->friendUpdated(contact);
		    } else if (kept) {
			    auto target = SettingsModel::getCardDAVListForNewFriends();
			    if (!target) target = appList;
			    kept = target && target->addFriend(contact) == kestrova::FriendList::Status::Ok;
			    if (kept) {
				    target->updateSubscriptions();
				    if (target->getType() == kestrova::FriendList::Type::CardDav)
					    target->synchronizeFriendsFromServer();
				    emit coreModel->friendCreated(contact);
			    }
		    } else if (creation.found) {
			    emit coreModel->friendUpdated(contact); // the found contact is again what the database holds
		    }
		    creation.result.kept = kept;
		    creation.result.vCard = model->getVCard();
		    creation.result.defaultFullAddress = model->getDefaultFullAddress();
		    if (kept) creation.model = model;
		    return creation;
	    },
	    [generation](FriendCore *core, const Creation &creation) {
		    if (creation.result.refused()) {
			    core->completeSave(creation.result, generation);
			    return;
		    }
		    if (!creation.model) {
			    // Nothing was kept: the next save tries again from the start.
			    core->setIsSaved(false);
			    tellNotKept(QT_TRANSLATE_NOOP("FriendCore", "information_popup_contact_not_saved_message"));
			    return;
		    }
		    core->mFriendModel = creation.model;
		    core->setSelf(core->mSelf.toStrongRef());
		    core->completeSave(creation.result, generation);
	    });
}

void FriendCore::completeSave(const SaveResult &result, quint64 generation) {
	if (result.refused()) {
		// Nothing was written: the rows that do not read say so, and the contact stays as it was stored.
		setIsSaved(false);
		emit entriesRefused(result.refusedAddresses, result.refusedNumbers);
		return;
	}
	mVCardString = result.vCard;
	if (!result.kept) {
		setIsSaved(false);
		tellNotKept(QT_TRANSLATE_NOOP("FriendCore", "information_popup_contact_not_saved_message"));
		return;
	}
	// The entries as they were stored (completed addresses), unless an edit came meanwhile.
	if (generation == mGeneration) {
		buildEntries();
		if (mAddresses != result.addresses) {
			mAddresses = result.addresses;
			announceAddresses();
		}
		if (mPhoneNumbers != result.phoneNumbers) {
			mPhoneNumbers = result.phoneNumbers;
			announcePhoneNumbers();
		}
		if (mDefaultFullAddress != result.defaultFullAddress) {
			mDefaultFullAddress = result.defaultFullAddress;
			emit defaultFullAddressChanged();
		}
	}
	mSavedGeneration = std::max(mSavedGeneration, generation);
	// An edit made while the save ran is not in the SDK yet.
	setIsSaved(generation == mGeneration);
	emit saved();
}

bool FriendCore::writeIntoModel(FriendModel *model) const {
	Thread::checkSdkThread(QStringLiteral("[%1] %2").arg(getClassName(), QString::fromUtf8(Q_FUNC_INFO)));
	auto contact = model ? model->getFriend() : nullptr;
	if (!contact) return false;
	contact->edit();
	// The name shown is cleaned for display: the contact keeps its own unless the core was given another.
	const QString ownFullName = model->getFullName();
	const QString fullName =
	    !mFullName.isEmpty() && DisplayName::clean(ownFullName.simplified()) == mFullName ? ownFullName : mFullName;
	model->setName(composedName(mGivenName, mFamilyName, fullName, mOrganization));

	buildEntries();
	auto factory = kestrova::Factory::get();
	std::list<std::shared_ptr<const kestrova::Address>> addresses;
	for (const auto &entry : mAddresses)
		addresses.push_back(factory->createAddress(Utils::toSdkString(entryText(entry, "address"))));
	model->resetAddresses(addresses);
	model->setDefaultAddress(ToolModel::interpretUrl(mDefaultFullAddress));

	std::list<std::shared_ptr<const kestrova::FriendPhoneNumber>> numbers;
	for (const auto &entry : mPhoneNumbers)
		numbers.push_back(factory->createFriendPhoneNumber(Utils::toSdkString(entryText(entry, "address")),
		                                                   Utils::toSdkString(entryText(entry, "label"))));
	model->resetPhoneNumbers(numbers);

	model->setGivenName(mGivenName);
	model->setFamilyName(mFamilyName);
	model->setOrganization(mOrganization);
	model->setFullName(fullName);
	model->setJob(mJob);
	model->setPictureUri(mPictureUri);
	const bool kept = contact->done() == 0;
	emit model->updated();
	return kept;
}

void FriendCore::writeFromModel(const FriendModel *model) {
	Thread::checkSdkThread(QStringLiteral("[%1] %2").arg(getClassName(), QString::fromUtf8(Q_FUNC_INFO)));
	if (!model) return;
	buildEntries();
	mAddresses.clear();
	for (const auto &address : model->getAddresses())
		mAddresses.append(Utils::createFriendAddressVariant(QCoreApplication::translate("FriendCore", "sip_address"),
		                                                    ToolModel::addressText(address)));
	mDefaultAddress = model->getDefaultAddress();
	mDefaultFullAddress = model->getDefaultFullAddress();
	mPhoneNumbers.clear();
	for (const auto &number : model->getPhoneNumbers())
		mPhoneNumbers.append(Utils::createFriendAddressVariant(Utils::fromSdkString(number->getLabel()),
		                                                       Utils::fromSdkString(number->getPhoneNumber())));
	mGivenName = model->getGivenName();
	mFamilyName = model->getFamilyName();
	mOrganization = model->getOrganization();
	mJob = model->getJob();
	mPictureUri = model->getPictureUri();
}

void FriendCore::undo() {
	if (deferUntilLinked([this]() { undo(); })) return;
	if (!mFriendModel || !mFriendModelConnection) return;
	QSharedPointer<FriendCore> snapshot(new FriendCore(*this), &::deleteLater);
	mFriendModelConnection->postToModelAndBack([snapshot](FriendModel *model) { snapshot->writeFromModel(model); },
	                                           [snapshot](FriendCore *core) { core->reset(snapshot.get()); });
}

void FriendCore::remove() {
	if (deferUntilLinked([this]() { remove(); })) return;
	if (!mFriendModel || !mFriendModelConnection) return;
	// Removed is told by the model once the database no longer holds the contact.
	mFriendModelConnection->postToModelAndBack(
	    [](FriendModel *model) { return model->remove(); },
	    [](FriendCore *, bool removed) {
		    if (!removed) tellNotKept(QT_TRANSLATE_NOOP("FriendCore", "information_popup_contact_not_removed_message"));
	    });
}
