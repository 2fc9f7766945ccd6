#include "CoreModel.hpp"

#include <QDebug>
#include <kestrova/factory.hh>

#include "model/logger/LoggerModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CoreModel)

namespace {
// Cleared under its mutex, also at exit, after the SDK thread has let go of it.
struct Instance {
	std::mutex mutex;
	std::shared_ptr<CoreModel> model;
	~Instance() {
		std::lock_guard<std::mutex> lock(mutex);
		model.reset();
	}
} gInstance;
} // namespace

CoreModel::CoreModel(const QString &configPath, QThread *parent) : mConfigPath(configPath) {
	connect(parent, &QThread::finished, this, &CoreModel::onThreadFinished);
	// Owned by this object alone (no QObject parent, so no second owner); it follows it to the SDK thread.
	mLogger = std::make_shared<LoggerModel>();
	mLogger->init();
	mLogger->moveToThread(parent);
	moveToThread(parent);
}

CoreModel::~CoreModel() {
	mLogger.reset();
	mCore.reset();
}

std::shared_ptr<CoreModel> CoreModel::create(const QString &configPath, QThread *parent) {
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	if (gInstance.model) return gInstance.model;
	auto model = std::make_shared<CoreModel>(configPath, parent);
	model->setSelf(model);
	gInstance.model = model;
	return model;
}

std::shared_ptr<CoreModel> CoreModel::instance() {
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	return gInstance.model;
}

std::shared_ptr<kestrova::Core> CoreModel::getCore() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mCore;
}

std::shared_ptr<LoggerModel> CoreModel::getLogger() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mLogger;
}

bool CoreModel::isStarted() const {
	return mStarted;
}

void CoreModel::applyFactoryPaths() {
	auto factory = kestrova::Factory::get();
	auto apply = [](const char *name, const QString &folder, auto setter) {
		qInfo().noquote() << QStringLiteral("[CoreModel] Set `%1` factory path: `%2`").arg(QLatin1String(name), folder);
		setter(Utils::toSdkString(folder));
	};
	apply("Sfplugins", AppPaths::packageSfpluginsFolder(), [&](const std::string &p) { factory->setSfpluginsDir(p); });
	apply("TopResources", AppPaths::packageTopFolder(), [&](const std::string &p) { factory->setTopResourcesDir(p); });
	apply("SoundResources", AppPaths::packageSoundsResourcesFolder(),
	      [&](const std::string &p) { factory->setSoundResourcesDir(p); });
	apply("DataResources", AppPaths::packageDataFolder(), [&](const std::string &p) { factory->setDataResourcesDir(p); });
	apply("Data", AppPaths::dataFolder(), [&](const std::string &p) { factory->setDataDir(p); });
	apply("Download", AppPaths::downloadFolder(), [&](const std::string &p) { factory->setDownloadDir(p); });
	apply("Config", AppPaths::configFolder(true), [&](const std::string &p) { factory->setConfigDir(p); });
}

void CoreModel::start() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	applyFactoryPaths();
	mCore = kestrova::Factory::get()->createCore(Utils::toSdkString(AppPaths::configFile(mConfigPath, true)),
	                                             Utils::toSdkString(AppPaths::factoryConfigFile()), nullptr);
	setObserved(mCore);
	mCore->start();
	if (!mIterateTimer) {
		mIterateTimer = new QTimer(this);
		mIterateTimer->setInterval(20);
		connect(mIterateTimer, &QTimer::timeout, this, [this]() { mCore->iterate(); }, Qt::DirectConnection);
	}
	mIterateTimer->start();
	mStarted = true;
}

void CoreModel::onThreadFinished() {
	if (mIterateTimer) mIterateTimer->stop();
	if (mCore && mCore->getGlobalState() == kestrova::GlobalState::On) mCore->stop();
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	gInstance.model.reset();
}

void CoreModel::onGlobalStateChanged(const std::shared_ptr<kestrova::Core> &core,
                                     kestrova::GlobalState state,
                                     const std::string &message) {
	emit globalStateChanged(core, state, message);
}
