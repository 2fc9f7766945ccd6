// Folders and files that only their owner may read: the history database, its companions and the logs.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "private.hh"

namespace kestrova::detail {

bool makePrivateFolder(const std::string &path) {
	if (path.empty()) return false;
	struct stat st;
	if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
	// Every missing level, from the top: each one is made for its owner alone.
	for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
		const std::string level = path.substr(0, slash);
		if (!level.empty() && ::stat(level.c_str(), &st) != 0 && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
			return false;
		if (slash == std::string::npos) break;
	}
	return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void keepPrivate(const std::string &path) {
	struct stat st;
	if (::stat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) == 0) return;
	// A file left readable by others by an older version: only its owner's rights are kept.
	::chmod(path.c_str(), st.st_mode & 07700);
}

bool createPrivateFile(const std::string &path) {
	const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
	if (fd < 0) return false;
	::close(fd);
	keepPrivate(path);
	return true;
}

} // namespace kestrova::detail
