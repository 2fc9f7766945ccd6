// One SIP account of the core.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kestrova/account_params.hh"
#include "kestrova/enums.hh"
#include "kestrova/error_info.hh"
#include "kestrova/message_waiting_indication.hh"
#include "kestrova/types.hh"

namespace kestrova {

class Account;
class AuthInfo;
enum class RegistrationState;

class AccountListener {
public:
	virtual ~AccountListener() = default;
	virtual void onRegistrationStateChanged(const std::shared_ptr<Account> & /*account*/,
	                                        RegistrationState /*state*/,
	                                        const std::string & /*message*/) {
	}
	virtual void onMessageWaitingIndicationChanged(const std::shared_ptr<Account> & /*account*/,
	                                               const std::shared_ptr<const MessageWaitingIndication> & /*mwi*/) {
	}
	virtual void onConferenceInformationUpdated(const std::shared_ptr<Account> & /*account*/,
	                                            const std::list<std::shared_ptr<ConferenceInfo>> & /*infos*/) {
	}
};

class Account : public std::enable_shared_from_this<Account> {
public:
	class Private;
	~Account();

	std::shared_ptr<const AccountParams> getParams() const;
	// 0 on success; -1 when the parameters have no identity.
	int setParams(const std::shared_ptr<const AccountParams> &params);
	RegistrationState getState() const;
	// The address the registrar knows this device by: null until the account has been registered once.
	std::shared_ptr<const Address> getContactAddress() const;
	// The meetings the core keeps for this account (scheduled by it, or invitations that reached it; one kept for no
	// account in particular when it names this one as organizer or participant), in the order they were first
	// kept. A change of the list reaches the listeners (onConferenceInformationUpdated) from the next iterate.
	std::list<std::shared_ptr<ConferenceInfo>> getConferenceInformationList() const;
	// The core's credentials for this account's identity (user and domain), or null.
	std::shared_ptr<const AuthInfo> findAuthInfo() const;
	std::shared_ptr<Core> getCore() const;

	// Counters, conversations and registration of this account alone.
	// The conversations whose local address is this account's identity.
	std::list<std::shared_ptr<ChatRoom>> getChatRooms() const;
	// Those of them whose subject, peer address or a participant's address holds the text, letter case aside (the
	// text as given, no pattern; an empty one holds them all), oldest first.
	std::list<std::shared_ptr<ChatRoom>> filterChatRooms(const std::string &filter) const;
	int getUnreadChatMessageCount() const;
	int getMissedCallsCount() const;
	void resetMissedCallsCount();
	// The logs of the calls made or received with this account's identity, oldest first.
	std::list<std::shared_ptr<CallLog>> getCallLogs() const;
	// A page of them, newest first: up to limit logs listed before the one given (from the newest when null). Only
	// those rows are read from the database; a log added meanwhile is newer than every page read before it.
	std::list<std::shared_ptr<CallLog>> getCallLogsBefore(const std::shared_ptr<CallLog> &before, unsigned limit) const;
	// Deletes those logs from the history and from the database.
	void clearCallLogs();
	// Whether calls of this account use AVPF: its parameters' mode, or for Default the core's "rtp" "avpf".
	bool avpfEnabled() const;
	// Whether what carries this account's calls can encrypt their media that way (the network: SRTP with SDES
	// keys, and no encryption; the simulated service: every kind).
	bool isMediaEncryptionSupported(MediaEncryption encryption) const;
	// Registers again with the current parameters: Progress, then Ok or Failed, from the next iterate.
	void refreshRegister();
	// Why the last registration failed; None otherwise.
	Reason getError() const;
	// The same, as the network said it: protocol "SIP" with the registrar's status code (408 when it did not
	// answer), "TLS" for a server certificate refused, "DNS" for a server name that does not resolve. Null when
	// the last registration did not fail, or failed with the simulated service.
	std::shared_ptr<const ErrorInfo> getErrorInfo() const;

	void addListener(const std::shared_ptr<AccountListener> &listener);
	void removeListener(const std::shared_ptr<AccountListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	friend class Core;
	explicit Account(std::unique_ptr<Private> d);
	std::unique_ptr<Private> d;
};

} // namespace kestrova
