// Why a call ended, as the protocol says it: protocol, reason, status code and phrase.
#pragma once

#include <string>

#include "kestrova/enums.hh"

namespace kestrova {

class ErrorInfo {
public:
	// protocol: "SIP" (or "Q.850"); code: the protocol's status code; warnings: free text, may be empty.
	void set(const std::string &protocol, Reason reason, int code, const std::string &phrase, const std::string &warnings);
	const std::string &getProtocol() const {
		return mProtocol;
	}
	Reason getReason() const {
		return mReason;
	}
	int getProtocolCode() const {
		return mCode;
	}
	const std::string &getPhrase() const {
		return mPhrase;
	}
	const std::string &getWarnings() const {
		return mWarnings;
	}

private:
	std::string mProtocol;
	Reason mReason = Reason::None;
	int mCode = 0;
	std::string mPhrase;
	std::string mWarnings;
};

} // namespace kestrova
