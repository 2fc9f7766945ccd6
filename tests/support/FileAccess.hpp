#pragma once

#include <cstdint>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvtest {

// Root reads and writes whatever the permission bits say. Tests of unreadable files and read-only folders take
// that power away from the calling thread while they run (capabilities are per thread; the permitted set is
// kept, so it comes back at the end). Nothing to do for an ordinary user.
class WithoutFileOverride {
public:
	WithoutFileOverride() {
		if (::geteuid() != 0 || !read(mSaved)) return;
		__user_cap_data_struct data[2] = {mSaved[0], mSaved[1]};
		data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
		mDropped = write(data);
	}
	~WithoutFileOverride() {
		if (mDropped) write(mSaved);
	}
	WithoutFileOverride(const WithoutFileOverride &) = delete;
	WithoutFileOverride &operator=(const WithoutFileOverride &) = delete;

private:
	static bool read(__user_cap_data_struct *data) {
		__user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
		return ::syscall(SYS_capget, &header, data) == 0;
	}
	static bool write(__user_cap_data_struct *data) {
		__user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
		return ::syscall(SYS_capset, &header, data) == 0;
	}
	__user_cap_data_struct mSaved[2]{};
	bool mDropped = false;
};

} // namespace kvtest
