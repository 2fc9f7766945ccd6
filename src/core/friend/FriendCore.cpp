// The contact core: what it reads from the SDK contact when it is built, its snapshots, its lifetime and the
// setters of its fields.
#include "FriendCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>
#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Blocking.hpp"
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

// Presence is applied on the UI thread once the core is there; dropped with the core.
void postPresence(FriendCore *core, const std::shared_ptr<kestrova::Friend> &contact) {
	const auto presence = FriendModel::getPresence(contact);
	const QString note = FriendModel::getPresenceNote(contact);
	// Most contacts tell no presence: nothing to apply, and no wake-up of the UI thread per contact.
	if (presence != KestrovaEnums::Presence::Undefined || !note.isEmpty())
		Thread::postToUi(core, [target = core, presence, note]() { target->setPresence(presence, note); });
}

} // namespace

// What the SDK thread reads for a lazy row's link.
struct FriendCore::Link {
	std::shared_ptr<FriendModel> model;
	QString vCard;
	QVariantList devices;
	bool starred = false;
};

QSharedPointer<FriendCore>
FriendCore::create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags) {
	QSharedPointer<FriendCore> core(new FriendCore(contact, isStored, sourceFlags), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	if (contact) postPresence(core.get(), contact);
	return core;
}

FriendCore::RowContext FriendCore::RowContext::read() {
	RowContext context;
	if (auto core = CoreModel::sdkCore()) {
		context.ldapList = core->getFriendListByName("ldap_friends");
		context.appList = core->getFriendListByName("app_friends");
	}
	context.sipAddressLabel = ::sipAddressLabel();
	context.phoneLabel = ::phoneLabel();
	return context;
}

QSharedPointer<FriendCore>
FriendCore::createLazy(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags) {
	if (!contact) return create(contact, isStored, sourceFlags);
	return createLazy(contact, isStored, sourceFlags, RowContext::read(), FriendModel::fullNameOf(contact));
}

QSharedPointer<FriendCore> FriendCore::createLazy(const std::shared_ptr<kestrova::Friend> &contact,
                                                  bool isStored,
                                                  int sourceFlags,
                                                  const RowContext &context,
                                                  const QString &fullName,
                                                  const QString &sortName) {
	if (!contact) return create(contact, isStored, sourceFlags);
	QSharedPointer<FriendCore> core(
	    new FriendCore(LazyTag{}, contact, isStored, sourceFlags, context, fullName, sortName), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->mSelf = core;
	postPresence(core.get(), contact);
	return core;
}

FriendCore::FriendCore(LazyTag,
                       const std::shared_ptr<kestrova::Friend> &contact,
                       bool isStored,
                       int sourceFlags,
                       const RowContext &context,
                       const QString &fullName,
                       const QString &sortName)
    : QObject(nullptr) {
	// The program's own, for the views too: told once a view takes it (link()). Told now, thousands of rows would
	// each be given the script engine's data for it, which few ever need.
	Thread::checkSdkThread(getClassName());
	mSdkFriend = contact;
	mFullName = DisplayName::clean(fullName);
	if (!sortName.isNull() && mFullName.isSharedWith(fullName)) {
		mSortName = sortName;
		mSortNameOf = mFullName;
	}
	readContact(contact, isStored, sourceFlags, context);
}

void FriendCore::link() {
	if (isLinked() || mLinking || !mSdkFriend || QThread::currentThread() != thread()) return;
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mLinking = true;
	Thread::postToSdk([weak = mSelf, contact = mSdkFriend]() {
		Link link;
		link.model = Utils::makeQObject_ptr<FriendModel>(contact);
		link.model->setSelf(link.model);
		if (auto card = contact->getVcard()) link.vCard = Utils::fromSdkString(card->asVcard4String());
		link.devices = buildDevices(link.model.get());
		link.starred = contact->getStarred();
		Thread::postToUi([weak, link]() {
			if (auto core = weak.toStrongRef()) core->onLinked(link);
		});
	});
}

void FriendCore::onLinked(const Link &link) {
	mLinking = false;
	mFriendModel = link.model;
	mVCardString = link.vCard;
	setDevices(link.devices);
	recountVerifiedDevices();
	setSelf(mSelf.toStrongRef());
	// The flag may have changed through another core since the row was read.
	if (link.starred != mStarred) {
		mStarred = link.starred;
		emit starredChanged();
		if (mRowOwner) mRowOwner->onRowStarredChanged(this);
	}
	for (auto &work : std::exchange(mWhenLinked, {}))
		work();
}

bool FriendCore::deferUntilLinked(std::function<void()> work) {
	if (!mSdkFriend || isLinked()) return false;
	mWhenLinked.push_back(std::move(work));
	link();
	return true;
}

QString FriendCore::getVCard() const {
	if (isLinked() || !mSdkFriend) return mVCardString;
	auto coreModel = CoreModel::instance();
	if (!coreModel) return mVCardString;
	return invokeBlocking(coreModel.get(), [contact = mSdkFriend]() {
		auto card = contact->getVcard();
		return card ? Utils::fromSdkString(card->asVcard4String()) : QString();
	});
}

FriendCore::FriendCore(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags)
    : QObject(nullptr) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	if (contact) {
		Thread::checkSdkThread(getClassName());
		mFriendModel = Utils::makeQObject_ptr<FriendModel>(contact);
		mFriendModel->setSelf(mFriendModel);
		mFullName = DisplayName::clean(mFriendModel->getFullName());
		if (auto card = contact->getVcard()) mVCardString = Utils::fromSdkString(card->asVcard4String());
		readContact(contact, isStored, sourceFlags, RowContext::read());
		buildEntries();
		mDevices = buildDevices(mFriendModel.get());
		recountVerifiedDevices();
	}
}

void FriendCore::readContact(const std::shared_ptr<kestrova::Friend> &contact,
                             bool isStored,
                             int sourceFlags,
                             const RowContext &context) {
	mSdkFriendKey = quintptr(contact.get());
	mPictureUri = Utils::fromSdkString(contact->getPhoto());
	if (auto card = contact->getVcard()) {
		mOrganization = Utils::fromSdkString(card->getOrganization());
		mJob = Utils::fromSdkString(card->getJobTitle());
		mGivenName = Utils::fromSdkString(card->getGivenName());
		mFamilyName = Utils::fromSdkString(card->getFamilyName());
	}
	// The default address is mostly one of the addresses: its text is made once.
	const auto defaultAddress = contact->getAddress();
	// Sized to what is read: thousands of rows would each hold the room of a growing list.
	const auto addresses = contact->getAddresses();
	mReadAddresses.reserve(qsizetype(addresses.size()));
	for (const auto &address : addresses) {
		const QString uri = ToolModel::addressText(address);
		if (address == defaultAddress) mDefaultAddress = uri;
		mReadAddresses.append(uri);
	}
	mReadAddressLabel = context.sipAddressLabel;
	if (defaultAddress) {
		if (mDefaultAddress.isNull()) mDefaultAddress = ToolModel::addressText(defaultAddress);
		// Mostly the URI itself (no display name): the same text, held once.
		const QString full = ToolModel::addressText(defaultAddress, ToolModel::AddressText::Full);
		mDefaultFullAddress = full == mDefaultAddress ? mDefaultAddress : full;
	}
	const auto numbers = contact->getPhoneNumbersWithLabel();
	mReadNumbers.reserve(qsizetype(numbers.size()));
	for (const auto &number : numbers) {
		const QString label = Utils::fromSdkString(number->getLabel());
		mReadNumbers.append({label.isEmpty() ? context.phoneLabel : label, Utils::fromSdkString(number->getPhoneNumber())});
	}
	mEntriesToBuild = !mReadAddresses.isEmpty() || !mReadNumbers.isEmpty();
	mStarred = contact->getStarred();
	mIsSaved = true;
	mIsStored = isStored;
	// The contact's own list, against the lists of those names (the first list of each name).
	const auto list = contact->getFriendList();
	mIsLdap = (list && list == context.ldapList) || (sourceFlags & int(KestrovaEnums::MagicSearchSource::LdapServers));
	mIsCardDAV = sourceFlags & int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
	mIsAppFriend = list && list == context.appList;
}

FriendCore::FriendCore(const FriendCore &other)
    : QObject(nullptr), AbstractObject(), mGivenName(other.mGivenName), mFamilyName(other.mFamilyName),
      mFullName(other.mFullName), mOrganization(other.mOrganization), mJob(other.mJob),
      mPhoneNumbers(other.getPhoneNumbers()), mAddresses(other.getAddresses()), mDefaultAddress(other.mDefaultAddress),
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
	// The last holder of a contact made for a search result (an address, a number) lets it go where it lives.
	if (mSdkFriend) Thread::postToSdk([contact = std::move(mSdkFriend)]() mutable { contact.reset(); });
}

QString FriendCore::getSortName() const {
	if (mSortName.isNull() || !mSortNameOf.isSharedWith(mFullName)) {
		mSortName = sortNameOf(mFullName);
		mSortNameOf = mFullName;
	}
	return mSortName;
}

QString FriendCore::sortNameOf(const QString &fullName) {
	// ASCII lowers by A to Z alone, and a name without a capital is shared as it is: a search sorts thousands of
	// names, and Qt's case mapping looks every character up in its tables.
	bool capital = false;
	for (const QChar c : fullName) {
		const char16_t u = c.unicode();
		if (u >= 0x80) return Utils::withoutAccents(fullName).toLower();
		capital = capital || (u >= u'A' && u <= u'Z');
	}
	if (!capital) return fullName;
	QString lowered = fullName;
	for (QChar &c : lowered)
		if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
	return lowered;
}

void FriendCore::buildEntries() const {
	if (!mEntriesToBuild) return;
	mEntriesToBuild = false;
	for (const auto &uri : std::as_const(mReadAddresses))
		mAddresses.append(Utils::createFriendAddressVariant(mReadAddressLabel, uri));
	for (const auto &[label, number] : std::as_const(mReadNumbers))
		mPhoneNumbers.append(Utils::createFriendAddressVariant(label, number));
	mReadAddresses = {};
	mReadAddressLabel = {};
	mReadNumbers = {};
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
	mFullName = DisplayName::clean(name.simplified());
	emit fullNameChanged(name);
	if (mRowOwner) mRowOwner->onRowNameChanged(this);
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
	buildEntries();
	mAddresses = addresses;
	announceAddresses();
}

void FriendCore::resetPhoneNumbers(const QVariantList &numbers) {
	buildEntries();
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
	if (mFriendModel || mSdkFriend) mSavedGeneration = mGeneration;
	setIsSaved(mFriendModel != nullptr || mSdkFriend != nullptr);
}

// The flag alone: edits waiting for the editor's save stay waiting.
void FriendCore::onStarredChanged(bool starred) {
	mStarred = starred;
	emit starredChanged();
	if (mRowOwner) mRowOwner->onRowStarredChanged(this);
}
