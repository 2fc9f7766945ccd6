#include "Utils.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QProcess>
#include <QQuickWindow>
#include <QSysInfo>
#include <cerrno>

#include "app/App.hpp"

QString Utils::getApplicationProduct() {
	return QStringLiteral("Kestrova-varno-Desktop").remove(QLatin1Char(' ')) + QStringLiteral("/") +
	       QCoreApplication::applicationVersion();
}

QString Utils::getOsProduct() {
	return QSysInfo::productType().replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral("/") +
	       QSysInfo::productVersion().remove(QLatin1Char(' '));
}

void Utils::runHiddenCommand(const QString &program, const QStringList &arguments) {
	// QProcess passes each argument as it stands: no shell ever reinterprets caller-controlled text.
	QProcess process;
	process.setProgram(program);
	process.setArguments(arguments);
	process.setStandardInputFile(QProcess::nullDevice());
	process.setStandardOutputFile(QProcess::nullDevice());
	process.setStandardErrorFile(QProcess::nullDevice());
	if (!process.startDetached()) qWarning() << "Failed to start process. GetLastError() =" << errno;
}

void Utils::showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window) {
	App *app = App::instance();
	if (!app) return;
	QMetaObject::invokeMethod(app, [title, description, isSuccess, window]() {
		if (auto app = App::instance()) app->showInformationPopup(title, description, isSuccess, window);
	});
}

void Utils::smartShowWindow(QQuickWindow *window) {
	if (!window) return;
	qInfo() << "[Utils] : show window" << window;
	window->show();
	if (auto app = App::instance()) app->setLastActiveWindow(window);
	qInfo() << "[Utils] : raise window";
	window->raise();
	qInfo() << "[Utils] : request activate";
	window->requestActivate();
}
