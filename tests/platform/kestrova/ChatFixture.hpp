#pragma once

#include <QString>
#include <fcntl.h>
#include <kestrova/kestrova.hh>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvtest {

// Sets or clears the immutable attribute; false where the file system or the rights do not allow it.
inline bool setImmutable(const QString &path, bool on) {
	const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0) return false;
	int flags = 0;
	bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
	if (ok) {
		flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
		ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
	}
	::close(fd);
	return ok;
}

// Makes a file or folder read-only for this process (mode for a user, the immutable attribute for root, whom
// rights do not stop), or undoes it.
inline bool setReadOnly(const QString &path, bool on, mode_t readOnlyMode, mode_t writableMode) {
	if (::geteuid() == 0) return setImmutable(path, on);
	return ::chmod(path.toLocal8Bit().constData(), on ? readOnlyMode : writableMode) == 0;
}

// A started core of one account, "sip:me@x.org", whose data folder (and chat database) is the given one; the
// listener, if any, hears the start.
inline std::shared_ptr<kestrova::Core> startChatCore(const QString &dataFolder,
                                                     const QString &configFile,
                                                     const std::shared_ptr<kestrova::CoreListener> &listener = {}) {
	using namespace kestrova;
	Factory::get()->setDataDir(dataFolder.toStdString());
	auto core = Factory::get()->createCore(configFile.toStdString(), std::string(), nullptr);
	if (listener) core->addListener(listener);
	core->start();
	if (!core->getDefaultAccount()) {
		auto params = core->createAccountParams();
		params->setIdentityAddress(Address::parse("sip:me@x.org"));
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
	}
	return core;
}

} // namespace kvtest
