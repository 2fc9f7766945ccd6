#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace kvtest {

// While alive, the process lives in that zone (TZ): local time and Qt's system zone are that zone's.
class SystemTimeZone {
public:
	explicit SystemTimeZone(const char *zone) : mSaved(qgetenv("TZ")), mHadZone(qEnvironmentVariableIsSet("TZ")) {
		qputenv("TZ", zone);
		tzset();
	}
	~SystemTimeZone() {
		if (mHadZone) qputenv("TZ", mSaved);
		else qunsetenv("TZ");
		tzset();
	}
	SystemTimeZone(const SystemTimeZone &) = delete;
	SystemTimeZone &operator=(const SystemTimeZone &) = delete;

private:
	QByteArray mSaved;
	bool mHadZone;
};

} // namespace kvtest
