#pragma once

#include <QObject>
#include <QString>
#include <kestrova/friend.hh>
#include <list>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One contact on the SDK thread: its full name, kept current from the core's reports of changed contacts, and its
// presence as the core receives it.
class FriendModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// The name stands in for the contact's when the contact has none.
	explicit FriendModel(const std::shared_ptr<kestrova::Friend> &contact,
	                     const QString &name = QString(),
	                     QObject *parent = nullptr);
	~FriendModel() override;

	QString getFullName() const;
	std::list<std::shared_ptr<const kestrova::Address>> getAddresses() const;
	std::shared_ptr<kestrova::Friend> getFriend() const {
		return mFriend;
	}
	KestrovaEnums::Presence getPresence() const;
	// The note written in the current locale's language, or empty.
	QString getPresenceNote() const;

signals:
	void fullNameChanged(const QString &fullName);
	// The core received the contact's presence anew; read it with getPresence and getPresenceNote.
	void presenceReceived();

private:
	void onUpdated(const std::shared_ptr<kestrova::Friend> &contact);

	std::shared_ptr<kestrova::Friend> mFriend;
	QString mFullName;
	QString mDefaultName;
	DECLARE_ABSTRACT_OBJECT
};
