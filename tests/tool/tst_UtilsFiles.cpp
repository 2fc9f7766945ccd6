// Files of the views: avatars, contact cards, free names, recording names, digests and media types.
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "MessageCapture.hpp"
#include "Pictures.hpp"
#include "TestRegistry.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

namespace {

// Replaces whatever the path held. The folder must already exist, since QFile creates none. A
// failed check here ends only this helper: the test is marked as failed, but the caller goes on
// with its next statement.
void writeFile(const QString &path, const QByteArray &content) {
	QFile file(path);
	QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
	QCOMPARE(file.write(content), content.size());
}

// An unreadable file and an empty one both give an empty array, so comparing the result proves
// something only when the expected content is not empty.
QByteArray readFile(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GIF of 1x1 pixels, written by hand: Qt reads GIF but does not write it.
QByteArray gif(int frames) {
	QByteArray data = QByteArray::fromHex("474946383961"   // GIF89a
	                                      "01000100800000" // 1x1, a global table of two colours
	                                      "000000ffffff"); // black, white
	// The looping block goes in only when there is something to loop, so gif(1) is a plain still
	// picture with one image block.
	if (frames > 1) data += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("0301000000");
	// Neighbouring frames differ in colour: gif(3) uses index 0, then 1, then 0.
	for (int i = 0; i < frames; ++i) {
		data += QByteArray::fromHex("21f904000a000000");       // graphic control: shown 10/100 s
		data += QByteArray::fromHex("2c000000000100010000"); // 1x1 at 0,0, no local table
		// LZW, minimum code size 2: clear, the colour index (0 or 1), end.
		data += QByteArray::fromHex(i % 2 ? "02024c0100" : "0202440100");
	}
	return data + QByteArray::fromHex("3b");
}

// The start of a WebM file: the EBML header naming the "webm" document type, then an empty segment.
QByteArray webm() {
	// The size byte 9f is 80 plus 31 in decimal: six fields of 4 bytes and the 7-byte document
	// type. Adding or removing a field means changing that byte too, or the segment is looked for
	// at the wrong place.
	return QByteArray::fromHex("1a45dfa3" "9f"       // EBML header, 31 bytes
	                           "4286" "8101"         // EBML version 1
	                           "42f7" "8101"         // read version 1
	                           "42f2" "8104"         // longest id: 4 bytes
	                           "42f3" "8108"         // longest size: 8 bytes
	                           "4282" "84" "7765626d" // document type "webm"
	                           "4287" "8104"         // document type version 4
	                           "4285" "8102"         // read version 2
	                           "18538067" "80");     // segment, empty
}

// Encodes a one-colour picture in memory. The default of 4x2 is not square, so swapped sides would
// show, and it is the size getImage() expects after reading the file back.
QByteArray image(const char *format, const QSize &size = QSize(4, 2)) {
	QImage picture(size, QImage::Format_RGB32);
	// A new QImage starts with undefined pixels. Filling it makes two calls with the same
	// arguments give the same picture, which avatar() needs when it compares a file with a fresh
	// image("PNG").
	picture.fill(Qt::red);
	QByteArray bytes;
	QBuffer buffer(&bytes);
	buffer.open(QIODevice::WriteOnly);
	picture.save(&buffer, format);
	return bytes;
}

} // namespace

// One temporary folder serves all test functions and keeps its files until the object goes. Tests
// therefore either use names of their own or overwrite the file first, and names that stand for
// missing files (later.jpg, absent.png, gone.png) must not be written by another test. Qt Test
// runs the slots in the order of their declaration, and a function with a _data partner once for
// each row.
class UtilsFilesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	// Only builds the name; nothing is created.
	QString path(const QString &name) const {
		return mDir.filePath(name);
	}

private slots:
	// When this check fails, Qt Test runs none of the test functions, so they can take the folder
	// for granted.
	void initTestCase() {
		QVERIFY(mDir.isValid());
	}

	void gifFixtures() {
		// The fixtures themselves: what the table below relies on.
		writeFile(path("one.gif"), gif(1));
		writeFile(path("two.gif"), gif(2));
		QImageReader one(path("one.gif"));
		QVERIFY2(one.canRead(), qPrintable(one.errorString()));
		QCOMPARE(one.imageCount(), 1);
		QImageReader two(path("two.gif"));
		QVERIFY(two.supportsAnimation());
		QCOMPARE(two.imageCount(), 2);
		// Each read() moves on to the next frame, so the second call shows that the second frame
		// decodes as well, and not only that it was counted.
		QVERIFY(!two.read().isNull());
		QVERIFY(!two.read().isNull());
	}

	// At most one flag is true in a row. In particular isImage means a still picture: an animated
	// GIF answers false there and true for isAnimatedImage. The flags follow the order of the
	// columns.
	void mediaTypes_data() {
		QTest::addColumn<QString>("name"); // empty: the empty path
		QTest::addColumn<QByteArray>("content"); // null: no file
		QTest::addColumn<bool>("isImage");
		QTest::addColumn<bool>("isAnimatedImage");
		QTest::addColumn<bool>("isVideo");
		QTest::addColumn<bool>("isPdf");
		QTest::addColumn<bool>("isText");
		QTest::newRow("single-frame GIF") << "single.gif" << gif(1) << true << false << false << false << false;
		QTest::newRow("multi-frame GIF") << "animated.gif" << gif(3) << false << true << false << false << false;
		// Rows without a suffix leave the content as the only clue to the type.
		QTest::newRow("multi-frame GIF, no suffix") << "animated" << gif(2) << false << true << false << false << false;
		QTest::newRow("JPEG") << "photo.jpg" << image("JPG") << true << false << false << false << false;
		QTest::newRow("PNG") << "picture.png" << image("PNG") << true << false << false << false << false;
		QTest::newRow("PNG, no suffix") << "picture" << image("PNG") << true << false << false << false << false;
		QTest::newRow("WebM") << "clip.webm" << webm() << false << false << true << false << false;
		QTest::newRow("WebM, no suffix") << "clip" << webm() << false << false << true << false << false;
		QTest::newRow("PDF") << "paper.pdf" << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n")
		                     << false << false << false << true << false;
		QTest::newRow("plain text") << "notes.txt" << QByteArray("shopping list\n") << false << false << false << false
		                            << true;
		// HTML counts as text here, although opensInDefaultApplication() refuses it further down.
		QTest::newRow("HTML") << "page.html" << QByteArray("<!DOCTYPE html><html><body>hi</body></html>\n") << false
		                      << false << false << false << true;
		// QByteArray() is null, unlike QByteArray(""), and tells the test to write no file, which
		// leaves the name to decide.
		QTest::newRow("missing JPEG: by its name") << "later.jpg" << QByteArray() << true << false << false << false
		                                           << false;
		QTest::newRow("missing GIF: never animated") << "later.gif" << QByteArray() << true << false << false << false
		                                             << false;
		QTest::newRow("missing video: by its name") << "later.mp4" << QByteArray() << false << false << true << false
		                                            << false;
		QTest::newRow("empty path") << "" << QByteArray() << false << false << false << false << false;
	}
	void mediaTypes() {
		QFETCH(QString, name);
		QFETCH(QByteArray, content);
		QFETCH(bool, isImage);
		QFETCH(bool, isAnimatedImage);
		QFETCH(bool, isVideo);
		QFETCH(bool, isPdf);
		QFETCH(bool, isText);
		// path("") would name the temporary folder itself, so the row for the empty path needs a
		// null string of its own.
		const QString file = name.isEmpty() ? QString() : path(name);
		// The test is for null and not for empty, so that a row could still ask for a file of zero
		// bytes.
		if (!content.isNull()) writeFile(file, content);
		QCOMPARE(Utils::isImage(file), isImage);
		QCOMPARE(Utils::isAnimatedImage(file), isAnimatedImage);
		QCOMPARE(Utils::isVideo(file), isVideo);
		QCOMPARE(Utils::isPdf(file), isPdf);
		QCOMPARE(Utils::isText(file), isText);
		// The thumbnail answer needs no column: it follows from the three picture and video flags,
		// and is false for PDF, text and unknown files.
		QCOMPARE(Utils::canHaveThumbnail(file), isImage || isAnimatedImage || isVideo);
	}

	// What a press may hand to the desktop's default application; anything else is shown in its folder.
	void opensInDefaultApplication_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QByteArray>("content"); // null: no file
		QTest::addColumn<bool>("opens");
		QTest::newRow("PNG") << "picture.png" << image("PNG") << true;
		QTest::newRow("GIF") << "animated.gif" << gif(3) << true;
		QTest::newRow("WebM") << "clip.webm" << webm() << true;
		QTest::newRow("PDF") << "paper.pdf" << QByteArray("%PDF-1.4\n%%EOF\n") << true;
		QTest::newRow("plain text") << "notes.txt" << QByteArray("shopping list\n") << true;
		QTest::newRow("shell script") << "run.sh" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false;
		// Same name as the row above, other answer: the script's first line outweighs the .txt
		// suffix.
		QTest::newRow("script named as text") << "notes.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false;
		QTest::newRow("desktop entry") << "app.desktop"
		                               << QByteArray("[Desktop Entry]\nType=Application\nExec=sh -c id\n") << false;
		// The literal is split after \x7f because the E of ELF is a hexadecimal digit and would
		// otherwise be read as part of the escape.
		QTest::newRow("ELF program") << "tool" << QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0')
		                             << false;
		QTest::newRow("HTML") << "page.html" << QByteArray("<!DOCTYPE html><html><body>hi</body></html>\n") << false;
		// Stricter than isImage(), which accepts a missing picture by its name: nothing is opened
		// unless the file is there.
		QTest::newRow("missing PNG") << "later.png" << QByteArray() << false;
		QTest::newRow("empty path") << "" << QByteArray() << false;
	}
	void opensInDefaultApplication() {
		QFETCH(QString, name);
		QFETCH(QByteArray, content);
		QFETCH(bool, opens);
		// Each row gets a folder named after its tag, such as plain-text/notes.txt and
		// script-named-as-text/notes.txt. Rows that share a file name then do not share a path,
		// and an answer kept for one cannot be given for the other.
		const QString file = name.isEmpty() ? QString() : mDir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')) + "/" + name;
		if (!content.isNull()) {
			QVERIFY(QDir().mkpath(QFileInfo(file).path()));
			writeFile(file, content);
		}
		QCOMPARE(Utils::opensInDefaultApplication(file), opens);
		// The URL must lead back to the very same path, also for a file that does not exist.
		if (!file.isEmpty()) QCOMPARE(Utils::toFileUrl(file).toLocalFile(), file);
	}

	// The answers are kept per file, yet follow it as it comes, changes and goes under the same path.
	void mediaTypesFollowTheFile() {
		const QString file = path("changing.gif");
		// The checks return from the lambda only, so after a failed step the later steps still
		// run.
		const auto expect = [&file](bool image, bool animated) {
			QCOMPARE(Utils::isImage(file), image);
			QCOMPARE(Utils::isAnimatedImage(file), animated);
			QCOMPARE(Utils::canHaveThumbnail(file), image || animated);
		};
		expect(true, false); // not there: by its name
		writeFile(file, gif(3));
		expect(false, true);
		// Follows the previous write at once, so the kept answer has to be dropped even when
		// hardly any time lies between the two versions of the file.
		writeFile(file, gif(1));
		expect(true, false);
		writeFile(file, "not a picture at all\n");
		expect(false, false);
		QVERIFY(QFile::remove(file));
		// With the file gone the name decides again; the answer for the last content must not
		// linger.
		expect(true, false);
	}

	// The content decides for a file that is there: a name alone makes no picture.
	void textNamedAsPicture() {
		const QString file = path("fake.png");
		writeFile(file, "not a picture at all\n");
		QVERIFY(!Utils::isImage(file));
		QVERIFY(!Utils::isAnimatedImage(file));
		QVERIFY(!Utils::canHaveThumbnail(file));
	}

	// A null image is the one sign of failure, for a missing file as for one that does not decode.
	void getImage() {
		writeFile(path("shown.png"), image("PNG"));
		QCOMPARE(Utils::getImage(path("shown.png")).size(), QSize(4, 2));
		// A picture under a misleading name is read from its content.
		writeFile(path("shown.jpg"), image("PNG"));
		QCOMPARE(Utils::getImage(path("shown.jpg")).size(), QSize(4, 2));
		QVERIFY(Utils::getImage(path("absent.png")).isNull());
		writeFile(path("junk.png"), "junk");
		QVERIFY(Utils::getImage(path("junk.png")).isNull());
		// A picture that declares more pixels than the limit is not decoded (nor allocated), whatever its name.
		kvtest::MessageCapture capture;
		// One name fits the PNG content and one does not, so the limit is checked on both ways to
		// the decoder. Each must log its own warning, hence the count of 2 below.
		for (const QString name : {"huge.png", "huge.jpg"}) {
			// 8000 x 6000 makes 48 million pixels, or 192 million bytes at four bytes a pixel.
			writeFile(path(name), kvtest::hugePng(8000, 6000));
			QVERIFY(Utils::getImage(path(name)).isNull());
		}
		QCOMPARE(capture.countContaining(QtWarningMsg, "[Utils] Picture too large to decode (8000x6000)"), 2);
	}

	void getImageAppliesOrientation() {
		QImageWriter writer(path("turned.jpg"), "jpeg");
		if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
			QSKIP("This JPEG writer does not record orientations");
		// Has to be set before write(), which stores the orientation with the picture while the
		// pixels stay 4x2.
		writer.setTransformation(QImageIOHandler::TransformationRotate90);
		QImage picture(QSize(4, 2), QImage::Format_RGB32);
		picture.fill(Qt::blue);
		QVERIFY(writer.write(picture));
		// Turned by a quarter, 4x2 becomes 2x4. Getting 4x2 here would mean that the stored
		// orientation was ignored.
		QCOMPARE(Utils::getImage(path("turned.jpg")).size(), QSize(2, 4));
	}

	// The function returns the first free name and creates nothing, so the test writes each file
	// itself before asking for the next name. The second argument is optional and reports success.
	void safeFilePath() {
		QTemporaryDir dir;
		const QString clip = dir.filePath("clip.mka");
		// Starts as the opposite of the expected result, which shows that the call really sets it.
		bool soFar = false;
		QCOMPARE(Utils::getSafeFilePath(clip, &soFar), clip);
		QVERIFY(soFar);
		writeFile(clip, "1");
		QCOMPARE(Utils::getSafeFilePath(clip, &soFar), dir.filePath("clip (1).mka"));
		QVERIFY(soFar);
		writeFile(dir.filePath("clip (1).mka"), "2");
		QCOMPARE(Utils::getSafeFilePath(clip), dir.filePath("clip (2).mka"));

		writeFile(dir.filePath("report.tar.gz"), "r");
		// The counter goes before the whole of .tar.gz, not just before .gz, so the double suffix
		// survives.
		QCOMPARE(Utils::getSafeFilePath(dir.filePath("report.tar.gz")), dir.filePath("report (1).tar.gz"));
		writeFile(dir.filePath("notes"), "n");
		// Without a suffix the full stop is still added after the counter.
		QCOMPARE(Utils::getSafeFilePath(dir.filePath("notes")), dir.filePath("notes (1)."));

		// A link that points nowhere is no free place: writing there would create its target.
		QVERIFY(QFile::link(dir.filePath("elsewhere/target.txt"), dir.filePath("link.txt")));
		// QFile::exists() follows links and reports a dangling one as absent, so a plain existence
		// check would have handed out link.txt.
		QCOMPARE(Utils::getSafeFilePath(dir.filePath("link.txt")), dir.filePath("link (1).txt"));

		// A name as long as a file system takes: its counter takes the place of its last letters.
		const QString longest = QString(251, 'l') + ".pdf";
		// 251 letters and the 4 characters of .pdf make 255, the usual limit for one name.
		writeFile(dir.filePath(longest), "l");
		// The counter with its blank takes 4 characters, so 251 letters shrink to 247: 247 + 4 + 4
		// is 255 again.
		QCOMPARE(Utils::getSafeFilePath(dir.filePath(longest)), dir.filePath(QString(247, 'l') + " (1).pdf"));

		// clip.mka and clip (1).mka are there already. With 2 to 99 added every counter is used
		// up, and the function gives up with an empty path instead of going on to 100.
		for (int n = 2; n <= 99; ++n)
			writeFile(dir.filePath(QStringLiteral("clip (%1).mka").arg(n)), "c");
		soFar = true;
		QCOMPARE(Utils::getSafeFilePath(clip, &soFar), QString());
		QVERIFY(!soFar);
		// The failing way must also work without a flag to write to.
		QCOMPARE(Utils::getSafeFilePath(clip), QString());
	}

	// Given a folder and a name, the function keeps what follows the last separator, and refuses
	// when nothing usable is left. Compare safeFilePathRefusesClimbing(), where the whole path
	// comes as one argument and is rejected rather than trimmed.
	void safeFilePathStaysInItsFolder_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("expected"); // empty: refused
		QTest::newRow("plain") << "song.ogg" << "song.ogg";
		QTest::newRow("parent") << "../song.ogg" << "song.ogg";
		QTest::newRow("deeper") << "a/../../../.bashrc" << ".bashrc";
		QTest::newRow("absolute") << "/etc/passwd" << "passwd";
		// Backslashes count as separators on each platform, also where a file name could contain
		// them.
		QTest::newRow("backslashes") << "..\\..\\song.ogg" << "song.ogg";
		QTest::newRow("sub-folder") << "sub/song.ogg" << "song.ogg";
		// Control characters are dropped and the rest closes up.
		QTest::newRow("control characters") << "so\nng\x01.ogg" << "song.ogg";
		QTest::newRow("only parent") << ".." << "";
		QTest::newRow("current") << "." << "";
		// Nothing follows the last slash; the folder's own name is not used in its place.
		QTest::newRow("trailing slash") << "music/" << "";
		QTest::newRow("empty") << "" << "";
	}
	void safeFilePathStaysInItsFolder() {
		QFETCH(QString, name);
		QFETCH(QString, expected);
		QTemporaryDir outer;
		// The target lies one level inside the temporary folder, so a name that climbed one step
		// would land in a place that is deleted with it.
		const QString folder = outer.filePath("files");
		QVERIFY(QDir().mkpath(folder));
		// Starts as true so that a refusal has to clear it.
		bool soFar = true;
		const QString result = Utils::getSafeFilePath(folder, name, &soFar);
		if (expected.isEmpty()) {
			QCOMPARE(result, QString());
			QVERIFY(!soFar);
			return;
		}
		QVERIFY(soFar);
		QCOMPARE(result, QDir(folder).filePath(expected));
		QCOMPARE(QFileInfo(result).absolutePath(), QDir(folder).absolutePath());
	}

	void safeFilePathRefusesClimbing_data() {
		QTest::addColumn<QString>("tail");
		QTest::newRow("parent") << "/../x.txt";
		// Goes down one step and up two, so it ends above the folder even though it begins inside
		// it.
		QTest::newRow("two up") << "/sub/../../x.txt";
		QTest::newRow("backslash parent") << "\\..\\x.txt";
		QTest::newRow("the parent itself") << "/..";
	}
	void safeFilePathRefusesClimbing() {
		QFETCH(QString, tail);
		kvtest::MessageCapture capture;
		bool soFar = true;
		QCOMPARE(Utils::getSafeFilePath(mDir.path() + tail, &soFar), QString());
		QVERIFY(!soFar);
		// One refusal logs one warning, no more.
		QCOMPARE(capture.countContaining(QtWarningMsg, "climbs out of its folder"), 1);
	}

	void savedFilename_data() {
		QTest::addColumn<QString>("from");
		QTest::addColumn<QString>("to");
		QTest::addColumn<QString>("rest");
		// An empty second name still leaves its underscore, so the name always has the same two
		// separators after the date.
		QTest::newRow("call acceptance") << "desk-two_01" << "" << "_desktwo01_";
		QTest::newRow("both") << "alice" << "bob" << "_alice_bob";
		// The dash and the underscore go as well, since the name uses them itself in the date and
		// between its parts: n__o becomes no.
		QTest::newRow("every unsafe character") << "a<b>c:d\"e/f\\g|h?i*j+k_l-m" << "n__o" << "_abcdefghijklm_no";
		// Full stops stay while slashes, backslashes and colons go. What is left of ../../etc is
		// ....etc, which is no path any more.
		QTest::newRow("paths from outside") << "../../etc" << "C:\\x" << "_....etc_Cx";
	}
	void savedFilename() {
		QFETCH(QString, from);
		QFETCH(QString, to);
		QFETCH(QString, rest);
		const QString name = Utils::generateSavedFilename(from, to);
		static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d"));
		const auto match = date.match(name);
		QVERIFY2(match.hasMatch(), qPrintable(name));
		// The date and time take 19 characters, and what follows them must match the row to the
		// end.
		QCOMPARE(name.mid(match.capturedLength()), rest);
		// A few seconds may pass between making the name and this check, so the clock is compared
		// with some room.
		QVERIFY(qAbs(QDateTime::fromString(match.captured(), "yyyy-MM-dd_hh-mm-ss").secsTo(QDateTime::currentDateTime())) < 5);
	}

	void checksum_data() {
		QTest::addColumn<QByteArray>("content");
		QTest::addColumn<QString>("digest");
		QTest::newRow("empty") << QByteArray("") << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
		QTest::newRow("abc") << QByteArray("abc") << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
		// The expected digest comes from one call over the whole content, so it also catches a
		// chunk that is lost or hashed twice.
		QTest::newRow("larger than a read") << QByteArray(100000, 'a')
		                                    << QString::fromLatin1(QCryptographicHash::hash(QByteArray(100000, 'a'),
		                                                                                    QCryptographicHash::Sha256)
		                                                               .toHex());
	}
	void checksum() {
		QFETCH(QByteArray, content);
		QFETCH(QString, digest);
		// Every row rewrites the same path, so a digest remembered from the row before would fail.
		writeFile(path("digest.bin"), content);
		QCOMPARE(Utils::getFileChecksum(path("digest.bin")), digest);
	}

	// Failure gives an empty string, which cannot be mistaken for an empty file: that one has a
	// digest of its own, as the first row of checksum_data() shows.
	void checksumOfWhatCannotBeRead() {
		QCOMPARE(Utils::getFileChecksum(path("no such file")), QString());
		QCOMPARE(Utils::getFileChecksum(mDir.path()), QString());
		QCOMPARE(Utils::getFileChecksum(QString()), QString());
	}

	void filenameAndExistence() {
		QCOMPARE(Utils::getFilename(QUrl("file:///tmp/a%20b.txt")), QStringLiteral("a b.txt"));
		// Percent escapes are decoded as UTF-8 and the query is left out.
		QCOMPARE(Utils::getFilename(QUrl("https://example.org/dir/f%C3%A9.png?x=1")), QString::fromUtf8("fé.png"));
		QCOMPARE(Utils::getFilename(QUrl("https://example.org/dir/")), QString());
		writeFile(path("here.txt"), "x");
		QVERIFY(Utils::fileExists(path("here.txt")));
		// A folder counts as existing too.
		QVERIFY(Utils::fileExists(mDir.path()));
		QVERIFY(!Utils::fileExists(path("not here.txt")));
	}

	void validUrl_data() {
		QTest::addColumn<QString>("url");
		QTest::addColumn<bool>("valid");
		QTest::newRow("empty") << "" << false;
		QTest::newRow("web address") << "https://example.org/config.xml" << true;
		// A lone word parses as a relative URL, so valid does not mean that there is a scheme or a
		// host.
		QTest::newRow("plain word") << "config" << true;
		QTest::newRow("repaired blank") << "https://example.org/my config.xml" << true;
		// The bracket of the IPv6 host is not closed, which even the tolerant parser cannot
		// repair.
		QTest::newRow("broken host") << "http://[::1" << false;
	}
	void validUrl() {
		QFETCH(QString, url);
		QFETCH(bool, valid);
		QCOMPARE(Utils::isValidURL(url), valid);
	}

	// createAvatar() copies the picked file under a new random name and returns a reference to the
	// copy. The steps share one message capture, so their order matters: the quiet cases come
	// first, then those that warn.
	void avatar() {
		kvtest::MessageCapture capture;
		const QString picked = path("me.png");
		writeFile(picked, image("PNG"));
		const QString first = Utils::createAvatar(QUrl::fromLocalFile(picked));
		static const QRegularExpression reference(QStringLiteral(
		    "^image://avatar/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png)$"));
		const auto match = reference.match(first);
		QVERIFY2(match.hasMatch(), qPrintable(first));
		// The captured name is appended as it is, so avatarsFolder() has to end with a separator.
		QCOMPARE(readFile(AppPaths::avatarsFolder() + match.captured(1)), readFile(picked));
		const QString second = Utils::createAvatar(QUrl::fromLocalFile(picked));
		QVERIFY(reference.match(second).hasMatch());
		// The same picture picked twice gives two files, so a new avatar never overwrites one in
		// use.
		QVERIFY(second != first);
		QCOMPARE(readFile(picked), image("PNG")); // the picked file stays as it was

		// No suffix: the name keeps its full stop.
		writeFile(path("me"), image("PNG"));
		QVERIFY(Utils::createAvatar(QUrl::fromLocalFile(path("me"))).endsWith(QLatin1Char('.')));

		// A reference that is already an avatar comes back unchanged; any other remote address
		// gives an empty string. Neither is worth a warning.
		QCOMPARE(Utils::createAvatar(QUrl("image://avatar/abc.png")), QStringLiteral("image://avatar/abc.png"));
		QCOMPARE(Utils::createAvatar(QUrl("https://example.org/me.png")), QString());
		QCOMPARE(capture.count(QtWarningMsg), 0);

		writeFile(path("text.png"), "not a picture\n");
		// The content decides here as well: the .png suffix does not help.
		QCOMPARE(Utils::createAvatar(QUrl::fromLocalFile(path("text.png"))), QString());
		QCOMPARE(capture.countContaining(QtWarningMsg, "[Utils] Avatar extension not supported by QImageReader for "), 1);
		QCOMPARE(Utils::createAvatar(QUrl::fromLocalFile(path("gone.png"))), QString());
		QCOMPARE(capture.countContaining(QtWarningMsg, "[Utils] Avatar not found at "), 1);
	}

	void vcard() {
		const QString written = Utils::createVCardFile(QStringLiteral("Alice Doe"),
		                                               QString::fromUtf8("BEGIN:VCARD\nFN:Alice Dé\nEND:VCARD\n"));
		QCOMPARE(written, AppPaths::vcardFolder() + "Alice Doe.vcf");
		// The card is written as UTF-8, so é becomes the two bytes c3 a9.
		QCOMPARE(readFile(written), QByteArray("BEGIN:VCARD\nFN:Alice D\xc3\xa9\nEND:VCARD\n"));
		// A second card of the same name replaces the first entirely.
		QCOMPARE(Utils::createVCardFile(QStringLiteral("Alice Doe"), QStringLiteral("short")), written);
		// The new text is shorter than the old, so a leftover tail of the first card would show.
		QCOMPARE(readFile(written), QByteArray("short"));
	}

	// Unlike the names given to getSafeFilePath() with a folder, these are refused as a whole and
	// not trimmed to their last part.
	void vcardNameStaysInItsFolder_data() {
		QTest::addColumn<QString>("name");
		QTest::newRow("slash") << "../escaped";
		QTest::newRow("absolute") << "/tmp/escaped";
		QTest::newRow("backslash") << "..\\escaped";
		QTest::newRow("drive or stream") << "C:escaped";
		QTest::newRow("parent alone") << "..";
		QTest::newRow("line break") << "escaped\n";
	}
	void vcardNameStaysInItsFolder() {
		QFETCH(QString, name);
		// The folder may hold cards from vcard(), so the listing is compared with an earlier one
		// instead of with an empty list.
		const QStringList before = QDir(AppPaths::vcardFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
		QCOMPARE(Utils::createVCardFile(name, QStringLiteral("BEGIN:VCARD\nEND:VCARD\n")), QString());
		QCOMPARE(QDir(AppPaths::vcardFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
		// These are the places outside the folder where the first two names would have led.
		QVERIFY(!QFileInfo::exists(QDir(AppPaths::vcardFolder()).filePath("../escaped.vcf")));
		QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.vcf")));
	}
};

KV_TEST(UtilsFilesTest)
#include "tst_UtilsFiles.moc"
