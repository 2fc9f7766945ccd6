// The core's callbacks, re-emitted as signals; a few do more (the incoming-call program, the default account,
// the chat switch, the delayed removal of a friend list). Nothing here reaches up to the application: it
// listens to these signals.
#include <mutex>
#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QTimer>

#include "CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"

using namespace kestrova;

void CoreModel::onAccountAdded(const CoreP &core, const std::shared_ptr<Account> &account) {
	emit accountAdded(core, account);
}

void CoreModel::onAccountRegistrationStateChanged(const CoreP &core,
                                                  const std::shared_ptr<Account> &account,
                                                  RegistrationState state,
                                                  const std::string &message) {
	emit accountRegistrationStateChanged(core, account, state, message);
}

// The default account is settled before the signal, so listeners that ask for it in their slot
// already see the replacement instead of null.
void CoreModel::onAccountRemoved(const CoreP &core, const std::shared_ptr<Account> &account) {
	if (!core->getDefaultAccount()) {
		auto accounts = core->getAccountList();
		// front() on an empty list is undefined, hence the test. With the last account gone, the
		// core simply stays without a default.
		if (!accounts.empty()) core->setDefaultAccount(accounts.front());
	}
	emit accountRemoved(core, account);
}

void CoreModel::onAudioDeviceChanged(const CoreP &core, const std::shared_ptr<AudioDevice> &device) {
	emit audioDeviceChanged(core, device);
}

void CoreModel::onAudioDevicesListUpdated(const CoreP &core) {
	emit audioDevicesListUpdated(core);
}

// The core argument is left unnamed because the signal has no place for it.
void CoreModel::onCallCreated(const CoreP &, const std::shared_ptr<Call> &call) {
	emit callCreated(call);
}

void CoreModel::onCallEncryptionChanged(const CoreP &core,
                                        const std::shared_ptr<Call> &call,
                                        bool on,
                                        const std::string &authenticationToken) {
	emit callEncryptionChanged(core, call, on, authenticationToken);
}

void CoreModel::onCallLogUpdated(const CoreP &core, const std::shared_ptr<CallLog> &callLog) {
	// The null test guards only this line: a null call log is still passed on below. The unread
	// signal goes first, ahead of the update that explains it.
	if (callLog && callLog->getStatus() == Call::Status::Missed) emit unreadNotificationsChanged();
	emit callLogUpdated(core, callLog);
}

// Builds a command line from the user's template: $1 becomes the caller's user name and $2 the
// display name, or the subject if the call belongs to a conference. It returns without starting
// anything when the feature is disabled or the template is empty.
void CoreModel::runIncomingCallCommand(const std::shared_ptr<Call> &call) {
	auto config = mCore->getConfig();
	if (SettingsModel::getDisableCommandLine(config)) return;
	const QString command = SettingsModel::getCommandLine(config);
	if (command.isEmpty()) return;
	// The template is split before the caller's values go in, so they can never add or split arguments.
	QStringList arguments = QProcess::splitCommand(command);
	// Needed besides the test above: a template of spaces only is not empty, yet it splits into no
	// arguments, and takeFirst() further down requires at least one.
	if (arguments.isEmpty()) return;
	// May be null, in which case both values stay empty and the placeholders are replaced by
	// nothing.
	auto remote = call->getRemoteAddress();
	const QString userName = remote ? Utils::fromSdkString(remote->getUsername()) : QString();
	QString second = remote ? Utils::fromSdkString(remote->getDisplayName()) : QString();
	auto callLog = call->getCallLog();
	// For a conference the subject replaces the display name even if the subject is empty. $1
	// remains the user name from the remote address.
	if (callLog && callLog->getConferenceInfo())
		second = Utils::fromSdkString(callLog->getConferenceInfo()->getSubject());
	// In a web address the caller's values are percent-encoded: a "&" or a "#" of theirs must not end the query
	// value it fills, nor add parameters of its own.
	static const QRegularExpression webAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
	// toPercentEncoding() works on the UTF-8 bytes and returns plain ASCII, so fromLatin1() loses
	// nothing: "é" becomes "%C3%A9".
	const QString encodedUser = QString::fromLatin1(QUrl::toPercentEncoding(userName));
	const QString encodedSecond = QString::fromLatin1(QUrl::toPercentEncoding(second));
	for (QString &argument : arguments) {
		// Decided per argument, so one template can mix both forms. For the user name "a&b", an
		// argument "-u$1" gives "-ua&b", while a web address with "u=$1" gives "u=a%26b".
		const bool url = webAddress.match(argument).hasMatch();
		// One pass: a "$2" inside the caller's user name stays as it is.
		QString filled;
		for (qsizetype i = 0; i < argument.size(); ++i) {
			// The bound check lets a "$" at the very end stay as it is. Only one digit is read:
			// for the user name "bob", "$10" gives "bob0" and "$$1" gives "$bob", while "$3" is
			// left unchanged.
			if (argument[i] == u'$' && i + 1 < argument.size() && (argument[i + 1] == u'1' || argument[i + 1] == u'2')) {
				filled += argument[i + 1] == u'1' ? (url ? encodedUser : userName) : (url ? encodedSecond : second);
				// Skips the digit as well; together with the loop's own step, both characters of
				// the placeholder are consumed.
				++i;
			} else {
				filled += argument[i];
			}
		}
		// The loop variable is a reference, so this writes the filled text back into the list.
		argument = filled;
	}
	// Takes the program out of the list, so that what remains is exactly its arguments.
	const QString program = arguments.takeFirst();
	Utils::runHiddenCommand(program, arguments);
}

void CoreModel::onCallStateChanged(const CoreP &core,
                                   const std::shared_ptr<Call> &call,
                                   Call::State state,
                                   const std::string &message) {
	// Tied to this one state so that the program starts when the call comes in and not again at
	// each later change of state.
	if (state == Call::State::IncomingReceived) runIncomingCallCommand(call);
	// While do not disturb is on, the call tones are switched off as soon as the last call ends.
	// With another call still counted by the core, nothing is touched until that one ends too.
	// Without a SettingsModel instance the step is skipped.
	if (state == Call::State::End && core->getCallsNb() == 0 && SettingsModel::dndEnabled(core->getConfig()))
		if (auto settings = SettingsModel::instance()) settings->setCallToneIndicationsEnabled(false);
	emit callStateChanged(core, call, state, message);
}

void CoreModel::onCallStatsUpdated(const CoreP &core,
                                   const std::shared_ptr<Call> &call,
                                   const std::shared_ptr<const CallStats> &stats) {
	emit callStatsUpdated(core, call, stats);
}

void CoreModel::onChatRoomRead(const CoreP &core, const std::shared_ptr<ChatRoom> &chatRoom) {
	emit chatRoomRead(core, chatRoom);
}

void CoreModel::onChatRoomStateChanged(const CoreP &core, const std::shared_ptr<ChatRoom> &chatRoom, ChatRoom::State state) {
	// Has to come before the reset below: slots connected directly run inside this emit and can
	// still compare the room with lastCreatedChatRoom.
	emit chatRoomStateChanged(core, chatRoom, state);
	// Each conversation list compared the room with the program's last created one; cleared once all have.
	if (state == ChatRoom::State::Created) lastCreatedChatRoom.reset();
}

void CoreModel::onConferenceInfoReceived(const CoreP &core, const std::shared_ptr<const ConferenceInfo> &conferenceInfo) {
	emit conferenceInfoReceived(core, conferenceInfo);
}

void CoreModel::onConferenceStateChanged(const CoreP &core,
                                         const std::shared_ptr<Conference> &conference,
                                         Conference::State state) {
	emit conferenceStateChanged(core, conference, state);
}

void CoreModel::onConfiguringStatus(const CoreP &core, ConfiguringState status, const std::string &message) {
	{
		// The block ends the lock before the signal. A directly connected slot that calls
		// getConfigMessage() would otherwise wait for a mutex its own thread already holds.
		std::lock_guard locker(mConfigMessageMutex);
		mConfigMessage = Utils::fromSdkString(message);
	}
	// Written after the message, so a thread that sees the new status and then asks for the
	// message gets the one of this report or of a later one, not an older one.
	mConfigStatus = status;
	emit configuringStatus(core, status, message);
}

void CoreModel::onConfigurationWriteFailed(const CoreP &core, const std::string &path, const std::string &reason) {
	emit configurationWriteFailed(core, path, reason);
}

void CoreModel::onDefaultAccountChanged(const CoreP &core, const std::shared_ptr<Account> &account) {
	emit defaultAccountChanged(core, account);
}

void CoreModel::onDtmfReceived(const CoreP &lc, const std::shared_ptr<Call> &call, int dtmf) {
	emit dtmfReceived(lc, call, dtmf);
}

void CoreModel::onEcCalibrationResult(const CoreP &core, EcCalibratorStatus status, int delayMs) {
	emit ecCalibrationResult(core, status, delayMs);
}

void CoreModel::onFirstCallStarted(const CoreP &) {
	emit firstCallStarted();
}

void CoreModel::onFriendListRemoved(const CoreP &core, const std::shared_ptr<FriendList> &friendList) {
	// Reported a little later; the timer holds the list, which the SDK may already have let go.
	QTimer::singleShot(500, this, [this, core, friendList]() {
		// Runs with this object as the timer's context, so nothing is emitted if the CoreModel is
		// destroyed within the 500 ms. The captured pointers keep both the core and the list alive
		// until then.
		emit friendListRemoved(core, friendList);
		// The friends are read now and not when the timer was set, so the loop covers those in the
		// list at this moment. An empty list gives the first signal alone.
		for (const auto &f : friendList->getFriends())
			emit friendRemoved(f);
	});
}

void CoreModel::onGlobalStateChanged(const CoreP &core, GlobalState gstate, const std::string &message) {
	emit globalStateChanged(core, gstate, message);
}

void CoreModel::onIsComposingReceived(const CoreP &core, const std::shared_ptr<ChatRoom> &room) {
	emit isComposingReceived(core, room);
}

void CoreModel::onLastCallEnded(const CoreP &) {
	emit lastCallEnded();
}

void CoreModel::onLogCollectionUploadProgressIndication(const CoreP &lc, size_t offset, size_t total) {
	emit logCollectionUploadProgressIndication(lc, offset, total);
}

void CoreModel::onLogCollectionUploadStateChanged(const CoreP &core,
                                                  Core::LogCollectionUploadState state,
                                                  const std::string &info) {
	emit logCollectionUploadStateChanged(core, state, info);
}

void CoreModel::onMessageReceived(const CoreP &core,
                                  const std::shared_ptr<ChatRoom> &room,
                                  const std::shared_ptr<ChatMessage> &message) {
	// The order of the tests matters: message must be known to be non-null before isOutgoing() is
	// called on it.
	if (SettingsModel::getDisableChatFeature(core->getConfig()) || !message || message->isOutgoing()) return;
	emit unreadNotificationsChanged();
	emit messageReceived(core, room, message);
}

void CoreModel::onMessagesReceived(const CoreP &core,
                                   const std::shared_ptr<ChatRoom> &room,
                                   const std::list<std::shared_ptr<ChatMessage>> &messages) {
	// Comes before the filtering, so with chat disabled neither the unread signal nor the messages
	// reach a listener.
	if (SettingsModel::getDisableChatFeature(core->getConfig())) return;
	// Holds further shared pointers to the same messages in their original order; the SDK's list
	// is const and stays as it was.
	std::list<std::shared_ptr<ChatMessage>> incoming;
	for (const auto &message : messages)
		if (message && !message->isOutgoing()) incoming.push_back(message);
	// A batch made up of the user's own messages, as when sent ones are reported back, must not
	// refresh the unread count. For two incoming messages out of three, both signals below go out
	// once, the second with two entries.
	if (!incoming.empty()) {
		emit unreadNotificationsChanged();
		emit messagesReceived(core, room, incoming);
	}
}

void CoreModel::onNewMessageReaction(const CoreP &core,
                                     const std::shared_ptr<ChatRoom> &chatRoom,
                                     const std::shared_ptr<ChatMessage> &message,
                                     const std::shared_ptr<const ChatMessageReaction> &reaction) {
	// The same switch as for messages: with chat disabled, a reaction would refer to a
	// conversation for which no message signal was sent.
	if (SettingsModel::getDisableChatFeature(core->getConfig())) return;
	emit newMessageReaction(core, chatRoom, message, reaction);
}

void CoreModel::onNotifyPresenceReceived(const CoreP &core, const std::shared_ptr<Friend> &kestrovaFriend) {
	emit notifyPresenceReceived(core, kestrovaFriend);
}

void CoreModel::onNotifyPresenceReceivedForUriOrTel(const CoreP &core,
                                                    const std::shared_ptr<Friend> &kestrovaFriend,
                                                    const std::string &uriOrTel,
                                                    const std::shared_ptr<const PresenceModel> &presenceModel) {
	emit notifyPresenceReceivedForUriOrTel(core, kestrovaFriend, uriOrTel, presenceModel);
}

void CoreModel::onQrcodeFound(const CoreP &core, const std::string &result) {
	emit qrcodeFound(core, result);
}

void CoreModel::onReactionRemoved(const CoreP &core,
                                  const std::shared_ptr<ChatRoom> &chatRoom,
                                  const std::shared_ptr<ChatMessage> &message,
                                  const std::shared_ptr<const Address> &address) {
	if (SettingsModel::getDisableChatFeature(core->getConfig())) return;
	emit reactionRemoved(core, chatRoom, message, address);
}

void CoreModel::onStorageProblem(const CoreP &, Core::StorageProblem problem, const std::string &detail) {
	// The storage logged the cause; this line says the user is about to hear of it.
	qInfo().noquote() << log().arg(QStringLiteral("History storage problem %1 to tell: %2")
	                                   .arg(int(problem))
	                                   .arg(Utils::fromSdkString(detail)));
	{
		// Limited to the append. The signal comes after the unlock because a directly connected
		// slot may call takeStorageProblems(), which locks this same mutex.
		std::lock_guard locker(mStorageProblemsMutex);
		mStorageProblems.append({int(problem), Utils::fromSdkString(detail)});
	}
	// Carries no data, so a listener that connects late loses nothing: the entries wait in the
	// list until they are taken.
	emit storageProblemReported();
}

// Each problem is handed out once. If two are reported before the first take, that take returns
// both in order, and the take that answers the second signal gets an empty list, which callers
// have to accept.
QList<QPair<int, QString>> CoreModel::takeStorageProblems() {
	std::lock_guard locker(mStorageProblemsMutex);
	// Swaps in an empty list and returns the old one in one step under the lock, so no problem
	// added by another thread can slip in between the read and the clearing and be lost.
	return std::exchange(mStorageProblems, {});
}

void CoreModel::onTransferStateChanged(const CoreP &core, const std::shared_ptr<Call> &call, Call::State state) {
	emit transferStateChanged(core, call, state);
}

void CoreModel::onVersionUpdateCheckResultReceived(const CoreP &core,
                                                   VersionUpdateCheckResult result,
                                                   const std::string &version,
                                                   const std::string &url) {
	// The last argument does not come from the SDK; it is the field as it stands when the answer
	// arrives.
	emit versionUpdateCheckResultReceived(core, result, version, url, mCheckVersionRequestedByUser);
}

QString CoreModel::getConfigMessage() const {
	std::lock_guard locker(mConfigMessageMutex);
	// The copy is made before the lock is released, so the caller's string is not affected when a
	// later report replaces the field.
	return mConfigMessage;
}
