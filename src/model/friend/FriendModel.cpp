/*
 * Ties one SDK contact to Qt signals: the setters write to the contact or its card and then emit,
 * and news from CoreModel comes back in through onUpdated and onRemoved. The display name in
 * mFullName is separate from the contact; it starts from the contact's name or organization and is
 * rebuilt by updateFullName whenever a given or family name signal fires. Address changes likewise
 * run applyDefaultAddressRule through the model's own signals. After a removal mMonitor is null,
 * so code that touches the contact has to test it first.
 */
#include "FriendModel.hpp"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <kestrova/address.hh>
#include <kestrova/presence.hh>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(FriendModel)

namespace {

// The name wins over the organization, and the result is empty when the contact has neither. The
// caller chooses what to show then.
QString namedAs(const std::shared_ptr<kestrova::Friend> &contact) {
	// A card's full name is its contact's name: asking the card would make one for every contact searched.
	QString name = Utils::fromSdkString(contact->getName());
	if (name.isEmpty()) name = Utils::fromSdkString(contact->getOrganization());
	return name;
}

} // namespace

// Gives an empty string only for a null contact. One with no name, organization or card yields a
// single space, so testing the result for emptiness does not detect an unnamed contact.
QString FriendModel::fullNameOf(const std::shared_ptr<kestrova::Friend> &contact) {
	if (!contact) return QString();
	const QString name = namedAs(contact);
	if (!name.isEmpty()) return name;
	auto card = contact->getVcard();
	return (card ? Utils::fromSdkString(card->getGivenName()) : QString()) + QLatin1Char(' ') +
	       (card ? Utils::fromSdkString(card->getFamilyName()) : QString());
}

FriendModel::FriendModel(const std::shared_ptr<kestrova::Friend> &contact, const QString &name)
    : Listener<kestrova::Friend, kestrova::FriendListener>(contact) {
	Thread::checkSdkThread(getClassName());
	// Direct connections run the rule inside the emit, so by the time resetAddresses or
	// setDefaultAddress returns, the default address is already settled.
	connect(this, &FriendModel::addressesChanged, this, &FriendModel::applyDefaultAddressRule, Qt::DirectConnection);
	connect(this, &FriendModel::defaultAddressChanged, this, &FriendModel::applyDefaultAddressRule,
	        Qt::DirectConnection);
	// The contact's own name has priority. The name passed in is used only when there is none, and
	// it is then written into the contact itself, not just displayed.
	if (mMonitor) {
		const std::string own = mMonitor->getName();
		if (!own.empty()) mMonitor->setName(own);
		else if (!name.isEmpty()) mMonitor->setName(Utils::toSdkString(name));
		// What the contact is called until its card's names say otherwise; no card is made for it.
		mFullName = namedAs(mMonitor);
	}
	connect(this, &FriendModel::givenNameChanged, this, &FriendModel::updateFullName, Qt::DirectConnection);
	connect(this, &FriendModel::familyNameChanged, this, &FriendModel::updateFullName, Qt::DirectConnection);
	// Without a core model at this point the object still works, but it never hears of updates or
	// removals made elsewhere.
	if (auto coreModel = CoreModel::instance()) {
		connect(coreModel.get(), &CoreModel::friendUpdated, this, &FriendModel::onUpdated);
		connect(coreModel.get(), &CoreModel::friendRemoved, this, &FriendModel::onRemoved);
	}
}

FriendModel::~FriendModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	setObserved(nullptr);
}

// Although const, this can change the contact: reading a single field such as the job creates the
// card if there was none. The card is fetched again after creation because that may have failed,
// so callers must handle null.
std::shared_ptr<kestrova::Vcard> FriendModel::ensureVcard() const {
	if (!mMonitor) return nullptr;
	if (auto card = mMonitor->getVcard()) return card;
	mMonitor->createVcard(mMonitor->getName());
	return mMonitor->getVcard();
}

QString FriendModel::getFullName() const {
	if (!mFullName.isEmpty()) return mFullName;
	return getGivenName() + QLatin1Char(' ') + getFamilyName();
}

QString FriendModel::getGivenName() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->getGivenName()) : QString();
}

QString FriendModel::getFamilyName() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->getFamilyName()) : QString();
}

QString FriendModel::getOrganization() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->getOrganization()) : QString();
}

QString FriendModel::getJob() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->getJobTitle()) : QString();
}

QString FriendModel::getPictureUri() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->getPhoto()) : QString();
}

QString FriendModel::getVCard() const {
	auto card = ensureVcard();
	return card ? Utils::fromSdkString(card->asVcard4String()) : QString();
}

std::list<std::shared_ptr<const kestrova::Address>> FriendModel::getAddresses() const {
	return mMonitor ? mMonitor->getAddresses() : std::list<std::shared_ptr<const kestrova::Address>>();
}

QString FriendModel::getDefaultAddress() const {
	return mMonitor ? ToolModel::addressText(mMonitor->getAddress()) : QString();
}

QString FriendModel::getDefaultFullAddress() const {
	return mMonitor ? ToolModel::addressText(mMonitor->getAddress(), ToolModel::AddressText::Full) : QString();
}

std::list<std::shared_ptr<kestrova::FriendPhoneNumber>> FriendModel::getPhoneNumbers() const {
	return mMonitor ? mMonitor->getPhoneNumbersWithLabel() : std::list<std::shared_ptr<kestrova::FriendPhoneNumber>>();
}

std::list<std::shared_ptr<kestrova::FriendDevice>> FriendModel::getDevices() const {
	return mMonitor ? mMonitor->getDevices() : std::list<std::shared_ptr<kestrova::FriendDevice>>();
}

KestrovaEnums::Presence FriendModel::getPresence(const std::shared_ptr<kestrova::Friend> &contact) {
	return ToolModel::corePresenceModelToAppPresence(contact ? contact->getPresenceModel() : nullptr);
}

QString FriendModel::getPresenceNote(const std::shared_ptr<kestrova::Friend> &contact) {
	auto presence = contact ? contact->getPresenceModel() : nullptr;
	if (!presence) return QString();
	// The note is looked up by the two-letter language: the locale name fr_CA asks for "fr".
	auto note = presence->getNote(Utils::toSdkString(QLocale().name().left(2)));
	return note ? Utils::fromSdkString(note->getContent()) : QString();
}

// Needs a card, so one is made first; if that fails the name is not written. No signal is emitted
// and mFullName keeps its value, so the displayed name does not follow this call.
void FriendModel::setName(const QString &name) {
	if (!mMonitor) return;
	if (!mMonitor->getVcard()) mMonitor->createVcard(Utils::toSdkString(name));
	if (mMonitor->getVcard()) mMonitor->setName(Utils::toSdkString(name));
}

void FriendModel::setGivenName(const QString &name) {
	auto card = ensureVcard();
	if (!card) return;
	card->setGivenName(Utils::toSdkString(name));
	// This signal also runs updateFullName directly, so fullNameChanged may go out before the
	// method returns.
	emit givenNameChanged(name);
}

void FriendModel::setFamilyName(const QString &name) {
	auto card = ensureVcard();
	if (!card) return;
	card->setFamilyName(Utils::toSdkString(name));
	emit familyNameChanged(name);
}

void FriendModel::setOrganization(const QString &organization) {
	auto card = ensureVcard();
	if (!card) return;
	card->setOrganization(Utils::toSdkString(organization));
	emit organizationChanged(organization);
}

void FriendModel::setJob(const QString &job) {
	auto card = ensureVcard();
	if (!card) return;
	card->setJobTitle(Utils::toSdkString(job));
	emit jobChanged(job);
}

// Changes only the name on display, never the contact. The early return keeps an unchanged name
// from being announced again, and the signal carries getFullName so that clearing the name reports
// the fallback, not an empty text.
void FriendModel::setFullName(const QString &name) {
	if (name == mFullName) return;
	mFullName = name;
	emit fullNameChanged(getFullName());
}

// Empty parts are dropped before joining: "Ada" with no family name gives "Ada" without a trailing
// space. When both are empty the stored name stays, which preserves one taken from the
// organization.
void FriendModel::updateFullName() {
	QStringList names{getGivenName(), getFamilyName()};
	names.removeAll(QString());
	if (!names.isEmpty()) setFullName(names.join(QLatin1Char(' ')));
}

void FriendModel::setPictureUri(const QString &uri) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mMonitor) return;
	const QString old = Utils::fromSdkString(mMonitor->getPhoto());
	const QString prefix = QStringLiteral("image://%1/").arg(QStringLiteral("avatar"));
	// Setting the same picture again must not delete its file, hence the comparison with the new
	// address. Pictures outside the avatar provider are not touched either.
	if (!old.isEmpty() && old != uri && old.startsWith(prefix)) {
		// Only a file of the avatars folder itself: a name that could lead anywhere else deletes nothing.
		const QString name = old.mid(prefix.size());
		const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
		                       !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
		                       name != QLatin1String("..");
		if (plainName) {
			const QString path = AppPaths::avatarsFolder() + name;
			if (QFileInfo::exists(path) && !QFile::remove(path))
				qWarning().noquote() << log().arg(QStringLiteral("Cannot delete old avatar file at ") + path);
		}
	}
	mMonitor->setPhoto(Utils::toSdkString(uri));
	emit pictureUriChanged(uri);
}

bool FriendModel::setStarred(bool starred) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mMonitor) return false;
	mMonitor->setStarred(starred);
	// The flag the contact holds: the one asked for unless the database did not keep it.
	const bool kept = mMonitor->getStarred() == starred;
	// Emitted even when the change was refused, so a view that has already switched its star gets
	// the real state back.
	emit starredChanged(mMonitor->getStarred());
	return kept;
}

// A null address is ignored, so this cannot be used to clear the default.
void FriendModel::setDefaultAddress(const std::shared_ptr<const kestrova::Address> &address) {
	if (!mMonitor || !address) return;
	mMonitor->setAddress(address);
	emit defaultAddressChanged();
}

// Replaces the whole list, skipping null entries, with one signal at the end instead of one per
// address. If the removals leave the contact without a default address, that signal makes
// applyDefaultAddressRule pick the first of the new ones.
void FriendModel::resetAddresses(const std::list<std::shared_ptr<const kestrova::Address>> &addresses) {
	if (!mMonitor) return;
	for (const auto &address : mMonitor->getAddresses())
		mMonitor->removeAddress(address);
	for (const auto &address : addresses)
		if (address) mMonitor->addAddress(address);
	emit addressesChanged();
}

// Replaces all numbers in the same way as resetAddresses, but no rule for a default follows. The
// old ones are removed as plain numbers, the new ones are added with their labels.
void FriendModel::resetPhoneNumbers(const std::list<std::shared_ptr<const kestrova::FriendPhoneNumber>> &numbers) {
	if (!mMonitor) return;
	for (const auto &number : mMonitor->getPhoneNumbers())
		mMonitor->removePhoneNumber(number);
	for (const auto &number : numbers)
		if (number) mMonitor->addPhoneNumberWithLabel(number);
	emit phoneNumbersChanged();
}

// A contact that has addresses but no default takes the first one; an existing default is never
// replaced.
void FriendModel::applyDefaultAddressRule() {
	if (!mMonitor || mMonitor->getAddress()) return;
	auto addresses = mMonitor->getAddresses();
	// Straight to the SDK: no defaultAddressChanged follows.
	if (!addresses.empty()) mMonitor->setAddress(addresses.front());
}

bool FriendModel::remove() {
	if (!mMonitor) return true; // gone already
	// The local copy matters: friendRemoved comes back to onRemoved, which clears mMonitor while
	// the signal is still being delivered. The other receivers still need a valid contact.
	auto contact = mMonitor;
	auto list = contact->getFriendList();
	// The address book that takes new contacts hears of the removal at once.
	if (list && list == SettingsModel::getCardDAVListForNewFriends()) {
		// The result is kept and tested after the synchronization, which therefore runs whether or
		// not the list let the contact go. On failure the contact is not removed from the SDK
		// either.
		const bool left = list->removeFriend(contact) == kestrova::FriendList::Status::Ok;
		list->synchronizeFriendsFromServer();
		if (!left) return false;
	}
	// Still held by the database: it stays, and nobody is told it went.
	if (contact->remove() != 0) return false;
	if (auto coreModel = CoreModel::instance()) emit coreModel->friendRemoved(contact);
	return true;
}

// The test is one-sided: any address of the given contact is compared with this one's default
// address only. A match on a secondary address of this contact does not count.
bool FriendModel::isThisFriend(const std::shared_ptr<kestrova::Friend> &contact) const {
	if (!mMonitor || !contact) return false;
	if (contact == mMonitor) return true;
	auto own = mMonitor->getAddress();
	if (!own) return false;
	for (const auto &address : contact->getAddresses())
		if (address->weakEqual(own)) return true;
	return false;
}

void FriendModel::onUpdated(const std::shared_ptr<kestrova::Friend> &contact) {
	if (!isThisFriend(contact)) return;
	// The values are read from this model's contact, not from the argument, which may be another
	// object sharing the address. The first signal already rebuilds the full name from both parts,
	// so the second finds it unchanged. The general updated signal comes last, after the single
	// fields.
	emit givenNameChanged(getGivenName());
	emit familyNameChanged(getFamilyName());
	emit organizationChanged(getOrganization());
	emit jobChanged(getJob());
	emit pictureUriChanged(getPictureUri());
	emit updated();
}

void FriendModel::onRemoved(const std::shared_ptr<kestrova::Friend> &contact) {
	// Only this very contact: another one sharing its address stays.
	if (!mMonitor || contact != mMonitor) return;
	// The contact is released before the signal, so a receiver that calls getFriend already gets
	// null.
	setObserved(nullptr);
	emit removed();
}

void FriendModel::onPresenceReceived(const std::shared_ptr<kestrova::Friend> &contact) {
	const QString note = getPresenceNote(contact);
	emit presenceReceived(getPresence(contact), note);
}
