// What the program keeps on the disk: the user is told of a history it cannot keep, once, and nothing it writes
// in its data and configuration folders is open to other users. As root (these tests' usual case) a read-only
// file is made immutable (the file system's "i" attribute): rights do not stop root, that does.
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <kestrova/kestrova.hh>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppFixture.hpp"
#include "MessageCapture.hpp"
#include "Program.hpp"
#include "TestRegistry.hpp"
#include "tool/paths/AppPaths.hpp"

namespace {

// Makes a file read-only for this process and its children (mode for a user, immutable for root), or undoes it.
bool setReadOnly(const QString &path, bool on) {
	if (::geteuid() != 0) return ::chmod(path.toLocal8Bit().constData(), on ? 0400 : 0600) == 0;
	const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
	if (fd < 0) return false;
	int flags = 0;
	bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
	flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
	ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
	::close(fd);
	return ok;
}

// Entries under the folders (the folders too) that group or others may use, with their modes.
QStringList openToOthers(const QStringList &folders) {
	QStringList found;
	auto check = [&found](const QString &path) {
		struct stat st;
		if (::lstat(path.toLocal8Bit().constData(), &st) == 0 && (st.st_mode & 077))
			found << QString::number(st.st_mode & 0777, 8) + " " + path;
	};
	for (const QString &folder : folders) {
		check(folder);
		for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
		                     QDirIterator::Subdirectories);
		     it.hasNext();)
			check(it.next());
	}
	return found;
}

} // namespace

// The application object started over a history that cannot be read: the user hears of it on the main window.
class StorageProblemsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}

private slots:
	void initTestCase() {
		QFile database(AppPaths::dataFolder() + "/kestrova.db");
		QVERIFY(database.open(QIODevice::WriteOnly));
		database.write(QByteArray(8192, 'x'));
		database.close();
		mSelf = kvtest::startApplication();
		QVERIFY(app()->getMainWindow());
	}

	void setAsideHistoryIsToldOnce() {
		QTRY_COMPARE(kvtest::toasts(app()->getMainWindow()).size(), 1);
		auto toast = kvtest::toasts(app()->getMainWindow()).constFirst();
		QCOMPARE(toast->property("title").toString(), QStringLiteral("Error"));
		const QString copy = QDir(AppPaths::dataFolder()).entryList({"kestrova.db.corrupt-*"}).value(0);
		QVERIFY(!copy.isEmpty());
		QCOMPARE(toast->property("description").toString(),
		         "Your message history could not be read. It was kept aside as " +
		             QDir::cleanPath(AppPaths::dataFolder() + "/kestrova.db") + copy.mid(11) +
		             " and a new history was started.");
		QVERIFY(!toast->property("isSuccess").toBool());
	}

	// A problem met later is told as it comes, and the same one is not told again.
	void laterProblemsAreToldOnce() {
		const int before = kvtest::toasts(app()->getMainWindow()).size();
		for (int i = 0; i < 2; ++i)
			kvtest::onSdkThread([] {
				auto model = CoreModel::instance();
				model->onStorageProblem(model->getCore(), kestrova::Core::StorageProblem::WriteFailed,
				                        "database or disk is full <b>");
			});
		QTRY_COMPARE(kvtest::toasts(app()->getMainWindow()).size(), before + 1);
		QTest::qWait(200);
		const auto toasts = kvtest::toasts(app()->getMainWindow());
		QCOMPARE(toasts.size(), before + 1);
		QCOMPARE(toasts.constLast()->property("description").toString(),
		         "A message could not be saved (database or disk is full &lt;b&gt;). Messages that cannot be saved are "
		         "not sent: free some space, then send them again.");
	}
};

// The program itself, in a home of its own.
class ProgramFilesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mHome;
	QString mData, mConfig;

	kvtest::ProgramRun run(const QString &until = QStringLiteral("[App]: Creating KeyboardShortcuts")) {
		kvtest::useHome(mHome.path());
		auto result = kvtest::runProgram(QStringLiteral(KV_PROGRAM), {"-V"}, until, 300, true);
		kvtest::useHome(kvtest::homeFolder());
		return result;
	}

private slots:
	void initTestCase() {
		mData = mHome.path() + "/.local/share/kestrova-varno";
		mConfig = mHome.path() + "/.config/kestrova-varno";
	}

	// Nothing a run writes in the data and configuration folders (history, logs, secrets, configuration, crash
	// database) may be read by group or others: the `find -perm /077` of these folders finds nothing.
	void freshRunLeavesNothingOpenToOthers() {
		auto result = run();
		QVERIFY2(result.sawUntil && !result.crashed, qPrintable(result.output));
		QVERIFY(QFile::exists(mData + "/kestrova.db"));
		QVERIFY(QFile::exists(mData + "/zidcache"));
		QVERIFY(QFile::exists(mConfig + "/kestrovarc"));
		QStringList open = openToOthers({mData, mConfig});
		QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
		// A clean exit leaves the history in its one file: no write-ahead log, no shared memory beside it.
		QCOMPARE(result.exitCode, 0);
		QCOMPARE(QDir(mData).entryList({"kestrova.db*"}, QDir::Files), QStringList{"kestrova.db"});

		// With the log files the user may turn on.
		{
			auto config = kestrova::Factory::get()->createConfig((mConfig + "/kestrovarc").toStdString());
			config->setInt("ui", "logs_enabled", 1);
			QCOMPARE(config->sync(), 0);
		}
		result = run();
		QVERIFY2(result.sawUntil && !result.crashed, qPrintable(result.output));
		QVERIFY(!QDir(mData + "/logs").entryList({"*.log"}, QDir::Files).isEmpty());
		open = openToOthers({mData, mConfig});
		QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
	}

	// A history that cannot be written: the program starts, says so, and ends normally.
	void readOnlyHistoryIsToldAndTheProgramRuns() {
		const QString database = mData + "/kestrova.db";
		if (!QFile::exists(database)) QVERIFY(run().sawUntil);
		if (!setReadOnly(database, true)) QSKIP("the database cannot be made read-only here");
		const auto result = run(QStringLiteral("[App]: Telling the user: "));
		QVERIFY(setReadOnly(database, false));
		QVERIFY2(result.sawUntil, qPrintable(result.output));
		QVERIFY2(result.output.contains("Your message history cannot be written"), qPrintable(result.output));
		QVERIFY(!result.crashed);
		QCOMPARE(result.exitCode, 0);
		QCOMPARE(result.output.count("[App]: Telling the user: "), 1);
	}
};

KV_TEST(StorageProblemsTest)
KV_TEST(ProgramFilesTest)
#include "tst_Storage.moc"
