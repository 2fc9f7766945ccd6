#include "KeepLibraries.hpp"

#include <dlfcn.h>
#include <fstream>
#include <set>
#include <string>

// The loaded libraries are read from the process's mappings: a walk over the loaded objects (dl_iterate_phdr) would
// read their names under the loader's lock while another thread loads one.
void keepLoadedLibraries() {
	std::ifstream maps("/proc/self/maps");
	std::set<std::string> files;
	std::string line;
	while (std::getline(maps, line)) {
		// "start-end perms offset device inode path": the files mapped executable are the program and its libraries.
		const auto perms = line.find(' ');
		const auto slash = line.find('/');
		if (perms == std::string::npos || slash == std::string::npos || line.compare(perms + 3, 1, "x") != 0) continue;
		files.insert(line.substr(slash));
	}
	for (const auto &file : files)
		// Already loaded: this only marks it as never to be unloaded (a file that is no library is not loaded).
		if (void *handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}
