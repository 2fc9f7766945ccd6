// The links between a call's core (UI thread) and its model (SDK thread): the views' requests going down, the
// call's changes coming back, the statistics and security texts, and the remote party's name from the
// directories.
#include <QCoreApplication>
#include <QDebug>
#include <cmath>
#include <kestrova/address.hh>
#include <kestrova/call_params.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>
#include <kestrova/payload_type.hh>
#include <kestrova/video_source_descriptor.hh>

#include "CallCore.hpp"
#include "app/App.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/video-source/VideoSourceDescriptorCore.hpp"
#include "core/video-source/VideoSourceDescriptorGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/search/MagicSearchModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

namespace {

const QString Up = QStringLiteral("↑");
const QString Down = QStringLiteral("↓");

QString tr(const char *id) {
	return QCoreApplication::translate("CallCore", id);
}

// "Codec: %1 / %2 kHz": the clock rate in whole kHz, truncated.
QString codecText(const std::shared_ptr<const kestrova::PayloadType> &payload) {
	return tr("call_stats_codec_label")
	    .arg(payload ? Utils::fromSdkString(payload->getMimeType()) : QString())
	    .arg(payload ? payload->getClockRate() / 1000 : 0);
}

// Bandwidths to the nearest whole number, halves away from zero.
QString bandwidthText(const kestrova::CallStats &stats) {
	return tr("call_stats_bandwidth_label")
	    .arg(Up)
	    .arg(double(std::round(stats.getUploadBandwidth())))
	    .arg(Down)
	    .arg(double(std::round(stats.getDownloadBandwidth())));
}

QString lossRateText(const kestrova::CallStats &stats) {
	return tr("call_stats_loss_rate_label").arg(double(stats.getSenderLossRate())).arg(double(stats.getReceiverLossRate()));
}

QString definitionName(const std::shared_ptr<const kestrova::VideoDefinition> &definition) {
	return definition ? Utils::fromSdkString(definition->getName()) : QString();
}

} // namespace

void CallCore::setSelf(QSharedPointer<CallCore> me) {
	if (!mCallModel) return;
	mCallModelConnection = SafeConnection<CallCore, CallModel>::create(me, mCallModel);
	linkRequests();
	linkModel();
	if (mLookupRemoteFriend) findRemoteFriend(me);
}

// Requests: on the UI thread they copy their arguments; the model's operation runs on the SDK thread.
void CallCore::linkRequests() {
	auto &link = mCallModelConnection;
	auto model = mCallModel.get();
	auto forward = [this](auto signal, auto operation) {
		mCallModelConnection->listenToCore(signal, [this, operation](auto... args) {
			mCallModelConnection->postToModel([model = mCallModel.get(), operation, args...]() { (model->*operation)(args...); });
		});
	};
	forward(&CallCore::lAccept, &CallModel::accept);
	forward(&CallCore::lDecline, &CallModel::decline);
	forward(&CallCore::lTerminate, &CallModel::terminate);
	forward(&CallCore::lTerminateAllCalls, &CallModel::terminateAllCalls);
	forward(&CallCore::lSetSpeakerMuted, &CallModel::setSpeakerMuted);
	forward(&CallCore::lSetMicrophoneMuted, &CallModel::setMicrophoneMuted);
	forward(&CallCore::lSetCameraEnabled, &CallModel::setCameraEnabled);
	forward(&CallCore::lSetPaused, &CallModel::setPaused);
	forward(&CallCore::lStartRecording, &CallModel::startRecording);
	forward(&CallCore::lStopRecording, &CallModel::stopRecording);
	forward(&CallCore::lCheckAuthenticationTokenSelected, &CallModel::checkAuthenticationToken);
	forward(&CallCore::lSkipZrtpAuthentication, &CallModel::skipZrtpAuthentication);
	forward(&CallCore::lSetConferenceVideoLayout, &CallModel::changeConferenceVideoLayout);
	forward(&CallCore::lSendDtmf, &CallModel::sendDtmf);
	// Lookups first, on the SDK thread; nothing happens when they find nothing.
	link->listenToCore(&CallCore::lTransferCall, [this, model](QString address) {
		mCallModelConnection->postToModel([model, address]() {
			if (auto target = ToolModel::interpretUrl(address)) model->transferTo(target);
		});
	});
	link->listenToCore(&CallCore::lTransferCallToAnother, [this, model](QString uri) {
		mCallModelConnection->postToModel([model, uri]() {
			if (auto other = ToolModel::getCallByRemoteAddress(uri)) model->transferToAnother(other);
		});
	});
	link->listenToCore(&CallCore::lSetInputAudioDevice, [this, model](QString id) {
		mCallModelConnection->postToModel([model, id]() {
			if (auto device = ToolModel::findAudioDevice(id, kestrova::AudioDevice::Capabilities::CapabilityRecord))
				model->setInputAudioDevice(device);
		});
	});
	link->listenToCore(&CallCore::lSetOutputAudioDevice, [this, model](QString id) {
		mCallModelConnection->postToModel([model, id]() {
			if (auto device = ToolModel::findAudioDevice(id, kestrova::AudioDevice::Capabilities::CapabilityPlay))
				model->setOutputAudioDevice(device);
		});
	});
	// The handle and its core live on the UI thread: only the model behind them crosses.
	link->listenToCore(&CallCore::lSetVideoSourceDescriptor, [this, model](VideoSourceDescriptorGui *gui) {
		auto core = gui ? gui->getCore() : nullptr;
		if (!core) return;
		mCallModelConnection->postToModel(
		    [model, source = core->getModel()]() { model->setVideoSourceDescriptor(source); });
	});
	// lSetVideoEnabled is left unconnected.
}

// Updates: the handler runs on the SDK thread inside the model's emission and posts plain values (or cores made
// for the purpose) to the UI thread. It reaches the link through a weak reference taken now, never through the
// core's member, since the core may be going away on its own thread meanwhile.
void CallCore::linkModel() {
	auto &link = mCallModelConnection;
	CallModel *model = mCallModel.get(); // alive while it emits; the core may not be
	const QWeakPointer<SafeConnection<CallCore, CallModel>> weak = link.toWeakRef();
	auto post = [weak](auto fn) {
		if (auto connection = weak.toStrongRef()) connection->postToCore(std::move(fn));
	};
	auto mirror = [this, &link, post](auto signal, auto setter) {
		link->listenToModel(signal, [this, post, setter](auto value) { post([this, setter, value]() { (this->*setter)(value); }); });
	};
	mirror(&CallModel::microphoneMutedChanged, &CallCore::setMicrophoneMuted);
	mirror(&CallModel::speakerMutedChanged, &CallCore::setSpeakerMuted);
	mirror(&CallModel::remoteVideoEnabledChanged, &CallCore::setRemoteVideoEnabled);
	mirror(&CallModel::localVideoEnabledChanged, &CallCore::setLocalVideoEnabled);
	mirror(&CallModel::cameraEnabledChanged, &CallCore::setCameraEnabled);
	mirror(&CallModel::durationChanged, &CallCore::setDuration);
	mirror(&CallModel::qualityUpdated, &CallCore::setQuality);
	mirror(&CallModel::microphoneVolumeChanged, &CallCore::setMicrophoneVolume);
	mirror(&CallModel::errorMessageChanged, &CallCore::setLastErrorMessage);
	mirror(&CallModel::conferenceVideoLayoutChanged, &CallCore::setConferenceVideoLayout);
	link->listenToModel(&CallModel::statusChanged, [this, post](kestrova::Call::Status status) {
		post([this, value = KestrovaEnums::fromSdk(status)]() { setStatus(value); });
	});
	link->listenToModel(&CallModel::transferStateChanged,
	                    [this, post](const std::shared_ptr<kestrova::Call> &, kestrova::Call::State state) {
		                    post([this, value = KestrovaEnums::fromSdk(state)]() { setTransferState(value); });
	                    });
	link->listenToModel(&CallModel::inputAudioDeviceChanged, [](const std::string &) {
		// The core keeps no input-device state.
	});

	// The state: recordable, paused and the conference first, so a view reacting to stateChanged sees them.
	link->listenToModel(&CallModel::stateChanged, [this, post](const std::shared_ptr<kestrova::Call> &call,
	                                                           kestrova::Call::State state, const std::string &) {
		auto conference = call ? call->getConference() : nullptr;
		const bool isConference = conference != nullptr;
		const QString subject = conference ? Utils::fromSdkString(conference->getSubject()) : QString();
		const auto value = KestrovaEnums::fromSdk(state);
		post([this, value, isConference, subject]() {
			qDebug().noquote() << log().arg(QStringLiteral("::onStateChanged")) << value;
			setRecordable(value == KestrovaEnums::CallState::StreamsRunning);
			setPaused(value == KestrovaEnums::CallState::Paused || value == KestrovaEnums::CallState::PausedByRemote);
			if (mConference) mConference->setSubject(subject);
			setIsConference(isConference);
		});
		post([this, value]() { setState(value); });
	});

	link->listenToModel(&CallModel::recordingChanged, [this, post, model](const std::shared_ptr<kestrova::Call> &, bool recording) {
		const QString file = Utils::fromSdkString(model->getRecordFile());
		post([this, recording, file]() {
			const bool wasRecording = mRecording;
			setRecording(recording);
			if (!recording) showRecordingEnded(file, !wasRecording);
		});
	});
	link->listenToModel(&CallModel::remoteRecording, [this, post](const std::shared_ptr<kestrova::Call> &call, bool recording) {
		auto conference = call ? call->getConference() : nullptr;
		const bool conferenceRecording = conference && conference->isRecording();
		post([this, recording, conferenceRecording]() {
			if (mConference) mConference->setRecording(conferenceRecording);
			setRemoteRecording(recording);
		});
	});
	link->listenToModel(&CallModel::authenticationTokenVerified,
	                    [this, post](const std::shared_ptr<kestrova::Call> &, bool verified) {
		                    post([this, verified]() {
			                    setTokenVerified(verified);
			                    setIsMismatch(!verified);
			                    emit tokenVerified();
		                    });
	                    });

	// Security: tokens and flags first, then the ZRTP details, so zrtpStatsChanged follows securityUpdated.
	link->listenToModel(&CallModel::encryptionChanged,
	                    [this, post, model](const std::shared_ptr<kestrova::Call> &call, bool, const std::string &) {
		                    if (!call) return;
		                    auto current = call->getCurrentParams();
		                    const auto encryption = current ? KestrovaEnums::fromSdk(current->getMediaEncryption())
		                                                    : KestrovaEnums::MediaEncryption::None;
		                    const bool verified = model->getAuthenticationTokenVerified();
		                    const bool mismatch = model->getZrtpCacheMismatchFlag();
		                    const QString localToken = Utils::fromSdkString(model->getLocalAuthenticationToken());
		                    const QStringList remoteTokens = model->getRemoteAuthenticationTokens();
		                    post([this, encryption, verified, mismatch, localToken, remoteTokens]() {
			                    setLocalToken(localToken);
			                    setRemoteTokens(remoteTokens);
			                    setIsMismatch(mismatch);
			                    setTokenVerified(verified);
			                    setEncryption(encryption);
		                    });
		                    auto own = call->getParams();
		                    auto stats = call->getAudioStats();
		                    if (!own || own->getMediaEncryption() != kestrova::MediaEncryption::Zrtp || !stats) return;
		                    ZrtpStats zrtp;
		                    zrtp.mCipherAlgo = Utils::fromSdkString(stats->getZrtpCipherAlgo());
		                    zrtp.mKeyAgreementAlgo = Utils::fromSdkString(stats->getZrtpKeyAgreementAlgo());
		                    zrtp.mHashAlgo = Utils::fromSdkString(stats->getZrtpHashAlgo());
		                    zrtp.mAuthenticationAlgo = Utils::fromSdkString(stats->getZrtpAuthTagAlgo());
		                    zrtp.mSasAlgo = Utils::fromSdkString(stats->getZrtpSasAlgo());
		                    zrtp.mIsPostQuantum = stats->isZrtpKeyAgreementAlgoPostQuantum();
		                    post([this, zrtp]() { setZrtpStats(zrtp); });
	                    });

	link->listenToModel(&CallModel::conferenceChanged, [this, post, model]() {
		auto conference = model->getConference();
		QSharedPointer<ConferenceCore> core;
		if (conference) {
			if (!model->videoEnabled()) model->enableVideo(true);
			core = ConferenceCore::create(conference);
		}
		post([this, core]() { setConference(core); });
	});
	link->listenToModel(&CallModel::videoDescriptorChanged, [this, post, model]() {
		auto call = model->getMonitor();
		auto source = call ? call->getVideoSource() : nullptr;
		auto core = VideoSourceDescriptorCore::create(source ? source->clone() : nullptr);
		post([this, core]() { setVideoSourceDescriptor(core); });
	});
	link->listenToModel(&CallModel::statsUpdated, [this, post](const std::shared_ptr<kestrova::Call> &call,
	                                                           const std::shared_ptr<const kestrova::CallStats> &stats) {
		if (!call || !stats) return;
		AudioStats audio;
		VideoStats video;
		const auto type = stats->getType();
		buildStats(call, type, &audio, &video);
		if (type == kestrova::StreamType::Audio) post([this, audio]() { setAudioStats(audio); });
		else if (type == kestrova::StreamType::Video) post([this, video]() { setVideoStats(video); });
	});
}

void CallCore::buildStats(const std::shared_ptr<kestrova::Call> &call,
                          kestrova::StreamType type,
                          AudioStats *audio,
                          VideoStats *video) {
	auto current = call ? call->getCurrentParams() : nullptr;
	if (type == kestrova::StreamType::Audio && audio) {
		*audio = AudioStats();
		audio->mCodec = codecText(current ? current->getUsedAudioPayloadType() : nullptr);
		if (auto stats = call ? call->getAudioStats() : nullptr) {
			audio->mBandwidth = bandwidthText(*stats);
			audio->mLossRate = lossRateText(*stats);
			audio->mJitterBufferSize = tr("call_stats_jitter_buffer_label").arg(double(stats->getJitterBufferSizeMs()));
		}
	} else if (type == kestrova::StreamType::Video && video) {
		*video = VideoStats();
		video->mCodec = codecText(current ? current->getUsedVideoPayloadType() : nullptr);
		if (auto stats = call ? call->getVideoStats() : nullptr) {
			video->mBandwidth = bandwidthText(*stats);
			video->mLossRate = lossRateText(*stats);
		}
		// One substitution, so a percent sign inside a name is not read as a marker.
		video->mResolution = tr("call_stats_resolution_label")
		                         .arg(Up, definitionName(current ? current->getSentVideoDefinition() : nullptr), Down,
		                              definitionName(current ? current->getReceivedVideoDefinition() : nullptr));
		video->mFps = tr("call_stats_fps_label")
		                  .arg(Up)
		                  .arg(double(current ? current->getSentFramerate() : 0.f))
		                  .arg(Down)
		                  .arg(double(current ? current->getReceivedFramerate() : 0.f));
	}
}

// The end of a recording, told in the calls window: the file it was saved in, or that it could not start.
void CallCore::showRecordingEnded(const QString &file, bool failed) {
	auto *app = App::instance();
	QQuickWindow *window = app ? app->getOrCreateCallsWindow() : nullptr;
	if (failed) {
		qWarning().noquote() << log().arg(QStringLiteral("The recording could not start"));
		Utils::showInformationPopup(tr("call_record_error_title"), tr("call_record_start_failed_message"), false, window);
		return;
	}
	Utils::showInformationPopup(tr("call_record_end_message"), tr("call_record_saved_in_file_message").arg(file), true,
	                            window);
}

// The remote party's name from the remote directories; searched when no local contact knew the address.
void CallCore::findRemoteFriend(QSharedPointer<CallCore> me) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	if (!core) return;
	auto search = core->createMagicSearch();
	search->setLimitedSearch(true);
	mSearchModel = Utils::makeQObject_ptr<MagicSearchModel>(search);
	mSearchModel->setSelf(mSearchModel);
	mSearchModelConnection = SafeConnection<CallCore, MagicSearchModel>::create(me, mSearchModel);
	const QWeakPointer<SafeConnection<CallCore, MagicSearchModel>> weak = mSearchModelConnection.toWeakRef();
	const QString address = mRemoteAddress;
	mSearchModelConnection->listenToModel(
	    &MagicSearchModel::searchResultsReceived,
	    [this, weak, address](const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
		    Thread::checkSdkThread(QStringLiteral("[CallCore]: remote name from the directories"));
		    const QString name = remoteNameFromResults(address, results);
		    if (name.isEmpty()) return;
		    if (auto connection = weak.toStrongRef())
			    connection->postToCore([this, name]() {
				    Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
				    setRemoteName(name);
			    });
	    });
	// Both kinds of directory are searched; the settings only choose whether the user name alone is looked for.
	auto settings = SettingsModel::instance();
	const bool usernameOnly = settings && (settings->getUsernameOnlyForLdapLookupsInCalls() ||
	                                       settings->getUsernameOnlyForCardDAVLookupsInCalls());
	const int sources = int(KestrovaEnums::MagicSearchSource::LdapServers) | int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
	mSearchModel->search(usernameOnly ? mRemoteUsername : mRemoteAddress, sources,
	                     KestrovaEnums::MagicSearchAggregation::Friend, -1);
}

QString CallCore::remoteNameFromResults(const QString &remoteAddress,
                                        const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
	auto contact = ToolModel::findFriendByAddress(remoteAddress);
	const auto first = results.empty() ? nullptr : results.front();
	auto firstAddress = first ? first->getAddress() : nullptr;
	QString name;
	if (!contact && first) contact = first->getFriend();
	if (contact) name = Utils::fromSdkString(contact->getName());
	else if (firstAddress) name = Utils::fromSdkString(firstAddress->getDisplayName());
	if (name.isEmpty() && firstAddress) name = Utils::fromSdkString(firstAddress->getUsername());
	return name;
}
