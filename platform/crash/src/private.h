// Shared by the database and the client.
#pragma once

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace crashpad::detail {

inline constexpr const char *ReportsFolderName = "reports";
inline constexpr const char *SettingsFileName = "settings";

// Async-signal-safe.
inline bool writeAll(int fd, const char *data, size_t size) {
	while (size > 0) {
		const ssize_t n = ::write(fd, data, size);
		if (n < 0) {
			if (errno == EINTR) continue;
			return false;
		}
		data += n;
		size -= size_t(n);
	}
	return true;
}

// mkdir -p; true when path is a folder afterwards.
inline bool makeFolders(const std::string &path) {
	if (path.empty()) return false;
	for (size_t at = 1; at <= path.size(); ++at) {
		if (at != path.size() && path[at] != '/') continue;
		const std::string part = path.substr(0, at);
		if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
	}
	struct stat info {};
	return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace crashpad::detail
