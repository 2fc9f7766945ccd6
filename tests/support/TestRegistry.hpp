#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

// Test classes register themselves; the shared main runs one class per process under CTest.
namespace kvtest {

enum class Needs {
	Nothing,    // runs before any application object exists
	Application // runs inside the executable's application object (see setApplicationFactory)
};

struct Entry {
	const char *name;
	std::function<QObject *()> make;
	Needs needs;
	// Set for a class whose test functions each run in a process and a ctest entry of their own (long functions
	// that stand alone, so that the class takes as long as its longest one).
	const QMetaObject *eachFunction = nullptr;
};

std::vector<Entry> &registry();
bool add(const char *name, std::function<QObject *()> make, Needs needs, const QMetaObject *eachFunction = nullptr);

// Each executable may provide its application object; the default is a plain QGuiApplication.
using ApplicationFactory = std::function<QCoreApplication *(int &argc, char **argv)>;
using ApplicationCleanup = std::function<void(QCoreApplication *)>;
bool setApplicationFactory(ApplicationFactory factory, ApplicationCleanup cleanup = {});

// The isolated home folder of this test process.
QString homeFolder();
// Points HOME and the XDG folders at the given folder: every test process gets its own empty home, so no
// test sees the user's files or another test's.
void useHome(const QString &folder);

// Runs the test class className of this executable in a process of its own (same home), for what must
// happen before or instead of a normal run: console output, crashes, start-up order.
struct ChildResult {
	bool crashed = false;
	int exitCode = 0;
	QString out;
	QString err;
};
ChildResult runChild(const QString &className, const QStringList &env = {});

} // namespace kvtest

#define KV_TEST(Class)                                                                                                 \
	static const bool kvRegistered_##Class = kvtest::add(                                                              \
	    #Class, []() -> QObject * { return new Class(); }, kvtest::Needs::Application);
#define KV_TEST_EACH_FUNCTION(Class)                                                                                   \
	static const bool kvRegistered_##Class = kvtest::add(                                                              \
	    #Class, []() -> QObject * { return new Class(); }, kvtest::Needs::Application, &Class::staticMetaObject);
#define KV_TEST_EACH_FUNCTION_WITHOUT_APP(Class)                                                                       \
	static const bool kvRegistered_##Class = kvtest::add(                                                              \
	    #Class, []() -> QObject * { return new Class(); }, kvtest::Needs::Nothing, &Class::staticMetaObject);
#define KV_TEST_WITHOUT_APP(Class)                                                                                     \
	static const bool kvRegistered_##Class = kvtest::add(                                                              \
	    #Class, []() -> QObject * { return new Class(); }, kvtest::Needs::Nothing);
