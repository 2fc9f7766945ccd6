/*
 * Keeps settings as INI sections of keys and values and hands them out as typed values. Two
 * documents are loaded: the user's, which takes every change, and a factory one, which is only
 * consulted when the user's has no such entry. Setters change memory and mark it dirty; sync(), or
 * syncFromIterate() with its growing delays, then writes the user's document to a temporary file
 * that is renamed over the old one. Text the parser cannot use is kept and written back. The typed
 * accessors share this state under one recursive mutex.
 */
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <climits>
#include <cstring>
#include <dirent.h>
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

// Expects a value of at least two characters that starts and ends with a quote; the loop skips
// both. An unknown escape yields the character itself, which is how an escaped quote or backslash
// is read. A backslash right before the closing quote has nothing to escape and stays as it is.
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

// True for values that parse() would change: blanks at the ends are trimmed, a leading quote may
// be taken for quoting, and a line break ends the entry. An empty value needs no quotes, and
// neither do backslashes or tabs in the middle, since unquote() runs on quoted values only.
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

// The form used for entries that have no text of their own. parse() compares each line with it to
// decide whether the original text must be kept.
std::string canonicalLine(const std::string &key, const std::string &value) {
	return key + '=' + (needsQuotes(value) ? quote(value) : value);
}

constexpr size_t MaxProblemsKept = 5;

} // namespace

// The pointer leads into the section's lines, so it holds only until the section is next changed.
const std::string *IniSection::find(const std::string &key) const {
	auto it = index.find(key);
	return it == index.end() ? nullptr : &lines[it->second].value;
}

// The index stores positions, which shift when lines are erased. Comments and overridden entries
// are not live and stay out of it, so find() does not return them.
void IniSection::reindex() {
	index.clear();
	for (size_t i = 0; i < lines.size(); ++i)
		if (lines[i].live) index[lines[i].key] = i;
}

IniSection *IniDocument::section(const std::string &name) {
	auto it = byName.find(name);
	return it == byName.end() ? nullptr : &sections[it->second];
}

const IniSection *IniDocument::section(const std::string &name) const {
	auto it = byName.find(name);
	return it == byName.end() ? nullptr : &sections[it->second];
}

// Adding a section may move the others in memory: pointers and references obtained earlier from
// section() or from here must not be used afterwards.
IniSection &IniDocument::ensureSection(const std::string &name) {
	if (auto *s = section(name)) return *s;
	sections.emplace_back();
	sections.back().name = name;
	byName[name] = sections.size() - 1;
	return sections.back();
}

bool IniDocument::removeSection(const std::string &name) {
	auto it = byName.find(name);
	if (it == byName.end()) return false;
	IniSection &s = sections[it->second];
	// The section is emptied and flagged, not erased, because byName holds positions that erasing
	// would shift.
	s.removed = true;
	s.lines.clear();
	s.index.clear();
	byName.erase(it);
	// Removed sections are dropped once they are many, so that removing stays cheap.
	if (++removedCount > 64 && removedCount * 2 > sections.size()) {
		// For example, with 129 sections in the vector the 65th removal gets here, as 130 is more
		// than 129; with 130 sections it does not. Positions change, so byName is built anew,
		// without the unnamed sections.
		std::vector<IniSection> kept;
		kept.reserve(sections.size() - removedCount);
		for (auto &section : sections)
			if (!section.removed) kept.push_back(std::move(section));
		sections = std::move(kept);
		byName.clear();
		for (size_t i = 0; i < sections.size(); ++i)
			if (sections[i].named) byName[sections[i].name] = i;
		removedCount = 0;
	}
	return true;
}

// Replaces the whole content and does not fail: a line that is not a readable entry is kept word
// for word, and counted if it is an error. Blank lines are the exception: they are dropped, and
// serialize() puts one between sections.
void IniDocument::parse(const std::string &text) {
	sections.clear();
	byName.clear();
	removedCount = 0;
	problems.clear();
	problemCount = 0;
	constexpr size_t none = size_t(-1);
	size_t current = none;
	bool broken = false; // in the lines of a header that could not be read
	auto problem = [this](size_t lineNumber, const char *what) {
		if (++problemCount <= MaxProblemsKept) problems.emplace_back(lineNumber, what);
	};
	auto unnamed = [this, &current]() {
		sections.emplace_back();
		sections.back().named = false;
		current = sections.size() - 1;
	};
	auto keep = [this, &current, &unnamed](const std::string &line, std::string key = std::string()) {
		if (current == none) unnamed();
		// With no key and live set to false, the line is invisible to lookups and key lists, but
		// serialize() still writes its text.
		sections[current].lines.push_back({std::move(key), std::string(), line, false});
	};
	size_t lineNumber = 0;
	for (size_t pos = 0; pos < text.size();) {
		size_t end = text.find('\n', pos);
		if (end == std::string::npos) end = text.size();
		std::string line = text.substr(pos, end - pos);
		pos = end + 1;
		++lineNumber;
		// Every carriage return before the line feed ends the line: one left in place would be written back
		// before "\n", read as a line end, and the value would change between two loads.
		while (!line.empty() && line.back() == '\r') line.pop_back();
		const std::string t = trim(line);
		if (t.empty()) continue;
		if (t[0] == '#' || t[0] == ';') {
			keep(line);
			continue;
		}
		if (t[0] == '[') {
			const auto close = t.find(']');
			// The first closing bracket ends the name. From "[net] ; main" the name is "net", and
			// the full line is kept as the header, so the remark after it survives.
			const std::string name = close == std::string::npos ? std::string() : t.substr(1, close - 1);
			if (name.empty()) {
				// Its entries are kept as they are, unread, rather than mixed into another section.
				problem(lineNumber, close == std::string::npos ? "a section header without \"]\""
				                                               : "a section header without a name");
				unnamed();
				broken = true;
				keep(line);
				continue;
			}
			broken = false;
			if (auto it = byName.find(name); it != byName.end()) {
				// A second header of a section: what follows joins the first.
				current = it->second;
				keep(line);
				continue;
			}
			IniSection &s = ensureSection(name);
			if (line != '[' + name + ']') s.header = line;
			current = sections.size() - 1;
			continue;
		}
		if (current == none || !sections[current].named) {
			// After an unreadable header only the header itself is reported, not every entry below
			// it. The flag lasts until the next header with a name.
			if (!broken) problem(lineNumber, "an entry outside any section");
			keep(line);
			continue;
		}
		const auto eq = t.find('=');
		std::string key = eq == std::string::npos ? std::string() : trim(t.substr(0, eq));
		if (key.empty()) {
			problem(lineNumber, eq == std::string::npos ? "a line without \"=\"" : "an entry without a name");
			keep(line);
			continue;
		}
		// Only the first equals sign separates: "a=b=c" gives the key "a" and the value "b=c".
		std::string value = trim(t.substr(eq + 1));
		// The size test is for a value of one single quote character, which is its own first and
		// last character but encloses nothing.
		if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = unquote(value);
		IniSection &s = sections[current];
		if (auto it = s.index.find(key); it != s.index.end()) {
			// The last occurrence wins; the earlier one stays in the file as it was.
			IniLine &earlier = s.lines[it->second];
			if (earlier.raw.empty()) earlier.raw = canonicalLine(earlier.key, earlier.value);
			earlier.live = false;
		}
		// "port = 5" differs from the writer's "port=5", so its text is kept and the user's
		// spacing survives. An empty raw means that the line can be rebuilt from key and value.
		std::string raw = line == canonicalLine(key, value) ? std::string() : line;
		s.index[key] = s.lines.size();
		s.lines.push_back({std::move(key), std::move(value), std::move(raw), true});
	}
}

std::string IniDocument::serialize() const {
	std::string out;
	for (const auto &s : sections) {
		// A removed section goes with its comments. An unnamed one is written without a header,
		// and only if it holds lines.
		if (s.removed || (!s.named && s.lines.empty())) continue;
		if (!out.empty()) out += '\n';
		if (s.named) out += (s.header.empty() ? '[' + s.name + ']' : s.header) + '\n';
		for (const auto &line : s.lines)
			out += (line.raw.empty() ? canonicalLine(line.key, line.value) : line.raw) + '\n';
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

namespace {

std::string folderOf(const std::string &path) {
	auto slash = path.find_last_of('/');
	return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string fileNameOf(const std::string &path) {
	auto slash = path.find_last_of('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class ReadOutcome { Absent, Read, Unreadable };

// Reads a configuration file, telling a missing file (a dangling link included: the first write makes its
// target) from one that exists and cannot be read.
ReadOutcome readConfigFile(const std::string &path, std::string &out, std::string &why) {
	struct stat st;
	if (::stat(path.c_str(), &st) != 0) {
		if (errno == ENOENT) return ReadOutcome::Absent;
		why = std::strerror(errno);
		return ReadOutcome::Unreadable;
	}
	if (!S_ISREG(st.st_mode)) {
		why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
		return ReadOutcome::Unreadable;
	}
	// Without O_NONBLOCK the open could wait forever if a pipe had taken the file's place since
	// the stat above. The fstat that follows looks at what was really opened.
	int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd < 0) {
		why = std::strerror(errno);
		return ReadOutcome::Unreadable;
	}
	if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
		why = "it is not a regular file";
		::close(fd);
		return ReadOutcome::Unreadable;
	}
	out.clear();
	// The size only saves reallocations; the loop reads until the end of the file, whatever the
	// length turns out to be.
	out.reserve(size_t(st.st_size));
	char buffer[65536];
	while (true) {
		ssize_t n = ::read(fd, buffer, sizeof(buffer));
		if (n < 0 && errno == EINTR) continue;
		if (n < 0) {
			why = std::strerror(errno);
			::close(fd);
			return ReadOutcome::Unreadable;
		}
		if (n == 0) break;
		out.append(buffer, size_t(n));
	}
	::close(fd);
	return ReadOutcome::Read;
}

// Only the first problems are stored, but all are counted: with seven bad lines, five are logged
// one by one and a last message speaks of 2 more.
void reportProblems(const std::string &path, const IniDocument &document) {
	if (document.problemCount == 0) return;
	for (const auto &[line, what] : document.problems)
		sdkLog(LogLevel::Warning, "Configuration file " + path + ", line " + std::to_string(line) + ": " + what +
		                              "; the line is kept as it is");
	if (document.problemCount > document.problems.size())
		sdkLog(LogLevel::Warning, "Configuration file " + path + ": " +
		                              std::to_string(document.problemCount - document.problems.size()) +
		                              " more lines could not be read; they are kept as they are");
}

// Temporary files of a write that was interrupted (the process was killed) are of no use: the file they were
// meant to replace is whole.
void removeLeftovers(const std::string &path) {
	// writeFileAtomically() puts its temporary file beside the target of a link, so that folder is
	// searched as well as the link's own. Without a link both passes look in the same place.
	const std::string target = resolveLinks(path);
	for (const auto &[folder, name] :
	     {std::make_pair(folderOf(path), fileNameOf(path)), std::make_pair(folderOf(target), fileNameOf(target))}) {
		const std::string prefix = name + ".tmp-";
		DIR *dir = ::opendir(folder.c_str());
		if (!dir) continue;
		std::vector<std::string> found;
		while (const dirent *entry = ::readdir(dir)) {
			const std::string entryName = entry->d_name;
			// mkstemp fills in six characters: for a file named "rc" the prefix "rc.tmp-" has 7,
			// so only names of 13 characters with that prefix match.
			if (entryName.size() == prefix.size() + 6 && entryName.compare(0, prefix.size(), prefix) == 0)
				found.push_back(folder + '/' + entryName);
		}
		::closedir(dir);
		for (const auto &file : found) {
			struct stat st;
			if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.c_str()) == 0)
				sdkLog(LogLevel::Message, "Removed " + file + ", left by an interrupted write of the configuration");
		}
	}
}

} // namespace

// Goes link by link so that a dangling link still yields the name of the file to create. A
// relative target counts from the folder of its link: "/a/rc" pointing to "../b/rc" becomes
// "/a/../b/rc". The limit of 40 ends a loop of links.
std::string resolveLinks(const std::string &path) {
	std::string current = path;
	for (int hops = 0; hops < 40; ++hops) {
		struct stat st;
		if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
		std::string target(size_t(PATH_MAX), '\0');
		ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
		if (n <= 0) return current;
		target.resize(size_t(n));
		current = target.front() == '/' ? target : folderOf(current) + '/' + target;
	}
	return current;
}

// Readers of the path see the old content or the new, not a half-written file. On failure the old
// file is untouched, the temporary one is unlinked and errno holds the cause, which
// Config::Private::write() puts in its message.
bool writeFileAtomically(const std::string &path, const std::string &data) {
	const std::string target = resolveLinks(path);
	// A file made read-only stays as it is: the rename below would replace it regardless. Its owner's write bit
	// decides, for root too, who may write anything.
	struct stat existing {};
	if (::stat(target.c_str(), &existing) == 0 && (!(existing.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0)) {
		errno = EACCES;
		return false;
	}
	// Created in the target's own folder because rename does not work across file systems.
	std::string tmpl = target + ".tmp-XXXXXX";
	int fd = mkstemp(tmpl.data());
	if (fd < 0) return false;
	const char *p = data.data();
	size_t left = data.size();
	int error = 0;
	while (left > 0) {
		ssize_t n = ::write(fd, p, left);
		if (n < 0) {
			if (errno == EINTR) continue;
			error = errno;
			break;
		}
		p += n;
		left -= size_t(n);
	}
	// The data must reach the disk before the rename does, or a crash could leave the new name on
	// an incomplete file.
	if (!error && ::fsync(fd) != 0) error = errno;
	if (::close(fd) != 0 && !error) error = errno;
	if (!error && ::rename(tmpl.c_str(), target.c_str()) != 0) error = errno;
	if (error) {
		::unlink(tmpl.c_str());
		// Restored because unlink may have overwritten errno.
		errno = error;
		return false;
	}
	// Syncing the folder makes the rename itself last through a crash. Its outcome is ignored, as
	// the new file is already in place.
	int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (dfd >= 0) {
		::fsync(dfd);
		::close(dfd);
	}
	return true;
}

} // namespace kestrova::detail

namespace kestrova {

using detail::IniSection;

namespace detail {

// A name that reads back as written: nothing in it may end a header or an entry, start a comment or a section,
// or be trimmed away.
bool validConfigName(const std::string &s, bool isSection) {
	if (s.empty() || s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t') return false;
	for (char c : s)
		if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
	if (isSection) return s.find(']') == std::string::npos;
	return s.find('=') == std::string::npos && s.front() != '[' && s.front() != '#' && s.front() != ';';
}

} // namespace detail

// An entry the user's file holds with an empty value still hides the factory's: with "x=" there
// and "x=5" in the factory file, getInt() returns its default, not 5.
const std::string *Config::Private::lookup(const std::string &section, const std::string &key) const {
	if (const IniSection *s = user.section(section))
		if (const std::string *v = s->find(key)) return v;
	if (const IniSection *s = factory.section(section))
		if (const std::string *v = s->find(key)) return v;
	return nullptr;
}

// Works on the user's document alone; the callers hold the mutex. Setting the value an entry
// already has leaves dirty as it was, so it causes no write.
void Config::Private::set(const std::string &section, const std::string &key, std::string value) {
	if (!detail::validConfigName(section, true) || !detail::validConfigName(key, false)) {
		detail::sdkLog(LogLevel::Error, "Refused a configuration entry with an invalid name [" + section + "] " + key);
		return;
	}
	IniSection &s = user.ensureSection(section);
	if (auto it = s.index.find(key); it != s.index.end()) {
		detail::IniLine &line = s.lines[it->second];
		if (line.value != value) {
			line.value = std::move(value);
			// The kept text still shows the old value, and serialize() would prefer it to the new
			// one.
			line.raw.clear();
			dirty = true;
		}
		return;
	}
	s.index[key] = s.lines.size();
	s.lines.push_back({key, std::move(value), std::string(), true});
	dirty = true;
}

void Config::Private::load() {
	std::string text, why;
	if (!path.empty()) {
		switch (detail::readConfigFile(path, text, why)) {
			case detail::ReadOutcome::Absent: break;
			case detail::ReadOutcome::Read:
				user.parse(text);
				detail::reportProblems(path, user);
				break;
			case detail::ReadOutcome::Unreadable:
				// The file exists but its content is unknown, so nothing may replace it. An absent
				// file leaves readOnly alone and is created by the first write. A factory file
				// that cannot be read is only logged.
				readOnly = true;
				writeError = "the file cannot be read (" + why + ")";
				loggedError = unreportedError = writeError;
				errorUnreported = true;
				detail::sdkLog(LogLevel::Warning, "The configuration file " + path + " cannot be read (" + why +
				                                      "): the defaults are used and nothing is written to it");
				break;
		}
		if (!readOnly) detail::removeLeftovers(path);
	}
	if (!factoryPath.empty()) {
		switch (detail::readConfigFile(factoryPath, text, why)) {
			case detail::ReadOutcome::Absent: break;
			case detail::ReadOutcome::Read:
				factory.parse(text);
				detail::reportProblems(factoryPath, factory);
				break;
			case detail::ReadOutcome::Unreadable:
				detail::sdkLog(LogLevel::Warning,
				               "The factory configuration file " + factoryPath + " cannot be read (" + why + ")");
				break;
		}
	}
}

// To be called with the mutex held. After a failure dirty stays set, so the changes remain due;
// success clears the error texts and the retry delay together.
int Config::Private::write() {
	if (readOnly) return -1;
	if (!detail::writeFileAtomically(path, user.serialize())) {
		const int error = errno;
		writeError = std::string("the file cannot be written (") + std::strerror(error) + ")";
		// One line per cause, not one per attempt.
		if (writeError != loggedError) {
			loggedError = unreportedError = writeError;
			errorUnreported = true;
			detail::sdkLog(LogLevel::Warning, "The configuration file " + path + " cannot be written (" +
			                                      std::strerror(error) + "): the changes are kept and written later");
		}
		return -1;
	}
	if (!loggedError.empty())
		detail::sdkLog(LogLevel::Message, "The configuration file " + path + " is written again");
	writeError.clear();
	loggedError.clear();
	unreportedError.clear();
	errorUnreported = false;
	retryDelayMs = 0;
	dirty = false;
	return 0;
}

void Config::Private::syncFromIterate(int64_t nowMs) {
	if (!dirty.load(std::memory_order_relaxed)) return; // set again under the mutex: seen at a later iteration
	std::lock_guard<std::recursive_mutex> guard(mutex);
	if (!dirty || readOnly) return;
	if (path.empty()) {
		dirty = false;
		return;
	}
	// Holds back only the periodic attempts: an explicit sync() goes to write() at once.
	if (retryDelayMs > 0 && nowMs < retryAtMs) return;
	if (write() == 0) return;
	// A failing write is tried again after 1 s, then twice as late each time, up to a minute.
	retryDelayMs = retryDelayMs == 0 ? 1000 : std::min(retryDelayMs * 2, 60000);
	// The delays run 1, 2, 4, 8, 16 and 32 seconds, then stay at 60, since 64 exceeds the cap.
	retryAtMs = nowMs + retryDelayMs;
}

// Hands out each error text once and clears it. The flag is tested first without the lock, so the
// usual case of no error stays cheap.
std::string Config::Private::takeUnreportedError() {
	if (!errorUnreported.load(std::memory_order_relaxed)) return {};
	std::lock_guard<std::recursive_mutex> guard(mutex);
	errorUnreported = false;
	return std::exchange(unreportedError, std::string());
}

Config::Config(std::unique_ptr<Private> p) : d(std::move(p)) {
}

Config::~Config() {
	if (d->dirty) sync();
}

// A macro because the guard must live until the end of the calling method, and because
// __PRETTY_FUNCTION__ has to name that method.
#define LOCKED_CHECK()                                                                                                 \
	d->check(__PRETTY_FUNCTION__);                                                                                     \
	std::lock_guard<std::recursive_mutex> guard(d->mutex)

// A number that does not fit is not clipped: 3000000000 gives the default.
int Config::getInt(const std::string &section, const std::string &key, int defaultValue) const {
	auto v = getInt64(section, key, defaultValue);
	if (v > INT32_MAX || v < INT32_MIN) return defaultValue;
	return int(v);
}

// Accepts decimal and 0x numbers with an optional minus, and the words true and false: "0x1F"
// gives 31, "-0x10" gives -16. The sign is taken off first because the digits are parsed as
// unsigned.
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
	// The whole text must be a number: "12ab" stops before the end and gives the default, as does
	// a magnitude above INT64_MAX.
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
	// Takes the mutex a second time, which works because it is recursive. Other numbers than 0
	// count as true, and text that is no number falls back to the default.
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
	// An empty entry is an empty list, while a missing one gives the default. Empty items inside
	// count: "a,,b" has three.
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
	// to_chars ignores the locale and writes the shortest text that from_chars in getFloat() reads
	// back as the same value.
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
		// The first item is recognised by its address, not by joined being empty, so that an empty
		// first item keeps its place: "" and "b" become ",b".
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
	d->user.forEachSection([&](const IniSection &s) { out.push_back(s.name); });
	// Factory sections follow the user's, without those already listed, so no name appears twice.
	d->factory.forEachSection([&](const IniSection &s) {
		if (!d->user.section(s.name)) out.push_back(s.name);
	});
	return out;
}

std::list<std::string> Config::getKeysNamesList(const std::string &section) const {
	LOCKED_CHECK();
	std::list<std::string> out;
	const IniSection *u = d->user.section(section);
	if (u)
		for (const auto &line : u->lines)
			if (line.live) out.push_back(line.key);
	if (const IniSection *f = d->factory.section(section))
		for (const auto &line : f->lines)
			if (line.live && (!u || !u->find(line.key))) out.push_back(line.key);
	return out;
}

// Affects the user's document only: if the factory file has the same key, lookups return its value
// from now on.
void Config::cleanEntry(const std::string &section, const std::string &key) {
	LOCKED_CHECK();
	if (IniSection *s = d->user.section(section)) {
		// Earlier duplicates go too, or the next read would find them again.
		auto it = std::remove_if(s->lines.begin(), s->lines.end(), [&](const auto &line) { return line.key == key; });
		if (it != s->lines.end()) {
			s->lines.erase(it, s->lines.end());
			// Erasing moved the later lines, so the positions in the index are no longer right.
			s->reindex();
			d->dirty = true;
		}
	}
}

void Config::cleanSection(const std::string &section) {
	LOCKED_CHECK();
	if (d->user.removeSection(section)) d->dirty = true;
}

// Without a path the settings live in memory only, and the call succeeds with nothing written. A
// result of -1 leaves the changes pending.
int Config::sync() {
	LOCKED_CHECK();
	if (!d->dirty) return 0;
	if (d->path.empty()) {
		d->dirty = false;
		return 0;
	}
	return d->write();
}

bool Config::isReadOnly() const {
	LOCKED_CHECK();
	return d->readOnly;
}

std::string Config::getWriteError() const {
	LOCKED_CHECK();
	return d->writeError.empty() ? std::string() : d->path + ": " + d->writeError;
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

// Shows what the next write would put in the file: unsaved changes are included, factory entries
// are not.
std::string Config::dump() const {
	LOCKED_CHECK();
	return d->user.serialize();
}

} // namespace kestrova
