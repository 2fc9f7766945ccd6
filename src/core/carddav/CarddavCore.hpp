#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/friend.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CarddavModel;

// The editable copy of one CardDAV address book for the settings views: its values stay here until a save hands
// them all to the model; the synchronisation the save starts ends in saved(). UI thread, made on the SDK thread.
class CarddavCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString displayName READ getDisplayName WRITE setDisplayName NOTIFY displayNameChanged)
	Q_PROPERTY(QString uri READ getUri WRITE setUri NOTIFY uriChanged)
	Q_PROPERTY(QString username READ getUsername WRITE setUsername NOTIFY usernameChanged)
	Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
	Q_PROPERTY(QString realm READ getRealm WRITE setRealm NOTIFY realmChanged)
	Q_PROPERTY(bool storeNewFriendsInIt READ getStoreNewFriendsInIt WRITE setStoreNewFriendsInIt NOTIFY
	               storeNewFriendsInItChanged)
	// Why the book's last synchronisation failed; empty when it succeeded or none ran.
	Q_PROPERTY(QString syncError READ getSyncError NOTIFY syncErrorChanged)
public:
	// SDK thread; the core is on the UI thread when it returns.
	static QSharedPointer<CarddavCore> create(const std::shared_ptr<kestrova::FriendList> &friendList);
	explicit CarddavCore(const std::shared_ptr<kestrova::FriendList> &friendList);
	~CarddavCore() override;
	void setSelf(QSharedPointer<CarddavCore> me);

	QString getDisplayName() const {
		return mDisplayName;
	}
	void setDisplayName(const QString &value);
	QString getUri() const {
		return mUri;
	}
	void setUri(const QString &value);
	QString getUsername() const {
		return mUsername;
	}
	void setUsername(const QString &value);
	QString getPassword() const {
		return mPassword;
	}
	void setPassword(const QString &value);
	QString getRealm() const {
		return mRealm;
	}
	void setRealm(const QString &value);
	bool getStoreNewFriendsInIt() const {
		return mStoreNewFriendsInIt;
	}
	void setStoreNewFriendsInIt(bool value);
	QString getSyncError() const {
		return mSyncError;
	}
	const std::shared_ptr<CarddavModel> &getModel() const {
		return mCarddavModel;
	}

	Q_INVOKABLE void remove();
	Q_INVOKABLE void save();
	// A display name and a valid server address.
	Q_INVOKABLE bool isValid() const;
	// Whether the server address, completed as a save sends it ("https://" in front when it names no scheme), is
	// an http or https address with a host.
	Q_INVOKABLE bool isUriValid() const;
	// Whether saving would give the book a password that goes to its server unencrypted, the user not having
	// agreed to it for that server yet.
	Q_INVOKABLE bool needsCleartextAgreement() const;
	// The user agreed: the book's password may go to its present server over plain http (kept with the book).
	Q_INVOKABLE void agreeToCleartext();

signals:
	void displayNameChanged();
	void uriChanged();
	void usernameChanged();
	void passwordChanged();
	void realmChanged();
	void storeNewFriendsInItChanged();
	void syncErrorChanged();
	void saved(bool success, QString message);

private:
	void setSyncError(const QString &value);

	QString mDisplayName;
	QString mUri;
	QString mUsername;
	QString mPassword;
	QString mRealm;
	bool mStoreNewFriendsInIt = false;
	QString mSyncError;
	// The server the user agreed to send the password to over plain http.
	QString mCleartextServer;
	std::shared_ptr<CarddavModel> mCarddavModel;
	QSharedPointer<SafeConnection<CarddavCore, CarddavModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
