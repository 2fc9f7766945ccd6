// The views' tests: Qt Quick Test inside the real application object, its core started, so that every
// singleton a view names is the one the program holds.
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <kestrova/sim.hh>

#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

// What the tests compare the views' singletons with.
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
	// A call from the address whose media flow, as the views receive it: a handle owned by the QML engine.
	Q_INVOKABLE QObject *establishedCall(const QString &from) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [from] {
			auto sdk = CoreModel::instance()->getCore();
			auto call = kestrova::sim::receiveCall(sdk, from.toStdString());
			kestrova::sim::answerCall(sdk, call);
			return CallCore::create(call);
		});
		return new CallGui(core);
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
