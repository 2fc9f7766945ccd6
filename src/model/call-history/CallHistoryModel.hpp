#pragma once

#include <QObject>
#include <kestrova/call.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class FriendModel;

// One log of the call history on the SDK thread: deletes it on request, and remembers which contact its entry
// follows, so that the SDK thread's contact handlers need not read the entry's fields.
class CallHistoryModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit CallHistoryModel(const std::shared_ptr<kestrova::CallLog> &callLog);
	~CallHistoryModel() override;

	std::shared_ptr<kestrova::CallLog> getCallLog() const {
		return mCallLog;
	}
	void removeCallHistory();

	// SDK thread.
	std::shared_ptr<FriendModel> getFollowedFriend() const {
		return mFollowedFriend;
	}
	void setFollowedFriend(std::shared_ptr<FriendModel> model) {
		mFollowedFriend = std::move(model);
	}

private:
	const std::shared_ptr<kestrova::CallLog> mCallLog;
	std::shared_ptr<FriendModel> mFollowedFriend;
	DECLARE_ABSTRACT_OBJECT
};
