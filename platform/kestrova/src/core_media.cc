// Sound and video devices, gains, encryption and the other media settings the core keeps in its configuration.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "kestrova/audio_device.hh"
#include "kestrova/factory.hh"
#include "video/video_sources.hh"
#include "private.hh"

namespace kestrova {
namespace {

const std::string Sound = "sound";
const std::string Video = "video";

} // namespace

std::shared_ptr<AudioDevice> Core::Private::findAudioDevice(const std::string &id,
                                                            AudioDevice::Capabilities capability) const {
	for (const auto &device : audioDevices)
		if (device->getId() == id && device->hasCapability(capability)) return device;
	return nullptr;
}

static std::shared_ptr<AudioDevice> firstWith(const std::vector<std::shared_ptr<AudioDevice>> &devices,
                                              AudioDevice::Capabilities capability) {
	for (const auto &device : devices)
		if (device->hasCapability(capability)) return device;
	return nullptr;
}

std::list<std::shared_ptr<AudioDevice>> Core::getExtendedAudioDevices() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return {d->audioDevices.begin(), d->audioDevices.end()};
}

// The machine's sound devices when it has any (a sound server answers), else the simulated service's.
static std::vector<std::shared_ptr<AudioDevice>> soundDevices(Core::Private &core, uint64_t *generation) {
	auto &system = detail::machineSoundSystem();
	auto devices = system.devices();
	*generation = system.generation();
	if (devices.empty()) return core.simulatedBackend().audioDevices();
	return devices;
}

void Core::Private::followSoundDevices() {
	if (detail::machineSoundSystem().generation() == soundDevicesGeneration) return;
	if (auto core = self.lock()) {
		core->reloadSoundDevices();
		notify([](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAudioDevicesListUpdated(c); });
	}
}

void Core::reloadSoundDevices() {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->audioDevices = soundDevices(*d, &d->soundDevicesGeneration);
	// A chosen device that went away falls back to the default.
	if (d->inputDevice && !d->findAudioDevice(d->inputDevice->getId(), AudioDevice::Capabilities::CapabilityRecord))
		d->inputDevice.reset();
	if (d->outputDevice && !d->findAudioDevice(d->outputDevice->getId(), AudioDevice::Capabilities::CapabilityPlay))
		d->outputDevice.reset();
}

std::shared_ptr<AudioDevice> Core::getInputAudioDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->inputDevice;
}

void Core::setInputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (device && !device->hasCapability(AudioDevice::Capabilities::CapabilityRecord)) return;
	d->inputDevice = device;
	d->notify([device](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAudioDeviceChanged(c, device); });
}

std::shared_ptr<AudioDevice> Core::getOutputAudioDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->outputDevice;
}

void Core::setOutputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (device && !device->hasCapability(AudioDevice::Capabilities::CapabilityPlay)) return;
	d->outputDevice = device;
	d->notify([device](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAudioDeviceChanged(c, device); });
}

std::shared_ptr<AudioDevice> Core::getDefaultInputAudioDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto chosen = d->findAudioDevice(d->config->getString(Sound, "default_capture_device", ""),
	                                 AudioDevice::Capabilities::CapabilityRecord);
	return chosen ? chosen : firstWith(d->audioDevices, AudioDevice::Capabilities::CapabilityRecord);
}

void Core::setDefaultInputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (device && device->hasCapability(AudioDevice::Capabilities::CapabilityRecord))
		d->config->setString(Sound, "default_capture_device", device->getId());
}

std::shared_ptr<AudioDevice> Core::getDefaultOutputAudioDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto chosen = d->findAudioDevice(d->config->getString(Sound, "default_playback_device", ""),
	                                 AudioDevice::Capabilities::CapabilityPlay);
	return chosen ? chosen : firstWith(d->audioDevices, AudioDevice::Capabilities::CapabilityPlay);
}

void Core::setDefaultOutputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (device && device->hasCapability(AudioDevice::Capabilities::CapabilityPlay))
		d->config->setString(Sound, "default_playback_device", device->getId());
}

std::string Core::getRingerDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto fallback = getDefaultOutputAudioDevice();
	return d->config->getString(Sound, "ringer_device", fallback ? fallback->getId() : "");
}

void Core::setRingerDevice(const std::string &deviceId) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setString(Sound, "ringer_device", deviceId);
}

std::string Core::getRing() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getString(Sound, "ring", Factory::get()->getSoundResourcesDir() + "/rings/ring.wav");
}

void Core::setRing(const std::string &path) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setString(Sound, "ring", path);
}

int PayloadType::enable(bool enabled) {
	mEnabled = enabled;
	if (auto config = mConfig.lock()) config->setBool(mConfigSection, "enabled", enabled);
	return 0;
}

void PayloadType::keepIn(const std::shared_ptr<Config> &config, std::string section) {
	mConfig = config;
	mConfigSection = std::move(section);
	if (config) mEnabled = config->getBool(mConfigSection, "enabled", mEnabled);
}

namespace {
// Whether the H.264 plug-in library is loaded into the process and still installed: the media engine then
// offers the codec from its next look for plug-ins. The process's mappings tell it: a walk over the loaded
// objects (dl_iterate_phdr) would read their names under the loader's lock, as another thread loads a library.
bool h264PluginLoaded() {
#if defined(__linux__)
	std::ifstream maps("/proc/self/maps");
	std::string line;
	while (std::getline(maps, line)) {
		const auto slash = line.find('/');
		if (slash == std::string::npos) continue;
		// A file removed since it was mapped is listed as "(deleted)": no longer installed.
		const std::filesystem::path path(line.substr(slash));
		if (path.filename().string().rfind("libopenh264", 0) != 0) continue;
		std::error_code ec;
		if (std::filesystem::exists(path, ec)) return true;
	}
	return false;
#else
	return false;
#endif
}

// One section per codec: its family, its name and its rate ("video_codec_vp8_90000").
std::string codecSection(const char *family, const PayloadType &codec) {
	std::string name;
	for (char c : codec.getMimeType())
		name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(static_cast<unsigned char>(c))) : '_';
	return std::string(family) + "_codec_" + name + "_" + std::to_string(codec.getClockRate());
}
} // namespace

void Core::Private::listCodecs() {
	if (codecsListed) return;
	codecsListed = true;
	audioCodecs = {std::make_shared<PayloadType>("opus", 48000, "useinbandfec=1", "Opus interactive speech and audio codec", true),
	               std::make_shared<PayloadType>("PCMU", 8000, "", "ITU-G.711 ulaw encoder", true),
	               std::make_shared<PayloadType>("PCMA", 8000, "", "ITU-G.711 alaw encoder", true),
	               std::make_shared<PayloadType>("G722", 8000, "", "ITU-G.722 wideband encoder", false)};
	textCodecs = {std::make_shared<PayloadType>("t140", 1000, "", "Real-time text", true)};
	for (const auto &codec : audioCodecs)
		codec->keepIn(config, codecSection("audio", *codec));
	for (const auto &codec : textCodecs)
		codec->keepIn(config, codecSection("text", *codec));
	takeUpVideoCodecs();
}

void Core::Private::takeUpVideoCodecs() {
	std::vector<std::shared_ptr<PayloadType>> codecs;
	auto specs = simulatedBackend().videoCodecs();
	if (h264PluginLoaded() && std::none_of(specs.begin(), specs.end(), [](const auto &spec) { return spec.mimeType == "H264"; }))
		specs.push_back({"H264", 90000, "packetization-mode=1", "H.264 video encoder (plug-in)", true});
	for (const auto &spec : specs) {
		auto known = std::find_if(videoCodecs.begin(), videoCodecs.end(),
		                          [&spec](const auto &codec) { return codec->getMimeType() == spec.mimeType; });
		if (known != videoCodecs.end()) {
			codecs.push_back(*known);
			continue;
		}
		auto codec = std::make_shared<PayloadType>(spec.mimeType, spec.clockRate, spec.recvFmtp, spec.encoderDescription,
		                                           spec.enabled);
		codec->keepIn(config, codecSection("video", *codec));
		codecs.push_back(codec);
	}
	videoCodecs = std::move(codecs);
}

std::list<std::shared_ptr<PayloadType>> Core::getAudioPayloadTypes() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->listCodecs();
	return {d->audioCodecs.begin(), d->audioCodecs.end()};
}

std::list<std::shared_ptr<PayloadType>> Core::getVideoPayloadTypes() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->listCodecs();
	return {d->videoCodecs.begin(), d->videoCodecs.end()};
}

std::list<std::shared_ptr<PayloadType>> Core::getTextPayloadTypes() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->listCodecs();
	return {d->textCodecs.begin(), d->textCodecs.end()};
}

std::list<std::string> Core::getVideoDevicesList() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return {d->videoDevices.begin(), d->videoDevices.end()};
}

// The machine's cameras first, then the demo service's devices, then the test pattern when the configuration
// asks for it.
void Core::reloadVideoDevices() {
	KESTROVA_CHECK_THREAD(d->affinity);
	const std::string before = d->chosenVideoDevice();
	std::vector<std::string> devices = detail::video::cameraDevices();
	for (auto &device : d->simulatedBackend().videoDevices())
		if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(std::move(device));
	const std::string test = d->config->getString(Video, "test_source", "");
	if (test == "pattern") devices.push_back(detail::video::TestPatternDevice);
	else if (!test.empty())
		detail::sdkLog(LogLevel::Warning, "[video] test_source: \"" + test + "\" is no test source (pattern is one)");
	d->videoDevices = std::move(devices);
	if (d->chosenVideoDevice() != before) d->followPreviewSource(this);
}

std::string Core::Private::chosenVideoDevice() const {
	const std::string chosen = config->getString(Video, "device", "");
	if (std::find(videoDevices.begin(), videoDevices.end(), chosen) != videoDevices.end()) return chosen;
	return videoDevices.empty() ? std::string() : videoDevices.front();
}

std::string Core::getVideoDevice() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->chosenVideoDevice();
}

int Core::setVideoDevice(const std::string &name) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (std::find(d->videoDevices.begin(), d->videoDevices.end(), name) == d->videoDevices.end()) return -1;
	const std::string before = d->chosenVideoDevice();
	d->config->setString(Video, "device", name);
	if (name != before) d->followPreviewSource(this);
	return 0;
}

// The preview's source follows the preview and the chosen device: a real device's frames while the preview is on,
// the generated pattern for a demo service's device.
void Core::Private::followPreviewSource(Core *core) {
	stopPreviewSource(core);
	if (!videoPreview) {
		detail::markVideo(core, false);
		return;
	}
	previewSource = detail::video::makeVideoSource(chosenVideoDevice(), 640, 480, 30);
	detail::markVideo(core, !previewSource);
	if (!previewSource) return;
	const void *key = core;
	previewSource->start([key](const detail::video::VideoFrame &frame) { detail::showVideoFrame(key, frame); });
}

void Core::Private::stopPreviewSource(Core *core) {
	if (!previewSource) return;
	auto source = std::move(previewSource);
	source->stop();
	detail::endVideoFrames(core);
}

bool Core::videoEnabled() const {
	return videoCaptureEnabled() || videoDisplayEnabled();
}
void Core::enableVideoCapture(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool(Video, "capture", enable);
}
void Core::enableVideoDisplay(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool(Video, "display", enable);
}
std::optional<MediaDirection> Core::Private::peerVideoPolicy() const {
	if (!config->getBool(Video, "automatically_accept", false)) return std::nullopt;
	switch (config->getInt(Video, "automatically_accept_direction", int(MediaDirection::SendRecv))) {
		case int(MediaDirection::RecvOnly):
			return MediaDirection::RecvOnly;
		case int(MediaDirection::SendOnly):
		case int(MediaDirection::SendRecv):
			return MediaDirection::SendRecv;
		default:
			return std::nullopt;
	}
}

bool Core::videoCaptureEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool(Video, "capture", true);
}
bool Core::videoDisplayEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool(Video, "display", true);
}

std::shared_ptr<Call> Core::getCurrentCall() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	for (const auto &call : d->calls) {
		auto state = call->getState();
		if (state != Call::State::Paused && state != Call::State::End && state != Call::State::Released &&
		    state != Call::State::IncomingReceived)
			return call;
	}
	return nullptr;
}

bool Core::echoCancellationEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool(Sound, "echo_cancellation", true);
}
void Core::enableEchoCancellation(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool(Sound, "echo_cancellation", enable);
}
int Core::getEchoCancellationCalibration() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getInt(Sound, "echo_canceller_calibration", -1);
}
int Core::startEchoCancellerCalibration() {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (d->audioDevices.empty()) return -1;
	auto self = d->self;
	d->addTimer(detail::clockMs() + 1000, [self]() {
		auto core = self.lock();
		if (!core) return;
		const int delay = core->priv()->simulatedBackend().echoDelayMs();
		core->priv()->config->setInt(Sound, "echo_canceller_calibration", delay);
		core->priv()->notify([delay](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onEcCalibrationResult(c, EcCalibratorStatus::Done, delay);
		});
	});
	return 0;
}

bool Core::ipv6Enabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool("net", "ipv6", true);
}
void Core::enableIpv6(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool("net", "ipv6", enable);
}

MediaEncryption Core::getMediaEncryption() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	int value = d->config->getInt("rtp", "media_encryption", int(MediaEncryption::Srtp));
	return value >= 0 && value <= 3 ? MediaEncryption(value) : MediaEncryption::None;
}
int Core::setMediaEncryption(MediaEncryption encryption) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (int(encryption) < 0 || int(encryption) > 3) return -1;
	d->config->setInt("rtp", "media_encryption", int(encryption));
	return 0;
}
bool Core::isMediaEncryptionMandatory() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool("rtp", "media_encryption_mandatory", false);
}
void Core::setMediaEncryptionMandatory(bool mandatory) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool("rtp", "media_encryption_mandatory", mandatory);
}

Conference::Layout Core::getDefaultConferenceLayout() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getInt("misc", "conference_layout", 0) == 1 ? Conference::Layout::ActiveSpeaker
	                                                              : Conference::Layout::Grid;
}
void Core::setDefaultConferenceLayout(Conference::Layout layout) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setInt("misc", "conference_layout", int(layout));
}

int Core::getMaxSizeForAutoDownloadIncomingFiles() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getInt("misc", "auto_download_incoming_files_max_size", -1);
}
void Core::setMaxSizeForAutoDownloadIncomingFiles(int size) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setInt("misc", "auto_download_incoming_files_max_size", size);
}

bool Core::callToneIndicationsEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool(Sound, "tone_indications", true);
}
void Core::enableCallToneIndications(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool(Sound, "tone_indications", enable);
}

bool Core::kepaX3DhAvailable() const {
	return true;
}
bool Core::kepaX3DhEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getBool("kepa", "enabled", true);
}
void Core::enableKepaX3Dh(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setBool("kepa", "enabled", enable);
}

void *Core::getCPtr() const {
	return d.get();
}

void Core::uploadLogCollection() {
	KESTROVA_CHECK_THREAD(d->affinity);
	const std::string url = getLogCollectionUploadServerUrl();
	const std::string folder = getLogCollectionPath();
	std::error_code ec;
	const bool hasLogs = !folder.empty() && std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec);
	std::string link;
	const bool ok = !url.empty() && hasLogs && d->simulatedBackend().acceptLogUpload(url, link);
	d->notify([](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onLogCollectionUploadStateChanged(c, Core::LogCollectionUploadState::InProgress, "");
		l.onLogCollectionUploadProgressIndication(c, 50, 100);
	});
	if (d->simulatedBackend().logUploadsUnanswered()) return;
	d->notify([ok, link, hasLogs](CoreListener &l, const std::shared_ptr<Core> &c) {
		if (ok) {
			l.onLogCollectionUploadProgressIndication(c, 100, 100);
			l.onLogCollectionUploadStateChanged(c, Core::LogCollectionUploadState::Delivered, link);
		} else {
			l.onLogCollectionUploadStateChanged(c, Core::LogCollectionUploadState::NotDelivered,
			                                    hasLogs ? "Upload refused by the server" : "No logs to upload");
		}
	});
}

} // namespace kestrova
