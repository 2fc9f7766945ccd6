// A request to the account-manager services. The rest of the class comes with the account entity.
#pragma once

namespace kestrova {

class AccountManagerServicesRequest {
public:
	enum class Type {
		SendAccountCreationTokenByPush = 0,
		AccountCreationRequestToken = 1,
		AccountCreationTokenFromAccountCreationRequestToken = 2,
		CreateAccountUsingToken = 3,
		SendPhoneNumberLinkingCodeBySms = 4,
		LinkPhoneNumberUsingCode = 5,
		SendEmailLinkingCodeByEmail = 6,
		LinkEmailUsingCode = 7,
		GetDevicesList = 8,
		DeleteDevice = 9,
		// Administrator requests.
		GetCreationTokenAsAdmin = 100,
		GetAccountInfoAsAdmin = 101,
		DeleteAccountAsAdmin = 102,
	};
};

} // namespace kestrova
