// Contacts, their cards, numbers and devices, and their lists; remote contact directories and presence models.
#include <algorithm>
#include <cctype>

#include "chat_store.hh"
#include "carddav.hh"
#include "private.hh"
#include "vcard.hh"

namespace kestrova {

// Keeps contacts and their lists in memory, in step with the contact database, the vCard form and
// presence following. Friend, Vcard and FriendList are faces over private state: a Vcard reads and
// writes its contact's own fields, and setters end in changed() or a database write. A write that
// fails puts the stored values back or leaves the contact out of its list. Lists find contacts by
// address through an index, rebuilt when a shared generation counter has moved, so code that
// changes addresses or list positions must call friendAddressesChanged. Stored contacts and
// devices are read once, before devices are first looked up. Names, numbers and ids are kept in
// packed forms to save memory.
uint64_t detail::addressHash(const Address &address) {
	const std::hash<std::string_view> hash;
	uint64_t h = hash(address.getUsername());
	h = h * 1099511628211ULL ^ hash(address.getDomain());
	return h * 1099511628211ULL ^ uint64_t(uint32_t(address.getPort()));
}

// Compares the same three parts that addressHash mixes, so equal keys have equal hashes. A part
// added to one must be added to the other, or findByAddress misses contacts.
bool detail::sameAddressKey(const Address &a, const Address &b) {
	return a.getPort() == b.getPort() && a.getUsername() == b.getUsername() && a.getDomain() == b.getDomain();
}

namespace {

// One counter for all lists: a change in one makes each list rebuild its index at its next lookup.
std::atomic<uint64_t> addressesGeneration{1};

// A number as dialled: what separates its digits does not count.
std::string dialled(std::string_view number) {
	// Example: "+33 (0)1-23.45" becomes "+33012345". Letters and the plus sign stay, so an
	// international and a national form of one number remain different.
	std::string out;
	for (char c : number)
		if (!std::isspace(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '(' && c != ')') out += c;
	return out;
}

int trustRank(SecurityLevel level) {
	// The weakest device decides: unsafe, then none, then point-to-point, then end-to-end, then verified.
	switch (level) {
		case SecurityLevel::Unsafe:
			return 0;
		case SecurityLevel::None:
			return 1;
		case SecurityLevel::PointToPointEncrypted:
			return 2;
		case SecurityLevel::EndToEndEncrypted:
			return 3;
		case SecurityLevel::EndToEndEncryptedAndVerified:
			return 4;
	}
	// A value outside the enumerators, possible through a cast, ranks with the weakest.
	return 0;
}

SecurityLevel lowestLevel(const std::list<std::shared_ptr<FriendDevice>> &devices) {
	// No device known is None, not Unsafe: nothing has been found wrong with the contact.
	if (devices.empty()) return SecurityLevel::None;
	SecurityLevel lowest = devices.front()->getSecurityLevel();
	for (const auto &device : devices)
		if (trustRank(device->getSecurityLevel()) < trustRank(lowest)) lowest = device->getSecurityLevel();
	return lowest;
}

} // namespace

std::string detail::writeVcard4(const Friend::Private &contact) {
	VcardFields card;
	card.fullName = contact.name;
	card.givenName = contact.names.get(CardNames::GivenName);
	card.familyName = contact.names.get(CardNames::FamilyName);
	card.organization = contact.organization();
	card.jobTitle = contact.names.get(CardNames::JobTitle);
	card.photo = contact.photo();
	for (const auto &address : contact.addresses) {
		// Compares pointers, not addresses: defaultAddress must be one of the objects in
		// addresses, as setAddress and applyVcard make it. The index is taken before the push, so
		// for the third address it is 2.
		if (address == contact.defaultAddress) card.preferredAddress = int(card.addresses.size());
		card.addresses.push_back(address->asStringUriOnly());
	}
	contact.phoneNumbers.forEach([&card](std::string_view number, std::string_view label) {
		card.phoneNumbers.emplace_back(number, label);
	});
	card.otherLines = contact.otherProperties();
	return writeVcard4(card);
}

// The card is the contact's from here on: a card read for it (a server's) is moved in, not copied.
void detail::applyVcard(Friend::Private &contact, VcardFields card) {
	contact.name = std::move(card.fullName);
	contact.names.assign(card.givenName, card.familyName, card.jobTitle);
	// The rare block is made only when the card has something for it, but a block already there is
	// overwritten even with empty values, or the old organization and photo would survive the new
	// card.
	if (contact.rare || !card.organization.empty() || !card.photo.empty() || !card.otherLines.empty()) {
		auto &rare = contact.rareFields();
		rare.organization = std::move(card.organization);
		rare.photo = std::move(card.photo);
		rare.otherProperties = std::move(card.otherLines);
	}
	contact.addresses.clear();
	contact.defaultAddress.reset();
	detail::friendAddressesChanged();
	for (size_t i = 0; i < card.addresses.size(); ++i) {
		auto address = Address::parse(card.addresses[i]);
		// An address this layer does not read is kept on the card as it came.
		if (!address) {
			// Comes after the card's other lines were moved in, which would otherwise replace it.
			// writeVcard4 writes these lines out again, so the address is not lost.
			contact.rareFields().otherProperties.push_back("IMPP:" + card.addresses[i]);
			continue;
		}
		contact.addresses.push_back(address);
		// i counts the card's addresses, including those not read: with an unreadable first one
		// and preferred index 2, the third is still chosen, though it is second in the contact.
		// When the preferred one itself does not read, the contact has no default.
		if (int(i) == card.preferredAddress) contact.defaultAddress = address;
	}
	contact.phoneNumbers.clear();
	for (const auto &[number, label] : card.phoneNumbers)
		contact.phoneNumbers.add(number, label);
}

// The contact's own core comes first, then its list's; null for a contact that has neither.
std::shared_ptr<Core> Friend::Private::owner() const {
	if (auto c = core.lock()) return c;
	auto l = list.lock();
	return l ? l->priv()->core.lock() : nullptr;
}

// A contact without a core has no thread to be held to, so nothing is checked.
void Friend::Private::check(const char *where) const {
	if (auto c = owner()) c->priv()->affinity.check(where);
}

// Two addresses of a contact can lead to the same device object, which is listed once. The lookup
// may read the stored contacts first and may add a device to those the core knows.
std::list<std::shared_ptr<FriendDevice>> Friend::Private::devices() const {
	std::list<std::shared_ptr<FriendDevice>> found;
	auto c = owner();
	if (!c) return found;
	for (const auto &address : addresses)
		for (const auto &device : c->priv()->devicesAt(*address))
			if (std::find(found.begin(), found.end(), device) == found.end()) found.push_back(device);
	return found;
}

// Null means there is nowhere to write: the contact is in no list, the list's core is gone, or the
// list has no store id.
detail::ChatStore *Friend::Private::store() const {
	auto l = list.lock();
	auto c = l ? l->priv()->core.lock() : nullptr;
	return c && !l->priv()->storeId.empty() ? &c->priv()->chats() : nullptr;
}

// Having no database counts as success. After a failed write the contact goes back to its stored
// state, so memory does not show what the database refused.
bool Friend::Private::persist() {
	auto *database = store();
	if (!database) return true;
	if (database->saveFriend(*list.lock()->priv(), *this)) return true;
	restoreStored();
	return false;
}

void Friend::Private::restoreStored() {
	// The card is read back from its row: a copy of every stored card in memory would double what the contacts
	// cost.
	detail::VcardFields card;
	std::string text, error;
	// A contact never written has no row to read: its card fields stay as they are and only the
	// flag below is put back.
	auto *database = storeId.empty() ? nullptr : store();
	if (database && database->readFriendCard(storeId, text) && detail::readVcard4(text, card, error))
		detail::applyVcard(*this, std::move(card));
	// The flag has its own column beside the card, so the card read back does not bring it.
	starred = storedStarred;
}

#define CHECK_FRIEND_THREAD() d->check(__PRETTY_FUNCTION__)

// The card reads and writes its contact's fields.
Vcard::Vcard(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Vcard::~Vcard() = default;

// field is the expression read and written the one assigned. They differ for organization and
// photo, where reading must not create the rare block but writing has to. A card whose contact is
// gone reads empty and ignores writes.
#define VCARD_FIELD(getter, setter, field, written)                                                                    \
	std::string Vcard::getter() const {                                                                                \
		auto owner = d->owner.lock();                                                                                  \
		if (!owner) return std::string();                                                                              \
		owner->check(__PRETTY_FUNCTION__);                                                                             \
		return owner->field;                                                                                           \
	}                                                                                                                  \
	void Vcard::setter(const std::string &value) {                                                                     \
		auto owner = d->owner.lock();                                                                                  \
		if (!owner) return;                                                                                            \
		owner->check(__PRETTY_FUNCTION__);                                                                             \
		if (owner->field == value) return; /* nothing to write */                                                      \
		owner->written = value;                                                                                        \
		owner->changed();                                                                                              \
	}
VCARD_FIELD(getFullName, setFullName, name, name)
VCARD_FIELD(getOrganization, setOrganization, organization(), rareFields().organization)
VCARD_FIELD(getPhoto, setPhoto, photo(), rareFields().photo)
#undef VCARD_FIELD

#define VCARD_NAME(getter, setter, field)                                                                              \
	std::string Vcard::getter() const {                                                                                \
		auto owner = d->owner.lock();                                                                                  \
		if (!owner) return std::string();                                                                              \
		owner->check(__PRETTY_FUNCTION__);                                                                             \
		return std::string(owner->names.get(detail::CardNames::field));                                                \
	}                                                                                                                  \
	void Vcard::setter(const std::string &value) {                                                                     \
		auto owner = d->owner.lock();                                                                                  \
		if (!owner) return;                                                                                            \
		owner->check(__PRETTY_FUNCTION__);                                                                             \
		if (owner->names.get(detail::CardNames::field) == value) return; /* nothing to write */                        \
		owner->names.set(detail::CardNames::field, value);                                                             \
		owner->changed();                                                                                              \
	}
VCARD_NAME(getGivenName, setGivenName, GivenName)
VCARD_NAME(getFamilyName, setFamilyName, FamilyName)
VCARD_NAME(getJobTitle, setJobTitle, JobTitle)
#undef VCARD_NAME

std::string Vcard::asVcard4String() const {
	auto owner = d->owner.lock();
	if (!owner) return std::string();
	owner->check(__PRETTY_FUNCTION__);
	return detail::writeVcard4(*owner);
}

FriendDevice::FriendDevice(std::unique_ptr<Private> p) : d(std::move(p)) {
}
FriendDevice::~FriendDevice() = default;
const std::string &FriendDevice::getDisplayName() const {
	return d->name;
}
std::shared_ptr<const Address> FriendDevice::getAddress() const {
	return d->address;
}
SecurityLevel FriendDevice::getSecurityLevel() const {
	return d->level;
}

Friend::Friend(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Friend::Friend(std::shared_ptr<Private> p) : d(std::move(p)) {
}
Friend::~Friend() = default;

const std::string &Friend::getName() const {
	CHECK_FRIEND_THREAD();
	return d->name;
}
void Friend::setName(const std::string &name) {
	CHECK_FRIEND_THREAD();
	if (d->name == name) return;
	d->name = name;
	d->changed();
}
const std::string &Friend::getOrganization() const {
	CHECK_FRIEND_THREAD();
	return d->organization();
}
void Friend::setOrganization(const std::string &organization) {
	CHECK_FRIEND_THREAD();
	if (d->organization() == organization) return;
	d->rareFields().organization = organization;
	d->changed();
}
// The card object is made at the first request and then shared. The contact owns the card and the
// card holds the contact weakly, so they do not keep each other alive. Null until createVcard has
// been called.
std::shared_ptr<Vcard> Friend::getVcard() const {
	CHECK_FRIEND_THREAD();
	if (d->hasVcard && !d->vcard) {
		auto card = std::make_unique<Vcard::Private>();
		card->owner = d;
		d->vcard = std::make_shared<Vcard>(std::move(card));
	}
	return d->vcard;
}
// Works once per contact; later calls return false and leave the name alone.
bool Friend::createVcard(const std::string &name) {
	CHECK_FRIEND_THREAD();
	if (d->hasVcard) return false;
	d->hasVcard = true;
	d->name = name;
	d->changed();
	return true;
}

std::shared_ptr<const Address> Friend::getAddress() const {
	CHECK_FRIEND_THREAD();
	return d->defaultAddress;
}
// Null is ignored and does not clear the default address.
void Friend::setAddress(const std::shared_ptr<const Address> &address) {
	CHECK_FRIEND_THREAD();
	if (!address) return;
	auto own = std::find_if(d->addresses.begin(), d->addresses.end(), [&](const auto &a) { return a->equal(address); });
	if (own != d->addresses.end()) {
		// Takes the contact's own object, not the caller's, because writeVcard4 finds the default
		// by pointer. The set of addresses is unchanged here, so the index stays valid.
		d->defaultAddress = *own;
	} else {
		// A copy, so that later changes to the caller's object cannot alter the contact behind the
		// index.
		d->addresses.push_back(address->clone());
		d->defaultAddress = d->addresses.back();
		detail::friendAddressesChanged();
	}
	d->changed();
}
std::list<std::shared_ptr<const Address>> Friend::getAddresses() const {
	CHECK_FRIEND_THREAD();
	return {d->addresses.begin(), d->addresses.end()};
}
void Friend::addAddress(const std::shared_ptr<const Address> &address) {
	CHECK_FRIEND_THREAD();
	if (!address) return;
	// An address already there is no change: nothing is marked and nothing written.
	for (const auto &own : d->addresses)
		if (own->equal(address)) return;
	d->addresses.push_back(address->clone());
	detail::friendAddressesChanged();
	d->changed();
}
void Friend::removeAddress(const std::shared_ptr<const Address> &address) {
	CHECK_FRIEND_THREAD();
	if (!address) return;
	auto equal = [&](const auto &own) { return own->equal(address); };
	// No other address takes the place of a removed default: the contact has none until setAddress
	// is called.
	if (d->defaultAddress && equal(d->defaultAddress)) d->defaultAddress.reset();
	d->addresses.erase(std::remove_if(d->addresses.begin(), d->addresses.end(), equal), d->addresses.end());
	detail::friendAddressesChanged();
	d->changed();
}

std::list<std::string> Friend::getPhoneNumbers() const {
	CHECK_FRIEND_THREAD();
	std::list<std::string> numbers;
	// The views point into the packed block, which the next change replaces, so the numbers are
	// copied out.
	d->phoneNumbers.forEach([&numbers](std::string_view number, std::string_view) { numbers.emplace_back(number); });
	return numbers;
}
std::list<std::shared_ptr<FriendPhoneNumber>> Friend::getPhoneNumbersWithLabel() const {
	CHECK_FRIEND_THREAD();
	// Copies: a number changed through one is not the contact's until given back.
	std::list<std::shared_ptr<FriendPhoneNumber>> numbers;
	d->phoneNumbers.forEach([&numbers](std::string_view number, std::string_view label) {
		numbers.push_back(std::make_shared<FriendPhoneNumber>(std::string(number), std::string(label)));
	});
	return numbers;
}
void Friend::addPhoneNumber(const std::string &number) {
	CHECK_FRIEND_THREAD();
	d->phoneNumbers.add(number, {});
	d->changed();
}
void Friend::addPhoneNumberWithLabel(const std::shared_ptr<const FriendPhoneNumber> &number) {
	CHECK_FRIEND_THREAD();
	if (!number) return;
	d->phoneNumbers.add(number->getPhoneNumber(), number->getLabel());
	d->changed();
}
void Friend::removePhoneNumber(const std::string &number) {
	CHECK_FRIEND_THREAD();
	d->phoneNumbers.remove(number);
	d->changed();
}

const std::string &Friend::getPhoto() const {
	CHECK_FRIEND_THREAD();
	return d->photo();
}
void Friend::setPhoto(const std::string &photo) {
	CHECK_FRIEND_THREAD();
	if (d->photo() == photo) return;
	d->rareFields().photo = photo;
	d->changed();
}
bool Friend::getStarred() const {
	CHECK_FRIEND_THREAD();
	return d->starred;
}
void Friend::setStarred(bool starred) {
	CHECK_FRIEND_THREAD();
	d->starred = starred;
	// Only the flag's column is written, at once, even between edit and done. When that fails the
	// flag returns to the last value the database took.
	if (auto *database = d->store(); database && !database->saveFriendStarred(*d)) d->starred = d->storedStarred;
}

std::list<std::shared_ptr<FriendDevice>> Friend::getDevices() const {
	CHECK_FRIEND_THREAD();
	return d->devices();
}
SecurityLevel Friend::getSecurityLevel() const {
	return lowestLevel(getDevices());
}
// Judges the devices at this address alone, which need not be one of the contact's own. Without an
// address or a core the answer is None.
SecurityLevel Friend::getSecurityLevelForAddress(const std::shared_ptr<const Address> &address) const {
	CHECK_FRIEND_THREAD();
	auto c = d->owner();
	if (!address || !c) return SecurityLevel::None;
	auto known = c->priv()->devicesAt(*address);
	return lowestLevel({known.begin(), known.end()});
}
std::shared_ptr<const PresenceModel> Friend::getPresenceModel() const {
	CHECK_FRIEND_THREAD();
	return d->presence;
}

void Friend::edit() {
	CHECK_FRIEND_THREAD();
	d->editing = true;
}
int Friend::done() {
	CHECK_FRIEND_THREAD();
	d->editing = false;
	// Written before the subscription is looked at: a failed write restores the stored card, and
	// the address compared below is then the one that remains.
	const bool kept = d->persist();
	auto l = d->list.lock();
	if (l && l->priv()->subscribing()) {
		const std::string followed = d->defaultAddress ? d->defaultAddress->asStringUriOnly() : std::string();
		// Reached also when the default address is gone: subscribe then records that nothing is
		// followed and ends the network's following.
		if (followed != d->subscribedUri()) l->priv()->subscribe(shared_from_this());
	}
	return kept ? 0 : -1;
}
int Friend::remove() {
	CHECK_FRIEND_THREAD();
	auto l = d->list.lock();
	// A contact in no list has nothing to be removed from, which counts as success.
	return !l || l->removeFriend(shared_from_this()) == FriendList::Status::Ok ? 0 : -1;
}
std::shared_ptr<FriendList> Friend::getFriendList() const {
	CHECK_FRIEND_THREAD();
	return d->list.lock();
}

void Friend::addListener(const std::shared_ptr<FriendListener> &listener) {
	CHECK_FRIEND_THREAD();
	if (!listener) return;
	// Creates the rare block if needed, while removeListener leaves a contact without one as it
	// is. A listener is held once, however often it is added.
	auto &listeners = d->rareFields().listeners;
	if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}
void Friend::removeListener(const std::shared_ptr<FriendListener> &listener) {
	CHECK_FRIEND_THREAD();
	if (!d->rare) return;
	auto &listeners = d->rare->listeners;
	listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void FriendList::Private::check(const char *where) const {
	if (auto c = core.lock()) c->priv()->affinity.check(where);
}

detail::ChatStore *FriendList::Private::store() const {
	auto c = core.lock();
	return c && !storeId.empty() ? &c->priv()->chats() : nullptr;
}

namespace {
// Empty values for contacts without a rare block: the getters below return references, so these
// must live as long as the program.
const std::string noText;
const std::vector<std::string> noProperties;
const std::vector<std::shared_ptr<FriendListener>> noListeners;
} // namespace

const std::string &Friend::Private::organization() const {
	return rare ? rare->organization : noText;
}
const std::string &Friend::Private::photo() const {
	return rare ? rare->photo : noText;
}
const std::vector<std::string> &Friend::Private::otherProperties() const {
	return rare ? rare->otherProperties : noProperties;
}
const std::vector<std::shared_ptr<FriendListener>> &Friend::Private::listeners() const {
	return rare ? rare->listeners : noListeners;
}

namespace {
// Upper case is refused on purpose of the round trip: StoreId::str writes lower case, so such an
// id is held as text and comes back unchanged.
int hexValue(char c) {
	if (c >= '0' && c <= '9') return c - '0';
	if (c >= 'a' && c <= 'f') return c - 'a' + 10;
	return -1;
}
} // namespace

// Packs lower-case hexadecimal ids of up to MostDigits characters two to a byte; other non-empty
// ids go to a string on the heap. An empty text leaves the id cleared.
detail::StoreId &detail::StoreId::operator=(const std::string &text) {
	clear();
	const bool packs = !text.empty() && text.size() <= MostDigits &&
	                   std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0; });
	if (!packs) {
		if (!text.empty()) {
			// mDigits tells which form is held, so it is set to HeldAsText only after the string
			// exists: str follows mText on that mark alone.
			mText = new std::string(text);
			mDigits = HeldAsText;
		}
		return *this;
	}
	// Zeroed first because the digits are put in with |=. For "a3f" the bytes become 0xA3 and 0xF0
	// and mDigits is 3.
	mPacked = {};
	for (size_t i = 0; i < text.size(); ++i)
		mPacked[i / 2] |= uint8_t(hexValue(text[i]) << (i % 2 ? 0 : 4));
	mDigits = uint8_t(text.size());
	return *this;
}

std::string detail::StoreId::str() const {
	if (mDigits == HeldAsText) return *mText;
	if (mDigits == 0) return {};
	static constexpr char digits[] = "0123456789abcdef";
	// The count of digits, not of bytes, sets the length, so ids of odd length and with leading
	// zeros come back exactly.
	std::string text(mDigits, '0');
	for (size_t i = 0; i < mDigits; ++i)
		text[i] = digits[(mPacked[i / 2] >> (i % 2 ? 0 : 4)) & 0xF];
	return text;
}

namespace {
// A length as PackedTexts writes it, at p, which it leaves; false when the text ends first.
bool readLength(const char *&p, const char *end, size_t &length) {
	length = 0;
	// Seven bits a byte, lowest first, with the high bit set on each byte but the last. The bound
	// on shift stops after 10 bytes, before a shift of 64 or more. Example: 0xAC 0x02 is 0x2C + (2
	// << 7) = 44 + 256 = 300.
	for (unsigned shift = 0; p != end && shift < 64; shift += 7) {
		const auto byte = uint8_t(*p++);
		length |= size_t(byte & 0x7F) << shift;
		if (!(byte & 0x80)) return true;
	}
	return false;
}
} // namespace

// The loop runs at least once, so an empty text still takes one zero byte. Readers rely on this,
// since they find a field by counting the ones before it.
void detail::PackedTexts::put(std::string &out, std::string_view text) {
	size_t length = text.size();
	do {
		const auto low = uint8_t(length & 0x7F);
		length >>= 7;
		out += char(length ? low | 0x80 : low);
	} while (length);
	out += text;
}

// Removes the first text from rest and returns a view of it. On an empty rest it returns an empty
// view, so fields of a block never written read as empty. A length beyond the end is cut to what
// remains.
std::string_view detail::PackedTexts::take(std::string_view &rest) {
	const char *p = rest.data();
	size_t length = 0;
	readLength(p, rest.data() + rest.size(), length);
	rest.remove_prefix(size_t(p - rest.data()));
	const std::string_view text = rest.substr(0, length);
	rest.remove_prefix(text.size());
	return text;
}

// The view is valid until the next assign or clear replaces the block.
std::string_view detail::PackedTexts::packed() const {
	if (!mBlock) return {};
	// Its own length, as assign wrote it: at most the bytes of a size_t.
	const char *p = mBlock.get();
	size_t length = 0;
	// For a 64-bit size_t the bound is (64 + 6) / 7 = 10 bytes. The block's size is not kept
	// elsewhere, so the length at its start must be the one assign wrote.
	readLength(p, p + (sizeof(size_t) * 8 + 6) / 7, length);
	return {p, length};
}

// An empty value holds no block at all. Otherwise the new block is complete before the old one is
// freed, so packed may be a view into the old one.
void detail::PackedTexts::assign(std::string_view packed) {
	if (packed.empty()) {
		mBlock.reset();
		return;
	}
	std::string block;
	// Ten bytes are room for the longest length of 64 bits, so the string does not grow again.
	block.reserve(packed.size() + 10);
	put(block, packed);
	mBlock = std::make_unique_for_overwrite<char[]>(block.size());
	std::copy(block.begin(), block.end(), mBlock.get());
}

// Number and label alternate in the block, and both are written even when the label is empty, or
// the pairs would shift. Each addition copies the whole block; duplicates are not filtered.
void detail::PhoneNumbers::add(std::string_view number, std::string_view label) {
	std::string packed(mTexts.packed());
	PackedTexts::put(packed, number);
	PackedTexts::put(packed, label);
	mTexts.assign(packed);
}

// Compares the text as stored, not as dialled: "01 23" does not remove "0123". Every pair with the
// same number goes, whatever its label.
void detail::PhoneNumbers::remove(std::string_view number) {
	std::string kept;
	forEach([&](std::string_view own, std::string_view label) {
		if (own == number) return;
		PackedTexts::put(kept, own);
		PackedTexts::put(kept, label);
	});
	mTexts.assign(kept);
}

// The first address lies in the object itself and a vector is made only for a second. Once there
// is a vector the addresses stay in it, even when erase has left one or none. Adding can move the
// elements, so iterators taken earlier no longer hold.
void detail::ContactAddresses::push_back(value_type address) {
	if (!mMore && !mInPlace) {
		mOne = std::move(address);
		mInPlace = 1;
		return;
	}
	if (!mMore) {
		mMore = std::make_unique<std::vector<value_type>>();
		mMore->reserve(2);
		mMore->push_back(std::move(mOne));
		mOne.reset();
		mInPlace = 0;
	}
	mMore->push_back(std::move(address));
}

detail::ContactAddresses::iterator detail::ContactAddresses::erase(const_iterator first, const_iterator last) {
	if (mMore) {
		// The iterators are plain pointers into the vector's storage, turned into offsets to get
		// the vector's own iterators.
		const auto from = first - mMore->data(), to = last - mMore->data();
		mMore->erase(mMore->begin() + from, mMore->begin() + to);
		return mMore->data() + from;
	}
	// With at most one address in place, any range that is not empty is the whole content.
	if (first != last) clear();
	return begin();
}

std::string_view detail::CardNames::get(Field field) const {
	std::string_view rest = mTexts.packed();
	// The enumerator's value is the text's position in the block: GivenName, FamilyName and
	// JobTitle must keep the order in which assign packs them.
	for (int i = 0; i < field; ++i)
		PackedTexts::take(rest);
	return PackedTexts::take(rest);
}

void detail::CardNames::set(Field field, std::string_view text) {
	// All the names are read and written together, as a change in the length of one moves those
	// after it.
	std::string_view texts[Fields];
	std::string_view rest = mTexts.packed();
	for (auto &own : texts)
		own = PackedTexts::take(rest);
	texts[field] = text;
	// assign writes them aside before the block they view is replaced.
	assign(texts[GivenName], texts[FamilyName], texts[JobTitle]);
}

void detail::CardNames::assign(std::string_view givenName, std::string_view familyName, std::string_view jobTitle) {
	// A contact without any of these names holds no block; get then reads each as empty.
	if (givenName.empty() && familyName.empty() && jobTitle.empty()) {
		mTexts.clear();
		return;
	}
	std::string packed;
	for (const auto text : {givenName, familyName, jobTitle})
		PackedTexts::put(packed, text);
	mTexts.assign(packed);
}

std::string Friend::Private::subscribedUri() const {
	return subscribed ? subscribed->asStringUriOnly() : std::string();
}

// Following needs the list's own switch, a living core and the core's setting, all three.
bool FriendList::Private::subscribing() const {
	auto c = core.lock();
	return subscriptions && c && c->priv()->friendListSubscription;
}

void FriendList::Private::endSubscriptions() {
	// Answers still on their way are not heard; switched on again, every contact is asked anew.
	auto c = core.lock();
	for (const auto &f : friends) {
		// Tests subscribed before it is cleared below: only contacts that are followed have
		// something to end.
		if (c && c->priv()->network && f->priv()->subscribed) c->priv()->network->unfollowPresence(f);
		f->priv()->subscribed.reset();
	}
}

void FriendList::Private::subscribe(const std::shared_ptr<Friend> &f) {
	auto *p = f->priv();
	auto address = p->defaultAddress;
	// Recorded before following starts, because deliverPresence compares each answer with it. A
	// null address records that nothing is followed, and also drops answers to the former address.
	p->subscribed = address;
	auto c = core.lock();
	if (!c) return;
	auto *network = address ? c->priv()->presenceCarrier(*address) : nullptr;
	// The network followed it at another address, or follows it now.
	if (!network && c->priv()->network) c->priv()->network->unfollowPresence(f);
	// When no network carries the address, the simulated backend answers for it.
	if (network) network->followPresence(f, address);
	else if (address) c->priv()->simulatedBackend().followPresence(f, address);
}

void detail::friendAddressesChanged() {
	// Relaxed order is enough: the number only tells that something changed and does not publish
	// the addresses to another thread.
	addressesGeneration.fetch_add(1, std::memory_order_relaxed);
}
uint64_t detail::friendAddressesGeneration() {
	return addressesGeneration.load(std::memory_order_relaxed);
}

namespace {
uint32_t foldedHash(const Address &address) {
	const uint64_t hash = detail::addressHash(address);
	// Folds both halves into 32 bits to keep an index row small: 0x0000000100000002 gives 1 ^ 2 =
	// 3. Different addresses may share a value, so findByAddress compares the real parts as well.
	return uint32_t(hash ^ (hash >> 32));
}
} // namespace

std::shared_ptr<Friend> FriendList::Private::findByAddress(const Address &address) const {
	// Every row of a contact list looks its contacts up: a walk through thousands of contacts each time would
	// hold the core's thread. An empty list (the directories' copy, mostly) has nothing to build or key.
	if (friends.empty()) return nullptr;
	const uint64_t generation = detail::friendAddressesGeneration();
	// The index holds positions in friends, so it is stale after a contact joins or leaves as well
	// as after an address change. It is built at the lookup, so many changes in a row cost one
	// rebuild.
	if (indexedGeneration != generation) {
		byAddress.clear();
		byAddress.reserve(friends.size());
		for (size_t i = 0; i < friends.size(); ++i)
			for (const auto &own : friends[i]->priv()->addresses)
				if (own) byAddress.emplace_back(foldedHash(*own), uint32_t(i));
		// Pairs sort by hash and then by position, which lets the search below find the first
		// contact of several at one address.
		std::sort(byAddress.begin(), byAddress.end());
		indexedGeneration = generation;
	}
	// With rows (7, 2), (7, 5) and (9, 0) and 7 wanted, the search starts at (7, 0) and lands on
	// (7, 2); it tries contact 2, then 5, and stops at 9.
	const uint32_t wanted = foldedHash(address);
	// In position order: the first friend at the address, as before.
	for (auto it = std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(wanted, uint32_t(0)));
	     it != byAddress.end() && it->first == wanted; ++it) {
		const auto &f = friends[it->second];
		for (const auto &own : f->priv()->addresses)
			if (own && detail::sameAddressKey(*own, address)) return f;
	}
	return nullptr;
}

#define CHECK_LIST_THREAD() d->check(__PRETTY_FUNCTION__)

FriendList::FriendList(std::unique_ptr<Private> p) : d(std::move(p)) {
}
FriendList::~FriendList() = default;
const std::string &FriendList::getDisplayName() const {
	return d->displayName;
}
void FriendList::setDisplayName(const std::string &name) {
	CHECK_LIST_THREAD();
	d->displayName = name;
	if (auto *database = d->store()) database->saveFriendList(*d);
}
FriendList::Type FriendList::getType() const {
	return d->type;
}
void FriendList::setType(Type type) {
	CHECK_LIST_THREAD();
	d->type = type;
	if (auto *database = d->store()) database->saveFriendList(*d);
}
std::list<std::shared_ptr<Friend>> FriendList::getFriends() const {
	CHECK_LIST_THREAD();
	return {d->friends.begin(), d->friends.end()};
}
FriendList::Status FriendList::addFriend(const std::shared_ptr<Friend> &f) {
	CHECK_LIST_THREAD();
	if (!f) return Status::NoFriend;
	auto *p = f->priv();
	if (p->list.lock()) return Status::AlreadyInList;
	// Remembers whether the core came from this call, so that a failed write takes back only that;
	// a contact that already had a core keeps its own.
	const bool adopted = !p->core.lock();
	if (adopted) p->core = d->core;
	// Written before it joins: a friend the database did not keep is in no list.
	if (auto *database = d->store()) {
		p->list = weak_from_this();
		const bool kept = database->saveFriend(*d, *p);
		p->list.reset();
		if (!kept) {
			if (adopted) p->core.reset();
			return Status::StorageFailed;
		}
	}
	d->friends.push_back(f);
	// Told after the push, so that the next lookup builds an index that includes the new contact.
	detail::friendAddressesChanged();
	p->list = weak_from_this();
	if (d->subscribing()) d->subscribe(f);
	return Status::Ok;
}
FriendList::Status FriendList::removeFriend(const std::shared_ptr<Friend> &f) {
	CHECK_LIST_THREAD();
	auto it = std::find(d->friends.begin(), d->friends.end(), f);
	if (it == d->friends.end()) return Status::NoFriend;
	auto *p = f->priv();
	// A contact without a store id has no row to delete. When the deletion fails, the contact
	// stays in the list with its subscription, as the database still has it.
	if (!p->storeId.empty())
		if (auto *database = d->store(); database && !database->removeFriend(*p)) return Status::StorageFailed;
	d->friends.erase(it);
	// Erasing moves the later contacts up one position, which the index holds.
	detail::friendAddressesChanged();
	p->list.reset();
	if (auto c = d->core.lock(); c && c->priv()->network && p->subscribed)
		c->priv()->network->unfollowPresence(f);
	// Cleared after the test above, which needs it; from here on a late presence answer for the
	// followed address is dropped.
	p->subscribed.reset();
	return Status::Ok;
}
std::shared_ptr<Friend> FriendList::findFriendByAddress(const std::shared_ptr<const Address> &address) const {
	CHECK_LIST_THREAD();
	return address ? d->findByAddress(*address) : nullptr;
}
std::shared_ptr<Friend> FriendList::findFriendByPhoneNumber(const std::string &number) const {
	CHECK_LIST_THREAD();
	const std::string wanted = dialled(number);
	// A text of separators only, such as "( )", leaves nothing to look for and would otherwise
	// match a contact with an equally blank number.
	if (wanted.empty()) return nullptr;
	for (const auto &f : d->friends)
		if (f->priv()->phoneNumbers.anyOf(
		        [&wanted](std::string_view own, std::string_view) { return dialled(own) == wanted; }))
			return f;
	return nullptr;
}
void FriendList::enableSubscriptions(bool enable) {
	CHECK_LIST_THREAD();
	const bool was = d->subscriptions;
	// Set before updateSubscriptions, which does nothing unless the list is subscribing. Enabling
	// twice does not start again.
	d->subscriptions = enable;
	if (enable && !was) updateSubscriptions();
	if (!enable) d->endSubscriptions();
}
bool FriendList::subscriptionsEnabled() const {
	return d->subscriptions;
}
void FriendList::updateSubscriptions() {
	CHECK_LIST_THREAD();
	if (!d->subscribing()) return;
	// Goes over a copy, so that the walk holds even if the list changes while a contact is being
	// followed.
	for (const auto &f : std::vector<std::shared_ptr<Friend>>(d->friends)) {
		auto address = f->priv()->defaultAddress;
		// The cheap pointer comparison comes first and spares building two strings for contacts
		// still followed at the same object. Contacts without a default address are passed over.
		if (address && address != f->priv()->subscribed && address->asStringUriOnly() != f->priv()->subscribedUri())
			d->subscribe(f);
	}
}
const std::string &FriendList::getUri() const {
	return d->uri;
}
void FriendList::setUri(const std::string &uri) {
	CHECK_LIST_THREAD();
	d->uri = uri;
	if (auto *database = d->store()) database->saveFriendList(*d);
}
const std::string &FriendList::getCleartextServer() const {
	return d->cleartextServer;
}
void FriendList::setCleartextServer(const std::string &server) {
	CHECK_LIST_THREAD();
	if (d->cleartextServer == server) return;
	d->cleartextServer = server;
	if (auto *database = d->store()) database->saveFriendList(*d);
}
const std::string &FriendList::getSyncError() const {
	return d->syncError;
}
void FriendList::enableDatabaseStorage(bool enable) {
	CHECK_LIST_THREAD();
	d->databaseStorage = enable;
}
bool FriendList::databaseStorageEnabled() const {
	return d->databaseStorage;
}
void FriendList::addListener(const std::shared_ptr<FriendListListener> &listener) {
	CHECK_LIST_THREAD();
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void FriendList::removeListener(const std::shared_ptr<FriendListListener> &listener) {
	CHECK_LIST_THREAD();
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}
void FriendList::synchronizeFriendsFromServer() {
	CHECK_LIST_THREAD();
	// Lists of other types have no server, so the call does nothing for them.
	if (d->type != Type::CardDav) return;
	if (auto core = d->core.lock(); core && detail::isHttpUri(d->uri)) {
		detail::startCardDavSync(*core, shared_from_this());
		return;
	}
	// The simulated server takes the address book as it stands here.
	d->syncError.clear();
	// The cards are taken anew each time, so contacts removed since the last run are gone from the
	// copy as well.
	d->serverCards.clear();
	for (const auto &f : d->friends)
		d->serverCards.push_back(detail::writeVcard4(*f->priv()));
	++d->synchronizations;
}

// Lists are searched in their order, so of several contacts at one address the one in the earliest
// list is returned.
std::shared_ptr<Friend> Core::findFriend(const std::shared_ptr<const Address> &address) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	for (const auto &list : d->contactLists())
		if (auto f = list->findFriendByAddress(address)) return f;
	return nullptr;
}

// The contact knows its core, and so its thread, from the start, but it is in no list and not
// stored until addFriend.
std::shared_ptr<Friend> Core::createFriend() {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto f = std::make_shared<Friend>(std::make_shared<Friend::Private>());
	f->priv()->core = d->self;
	return f;
}

void Core::Private::readContacts() {
	// Before the core opened its database there is nothing stored to read; the lists added meanwhile come after.
	if (contactsRead || !chatStore || !chatStore->isOpen()) return;
	// Set before loading, so that a call back into this method while contacts are being read
	// returns at once instead of reading them again.
	contactsRead = true;
	chatStore->loadContacts();
	friendLists.insert(friendLists.begin(), chatStore->friendLists.begin(), chatStore->friendLists.end());
	chatStore->friendLists.clear();
	// Stored devices go before those met meanwhile: verifyDevice takes the first device of an
	// identity, so their order matters.
	knownDevices.insert(knownDevices.begin(), chatStore->friendDevices.begin(), chatStore->friendDevices.end());
	chatStore->friendDevices.clear();
	size_t count = 0;
	for (const auto &list : friendLists)
		count += list->priv()->friends.size();
	detail::sdkLog(LogLevel::Message, "Stored contacts read: " + std::to_string(count));
}

std::vector<std::shared_ptr<FriendDevice>> Core::Private::devicesAt(const Address &identity) {
	readContacts(); // the devices they were stored with are known first
	std::vector<std::shared_ptr<FriendDevice>> found;
	auto id = identity.clone();
	for (const auto &device : knownDevices)
		if (device->getAddress()->weakEqual(id)) found.push_back(device);
	if (found.empty())
		if (auto device = simulatedBackend().knownDevice(identity)) {
			// Kept among the known devices, so the next call returns the same object, with any
			// level set on it since, rather than a new one.
			knownDevices.push_back(device);
			found.push_back(device);
		}
	return found;
}

bool Core::Private::zrtpConfirmedBefore(const Address &identity) {
	return zrtpConfirmed.count(identity.asStringUriOnly()) > 0;
}

// The confirmation is noted even when no device is known. It uses the same text form of the
// address as zrtpConfirmedBefore, which must stay so for the lookup to succeed.
void Core::Private::verifyDevice(const Address &identity) {
	zrtpConfirmed.insert(identity.asStringUriOnly());
	// The simulated parties answer from one device: the first one known of them.
	auto devices = devicesAt(identity);
	if (devices.empty()) return;
	devices.front()->priv()->level = SecurityLevel::EndToEndEncryptedAndVerified;
	// Several contacts can share the identity, and each has its own stored rows, so all of them
	// are written again.
	devicesChanged(identity);
}

void Core::Private::devicesChanged(const Address &identity) {
	auto id = identity.clone();
	std::vector<Friend::Private *> stored;
	for (const auto &list : contactLists())
		for (const auto &f : list->priv()->friends) {
			auto *p = f->priv();
			// Contacts without a store id have no rows to update. weakEqual is the comparison
			// devicesAt uses, so this picks the contacts whose devices include the changed one.
			if (!p->storeId.empty() &&
			    std::any_of(p->addresses.begin(), p->addresses.end(), [&](const auto &a) { return a->weakEqual(id); }))
				stored.push_back(p);
		}
	// Handed over together, so their rows are written in one transaction: all of them or none.
	if (!stored.empty()) chats().saveFriendDevices(stored);
}

std::list<std::shared_ptr<RemoteContactDirectory>> Core::getRemoteContactDirectories() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return {d->directories.begin(), d->directories.end()};
}

// Posts the model to the core instead of calling listeners directly. whileFollowing is the address
// that was asked; left empty, the model is delivered whatever the contact follows.
void detail::deliverPresence(const std::shared_ptr<Core> &core,
                             const std::shared_ptr<Friend> &f,
                             const std::shared_ptr<const PresenceModel> &model,
                             const std::string &whileFollowing) {
	// Held weakly, so a queued delivery does not keep the core alive; the contact is held until
	// the task has run.
	std::weak_ptr<Core> weakCore = core;
	core->priv()->post([weakCore, f, model, whileFollowing]() {
		auto c = weakCore.lock();
		// A subscription ended or moved to another address meanwhile: its answer is not heard.
		if (!c || (!whileFollowing.empty() && f->priv()->subscribedUri() != whileFollowing)) return;
		f->priv()->presence = model;
		// A copy, as a listener may add or remove listeners from its callback, which would break a
		// walk over the contact's own vector.
		auto snapshot = f->priv()->listeners();
		for (const auto &listener : snapshot)
			listener->onPresenceReceived(f);
		c->priv()->notify(
		    [f](CoreListener &l, const std::shared_ptr<Core> &core) { l.onNotifyPresenceReceived(core, f); });
	});
}

std::shared_ptr<PresenceModel> Core::createPresenceModel() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<PresenceModel>();
}

std::shared_ptr<PresenceNote> Core::createPresenceNote(const std::string &content, const std::string &lang) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<PresenceNote>(content, lang);
}

int PresenceService::addNote(const std::shared_ptr<PresenceNote> &note) {
	if (!note) return -1;
	mNotes.push_back(note);
	return 0;
}

std::shared_ptr<PresenceNote> PresenceService::getNthNote(unsigned int index) const {
	return index < mNotes.size() ? mNotes[index] : nullptr;
}

PresenceModel::PresenceModel() {
	// A new model has one service from the start, so a note can be added through getNthService(0)
	// right away.
	mServices.push_back(std::make_shared<PresenceService>());
}

int PresenceModel::setBasicStatus(PresenceBasicStatus status) {
	mBasicStatus = status;
	return 0;
}

PresenceBasicStatus PresenceModel::getBasicStatus() const {
	return mBasicStatus;
}

int PresenceModel::setActivity(PresenceActivity::Type type, const std::string &description) {
	// Replaces what was there: after this call the model has exactly one activity.
	mActivities.clear();
	mActivities.push_back(std::make_shared<PresenceActivity>(type, description));
	return 0;
}

std::shared_ptr<PresenceActivity> PresenceModel::getActivity() const {
	return mActivities.empty() ? nullptr : mActivities.front();
}

std::shared_ptr<PresenceService> PresenceModel::getNthService(unsigned int index) const {
	return index < mServices.size() ? mServices[index] : nullptr;
}

std::shared_ptr<PresenceNote> PresenceModel::getNote(const std::string &lang) const {
	for (const auto &service : mServices)
		for (unsigned i = 0; i < service->getNbNotes(); ++i) {
			auto note = service->getNthNote(i);
			// An empty lang takes the first note of any language. Otherwise the text must match
			// exactly: "en" does not find a note in "en-GB".
			if (lang.empty() || note->getLang() == lang) return note;
		}
	return nullptr;
}

} // namespace kestrova
