// The meeting scheduler: creates, updates or cancels a meeting on the account's conference server, and sends
// the meeting's invitations by chat.
#pragma once

#include <list>
#include <memory>

#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

class ConferenceSchedulerListener;

class ConferenceScheduler : public std::enable_shared_from_this<ConferenceScheduler> {
public:
	enum class State {
		Idle = 0,
		Error = 1,
		AllocationPending = 2,
		Ready = 3,
		Updating = 4,
	};

	class Private;
	explicit ConferenceScheduler(std::unique_ptr<Private> d);
	~ConferenceScheduler();

	State getState() const;
	std::shared_ptr<Account> getAccount() const;
	void setAccount(const std::shared_ptr<Account> &account);
	// The scheduler's copy of the meeting: given by setInfo, then completed by the server (its address).
	std::shared_ptr<ConferenceInfo> getInfo() const;
	// Creates the meeting (AllocationPending) or, for one that has an address, updates it (Updating); then Ready,
	// or Error when the account has no conference server or the server refuses.
	void setInfo(const std::shared_ptr<const ConferenceInfo> &info);
	// Updating, then Ready with the meeting cancelled; Error for a meeting without an address.
	void cancelConference(const std::shared_ptr<const ConferenceInfo> &info);
	// Invites the meeting's participants by chat, in a conversation made with the parameters (chat needed);
	// onInvitationsSent then lists the addresses that could not be invited. Only once Ready.
	void sendInvitations(const std::shared_ptr<const ConferenceParams> &params);
	// Why the last sendInvitations could not invite that address: Forbidden when the service refused it,
	// TemporarilyUnavailable when nothing could be sent; None for an address it invited or never tried.
	Reason getInvitationFailureReason(const std::shared_ptr<const Address> &address) const;

	void addListener(const std::shared_ptr<ConferenceSchedulerListener> &listener);
	void removeListener(const std::shared_ptr<ConferenceSchedulerListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// Delivered from Core::iterate only.
class ConferenceSchedulerListener {
public:
	using SchedulerP = std::shared_ptr<ConferenceScheduler>;
	virtual ~ConferenceSchedulerListener() = default;

	virtual void onStateChanged(const SchedulerP &, ConferenceScheduler::State) {
	}
	virtual void onInvitationsSent(const SchedulerP &, const std::list<std::shared_ptr<Address>> &) {
	}
};

} // namespace kestrova
