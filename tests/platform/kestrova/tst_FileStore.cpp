// The SDK layer's encrypted file store: contents of files, and plain copies of the encrypted ones.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/content.hh>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

// A file that cannot be opened gives a marker text instead of nothing, so a comparison does not
// take a missing file for an empty one.
QByteArray readAll(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when every byte was accepted. The file is closed on return, so callers can read it at
// once.
bool writeAll(const QString &path, const QByteArray &bytes) {
	QFile file(path);
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class FileStoreTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	// The key is not tied to a test object, so it is taken away after every test; the next one
	// starts without an encrypted store.
	void cleanup() {
		sim::setFileStoreKey(std::string());
	}

	void contentFromAFile() {
		const QString path = mDir.filePath("notes.txt");
		QVERIFY(writeAll(path, "twelve bytes"));
		auto content = Factory::get()->createContentFromFile(path.toStdString());
		QVERIFY(content);
		QCOMPARE(content->getName(), std::string("notes.txt"));
		QCOMPARE(content->getFilePath(), path.toStdString());
		QCOMPARE(content->getSize(), size_t(12));
		QVERIFY(!content->isFileEncrypted());
		// There is nothing to decrypt in a plain file, so no copy is made and the path comes back
		// empty.
		QVERIFY(content->exportPlainFile().empty());
		QVERIFY(!Factory::get()->createContentFromFile(mDir.filePath("absent").toStdString()));
		QVERIFY(!Factory::get()->createContentFromFile(mDir.path().toStdString())); // a folder
		QVERIFY(!Factory::get()->createContentFromFile(std::string()));
	}

	// A file of the store written by hand with the ChaCha20 example of RFC 8439 (key 00..1f, nonce
	// 000000000000004a00000000, counter 1): its plain copy is the example's text.
	void plainCopyOfTheRfcExample() {
		const QByteArray cipher = QByteArray::fromHex(
		    "6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dabcd62b3571639d6"
		    "24e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab77937365af90bbf74a3"
		    "5be6b40b8eedf2785e42874d");
		const QString stored = mDir.filePath("rfc.txt");
		// A stored file is an 8-byte marker, a 12-byte nonce and then the cipher text. The
		// marker's length is given because it ends in two zero bytes, which a plain C string would
		// drop.
		QVERIFY(writeAll(stored, QByteArray("KVENC1\0\0", 8) + QByteArray::fromHex("000000000000004a00000000") + cipher));
		// Built byte by byte, since the first byte is zero and would end a C string.
		std::string key;
		for (int i = 0; i < 32; ++i)
			key += char(i);
		sim::setFileStoreKey(key);
		QVERIFY(Factory::get()->isFileStoreEncrypted());
		auto content = Factory::get()->createContentFromFile(stored.toStdString());
		QVERIFY(content->isFileEncrypted());
		const QString copy = QString::fromStdString(content->exportPlainFile());
		QVERIFY(!copy.isEmpty());
		QCOMPARE(readAll(copy), QByteArray("Ladies and Gentlemen of the class of '99: If I could offer you only one tip for "
		                                   "the future, sunscreen would be it."));
		// The copy keeps the ending of the stored file's name.
		QVERIFY(copy.endsWith(".txt"));
		// The mask leaves only the rights of group and others, and all of them must be off: the
		// decrypted copy is for its owner alone.
		QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
		         QFile::Permissions());
		// Each export is a new copy of its own.
		const QString second = QString::fromStdString(content->exportPlainFile());
		QVERIFY(second != copy);
		// Exported copies are the caller's to delete, so the test removes them itself.
		QVERIFY(QFile::remove(copy) && QFile::remove(second));
	}

	void storedFilesRoundTrip() {
		const QString plain = mDir.filePath("photo.png");
		QByteArray bytes;
		// Since 7 is odd, the products run through all 256 byte values before they repeat, zero
		// included. The round trip therefore covers every byte, and a copy cut at a zero would
		// fail.
		for (int i = 0; i < 1000; ++i)
			bytes += char(i * 7);
		QVERIFY(writeAll(plain, bytes));
		QVERIFY(!sim::storeFile(plain.toStdString(), mDir.filePath("x").toStdString())); // no key: no store
		sim::setFileStoreKey(std::string(32, 's'));
		const QString stored = mDir.filePath("stored.png");
		QVERIFY(sim::storeFile(plain.toStdString(), stored.toStdString()));
		QVERIFY(readAll(stored) != bytes);
		// Looks for a piece from the middle, because the whole file differs already through its
		// header.
		QVERIFY(!readAll(stored).contains(bytes.mid(100, 16)));
		auto content = Factory::get()->createContentFromFile(stored.toStdString());
		const QString copy = QString::fromStdString(content->exportPlainFile());
		QCOMPARE(readAll(copy), bytes);
		QVERIFY(QFile::remove(copy));
		// Another key reads something else; no key reads nothing.
		sim::setFileStoreKey(std::string(32, 't'));
		const QString wrong = QString::fromStdString(content->exportPlainFile());
		QVERIFY(readAll(wrong) != bytes);
		QVERIFY(QFile::remove(wrong));
		sim::setFileStoreKey(std::string());
		QVERIFY(content->exportPlainFile().empty());
		// Whether the content is encrypted does not depend on a key being set: it is still
		// reported after the key was taken away.
		QVERIFY(content->isFileEncrypted());
	}
};

KV_TEST(FileStoreTest)
#include "tst_FileStore.moc"
