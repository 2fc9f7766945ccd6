// What the network back end reads in and writes into SIP text: digest challenges and their answers, the
// parameters of a registrar's answer, and the trace's copy of a message with its credentials hidden. Plain text
// in, plain text out: no SIP stack involved, so that tests and the fuzz target reach it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::detail::net {

// The message (or any text of it) with the values of its Authorization and Proxy-Authorization headers hidden,
// continuation lines included, and the keys of its SRTP crypto lines.
std::string hideCredentials(std::string_view text);

// A Digest challenge (WWW-Authenticate or Proxy-Authenticate).
struct Challenge {
	std::string realm, nonce, opaque;
	std::string algorithm = "MD5"; // as the server wrote it, upper case
	bool stale = false;
	bool qopAuth = false;      // "auth" offered
	bool qopOnlyOther = false; // a qop list without "auth" (auth-int alone): not answered
};
// Null when the value is no Digest challenge this side can answer with: another scheme, no realm or nonce, a
// value out of bounds or holding control characters.
std::optional<Challenge> parseChallenge(std::string_view value);
// MD5, MD5-sess, SHA-256, SHA-256-sess.
bool supportedAlgorithm(const std::string &algorithm);
bool isSha256Algorithm(const std::string &algorithm);

// What answers a challenge: the password, or a digest made of it for a realm with an algorithm.
struct Credentials {
	std::string username; // the authentication user (the user id when there is one)
	std::string password;
	std::string ha1, ha1Algorithm, ha1Realm;
	bool canAnswer(const Challenge &challenge) const;
};
// The value of an Authorization (or Proxy-Authorization) header; empty when the credentials cannot answer.
std::string authorizationValue(const Challenge &challenge,
                               const Credentials &credentials,
                               const std::string &method,
                               const std::string &uri,
                               uint32_t nonceCount,
                               const std::string &cnonce);
// Of the challenges of one answer, the one to answer: the strongest these credentials can answer.
std::optional<Challenge> chooseChallenge(const std::vector<Challenge> &challenges, const Credentials &credentials);

// The text in lower case (ASCII letters only: header names, tokens, attribute values).
std::string lowerCase(std::string_view text);

// What of a peer's text may go into a log line: at most 200 bytes, control characters as '?'.
std::string printable(std::string_view text);

// The reason phrase of a peer, made fit for a log line or a message: printable ASCII, at most 80 characters.
std::string plainPhrase(std::string_view phrase);

} // namespace kestrova::detail::net
