/*
 * Checks the crash reporting of a real App object in three classes: one starts with reports
 * switched off, one with no configuration file, and one crashes in a forked child. What the
 * handler was started with comes back through crashpad::inspection as a CrashReport, the upload
 * choice is read from the database on disk, and the log lines come from a MessageCapture. The
 * application name, the configuration and the capture must be in place before App is constructed.
 * In the first class the second case changes the state that the first one checks, so their order
 * matters.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <crashpad/database.h>
#include <crashpad/inspection.h>
#include <csignal>
#include <memory>
#include <sys/stat.h>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "platform/crash/CrashReport.hpp"
#include "tool/Version.hpp"
#include "tool/crash/CrashReporter.hpp"
#include "tool/paths/AppPaths.hpp"

// These classes make the application object themselves, after writing the configuration it starts with.
namespace {

// Both texts are matched as parts of a message. Started stops just before the path, so a case can
// count every start, or append the folder to ask for that one database.
const QString Deactivated = QStringLiteral("[CrashReporter] Crashpad has been deactivated by user.");
const QString Started = QStringLiteral("[CrashReporter] Started Crashpad handler. Database at ");

// QCoreApplication keeps references to argc and argv, so they must outlive every App made here.
// That rules out locals of initTestCase().
int gArgc = 1;
char gArgv0[] = "tst_foundation";
char *gArgv[] = {gArgv0, nullptr};

// The folders of the application, known before the application object names it.
void nameApplication() {
	QCoreApplication::setApplicationName(QStringLiteral("kestrova-varno"));
	QCoreApplication::setOrganizationDomain(QStringLiteral("kestrova-varno"));
}

// Replaces any earlier content. The text is flushed when the file object goes at the end of this
// function, before the caller constructs App.
void writeConfiguration(const QByteArray &text) {
	QFile file(AppPaths::configFile(QString(), true));
	QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
	file.write(text);
}

// Reads the choice from the database itself, not from CrashReporter. A database or setting that
// cannot be read also gives false, and the warning tells the two cases apart.
bool uploadsEnabled() {
	auto database = crashpad::CrashReportDatabase::Initialize(base::FilePath(AppPaths::crashpadFolder().toStdString()));
	bool enabled = false;
	if (!database || !database->GetSettings()->GetUploadsEnabled(&enabled)) qWarning() << "No upload setting";
	return enabled;
}

// The settings file is replaced whole when written: a new file, a new inode.
ino_t settingsInode() {
	struct stat info {};
	const QByteArray path = QDir(AppPaths::crashpadFolder()).filePath(QStringLiteral("settings")).toLocal8Bit();
	return ::stat(path.constData(), &info) == 0 ? info.st_ino : 0;
}

// The order counts, since the list is compared as a whole with the attachments. QDir adds a
// separator only where the folder does not end in one.
QStringList logFiles(const QString &folder) {
	QStringList files;
	for (const char *name : {"kestrova-varno.log", "kestrova-varno1.log", "kestrova-varno2.log"})
		files << QDir(folder).filePath(QString::fromLatin1(name));
	return files;
}

kvtest::CrashReport prepared() {
	return kvtest::CrashReport::parse(QString::fromStdString(crashpad::inspection::PreparedReport()));
}

// clean() has to come before the delete. The pointer is null when initTestCase() failed before
// making the App, because Qt Test still calls cleanupTestCase() then.
void closeApplication(App *app) {
	if (!app) return;
	app->clean();
	delete app;
}

} // namespace

// "app"/"send_logs_to_crashlytics" = 0 at start, then turned on and off while running.
class CrashReporterOffTest : public QObject {
	Q_OBJECT
	std::unique_ptr<kvtest::MessageCapture> mCapture;
	App *mApp = nullptr;
	QString mLogs;

private slots:
	void initTestCase() {
		nameApplication();
		// The space shows that such a path comes whole through the configuration and into the
		// attachments.
		mLogs = kvtest::homeFolder() + "/my logs";
		writeConfiguration("[app]\nsend_logs_to_crashlytics=0\n[ui]\nlogs_folder=" + mLogs.toUtf8() + "\n");
		// Installed before App, whose constructor already logs the crash reporter's choice.
		mCapture = std::make_unique<kvtest::MessageCapture>();
		mApp = new App(gArgc, gArgv);
	}
	void cleanupTestCase() {
		closeApplication(mApp);
		// Ends after the application, so messages logged while it closes are still captured.
		mCapture.reset();
	}

	void offAtStartInstallsNoHandlerAndTurnsUploadsOff() {
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Deactivated), 1);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Started), 0);
		QCOMPARE(crashpad::inspection::StartAttempts(), 0);
		QVERIFY(!crashpad::inspection::HandlerInstalled());
		QVERIFY(!uploadsEnabled());
	}

	void turnedOnWhileRunningStartsOneHandlerWithTheConfiguredLogs() {
		CrashReporter::enable(true);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Started + AppPaths::crashpadFolder()), 1);
		QVERIFY(crashpad::inspection::HandlerInstalled());
		QVERIFY(uploadsEnabled());
		QCOMPARE(prepared().values("attachment"), logFiles(mLogs));

		// The same choice again writes nothing (a synced write that every start would wait for).
		const ino_t written = settingsInode();
		// 0 stands for a file that could not be found, and two of those would pass the comparison
		// below as unchanged.
		QVERIFY(written != 0);
		CrashReporter::enable(true);
		QCOMPARE(settingsInode(), written);
		QCOMPARE(crashpad::inspection::StartAttempts(), 1);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Started), 1);
		QCOMPARE(mCapture->countContaining(QtWarningMsg, "[CrashReporter]"), 0);
		QVERIFY(uploadsEnabled());

		// Turning it off again only stops uploads; the handler stays.
		CrashReporter::enable(false);
		// One message from the start of the application and one from this call.
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Deactivated), 2);
		QVERIFY(!uploadsEnabled());
		QVERIFY(crashpad::inspection::HandlerInstalled());
	}
};

// A first start: no configuration file yet.
class CrashReporterFreshStartTest : public QObject {
	Q_OBJECT
	std::unique_ptr<kvtest::MessageCapture> mCapture;
	App *mApp = nullptr;

private slots:
	void initTestCase() {
		nameApplication();
		// The class needs a home without a configuration: the cases below rely on the start itself
		// having created it.
		QVERIFY(!QFileInfo::exists(AppPaths::configFile()));
		mCapture = std::make_unique<kvtest::MessageCapture>();
		mApp = new App(gArgc, gArgv);
	}
	void cleanupTestCase() {
		closeApplication(mApp);
		mCapture.reset();
	}

	void startCreatesTheConfigurationAndStartsTheHandler() {
		const QFileInfo config(AppPaths::configFile());
		QVERIFY(config.isFile());
		// The file is created empty, so the handler and the uploads checked below are on by
		// default, without a key saying so.
		QCOMPARE(config.size(), 0);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Started + AppPaths::crashpadFolder()), 1);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Deactivated), 0);
		QCOMPARE(mCapture->countContaining(QtWarningMsg, "[CrashReporter]"), 0);
		QVERIFY(crashpad::inspection::HandlerInstalled());
		QVERIFY(uploadsEnabled());

		const kvtest::CrashReport report = prepared();
		QCOMPARE(report.value("handler"), AppPaths::crashpadHandlerFile());
		QCOMPARE(report.value("database"), AppPaths::crashpadFolder());
		QCOMPARE(report.value("metrics"), AppPaths::metricsFolder());
		QVERIFY(report.value("url").startsWith("https://"));
		QVERIFY(report.value("url").endsWith("/post/bp/crash/crashpad.php"));
		QCOMPARE(report.value("restartable"), QString("1"));
		QCOMPARE(report.value("asynchronous_start"), QString("1"));
		QCOMPARE(report.values("annotation"),
		         QStringList({"database=kestrova-desktop", "format=minidump", "product=Kestrova-varno",
		                      "version=" + QCoreApplication::applicationVersion()}));
		// Ties the application version to the constant, which the crash class compares with
		// because its parent process has no App to set the version.
		QCOMPARE(QCoreApplication::applicationVersion(), QString::fromLatin1(Version::Full));
		QCOMPARE(report.values("argument"), QStringList({"--no-rate-limit"}));
		QCOMPARE(report.values("attachment"), logFiles(AppPaths::logsFolder()));
	}

	void applyingTheChoiceAgainStartsNoSecondHandler() {
		CrashReporter::run();
		CrashReporter::enable(true);
		QCOMPARE(crashpad::inspection::StartAttempts(), 1);
		QCOMPARE(mCapture->countContaining(QtInfoMsg, Started), 1);
		QCOMPARE(mCapture->countContaining(QtWarningMsg, "[CrashReporter]"), 0);
	}
};

// A real crash of the application, in a forked child.
class CrashReporterCrashTest : public QObject {
	Q_OBJECT

private slots:
	void crashLeavesAReportInTheDatabase() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support threads in a forked child");
#endif
		nameApplication();
		// The trailing slash must not end up doubled in the attachment paths; logFiles() expects a
		// single one.
		const QString logs = kvtest::homeFolder() + "/elsewhere/logs/";
		writeConfiguration("[ui]\nlogs_folder=" + logs.toUtf8() + "\n[app]\ncrash_report_url=https://crash.test/up\n");
		const auto child = kvtest::runInChild([]() {
			// The test runner's and the sanitizers' own handlers would otherwise take the signal after ours.
			for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
				std::signal(signal, SIG_DFL);
			// Never deleted: the signal below ends the process while the application is alive.
			new App(gArgc, gArgv);
			// _exit() skips the exit handlers and static destructors copied from the parent. The
			// parent then finds no signal and prints the status, 768 (3 << 8) on Linux.
			if (!crashpad::inspection::HandlerInstalled()) _exit(3);
			raise(SIGSEGV);
		});
		QVERIFY2(WIFSIGNALED(child.status), qPrintable(QString("status %1").arg(child.status)));
		// Reporting must not swallow the crash: the child still has to die of the signal it
		// raised.
		QCOMPARE(WTERMSIG(child.status), SIGSEGV);

		const auto reports = kvtest::readCrashReports(AppPaths::crashpadFolder());
		QCOMPARE(reports.size(), 1);
		const kvtest::CrashReport &report = reports.first();
		QCOMPARE(report.value("signal"), QString::number(SIGSEGV));
		// Shows that the report is about this child and not about the test process that forked it.
		QCOMPARE(report.value("pid"), QString::number(child.pid));
		QCOMPARE(report.value("url"), QString("https://crash.test/up"));
		QCOMPARE(report.values("annotation"),
		         QStringList({"database=kestrova-desktop", "format=minidump", "product=Kestrova-varno",
		                      "version=" + QString::fromLatin1(Version::Full)}));
		QCOMPARE(report.values("argument"), QStringList({"--no-rate-limit"}));
		QCOMPARE(report.values("attachment"), logFiles(logs));
	}
};

KV_TEST_WITHOUT_APP(CrashReporterOffTest)
KV_TEST_WITHOUT_APP(CrashReporterFreshStartTest)
KV_TEST_WITHOUT_APP(CrashReporterCrashTest)
#include "tst_CrashReporter.moc"
