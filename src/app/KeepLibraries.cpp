#include "KeepLibraries.hpp"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <vector>

namespace {

// The file names of the loaded objects, one after the other, each ended by a NUL. The walk holds the loader's
// lock: it measures, then copies into room made between two walks, and opens nothing.
std::vector<char> loadedNames() {
	struct Names {
		std::vector<char> *buffer;
		size_t used = 0;
		size_t needed = 0;
	};
	std::vector<char> buffer;
	for (;;) {
		Names names{&buffer};
		dl_iterate_phdr(
		    [](dl_phdr_info *info, size_t, void *data) -> int {
			    auto *n = static_cast<Names *>(data);
			    // The main program and the vdso have no file name to open again.
			    if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
			    const size_t length = std::strlen(info->dlpi_name) + 1;
			    n->needed += length;
			    if (n->used + length > n->buffer->size()) return 0;
			    std::memcpy(n->buffer->data() + n->used, info->dlpi_name, length);
			    n->used += length;
			    return 0;
		    },
		    &names);
		if (names.needed <= buffer.size()) {
			buffer.resize(names.used);
			return buffer;
		}
		// More were loaded than there was room for: again, with room for a few more.
		buffer.assign(names.needed + 4096, '\0');
	}
}

} // namespace

void keepLoadedLibraries() {
	const std::vector<char> names = loadedNames();
	for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1)
		// Already loaded: this only marks it as never to be unloaded.
		dlopen(names.data() + at, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
