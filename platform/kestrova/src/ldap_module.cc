// The LDAP requests of the contact search, through libldap. Each request has a connection of its own. Built as a
// module of its own, loaded on the first request (ldap_client.cc): libldap and what it brings (SASL, GnuTLS and
// its start-up) stay out of every start of the program.
#include "ldap_client.hh"

#include <ldap.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace kestrova::detail {

namespace {

using Clock = std::chrono::steady_clock;

// A file of the system's authorities followed by the configured one, removed once the TLS context has read it.
class AuthorityBundle {
public:
	explicit AuthorityBundle(const std::string &rootCa) {
		if (rootCa.empty()) return;
		char name[] = "/tmp/kestrova-ldap-ca-XXXXXX";
		const int fd = mkstemp(name);
		if (fd < 0) return;
		::close(fd);
		mPath = name;
		std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
		for (const char *source : {"/etc/ssl/certs/ca-certificates.crt", rootCa.c_str()}) {
			std::ifstream in(source, std::ios::binary);
			if (in) out << in.rdbuf() << '\n';
		}
	}
	~AuthorityBundle() {
		if (!mPath.empty()) ::unlink(mPath.c_str());
	}
	const std::string &path() const {
		return mPath;
	}

private:
	std::string mPath;
};

struct Connection {
	LDAP *ld = nullptr;
	~Connection() {
		if (ld) ldap_unbind_ext_s(ld, nullptr, nullptr);
	}
};

// What is left of the deadline, at least 1 ms (0 would poll).
timeval remaining(Clock::time_point deadline) {
	auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
	if (left < 1000) left = 1000;
	return timeval{time_t(left / 1000000), suseconds_t(left % 1000000)};
}

int lastError(LDAP *ld) {
	int code = LDAP_OTHER;
	ldap_get_option(ld, LDAP_OPT_RESULT_CODE, &code);
	return code;
}

std::string errorText(LDAP *ld, int rc) {
	std::string text = ldap_err2string(rc);
	char *diagnostic = nullptr;
	if (ld && ldap_get_option(ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &diagnostic) == LDAP_OPT_SUCCESS && diagnostic) {
		if (*diagnostic) text += std::string(" (") + diagnostic + ")";
		ldap_memfree(diagnostic);
	}
	return text;
}

// Waits for the one reply of the message; false when the deadline passed or the connection failed.
bool waitForResult(LDAP *ld, int msgid, Clock::time_point deadline, uint32_t timeoutS, LdapAnswer &answer) {
	LDAPMessage *result = nullptr;
	timeval left = remaining(deadline);
	const int got = ldap_result(ld, msgid, LDAP_MSG_ALL, &left, &result);
	if (got <= 0) {
		answer.error = got == 0 ? "no answer within " + std::to_string(timeoutS) + " s" : errorText(ld, lastError(ld));
		if (result) ldap_msgfree(result);
		return false;
	}
	int code = LDAP_OTHER;
	const int parsed = ldap_parse_result(ld, result, &code, nullptr, nullptr, nullptr, nullptr, 1);
	if (parsed != LDAP_SUCCESS || code != LDAP_SUCCESS) {
		answer.error = errorText(ld, parsed != LDAP_SUCCESS ? parsed : code);
		return false;
	}
	return true;
}

std::string firstValue(LDAP *ld, LDAPMessage *entry, const std::vector<std::string> &attributes) {
	for (const auto &attribute : attributes) {
		berval **values = ldap_get_values_len(ld, entry, attribute.c_str());
		std::string value;
		if (values && values[0]) value.assign(values[0]->bv_val, values[0]->bv_len);
		if (values) ldap_value_free_len(values);
		if (!value.empty()) return value;
	}
	return {};
}

// A scheme is read in any case: "LDAPS://" is TLS from the start, as the library takes it.
bool namesLdaps(const std::string &url) {
	static const std::string scheme = "ldaps://";
	return url.size() >= scheme.size() &&
	       std::equal(scheme.begin(), scheme.end(), url.begin(),
	                  [](char s, char u) { return std::tolower(static_cast<unsigned char>(u)) == s; });
}

} // namespace

static LdapAnswer runLdapQueryHere(const LdapQuery &query) {
	LdapAnswer answer;
	// libldap reads its global defaults once; two first requests at once would race on it.
	static std::once_flag initialized;
	std::call_once(initialized, [] {
		int version = 0;
		ldap_get_option(nullptr, LDAP_OPT_PROTOCOL_VERSION, &version);
	});
	const uint32_t timeoutS = query.timeoutS == 0 ? 5 : query.timeoutS;
	const auto deadline = Clock::now() + std::chrono::seconds(timeoutS);
	// One field may hold several servers, separated by blanks: each is connected with its own scheme's security
	// (libldap would take the first one's for all), the next tried when one cannot be reached or secured.
	std::vector<std::string> urls;
	{
		std::istringstream words(query.url);
		for (std::string word; words >> word;)
			urls.push_back(word);
	}
	if (urls.empty()) {
		answer.error = "the server address cannot be used";
		return answer;
	}
	Connection c;
	for (size_t i = 0; i < urls.size(); ++i) {
		if (i > 0) {
			if (query.debug) answer.debugLines.push_back("trying the next server: " + answer.error);
			answer.error.clear();
			if (c.ld) ldap_unbind_ext_s(c.ld, nullptr, nullptr);
			c.ld = nullptr;
		}
		const std::string &url = urls[i];
		if (ldap_initialize(&c.ld, url.c_str()) != LDAP_SUCCESS || !c.ld) {
			answer.error = "the server address cannot be used";
			continue;
		}
		int version = LDAP_VERSION3;
		ldap_set_option(c.ld, LDAP_OPT_PROTOCOL_VERSION, &version);
		ldap_set_option(c.ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
		timeval timeout{time_t(timeoutS), 0};
		ldap_set_option(c.ld, LDAP_OPT_NETWORK_TIMEOUT, &timeout);
		ldap_set_option(c.ld, LDAP_OPT_TIMEOUT, &timeout);
		int require = query.verifyCertificate ? LDAP_OPT_X_TLS_DEMAND : LDAP_OPT_X_TLS_NEVER;
		ldap_set_option(c.ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &require);
		{
			AuthorityBundle bundle(query.verifyCertificate ? query.rootCa : std::string());
			if (!bundle.path().empty()) ldap_set_option(c.ld, LDAP_OPT_X_TLS_CACERTFILE, bundle.path().c_str());
			int isServer = 0;
			const int rc = ldap_set_option(c.ld, LDAP_OPT_X_TLS_NEWCTX, &isServer);
			if (rc != LDAP_OPT_SUCCESS) {
				answer.error = "the TLS settings cannot be used";
				return answer;
			}
		}
		const bool implicitTls = namesLdaps(url);
		if (query.debug)
			answer.debugLines.push_back(std::string("connecting") + (urls.size() > 1 ? " to " + url : "") +
			                            (implicitTls ? " over TLS" : "") +
			                            (query.startTls && !implicitTls ? " with StartTLS" : "") +
			                            (query.verifyCertificate ? ", certificate checked" : ", certificate not checked"));
		if (query.startTls && !implicitTls) {
			// Never on in the clear when TLS was asked for.
			const int rc = ldap_start_tls_s(c.ld, nullptr, nullptr);
			if (rc != LDAP_SUCCESS) {
				answer.error = "StartTLS failed: " + errorText(c.ld, rc);
				continue;
			}
		} else if (i + 1 < urls.size()) {
			// Connected now, so that a server out of reach gives its place to the next.
			const int rc = ldap_connect(c.ld);
			if (rc != LDAP_SUCCESS) {
				answer.error = "the connection failed: " + errorText(c.ld, rc);
				continue;
			}
		}
		break;
	}
	if (!answer.error.empty()) return answer;
	if (query.simpleBind) {
		berval credentials{ber_len_t(query.password.size()), const_cast<char *>(query.password.data())};
		int msgid = -1;
		const int rc = ldap_sasl_bind(c.ld, query.bindDn.c_str(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr,
		                              &msgid);
		if (rc != LDAP_SUCCESS) {
			answer.error = "the bind failed: " + errorText(c.ld, rc);
			return answer;
		}
		if (!waitForResult(c.ld, msgid, deadline, timeoutS, answer)) {
			answer.error = "the bind failed: " + answer.error;
			return answer;
		}
		if (query.debug) answer.debugLines.push_back("bound as " + query.bindDn);
	}
	std::vector<std::string> wanted = query.nameAttributes;
	wanted.insert(wanted.end(), query.sipAttributes.begin(), query.sipAttributes.end());
	std::vector<char *> attributes;
	for (auto &attribute : wanted)
		attributes.push_back(attribute.data());
	attributes.push_back(nullptr);
	if (query.debug) answer.debugLines.push_back("searching " + query.base + " for " + query.filter);
	timeval limitTime = remaining(deadline);
	int msgid = -1;
	int rc = ldap_search_ext(c.ld, query.base.c_str(), LDAP_SCOPE_SUBTREE, query.filter.c_str(), attributes.data(), 0,
	                         nullptr, nullptr, &limitTime, int(query.limit), &msgid);
	if (rc != LDAP_SUCCESS) {
		answer.error = "the search failed: " + errorText(c.ld, rc);
		return answer;
	}
	for (;;) {
		LDAPMessage *message = nullptr;
		timeval left = remaining(deadline);
		const int got = ldap_result(c.ld, msgid, LDAP_MSG_ONE, &left, &message);
		if (got <= 0) {
			answer.error = got == 0 ? "no answer within " + std::to_string(timeoutS) + " s" : "the search failed: " +
			                                                     errorText(c.ld, lastError(c.ld));
			if (message) ldap_msgfree(message);
			answer.entries.clear();
			return answer;
		}
		if (got == LDAP_RES_SEARCH_ENTRY) {
			for (LDAPMessage *entry = ldap_first_entry(c.ld, message); entry; entry = ldap_next_entry(c.ld, entry)) {
				LdapEntry found{firstValue(c.ld, entry, query.nameAttributes), firstValue(c.ld, entry, query.sipAttributes)};
				if (!found.sip.empty() && (query.limit == 0 || answer.entries.size() < query.limit))
					answer.entries.push_back(std::move(found));
			}
			ldap_msgfree(message);
			continue;
		}
		if (got == LDAP_RES_SEARCH_RESULT) {
			int code = LDAP_OTHER;
			rc = ldap_parse_result(c.ld, message, &code, nullptr, nullptr, nullptr, nullptr, 1);
			// A full page is an answer: the server found more than the limit.
			if (rc == LDAP_SUCCESS && (code == LDAP_SUCCESS || code == LDAP_SIZELIMIT_EXCEEDED)) {
				answer.ok = true;
				if (query.debug) answer.debugLines.push_back(std::to_string(answer.entries.size()) + " entries found");
			} else {
				answer.error = "the search failed: " + errorText(c.ld, rc != LDAP_SUCCESS ? rc : code);
				answer.entries.clear();
			}
			return answer;
		}
		ldap_msgfree(message); // a reference or an intermediate reply: not followed
	}
}

} // namespace kestrova::detail

extern "C" __attribute__((visibility("default"))) void kestrova_run_ldap_query(const kestrova::detail::LdapQuery *query,
                                                                                kestrova::detail::LdapAnswer *answer) {
	*answer = kestrova::detail::runLdapQueryHere(*query);
}
