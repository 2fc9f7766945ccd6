/*
 * Checks the SDK's logging from both ends: what listeners receive and what the log collection
 * writes to disk. The service is shared by the whole process, so levels, domain and collection
 * settings outlast a test; init therefore switches the collection off and clears it first, and
 * each test sets the level it needs. A recorder must be removed before its test ends, or it would
 * go on receiving lines.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <mutex>
#include <thread>
#include <vector>

#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

struct LogRecorder : LoggingServiceListener {
	std::mutex mutex;
	// Domain, level, message and writing thread, in this order; the tests read them by index with
	// std::get.
	std::vector<std::tuple<std::string, LogLevel, std::string, std::thread::id>> seen;
	void onLogMessageWritten(const std::shared_ptr<LoggingService> &,
	                         const std::string &domain,
	                         LogLevel level,
	                         const std::string &message) override {
		std::lock_guard<std::mutex> lock(mutex);
		seen.emplace_back(domain, level, message, std::this_thread::get_id());
	}
};

} // namespace

class LoggingServiceTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	void init() {
		Core::enableLogCollection(LogCollectionState::Disabled);
		Core::resetLogCollection();
	}

	void levelFilterAndDomain() {
		auto service = LoggingService::get();
		auto recorder = std::make_shared<LogRecorder>();
		service->addListener(recorder);
		service->setDomain("app");
		// Lets through messages, warnings and errors; debug and trace fall below it.
		service->setLogLevel(LogLevel::Message);
		service->debug("hidden");
		service->trace("hidden too");
		service->message("shown");
		service->error("also shown");
		// write() carries its own domain, which wins over "app" for this line alone.
		service->write("kestrova", LogLevel::Warning, "own domain");
		service->setLogLevel(LogLevel::Debug);
		service->debug("now shown");
		service->removeListener(recorder);
		service->message("after removal");
		// "shown", "also shown", "own domain" and "now shown"; the two hidden lines and the one
		// after removal are absent.
		QCOMPARE(recorder->seen.size(), size_t(4));
		QCOMPARE(std::get<2>(recorder->seen[0]), std::string("shown"));
		QCOMPARE(std::get<0>(recorder->seen[0]), std::string("app"));
		QCOMPARE(std::get<1>(recorder->seen[1]), LogLevel::Error);
		QCOMPARE(std::get<0>(recorder->seen[2]), std::string("kestrova"));
		QCOMPARE(std::get<1>(recorder->seen[3]), LogLevel::Debug);
	}

	void listenersAreCalledOnTheWritingThread() {
		auto service = LoggingService::get();
		auto recorder = std::make_shared<LogRecorder>();
		service->addListener(recorder);
		service->setLogLevel(LogLevel::Debug);
		std::thread::id writer;
		std::thread other([&]() {
			writer = std::this_thread::get_id();
			service->warning("from elsewhere");
		});
		// The join also makes it sound to read writer and seen here without a lock.
		other.join();
		service->removeListener(recorder);
		QCOMPARE(recorder->seen.size(), size_t(1));
		QCOMPARE(std::get<3>(recorder->seen[0]), writer);
	}

	void collectionWritesRotatesAndResets() {
		const QString folder = mDir.path() + "/logs/";
		Core::setLogCollectionPath(folder.toStdString());
		Core::setLogCollectionPrefix("kestrova-varno");
		// In bytes. A line takes at least 138, so a file holds no more than 7, and three files at
		// most 21 of the 40 written below: the oldest must be dropped.
		Core::setLogCollectionMaxFileSize(1000);
		auto service = LoggingService::get();
		service->setLogLevel(LogLevel::Debug);
		service->message("not collected while disabled");
		QVERIFY(!QFile::exists(folder + "kestrova-varno.log"));

		Core::enableLogCollection(LogCollectionState::Enabled);
		const std::string line(100, 'x');
		for (int i = 0; i < 40; ++i)
			service->message(line + " " + std::to_string(i));
		// The name without a number is the file being written; the last line, 39, is looked for
		// there.
		const QStringList names{"kestrova-varno.log", "kestrova-varno1.log", "kestrova-varno2.log"};
		for (const auto &name : names) {
			QFileInfo info(folder + name);
			QVERIFY2(info.exists(), qPrintable(name));
			QVERIFY(info.size() <= 1000);
			QVERIFY(info.size() > 0);
		}
		QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3); // the oldest lines are gone
		QFile newest(folder + names[0]);
		QVERIFY(newest.open(QIODevice::ReadOnly));
		const QByteArray content = newest.readAll();
		QVERIFY(content.contains(" 39\n"));
		// Date, time with milliseconds, domain in brackets (it may be empty), level, text. The
		// match is anchored, so the file must begin with a whole line.
		QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} \\[\\w*\\] MESSAGE x+ \\d+\\n")
		            .match(QString::fromUtf8(content))
		            .hasMatch());

		Core::resetLogCollection();
		QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
		Core::enableLogCollection(LogCollectionState::Disabled);
	}
};

KV_TEST_WITHOUT_APP(LoggingServiceTest)
#include "tst_Logging.moc"
