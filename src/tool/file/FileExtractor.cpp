/*
 * Unpacks a bzip2 file without blocking the event loop. extract() checks the paths, clears an
 * earlier result and starts a zero-interval timer; each timeout runs step(), which opens a Job on
 * its first turn and then repeats read, decode, write until its slice is spent. What must survive
 * between slices lives in the Job. Each ending drops the Job first, then calls endExtraction(),
 * then emits its signal, so a handler may start the next extraction at once.
 */
#include "FileExtractor.hpp"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <bzlib.h>

DEFINE_ABSTRACT_OBJECT(FileExtractor)

namespace {

constexpr qint64 ChunkSize = 64 * 1024;
// libbz2 decodes as much input as it is given before it returns: small reads keep each call short.
constexpr qint64 InputSize = 8 * 1024;
// A slice of decompression gives the event loop back within a frame, with one libbz2 call (a block's set-up at
// most) on top of this.
constexpr qint64 SliceMs = 4;
constexpr int InputError = -1;

} // namespace

// One extraction under way: the archive, the result written aside (renamed into place only when whole) and the
// libbz2 stream.
struct FileExtractor::Job {
	QFile in;
	QSaveFile out;
	bz_stream stream{};
	// BZ2_bzDecompressEnd() is called only after an init that succeeded; this flag remembers that.
	bool streamOpen = false;
	bool eof = false;
	bool betweenStreams = true; // no stream started since the last one ended
	bool anyStream = false;
	QByteArray input;
	QByteArray output = QByteArray(ChunkSize, Qt::Uninitialized);
	qint64 written = 0;

	Job(const QString &file, const QString &destination) : in(file), out(destination) {
	}
	~Job() {
		closeStream();
	}
	bool openStream() {
		stream = bz_stream{};
		streamOpen = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
		return streamOpen;
	}
	void closeStream() {
		if (streamOpen) BZ2_bzDecompressEnd(&stream);
		streamOpen = false;
	}
};

FileExtractor::FileExtractor(QObject *parent) : QObject(parent) {
}

// Defined here, where Job is complete, as unique_ptr needs that to delete it.
FileExtractor::~FileExtractor() = default;

void FileExtractor::setFile(const QString &file) {
	// mFile is read again when step() makes the Job, after extract() has returned, so it must not
	// change during a run.
	if (mExtracting) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set file, a file is extracting."));
		return;
	}
	if (file == mFile) return;
	mFile = file;
	emit fileChanged(mFile);
}

void FileExtractor::setExtractFolder(const QString &folder) {
	if (mExtracting) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set extract folder, a file is extracting."));
		return;
	}
	if (folder == mExtractFolder) return;
	mExtractFolder = folder;
	emit extractFolderChanged(mExtractFolder);
}

void FileExtractor::setExtractName(const QString &name) {
	if (mExtracting) {
		qWarning() << QStringLiteral("Unable to set extract name, a file is extracting.");
		return;
	}
	if (name == mExtractName) return;
	mExtractName = name;
	emit extractNameChanged(mExtractName);
}

void FileExtractor::setExtracting(bool extracting) {
	if (extracting == mExtracting) return;
	mExtracting = extracting;
	emit extractingChanged(mExtracting);
}

void FileExtractor::extract() {
	if (mExtracting) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to extract file. Already extracting!"));
		return;
	}
	setExtracting(true);
	if (!QFileInfo(mFile).isReadable()) return failDecompression(InputError);
	// With no name given, tables.db.bz2 is unpacked to tables.db.
	const QString name = mExtractName.isEmpty() ? QFileInfo(mFile).completeBaseName() : mExtractName;
	mDestination = QDir::cleanPath(mExtractFolder) + QDir::separator() + name;
	const QFileInfo destination(mDestination);
	// exists() follows links and is false for a dangling one, hence isSymLink(). remove() deletes
	// the link, not its target, so the result cannot land where an old link points.
	if ((destination.exists() || destination.isSymLink()) && !QFile::remove(mDestination)) return failWrite();
	if (!mTimer) {
		mTimer = new QTimer(this);
		mTimer->setInterval(0);
		connect(mTimer, &QTimer::timeout, this, &FileExtractor::step);
	}
	mTimer->start();
}

bool FileExtractor::remove() {
	if (mDestination.isEmpty() || !QFileInfo::exists(mDestination)) return false;
	return QFile::remove(mDestination);
}

void FileExtractor::step() {
	if (!mJob) {
		mJob = std::make_unique<Job>(mFile, mDestination);
		if (!mJob->in.open(QIODevice::ReadOnly)) return failDecompression(InputError);
		if (!mJob->out.open(QIODevice::WriteOnly)) return failWrite();
		if (!mJob->openStream()) return failDecompression(BZ_MEM_ERROR);
	}
	Job &job = *mJob;
	QElapsedTimer slice;
	slice.start();
	while (slice.elapsed() < SliceMs) {
		// libbz2 keeps a pointer into job.input, so the buffer is refilled only when fully
		// consumed.
		if (job.stream.avail_in == 0 && !job.eof) {
			job.input = job.in.read(InputSize);
			// read() answers empty both at the end and on an error; error() tells them apart.
			if (job.input.isEmpty()) {
				if (job.in.error() != QFileDevice::NoError) return failDecompression(BZ_IO_ERROR);
				job.eof = true;
			} else {
				job.stream.next_in = job.input.data();
				job.stream.avail_in = unsigned(job.input.size());
			}
		}
		if (job.eof && job.stream.avail_in == 0 && job.betweenStreams) {
			// An empty archive holds no stream at all.
			if (!job.anyStream) return failDecompression(BZ_UNEXPECTED_EOF);
			if (!job.out.commit()) return failWrite();
			mJob.reset();
			mReadBytes = mTotalBytes;
			emit readBytesChanged(mReadBytes);
			endExtraction();
			emit extractFinished();
			return;
		}
		job.stream.next_out = job.output.data();
		job.stream.avail_out = unsigned(job.output.size());
		const int status = BZ2_bzDecompress(&job.stream);
		if (status != BZ_OK && status != BZ_STREAM_END) return failDecompression(status);
		const qint64 produced = job.output.size() - qint64(job.stream.avail_out);
		// Checked before writing: with a limit of 100000, 65536 bytes written and 65536 more
		// produced, 131072 is over and the second chunk is not written. Exactly the limit passes.
		if (mMaximumSize > 0 && job.written + produced > mMaximumSize) {
			qWarning() << QStringLiteral("Unable to extract file with bzip2: `%1` (more than %2 bytes).")
			                  .arg(mFile)
			                  .arg(mMaximumSize);
			mJob.reset();
			endExtraction();
			emit extractFailed();
			return;
		}
		if (produced > 0 && job.out.write(job.output.constData(), produced) != produced) return failWrite();
		job.written += produced;
		if (status == BZ_STREAM_END) {
			// Another stream may follow in the same file, as bzip2 writes them.
			char *next = job.stream.next_in;
			// openStream() zeroes the structure, so the unread input is carried over: if a stream
			// ends with 3000 of 8192 bytes left, the next one starts on those.
			const unsigned rest = job.stream.avail_in;
			job.closeStream();
			if (!job.openStream()) return failDecompression(BZ_MEM_ERROR);
			job.stream.next_in = next;
			job.stream.avail_in = rest;
			job.anyStream = job.betweenStreams = true;
		} else {
			job.betweenStreams = false;
			// No input left, none to come and no output: the archive stops in the middle of a
			// stream. Had this pass produced bytes, libbz2 might still hold more, so the loop goes
			// on.
			if (job.eof && job.stream.avail_in == 0 && produced == 0) return failDecompression(BZ_UNEXPECTED_EOF);
		}
	}
}

void FileExtractor::endExtraction() {
	if (mTimer) {
		mTimer->stop();
		// step() runs inside this timer's own timeout signal; deleting it directly would destroy
		// the sender in mid-emission.
		mTimer->deleteLater();
		mTimer = nullptr;
	}
	setExtracting(false);
}

void FileExtractor::failDecompression(int code) {
	qWarning() << QStringLiteral("Unable to extract file with bzip2: `%1` (code: %2).").arg(mFile).arg(code);
	// The result written aside goes with its job; nothing was renamed into place.
	mJob.reset();
	endExtraction();
	emit extractFailed();
}

void FileExtractor::failWrite() {
	qWarning() << QStringLiteral("Could not write into `%1`.").arg(mDestination);
	mJob.reset();
	endExtraction();
	emit extractFailed();
}
