#pragma once

#include <QObject>
#include <QString>
#include <kestrova/friend.hh>
#include <list>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One contact on the SDK thread: the only way the UI side reads and writes it. Re-emits the contact's presence and
// the core owner's news of changed and removed contacts as signals, and keeps a display name of its own. Whoever
// owns it registers it as the contact's listener (setSelf with its own pointer); SDK thread only.
class FriendModel : public Listener<kestrova::Friend, kestrova::FriendListener>,
                    public kestrova::FriendListener,
                    public AbstractObject {
	Q_OBJECT
public:
	// The name stands in for the contact's when the contact has none.
	explicit FriendModel(const std::shared_ptr<kestrova::Friend> &contact, const QString &name = QString());
	~FriendModel() override;

	// Null once the contact was removed.
	std::shared_ptr<kestrova::Friend> getFriend() const {
		return mMonitor;
	}

	// The stored full name, else the given and the family name around one space.
	QString getFullName() const;
	QString getGivenName() const;
	QString getFamilyName() const;
	QString getOrganization() const;
	QString getJob() const;
	QString getPictureUri() const;
	QString getVCard() const;
	std::list<std::shared_ptr<const kestrova::Address>> getAddresses() const;
	QString getDefaultAddress() const;
	QString getDefaultFullAddress() const;
	std::list<std::shared_ptr<kestrova::FriendPhoneNumber>> getPhoneNumbers() const;
	std::list<std::shared_ptr<kestrova::FriendDevice>> getDevices() const;
	// The name a model of the contact shows at first, read without a model and without making a card.
	static QString fullNameOf(const std::shared_ptr<kestrova::Friend> &contact);
	static KestrovaEnums::Presence getPresence(const std::shared_ptr<kestrova::Friend> &contact);
	// The note written in the language of the default locale, or empty.
	static QString getPresenceNote(const std::shared_ptr<kestrova::Friend> &contact);

	void setName(const QString &name);
	void setGivenName(const QString &name);
	void setFamilyName(const QString &name);
	void setOrganization(const QString &organization);
	void setJob(const QString &job);
	void setFullName(const QString &name);
	// The application's own avatar file that the new picture replaces is deleted.
	void setPictureUri(const QString &uri);
	// False when the contact could not keep the flag (its database refused it); the signal tells the flag it holds.
	bool setStarred(bool starred);
	void setDefaultAddress(const std::shared_ptr<const kestrova::Address> &address);
	void resetAddresses(const std::list<std::shared_ptr<const kestrova::Address>> &addresses);
	void resetPhoneNumbers(const std::list<std::shared_ptr<const kestrova::FriendPhoneNumber>> &numbers);

	// Out of its list and the SDK; the core owner tells everyone (friendRemoved). False, and nobody is told, when the
	// database still holds it.
	bool remove();
	// Whether a contact the core owner names is this one: the same object, or one holding this one's default
	// address.
	bool isThisFriend(const std::shared_ptr<kestrova::Friend> &contact) const;

	void onPresenceReceived(const std::shared_ptr<kestrova::Friend> &contact) override;

signals:
	void pictureUriChanged(QString uri);
	void starredChanged(bool starred);
	void addressesChanged();
	void defaultAddressChanged();
	void phoneNumbersChanged();
	void fullNameChanged(QString name);
	void givenNameChanged(QString name);
	void familyNameChanged(QString name);
	void organizationChanged(QString orga);
	void jobChanged(QString job);
	void presenceReceived(KestrovaEnums::Presence presence, QString presenceNote);
	void updated();
	void removed();

private:
	void onUpdated(const std::shared_ptr<kestrova::Friend> &contact);
	void onRemoved(const std::shared_ptr<kestrova::Friend> &contact);
	// A card for the contact, made from its name when it has none; null when it cannot have one.
	std::shared_ptr<kestrova::Vcard> ensureVcard() const;
	void updateFullName();
	void applyDefaultAddressRule();

	QString mFullName;
	DECLARE_ABSTRACT_OBJECT
};
