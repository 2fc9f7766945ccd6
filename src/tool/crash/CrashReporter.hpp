#pragma once

#include <QObject>
#include <QString>
#include <crashpad/client.h>
#include <crashpad/file_path.h>
#include <kestrova/config.hh>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Starts the crash handler at start-up and applies the user's crash-report choice ("app"/"send_logs_to_crashlytics").
// One process-wide instance, made on first use and never destroyed.
class CrashReporter : public QObject {
public:
	// Logs folder and upload address come from config; without one, the defaults.
	explicit CrashReporter(const std::shared_ptr<kestrova::Config> &config = nullptr, QObject *parent = nullptr);

	// Reads the choice from the SDK configuration file and applies it. Called once by the application object.
	static void run();
	// Stores whether uploads are allowed and, when enabled, starts the handler unless one already runs.
	static void enable(const bool &enabled);
	void start();

private:
	crashpad::CrashpadClient mClient;
	std::vector<base::FilePath> mAttachments;
	std::map<std::string, std::string> mAnnotations;
	std::vector<std::string> mArguments;
	base::FilePath mHandler;
	base::FilePath mDatabase;
	base::FilePath mMetrics;
	QString mUrl;
	bool mHandlerStarted = false;
};
