#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/chat_room.hh>
#include <kestrova/event_log.hh>
#include <memory>

#include "core/call-history/CallHistoryCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

class EventLogModel;

// One entry of a conversation's history: a message, a call, or a notice of the conversation (joins, departures,
// admins, subject, security, ephemeral messages) with its one-line text. Built complete on the SDK thread and never
// changed afterwards, so its properties have no change signals.
class EventLogCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(KestrovaEnums::EventLogType type READ getType CONSTANT)
	Q_PROPERTY(ChatMessageGui *chatMessageGui READ getChatMessageGui CONSTANT)
	Q_PROPERTY(CallHistoryCore *callLog READ getCallHistoryCorePointer CONSTANT)
	Q_PROPERTY(bool important READ isImportant CONSTANT)
	Q_PROPERTY(bool handled READ isHandled CONSTANT)
	Q_PROPERTY(QString eventDetails READ getEventDetails CONSTANT)
	Q_PROPERTY(QDateTime timestamp READ getTimestamp CONSTANT)
public:
	// SDK thread. The room must not be null: the notices of a group differ from those of a one-to-one room.
	static QSharedPointer<EventLogCore> create(const std::shared_ptr<const kestrova::EventLog> &eventLog,
	                                           const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	~EventLogCore() override;

	KestrovaEnums::EventLogType getType() const {
		return mType;
	}
	QString getEventLogId() const {
		return mEventLogId;
	}
	QSharedPointer<ChatMessageCore> getChatMessageCore() const {
		return mChatMessageCore;
	}
	ChatMessageCore *getChatMessageCorePointer() const {
		return mChatMessageCore.get();
	}
	// A new handle at every read, owned by the QML engine; null when the entry is not a message.
	ChatMessageGui *getChatMessageGui() const;
	QSharedPointer<CallHistoryCore> getCallHistoryCore() const {
		return mCallHistoryCore;
	}
	CallHistoryCore *getCallHistoryCorePointer() const {
		return mCallHistoryCore.get();
	}
	bool isHandled() const {
		return mHandled;
	}
	bool isImportant() const {
		return mImportant;
	}
	bool isEphemeralRelated() const {
		return mEphemeralRelated;
	}
	// Raw text: names and subjects in it are the peers' own.
	QString getEventDetails() const {
		return mEventDetails;
	}
	QDateTime getTimestamp() const {
		return mTimestamp;
	}
	// Either thread: written once, by the constructor.
	std::shared_ptr<EventLogModel> getModel() const {
		return mEventLogModel;
	}

private:
	EventLogCore(const std::shared_ptr<const kestrova::EventLog> &eventLog,
	             const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	void setSelf(QSharedPointer<EventLogCore> me);
	void computeEventDetails(const std::shared_ptr<const kestrova::EventLog> &eventLog,
	                         const std::shared_ptr<kestrova::ChatRoom> &chatRoom);

	QString mEventLogId;
	QSharedPointer<ChatMessageCore> mChatMessageCore;
	QSharedPointer<CallHistoryCore> mCallHistoryCore;
	KestrovaEnums::EventLogType mType = KestrovaEnums::EventLogType::None;
	bool mHandled = false;
	bool mImportant = false;
	bool mEphemeralRelated = false;
	QString mEventDetails;
	QDateTime mTimestamp;
	std::shared_ptr<EventLogModel> mEventLogModel;
	DECLARE_ABSTRACT_OBJECT
};
