/*
 * Gives the rest of the program one QObject through which to reach the SDK core. Events from the
 * core arrive in the overridden callbacks; a few of these filter, store or adjust something first,
 * then a Qt signal carries the event to whoever connected. Facts that another thread may ask for
 * later are also kept in the object: an atomic holds the provisioning status, and two mutexes
 * guard the provisioning message and the list of storage problems. Plain fields have no such
 * protection and belong to the SDK thread.
 */
#pragma once

#include <QMap>
#include <mutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <kestrova/kestrova.hh>
#include <atomic>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// Declarations are enough here, since the class holds these types only through shared_ptr and
// QPointer. A source file that calls into one of them has to include its real header.
class LoggerModel;
class MagicSearchModel;
class OIDCModel;

// The single owner of the SDK core. Lives on the SDK thread, iterates the core every 20 ms and
// re-emits the core's callbacks as signals.
class CoreModel : public Listener<kestrova::Core, kestrova::CoreListener>,
                  public kestrova::CoreListener,
                  public AbstractObject {
	Q_OBJECT
public:
	CoreModel(const QString &configPath, QThread *parent);
	~CoreModel() override;

	// The caller receives shared ownership. A copy of this pointer, or of the one from instance(),
	// that is stored for long puts off the destructor until that copy is dropped too.
	static std::shared_ptr<CoreModel> create(const QString &configPath, QThread *parent);
	static std::shared_ptr<CoreModel> instance();
	// The SDK core of the process's core owner; null before it exists and after it is gone. SDK thread.
	static std::shared_ptr<kestrova::Core> sdkCore();

	// Returned by value, so the caller holds a share of its own: the core then lives on for as
	// long as that copy does, even if this object has let go of its share.
	std::shared_ptr<kestrova::Core> getCore();
	std::shared_ptr<LoggerModel> getLogger();
	// The answer is a snapshot: another thread may change the state right after it was read, so it
	// suits a display better than a decision that must still hold later.
	bool isStarted() const; // any thread

	void start();
	// Following the contacts' presence reads every stored contact: a start held by the program's window leaves
	// it to the window's first frame (on the SDK thread, both).
	void holdContactsUntilShown();
	// Counterpart of holdContactsUntilShown(). Both touch the same unprotected flag, which is why
	// both have to run on the SDK thread.
	void releaseContacts();
	// What the core queued for its next round (a search's results) goes out at the thread's next turn, not up to
	// a round of the timer later. SDK thread.
	void iterateSoon();
	// Static, like applyRuntimePaths(), so it can be called with no CoreModel at hand and has no
	// access to mCore or mConfigPath. applySecurityPaths() is a member and needs the object.
	static void applyFactoryPaths();
	static void applyRuntimePaths();
	void applySecurityPaths();
	// The call returns nothing: magicSearchResultReceived() tells of the outcome, and it carries
	// the filter rather than the results, so a listener can match it with the text it searched
	// for.
	void searchInMagicSearch(QString filter,
	                         int sourceFlags,
	                         KestrovaEnums::MagicSearchAggregation aggregation,
	                         int maxResults);

	// Configuration migration and remote provisioning.
	void migrate();
	// True when the request went out, or will once the core is on; false when the address was reported.
	bool useFetchConfig(QString filePath, bool askForConfirmation);
	QString resolveFetchConfigPath(const QString &filePath, bool *error);
	bool setFetchConfig(QString filePath);

	// Update check and bearer sign-in.
	void checkForUpdate(const std::string &applicationVersion, bool requestedByUser);
	// Nothing is returned here; a caller that wants the value has to listen for it, as
	// oidcRemainingTimeBeforeTimeoutChanged() is the signal that carries a remaining time.
	void refreshOidcRemainingTime();

	// The storage problems not yet told to the user (kestrova::Core::StorageProblem value, detail); taking empties it.
	QList<QPair<int, QString>> takeStorageProblems();

	// A compile-time constant, complete as it stands. The three strings below are only declared
	// here and need one definition in a source file.
	static constexpr int CurrentRcVersion = 7;
	// No static object in another source file should read these strings in its own initialiser,
	// because C++ does not fix the order in which source files set up their statics.
	static const QString ServiceDomain;
	static const QString OldLogUploadUrl;
	static const QString LogUploadUrl;

	// The core's callbacks, each re-emitted as the signal of the same name without "on".
	void onAccountAdded(const CoreP &core, const std::shared_ptr<kestrova::Account> &account) override;
	void onAccountRegistrationStateChanged(const CoreP &core,
	                                       const std::shared_ptr<kestrova::Account> &account,
	                                       kestrova::RegistrationState state,
	                                       const std::string &message) override;
	// Does more than pass the event on: when the removal left the core without a default account,
	// the first remaining one is made the default before the signal goes out.
	void onAccountRemoved(const CoreP &core, const std::shared_ptr<kestrova::Account> &account) override;
	void onAudioDeviceChanged(const CoreP &core, const std::shared_ptr<kestrova::AudioDevice> &device) override;
	void onAudioDevicesListUpdated(const CoreP &core) override;
	void onAuthenticationRequested(const CoreP &core,
	                               const std::shared_ptr<kestrova::AuthInfo> &authInfo,
	                               kestrova::AuthMethod method) override;
	// The signal leaves the core out, as do firstCallStarted() and lastCallEnded(). A listener
	// that needs it has to get it another way, for example through sdkCore().
	void onCallCreated(const CoreP &core, const std::shared_ptr<kestrova::Call> &call) override;
	void onCallEncryptionChanged(const CoreP &core,
	                             const std::shared_ptr<kestrova::Call> &call,
	                             bool on,
	                             const std::string &authenticationToken) override;
	// A missed call leads to two signals, unreadNotificationsChanged() first and then
	// callLogUpdated().
	void onCallLogUpdated(const CoreP &core, const std::shared_ptr<kestrova::CallLog> &callLog) override;
	// Two side effects come before the signal: an incoming call may start the configured program,
	// and the end of the last call may switch the call tones off.
	void onCallStateChanged(const CoreP &core,
	                        const std::shared_ptr<kestrova::Call> &call,
	                        kestrova::Call::State state,
	                        const std::string &message) override;
	void onCallStatsUpdated(const CoreP &core,
	                        const std::shared_ptr<kestrova::Call> &call,
	                        const std::shared_ptr<const kestrova::CallStats> &stats) override;
	void onChatRoomRead(const CoreP &core, const std::shared_ptr<kestrova::ChatRoom> &chatRoom) override;
	// Once the listeners were told of a room in the Created state, lastCreatedChatRoom is emptied.
	// Other states leave it alone.
	void onChatRoomStateChanged(const CoreP &core,
	                            const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                            kestrova::ChatRoom::State state) override;
	void onConferenceInfoReceived(const CoreP &core,
	                              const std::shared_ptr<const kestrova::ConferenceInfo> &conferenceInfo) override;
	void onConferenceStateChanged(const CoreP &core,
	                              const std::shared_ptr<kestrova::Conference> &conference,
	                              kestrova::Conference::State state) override;
	// Message and status are stored before the signal, so a listener may read getConfigMessage()
	// and mConfigStatus from its slot and find the values of this report.
	void onConfiguringStatus(const CoreP &core, kestrova::ConfiguringState status, const std::string &message) override;
	void onConfigurationWriteFailed(const CoreP &core, const std::string &path, const std::string &reason) override;
	void onDefaultAccountChanged(const CoreP &core, const std::shared_ptr<kestrova::Account> &account) override;
	void onDtmfReceived(const CoreP &lc, const std::shared_ptr<kestrova::Call> &call, int dtmf) override;
	void onEcCalibrationResult(const CoreP &core, kestrova::EcCalibratorStatus status, int delayMs) override;
	void onFirstCallStarted(const CoreP &core) override;
	// The signal does not follow at once but half a second later, and friendRemoved() then follows
	// for each friend still in the list.
	void onFriendListRemoved(const CoreP &core, const std::shared_ptr<kestrova::FriendList> &friendList) override;
	void onGlobalStateChanged(const CoreP &core, kestrova::GlobalState gstate, const std::string &message) override;
	void onIsComposingReceived(const CoreP &core, const std::shared_ptr<kestrova::ChatRoom> &room) override;
	void onLastCallEnded(const CoreP &core) override;
	void onLogCollectionUploadProgressIndication(const CoreP &lc, size_t offset, size_t total) override;
	void onLogCollectionUploadStateChanged(const CoreP &core,
	                                       kestrova::Core::LogCollectionUploadState state,
	                                       const std::string &info) override;
	// Silent when the chat feature is disabled, when the message is null or when it is one the
	// user sent. This callback and the next one therefore report incoming messages only.
	void onMessageReceived(const CoreP &core,
	                       const std::shared_ptr<kestrova::ChatRoom> &room,
	                       const std::shared_ptr<kestrova::ChatMessage> &message) override;
	// Passes on a shortened copy of the list, not the SDK's own, and emits nothing if no incoming
	// message is left in it.
	void onMessagesReceived(const CoreP &core,
	                        const std::shared_ptr<kestrova::ChatRoom> &room,
	                        const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages) override;
	// Dropped when the chat feature is disabled, as is onReactionRemoved(). Unlike the message
	// callbacks, neither looks at who sent the message.
	void onNewMessageReaction(const CoreP &core,
	                          const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                          const std::shared_ptr<kestrova::ChatMessage> &message,
	                          const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction) override;
	void onNotifyPresenceReceived(const CoreP &core, const std::shared_ptr<kestrova::Friend> &kestrovaFriend) override;
	void onNotifyPresenceReceivedForUriOrTel(const CoreP &core,
	                                         const std::shared_ptr<kestrova::Friend> &kestrovaFriend,
	                                         const std::string &uriOrTel,
	                                         const std::shared_ptr<const kestrova::PresenceModel> &presenceModel) override;
	void onQrcodeFound(const CoreP &core, const std::string &result) override;
	void onReactionRemoved(const CoreP &core,
	                       const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                       const std::shared_ptr<kestrova::ChatMessage> &message,
	                       const std::shared_ptr<const kestrova::Address> &address) override;
	// Kept until the application takes them to tell the user (it may listen only after the core started).
	void onStorageProblem(const CoreP &core, kestrova::Core::StorageProblem problem, const std::string &detail) override;
	void onTransferStateChanged(const CoreP &core,
	                            const std::shared_ptr<kestrova::Call> &call,
	                            kestrova::Call::State state) override;
	// The signal has one argument more than this callback: the stored note of whether the user had
	// asked for the check.
	void onVersionUpdateCheckResultReceived(const CoreP &core,
	                                        kestrova::VersionUpdateCheckResult result,
	                                        const std::string &version,
	                                        const std::string &url) override;

	// The core's last report on remote provisioning; read by the UI thread after a restart.
	std::atomic<kestrova::ConfiguringState> mConfigStatus{kestrova::ConfiguringState::Skipped};
	// The message that came with it; readable from any thread.
	QString getConfigMessage() const;

	// Set on the SDK thread by the contacts and conversations tools; the conversation lists read it when a room
	// is created, and it is cleared once they all heard of that room.
	std::shared_ptr<kestrova::ChatRoom> lastCreatedChatRoom;

signals:
	// Arguments are references, good for the length of a direct slot call. For a queued connection
	// Qt copies them, and the copied shared pointers keep the SDK objects alive until the slot
	// runs. The copies still point to the same live object, so its state may have moved on by
	// then.
	void accountAdded(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<kestrova::Account> &account);
	void accountRegistrationStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                                     const std::shared_ptr<kestrova::Account> &account,
	                                     kestrova::RegistrationState state,
	                                     const std::string &message);
	void accountRemoved(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<kestrova::Account> &account);
	void audioDeviceChanged(const std::shared_ptr<kestrova::Core> &core,
	                        const std::shared_ptr<kestrova::AudioDevice> &device);
	void audioDevicesListUpdated(const std::shared_ptr<kestrova::Core> &core);
	void authenticationRequested(const std::shared_ptr<kestrova::Core> &core,
	                             const std::shared_ptr<kestrova::AuthInfo> &authInfo,
	                             kestrova::AuthMethod method);
	void callCreated(const std::shared_ptr<kestrova::Call> &call);
	void callEncryptionChanged(const std::shared_ptr<kestrova::Core> &core,
	                           const std::shared_ptr<kestrova::Call> &call,
	                           bool on,
	                           const std::string &authenticationToken);
	void callLogUpdated(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<kestrova::CallLog> &callLog);
	void callStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                      const std::shared_ptr<kestrova::Call> &call,
	                      kestrova::Call::State state,
	                      const std::string &message);
	// The statistics come as a pointer to const: listeners can read and keep them but not change
	// them.
	void callStatsUpdated(const std::shared_ptr<kestrova::Core> &core,
	                      const std::shared_ptr<kestrova::Call> &call,
	                      const std::shared_ptr<const kestrova::CallStats> &stats);
	void chatRoomRead(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	void chatRoomStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                          const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                          kestrova::ChatRoom::State state);
	void conferenceInfoReceived(const std::shared_ptr<kestrova::Core> &core,
	                            const std::shared_ptr<const kestrova::ConferenceInfo> &conferenceInfo);
	void conferenceStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                            const std::shared_ptr<kestrova::Conference> &conference,
	                            kestrova::Conference::State state);
	// By the time a slot runs, the same report is already in mConfigStatus and getConfigMessage().
	// Code that connects too late to catch the signal can read it from there.
	void configuringStatus(const std::shared_ptr<kestrova::Core> &core,
	                       kestrova::ConfiguringState status,
	                       const std::string &message);
	void configurationWriteFailed(const std::shared_ptr<kestrova::Core> &core,
	                              const std::string &path,
	                              const std::string &reason);
	void defaultAccountChanged(const std::shared_ptr<kestrova::Core> &core,
	                           const std::shared_ptr<kestrova::Account> &account);
	void dtmfReceived(const std::shared_ptr<kestrova::Core> &lc, const std::shared_ptr<kestrova::Call> &call, int dtmf);
	void ecCalibrationResult(const std::shared_ptr<kestrova::Core> &core, kestrova::EcCalibratorStatus status, int delayMs);
	void firstCallStarted();
	// Arrives before the friendRemoved() signals of the same list, so a listener can drop the list
	// as a whole and then meet friends it no longer knows.
	void friendListRemoved(const std::shared_ptr<kestrova::Core> &core,
	                       const std::shared_ptr<kestrova::FriendList> &friendList);
	void globalStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                        kestrova::GlobalState gstate,
	                        const std::string &message);
	void isComposingReceived(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<kestrova::ChatRoom> &room);
	void lastCallEnded();
	void logCollectionUploadProgressIndication(const std::shared_ptr<kestrova::Core> &lc, size_t offset, size_t total);
	void logCollectionUploadStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                                     kestrova::Core::LogCollectionUploadState state,
	                                     const std::string &info);
	void messageReceived(const std::shared_ptr<kestrova::Core> &core,
	                     const std::shared_ptr<kestrova::ChatRoom> &room,
	                     const std::shared_ptr<kestrova::ChatMessage> &message);
	// From the callback the list is never empty and holds no null and no outgoing message. A batch
	// of three with one sent by the user arrives here as two.
	void messagesReceived(const std::shared_ptr<kestrova::Core> &core,
	                      const std::shared_ptr<kestrova::ChatRoom> &room,
	                      const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages);
	void newMessageReaction(const std::shared_ptr<kestrova::Core> &core,
	                        const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                        const std::shared_ptr<kestrova::ChatMessage> &message,
	                        const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction);
	void notifyPresenceReceived(const std::shared_ptr<kestrova::Core> &core,
	                            const std::shared_ptr<kestrova::Friend> &kestrovaFriend);
	void notifyPresenceReceivedForUriOrTel(const std::shared_ptr<kestrova::Core> &core,
	                                       const std::shared_ptr<kestrova::Friend> &kestrovaFriend,
	                                       const std::string &uriOrTel,
	                                       const std::shared_ptr<const kestrova::PresenceModel> &presenceModel);
	void qrcodeFound(const std::shared_ptr<kestrova::Core> &core, const std::string &result);
	void reactionRemoved(const std::shared_ptr<kestrova::Core> &core,
	                     const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                     const std::shared_ptr<kestrova::ChatMessage> &message,
	                     const std::shared_ptr<const kestrova::Address> &address);
	void transferStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                          const std::shared_ptr<kestrova::Call> &call,
	                          kestrova::Call::State state);
	// checkRequestedByUser lets a listener treat a check the user asked for differently from one
	// that ran by itself, for instance when there is nothing new to show.
	void versionUpdateCheckResultReceived(const std::shared_ptr<kestrova::Core> &core,
	                                      kestrova::VersionUpdateCheckResult result,
	                                      const std::string &version,
	                                      const std::string &url,
	                                      bool checkRequestedByUser);

	void friendCreated(const std::shared_ptr<kestrova::Friend> &f);
	// Removing a friend list emits this once per friend, about half a second after the SDK
	// reported the removal.
	void friendRemoved(const std::shared_ptr<kestrova::Friend> &f);
	void friendUpdated(const std::shared_ptr<kestrova::Friend> &f);
	void bearerAccountAdded();
	// Carries no number, so a listener has to count again. The callbacks emit it ahead of the
	// detailed signal, for a missed call or for incoming messages, and just once for a whole
	// batch.
	void unreadNotificationsChanged();
	// Takes the same two arguments as useFetchConfig(), in the same order.
	void requestFetchConfig(QString path, bool askForConfirmation);
	void requestRestart();
	// The history storage reported a problem: takeStorageProblems has it.
	void storageProblemReported();
	void magicSearchResultReceived(QString filter);
	void messageReadInChatRoom(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	// An account's parameters were saved through one of its models: the cores over its other models read them again.
	void accountParamsSaved(const std::shared_ptr<kestrova::Account> &account);
	// A message left its room's history: every model of it tells its core, not only the one that deleted it.
	void chatMessageDeleted(const std::shared_ptr<kestrova::ChatMessage> &message);
	void oidcRemainingTimeBeforeTimeoutChanged(int remainingTime);
	void forceOidcTimeout();
	void timeoutTimerStarted();
	void timeoutTimerStopped();

private:
	void onThreadFinished();
	void followContacts();
	// Called for a call in the IncomingReceived state, before callStateChanged() goes out. It
	// reads its settings from mCore, so mCore has to be set by then.
	void runIncomingCallCommand(const std::shared_ptr<kestrova::Call> &call);

	// One share among possibly several, since getCore() and sdkCore() hand out shared pointers:
	// resetting this field destroys the core only if nobody else still holds it.
	std::shared_ptr<kestrova::Core> mCore;
	std::shared_ptr<LoggerModel> mLogger;
	QString mConfigPath;
	// Null until a timer is created. Qt allows a QTimer to be started and stopped only from the
	// thread it lives in, so other threads must not touch it.
	QTimer *mIterateTimer = nullptr;
	// A plain bool without a lock, so it must stay on the SDK thread, where iterateSoon() is
	// called.
	bool mIterateSoon = false;
	// QPointer does not own: it turns null when the OIDCModel is deleted, while its key stays in
	// the map. Test an entry before use, and look it up with value() or find(), because operator[]
	// adds a null entry for an unknown key.
	QMap<QString, QPointer<OIDCModel>> mOpenIdConnections;
	std::shared_ptr<MagicSearchModel> mMagicSearch;
	std::atomic<bool> mStarted{false}; // read by the tray's badge on the UI thread
	// Concerns the hold described at holdContactsUntilShown(). It is not atomic, in contrast to
	// mStarted, so code on the UI thread must not read it.
	bool mContactsHeld = false;
	// Kept here because the SDK's answer does not say who asked. The result callback reads it
	// without resetting it, so the value stands until the next write.
	bool mCheckVersionRequestedByUser = false;
	// Mutable so that the const getConfigMessage() can lock it. It guards mConfigMessage alone;
	// the status beside it is an atomic and needs no lock.
	mutable std::mutex mConfigMessageMutex;
	// Empty until the first report, then replaced by each new one. Read it through
	// getConfigMessage(): copying a QString while another thread assigns to it is a data race.
	QString mConfigMessage;
	// Separate from the mutex above, and the callbacks never hold both at once, so no lock order
	// has to be kept between them.
	std::mutex mStorageProblemsMutex;
	// Grows by one entry per reported problem, in order of arrival, until takeStorageProblems()
	// empties it. The problem is stored as an int, so a reader casts it back to the enum.
	QList<QPair<int, QString>> mStorageProblems;

	DECLARE_ABSTRACT_OBJECT
};
