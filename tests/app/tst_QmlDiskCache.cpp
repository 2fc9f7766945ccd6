// The program's QML set-up: the views compiled into it are the ones that run, and no compiled QML is kept on disk.
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <sys/stat.h>

#include "TestRegistry.hpp"
#include "app/QmlDiskCache.hpp"

class QmlDiskCacheTest : public QObject {
	Q_OBJECT
	QTemporaryDir mCache;

	static QStringList filesUnder(const QString &folder) {
		QStringList files;
		QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
		while (it.hasNext())
			files << it.next();
		return files;
	}

private slots:
	void initTestCase() {
		// As main does, before this process's first engine; the cache folder Qt would use otherwise is watched.
		QmlDiskCache::disable();
		QVERIFY(mCache.isValid());
		qputenv("XDG_CACHE_HOME", QFile::encodeName(mCache.path()));
		QVERIFY(QStandardPaths::writableLocation(QStandardPaths::CacheLocation).startsWith(mCache.path()));
	}

	void compiledViewsRun_data() {
		QTest::addColumn<QString>("view");
		QTest::newRow("main window") << "Page/Window/Main/MainWindow.qml";
		QTest::newRow("control") << "Control/Display/Text.qml";
		QTest::newRow("control on Qt's controls") << "Control/Container/ScrollBar.qml";
	}
	void compiledViewsRun() {
		QFETCH(QString, view);
		const QUrl url(QStringLiteral("qrc:/qt/qml/Kestrova/view/") + view);
		QQmlEngine engine;
		engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
		QQmlComponent component(&engine, url); // compiled or loaded, not created
		QVERIFY2(component.isReady(), qPrintable(component.errorString()));
		QQmlMetaType::CachedUnitLookupError error;
		const QQmlPrivate::CachedQmlUnit *compiled = QQmlMetaType::findCachedCompilationUnit(url, &error);
		QVERIFY(compiled);
		// The unit the engine runs is the one built into the program, not one it compiled from the source.
		QCOMPARE(QQmlComponentPrivate::get(&component)->compilationUnit->unitData(), compiled->qmlData);
	}

	// A file nothing was compiled for is compiled from its source, every time, and nothing of it is written.
	void sourceOnlyFileIsNotCached() {
		QTemporaryDir folder;
		QVERIFY(folder.isValid());
		QFile file(folder.filePath(QStringLiteral("Answer.qml")));
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.write("import QtQml\nQtObject { property int answer: 6 * 7 }\n");
		file.close();
		for (int round = 0; round < 2; ++round) {
			QQmlEngine engine;
			QQmlComponent component(&engine, QUrl::fromLocalFile(file.fileName()));
			QScopedPointer<QObject> object(component.create());
			QVERIFY2(object, qPrintable(component.errorString()));
			QCOMPARE(object->property("answer").toInt(), 42);
		}
		QCOMPARE(filesUnder(mCache.path()), QStringList());
		QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Answer.qml")});
	}

	// The folders Qt keeps the views' compiled shaders in are the user's alone: made so when missing, closed to
	// others when an older version left them open. The user's cache folder itself is left as it is.
	void shaderCacheFoldersAreTheUsersAlone() {
		const auto mode = [](const QString &path) {
			struct stat st {};
			return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
		};
		const QString shaders = QStringLiteral("/qtshadercache-") + QSysInfo::buildAbi();
		const QString own = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
		QVERIFY(QDir().mkpath(own + shaders));
		for (const QString &folder : {mCache.path(), own, own + shaders})
			QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
		QVERIFY(!QFileInfo::exists(mCache.path() + shaders));
		QmlDiskCache::keepFoldersPrivate();
		QCOMPARE(mode(mCache.path() + shaders), 0700);
		QCOMPARE(mode(own), 0700);
		QCOMPARE(mode(own + shaders), 0700);
		QCOMPARE(mode(mCache.path()), 0755);
		QmlDiskCache::keepFoldersPrivate(); // again: nothing changes
		QCOMPARE(mode(mCache.path() + shaders), 0700);
	}
};

KV_TEST(QmlDiskCacheTest)
#include "tst_QmlDiskCache.moc"
