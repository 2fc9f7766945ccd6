/*
 * Checks which paths AppPaths gives out and which of them it creates when asked.
 * AppPathsFreshHomeTest runs without an application object and looks for folders that don't exist
 * until their function is called, while AppPathsTest covers the files, the lookup of configuration
 * files and the installation folders. The last two classes belong together: AppPathsFatalTest
 * starts ChildUncreatableFolder through kvtest::runChild, since that test is expected to take its
 * process down. The tests share the home folder on disk, so those that check creation either need
 * a fresh one or remove the file first.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "tool/paths/AppPaths.hpp"

using PathFunction = QString (*)();
// Lets a function pointer be a column of a test table, passed from addColumn to QFETCH by its
// metatype.
Q_DECLARE_METATYPE(PathFunction)

static QString localData() {
	// Computes the path without creating it. The application name is part of it, so call it only
	// after the name is set.
	return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// Before any application object: nothing has asked for a folder yet.
class AppPathsFreshHomeTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		// Both setters are static and work without an application object. They must run before the
		// first path is asked for, or the folders would be sought under another name.
		QCoreApplication::setApplicationName("kestrova-varno");
		QCoreApplication::setOrganizationDomain("kestrova-varno");
	}

	void foldersAreMadeOnFirstUse_data() {
		QTest::addColumn<PathFunction>("function");
		QTest::addColumn<QString>("relative");
		QTest::newRow("data") << &AppPaths::dataFolder << "";
		QTest::newRow("avatars") << &AppPaths::avatarsFolder << "avatars/";
		QTest::newRow("codecs") << &AppPaths::codecsFolder << "codecs/";
		QTest::newRow("crashpad") << &AppPaths::crashpadFolder << "crashpad/";
		QTest::newRow("files") << &AppPaths::downloadFolder << "files/";
		QTest::newRow("logs") << &AppPaths::logsFolder << "logs/";
		QTest::newRow("metrics") << &AppPaths::metricsFolder << "metrics/";
		QTest::newRow("tools") << &AppPaths::toolsFolder << "tools/";
		QTest::newRow("usr-crt") << &AppPaths::userCertificatesFolder << "usr-crt/";
		QTest::newRow("vcards") << &AppPaths::vcardFolder << "vcards/";
	}
	void foldersAreMadeOnFirstUse() {
		QFETCH(PathFunction, function);
		QFETCH(QString, relative);
		QVERIFY(localData().startsWith(kvtest::homeFolder())); // never the user's real folders
		const QString expected = localData() + "/" + relative;
		// An empty relative means the data folder itself, the parent of all the others, and is
		// exempt. A named folder must still be absent here, or the call below would prove nothing
		// about creating it.
		QVERIFY(!relative.isEmpty() ? !QFileInfo::exists(expected) : true);
		const QString path = function();
		QCOMPARE(path, expected);
		QVERIFY(path.endsWith('/'));
		QVERIFY(QFileInfo(path).isDir());
	}

	void capturesAndConfigurationFolders() {
		const QString captures = AppPaths::capturesFolder();
		QCOMPARE(captures, kvtest::homeFolder() + "/Documents/kestrova-varno/captures/");
		QVERIFY(QFileInfo(captures).isDir());
		// With false the folder is only named, with true it is also made. The false call has to
		// come first, while the folder is still absent.
		const QString config = AppPaths::configFolder(false);
		QVERIFY(config.endsWith('/'));
		QVERIFY(!QFileInfo::exists(config));
		QCOMPARE(AppPaths::configFolder(true), config);
		QVERIFY(QFileInfo(config).isDir());
	}

};

class AppPathsTest : public QObject {
	Q_OBJECT
private slots:
	void zidcacheIsCreatedButNeverTruncated() {
		const QString path = localData() + "/zidcache";
		// Clears what an earlier call left, so that the file found below was made by
		// zrtpSecretsFile. The result is not checked, as there may be nothing to remove.
		QFile::remove(path);
		QCOMPARE(AppPaths::zrtpSecretsFile(), path);
		QVERIFY(QFileInfo(path).isFile());
		QCOMPARE(QFileInfo(path).size(), 0);
		QFile file(path);
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.write("secrets");
		file.close();
		// Called for its effect on a file that now holds seven bytes: opening it with truncation
		// would leave readAll empty.
		AppPaths::zrtpSecretsFile();
		QVERIFY(file.open(QIODevice::ReadOnly));
		QCOMPARE(file.readAll(), QByteArray("secrets"));
	}

	void configurationFileLookup() {
		const QString defaultFile =
		    QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/kestrovarc";
		QFile::remove(defaultFile);
		QCOMPARE(AppPaths::configFile("", false), defaultFile);
		QVERIFY(!QFileInfo::exists(defaultFile)); // only asked, not made
		QCOMPARE(AppPaths::configFile("", true), defaultFile);
		QVERIFY(QFileInfo(defaultFile).isFile());

		// A name that is found nowhere and may not be created gives an empty string, not a path.
		QCOMPARE(AppPaths::configFile("nowhere.rc", false), QString());

		const QString previous = QDir::currentPath();
		QDir::setCurrent(kvtest::homeFolder());
		const QString made = AppPaths::configFile("made-here.rc", true);
		// Goes back before the checks, because a failing QCOMPARE leaves the function at once and
		// later tests would run in the wrong folder.
		QDir::setCurrent(previous);
		QCOMPARE(made, kvtest::homeFolder() + "/made-here.rc");
		QVERIFY(QFileInfo(made).isFile());

		// A bare name is also looked up in the configuration folder. Passing true matters, since
		// QFile::open does not create missing folders.
		QFile inConfig(AppPaths::configFolder(true) + "provisioned.rc");
		QVERIFY(inConfig.open(QIODevice::WriteOnly));
		inConfig.close();
		QCOMPARE(AppPaths::configFile("provisioned.rc", false), QFileInfo(inConfig).absoluteFilePath());
	}

	void installationFolders() {
		// The build tree is laid out like an installation: bin/ beside lib/ and share/.
		const QDir package = AppPaths::packageFolder();
		QVERIFY(package.exists("lib"));
		// The parent of the program's folder: for /x/bin, dir() gives /x.
		QCOMPARE(QFileInfo(QCoreApplication::applicationDirPath()).dir().absolutePath(), package.absolutePath());
		QCOMPARE(AppPaths::packageTopFolder(), package.absolutePath() + "/share");
		QCOMPARE(AppPaths::factoryConfigFile(), package.absolutePath() + "/share/kestrova-varno/kestrovarc-factory");
		// Without a plugin folder the package folder itself is the answer. Where the plugins
		// exist, nothing is checked.
		if (!package.exists("lib/sonaframe/plugins")) QCOMPARE(AppPaths::packageSfpluginsFolder(), package.absolutePath());
		QVERIFY(AppPaths::filePathExists(AppPaths::zrtpSecretsFile(), true));
		QVERIFY(!AppPaths::filePathExists(kvtest::homeFolder() + "/missing/file", false));
	}
};

// Documents is a file: the captures folder cannot be made and the program must stop.
class ChildUncreatableFolder : public QObject {
	Q_OBJECT
private slots:
	void stops() {
		const QString documents = kvtest::homeFolder() + "/Documents";
		// The folder has to go first: a file cannot be opened for writing under the name of an
		// existing folder.
		QDir(documents).removeRecursively();
		QFile blocker(documents);
		QVERIFY(blocker.open(QIODevice::WriteOnly));
		blocker.close();
		// Not expected to return. The line printed after it is how the parent test notices that
		// the process went on.
		AppPaths::capturesFolder();
		std::printf("not stopped\n");
	}
};

class AppPathsFatalTest : public QObject {
	Q_OBJECT
private slots:
	void uncreatableFolderEndsTheProgram() {
		// A process of its own, because the expected stop would otherwise end the whole test run.
		// The name is that of the class registered below.
		auto child = kvtest::runChild("ChildUncreatableFolder");
		QVERIFY(child.crashed);
		QVERIFY(!child.out.contains("not stopped"));
		// The message may arrive on either stream, so both are searched.
		QVERIFY2((child.out + child.err).contains("Unable to access at directory: `"), qPrintable(child.err));
	}
};

KV_TEST_WITHOUT_APP(AppPathsFreshHomeTest)
KV_TEST(AppPathsTest)
KV_TEST(ChildUncreatableFolder)
KV_TEST(AppPathsFatalTest)
#include "tst_AppPaths.moc"
