// Collects the SDK layer's warnings while it is listening.
#pragma once

#include <algorithm>
#include <kestrova/logging.hh>
#include <string>
#include <vector>

// Appends the text of each message logged at Warning level to a list in order of arrival, which a
// test then searches by substring.
struct WarningRecorder : kestrova::LoggingServiceListener {
	std::vector<std::string> warnings;
	void onLogMessageWritten(const std::shared_ptr<kestrova::LoggingService> &,
	                         const std::string &,
	                         kestrova::LogLevel level,
	                         const std::string &message) override {
		if (level == kestrova::LogLevel::Warning) warnings.push_back(message);
	}
	// The warnings holding that text.
	size_t count(const std::string &part) const {
		// Substring match, so an empty part counts every recorded warning.
		return size_t(std::count_if(warnings.begin(), warnings.end(),
		                            [&](const std::string &w) { return w.find(part) != std::string::npos; }));
	}
};
