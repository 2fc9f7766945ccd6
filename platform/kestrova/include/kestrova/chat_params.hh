// Parameters of a new chat room: those of the conference it is (subject, account, media, security level) and
// its chat parameters (back end, ephemeral lifetime). Values: copy with clone() to change a shared one.
#pragma once

#include <memory>
#include <string>

#include "kestrova/chat_room.hh"
#include "kestrova/conference.hh"
#include "kestrova/types.hh"

namespace kestrova {

namespace detail {
struct ConferenceParamsAccess;
}

class ChatParams {
public:
	ChatRoom::Backend getBackend() const {
		return mBackend;
	}
	void setBackend(ChatRoom::Backend backend) {
		mBackend = backend;
	}
	// Seconds a message lives once read; 0: messages are not ephemeral.
	long getEphemeralLifetime() const {
		return mEphemeralLifetime;
	}
	void setEphemeralLifetime(long seconds) {
		mEphemeralLifetime = seconds < 0 ? 0 : seconds;
	}

private:
	ChatRoom::Backend mBackend = ChatRoom::Backend::Basic;
	long mEphemeralLifetime = 0;
};

class ConferenceParams {
public:
	std::shared_ptr<ConferenceParams> clone() const {
		auto copy = std::make_shared<ConferenceParams>(*this);
		copy->mChatParams = mChatParams ? std::make_shared<ChatParams>(*mChatParams) : nullptr;
		return copy;
	}

	bool chatEnabled() const {
		return mChat;
	}
	void enableChat(bool enable) {
		mChat = enable;
	}
	bool groupEnabled() const {
		return mGroup;
	}
	void enableGroup(bool enable) {
		mGroup = enable;
	}
	bool audioEnabled() const {
		return mAudio;
	}
	void enableAudio(bool enable) {
		mAudio = enable;
	}
	bool videoEnabled() const {
		return mVideo;
	}
	void enableVideo(bool enable) {
		mVideo = enable;
	}
	const std::string &getSubject() const {
		return mSubject;
	}
	void setSubject(const std::string &subject) {
		mSubject = subject;
	}
	std::shared_ptr<Account> getAccount() const {
		return mAccount;
	}
	void setAccount(const std::shared_ptr<Account> &account) {
		mAccount = account;
	}
	Conference::SecurityLevel getSecurityLevel() const {
		return mSecurityLevel;
	}
	void setSecurityLevel(Conference::SecurityLevel level) {
		mSecurityLevel = level;
	}
	// Null while chat is not enabled, and from a core without chat.
	std::shared_ptr<ChatParams> getChatParams() const {
		return mChat ? mChatParams : nullptr;
	}

private:
	friend struct detail::ConferenceParamsAccess;
	bool mChat = false;
	bool mGroup = false;
	bool mAudio = true;
	bool mVideo = false;
	std::string mSubject;
	std::shared_ptr<Account> mAccount;
	Conference::SecurityLevel mSecurityLevel = Conference::SecurityLevel::None;
	std::shared_ptr<ChatParams> mChatParams = std::make_shared<ChatParams>();
};

} // namespace kestrova
