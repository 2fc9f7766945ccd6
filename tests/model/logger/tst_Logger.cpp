/*
 * Checks where log lines end up: on the console, in the SDK's logging service and in the collected
 * log file. Console output is judged from outside: LoggerConsoleTest runs the two ChildLog classes
 * as separate processes, steered by environment variables, and ProgramConsoleTest runs the real
 * program, both counting lines in the captured output. LoggerModelTest stays in its own process
 * and checks the LoggerModel and the service it configures. Messages and switches cross threads,
 * so checks that depend on them wait with settle() or a retrying macro first.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <kestrova/kestrova.hh>
#include <mutex>

#include "Program.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

namespace {

// Keeps the "app" messages the service hands to its listeners. The callback may run on another
// thread than the test that polls has(), so both hold the mutex while they touch the list.
struct Recorder : kestrova::LoggingServiceListener {
	std::mutex mutex;
	QList<QPair<kestrova::LogLevel, QString>> seen;
	void onLogMessageWritten(const std::shared_ptr<kestrova::LoggingService> &,
	                         const std::string &domain,
	                         kestrova::LogLevel level,
	                         const std::string &message) override {
		if (domain != "app") return;
		std::lock_guard<std::mutex> lock(mutex);
		seen.append({level, QString::fromStdString(message)});
	}
	bool has(kestrova::LogLevel level, const QString &text) {
		std::lock_guard<std::mutex> lock(mutex);
		return seen.contains({level, text});
	}
};

// %1 is the domain, %2 the level and %3 the text. The anchors and the leading space make a match
// cover one whole console line, so extra text before or after it counts as a mismatch.
const QString Line = QStringLiteral("^ \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} \\[%1\\] %2 %3$");

int countLines(const QString &output, const QString &domain, const QString &level, const QString &text) {
	// Domain and text are escaped because texts such as "[Main] Running application" would
	// otherwise be read as a character class. The three-argument arg() fills all places in one
	// pass, so a %1 inside the text is not replaced in turn. MultilineOption makes ^ and $ match
	// at each line of the output.
	const QRegularExpression re(Line.arg(QRegularExpression::escape(domain), level, QRegularExpression::escape(text)),
	                            QRegularExpression::MultilineOption);
	int n = 0;
	for (auto it = re.globalMatch(output); it.hasNext(); it.next())
		++n;
	return n;
}

void writeConfig(const QByteArray &content) {
	QFile file(AppPaths::configFile(QString(), true));
	// Truncate drops what an earlier data row wrote, so its settings cannot leak into this one.
	QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
	file.write(content);
}

// Lets the queued hops (UI -> SDK thread -> UI) settle.
void settle() {
	// The empty job lets work queued earlier on the SDK thread go first, then processEvents()
	// delivers what that work posted back here. Repeating it covers messages that cross more than
	// once.
	for (int i = 0; i < 3; ++i) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [] {});
		QCoreApplication::processEvents();
	}
}

// QtTest puts its own message handler in place while a test runs: put the program's back for the duration.
class ProgramHandler {
public:
	ProgramHandler() : mPrevious(qInstallMessageHandler(&QtLogger::onQtLog)) {
	}
	// Restoring in the destructor also covers a failed QCOMPARE, which returns from the test
	// function early.
	~ProgramHandler() {
		qInstallMessageHandler(mPrevious);
	}

private:
	QtMessageHandler mPrevious;
};

} // namespace

// Messages before any core owner exists.
class ChildLogBeforeCore : public QObject {
	Q_OBJECT
private slots:
	void print() {
		ProgramHandler handler;
		qDebug() << "early debug";
		// Placeholders of QString::arg and printf must come through untouched; the parent process
		// looks for this exact text.
		qInfo().noquote() << "100%1 and %s stay";
		qWarning() << "early warning";
		qCritical() << "early critical";
	}
};

// A core owner exists; options as the environment says.
class ChildLogWithCore : public QObject {
	Q_OBJECT
private slots:
	void print() {
		ProgramHandler handler;
		// Only the presence of a variable counts: KV_VERBOSE=0 would switch verbose on as well.
		if (qEnvironmentVariableIsSet("KV_VERBOSE")) QtLogger::enableVerbose(true);
		if (qEnvironmentVariableIsSet("KV_QT_ONLY")) QtLogger::enableQtOnly(true);
		// The switches have to be applied before the first message, or that message would be
		// handled under the old options.
		settle();
		qInfo() << "qt info";
		qCritical() << "qt critical";
		// Both lines go straight to the service. The first stands for the SDK's own output, the
		// second uses the program's domain and must not show up on the console.
		kestrova::LoggingService::get()->write("kestrova", kestrova::LogLevel::Warning, "sdk warning");
		kestrova::LoggingService::get()->write("app", kestrova::LogLevel::Warning, "sdk app-domain warning");
		settle();
		if (qEnvironmentVariableIsSet("KV_FATAL")) {
			// The box is closed as soon as it shows; the process must then end.
			QTimer::singleShot(200, []() {
				// No modal widget is active when the fatal is ignored, hence the null check.
				if (auto box = QApplication::activeModalWidget()) box->close();
			});
			// Second try, for a box that was not up yet after 200 ms.
			QTimer::singleShot(500, []() {
				if (auto box = QApplication::activeModalWidget()) box->close();
			});
			kestrova::LoggingService::get()->write("kestrova", kestrova::LogLevel::Fatal, "sdk fatal");
			// A fatal that ends the program does so once the box is closed, well within this.
			QTest::qWait(1500);
			// Reached only if the process survived the fatal; the parent searches its standard
			// output for this text.
			std::printf("still alive\n");
		}
	}
};

class LoggerConsoleTest : public QObject {
	Q_OBJECT
private slots:
	void beforeTheCoreOwnerEverythingIsPrinted() {
		auto child = kvtest::runChild("ChildLogBeforeCore");
		QCOMPARE(child.exitCode, 0);
		// Debug and message lines are expected on standard output, warnings and errors on standard
		// error. qInfo() is printed as MESSAGE and qCritical() as ERROR.
		QCOMPARE(countLines(child.out, "app", "DEBUG", "early debug"), 1);
		QCOMPARE(countLines(child.out, "app", "MESSAGE", "100%1 and %s stay"), 1);
		QCOMPARE(countLines(child.err, "app", "WARNING", "early warning"), 1);
		QCOMPARE(countLines(child.err, "app", "ERROR", "early critical"), 1);
	}

	// qtLines is the count expected for each of the two Qt messages, sdkLines the one for the SDK
	// warning. Qt-only mode takes away just the SDK lines, and a fatal ends the process only when
	// verbose is on.
	void consoleFollowsVerboseAndQtOnly_data() {
		QTest::addColumn<QStringList>("env");
		QTest::addColumn<int>("qtLines");
		QTest::addColumn<int>("sdkLines");
		QTest::addColumn<bool>("crashes");
		QTest::newRow("quiet") << QStringList{} << 0 << 0 << false;
		QTest::newRow("verbose") << QStringList{"KV_VERBOSE=1"} << 1 << 1 << false;
		QTest::newRow("verbose, qt only") << QStringList{"KV_VERBOSE=1", "KV_QT_ONLY=1"} << 1 << 0 << false;
		QTest::newRow("quiet fatal is ignored") << QStringList{"KV_FATAL=1"} << 0 << 0 << false;
		QTest::newRow("verbose fatal ends the program") << QStringList{"KV_VERBOSE=1", "KV_FATAL=1"} << 1 << 1 << true;
	}
	void consoleFollowsVerboseAndQtOnly() {
		QFETCH(QStringList, env);
		QFETCH(int, qtLines);
		QFETCH(int, sdkLines);
		QFETCH(bool, crashes);
		auto child = kvtest::runChild("ChildLogWithCore", env);
		QCOMPARE(countLines(child.out, "app", "MESSAGE", "qt info"), qtLines);
		QCOMPARE(countLines(child.err, "app", "ERROR", "qt critical"), qtLines);
		QCOMPARE(countLines(child.err, "kestrova", "WARNING", "sdk warning"), sdkLines);
		// The program's own domain never comes back from the SDK: nothing is printed twice.
		QCOMPARE(countLines(child.err, "app", "WARNING", "sdk app-domain warning"), 0);
		QCOMPARE(child.crashed, crashes);
		// In the quiet fatal row the text must be there, in the verbose one it must be missing.
		if (env.contains("KV_FATAL=1")) QCOMPARE(child.out.contains("still alive"), !crashes);
		// The exit code is compared only for a process that ended normally.
		if (crashes) QCOMPARE(countLines(child.err, "kestrova", "FATAL", "sdk fatal"), 1);
		else QCOMPARE(child.exitCode, 0);
	}
};

class LoggerModelTest : public QObject {
	Q_OBJECT
	std::unique_ptr<ProgramHandler> mHandler;
	// Fetches the logger on the SDK thread; the shared pointer keeps it alive while the test uses
	// it.
	std::shared_ptr<LoggerModel> logger() {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] { return CoreModel::instance()->getLogger(); });
	}

private slots:
	// QtTest calls init() and cleanup() around each test function and data row, so the program's
	// handler is in place for just that time.
	void init() {
		mHandler = std::make_unique<ProgramHandler>();
	}
	void cleanup() {
		mHandler.reset();
	}

	void qtMessagesReachTheSdkLogWithTheirLevel() {
		auto recorder = std::make_shared<Recorder>();
		kestrova::LoggingService::get()->addListener(recorder);
		qDebug().noquote() << "to sdk debug";
		qInfo().noquote() << "to sdk info";
		qWarning().noquote() << "to sdk warning";
		qCritical().noquote() << "to sdk critical";
		// Waits for the message sent last. As they arrive in order, the other three can then be
		// checked without waiting.
		QTRY_VERIFY(recorder->has(kestrova::LogLevel::Error, "to sdk critical"));
		QVERIFY(recorder->has(kestrova::LogLevel::Debug, "to sdk debug"));
		QVERIFY(recorder->has(kestrova::LogLevel::Message, "to sdk info"));
		QVERIFY(recorder->has(kestrova::LogLevel::Warning, "to sdk warning"));
		kestrova::LoggingService::get()->removeListener(recorder);
	}

	// Level and collection are independent: full logs add the debug level without starting
	// collection, and collection does not add the debug level.
	void configurationDrivesLevelAndCollection_data() {
		QTest::addColumn<QByteArray>("config");
		QTest::addColumn<bool>("debugLevel");
		QTest::addColumn<bool>("collecting");
		QTest::newRow("defaults") << QByteArray() << false << false;
		QTest::newRow("full logs") << QByteArray("[ui]\nfull_logs_enabled=1\n") << true << false;
		QTest::newRow("collection on") << QByteArray("[ui]\nlogs_enabled=1\n") << false << true;
		QTest::newRow("collection off") << QByteArray("[ui]\nlogs_enabled=0\nfull_logs_enabled=0\n") << false << false;
	}
	void configurationDrivesLevelAndCollection() {
		QFETCH(QByteArray, config);
		QFETCH(bool, debugLevel);
		QFETCH(bool, collecting);
		// One folder per row, "full logs" giving "/logs-full-logs/", so a file left by one row
		// cannot satisfy another. The closing slash matters, as the file name is appended directly
		// below.
		const QString folder = kvtest::homeFolder() + "/logs-" + QString(QTest::currentDataTag()).replace(" ", "-") + "/";
		// Rows with settings of their own end up with two [ui] headers, and the test relies on
		// both being read.
		writeConfig(config + "[ui]\nlogs_folder=" + folder.toUtf8() + "\n");
		auto model = logger();
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model] {
			model->applyConfig(kestrova::Factory::get()->createConfig(AppPaths::configFile(QString(), true).toStdString()));
		});
		const unsigned mask = kestrova::LoggingService::get()->getLogLevelMask();
		QCOMPARE(bool(mask & unsigned(kestrova::LogLevel::Debug)), debugLevel);
		QVERIFY(mask & unsigned(kestrova::LogLevel::Message));
		QCOMPARE(kestrova::Core::logCollectionEnabled() != kestrova::LogCollectionState::Disabled, collecting);
		QCOMPARE(QString::fromStdString(kestrova::Core::getLogCollectionPath()), folder);
		// Gives the collection something to write, so that the existence of the file tells whether
		// it is on.
		qWarning().noquote() << "collected?";
		settle();
		QCOMPARE(QFile::exists(folder + "kestrova-varno.log"), collecting);
	}

	// Each switch is thrown twice with the same value and may announce itself only once.
	void switchesAreAppliedOnce() {
		auto model = logger();
		QSignalSpy qtOnly(model.get(), &LoggerModel::qtOnlyEnabledChanged);
		QSignalSpy verbose(model.get(), &LoggerModel::verboseEnabledChanged);
		QtLogger::enableQtOnly(true);
		QtLogger::enableQtOnly(true);
		QtLogger::enableVerbose(true);
		QtLogger::enableVerbose(true);
		settle();
		QCOMPARE(qtOnly.count(), 1);
		QCOMPARE(verbose.count(), 1);
		QCOMPARE(kestrova::LoggingService::get()->getDomain(), std::string("app"));
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model] {
			kestrova::LoggingService::get()->setDomain("changed");
			model->enableQtOnly(true); // already on: the service is not touched again
		});
		// The marker set above is still there, so the repeated call left the service alone.
		QCOMPARE(kestrova::LoggingService::get()->getDomain(), std::string("changed"));
		// The logging service is shared by the whole process, so the domain and the verbose switch
		// are put back for the tests that follow.
		kestrova::LoggingService::get()->setDomain("app");
		QtLogger::enableVerbose(false);
		settle();
	}
};

// The program itself, with and without -V.
class ProgramConsoleTest : public QObject {
	Q_OBJECT
	static QString runProgram(const QStringList &arguments, const QString &until, int settleMs = 300) {
		return kvtest::runProgram(QStringLiteral(KV_PROGRAM), arguments, until, settleMs).output;
	}

private slots:
	void verboseShowsEveryLineInTheConsoleFormat() {
		const QString output = runProgram({"-V"}, "Core started");
		// A count of exactly one also catches a line printed twice, once by the program and once
		// on its way back from the SDK.
		QCOMPARE(countLines(output, "app", "MESSAGE", "[Main] Running application"), 1);
		QCOMPARE(countLines(output, "app", "MESSAGE", "[App]: Starting Core"), 1);
		QCOMPARE(countLines(output, "kestrova", "MESSAGE", "Core started"), 1);
		QCOMPARE(countLines(output, "app", "DEBUG", "[Main] Creating application"), 1);
	}

	void quietOnceTheLogReachesTheSdk() {
		// The last line printed before the core owner takes the log; then give the start-up time to finish.
		const QString output = runProgram({}, "[Main] Initializing core for primary application", 1500);
		QCOMPARE(countLines(output, "app", "DEBUG", "[Main] Creating application"), 1); // before the core owner
		QCOMPARE(countLines(output, "app", "MESSAGE", "[Main] Running application"), 0);
		QVERIFY(!output.contains("Core started"));
	}
};

// runChild() asks for the child classes by these names. ChildLogBeforeCore is registered without
// the application, so no core owner exists while it logs.
KV_TEST(ProgramConsoleTest)
KV_TEST_WITHOUT_APP(ChildLogBeforeCore)
KV_TEST(ChildLogWithCore)
KV_TEST(LoggerConsoleTest)
KV_TEST(LoggerModelTest)
#include "tst_Logger.moc"
