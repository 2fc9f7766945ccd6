// Parties that write: messages and files received, and the demo service's echo, which answers what it is sent.
#include <ctime>
#include <filesystem>
#include <unistd.h>

#include "../chat_store.hh"
#include "../file_store.hh"
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

namespace kestrova::sim {

namespace {

constexpr std::chrono::milliseconds EchoReadsAfter{1000};
constexpr std::chrono::milliseconds EchoAnswersAfter{500};

std::shared_ptr<Content> fileOnService(const ReceivedFile &file) {
	auto content = std::make_shared<Content>();
	content->setType(file.type);
	content->setSubtype(file.subtype);
	content->setName(file.name);
	content->setSize(file.data.size());
	kestrova::detail::ContentAccess::setServerFile(*content, kestrova::detail::keepDataOnService(file.data));
	return content;
}

// A message of the room's other side joins its history: stored when the database can, shown either way.
std::shared_ptr<ChatMessage> deliverIncoming(const std::shared_ptr<ChatRoom> &room,
                                             std::vector<std::shared_ptr<Content>> contents,
                                             const std::string &from) {
	auto *r = room->priv();
	auto core = r->core.lock();
	auto p = std::make_unique<ChatMessage::Private>();
	p->room = room;
	p->outgoing = false;
	p->id = kestrova::detail::ChatStore::newId();
	p->time = int64_t(std::time(nullptr));
	p->state = ChatMessage::State::DeliveredToUser;
	p->sent = true;
	p->from = from.empty() ? nullptr : Address::parse(from);
	p->ephemeralLifetime = r->ephemeralLifetime;
	p->contents = std::move(contents);
	for (const auto &content : p->contents)
		kestrova::detail::ContentAccess::keepPath(*content);
	auto message = std::make_shared<ChatMessage>(std::move(p));
	r->history.push_back(message);
	++r->unread;
	if (r->stored && core) {
		auto &store = core->priv()->chats();
		store.saveMessage(*room, *message);
		store.saveRoom(*room);
	}
	if (core)
		core->priv()->notify([room, message](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onMessageReceived(c, room, message);
		});
	return message;
}

// What echo sends back of a content: the same, a file it was sent becoming a file on the service.
std::shared_ptr<Content> echoed(const std::shared_ptr<Content> &content) {
	using kestrova::detail::ContentAccess;
	auto copy = std::make_shared<Content>();
	copy->setType(content->getType());
	copy->setSubtype(content->getSubtype());
	copy->setName(content->getName());
	copy->setUtf8Text(content->getUtf8Text());
	copy->setFileDuration(content->getFileDuration());
	copy->setVoiceRecording(content->isVoiceRecording());
	if (const std::string &server = ContentAccess::serverFile(*content); !server.empty()) {
		ContentAccess::setServerFile(*copy, server);
		copy->setSize(content->getSize());
	} else if (content->isFile()) {
		// An encrypted copy goes out plain, as the user sees it.
		const std::string plain = content->isFileEncrypted() ? content->exportPlainFile() : std::string();
		const std::string source = plain.empty() ? content->getFilePath() : plain;
		std::error_code error;
		const auto size = std::filesystem::file_size(source, error);
		copy->setSize(error ? 0 : size_t(size));
		ContentAccess::setServerFile(*copy, kestrova::detail::keepOnService(source));
		if (!plain.empty()) ::unlink(plain.c_str());
	}
	for (const auto &part : content->getParts())
		copy->addPart(echoed(part));
	return copy;
}

} // namespace

std::shared_ptr<ChatMessage> receiveChatMessage(const std::shared_ptr<ChatRoom> &room,
                                                const std::string &text,
                                                const std::vector<ReceivedFile> &files,
                                                const std::string &from) {
	if (auto core = room->priv()->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<std::shared_ptr<Content>> contents;
	if (!text.empty()) {
		auto content = std::make_shared<Content>();
		content->setType("text");
		content->setSubtype("plain");
		content->setUtf8Text(text);
		contents.push_back(content);
	}
	for (const auto &file : files)
		contents.push_back(fileOnService(file));
	return deliverIncoming(room, std::move(contents), from);
}

namespace detail {

void answerChatMessage(const std::shared_ptr<Core> &core,
                       const std::shared_ptr<ChatRoom> &room,
                       const std::shared_ptr<ChatMessage> &message) {
	auto peer = room->getPeerAddress();
	if (room->isGroup() || !peer || demoParty(*peer) != DemoParty::Echo) return;
	std::weak_ptr<Core> weakCore = core;
	std::weak_ptr<ChatRoom> weakRoom = room;
	std::weak_ptr<ChatMessage> weakMessage = message;
	schedule(core, EchoReadsAfter, [weakCore, weakRoom, weakMessage, uri = peer->asStringUriOnly()]() {
		auto c = weakCore.lock();
		auto r = weakRoom.lock();
		auto m = weakMessage.lock();
		if (!c || !r || !m) return;
		setParticipantImdnState(m, uri, ChatMessage::State::Displayed);
		std::vector<std::shared_ptr<Content>> contents;
		for (const auto &content : m->getContents())
			contents.push_back(echoed(content));
		schedule(c, EchoAnswersAfter, [weakRoom, contents]() {
			if (auto room = weakRoom.lock()) deliverIncoming(room, contents, std::string());
		});
	});
}

} // namespace detail

} // namespace kestrova::sim
