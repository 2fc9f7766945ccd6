// The contact core's SIP addresses and phone numbers as the views edit them, its devices and its presence.
#include <QCoreApplication>
#include <algorithm>
#include <kestrova/address.hh>

#include "FriendCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

namespace {

// The keys of an entry's map, as the lookups below read them. Address also finds the address of a
// device entry, so both kinds of entry have to keep it under the same key.
const QString Label = QStringLiteral("label");
const QString Address = QStringLiteral("address");

// A missing key, or an entry that is no map, gives an empty string rather than an error.
QString entryText(const QVariant &entry, const QString &key) {
	return entry.toMap().value(key).toString();
}

void showInvalidAddress() {
	Utils::showInformationPopup(QCoreApplication::translate("FriendCore", "information_popup_error_title"),
	                            QCoreApplication::translate("FriendCore", "information_popup_invalid_address_message"),
	                            false);
}

// The URI and the full form of a typed address, both empty when it does not read. SDK thread.
std::pair<QString, QString> interpret(const QString &text) {
	auto address = ToolModel::interpretUrl(text);
	if (!address) return {};
	return {ToolModel::addressText(address), ToolModel::addressText(address, ToolModel::AddressText::Full)};
}

} // namespace

void FriendCore::appendPhoneNumber(const QString &label, const QString &number) {
	// The entries read from the contact have to be in the list first. Otherwise a later
	// buildEntries would append them after the new one: with two numbers read, the new number
	// would stand at index 0 instead of 2.
	buildEntries();
	mPhoneNumbers.append(Utils::createFriendAddressVariant(label, number));
	announcePhoneNumbers();
	markEdited(Edit::PhoneNumbers);
}

void FriendCore::removePhoneNumber(int index) {
	buildEntries();
	if (index < -1 || index >= mPhoneNumbers.size()) return;
	if (index >= 0) mPhoneNumbers.removeAt(index);
	announcePhoneNumbers();
	markEdited(Edit::PhoneNumbers);
}

void FriendCore::setPhoneNumberAt(int index, const QString &label, const QString &phoneNumber) {
	buildEntries();
	if (index < 0 || index >= mPhoneNumbers.size()) return;
	// A copy, so the old label can still be read while the entry is replaced.
	const QVariant entry = mPhoneNumbers.at(index);
	if (entryText(entry, Address) == phoneNumber) return;
	mPhoneNumbers[index] =
	    Utils::createFriendAddressVariant(label.isEmpty() ? entryText(entry, Label) : label, phoneNumber);
	announcePhoneNumbers();
	markEdited(Edit::PhoneNumbers);
}

void FriendCore::appendAddress(const QString &addr) {
	// The deferred work calls this method again. By then onLinked has set the model, so
	// deferUntilLinked returns false and the call goes on instead of queuing itself once more.
	if (addr.isEmpty() || deferUntilLinked([this, addr]() { appendAddress(addr); })) return;
	if (!mCoreModelConnection) return;
	mCoreModelConnection->postToModelAndBack([addr](CoreModel *) { return interpret(addr); },
	                                         &FriendCore::addInterpretedAddress);
}

// Runs back on the core with the answer to appendAddress. A text that does not read leaves the
// list, the defaults and isSaved as they were.
void FriendCore::addInterpretedAddress(const std::pair<QString, QString> &interpreted) {
	buildEntries();
	const auto &[uri, full] = interpreted;
	if (uri.isEmpty()) {
		showInvalidAddress();
		return;
	}
	mAddresses.append(Utils::createFriendAddressVariant(QCoreApplication::translate("FriendCore", "sip_address"), uri));
	// The first address becomes the default one without a word of its own: the list's signal tells it.
	if (mDefaultFullAddress.isEmpty()) mDefaultFullAddress = full;
	// Each default is filled only while empty: a second address leaves both alone, and one added
	// after removeAddress cleared a default takes its place.
	if (mDefaultAddress.isEmpty()) mDefaultAddress = uri;
	announceAddresses();
	markEdited(Edit::Addresses);
}

void FriendCore::removeAddress(int index) {
	buildEntries();
	if (index < 0 || index >= mAddresses.size()) return;
	// Read before the removal, since the index then stands for the next entry or for none.
	const QString address = entryText(mAddresses.at(index), Address);
	if (address == mDefaultFullAddress) mDefaultFullAddress.clear();
	if (address == mDefaultAddress) mDefaultAddress.clear();
	mAddresses.removeAt(index);
	announceAddresses();
	markEdited(Edit::Addresses);
}

void FriendCore::setAddressAt(int index, const QString &label, const QString &address) {
	buildEntries();
	if (index < 0 || index >= mAddresses.size()) return;
	const QVariant entry = mAddresses.at(index);
	const QString newLabel = label.isEmpty() ? entryText(entry, Label) : label;
	const QString old = entryText(entry, Address);
	// Only a bare user name needs the SDK, so any other text is stored at once, even in a lazy row
	// that is not linked yet.
	if (!Utils::isUsername(address)) {
		if (address == old) return;
		mAddresses[index] = Utils::createFriendAddressVariant(newLabel, address);
		announceAddresses();
		markEdited(Edit::Addresses);
		return;
	}
	// The whole call is run again after the link, so the index is checked and the old text read
	// afresh against the list of that moment.
	if (deferUntilLinked([this, index, label, address]() { setAddressAt(index, label, address); })) return;
	if (!mCoreModelConnection) return;
	// The label and the old text are taken now and travel with the request; the old text lets the
	// answer recognise its entry.
	mCoreModelConnection->postToModelAndBack([address](CoreModel *) { return interpret(address).first; },
	                                         [index, newLabel, old](FriendCore *core, const QString &uri) {
		                                         core->replaceInterpretedAddress(index, newLabel, old, uri);
	                                         });
}

// The index was checked against zero by setAddressAt, but the list may have shrunk since, so its
// upper bound is checked again. If entry 1 held A when asked and holds B when the answer comes, B
// stays.
void FriendCore::replaceInterpretedAddress(int index, const QString &label, const QString &old, const QString &uri) {
	buildEntries();
	if (uri.isEmpty()) {
		showInvalidAddress();
		return;
	}
	// The entry may have been edited or removed meanwhile: the answer is for the address it held.
	if (uri == old || index >= mAddresses.size() || entryText(mAddresses.at(index), Address) != old) return;
	mAddresses[index] = Utils::createFriendAddressVariant(label, uri);
	announceAddresses();
	markEdited(Edit::Addresses);
}

// Does not go through markEdited, so settling the default neither counts as an edit nor changes
// isSaved.
void FriendCore::settleDefaultFullAddress() {
	buildEntries();
	if (mAddresses.isEmpty()) {
		mDefaultFullAddress.clear();
		emit defaultFullAddressChanged();
		return;
	}
	for (const auto &entry : mAddresses)
		if (entryText(entry, Address) == mDefaultFullAddress) return;
	mDefaultFullAddress = entryText(mAddresses.first(), Address);
	emit defaultFullAddressChanged();
}

QVariantList FriendCore::getAllAddresses() const {
	buildEntries();
	// A copy: the numbers left out below stay in mPhoneNumbers, and so in what is edited and
	// saved.
	QVariantList numbers = mPhoneNumbers;
	for (const auto &entry : mAddresses) {
		// A number that is the user part of a SIP address is offered once, as that address.
		const QString user = Utils::getUsername(entryText(entry, Address));
		numbers.removeIf([&user](const QVariant &number) { return entryText(number, Address) == user; });
	}
	return numbers + mAddresses;
}

// Has to keep the rule and the order of getAllAddresses, numbers first. With numbers 1001 and 1002
// and one address whose user part is 1001, the result is 1002, then that address.
QStringList FriendCore::allAddressTexts(const QStringList &addresses, const QStringList &numbers) {
	// Held by thousands of rows: sized to what it holds.
	QStringList texts;
	texts.reserve(numbers.size() + addresses.size());
	for (const auto &number : numbers)
		if (std::none_of(addresses.begin(), addresses.end(),
		                 [&number](const QString &address) { return Utils::getUsername(address) == number; }))
			texts.append(number);
	texts.append(addresses);
	return texts;
}

// Reads the model alone and touches no core, so link() can call it on the SDK thread and hand the
// list over. Without a model the list is empty.
QVariantList FriendCore::buildDevices(const FriendModel *model) {
	QVariantList devices;
	if (!model) return devices;
	for (const auto &device : model->getDevices())
		devices.append(
		    Utils::createFriendDeviceVariant(Utils::fromSdkName(device->getDisplayName()),
		                                     ToolModel::addressText(device->getAddress(), ToolModel::AddressText::Full),
		                                     KestrovaEnums::fromSdk(device->getSecurityLevel())));
	return devices;
}

// Counts from zero over mDevices. setDevices does not call it, so it has to follow a change of the
// devices, as in onLinked, or the count stays that of the old list.
void FriendCore::recountVerifiedDevices() {
	mVerifiedDeviceCount = 0;
	for (const auto &device : mDevices)
		if (device.toMap().value(QStringLiteral("securityLevel")).value<KestrovaEnums::SecurityLevel>() ==
		    KestrovaEnums::SecurityLevel::EndToEndEncryptedAndVerified)
			++mVerifiedDeviceCount;
	emit verifiedDevicesChanged();
}

// Compares the exact text, and buildDevices stores the full form: a bare URI does not match a
// device whose full form has more to it. The first match wins, and an unknown address gives the
// same None as a device of that level.
KestrovaEnums::SecurityLevel FriendCore::getSecurityLevelForAddress(const QString &address) const {
	for (const auto &device : mDevices) {
		const QVariantMap entry = device.toMap();
		if (entry.value(Address).toString() == address)
			return entry.value(QStringLiteral("securityLevel")).value<KestrovaEnums::SecurityLevel>();
	}
	return KestrovaEnums::SecurityLevel::None;
}

void FriendCore::setPresence(KestrovaEnums::Presence presence, const QString &note) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// Compared before the fields are overwritten. Both are stored before the one signal, because
	// the icon, colour, status and note are all read again on it.
	const bool changed = presence != mPresence || note != mPresenceNote;
	mPresence = presence;
	mPresenceNote = note;
	if (changed) emit presenceChanged();
}
