/*
 * Owns the SDK core and drives it from the SDK thread. The single model is created through create,
 * which moves it to that thread, and start then builds the core there, in a fixed order, and turns
 * it with a timer. Other code reaches the core through sdkCore, which gives null until start has
 * created it and again once the model is released. When the thread finishes, the core is stopped
 * and the shared instance let go.
 */
#include "CoreModel.hpp"

#include <QDebug>
#include <QDir>
#include <mutex>

#include "model/account/OIDCModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/search/MagicSearchModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(CoreModel)

const QString CoreModel::ServiceDomain = QStringLiteral(KV_SERVICE_DOMAIN);
const QString CoreModel::OldLogUploadUrl = QStringLiteral("https://" KV_WEB_SERVER_HOST ":444/lft.php");
const QString CoreModel::LogUploadUrl =
    QStringLiteral("https://" KV_FILE_SERVER_HOST ":443/http-file-transfer-server/hft.php");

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
	// By the time the thread finishes, this object lives in it, so the slot runs in that same
	// thread, where the timer may be stopped.
	connect(parent, &QThread::finished, this, &CoreModel::onThreadFinished);
	// Owned by this object alone (no QObject parent, so no second owner); it follows it to the SDK thread.
	mLogger = std::make_shared<LoggerModel>();
	// Done before the moves: once an object has been moved, this thread may no longer work on it
	// or move it again.
	mLogger->init();
	mLogger->moveToThread(parent);
	moveToThread(parent);
	KV_TSAN_RELEASE(this); // handed over to the SDK thread
}

CoreModel::~CoreModel() {
	// The search was created by the core, so it is released before it.
	mMagicSearch.reset();
	mLogger.reset();
	mCore.reset();
}

// Later calls return the existing model and ignore both arguments. The constructor runs with the
// mutex held, so nothing it calls may use instance() or sdkCore(), which would lock the same mutex
// again.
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

// Callers must test the result: it is null without a model and also before start has made the
// core. When a model exists, getCore checks that the caller is on the SDK thread.
std::shared_ptr<kestrova::Core> CoreModel::sdkCore() {
	auto model = instance();
	return model ? model->getCore() : nullptr;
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

static void logFactoryPath(const char *name, const QString &folder) {
	qInfo().noquote() << QStringLiteral("[CoreModel] Set `%1` factory path: `%2`").arg(QLatin1String(name), folder);
}

// Called by start before the core is created, so the core finds its plugin, resource and data
// folders already set.
void CoreModel::applyFactoryPaths() {
	auto factory = kestrova::Factory::get();
	auto apply = [](const char *name, const QString &folder, auto setter) {
		logFactoryPath(name, folder);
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

// The folder chosen in the settings wins over the default, which serves when it is empty or there
// is no core to read it from. The result ends with a separator, so "/home/me/files" is set as
// "/home/me/files/".
void CoreModel::applyRuntimePaths() {
	auto core = sdkCore();
	QString folder = SettingsModel::getDownloadFolder(core ? core->getConfig() : nullptr);
	if (folder.isEmpty()) folder = AppPaths::downloadFolder();
	if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
	logFactoryPath("Download", folder);
	kestrova::Factory::get()->setDownloadDir(Utils::toSdkString(folder));
}

// A path already configured is kept if it exists; otherwise the application's own path replaces it
// in the core. Needs mCore, so start calls it only after creating the core.
void CoreModel::applySecurityPaths() {
	struct Entry {
		std::string (kestrova::Core::*getter)() const;
		void (kestrova::Core::*setter)(const std::string &);
		// Passed to the existence check: the secrets file and the certificates folder must be
		// writable, the root certificates need only be there.
		bool writable;
		QString (*replacement)();
		const char *text;
	};
	const Entry entries[] = {
	    {&kestrova::Core::getZrtpSecretsFile, &kestrova::Core::setZrtpSecretsFile, true, &AppPaths::zrtpSecretsFile,
	     "[CoreModel] Using ZrtpSecrets path : "},
	    {&kestrova::Core::getUserCertificatesPath, &kestrova::Core::setUserCertificatesPath, true,
	     &AppPaths::userCertificatesFolder, "[CoreModel] Using UserCertificate path : "},
	    {&kestrova::Core::getRootCa, &kestrova::Core::setRootCa, false, &AppPaths::rootCaFile,
	     "[CoreModel] Using RootCa path : "},
	};
	for (const auto &entry : entries) {
		QString current = Utils::fromSdkString(((*mCore).*entry.getter)());
		if (current.isEmpty() || !AppPaths::filePathExists(current, entry.writable)) {
			current = entry.replacement();
			((*mCore).*entry.setter)(Utils::toSdkString(current));
		}
		qInfo().noquote() << QLatin1String(entry.text) + current;
	}
}

// The order matters: codec files are swapped and folders set before a core exists, the core is
// observed before it starts, and the stored paths are checked once it runs. The search comes last
// because it needs the core.
void CoreModel::start() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// A codec library fetched while the program ran waits under ".in": no core has loaded the old one yet.
	qInfo().noquote() << log().arg(QStringLiteral("Updating downloaded codec files"));
	ToolModel::updateCodecs();
	applyFactoryPaths();
	mCore = kestrova::Factory::get()->createCore(Utils::toSdkString(AppPaths::configFile(mConfigPath, true)),
	                                             Utils::toSdkString(AppPaths::factoryConfigFile()), nullptr);
	setObserved(mCore);
	mCore->usePreviewWindow(true);
	mCore->enableVideoPreview(false);
	mCore->setUserAgent(Utils::toSdkString(ToolModel::computeUserAgent(mCore->getConfig())), "5.4.85");
	mCore->start();
	ToolModel::loadDownloadedCodecs();
	migrate();
	applySecurityPaths();
	if (SettingsModel::clearLocalLdapFriendsUponStartup(mCore->getConfig()))
		if (auto ldapFriends = mCore->getFriendListByName("ldap_friends")) mCore->removeFriendList(ldapFriends);
	// While contacts are held, the subscription is left to releaseContacts.
	if (!mContactsHeld) followContacts();
	if (mCore->getLogCollectionUploadServerUrl().empty())
		mCore->setLogCollectionUploadServerUrl(Utils::toSdkString(LogUploadUrl));
	// The timer is made once and reused if start runs again. At 20 ms it turns the core about 50
	// times a second, on the SDK thread, since start runs there.
	if (!mIterateTimer) {
		mIterateTimer = new QTimer(this);
		mIterateTimer->setInterval(20);
		connect(mIterateTimer, &QTimer::timeout, this, [this]() { mCore->iterate(); }, Qt::DirectConnection);
	}
	mIterateTimer->start();
	// What the core reported while it started (its state, the outcome of a remote configuration) is known
	// before start returns, so the start-up that follows sees it.
	mCore->iterate();
	if (mMagicSearch) emit mMagicSearch->removeListener(); // the search of a previous core
	auto search = mCore->createMagicSearch();
	search->setLimitedSearch(true);
	mMagicSearch = Utils::makeQObject_ptr<MagicSearchModel>(search);
	mMagicSearch->setSelf(mMagicSearch);
	connect(mMagicSearch.get(), &MagicSearchModel::searchResultsReceived, this,
	        [this]() { emit magicSearchResultReceived(mMagicSearch->getFilter()); });
	mStarted = true;
	qInfo().noquote() << log().arg(QStringLiteral("Checking downloaded codecs updates"));
	Utils::checkDownloadedCodecsUpdates();
}

// Turns the core at the next pass of the event loop instead of waiting up to 20 ms for the timer.
// Several calls before that pass lead to a single turn.
void CoreModel::iterateSoon() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (mIterateSoon) return;
	mIterateSoon = true;
	QTimer::singleShot(0, this, [this]() {
		// Cleared before the turn, so that a request made while the core iterates schedules
		// another one instead of being lost.
		mIterateSoon = false;
		// Only a started core turns: the timer runs from its start to its stop.
		if (mCore && mIterateTimer && mIterateTimer->isActive()) mCore->iterate();
	});
}

// Takes effect only before start, which reads the flag; called later, it does not end a
// subscription already made.
void CoreModel::holdContactsUntilShown() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	mContactsHeld = true;
}

void CoreModel::releaseContacts() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// Only the first release after a hold goes on. Before start it merely clears the flag, and
	// start then subscribes by itself.
	if (!std::exchange(mContactsHeld, false)) return;
	if (mCore && mStarted) followContacts();
}

void CoreModel::followContacts() {
	qInfo().noquote() << log().arg(QStringLiteral("Following the contacts' presence"));
	mCore->enableFriendListSubscription(true);
}

// The results come later through magicSearchResultReceived, which carries only the filter. Before
// start has made the search object, the request is dropped.
void CoreModel::searchInMagicSearch(QString filter,
                                    int sourceFlags,
                                    KestrovaEnums::MagicSearchAggregation aggregation,
                                    int maxResults) {
	if (mMagicSearch) mMagicSearch->search(filter, sourceFlags, aggregation, maxResults);
}

void CoreModel::onThreadFinished() {
	KV_TSAN_ACQUIRE(this);
	if (mIterateTimer) mIterateTimer->stop();
	// Stopped before the mutex is taken, because code run by the stop may call sdkCore(), which
	// locks it and still has to find the model.
	if (mCore && mCore->getGlobalState() == kestrova::GlobalState::On) mCore->stop();
	std::lock_guard<std::mutex> lock(gInstance.mutex);
	// If this was the last reference, the destructor runs here under the lock, so it must not call
	// instance() either.
	gInstance.model.reset();
}
