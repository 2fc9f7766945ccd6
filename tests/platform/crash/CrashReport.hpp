#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

// One crash report (or the prepared part of one) as "key: value" lines, in file order.
struct CrashReport {
	QString fileName;
	QList<QPair<QString, QString>> lines;

	static CrashReport parse(const QString &text, const QString &fileName = QString()) {
		CrashReport report{fileName, {}};
		for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
			const qsizetype colon = line.indexOf(QLatin1String(": "));
			if (colon < 0) report.lines.append({line, QString()});
			else report.lines.append({line.left(colon), line.mid(colon + 2)});
		}
		return report;
	}

	QStringList values(const QString &key) const {
		QStringList result;
		for (const auto &line : lines)
			if (line.first == key) result << line.second;
		return result;
	}
	QString value(const QString &key) const {
		const QStringList all = values(key);
		return all.size() == 1 ? all.first() : QStringLiteral("<%1 times>").arg(all.size());
	}
};

inline QList<CrashReport> readCrashReports(const QString &databaseFolder) {
	QList<CrashReport> reports;
	const QDir folder(QDir(databaseFolder).filePath(QStringLiteral("reports")));
	for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
		QFile file(folder.filePath(name));
		if (file.open(QIODevice::ReadOnly)) reports << CrashReport::parse(QString::fromUtf8(file.readAll()), name);
	}
	return reports;
}

struct ChildEnd {
	pid_t pid = -1;
	int status = 0;
};

// Runs fn in a forked child and waits for it. A child that comes back from fn exits with 0.
inline ChildEnd runInChild(const std::function<void()> &fn) {
	ChildEnd end;
	end.pid = fork();
	if (end.pid == 0) {
		fn();
		_exit(0);
	}
	if (end.pid > 0) waitpid(end.pid, &end.status, 0);
	return end;
}

} // namespace kvtest
