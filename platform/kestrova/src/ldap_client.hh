// One request to an LDAP server, run on a thread of its own: nothing here touches a core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::detail {

struct LdapQuery {
	std::string url;
	std::string bindDn;
	std::string password;
	bool simpleBind = false;
	bool startTls = false;
	bool verifyCertificate = true;
	std::string rootCa; // a file of authorities trusted beside the system's; may be empty
	std::string base;
	std::string filter; // the search text already put in, escaped
	std::vector<std::string> nameAttributes, sipAttributes;
	uint32_t limit = 0;
	uint32_t timeoutS = 5;
	bool debug = false;
};

struct LdapEntry {
	std::string name;
	std::string sip; // the first value of the first SIP attribute the entry has
};

struct LdapAnswer {
	bool ok = false;
	std::string error;
	std::vector<LdapEntry> entries;
	// Lines for the log, written by the core's thread; never the password.
	std::vector<std::string> debugLines;
};

// The text as a value of a search filter: *, (, ), \ and NUL as \2a, \28, \29, \5c and \00.
std::string escapeLdapFilterValue(const std::string &text);
// The filter with each %s replaced by the escaped text.
std::string ldapFilterFor(const std::string &filterTemplate, const std::string &text);
std::vector<std::string> splitLdapAttributes(const std::string &list);
// Blocks at most about the query's time-out. Any thread.
LdapAnswer runLdapQuery(const LdapQuery &query);

} // namespace kestrova::detail
