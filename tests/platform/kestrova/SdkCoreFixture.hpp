#pragma once

#include <QString>
#include <fcntl.h>
#include <functional>
#include <kestrova/kestrova.hh>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvtest {

// An SDK core of the tests' own, on this configuration file; not started.
inline std::shared_ptr<kestrova::Core> newSdkCore(const QString &configFile) {
	return kestrova::Factory::get()->createCore(configFile.toStdString(), std::string(), nullptr);
}

// The same, started; the listener, if any, hears the start. Its callbacks come with the next iterate.
inline std::shared_ptr<kestrova::Core> startSdkCore(const QString &configFile,
                                                    const std::shared_ptr<kestrova::CoreListener> &listener = {}) {
	auto core = newSdkCore(configFile);
	if (listener) core->addListener(listener);
	core->start();
	return core;
}

// An account of this identity added to the core, and made its default one when asked; `configure` completes its
// parameters first.
inline std::shared_ptr<kestrova::Account>
addSdkAccount(const std::shared_ptr<kestrova::Core> &core,
              const std::string &identity,
              bool makeDefault = false,
              const std::function<void(const std::shared_ptr<kestrova::AccountParams> &)> &configure = {}) {
	auto params = core->createAccountParams();
	params->setIdentityAddress(kestrova::Address::parse(identity));
	if (configure) configure(params);
	auto account = core->createAccount(params);
	core->addAccount(account);
	if (makeDefault) core->setDefaultAccount(account);
	return account;
}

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
	kestrova::Factory::get()->setDataDir(dataFolder.toStdString());
	auto core = startSdkCore(configFile, listener);
	if (!core->getDefaultAccount()) addSdkAccount(core, "sip:me@x.org", true);
	return core;
}

// A group of the core's conference server, stored, with these participants (addresses) and subject.
inline std::shared_ptr<kestrova::ChatRoom> createGroupChatRoom(const std::shared_ptr<kestrova::Core> &core,
                                                               const std::list<std::string> &participants,
                                                               const std::string &subject = "Team") {
	auto params = core->createConferenceParams(nullptr);
	params->enableChat(true);
	params->enableGroup(true);
	params->setSubject(subject);
	params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::ConferenceServer);
	std::list<std::shared_ptr<kestrova::Address>> addresses;
	for (const auto &participant : participants)
		addresses.push_back(kestrova::Address::parse(participant));
	return core->createChatRoom(params, addresses);
}

} // namespace kvtest
