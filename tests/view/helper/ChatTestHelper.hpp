// Conversations of the simulated service as the views receive them (context property `chatHelper`).
#pragma once

#include <QObject>
#include <chrono>
#include <kestrova/chat_room.hh>
#include <kestrova/sim.hh>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

class ChatTestHelper : public QObject {
	Q_OBJECT
public:
	// A conversation with the peer, as the views receive it, whose voice-recording messages take delayMs to
	// make and fail when asked to.
	Q_INVOKABLE QObject *voiceChat(const QString &peer, int delayMs, bool fail) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [peer, delayMs, fail] {
			auto room = kestrova::sim::createChatRoom(CoreModel::instance()->getCore(), peer.toStdString());
			kestrova::sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(delayMs), fail);
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}

	// The messages in the conversation's history.
	Q_INVOKABLE int historySize(QObject *gui) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return -1;
		return kvtest::runOn(App::getSdkThread()->getContextObject(),
		                     [model] { return model->getMonitor()->getHistorySize(); });
	}
};
