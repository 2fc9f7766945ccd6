// One SIP account of the core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrova/account_params.hh"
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
	// The core's credentials for this account's identity (user and domain), or null.
	std::shared_ptr<const AuthInfo> findAuthInfo() const;
	std::shared_ptr<Core> getCore() const;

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
