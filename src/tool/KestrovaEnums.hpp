/*
 * Declares the enums through which SDK values reach the views, together with the functions that
 * convert them and give them texts. A value from the SDK enters through fromSdk and goes back
 * through toSdk, and the argument's type alone selects the overload. Q_NAMESPACE and the Q_ENUM_NS
 * lines put the names in a meta-object, which serves the views and also the Presence text
 * functions. Adding a value to a mirror can also mean adding a case to its toString, because the
 * conversions cast without checking. The toVariantMap and toVariantList functions build on those
 * texts for choice lists.
 */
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

// The enums shared by the application's classes and the views. Most mirror an SDK enum: each value takes its number
// from the SDK's value of the same meaning, so that an SDK state reaches the views by a plain conversion and the
// two cannot drift apart. The views always name a value with its enum (KestrovaEnums.CallStatus.Missed): a key like
// None exists in many of them.
namespace KestrovaEnums {
// Gives the namespace a static meta-object, as Q_OBJECT does for a class. The Q_ENUM_NS lines
// depend on it, and moc has to process this header to generate it.
Q_NAMESPACE
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class MediaEncryption {
	// The cast is needed because a scoped enum does not convert to an integer by itself. The
	// number is read from the SDK header at build time: a renumbering there is followed by the
	// next build, and a value removed there stops this line from compiling. The order of the lines
	// has no meaning.
	None = int(kestrova::MediaEncryption::None),
	Srtp = int(kestrova::MediaEncryption::Srtp),
	Zrtp = int(kestrova::MediaEncryption::Zrtp),
	// toVariantMap(MediaEncryption) uses None and Dtls as the ends of its valid range, so a value
	// added with a number beyond Dtls would get an empty map until that test is changed.
	Dtls = int(kestrova::MediaEncryption::Dtls)
};
// Adds the enum's names and numbers to the namespace's meta-object. It has to follow the
// definition, and without it QMetaEnum::fromType would not compile for this type.
Q_ENUM_NS(MediaEncryption)

// Single bits, combined by the users.
enum class FriendCapability {
	// A combination such as GroupChat with EphemeralMessages has no enumerator, but it still fits,
	// because a scoped enum is stored as an int unless stated otherwise. Test one capability by
	// masking the int value; comparing with == fails as soon as a second bit is set.
	None = int(kestrova::FriendCapability::None),
	GroupChat = int(kestrova::FriendCapability::GroupChat),
	KepaX3Dh = int(kestrova::FriendCapability::KepaX3Dh),
	EphemeralMessages = int(kestrova::FriendCapability::EphemeralMessages)
};
// Registered as a plain enum, not as flags: QMetaEnum can name a single bit, but valueToKey finds
// no name for a combination.
Q_ENUM_NS(FriendCapability)

enum class EventLogType {
	// No toString overload takes this enum, so code that shows an event has to choose its own text
	// for each type.
	None = int(kestrova::EventLog::Type::None),
	ConferenceCreated = int(kestrova::EventLog::Type::ConferenceCreated),
	ConferenceTerminated = int(kestrova::EventLog::Type::ConferenceTerminated),
	ConferenceCallStarted = int(kestrova::EventLog::Type::ConferenceCallStarted),
	ConferenceCallEnded = int(kestrova::EventLog::Type::ConferenceCallEnded),
	ConferenceChatMessage = int(kestrova::EventLog::Type::ConferenceChatMessage),
	ConferenceParticipantAdded = int(kestrova::EventLog::Type::ConferenceParticipantAdded),
	ConferenceParticipantRemoved = int(kestrova::EventLog::Type::ConferenceParticipantRemoved),
	ConferenceParticipantSetAdmin = int(kestrova::EventLog::Type::ConferenceParticipantSetAdmin),
	ConferenceParticipantUnsetAdmin = int(kestrova::EventLog::Type::ConferenceParticipantUnsetAdmin),
	ConferenceParticipantDeviceAdded = int(kestrova::EventLog::Type::ConferenceParticipantDeviceAdded),
	ConferenceParticipantDeviceRemoved = int(kestrova::EventLog::Type::ConferenceParticipantDeviceRemoved),
	ConferenceParticipantDeviceMediaAvailabilityChanged =
	    int(kestrova::EventLog::Type::ConferenceParticipantDeviceMediaAvailabilityChanged),
	ConferenceSubjectChanged = int(kestrova::EventLog::Type::ConferenceSubjectChanged),
	ConferenceAvailableMediaChanged = int(kestrova::EventLog::Type::ConferenceAvailableMediaChanged),
	ConferenceSecurityEvent = int(kestrova::EventLog::Type::ConferenceSecurityEvent),
	ConferenceEphemeralMessageLifetimeChanged =
	    int(kestrova::EventLog::Type::ConferenceEphemeralMessageLifetimeChanged),
	ConferenceEphemeralMessageEnabled = int(kestrova::EventLog::Type::ConferenceEphemeralMessageEnabled),
	ConferenceEphemeralMessageDisabled = int(kestrova::EventLog::Type::ConferenceEphemeralMessageDisabled)
};
Q_ENUM_NS(EventLogType)

enum class ChatMessageState {
	// The State prefix exists only in the mirror: the SDK's Idle is StateIdle here, and the views
	// must write the prefix. toString(ChatMessageState) has a case for each of these values, so a
	// value added here needs one there, or its text is empty.
	StateIdle = int(kestrova::ChatMessage::State::Idle),
	StateInProgress = int(kestrova::ChatMessage::State::InProgress),
	StateDelivered = int(kestrova::ChatMessage::State::Delivered),
	StateNotDelivered = int(kestrova::ChatMessage::State::NotDelivered),
	StateFileTransferError = int(kestrova::ChatMessage::State::FileTransferError),
	StateFileTransferDone = int(kestrova::ChatMessage::State::FileTransferDone),
	StateDeliveredToUser = int(kestrova::ChatMessage::State::DeliveredToUser),
	StateDisplayed = int(kestrova::ChatMessage::State::Displayed),
	StateFileTransferInProgress = int(kestrova::ChatMessage::State::FileTransferInProgress),
	StatePendingDelivery = int(kestrova::ChatMessage::State::PendingDelivery),
	StateFileTransferCancelling = int(kestrova::ChatMessage::State::FileTransferCancelling)
};
Q_ENUM_NS(ChatMessageState)

enum class ChatRoomState {
	// Converted in both directions but without a toString overload, so a room state has no ready
	// text for the views.
	None = int(kestrova::ChatRoom::State::None),
	Instantiated = int(kestrova::ChatRoom::State::Instantiated),
	CreationPending = int(kestrova::ChatRoom::State::CreationPending),
	Created = int(kestrova::ChatRoom::State::Created),
	CreationFailed = int(kestrova::ChatRoom::State::CreationFailed),
	TerminationPending = int(kestrova::ChatRoom::State::TerminationPending),
	Terminated = int(kestrova::ChatRoom::State::Terminated),
	TerminationFailed = int(kestrova::ChatRoom::State::TerminationFailed),
	Deleted = int(kestrova::ChatRoom::State::Deleted)
};
Q_ENUM_NS(ChatRoomState)

enum class CallState {
	// Not to be mixed up with CallStatus below. Both mirror enums nested in kestrova::Call, but
	// scoped enums do not convert into each other, so passing one where the other is expected
	// fails to compile. Only CallStatus has a toString overload.
	Idle = int(kestrova::Call::State::Idle),
	IncomingReceived = int(kestrova::Call::State::IncomingReceived),
	PushIncomingReceived = int(kestrova::Call::State::PushIncomingReceived),
	OutgoingInit = int(kestrova::Call::State::OutgoingInit),
	OutgoingProgress = int(kestrova::Call::State::OutgoingProgress),
	OutgoingRinging = int(kestrova::Call::State::OutgoingRinging),
	OutgoingEarlyMedia = int(kestrova::Call::State::OutgoingEarlyMedia),
	Connected = int(kestrova::Call::State::Connected),
	StreamsRunning = int(kestrova::Call::State::StreamsRunning),
	Pausing = int(kestrova::Call::State::Pausing),
	Paused = int(kestrova::Call::State::Paused),
	Resuming = int(kestrova::Call::State::Resuming),
	Referred = int(kestrova::Call::State::Referred),
	Error = int(kestrova::Call::State::Error),
	End = int(kestrova::Call::State::End),
	PausedByRemote = int(kestrova::Call::State::PausedByRemote),
	UpdatedByRemote = int(kestrova::Call::State::UpdatedByRemote),
	IncomingEarlyMedia = int(kestrova::Call::State::IncomingEarlyMedia),
	Updating = int(kestrova::Call::State::Updating),
	Released = int(kestrova::Call::State::Released),
	EarlyUpdatedByRemote = int(kestrova::Call::State::EarlyUpdatedByRemote),
	EarlyUpdating = int(kestrova::Call::State::EarlyUpdating)
};
Q_ENUM_NS(CallState)

enum class CallStatus {
	// toString(CallStatus) spells these names out in its own literals. Renaming an enumerator here
	// therefore does not change the text, and a value added here gives an empty text until it has
	// a case there.
	Declined = int(kestrova::Call::Status::Declined),
	Missed = int(kestrova::Call::Status::Missed),
	Success = int(kestrova::Call::Status::Success),
	Aborted = int(kestrova::Call::Status::Aborted),
	EarlyAborted = int(kestrova::Call::Status::EarlyAborted),
	AcceptedElsewhere = int(kestrova::Call::Status::AcceptedElsewhere),
	DeclinedElsewhere = int(kestrova::Call::Status::DeclinedElsewhere),
	Forwarded = int(kestrova::Call::Status::Forwarded)
};
Q_ENUM_NS(CallStatus)

enum class SecurityLevel {
	// The order of these lines is no ranking. The numbers come from the SDK, so a comparison with
	// < follows its numbering, and PointToPointEncrypted need not rank highest because it stands
	// last.
	None = int(kestrova::SecurityLevel::None),
	Unsafe = int(kestrova::SecurityLevel::Unsafe),
	EndToEndEncrypted = int(kestrova::SecurityLevel::EndToEndEncrypted),
	EndToEndEncryptedAndVerified = int(kestrova::SecurityLevel::EndToEndEncryptedAndVerified),
	PointToPointEncrypted = int(kestrova::SecurityLevel::PointToPointEncrypted)
};
Q_ENUM_NS(SecurityLevel)

enum class CallDir { Outgoing = int(kestrova::Call::Dir::Outgoing), Incoming = int(kestrova::Call::Dir::Incoming) };
// toString(CallDir) gives a translated text for both directions, while the status of a call gets a
// fixed word.
Q_ENUM_NS(CallDir)

enum class Reason {
	// Has both conversions but no toString overload: whoever shows a reason to the user has to
	// supply the text.
	None = int(kestrova::Reason::None),
	NoResponse = int(kestrova::Reason::NoResponse),
	Forbidden = int(kestrova::Reason::Forbidden),
	Declined = int(kestrova::Reason::Declined),
	NotFound = int(kestrova::Reason::NotFound),
	NotAnswered = int(kestrova::Reason::NotAnswered),
	Busy = int(kestrova::Reason::Busy),
	UnsupportedContent = int(kestrova::Reason::UnsupportedContent),
	BadEvent = int(kestrova::Reason::BadEvent),
	IOError = int(kestrova::Reason::IOError),
	DoNotDisturb = int(kestrova::Reason::DoNotDisturb),
	Unauthorized = int(kestrova::Reason::Unauthorized),
	NotAcceptable = int(kestrova::Reason::NotAcceptable),
	NoMatch = int(kestrova::Reason::NoMatch),
	MovedPermanently = int(kestrova::Reason::MovedPermanently),
	Gone = int(kestrova::Reason::Gone),
	TemporarilyUnavailable = int(kestrova::Reason::TemporarilyUnavailable),
	AddressIncomplete = int(kestrova::Reason::AddressIncomplete),
	NotImplemented = int(kestrova::Reason::NotImplemented),
	BadGateway = int(kestrova::Reason::BadGateway),
	SessionIntervalTooSmall = int(kestrova::Reason::SessionIntervalTooSmall),
	ServerTimeout = int(kestrova::Reason::ServerTimeout),
	Unknown = int(kestrova::Reason::Unknown),
	Transferred = int(kestrova::Reason::Transferred),
	ConditionalRequestFailed = int(kestrova::Reason::ConditionalRequestFailed),
	SasCheckRequired = int(kestrova::Reason::SasCheckRequired)
};
Q_ENUM_NS(Reason)

// AudioOnly is the application's own: the SDK knows only the two video layouts.
enum class ConferenceLayout {
	// Only these two numbers may be passed to the SDK by a plain cast. Code that needs an SDK
	// layout should call toSdk, which also handles AudioOnly.
	Grid = int(kestrova::Conference::Layout::Grid),
	ActiveSpeaker = int(kestrova::Conference::Layout::ActiveSpeaker),
	// This number is set here and must stay different from those of Grid and ActiveSpeaker. If the
	// SDK gave 2 to a layout, fromSdk would turn that layout into AudioOnly without an error.
	AudioOnly = 2
};
Q_ENUM_NS(ConferenceLayout)

enum class ConferenceInfoState {
	New = int(kestrova::ConferenceInfo::State::New),
	Updated = int(kestrova::ConferenceInfo::State::Updated),
	Cancelled = int(kestrova::ConferenceInfo::State::Cancelled)
};
Q_ENUM_NS(ConferenceInfoState)

enum class ConferenceSchedulerState {
	Idle = int(kestrova::ConferenceScheduler::State::Idle),
	Error = int(kestrova::ConferenceScheduler::State::Error),
	AllocationPending = int(kestrova::ConferenceScheduler::State::AllocationPending),
	Ready = int(kestrova::ConferenceScheduler::State::Ready),
	Updating = int(kestrova::ConferenceScheduler::State::Updating)
};
Q_ENUM_NS(ConferenceSchedulerState)

// The presence the user shows on an account; the SDK has no such enum.
enum class Presence { Undefined = 0, Online = 1, Busy = 2, DoNotDisturb = 3, Offline = 4, Away = 5 };
// These names are also the text form of a presence, because toString(Presence) and
// presenceFromString read them from this meta-object. Online, number 1, is written as "Online" and
// read back from it. After a rename, a text made with the old name would be read as Undefined.
Q_ENUM_NS(Presence)

enum class MagicSearchAggregation {
	Friend = int(kestrova::MagicSearch::Aggregation::Friend),
	None = int(kestrova::MagicSearch::Aggregation::None)
};
Q_ENUM_NS(MagicSearchAggregation)

// Single bits, combined by the users; All has every bit set.
enum class MagicSearchSource {
	// A scoped enum has no | operator of its own, so sources are combined through int: Friends
	// with CallLogs is MagicSearchSource(int(Friends) | int(CallLogs)). toSdk passes the result on
	// unchanged.
	None = int(kestrova::MagicSearch::Source::None),
	Friends = int(kestrova::MagicSearch::Source::Friends),
	CallLogs = int(kestrova::MagicSearch::Source::CallLogs),
	LdapServers = int(kestrova::MagicSearch::Source::LdapServers),
	ChatRooms = int(kestrova::MagicSearch::Source::ChatRooms),
	Request = int(kestrova::MagicSearch::Source::Request),
	FavoriteFriends = int(kestrova::MagicSearch::Source::FavoriteFriends),
	ConferencesInfo = int(kestrova::MagicSearch::Source::ConferencesInfo),
	RemoteCardDAV = int(kestrova::MagicSearch::Source::RemoteCardDAV),
	// Taken from the SDK, not computed from the lines above, so a source added to the SDK's own
	// All is included here even before it has an enumerator.
	All = int(kestrova::MagicSearch::Source::All)
};
Q_ENUM_NS(MagicSearchSource)

enum class ParticipantDeviceState {
	// The mirror of a device's state, not of a participant's; a participant's role is the separate
	// enum below. It has no toString overload.
	Joining = int(kestrova::ParticipantDevice::State::Joining),
	Present = int(kestrova::ParticipantDevice::State::Present),
	Leaving = int(kestrova::ParticipantDevice::State::Leaving),
	Left = int(kestrova::ParticipantDevice::State::Left),
	ScheduledForJoining = int(kestrova::ParticipantDevice::State::ScheduledForJoining),
	ScheduledForLeaving = int(kestrova::ParticipantDevice::State::ScheduledForLeaving),
	OnHold = int(kestrova::ParticipantDevice::State::OnHold),
	Alerting = int(kestrova::ParticipantDevice::State::Alerting),
	MutedByFocus = int(kestrova::ParticipantDevice::State::MutedByFocus)
};
Q_ENUM_NS(ParticipantDeviceState)

enum class ParticipantRole {
	Speaker = int(kestrova::Participant::Role::Speaker),
	Listener = int(kestrova::Participant::Role::Listener),
	Unknown = int(kestrova::Participant::Role::Unknown)
};
Q_ENUM_NS(ParticipantRole)

enum class RegistrationState {
	// Unlike Presence, which the user chooses, this mirrors a state reported by the SDK. It has no
	// toString overload.
	None = int(kestrova::RegistrationState::None),
	Progress = int(kestrova::RegistrationState::Progress),
	Ok = int(kestrova::RegistrationState::Ok),
	Cleared = int(kestrova::RegistrationState::Cleared),
	Failed = int(kestrova::RegistrationState::Failed),
	Refreshing = int(kestrova::RegistrationState::Refreshing)
};
Q_ENUM_NS(RegistrationState)

enum class TunnelMode {
	Disable = int(kestrova::TunnelMode::Disable),
	Enable = int(kestrova::TunnelMode::Enable),
	Auto = int(kestrova::TunnelMode::Auto)
};
Q_ENUM_NS(TunnelMode)

enum class RecorderState {
	Closed = int(kestrova::Recorder::State::Closed),
	Paused = int(kestrova::Recorder::State::Paused),
	Running = int(kestrova::Recorder::State::Running)
};
Q_ENUM_NS(RecorderState)

enum class TransportType {
	// A transport added here has to be added in two more places: toString(TransportType), which
	// would give an empty text, and transportTypeFromString, which would read its name as Udp.
	Dtls = int(kestrova::TransportType::Dtls),
	Tcp = int(kestrova::TransportType::Tcp),
	Tls = int(kestrova::TransportType::Tls),
	Udp = int(kestrova::TransportType::Udp)
};
Q_ENUM_NS(TransportType)

// kestrova::AccountManagerServicesRequest::Type; the request models convert it themselves.
enum class AccountManagerServicesRequestType {
	// No fromSdk or toSdk overload takes this enum. Because the numbers are equal, a static_cast
	// in either direction keeps the meaning.
	SendAccountCreationTokenByPush = int(kestrova::AccountManagerServicesRequest::Type::SendAccountCreationTokenByPush),
	AccountCreationRequestToken = int(kestrova::AccountManagerServicesRequest::Type::AccountCreationRequestToken),
	AccountCreationTokenFromAccountCreationRequestToken =
	    int(kestrova::AccountManagerServicesRequest::Type::AccountCreationTokenFromAccountCreationRequestToken),
	CreateAccountUsingToken = int(kestrova::AccountManagerServicesRequest::Type::CreateAccountUsingToken),
	SendPhoneNumberLinkingCodeBySms =
	    int(kestrova::AccountManagerServicesRequest::Type::SendPhoneNumberLinkingCodeBySms),
	LinkPhoneNumberUsingCode = int(kestrova::AccountManagerServicesRequest::Type::LinkPhoneNumberUsingCode),
	SendEmailLinkingCodeByEmail = int(kestrova::AccountManagerServicesRequest::Type::SendEmailLinkingCodeByEmail),
	LinkEmailUsingCode = int(kestrova::AccountManagerServicesRequest::Type::LinkEmailUsingCode),
	GetDevicesList = int(kestrova::AccountManagerServicesRequest::Type::GetDevicesList),
	DeleteDevice = int(kestrova::AccountManagerServicesRequest::Type::DeleteDevice),
	GetCreationTokenAsAdmin = int(kestrova::AccountManagerServicesRequest::Type::GetCreationTokenAsAdmin),
	GetAccountInfoAsAdmin = int(kestrova::AccountManagerServicesRequest::Type::GetAccountInfoAsAdmin),
	DeleteAccountAsAdmin = int(kestrova::AccountManagerServicesRequest::Type::DeleteAccountAsAdmin)
};
Q_ENUM_NS(AccountManagerServicesRequestType)

enum class VideoSourceScreenSharingType {
	// The enumerators repeat the enum's name, so a view writes
	// KestrovaEnums.VideoSourceScreenSharingType.VideoSourceScreenSharingTypeWindow for what the
	// SDK calls Window. VideoSourceDescriptorModel::getScreenSharingType returns this type.
	VideoSourceScreenSharingTypeArea = int(kestrova::VideoSourceScreenSharingType::Area),
	VideoSourceScreenSharingTypeDisplay = int(kestrova::VideoSourceScreenSharingType::Display),
	VideoSourceScreenSharingTypeWindow = int(kestrova::VideoSourceScreenSharingType::Window)
};
Q_ENUM_NS(VideoSourceScreenSharingType)

// The application's own: the state of its sound player.
enum class PlaybackState { PlayingState = 0, PausedState = 1, StoppedState = 2, ErrorState = 3 };
// With no SDK enum behind it, this one has no conversion. The numbers are written out, so
// inserting a name does not shift the others where a value travels as an int.
Q_ENUM_NS(PlaybackState)

// The application's own: which feed the update check reads.
enum class VersionCheckType { Release = 0, Nightly = 1, Custom = 2 };
Q_ENUM_NS(VersionCheckType)

// Once, on the UI thread, before any view loads.
void registerMetaTypes();

// Conversions keep the number.
MediaEncryption fromSdk(kestrova::MediaEncryption value);
// The casts do not check the range. An SDK number without an enumerator here passes through as it
// is and shows up later, for example as an empty text from toString or as a case that a switch
// does not handle.
kestrova::MediaEncryption toSdk(MediaEncryption value);
FriendCapability fromSdk(kestrova::FriendCapability value);
// Combined bits go through in both directions, since the cast does not look for a matching
// enumerator.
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
// AudioOnly cannot result from Grid or ActiveSpeaker, the two layouts mirrored here. Code that
// wants AudioOnly has to set it itself, and has to remember it, because the SDK is told Grid.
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

// The two log level functions match by meaning and not by number, unlike the casts above. Qt
// numbers its types Debug 0, Warning 1, Critical 2, Fatal 3 and Info 4, so the numbers do not
// follow severity and a cast could not keep it.
QtMsgType fromSdk(kestrova::LogLevel level);
kestrova::LogLevel toSdk(QtMsgType type);

// Texts for the views; a value without a text gives an empty one.
QString toString(CallDir value);
// A fixed English word, the same in every language; the direction above and the message state
// below are translated.
QString toString(CallStatus value);
// Translated at the moment of the call. A text that the caller keeps stays in the old language
// after the translator changes, so it has to be asked for again.
QString toString(ChatMessageState value);
QString toString(TransportType value);
// Never falls back to an empty text: whatever is neither Grid nor ActiveSpeaker gets the
// audio-only one.
QString toString(ConferenceLayout value);
QString toString(MediaEncryption value);
// Gives the enumerator's name, not a translated text, so that presenceFromString can read it back.
QString toString(Presence value);

// {"id", "display_name"} entries of the settings' choice lists.
QVariantMap toVariantMap(ConferenceLayout value);
// Empty for a number outside None to Dtls, so a reader must allow for both keys being absent.
QVariantMap toVariantMap(MediaEncryption value);
QVariantList toVariantList(const QList<ConferenceLayout> &values);
// Returns one entry for each value, in the given order, with an empty map where the value is out
// of range.
QVariantList toVariantList(const QList<MediaEncryption> &values);

// Case-sensitive. A text that matches no name gives Undefined, and so does the text "Undefined",
// so the result alone does not tell a wrong text from that one.
Presence presenceFromString(const QString &text);
// Ignores letter case and accepts a null out. An unknown text is reported as Udp, so the caller
// cannot tell it from a real "UDP" and has to check the text first if that matters.
void transportTypeFromString(const QString &text, TransportType *out);

} // namespace KestrovaEnums
