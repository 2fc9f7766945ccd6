#pragma once

#include <QObject>
#include <kestrova/chat_message.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One chat message on the SDK thread.
class ChatMessageModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ChatMessageModel(const std::shared_ptr<kestrova::ChatMessage> &message);
	~ChatMessageModel() override;

	const std::shared_ptr<kestrova::ChatMessage> &getMonitor() const {
		return mMessage;
	}
	void send();

private:
	std::shared_ptr<kestrova::ChatMessage> mMessage;
	DECLARE_ABSTRACT_OBJECT
};
