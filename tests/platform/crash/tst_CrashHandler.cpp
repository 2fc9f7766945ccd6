/*
 * Checks the crash reporter by what it leaves behind: the database folder with its upload flag,
 * the report files, and the way a crashed process ends. The database tests run in this process on
 * temporary folders. The crash tests fork a child that starts the handler and then faults or
 * raises a signal, while the parent reads the wait status and the report from disk. The last class
 * installs a handler in the test process itself, and its steps depend on their order, since a
 * process accepts one successful start only.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <crashpad/client.h>
#include <crashpad/database.h>
#include <crashpad/inspection.h>
#include <csignal>

#include "CrashReport.hpp"
#include "TestRegistry.hpp"

using crashpad::CrashpadClient;
using crashpad::CrashReportDatabase;

namespace {

base::FilePath path(const QString &text) {
	return base::FilePath(text.toStdString());
}

// A failed read returns true, the value the callers don't expect for "off", so it cannot pass as
// uploads being off. Callers that expect true have to look at `ok`.
bool uploadsEnabled(const QString &database, bool *ok = nullptr) {
	auto opened = CrashReportDatabase::Initialize(path(database));
	bool enabled = true;
	// The order of the two conditions matters: without a database there are no settings to ask.
	const bool read = opened && opened->GetSettings()->GetUploadsEnabled(&enabled);
	if (ok) *ok = read;
	return enabled;
}

} // namespace

class CrashDatabaseTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	void newDatabaseHasItsFoldersAndUploadsOff() {
		// Neither `a` nor `b` exists yet, so the parent folders have to be created too.
		const QString folder = mDir.filePath("a/b/crashpad/");
		auto database = CrashReportDatabase::Initialize(path(folder));
		QVERIFY(database);
		QVERIFY(QFileInfo(folder + "reports").isDir());
		// Starts as true, so the false expected below can only come from the database.
		bool enabled = true;
		QVERIFY(database->GetSettings()->GetUploadsEnabled(&enabled));
		QVERIFY(!enabled);
	}

	void uploadFlagSurvivesReopening() {
		const QString folder = mDir.filePath("reopen");
		{
			// The block ends the life of this database before the next one opens, so the flag has
			// to come back from disk and not from shared memory.
			auto database = CrashReportDatabase::Initialize(path(folder));
			QVERIFY(database);
			QVERIFY(database->GetSettings()->SetUploadsEnabled(true));
		}
		bool ok = false;
		QVERIFY(uploadsEnabled(folder, &ok));
		QVERIFY(ok);
		CrashReportDatabase::Initialize(path(folder))->GetSettings()->SetUploadsEnabled(false);
		QVERIFY(!uploadsEnabled(folder, &ok));
		QVERIFY(ok);
	}

	void foreignSettingsFileReadsAsUploadsOff() {
		const QString folder = mDir.filePath("foreign");
		QVERIFY(QDir().mkpath(folder));
		QFile settings(folder + "/settings");
		QVERIFY(settings.open(QIODevice::WriteOnly));
		// A line that looks like a setting but is not in the database's own form, followed by
		// stray bytes. Such a file counts as uploads off and not as a failed read, which is why
		// `ok` must be true.
		settings.write("uploads_enabled=yes please\n\x01\xff");
		settings.close();
		bool ok = false;
		QVERIFY(!uploadsEnabled(folder, &ok));
		QVERIFY(ok);
	}

	void unusablePlaceGivesNoDatabase_data() {
		QTest::addColumn<QString>("folder");
		QFile file(mDir.filePath("plain-file"));
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.close();
		QTest::newRow("empty") << QString();
		QTest::newRow("a file") << file.fileName();
		// A folder cannot be made below a plain file, so creating the parents fails here, whereas
		// the row above fails on the path itself.
		QTest::newRow("under a file") << file.fileName() + "/crashpad";
	}
	void unusablePlaceGivesNoDatabase() {
		QFETCH(QString, folder);
		QVERIFY(!CrashReportDatabase::Initialize(path(folder)));
	}

	void widePathsBecomeUtf8_data() {
		QTest::addColumn<QString>("text");
		QTest::newRow("ascii") << QStringLiteral("/home/ana/crashpad/");
		QTest::newRow("two bytes") << QStringLiteral("/home/Zoë/Données");
		QTest::newRow("three bytes") << QStringLiteral("/home/日本語");
		// One character beyond the 16-bit range. It takes a single wide character where wchar_t
		// has 32 bits, as on Linux, and becomes four bytes in UTF-8.
		QTest::newRow("four bytes") << QStringLiteral("/tmp/\U0001F600 logs");
	}
	void widePathsBecomeUtf8() {
		QFETCH(QString, text);
		QCOMPARE(base::FilePath(text.toStdWString()).value(), text.toStdString());
	}

	void invalidWideCharactersBecomeReplacementCharacters() {
		// 0xD800 is half of a surrogate pair and 0x110000 lies one past the last code point. Each
		// becomes one U+FFFD, the bytes EF BF BD.
		const std::wstring wide{L'a', wchar_t(0xD800), wchar_t(0x110000), L'b'};
		// The literal is split before "b" because a hex escape takes in all hex digits that
		// follow, and `b` is one of them.
		QCOMPARE(base::FilePath(wide).value(), std::string("a\xEF\xBF\xBD\xEF\xBF\xBD" "b"));
	}

	void appendJoinsWithOneSeparator_data() {
		QTest::addColumn<QString>("base");
		QTest::addColumn<QString>("component");
		QTest::addColumn<QString>("joined");
		QTest::newRow("plain") << "/db" << "reports" << "/db/reports";
		QTest::newRow("trailing") << "/db/" << "reports" << "/db/reports";
		QTest::newRow("both") << "/db/" << "/reports" << "/db/reports";
		// An empty base gets no separator, as one would turn the relative "reports" into a path
		// from the root.
		QTest::newRow("empty base") << "" << "reports" << "reports";
	}
	void appendJoinsWithOneSeparator() {
		QFETCH(QString, base);
		QFETCH(QString, component);
		QFETCH(QString, joined);
		QCOMPARE(path(base).Append(component.toStdString()).value(), joined.toStdString());
	}
};

// Every crash runs in a forked child, so this process never installs a handler and each child starts clean.
class CrashHandlerTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	int mChild = 0;

	// The test runner and the sanitizer runtimes have handlers of their own; each child puts the default
	// actions back first, so the previous action the handler hands over to is the default one.
	static void resetActions() {
		for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
			std::signal(signal, SIG_DFL);
	}

	// The client is a temporary that is gone when this returns, so the handler has to work without
	// it. The note holds a line break and a backslash to exercise the escaping in the report.
	static bool start(const QString &database) {
		return CrashpadClient().StartHandler(path("/opt/kv/bin/crashpad_handler"), path(database),
		                                     path("/tmp/metrics"), "https://crash.example/post",
		                                     {{"product", "Kestrova-varno"}, {"note", "two\nlines \\ here"}},
		                                     {"--no-rate-limit", "--second"}, true, false,
		                                     {path("/logs/a.log"), path("/logs/b.log")});
	}

	// Address 8 lies in the first page, which is not mapped, so the write faults at a place the
	// report can be checked against. The volatile qualifiers keep the compiler from dropping the
	// write or reasoning about the constant.
	static void fault() {
		volatile uintptr_t address = 8;
		*reinterpret_cast<volatile int *>(address) = 1;
	}

	// Counts up in the parent before the fork, so each call gives a fresh folder (`db1/`, `db2/`)
	// and a count of one report stays meaningful.
	QString newDatabase() {
		return mDir.filePath(QStringLiteral("db%1/").arg(++mChild));
	}

private slots:
	void init() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support signals and forks like these");
#endif
	}

	void crashWritesReportThenDiesOfTheSignal_data() {
		QTest::addColumn<int>("signal");
		QTest::addColumn<bool>("realFault");
		QTest::newRow("raised SIGSEGV") << SIGSEGV << false;
		QTest::newRow("raised SIGBUS") << SIGBUS << false;
		QTest::newRow("raised SIGFPE") << SIGFPE << false;
		QTest::newRow("raised SIGILL") << SIGILL << false;
		QTest::newRow("abort") << SIGABRT << false;
		QTest::newRow("invalid write") << SIGSEGV << true;
	}
	void crashWritesReportThenDiesOfTheSignal() {
		QFETCH(int, signal);
		QFETCH(bool, realFault);
		const QString database = newDatabase();
		const auto child = kvtest::runInChild([&]() {
			resetActions();
			// Exit code 3 marks a failed start. The parent then sees a normal exit, with a wait
			// status of 768 (3 times 256) in the failure text.
			if (!start(database)) _exit(3);
			if (realFault) fault();
			else if (signal == SIGABRT) abort();
			else raise(signal);
		});
		// Also catches a handler that swallows the signal: the child would then come back from the
		// lambda and exit with 0.
		QVERIFY2(WIFSIGNALED(child.status), qPrintable(QString("status %1").arg(child.status)));
		QCOMPARE(WTERMSIG(child.status), signal);

		const auto reports = kvtest::readCrashReports(database);
		QCOMPARE(reports.size(), 1);
		const kvtest::CrashReport &report = reports.first();
		QVERIFY(report.fileName.startsWith("crash-"));
		QVERIFY(report.fileName.endsWith(QStringLiteral("-%1.txt").arg(child.pid)));
		QCOMPARE(report.value("signal"), QString::number(signal));
		QCOMPARE(report.value("pid"), QString::number(child.pid));
		if (realFault) {
			// The kernel gives a real fault a positive code, while raise() gives one that is not.
			// The code and address are therefore checked for the real fault only.
			QVERIFY(report.value("code").toInt() > 0);
			QCOMPARE(report.value("address"), QString("0x8"));
		}
		// A missing or unreadable time converts to 0, which makes the age enormous and fails the
		// check. The second allowed below zero leaves room for rounding.
		const double age = QDateTime::currentMSecsSinceEpoch() / 1000.0 - report.value("time").toDouble();
		QVERIFY2(age > -1 && age < 60, qPrintable(report.value("time")));
		QCOMPARE(report.value("handler"), QString("/opt/kv/bin/crashpad_handler"));
		QCOMPARE(report.value("database"), database);
		QCOMPARE(report.value("metrics"), QString("/tmp/metrics"));
		QCOMPARE(report.value("url"), QString("https://crash.example/post"));
		QCOMPARE(report.value("restartable"), QString("1"));
		QCOMPARE(report.value("asynchronous_start"), QString("0"));
		// Annotations come in key order, "note" before "product", though start() passes them the
		// other way round. The line break is written as a backslash and an n, so each entry keeps
		// to one line. Arguments and attachments keep the order given.
		QCOMPARE(report.values("annotation"),
		         QStringList({"note=two\\nlines \\\\ here", "product=Kestrova-varno"}));
		QCOMPARE(report.values("argument"), QStringList({"--no-rate-limit", "--second"}));
		QCOMPARE(report.values("attachment"), QStringList({"/logs/a.log", "/logs/b.log"}));
	}

	// The action in place before the handler still gets the signal, and a fault reaches it as a fault.
	void previousActionRunsAfterTheReport_data() {
		QTest::addColumn<bool>("realFault");
		QTest::addColumn<int>("exitCode");
		QTest::newRow("raised") << false << 42;
		QTest::newRow("fault") << true << 41;
	}
	void previousActionRunsAfterTheReport() {
		QFETCH(bool, realFault);
		QFETCH(int, exitCode);
		const QString database = newDatabase();
		const auto child = kvtest::runInChild([&]() {
			resetActions();
			struct sigaction previous = {};
			previous.sa_flags = SA_SIGINFO;
			// Tells the two cases apart by the signal's code: above 0 for a real fault gives 41,
			// otherwise 42. A handler that merely raised the signal again after a fault would give
			// 42. _exit is used because it may be called inside a signal handler.
			previous.sa_sigaction = [](int, siginfo_t *info, void *) { _exit(info->si_code > 0 ? 41 : 42); };
			sigaction(SIGSEGV, &previous, nullptr);
			// Comes after sigaction() on purpose, since the handler can hand over only to an
			// action that was in place when it started.
			if (!start(database)) _exit(3);
			if (realFault) fault();
			else raise(SIGSEGV);
		});
		QVERIFY2(WIFEXITED(child.status), qPrintable(QString("status %1").arg(child.status)));
		QCOMPARE(WEXITSTATUS(child.status), exitCode);
		QCOMPARE(kvtest::readCrashReports(database).size(), 1);
	}
};

// Installs a handler in this process: a class of its own, so nothing else runs after it.
class CrashHandlerOnceTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	static bool start(const QString &database, const std::string &url) {
		return CrashpadClient().StartHandler(path("/h"), path(database), path("/m"), url, {}, {}, true, true, {});
	}

	// With a null new action, sigaction() only reads the current one.
	static struct sigaction segvAction() {
		struct sigaction current = {};
		sigaction(SIGSEGV, nullptr, &current);
		return current;
	}

private slots:
	void atMostOneHandlerAndAFailedStartDoesNotCount() {
		QFile file(mDir.filePath("not-a-folder"));
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.close();
		// The database path is a plain file, so this start fails. It must leave neither a handler
		// nor a prepared report, and must not use up the one start allowed.
		QVERIFY(!start(file.fileName(), "https://first"));
		QVERIFY(!crashpad::inspection::HandlerInstalled());
		QVERIFY(crashpad::inspection::PreparedReport().empty());

		QVERIFY(start(mDir.filePath("db"), "https://second"));
		QVERIFY(crashpad::inspection::HandlerInstalled());
		// The prepared text exists before any crash. It is kept here to show that the refused
		// start below leaves it alone.
		const std::string prepared = crashpad::inspection::PreparedReport();
		QVERIFY(prepared.find("url: https://second\n") != std::string::npos);

		// Someone else's action installed meanwhile is not replaced by a refused start.
		const struct sigaction ours = segvAction();
		// The handler runs on an alternate stack, without which a stack overflow would leave it no
		// room to run.
		QVERIFY(ours.sa_flags & SA_ONSTACK);
		struct sigaction other = {};
		other.sa_flags = SA_SIGINFO;
		other.sa_sigaction = [](int, siginfo_t *, void *) {};
		sigaction(SIGSEGV, &other, nullptr);
		QVERIFY(!start(mDir.filePath("db2"), "https://third"));
		QVERIFY(segvAction().sa_sigaction == other.sa_sigaction);
		QCOMPARE(crashpad::inspection::PreparedReport(), prepared);
		// The third start is refused before it touches the disk, so its folder is not even
		// created.
		QVERIFY(!QFileInfo::exists(mDir.filePath("db2")));
		// Attempts count whether or not they succeed: one failed, one accepted, one refused.
		QCOMPARE(crashpad::inspection::StartAttempts(), 3);
		sigaction(SIGSEGV, &ours, nullptr);
	}
};

KV_TEST_WITHOUT_APP(CrashDatabaseTest)
KV_TEST_WITHOUT_APP(CrashHandlerTest)
KV_TEST_WITHOUT_APP(CrashHandlerOnceTest)
#include "tst_CrashHandler.moc"
