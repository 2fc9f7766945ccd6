/*
 * Builds the application's and the system's name/version strings, and starts external programs
 * detached with their standard streams cut off. The functions share no state.
 */
#include "Utils.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QSysInfo>
#include <cerrno>


QString Utils::getApplicationProduct() {
	return QStringLiteral("Kestrova-varno-Desktop").remove(QLatin1Char(' ')) + QStringLiteral("/") +
	       QCoreApplication::applicationVersion();
}

QString Utils::getOsProduct() {
	// Spaces become hyphens in the type but vanish from the version, so neither part contains one:
	// "a b" and "1 2" give "a-b/12".
	return QSysInfo::productType().replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral("/") +
	       QSysInfo::productVersion().remove(QLatin1Char(' '));
}

void Utils::runHiddenCommand(const QString &program, const QStringList &arguments) {
	// QProcess passes each argument as it stands: no shell ever reinterprets caller-controlled text.
	QProcess process;
	process.setProgram(program);
	process.setArguments(arguments);
	// The streams must be set before the start; the child then reads end-of-file and its output is
	// discarded.
	process.setStandardInputFile(QProcess::nullDevice());
	process.setStandardOutputFile(QProcess::nullDevice());
	process.setStandardErrorFile(QProcess::nullDevice());
	if (!process.startDetached()) qWarning() << "Failed to start process. GetLastError() =" << errno;
}
