#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/friend.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class FriendModel;

// One contact on the UI side: what the views show of it, copied from the SDK contact when it is made; its
// presence follows the core's reports.
class FriendCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString fullName READ getFullName CONSTANT)
	Q_PROPERTY(QString defaultAddress READ getDefaultAddress CONSTANT)
	Q_PROPERTY(QString pictureUri READ getPictureUri CONSTANT)
	Q_PROPERTY(bool isStored READ getIsStored CONSTANT)
	Q_PROPERTY(KestrovaEnums::Presence presence READ getPresence NOTIFY presenceChanged)
	Q_PROPERTY(QString presenceNote READ getPresenceNote WRITE setPresenceNote NOTIFY presenceChanged)
public:
	// Reads the contact on the calling thread (the SDK thread) and hands the result to the UI thread.
	static QSharedPointer<FriendCore> create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags);

	QString getFullName() const {
		return mFullName;
	}
	QString getDefaultAddress() const {
		return mDefaultAddress;
	}
	QString getPictureUri() const {
		return mPictureUri;
	}
	bool getIsStored() const {
		return mIsStored;
	}
	int getSourceFlags() const {
		return mSourceFlags;
	}
	KestrovaEnums::Presence getPresence() const {
		return mPresence;
	}
	QString getPresenceNote() const {
		return mPresenceNote;
	}
	void setPresenceNote(const QString &note);
	// UI thread: both values at once, one presenceChanged when either differs.
	void setPresence(KestrovaEnums::Presence presence, const QString &note);

signals:
	void presenceChanged();

private:
	FriendCore() = default;
	void setSelf(const QSharedPointer<FriendCore> &me);

	std::shared_ptr<FriendModel> mFriendModel;
	QSharedPointer<SafeConnection<FriendCore, FriendModel>> mFriendModelConnection;
	KestrovaEnums::Presence mPresence = KestrovaEnums::Presence::Undefined;
	QString mPresenceNote;
	QString mFullName;
	QString mDefaultAddress;
	QString mPictureUri;
	bool mIsStored = false;
	int mSourceFlags = 0;
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one contact; the QML engine owns it.
class FriendGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(FriendCore *core READ getCore NOTIFY coreChanged FINAL)
public:
	// A new, empty contact, as a view that starts one makes it.
	explicit FriendGui(QObject *parent = nullptr);
	explicit FriendGui(QSharedPointer<FriendCore> core);
	FriendCore *getCore() const {
		return mCore.get();
	}
	// A fresh copy of the same contact (UI thread): the handle stays, what it shows is current.
	void setCore(QSharedPointer<FriendCore> core);

signals:
	void coreChanged();

private:
	QSharedPointer<FriendCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
