// The SDK core. One thread owns it: the thread that starts it. Callbacks reach listeners only from iterate().
#pragma once

#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class CoreListener {
public:
	virtual ~CoreListener() = default;
	virtual void onGlobalStateChanged(const std::shared_ptr<Core> & /*core*/,
	                                  GlobalState /*state*/,
	                                  const std::string & /*message*/) {
	}
};

class Core : public std::enable_shared_from_this<Core> {
public:
	class Private;
	~Core();

	// 0 on success. The state is On when it returns; the changes are announced from iterate().
	int start();
	// Announces Shutdown and Off to the listeners before it returns; pending callbacks are dropped.
	void stop();
	// Runs due work of the service and delivers the queued callbacks, in order.
	void iterate();

	GlobalState getGlobalState() const;
	std::shared_ptr<Config> getConfig() const;

	void addListener(const std::shared_ptr<CoreListener> &listener);
	void removeListener(const std::shared_ptr<CoreListener> &listener);

	// The log collection is process-wide: these need no core and may be called from any thread.
	static void enableLogCollection(LogCollectionState state);
	static LogCollectionState logCollectionEnabled();
	static void setLogCollectionPath(const std::string &path);
	static std::string getLogCollectionPath();
	static void setLogCollectionPrefix(const std::string &prefix);
	static std::string getLogCollectionPrefix();
	static void setLogCollectionMaxFileSize(size_t size);
	static size_t getLogCollectionMaxFileSize();
	static void resetLogCollection();

	Private *priv() const {
		return d.get();
	}

private:
	friend class Factory;
	explicit Core(std::unique_ptr<Private> d);
	std::unique_ptr<Private> d;
};

} // namespace kestrova
