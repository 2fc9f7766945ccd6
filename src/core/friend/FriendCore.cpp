// The contact core: what it reads from the SDK contact when it is built, its snapshots, its lifetime and the
// setters of its fields.
#include "FriendCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <kestrova/address.hh>

#include "model/friend/FriendModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(FriendCore)

namespace {

QString sipAddressLabel() {
	return QCoreApplication::translate("FriendCore", "sip_address");
}

QString phoneLabel() {
	return QCoreApplication::translate("FriendCore", "device_id");
}

} // namespace

QSharedPointer<FriendCore>
FriendCore::create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags) {
	QSharedPointer<FriendCore> core(new FriendCore(contact, isStored, sourceFlags), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	if (contact) {
		// Applied on the UI thread once the core is there; dropped with the core.
		const auto presence = FriendModel::getPresence(contact);
		const QString note = FriendModel::getPresenceNote(contact);
		// Most contacts tell no presence: nothing to apply, and no wake-up of the UI thread per contact.
		if (presence != KestrovaEnums::Presence::Undefined || !note.isEmpty())
			Thread::postToUi(core.get(),
			                 [target = core.get(), presence, note]() { target->setPresence(presence, note); });
	}
	return core;
}

FriendCore::FriendCore(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags)
    : QObject(nullptr) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	if (contact) {
		Thread::checkSdkThread(getClassName());
		mFriendModel = Utils::makeQObject_ptr<FriendModel>(contact);
		mFriendModel->setSelf(mFriendModel);
		mPictureUri = Utils::fromSdkString(contact->getPhoto());
		mFullName = mFriendModel->getFullName();
		if (auto card = contact->getVcard()) {
			mOrganization = Utils::fromSdkString(card->getOrganization());
			mJob = Utils::fromSdkString(card->getJobTitle());
			mGivenName = Utils::fromSdkString(card->getGivenName());
			mFamilyName = Utils::fromSdkString(card->getFamilyName());
			mVCardString = Utils::fromSdkString(card->asVcard4String());
		}
		for (const auto &address : contact->getAddresses())
			mAddresses.append(Utils::createFriendAddressVariant(sipAddressLabel(), ToolModel::addressText(address)));
		if (auto address = contact->getAddress()) {
			mDefaultAddress = ToolModel::addressText(address);
			mDefaultFullAddress = ToolModel::addressText(address, ToolModel::AddressText::Full);
		}
		for (const auto &number : contact->getPhoneNumbersWithLabel()) {
			const QString label = Utils::fromSdkString(number->getLabel());
			mPhoneNumbers.append(Utils::createFriendAddressVariant(label.isEmpty() ? phoneLabel() : label,
			                                                       Utils::fromSdkString(number->getPhoneNumber())));
		}
		mDevices = buildDevices(mFriendModel.get());
		recountVerifiedDevices();
		mStarred = contact->getStarred();
		mIsSaved = true;
		mIsStored = isStored;
		mIsLdap = ToolModel::friendIsInFriendList(ToolModel::getLdapFriendList(), contact) ||
		          (sourceFlags & int(KestrovaEnums::MagicSearchSource::LdapServers));
		mIsCardDAV = sourceFlags & int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
		mIsAppFriend = ToolModel::friendIsInFriendList(ToolModel::getAppFriendList(), contact);
	}
}

FriendCore::FriendCore(const FriendCore &other)
    : QObject(nullptr), AbstractObject(), mGivenName(other.mGivenName), mFamilyName(other.mFamilyName),
      mFullName(other.mFullName), mOrganization(other.mOrganization), mJob(other.mJob),
      mPhoneNumbers(other.mPhoneNumbers), mAddresses(other.mAddresses), mDefaultAddress(other.mDefaultAddress),
      mDefaultFullAddress(other.mDefaultFullAddress), mPictureUri(other.mPictureUri), mIsSaved(other.mIsSaved),
      mIsStored(other.mIsStored), mIsLdap(other.mIsLdap), mIsCardDAV(other.mIsCardDAV),
      mIsAppFriend(other.mIsAppFriend) {
}

FriendCore::~FriendCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	if (mFriendModel) emit mFriendModel->removeListener();
	mCoreModelConnection.reset();
	mFriendModelConnection.reset();
	mFriendModel.reset();
}

// The merged list follows either list, once the list's own receivers heard of it.
void FriendCore::announceAddresses() {
	emit addressChanged();
	emit allAddressesChanged();
}

void FriendCore::announcePhoneNumbers() {
	emit phoneNumberChanged();
	emit allAddressesChanged();
}

QUrl FriendCore::getPresenceIcon() const {
	return Utils::getPresenceIcon(mPresence);
}

QColor FriendCore::getPresenceColor() const {
	return Utils::getPresenceColor(mPresence);
}

QString FriendCore::getPresenceStatus() const {
	return Utils::getPresenceStatus(mPresence);
}

void FriendCore::setGivenName(const QString &name) {
	if (name == mGivenName) return;
	mGivenName = name.simplified();
	emit givenNameChanged(name);
	markEdited(Edit::GivenName);
}

void FriendCore::setFamilyName(const QString &name) {
	if (name == mFamilyName) return;
	mFamilyName = name.simplified();
	emit familyNameChanged(name);
	markEdited(Edit::FamilyName);
}

void FriendCore::setFullName(const QString &name) {
	if (name == mFullName) return;
	mFullName = name.simplified();
	emit fullNameChanged(name);
	markEdited(Edit::Other);
}

void FriendCore::setOrganization(const QString &organization) {
	if (organization == mOrganization) return;
	mOrganization = organization;
	emit organizationChanged();
	markEdited(Edit::Organization);
}

void FriendCore::setJob(const QString &job) {
	if (job == mJob) return;
	mJob = job;
	emit jobChanged();
	markEdited(Edit::Job);
}

void FriendCore::setPictureUri(const QString &uri) {
	if (uri == mPictureUri) return;
	mPictureUri = uri;
	emit pictureUriChanged();
	markEdited(Edit::Picture);
}

void FriendCore::setDefaultAddress(const QString &address) {
	if (address == mDefaultAddress) return;
	mDefaultAddress = address;
	emit defaultAddressChanged();
}

void FriendCore::setDefaultFullAddress(const QString &address) {
	if (address == mDefaultFullAddress) return;
	mDefaultFullAddress = address;
	emit defaultFullAddressChanged();
}

void FriendCore::resetAddresses(const QVariantList &addresses) {
	mAddresses = addresses;
	announceAddresses();
}

void FriendCore::resetPhoneNumbers(const QVariantList &numbers) {
	mPhoneNumbers = numbers;
	announcePhoneNumbers();
}

void FriendCore::setDevices(const QVariantList &devices) {
	mDevices = devices;
	emit devicesChanged();
}

void FriendCore::markEdited(Edit what) {
	if (!mApplyingModel) mEditedAt[size_t(what)] = ++mGeneration;
	setIsSaved(false);
}

void FriendCore::setIsSaved(bool saved) {
	if (saved == mIsSaved) return;
	mIsSaved = saved;
	if (saved) setIsStored(true);
	emit isSavedChanged(saved);
}

void FriendCore::setIsStored(bool stored) {
	if (stored == mIsStored) return;
	mIsStored = stored;
	emit isStoredChanged();
}

void FriendCore::reset(const FriendCore *other) {
	if (!other) return;
	// Every field takes the other's value, edits waiting for a save included: nothing is left to save.
	applyFromModel(Edit::Other, [this, other]() {
		resetAddresses(other->getAddresses());
		resetPhoneNumbers(other->getPhoneNumbers());
		setDefaultAddress(other->getDefaultAddress());
		setDefaultFullAddress(other->getDefaultFullAddress());
		setGivenName(other->getGivenName());
		setFamilyName(other->getFamilyName());
		setOrganization(other->getOrganization());
		setFullName(other->getFullName());
		setJob(other->getJob());
		setPictureUri(other->getPictureUri());
	});
	if (mFriendModel) mSavedGeneration = mGeneration;
	setIsSaved(mFriendModel != nullptr);
}

void FriendCore::onStarredChanged(bool starred) {
	mStarred = starred;
	save();
	emit starredChanged();
}
