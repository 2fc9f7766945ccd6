// libFuzzer target: any file through FileExtractor, on an event loop of its own, with a 4 MB output cap. It stops
// when an extraction does not end in exactly one outcome, when a failure leaves a file at the destination, or
// when a success leaves none.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzCheck.hpp"
#include "tool/file/FileExtractor.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static int argc = 1;
	static char name[] = "fuzz_extract";
	static char *argv[] = {name, nullptr};
	static QCoreApplication app(argc, argv);
	static QTemporaryDir dir;
	const QString archive = dir.filePath(QStringLiteral("in.bz2"));
	const QString result = dir.filePath(QStringLiteral("in"));
	QFile file(archive);
	if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("cannot write", archive);
	file.write(reinterpret_cast<const char *>(data), qint64(size));
	file.close();

	FileExtractor extractor;
	extractor.setFile(archive);
	extractor.setExtractFolder(dir.path());
	extractor.setMaximumSize(4 * 1024 * 1024);
	int finished = 0, failed = 0;
	QObject::connect(&extractor, &FileExtractor::extractFinished, [&finished]() { ++finished; });
	QObject::connect(&extractor, &FileExtractor::extractFailed, [&failed]() { ++failed; });
	extractor.extract();
	while (extractor.isExtracting())
		QCoreApplication::processEvents();
	QCoreApplication::processEvents();
	if (finished + failed != 1) fuzz::fail("not one outcome", QByteArray::number(finished + failed));
	if (failed && QFile::exists(result)) fuzz::fail("a failure left a file", result);
	if (finished && !QFile::exists(result)) fuzz::fail("a success left no file", result);
	QFile::remove(result);
	if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() != 1) fuzz::fail("files left", dir.path());
	return 0;
}
