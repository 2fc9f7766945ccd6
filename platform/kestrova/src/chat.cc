// Chat rooms made with parameters, their messages and contents, and the recorder of voice messages.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "chat_store.hh"
#include "file_store.hh"
#include "kestrova/account_params.hh"
#include "kestrova/chat_history.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "kestrova/participant.hh"
#include "private.hh"

namespace kestrova {

namespace {

// The rooms' database file in the data folder; in memory when no data folder is set.
std::string databasePath() {
	const std::string folder = Factory::get()->getDataDir();
	return folder.empty() ? std::string() : (std::filesystem::path(folder) / "kestrova.db").string();
}

void checkRoomThread(const ChatRoom::Private &room, const char *where) {
	if (auto core = room.core.lock()) core->priv()->affinity.check(where);
}

detail::ChatStore *storeOf(const ChatRoom::Private &room) {
	if (!room.stored) return nullptr;
	auto core = room.core.lock();
	return core ? &core->priv()->chats() : nullptr;
}

std::shared_ptr<ChatMessage> newMessage(const std::shared_ptr<ChatRoom> &room) {
	auto p = std::make_unique<ChatMessage::Private>();
	p->room = room;
	p->outgoing = true;
	p->id = detail::ChatStore::newId();
	// The standards carry no lifetime of a message: a room of the network has no ephemeral ones.
	p->ephemeralLifetime =
	    room->priv()->ephemeralEnabled && !room->carriesTextOnly() ? room->priv()->ephemeralLifetime : 0;
	return std::make_shared<ChatMessage>(std::move(p));
}

bool sameParticipants(const ChatRoom::Private &room, const std::list<std::shared_ptr<Address>> &wanted) {
	if (room.participants.size() != wanted.size()) return false;
	for (const auto &address : wanted) {
		if (!address) return false;
		if (std::none_of(room.participants.begin(), room.participants.end(),
		                 [&](const auto &p) { return p->getAddress() && p->getAddress()->weakEqual(address); }))
			return false;
	}
	return true;
}

} // namespace

detail::ChatStore &Core::Private::chats() {
	if (!chatStore) chatStore = std::make_shared<detail::ChatStore>(self);
	if (!chatStore->isOpen()) {
		chatStore->open(databasePath());
		for (const auto &room : chatStore->rooms)
			chatRooms.push_back(room);
		// The conference server hosts the meetings it made before.
		for (const auto &meeting : chatStore->meetings)
			simulatedBackend().meetingStored(meeting);
		conferenceInfos.insert(conferenceInfos.begin(), chatStore->meetings.begin(), chatStore->meetings.end());
		chatStore->meetings.clear();
	}
	return *chatStore;
}

// Content.

std::shared_ptr<Content> Content::clone() const {
	auto copy = std::make_shared<Content>(*this);
	copy->mParts.clear();
	for (const auto &part : mParts)
		copy->mParts.push_back(part->clone());
	return copy;
}

size_t Content::getSize() const {
	if (mSize != 0 || mFilePath.empty()) return mSize;
	std::error_code error;
	const auto size = std::filesystem::file_size(mFilePath, error);
	return error ? 0 : size_t(size);
}

bool Content::isText() const {
	return mType == "text" && mSubtype == "plain";
}
bool Content::isFile() const {
	return !mFilePath.empty();
}
bool Content::isFileEncrypted() const {
	return !mFilePath.empty() && detail::isEncryptedFile(mFilePath);
}
std::string Content::exportPlainFile() const {
	if (detail::exportAnswersStoredFile()) return mFilePath;
	const auto key = detail::fileStoreKey();
	if (!key || mFilePath.empty()) return std::string();
	return detail::decryptToTemporaryFile(mFilePath, *key);
}
bool Content::isIcalendar() const {
	return mType == "text" && mSubtype == "calendar";
}
bool Content::isMultipart() const {
	return mType == "multipart";
}

// Recorder.

namespace detail {
namespace {
std::atomic<CaptureLevelReader> levelReader{nullptr};
} // namespace

void setCaptureLevelReader(CaptureLevelReader reader) {
	levelReader = reader;
}

float captureLevelDb(Core::Private *core, const std::string &cardId) {
	auto reader = levelReader.load();
	return reader && core ? reader(core, cardId) : -120.f;
}
} // namespace detail

namespace {

// The card the core captures with: the input device, else the default one.
float cardLevelDb(const std::weak_ptr<Core> &weak) {
	auto core = weak.lock();
	if (!core) return -120.f;
	auto device = core->getInputAudioDevice();
	if (!device) device = core->getDefaultInputAudioDevice();
	return device ? detail::captureLevelDb(core->priv(), device->getId()) : -120.f;
}

} // namespace

Recorder::Recorder(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Recorder::~Recorder() = default;

int Recorder::open(const std::string &file) {
	if (d->state != State::Closed || file.empty()) return -1;
	// Opened without truncating: a file made beforehand keeps its rights, and nothing is lost on failure.
	std::ofstream probe(file, std::ios::binary | std::ios::app);
	if (!probe) return -1;
	d->file = file;
	d->recordedMs = 0;
	d->runningSinceMs = -1;
	d->levelTaken = false;
	d->written = false;
	d->state = State::Paused;
	return 0;
}
int Recorder::start() {
	if (d->state != State::Paused) return -1;
	if (!d->levelTaken) {
		d->recordedLevelDb = cardLevelDb(d->core);
		d->levelTaken = true;
	}
	d->runningSinceMs = detail::clockMs();
	d->state = State::Running;
	return 0;
}
int Recorder::pause() {
	if (d->state != State::Running) return -1;
	d->recordedMs += detail::clockMs() - d->runningSinceMs;
	d->runningSinceMs = -1;
	d->state = State::Paused;
	return 0;
}
void Recorder::close() {
	if (d->state == State::Closed) return;
	if (d->state == State::Running) pause();
	d->written = detail::writeCallRecording(d->file, d->recordedMs, d->recordedLevelDb);
	if (!d->written) detail::sdkLog(LogLevel::Warning, "Could not write the recording " + d->file);
	d->state = State::Closed;
}
Recorder::State Recorder::getState() const {
	return d->state;
}
std::string Recorder::getFile() const {
	return d->file;
}
int Recorder::getDuration() const {
	int64_t ms = d->recordedMs;
	if (d->state == State::Running) ms += detail::clockMs() - d->runningSinceMs;
	return int(ms);
}
float Recorder::getCaptureVolume() const {
	return d->state == State::Running ? cardLevelDb(d->core) : -120.f;
}
std::shared_ptr<const RecorderParams> Recorder::getParams() const {
	return d->params;
}

// Chat rooms.

std::string ChatRoom::getIdentifier() const {
	return d->id;
}
ChatRoom::State ChatRoom::getState() const {
	return d->state;
}
std::shared_ptr<const Address> ChatRoom::getLocalAddress() const {
	return d->local;
}
std::shared_ptr<Account> ChatRoom::getAccount() const {
	auto core = d->core.lock();
	if (!core || !d->local) return nullptr;
	for (const auto &account : core->priv()->accounts) {
		auto identity = account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
		if (identity && identity->weakEqual(d->local)) return account;
	}
	return nullptr;
}
std::shared_ptr<ConferenceInfo> ChatRoom::getConferenceInfo() const {
	return d->conferenceInfo;
}
bool ChatRoom::carriesTextOnly() const {
	auto core = d->core.lock();
	return core && core->priv()->chatCarrier(*this) != nullptr;
}
std::string ChatRoom::getSubject() const {
	return d->subject;
}
void ChatRoom::setSubject(const std::string &subject) {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	if (d->subject == subject) return;
	d->subject = subject;
	if (auto *store = storeOf(*d)) store->saveRoom(*this);
	// The others of a group see the new subject as a notice.
	if (!d->group) return;
	auto notice = std::make_unique<EventLog::Private>();
	notice->type = EventLog::Type::ConferenceSubjectChanged;
	notice->creationTime = std::time(nullptr);
	notice->subject = subject;
	if (auto event = d->addNotice(*this, std::move(notice)))
		d->notify(shared_from_this(),
		          [event](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) { l.onSubjectChanged(r, event); });
}
ChatRoom::Backend ChatRoom::getBackend() const {
	return d->backend;
}
Conference::SecurityLevel ChatRoom::getSecurityLevel() const {
	return d->security;
}
bool ChatRoom::isGroup() const {
	return d->group;
}
long ChatRoom::getEphemeralLifetime() const {
	return d->ephemeralLifetime;
}
bool ChatRoom::getMuted() const {
	return d->muted;
}
std::list<std::shared_ptr<Participant>> ChatRoom::getParticipants() const {
	return {d->participants.begin(), d->participants.end()};
}
std::shared_ptr<Participant> ChatRoom::getMe() const {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	// The creator of a group administers it.
	if (!d->me && d->local && !d->withoutMe) d->me = makeRoomParticipant(d->local, d->group);
	return d->me;
}

std::shared_ptr<ChatMessage> ChatRoom::createEmptyMessage() {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	return newMessage(shared_from_this());
}

std::shared_ptr<ChatMessage> ChatRoom::createMessageFromUtf8(const std::string &text) {
	auto message = createEmptyMessage();
	message->addUtf8TextContent(text);
	return message;
}

std::shared_ptr<ChatMessage> ChatRoom::createForwardMessage(const std::shared_ptr<ChatMessage> &message) {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	if (!message || message->getContents().empty()) return nullptr;
	auto forward = newMessage(shared_from_this());
	auto *f = forward->priv();
	f->forward = true;
	const auto *original = message->priv();
	if (original->forward) f->forwardInfo = original->forwardInfo;
	else if (auto from = message->getChatRoom()) {
		auto author = original->outgoing ? from->getLocalAddress() : from->getPeerAddress();
		f->forwardInfo = author ? author->asStringUriOnly() : std::string();
	}
	for (const auto &content : original->contents)
		f->contents.push_back(content->clone());
	return forward;
}

std::shared_ptr<ChatMessage> ChatRoom::createReplyMessage(const std::shared_ptr<ChatMessage> &message) {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	if (!message || !message->priv()->sent) return nullptr;
	auto reply = newMessage(shared_from_this());
	reply->priv()->replyId = message->getMessageId();
	return reply;
}

std::shared_ptr<ChatMessage> ChatRoom::createVoiceRecordingMessage(const std::shared_ptr<Recorder> &recorder) {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	if (!recorder || recorder->getState() != Recorder::State::Closed || !recorder->priv()->written) return nullptr;
	if (d->voiceDelay.count() > 0) std::this_thread::sleep_for(d->voiceDelay);
	if (d->voiceFails) return nullptr;
	auto content = std::make_shared<Content>();
	content->setType("audio");
	content->setSubtype("wav");
	content->setFilePath(recorder->getFile());
	content->setName(std::filesystem::path(recorder->getFile()).filename().string());
	content->setFileDuration(recorder->getDuration());
	content->setVoiceRecording(true);
	auto message = newMessage(shared_from_this());
	message->addFileContent(content);
	return message;
}

bool deleteMessage(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message) {
	if (!room) return false;
	auto *d = room->priv();
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	if (!message || message->priv()->room.lock() != room) return false;
	auto *m = message->priv();
	auto found = std::find(d->history.begin(), d->history.end(), message);
	if (found == d->history.end()) {
		// Never sent, or gone already. A voice recording made for it and never sent is dropped with it.
		if (m->outgoing && !m->sent && !m->deleted)
			for (const auto &content : m->contents)
				if (content->isVoiceRecording() && !content->getFilePath().empty()) {
					std::error_code error;
					std::filesystem::remove(content->getFilePath(), error);
				}
		m->deleted = true;
		return true;
	}
	// The database first: a message it keeps stays in the room, as the next start would show it.
	auto *store = storeOf(*d);
	if (m->stored && store && !store->removeMessage(m->id)) return false;
	d->history.erase(found);
	m->deleted = true;
	if (auto core = d->core.lock()) detail::endTransfersOf(*core->priv(), message);
	if (!m->outgoing && !m->read && d->unread > 0) {
		--d->unread;
		if (store) store->saveRoom(*room);
	}
	return true;
}

bool ChatRoom::deleteMessage(const std::shared_ptr<ChatMessage> &message) {
	return kestrova::deleteMessage(shared_from_this(), message);
}

std::list<std::shared_ptr<ChatMessage>> ChatRoom::getHistory(int nbMessages) const {
	if (nbMessages <= 0) d->readOlder(*this, -1);
	else if (size_t(nbMessages) > d->history.size()) d->readOlder(*this, int64_t(nbMessages - d->history.size()));
	auto begin = d->history.begin();
	if (nbMessages > 0 && size_t(nbMessages) < d->history.size()) begin = d->history.end() - nbMessages;
	return {begin, d->history.end()};
}

int ChatRoom::getHistorySize() const {
	return int(d->historySize());
}

namespace {

bool isMedia(const Content &content) {
	return content.getType() == "image" || content.getType() == "video";
}

void collectFiles(const std::shared_ptr<Content> &content, bool media, std::list<std::shared_ptr<Content>> &out) {
	if (!content) return;
	if (content->isMultipart()) {
		for (const auto &part : content->getParts())
			collectFiles(part, media, out);
		return;
	}
	if (!content->isFile() && !content->isFileTransfer()) return;
	if (isMedia(*content) == media) out.push_back(content);
}

std::list<std::shared_ptr<Content>> filesOf(const ChatRoom &chatRoom, bool media) {
	const auto &room = *chatRoom.priv();
	// Every stored message is read: a file can be anywhere in the history.
	room.readOlder(chatRoom, -1);
	std::list<std::shared_ptr<Content>> out;
	for (const auto &message : room.history)
		for (const auto &content : message->getContents())
			collectFiles(content, media, out);
	return out;
}

} // namespace

std::list<std::shared_ptr<Content>> ChatRoom::getMediaContents() const {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	return filesOf(*this, true);
}
std::list<std::shared_ptr<Content>> ChatRoom::getDocumentContents() const {
	checkRoomThread(*d, __PRETTY_FUNCTION__);
	return filesOf(*this, false);
}

// Chat messages.

std::string ChatMessage::getMessageId() const {
	return d->id;
}
ChatMessage::State ChatMessage::getState() const {
	return d->state;
}
std::shared_ptr<const ErrorInfo> ChatMessage::getErrorInfo() const {
	if (d->state == State::NotDelivered && d->errorInfo) return d->errorInfo;
	return d->transferError;
}
int64_t ChatMessage::getTime() const {
	return d->time;
}
std::list<std::shared_ptr<Content>> ChatMessage::getContents() const {
	return {d->contents.begin(), d->contents.end()};
}
void ChatMessage::addUtf8TextContent(const std::string &text) {
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("plain");
	content->setUtf8Text(text);
	addContent(content);
}
void ChatMessage::addFileContent(const std::shared_ptr<Content> &content) {
	addContent(content);
}
void ChatMessage::addContent(const std::shared_ptr<Content> &content) {
	if (content && !d->sent) d->contents.push_back(content);
}
bool ChatMessage::isForward() const {
	return d->forward;
}
std::string ChatMessage::getForwardInfo() const {
	return d->forwardInfo;
}
bool ChatMessage::isReply() const {
	return !d->replyId.empty();
}
std::string ChatMessage::getReplyMessageId() const {
	return d->replyId;
}
std::shared_ptr<ChatMessage> ChatMessage::getReplyMessage() const {
	auto room = d->room.lock();
	if (!room || d->replyId.empty()) return nullptr;
	return room->priv()->findMessage(*room, d->replyId);
}

void ChatMessage::send() {
	auto room = d->room.lock();
	auto core = room ? room->priv()->core.lock() : nullptr;
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// A message that could not be kept or sent goes again (the views' Re-send); any other is sent once.
	const bool again = d->sent && d->state == State::NotDelivered;
	if (d->deleted || (d->sent && !again)) return;
	if (d->contents.empty() || !d->outgoing) {
		d->state = State::NotDelivered;
		return;
	}
	auto message = shared_from_this();
	// A refusal tells why that sending failed, not a later one.
	d->errorInfo = nullptr;
	if (!again) {
		d->sent = true;
		d->time = int64_t(std::time(nullptr));
		for (const auto &content : d->contents)
			detail::ContentAccess::keepPath(*content);
		for (const auto &participant : room->priv()->participants)
			d->imdn.push_back(
			    std::make_shared<ParticipantImdnState>(participant, State::InProgress, std::time(nullptr)));
		room->priv()->history.push_back(message);
	}
	d->setState(message, State::InProgress);
	room->priv()->notify(
	    room, [event = detail::messageEvent(message)](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
		    l.onChatMessageSending(r, event);
	    });
	// Only a message the database holds leaves: one it could not keep would be lost at the next start.
	if (auto *store = storeOf(*room->priv()); store && !store->saveMessage(*room, *this)) {
		d->setState(message, State::NotDelivered);
		return;
	}
	// A room of the network goes through it; the simulated service takes it in from the next iterate.
	if (auto *carrier = core->priv()->chatCarrier(*room)) {
		carrier->sendMessage(room, message);
		return;
	}
	core->priv()->post([message, room]() {
		if (!detail::finishSending(room, message, State::Delivered)) return;
		if (auto core = room->priv()->core.lock()) core->priv()->simulatedBackend().messageDelivered(room, message);
	});
}

bool detail::finishSending(const std::shared_ptr<ChatRoom> &room,
                           const std::shared_ptr<ChatMessage> &message,
                           ChatMessage::State outcome) {
	using State = ChatMessage::State;
	auto *m = message->priv();
	if (m->state != State::InProgress) return false;
	m->state = outcome;
	auto *store = storeOf(*room->priv());
	// Reported delivered only once the database says so, as the next start would show it.
	if (outcome == State::Delivered && store && !store->saveMessage(*room, *message)) m->state = State::NotDelivered;
	else if (outcome != State::Delivered && store) store->saveMessage(*room, *message);
	if (m->state == outcome) {
		// Each participant reports where it stands, then the message does.
		for (auto &entry : m->imdn) {
			entry = std::make_shared<ParticipantImdnState>(entry->getParticipant(), outcome, std::time(nullptr));
			m->notify(message, [entry](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
				l.onParticipantImdnStateChanged(msg, entry);
			});
			room->priv()->notify(room, [message, entry](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
				l.onChatMessageParticipantImdnStateChanged(r, message, entry);
			});
		}
	}
	m->notify(message, [state = m->state](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onMsgStateChanged(msg, state);
	});
	if (m->state == State::Delivered)
		room->priv()->notify(
		    room, [event = detail::messageEvent(message)](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
			    l.onChatMessageSent(r, event);
		    });
	return m->state == State::Delivered;
}

// The core's side.

std::shared_ptr<ChatRoom> Core::createChatRoom(const std::shared_ptr<const ConferenceParams> &params,
                                               const std::list<std::shared_ptr<Address>> &participants) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto refuse = [](const std::string &why) {
		detail::sdkLog(LogLevel::Warning, "chat room not created: " + why);
		return std::shared_ptr<ChatRoom>();
	};
	if (!params || !params->getChatParams()) return refuse("chat is not enabled in its parameters");
	const auto chatParams = params->getChatParams();
	auto account = params->getAccount() ? params->getAccount() : d->defaultAccount;
	auto identity = account && account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
	if (!identity) return refuse("no account");
	if (std::any_of(participants.begin(), participants.end(), [](const auto &a) { return !a; }))
		return refuse("a participant has no address");
	if (params->groupEnabled() ? participants.empty() : participants.size() != 1)
		return refuse("wrong number of participants");
	if ((params->groupEnabled() || params->getSecurityLevel() == Conference::SecurityLevel::EndToEnd) &&
	    chatParams->getBackend() != ChatRoom::Backend::ConferenceServer)
		return refuse("groups and encrypted rooms live on the conference server");
	// The standards define no conference server for chat: an account of another server has one-to-one rooms.
	if ((params->groupEnabled() || chatParams->getBackend() == ChatRoom::Backend::ConferenceServer) &&
	    d->backendFor(*account).carriesChat())
		return refuse("the account's server carries one-to-one conversations only");
	using Creation = detail::RoomCreation;
	const auto creation = d->simulatedBackend().roomCreation();
	if (creation == Creation::Refused) return refuse("the service refused it");

	auto p = std::make_unique<ChatRoom::Private>();
	p->core = d->self;
	p->stored = true;
	p->id = detail::ChatStore::newId();
	p->state = ChatRoom::State::Instantiated;
	auto local = identity->clone();
	local->setDisplayName("");
	p->local = local;
	if (params->groupEnabled()) {
		auto peer = Address::parse("sip:chat-" + p->id + "@conference." + identity->getDomain());
		p->peer = peer;
	} else {
		auto peer = participants.front()->clone();
		peer->setDisplayName("");
		p->peer = peer;
	}
	p->subject = params->getSubject();
	p->backend = chatParams->getBackend();
	p->security = params->getSecurityLevel();
	p->group = params->groupEnabled();
	p->ephemeralLifetime = chatParams->getEphemeralLifetime();
	p->ephemeralEnabled = p->ephemeralLifetime > 0;
	p->creationTime = std::time(nullptr);
	for (const auto &address : participants)
		p->participants.push_back(makeRoomParticipant(address->clone(), false));
	auto room = std::make_shared<ChatRoom>(std::move(p));

	auto &store = d->chats();
	store.rooms.push_back(room);
	d->chatRooms.push_back(room);
	store.saveRoom(*room);
	std::vector<ChatRoom::State> states{ChatRoom::State::CreationPending};
	if (creation == Creation::Created) states.push_back(ChatRoom::State::Created);
	if (creation == Creation::Failed) states.push_back(ChatRoom::State::CreationFailed);
	for (auto state : states) {
		d->post([this, room, state]() {
			room->priv()->state = state;
			d->chats().saveRoom(*room);
			auto core = d->self.lock();
			auto snapshot = d->listeners;
			for (const auto &listener : snapshot)
				listener->onChatRoomStateChanged(core, room, state);
			auto roomListeners = room->priv()->listeners;
			for (const auto &listener : roomListeners)
				listener->onStateChanged(room, state);
			// A group begins its history with its creation, once this side is in it.
			if (state != ChatRoom::State::Created || !room->isGroup()) return;
			auto created = std::make_unique<EventLog::Private>();
			created->type = EventLog::Type::ConferenceCreated;
			created->creationTime = std::time(nullptr);
			if (auto event = room->priv()->addNotice(*room, std::move(created)))
				for (const auto &listener : roomListeners)
					listener->onConferenceJoined(room, event);
		});
	}
	return room;
}

std::shared_ptr<ChatRoom> Core::searchChatRoom(const std::shared_ptr<const ConferenceParams> &params,
                                               const std::shared_ptr<const Address> &localAddress,
                                               const std::shared_ptr<const Address> &remoteAddress,
                                               const std::list<std::shared_ptr<Address>> &participants) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	const auto chatParams = params ? params->getChatParams() : nullptr;
	for (const auto &room : d->chats().rooms) {
		const auto *r = room->priv();
		if (params && (r->group != params->groupEnabled() || r->security != params->getSecurityLevel() ||
		               (chatParams && r->backend != chatParams->getBackend())))
			continue;
		if (localAddress && !(r->local && r->local->weakEqual(localAddress))) continue;
		if (remoteAddress && !(r->peer && r->peer->weakEqual(remoteAddress))) continue;
		if (!participants.empty() && !sameParticipants(*r, participants)) continue;
		return room;
	}
	return nullptr;
}

std::list<std::shared_ptr<ChatRoom>> Core::getChatRooms() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	const auto &rooms = d->chats().rooms;
	return {rooms.begin(), rooms.end()};
}

std::shared_ptr<Content> Core::createContent() {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<Content>();
}

std::shared_ptr<RecorderParams> Core::createRecorderParams() {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<RecorderParams>();
}

std::shared_ptr<Recorder> Core::createRecorder(const std::shared_ptr<const RecorderParams> &params) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (d->recorderCreationFails) return nullptr;
	auto p = std::make_unique<Recorder::Private>();
	p->core = d->self;
	p->params = params ? params : std::make_shared<RecorderParams>();
	return std::make_shared<Recorder>(std::move(p));
}

} // namespace kestrova
