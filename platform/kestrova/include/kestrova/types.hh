// Forward declarations and the enums shared by the whole SDK surface.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace kestrova {

class Account;
class AccountManagerServices;
class AccountParams;
class Address;
class AudioDevice;
class AuthInfo;
class Call;
class CallLog;
class CallListener;
class CallStats;
class ErrorInfo;
class PayloadType;
class VideoDefinition;
class VideoSourceDescriptor;
class ChatMessage;
class ChatMessageReaction;
class ChatRoom;
class EventLog;
class Conference;
class ConferenceInfo;
class ConferenceScheduler;
class ParticipantInfo;
class Config;
class Core;
class CoreListener;
class Factory;
class Friend;
class FriendDevice;
class FriendList;
class FriendListener;
class FriendPhoneNumber;
class LoggingService;
class LoggingServiceListener;
class MagicSearch;
class NatPolicy;
class DialPlan;
class PresenceModel;
class SearchResult;
class Vcard;
// Calls, conferences, contacts, presence, chat rooms and their messages.
class CallParams;
class ConferenceParams;
class Participant;
class ParticipantDevice;
class PresenceNote;
class RemoteContactDirectory;
class LdapParams;
class ChatParams;
class Content;
class Recorder;
class Player;
class RecorderParams;

enum class GlobalState {
	Off = 0,
	Startup = 1,
	On = 2,
	Shutdown = 3,
	Configuring = 4,
	Ready = 5,
};

// How the core orders video codecs: as configured, or adapted to the hardware.
enum class CodecPriorityPolicy {
	Basic = 0,
	Auto = 1,
};

enum class ConfiguringState {
	Successful = 0,
	Failed = 1,
	Skipped = 2,
};

enum class EcCalibratorStatus {
	InProgress = 0,
	Done = 1,
	Failed = 2,
	DoneNoEcho = 3,
};

enum class AuthMethod {
	HttpDigest = 0,
	Tls = 1,
	Bearer = 2,
	Basic = 3,
};

enum class VersionUpdateCheckResult {
	UpToDate = 0,
	NewVersionAvailable = 1,
	Error = 2,
};

// Bit values: a level set on the logging service lets through that level and every higher one.
enum class LogLevel {
	Debug = 1,
	Trace = 2,
	Message = 4,
	Warning = 8,
	Error = 16,
	Fatal = 32,
};

enum class LogCollectionState {
	Disabled = 0,
	Enabled = 1,
	EnabledWithoutPreviousLogHandler = 2,
};

} // namespace kestrova
