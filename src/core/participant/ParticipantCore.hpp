#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <kestrova/participant.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class ParticipantModel;

// One participant of a conference or chat room, for the views: its address, names, administrator and local-user
// flags and its devices, copied when it is made; its name then follows the contacts at its address. It also
// carries the invitation timer of an address invited into a conference.
class ParticipantCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString sipAddress READ getSipAddress WRITE setSipAddress NOTIFY sipAddressChanged)
	Q_PROPERTY(QString displayName READ getDisplayName WRITE setDisplayName NOTIFY displayNameChanged)
	Q_PROPERTY(QString username READ getUsername WRITE setUsername NOTIFY usernameChanged)
	Q_PROPERTY(bool isAdmin READ isAdmin WRITE setIsAdmin NOTIFY isAdminChanged)
	Q_PROPERTY(bool isMe READ isMe NOTIFY isMeChanged)
	Q_PROPERTY(QDateTime creationTime READ getCreationTime CONSTANT)
	Q_PROPERTY(bool focus READ isFocus CONSTANT)
	Q_PROPERTY(KestrovaEnums::SecurityLevel securityLevel READ getSecurityLevel NOTIFY securityLevelChanged)
	Q_PROPERTY(int deviceCount READ getDeviceCount NOTIFY deviceCountChanged)
	Q_PROPERTY(QVariantList devices READ getDevices NOTIFY deviceChanged)
public:
	// SDK thread for a participant; a null one makes an empty core on any thread. Moved to the application's thread.
	static QSharedPointer<ParticipantCore> create(const std::shared_ptr<kestrova::Participant> &participant);
	explicit ParticipantCore(const std::shared_ptr<kestrova::Participant> &participant);
	~ParticipantCore() override;
	void setSelf(const QSharedPointer<ParticipantCore> &me);

	QString getSipAddress() const {
		return mSipAddress;
	}
	void setSipAddress(const QString &address);
	QString getDisplayName() const {
		return mDisplayName;
	}
	void setDisplayName(const QString &name);
	QString getUsername() const {
		return mUsername;
	}
	void setUsername(const QString &name);
	bool isAdmin() const {
		return mIsAdmin;
	}
	void setIsAdmin(bool admin);
	bool isMe() const {
		return mIsMe;
	}
	void setIsMe(bool isMe);
	QDateTime getCreationTime() const {
		return mCreationTime;
	}
	bool isFocus() const {
		return mFocus;
	}
	KestrovaEnums::SecurityLevel getSecurityLevel() const {
		return mSecurityLevel;
	}
	int getDeviceCount() const {
		return int(mDevices.size());
	}
	QVariantList getDevices() const {
		return mDevices;
	}
	// isMe again for the current address, computed on the SDK thread.
	void updateIsMe();

public slots:
	void onSecurityLevelChanged();
	void onDeviceSecurityLevelChanged(std::shared_ptr<const kestrova::Address> device);
	void onEndOfInvitation();

signals:
	void securityLevelChanged();
	void deviceSecurityLevelChanged(std::shared_ptr<const kestrova::Address> device);
	void sipAddressChanged();
	void isAdminChanged();
	void isMeChanged();
	void deviceCountChanged();
	void displayNameChanged();
	void usernameChanged();
	void lStartInvitation(int secs = 30);
	void invitationTimeout(ParticipantCore *model);
	void deviceChanged();

private:
	std::shared_ptr<ParticipantModel> mParticipantModel;
	QSharedPointer<SafeConnection<ParticipantCore, ParticipantModel>> mParticipantConnection;
	QSharedPointer<SafeConnection<ParticipantCore, CoreModel>> mCoreModelConnection;
	QVariantList mDevices;
	QString mDisplayName;
	QString mUsername;
	QString mSipAddress;
	QDateTime mCreationTime;
	bool mIsAdmin = false;
	bool mFocus = false;
	KestrovaEnums::SecurityLevel mSecurityLevel = KestrovaEnums::SecurityLevel::None;
	bool mIsMe = false;
	DECLARE_ABSTRACT_OBJECT
};
