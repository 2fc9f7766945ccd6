// Editing a conversation's history.
#pragma once

#include <memory>

namespace kestrova {

class ChatRoom;
class ChatMessage;

// ChatRoom::deleteMessage.
bool deleteMessage(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message);

} // namespace kestrova
