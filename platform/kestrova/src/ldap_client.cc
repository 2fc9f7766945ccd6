// The LDAP requests of the contact search: the filters here, the requests in the module libldap is linked to.
#include "ldap_client.hh"

#include <dlfcn.h>
#include <mutex>
#include <sstream>

#include "media_module.hh"

namespace kestrova::detail {

// Turns the search text and the settings into the parts of an LDAP request, and hands a finished
// LdapQuery to a module loaded at run time. ldapFilterFor passes the text through
// escapeLdapFilterValue before it enters the template. runLdapQuery loads the module on its first
// call and answers with the stored error when that failed.
std::string escapeLdapFilterValue(const std::string &text) {
	static const char hex[] = "0123456789abcdef";
	std::string out;
	out.reserve(text.size());
	for (unsigned char c : text) {
		if (c == '*' || c == '(' || c == ')' || c == '\\' || c == '\0') {
			out += '\\';
			out += hex[c >> 4];
			out += hex[c & 0xf];
		} else out += char(c);
	}
	return out;
}

// One pass over the template, so a %s inside the inserted value is not replaced again. (cn=%s*)
// with a*b gives (cn=a\2ab*); a % without an s after it is copied as it stands.
std::string ldapFilterFor(const std::string &filterTemplate, const std::string &text) {
	const std::string value = escapeLdapFilterValue(text);
	std::string out;
	for (size_t i = 0; i < filterTemplate.size(); ++i) {
		if (filterTemplate[i] == '%' && i + 1 < filterTemplate.size() && filterTemplate[i + 1] == 's') {
			out += value;
			++i;
		} else out += filterTemplate[i];
	}
	return out;
}

// Blanks around a name are cut and empty items dropped: "cn , ,sn" gives cn and sn.
std::vector<std::string> splitLdapAttributes(const std::string &list) {
	std::vector<std::string> out;
	std::string item;
	std::istringstream in(list);
	while (std::getline(in, item, ',')) {
		const auto first = item.find_first_not_of(" \t");
		if (first == std::string::npos) continue;
		out.push_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
	}
	return out;
}

namespace {

using QueryFunction = void (*)(const LdapQuery *, LdapAnswer *);

struct Module {
	QueryFunction query = nullptr;
	std::string error;
};

// The module beside this library (where the build and the installation put both), loaded once and kept.
const Module &ldapModule() {
	static Module module;
	static std::once_flag once;
	// Request threads may arrive together: one loads, the others wait. A failed load is not tried
	// again, and its error answers later queries too.
	std::call_once(once, [] {
		const std::string path = layerModulePath("libkestrova-ldap.so");
		void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
		if (!handle) {
			const char *error = dlerror();
			module.error = std::string("LDAP support cannot be loaded: ") + (error ? error : path);
			return;
		}
		module.query = reinterpret_cast<QueryFunction>(dlsym(handle, "kestrova_run_ldap_query"));
		if (!module.query) module.error = "LDAP support cannot be loaded: " + path + " has no request function";
	});
	return module;
}

} // namespace

LdapAnswer runLdapQuery(const LdapQuery &query) {
	const Module &module = ldapModule();
	LdapAnswer answer;
	if (!module.query) {
		answer.error = module.error;
		return answer;
	}
	module.query(&query, &answer);
	return answer;
}

} // namespace kestrova::detail
