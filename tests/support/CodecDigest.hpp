#pragma once
// The digest of the H.264 archive that the test programs' codec table names: theirs is set here, at run time,
// where the program's is fixed by its build (KV_OPENH264_SHA256). Empty at start, as in a build that knows none.
#include <QString>
#include <QTest>

namespace kvtest {

// Any 64 hexadecimal digits: a build that knows a digest. No archive has it.
inline const QString KnownCodecDigest =
    QStringLiteral("5d1f0e6bc0a4c2d6a9e3f7b8c1d2e3f4a5b6c7d8e9f0a1b2c3d4e5f6a7b8c9d0");

// Any thread.
void setCodecDigest(const QString &digest);
// Where the codec table says the archive is (empty: the publisher's address, as in the program). Any thread.
void setCodecArchiveUrl(const QString &url);

// The rows of a test's table for both builds: column "digest", empty for a build that knows none.
inline void addCodecDigestRows() {
	QTest::addColumn<QString>("digest");
	QTest::newRow("no digest known") << QString();
	QTest::newRow("digest known") << KnownCodecDigest;
}

// A digest for as long as it lives, then the one before.
class CodecDigestScope {
public:
	explicit CodecDigestScope(const QString &digest);
	~CodecDigestScope();
	CodecDigestScope(const CodecDigestScope &) = delete;
	CodecDigestScope &operator=(const CodecDigestScope &) = delete;

private:
	QString mPrevious;
};

} // namespace kvtest
