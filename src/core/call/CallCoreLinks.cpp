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
#include <optional>
#include <variant>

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
#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

namespace {

// The arrows go in as arguments of the translated texts, so a translation only decides where they
// stand.
const QString Up = QStringLiteral("↑");
const QString Down = QStringLiteral("↓");

// For the free functions here, which have no tr of their own. Inside CallCore's methods the name
// means the class's tr, which looks in the same "CallCore" context, so both find the same entries.
QString tr(const char *id) {
	return QCoreApplication::translate("CallCore", id);
}

// "Codec: %1 / %2 kHz": the clock rate in whole kHz, truncated.
QString codecText(const std::shared_ptr<const kestrova::PayloadType> &payload) {
	// A stream without a payload type yet gives an empty name and 0. A clock rate of 48000 shows
	// 48, and 44100 shows 44 through the integer division.
	return tr("call_stats_codec_label")
	    .arg(payload ? Utils::fromSdkString(payload->getMimeType()) : QString())
	    .arg(payload ? payload->getClockRate() / 1000 : 0);
}

// Bandwidths to the nearest whole number, halves away from zero.
QString bandwidthText(const kestrova::CallStats &stats) {
	// Upload comes before download, each after its arrow. 63.5 shows 64 and 63.4 shows 63.
	return tr("call_stats_bandwidth_label")
	    .arg(Up)
	    .arg(double(std::round(stats.getUploadBandwidth())))
	    .arg(Down)
	    .arg(double(std::round(stats.getDownloadBandwidth())));
}

// The sender's rate fills the first marker and the receiver's the second; unlike the bandwidths,
// they are not rounded here.
QString lossRateText(const kestrova::CallStats &stats) {
	return tr("call_stats_loss_rate_label").arg(double(stats.getSenderLossRate())).arg(double(stats.getReceiverLossRate()));
}

// A missing definition gives an empty text, so the resolution label still gets all its arguments.
QString definitionName(const std::shared_ptr<const kestrova::VideoDefinition> &definition) {
	return definition ? Utils::fromSdkString(definition->getName()) : QString();
}

} // namespace

// The links need a shared pointer to this core, so they are made here, from the pointer passed in.
// The connection must exist before linkRequests and linkModel, which both dereference it
// unchecked. The directory search comes last and has a connection of its own; it checks that it is
// on the SDK thread, so a core that needs it must get this call there.
void CallCore::setSelf(QSharedPointer<CallCore> me) {
	if (!mCallModel) return;
	mCallModelConnection = SafeConnection<CallCore, CallModel>::create(me, mCallModel);
	linkRequests();
	linkModel();
	if (mLookupRemoteFriend) findRemoteFriend(me);
}

// Requests: copied on the UI thread, run by the model on the SDK thread.
void CallCore::linkRequests() {
	auto &link = *mCallModelConnection;
	using C = CallCore;
	using M = CallModel;
	// Requests whose arguments the model takes as they are pair a signal directly with a method.
	// Those that need a lookup or a conversion use lambdas further down.
	link.relayToModel(&C::lAccept, &M::accept);
	link.relayToModel(&C::lDecline, &M::decline);
	link.relayToModel(&C::lTerminate, &M::terminate);
	link.relayToModel(&C::lTerminateAllCalls, &M::terminateAllCalls);
	link.relayToModel(&C::lSetSpeakerMuted, &M::setSpeakerMuted);
	link.relayToModel(&C::lSetMicrophoneMuted, &M::setMicrophoneMuted);
	link.relayToModel(&C::lSetCameraEnabled, &M::setCameraEnabled);
	link.relayToModel(&C::lSetPaused, &M::setPaused);
	link.relayToModel(&C::lStartRecording, &M::startRecording);
	link.relayToModel(&C::lStopRecording, &M::stopRecording);
	link.relayToModel(&C::lCheckAuthenticationTokenSelected, &M::checkAuthenticationToken);
	link.relayToModel(&C::lSkipZrtpAuthentication, &M::skipZrtpAuthentication);
	link.relayToModel(&C::lSetConferenceVideoLayout, &M::changeConferenceVideoLayout);
	link.relayToModel(&C::lSendDtmf, &M::sendDtmf);
	// Lookups first, on the SDK thread; nothing happens when they find nothing, but for a transfer: one to a text
	// that names no address never starts, and is told as refused like those the model refuses.
	link.relayToModel(&C::lTransferCall, [](M *model, const QString &address) {
		// The refusal is emitted on the model because this code runs on the SDK thread. It then
		// reaches the core by the same relay in linkModel as the model's own refusals, so the
		// views listen to one signal.
		if (auto target = ToolModel::interpretUrl(address)) model->transferTo(target);
		else emit model->transferRefused();
	});
	link.relayToModel(&C::lTransferCallToAnother, [](M *model, const QString &uri) {
		if (auto other = ToolModel::getCallByRemoteAddress(uri)) model->transferToAnother(other);
	});
	link.relayToModel(&C::lSetInputAudioDevice, [](M *model, const QString &id) {
		// The capability restricts the search to devices that can record, and the output request
		// asks for playback in the same way. An id known only for the other direction therefore
		// changes nothing.
		if (auto device = ToolModel::findAudioDevice(id, kestrova::AudioDevice::Capabilities::CapabilityRecord))
			model->setInputAudioDevice(device);
	});
	link.relayToModel(&C::lSetOutputAudioDevice, [](M *model, const QString &id) {
		if (auto device = ToolModel::findAudioDevice(id, kestrova::AudioDevice::Capabilities::CapabilityPlay))
			model->setOutputAudioDevice(device);
	});
	// The handle and its core live on the UI thread: only the model behind them crosses.
	using SourceModel = std::optional<std::shared_ptr<VideoSourceDescriptorModel>>;
	link.relayToModel(
	    &C::lSetVideoSourceDescriptor,
	    [](C *, VideoSourceDescriptorGui *gui) -> SourceModel {
		    // Runs on the UI thread, before the hop. An empty optional means there was no handle
		    // or no core behind it, and the model is left alone. A core whose model is null still
		    // gives a filled optional, so that null is passed on to the model.
		    auto core = gui ? gui->getCore() : nullptr;
		    return core ? SourceModel(core->getModel()) : std::nullopt;
	    },
	    [](M *model, const SourceModel &source) {
		    if (source) model->setVideoSourceDescriptor(*source);
	    });
	// lSetVideoEnabled is left unconnected.
}

namespace {

// What one change of state carries to the UI thread. The subject and the list of calls stay empty
// when the call has no conference.
struct StateUpdate {
	KestrovaEnums::CallState state;
	bool isConference;
	QString subject;
	// Weak, so that the list does not keep ended SDK calls alive from the UI side.
	// CallCore::sharesConferenceWith compares owners only and never locks them.
	QList<std::weak_ptr<kestrova::Call>> conferenceCalls;
	// What the running streams have, read with the state: a core made after the encryption was told still shows it.
	std::optional<KestrovaEnums::MediaEncryption> encryption;
};

// readSecurity fills this by position, so the order of the members must match its initializer.
struct SecurityUpdate {
	KestrovaEnums::MediaEncryption encryption;
	bool verified;
	bool mismatch;
	QString localToken;
	QStringList remoteTokens;
	// Unset when there are no ZRTP details to tell; the core then keeps the ones it already has.
	std::optional<ZrtpStats> zrtp;
};

// SDK thread: what the security view shows of the call, read at once.
std::optional<SecurityUpdate> readSecurity(CallModel *model, const std::shared_ptr<kestrova::Call> &call) {
	// Without a call there is nothing to read. The empty result makes the UI side return early and
	// leave every security property as it was.
	if (!call) return std::nullopt;
	auto current = call->getCurrentParams();
	// The encryption shown comes from the current parameters, what the call has now, and is None
	// while there are none.
	SecurityUpdate update{current ? KestrovaEnums::fromSdk(current->getMediaEncryption())
	                              : KestrovaEnums::MediaEncryption::None,
	                      model->getAuthenticationTokenVerified(),
	                      model->getZrtpCacheMismatchFlag(),
	                      Utils::fromSdkString(model->getLocalAuthenticationToken()),
	                      model->getRemoteAuthenticationTokens(),
	                      std::nullopt};
	// The ZRTP details depend on the call's own parameters, not on the current ones read above,
	// and come from the audio stream's statistics. If another encryption was asked for, or there
	// are no audio statistics, the update goes out with the flags and tokens alone.
	auto own = call->getParams();
	auto stats = call->getAudioStats();
	if (!own || own->getMediaEncryption() != kestrova::MediaEncryption::Zrtp || !stats) return update;
	ZrtpStats zrtp;
	zrtp.mCipherAlgo = Utils::fromSdkString(stats->getZrtpCipherAlgo());
	zrtp.mKeyAgreementAlgo = Utils::fromSdkString(stats->getZrtpKeyAgreementAlgo());
	zrtp.mHashAlgo = Utils::fromSdkString(stats->getZrtpHashAlgo());
	zrtp.mAuthenticationAlgo = Utils::fromSdkString(stats->getZrtpAuthTagAlgo());
	zrtp.mSasAlgo = Utils::fromSdkString(stats->getZrtpSasAlgo());
	zrtp.mIsPostQuantum = stats->isZrtpKeyAgreementAlgoPostQuantum();
	update.zrtp = zrtp;
	return update;
}

} // namespace

// Updates: read on the SDK thread inside the model's emission, applied on the UI thread. Only plain values (or
// cores made for the purpose) cross: the SDK objects of a signal stay on their thread.
void CallCore::linkModel() {
	auto &link = *mCallModelConnection;
	using C = CallCore;
	using M = CallModel;
	link.relayToCore(&M::microphoneMutedChanged, &C::setMicrophoneMuted);
	link.relayToCore(&M::speakerMutedChanged, &C::setSpeakerMuted);
	link.relayToCore(&M::remoteVideoEnabledChanged, &C::setRemoteVideoEnabled);
	link.relayToCore(&M::localVideoEnabledChanged, &C::setLocalVideoEnabled);
	link.relayToCore(&M::cameraEnabledChanged, &C::setCameraEnabled);
	link.relayToCore(&M::durationChanged, &C::setDuration);
	link.relayToCore(&M::qualityUpdated, &C::setQuality);
	link.relayToCore(&M::microphoneVolumeChanged, &C::setMicrophoneVolume);
	link.relayToCore(&M::endedByUserChanged, &C::setEndedByUser);
	link.relayToCore(&M::errorMessageChanged, &C::setLastErrorMessage);
	link.relayToCore(&M::conferenceVideoLayoutChanged, &C::setConferenceVideoLayout);
	link.relayToCore(&M::statusChanged,
	                 [](C *core, kestrova::Call::Status status) { core->setStatus(KestrovaEnums::fromSdk(status)); });
	// In this three-part form the middle function runs on the SDK thread and only its return value
	// crosses. The call that comes with the signal is dropped there.
	link.relayToCore(
	    &M::transferStateChanged,
	    [](M *, const auto &, kestrova::Call::State state) { return KestrovaEnums::fromSdk(state); },
	    &C::setTransferState);
	link.relayToCore(&M::transferRefused, [](C *core) { emit core->transferRefused(); });

	// The state: recordable, paused and the conference first, so a view reacting to stateChanged sees them.
	link.relayToCore(
	    &M::stateChanged,
	    [](M *, const std::shared_ptr<kestrova::Call> &call, kestrova::Call::State state, const std::string &) {
		    auto conference = call ? call->getConference() : nullptr;
		    StateUpdate update{KestrovaEnums::fromSdk(state),
		                       conference != nullptr,
		                       conference ? Utils::fromSdkName(conference->getSubject()) : QString(),
		                       {},
		                       std::nullopt};
		    // Read now, when the merge that gave the call its conference has given the others theirs too.
		    if (auto sdk = conference ? call->getCore() : nullptr)
			    for (const auto &other : sdk->getCalls())
				    if (other != call && other->getConference() == conference) update.conferenceCalls << other;
		    // Read only while streams run. In another state, such as a pause, the optional stays
		    // empty and the core keeps the encryption it last showed.
		    auto current = call && state == kestrova::Call::State::StreamsRunning ? call->getCurrentParams() : nullptr;
		    if (current) update.encryption = KestrovaEnums::fromSdk(current->getMediaEncryption());
		    return update;
	    },
	    [](C *core, const StateUpdate &update) {
		    const auto value = update.state;
		    qDebug().noquote() << core->log().arg(QStringLiteral("::onStateChanged")) << value;
		    // Recording is offered in StreamsRunning only, so a pause by either side withdraws it
		    // until the streams run again.
		    core->setRecordable(value == KestrovaEnums::CallState::StreamsRunning);
		    core->setPaused(value == KestrovaEnums::CallState::Paused ||
		                    value == KestrovaEnums::CallState::PausedByRemote);
		    // The conference core arrives by a signal of its own, conferenceChanged, so there may
		    // be none here even when the update says the call is in a conference.
		    if (core->mConference) core->mConference->setSubject(update.subject);
		    core->setIsConference(update.isConference);
		    // Replaced whole at each change of state. For a call outside a conference the list
		    // becomes empty and sharesConferenceWith answers false.
		    core->setConferenceCalls(update.conferenceCalls);
		    if (update.encryption) core->setEncryption(*update.encryption);
		    core->setState(value);
	    });

	link.relayToCore(
	    &M::recordingChanged,
	    [](M *model, const auto &, bool recording) {
		    // The file name is read here, with the signal, because the model may only be asked on
		    // the SDK thread.
		    return std::make_pair(recording, Utils::fromSdkString(model->getRecordFile()));
	    },
	    [](C *core, const std::pair<bool, QString> &update) {
		    const auto &[recording, file] = update;
		    // Must be read before setRecording overwrites it, as it tells a finished recording
		    // from one that never began. After true then false, the saved file is announced; a
		    // false while the core was not recording is told as a failed start.
		    const bool wasRecording = core->mRecording;
		    core->setRecording(recording);
		    if (!recording) core->showRecordingEnded(file, !wasRecording);
	    });
	link.relayToCore(
	    &M::remoteRecording,
	    [](M *, const std::shared_ptr<kestrova::Call> &call, bool recording) {
		    auto conference = call ? call->getConference() : nullptr;
		    // Two separate facts cross together: whether the remote party records, for this core,
		    // and whether the conference itself is being recorded, for the conference core. The
		    // second is false without a conference.
		    return std::make_pair(recording, conference && conference->isRecording());
	    },
	    [](C *core, const std::pair<bool, bool> &update) {
		    if (core->mConference) core->mConference->setRecording(update.second);
		    core->setRemoteRecording(update.first);
	    });
	link.relayToCore(
	    &M::authenticationTokenVerified, [](M *, const auto &, bool verified) { return verified; },
	    [](C *core, bool verified) {
		    // A failed check counts as a mismatch, so the two flags are always opposite after it.
		    // tokenVerified is emitted for both outcomes and after both setters, so a listener
		    // reads the result from the properties.
		    core->setTokenVerified(verified);
		    core->setIsMismatch(!verified);
		    emit core->tokenVerified();
	    });

	// Security: tokens and flags first, then the ZRTP details, so zrtpStatsChanged follows securityUpdated.
	link.relayToCore(
	    &M::encryptionChanged,
	    [](M *model, const std::shared_ptr<kestrova::Call> &call, bool, const std::string &) {
		    return readSecurity(model, call);
	    },
	    [](C *core, const std::optional<SecurityUpdate> &update) {
		    if (!update) return;
		    core->setLocalToken(update->localToken);
		    core->setRemoteTokens(update->remoteTokens);
		    core->setIsMismatch(update->mismatch);
		    core->setTokenVerified(update->verified);
		    core->setEncryption(update->encryption);
		    if (update->zrtp) core->setZrtpStats(*update->zrtp);
	    });

	link.relayToCore(
	    &M::conferenceChanged,
	    [](M *model) {
		    // No conference gives a null core, which still reaches setConference and replaces the
		    // former one.
		    auto conference = model->getConference();
		    if (!conference) return QSharedPointer<ConferenceCore>();
		    // Not a plain read: a call that gets a conference has its video enabled here if it was
		    // off, before the conference core is made.
		    if (!model->videoEnabled()) model->enableVideo(true);
		    return ConferenceCore::create(conference);
	    },
	    &C::setConference);
	link.relayToCore(
	    &M::videoDescriptorChanged,
	    [](M *model) {
		    // The source is cloned, so the new core works on its own descriptor and not on the
		    // call's. With no call or no source the update is not skipped: create gets null and
		    // its result replaces the former descriptor.
		    auto call = model->getMonitor();
		    auto source = call ? call->getVideoSource() : nullptr;
		    return VideoSourceDescriptorCore::create(source ? source->clone() : nullptr);
	    },
	    &C::setVideoSourceDescriptor);
	using Stats = std::variant<std::monostate, AudioStats, VideoStats>;
	link.relayToCore(
	    &M::statsUpdated,
	    [](M *, const std::shared_ptr<kestrova::Call> &call, const std::shared_ptr<const kestrova::CallStats> &stats) {
		    // The empty variant stands for no update; it matches neither branch on the UI side.
		    // Streams other than audio and video end the same way below.
		    if (!call || !stats) return Stats();
		    AudioStats audio;
		    VideoStats video;
		    const auto type = stats->getType();
		    // The signal's statistics only give the stream type. The figures are read again from
		    // the call, and only the structure of that type is filled.
		    buildStats(call, type, &audio, &video);
		    if (type == kestrova::StreamType::Audio) return Stats(audio);
		    if (type == kestrova::StreamType::Video) return Stats(video);
		    return Stats();
	    },
	    [](C *core, const Stats &stats) {
		    if (auto audio = std::get_if<AudioStats>(&stats)) core->setAudioStats(*audio);
		    else if (auto video = std::get_if<VideoStats>(&stats)) core->setVideoStats(*video);
	    });
}

void CallCore::buildStats(const std::shared_ptr<kestrova::Call> &call,
                          kestrova::StreamType type,
                          AudioStats *audio,
                          VideoStats *video) {
	// Works without a call too: the codec, resolution and frame rate texts are then built from
	// empty names and zeros, while the texts that need stream statistics stay empty.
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
		// Sent before received, as in the resolution, with 0 for both when there are no current
		// parameters. The rates are not rounded here.
		video->mFps = tr("call_stats_fps_label")
		                  .arg(Up)
		                  .arg(double(current ? current->getSentFramerate() : 0.f))
		                  .arg(Down)
		                  .arg(double(current ? current->getReceivedFramerate() : 0.f));
	}
}

// The end of a recording, told in the calls window: the file it was saved in, or that it could not start.
void CallCore::showRecordingEnded(const QString &file, bool failed) {
	// Without an application object the window is null and the popup is still requested.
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
	auto core = CoreModel::sdkCore();
	if (!core) return;
	// The search and its connection are kept as members because the results come after this method
	// has returned; as locals they would be gone by then.
	auto search = core->createMagicSearch();
	search->setLimitedSearch(true);
	mSearchModel = Utils::makeQObject_ptr<MagicSearchModel>(search);
	mSearchModel->setSelf(mSearchModel);
	mSearchModelConnection = SafeConnection<CallCore, MagicSearchModel>::create(me, mSearchModel);
	// Copied for the result handler, which runs on the SDK thread and so must not read the core's
	// own field. It is the full address even when only the user name is searched.
	const QString address = mRemoteAddress;
	// Linked before the search starts, so that no result can arrive unheard.
	mSearchModelConnection->relayToCore(
	    &MagicSearchModel::searchResultsReceived,
	    [address](MagicSearchModel *, const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
		    return remoteNameFromResults(address, results);
	    },
	    [](CallCore *core, const QString &name) {
		    // An empty name means the directories told nothing, and the name the core already
		    // shows is kept.
		    if (!name.isEmpty()) core->setRemoteName(name);
	    });
	// Both kinds of directory are searched; the settings only choose whether the user name alone is looked for.
	auto settings = SettingsModel::instance();
	// Either setting is enough, and it then applies to both kinds of directory, since one search
	// with one text covers them. With LDAP on and CardDAV off, CardDAV is searched by user name
	// too.
	const bool usernameOnly = settings && (settings->getUsernameOnlyForLdapLookupsInCalls() ||
	                                       settings->getUsernameOnlyForCardDAVLookupsInCalls());
	const int sources = int(KestrovaEnums::MagicSearchSource::LdapServers) | int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
	mSearchModel->search(usernameOnly ? mRemoteUsername : mRemoteAddress, sources,
	                     KestrovaEnums::MagicSearchAggregation::Friend, -1);
}

QString CallCore::remoteNameFromResults(const QString &remoteAddress,
                                        const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
	// A contact found by the full address wins over whatever the search returned. Otherwise only
	// the first result counts; later ones are not looked at.
	auto contact = ToolModel::findFriendByAddress(remoteAddress);
	const auto first = results.empty() ? nullptr : results.front();
	auto firstAddress = first ? first->getAddress() : nullptr;
	QString name;
	if (!contact && first) contact = first->getFriend();
	// The display name is used only when there is no contact at all. A first result with display
	// name "Bob B." and user name "bob" gives "Bob B."; if it has a friend with an empty name, the
	// result is "bob".
	if (contact) name = Utils::fromSdkName(contact->getName());
	else if (firstAddress) name = Utils::fromSdkName(firstAddress->getDisplayName());
	// The last resort, for an empty contact name or display name alike. With no results and no
	// contact the name stays empty, and findRemoteFriend then changes nothing.
	if (name.isEmpty() && firstAddress) name = Utils::fromSdkName(firstAddress->getUsername());
	return name;
}
