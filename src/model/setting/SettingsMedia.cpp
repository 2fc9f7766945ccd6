// The settings the core keeps itself: devices, gains, media, tones, and the microphone test.
#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <sonaframe/sonaframe.h>

#include "CaptureGraph.hpp"
#include "SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

using Capability = kestrova::AudioDevice::Capabilities;

// A device able to both record and play passes for either capability, so it can appear in the
// capture list and the playback list alike.
static QVariantList devicesWith(const std::shared_ptr<kestrova::Core> &core, Capability capability) {
	QVariantList devices;
	for (const auto &device : core->getExtendedAudioDevices())
		if (device->hasCapability(capability)) devices.append(ToolModel::createVariant(device));
	return devices;
}

QVariantList SettingsModel::getCaptureDevices() const {
	return devicesWith(core(), Capability::CapabilityRecord);
}

QVariantList SettingsModel::getPlaybackDevices() const {
	return devicesWith(core(), Capability::CapabilityPlay);
}

// Ringing is plain playback, so this offers the same devices as getPlaybackDevices().
QVariantList SettingsModel::getRingerDevices() const {
	return devicesWith(core(), Capability::CapabilityPlay);
}

QVariantMap SettingsModel::getCaptureDevice() const {
	auto c = core();
	// The core may have no input device chosen; its default is then shown instead, so the views
	// have an entry to select.
	auto device = c->getInputAudioDevice();
	return ToolModel::createVariant(device ? device : c->getDefaultInputAudioDevice());
}

QVariantMap SettingsModel::getPlaybackDevice() const {
	auto c = core();
	auto device = c->getOutputAudioDevice();
	return ToolModel::createVariant(device ? device : c->getDefaultOutputAudioDevice());
}

QVariantMap SettingsModel::getRingerDevice() const {
	// The core gives the ringer as an id string, not a device object, so it has to be looked up
	// among the devices that can play.
	auto device = ToolModel::findAudioDevice(Utils::fromSdkString(core()->getRingerDevice()), Capability::CapabilityPlay);
	QVariantMap map = ToolModel::createVariant(device);
	// When nothing matches, the map still gets an id, an empty one, so that readers find the key.
	if (!device) map["id"] = QString();
	return map;
}

// The default device first, then the current one; an unknown id is refused and the device in use re-announced.
static bool chooseAudioDevice(const std::shared_ptr<kestrova::Core> &core,
                              const QVariantMap &device,
                              Capability capability,
                              const char *refusal) {
	// Only the id of the map counts; its other entries are not compared. Nothing is changed in the
	// core before the device has been found.
	auto found = ToolModel::findAudioDevice(device.value("id").toString(), capability);
	if (!found) {
		qWarning() << refusal << device;
		return false;
	}
	if (capability == Capability::CapabilityRecord) {
		core->setDefaultInputAudioDevice(found);
		core->setInputAudioDevice(found);
	} else {
		core->setDefaultOutputAudioDevice(found);
		core->setOutputAudioDevice(found);
	}
	return true;
}

void SettingsModel::setCaptureDevice(const QVariantMap &device) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!chooseAudioDevice(core(), device, Capability::CapabilityRecord,
	                       "Cannot set Capture device. The ID cannot be matched with an existant device : ")) {
		emit captureDeviceChanged(getCaptureDevice()); // the views show what is really in use
		return;
	}
	emit captureDeviceChanged(device);
	// Must follow the choice above: the rebuilt test asks the core for its current device, so an
	// earlier reset would reopen the old one. Without a test in progress this does nothing.
	resetCaptureGraph();
}

void SettingsModel::setPlaybackDevice(const QVariantMap &device) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!chooseAudioDevice(core(), device, Capability::CapabilityPlay,
	                       "Cannot set Playback device. The ID cannot be matched with an existant device : ")) {
		emit playbackDeviceChanged(getPlaybackDevice());
		return;
	}
	emit playbackDeviceChanged(device);
	// The playback card is fixed when the graph is built, so a running test has to be rebuilt to
	// move to the new one.
	resetCaptureGraph();
}

void SettingsModel::setRingerDevice(const QVariantMap &device) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// Unlike the other two setters, this one passes the id on without a lookup and announces the
	// map as it came. A map without an id gives an empty string.
	core()->setRingerDevice(Utils::toSdkString(device.value("id").toString()));
	emit ringerDeviceChanged(device);
}

QStringList SettingsModel::getVideoDevices() const {
	QStringList devices;
	for (const auto &name : core()->getVideoDevicesList())
		devices << Utils::fromSdkString(name);
	return devices;
}

QString SettingsModel::getVideoDevice() const {
	return Utils::fromSdkString(core()->getVideoDevice());
}

void SettingsModel::setVideoDevice(const QString &device) {
	core()->setVideoDevice(Utils::toSdkString(device));
	emit videoDeviceChanged(device);
}

bool SettingsModel::getVideoEnabled() const {
	return core()->videoEnabled();
}

// One switch covers both directions: capturing one's own picture and displaying the other side's.
void SettingsModel::setVideoEnabled(bool enabled) {
	auto c = core();
	c->enableVideoCapture(enabled);
	c->enableVideoDisplay(enabled);
	emit videoEnabledChanged(enabled);
}

// Gains are compared at a thousandth: the views move them in steps that small.
static bool differsAtThousandth(float a, float b) {
	// Both sides are truncated, not rounded: 0.5004 and 0.5009 both become 500 and count as equal,
	// while 0.4999 and 0.5001 become 499 and 500 and count as different.
	return int(a * 1000) != int(b * 1000);
}

// The configuration keeps the gains in decibels, as the SDK's sound section does; the views move a linear factor.
// Silence is kept as the media library's floor.
static float gainFromDb(float db) {
	// Amplitude gains use a divisor of 20: 0 dB gives 1.0 and -20 dB gives 0.1.
	return db <= SF_VOLUME_MIN_DB ? 0.f : float(std::pow(10.0, double(db) / 20.0));
}
static float dbFromGain(float gain) {
	// Zero and negative gains are caught first because they have no logarithm. A gain of 0.5 gives
	// about -6 dB, and a tiny one is raised to the floor, which gainFromDb() reads back as 0.
	return gain <= 0.f ? SF_VOLUME_MIN_DB : std::max(float(20.0 * std::log10(double(gain))), SF_VOLUME_MIN_DB);
}

float SettingsModel::getStoredGain(const char *key) const {
	// Without a stored entry the default of 0 dB applies, which is a gain of 1.0: sound passes
	// unchanged.
	return gainFromDb(mConfig->getFloat("sound", getEntryFullName("sound", key), 0.f));
}

void SettingsModel::setStoredGain(const char *key, float gain) {
	// A read-only entry keeps its value. The caller is not told, and a running test or call has
	// already taken the new gain by then.
	if (isReadOnly("sound", key)) return;
	// Compared as linear gains, the unit of the argument; a step too small to matter leaves the
	// configuration untouched.
	if (!differsAtThousandth(getStoredGain(key), gain)) return;
	mConfig->setFloat("sound", key, dbFromGain(gain));
}

float SettingsModel::getCaptureGain() const {
	// Whatever is sounding now answers first: the running test, then the current call, then the
	// stored value. The isRunning() check matters because a stopped graph would answer 0.
	if (mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning()) return mSimpleCaptureGraph->getCaptureGain();
	auto call = core()->getCurrentCall();
	return call ? call->getMicrophoneVolumeGain() : getStoredGain("mic_gain_db");
}

void SettingsModel::setCaptureGain(float gain) {
	// Read before anything is applied; afterwards the getter would return the new gain and the
	// change would go unannounced.
	const float old = getCaptureGain();
	if (mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning()) mSimpleCaptureGraph->setCaptureGain(gain);
	if (auto call = core()->getCurrentCall()) call->setMicrophoneVolumeGain(gain);
	// Kept for the next test and the next calls (written to the file by the next save).
	setStoredGain("mic_gain_db", gain);
	if (differsAtThousandth(old, gain)) emit captureGainChanged(gain);
}

float SettingsModel::getPlaybackGain() const {
	if (mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning()) return mSimpleCaptureGraph->getPlaybackGain();
	auto call = core()->getCurrentCall();
	return call ? call->getSpeakerVolumeGain() : getStoredGain("playback_gain_db");
}

void SettingsModel::setPlaybackGain(float gain) {
	const float old = getPlaybackGain();
	// The test, the call and the stored value are each updated where present, so they agree
	// whichever of them getPlaybackGain() consults next.
	if (mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning()) mSimpleCaptureGraph->setPlaybackGain(gain);
	if (auto call = core()->getCurrentCall()) call->setSpeakerVolumeGain(gain);
	setStoredGain("playback_gain_db", gain);
	if (differsAtThousandth(old, gain)) emit playbackGainChanged(gain);
}

// Despite being a getter it also emits the level, so each call updates every listener. The test's
// meter wins over a call, and with neither the level is 0.
float SettingsModel::getMicVolume() {
	float volume = 0.f;
	if (mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning()) volume = mSimpleCaptureGraph->getCaptureVolume();
	else if (auto call = core()->getCurrentCall()) volume = float(std::pow(10.0, call->getRecordVolume() / 10.0));
	// Both sources arrive here as linear power ratios: a call's level in decibels is divided by
	// 10, so -30 dB becomes 0.001, matching what getCaptureVolume() returns.
	emit micVolumeChanged(volume);
	return volume;
}

bool SettingsModel::getEchoCancellationEnabled() const {
	return core()->echoCancellationEnabled();
}

void SettingsModel::setEchoCancellationEnabled(bool enabled) {
	core()->enableEchoCancellation(enabled);
	emit echoCancellationEnabledChanged(enabled);
}

int SettingsModel::getEchoCancellationCalibration() const {
	return core()->getEchoCancellationCalibration();
}

void SettingsModel::startEchoCancellerCalibration() {
	core()->startEchoCancellerCalibration();
}

bool SettingsModel::getIpv6Enabled() const {
	return core()->ipv6Enabled();
}

void SettingsModel::setIpv6Enabled(bool enabled) {
	// An unchanged value stops here, so neither the core is reconfigured nor a signal sent.
	if (enabled == getIpv6Enabled()) return;
	core()->enableIpv6(enabled);
	emit ipv6EnabledChanged(enabled);
}

kestrova::MediaEncryption SettingsModel::getDefaultMediaEncryption() const {
	return core()->getMediaEncryption();
}

void SettingsModel::setDefaultMediaEncryption(kestrova::MediaEncryption encryption) {
	core()->setMediaEncryption(encryption);
	// The signal carries no value; listeners fetch it with getDefaultMediaEncryption().
	emit mediaEncryptionChanged();
}

bool SettingsModel::getMediaEncryptionMandatory() const {
	return core()->isMediaEncryptionMandatory();
}

void SettingsModel::setMediaEncryptionMandatory(bool mandatory) {
	core()->setMediaEncryptionMandatory(mandatory);
	emit mediaEncryptionMandatoryChanged();
}

kestrova::Conference::Layout SettingsModel::getDefaultConferenceLayout() const {
	return core()->getDefaultConferenceLayout();
}

void SettingsModel::setDefaultConferenceLayout(kestrova::Conference::Layout layout) {
	core()->setDefaultConferenceLayout(layout);
	emit conferenceLayoutChanged();
}

bool SettingsModel::getAutoDownloadReceivedFiles() const {
	// The core has a size limit rather than a switch, and -1 stands for off. Any other limit, say
	// 5000, reads as enabled.
	return core()->getMaxSizeForAutoDownloadIncomingFiles() != -1;
}

void SettingsModel::setAutoDownloadReceivedFiles(bool enabled) {
	// Switching on writes 0 whatever limit was there before, so a limit set elsewhere is replaced.
	core()->setMaxSizeForAutoDownloadIncomingFiles(enabled ? 0 : -1);
	emit autoDownloadReceivedFilesChanged(enabled);
}

bool SettingsModel::getCallToneIndicationsEnabled() const {
	return core()->callToneIndicationsEnabled();
}

void SettingsModel::setCallToneIndicationsEnabled(bool enabled) {
	if (enabled == getCallToneIndicationsEnabled()) return;
	core()->enableCallToneIndications(enabled);
	emit callToneIndicationsEnabledChanged(enabled);
}

QString SettingsModel::getRingtone() const {
	return Utils::fromSdkString(core()->getRing());
}

void SettingsModel::setRingtone(const QString &path) {
	// Checked before the core is touched, so a path that is empty or leads nowhere leaves the
	// present ringtone in place.
	if (path.isEmpty() || !QFileInfo::exists(path)) {
		qWarning().noquote() << log().arg(QStringLiteral("Ringtone refused, no file at: %1").arg(path));
		emit ringtoneChanged(getRingtone()); // the views go back to the ringtone in use
		return;
	}
	core()->setRing(Utils::toSdkString(path));
	emit ringtoneChanged(path);
}

bool SettingsModel::getIsInCall() const {
	// Counts all calls of the core, not just the current one, so a call that is merely held also
	// blocks the microphone test.
	return core()->getCallsNb() != 0;
}

// Announces the present values again without reloading the device lists or touching the test's
// reference count, unlike accessCallSettings().
void SettingsModel::updateCallSettings() {
	emit captureDevicesChanged(getCaptureDevices());
	emit playbackDevicesChanged(getPlaybackDevices());
	emit playbackDeviceChanged(getPlaybackDevice());
	emit ringerDevicesChanged(getRingerDevices());
	emit ringerDeviceChanged(getRingerDevice());
	emit captureDeviceChanged(getCaptureDevice());
	emit playbackGainChanged(getPlaybackGain());
	emit captureGainChanged(getCaptureGain());
	emit videoDevicesChanged(getVideoDevices());
}

// The microphone test: shared by every open settings view, suspended by calls.

void SettingsModel::accessCallSettings() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// Takes one reference on the microphone test, so each accessCallSettings() needs its own
	// closeCallSettings().
	startCaptureGraph();
	auto c = core();
	// Reloaded before the signals below, which would otherwise carry the old device lists.
	c->reloadSoundDevices();
	emit captureDevicesChanged(getCaptureDevices());
	emit playbackDevicesChanged(getPlaybackDevices());
	emit playbackDeviceChanged(getPlaybackDevice());
	emit ringerDevicesChanged(getRingerDevices());
	emit ringerDeviceChanged(getRingerDevice());
	emit captureDeviceChanged(getCaptureDevice());
	emit playbackGainChanged(getPlaybackGain());
	emit captureGainChanged(getCaptureGain());
	// The same order for cameras: reload first, then announce the list.
	c->reloadVideoDevices();
	emit videoDevicesChanged(getVideoDevices());
}

void SettingsModel::closeCallSettings() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	stopCaptureGraph();
	// Deleting the graph sends no signal of its own, so it is sent here. The value can still be
	// true, when another view keeps the test open.
	emit captureGraphRunningChanged(getCaptureGraphRunning());
}

void SettingsModel::startCaptureGraph() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// During a call no graph is created, but the reference is counted all the same, so the view's
	// later stop still finds its match.
	if (getIsInCall() || mSimpleCaptureGraph) {
		qDebug().noquote() << log().arg(QStringLiteral("Adding capture graph reference [%1]").arg(mCaptureGraphListenerCount));
	} else {
		qDebug().noquote() << log().arg(QStringLiteral("Starting capture graph [%1]").arg(mCaptureGraphListenerCount));
		createCaptureGraph();
	}
	++mCaptureGraphListenerCount;
}

void SettingsModel::stopCaptureGraph() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// An unmatched stop is refused: letting the count go below 0 would keep the next test's graph (and the
	// microphone) open after its own stop.
	if (mCaptureGraphListenerCount <= 0) {
		qCritical().noquote() << log().arg(
		    QStringLiteral("Removing too much capture graph reference [%1]").arg(mCaptureGraphListenerCount));
		return;
	}
	// With two views open the count goes 1, 2, then 1, 0 as they close: the first start creates
	// the graph, and only the last stop deletes it.
	if (--mCaptureGraphListenerCount == 0) {
		qDebug().noquote() << log().arg(QStringLiteral("Stopping capture graph [%1]").arg(mCaptureGraphListenerCount));
		deleteCaptureGraph();
	} else {
		qDebug().noquote() << log().arg(QStringLiteral("Removing capture graph reference [%1]").arg(mCaptureGraphListenerCount));
	}
}

void SettingsModel::createCaptureGraph() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	const std::string capture = Utils::toSdkString(getCaptureDevice().value("id").toString());
	const std::string playback = Utils::toSdkString(getPlaybackDevice().value("id").toString());
	// The old graph is removed before the new one is built, so two graphs never hold the sound
	// cards at once.
	deleteCaptureGraph();
	mSimpleCaptureGraph = new CaptureGraph(capture, playback);
	// Started before the gains are set, because CaptureGraph ignores gains while stopped. If a
	// card was not found, the start has no effect and the signal below reports false.
	mSimpleCaptureGraph->start();
	// The test plays at the gains kept.
	mSimpleCaptureGraph->setCaptureGain(getStoredGain("mic_gain_db"));
	mSimpleCaptureGraph->setPlaybackGain(getStoredGain("playback_gain_db"));
	emit captureGraphRunningChanged(getCaptureGraphRunning());
}

// Frees the graph that createCaptureGraph() allocated; the raw pointer is the owner. Clearing it
// sends the gain and volume getters back to the call or the stored values. The reference count is
// left to the callers.
void SettingsModel::deleteCaptureGraph() {
	if (!mSimpleCaptureGraph) return;
	if (mSimpleCaptureGraph->isRunning()) mSimpleCaptureGraph->stop();
	delete mSimpleCaptureGraph;
	mSimpleCaptureGraph = nullptr;
}

// Swaps the graph under the open views without changing their reference count, so their stops
// still balance.
void SettingsModel::resetCaptureGraph() {
	if (!mSimpleCaptureGraph) return;
	deleteCaptureGraph();
	createCaptureGraph();
}

bool SettingsModel::getCaptureGraphRunning() const {
	// A graph that exists but found no cards is not running, and while there is a call the answer
	// is false even if the graph still runs.
	return mSimpleCaptureGraph && mSimpleCaptureGraph->isRunning() && !getIsInCall();
}
