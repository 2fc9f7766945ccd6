#include "media_module.hh"

#include <dlfcn.h>
#include <mutex>
#include <string>

#include "private.hh"

namespace kestrova::detail {

void *mediaModuleEntry(const char *name) {
	static std::mutex loading;
	static void *handle = nullptr; // under loading
	static bool tried = false;     // under loading
	std::lock_guard lock(loading);
	if (!tried) {
		tried = true;
		// The module beside this library, where the build and the installation put both.
		std::string path = "libkestrova-media.so";
		Dl_info self{};
		if (dladdr(reinterpret_cast<void *>(&mediaModuleEntry), &self) && self.dli_fname) {
			const std::string file = self.dli_fname;
			const auto slash = file.rfind('/');
			if (slash != std::string::npos) path = file.substr(0, slash + 1) + path;
		}
		handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
		if (handle) {
			sdkLog(LogLevel::Message, "Sound devices and cameras through " + path);
		} else {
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
