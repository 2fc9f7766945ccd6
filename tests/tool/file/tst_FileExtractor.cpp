// Decompressing bzip2 files in the process: the result matches what the bzip2 tool wrote, and a failure of any
// kind leaves nothing at the destination.
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <bzlib.h>

#include "FileHelpers.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "tool/file/FileExtractor.hpp"

using namespace kvtest;

namespace {

// Compresses with the bzip2 tool, keeping the input: path + ".bz2".
bool bzip2(const QString &path) {
	// execute() blocks until the tool ends and returns a negative value if it cannot be started,
	// so a missing tool also gives false. The f flag overwrites an archive already there.
	return QProcess::execute(QStringLiteral("bzip2"), {QStringLiteral("-kf"), path}) == 0;
}

// size zero bytes compressed by libbz2 as bzip2 -9 does, without ever holding them.
QByteArray bzip2Zeros(qint64 size) {
	// One 1 MiB buffer is fed again and again: for 100 MiB it goes in 100 times, so the memory
	// needed does not grow with size.
	const QByteArray zeros(1024 * 1024, '\0');
	QByteArray out(64 * 1024, Qt::Uninitialized), archive;
	bz_stream stream{};
	if (BZ2_bzCompressInit(&stream, 9, 0, 0) != BZ_OK) return QByteArray();
	// fed counts the bytes handed to the library, not those it has consumed. It therefore reaches
	// size as soon as the last chunk is lent, while that chunk may still be waiting in avail_in.
	for (qint64 fed = 0;;) {
		// New input is lent only when the previous chunk is used up; otherwise next_in, which the
		// library moves forward, would be reset and bytes lost.
		if (stream.avail_in == 0 && fed < size) {
			// The cast only satisfies the non-const field type; libbz2 reads from next_in and does
			// not write there.
			stream.next_in = const_cast<char *>(zeros.constData());
			stream.avail_in = unsigned(std::min<qint64>(zeros.size(), size - fed));
			fed += stream.avail_in;
		}
		stream.next_out = out.data();
		stream.avail_out = unsigned(out.size());
		// BZ_FINISH accompanies the last chunk and is then repeated until BZ_STREAM_END, since
		// what remains may not fit one output buffer. With size 0 the first call already finishes,
		// giving a valid archive of nothing.
		const int status = BZ2_bzCompress(&stream, fed < size ? BZ_RUN : BZ_FINISH);
		// avail_out is the space left over, so the difference is what this call produced.
		archive.append(out.constData(), out.size() - qsizetype(stream.avail_out));
		if (status == BZ_STREAM_END) break;
		if (status < 0) return QByteArray();
	}
	BZ2_bzCompressEnd(&stream);
	return archive;
}

// The fixed seed gives the same bytes on each run, and random data hardly shrinks, so an archive
// is about as large as its input. Filling goes by whole 32-bit words, so size must be a multiple
// of 4: 200000 bytes are 50000 words.
QByteArray randomBytes(qsizetype size) {
	QByteArray data(size, Qt::Uninitialized);
	QRandomGenerator generator(109);
	generator.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
	return data;
}

// Records both possible endings of an extraction. Create it before extract(), because some
// failures are signalled inside that call and would be missed by a later spy.
struct Outcomes {
	explicit Outcomes(FileExtractor &extractor)
	    : finished(&extractor, &FileExtractor::extractFinished), failed(&extractor, &FileExtractor::extractFailed) {
	}
	// Returns at once if an outcome is already recorded, otherwise runs the event loop for up to
	// 60 seconds. False means that neither signal came.
	bool wait() {
		const bool ended = QTest::qWaitFor([this]() { return finished.size() + failed.size() > 0; }, 60000);
		// A second outcome would come on the next turns of the loop.
		for (int i = 0; i < 3; ++i)
			QCoreApplication::processEvents();
		return ended;
	}
	QSignalSpy finished;
	QSignalSpy failed;
};

} // namespace

// init() runs before every test and every data row, so each starts with a new folder; replacing
// mFolder deletes the previous one with its contents.
class FileExtractorTest : public QObject {
	Q_OBJECT
	std::unique_ptr<QTemporaryDir> mFolder;
	// Kept apart from the inputs, so that whatever outFiles() lists was put there by the extractor
	// or by the test on purpose.
	QString mOut;

	QString path(const QString &name) const {
		return mFolder->filePath(name);
	}
	// Gives an extractor ready to run. With the default empty name the result is called after the
	// archive without its suffix: lib.dll.bz2 becomes lib.dll.
	std::unique_ptr<FileExtractor> extractor(const QString &archive, const QString &name = QString()) {
		auto e = std::make_unique<FileExtractor>();
		e->setFile(archive);
		e->setExtractFolder(mOut);
		e->setExtractName(name);
		return e;
	}
	// Hidden and system entries are included so that a partial file under a dot name would show up
	// as well.
	QStringList outFiles() const {
		return QDir(mOut).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
	}

private slots:
	void init() {
		mFolder = std::make_unique<QTemporaryDir>();
		QVERIFY(mFolder->isValid());
		mOut = path("out");
		QVERIFY(QDir().mkpath(mOut));
	}

	void bigFileComesBackWhole() {
		QVERIFY(writeFile(path("lib.dll"), randomBytes(5 * 1024 * 1024)));
		QVERIFY(bzip2(path("lib.dll")));
		auto e = extractor(path("lib.dll.bz2"));
		QSignalSpy extracting(e.get(), &FileExtractor::extractingChanged);
		QSignalSpy read(e.get(), &FileExtractor::readBytesChanged);
		Outcomes outcomes(*e);
		e->extract();
		// extract() only starts the work: it returns with the state already set and no outcome
		// yet, and the rest happens in the event loop that wait() runs.
		QVERIFY(e->isExtracting());
		QCOMPARE(outcomes.finished.size() + outcomes.failed.size(), 0);
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(outcomes.failed.size(), 0);
		QCOMPARE(outFiles(), QStringList{"lib.dll"});
		// cmp exits with 0 only if both files are identical in length and content.
		QCOMPARE(QProcess::execute("cmp", {path("lib.dll"), mOut + "/lib.dll"}), 0);
		// One change when the extraction starts and one when it ends.
		QCOMPARE(extracting.size(), 2);
		// Progress is expected once for the whole 5 MiB; a signal for each slice of work would
		// break this.
		QCOMPARE(read.size(), 1);
		QCOMPARE(e->getReadBytes(), e->getTotalBytes());
		// The archive itself is left as it was.
		QVERIFY(QFileInfo::exists(path("lib.dll.bz2")));
		// The first call deletes the result; the second has nothing left to delete and must say
		// so.
		QVERIFY(e->remove());
		QVERIFY(!e->remove());
		QCOMPARE(outFiles(), QStringList());
	}

	// Two bzip2 streams one after the other form a valid archive. Stopping at the first end of
	// stream would give only "first part, ".
	void concatenatedStreams() {
		QVERIFY(writeFile(path("a"), "first part, "));
		QVERIFY(writeFile(path("b"), "second part"));
		QVERIFY(bzip2(path("a")) && bzip2(path("b")));
		QVERIFY(writeFile(path("ab.bz2"), readFile(path("a.bz2")) + readFile(path("b.bz2"))));
		// An explicit name wins over the one taken from the archive, which would have been ab.
		auto e = extractor(path("ab.bz2"), "lib.so.in");
		Outcomes outcomes(*e);
		e->extract();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(readFile(mOut + "/lib.so.in"), QByteArray("first part, second part"));
	}

	void replacesAnExistingResult() {
		QVERIFY(writeFile(path("lib.so"), "new build"));
		QVERIFY(bzip2(path("lib.so")));
		// The old content is longer on purpose: writing over it without truncating would leave its
		// tail behind the 9 new bytes.
		QVERIFY(writeFile(mOut + "/lib.so", "old build, longer than the new one"));
		auto e = extractor(path("lib.so.bz2"));
		Outcomes outcomes(*e);
		e->extract();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(outFiles(), QStringList{"lib.so"});
		QCOMPARE(readFile(mOut + "/lib.so"), QByteArray("new build"));
	}

	// Data that cannot be decompressed: the failure comes after extract() returned, with libbz2's code.
	void badArchives_data() {
		QTest::addColumn<QByteArray>("data"); // "cut": the first half of a good archive
		QTest::addColumn<int>("code");
		// In bzlib.h -5 is BZ_DATA_ERROR_MAGIC, -7 is BZ_UNEXPECTED_EOF and -4 is BZ_DATA_ERROR.
		QTest::newRow("not bzip2") << QByteArray("plain text, not an archive") << -5;
		QTest::newRow("empty") << QByteArray() << -7;
		QTest::newRow("cut short") << QByteArray("cut") << -7;
		QTest::newRow("corrupt block") << QByteArray("corrupt") << -4;
		QTest::newRow("garbage after a stream") << QByteArray("garbage") << -5;
	}
	void badArchives() {
		QFETCH(QByteArray, data);
		QFETCH(int, code);
		// These three words stand for archives that have to be built first; the other rows are
		// written to the file as they are.
		if (data == "cut" || data == "corrupt" || data == "garbage") {
			QVERIFY(writeFile(path("good"), randomBytes(200000)));
			QVERIFY(bzip2(path("good")));
			const QByteArray good = readFile(path("good.bz2"));
			if (data == "cut") data = good.left(good.size() / 2);
			else if (data == "garbage") data = good + "trailing bytes";
			else {
				data = good;
				// XOR with a non-zero value changes each of the 100 bytes whatever it was. They
				// lie within the compressed block, well behind the header, so the file is still
				// recognised as bzip2 and fails with -4 instead of -5.
				for (qsizetype i = 1000; i < 1100; ++i)
					data[i] = char(data[i] ^ 0x5a);
			}
		}
		QVERIFY(writeFile(path("x.so.bz2"), data));
		// An older result is there beforehand, so the empty folder expected at the end shows that
		// a failure removes it too, not just the partial new data.
		QVERIFY(writeFile(mOut + "/x.so", "an older result"));
		auto e = extractor(path("x.so.bz2"));
		MessageCapture capture;
		Outcomes outcomes(*e);
		e->extract();
		QCOMPARE(outcomes.failed.size(), 0);
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QVERIFY(!e->isExtracting());
		QCOMPARE(
		    capture.countContaining(
		        QtWarningMsg,
		        QStringLiteral("Unable to extract file with bzip2: `%1` (code: %2).").arg(path("x.so.bz2")).arg(code)),
		    1);
		QCOMPARE(outFiles(), QStringList());
	}

	// What fails before decompressing is signalled inside extract(), in the idle state already.
	void failsAtOnce_data() {
		QTest::addColumn<bool>("inputMissing");
		QTest::addColumn<QString>("message");
		// The paths are placeholders here because init() makes a new folder for each row; the test
		// fills them in.
		QTest::newRow("missing input") << true << "Unable to extract file with bzip2: `<archive>` (code: -1).";
		QTest::newRow("destination not clearable") << false << "Could not write into `<result>`.";
	}
	void failsAtOnce() {
		QFETCH(bool, inputMissing);
		QFETCH(QString, message);
		// For the missing input nothing is written at all, so the archive path names no file.
		if (!inputMissing) {
			QVERIFY(writeFile(path("lib.so"), "a library"));
			QVERIFY(bzip2(path("lib.so")));
			// A folder that is not empty stands where the result would go.
			QVERIFY(QDir().mkpath(mOut + "/lib.so/inside"));
		}
		auto e = extractor(path("lib.so.bz2"));
		// Starts as true so that the check below also fails if the signal never comes.
		bool extractingAtSignal = true;
		connect(e.get(), &FileExtractor::extractFailed, e.get(), [&]() { extractingAtSignal = e->isExtracting(); });
		MessageCapture capture;
		Outcomes outcomes(*e);
		e->extract();
		// Checked before any event is processed, which proves that the signal came from within
		// extract(). wait() then only gives a second one the chance to appear.
		QCOMPARE(outcomes.failed.size(), 1);
		QVERIFY(!extractingAtSignal);
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QCOMPARE(
		    capture.countContaining(
		        QtWarningMsg, message.replace("<archive>", path("lib.so.bz2")).replace("<result>", mOut + "/lib.so")),
		    1);
		// The folder in the way must survive the failure, hence its name in the second case.
		QCOMPARE(outFiles(), inputMissing ? QStringList() : QStringList{"lib.so"});
	}

	void decompressionBomb() {
		QVERIFY(writeFile(path("zeros.bz2"), bzip2Zeros(100 * 1024 * 1024)));
		auto e = extractor(path("zeros.bz2"));
		// The limit of 10 MiB, 10485760 bytes as in the message, is a tenth of what the archive
		// expands to, so extraction has to stop on the way.
		e->setMaximumSize(10 * 1024 * 1024);
		MessageCapture capture;
		Outcomes outcomes(*e);
		e->extract();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "(more than 10485760 bytes)."), 1);
		QCOMPARE(outFiles(), QStringList());
	}

	// The size limit holds for a whole process, so the extraction runs in a child and the limit
	// does not touch the other tests. The child's output becomes the failure text.
	void fullDisk() {
		const ChildResult child = runChild("ChildExtractOnFullDisk");
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
	}

	// A second extract() and the setters are refused while one runs; one outcome follows, for the first.
	void busy() {
		QVERIFY(writeFile(path("lib.so"), randomBytes(4 * 1024 * 1024)));
		QVERIFY(bzip2(path("lib.so")));
		QVERIFY(writeFile(path("other"), "other"));
		auto e = extractor(path("lib.so.bz2"));
		Outcomes outcomes(*e);
		e->extract();
		// No events are processed between the first extract() and the calls below, so the first
		// extraction is certainly still running.
		MessageCapture capture;
		e->setFile(path("other"));
		e->setExtractFolder(path("elsewhere"));
		e->setExtractName("other");
		e->extract();
		QCOMPARE(e->getFile(), path("lib.so.bz2"));
		QCOMPARE(e->getExtractFolder(), mOut);
		// Still the empty name that extractor() had set.
		QCOMPARE(e->getExtractName(), QString());
		for (const char *text :
		     {"Unable to set file, a file is extracting.", "Unable to set extract folder, a file is extracting.",
		      "Unable to set extract name, a file is extracting.", "Unable to extract file. Already extracting!"})
			QCOMPARE(capture.countContaining(QtWarningMsg, text), 1);
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(outcomes.failed.size(), 0);
		QCOMPARE(QProcess::execute("cmp", {path("lib.so"), mOut + "/lib.so"}), 0);
	}

	// Let go mid-way: nothing more is signalled, and no partial result is ever seen in the folder.
	void destroyedWhileExtracting() {
		QVERIFY(writeFile(path("lib.so"), randomBytes(8 * 1024 * 1024)));
		QVERIFY(bzip2(path("lib.so")));
		auto e = extractor(path("lib.so.bz2"));
		QSignalSpy finished(e.get(), &FileExtractor::extractFinished);
		QSignalSpy failed(e.get(), &FileExtractor::extractFailed);
		e->extract();
		// A few slices in: far from the end of 8 MB of random data, which takes many.
		for (int turn = 0; turn < 3; ++turn)
			QCoreApplication::processEvents();
		QVERIFY(e->isExtracting());
		// Even while running, the destination shows nothing, not even a hidden file.
		QCOMPARE(outFiles(), QStringList());
		e.reset();
		// Gives anything still queued for the destroyed extractor a chance to run; the spies stay
		// readable without it.
		QCoreApplication::processEvents();
		QCOMPARE(finished.size() + failed.size(), 0);
		QCOMPARE(outFiles(), QStringList());
	}
};

// Started by FileExtractorTest::fullDisk: this process may not write a file beyond 256 kB.
class ChildExtractOnFullDisk : public QObject {
	Q_OBJECT
private slots:
	// The order matters: the input and its archive are about 1 MiB each and must exist before the
	// limit of 256 KiB applies. lib.so is then removed, so if it is there at the end, the failed
	// extraction left it.
	void writeFails() {
		QTemporaryDir folder;
		QVERIFY(folder.isValid());
		QVERIFY(writeFile(folder.filePath("lib.so"), randomBytes(1024 * 1024)));
		QVERIFY(bzip2(folder.filePath("lib.so")));
		QVERIFY(QFile::remove(folder.filePath("lib.so")));
		QVERIFY(limitFileSize(256 * 1024));
		FileExtractor e;
		e.setFile(folder.filePath("lib.so.bz2"));
		e.setExtractFolder(folder.path());
		MessageCapture capture;
		Outcomes outcomes(e);
		e.extract();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Could not write into `" + folder.filePath("lib.so") + "`."), 1);
		QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lib.so.bz2"});
	}
};

KV_TEST(FileExtractorTest)
KV_TEST(ChildExtractOnFullDisk)
#include "tst_FileExtractor.moc"
