#pragma once

#include <QObject>
#include <QString>
#include <kestrova/friend.hh>
#include <list>
#include <memory>

#include "tool/AbstractObject.hpp"

// One contact on the SDK thread: its full name, kept current from the core's reports of changed contacts.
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

signals:
	void fullNameChanged(const QString &fullName);

private:
	void onUpdated(const std::shared_ptr<kestrova::Friend> &contact);

	std::shared_ptr<kestrova::Friend> mFriend;
	QString mFullName;
	QString mDefaultName;
	DECLARE_ABSTRACT_OBJECT
};
