#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

// One chat message on the SDK thread: its callbacks re-emitted as signals, the requests of its core, and the
// countdown of an ephemeral message, which reports the expire time every 60 ms while it runs and removes the
// message from its room when the SDK deleted it. Its creator registers it on the message with setSelf; it stays
// registered (and alive) until removeListener reaches it.
class ChatMessageModel : public Listener<kestrova::ChatMessage, kestrova::ChatMessageListener>,
                         public kestrova::ChatMessageListener,
                         public AbstractObject {
	Q_OBJECT
public:
	explicit ChatMessageModel(const std::shared_ptr<kestrova::ChatMessage> &chatMessage, QObject *parent = nullptr);
	~ChatMessageModel() override;

	void send();
	void sendReaction(const QString &reaction);
	// Sends a reaction with an empty body: the user's own one is withdrawn.
	void removeReaction();
	void markAsRead();
	// Removes the message from its room; messageDeleted follows only when the room and its database let it go
	// (true then).
	bool deleteMessageFromChatRoom(bool deletedByUser);

	bool hasTextContent() const;
	QString getUtf8Text() const;
	// The preview of the whole message.
	QString getText() const;
	QString getMessageId() const;
	QString getOwnReaction() const;
	QString getFromAddress() const;
	QString getPeerAddress() const;
	QString getToAddress() const;
	kestrova::ChatMessage::State getState() const;
	// Why the message is NotDelivered, in the user's words (the network's own phrase for an answer the program has
	// no words for); empty in any other state, or when nothing said why (the database keeps no reason).
	static QString deliveryFailure(const std::shared_ptr<kestrova::ChatMessage> &message);
	QDateTime getTimestamp() const;
	bool isRead() const;

	// The message's callbacks, each re-emitted as the signal of the same name without "on".
	void onMsgStateChanged(const MessageP &message, kestrova::ChatMessage::State state) override;
	void onNewMessageReaction(const MessageP &message,
	                          const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction) override;
	void onReactionRemoved(const MessageP &message, const std::shared_ptr<const kestrova::Address> &address) override;
	void onFileTransferTerminated(const MessageP &message, const std::shared_ptr<kestrova::Content> &content) override;
	void onFileTransferRecv(const MessageP &message,
	                        const std::shared_ptr<kestrova::Content> &content,
	                        const std::shared_ptr<const kestrova::Buffer> &buffer) override;
	// The model never supplies file data: the SDK reads the file.
	std::shared_ptr<kestrova::Buffer> onFileTransferSend(const MessageP &message,
	                                                     const std::shared_ptr<kestrova::Content> &content,
	                                                     size_t offset,
	                                                     size_t size) override;
	void onFileTransferSendChunk(const MessageP &message,
	                             const std::shared_ptr<kestrova::Content> &content,
	                             size_t offset,
	                             size_t size,
	                             const std::shared_ptr<kestrova::Buffer> &buffer) override;
	void onFileTransferProgressIndication(const MessageP &message,
	                                      const std::shared_ptr<kestrova::Content> &content,
	                                      size_t offset,
	                                      size_t total) override;
	void onParticipantImdnStateChanged(const MessageP &message,
	                                   const std::shared_ptr<const kestrova::ParticipantImdnState> &state) override;
	void onEphemeralMessageTimerStarted(const MessageP &message) override;
	void onEphemeralMessageDeleted(const MessageP &message) override;

signals:
	void messageDeleted(bool deletedByUser);
	void messageRead(const std::shared_ptr<kestrova::ChatMessage> &chatMessage);
	void msgStateChanged(const std::shared_ptr<kestrova::ChatMessage> &message, kestrova::ChatMessage::State state);
	void newMessageReaction(const std::shared_ptr<kestrova::ChatMessage> &message,
	                        const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction);
	void reactionRemoved(const std::shared_ptr<kestrova::ChatMessage> &message,
	                     const std::shared_ptr<const kestrova::Address> &address);
	void fileTransferTerminated(const std::shared_ptr<kestrova::ChatMessage> &message,
	                            const std::shared_ptr<kestrova::Content> &content);
	void fileTransferRecv(const std::shared_ptr<kestrova::ChatMessage> &message,
	                      const std::shared_ptr<kestrova::Content> &content,
	                      const std::shared_ptr<const kestrova::Buffer> &buffer);
	void fileTransferSend(const std::shared_ptr<kestrova::ChatMessage> &message,
	                      const std::shared_ptr<kestrova::Content> &content,
	                      size_t offset,
	                      size_t size);
	void fileTransferSendChunk(const std::shared_ptr<kestrova::ChatMessage> &message,
	                           const std::shared_ptr<kestrova::Content> &content,
	                           size_t offset,
	                           size_t size,
	                           const std::shared_ptr<kestrova::Buffer> &buffer);
	void fileTransferProgressIndication(const std::shared_ptr<kestrova::ChatMessage> &message,
	                                    const std::shared_ptr<kestrova::Content> &content,
	                                    size_t offset,
	                                    size_t total);
	void participantImdnStateChanged(const std::shared_ptr<kestrova::ChatMessage> &message,
	                                 const std::shared_ptr<const kestrova::ParticipantImdnState> &state);
	void ephemeralMessageTimerStarted(const std::shared_ptr<kestrova::ChatMessage> &message);
	void ephemeralMessageDeleted(const std::shared_ptr<kestrova::ChatMessage> &message);
	void ephemeralMessageTimeUpdated(const std::shared_ptr<kestrova::ChatMessage> &message, int expireTime);

private:
	void onChatRoomRead(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);

	QTimer mEphemeralTimer;
	std::weak_ptr<kestrova::ChatRoom> mChatRoom;
	// Gone from the history: by this model, or by another one of the same message.
	bool mDeleted = false;
	DECLARE_ABSTRACT_OBJECT
};
