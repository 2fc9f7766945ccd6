#pragma once
// Whole files in and out, and a full disk for this process.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/resource.h>

namespace kvtest {

inline bool writeFile(const QString &path, const QByteArray &data) {
	QFile file(path);
	return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// From now on no file of this process grows beyond bytes: a write past it fails as on a full disk (EFBIG, with
// SIGXFSZ ignored). For a child test process only: it lasts until the process ends.
inline bool limitFileSize(rlim_t bytes) {
	std::signal(SIGXFSZ, SIG_IGN);
	struct rlimit limit {};
	if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
	limit.rlim_cur = bytes;
	return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace kvtest
