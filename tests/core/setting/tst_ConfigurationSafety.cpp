// The user's configuration file against damage, unreadable files and folders that refuse writes, through the
// whole stack: the core owner's start, the settings store and the mirror the views edit.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/sim.hh>
#include <optional>
#include <sys/stat.h>

#include "FileAccess.hpp"
#include "MessageCapture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"

using namespace kvtest;

namespace {

QString configPath() {
	return AppPaths::configFile(QString(), false);
}

QByteArray readFile(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every line of `before` that carries something is still in `after`.
bool keepsEveryLine(const QByteArray &before, const QByteArray &after) {
	QList<QByteArray> kept;
	for (const auto &line : after.split('\n'))
		if (!line.trimmed().isEmpty()) kept << line;
	for (const auto &line : before.split('\n'))
		if (!line.trimmed().isEmpty() && !kept.removeOne(line)) return false;
	return true;
}

// The SDK thread reads and writes the configuration: root's override of permission bits is dropped there.
std::optional<WithoutFileOverride> *sdkThreadAccess() {
	static std::optional<WithoutFileOverride> access;
	return &access;
}
void dropFileOverrideOnSdk(bool drop) {
	onSdk([drop] {
		if (drop) sdkThreadAccess()->emplace();
		else sdkThreadAccess()->reset();
	});
}

// Lets the hops between the mirror and the store settle.
void settle() {
	for (int i = 0; i < 4; ++i) {
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		QCoreApplication::processEvents();
	}
}

} // namespace

// For each kind of damage: the program starts on what it could read, a later change is saved without losing a
// line of the original (or, when the file cannot be read, nothing is written over it), and the log says why.
class DamagedConfigurationTest : public QObject {
	Q_OBJECT

	void prepare(const QString &kind, QByteArray *original) {
		const QString path = configPath();
		QFile::remove(path);
		QDir(path).removeRecursively();
		const QByteArray settings = "[ui]\nlocale=fr\nhide_fps=0\n";
		if (kind == "header without ]") *original = settings + "[sip\ndefault_account=0\n[app]\nx=1\n";
		else if (kind == "line without =") *original = settings + "not an entry\n[app]\nx=1\n";
		else if (kind == "binary junk") *original = settings + QByteArray("\x01\xfe\x00junk\x7f", 8) + "\n[app]\nx=1\n";
		else if (kind == "empty") *original = QByteArray();
		else if (kind == "50 MB") *original = settings + QByteArray(50 * 1024 * 1024, 'x') + "\n[app]\nx=1\n";
		else if (kind == "mode 0200" || kind == "folder") *original = settings; // a dangling link has nothing yet
		if (kind == "folder") {
			QVERIFY(QDir().mkpath(path + "/inside"));
			return;
		}
		if (kind == "dangling link") {
			QFile::remove(path + ".target");
			QVERIFY(QFile::link(QFileInfo(path).fileName() + ".target", path));
			return;
		}
		QFile file(path);
		QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
		file.write(*original);
		file.close();
		if (kind == "mode 0200") QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
	}

private slots:
	void cleanupTestCase() {
		dropFileOverrideOnSdk(false);
		QFile::setPermissions(configPath(), QFile::ReadOwner | QFile::WriteOwner);
	}

	void startsAndKeepsWhatItCannotRead_data() {
		QTest::addColumn<QString>("kind");
		QTest::addColumn<QString>("logged");   // what the log says about it ("": nothing to say)
		QTest::addColumn<bool>("readable");    // the settings of the file are in use
		QTest::addColumn<bool>("written");     // a change reaches the file
		QTest::newRow("header without ]") << "header without ]" << "line 4: a section header without" << true << true;
		QTest::newRow("line without =") << "line without =" << "line 4: a line without" << true << true;
		QTest::newRow("binary junk") << "binary junk" << "line 4: a line without" << true << true;
		QTest::newRow("empty file") << "empty" << "" << false << true;
		QTest::newRow("50 MB file") << "50 MB" << "line 4: a line without" << true << true;
		QTest::newRow("mode 0200") << "mode 0200" << "cannot be read (Permission denied)" << false << false;
		QTest::newRow("folder in its place") << "folder" << "cannot be read (it is a folder)" << false << false;
		QTest::newRow("dangling symbolic link") << "dangling link" << "" << false << true;
	}
	void startsAndKeepsWhatItCannotRead() {
		QFETCH(QString, kind);
		QFETCH(QString, logged);
		QFETCH(bool, readable);
		QFETCH(bool, written);
		QByteArray original;
		prepare(kind, &original);
		if (QTest::currentTestFailed()) return;
		SdkLog log;
		dropFileOverrideOnSdk(true);
		startCore();
		auto mirror = onSdk([] {
			SettingsModel::create();
			return SettingsCore::create();
		});
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getGlobalState(); }), kestrova::GlobalState::On);
		QCOMPARE(mirror->getConfigLocale(), readable ? QString("fr") : QString());
		QCOMPARE(mirror->getHideFps(), readable ? false : true);
		if (logged.isEmpty()) QCOMPARE(log.count(configPath()), 0);
		else QVERIFY2(log.count(logged) == 1 && log.count(configPath()) >= 1, qPrintable(log.lines().join('\n')));

		mirror->setCallForwardToAddress("sip:later@example.org");
		mirror->save();
		settle();
		QCOMPARE(mirror->getIsSaved(), written);
		dropFileOverrideOnSdk(false);
		if (written) {
			const QString target = kind == "dangling link" ? configPath() + ".target" : configPath();
			const QByteArray now = readFile(target);
			QVERIFY(now.contains("call_forward_to_address=sip:later@example.org"));
			QVERIFY2(keepsEveryLine(original, now), qPrintable(kind));
			if (kind == "dangling link") QVERIFY(QFileInfo(configPath()).isSymLink());
		} else if (kind == "folder") {
			QVERIFY(QFileInfo(configPath() + "/inside").isDir());
		} else {
			QVERIFY(QFile::setPermissions(configPath(), QFile::ReadOwner | QFile::WriteOwner));
			QCOMPARE(readFile(configPath()), original);
		}
		QCOMPARE(QDir(QFileInfo(configPath()).path()).entryList({"*.tmp-*"}, QDir::Files), QStringList());
	}
};

// The configuration folder refuses writes while the program runs: the change stays unsaved, the user sees one
// error, and a minute of idle adds at most a few lines to the log.
class ReadOnlyConfigurationFolderTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mSelf = startApplication();
		QVERIFY(App::instance()->getMainWindow());
	}

	void cleanupTestCase() {
		QFile::setPermissions(QFileInfo(configPath()).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
		onSdkThread([] { kestrova::sim::Clock::setManual(false); });
		dropFileOverrideOnSdk(false);
	}

	void changesStayUnsavedAndAreReportedOnce() {
		auto settings = App::instance()->getSettings();
		auto window = App::instance()->getMainWindow();
		QVERIFY(settings);
		QTRY_VERIFY(settings->getIsSaved());
		const int toastsBefore = int(toasts(window).size());
		const QString folder = QFileInfo(configPath()).path();
		dropFileOverrideOnSdk(true);
		QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
		SdkLog log;
		MessageCapture messages;

		settings->setCallForwardToAddress("sip:nowhere@example.org");
		settings->save();
		QTRY_COMPARE(int(toasts(window).size()), toastsBefore + 1);
		QVERIFY(!settings->getIsSaved());
		// A second attempt fails for the same reason: no second error.
		settings->save();
		QTest::qWait(200);
		QVERIFY(!settings->getIsSaved());
		QCOMPARE(int(toasts(window).size()), toastsBefore + 1);

		// A minute of idle: the core keeps its 20 ms iterations; its clock is moved a second at a time.
		log.clear();
		onSdkThread([] { kestrova::sim::Clock::setManual(true); });
		for (int second = 0; second < 60; ++second) {
			onSdkThread([] {
				kestrova::sim::Clock::advance(std::chrono::seconds(1));
				for (int i = 0; i < 50; ++i)
					CoreModel::instance()->getCore()->iterate();
			});
		}
		QVERIFY2(log.lines().size() <= 3, qPrintable(log.lines().join('\n')));
		QVERIFY(messages.count(QtWarningMsg) + messages.count(QtCriticalMsg) <= 3);
		QCOMPARE(int(toasts(window).size()), toastsBefore + 1);
		QVERIFY(!readFile(configPath()).contains("sip:nowhere@example.org"));

		// The folder accepts writes again: the next save writes and says so.
		QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
		settings->save();
		QTRY_VERIFY(settings->getIsSaved());
		QVERIFY(readFile(configPath()).contains("call_forward_to_address=sip:nowhere@example.org"));
	}
};

KV_TEST(DamagedConfigurationTest)
KV_TEST(ReadOnlyConfigurationFolderTest)
#include "tst_ConfigurationSafety.moc"
