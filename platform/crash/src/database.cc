/*
 * Keeps the upload choice in a small text file inside the database folder. Initialize makes the
 * folders, then reads the setting through Settings and writes "off" when no valid value is found.
 * Reads go through readFile and writes through writeFileAtomically, and no value is cached, so
 * each query sees what is on disk at that moment.
 */
#include "crashpad/database.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "private.h"

namespace crashpad {

namespace {

const std::string UploadsKey = "uploads_enabled=";

bool readFile(const std::string &path, std::string &text) {
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0) return false;
	text.clear();
	char buffer[256];
	ssize_t n;
	while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
		if (n < 0) {
			// A signal interrupted the read before any data came; trying again loses nothing.
			if (errno == EINTR) continue;
			::close(fd);
			return false;
		}
		text.append(buffer, size_t(n));
		if (text.size() > 4096) break; // a settings file is a line; anything bigger is not ours
	}
	::close(fd);
	return true;
}

// Written beside the old file and renamed over it, so a crash never leaves half a setting.
bool writeFileAtomically(const std::string &path, const std::string &text) {
	const std::string temporary = path + ".tmp";
	const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	if (fd < 0) return false;
	// The data is flushed before the rename, so the new name does not come to stand for contents
	// that have not reached the disk.
	const bool written = detail::writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
	::close(fd);
	if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
		::unlink(temporary.c_str());
		return false;
	}
	return true;
}

} // namespace

Settings::Settings(const base::FilePath &file) : mFile(file) {
}

bool Settings::SetUploadsEnabled(bool enabled) {
	return writeFileAtomically(mFile.value(), UploadsKey + (enabled ? "1\n" : "0\n"));
}

bool Settings::GetUploadsEnabled(bool *enabled) const {
	std::string text;
	// On every failure the caller's variable keeps its value.
	if (!enabled || !readFile(mFile.value(), text)) return false;
	const size_t at = text.find(UploadsKey);
	// The key must be followed by at least one character. For "uploads_enabled=1" the key is found
	// at 0 and is 16 long, so the value is read at index 16.
	if (at == std::string::npos || at + UploadsKey.size() >= text.size()) return false;
	const char value = text[at + UploadsKey.size()];
	if (value != '0' && value != '1') return false;
	*enabled = value == '1';
	return true;
}

CrashReportDatabase::CrashReportDatabase(const base::FilePath &path)
    : mPath(path), mSettings(path.Append(detail::SettingsFileName)) {
}

std::unique_ptr<CrashReportDatabase> CrashReportDatabase::Initialize(const base::FilePath &path) {
	if (path.empty()) return nullptr;
	if (!detail::makeFolders(path.value()) || !detail::makeFolders(path.Append(detail::ReportsFolderName).value()))
		return nullptr;
	// The constructor is private, which rules out std::make_unique.
	std::unique_ptr<CrashReportDatabase> database(new CrashReportDatabase(path));
	// A new database, or a settings file that is not ours, starts with uploads off.
	bool enabled = false;
	// A valid stored choice, on or off, is kept; the write happens only when the read fails.
	if (!database->mSettings.GetUploadsEnabled(&enabled) && !database->mSettings.SetUploadsEnabled(false))
		return nullptr;
	return database;
}

Settings *CrashReportDatabase::GetSettings() {
	return &mSettings;
}

} // namespace crashpad
