#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/call.hh>
#include <memory>
#include <optional>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallHistoryModel;
class ConferenceInfoCore;
class ConferenceInfoGui;
class CoreModel;
class FriendModel;

// One entry of the call history: a log copied once when the entry is made (on the SDK thread), whose shown name
// follows the contact that has its address. Matched by call id; remove() deletes the log in the SDK.
class CallHistoryCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/conference/ConferenceInfoGui.hpp")
	Q_PROPERTY(QString displayName READ getDisplayName WRITE setDisplayName NOTIFY displayNameChanged)
	Q_PROPERTY(QString remoteAddress READ getRemoteAddress CONSTANT)
	Q_PROPERTY(bool isOutgoing READ getIsOutgoing CONSTANT)
	Q_PROPERTY(bool isConference READ getIsConference CONSTANT)
	Q_PROPERTY(ConferenceInfoGui *conferenceInfo READ getConferenceInfoGui CONSTANT)
	Q_PROPERTY(QDateTime date READ getDate CONSTANT)
	Q_PROPERTY(KestrovaEnums::CallStatus status READ getStatus CONSTANT)
	Q_PROPERTY(QString duration READ getDuration WRITE setDuration NOTIFY durationChanged)
public:
	// SDK thread: the entry, wired and moved to the application's thread.
	static QSharedPointer<CallHistoryCore> create(const std::shared_ptr<kestrova::CallLog> &callLog);
	~CallHistoryCore() override;

	QString getDisplayName() const {
		return mDisplayName;
	}
	void setDisplayName(const QString &name);
	// Never change once the entry is made: the SDK thread may read them.
	QString getRemoteAddress() const {
		return mRemoteAddress;
	}
	QString getCallId() const {
		return mCallId;
	}
	bool getIsOutgoing() const {
		return mIsOutgoing;
	}
	bool getIsConference() const {
		return mIsConference;
	}
	// A new handle on every read, owned by the QML engine; null for a call that was no meeting.
	ConferenceInfoGui *getConferenceInfoGui() const;
	QDateTime getDate() const {
		return mDate;
	}
	KestrovaEnums::CallStatus getStatus() const {
		return mStatus;
	}
	QString getDuration() const {
		return mDuration;
	}
	void setDuration(const QString &duration);
	// The contact model the entry follows; null when none. UI thread.
	std::shared_ptr<FriendModel> getFriendModel() const {
		return mFriendModel;
	}

	// Asks the SDK to delete the log; removed() follows once it is done.
	Q_INVOKABLE void remove();

signals:
	void durationChanged(QString duration);
	void displayNameChanged();
	void friendUpdated();
	void removed();

private:
	explicit CallHistoryCore(const std::shared_ptr<kestrova::CallLog> &callLog);
	void setSelf(QSharedPointer<CallHistoryCore> me);
	using Link = QWeakPointer<SafeConnection<CallHistoryCore, CoreModel>>;
	// A contact that has the entry's address, with its full name; no model when the contact has not.
	struct Found {
		std::shared_ptr<FriendModel> model;
		QString name;
	};
	// SDK thread, on copies only: the entry may go meanwhile, and is reached only through the link.
	static Found checkContact(const std::shared_ptr<CallHistoryModel> &history, const Link &link, CallHistoryCore *entry,
	                          const std::shared_ptr<kestrova::Friend> &contact, const QString &address);
	// The name the entry shows once the removed contact no longer answers for its address; none when it did not.
	static std::optional<QString> onRemoved(const std::shared_ptr<CallHistoryModel> &history,
	                                        const std::shared_ptr<kestrova::Friend> &contact, const QString &address);
	// Listens to the full name of the contact model the entry follows.
	static void followFullName(const Link &link, const std::weak_ptr<CallHistoryModel> &history,
	                           CallHistoryCore *entry, const std::shared_ptr<FriendModel> &model);
	// UI thread.
	void follow(const Found &found);
	void forget(const QString &name);

	QString mRemoteAddress;
	QString mDisplayName;
	QDateTime mDate;
	bool mIsOutgoing = false;
	bool mIsConference = false;
	KestrovaEnums::CallStatus mStatus = KestrovaEnums::CallStatus::Success;
	QString mCallId;
	QString mDuration;
	QSharedPointer<ConferenceInfoCore> mConferenceInfo;
	std::shared_ptr<CallHistoryModel> mCallHistoryModel;
	std::shared_ptr<FriendModel> mFriendModel;
	QSharedPointer<SafeConnection<CallHistoryCore, FriendModel>> mFriendModelConnection;
	QSharedPointer<SafeConnection<CallHistoryCore, CallHistoryModel>> mHistoryModelConnection;
	QSharedPointer<SafeConnection<CallHistoryCore, CoreModel>> mCoreModelConnection;
	QWeakPointer<CallHistoryCore> mSelf;
	DECLARE_ABSTRACT_OBJECT
};
