#pragma once
// The codecs folder as the codec tests see it: what is in it, and putting a given set of files there.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

#include "tool/paths/AppPaths.hpp"

namespace kvtest {

using Files = QMap<QString, QByteArray>;

inline QString codecs() {
	return AppPaths::codecsFolder();
}

// Removes rather than rewrites: a loaded library must keep its file.
inline void clearCodecs() {
	QDir dir(codecs());
	for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
		QVERIFY(dir.remove(name));
}

// The folder holds exactly these files afterwards.
inline void putFiles(const Files &files) {
	clearCodecs();
	for (auto it = files.cbegin(); it != files.cend(); ++it) {
		QFile file(codecs() + it.key());
		QVERIFY(file.open(QIODevice::WriteOnly));
		QCOMPARE(file.write(it.value()), it.value().size());
	}
}

inline Files folderFiles() {
	Files files;
	QDir dir(codecs());
	for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
		QFile file(dir.filePath(name));
		if (file.open(QIODevice::ReadOnly)) files.insert(name, file.readAll());
	}
	return files;
}

} // namespace kvtest
