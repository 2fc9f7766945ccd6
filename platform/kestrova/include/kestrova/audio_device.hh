// A sound device the core can record from or play to.
#pragma once

#include <string>

namespace kestrova {

// Holds the strings and the capability mask given at construction; no setter changes them, and
// hasCapability tests the mask.
class AudioDevice {
public:
	// Bits.
	enum class Capabilities {
		CapabilityRecord = 1,
		CapabilityPlay = 2,
		CapabilityAll = 3,
	};

	AudioDevice(std::string id, std::string driverName, std::string deviceName, int capabilities)
	    : mId(std::move(id)), mDriverName(std::move(driverName)), mDeviceName(std::move(deviceName)),
	      mCapabilities(capabilities) {
	}

	// The reference is valid only while the device lives.
	const std::string &getId() const {
		return mId;
	}
	const std::string &getDriverName() const {
		return mDriverName;
	}
	const std::string &getDeviceName() const {
		return mDeviceName;
	}
	int getCapabilities() const {
		return mCapabilities;
	}
	// True when at least one requested bit is set: CapabilityAll also matches a record-only device
	// (1 & 3 is 1).
	bool hasCapability(Capabilities capability) const {
		return (mCapabilities & int(capability)) != 0;
	}

private:
	std::string mId, mDriverName, mDeviceName;
	int mCapabilities;
};

} // namespace kestrova
