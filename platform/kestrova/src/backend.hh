// The seam between the SDK objects and what answers them: the simulated service (sim/) or the network (net/).
// Neither side includes the other, and the shared objects include neither: they reach them only through these
// interfaces. The core picks a back end per account by the identity's domain; what the network does not carry
// yet (meetings, the provider's services) the simulated service answers.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kestrova/account.hh"
#include "kestrova/account_manager_services_request.hh"
#include "kestrova/audio_device.hh"
#include "kestrova/call.hh"
#include "kestrova/conference.hh"
#include "kestrova/conference_info.hh"
#include "kestrova/core.hh"
#include "kestrova/friend.hh"

namespace kestrova::detail {

// How the party at an address answers a call, a transfer or an invitation to a conference.
enum class PartyAnswer {
	Ring,    // rings on
	Answer,  // answers
	Decline, // declines
	Busy,    // is busy
	Refuse,  // the service refuses the invitation at once
};
// How it goes: the answer after the party's ring (ms; 0: at once), or nobody there (404 Not Found).
struct PartyOutcome {
	PartyAnswer answer = PartyAnswer::Ring;
	int afterMs = 0;
	bool notFound = false;
};
// How the service answers a chat room's creation: Created or Failed after CreationPending, Pending stays there,
// Refused makes no room.
enum class RoomCreation { Created, Failed, Pending, Refused };
// How a meeting scheduler's requests are answered: by the conference server from the next iterates, at once
// inside the request, or refused at once.
enum class MeetingAnswer { Server, AtOnce, Error };
// A video codec the media engine offers.
struct VideoCodec {
	std::string mimeType;
	int clockRate = 90000;
	std::string recvFmtp, encoderDescription;
	bool enabled = true;
};
// A release feed's answer: its latest version and where to get it, or an error.
struct ReleaseFeed {
	bool error = false;
	std::string version, url;
};
// The account-manager service's answer to one request.
struct AccountManagerReply {
	enum class Kind { Success, Error, Devices };
	Kind kind = Kind::Success;
	std::string data;                 // Success
	int statusCode = 0;               // Error
	std::string errorMessage;         // Error
	bool withParameterErrors = false; // Error: the refused parameters come with it
	std::vector<std::pair<std::string, std::string>> parameterErrors;
	struct Device {
		std::string uuid, name, userAgent;
		int64_t lastUpdateTime = 0;
	};
	std::vector<Device> devices; // Devices
};
// What the core of that request sent it: its demo domain and account site, where codes are "mailed".
struct AccountManagerRequest {
	AccountManagerServicesRequest::Type type;
	std::vector<std::string> arguments;
	std::string demoDomain, siteHost, mailFolder;
};

// What a call of a back end that carries it itself (the network's) does when the SDK asks; the core's thread.
// The call's states come back from iterate.
class CallControl {
public:
	virtual ~CallControl() = default;
	virtual void accept(const std::shared_ptr<Call> &call) = 0;
	// A ringing incoming call lets its caller hear this side before it is answered (IncomingEarlyMedia follows).
	virtual void acceptEarlyMedia(const std::shared_ptr<Call> &call) = 0;
	// A ringing incoming call is refused; the core ends it at once.
	virtual void decline(const std::shared_ptr<Call> &call, Reason reason) = 0;
	// The core ends the call at once; the peer is told.
	virtual void terminate(const std::shared_ptr<Call> &call) = 0;
	virtual void hold(const std::shared_ptr<Call> &call, bool hold) = 0;
	// The parameters changed: a new offer.
	virtual void update(const std::shared_ptr<Call> &call) = 0;
	virtual void sendDtmf(const std::shared_ptr<Call> &call, char digit) = 0;
	virtual void startRecording(const std::shared_ptr<Call> &call, const std::string &path) = 0;
	virtual void stopRecording(const std::shared_ptr<Call> &call) = 0;
	// Gains, mutes or devices of the call changed.
	virtual void mediaChanged(const Call &call) = 0;
	// In dB, measured now.
	virtual float recordVolume() const = 0;
	virtual float playVolume() const = 0;
	// Transfers: whether the back end does them, and the transfer of the call's remote party to the address (in
	// place of the call `replacing`, when given: an attended transfer); -1 when it cannot start.
	virtual bool transfers() const {
		return false;
	}
	virtual int transfer(const std::shared_ptr<Call> & /*call*/,
	                     const std::shared_ptr<const Address> & /*to*/,
	                     const std::shared_ptr<Call> & /*replacing*/) {
		return -1;
	}
	// Whether the back end mixes its calls into a conference on this machine, and the call's audio joining the
	// mix of that conference (0: leaving it, back on its own devices). In a mix, playVolume is the peer's own
	// level and recordVolume the microphone's.
	virtual bool mixes() const {
		return false;
	}
	virtual void mix(const std::shared_ptr<Call> & /*call*/, uint64_t /*conference*/) {
	}
	// The user left that conference (true) or came back to it: the parties still hear each other.
	virtual void mixAway(uint64_t /*conference*/, bool /*away*/) {
	}
};

class Backend {
public:
	virtual ~Backend() = default;
	// Whether accounts of that domain are this back end's.
	virtual bool serves(const std::string &domain) const = 0;
	// The account registers with its current parameters: it is in Progress already; Ok or Failed follow, from
	// iterate. Called again for a refresh.
	virtual void registerAccount(const std::shared_ptr<Account> &account) = 0;
	// The core removed the account: the registrar forgets it (Cleared, None once released), then the core's
	// listeners hear of the removal, from iterate.
	virtual void accountRemoved(const std::shared_ptr<Account> &account) = 0;
	// Registration was switched off in the parameters: the registrar forgets it (Cleared), from iterate.
	virtual void registrationDisabled(const std::shared_ptr<Account> &account) = 0;
	// The parameters changed while registration stays on.
	virtual void paramsChanged(const std::shared_ptr<Account> & /*account*/) {
	}
	// The account now belongs to another back end: this one lets it go without a word to its listeners.
	virtual void forget(const std::shared_ptr<Account> & /*account*/) {
	}
	// Something waits for iterate; cheap, called by every iterate.
	virtual bool hasWork() const {
		return false;
	}
	// Delivers what came in, on the core's thread.
	virtual void iterate() {
	}
	// The core stops: registrations end within a bounded wait.
	virtual void stop() {
	}

	// Chat and presence through the back end (the network's; the simulated service answers its own rooms and
	// contacts through the sim). By default none is this back end's.
	// Whether the conversations of its accounts go through it: one-to-one, text only.
	virtual bool carriesChat() const {
		return false;
	}
	// The message (InProgress, stored) leaves; Delivered or NotDelivered follow, from iterate.
	virtual void sendMessage(const std::shared_ptr<ChatRoom> & /*room*/,
	                         const std::shared_ptr<ChatMessage> & /*message*/) {
	}
	// This side writes in the room.
	virtual void compose(const std::shared_ptr<ChatRoom> & /*room*/) {
	}
	// Received messages of the room were read.
	virtual void messagesRead(const std::shared_ptr<ChatRoom> & /*room*/,
	                          const std::vector<std::shared_ptr<ChatMessage>> & /*messages*/) {
	}
	// The contact's presence is followed at that address (instead of any other), or no longer.
	virtual void followPresence(const std::shared_ptr<Friend> & /*contact*/, const std::shared_ptr<const Address> &) {
	}
	virtual void unfollowPresence(const std::shared_ptr<Friend> & /*contact*/) {
	}
	// The user's presence changed (Core::setPresenceModel).
	virtual void presenceChanged() {
	}

	// Places the call (made by the core, in OutgoingInit) from the account (null: the core has none).
	virtual void placeCall(const std::shared_ptr<Call> &call, const std::shared_ptr<Account> &account) = 0;

	// The parties, as the calls this back end answers itself ask of them (one carried through CallControl does
	// not): how one answers a call, a transfer or an invitation to a conference. By default none refuses and
	// each rings on.
	virtual PartyAnswer answerOf(const Address & /*party*/) const {
		return PartyAnswer::Ring;
	}
	virtual PartyOutcome outcomeOf(const Address & /*party*/) const {
		return {};
	}
	// A key-pad tone left on such a call.
	virtual void dtmfSent(const std::shared_ptr<Call> & /*call*/, char /*digit*/) {
	}
	// A conference of the core was created on the server.
	virtual void conferenceCreated(const std::shared_ptr<Conference> & /*conference*/) {
	}
	// The message of a room it carries was handed over (stored, Delivered): the room's parties answer it.
	virtual void messageDelivered(const std::shared_ptr<ChatRoom> & /*room*/,
	                              const std::shared_ptr<ChatMessage> & /*message*/) {
	}
	virtual RoomCreation roomCreation() const {
		return RoomCreation::Created;
	}
	// The device of a party the core knows before anyone told it of one; null when none.
	virtual std::shared_ptr<FriendDevice> knownDevice(const Address & /*identity*/) const {
		return nullptr;
	}

	// The conference server's meetings: hostMeeting gives a new meeting its address (or takes an update), false
	// when refused; cancelMeeting false when refused or unknown; a meeting the core's database kept is hosted again.
	virtual MeetingAnswer meetingAnswer() const {
		return MeetingAnswer::Error;
	}
	virtual bool hostMeeting(const std::shared_ptr<const Address> & /*factory*/,
	                         const std::shared_ptr<const Address> & /*organizer*/,
	                         const std::shared_ptr<ConferenceInfo> & /*info*/) {
		return false;
	}
	virtual bool cancelMeeting(const std::shared_ptr<const Address> & /*uri*/) {
		return false;
	}
	virtual void meetingStored(const std::shared_ptr<const ConferenceInfo> & /*info*/) {
	}

	// The provider's services and what stands in for the machine's media engine: remote configurations
	// ("file:" reads the local file), release feeds (none: no newer release), log uploads (the link, or false when
	// refused; unanswered ones never end), the account-manager service, the video devices and codecs, the sound
	// devices when the machine has none, the echo canceller's calibration.
	virtual bool fetch(const std::string & /*uri*/, std::string & /*content*/, std::string &error) {
		error = "not reachable";
		return false;
	}
	virtual std::optional<ReleaseFeed> releaseFeed(const std::string & /*root*/) {
		return std::nullopt;
	}
	virtual bool acceptLogUpload(const std::string & /*url*/, std::string & /*link*/) {
		return false;
	}
	virtual bool logUploadsUnanswered() const {
		return false;
	}
	virtual AccountManagerReply accountManagerAnswer(const AccountManagerRequest & /*request*/) {
		AccountManagerReply unavailable;
		unavailable.kind = AccountManagerReply::Kind::Error;
		unavailable.statusCode = 503;
		unavailable.errorMessage = "Service unavailable";
		return unavailable;
	}
	virtual std::vector<std::string> videoDevices() const {
		return {};
	}
	virtual std::vector<VideoCodec> videoCodecs() const {
		return {};
	}
	virtual std::vector<std::shared_ptr<AudioDevice>> audioDevices() const {
		return {};
	}
	virtual int echoDelayMs() const {
		return 0;
	}
};

// The machine's sound devices (net/media): its list, as a sound server gives it (empty without one), and a
// number that moves each time the system's list changes (cheap).
class SoundSystem {
public:
	// A stream on one of its devices (mono PCM at the rate asked); closed when let go.
	class Stream {
	public:
		virtual ~Stream() = default;
		// Any thread. One frame of what was captured, the oldest first; false when not that much is there yet.
		virtual bool take(std::span<int16_t> frame) = 0;
	};
	virtual ~SoundSystem() = default;
	virtual std::vector<std::shared_ptr<AudioDevice>> devices() = 0;
	virtual uint64_t generation() const = 0;
	// Plays what fill gives (on the audio thread, never after the stream is let go); empty id: the default.
	virtual std::unique_ptr<Stream> openPlayback(const std::string &outputId,
	                                             uint32_t rate,
	                                             std::function<void(std::span<int16_t>)> fill) = 0;
	virtual std::unique_ptr<Stream> openCapture(const std::string &inputId, uint32_t rate) = 0;
};

std::unique_ptr<Backend> makeSimulatedBackend(Core::Private &core);
std::unique_ptr<Backend> makeNetworkBackend(Core::Private &core);
// The process's one.
SoundSystem &machineSoundSystem();

} // namespace kestrova::detail
