// Internals shared by the SDK layer's sources.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend.hh"
#include "directory.hh"
#include "kestrova/account.hh"
#include "kestrova/account_params.hh"
#include "kestrova/audio_device.hh"
#include "kestrova/auth_info.hh"
#include "kestrova/call.hh"
#include "kestrova/call_params.hh"
#include "kestrova/chat_message.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/chat_room.hh"
#include "kestrova/conference_info.hh"
#include "kestrova/conference_listener.hh"
#include "kestrova/conference_scheduler.hh"
#include "kestrova/config.hh"
#include "kestrova/content.hh"
#include "kestrova/core.hh"
#include "kestrova/error_info.hh"
#include "kestrova/event_log.hh"
#include "kestrova/friend.hh"
#include "kestrova/magic_search.hh"
#include "kestrova/participant.hh"
#include "kestrova/participant_device.hh"
#include "kestrova/presence.hh"
#include "kestrova/recorder.hh"
#include "kestrova/remote_contact_directory.hh"
#include "kestrova/video_source_descriptor.hh"
#include "ldap_directory.hh"

namespace kestrova::detail {

class Ringer;
namespace video {
struct VideoFrame;
class VideoSource;
} // namespace video

// Remembers the owning thread of an object and reports calls from any other.
class ThreadAffinity {
public:
	void bindToCurrentThread() {
		mOwner.store(std::this_thread::get_id(), std::memory_order_release);
	}
	void check(const char *where) const;

private:
	std::atomic<std::thread::id> mOwner{std::this_thread::get_id()};
};

void reportWrongThread(const char *where);
int64_t clockMs(); // below
// Wrong-thread calls abort when fatal, else they are reported on standard error (thread_check.cc).
void setThreadChecksFatal(bool fatal);
bool threadChecksFatal();

#define KESTROVA_CHECK_THREAD(affinity) (affinity).check(__PRETTY_FUNCTION__)

// One line of a section, in file order. A line the reader could not use (a comment, a line without "=", an
// entry outside any section, an earlier duplicate of a key) is kept as it was read, so that writing the file
// never drops it.
struct IniLine {
	std::string key;   // empty for a line kept only as text
	std::string value;
	std::string raw;   // the line as read, when it differs from key=value; cleared when the value changes
	bool live = false; // an entry the readers see
};

// A section and its lines. The lines before the first header, and those of a header that could not be read,
// form sections without a name that readers never see.
struct IniSection {
	std::string name;
	std::string header; // the header line as read, when it differs from "[name]"
	bool named = true;
	bool removed = false;
	std::vector<IniLine> lines;
	std::unordered_map<std::string, size_t> index; // live key -> its line

	const std::string *find(const std::string &key) const;
	void reindex();
};

// One layer of an INI file: ordered sections of ordered keys. Look-ups are hashed, so reading and writing
// stay linear in the size of the file.
struct IniDocument {
	std::vector<IniSection> sections;
	std::unordered_map<std::string, size_t> byName;
	size_t removedCount = 0;
	// What the last parse could not read: line number and what was wrong, first ones only.
	std::vector<std::pair<size_t, std::string>> problems;
	size_t problemCount = 0;

	IniSection *section(const std::string &name);
	const IniSection *section(const std::string &name) const;
	IniSection &ensureSection(const std::string &name);
	bool removeSection(const std::string &name);
	void parse(const std::string &text);
	std::string serialize() const;
	template <class F>
	void forEachSection(F f) const {
		for (const auto &s : sections)
			if (s.named && !s.removed) f(s);
	}
};

void sdkLog(LogLevel level, const std::string &message);
// Whether a section (or key) name reads back from the file as written.
bool validConfigName(const std::string &name, bool isSection);
// What of an address may be logged: its host (and a SIP address's port); the rest may carry a token or a user.
std::string logSafeAddress(const std::string &uri);

// An OAuth client's secret (looked up by client identifier, without realm or domain): kept and stored as it is,
// since it is sent as it is; every other password becomes a digest.
bool isClientSecret(const AuthInfo &info);
// Hex MD5 and SHA-256 of the text.
std::string md5Hex(const std::string &text);
std::string sha256Hex(const std::string &text);
bool isSha256(const std::string &algorithm);
// The digest credentials' HA1: the hash of "user:realm:password", SHA-256 when the algorithm says so, else MD5.
std::string digestHa1(const std::string &username,
                      const std::string &realm,
                      const std::string &password,
                      const std::string &algorithm = "MD5");

// Private files and folders (files.cc): folders are made 0700, files 0600; one left readable by others by an
// older version loses its group and other rights.
bool makePrivateFolder(const std::string &path);
void keepPrivate(const std::string &path);
bool createPrivateFile(const std::string &path);

bool readFile(const std::string &path, std::string &out);
// A call's recording: durationMs of a tone at the level (dB), as Matroska, or WAV when the name ends in ".wav".
bool writeCallRecording(const std::string &path, int64_t durationMs, float levelDb);
// A recording of real sound (8 kHz mono 16-bit), appended as it comes and written into the record file's format
// when it ends; any thread, one at a time.
class SoundRecording {
public:
	SoundRecording() = default;
	SoundRecording(const SoundRecording &) = delete;
	SoundRecording &operator=(const SoundRecording &) = delete;
	~SoundRecording();
	static constexpr int SampleRate = 8000;
	bool open(const std::string &path);
	bool isOpen() const {
		return mFd >= 0;
	}
	void append(const int16_t *pcm, size_t count);
	// Writes the record file; false when it could not.
	bool finish();

private:
	std::string mPath, mPart;
	int mFd = -1;
	int64_t mSamples = 0;
};
// The level (dB) of the signal the media library's card of that id picks up; libkestrova, which carries the media
// library, sets the reader when it is loaded. Without one, or for a card it does not know: -120 (no signal).
using CaptureLevelReader = float (*)(Core::Private *core, const std::string &cardId);
void setCaptureLevelReader(CaptureLevelReader reader);
float captureLevelDb(Core::Private *core, const std::string &cardId);
// Writes through a temporary file in the target's folder renamed over the target; a symbolic link in place of
// the file is followed, so its target is written and the link stays. On failure, errno tells why.
bool writeFileAtomically(const std::string &path, const std::string &data);
// The file a path names once its symbolic links are followed (the path itself when it is none).
std::string resolveLinks(const std::string &path);

} // namespace kestrova::detail

namespace kestrova::detail {
class ChatStore;
class CardDavSyncs; // carddav.cc
// What one core sent the account-manager service, in order.
struct AccountManagerState {
	std::vector<std::pair<AccountManagerServicesRequest::Type, std::vector<std::string>>> submitted;
};
struct FileTransfer; // file_transfer.cc
struct PlayerRegistry; // player.cc
struct LocalConference; // local_conference.hh
// The length of a sound file the players read (WAV or Matroska), in milliseconds; -1 when it is none.
int64_t soundFileDurationMs(const std::string &path);

// What of a content only the layer sets: the service's copy of its file and the path known to hold the file.
struct ContentAccess {
	static const std::string &serverFile(const Content &content) {
		return content.mServerFile;
	}
	static void setServerFile(Content &content, std::string id) {
		content.mServerFile = std::move(id);
	}
	static const std::string &keptPath(const Content &content) {
		return content.mKeptPath;
	}
	static void setKeptPath(Content &content, std::string path) {
		content.mKeptPath = std::move(path);
	}
	// The path set becomes the one known to hold the file (a message sent, a file read back).
	static void keepPath(Content &content) {
		content.mKeptPath = content.mFilePath;
		for (const auto &part : content.mParts)
			keepPath(*part);
	}
};

// The simulated service's copies of the files that travel (file_transfer.cc): files of their own in a folder of
// the data folder (a private temporary one without it), named by id. Any thread.
std::string keepOnService(const std::string &sourcePath);
std::string keepDataOnService(const std::string &data);
bool serviceHolds(const std::string &id);
std::string servicePath(const std::string &id);
void dropFromService(const std::string &id);
// The service breaks the transfers of that file after their first step (scripted).
void setServiceTransferFails(const std::string &id, bool fails);
bool serviceTransferFails(const std::string &id);
}

namespace kestrova {

class Config::Private {
public:
	std::string path;
	std::string factoryPath;
	detail::IniDocument user;
	detail::IniDocument factory;
	// Atomic so that a core's iterations can see there is nothing to write without taking the mutex.
	std::atomic<bool> dirty{false};
	// A file that exists but could not be read is never written over: the layer runs on what it holds.
	bool readOnly = false;
	// Why the last write failed (empty once one succeeded), the cause last logged, and the cause the core has not
	// reported to its listeners yet.
	std::string writeError;
	std::string loggedError;
	std::string unreportedError;
	std::atomic<bool> errorUnreported{false}; // unreportedError is not empty
	// Writes from the core's iterations back off while they fail.
	int64_t retryAtMs = 0;
	int retryDelayMs = 0;
	mutable std::recursive_mutex mutex;
	// Set for the configuration of a core: only the core's thread may use it.
	detail::ThreadAffinity *affinity = nullptr;

	const std::string *lookup(const std::string &section, const std::string &key) const;
	void set(const std::string &section, const std::string &key, std::string value);
	void check(const char *where) const {
		if (affinity) affinity->check(where);
	}
	// Reads the writable file (and the factory one); marks the configuration read-only when the file exists but
	// cannot be read, and removes temporary files an interrupted write left beside it.
	void load();
	int write();
	// Called by the core's iterations: writes pending changes unless a failed write asks to wait.
	void syncFromIterate(int64_t nowMs);
	bool iterateHasWork() const {
		return dirty.load(std::memory_order_relaxed) || errorUnreported.load(std::memory_order_relaxed);
	}
	// The failure the core's listeners have not heard of, once.
	std::string takeUnreportedError();
};

class Core::Private {
public:
	struct Timer {
		int64_t dueMs;
		uint64_t order;
		std::function<void()> fn;
	};

	std::weak_ptr<Core> self;
	detail::ThreadAffinity affinity;
	std::shared_ptr<Config> config;
	GlobalState state = GlobalState::Ready;
	std::vector<std::shared_ptr<CoreListener>> listeners;
	std::deque<std::function<void()>> queue;
	// Added through addTimer only: it keeps the earliest due time, which lets an idle iterate stop at one compare.
	std::vector<Timer> timers;
	int64_t nextTimerDueMs = INT64_MAX;
	uint64_t timerOrder = 0;
	std::atomic<uint64_t> iterations{0};
	std::atomic<uint64_t> pluginReloads{0};

	bool accountsLoaded = false;
	std::vector<std::shared_ptr<Account>> accounts;
	std::shared_ptr<Account> defaultAccount;
	// Account i lives in section "proxy_i". Sections whose identity no longer reads are kept as they are after
	// the accounts' own; the default stays on one of them until another is chosen.
	size_t keptAccountSections = 0;
	std::optional<size_t> keptDefaultSection;
	std::vector<std::shared_ptr<AuthInfo>> authInfos;
	std::vector<std::shared_ptr<Call>> calls;
	std::vector<std::weak_ptr<ChatRoom>> chatRooms;
	// The texts of Account::filterChatRooms, in order, for the scripts.
	std::vector<std::string> chatRoomFilters;
	// The rooms the core made or read back, and their database (chat.cc, chat_store.cc).
	std::shared_ptr<detail::ChatStore> chatStore;
	// Downloads running (file_transfer.cc); ended without a trace when the core stops.
	std::vector<std::shared_ptr<detail::FileTransfer>> transfers;
	void abortTransfers();
	// The local players made (player.cc), and the failures scripted for them.
	std::shared_ptr<detail::PlayerRegistry> players;
	// The countdowns of the ephemeral messages read back, from the core's start (chat_message.cc).
	void scheduleEphemeralExpiries();
	// The account-manager service's scripted answers and the requests it received.
	std::shared_ptr<detail::AccountManagerState> accountManager;
	detail::AccountManagerState &accountManagerState();
	detail::ChatStore &chats();
	// The meetings the core keeps, those of its database read first.
	std::vector<std::shared_ptr<ConferenceInfo>> &meetings() {
		chats();
		return conferenceInfos;
	}
	// Keeps a copy of the meeting, one per address (in the database too), for that account's identity when given;
	// the accounts whose list changed hear of it from the next iterate (meeting.cc). False, and nothing changed,
	// when the address belongs to another meeting (another invitation identifier).
	bool keepMeeting(const std::shared_ptr<ConferenceInfo> &info, const std::shared_ptr<const Address> &account);
	// The invitations of a received message are kept for the room's account; the core's listeners hear of each.
	void takeInInvitations(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message);
	// The accounts' listeners hear of their meeting lists, from the next iterate.
	void reportMeetings(const std::vector<std::shared_ptr<Account>> &changed);
	int missedCalls = 0;
	// How the service answers the next chat room creations (scripted by setChatRoomCreation).
	int chatRoomCreation = 0;
	// The friend lists, those of the database first. Its contacts are read at their first use, not as the core
	// starts: thousands of cards parsed would hold the start (and the window waiting for it).
	std::vector<std::shared_ptr<FriendList>> &contactLists() {
		readContacts();
		return friendLists;
	}
	void readContacts();
	bool contactsRead = false;
	std::vector<std::shared_ptr<FriendList>> friendLists;
	// The presence the core publishes for every account.
	std::shared_ptr<PresenceModel> presenceModel;
	bool friendListSubscription = false;
	std::string userAgentName, userAgentVersion;
	bool previewWindow = false;
	bool videoPreview = false;
	std::vector<std::shared_ptr<AudioDevice>> audioDevices;
	std::shared_ptr<AudioDevice> inputDevice, outputDevice;
	std::vector<std::string> videoDevices;
	// The source the preview shows while on, when the chosen device is a real one (a camera, the test pattern);
	// the demo service's devices have none and keep their generated pattern (core_media.cc).
	std::shared_ptr<detail::video::VideoSource> previewSource;
	void followPreviewSource(Core *core);
	void stopPreviewSource(Core *core);
	std::string chosenVideoDevice() const;
	// The codecs offered (core_media.cc): audio and text built in, video from the media engine's plug-ins.
	std::vector<std::shared_ptr<PayloadType>> audioCodecs, videoCodecs, textCodecs;
	bool codecsListed = false;
	void listCodecs();
	void takeUpVideoCodecs();
	// Calls with parameters, conferences, meetings, directories (calls_conferences.cc, contacts.cc).
	std::vector<std::shared_ptr<Conference>> conferences;
	std::vector<std::shared_ptr<ConferenceInfo>> conferenceInfos;
	std::string playedDtmfs;
	std::vector<std::pair<char, int>> playedTones;
	std::vector<std::string> playedFiles;
	// The ring of incoming calls (ringer.cc): made at the first ring, followed at each change of a call's state.
	std::shared_ptr<detail::Ringer> ringer;
	void followRinging();
	std::vector<std::shared_ptr<RemoteContactDirectory>> directories;
	std::map<const RemoteContactDirectory *, std::unique_ptr<detail::DirectoryBackend>> directoryBackends;
	// The address books' exchanges with their servers that run (carddav.cc).
	std::shared_ptr<detail::CardDavSyncs> carddav;
	size_t directorySearches = 0;
	// LDAP servers (ldap_directory.cc): read from the configuration at start, each request on a thread of its own,
	// its answer taken from iterate; a request past its time-out ends there without one.
	bool ldapLoaded = false;
	void loadLdapDirectories();
	void saveLdapDirectories();
	std::shared_ptr<detail::LdapInbox> ldapInbox;
	std::vector<std::shared_ptr<detail::LdapRequest>> ldapRequests;
	std::map<const RemoteContactDirectory *, int64_t> ldapLastRequestMs;
	uint64_t ldapRequestIds = 0;
	size_t ldapRequestsSent = 0;
	// The remote devices the core knows (its encryption cache), each with its level; a demo party's own device
	// is known from the first time it is asked for.
	std::vector<std::shared_ptr<FriendDevice>> knownDevices;
	std::vector<std::shared_ptr<FriendDevice>> devicesAt(const Address &identity);
	// A ZRTP call to the identity was verified: the device it reached is trusted from now on.
	void verifyDevice(const Address &identity);
	// The ZRTP cache: the identities whose code was confirmed in a call of this run. A later ZRTP call to one of
	// them starts verified, as the shared secret it keeps matches again.
	std::set<std::string> zrtpConfirmed;
	bool zrtpConfirmedBefore(const Address &identity);
	// The levels of the devices at the identity changed: the stored contacts at that address keep them.
	void devicesChanged(const Address &identity);
	// Built without chat: conference parameters carry no chat parameters (scripted).
	bool chatUnavailable = false;
	std::pair<std::string, int> lastContactSearch;
	void *sfFactory = nullptr; // made by libkestrova on first request
	// Scripted: createRecorder makes no recorder.
	bool recorderCreationFails = false;
	void (*sfFactoryDestroy)(void *) = nullptr;
	// Authentication requests of the service that wait for credentials (addAuthInfo) or an abort.
	std::vector<std::shared_ptr<const AuthInfo>> pendingAuthentications;
	// Ends the pending requests of that owner (user name, realm, domain); the number ended.
	size_t endPendingAuthentication(const AuthInfo &owner);

	std::shared_ptr<AudioDevice> findAudioDevice(const std::string &id, AudioDevice::Capabilities capability) const;

	void loadAccounts();
	void saveAccounts();
	// What answers the accounts: the simulated service for the domains it serves, the network (started on first
	// use) for the others.
	std::unique_ptr<detail::Backend> simulated, network;
	// The machine's sound devices as last read; a change of the system's list reloads them.
	uint64_t soundDevicesGeneration = 0;
	void followSoundDevices();
	detail::Backend &backendFor(const Account &account);
	// The simulated service: what the network does not carry (calls it does not place, transfers, conferences,
	// meetings, the provider's services) goes there.
	detail::Backend &simulatedBackend() {
		if (!simulated) simulated = detail::makeSimulatedBackend(*this);
		return *simulated;
	}
	// The back end that carries the room's messages when it is not the simulated service (the network's), or
	// null; and the one that follows the presence at that address (null: the simulated service answers).
	detail::Backend *chatCarrier(const ChatRoom &room);
	detail::Backend *presenceCarrier(const Address &address);
	bool networkHasWork() const {
		return network && network->hasWork();
	}
	// Credentials live in "auth_info_N" sections: the digest, never the password (auth.cc).
	void loadAuthInfos();
	void saveAuthInfos();
	void fetchProvisioning();

	void post(std::function<void()> fn) {
		queue.push_back(std::move(fn));
	}
	void notify(std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback);
	void setState(GlobalState newState, const std::string &message);
	void addTimer(int64_t dueMs, std::function<void()> fn) {
		timers.push_back({dueMs, timerOrder++, std::move(fn)});
		nextTimerDueMs = std::min(nextTimerDueMs, dueMs);
	}
	// Runs fn from iterate once the layer's clock has advanced by delay.
	void schedule(std::chrono::milliseconds delay, std::function<void()> fn) {
		KESTROVA_CHECK_THREAD(affinity);
		addTimer(detail::clockMs() + delay.count(), std::move(fn));
	}
	void clearTimers() {
		timers.clear();
		nextTimerDueMs = INT64_MAX;
	}
	void runDueTimers(int64_t now);
	// The default account's identity, or null.
	std::shared_ptr<const Address> localIdentity() const {
		return defaultAccount && defaultAccount->getParams() ? defaultAccount->getParams()->getIdentityAddress() : nullptr;
	}
	// The call ends (End, or Error with a reason other than None, then Released), leaves the core, and its log
	// gets the status and joins the core's call logs.
	void finishCall(const std::shared_ptr<Call> &call,
	                Call::Status status,
	                Reason reason = Reason::None,
	                std::shared_ptr<const ErrorInfo> errorInfo = nullptr,
	                Call::State endState = Call::State::End);
	// Oldest first: this run's logs, and the stored ones too once wholeCallLogs() read them. The stored history is
	// not read at start: a list shows it a page at a time (callLogsBefore).
	std::vector<std::shared_ptr<CallLog>> callLogs;
	bool callLogsRead = false;
	std::vector<std::shared_ptr<CallLog>> &wholeCallLogs();
	// Up to limit logs of that local address (weak equality), newest first, listed before the given one (from the
	// newest when null).
	std::vector<std::shared_ptr<CallLog>>
	callLogsBefore(const std::shared_ptr<const Address> &local, const std::shared_ptr<CallLog> &before, size_t limit);
	// The logs between the two addresses (weak equality), oldest first, read from the rows of that remote party.
	std::vector<std::shared_ptr<CallLog>> callHistoryOf(const std::shared_ptr<const Address> &remote,
	                                                    const std::shared_ptr<const Address> &local);
	// Out of the history and the database.
	void removeCallLogs(const std::vector<std::shared_ptr<CallLog>> &logs);
	// A call made by this side or by the service: its log, identity, listeners.
	// Announces onCallCreated (and onFirstCallStarted), then OutgoingInit or IncomingReceived.
	std::shared_ptr<Call> makeCall(Call::Dir dir,
	                               const std::shared_ptr<const Address> &remote,
	                               const std::shared_ptr<const CallParams> &params);
	// One call is heard at a time: before another is placed or answered, the calls whose media flow are held
	// (a local conference is left instead, its calls running on between its parties).
	void holdOtherCalls(const Call *except);
	// The video policy for a video the other side adds to a call that has none: taken automatically
	// ("video"/"automatically_accept"), received only or sent and received as "automatically_accept_direction"
	// says (a MediaDirection value; sent and received by default); none when it is not taken.
	std::optional<MediaDirection> peerVideoPolicy() const;
	// Where calls that reach this side are sent on (setCallForwardAddress), and the calls sent on, each as
	// "from -> to: what that party did" (forwardedCalls of the scripting).
	std::shared_ptr<const Address> callForwardAddress;
	std::vector<std::string> forwardedCalls;
	// A call from `from` is sent on to the forwarding address: logged as forwarded, rung there by the service.
	// The call from `from` is logged as forwarded; the simulated service then rings the target (followTarget).
	void forwardIncomingCall(const std::shared_ptr<const Address> &from, bool followTarget = true);
};

class Account::Private {
public:
	std::weak_ptr<Core> core;
	std::shared_ptr<AccountParams> params;
	RegistrationState state = RegistrationState::None;
	std::shared_ptr<const Address> contactAddress;
	std::vector<std::shared_ptr<AccountListener>> listeners;
	// Tells the account's listeners at once and the core's from the next iterate. Ok with a contact: the address
	// the registrar holds (the simulated one makes its own). The state it already has is told only when asked.
	void setState(const std::shared_ptr<Account> &account,
	              RegistrationState newState,
	              const std::string &message,
	              std::shared_ptr<const Address> contact = nullptr,
	              bool again = false);
	// Missed calls, registration error, parameters refused by the service (scripted).
	int missedCalls = 0;
	Reason error = Reason::None;
	std::shared_ptr<const ErrorInfo> errorInfo;
	bool refuseParams = false;
	// Asks the registrar now: Progress, then Ok or Failed.
	void registerNow(const std::shared_ptr<Account> &account);
	// The back end it last registered with, if any.
	detail::Backend *backend = nullptr;
	// Asks the registrar from the next iterate; requests made before then give one registration.
	void scheduleRegister(const std::shared_ptr<Account> &account);
	bool registerPending = false;
};

// The layer's own access to the values of call parameters that only a call sets.
namespace detail {
// Any contact's addresses or any list's contacts changed: the lists' address indexes are built again when next read.
void friendAddressesChanged();
uint64_t friendAddressesGeneration();
// The hash of what weakEqual compares (username, domain, port), and that comparison (contacts.cc).
uint64_t addressHash(const Address &address);
bool sameAddressKey(const Address &a, const Address &b);
// A four-character short authentication string (base 32) drawn from the seed.
std::string shortAuthenticationString(const std::string &seed);
// Whether a video source (the core's preview, a call, a conference device) has video now: its native window
// draws its pattern only then (video.cc). A source whose pictures are all pushed (pushed: a network call's,
// decoded from its stream) never draws the pattern: its window is black until its first picture comes.
void markVideo(const void *source, bool on, bool pushed = false);
// Whether a conference device shares its screen now: its window draws the screen (its own pattern, of the label
// followed by " screen"), camera or not.
void markScreen(const void *source, bool on);
// The frame a source shows now: its window draws it (scaled, aspect kept) instead of a pattern; any thread.
void showVideoFrame(const void *source, const video::VideoFrame &frame);
// The source shows nothing any more (the stream went inactive): its window goes back to black.
void endVideoFrames(const void *source);

struct ConferenceParamsAccess {
	static void dropChatParams(ConferenceParams &params) {
		params.mChatParams = nullptr;
	}
};
struct CallParamsAccess {
	static void setRecording(CallParams &params, bool recording) {
		params.mRecording = recording;
	}
	static void setNegotiated(CallParams &params,
	                          std::shared_ptr<const PayloadType> audio,
	                          std::shared_ptr<const PayloadType> video,
	                          std::shared_ptr<const VideoDefinition> sent,
	                          std::shared_ptr<const VideoDefinition> received,
	                          float sentFramerate,
	                          float receivedFramerate) {
		params.mAudioPayload = std::move(audio);
		params.mVideoPayload = std::move(video);
		params.mSentDefinition = std::move(sent);
		params.mReceivedDefinition = std::move(received);
		params.mSentFramerate = sentFramerate;
		params.mReceivedFramerate = receivedFramerate;
	}
};
} // namespace detail

class Call::Private {
public:
	std::weak_ptr<Core> core;
	std::weak_ptr<Call> self;
	Call::State state = Call::State::Idle;
	Call::State transferState = Call::State::Idle;
	// Where transferTo last sent the remote party.
	std::shared_ptr<const Address> transferTarget;
	Call::Dir dir = Call::Dir::Incoming;
	Reason reason = Reason::None;
	std::shared_ptr<const ErrorInfo> errorInfo;
	std::shared_ptr<const Address> remote;
	std::shared_ptr<const Address> to;
	std::shared_ptr<CallLog> log;
	std::shared_ptr<const CallParams> params;
	std::shared_ptr<const CallParams> remoteParams;
	std::shared_ptr<const CallParams> currentParams;
	std::weak_ptr<Conference> conference;
	std::vector<std::shared_ptr<CallListener>> listeners;
	// Linear factors: a call starts at unity, as the sound cards' own gains do.
	float microphoneGain = 1.f;
	float speakerGain = 1.f;
	// Levels in dB. Unless a test scripts them, the record volume follows the simulated microphone while the media
	// flow (see liveRecordVolume), and the quality and statistics drift a little every second.
	float recordVolume = -60.f;
	float playVolume = -60.f;
	float quality = 4.5f; // while the media flow
	bool volumesScripted = false;
	bool qualityScripted = false;
	bool statsScripted = false;
	bool speakerMuted = false;
	bool microphoneMuted = false;
	std::shared_ptr<AudioDevice> inputDevice, outputDevice;
	std::shared_ptr<const VideoSourceDescriptor> videoSource;
	int64_t connectedAtMs = -1;
	int64_t endedAtMs = -1;
	bool terminatedLocally = false;
	// Recording into the record file: the start of the running stretch, the time recorded before it.
	int64_t recordingSinceMs = -1;
	int64_t recordedMs = 0;
	float recordedLevelDb = -60.f;
	std::string recordingFile;
	bool remoteRecording = false;
	// Key-pad tones sent to the remote party, in order.
	std::string sentDtmfs;
	// The remote party plays back what it receives (the demo service's echo).
	bool echo = false;
	// ZRTP short authentication strings: ours, the remote party's, and the candidates offered to the user.
	std::string localToken, remoteToken;
	std::list<std::string> remoteTokens;
	bool tokenVerified = false;
	bool cacheMismatch = false;
	// What the simulation measures; reported every second while the media flow.
	CallStats::Values audioValues, videoValues;
	std::shared_ptr<CallStats> audioStats, videoStats;
	bool statsScheduled = false;
	std::shared_ptr<const PayloadType> audioCodec;
	// Set for a call its back end carries itself (the network's): the operations go through it.
	std::shared_ptr<detail::CallControl> control;
	// What such a call's media negotiated: the encryption its current parameters show, its video (which way it
	// flows as this side sees it), and the video's measured sizes and rates.
	MediaEncryption negotiatedEncryption = MediaEncryption::None;
	bool negotiatedVideo = false;
	MediaDirection negotiatedVideoDirection = MediaDirection::Inactive;
	std::pair<int, int> videoSentSize{0, 0}, videoReceivedSize{0, 0};
	float videoSentFps = 0.f, videoReceivedFps = 0.f;

	bool alive() const {
		return state != Call::State::End && state != Call::State::Error && state != Call::State::Released;
	}
	bool established() const {
		return state == Call::State::StreamsRunning || state == Call::State::Paused ||
		       state == Call::State::PausedByRemote || state == Call::State::Updating ||
		       state == Call::State::Pausing || state == Call::State::Resuming;
	}
	void checkThread(const char *where) const;
	// Queues fn for each listener of the call registered at delivery time.
	void notify(std::function<void(CallListener &, const std::shared_ptr<Call> &)> callback);
	// The call is in a new state now; its listeners and then the core's hear it from iterate.
	void setState(Call::State newState, const std::string &message);
	void setTransferState(Call::State newState);
	// Media start flowing (Connected, then StreamsRunning) or flow again with new parameters.
	void startStreams(bool connect);
	// Connected now, by the layer's clock (a back end that carries the call itself says when).
	void markConnected();
	// The call took the video the other side added as the video policy said (that direction): its own parameters
	// have video from now on, as if it had asked for it, the camera on when it sends.
	void takeVideo(MediaDirection direction);
	// Those parameters (none: the defaults) with video in that direction, the camera on when it sends.
	static std::shared_ptr<CallParams> withVideo(const std::shared_ptr<const CallParams> &params,
	                                             MediaDirection direction);
	void refreshCurrentParams();
	void refreshStats();
	void reportStats();
	void scheduleStats();
	// The quality and the measured values move as a real link's do, from second to second.
	void driftMeasures();
	// The microphone's level now: speech, words between short pauses; silence while muted or not flowing.
	float liveRecordVolume() const;
	// Writes the recording made so far into the record file; the parameters stop saying recording.
	void finishRecording();
};

class CallLog::Private {
public:
	Call::Dir dir = Call::Dir::Incoming;
	Call::Status status = Call::Status::Success;
	std::shared_ptr<const Address> remote;
	std::shared_ptr<const Address> local;
	std::shared_ptr<const CallParams> params;
	std::weak_ptr<Conference> conference;
	std::shared_ptr<ConferenceInfo> conferenceInfo;
	bool wasConference = false;
	std::string callId;
	time_t startDate = 0;
	int duration = 0;
	float quality = -1.f;
	std::shared_ptr<const ErrorInfo> errorInfo;
	// Its place in the history (ChatStore::takeKey), taken as the call begins; -1 until then.
	int64_t sortKey = -1;
};

class ConferenceInfo::Private {
public:
	std::string subject;
	std::string description;
	std::shared_ptr<const Address> uri;
	std::shared_ptr<const Address> organizer;
	ConferenceInfo::State state = ConferenceInfo::State::New;
	time_t dateTime = -1;
	std::string timeZone;
	int duration = 0;
	std::list<std::shared_ptr<ParticipantInfo>> participants;
	unsigned capabilities = 0; // bit per StreamType
	std::string uid;
	unsigned sequence = 0;
	// The identities (URI text) of the accounts it was kept for: scheduled by one, or an invitation that reached
	// one. None: a meeting of no account in particular, listed for the accounts it names.
	std::vector<std::string> accounts;
};

class ConferenceScheduler::Private {
public:
	std::weak_ptr<Core> core;
	std::weak_ptr<ConferenceScheduler> self;
	std::weak_ptr<Account> account;
	ConferenceScheduler::State state = ConferenceScheduler::State::Idle;
	std::shared_ptr<ConferenceInfo> info;
	std::vector<std::shared_ptr<ConferenceSchedulerListener>> listeners;
	std::shared_ptr<const ConferenceParams> lastInvitationParams;
	std::vector<std::string> invited;
	// The addresses (URI only) the last invitations failed to reach, with why.
	std::vector<std::pair<std::string, Reason>> invitationFailures;
	// The listeners hear of each state inside the call that makes it (a scheduler scripted to answer at once).
	bool atOnce = false;
	void checkThread(const char *where) const;
	void notify(std::function<void(ConferenceSchedulerListener &, const std::shared_ptr<ConferenceScheduler> &)> callback);
	void setState(ConferenceScheduler::State newState);
};

class Conference::Private {
public:
	std::weak_ptr<Core> core;
	std::weak_ptr<Conference> self;
	State state = State::Instantiated;
	std::shared_ptr<const ConferenceParams> params;
	std::shared_ptr<Participant> me;
	std::vector<std::shared_ptr<Participant>> participants;
	std::shared_ptr<ChatRoom> chatRoom;
	std::weak_ptr<Call> call;
	std::shared_ptr<const Address> address;
	std::shared_ptr<ParticipantDevice> activeSpeaker;
	std::vector<std::shared_ptr<ConferenceListener>> listeners;
	bool microphoneMuted = false;
	bool in = true;
	bool recording = false;
	// What this side asked of the server about participants, in order (conferenceRequests of the scripting).
	std::vector<std::string> requests;
	// A conference on this machine, of the network's calls (local_conference); null for the server's.
	std::shared_ptr<detail::LocalConference> local;

	void checkThread(const char *where) const;
	// Queues the callback for each listener registered at delivery time.
	void notify(std::function<void(ConferenceListener &, const std::shared_ptr<Conference> &)> callback);
	// A participant (with its devices) joins or leaves, with the callbacks.
	void addParticipant(const std::shared_ptr<Participant> &participant);
	void dropParticipant(const std::shared_ptr<Participant> &participant);
	// The local device starts or stops sharing its screen (the call's parameters say so).
	void setLocalScreenSharing(bool sharing);
	// A party invited by address: it rings, then joins, declines or rings on as the party does.
	void inviteParty(const std::shared_ptr<const Address> &address);
	std::shared_ptr<ParticipantDevice> localDevice() const;
};

class Participant::Private {
public:
	std::shared_ptr<const Address> address;
	std::vector<std::shared_ptr<ParticipantDevice>> devices;
	bool admin = false;
	time_t creationTime = 0;
};

class ParticipantDevice::Private {
public:
	std::weak_ptr<Core> core;
	std::weak_ptr<ParticipantDevice> self;
	std::weak_ptr<Conference> conference;
	std::weak_ptr<Participant> participant;
	std::shared_ptr<const Address> address;
	std::string name;
	ParticipantDevice::State state = ParticipantDevice::State::Joining;
	bool speaking = false;
	bool muted = false;
	bool screenSharing = false;
	time_t joinedAt = 0;
	Conference::SecurityLevel security = Conference::SecurityLevel::None;
	// Per stream type (audio, video, text): available, and the directions it can flow.
	bool available[3] = {true, false, false};
	MediaDirection capability[3] = {MediaDirection::SendRecv, MediaDirection::Inactive, MediaDirection::Inactive};
	std::vector<std::shared_ptr<ParticipantDeviceListener>> listeners;

	void checkThread(const char *where) const;
	// Queues the device's callback and the conference's, each for the listeners registered at delivery time.
	void notify(std::function<void(ParticipantDeviceListener &, const std::shared_ptr<ParticipantDevice> &)> callback);
	void notifyConference(
	    std::function<void(ConferenceListener &, const std::shared_ptr<Conference> &, const std::shared_ptr<ParticipantDevice> &)>
	        callback);
	void setState(ParticipantDevice::State newState);
};

// A participant of the conference with one device at that address, Present since now.
std::shared_ptr<Participant> makeConferenceParticipant(const std::shared_ptr<Conference> &conference,
                                                       const std::shared_ptr<const Address> &address,
                                                       const std::shared_ptr<const Address> &deviceAddress);

// A chat room's participant: its address and whether it administers the room.
inline std::shared_ptr<Participant> makeRoomParticipant(std::shared_ptr<const Address> address, bool admin) {
	auto p = std::make_unique<Participant::Private>();
	p->address = std::move(address);
	p->admin = admin;
	return std::make_shared<Participant>(std::move(p));
}

class ChatRoom::Private {
public:
	std::weak_ptr<Core> core;
	std::shared_ptr<const Address> peer;
	// The account's identity the conversation belongs to.
	std::shared_ptr<const Address> local;
	int unread = 0;
	// Rooms of the sim alone are not stored.
	bool stored = false;
	// Written in the database: a room whose writing failed is written again with its next message.
	bool saved = false;
	// Its place among the rooms (ChatStore::takeKey), from its first write; -1 until then.
	int64_t sortKey = -1;
	std::string id;
	ChatRoom::State state = ChatRoom::State::Created;
	std::string subject;
	ChatRoom::Backend backend = ChatRoom::Backend::Basic;
	Conference::SecurityLevel security = Conference::SecurityLevel::None;
	bool group = false;
	long ephemeralLifetime = 0;
	bool muted = false;
	std::vector<std::shared_ptr<Participant>> participants;
	// This side, made when first asked for.
	mutable std::shared_ptr<Participant> me;
	// Stored participants whose address no longer reads (text, admin): written back as they were.
	std::vector<std::pair<std::string, bool>> unreadParticipants;
	// The newest messages, oldest first: every message of this run, and the stored ones read so far. The stored
	// messages before them (olderStored of them, up to the cursor olderBefore) are read from the database on demand.
	mutable std::vector<std::shared_ptr<ChatMessage>> history;
	mutable int64_t olderStored = 0;
	// The (key, row) of the oldest stored message read.
	mutable std::pair<int64_t, int64_t> olderBefore{0, 0};
	// The newest time among the messages not read, once asked for (it places notices and calls).
	mutable std::optional<int64_t> olderMaxTime;
	// Scripted making of voice-recording messages.
	std::chrono::milliseconds voiceDelay{0};
	bool voiceFails = false;

	bool ephemeralEnabled = false;
	time_t creationTime = 0;
	// Notices of the history in their order; each stands after the messages its position counts.
	std::vector<std::shared_ptr<EventLog>> notices;
	// Events of the calls with the peer, made when first asked for; by call id, since a log read again from the
	// database is another object.
	mutable std::map<std::string, std::shared_ptr<EventLog>> callEvents;
	std::vector<std::shared_ptr<ChatRoomListener>> listeners;
	// Scripted: the capability bits (-1: from how the room was made), additions the service refuses.
	int capabilities = -1;
	bool withoutMe = false;
	std::vector<std::string> refusedAddresses;
	// Calls of markAsRead, counted for the scripts.
	size_t readMarks = 0;
	// The meeting of the conference the room was made for.
	std::shared_ptr<ConferenceInfo> conferenceInfo;
	// The peer wraps its messages in CPIM (and answers notifications): this side's go wrapped too.
	bool peerTakesCpim = false;

	int capabilityBits() const;
	// Queues the callback for the listeners registered when it is delivered; nothing without a core.
	void notify(const std::shared_ptr<ChatRoom> &room,
	            std::function<void(ChatRoomListener &, const std::shared_ptr<ChatRoom> &)> callback);
	// A notice joins the history (and the database of a stored room); null when the database did not keep it.
	std::shared_ptr<EventLog> addNotice(const ChatRoom &room, std::unique_ptr<EventLog::Private> notice);
	// The history's newest events, oldest first: messages, notices, and calls with the peer. Older stored messages
	// are read until at least `wanted` events of the mask are given (all of them for SIZE_MAX), or there are no more.
	std::vector<std::shared_ptr<EventLog>>
	events(const ChatRoom &room, size_t wanted = SIZE_MAX, unsigned filters = 0) const;
	// The events of the messages in memory from the message `from` on, with the notices and calls among them.
	std::vector<std::shared_ptr<EventLog>> eventsInMemory(const ChatRoom &room, size_t from = 0) const;
	// The calls with the peer of a one-to-one room, oldest first.
	void forEachCall(const std::function<void(const std::shared_ptr<CallLog> &)> &take) const;
	// Every message, the stored ones and those of this run.
	int64_t historySize() const {
		return olderStored + int64_t(history.size());
	}
	// Reads up to count stored messages older than those in memory (all for a negative count), or all of them down
	// to the key (included) when downTo >= 0; the number read.
	size_t readOlder(const ChatRoom &room, int64_t count, int64_t downTo = -1) const;
	// The message of the room with the id, read from the database when it is not in memory; null when none.
	std::shared_ptr<ChatMessage> findMessage(const ChatRoom &room, const std::string &id) const;
	// Stored messages not read yet, found by the database: by id, the unread ones, those whose countdown runs,
	// those whose text holds a (lowered) text, newest first or (TextOldest) oldest first.
	enum class Match { Id, Unread, Expiring, Text, TextOldest };
	// Reads the stored messages down to the one that matches (the oldest of Unread and Expiring ones, the first
	// of the others); false when none matches.
	bool readOlderTo(const ChatRoom &room, Match match, const std::string &value = {}) const;
};

class ChatMessage::Private {
public:
	using Callback = std::function<void(ChatMessageListener &, const std::shared_ptr<ChatMessage> &)>;

	std::weak_ptr<ChatRoom> room;
	bool outgoing = false;
	std::string id;
	// Why its last transfer failed.
	std::shared_ptr<const ErrorInfo> transferError;
	// Its place in the history (ChatStore::takeKey), from its first write; -1 until then.
	int64_t sortKey = -1;
	ChatMessage::State state = ChatMessage::State::Idle;
	int64_t time = 0;
	std::vector<std::shared_ptr<Content>> contents;
	bool forward = false;
	std::string forwardInfo;
	std::string replyId;
	bool sent = false;
	// Deleted from its room: never sent afterwards.
	bool deleted = false;
	// Written in the database once: its removal must reach the database.
	bool stored = false;
	// A received message marked as read; outgoing ones are read.
	bool read = false;
	// The sender of a received message; null: the room's peer.
	std::shared_ptr<const Address> from;
	// One per sender, in the order they came.
	std::vector<std::shared_ptr<const ChatMessageReaction>> reactions;
	// Outgoing messages: where each participant of the room stands.
	std::vector<std::shared_ptr<ParticipantImdnState>> imdn;
	long ephemeralLifetime = 0;
	int64_t expireTime = 0; // seconds since the epoch; 0 before the countdown
	std::vector<std::shared_ptr<ChatMessageListener>> listeners;
	// Made when first asked for; it holds the message weakly.
	std::shared_ptr<EventLog> event;
	// Why an outgoing message is NotDelivered, as its carrier said it.
	std::shared_ptr<const ErrorInfo> errorInfo;
	// A received message whose sender asked to be told of its display: the sender's id of it.
	std::string displayNotificationId;

	std::shared_ptr<Core> core() const;
	// Queues the callback for the listeners registered when it is delivered; nothing without a core.
	void notify(const std::shared_ptr<ChatMessage> &message, Callback callback);
	// The state now; the listeners hear of it from iterate.
	void setState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State newState);
	// Writes the message (self) again, when it is in a stored room; false when the database did not keep it.
	bool save(const ChatMessage &self) const;
	// The ephemeral countdown starts (once).
	void startEphemeralCountdown(const std::shared_ptr<ChatMessage> &message);
};

class EventLog::Private {
public:
	EventLog::Type type = EventLog::Type::None;
	time_t creationTime = 0;
	std::weak_ptr<ChatMessage> message;
	std::shared_ptr<CallLog> callLog;
	std::shared_ptr<const Address> participant;
	std::shared_ptr<const Address> faultyDevice;
	std::string subject;
	EventLog::SecurityEventType securityType = EventLog::SecurityEventType::None;
	long ephemeralLifetime = 0;
	// Notices: their key in the database, and how many messages of the room came before them.
	std::string id;
	int64_t position = 0;
};

class Recorder::Private {
public:
	std::weak_ptr<Core> core;
	std::shared_ptr<const RecorderParams> params;
	Recorder::State state = Recorder::State::Closed;
	std::string file;
	int64_t recordedMs = 0;
	int64_t runningSinceMs = -1;
	// The card's level when the recording first ran: the level of the whole file.
	float recordedLevelDb = -120.f;
	bool levelTaken = false;
	bool written = false;
};

namespace detail {
// A contact's row in the database. The ids the store makes are hex digits (ChatStore::newId, or a UUID's), held
// as their half-bytes in place: a list of thousands made a heap block of each. Any other text is held as it is.
class StoreId {
public:
	StoreId() = default;
	StoreId(const StoreId &) = delete;
	StoreId &operator=(const StoreId &) = delete;
	~StoreId() {
		clear();
	}
	StoreId &operator=(const std::string &text);
	bool empty() const {
		return mDigits == 0;
	}
	void clear() {
		if (mDigits == HeldAsText) delete mText;
		mDigits = 0;
	}
	std::string str() const;
	operator std::string() const {
		return str();
	}

private:
	static constexpr size_t MostDigits = 32;
	static constexpr uint8_t HeldAsText = 0xFF; // mText holds it
	// The digits or the text, never both: a pointer beside the digits made every contact 8 bytes longer.
	union {
		std::array<uint8_t, MostDigits / 2> mPacked{};
		std::string *mText;
	};
	uint8_t mDigits = 0;
};

// Texts in one heap block (none while it holds nothing): the block's length, then each text, both written as a
// length (seven bits a byte, the high bit set while more follow) and the bytes. A contact's few short texts, held
// as strings each, cost a list of thousands 32 bytes a text and a heap block of each longer one.
class PackedTexts {
public:
	PackedTexts() = default;
	PackedTexts(const PackedTexts &) = delete;
	PackedTexts &operator=(const PackedTexts &) = delete;
	bool empty() const {
		return !mBlock;
	}
	void clear() {
		mBlock.reset();
	}
	// The texts as written by put.
	std::string_view packed() const;
	void assign(std::string_view packed);
	static void put(std::string &out, std::string_view text);
	// The next text of what put wrote, which it leaves.
	static std::string_view take(std::string_view &rest);

private:
	std::unique_ptr<char[]> mBlock;
};

// A contact's numbers and their labels, in their order: held as shared objects, each number of a list of
// thousands cost three heap blocks.
class PhoneNumbers {
public:
	bool empty() const {
		return mTexts.empty();
	}
	void clear() {
		mTexts.clear();
	}
	void add(std::string_view number, std::string_view label);
	// Every entry of that number goes.
	void remove(std::string_view number);
	// f(number, label) for each entry in order, until f answers true; whether one did.
	template <class F>
	bool anyOf(F &&f) const {
		std::string_view rest = mTexts.packed();
		while (!rest.empty()) {
			const std::string_view number = PackedTexts::take(rest);
			const std::string_view label = PackedTexts::take(rest);
			if (f(number, label)) return true;
		}
		return false;
	}
	template <class F>
	void forEach(F &&f) const {
		anyOf([&f](std::string_view number, std::string_view label) {
			f(number, label);
			return false;
		});
	}

private:
	PackedTexts mTexts;
};

// A contact's addresses, in their order: mostly one, held in place; a vector of their own when there are more.
// Thousands of contacts held a heap block each for their one address's pointer.
class ContactAddresses {
public:
	using value_type = std::shared_ptr<const Address>;
	using iterator = value_type *;
	using const_iterator = const value_type *;
	iterator begin() {
		return mMore ? mMore->data() : &mOne;
	}
	iterator end() {
		return mMore ? mMore->data() + mMore->size() : &mOne + mInPlace;
	}
	const_iterator begin() const {
		return mMore ? mMore->data() : &mOne;
	}
	const_iterator end() const {
		return mMore ? mMore->data() + mMore->size() : &mOne + mInPlace;
	}
	size_t size() const {
		return mMore ? mMore->size() : mInPlace;
	}
	bool empty() const {
		return size() == 0;
	}
	value_type &back() {
		return *(end() - 1);
	}
	void clear() {
		mMore.reset();
		mOne.reset();
		mInPlace = 0;
	}
	void push_back(value_type address);
	iterator erase(const_iterator first, const_iterator last);

private:
	value_type mOne;
	std::unique_ptr<std::vector<value_type>> mMore; // once there were more than one
	uint8_t mInPlace = 0;                            // mOne is one of them (without mMore)
};

// The names of a contact's card beside its full name.
class CardNames {
public:
	enum Field { GivenName, FamilyName, JobTitle, Fields };
	std::string_view get(Field field) const;
	void set(Field field, std::string_view text);
	void assign(std::string_view givenName, std::string_view familyName, std::string_view jobTitle);

private:
	PackedTexts mTexts;
};
} // namespace detail

class Friend::Private {
public:
	// The core it belongs to (the one that made it, or its list's): its thread, its devices, its subscriptions.
	std::weak_ptr<Core> core;
	std::string name; // the card's full name once it has a card
	detail::CardNames names;
	// Its card object, made when first asked for (hasVcard: it has one): most contacts loaded are never asked.
	mutable std::shared_ptr<Vcard> vcard;
	detail::ContactAddresses addresses;
	std::shared_ptr<const Address> defaultAddress; // one of addresses, or null
	detail::PhoneNumbers phoneNumbers;
	bool starred = false;
	bool hasVcard = false;
	bool editing = false;
	// The favourite flag its row holds.
	bool storedStarred = false;
	// Its key in the network back end's subscriptions (0: none yet); beside the flags, in what they leave.
	uint32_t presenceKey = 0;
	std::shared_ptr<const PresenceModel> presence;
	std::weak_ptr<FriendList> list;
	// The address its presence subscription follows; null while none runs. The address itself, not its text: a
	// list of thousands would hold each URI twice.
	std::shared_ptr<const Address> subscribed;
	std::string subscribedUri() const;
	// Its row in the database (empty until its list stored it).
	detail::StoreId storeId;

	// What most contacts of a list of thousands have none of, made when one is given.
	struct Rare {
		std::string organization, photo;
		// The card's properties the layer does not use, kept for the next writing of the card.
		std::vector<std::string> otherProperties;
		std::vector<std::shared_ptr<FriendListener>> listeners;
	};
	std::unique_ptr<Rare> rare;
	Rare &rareFields() {
		if (!rare) rare = std::make_unique<Rare>();
		return *rare;
	}
	const std::string &organization() const;
	const std::string &photo() const;
	const std::vector<std::string> &otherProperties() const;
	const std::vector<std::shared_ptr<FriendListener>> &listeners() const;

	std::shared_ptr<Core> owner() const;
	void check(const char *where) const;
	// The devices its core knows at its addresses, in the order of its addresses.
	std::list<std::shared_ptr<FriendDevice>> devices() const;
	// The database of its list, when its list belongs to a core.
	detail::ChatStore *store() const;
	// Writes it as it stands (nothing without a database); when the database does not keep it, it becomes again
	// what the database holds. False then.
	bool persist();
	// A change outside edit() and done() is written at once.
	void changed() {
		if (!editing) persist();
	}
	// What its row holds.
	void restoreStored();
};

class Vcard::Private {
public:
	std::weak_ptr<Friend::Private> owner;
};

class FriendDevice::Private {
public:
	std::string name;
	std::shared_ptr<const Address> address;
	SecurityLevel level = SecurityLevel::None;
};

class FriendList::Private {
public:
	std::weak_ptr<Core> core;
	// Set when it joins a core's lists: from then on it and its friends live in the core's database. Saved once
	// its row was written.
	std::string storeId;
	bool saved = false;
	std::string displayName;
	FriendList::Type type = FriendList::Type::Default;
	bool subscriptions = true;
	std::vector<std::shared_ptr<Friend>> friends;
	// The simulated server of a CardDAV address book: the cards it held at the last synchronisation.
	std::vector<std::string> serverCards;
	size_t synchronizations = 0;
	// A CardDAV address book's collection on its server, the server its password may go to unencrypted, and why
	// its last synchronisation failed (carddav.cc).
	std::string uri;
	std::string cleartextServer;
	std::string syncError;
	bool databaseStorage = true;
	std::vector<std::shared_ptr<FriendListListener>> listeners;
	// The friends' addresses under weakEqual's terms (username, domain, port), as the hash of that key and the
	// friend's position in friends, sorted: a lookup checks the few of one hash in order. Thousands of contacts
	// held a text key each before. Valid while the generation it was built at holds.
	// The hash folded to 32 bits: 8 bytes an address, not 16 (a pair of 64 and 32 bits is padded); a fold that
	// meets another's is told apart by the address itself.
	mutable std::vector<std::pair<uint32_t, uint32_t>> byAddress;
	mutable uint64_t indexedGeneration = 0;

	void check(const char *where) const;
	// The first friend holding the address (weakly equal), as a walk through friends would find it.
	std::shared_ptr<Friend> findByAddress(const Address &address) const;
	// The database of its core, once it joined the core's lists.
	detail::ChatStore *store() const;
	// The list's and its core's switches.
	bool subscribing() const;
	void subscribe(const std::shared_ptr<Friend> &f);
	void endSubscriptions();
};

class MagicSearch::Private {
public:
	std::weak_ptr<Core> core;
	std::weak_ptr<MagicSearch> self;
	bool limited = false;
	unsigned limit = 30;
	uint64_t generation = 0; // of the latest search: an earlier one's late results are dropped
	std::list<std::shared_ptr<SearchResult>> lastSearch;
	std::vector<std::shared_ptr<MagicSearchListener>> listeners;
};

} // namespace kestrova

namespace kestrova::detail {
// Ends the message's running download without a trace and without callbacks (file_transfer.cc).
void endTransfersOf(Core::Private &core, const std::shared_ptr<ChatMessage> &message);
// The message's voice recordings held on the service are downloaded into the download folder, one after the
// other; then runs after the last (at once when there is none), not when the downloads are cancelled.
void downloadVoiceRecordings(const std::shared_ptr<Core> &core,
                             const std::shared_ptr<ChatMessage> &message,
                             std::function<void()> then);
// The players that reached the end of their file tell their listeners, from iterate (player.cc).
void runPlayers(Core::Private &core);
// The event of a message in its room's history, the same object each time (chat_room.cc).
std::shared_ptr<EventLog> messageEvent(const std::shared_ptr<ChatMessage> &message);
// The sending of an InProgress message ends: Delivered once the database holds it (else NotDelivered), or
// NotDelivered. The participants' states, the message's and the room's listeners follow from iterate. True
// when it ended Delivered (chat.cc).
bool finishSending(const std::shared_ptr<ChatRoom> &room,
                   const std::shared_ptr<ChatMessage> &message,
                   ChatMessage::State outcome);
// The layer's clock in milliseconds: steady time, or a manual clock that tests switch on and advance (clock.cc;
// kestrova/sim.hh's Clock forwards to it).
int64_t clockMs();
// What kestrova/sim.hh scripts of the shared objects (sim/ forwards to these): the core's local players
// (player.cc), the native video windows (video.cc), the delivery states and reactions of messages
// (chat_message.cc). Each as its namesake in sim.hh.
void failPlayerStart(const std::shared_ptr<Core> &core, bool fails);
void failPlayerPause(const std::shared_ptr<Core> &core, bool fails);
size_t playerCount(const std::shared_ptr<Core> &core, bool openOnly);
void setNativeWindowsAvailable(bool available);
void setVideoFramesFlowing(bool flowing);
uint64_t nativeWindowRenderCount();
uint64_t nativeWindowPatternCount();
size_t nativeWindowCount();
uint32_t nativeWindowColour(const std::string &label);
void deleteNativeWindow(void *windowId);
uint64_t nativeWindowFrame(void *windowId);
void setParticipantImdnState(const std::shared_ptr<ChatMessage> &message,
                             const std::string &address,
                             ChatMessage::State state,
                             time_t at);
void setChatMessageState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State state);
void receiveReaction(const std::shared_ptr<ChatMessage> &message, const std::string &from, const std::string &body);
void setClockManual(bool manual);
bool clockIsManual();
void advanceClock(std::chrono::milliseconds delta);

struct VcardFields;
// The contact's card as vCard 4.0 text, and what a card read gives the contact (contacts.cc).
std::string writeVcard4(const Friend::Private &contact);
void applyVcard(Friend::Private &contact, VcardFields card);
// The contact's subscription reports the presence from the next iterate: to the contact's listeners, then to the
// core's. With whileFollowing, only when the subscription still follows that address by then.
void deliverPresence(const std::shared_ptr<Core> &core,
                     const std::shared_ptr<Friend> &f,
                     const std::shared_ptr<const PresenceModel> &model,
                     const std::string &whileFollowing);

} // namespace kestrova::detail
