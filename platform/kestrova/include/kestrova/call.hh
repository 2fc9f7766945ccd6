// A call, its listener interface and what the history keeps of it.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "kestrova/call_stats.hh"
#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

class CallListener;
class ErrorInfo;
class Headers;
class InfoMessage;
class VideoSourceDescriptor;

class Call : public std::enable_shared_from_this<Call> {
public:
	enum class State {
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
		EarlyUpdating = 21,
	};

	// How a call ended, as the call log keeps it.
	enum class Status {
		Success = 0,
		Aborted = 1,
		Missed = 2,
		Declined = 3,
		EarlyAborted = 4,
		AcceptedElsewhere = 5,
		DeclinedElsewhere = 6,
		Forwarded = 7, // sent on to another address before it was answered here
	};

	enum class Dir {
		Outgoing = 0,
		Incoming = 1,
	};

	class Private;
	explicit Call(std::unique_ptr<Private> d);
	~Call();

	// Every operation below belongs to the core's thread. Their callbacks come from Core::iterate.
	State getState() const;
	Dir getDir() const;
	// Why the call ended (None while it lives, and after an ordinary hang-up).
	Reason getReason() const;
	// The error information the call ended with, or null.
	std::shared_ptr<const ErrorInfo> getErrorInfo() const;
	// Whether this side ended the call (hung up, declined, gave up calling); false while it lives and when the
	// remote party or the service ended it.
	bool wasTerminatedLocally() const;
	// The state of the call this call was transferred into (Idle when it was never transferred).
	State getTransferState() const;

	// 0 on success, -1 when the call is not in a state that allows it.
	int accept(); // a ringing incoming call, with its current parameters
	int acceptWithParams(const std::shared_ptr<const CallParams> &params);
	// A ringing incoming call lets its caller hear this side before it is answered: IncomingEarlyMedia; accept
	// or decline it later.
	int acceptEarlyMedia();
	// A ringing incoming call; the call ends with that reason (its log's status is Declined).
	int decline(Reason reason = Reason::Declined);
	int terminate(); // any call
	// Ends the call; the reason of the information becomes the call's (a declined ringing call is Declined).
	int terminateWithErrorInfo(const std::shared_ptr<const ErrorInfo> &info);
	int pause();  // a call whose streams run: Pausing, then Paused
	int resume(); // a paused call: Resuming, then StreamsRunning
	// New parameters for a call whose streams run (Updating, then StreamsRunning) or that is paused (kept).
	int update(const std::shared_ptr<const CallParams> &params);

	std::shared_ptr<const Address> getRemoteAddress() const;
	// The address the call was placed to: the remote party for an outgoing call, our identity for an incoming one.
	std::shared_ptr<const Address> getToAddress() const;
	// The call's own parameters (a copy-on-write object, the same one until they change).
	std::shared_ptr<const CallParams> getParams() const;
	// The parameters the remote party offered or answered with; null before it did.
	std::shared_ptr<const CallParams> getRemoteParams() const;
	// The parameters in effect (negotiated): codecs, definitions and frame rates; null before the media start.
	std::shared_ptr<const CallParams> getCurrentParams() const;
	// The conference the call belongs to, or null.
	std::shared_ptr<Conference> getConference() const;
	std::shared_ptr<CallLog> getCallLog() const;
	// The remote video's native window (see Core::createNativePreviewWindowId).
	void *createNativeVideoWindowId();
	void setNativeVideoWindowId(void *windowId);
	void *getNativeVideoWindowId() const;
	std::shared_ptr<Core> getCore() const;

	// Seconds since the call was connected (frozen when it ends); 0 before.
	int getDuration() const;
	// 0 (bad) to 5 (best) while the media flow; -1 when not measured.
	float getCurrentQuality() const;
	float getMicrophoneVolumeGain() const;
	void setMicrophoneVolumeGain(float gain);
	float getSpeakerVolumeGain() const;
	void setSpeakerVolumeGain(float gain);
	// Level of the recorded sound, in decibels.
	float getRecordVolume() const;
	float getPlayVolume() const;
	bool getSpeakerMuted() const;
	void setSpeakerMuted(bool muted);
	bool getMicrophoneMuted() const;
	void setMicrophoneMuted(bool muted);

	// The devices the call uses; the core's defaults until set. Listeners hear onAudioDeviceChanged.
	std::shared_ptr<const AudioDevice> getInputAudioDevice() const;
	void setInputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	std::shared_ptr<const AudioDevice> getOutputAudioDevice() const;
	void setOutputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	// What the call sends as video; null for the core's camera.
	std::shared_ptr<const VideoSourceDescriptor> getVideoSource() const;
	void setVideoSource(const std::shared_ptr<const VideoSourceDescriptor> &descriptor);

	// Records the call into its parameters' record file (a Matroska file, or WAV when the name ends in ".wav").
	// -1 without a record file, when the media do not flow, or when the file cannot be created; the
	// parameters then do not say recording. The file is complete once the recording stops or the call ends.
	int startRecording();
	int stopRecording();

	// Blind transfer of the remote party to the address; -1 when the call's media do not flow or the service
	// refuses the target. The progress comes as transfer states; a transfer that connects ends this call. A
	// ringing incoming call is sent on unanswered: it ends (Missed, reason Transferred) from the next iterate.
	int transferTo(const std::shared_ptr<const Address> &address);
	// Attended transfer: this call's remote party is put through to the remote party of dest. -1 unless both
	// calls are established and distinct. Both calls end once it connects.
	int transferToAnother(const std::shared_ptr<Call> &dest);
	// What the back end that carries the call can do with it: transfer it (either way), and take it into a
	// conference (Conference::addParticipants). A call of a network account is not transferred yet; it joins a
	// conference on this machine only (mixed here), not the server's.
	bool isTransferAvailable() const;
	bool isConferenceAvailable() const;

	// One key-pad tone (0-9, *, #, A-D) sent to the remote party; -1 for another character or a call
	// whose media do not flow.
	int sendDtmf(char dtmf);

	// ZRTP: the short authentication string this side reads out, and the candidates among which the user picks
	// the one the other side reads out. Empty unless the call's media are ZRTP-encrypted.
	std::string getLocalAuthenticationToken() const;
	std::list<std::string> getRemoteAuthenticationTokens() const;
	// The user's choice: the call is verified when it is the remote party's string (onAuthenticationTokenVerified).
	void checkAuthenticationTokenSelected(const std::string &token);
	// The user will not compare the strings now; the call stays unverified.
	void skipZrtpAuthentication();
	bool getAuthenticationTokenVerified() const;
	// The key remembered from an earlier call with this party does not match.
	bool getZrtpCacheMismatchFlag() const;

	// The latest statistics of a stream; null before the media flow (and for video without video).
	std::shared_ptr<CallStats> getStats(StreamType type) const;
	std::shared_ptr<CallStats> getAudioStats() const;
	std::shared_ptr<CallStats> getVideoStats() const;
	std::shared_ptr<CallStats> getTextStats() const;

	void addListener(const std::shared_ptr<CallListener> &listener);
	void removeListener(const std::shared_ptr<CallListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// One operation per callback of a call, empty by default. Delivered from Core::iterate only.
class CallListener {
public:
	using CallP = std::shared_ptr<Call>;
	virtual ~CallListener() = default;

	virtual void onDtmfReceived(const CallP &, int) {
	}
	virtual void onGoclearAckSent(const CallP &) {
	}
	virtual void onEncryptionChanged(const CallP &, bool, const std::string &) {
	}
	virtual void onAuthenticationTokenVerified(const CallP &, bool) {
	}
	virtual void onSendMasterKeyChanged(const CallP &, const std::string &) {
	}
	virtual void onReceiveMasterKeyChanged(const CallP &, const std::string &) {
	}
	virtual void onInfoMessageReceived(const CallP &, const std::shared_ptr<const InfoMessage> &) {
	}
	virtual void onStateChanged(const CallP &, Call::State, const std::string &) {
	}
	virtual void onStatsUpdated(const CallP &, const std::shared_ptr<const CallStats> &) {
	}
	virtual void onTransferStateChanged(const CallP &, Call::State) {
	}
	virtual void onAckProcessing(const CallP &, const std::shared_ptr<Headers> &, bool) {
	}
	virtual void onTmmbrReceived(const CallP &, int, int) {
	}
	virtual void onSnapshotTaken(const CallP &, const std::string &) {
	}
	virtual void onNextVideoFrameDecoded(const CallP &) {
	}
	virtual void onCameraNotWorking(const CallP &, const std::string &) {
	}
	virtual void onVideoDisplayErrorOccurred(const CallP &, int) {
	}
	virtual void onAudioDeviceChanged(const CallP &, const std::shared_ptr<AudioDevice> &) {
	}
	virtual void onRemoteRecording(const CallP &, bool) {
	}
	virtual void onSecurityLevelDowngraded(const CallP &) {
	}
	virtual void onReferRequested(const CallP &, const std::shared_ptr<const Address> &) {
	}
	virtual void onBaudotDetected(const CallP &, int) {
	}
};

// What the history keeps of one call.
class CallLog {
public:
	class Private;
	explicit CallLog(std::unique_ptr<Private> d);
	~CallLog();

	Call::Dir getDir() const;
	Call::Status getStatus() const;
	std::shared_ptr<const Address> getRemoteAddress() const;
	// The identity of the account the call was made or received with, or null.
	std::shared_ptr<const Address> getLocalAddress() const;
	// The parameters the call was placed or accepted with (a copy); null for a call from the service.
	std::shared_ptr<const CallParams> getParams() const;
	// The conference the call belongs to, or null.
	std::shared_ptr<Conference> getConference() const;
	// The meeting the call belonged to, or null.
	std::shared_ptr<ConferenceInfo> getConferenceInfo() const;
	// Whether the call was one of a conference (a meeting or a group call).
	bool wasConference() const;
	// Unique per call.
	const std::string &getCallId() const;
	// Seconds since the epoch when the call started.
	time_t getStartDate() const;
	// Seconds the call was connected.
	int getDuration() const;
	// Best quality measured during the call, -1 when never measured.
	float getQuality() const;
	// The error information the call ended with, or null.
	std::shared_ptr<const ErrorInfo> getErrorInfo() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
