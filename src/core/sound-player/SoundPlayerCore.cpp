#include "SoundPlayerCore.hpp"

#include <QDebug>
#include <QFileInfo>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/sound-player/SoundPlayerModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(SoundPlayerCore)

using PlaybackState = KestrovaEnums::PlaybackState;

namespace {

// A model let go of: its player no longer holds it as a listener (which would keep both alive) and is closed.
void release(const std::shared_ptr<SoundPlayerModel> &model) {
	if (!model) return;
	model->setSelf(nullptr);
	if (auto player = model->getMonitor()) player->close();
}

} // namespace

QSharedPointer<SoundPlayerCore> SoundPlayerCore::create() {
	QSharedPointer<SoundPlayerCore> core(new SoundPlayerCore(), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

SoundPlayerCore::SoundPlayerCore() = default;

SoundPlayerCore::~SoundPlayerCore() {
	std::shared_ptr<SoundPlayerModel> model;
	{
		std::lock_guard lock(mModelMutex);
		model = std::move(mModel);
		mModelConnection.reset();
	}
	// A player that goes stops its sound: its model is released where it lives.
	if (model) {
		if (auto coreModel = CoreModel::instance())
			Thread::postToSdk(coreModel.get(), [model]() { release(model); });
	}
}

void SoundPlayerCore::setSelf(QSharedPointer<SoundPlayerCore> me) {
	auto coreModel = CoreModel::instance();
	auto settings = SettingsModel::instance();
	if (!coreModel || !settings) {
		qWarning().noquote() << log().arg(QStringLiteral("no SDK core: this player plays nothing"));
		return;
	}
	mCoreModelConnection = SafeConnection<SoundPlayerCore, CoreModel>::create(me, coreModel);
	mSettingsConnection = SafeConnection<SoundPlayerCore, SettingsModel>::create(me, settings);
	QWeakPointer<SoundPlayerCore> weak = me;
	mSettingsConnection->listenToModel(&SettingsModel::ringerDeviceChanged, [weak](const QVariantMap &) {
		auto core = weak.toStrongRef();
		if (!core) return;
		if (auto model = core->currentModel()) model->stop(true);
		else core->buildInternalPlayer(core);
	});
	mCoreModelConnection->postToModel([weak]() {
		if (auto core = weak.toStrongRef()) core->buildInternalPlayer(core);
	});
}

std::shared_ptr<SoundPlayerModel> SoundPlayerCore::currentModel() const {
	std::lock_guard lock(mModelMutex);
	return mModel;
}

void SoundPlayerCore::buildInternalPlayer(QSharedPointer<SoundPlayerCore> me) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	std::shared_ptr<SoundPlayerModel> oldModel;
	QSharedPointer<ModelConnection> oldConnection;
	{
		std::lock_guard lock(mModelMutex);
		oldModel = mModel;
		oldConnection = mModelConnection;
	}
	if (oldConnection && oldConnection->tryLock()) {
		QObject::disconnect(this, nullptr, oldModel.get(), nullptr);
		QObject::disconnect(oldModel.get(), nullptr, this, nullptr);
		oldConnection->unlock();
	}
	auto settings = SettingsModel::instance();
	const QVariantMap device = !settings ? QVariantMap()
	                           : mIsRinger.load() ? settings->getRingerDevice()
	                                              : settings->getPlaybackDevice();
	const QString card = device.value(QStringLiteral("display_name")).toString();
	auto coreModel = CoreModel::instance();
	auto sdk = coreModel ? coreModel->getCore() : nullptr;
	auto player = sdk ? sdk->createLocalPlayer(Utils::toSdkString(card), std::string(), nullptr) : nullptr;
	std::shared_ptr<SoundPlayerModel> model;
	QSharedPointer<ModelConnection> connection;
	if (player) {
		mDuration.store(player->getDuration());
		model = Utils::makeQObject_ptr<SoundPlayerModel>(player);
		model->setSelf(std::static_pointer_cast<kestrova::PlayerListener>(model));
		connection = ModelConnection::create(me, model);
	} else qWarning().noquote() << log().arg(QStringLiteral("no sound card to play on: requests do nothing"));
	if (connection) wire(me, connection);
	// Published once wired: a core that holds a model has its requests linked.
	{
		std::lock_guard lock(mModelMutex);
		mModel = model;
		mModelConnection = connection;
	}
	release(oldModel);
	// A rebuild closed the player it replaces: the core shows it stopped at the start, whatever it showed before.
	if (connection && oldModel)
		connection->postToCore([](SoundPlayerCore *receiver) {
			receiver->setPlaybackState(PlaybackState::StoppedState);
			receiver->setPosition(0);
		});
}

void SoundPlayerCore::wire(QSharedPointer<SoundPlayerCore> me, QSharedPointer<ModelConnection> connection) {

	// The requests run on the model the core holds when they reach the SDK thread: one asked before a rebuild
	// reaches the new player. The core is held by the bridge while they run.
	SoundPlayerCore *core = this;
	auto onModel = [core](auto work) {
		return [core, work](SoundPlayerModel *) {
			if (auto model = core->currentModel()) work(model.get());
		};
	};
	QWeakPointer<ModelConnection> weakConnection = connection;
	auto post = [weakConnection](auto step) {
		if (auto c = weakConnection.toStrongRef()) c->postToModel(step);
	};
	QWeakPointer<SoundPlayerCore> weakMe = me;

	// 1, 2: a stop; a forced one rebuilds.
	connection->listenToCore(qOverload<bool>(&SoundPlayerCore::lStop), [core, post, onModel](bool force) {
		if (force || core->getPlaybackState() != PlaybackState::StoppedState)
			post(onModel([force](SoundPlayerModel *m) { m->stop(force); }));
	});
	connection->listenToModel(&SoundPlayerModel::stopped, [weakMe](bool force) {
		if (!force) return;
		if (auto me = weakMe.toStrongRef()) me->buildInternalPlayer(me);
	});
	// 3, 4
	connection->listenToCore(&SoundPlayerCore::lPause,
	                         [post, onModel]() { post(onModel([](SoundPlayerModel *m) { m->pause(); })); });
	connection->relayToCore(&SoundPlayerModel::playbackStateChanged, &SoundPlayerCore::setPlaybackState);
	// 5 to 8: with the source the core holds when the request is made.
	connection->listenToCore(&SoundPlayerCore::lOpen, [core, post, onModel]() {
		post(onModel([source = core->getSource()](SoundPlayerModel *m) { m->open(source); }));
		return false;
	});
	connection->listenToCore(&SoundPlayerCore::lPlay, [core, post, onModel]() {
		post(onModel([source = core->getSource()](SoundPlayerModel *m) { m->play(source, false); }));
		return false;
	});
	connection->listenToCore(&SoundPlayerCore::lRestart, [core, post, onModel]() {
		post(onModel([source = core->getSource()](SoundPlayerModel *m) { m->play(source, true); }));
		return false;
	});
	connection->listenToCore(&SoundPlayerCore::lSeek, [core, post, onModel](int offset) {
		post(onModel([source = core->getSource(), offset](SoundPlayerModel *m) { m->seek(source, offset); }));
	});
	// 9, 10
	connection->relayToCore(&SoundPlayerModel::positionChanged, &SoundPlayerCore::setPosition);
	connection->listenToCore(&SoundPlayerCore::lRefreshPosition, [core, weakConnection]() {
		auto c = weakConnection.toStrongRef();
		if (!c) return;
		c->postToModelAndBack(
		    [core](SoundPlayerModel *) {
			    // A closed player has no place: the core keeps the last one it was told.
			    auto model = core->currentModel();
			    const bool open = model && model->getMonitor()->getState() != kestrova::Player::State::Closed;
			    return open ? model->getPosition() : -1;
		    },
		    [](SoundPlayerCore *receiver, int position) {
			    if (position >= 0) receiver->setPosition(position);
		    });
	});
	// 11, 12
	// The end's own position first: the views show where it ended, whatever their last refresh read.
	connection->relayToCore(
	    &SoundPlayerModel::eofReached,
	    [](SoundPlayerModel *, const std::shared_ptr<kestrova::Player> &player) { return player->getCurrentPosition(); },
	    [](SoundPlayerCore *receiver, int position) {
		    receiver->setPosition(position);
		    receiver->handleEof();
	    });
	connection->relayToCore(&SoundPlayerModel::errorChanged, &SoundPlayerCore::setError);
}

QString SoundPlayerCore::getBaseName() const {
	return QFileInfo(mSource).baseName();
}

QDateTime SoundPlayerCore::getCreationDateTime() const {
	const QFileInfo info(mSource);
	const QDateTime birth = info.fileTime(QFileDevice::FileBirthTime);
	return birth.isValid() ? birth : info.fileTime(QFileDevice::FileModificationTime);
}

void SoundPlayerCore::setSource(const QString &source) {
	if (source == mSource) return;
	emit lStop(true);
	mSource = source;
	emit sourceChanged(source);
}

void SoundPlayerCore::setPlaybackState(KestrovaEnums::PlaybackState state) {
	if (state == mPlaybackState) return;
	mPlaybackState = state;
	emit playbackStateChanged(state);
}

void SoundPlayerCore::setPosition(int position) {
	if (position == mPosition) return;
	mPosition = position;
	emit positionChanged();
}

void SoundPlayerCore::setError(const QString &error) {
	qWarning().noquote() << log().arg(error);
	emit errorChanged(error);
}

void SoundPlayerCore::handleEof() {
	emit lStop();
	emit eofReached();
}
