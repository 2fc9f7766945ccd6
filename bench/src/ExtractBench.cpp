// A codec-sized library (the Qt Core library this program runs on, about 5 MB) compressed with bzip2 -9, then
// decompressed through FileExtractor on this thread's event loop. Figures, median of five runs: the whole
// extraction, and the longest the event loop went without a turn while it ran (against one 16 ms frame), beside
// the baselines of the same run: the same archive decompressed in one go by libbz2 (what one blocking step
// would hold the loop for), and the loop's longest gap while idle for as long.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <bzlib.h>
#include <cstdio>
#include <vector>

#include "tool/file/FileExtractor.hpp"

namespace {

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// The longest time between two turns of the event loop while it runs until done() is true.
double longestGapMs(const std::function<bool()> &done) {
	QElapsedTimer clock;
	clock.start();
	qint64 last = clock.nsecsElapsed();
	qint64 longest = 0;
	QTimer beat;
	beat.setTimerType(Qt::PreciseTimer);
	beat.setInterval(0);
	QObject::connect(&beat, &QTimer::timeout, [&]() {
		const qint64 now = clock.nsecsElapsed();
		longest = std::max(longest, now - last);
		last = now;
	});
	beat.start();
	while (!done())
		QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
	return double(longest) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
	QCoreApplication app(argc, argv);
	QFile library(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6"));
	if (!library.open(QIODevice::ReadOnly)) {
		std::fprintf(stderr, "cannot read %s\n", qPrintable(library.fileName()));
		return 1;
	}
	const QByteArray plain = library.readAll();
	QByteArray archive(plain.size() + plain.size() / 100 + 600, Qt::Uninitialized);
	unsigned int archiveSize = unsigned(archive.size());
	if (BZ2_bzBuffToBuffCompress(archive.data(), &archiveSize, const_cast<char *>(plain.constData()),
	                             unsigned(plain.size()), 9, 0, 0) != BZ_OK)
		return 1;
	archive.truncate(archiveSize);
	QTemporaryDir dir;
	QFile archiveFile(dir.filePath(QStringLiteral("libcodec.so.bz2")));
	if (!archiveFile.open(QIODevice::WriteOnly) || archiveFile.write(archive) != archive.size()) return 1;
	archiveFile.close();

	std::vector<double> oneGo, extraction, stall, idle;
	for (int run = 0; run < 5; ++run) {
		QByteArray out(plain.size(), Qt::Uninitialized);
		unsigned int outSize = unsigned(out.size());
		QElapsedTimer timer;
		timer.start();
		if (BZ2_bzBuffToBuffDecompress(out.data(), &outSize, archive.data(), archiveSize, 0, 0) != BZ_OK ||
		    out != plain)
			return 1;
		oneGo.push_back(double(timer.nsecsElapsed()) / 1e6);

		FileExtractor extractor;
		extractor.setFile(archiveFile.fileName());
		extractor.setExtractFolder(dir.path());
		bool ended = false, ok = false;
		QObject::connect(&extractor, &FileExtractor::extractFinished, [&]() { ended = ok = true; });
		QObject::connect(&extractor, &FileExtractor::extractFailed, [&]() { ended = true; });
		timer.restart();
		extractor.extract();
		stall.push_back(longestGapMs([&]() { return ended; }));
		extraction.push_back(double(timer.nsecsElapsed()) / 1e6);
		QFile result(dir.filePath(QStringLiteral("libcodec.so")));
		if (!ok || !result.open(QIODevice::ReadOnly) || result.readAll() != plain) {
			std::fprintf(stderr, "extraction failed\n");
			return 1;
		}
		result.close();
		extractor.remove();

		QElapsedTimer idleTimer;
		idleTimer.start();
		const qint64 idleFor = qint64(extraction.back());
		idle.push_back(longestGapMs([&]() { return idleTimer.elapsed() >= idleFor; }));
	}
	std::printf("extract %.1f MB library (%.1f MB archive), median of 5 runs:\n", double(plain.size()) / 1048576,
	            double(archiveSize) / 1048576);
	std::printf("  FileExtractor, whole extraction     %7.1f ms\n", median(extraction));
	std::printf("  FileExtractor, longest loop stall   %7.1f ms   (worst run %.1f ms; frame: 16 ms)\n", median(stall),
	            *std::max_element(stall.begin(), stall.end()));
	std::printf("  baseline: libbz2 in one go          %7.1f ms   (the stall of one blocking step)\n", median(oneGo));
	std::printf("  baseline: idle loop, longest gap    %7.1f ms\n", median(idle));
	return 0;
}
