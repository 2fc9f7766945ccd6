#pragma once

#include <QObject>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/recorder.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One chat room on the SDK thread: the messages made in it outside its own requests.
class ChatModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ChatModel(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	~ChatModel() override;

	const std::shared_ptr<kestrova::ChatRoom> &getMonitor() const {
		return mChatRoom;
	}
	// New outgoing messages of the room, not sent; null when the SDK refuses.
	std::shared_ptr<kestrova::ChatMessage> createForwardMessage(const std::shared_ptr<kestrova::ChatMessage> &message);
	std::shared_ptr<kestrova::ChatMessage> createReplyMessage(const std::shared_ptr<kestrova::ChatMessage> &message);
	std::shared_ptr<kestrova::ChatMessage> createVoiceRecordingMessage(const std::shared_ptr<kestrova::Recorder> &recorder);
	void deleteMessage(const std::shared_ptr<kestrova::ChatMessage> &message);

private:
	std::shared_ptr<kestrova::ChatRoom> mChatRoom;
	DECLARE_ABSTRACT_OBJECT
};
