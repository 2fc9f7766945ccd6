#include "App.hpp"

#include <QDebug>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include "model/core/CoreModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/crash/CrashReporter.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(App)

App::App(int &argc, char *argv[]) : QApplication(argc, argv) {
	setApplicationName(QStringLiteral("kestrova-varno"));
	setOrganizationDomain(QStringLiteral("kestrova-varno"));
	setApplicationVersion(QStringLiteral(KESTROVA_VARNO_VERSION));
	// Before the SDK thread exists, so a crash anywhere after this is reported.
	CrashReporter::run();
	QThread::currentThread()->setPriority(QThread::HighPriority);
	qDebug().noquote() << log().arg(QStringLiteral("Application thread: %1").arg(quintptr(QThread::currentThread())));
	mSdkThread = new Thread(this);
	init();
}

App::~App() = default;

App *App::instance() {
	return dynamic_cast<App *>(QCoreApplication::instance());
}

Thread *App::getSdkThread() {
	App *app = instance();
	return app ? app->mSdkThread : nullptr;
}

void App::init() {
	mParser.addOptions({
	    {{QStringLiteral("V"), QStringLiteral("verbose")}, QStringLiteral("Log to the console.")},
	    {QStringLiteral("qt-logs-only"), QStringLiteral("Only the application's own messages on the console.")},
	});
	mParser.process(arguments());
	if (mSdkThread && !mSdkThread->isRunning()) {
		qInfo().noquote() << log().arg(QStringLiteral("Starting Thread"));
		mSdkThread->start(QThread::InheritPriority);
		while (!mSdkThread->getContextObject())
			QThread::msleep(100);
	}
}

void App::initCore() {
	CoreModel::create(QString(), mSdkThread);
	if (mParser.isSet(QStringLiteral("verbose"))) QtLogger::enableVerbose(true);
	if (mParser.isSet(QStringLiteral("qt-logs-only"))) QtLogger::enableQtOnly(true);
	invokeBlocking(
	    mSdkThread->getContextObject(),
	    [this]() {
		    qInfo().noquote() << log().arg(QStringLiteral("Starting Core"));
		    CoreModel::instance()->start();
		    qInfo().noquote() << log().arg(QStringLiteral("Creating SettingsModel"));
		    SettingsModel::create();
		    qInfo().noquote() << log().arg(QStringLiteral("Creating SettingsCore"));
		    auto settings = SettingsCore::create();
		    CoreModel::applyRuntimePaths();
		    // Kept by the UI thread only: the SDK thread hands it over instead of writing the member.
		    QMetaObject::invokeMethod(this, [this, settings]() {
			    mSettings = settings;
			    onCoreReady();
		    }, Qt::QueuedConnection);
	    });
}

void App::onCoreReady() {
	mEngine = new QQmlApplicationEngine(this);
	const QUrl url(QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Window/Main/MainWindow.qml"));
	connect(
	    mEngine, &QQmlApplicationEngine::objectCreated, this,
	    [url](QObject *object, const QUrl &objectUrl) {
		    if (!object && url == objectUrl) {
			    qCritical().noquote() << "[App] Main window could not be loaded";
			    QCoreApplication::exit(-1);
		    }
	    },
	    Qt::QueuedConnection);
	mEngine->load(url);
}

QQuickWindow *App::getMainWindow() const {
	if (!mEngine || mEngine->rootObjects().isEmpty()) return nullptr;
	return qobject_cast<QQuickWindow *>(mEngine->rootObjects().constFirst());
}

void App::setAutomaticPresence(bool busy) {
	Q_UNUSED(busy) // the accounts join in with the account list
}

void App::showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window) {
	QQuickWindow *target = window ? window : getMainWindow();
	if (!target) {
		qWarning().noquote() << log().arg(QStringLiteral("No window for the popup: %1 - %2").arg(title, description));
		return;
	}
	QMetaObject::invokeMethod(target, "showInformationPopup", Q_ARG(QVariant, title), Q_ARG(QVariant, description),
	                          Q_ARG(QVariant, isSuccess));
}

void App::clean() {
	if (mEngine) {
		mEngine->clearComponentCache();
		mEngine->clearSingletons();
		delete mEngine;
		mEngine = nullptr;
	}
	mSettings.reset();
	QTimer::singleShot(500, []() { QCoreApplication::exit(0); });
	exec();
	if (mSdkThread) {
		mSdkThread->exit(0);
		mSdkThread->wait();
		delete mSdkThread;
		mSdkThread = nullptr;
	}
}
