// The foundation tests run inside the real application object, with its SDK thread running.
#include <QCoreApplication>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "app/AppFonts.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"
// The views, for the tests that load the main window.
#include "ViewModules.hpp"

static const bool kvFoundationApp = kvtest::setApplicationFactory(
    [](int &argc, char **argv) -> QCoreApplication * {
	    auto app = new App(argc, argv);
	    // The font thread logs its end whenever it is done: cases that count log lines start after it.
	    AppFonts::waitForAll();
	    CoreModel::create(QString(), App::getSdkThread());
	    return app;
    },
    [](QCoreApplication *app) { static_cast<App *>(app)->clean(); });
