#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tool/AbstractObject.hpp"

class QTimer;

// Decompresses one bzip2 file (one stream or several in a row) into a named file of a folder, in the process,
// in slices on the event loop of its creator's thread. Every accepted extract() ends in exactly one of
// extractFinished and extractFailed, and after a failure nothing is left at the destination.
class FileExtractor : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString file READ getFile WRITE setFile NOTIFY fileChanged)
	Q_PROPERTY(QString extractFolder READ getExtractFolder WRITE setExtractFolder NOTIFY extractFolderChanged)
	Q_PROPERTY(QString extractName READ getExtractName WRITE setExtractName NOTIFY extractNameChanged)
	Q_PROPERTY(bool extracting READ isExtracting NOTIFY extractingChanged)
	Q_PROPERTY(qlonglong readBytes READ getReadBytes NOTIFY readBytesChanged)
	Q_PROPERTY(qlonglong totalBytes READ getTotalBytes NOTIFY totalBytesChanged)
public:
	explicit FileExtractor(QObject *parent = nullptr);
	~FileExtractor() override;

	QString getFile() const {
		return mFile;
	}
	void setFile(const QString &file);
	QString getExtractFolder() const {
		return mExtractFolder;
	}
	void setExtractFolder(const QString &folder);
	// Empty: the archive's name without its last suffix.
	QString getExtractName() const {
		return mExtractName;
	}
	void setExtractName(const QString &name);
	bool isExtracting() const {
		return mExtracting;
	}
	qlonglong getReadBytes() const {
		return mReadBytes;
	}
	qlonglong getTotalBytes() const {
		return mTotalBytes;
	}
	// An extraction that would write more bytes fails; 0: no limit.
	void setMaximumSize(qint64 bytes) {
		mMaximumSize = bytes;
	}

	// Failures found before decompressing (input unreadable, destination not clearable) are signalled before
	// this returns.
	Q_INVOKABLE void extract();
	// Deletes the result of the last extraction.
	Q_INVOKABLE bool remove();

signals:
	void fileChanged(QString file);
	void extractFolderChanged(QString extractFolder);
	void extractNameChanged(QString extractName);
	void readBytesChanged(qlonglong readBytes);
	void totalBytesChanged(qlonglong totalBytes);
	void extractingChanged(bool extracting);
	void extractFinished();
	void extractFailed();

private:
	struct Job;
	void step();
	void setExtracting(bool extracting);
	void endExtraction();
	void failDecompression(int code);
	void failWrite();

	QString mFile;
	QString mExtractFolder;
	QString mExtractName;
	QString mDestination;
	bool mExtracting = false;
	qlonglong mReadBytes = 0;
	qlonglong mTotalBytes = 0;
	QTimer *mTimer = nullptr;
	qint64 mMaximumSize = 0;
	std::unique_ptr<Job> mJob;

	DECLARE_ABSTRACT_OBJECT
};
