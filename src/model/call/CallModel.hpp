#pragma once

#include <QObject>
#include <QTimer>
#include <kestrova/address.hh>
#include <kestrova/audio_device.hh>
#include <kestrova/call.hh>
#include <kestrova/call_params.hh>
#include <kestrova/conference.hh>
#include <kestrova/info_message.hh>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

class VideoSourceDescriptorModel;

// One live call on the SDK thread: carries out the user's requests with the SDK, re-emits the call's callbacks
// as signals, and measures the call: duration and quality every second while the media flow, the microphone
// level every 50 ms. Its creator registers it on the call with setSelf; it stays registered (and alive) until
// removeListener reaches it.
class CallModel : public Listener<kestrova::Call, kestrova::CallListener>,
                  public kestrova::CallListener,
                  public AbstractObject {
	Q_OBJECT
public:
	explicit CallModel(const std::shared_ptr<kestrova::Call> &call);
	~CallModel() override;

	// Requests.
	void accept(bool withVideo);
	void decline();
	void terminate();
	void terminateAllCalls();
	void setPaused(bool paused);
	void setMicrophoneMuted(bool muted);
	void setSpeakerMuted(bool muted);
	void setCameraEnabled(bool enabled);
	void setLocalVideoEnabled(bool enabled);
	void enableVideo(bool enabled);
	void changeConferenceVideoLayout(KestrovaEnums::ConferenceLayout layout);
	void setRecordFile(const std::string &path);
	void startRecording();
	void stopRecording();
	void transferTo(const std::shared_ptr<kestrova::Address> &address);
	void transferToAnother(const std::shared_ptr<kestrova::Call> &other);
	void sendDtmf(const QString &dtmf);
	void checkAuthenticationToken(const QString &token);
	void skipZrtpAuthentication();
	void setInputAudioDevice(const std::shared_ptr<kestrova::AudioDevice> &device);
	void setOutputAudioDevice(const std::shared_ptr<kestrova::AudioDevice> &device);
	void setVideoSourceDescriptor(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);
	void setVideoSourceDescriptor(const std::shared_ptr<VideoSourceDescriptorModel> &model);
	void setConference(const std::shared_ptr<kestrova::Conference> &conference);
	void updateConferenceVideoLayout();

	// Accessors.
	std::shared_ptr<kestrova::Conference> getConference() const;
	std::shared_ptr<const kestrova::Address> getRemoteAddress() const;
	std::string getRecordFile() const;
	bool getAuthenticationTokenVerified() const;
	std::string getLocalAuthenticationToken() const;
	QStringList getRemoteAuthenticationTokens() const;
	bool getZrtpCacheMismatchFlag() const;
	bool videoEnabled() const;
	KestrovaEnums::ConferenceLayout getConferenceVideoLayout() const;
	float getMicrophoneVolume() const;
	std::shared_ptr<const kestrova::AudioDevice> getInputAudioDevice() const;
	std::shared_ptr<const kestrova::AudioDevice> getOutputAudioDevice() const;
	std::shared_ptr<kestrova::CallStats> getAudioStats() const;
	std::shared_ptr<kestrova::CallStats> getVideoStats() const;
	std::shared_ptr<kestrova::CallStats> getTextStats() const;
	int getScreenSharingIndex() const;
	KestrovaEnums::VideoSourceScreenSharingType getVideoSourceType() const;

	// The microphone level the views show (0 to 1) for a record volume in decibels.
	static float recordLevel(float volumeDb);
	// The remote party's video reaches this side: it sends video and this side asked for it (video on, received).
	static bool receivesVideo(const std::shared_ptr<const kestrova::CallParams> &params,
	                          const std::shared_ptr<const kestrova::CallParams> &remoteParams);
	// The user's text for the reason a call ended; empty for reasons the user need not be told.
	static QString endReasonMessage(kestrova::Reason reason);

	virtual void onStatusChanged(kestrova::Call::Status status);
	virtual void onDirChanged(kestrova::Call::Dir dir);

	// The call's callbacks.
	void onDtmfReceived(const CallP &call, int dtmf) override;
	void onGoclearAckSent(const CallP &call) override;
	void onEncryptionChanged(const CallP &call, bool on, const std::string &authenticationToken) override;
	void onAuthenticationTokenVerified(const CallP &call, bool verified) override;
	void onSendMasterKeyChanged(const CallP &call, const std::string &masterKey) override;
	void onReceiveMasterKeyChanged(const CallP &call, const std::string &masterKey) override;
	void onInfoMessageReceived(const CallP &call, const std::shared_ptr<const kestrova::InfoMessage> &message) override;
	void onStateChanged(const CallP &call, kestrova::Call::State state, const std::string &message) override;
	void onStatsUpdated(const CallP &call, const std::shared_ptr<const kestrova::CallStats> &stats) override;
	void onTransferStateChanged(const CallP &call, kestrova::Call::State state) override;
	void onAckProcessing(const CallP &call, const std::shared_ptr<kestrova::Headers> &ack, bool isReceived) override;
	void onTmmbrReceived(const CallP &call, int streamIndex, int tmmbr) override;
	void onSnapshotTaken(const CallP &call, const std::string &filePath) override;
	void onNextVideoFrameDecoded(const CallP &call) override;
	void onCameraNotWorking(const CallP &call, const std::string &cameraName) override;
	void onVideoDisplayErrorOccurred(const CallP &call, int errorCode) override;
	void onAudioDeviceChanged(const CallP &call, const std::shared_ptr<kestrova::AudioDevice> &device) override;
	void onRemoteRecording(const CallP &call, bool recording) override;

signals:
	void microphoneMutedChanged(bool isMuted);
	void speakerMutedChanged(bool isMuted);
	void durationChanged(int duration);
	void qualityUpdated(float quality);
	void microphoneVolumeChanged(float volume);
	void pausedChanged(bool paused);
	void remoteVideoEnabledChanged(bool remoteVideoEnabled);
	void cameraEnabledChanged(bool enabled);
	void localVideoEnabledChanged(bool enabled);
	void recordingChanged(const std::shared_ptr<kestrova::Call> &call, bool recording);
	void speakerVolumeGainChanged(float volume);
	void microphoneVolumeGainChanged(float volume);
	void inputAudioDeviceChanged(const std::string &id);
	void outputAudioDeviceChanged(const std::string &id);
	void conferenceChanged();
	void conferenceVideoLayoutChanged(KestrovaEnums::ConferenceLayout layout);
	void videoDescriptorChanged();
	void errorMessageChanged(const QString &error);
	// At the end of the call: whether this side ended it (the user here, or a command).
	void endedByUserChanged(bool byUser);
	void dtmfReceived(const std::shared_ptr<kestrova::Call> &call, int dtmf);
	void goclearAckSent(const std::shared_ptr<kestrova::Call> &call);
	void encryptionChanged(const std::shared_ptr<kestrova::Call> &call, bool on, const std::string &authenticationToken);
	void sendMasterKeyChanged(const std::shared_ptr<kestrova::Call> &call, const std::string &masterKey);
	void receiveMasterKeyChanged(const std::shared_ptr<kestrova::Call> &call, const std::string &masterKey);
	void infoMessageReceived(const std::shared_ptr<kestrova::Call> &call,
	                         const std::shared_ptr<const kestrova::InfoMessage> &message);
	void stateChanged(const std::shared_ptr<kestrova::Call> &call, kestrova::Call::State state, const std::string &message);
	void statusChanged(kestrova::Call::Status status);
	void dirChanged(kestrova::Call::Dir dir);
	void statsUpdated(const std::shared_ptr<kestrova::Call> &call, const std::shared_ptr<const kestrova::CallStats> &stats);
	void transferStateChanged(const std::shared_ptr<kestrova::Call> &call, kestrova::Call::State state);
	// A transfer that never started: the SDK refused it, it would have sent the call to its own party, or its target
	// named no address.
	void transferRefused();
	void ackProcessing(const std::shared_ptr<kestrova::Call> &call, const std::shared_ptr<kestrova::Headers> &ack, bool isReceived);
	void tmmbrReceived(const std::shared_ptr<kestrova::Call> &call, int streamIndex, int tmmbr);
	void snapshotTaken(const std::shared_ptr<kestrova::Call> &call, const std::string &filePath);
	void nextVideoFrameDecoded(const std::shared_ptr<kestrova::Call> &call);
	void cameraNotWorking(const std::shared_ptr<kestrova::Call> &call, const std::string &cameraName);
	void videoDisplayErrorOccurred(const std::shared_ptr<kestrova::Call> &call, int errorCode);
	void audioDeviceChanged(const std::shared_ptr<kestrova::Call> &call, const std::shared_ptr<kestrova::AudioDevice> &device);
	void remoteRecording(const std::shared_ptr<kestrova::Call> &call, bool recording);
	void authenticationTokenVerified(const std::shared_ptr<kestrova::Call> &call, bool verified);

private:
	// New parameters for this call, from the SDK core; null without a core.
	std::shared_ptr<kestrova::CallParams> newParams() const;
	// Video on as the user's setting says; the direction sends when the camera is wanted or the screen shared.
	void activateLocalVideo(const std::shared_ptr<kestrova::CallParams> &params, bool camera);
	void updateCallErrorFromReason(kestrova::Reason reason);
	// The call is to a meeting the core knows, or its log keeps one.
	bool isMeeting() const;

	QTimer mDurationTimer;
	bool mRecording = false; // as last told with recordingChanged
	QTimer mMicroVolumeTimer;
	std::shared_ptr<kestrova::Conference> mConference;
	// Outside 0 to 2, so the first StreamsRunning always reports the layout.
	KestrovaEnums::ConferenceLayout mConferenceVideoLayout = KestrovaEnums::ConferenceLayout(-1);
	DECLARE_ABSTRACT_OBJECT
};
