// Readable copies of stored files over the SDK layer's file store: a plain copy made for the object is deleted
// with it; the stored file itself never is.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/sim.hh>

#include "FileHelpers.hpp"
#include "MessageCapture.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/file/TemporaryFile.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;

namespace {

// Shared by stored(), which writes it, and by the tests, which expect to read it back from a copy.
const QByteArray Plain = "the attachment's plain text";
const std::string Key(32, 'k');

} // namespace

// The folder lasts for all tests of the class, so each uses its own file names or deletes what it
// stored.
class TemporaryFileTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	// Handed to runOn(), so that the store is prepared and, except in the last test, createFile()
	// is called in the SDK's thread.
	QObject *sdk() const {
		return App::getSdkThread()->getContextObject();
	}
	// A stored attachment: encrypted by the store under its key, or kept plain.
	QString stored(const QString &name, bool encrypted) {
		// Returns the stored path, or an empty string on failure. The encrypted case leaves the
		// store's key set, so a caller needing another state must set it afterwards.
		const QString path = mDir.filePath(name);
		if (!encrypted) return writeFile(path, Plain) ? path : QString();
		const QString plain = mDir.filePath(name + ".plain");
		if (!writeFile(plain, Plain)) return QString();
		kestrova::sim::setFileStoreKey(Key);
		const bool ok = kestrova::sim::storeFile(plain.toStdString(), path.toStdString());
		// Removed whether or not storing worked, so no plain version stays beside the encrypted
		// one.
		QFile::remove(plain);
		return ok ? path : QString();
	}

private slots:
	void initTestCase() {
		startCore();
		// Settings are created only if there are none yet, so an existing instance is kept.
		onSdk([]() {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}
	// The key and the export switch belong to the simulated store, not to a test object, and would
	// otherwise carry over into the next test or row.
	void cleanup() {
		runOn(sdk(), []() {
			kestrova::sim::setFileStoreKey(std::string());
			kestrova::sim::setExportAnswersStoredFile(false);
		});
	}

	void readablePath_data() {
		// storeEncrypted says whether the store has its key when createFile() runs, fileEncrypted
		// how the file was written. They differ in the rows where the key is gone.
		QTest::addColumn<bool>("storeEncrypted");
		QTest::addColumn<bool>("fileEncrypted");
		QTest::addColumn<bool>("exportPlain");
		QTest::addColumn<bool>("exportAnswersStored");
		QTest::addColumn<bool>("copy"); // else the stored path
		QTest::addColumn<bool>("readable");
		QTest::newRow("encrypted, copy asked") << true << true << true << false << true << true;
		// Not asking for a copy does not prevent one: an encrypted file cannot be read in place,
		// so it is exported anyway.
		QTest::newRow("encrypted store, copy not asked") << true << true << false << false << true << true;
		QTest::newRow("plain store, copy not asked") << false << false << false << false << false << true;
		QTest::newRow("plain store, copy asked") << false << false << true << false << false << true;
		// Without the key there is no plain copy to be had; the object keeps the stored path but
		// reports it as unreadable.
		QTest::newRow("key gone, copy not asked") << false << true << false << false << false << false;
		QTest::newRow("key gone, copy asked") << false << true << true << false << false << false;
		// The export hands back the stored path itself. The object must then not take it for its
		// own copy, or it would delete the stored file at the end.
		QTest::newRow("export answers the stored file") << true << true << true << true << false << true;
	}
	void readablePath() {
		QFETCH(bool, storeEncrypted);
		QFETCH(bool, fileEncrypted);
		QFETCH(bool, exportPlain);
		QFETCH(bool, exportAnswersStored);
		QFETCH(bool, copy);
		QFETCH(bool, readable);
		const QString path = runOn(sdk(), [&]() {
			const QString p = stored(QStringLiteral("attachment.txt"), fileEncrypted);
			// Set after stored(), which sets the key itself when it encrypts; the other way round,
			// the rows without a key would run with one.
			kestrova::sim::setFileStoreKey(storeEncrypted ? Key : std::string());
			kestrova::sim::setExportAnswersStoredFile(exportAnswersStored);
			return p;
		});
		QVERIFY(!path.isEmpty());
		const QByteArray storedBytes = readFile(path);
		// Values are gathered while the object lives, as a copy is gone once the lambda returns,
		// and are compared afterwards in the test's own function.
		struct Seen {
			QString filePath;
			bool readable = false;
			QByteArray bytes;
			int pathSignals = 0;
			int readableSignals = 0;
		};
		const Seen seen = runOn(sdk(), [&]() {
			TemporaryFile file;
			Seen s;
			connect(&file, &TemporaryFile::filePathChanged, [&s]() { ++s.pathSignals; });
			connect(&file, &TemporaryFile::isReadableChanged, [&s]() { ++s.readableSignals; });
			// Asking for a copy relies on the default of the second argument, so these rows pin
			// that default too.
			if (exportPlain) file.createFile(path);
			else file.createFile(path, false);
			s.filePath = file.getFilePath();
			s.readable = file.isReadable();
			s.bytes = readFile(s.filePath);
			return s;
		});
		QCOMPARE(seen.filePath != path, copy);
		QCOMPARE(seen.readable, readable);
		QCOMPARE(seen.pathSignals, 1);
		// A new object is not readable, so the signal is due only if that changes; a file that
		// stays unreadable gives none.
		QCOMPARE(seen.readableSignals, readable ? 1 : 0);
		if (copy) {
			QCOMPARE(seen.bytes, Plain);
			QVERIFY(!QFileInfo::exists(seen.filePath)); // deleted with the object
		}
		// The stored file is never touched.
		QCOMPARE(readFile(path), storedBytes);
		// The next row stores under the same name.
		QVERIFY(QFile::remove(path));
	}

	// A path already held signals nothing; a new one lets go of the copy before.
	void samePathAndReplacement() {
		// A failing check leaves only the lambda, but nothing follows it, so the test ends there
		// as well.
		runOn(sdk(), [this]() {
			const QString first = stored(QStringLiteral("first.txt"), true);
			const QString second = stored(QStringLiteral("second.txt"), true);
			QVERIFY(!first.isEmpty() && !second.isEmpty());
			// With this switch the path held equals the one passed in, so the second createFile()
			// arrives at the same result and must stay silent.
			kestrova::sim::setExportAnswersStoredFile(true);
			TemporaryFile file;
			QSignalSpy path(&file, &TemporaryFile::filePathChanged);
			QSignalSpy readable(&file, &TemporaryFile::isReadableChanged);
			file.createFile(first);
			file.createFile(first);
			QCOMPARE(path.size(), 1);
			QCOMPARE(readable.size(), 1);
			QCOMPARE(file.getFilePath(), first);
			kestrova::sim::setExportAnswersStoredFile(false);
			// Same argument, but the export now gives a copy. The path held changes from the
			// stored file to that copy, which counts as the second signal.
			file.createFile(first);
			const QString copy = file.getFilePath();
			QVERIFY(copy != first);
			QCOMPARE(path.size(), 2);
			file.createFile(second);
			QCOMPARE(path.size(), 3);
			// The first copy goes when it is replaced, not only when the object is destroyed,
			// while the stored file it came from stays.
			QVERIFY(!QFileInfo::exists(copy));
			QVERIFY(QFileInfo::exists(first));
			QCOMPARE(readFile(file.getFilePath()), Plain);
		});
	}

	void rejectedPathChangesNothing() {
		runOn(sdk(), [this]() {
			const QString path = stored(QStringLiteral("kept.txt"), false);
			TemporaryFile file;
			file.createFile(path, false);
			// The spies are attached after the first createFile(), so they count only what the two
			// rejected calls do.
			QSignalSpy changed(&file, &TemporaryFile::filePathChanged);
			QSignalSpy readable(&file, &TemporaryFile::isReadableChanged);
			file.createFile(mDir.filePath(QStringLiteral("absent.txt")));
			// A folder exists but is not a file, and is refused like the absent path.
			file.createFile(mDir.path());
			QCOMPARE(changed.size() + readable.size(), 0);
			QCOMPARE(file.getFilePath(), path);
			QVERIFY(file.isReadable());
		});
	}

	// From another thread than the SDK's the call is logged and carried out all the same.
	void otherThreadIsLogged() {
		// Only the storing happens in the SDK's thread; the object is then created and used in the
		// test's thread. The capture starts after this, so that the single message expected comes
		// from the object's use.
		const QString path = runOn(sdk(), [this]() { return stored(QStringLiteral("ui.txt"), false); });
		MessageCapture capture;
		TemporaryFile file;
		file.createFile(path, false);
		QCOMPARE(file.getFilePath(), path);
		const auto messages = capture.messages();
		QCOMPARE(messages.size(), 1);
		QCOMPARE(messages.at(0).first, QtCriticalMsg);
		QVERIFY(messages.at(0).second.startsWith("[Thread] Not processing in Kestrova thread from "));
		QVERIFY(messages.at(0).second.contains("[TemporaryFile]: void TemporaryFile::createFileFromContent("));
	}
};

KV_TEST(TemporaryFileTest)
#include "tst_TemporaryFile.moc"
