/*
 * Finds files that sit beside the running library and, on first use, loads the media module from
 * there, then hands out its entries by name, one caller at a time.
 */
#include "media_module.hh"

#include <dlfcn.h>
#include <mutex>
#include <string>

#include "private.hh"

namespace kestrova::detail {

std::string layerModulePath(const std::string &file) {
	Dl_info self{};
	if (!dladdr(reinterpret_cast<void *>(&layerModulePath), &self) || !self.dli_fname) return file;
	const std::string library = self.dli_fname;
	const auto slash = library.rfind('/');
	return slash == std::string::npos ? file : library.substr(0, slash + 1) + file;
}

void *mediaModuleEntry(const char *name) {
	static std::mutex loading;
	static void *handle = nullptr; // under loading
	static bool tried = false;     // under loading
	std::lock_guard lock(loading);
	// Set before the load, so a failed dlopen is neither repeated nor logged again; later calls
	// just return null.
	if (!tried) {
		tried = true;
		const std::string path = layerModulePath("libkestrova-media.so");
		handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
		if (handle) {
			sdkLog(LogLevel::Message, "Sound devices and cameras through " + path);
		} else {
			// dlerror can return null, and a std::string must not be built from that, hence the
			// path instead.
			const char *error = dlerror();
			sdkLog(LogLevel::Error, std::string("Sound devices and cameras cannot be used: ") + (error ? error : path));
		}
	}
	if (!handle) return nullptr;
	void *entry = dlsym(handle, name);
	if (!entry) sdkLog(LogLevel::Error, std::string("The media module has no entry ") + name);
	return entry;
}

} // namespace kestrova::detail
