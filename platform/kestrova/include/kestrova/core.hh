// The SDK core. One thread owns it: the thread that starts it. Callbacks reach listeners only from iterate().
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "kestrova/account_manager_services_request.hh"
#include "kestrova/call.hh"
#include "kestrova/call_params.hh"
#include "kestrova/chat_room.hh"
#include "kestrova/conference.hh"
#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

class Core : public std::enable_shared_from_this<Core> {
public:
	enum class LogCollectionUploadState {
		InProgress = 0,
		Delivered = 1,
		NotDelivered = 2,
	};
	// What the history database (chat rooms and messages, the call history and the contacts, "kestrova.db" in the
	// data folder) cannot do. Each problem is reported once per core, through CoreListener::onStorageProblem. A
	// contact's change it does not keep is told to the caller instead (Friend::done, FriendList::addFriend).
	enum class StorageProblem {
		// It could not be read (corrupt): it was renamed aside, its copy named by the detail, and a new one begun.
		SetAside = 0,
		// It can be read but not written (read-only file or folder, full disk): the history and the contacts are
		// there, but messages sent from now on are not kept and end NotDelivered, and contacts cannot be changed.
		// Writing is tried again at each write.
		ReadOnly = 1,
		// It can be neither read nor set aside: no history, and nothing new is kept.
		Unavailable = 2,
		// A write failed after a good start (full disk, I/O error): the message it was for ends NotDelivered.
		WriteFailed = 3,
	};

	class Private;
	~Core();

	// 0 on success. The state is On when it returns; the changes are announced from iterate().
	// A provisioning address set before start is fetched first (state Configuring).
	int start();
	// Announces Shutdown and Off to the listeners before it returns; pending callbacks are dropped.
	void stop();
	// Runs due work of the service and delivers the queued callbacks, in order.
	void iterate();

	GlobalState getGlobalState() const;
	std::shared_ptr<Config> getConfig() const;

	void addListener(const std::shared_ptr<CoreListener> &listener);
	void removeListener(const std::shared_ptr<CoreListener> &listener);

	// Accounts.
	std::shared_ptr<AccountParams> createAccountParams();
	std::shared_ptr<Account> createAccount(const std::shared_ptr<const AccountParams> &params);
	int addAccount(const std::shared_ptr<Account> &account);
	void removeAccount(const std::shared_ptr<Account> &account);
	std::list<std::shared_ptr<Account>> getAccountList() const;
	std::shared_ptr<Account> getDefaultAccount() const;
	void setDefaultAccount(const std::shared_ptr<Account> &account);
	void addAuthInfo(const std::shared_ptr<const AuthInfo> &info);
	std::list<std::shared_ptr<AuthInfo>> getAuthInfoList() const;
	void abortAuthentication(const std::shared_ptr<const AuthInfo> &info);
	// The credentials of that user name; an empty realm or domain matches any.
	std::shared_ptr<const AuthInfo>
	findAuthInfo(const std::string &realm, const std::string &username, const std::string &sipDomain) const;
	void refreshRegisters();
	// Missed incoming calls since the count was last reset.
	int getMissedCallsCount() const;
	void resetMissedCallsCount();
	int getUnreadChatMessageCountFromActiveLocals() const;

	// Addresses: strict parsing, and the lenient form a user types (a bare name takes the default account's domain).
	std::shared_ptr<Address> createAddress(const std::string &text) const;
	// The second argument asks for a phone number's international prefix; this layer leaves numbers as typed.
	std::shared_ptr<Address> interpretUrl(const std::string &text, bool applyInternationalPrefix = true) const;

	// Calls.
	std::list<std::shared_ptr<Call>> getCalls() const;
	// Calls the address: onCallCreated, then OutgoingInit; null for a null address.
	std::shared_ptr<Call> inviteAddress(const std::shared_ptr<const Address> &address);
	int getCallsNb() const;
	// Ends every call.
	void terminateAllCalls();
	// The ended calls, newest first. They are kept in the layer's database, read back when first asked for.
	std::list<std::shared_ptr<CallLog>> getCallLogs() const;
	// The logs of the calls between the remote address and the local one (weak equality), oldest first.
	std::list<std::shared_ptr<CallLog>> getCallHistory(const std::shared_ptr<const Address> &remoteAddress,
	                                                   const std::shared_ptr<const Address> &localAddress) const;
	// Deletes the log from the history and from the database.
	void removeCallLog(const std::shared_ptr<CallLog> &callLog);

	// Contacts. The lists added to the core are kept with their friends in the history database and come back,
	// in the same order, when the core starts again; a removed list leaves it with its friends.
	std::shared_ptr<FriendList> createFriendList();
	void addFriendList(const std::shared_ptr<FriendList> &list);
	void removeFriendList(const std::shared_ptr<FriendList> &list);
	std::shared_ptr<FriendList> getFriendListByName(const std::string &name) const;
	std::list<std::shared_ptr<FriendList>> getFriendsLists() const;
	void enableFriendListSubscription(bool enable);
	bool isFriendListSubscriptionEnabled() const;
	std::shared_ptr<MagicSearch> createMagicSearch();

	// Chat rooms, kept in the layer's database and read back at start.
	// Null when chat is not enabled, when there is no local account (the params' or the default one), when a
	// one-to-one room is not given exactly one participant, or when end-to-end encryption is asked of a room
	// that does not live on the conference server. The room is then Instantiated; the core reports its
	// states (CreationPending, Created) from iterate.
	std::shared_ptr<ChatRoom> createChatRoom(const std::shared_ptr<const ConferenceParams> &params,
	                                         const std::list<std::shared_ptr<Address>> &participants);
	// The first room (oldest first) that matches every criterion given: the params' back end, group flag and
	// security level; the local address; the peer address; the participants (as a set). Null when none.
	std::shared_ptr<ChatRoom> searchChatRoom(const std::shared_ptr<const ConferenceParams> &params,
	                                         const std::shared_ptr<const Address> &localAddress,
	                                         const std::shared_ptr<const Address> &remoteAddress,
	                                         const std::list<std::shared_ptr<Address>> &participants) const;
	std::list<std::shared_ptr<ChatRoom>> getChatRooms() const;
	// The room goes from the database with its history, then from the core (Deleted); one the database keeps
	// stays, and the core's listeners hear of the failed write. False while the room stays.
	bool deleteChatRoom(const std::shared_ptr<ChatRoom> &room);
	std::shared_ptr<Content> createContent();
	std::shared_ptr<RecorderParams> createRecorderParams();
	// Null when the layer is told to make none (sim::setRecorderCreationFails); null params: the defaults.
	std::shared_ptr<Recorder> createRecorder(const std::shared_ptr<const RecorderParams> &params);

	// Identity and media set-up.
	void setUserAgent(const std::string &name, const std::string &version);
	std::string getUserAgent() const;
	void usePreviewWindow(bool yes);
	void enableVideoPreview(bool enable);
	bool videoPreviewEnabled() const;
	// Native video windows: a QQuickFramebufferObject::Renderer the SDK makes and draws into, owned by whoever
	// takes it (Qt's scene graph); null when none can be made. The preview draws into the one last set (null:
	// none); a window deleted by its owner is forgotten.
	void *createNativePreviewWindowId(void *context = nullptr);
	void setNativePreviewWindowId(void *windowId);
	void *getNativePreviewWindowId() const;
	// The frames of a native window: the listener is called on the SDK's video thread each time the window has
	// something it has not drawn yet (a new frame, at most 30 a second while its source's video flows, or a source
	// come or gone); nothing is called while the picture stays the same. It must not block: it asks for a repaint.
	// Null removes it; once this returns, the previous listener is not called again; a window deleted takes its
	// listener with it. A core-less call, from any thread.
	static void setNativeWindowFrameListener(void *windowId, std::function<void()> listener);
	void setVideoCodecPriorityPolicy(CodecPriorityPolicy policy);
	CodecPriorityPolicy getVideoCodecPriorityPolicy() const;
	// Looks again for media plug-ins, in the given folder or, when empty, where the factory points and among the
	// libraries already loaded in the process: the video codecs they bring join the core's (sim::setVideoCodecs).
	void reloadSfPlugins(const std::string &path);
	// The codecs the core offers, in its order of preference; the same objects from call to call, so that what
	// PayloadType::enable sets stays.
	std::list<std::shared_ptr<PayloadType>> getAudioPayloadTypes() const;
	std::list<std::shared_ptr<PayloadType>> getVideoPayloadTypes() const;
	std::list<std::shared_ptr<PayloadType>> getTextPayloadTypes() const;

	// Security files.
	std::string getZrtpSecretsFile() const;
	void setZrtpSecretsFile(const std::string &path);
	std::string getUserCertificatesPath() const;
	void setUserCertificatesPath(const std::string &path);
	std::string getRootCa() const;
	void setRootCa(const std::string &path);

	// Remote provisioning: 0 when the address is accepted; it is fetched at the next start.
	int setProvisioningUri(const std::string &uri);
	std::string getProvisioningUri() const;
	// Asks the release feed ("misc"/"version_check_url_root"); answers through onVersionUpdateCheckResultReceived.
	void checkForUpdate(const std::string &currentVersion);

	std::string getLogCollectionUploadServerUrl() const;
	void setLogCollectionUploadServerUrl(const std::string &url);
	// Sends the collected logs; progress and outcome come through the log-collection callbacks.
	void uploadLogCollection();

	// Sound devices (the service offers a few; sim::setAudioDevices changes the list).
	std::list<std::shared_ptr<AudioDevice>> getExtendedAudioDevices() const;
	void reloadSoundDevices();
	std::shared_ptr<AudioDevice> getInputAudioDevice() const;
	void setInputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	std::shared_ptr<AudioDevice> getOutputAudioDevice() const;
	void setOutputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	std::shared_ptr<AudioDevice> getDefaultInputAudioDevice() const;
	void setDefaultInputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	std::shared_ptr<AudioDevice> getDefaultOutputAudioDevice() const;
	void setDefaultOutputAudioDevice(const std::shared_ptr<AudioDevice> &device);
	std::string getRingerDevice() const;
	void setRingerDevice(const std::string &deviceId);
	std::string getRing() const;
	void setRing(const std::string &path);

	// Video devices are names.
	std::list<std::string> getVideoDevicesList() const;
	void reloadVideoDevices();
	std::string getVideoDevice() const;
	int setVideoDevice(const std::string &name);
	bool videoEnabled() const;
	void enableVideoCapture(bool enable);
	void enableVideoDisplay(bool enable);
	bool videoCaptureEnabled() const;
	bool videoDisplayEnabled() const;

	// Media.
	std::shared_ptr<Call> getCurrentCall() const;
	bool echoCancellationEnabled() const;
	void enableEchoCancellation(bool enable);
	int getEchoCancellationCalibration() const;
	// Answers through onEcCalibrationResult.
	int startEchoCancellerCalibration();
	bool ipv6Enabled() const;
	void enableIpv6(bool enable);
	MediaEncryption getMediaEncryption() const;
	int setMediaEncryption(MediaEncryption encryption);
	bool isMediaEncryptionMandatory() const;
	void setMediaEncryptionMandatory(bool mandatory);
	Conference::Layout getDefaultConferenceLayout() const;
	void setDefaultConferenceLayout(Conference::Layout layout);
	// -1: never download automatically; 0: always; otherwise up to that many bytes.
	int getMaxSizeForAutoDownloadIncomingFiles() const;
	void setMaxSizeForAutoDownloadIncomingFiles(int size);
	bool callToneIndicationsEnabled() const;
	void enableCallToneIndications(bool enable);
	bool kepaX3DhAvailable() const;
	bool kepaX3DhEnabled() const;
	void enableKepaX3Dh(bool enable);

	// Calls with parameters, conferences and meetings (calls_conferences.cc).
	// Fresh parameters; for an existing call, a copy of its parameters.
	std::shared_ptr<CallParams> createCallParams(const std::shared_ptr<Call> &call);
	// Calls the address with these parameters; null for a null address or when the service refuses the call.
	std::shared_ptr<Call> inviteAddressWithParams(const std::shared_ptr<const Address> &address,
	                                              const std::shared_ptr<const CallParams> &params);
	// Calls that reach this side are sent on to the address (302 Moved Temporarily: the service rings it
	// instead) and kept in the history as forwarded; with null they ring here.
	void setCallForwardAddress(const std::shared_ptr<const Address> &address);
	std::shared_ptr<const Address> getCallForwardAddress() const;
	// The live call whose remote address is weakly equal to the address, or null.
	std::shared_ptr<Call> getCallByRemoteAddress2(const std::shared_ptr<const Address> &address) const;
	// Parameters made from a conference's (subject, security, ...) or, without one, the defaults.
	std::shared_ptr<ConferenceParams> createConferenceParams(const std::shared_ptr<Conference> &conference);
	// Null without an account in the parameters, or when the account has no conference factory.
	std::shared_ptr<Conference> createConferenceWithParams(const std::shared_ptr<const ConferenceParams> &params);
	// A scheduler for the account's meetings (the default account's when none is given).
	std::shared_ptr<ConferenceScheduler> createConferenceScheduler(const std::shared_ptr<Account> &account = nullptr);
	// Forgets the meeting (the same information, or one at the same address).
	void deleteConferenceInformation(const std::shared_ptr<const ConferenceInfo> &info);
	// The meeting at that address (weak equality), or null.
	std::shared_ptr<ConferenceInfo> findConferenceInformationFromUri(const std::shared_ptr<const Address> &uri) const;
	// Plays the key-pad tone locally, for the duration in milliseconds.
	void playDtmf(char dtmf, int durationMs);
	// Plays a sound file on the local device (not in a call): 0, or -1 when the file cannot be read.
	int playLocal(const std::string &path);
	// A player of sound files on the card of that name (an AudioDevice's "driver: device", or its id; an unknown
	// name gives the default playback card), no file open. Video is not played: the display name and the window
	// are not used. Null when no card plays.
	std::shared_ptr<Player> createLocalPlayer(const std::string &soundCardName,
	                                          const std::string &videoDisplayName,
	                                          void *windowId);

	// Contacts, directories and presence (contacts.cc).
	// The first friend of any list one of whose addresses is weakly equal to the address, or null.
	std::shared_ptr<Friend> findFriend(const std::shared_ptr<const Address> &address) const;
	std::shared_ptr<Friend> createFriend();
	std::list<std::shared_ptr<RemoteContactDirectory>> getRemoteContactDirectories() const;
	// LDAP servers (ldap_directory.cc). A registered one is searched by the contact search and kept in the
	// configuration (sections "ldap_N", its bind password too: the file is readable by its owner only).
	std::shared_ptr<LdapParams> createLdapParams() const;
	// Not registered yet; its address lives in the params.
	std::shared_ptr<RemoteContactDirectory>
	createLdapRemoteContactDirectory(const std::shared_ptr<LdapParams> &params) const;
	void addRemoteContactDirectory(const std::shared_ptr<RemoteContactDirectory> &directory);
	void removeRemoteContactDirectory(const std::shared_ptr<RemoteContactDirectory> &directory);
	std::shared_ptr<PresenceModel> createPresenceModel() const;
	std::shared_ptr<PresenceNote> createPresenceNote(const std::string &content, const std::string &lang) const;

	// Accounts: credentials, NAT policies and the published presence (core_accounts.cc).
	// Forgets these credentials (same user, realm and domain).
	void removeAuthInfo(const std::shared_ptr<const AuthInfo> &info);
	std::shared_ptr<NatPolicy> createNatPolicy() const;
	// Published for every account; the friend lists' subscriptions are the lists' own.
	void setPresenceModel(const std::shared_ptr<const PresenceModel> &model);
	std::shared_ptr<const PresenceModel> getPresenceModel() const;

	// The provider's account-manager services (account creation, linking, devices).
	std::shared_ptr<AccountManagerServices> createAccountManagerServices();

	// The handle the plain-function interface takes.
	void *getCPtr() const;

	// The log collection is process-wide: these need no core and may be called from any thread.
	static void enableLogCollection(LogCollectionState state);
	static LogCollectionState logCollectionEnabled();
	static void setLogCollectionPath(const std::string &path);
	static std::string getLogCollectionPath();
	static void setLogCollectionPrefix(const std::string &prefix);
	static std::string getLogCollectionPrefix();
	static void setLogCollectionMaxFileSize(size_t size);
	static size_t getLogCollectionMaxFileSize();
	static void resetLogCollection();

	Private *priv() const {
		return d.get();
	}

private:
	friend class Factory;
	explicit Core(std::unique_ptr<Private> d);
	std::unique_ptr<Private> d;
};

// One operation per callback of the core, empty by default.
class CoreListener {
public:
	using CoreP = std::shared_ptr<Core>;
	virtual ~CoreListener() = default;

	virtual void onAccountAdded(const CoreP &, const std::shared_ptr<Account> &) {
	}
	virtual void onAccountRegistrationStateChanged(const CoreP &,
	                                               const std::shared_ptr<Account> &,
	                                               RegistrationState,
	                                               const std::string &) {
	}
	virtual void onAccountRemoved(const CoreP &, const std::shared_ptr<Account> &) {
	}
	virtual void onAudioDeviceChanged(const CoreP &, const std::shared_ptr<AudioDevice> &) {
	}
	virtual void onAudioDevicesListUpdated(const CoreP &) {
	}
	virtual void onAuthenticationRequested(const CoreP &, const std::shared_ptr<AuthInfo> &, AuthMethod) {
	}
	virtual void onCallCreated(const CoreP &, const std::shared_ptr<Call> &) {
	}
	virtual void onCallEncryptionChanged(const CoreP &, const std::shared_ptr<Call> &, bool, const std::string &) {
	}
	virtual void onCallLogUpdated(const CoreP &, const std::shared_ptr<CallLog> &) {
	}
	virtual void onCallStateChanged(const CoreP &, const std::shared_ptr<Call> &, Call::State, const std::string &) {
	}
	virtual void onCallStatsUpdated(const CoreP &, const std::shared_ptr<Call> &, const std::shared_ptr<const CallStats> &) {
	}
	virtual void onChatRoomRead(const CoreP &, const std::shared_ptr<ChatRoom> &) {
	}
	virtual void onChatRoomStateChanged(const CoreP &, const std::shared_ptr<ChatRoom> &, ChatRoom::State) {
	}
	virtual void onConferenceInfoReceived(const CoreP &, const std::shared_ptr<const ConferenceInfo> &) {
	}
	virtual void onConferenceStateChanged(const CoreP &, const std::shared_ptr<Conference> &, Conference::State) {
	}
	virtual void onConfiguringStatus(const CoreP &, ConfiguringState, const std::string &) {
	}
	// The configuration file is not written: its path and why ("the file cannot be read (...)" or "the file cannot
	// be written (...)"). Once for each cause; the changes stay in memory and are written when a write succeeds.
	virtual void onConfigurationWriteFailed(const CoreP &, const std::string &, const std::string &) {
	}
	virtual void onDefaultAccountChanged(const CoreP &, const std::shared_ptr<Account> &) {
	}
	virtual void onDtmfReceived(const CoreP &, const std::shared_ptr<Call> &, int) {
	}
	virtual void onEcCalibrationResult(const CoreP &, EcCalibratorStatus, int) {
	}
	virtual void onFirstCallStarted(const CoreP &) {
	}
	virtual void onFriendListRemoved(const CoreP &, const std::shared_ptr<FriendList> &) {
	}
	virtual void onGlobalStateChanged(const CoreP &, GlobalState, const std::string &) {
	}
	virtual void onIsComposingReceived(const CoreP &, const std::shared_ptr<ChatRoom> &) {
	}
	virtual void onLastCallEnded(const CoreP &) {
	}
	virtual void onLogCollectionUploadProgressIndication(const CoreP &, size_t, size_t) {
	}
	virtual void onLogCollectionUploadStateChanged(const CoreP &, Core::LogCollectionUploadState, const std::string &) {
	}
	virtual void onMessageReceived(const CoreP &, const std::shared_ptr<ChatRoom> &, const std::shared_ptr<ChatMessage> &) {
	}
	virtual void onMessagesReceived(const CoreP &,
	                                const std::shared_ptr<ChatRoom> &,
	                                const std::list<std::shared_ptr<ChatMessage>> &) {
	}
	virtual void onNewMessageReaction(const CoreP &,
	                                  const std::shared_ptr<ChatRoom> &,
	                                  const std::shared_ptr<ChatMessage> &,
	                                  const std::shared_ptr<const ChatMessageReaction> &) {
	}
	virtual void onNotifyPresenceReceived(const CoreP &, const std::shared_ptr<Friend> &) {
	}
	virtual void onNotifyPresenceReceivedForUriOrTel(const CoreP &,
	                                                 const std::shared_ptr<Friend> &,
	                                                 const std::string &,
	                                                 const std::shared_ptr<const PresenceModel> &) {
	}
	virtual void onQrcodeFound(const CoreP &, const std::string &) {
	}
	virtual void onReactionRemoved(const CoreP &,
	                               const std::shared_ptr<ChatRoom> &,
	                               const std::shared_ptr<ChatMessage> &,
	                               const std::shared_ptr<const Address> &) {
	}
	// The history database cannot do its work (see Core::StorageProblem); the detail is the cause as the storage
	// gave it, or for SetAside the path of the copy. Once per problem and core; the user should be told.
	virtual void onStorageProblem(const CoreP &, Core::StorageProblem, const std::string &) {
	}
	virtual void onTransferStateChanged(const CoreP &, const std::shared_ptr<Call> &, Call::State) {
	}
	virtual void onVersionUpdateCheckResultReceived(const CoreP &,
	                                                VersionUpdateCheckResult,
	                                                const std::string &,
	                                                const std::string &) {
	}
};

} // namespace kestrova
