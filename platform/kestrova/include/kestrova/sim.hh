// Scripting of the simulated service, for tests and the demo service. The application never includes this.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrova/account_manager_services_request.hh"
#include "kestrova/call.hh"
#include "kestrova/call_params.hh"
#include "kestrova/call_stats.hh"
#include "kestrova/chat_message.hh"
#include "kestrova/chat_room.hh"
#include "kestrova/conference_scheduler.hh"
#include "kestrova/core.hh"
#include "kestrova/enums.hh"
#include "kestrova/event_log.hh"
#include "kestrova/friend.hh"
#include "kestrova/participant_device.hh"
#include "kestrova/presence.hh"

namespace kestrova::sim {

// The time the SDK layer sees. Real (steady) time by default; tests switch it to manual and advance it.
class Clock {
public:
	static int64_t nowMs();
	static void setManual(bool manual);
	static bool isManual();
	static void advance(std::chrono::milliseconds delta);
};

// Wrong-thread calls abort when fatal, else they are reported on standard error.
// Default: fatal in debug builds; KESTROVA_THREAD_CHECK=abort|warn overrides.
void setThreadChecksFatal(bool fatal);
bool threadChecksFatal();

// Queues fn for delivery from the next Core::iterate, after what is already queued.
void post(const std::shared_ptr<Core> &core, std::function<void()> fn);
// Queues one core callback for every listener registered when it is delivered.
void queueCoreCallback(const std::shared_ptr<Core> &core,
                       std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback);
// Runs fn from iterate once the clock has advanced by delay.
void schedule(const std::shared_ptr<Core> &core, std::chrono::milliseconds delay, std::function<void()> fn);
// Number of callbacks waiting for iterate.
size_t pendingCallbacks(const std::shared_ptr<Core> &core);
size_t listenerCount(const std::shared_ptr<Core> &core);
// Number of Core::iterate calls so far.
uint64_t iterateCount(const std::shared_ptr<Core> &core);
// Number of Core::reloadSfPlugins calls so far.
uint64_t pluginReloadCount(const std::shared_ptr<Core> &core);

// The encrypted file store: with a key (32 bytes), received files are kept encrypted and Factory reports the
// store encrypted; an empty key turns it off. storeFile keeps a file as the store keeps a received one.
void setFileStoreKey(const std::string &key);
bool storeFile(const std::string &plainPath, const std::string &storedPath);
// While on, Content::exportPlainFile answers the stored file's own path instead of writing a plain copy, as a
// store that keeps its files plain may.
void setExportAnswersStoredFile(bool on);

// The world's dial plans (Factory::getDialPlans) become this table, in this order; an empty one brings the
// built-in table back.
void setDialPlans(std::list<std::shared_ptr<DialPlan>> plans);

// The network: remote configurations and release feeds, shared by every core of the process.
void setProvisioning(const std::string &uri, const std::string &content);
void failProvisioning(const std::string &uri, const std::string &error);
void setReleaseFeed(const std::string &root, const std::string &latestVersion, const std::string &downloadUrl);
void failReleaseFeed(const std::string &root);
void resetService();
// A registrar of the domain accepts this user with this password; refreshRegisters asks it.
void setRegistrarAccount(const std::string &domain, const std::string &username, const std::string &password);
void removeRegistrarAccount(const std::string &domain, const std::string &username);
// Accounts register with the simulated service on the demo domain and on the domains scripted above, and over the
// network everywhere else. While every is set, the service answers for every domain (one nobody scripted has no
// registrar: Failed, "Service Unavailable"), so no account of the process reaches the network. Shared by the
// process's cores and kept across resetService.
void serveEveryDomain(bool every);
// The domain's registrar answers nothing (or answers again): a registration there fails once the device gives up,
// after RegistrarTimeoutMs at the demo pace, with reason NotAnswered.
void setRegistrarSilent(const std::string &domain, bool silent);
constexpr int RegistrarTimeoutMs = 32000;
// The core waits for a sign-in before it is configured (Configuring), or is done with it (On again).
void setConfiguring(const std::shared_ptr<Core> &core, bool configuring);
// The service challenges the core: onAuthenticationRequested from the next iterate, with these credentials' owner.
void requestAuthentication(const std::shared_ptr<Core> &core,
                           const std::string &username,
                           const std::string &domain,
                           AuthMethod method,
                           const std::string &authorizationServer = "");
// The requests that still wait: neither answered by Core::addAuthInfo nor ended by Core::abortAuthentication.
std::vector<std::shared_ptr<const AuthInfo>> pendingAuthentications(const std::shared_ptr<Core> &core);

// Devices: the list replaces the machine's; the core hears of it (onAudioDevicesListUpdated) from iterate.
struct AudioDeviceSpec {
	std::string id, driver, name;
	int capabilities;
};
void setAudioDevices(const std::shared_ptr<Core> &core, const std::vector<AudioDeviceSpec> &devices);
void setVideoDevices(const std::vector<std::string> &devices);
// The video codecs the media engine offers, shared by every core of the process: a core takes the list up when
// it first lists its codecs and at each Core::reloadSfPlugins (a codec it had keeps its object and its enabled
// state). An empty list brings the built-in one back (VP8, AV1). The H.264 plug-in library, loaded into the process
// and still on disk, adds H264. Each codec a core offers keeps its switch in the core's configuration.
struct CodecSpec {
	std::string mimeType;
	int clockRate = 90000;
	std::string recvFmtp, encoderDescription;
	bool enabled = true;
};
void setVideoCodecs(const std::vector<CodecSpec> &codecs);
void setEchoDelay(int delayMs);
void refuseLogUploads(bool refuse);
// Uploads from now on start (InProgress) and never end: the server keeps the connection without an answer.
void leaveLogUploadsUnanswered(bool silent);
// Levels of a running call, in decibels, fixed from now on (unscripted, the record level follows the simulated
// microphone's speech while the media flow, and the echo plays it back).
void setCallVolumes(const std::shared_ptr<Call> &call, float recordDb, float playDb);
// The remote party answers a call (Connected, then StreamsRunning; only StreamsRunning for a connected call).
void answerCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call);
// A connected call has been connected `by` longer than it has: its duration is that much more, as a call under
// way for a while.
void backdateConnection(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call,
                        std::chrono::milliseconds by);

// Remote parties and the things they make.
// A call from `from` rings: onCallCreated, then onCallStateChanged IncomingReceived. With a forwarding address
// (Core::setCallForwardAddress) it never rings here: null, and the history gets a forwarded log.
std::shared_ptr<Call> receiveCall(const std::shared_ptr<Core> &core,
                                  const std::string &from,
                                  const std::string &conferenceSubject = "");
// The calls sent on by forwarding, oldest first, each as "<from> -> <to>: <what that party did>" ("ringing",
// "answered", "busy", "declined", "not found"), the outcome following the party's own pace.
std::vector<std::string> forwardedCalls(const std::shared_ptr<Core> &core);
// A call to `to` leaves from this side, as the core's own invite does: onCallCreated, then OutgoingInit.
std::shared_ptr<Call> startOutgoingCall(const std::shared_ptr<Core> &core, const std::string &to);
// The call ends (End, then Released) and leaves the core; its log gets the status.
void endCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Call::Status status);
std::shared_ptr<CallLog> createCallLog(const std::string &remote, Call::Dir dir, Call::Status status);
// A call of the past, as the history keeps it.
struct CallLogSpec {
	std::string remote;
	Call::Dir dir = Call::Dir::Outgoing;
	Call::Status status = Call::Status::Success;
	time_t startDate = 0;
	int duration = 0;
	std::string local;    // the identity it was made with; the default account's when empty
	std::string callId;   // a new one when empty
	std::string conferenceUri, conferenceSubject; // a meeting's, for a conference call
};
// The log joins the history and the database as an ended call's does, and the core's listeners hear of it
// (onCallLogUpdated) from the next iterate. A call id the history holds updates that log in place.
std::shared_ptr<CallLog> addCallLog(const std::shared_ptr<Core> &core, const CallLogSpec &spec);
std::shared_ptr<ChatRoom> createChatRoom(const std::shared_ptr<Core> &core, const std::string &peer);
std::shared_ptr<ChatMessage>
createChatMessage(const std::shared_ptr<ChatRoom> &room, const std::string &text, bool outgoing);
// The user silenced the room (ChatRoom::getMuted), or no longer.
void setChatRoomMuted(const std::shared_ptr<ChatRoom> &room, bool muted);
// The sound files the core played locally (Core::playLocal), in order.
std::vector<std::string> playedFiles(const std::shared_ptr<Core> &core);
// The ring of incoming calls: the core's ring file on its ringer device. onMachine: played on the machine's sound
// devices (else only noted, as the simulated service's devices play nothing). What rings now, and every ring
// started, oldest first.
struct Ring {
	std::string file, device;
	bool onMachine = false;
};
std::optional<Ring> ringing(const std::shared_ptr<Core> &core);
std::vector<Ring> rings(const std::shared_ptr<Core> &core);
// The core's local players (Core::createLocalPlayer) fail every start, or every pause, from now on (-1), or no
// longer.
void failPlayerStart(const std::shared_ptr<Core> &core, bool fails);
void failPlayerPause(const std::shared_ptr<Core> &core, bool fails);
// The core's local players that still exist; with openOnly, those with a file open.
size_t playerCount(const std::shared_ptr<Core> &core, bool openOnly = false);
std::shared_ptr<Friend> createFriend(const std::string &name, const std::string &address);
// The core's database ("kestrova.db") refuses its writes from now on, as a file made read-only or a disk filled
// while the core runs does, until DatabaseFault::None. (A restart is a new core made on the same configuration
// file and data folder.)
enum class DatabaseFault { None, ReadOnly, FailingWrites };
void setDatabaseFault(const std::shared_ptr<Core> &core, DatabaseFault fault);
// The core lets its database go as a killed process leaves it: what was committed is in the write-ahead log, not
// played into the file; nothing more is written. A core started on the folder next finds what a restart after a
// kill finds.
void killDatabase(const std::shared_ptr<Core> &core);

// Chat (sim/chat.cc). The callbacks come from the next iterate.
// A file a party sends: it stays on the service until downloaded (Content::isFileTransfer).
struct ReceivedFile {
	std::string name;
	std::string data;
	std::string type = "application";
	std::string subtype = "octet-stream";
};
// A party writes in the room (its peer when from is empty): the text (none when empty), then the files. The
// message joins the history and the database as a sent one does (and is shown even when the database cannot keep
// it), counts as unread, follows the room's ephemeral lifetime, and the core's listeners hear onMessageReceived
// (the room's also onChatMessagesReceived, a batch of one). The demo service's echo answers each message sent to it
// so, with its contents, once it has read it: it writes for a second (onIsComposingReceived), then sends.
std::shared_ptr<ChatMessage> receiveChatMessage(const std::shared_ptr<ChatRoom> &room,
                                                const std::string &text,
                                                const std::vector<ReceivedFile> &files = {},
                                                const std::string &from = "");
// A party opens a one-to-one conversation with the account (the default one when null) and writes the text in it:
// a stored room of the basic back end that the program did not ask for, with the party as peer and participant. The
// core's listeners hear, from the next iterate, onChatRoomStateChanged (CreationPending, then Created), then
// onMessageReceived. Null without an account.
std::shared_ptr<ChatRoom> openChatRoom(const std::shared_ptr<Core> &core,
                                       const std::string &from,
                                       const std::string &text,
                                       const std::shared_ptr<Account> &account = nullptr);
// The texts the core's accounts filtered their conversations with (Account::filterChatRooms), oldest first.
std::vector<std::string> chatRoomFilters(const std::shared_ptr<Core> &core);
// A file a party sends, as a content on the service (Content::isFileTransfer).
std::shared_ptr<Content> fileOnService(const ReceivedFile &file);
// A message received in the room, with these contents in this order, written by `from` (the room's peer when
// empty): in the history and unread, as receiveChatMessage makes it, but nobody hears of it before
// deliverChatMessages.
std::shared_ptr<ChatMessage> createReceivedMessage(const std::shared_ptr<ChatRoom> &room,
                                                   const std::list<std::shared_ptr<Content>> &contents,
                                                   const std::string &from = "");
// The core's listeners hear of messages of the room from the next iterate: onMessageReceived for one,
// onMessagesReceived for several, in this order; the room's listeners onChatMessagesReceived with them all.
void deliverChatMessages(const std::shared_ptr<ChatRoom> &room,
                         const std::list<std::shared_ptr<ChatMessage>> &messages);
// The content's file is no longer on the service: it cannot be downloaded any more.
void removeFromService(const std::shared_ptr<Content> &content);
// The service breaks every transfer of the content's file after its first step (or lets them run again).
void breakTransfers(const std::shared_ptr<Content> &content, bool broken);
// A participant of the room reports its delivery state of an outgoing message (onParticipantImdnStateChanged);
// the message stands where its least advanced participant does, and a Displayed one starts its ephemeral countdown.
// In a room without participants the state is the message's. The participant's state is dated `at` (seconds since
// the epoch; 0: now), so that a history can hold states of other days; a new date alone is reported too.
void setParticipantImdnState(const std::shared_ptr<ChatMessage> &message,
                             const std::string &address,
                             ChatMessage::State state,
                             time_t at = 0);
// The service reports the message in that state (onMsgStateChanged).
void setChatMessageState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State state);
// The service refuses an outgoing message on its way (InProgress: sent in this step of the SDK thread, before the
// next iterate takes it) with that SIP answer, as a server's refusal of a network account's message: it ends
// NotDelivered, its participants too, saying why (getErrorInfo: protocol "SIP", the reason, code and phrase); the
// listeners hear of it from the next iterate. False, and nothing changed, for a message not on its way.
bool refuseChatMessage(const std::shared_ptr<ChatMessage> &message, Reason reason, int code, const std::string &phrase);
// Where a message of the room comes from, as the service delivered it (before deliverChatMessages, or before it is
// sent): the answer to the message of that id (none when empty; an id of no message: the answered one is gone), and
// forwarded or not.
void setMessageOrigin(const std::shared_ptr<ChatMessage> &message, const std::string &repliedId, bool forward);
// A party reacts to a message, or withdraws its reaction with an empty body.
void receiveReaction(const std::shared_ptr<ChatMessage> &message, const std::string &from, const std::string &body);

// A conversation of the past, written straight into the room's history after what it holds and, for a stored room,
// into the database in one transaction: nobody hears of it. Message i (0 the oldest) reads text(i) ("message i"
// without it), is sent from here when i is even and written by the peer otherwise, a minute after the one before it
// from `start`. Every fileEvery-th message (i = n-1, 2n-1, ...) also carries a file left on the service, every
// noticeEvery-th is followed by a change of subject ("subject i"), and every callEvery-th by a call with the peer
// (which the history of a one-to-one room shows). The peer's newest `unread` messages are unread, the others read.
// The messages, oldest first.
struct PastConversation {
	int messages = 0;
	time_t start = 1700000000;
	std::function<std::string(int)> text;
	int fileEvery = 0;
	int noticeEvery = 0;
	int callEvery = 0;
	int unread = 0;
};
std::vector<std::shared_ptr<ChatMessage>> writePastConversation(const std::shared_ptr<ChatRoom> &room,
                                                                const PastConversation &conversation);

// Rooms of any shape (sim/chat_room.cc), not stored: capability bits as given (-1: from the other fields), the
// peer and local addresses (none when empty), the participants in order, the subject, this side's admin flag
// (none: no local participant), encryption, the state, an identifier or none. The caller holds the room: the core
// lets it go with the last holder.
struct ChatRoomShape {
	int capabilities = -1;
	std::string peer;
	std::string local;
	std::vector<std::string> participants;
	std::string subject;
	bool group = false;
	bool encrypted = false;
	bool withMe = true;
	bool meAdmin = false;
	ChatRoom::State state = ChatRoom::State::Created;
	// A room the service gave no identifier (getIdentifier empty).
	bool withoutIdentifier = false;
};
std::shared_ptr<ChatRoom> createChatRoom(const std::shared_ptr<Core> &core, const ChatRoomShape &shape);
// The service's side of a room; each joins the history as a notice (kept in a stored room) and the room's
// listeners hear of it from the next iterate.
// A participant joins (onParticipantAdded) or leaves (onParticipantRemoved) the group.
void joinChatRoom(const std::shared_ptr<ChatRoom> &room, const std::string &address);
void leaveChatRoom(const std::shared_ptr<ChatRoom> &room, const std::string &address);
// A participant is made administrator, or no longer (onParticipantAdminStatusChanged); the local one too.
void setChatRoomAdmin(const std::shared_ptr<ChatRoom> &room, const std::string &address, bool admin);
// Someone changed the subject (onSubjectChanged).
void changeChatRoomSubject(const std::shared_ptr<ChatRoom> &room, const std::string &subject);
// How the service answers the chat rooms the core creates from now on (Core::createChatRoom), until set again:
// Created (the default) and Failed after CreationPending, each from its own iterate; Pending stays there until
// setChatRoomState moves it on; Refused makes no room (createChatRoom gives null, with a warning).
enum class ChatRoomCreation { Created, Failed, Pending, Refused };
void setChatRoomCreation(const std::shared_ptr<Core> &core, ChatRoomCreation creation);
// The room's state changes (the room's listeners hear onStateChanged, the core's onChatRoomStateChanged); no
// notice.
void setChatRoomState(const std::shared_ptr<ChatRoom> &room, ChatRoom::State state);
// A party starts or stops writing (onIsComposingReceived); no notice.
void receiveComposing(const std::shared_ptr<ChatRoom> &room, const std::string &from, bool composing);
// A security event of the room (onSecurityEvent), naming a faulty device when given.
void receiveSecurityEvent(const std::shared_ptr<ChatRoom> &room,
                          EventLog::SecurityEventType type,
                          const std::string &faultyDevice = "");
// A notice of any kind joins the history as the service wrote it (kept in a stored room); nobody hears of it.
// Addresses are parsed (none when empty); a creation time of 0 is now.
struct NoticeSpec {
	EventLog::Type type = EventLog::Type::None;
	std::string participant;
	std::string faultyDevice;
	std::string subject;
	EventLog::SecurityEventType security = EventLog::SecurityEventType::None;
	long ephemeralLifetime = 0;
	time_t creationTime = 0;
};
std::shared_ptr<EventLog> addNotice(const std::shared_ptr<ChatRoom> &room, const NoticeSpec &spec);
// The service refuses to add that address (URI only) to the room.
void refuseChatRoomParticipant(const std::shared_ptr<ChatRoom> &room, const std::string &address);
// How many listeners the room has.
size_t chatRoomListenerCount(const std::shared_ptr<ChatRoom> &room);
// How many times the room was asked to mark itself read (ChatRoom::markAsRead), whatever it held unread.
size_t chatRoomReadMarks(const std::shared_ptr<ChatRoom> &room);

// Calls, conferences, meetings, contacts and directories (sim/parties.cc).
// How the party at an address (user and domain) answers the calls placed to it; shared by every core.
enum class CallAnswer {
	Ring,    // rings until the call ends (the default)
	Answer,  // answers: the call reaches StreamsRunning
	Decline, // declines: the call fails (Error) with reason Declined, status Declined
	Busy,    // is busy: the call fails (Error) with reason Busy, status Declined
	Refuse,  // the service refuses the invitation: inviteAddressWithParams gives null
};
// A transfer to the party connects when it answers (or, for an attended transfer, rings: it is in a call
// already), fails when it declines or is busy, and rings on otherwise. Refused targets are refused at once. A
// transfer of a call to its own remote party fails (Error, after OutgoingProgress): that party is busy in it.
void setCallAnswer(const std::string &address, CallAnswer answer);

// The demo service's parties, on the service's own domain, unless a test scripts them otherwise (sim/calls.cc).
// Those that answer do so after a ring of a second; the calls they place ring until answered or declined, or
// for IncomingRingMs, when the caller gives up (the call is missed).
//   "echo"       answers and plays back: its level is the caller's, tones come back;
//   "busy"       is busy;
//   "noanswer"   rings until the caller hangs up;
//   "callback"   declines after two seconds of ringing and calls back three seconds later (as the echo does);
//   "callme"     declines at once and calls back a second later (as the echo does);
//   "videocall"  the same, with video;
//   "earlymedia" the same, and its call plays early media before it is answered;
//   "hold"       answers, then puts the call on hold for five seconds every ten (PausedByRemote);
//   "hangup"     answers and hangs up five seconds later;
//   "video"      answers with video, and switches it off and on every five seconds;
//   "recorder"   answers, starts recording the call three seconds later and stops ten seconds after;
//   "mismatch"   answers with ZRTP, and its security code matches none the user is shown.
extern const char *const DemoEcho;
extern const char *const DemoBusy;
extern const char *const DemoNoAnswer;
extern const char *const DemoCallBack;
extern const char *const DemoCallMe;
extern const char *const DemoVideoCall;
extern const char *const DemoEarlyMedia;
extern const char *const DemoHold;
extern const char *const DemoHangUp;
extern const char *const DemoVideo;
extern const char *const DemoRecorder;
extern const char *const DemoMismatch;
// How long the demo parties' calls ring before their caller gives up.
constexpr int IncomingRingMs = 30000;
// The demo service's pace, in percent of its own (100, the default, which the program keeps), for what its parties
// do with calls (their rings before they answer, decline or call back, a transfer's ring, echo's tones played back,
// the steps of a demo conference) and with messages (echo's reading, writing and reacting): each of those delays
// lasts that share of its time, a millisecond at least. What a party does once a call is answered, and
// IncomingRingMs, keep their time. Tests that wait on the demo parties shorten it; those that check the parties'
// own times set 100.
enum class DemoActivity { Calls, Messages };
void setDemoTimeScale(int percent); // for both
void setDemoTimeScale(DemoActivity activity, int percent);
int demoTimeScale(DemoActivity activity);
// Held, the demo conferences take no step: who speaks, shows a camera or shares the screen stays as it is until
// released (a test that looks at one of their moments). Released, the next step comes one step's time later.
void holdDemoConferences(bool held);

// What the remote party and the network do to a call (sim/calls.cc). The callbacks come from the next iterate.
// The call fails: Error with this reason, then Released (an outgoing call's log says Declined for Declined and
// Busy, Aborted otherwise; an incoming call's says Missed).
void failCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Reason reason);
// The remote party puts the call on hold (PausedByRemote) or takes it back (StreamsRunning).
void pauseByRemote(const std::shared_ptr<Call> &call, bool paused);
// The call's own parameters, as if it had been placed or offered with them.
void setCallParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params);
// The parameters the remote party offers or answers with (null: none yet).
void setRemoteParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params);
// The remote party of a call whose media flow changes it with a new offer of these parameters (its camera turned
// on or off, say): UpdatedByRemote, then StreamsRunning. A video it adds to a call that has none is taken as the
// core's video policy says ("video"/"automatically_accept", received only or both ways as
// "automatically_accept_direction" says): the call's own parameters have video from then on.
void updateByRemote(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params);
// The remote party starts or stops recording: onRemoteRecording, and its parameters say it; for a meeting's call,
// the meeting is being recorded (Conference::isRecording).
void setRemoteRecording(const std::shared_ptr<Call> &call, bool recording);
// 0 to 5, while the media flow; fixed from now on (unscripted, it drifts every second).
void setCallQuality(const std::shared_ptr<Call> &call, float quality);
// The statistics of the stream of values.type from now on, reported at once and then every second (unscripted,
// the call's values drift every second).
void setCallStats(const std::shared_ptr<Call> &call, const CallStats::Values &values);
// The remote party sends a key-pad tone: onDtmfReceived of the call and of the core.
void receiveDtmf(const std::shared_ptr<Call> &call, char dtmf);
// The tones sent on the call, in order.
std::string sentDtmfs(const std::shared_ptr<Call> &call);
// Where Call::transferTo last sent the call's remote party (as a URI); empty when it never did.
std::string transferTarget(const std::shared_ptr<Call> &call);
// The remote party's short authentication string (one of getRemoteAuthenticationTokens) of a ZRTP call.
std::string remoteAuthenticationToken(const std::shared_ptr<Call> &call);
// The codes of a ZRTP call from now on: this side's, the one the remote party reads out and those offered (the
// remote one among them); on an established ZRTP call the encryption is reported again (onEncryptionChanged, from
// the next iterate). For codes a test must find again, unlike any text the program logs.
void setAuthenticationTokens(const std::shared_ptr<Call> &call, const std::string &local, const std::string &remote,
                             const std::list<std::string> &offered);
// The ZRTP cache of this party does not match (its code is then unverified) or matches again; on an established
// ZRTP call the encryption is reported again (onEncryptionChanged, from the next iterate).
void setZrtpCacheMismatch(const std::shared_ptr<Call> &call, bool mismatch);
// The codec the call's audio uses from now on (the layer's own is opus at 48 kHz).
void setAudioCodec(const std::shared_ptr<Call> &call, const std::string &mimeType, int clockRate);
// Listeners registered on the call.
size_t callListenerCount(const std::shared_ptr<Call> &call);
// The filter and source bits of the core's latest contact search.
std::pair<std::string, int> lastContactSearch(const std::shared_ptr<Core> &core);
// The key-pad tones the core played locally with their durations (ms), in order.
std::vector<std::pair<char, int>> playedTones(const std::shared_ptr<Core> &core);
// The account's registration as the registrar reports it: account listeners at once, the core's from iterate.
// It answers a registration still pending (of an account just added).
void setRegistrationState(const std::shared_ptr<Account> &account, RegistrationState state);
// A meeting the core knows, at that address.
std::shared_ptr<ConferenceInfo>
addConferenceInfo(const std::shared_ptr<Core> &core, const std::string &uri, const std::string &subject);
// The call becomes one of the conference's: the conference lists its remote party.
void joinConference(const std::shared_ptr<Call> &call, const std::shared_ptr<Conference> &conference);
// The conference's conversation; the room then names its meeting (ChatRoom::getConferenceInfo): the one the core
// knows at the conference's address, or one made of that address and the conference's subject.
void setConferenceChatRoom(const std::shared_ptr<Conference> &conference, const std::shared_ptr<ChatRoom> &room);
// The codec the call's audio uses from now on (the layer's own is opus at 48 kHz).
void setAudioCodec(const std::shared_ptr<Call> &call, const std::string &mimeType, int clockRate);
// Listeners registered on the call.
size_t callListenerCount(const std::shared_ptr<Call> &call);
// The filter and source bits of the core's latest contact search.
std::pair<std::string, int> lastContactSearch(const std::shared_ptr<Core> &core);
// The key-pad tones the core played locally, in order.
std::string playedDtmfs(const std::shared_ptr<Core> &core);
// A remote directory with its entries (name, address); the contact search finds them.
std::shared_ptr<RemoteContactDirectory>
addRemoteContactDirectory(const std::shared_ptr<Core> &core,
                          bool ldap,
                          const std::vector<std::pair<std::string, std::string>> &entries);
// Number of contact searches that reached the remote directories.
size_t directorySearchCount(const std::shared_ptr<Core> &core);
// Requests sent to LDAP servers, and those whose thread still runs (it ends within its server's time-out).
size_t ldapRequestCount(const std::shared_ptr<Core> &core);
int runningLdapRequests(const std::shared_ptr<Core> &core);
// Contacts (sim/parties.cc). A contact in a list whose subscriptions are on (the list's and the core's switches)
// follows the party at its default address: a demo party reports its presence from the next iterate (echo
// Online, busy Busy, noanswer Away, callback Offline; the others report none). The core knows each demo party's
// one device, at None until a ZRTP call to the party is verified (Call::checkAuthenticationTokenSelected with the
// party's string), then at EndToEndEncryptedAndVerified.
struct RemoteDevice {
	std::string name;
	std::string address; // an address of the identity, with the device's own parameter
	SecurityLevel level = SecurityLevel::None;
};
// The devices the core knows of the user at identity, in order, instead of those it knew (a demo party's own
// device too); an address of another user is skipped. Friend::getDevices lists them.
void setRemoteDevices(const std::shared_ptr<Core> &core,
                      const std::string &identity,
                      const std::vector<RemoteDevice> &devices);
// The level of the devices the friend's core knows at that address; one device is made there when none is known.
// Nothing for a friend of no core (neither made by a core nor in a list of one).
void setFriendSecurityLevel(const std::shared_ptr<Friend> &f, const std::string &address, SecurityLevel level);
// The friend's presence as its subscription reports it: the model, or one with the status and, unless empty, one
// note per (language, text) pair. The friend's listeners, then the core's (onNotifyPresenceReceived), hear of it
// from the next iterate.
void receiveFriendPresence(const std::shared_ptr<Core> &core,
                           const std::shared_ptr<Friend> &f,
                           const std::shared_ptr<const PresenceModel> &presence);
void receiveFriendPresence(const std::shared_ptr<Core> &core,
                           const std::shared_ptr<Friend> &f,
                           PresenceBasicStatus status,
                           const std::vector<std::pair<std::string, std::string>> &notes);
// The server of a CardDAV address book: the cards it holds (vCard 4 texts, in the list's order) since the list's
// last synchronizeFriendsFromServer, and how many synchronisations it saw.
std::vector<std::string> cardDavServerCards(const std::shared_ptr<FriendList> &list);
size_t friendListSynchronizations(const std::shared_ptr<FriendList> &list);

// Conferences, their participants and their devices (sim/conferences.cc). Listeners hear of it from the next
// iterate.
// A party joins: onParticipantAdded, then onParticipantDeviceAdded for its one device, Present, sending and
// receiving audio, and video when asked.
std::shared_ptr<Participant>
joinParticipant(const std::shared_ptr<Conference> &conference, const std::string &address, bool video = false);
// The server makes the participant at that address an administrator, or no longer
// (onParticipantAdminStatusChanged); the local one too. False when nobody there takes part.
bool setConferenceAdmin(const std::shared_ptr<Conference> &conference, const std::string &address, bool admin);
// What this side asked of the conference about its participants, in order, carried out or not:
// "add <address>", "remove <address>", "admin <address> 1" (or 0).
std::vector<std::string> conferenceRequests(const std::shared_ptr<Conference> &conference);
void setConferenceState(const std::shared_ptr<Conference> &conference, Conference::State state);
void setConferenceSubject(const std::shared_ptr<Conference> &conference, const std::string &subject);
// The server names the active speaker (null: none); reported even when it names the same device again.
void setActiveSpeaker(const std::shared_ptr<Conference> &conference, const std::shared_ptr<ParticipantDevice> &device);
void setDeviceState(const std::shared_ptr<ParticipantDevice> &device, ParticipantDevice::State state);
// A remote device that starts speaking also becomes the active speaker.
void setDeviceSpeaking(const std::shared_ptr<ParticipantDevice> &device, bool speaking);
void setDeviceMuted(const std::shared_ptr<ParticipantDevice> &device, bool muted);
void setDeviceScreenSharing(const std::shared_ptr<ParticipantDevice> &device, bool sharing);
// Availability reported when it changes, capability when it changes; unreported: as if the reports were lost.
void setDeviceStream(const std::shared_ptr<ParticipantDevice> &device,
                     StreamType type,
                     bool available,
                     MediaDirection capability,
                     bool reported = true);
size_t conferenceListenerCount(const std::shared_ptr<Conference> &conference);
size_t deviceListenerCount(const std::shared_ptr<ParticipantDevice> &device);

// Native video windows (video.cc): test patterns, a colour per source, with the frame number written on them.
// Unavailable: the create functions give null. Frames stopped: no new frames (a window drawn again shows its last).
void setNativeWindowsAvailable(bool available);
void setVideoFramesFlowing(bool flowing);
// Render calls of every native window so far; windows alive (not yet deleted by their owner).
uint64_t nativeWindowRenderCount();
// Of those, the renders that drew a source's pattern (a source with video; the others stay black).
uint64_t nativeWindowPatternCount();
size_t nativeWindowCount();
// The frame a window drew last (0 before any, or for an unknown window); the colour of its source.
uint64_t nativeWindowFrame(void *windowId);
// Deletes a live window as Qt's scene graph does with its renderers (on its render thread); its id stays behind.
void deleteNativeWindow(void *windowId);
// The colour of the pattern of a source with that label (a call's remote address, a device's participant
// address, "Preview"), as 0xRRGGBB.
uint32_t nativeWindowColour(const std::string &label);

// The conference server's meetings (sim/meetings.cc). A meeting a scheduler made is hosted at its address: a
// call to it is answered and joins the meeting's conference, where the meeting's invited participants are
// present already (as simulated parties, without video).
// The core is built without chat: its conference parameters carry no chat parameters (or has chat again).
void setChatAvailable(const std::shared_ptr<Core> &core, bool available);
// The server refuses to create, update or cancel meetings (the scheduler ends in Error) until told otherwise.
void refuseMeetings(bool refuse);
// How the schedulers made from now on answer setInfo: through the conference server, from the next iterates (the
// default); at once, the meeting made and every state reported inside setInfo; or Error, inside setInfo.
enum class SchedulerAnswer { Server, ReadyAtOnce, Error };
void setSchedulerAnswer(SchedulerAnswer answer);
// The iCalendar texts of the invitations the party received from this core, oldest first: the calendar contents
// of the messages sent to it in its one-to-one conversations.
std::vector<std::string> receivedInvitations(const std::shared_ptr<Core> &core, const std::string &party);
// The scheduler reports the state (from the next iterate), whatever it was doing.
void reportSchedulerState(const std::shared_ptr<ConferenceScheduler> &scheduler, ConferenceScheduler::State state);
// The party sends the account an invitation to the meeting (its iCalendar text) in their one-to-one conversation,
// as a received message. The core keeps the meeting for that account, one copy per meeting address (an invitation
// of an older revision changes nothing of it), and its listeners hear onConferenceInfoReceived from the next
// iterate, the accounts whose meeting list changed onConferenceInformationUpdated. Any received message that
// holds an invitation is taken in so.
std::shared_ptr<ChatMessage> receiveInvitation(const std::shared_ptr<Account> &account,
                                               const std::string &from,
                                               const std::shared_ptr<const ConferenceInfo> &info);
// The parameters of the scheduler's latest sendInvitations (null before), and the addresses it invited.
std::shared_ptr<const ConferenceParams> lastInvitationParams(const std::shared_ptr<ConferenceScheduler> &scheduler);
std::vector<std::string> invitedAddresses(const std::shared_ptr<ConferenceScheduler> &scheduler);
// The conference of the meeting at that address, once a call joined it; null before.
std::shared_ptr<Conference> hostedConference(const std::shared_ptr<Core> &core, const std::string &uri);

// Accounts (sim/accounts.cc).
// The service refuses every new parameters of the account (Account::setParams gives -1) until told otherwise.
void refuseAccountParams(const std::shared_ptr<Account> &account, bool refuse);
// The voicemail server's indication reaches the account's listeners from the next iterate.
struct MwiSummary {
	unsigned nbNew = 0, nbNewUrgent = 0, nbOld = 0, nbOldUrgent = 0;
};
void notifyMessageWaiting(const std::shared_ptr<Account> &account,
                          bool waiting,
                          const std::vector<MwiSummary> &summaries);
// The conference server's list of meetings reaches the account's listeners from the next iterate.
void updateConferenceInformation(const std::shared_ptr<Account> &account,
                                 const std::list<std::shared_ptr<ConferenceInfo>> &infos);
// The conversation belongs to the account of that identity (createChatRoom gives it the default account's).
void setChatRoomLocalAddress(const std::shared_ptr<ChatRoom> &room, const std::string &local);
// Making a voice-recording message of the room takes delay (the calling thread waits) and then gives the message,
// or none when fail is set. Default: at once, a message for every closed recording.
void setVoiceRecordingOutcome(const std::shared_ptr<ChatRoom> &room, std::chrono::milliseconds delay, bool fail);
// Core::createRecorder gives null while set (a device that cannot record).
void setRecorderCreationFails(const std::shared_ptr<Core> &core, bool fail);
// The account's missed-call count as the service keeps it (Account::getMissedCallsCount), told to nobody: the
// account's owner reads it on its next refresh.
void setMissedCallsCount(const std::shared_ptr<Account> &account, int count);

// The account-manager service (sim/account_manager.cc). Answers are scripted per request type and used in
// turn, the last one staying for every later request of its type. The answers are the service's, shared by every
// core and forgotten by resetService, like all the demo account service keeps.
// Unscripted, the demo account service of the core's own domain ("app"/"default_domain") answers
// (sim/account_service.cc); a request that names an account of another domain fails with 503:
//   request token   a page of the account site ("app"/"account_site_host") ending in the request token;
//   conversion      refused without parameter errors at the first check ("not validated yet"), a creation token
//                   at the next; an unknown request token is refused with parameter errors;
//   creation        sip:<user>@<domain>, or parameter errors for the user name (1 to 64 of a-z 0-9 + _ . -, not
//                   taken there, no demo party), the password (6 characters or more) and the algorithm; a
//                   creation token serves one account. The account signs in once linked, with that password;
//   code sending    a four-digit code appended to demo-messages.txt in the factory's data folder (parameter
//                   errors for an e-mail address or a phone number, "+" and digits, that is not one);
//   linking         the last code sent by that channel activates the account;
//   devices         three simulated devices per account, made when first listed; deleting one removes it.
struct AccountManagerAnswer {
	enum class Kind { Success, Error, Devices };
	Kind kind = Kind::Success;
	std::string data;                 // Success: the request's result
	int statusCode = 0;               // Error
	std::string errorMessage;         // Error
	bool withParameterErrors = false; // Error: a dictionary of refused parameters comes with it
	std::vector<std::pair<std::string, std::string>> parameterErrors;
	struct Device {
		std::string uuid, name, userAgent;
		int64_t lastUpdateTime = 0;
	};
	std::vector<Device> devices; // Devices
};
void scriptAccountManager(const std::shared_ptr<Core> &core,
                          AccountManagerServicesRequest::Type type,
                          const AccountManagerAnswer &answer);
// The scripted answers not used yet, and the ones that stayed, are forgotten: the demo service answers again.
void forgetAccountManagerAnswers();
// The requests submitted so far, with their arguments in the order the SDK call took them (addresses as URIs).
struct SubmittedAccountManagerRequest {
	AccountManagerServicesRequest::Type type;
	std::vector<std::string> arguments;
};
std::vector<SubmittedAccountManagerRequest> submittedAccountManagerRequests(const std::shared_ptr<Core> &core);

} // namespace kestrova::sim
