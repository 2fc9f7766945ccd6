// The demo domain's account service: it creates accounts through the token flow, "sends" their codes into a
// file of the data folder, links them with the code given back, and lists and deletes the devices of an account.
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>

#include "../private.hh"
#include "kestrova/address.hh"
#include "parties.hh"
#include "service.hh"

namespace kestrova::sim::detail {
namespace {

using Type = AccountManagerServicesRequest::Type;
using Answer = AccountManagerAnswer;

// Counted in bytes, as size() does, so a non-ASCII character in UTF-8 counts more than once.
constexpr size_t PasswordMinLength = 6;
constexpr size_t UsernameMaxLength = 64;
// The request is taken as validated in the browser at its second conversion check.
constexpr int ChecksBeforeValidation = 1;

// Accounts and device lists are both stored under this key. Lower case makes addresses that differ
// only in case meet the same entry.
std::string key(const std::string &username, const std::string &domain) {
	return lowerCase(username + "@" + domain);
}

Answer success(std::string data = {}) {
	Answer answer;
	answer.data = std::move(data);
	return answer;
}

// Without fields this is a plain error; with them the answer also carries errors per parameter.
Answer failure(int status, std::string message, std::vector<std::pair<std::string, std::string>> fields = {}) {
	Answer answer;
	answer.kind = Answer::Kind::Error;
	answer.statusCode = status;
	answer.errorMessage = std::move(message);
	// Must be read before the next line moves `fields` away.
	answer.withParameterErrors = !fields.empty();
	answer.parameterErrors = std::move(fields);
	return answer;
}

// Refused fields: the message tells every one of them, since each field shows the request's message.
Answer fieldErrors(const std::vector<std::pair<std::string, std::string>> &fields) {
	std::string message;
	for (const auto &field : fields)
		message += (message.empty() ? "" : " ") + field.second;
	return failure(422, message, fields);
}

// Tokens and codes come from the system's random source, as a service's would.
std::string randomHex(size_t bytes) {
	// One source serves every caller, and the mutex lets one draw from it at a time.
	static std::mutex mutex;
	static std::random_device source;
	std::lock_guard<std::mutex> lock(mutex);
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (size_t i = 0; i < bytes; ++i) {
		// Keeps the low 8 bits of a draw and writes them as two digits, so randomHex(16) gives 32
		// characters.
		const auto byte = unsigned(source() & 0xff);
		out += digits[byte >> 4];
		out += digits[byte & 0xf];
	}
	return out;
}

// Makes a code of exactly four digits. Adding 100000 keeps the leading zeros: a remainder of 42
// gives 100042, and dropping the first two characters leaves "0042". Four random bytes are at most
// 4294967295, which fits even a 32-bit unsigned long.
std::string randomCode() {
	const std::string hex = randomHex(4);
	return std::to_string(100000 + std::stoul(hex, nullptr, 16) % 10000).substr(2);
}

// Upper-case letters are refused, not converted.
bool validUsername(const std::string &username) {
	if (username.empty() || username.size() > UsernameMaxLength) return false;
	for (unsigned char c : username)
		if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '_' || c == '.' || c == '-'))
			return false;
	return true;
}

// A check of form alone: one "@" with something before it, and a host with a dot that neither
// starts nor ends it. "ann@host" fails for want of a dot.
bool validEmail(const std::string &email) {
	const auto at = email.find('@');
	if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
	const std::string host = email.substr(at + 1);
	const auto dot = host.find('.');
	// An empty host has no dot, so the first test returns before back() could be called on an
	// empty string.
	if (dot == std::string::npos || dot == 0 || host.back() == '.') return false;
	// The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
	// refused as control characters.
	for (unsigned char c : email)
		if (c <= ' ' || c == 0x7f) return false;
	return true;
}

// An international number, as the dial plans write it: "+" and 6 to 15 digits.
bool validPhone(const std::string &phone) {
	if (phone.size() < 7 || phone.size() > 16 || phone[0] != '+') return false;
	for (size_t i = 1; i < phone.size(); ++i)
		if (phone[i] < '0' || phone[i] > '9') return false;
	return true;
}

// The demo parties' names are the service's own.
bool reservedName(const std::string &username) {
	// A name that does not parse as an address is not reserved.
	auto address = Address::parse("sip:" + username + "@" KESTROVA_SERVICE_DOMAIN);
	return address && demoParty(*address) != DemoParty::None;
}

// The user of an address of the demo domain; empty for another domain.
std::string demoUser(const std::string &uri, const std::string &demoDomain) {
	// The result is empty as well when the address does not parse or has no user. The name keeps
	// its own case; key() lowers it for the lookup.
	auto address = Address::parse(uri);
	if (!address || address->getUsername().empty() || lowerCase(address->getDomain()) != lowerCase(demoDomain))
		return {};
	return address->getUsername();
}

// The devices every account of the demo domain has when first listed, in the order they were added (the
// newest last, as the service lists them).
std::vector<Answer::Device> simulatedDevices(const std::string &accountKey) {
	// Derives the id from a hash of the account and the index, so an account gets the same ids
	// every time. The hash digits at 12 and 16 give way to the fixed "4" and "a", where a UUID
	// holds its version and variant.
	auto uuid = [&](int index) {
		const std::string h = kestrova::detail::sha256Hex(accountKey + "#" + std::to_string(index));
		return "urn:uuid:" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-4" + h.substr(13, 3) + "-a" + h.substr(17, 3) +
		       "-" + h.substr(20, 12);
	};
	// Last-use times count back from the first listing, 41 days for the oldest device;
	// GetDevicesList stores the list, so they do not move later.
	const int64_t now = int64_t(std::time(nullptr));
	return {{uuid(1), "Meeting room", "Kestrova-varno/6.0 (macOS 14)", now - 41 * 86400},
	        {uuid(2), "Laptop", "Kestrova-varno/6.1 (Windows 11)", now - 3 * 86400},
	        {uuid(3), "Office desktop", "Kestrova-varno/6.1 (Linux)", now - 2 * 3600}};
}

// Appends the message to the mail file of the folder (made for its owner alone).
bool deliver(const std::string &folder, const std::string &to, const std::string &account, const std::string &code) {
	if (folder.empty() || !kestrova::detail::makePrivateFolder(folder)) return false;
	const std::string path = demoMailPath(folder);
	// Comes before the stream is opened, so that the stream appends to a file already made private
	// and does not create one with default permissions.
	if (!kestrova::detail::createPrivateFile(path)) return false;
	std::ofstream out(path, std::ios::app | std::ios::binary);
	char when[32] = {};
	const std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
	out << when << ", to " << to << "\n"
	    << "The code of your account " << account << ": " << code << "\n\n";
	// Without the flush a full disk might show only when the stream closes, after the result was
	// returned.
	out.flush();
	return bool(out);
}

// Stores a fresh code in the account and passes it out through mailTo and mailCode;
// answerDemoAccountRequest writes the message afterwards. On any refusal both stay empty, so
// nothing is delivered.
Answer sendCode(DemoAccounts &state,
                const DemoAccountRequest &request,
                const std::string &user,
                std::string &mailTo,
                std::string &mailCode) {
	const bool byEmail = request.type == Type::SendEmailLinkingCodeByEmail;
	const std::string &target = request.arguments.size() > 1 ? request.arguments[1] : std::string();
	auto it = state.accounts.find(key(user, request.demoDomain));
	if (it == state.accounts.end()) return failure(404, "Account not found.");
	if (it->second.activated) return failure(409, "The account is activated already.");
	if (byEmail ? !validEmail(target) : !validPhone(target))
		return fieldErrors({byEmail
		                        ? std::make_pair(std::string("email"), std::string("The e-mail address is not valid."))
		                        : std::make_pair(std::string("phone"), std::string("The phone number is not valid."))});
	// Remembers the channel, since linkWithCode takes a code only through the link request that
	// matches it. A second send replaces the earlier code, which then stops working.
	it->second.codeSentBy = request.type;
	it->second.code = randomCode();
	mailTo = target;
	mailCode = it->second.code;
	return success();
}

// Activates the account when the code matches the one sent by the same channel: a code sent by SMS
// is refused in an e-mail link request.
Answer linkWithCode(DemoAccounts &state, const DemoAccountRequest &request, const std::string &user) {
	const Type sentBy = request.type == Type::LinkEmailUsingCode ? Type::SendEmailLinkingCodeByEmail
	                                                             : Type::SendPhoneNumberLinkingCodeBySms;
	auto it = state.accounts.find(key(user, request.demoDomain));
	if (it == state.accounts.end()) return failure(404, "Account not found.");
	auto &account = it->second;
	// An empty code means none is pending; without this test an empty argument could match it.
	if (account.code.empty() || account.codeSentBy != sentBy) return failure(400, "No code was sent for this account.");
	if (request.arguments.size() < 2 || request.arguments[1] != account.code)
		return failure(400, "The code is not valid.");
	account.activated = true;
	// A code works once. A wrong one leaves it in place, so the user can try again.
	account.code.clear();
	return success();
}

// Checks the token first, then gathers the errors of all fields into one answer, so that a form
// can show them together.
Answer createAccount(DemoAccounts &state,
                     const DemoAccountRequest &request,
                     const std::function<bool(const std::string &, const std::string &)> &taken) {
	const auto &args = request.arguments;
	// Missing arguments are read as empty strings, which the checks below then refuse like any
	// other bad value.
	const std::string username = args.size() > 0 ? args[0] : "", password = args.size() > 1 ? args[1] : "",
	                  algorithm = args.size() > 2 ? args[2] : "", token = args.size() > 3 ? args[3] : "";
	if (!state.creationTokens.count(token)) return failure(403, "The account creation token is not valid.");
	std::vector<std::pair<std::string, std::string>> fields;
	if (!validUsername(username))
		fields.emplace_back("username", "Use 1 to 64 lower-case letters, digits, or + _ . - in the user name.");
	else if (reservedName(username) || taken(request.demoDomain, username))
		fields.emplace_back("username", "This user name is taken.");
	if (password.size() < PasswordMinLength)
		fields.emplace_back("password", "The password needs 6 characters or more.");
	if (algorithm != "SHA-256" && algorithm != "MD5") fields.emplace_back("algorithm", "Unknown password algorithm.");
	if (!fields.empty()) return fieldErrors(fields);
	// The token is spent only once every field has passed; after a refused user name the same
	// token can be used again.
	state.creationTokens.erase(token);
	DemoAccounts::Account account;
	account.username = username;
	account.domain = request.demoDomain;
	account.algorithm = algorithm;
	// The account keeps this digest and not the password. The digest covers user name, domain and
	// password, so it would no longer match if one of them changed.
	account.ha1 = kestrova::detail::digestHa1(username, request.demoDomain, password, algorithm);
	state.accounts[key(username, request.demoDomain)] = account;
	return success("sip:" + username + "@" + request.demoDomain);
}

} // namespace

std::string demoMailPath(const std::string &folder) {
	return (std::filesystem::path(folder) / "demo-messages.txt").string();
}

// Sorts out the requests that belong to the demo service, answers them on the shared demo state,
// then delivers a code if one was made. An empty result means the request is not for this service,
// and answerAccountManager then gives its own answer.
std::optional<AccountManagerAnswer> answerDemoAccountRequest(const DemoAccountRequest &request) {
	const auto &args = request.arguments;
	// The requests that name an account are the demo service's only on its domain.
	std::string user;
	switch (request.type) {
		case Type::AccountCreationRequestToken:
		case Type::AccountCreationTokenFromAccountCreationRequestToken:
		case Type::CreateAccountUsingToken:
			break;
		case Type::SendPhoneNumberLinkingCodeBySms:
		case Type::LinkPhoneNumberUsingCode:
		case Type::SendEmailLinkingCodeByEmail:
		case Type::LinkEmailUsingCode:
		case Type::GetDevicesList:
		case Type::DeleteDevice:
			// The first argument is the account's address. A missing one, or one of another
			// domain, leaves `user` empty and the request is passed back.
			user = args.empty() ? std::string() : demoUser(args[0], request.demoDomain);
			if (user.empty()) return std::nullopt;
			break;
		default:
			return std::nullopt;
	}
	std::string mailTo, mailCode;
	auto answer = Service::instance().withDemoAccounts([&](DemoAccounts &state, const auto &taken) -> Answer {
		switch (request.type) {
			case Type::AccountCreationRequestToken: {
				const std::string token = randomHex(16);
				// Counts the checks made so far with this request token.
				state.requestTokens[token] = 0;
				return success("https://" + request.siteHost + "/validate/" + token);
			}
			case Type::AccountCreationTokenFromAccountCreationRequestToken: {
				auto it = state.requestTokens.find(args.empty() ? std::string() : args[0]);
				if (it == state.requestTokens.end())
					return failure(404, "Unknown account creation request.",
					               {{"account_creation_request_token", "unknown"}});
				// The first check compares 0 < 1 and is refused, leaving the count at 1; the
				// second compares 1 < 1 and goes through.
				if (it->second++ < ChecksBeforeValidation)
					return failure(403, "The account creation request is not validated yet.");
				// A request token is exchanged for one creation token and then forgotten, so a
				// further check with it gets the 404.
				state.requestTokens.erase(it);
				const std::string token = randomHex(16);
				state.creationTokens.insert(token);
				return success(token);
			}
			case Type::CreateAccountUsingToken:
				return createAccount(state, request, taken);
			case Type::SendPhoneNumberLinkingCodeBySms:
			case Type::SendEmailLinkingCodeByEmail:
				return sendCode(state, request, user, mailTo, mailCode);
			case Type::LinkPhoneNumberUsingCode:
			case Type::LinkEmailUsingCode:
				return linkWithCode(state, request, user);
			case Type::GetDevicesList: {
				const std::string account = key(user, request.demoDomain);
				auto it = state.devices.find(account);
				// The list is made on first request and stored, so that deletions last. The
				// account itself is not looked up: any user of the demo domain gets one.
				if (it == state.devices.end()) it = state.devices.emplace(account, simulatedDevices(account)).first;
				Answer answer;
				answer.kind = Answer::Kind::Devices;
				answer.devices = it->second;
				return answer;
			}
			case Type::DeleteDevice: {
				// Before the first listing there is no stored list, and a deletion gets the 404
				// below.
				auto it = state.devices.find(key(user, request.demoDomain));
				const std::string uuid = args.size() > 1 ? args[1] : std::string();
				if (it != state.devices.end())
					for (auto device = it->second.begin(); device != it->second.end(); ++device)
						if (device->uuid == uuid) {
							// The erase invalidates the iterator, so the loop has to be left at
							// once.
							it->second.erase(device);
							return success();
						}
				return failure(404, "Device not found.");
			}
			default:
				return failure(503, "Service unavailable");
		}
	});
	// Set only when sendCode succeeded. The file is written here, after withDemoAccounts has
	// returned, and a failed write replaces the success answer with a 500.
	if (!mailCode.empty()) {
		const std::string channel = request.type == Type::SendEmailLinkingCodeByEmail ? "e-mail" : "SMS";
		if (!deliver(request.mailFolder, mailTo, "sip:" + user + "@" + request.demoDomain, mailCode)) {
			kestrova::detail::sdkLog(
			    LogLevel::Warning,
			    "The demo service could not write its " + channel + " into " +
			        (request.mailFolder.empty() ? "a data folder (none is set)" : demoMailPath(request.mailFolder)));
			return failure(500, "The code could not be sent.");
		}
		kestrova::detail::sdkLog(LogLevel::Message, "The demo service sent an account code by " + channel +
		                                                ": it is in " + demoMailPath(request.mailFolder));
	}
	return answer;
}

} // namespace kestrova::sim::detail
