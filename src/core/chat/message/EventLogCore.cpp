/*
 * Turns an SDK history event into a fixed entry for the views. create() runs on the SDK thread,
 * where the constructor reads everything it needs, then moves the object to the UI thread. An
 * entry wraps a message core or a call core when the event has one and takes its id from it.
 * Otherwise the id is built from the type and creation time, and computeEventDetails() sets the
 * notice's text and its handled, important and ephemeral flags. Readers such as the history list
 * use the handled flag to choose which notices are shown.
 */
#include "EventLogCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QMetaEnum>
#include <kestrova/address.hh>
#include <kestrova/call.hh>
#include <kestrova/chat_message.hh>

#include "model/chat/message/EventLogModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventLogCore)

namespace {

using Type = kestrova::EventLog::Type;

// Ids reach this as variables, so they are marked with QT_TRANSLATE_NOOP where they are written,
// under the same context as here; a different context would not find the translation.
QString text(const char *id) {
	return QCoreApplication::translate("EventLogCore", id);
}

} // namespace

QSharedPointer<EventLogCore> EventLogCore::create(const std::shared_ptr<const kestrova::EventLog> &eventLog,
                                                  const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	QSharedPointer<EventLogCore> core(new EventLogCore(eventLog, chatRoom), &::deleteLater);
	core->setSelf(core);
	// Last, once the fields are written: a QObject can be moved only from the thread it lives in.
	Thread::moveToUiThread(core.get());
	return core;
}

EventLogCore::EventLogCore(const std::shared_ptr<const kestrova::EventLog> &eventLog,
                           const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	// Without an event the defaults stay: type None, no id, not handled.
	if (!eventLog) return;
	mType = KestrovaEnums::fromSdk(eventLog->getType());
	mEventLogModel = Utils::makeQObject_ptr<EventLogModel>(eventLog);
	// Seconds, widened to 64 bits before the product: 1700000000 becomes 1700000000000
	// milliseconds, beyond a 32-bit int.
	const qint64 created = qint64(eventLog->getCreationTime());
	mTimestamp = QDateTime::fromMSecsSinceEpoch(created * 1000);
	if (const auto message = eventLog->getChatMessage()) {
		mChatMessageCore = ChatMessageCore::create(message);
		mEventLogId = Utils::fromSdkString(message->getMessageId());
		mTimestamp = QDateTime::fromSecsSinceEpoch(message->getTime());
	} else if (const auto callLog = eventLog->getCallLog()) {
		mCallHistoryCore = CallHistoryCore::create(callLog);
		mEventLogId = Utils::fromSdkString(callLog->getCallId());
	}
	// A message or call with an id is complete here and mHandled stays false, so a reader must
	// test for the message core as well. One with an empty id goes on and gets a built id.
	if (!mEventLogId.isEmpty()) return;
	const char *typeName = QMetaEnum::fromType<KestrovaEnums::EventLogType>().valueToKey(int(mType));
	// A type key K created at 1700000000 gives K1700000000; a value with no key gives the number
	// alone.
	mEventLogId = QLatin1String(typeName ? typeName : "") + QString::number(created);
	computeEventDetails(eventLog, chatRoom);
}

EventLogCore::~EventLogCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void EventLogCore::setSelf(QSharedPointer<EventLogCore>) {
}

ChatMessageGui *EventLogCore::getChatMessageGui() const {
	return mChatMessageCore ? new ChatMessageGui(mChatMessageCore) : nullptr;
}

void EventLogCore::computeEventDetails(const std::shared_ptr<const kestrova::EventLog> &eventLog,
                                       const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	Thread::checkSdkThread(getClassName());
	// Starts true; the cases that should stay hidden lower it, as does the default for types not
	// named here.
	mHandled = true;
	const auto participant = eventLog->getParticipantAddress();
	const auto name = [](const std::shared_ptr<const kestrova::Address> &address) {
		return address ? ToolModel::getDisplayName(address) : QString();
	};
	// A group's own joins and departures; a one-to-one room says nothing of them.
	const auto inGroup = [&chatRoom]() {
		return chatRoom && chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::Conference)) &&
		       !chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::OneToOne));
	};
	const auto lifetime = [&eventLog]() {
		return Utils::getEphemeralFormatedTime(int(eventLog->getEphemeralMessageLifetime()));
	};
	switch (eventLog->getType()) {
		case Type::ConferenceCreated:
			mHandled = inGroup();
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_created_event"));
			break;
		case Type::ConferenceTerminated:
			mHandled = inGroup();
			mImportant = true;
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_created_terminated"));
			break;
		case Type::ConferenceParticipantAdded:
			mEventDetails =
			    text(QT_TRANSLATE_NOOP("EventLogCore", "conference_participant_added_event")).arg(name(participant));
			break;
		case Type::ConferenceParticipantRemoved:
			mImportant = true;
			mEventDetails =
			    text(QT_TRANSLATE_NOOP("EventLogCore", "conference_participant_removed_event")).arg(name(participant));
			break;
		case Type::ConferenceParticipantSetAdmin:
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_participant_set_admin_event"))
			                    .arg(name(participant));
			break;
		case Type::ConferenceParticipantUnsetAdmin:
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_participant_unset_admin_event"))
			                    .arg(name(participant));
			break;
		case Type::ConferenceSubjectChanged:
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_subject_changed_event"))
			                    .arg(Utils::fromSdkName(eventLog->getSubject()));
			break;
		case Type::ConferenceSecurityEvent:
			// Of the security events, a downgrade alone is shown. The faulty device is named if
			// there is one, else the participant; with neither the text stays empty.
			if (eventLog->getSecurityEventType() != kestrova::EventLog::SecurityEventType::SecurityLevelDowngraded) {
				mHandled = false;
				break;
			}
			mImportant = true;
			if (const auto faulty = eventLog->getSecurityEventFaultyDeviceAddress())
				mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_security_event")).arg(name(faulty));
			else if (participant)
				mEventDetails =
				    text(QT_TRANSLATE_NOOP("EventLogCore", "conference_security_event")).arg(name(participant));
			break;
		case Type::ConferenceEphemeralMessageLifetimeChanged:
			// A lifetime of 0 hides the notice; 60 shows it with the formatted time.
			mHandled = eventLog->getEphemeralMessageLifetime() != 0;
			mEphemeralRelated = true;
			mEventDetails =
			    text(QT_TRANSLATE_NOOP("EventLogCore", "conference_ephemeral_message_lifetime_changed_event"))
			        .arg(lifetime());
			break;
		case Type::ConferenceEphemeralMessageEnabled:
			mEphemeralRelated = true;
			mEventDetails =
			    text(QT_TRANSLATE_NOOP("EventLogCore", "conference_ephemeral_message_enabled_event")).arg(lifetime());
			break;
		case Type::ConferenceEphemeralMessageDisabled:
			mImportant = true;
			mEphemeralRelated = true;
			mEventDetails = text(QT_TRANSLATE_NOOP("EventLogCore", "conference_ephemeral_message_disabled_event"));
			break;
		default:
			mHandled = false;
			break;
	}
}
