#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <mutex>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CrashTrace.hpp"
#include "RunOn.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "app/KeepLibraries.hpp"
#include "kestrova/sim.hh"

namespace kvtest {

std::vector<Entry> &registry() {
	static std::vector<Entry> entries;
	return entries;
}

bool add(const char *name, std::function<QObject *()> make, Needs needs, const QMetaObject *eachFunction) {
	registry().push_back({name, std::move(make), needs, eachFunction});
	return true;
}

static ApplicationFactory &appFactory() {
	static ApplicationFactory factory = [](int &argc, char **argv) -> QCoreApplication * {
		return new QGuiApplication(argc, argv);
	};
	return factory;
}

static ApplicationCleanup &appCleanup() {
	static ApplicationCleanup cleanup;
	return cleanup;
}

ChildResult runChild(const QString &className, const QStringList &env) {
	QProcess process;
	QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
	environment.insert("KV_TEST_CHILD", "1");
	// A child that dies prints its stack itself (CrashTrace); Qt Test's own dump runs gdb, seconds for each death.
	environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
	for (const auto &entry : env)
		environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
	process.setProcessEnvironment(environment);
	const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
	                                                  : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
	process.start(self, {className, "-silent"});
	ChildResult result;
	if (!process.waitForFinished(60000)) process.kill();
	result.crashed = process.exitStatus() == QProcess::CrashExit;
	result.exitCode = process.exitCode();
	result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
	result.err = QString::fromLocal8Bit(process.readAllStandardError());
	return result;
}

bool setApplicationFactory(ApplicationFactory factory, ApplicationCleanup cleanup) {
	appFactory() = std::move(factory);
	appCleanup() = std::move(cleanup);
	return true;
}

static QString gHome;
QString homeFolder() {
	return gHome;
}

} // namespace kvtest

// Qt Test's logger reads the current test function and data row, which its own thread changes and frees between
// functions: a message from another thread that reached it right then read freed memory (the SDK thread's log of a
// command still being run as a case ended crashed that way). So only this thread ever calls it: other threads
// queue their messages, and this one hands them over, in order, at its next event processing, before its own next
// message, when its blocking call to another thread (runOn) returns, and at the end of the class. Outside a class
// they go straight to standard error.
static std::mutex gGateLock;
static QThread *gRunnerThread = nullptr;         // the thread that runs the classes
static QtMessageHandler gTestHandler = nullptr; // set and used on that thread only
static bool gGateOpen = false;                  // under gGateLock
struct QueuedMessage {
	QtMsgType type;
	QByteArray file, function, category;
	int line;
	QString message;
};
static std::vector<QueuedMessage> gQueued; // under gGateLock

static void printToStandardError(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// On this thread: what other threads queued, to Qt Test's handler while a class runs.
static void handOverQueued() {
	if (QThread::currentThread() != gRunnerThread) return;
	std::vector<QueuedMessage> queued;
	{
		std::lock_guard lock(gGateLock);
		queued.swap(gQueued);
	}
	for (const auto &m : queued) {
		const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
		if (gTestHandler) gTestHandler(m.type, context, m.message);
		else printToStandardError(m.type, context, m.message);
	}
}

// Deleted on this thread at its next event processing.
class HandOver : public QObject {
public:
	~HandOver() override {
		handOverQueued();
	}
};

static void gatedHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	if (QThread::currentThread() == gRunnerThread) {
		handOverQueued();
		if (gTestHandler) {
			gTestHandler(type, context, message);
			return;
		}
	} else if (type != QtFatalMsg) {
		std::unique_lock lock(gGateLock);
		if (gGateOpen) {
			// One hand-over takes all that waits: it is asked for by the first message of a batch.
			const bool first = gQueued.empty();
			gQueued.push_back({type, context.file, context.function, context.category, context.line, message});
			lock.unlock();
			// Without an application nothing processes events: the class's end or its next message hands it over.
			if (first && QCoreApplication::instance()) {
				auto *handOver = new HandOver;
				handOver->moveToThread(gRunnerThread);
				handOver->deleteLater();
			}
			return;
		}
	}
	printToStandardError(type, context, message);
}

static int runClass(QObject *test, const QStringList &arguments) {
	QList<QByteArray> args;
	std::vector<char *> argv;
	for (const auto &argument : arguments)
		args.append(argument.toLocal8Bit());
	for (auto &arg : args)
		argv.push_back(arg.data());
	argv.push_back(nullptr);
	QTest::qInit(test, int(args.size()), argv.data());
	// Qt Test's handler is in place once the class starts; ours forwards to it until the class is over.
	gTestHandler = qInstallMessageHandler(gatedHandler);
	{
		std::lock_guard lock(gGateLock);
		gGateOpen = true;
	}
	const int failures = QTest::qRun();
	{
		std::lock_guard lock(gGateLock);
		gGateOpen = false;
	}
	handOverQueued();
	// Qt Test puts back the handler it found before it destroys its loggers.
	QTest::qCleanup();
	gTestHandler = nullptr;
	return failures;
}

// The functions Qt Test runs of a class: its private slots without arguments, less the _data tables and the
// initialisations and clean-ups.
static QList<QByteArray> testFunctions(const QMetaObject &meta) {
	static const QList<QByteArray> fixtures{"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
	QList<QByteArray> functions;
	for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
		const QMetaMethod method = meta.method(i);
		if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
		    method.parameterCount() != 0 || method.returnMetaType() != QMetaType::fromType<void>())
			continue;
		const QByteArray name = method.name();
		if (!name.endsWith("_data") && !fixtures.contains(name)) functions << name;
	}
	return functions;
}

static void isolateHome(QTemporaryDir &dir) {
	kvtest::gHome = dir.path();
	kvtest::useHome(dir.path());
}

int main(int argc, char **argv) {
	gRunnerThread = QThread::currentThread(); // before any other thread
	kvtest::messagesHandOver() = handOverQueued;
	kvtest::printStackOnCrash();
	auto &entries = kvtest::registry();
	// Classes named Child* run only when a test starts them in a process of their own.
	auto isChild = [](const kvtest::Entry &e) { return std::strncmp(e.name, "Child", 5) == 0; };
	// One line per ctest entry: "Class", or "Class.function" for each test function of a class run one by one.
	if (argc > 1 && std::strcmp(argv[1], "--list-classes") == 0) {
		for (const auto &e : entries) {
			if (isChild(e)) continue;
			if (!e.eachFunction) {
				std::printf("%s\n", e.name);
				continue;
			}
			for (const QByteArray &function : testFunctions(*e.eachFunction))
				std::printf("%s.%s\n", e.name, function.constData());
		}
		return 0;
	}
	std::vector<const kvtest::Entry *> selected;
	int firstQTestArg = 1;
	if (argc > 1 && argv[1][0] != '-') {
		for (const auto &e : entries)
			if (std::strcmp(e.name, argv[1]) == 0) selected.push_back(&e);
		if (selected.empty()) {
			std::fprintf(stderr, "Unknown test class %s\n", argv[1]);
			return 2;
		}
		firstQTestArg = 2;
	} else {
		for (const auto &e : entries)
			if (e.needs == kvtest::Needs::Nothing && !isChild(e)) selected.push_back(&e);
		for (const auto &e : entries)
			if (e.needs != kvtest::Needs::Nothing && !isChild(e)) selected.push_back(&e);
	}

	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	if (qEnvironmentVariableIsEmpty("KESTROVA_THREAD_CHECK")) qputenv("KESTROVA_THREAD_CHECK", "abort");
	// The demo parties at a tenth of their pace: tests wait on what they do, not on how long it takes. The tests of
	// their own times set it back.
	kestrova::sim::setDemoTimeScale(10);
	// Every domain is the simulated service's: nothing of a test reaches the network unless it asks
	// (kvtest::SipLab).
	kestrova::sim::serveEveryDomain(true);
	// Each test process is its own single-instance group: tests never meet each other or a running program.
	if (qEnvironmentVariableIsEmpty("KV_SINGLE_INSTANCE_KEY"))
		qputenv("KV_SINGLE_INSTANCE_KEY", "kvtest-" + QByteArray::number(QCoreApplication::applicationPid()));
	// A child keeps the home its parent test gave it.
	QTemporaryDir home;
	if (qEnvironmentVariableIsSet("KV_TEST_CHILD")) kvtest::gHome = qEnvironmentVariable("HOME");
	else isolateHome(home);

	// Before the application and its threads: what they open lives in the class's network.
	if (selected.size() == 1) kvtest::enterPrivateNetworkFor(selected.front()->name);

	QStringList qtestArgs{QString::fromLocal8Bit(argv[0])};
	for (int i = firstQTestArg; i < argc; ++i)
		qtestArgs << QString::fromLocal8Bit(argv[i]);

	int appArgc = 1;
	char *appArgv[] = {argv[0], nullptr};
	QCoreApplication *app = nullptr;
	int failures = 0;
	for (const auto *entry : selected) {
		if (entry->needs == kvtest::Needs::Application && !app) app = kvtest::appFactory()(appArgc, appArgv);
		std::unique_ptr<QObject> test(entry->make());
		failures += runClass(test.get(), qtestArgs);
	}
	if (app) {
		if (kvtest::appCleanup()) kvtest::appCleanup()(app);
		keepLoadedLibraries();
		delete app;
	}
	return failures == 0 ? 0 : 1;
}
