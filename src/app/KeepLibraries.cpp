#include "KeepLibraries.hpp"

#include <dlfcn.h>
#include <link.h>

void keepLoadedLibraries() {
	dl_iterate_phdr(
	    [](dl_phdr_info *info, size_t, void *) -> int {
		    // The main program and the vdso have no file name to open again.
		    if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
		    // Already loaded: this only marks it as never to be unloaded.
		    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
		    return 0;
	    },
	    nullptr);
}
