/*
 * Builds the user agent string and describes or looks up sound devices for the rest of the
 * program. The device lookup goes through the running core and gives null without one. The ids
 * that createVariant puts in its map are the ones findAudioDevice compares, so a device shown to
 * the user can be found again.
 */
#include "ToolModel.hpp"

#include <QCoreApplication>
#include <QtGlobal>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"

const QString ToolModel::logTemplate = QStringLiteral("[ToolModel]: %1");

QString ToolModel::computeUserAgent(const std::shared_ptr<kestrova::Config> &config) {
	QString device = SettingsModel::getDeviceName(config);
	// Backslashes are doubled first, otherwise those added before the parentheses would be doubled
	// too. A device named PC (1) becomes PC \(1\), which keeps it inside the surrounding
	// parentheses.
	device.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
	    .replace(QStringLiteral("("), QStringLiteral("\\("))
	    .replace(QStringLiteral(")"), QStringLiteral("\\)"));
	// Assembled rather than filled with arg(): a device name may itself hold "%1".
	QString agent = Utils::getApplicationProduct() + QStringLiteral(" (") + device + QStringLiteral(") ") +
	                Utils::getOsProduct() + QStringLiteral(" Qt/") + QLatin1String(qVersion()) +
	                QStringLiteral(" KestrovaSDK");
	return agent.remove(QLatin1Char('\''));
}

QVariantMap ToolModel::createVariant(const std::shared_ptr<kestrova::AudioDevice> &device) {
	if (!device)
		return {{"id", QString()}, {"display_name", QCoreApplication::translate("ToolModel", "unknown_audio_device_name")}};
	return {{"id", Utils::fromSdkString(device->getId())},
	        {"display_name", Utils::fromSdkString(device->getDriverName() + ": " + device->getDeviceName())}};
}

std::shared_ptr<kestrova::AudioDevice> ToolModel::findAudioDevice(const QString &id,
                                                                  kestrova::AudioDevice::Capabilities capability) {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	const std::string wanted = Utils::toSdkString(id);
	// The id alone is not enough: a device with the wanted id but without the capability is passed
	// over.
	for (const auto &device : core->getExtendedAudioDevices())
		if (device->hasCapability(capability) && device->getId() == wanted) return device;
	return nullptr;
}
