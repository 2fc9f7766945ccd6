#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <kestrova/address.hh>
#include <kestrova/audio_device.hh>
#include <kestrova/config.hh>
#include <memory>

// Static helpers that need the SDK; they run on the SDK thread.
class ToolModel : public QObject {
	Q_OBJECT
public:
	static QString computeUserAgent(const std::shared_ptr<kestrova::Config> &config);
	// The core's reading of a typed address, tried again without a leading "sip" part; null when both fail.
	static std::shared_ptr<kestrova::Address> interpretUrl(const QString &address);
	// {"id", "display_name"} of a sound device; a device-less map when null.
	static QVariantMap createVariant(const std::shared_ptr<kestrova::AudioDevice> &device);
	static std::shared_ptr<kestrova::AudioDevice> findAudioDevice(const QString &id,
	                                                              kestrova::AudioDevice::Capabilities capability);

	static const QString logTemplate;
};
