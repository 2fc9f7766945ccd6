// Chat text as rich text, on the SDK thread.
#include <kestrova/address.hh>
#include <kestrova/friend.hh>
#include <kestrova/participant.hh>
#include <mutex>

#include "ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/text/RichText.hpp"

namespace {
std::mutex LookupMutex;
ToolModel::ContactNameLookup &contactNameLookup() {
	static ToolModel::ContactNameLookup lookup;
	return lookup;
}

std::optional<QString> contactNameOf(const std::shared_ptr<const kestrova::Address> &address) {
	ToolModel::ContactNameLookup lookup;
	{
		std::lock_guard<std::mutex> lock(LookupMutex);
		lookup = contactNameLookup();
	}
	if (lookup) return lookup(address);
	// A participant who is a contact is named as the contact's address names it.
	if (auto contact = ToolModel::findFriendByAddress(address))
		if (auto contactAddress = contact->getAddress())
			// A bare "@" would hide who is meant: without a display name the mention keeps its own text.
			if (const auto name = contactAddress->getDisplayName(); !name.empty()) return Utils::fromSdkString(name);
	return std::nullopt;
}
} // namespace

void ToolModel::setContactNameLookup(ContactNameLookup lookup) {
	std::lock_guard<std::mutex> lock(LookupMutex);
	contactNameLookup() = std::move(lookup);
}

QString ToolModel::encodeTextToQmlRichFormat(const QString &text,
                                             const QString &textPartToBold,
                                             const QVariantMap &options,
                                             std::shared_ptr<kestrova::ChatRoom> chatRoom) {
	std::optional<QList<RichText::Participant>> mentions;
	if (chatRoom) {
		mentions.emplace();
		for (const auto &participant : chatRoom->getParticipants()) {
			std::shared_ptr<const kestrova::Address> address = participant ? participant->getAddress() : nullptr;
			if (!address) continue;
			mentions->append({Utils::fromSdkString(address->getUsername()), ToolModel::addressText(address),
			                  [address] { return contactNameOf(address); }});
		}
	}
	std::optional<QString> family;
	return RichText::encode(text, textPartToBold, options, mentions, [&family] {
		if (!family) family = Utils::getEmojiFontFamily();
		return *family;
	});
}

QString ToolModel::boldTextPart(const QString &text, const QString &part) {
	return RichText::boldTextPart(text, part);
}
