#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>
#include <kestrova/account_manager_services_request.hh>
#include <kestrova/call.hh>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/conference.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/conference_scheduler.hh>
#include <kestrova/enums.hh>
#include <kestrova/event_log.hh>
#include <kestrova/magic_search.hh>
#include <kestrova/participant.hh>
#include <kestrova/participant_device.hh>
#include <kestrova/recorder.hh>
#include <kestrova/types.hh>

// The enums shared by the application's classes and the views. Most mirror an SDK enum number for number, so
// that an SDK state reaches the views by a plain conversion. The views always name a value with its enum
// (KestrovaEnums.CallStatus.Missed): a key like None exists in many of them.
namespace KestrovaEnums {
Q_NAMESPACE
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class MediaEncryption { None = 0, Srtp = 1, Zrtp = 2, Dtls = 3 };
Q_ENUM_NS(MediaEncryption)

// Single bits, combined by the users.
enum class FriendCapability { None = 0, GroupChat = 1, KepaX3Dh = 2, EphemeralMessages = 4 };
Q_ENUM_NS(FriendCapability)

enum class EventLogType {
	None = 0,
	ConferenceCreated = 1,
	ConferenceTerminated = 2,
	ConferenceCallStarted = 3,
	ConferenceCallEnded = 4,
	ConferenceChatMessage = 5,
	ConferenceParticipantAdded = 6,
	ConferenceParticipantRemoved = 7,
	ConferenceParticipantSetAdmin = 8,
	ConferenceParticipantUnsetAdmin = 9,
	ConferenceParticipantDeviceAdded = 10,
	ConferenceParticipantDeviceRemoved = 11,
	ConferenceParticipantDeviceMediaAvailabilityChanged = 23,
	ConferenceSubjectChanged = 12,
	ConferenceAvailableMediaChanged = 18,
	ConferenceSecurityEvent = 13,
	ConferenceEphemeralMessageLifetimeChanged = 14,
	ConferenceEphemeralMessageEnabled = 15,
	ConferenceEphemeralMessageDisabled = 16
};
Q_ENUM_NS(EventLogType)

enum class ChatMessageState {
	StateIdle = 0,
	StateInProgress = 1,
	StateDelivered = 2,
	StateNotDelivered = 3,
	StateFileTransferError = 4,
	StateFileTransferDone = 5,
	StateDeliveredToUser = 6,
	StateDisplayed = 7,
	StateFileTransferInProgress = 8,
	StatePendingDelivery = 9,
	StateFileTransferCancelling = 10
};
Q_ENUM_NS(ChatMessageState)

enum class ChatRoomState {
	None = 0,
	Instantiated = 1,
	CreationPending = 2,
	Created = 3,
	CreationFailed = 4,
	TerminationPending = 5,
	Terminated = 6,
	TerminationFailed = 7,
	Deleted = 8
};
Q_ENUM_NS(ChatRoomState)

enum class CallState {
	Idle = 0,
	IncomingReceived = 1,
	PushIncomingReceived = 2,
	OutgoingInit = 3,
	OutgoingProgress = 4,
	OutgoingRinging = 5,
	OutgoingEarlyMedia = 6,
	Connected = 7,
	StreamsRunning = 8,
	Pausing = 9,
	Paused = 10,
	Resuming = 11,
	Referred = 12,
	Error = 13,
	End = 14,
	PausedByRemote = 15,
	UpdatedByRemote = 16,
	IncomingEarlyMedia = 17,
	Updating = 18,
	Released = 19,
	EarlyUpdatedByRemote = 20,
	EarlyUpdating = 21
};
Q_ENUM_NS(CallState)

enum class CallStatus {
	Declined = 3,
	Missed = 2,
	Success = 0,
	Aborted = 1,
	EarlyAborted = 4,
	AcceptedElsewhere = 5,
	DeclinedElsewhere = 6
};
Q_ENUM_NS(CallStatus)

enum class SecurityLevel {
	None = 1,
	Unsafe = 0,
	EndToEndEncrypted = 2,
	EndToEndEncryptedAndVerified = 3,
	PointToPointEncrypted = 4
};
Q_ENUM_NS(SecurityLevel)

enum class CallDir { Outgoing = 0, Incoming = 1 };
Q_ENUM_NS(CallDir)

enum class Reason {
	None = 0,
	NoResponse = 1,
	Forbidden = 2,
	Declined = 3,
	NotFound = 4,
	NotAnswered = 5,
	Busy = 6,
	UnsupportedContent = 7,
	BadEvent = 8,
	IOError = 9,
	DoNotDisturb = 10,
	Unauthorized = 11,
	NotAcceptable = 12,
	NoMatch = 13,
	MovedPermanently = 14,
	Gone = 15,
	TemporarilyUnavailable = 16,
	AddressIncomplete = 17,
	NotImplemented = 18,
	BadGateway = 19,
	SessionIntervalTooSmall = 20,
	ServerTimeout = 21,
	Unknown = 22,
	Transferred = 23,
	ConditionalRequestFailed = 24,
	SasCheckRequired = 25
};
Q_ENUM_NS(Reason)

// AudioOnly is the application's own: the SDK knows only the two video layouts.
enum class ConferenceLayout { Grid = 0, ActiveSpeaker = 1, AudioOnly = 2 };
Q_ENUM_NS(ConferenceLayout)

enum class ConferenceInfoState { New = 0, Updated = 1, Cancelled = 2 };
Q_ENUM_NS(ConferenceInfoState)

enum class ConferenceSchedulerState { Idle = 0, Error = 1, AllocationPending = 2, Ready = 3, Updating = 4 };
Q_ENUM_NS(ConferenceSchedulerState)

// The presence the user shows on an account; the SDK has no such enum.
enum class Presence { Undefined = 0, Online = 1, Busy = 2, DoNotDisturb = 3, Offline = 4, Away = 5 };
Q_ENUM_NS(Presence)

enum class MagicSearchAggregation { Friend = 1, None = 0 };
Q_ENUM_NS(MagicSearchAggregation)

// Single bits, combined by the users; All has every bit set.
enum class MagicSearchSource {
	None = 0,
	Friends = 1,
	CallLogs = 2,
	LdapServers = 4,
	ChatRooms = 8,
	Request = 16,
	FavoriteFriends = 32,
	ConferencesInfo = 64,
	RemoteCardDAV = 128,
	All = -1
};
Q_ENUM_NS(MagicSearchSource)

enum class ParticipantDeviceState {
	Joining = 0,
	Present = 1,
	Leaving = 2,
	Left = 3,
	ScheduledForJoining = 4,
	ScheduledForLeaving = 5,
	OnHold = 6,
	Alerting = 7,
	MutedByFocus = 8
};
Q_ENUM_NS(ParticipantDeviceState)

enum class ParticipantRole { Speaker = 0, Listener = 1, Unknown = 2 };
Q_ENUM_NS(ParticipantRole)

enum class RegistrationState { None = 0, Progress = 1, Ok = 2, Cleared = 3, Failed = 4, Refreshing = 5 };
Q_ENUM_NS(RegistrationState)

enum class TunnelMode { Disable = 0, Enable = 1, Auto = 2 };
Q_ENUM_NS(TunnelMode)

enum class RecorderState { Closed = 0, Paused = 1, Running = 2 };
Q_ENUM_NS(RecorderState)

enum class TransportType { Dtls = 3, Tcp = 1, Tls = 2, Udp = 0 };
Q_ENUM_NS(TransportType)

// The numbers of kestrova::AccountManagerServicesRequest::Type; the request models convert it themselves.
enum class AccountManagerServicesRequestType {
	SendAccountCreationTokenByPush = 0,
	AccountCreationRequestToken = 1,
	AccountCreationTokenFromAccountCreationRequestToken = 2,
	CreateAccountUsingToken = 3,
	SendPhoneNumberLinkingCodeBySms = 4,
	LinkPhoneNumberUsingCode = 5,
	SendEmailLinkingCodeByEmail = 6,
	LinkEmailUsingCode = 7,
	GetDevicesList = 8,
	DeleteDevice = 9,
	GetCreationTokenAsAdmin = 100,
	GetAccountInfoAsAdmin = 101,
	DeleteAccountAsAdmin = 102
};
Q_ENUM_NS(AccountManagerServicesRequestType)

enum class VideoSourceScreenSharingType {
	VideoSourceScreenSharingTypeArea = 2,
	VideoSourceScreenSharingTypeDisplay = 0,
	VideoSourceScreenSharingTypeWindow = 1
};
Q_ENUM_NS(VideoSourceScreenSharingType)

// The application's own: the state of its sound player.
enum class PlaybackState { PlayingState = 0, PausedState = 1, StoppedState = 2, ErrorState = 3 };
Q_ENUM_NS(PlaybackState)

// The application's own: which feed the update check reads.
enum class VersionCheckType { Release = 0, Nightly = 1, Custom = 2 };
Q_ENUM_NS(VersionCheckType)

// Once, on the UI thread, before any view loads.
void registerMetaTypes();

// Conversions keep the number.
MediaEncryption fromSdk(kestrova::MediaEncryption value);
kestrova::MediaEncryption toSdk(MediaEncryption value);
FriendCapability fromSdk(kestrova::FriendCapability value);
kestrova::FriendCapability toSdk(FriendCapability value);
EventLogType fromSdk(kestrova::EventLog::Type value);
kestrova::EventLog::Type toSdk(EventLogType value);
ChatMessageState fromSdk(kestrova::ChatMessage::State value);
kestrova::ChatMessage::State toSdk(ChatMessageState value);
ChatRoomState fromSdk(kestrova::ChatRoom::State value);
kestrova::ChatRoom::State toSdk(ChatRoomState value);
CallState fromSdk(kestrova::Call::State value);
kestrova::Call::State toSdk(CallState value);
CallStatus fromSdk(kestrova::Call::Status value);
kestrova::Call::Status toSdk(CallStatus value);
SecurityLevel fromSdk(kestrova::SecurityLevel value);
kestrova::SecurityLevel toSdk(SecurityLevel value);
CallDir fromSdk(kestrova::Call::Dir value);
kestrova::Call::Dir toSdk(CallDir value);
Reason fromSdk(kestrova::Reason value);
kestrova::Reason toSdk(Reason value);
ConferenceLayout fromSdk(kestrova::Conference::Layout value);
// The SDK has no audio-only layout: AudioOnly reaches it as Grid.
kestrova::Conference::Layout toSdk(ConferenceLayout value);
ConferenceInfoState fromSdk(kestrova::ConferenceInfo::State value);
kestrova::ConferenceInfo::State toSdk(ConferenceInfoState value);
ConferenceSchedulerState fromSdk(kestrova::ConferenceScheduler::State value);
kestrova::ConferenceScheduler::State toSdk(ConferenceSchedulerState value);
MagicSearchAggregation fromSdk(kestrova::MagicSearch::Aggregation value);
kestrova::MagicSearch::Aggregation toSdk(MagicSearchAggregation value);
MagicSearchSource fromSdk(kestrova::MagicSearch::Source value);
kestrova::MagicSearch::Source toSdk(MagicSearchSource value);
ParticipantDeviceState fromSdk(kestrova::ParticipantDevice::State value);
kestrova::ParticipantDevice::State toSdk(ParticipantDeviceState value);
ParticipantRole fromSdk(kestrova::Participant::Role value);
kestrova::Participant::Role toSdk(ParticipantRole value);
RegistrationState fromSdk(kestrova::RegistrationState value);
kestrova::RegistrationState toSdk(RegistrationState value);
TunnelMode fromSdk(kestrova::TunnelMode value);
kestrova::TunnelMode toSdk(TunnelMode value);
RecorderState fromSdk(kestrova::Recorder::State value);
kestrova::Recorder::State toSdk(RecorderState value);
TransportType fromSdk(kestrova::TransportType value);
kestrova::TransportType toSdk(TransportType value);
VideoSourceScreenSharingType fromSdk(kestrova::VideoSourceScreenSharingType value);
kestrova::VideoSourceScreenSharingType toSdk(VideoSourceScreenSharingType value);

QtMsgType fromSdk(kestrova::LogLevel level);
kestrova::LogLevel toSdk(QtMsgType type);

// Texts for the views; a value without a text gives an empty one.
QString toString(CallDir value);
QString toString(CallStatus value);
QString toString(ChatMessageState value);
QString toString(TransportType value);
QString toString(ConferenceLayout value);
QString toString(MediaEncryption value);
QString toString(Presence value);

// {"id", "display_name"} entries of the settings' choice lists.
QVariantMap toVariantMap(ConferenceLayout value);
QVariantMap toVariantMap(MediaEncryption value);
QVariantList toVariantList(const QList<ConferenceLayout> &values);
QVariantList toVariantList(const QList<MediaEncryption> &values);

Presence presenceFromString(const QString &text);
void transportTypeFromString(const QString &text, TransportType *out);

} // namespace KestrovaEnums
