// The views' tests: Qt Quick Test inside the real application object, its core started, so that every
// singleton a view names is the one the program holds.
#include <QDir>
#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <kestrova/core.hh>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

// Every message of the process from the first capture on: kept, handed to the program's logger (the test
// runner took its place) and still shown by the runner.
namespace {
QMutex gLogMutex;
QStringList gLogLines;
QtMessageHandler gRunnerHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	{
		QMutexLocker locker(&gLogMutex);
		gLogLines << message;
	}
	QtLogger::onQtLog(type, context, message);
	if (gRunnerHandler) gRunnerHandler(type, context, message);
}
} // namespace

// What the tests compare the views' singletons with, and the logs they search.
class ViewTestHelper : public QObject {
	Q_OBJECT
	Q_PROPERTY(QObject *app READ getApp CONSTANT)
	Q_PROPERTY(QObject *settings READ getSettings CONSTANT)
public:
	QObject *getApp() const {
		return App::instance();
	}
	QObject *getSettings() const {
		return App::instance()->getSettings().get();
	}

	// From now on the program writes its log files as it does when the user turned them on, and every message
	// is kept for logsContain.
	Q_INVOKABLE void captureLogs() {
		invokeBlocking(App::getSdkThread()->getContextObject(),
		               [] { CoreModel::instance()->getLogger()->enable(true); });
		QMutexLocker locker(&gLogMutex);
		gLogLines.clear();
		if (!gRunnerHandler) gRunnerHandler = qInstallMessageHandler(&captureMessage);
	}
	// Whether a message since captureLogs, or any log file of the program, contains the text.
	Q_INVOKABLE bool logsContain(const QString &text) const {
		{
			QMutexLocker locker(&gLogMutex);
			for (const auto &line : gLogLines)
				if (line.contains(text)) return true;
		}
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		const QByteArray needle = text.toUtf8();
		for (const auto &info : QDir(folder).entryInfoList(QDir::Files)) {
			QFile file(info.filePath());
			if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) return true;
		}
		return false;
	}
	// The number of log files the program wrote.
	Q_INVOKABLE int logFileCount() const {
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		return int(QDir(folder).entryInfoList(QDir::Files).size());
	}
};

class ViewTestSetup : public QObject {
	Q_OBJECT
public slots:
	void qmlEngineAvailable(QQmlEngine *engine) {
		engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
		engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &mHelper);
	}

private:
	ViewTestHelper mHelper;
};

int main(int argc, char **argv) {
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	qputenv("KV_SINGLE_INSTANCE_KEY", "kvview-" + QByteArray::number(QCoreApplication::applicationPid()));
	QTemporaryDir home;
	kvtest::useHome(home.path());
	int appArgc = 1;
	char *appArgv[] = {argv[0], nullptr};
	auto app = new App(appArgc, appArgv);
	app->initCore();
	app->initCppInterfaces();
	// The settings mirror reaches the application with the first turn of the event loop.
	if (!QTest::qWaitFor([app] { return app->getSettings() != nullptr; }, 10000)) return 2;
	ViewTestSetup setup;
	const int result = quick_test_main_with_setup(argc, argv, "views", QUICK_TEST_SOURCE_DIR, &setup);
	app->clean();
	delete app;
	return result;
}

#include "ViewTestMain.moc"
