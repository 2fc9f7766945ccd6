#include "kestrova/address.hh"

#include <algorithm>
#include <cctype>

namespace kestrova {
namespace {

std::string lower(std::string s) {
	std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
	return s;
}

std::string trim(const std::string &s) {
	auto b = s.find_first_not_of(" \t\r\n");
	if (b == std::string::npos) return {};
	return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool validHost(const std::string &host) {
	if (host.empty()) return false;
	if (host.front() == '[') return host.back() == ']' && host.size() > 2;
	return std::all_of(host.begin(), host.end(),
	                   [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

bool validUser(const std::string &user) {
	return std::none_of(user.begin(), user.end(), [](unsigned char c) {
		return std::isspace(c) || c == '<' || c == '>' || c == '"' || c == '@' || c == ';' || c < 0x20;
	});
}

} // namespace

std::shared_ptr<Address> Address::parse(const std::string &input) {
	std::string text = trim(input);
	std::string displayName;
	auto open = text.find('<');
	if (open != std::string::npos) {
		auto close = text.find('>', open);
		if (close == std::string::npos || trim(text.substr(close + 1)) != "") return nullptr;
		displayName = trim(text.substr(0, open));
		if (displayName.size() >= 2 && displayName.front() == '"' && displayName.back() == '"') {
			std::string unescaped;
			for (size_t i = 1; i + 1 < displayName.size(); ++i) {
				if (displayName[i] == '\\' && i + 2 < displayName.size()) ++i;
				unescaped += displayName[i];
			}
			displayName = unescaped;
		}
		text = text.substr(open + 1, close - open - 1);
	}
	auto colon = text.find(':');
	if (colon == std::string::npos) return nullptr;
	std::string scheme = lower(text.substr(0, colon));
	if (scheme != "sip" && scheme != "sips") return nullptr;
	std::string rest = text.substr(colon + 1);
	auto question = rest.find('?');
	if (question != std::string::npos) rest = rest.substr(0, question); // headers are not kept
	std::string params;
	auto semicolon = rest.find(';');
	if (semicolon != std::string::npos) {
		params = rest.substr(semicolon + 1);
		rest = rest.substr(0, semicolon);
	}
	auto address = std::make_shared<Address>();
	address->mScheme = scheme;
	address->mDisplayName = displayName;
	auto at = rest.rfind('@');
	std::string hostPort = rest;
	if (at != std::string::npos) {
		address->mUsername = rest.substr(0, at);
		hostPort = rest.substr(at + 1);
		if (address->mUsername.empty() || !validUser(address->mUsername)) return nullptr;
	}
	std::string host = hostPort;
	std::string port;
	bool hasPort = false;
	if (!hostPort.empty() && hostPort.front() == '[') { // IPv6 literal
		auto close = hostPort.find(']');
		if (close == std::string::npos) return nullptr;
		host = hostPort.substr(0, close + 1);
		std::string after = hostPort.substr(close + 1);
		if (!after.empty()) {
			if (after.front() != ':') return nullptr;
			port = after.substr(1);
			hasPort = true;
		}
	} else if (auto sep = hostPort.find(':'); sep != std::string::npos) {
		host = hostPort.substr(0, sep);
		port = hostPort.substr(sep + 1);
		hasPort = true;
	}
	if (hasPort) {
		if (port.empty() || port.size() > 5 ||
		    !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
			return nullptr;
		address->mPort = std::stoi(port);
		if (address->mPort <= 0 || address->mPort > 65535) return nullptr;
	}
	if (!validHost(host)) return nullptr;
	address->mDomain = lower(host);
	size_t start = 0;
	while (start < params.size()) {
		auto end = params.find(';', start);
		std::string param = params.substr(start, end == std::string::npos ? std::string::npos : end - start);
		if (!param.empty()) {
			auto eq = param.find('=');
			if (eq == std::string::npos) address->mParams[lower(param)] = "";
			else address->mParams[lower(param.substr(0, eq))] = param.substr(eq + 1);
		}
		if (end == std::string::npos) break;
		start = end + 1;
	}
	return address;
}

std::shared_ptr<Address> Address::clone() const {
	return std::make_shared<Address>(*this);
}

std::string Address::asStringUriOnly() const {
	std::string out = mScheme + ":";
	if (!mUsername.empty()) out += mUsername + "@";
	out += mDomain;
	if (mPort > 0) out += ":" + std::to_string(mPort);
	for (const auto &[name, value] : mParams)
		out += ";" + name + (value.empty() ? "" : "=" + value);
	return out;
}

std::string Address::asString() const {
	if (mDisplayName.empty()) return asStringUriOnly();
	std::string escaped;
	for (char c : mDisplayName) {
		if (c == '"' || c == '\\') escaped += '\\';
		escaped += c;
	}
	return "\"" + escaped + "\" <" + asStringUriOnly() + ">";
}

TransportType Address::getTransport() const {
	const std::string transport = lower(getUriParam("transport"));
	if (transport == "tcp") return TransportType::Tcp;
	if (transport == "tls") return TransportType::Tls;
	if (transport == "dtls") return TransportType::Dtls;
	if (transport.empty() && mScheme == "sips") return TransportType::Tls;
	return TransportType::Udp;
}

std::string Address::getUriParam(const std::string &name) const {
	auto it = mParams.find(lower(name));
	return it == mParams.end() ? std::string() : it->second;
}

bool Address::hasUriParam(const std::string &name) const {
	return mParams.count(lower(name)) > 0;
}

void Address::setUsername(const std::string &username) {
	mUsername = username;
}
void Address::setDomain(const std::string &domain) {
	mDomain = lower(domain);
}
void Address::setPort(int port) {
	mPort = port;
}
void Address::setDisplayName(const std::string &displayName) {
	mDisplayName = displayName;
}
void Address::setTransport(TransportType transport) {
	switch (transport) {
		case TransportType::Udp:
			mParams.erase("transport");
			break;
		case TransportType::Tcp:
			mParams["transport"] = "tcp";
			break;
		case TransportType::Tls:
			mParams["transport"] = "tls";
			break;
		case TransportType::Dtls:
			mParams["transport"] = "dtls";
			break;
	}
}
void Address::setUriParam(const std::string &name, const std::string &value) {
	mParams[lower(name)] = value;
}
void Address::removeUriParam(const std::string &name) {
	mParams.erase(lower(name));
}

void Address::clean() {
	mParams.clear();
}

bool Address::equal(const std::shared_ptr<const Address> &other) const {
	return other && asStringUriOnly() == other->asStringUriOnly();
}

bool Address::weakEqual(const std::shared_ptr<const Address> &other) const {
	return other && mUsername == other->mUsername && mDomain == other->mDomain && mPort == other->mPort;
}

} // namespace kestrova
