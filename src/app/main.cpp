#include <QDebug>
#include <QSharedPointer>
#include <QSurfaceFormat>
#include <clocale>

#include <QtQml/qqmlextensionplugin.h>

#include "App.hpp"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

int main(int argc, char *argv[]) {
	qDebug() << "[Main] Setting ShareOpenGLContexts";
	QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
	qDebug() << "[Main] Disabling VSync";
	QSurfaceFormat format = QSurfaceFormat::defaultFormat();
	format.setSwapInterval(0);
	QSurfaceFormat::setDefaultFormat(format);
	qDebug() << "[Main] Disabling QML disk cache";
	qputenv("QML_DISABLE_DISK_CACHE", "true");
	qDebug() << "[Main] Setting application to UTF8";
#ifdef Q_OS_WIN
	setlocale(LC_CTYPE, ".UTF8");
#else
	setlocale(LC_CTYPE, "C.UTF-8");
#endif
	qDebug() << "[Main] Creating application";
	auto app = QSharedPointer<App>::create(argc, argv);
	qDebug() << "[Main] Initializing core for primary application";
	app->initCore();
	qInfo() << "[Main] Running application";
	int result = app->exec();
	if (result == 0) qInfo().noquote() << "[Main] Exiting app with the code :" << result;
	else qWarning().noquote() << "[Main] Exiting app with the code :" << result;
	app->clean();
	app.reset();
	return result;
}
