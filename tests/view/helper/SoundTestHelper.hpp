// Voice files and the service's sound players, for the voice-message views (context property `soundHelper`).
#pragma once

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <chrono>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>

#include "RunOn.hpp"
#include "VoiceFile.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"

namespace kvtest::sound {
template <class F>
auto onSdk(F f) {
	return kvtest::runOn(App::getSdkThread()->getContextObject(), f);
}
} // namespace kvtest::sound

class SoundTestHelper : public QObject {
	Q_OBJECT
public:
	// A voice message of that length as the recorder writes it (8 kHz mono 16-bit WAV), in a folder of the run.
	Q_INVOKABLE QString voiceFile(int ms) {
		if (!mFolder) mFolder = std::make_unique<QTemporaryDir>();
		const QString path = mFolder->filePath(QStringLiteral("vocal_%1.wav").arg(++mFiles));
		if (!kvtest::writeVoiceFile(path, ms)) return {};
		return path;
	}
	// The layer's clock: manual (it moves only when advanced), or real again.
	Q_INVOKABLE void setManualClock(bool manual) const {
		kestrova::sim::Clock::setManual(manual);
	}
	Q_INVOKABLE void advance(int ms) const {
		kestrova::sim::Clock::advance(std::chrono::milliseconds(ms));
	}
	// The service's players that exist, or that have a file open.
	Q_INVOKABLE int players(bool openOnly) const {
		return kvtest::sound::onSdk([openOnly] { return int(kestrova::sim::playerCount(CoreModel::instance()->getCore(), openOnly)); });
	}
	Q_INVOKABLE void failStart(bool fails) const {
		kvtest::sound::onSdk([fails] { kestrova::sim::failPlayerStart(CoreModel::instance()->getCore(), fails); });
	}
	Q_INVOKABLE void failPause(bool fails) const {
		kvtest::sound::onSdk([fails] { kestrova::sim::failPlayerPause(CoreModel::instance()->getCore(), fails); });
	}
	// The settings announce the ringer device again, as a choice in the settings or a new device list does.
	Q_INVOKABLE void announceRingerDevice() const {
		kvtest::sound::onSdk([] {
			auto settings = SettingsModel::instance();
			settings->setRingerDevice(settings->getRingerDevice());
		});
	}

private:
	std::unique_ptr<QTemporaryDir> mFolder;
	int mFiles = 0;
};
