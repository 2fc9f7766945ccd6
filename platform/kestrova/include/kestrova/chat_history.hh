// Editing a conversation's history.
#pragma once

#include <memory>

namespace kestrova {

class ChatRoom;
class ChatMessage;

// Removes a message of the room from its history and its database; a message not yet sent can then no longer
// be. False when the message belongs to another room or the database kept it.
bool deleteMessage(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message);

} // namespace kestrova
