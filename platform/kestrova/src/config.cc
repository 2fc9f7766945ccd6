#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "private.hh"

namespace kestrova::detail {
namespace {

std::string trim(const std::string &s) {
	const char *ws = " \t";
	auto b = s.find_first_not_of(ws);
	if (b == std::string::npos) return {};
	auto e = s.find_last_not_of(ws);
	return s.substr(b, e - b + 1);
}

std::string unquote(const std::string &v) {
	std::string out;
	for (size_t i = 1; i + 1 < v.size(); ++i) {
		char c = v[i];
		if (c == '\\' && i + 2 < v.size()) {
			char n = v[++i];
			switch (n) {
				case 'n': out += '\n'; break;
				case 'r': out += '\r'; break;
				case 't': out += '\t'; break;
				default: out += n; break;
			}
		} else out += c;
	}
	return out;
}

bool needsQuotes(const std::string &v) {
	if (v.empty()) return false;
	if (v.front() == '"' || v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t') return true;
	return v.find_first_of("\r\n") != std::string::npos;
}

std::string quote(const std::string &v) {
	std::string out = "\"";
	for (char c : v) {
		switch (c) {
			case '\\': out += "\\\\"; break;
			case '"': out += "\\\""; break;
			case '\n': out += "\\n"; break;
			case '\r': out += "\\r"; break;
			case '\t': out += "\\t"; break;
			default: out += c; break;
		}
	}
	return out + "\"";
}

} // namespace

const std::string *IniSection::find(const std::string &key) const {
	for (const auto &e : entries)
		if (e.first == key) return &e.second;
	return nullptr;
}

IniSection *IniDocument::section(const std::string &name) {
	for (auto &s : sections)
		if (s.name == name) return &s;
	return nullptr;
}

const IniSection *IniDocument::section(const std::string &name) const {
	for (const auto &s : sections)
		if (s.name == name) return &s;
	return nullptr;
}

IniSection &IniDocument::ensureSection(const std::string &name) {
	if (auto *s = section(name)) return *s;
	sections.push_back({name, {}});
	return sections.back();
}

void IniDocument::parse(const std::string &text) {
	sections.clear();
	IniSection *current = nullptr;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		if (!line.empty() && line.back() == '\r') line.pop_back();
		std::string t = trim(line);
		if (t.empty() || t[0] == '#' || t[0] == ';') continue;
		if (t[0] == '[') {
			auto end = t.find(']');
			if (end == std::string::npos) {
				current = nullptr; // Malformed header: skip its entries rather than mix them into another section.
				continue;
			}
			current = &ensureSection(t.substr(1, end - 1));
			continue;
		}
		auto eq = t.find('=');
		if (!current || eq == std::string::npos) continue;
		std::string key = trim(t.substr(0, eq));
		std::string value = trim(t.substr(eq + 1));
		if (key.empty()) continue;
		if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = unquote(value);
		bool replaced = false;
		for (auto &e : current->entries)
			if (e.first == key) {
				e.second = value; // The last occurrence wins.
				replaced = true;
			}
		if (!replaced) current->entries.emplace_back(key, value);
	}
}

std::string IniDocument::serialize() const {
	std::string out;
	bool first = true;
	for (const auto &s : sections) {
		if (!first) out += '\n';
		first = false;
		out += '[' + s.name + "]\n";
		for (const auto &e : s.entries)
			out += e.first + '=' + (needsQuotes(e.second) ? quote(e.second) : e.second) + '\n';
	}
	return out;
}

bool readFile(const std::string &path, std::string &out) {
	std::ifstream f(path, std::ios::binary);
	if (!f) return false;
	std::ostringstream ss;
	ss << f.rdbuf();
	out = ss.str();
	return true;
}

bool writeFileAtomically(const std::string &path, const std::string &data) {
	std::string tmpl = path + ".tmp-XXXXXX";
	int fd = mkstemp(tmpl.data());
	if (fd < 0) return false;
	const char *p = data.data();
	size_t left = data.size();
	bool ok = true;
	while (left > 0) {
		ssize_t n = ::write(fd, p, left);
		if (n < 0) {
			if (errno == EINTR) continue;
			ok = false;
			break;
		}
		p += n;
		left -= size_t(n);
	}
	ok = ok && ::fsync(fd) == 0;
	ok = (::close(fd) == 0) && ok;
	if (ok) ok = ::rename(tmpl.c_str(), path.c_str()) == 0;
	if (!ok) {
		::unlink(tmpl.c_str());
		return false;
	}
	auto slash = path.find_last_of('/');
	std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
	int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
	if (dfd >= 0) {
		::fsync(dfd);
		::close(dfd);
	}
	return true;
}

} // namespace kestrova::detail

namespace kestrova {

using detail::IniSection;

namespace {

bool validName(const std::string &s, bool isSection) {
	if (s.empty() || s.find_first_of("\r\n") != std::string::npos) return false;
	return isSection ? s.find(']') == std::string::npos : s.find('=') == std::string::npos;
}

} // namespace

const std::string *Config::Private::lookup(const std::string &section, const std::string &key) const {
	if (const IniSection *s = user.section(section))
		if (const std::string *v = s->find(key)) return v;
	if (const IniSection *s = factory.section(section))
		if (const std::string *v = s->find(key)) return v;
	return nullptr;
}

void Config::Private::set(const std::string &section, const std::string &key, std::string value) {
	if (!validName(section, true) || !validName(key, false)) {
		std::fprintf(stderr, "kestrova: refusing configuration entry with an invalid name [%s] %s\n", section.c_str(),
		             key.c_str());
		return;
	}
	IniSection &s = user.ensureSection(section);
	for (auto &e : s.entries)
		if (e.first == key) {
			if (e.second != value) {
				e.second = std::move(value);
				dirty = true;
			}
			return;
		}
	s.entries.emplace_back(key, std::move(value));
	dirty = true;
}

Config::Config(std::unique_ptr<Private> p) : d(std::move(p)) {
}

Config::~Config() {
	if (d->dirty) sync();
}

#define LOCKED_CHECK()                                                                                                 \
	d->check(__PRETTY_FUNCTION__);                                                                                     \
	std::lock_guard<std::recursive_mutex> guard(d->mutex)

int Config::getInt(const std::string &section, const std::string &key, int defaultValue) const {
	auto v = getInt64(section, key, defaultValue);
	if (v > INT32_MAX || v < INT32_MIN) return defaultValue;
	return int(v);
}

int64_t Config::getInt64(const std::string &section, const std::string &key, int64_t defaultValue) const {
	LOCKED_CHECK();
	const std::string *v = d->lookup(section, key);
	if (!v || v->empty()) return defaultValue;
	const char *b = v->data(), *e = v->data() + v->size();
	int base = 10;
	bool negative = false;
	if (*b == '-') {
		negative = true;
		++b;
	}
	if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
		b += 2;
		base = 16;
	}
	uint64_t out = 0;
	auto res = std::from_chars(b, e, out, base);
	if (res.ec != std::errc() || res.ptr != e || out > uint64_t(INT64_MAX)) {
		if (*v == "true") return 1;
		if (*v == "false") return 0;
		return defaultValue;
	}
	return negative ? -int64_t(out) : int64_t(out);
}

float Config::getFloat(const std::string &section, const std::string &key, float defaultValue) const {
	LOCKED_CHECK();
	const std::string *v = d->lookup(section, key);
	if (!v || v->empty()) return defaultValue;
	float out = 0;
	auto res = std::from_chars(v->data(), v->data() + v->size(), out);
	if (res.ec != std::errc() || res.ptr != v->data() + v->size()) return defaultValue;
	return out;
}

bool Config::getBool(const std::string &section, const std::string &key, bool defaultValue) const {
	LOCKED_CHECK();
	const std::string *v = d->lookup(section, key);
	if (!v || v->empty()) return defaultValue;
	if (*v == "true" || *v == "yes") return true;
	if (*v == "false" || *v == "no") return false;
	return getInt64(section, key, defaultValue ? 1 : 0) != 0;
}

std::string
Config::getString(const std::string &section, const std::string &key, const std::string &defaultValue) const {
	LOCKED_CHECK();
	const std::string *v = d->lookup(section, key);
	return v ? *v : defaultValue;
}

std::list<std::string> Config::getStringList(const std::string &section,
                                             const std::string &key,
                                             const std::list<std::string> &defaultValue) const {
	LOCKED_CHECK();
	const std::string *v = d->lookup(section, key);
	if (!v) return defaultValue;
	std::list<std::string> out;
	if (v->empty()) return out;
	size_t start = 0;
	while (true) {
		auto comma = v->find(',', start);
		out.push_back(v->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
		if (comma == std::string::npos) break;
		start = comma + 1;
	}
	return out;
}

void Config::setInt(const std::string &section, const std::string &key, int value) {
	setInt64(section, key, value);
}

void Config::setInt64(const std::string &section, const std::string &key, int64_t value) {
	LOCKED_CHECK();
	d->set(section, key, std::to_string(value));
}

void Config::setFloat(const std::string &section, const std::string &key, float value) {
	LOCKED_CHECK();
	char buf[64];
	auto res = std::to_chars(buf, buf + sizeof(buf), value);
	d->set(section, key, std::string(buf, res.ptr));
}

void Config::setBool(const std::string &section, const std::string &key, bool value) {
	LOCKED_CHECK();
	d->set(section, key, value ? "1" : "0");
}

void Config::setString(const std::string &section, const std::string &key, const std::string &value) {
	LOCKED_CHECK();
	d->set(section, key, value);
}

void Config::setStringList(const std::string &section, const std::string &key, const std::list<std::string> &value) {
	LOCKED_CHECK();
	std::string joined;
	for (const auto &item : value) {
		if (!joined.empty() || &item != &value.front()) joined += ',';
		joined += item;
	}
	d->set(section, key, joined);
}

int Config::hasEntry(const std::string &section, const std::string &key) const {
	LOCKED_CHECK();
	return d->lookup(section, key) ? 1 : 0;
}

bool Config::hasSection(const std::string &section) const {
	LOCKED_CHECK();
	return d->user.section(section) || d->factory.section(section);
}

std::list<std::string> Config::getSectionsNamesList() const {
	LOCKED_CHECK();
	std::list<std::string> out;
	for (const auto &s : d->user.sections)
		out.push_back(s.name);
	for (const auto &s : d->factory.sections)
		if (!d->user.section(s.name)) out.push_back(s.name);
	return out;
}

std::list<std::string> Config::getKeysNamesList(const std::string &section) const {
	LOCKED_CHECK();
	std::list<std::string> out;
	const IniSection *u = d->user.section(section);
	if (u)
		for (const auto &e : u->entries)
			out.push_back(e.first);
	if (const IniSection *f = d->factory.section(section))
		for (const auto &e : f->entries)
			if (!u || !u->find(e.first)) out.push_back(e.first);
	return out;
}

void Config::cleanEntry(const std::string &section, const std::string &key) {
	LOCKED_CHECK();
	if (IniSection *s = d->user.section(section)) {
		auto it = std::remove_if(s->entries.begin(), s->entries.end(), [&](const auto &e) { return e.first == key; });
		if (it != s->entries.end()) {
			s->entries.erase(it, s->entries.end());
			d->dirty = true;
		}
	}
}

void Config::cleanSection(const std::string &section) {
	LOCKED_CHECK();
	auto &secs = d->user.sections;
	auto it = std::remove_if(secs.begin(), secs.end(), [&](const IniSection &s) { return s.name == section; });
	if (it != secs.end()) {
		secs.erase(it, secs.end());
		d->dirty = true;
	}
}

int Config::sync() {
	LOCKED_CHECK();
	if (!d->dirty) return 0;
	if (d->path.empty()) {
		d->dirty = false;
		return 0;
	}
	if (!detail::writeFileAtomically(d->path, d->user.serialize())) {
		std::fprintf(stderr, "kestrova: cannot write configuration file %s: %s\n", d->path.c_str(),
		             std::strerror(errno));
		return -1;
	}
	d->dirty = false;
	return 0;
}

bool Config::isDirty() const {
	LOCKED_CHECK();
	return d->dirty;
}

const std::string &Config::getPath() const {
	return d->path;
}

const std::string &Config::getFactoryPath() const {
	return d->factoryPath;
}

std::string Config::dump() const {
	LOCKED_CHECK();
	return d->user.serialize();
}

} // namespace kestrova
