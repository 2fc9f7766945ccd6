// Downloads from a local server: every transfer ends in exactly one outcome signal, and nothing but a whole,
// checked file is ever left in the folder.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include "FileHelpers.hpp"
#include "HttpServer.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "tool/file/FileDownloader.hpp"

using namespace kvtest;

namespace {

// toHex() gives lower case, which the downloader's comparison and its log message both depend on
// in checksum().
QString sha256(const QByteArray &data) {
	return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Hidden and system entries are included, so a leftover partial or temporary file shows up. A
// subfolder appears too, with the text for an unreadable file as its content. The keys come out
// sorted, as in any QMap.
QMap<QString, QByteArray> filesIn(const QString &folder) {
	QMap<QString, QByteArray> files;
	QDir dir(folder);
	for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
		QFile file(dir.filePath(name));
		files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
	}
	return files;
}

// Lets queued signals and deferred deletions of a finished transfer run, so that a second outcome would show.
void settle() {
	// processEvents() leaves deferred deletions alone when no event loop is running, so they are
	// sent by hand. Several rounds are made because handling one event may post another.
	for (int i = 0; i < 3; ++i) {
		QCoreApplication::processEvents();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	}
}

// The outcome signals of one downloader.
struct Outcomes {
	// The spies only see what is emitted after they are made, so this must exist before
	// download(), which can fail before it returns.
	explicit Outcomes(FileDownloader &downloader)
	    : finished(&downloader, &FileDownloader::downloadFinished),
	      failed(&downloader, &FileDownloader::downloadFailed) {
	}
	// Returns at the first outcome of either kind, or false after ms. settle() then runs in both
	// cases, so a second outcome is already in the spies when the caller counts them.
	bool wait(int ms = 20000) {
		const bool ended = QTest::qWaitFor([this]() { return count() > 0; }, ms);
		settle();
		return ended;
	}
	qsizetype count() const {
		return finished.size() + failed.size();
	}
	QSignalSpy finished;
	QSignalSpy failed;
};

// One outcome of the given kind, and the folder holds the file finished (name, body), else nothing.
void checkOutcome(const Outcomes &outcomes,
                  bool finishes,
                  const QString &folder,
                  const QString &name,
                  const QByteArray &body) {
	// Checks both counts, so a finish followed by a failure, or the same signal twice, is caught
	// as well as the wrong kind.
	QCOMPARE(outcomes.finished.size(), finishes ? 1 : 0);
	QCOMPARE(outcomes.failed.size(), finishes ? 0 : 1);
	const auto expected = finishes ? QMap<QString, QByteArray>{{name, body}} : QMap<QString, QByteArray>{};
	QCOMPARE(filesIn(folder), expected);
}

// The test certificate as a trusted authority, for the cases that need HTTPS to work.
class TrustLocalhost {
public:
	// The default configuration belongs to the whole process, and requests without one of their
	// own use it. The object must therefore be made before the download starts and live until it
	// ends.
	explicit TrustLocalhost(bool trust) : mSaved(QSslConfiguration::defaultConfiguration()) {
		if (!trust) return;
		QSslConfiguration configuration = mSaved;
		configuration.addCaCertificate(localhostCertificate());
		QSslConfiguration::setDefaultConfiguration(configuration);
	}
	~TrustLocalhost() {
		// Put back even when nothing was changed. Without it the "self-signed" row, which runs
		// after trusted ones, would find the certificate accepted.
		QSslConfiguration::setDefaultConfiguration(mSaved);
	}

private:
	QSslConfiguration mSaved;
};

// 10 + 5000 + 4 = 5014 bytes, the count that stall() expects a finished transfer to leave behind.
const QByteArray Body = QByteArray("the file, ") + QByteArray(5000, 'b') + " end";

} // namespace

// The servers live in the thread of the test, so a transfer moves only while an event loop runs,
// as in Outcomes::wait(). Between download() and such a wait nothing is answered, which lets a
// case inspect a running transfer without a race.
class FileDownloaderTest : public QObject {
	Q_OBJECT
	HttpServer mServer;
	HttpServer mTlsServer{true};
	std::unique_ptr<QTemporaryDir> mFolder;

	QString folder() const {
		return mFolder->path();
	}
	std::unique_ptr<FileDownloader> downloader(const QString &url) {
		auto d = std::make_unique<FileDownloader>();
		d->setUrl(QUrl(url));
		d->setDownloadFolder(folder());
		return d;
	}

private slots:
	void initTestCase() {
		QVERIFY(mServer.listen());
		QVERIFY(mTlsServer.listen());
		QVERIFY(QSslSocket::supportsSsl());
	}
	void init() {
		// Runs before each data row too. Replacing the pointer deletes the previous folder with
		// all it holds, so each row starts with an empty one.
		mFolder = std::make_unique<QTemporaryDir>();
		QVERIFY(mFolder->isValid());
		mServer.answers.clear();
		// Any path without an answer of its own now gives the whole file instead of the 404 that
		// the server starts with. Redirect targets rely on this.
		mServer.fallback = {200, Body};
		mServer.requested.clear();
		mTlsServer.answers.clear();
		mTlsServer.fallback = {200, Body};
	}

	void numberedNames() {
		auto d = downloader(mServer.url("/name.ext"));
		QStringList paths;
		for (int i = 0; i < 3; ++i) {
			// New spies for each round, so the counts start from zero although the downloader is
			// the same one.
			Outcomes outcomes(*d);
			d->download();
			QVERIFY(outcomes.wait());
			QCOMPARE(outcomes.failed.size(), 0);
			QCOMPARE(outcomes.finished.size(), 1);
			// The first argument of downloadFinished is the path the file was saved under.
			paths << outcomes.finished.at(0).at(0).toString();
		}
		const QString prefix = folder() + "/";
		QCOMPARE(paths, QStringList({prefix + "name.ext", prefix + "name(1).ext", prefix + "name(2).ext"}));
		QCOMPARE(filesIn(folder()),
		         (QMap<QString, QByteArray>{{"name.ext", Body}, {"name(1).ext", Body}, {"name(2).ext", Body}}));
	}

	void replaceExisting() {
		QFile old(folder() + "/name.ext");
		QVERIFY(old.open(QIODevice::WriteOnly));
		old.write("older");
		old.close();
		auto d = downloader(mServer.url("/name.ext"));
		d->setReplaceExisting(true);
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		// Without the replace option the old file would stay and the new one would be name(1).ext,
		// as in numberedNames().
		QCOMPARE(filesIn(folder()), (QMap<QString, QByteArray>{{"name.ext", Body}}));
	}

	// The name taken from the URL never leaves the folder.
	void namesStayInTheFolder_data() {
		QTest::addColumn<QString>("path");
		QTest::addColumn<QStringList>("names"); // of two downloads in a row
		// A path that ends in a slash has no file name, so the fixed name "download" is used and
		// numbered like any other.
		QTest::newRow("folder") << "/dir/" << QStringList{"download", "download(1)"};
		QTest::newRow("no dot") << "/readme" << QStringList{"readme", "readme(1)"};
		// The number goes before the last dot only, hence a.tar(1).bz2 and not a(1).tar.bz2.
		QTest::newRow("two dots") << "/a.tar.bz2" << QStringList{"a.tar.bz2", "a.tar(1).bz2"};
		// Decoded, this is a/../b: only what follows the last slash may become the name. The next
		// two rows decode to nothing but dots, which would name a folder, so they fall back to
		// "download".
		QTest::newRow("encoded slashes") << "/a%2F..%2Fb" << QStringList{"b", "b(1)"};
		QTest::newRow("encoded dot dot") << "/%2E%2E" << QStringList{"download", "download(1)"};
		QTest::newRow("encoded dot") << "/x/%2E" << QStringList{"download", "download(1)"};
		// %5C is a backslash, a separator on some platforms. The name is dropped as a whole and
		// not cut at it.
		QTest::newRow("backslash") << "/..%5Cx" << QStringList{"download", "download(1)"};
	}
	void namesStayInTheFolder() {
		QFETCH(QString, path);
		QFETCH(QStringList, names);
		// A folder of its own inside the test's, so that anything written beside it shows.
		const QString inner = folder() + "/in";
		QVERIFY(QDir().mkpath(inner));
		auto d = downloader(mServer.url(path));
		d->setDownloadFolder(inner);
		QStringList got;
		for (int i = 0; i < 2; ++i) {
			Outcomes outcomes(*d);
			d->download();
			QVERIFY(outcomes.wait());
			QCOMPARE(outcomes.finished.size(), 1);
			got << QFileInfo(outcomes.finished.at(0).at(0).toString()).fileName();
			QCOMPARE(QFileInfo(outcomes.finished.at(0).at(0).toString()).absolutePath(), inner);
		}
		QCOMPARE(got, names);
		// filesIn() gives its keys in sorted order, which is not always the download order:
		// "a.tar(1).bz2" comes before "a.tar.bz2" because '(' sorts before '.'.
		QStringList sorted = names;
		sorted.sort();
		QCOMPARE(filesIn(inner).keys(), sorted);
		// Anything that escaped by one level would stand beside "in" here.
		QCOMPARE(filesIn(folder()).keys(), QStringList{"in"});
	}

	// A transfer that receives nothing for a whole interval fails at that tick; a reused downloader still holds the
	// earlier count, so its first tick only records it.
	void stall_data() {
		QTest::addColumn<bool>("reused");
		QTest::addColumn<int>("ticks");
		QTest::newRow("fresh") << false << 1;
		// The first transfer leaves a count of 5014. The tick at 1000 ms finds 0 instead and notes
		// it, and the tick at 2000 ms finds 0 again and gives up.
		QTest::newRow("reused") << true << 2;
	}
	void stall() {
		QFETCH(bool, reused);
		QFETCH(int, ticks);
		// Wide enough that a busy machine cannot mistake one tick for the next.
		constexpr int interval = 1000;
		mServer.answers["/silent.bin"] = {200, "", HttpAnswer::Mode::Silent};
		auto d = downloader(mServer.url("/whole.bin"));
		d->setStallInterval(interval);
		if (reused) {
			Outcomes first(*d);
			d->download();
			QVERIFY(first.wait());
			QCOMPARE(first.finished.size(), 1);
			// Removed so that the last check of the case can expect an empty folder in both rows.
			QVERIFY(QFile::remove(first.finished.at(0).at(0).toString()));
			QCOMPARE(d->getReadBytes(), Body.size());
		}
		d->setUrl(QUrl(mServer.url("/silent.bin")));
		MessageCapture capture;
		Outcomes outcomes(*d);
		QElapsedTimer elapsed;
		elapsed.start();
		d->download();
		QVERIFY(outcomes.wait());
		// Never before the silent interval is over; well before the next tick.
		QVERIFY2(elapsed.elapsed() >= ticks * interval, qPrintable(QString::number(elapsed.elapsed())));
		// The accepted window is 1000 to 2000 ms for a fresh downloader and 2000 to 3000 ms for a
		// reused one.
		QVERIFY2(elapsed.elapsed() < (ticks + 1) * interval, qPrintable(QString::number(elapsed.elapsed())));
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "[FileDownloader]: Download of " + mServer.url("/silent.bin") +
		                                                   " failed: timeout."),
		         1);
		// The timeout line is the only warning: ending the transfer must not log a second failure
		// for the same download.
		QCOMPARE(capture.count(QtWarningMsg), 1);
		QVERIFY(!d->isDownloading());
		QCOMPARE(filesIn(folder()), (QMap<QString, QByteArray>{}));
	}

	// One byte in every interval keeps a transfer going, however long it takes: here four intervals and a half.
	void slowButMovingIsNeverCut() {
		constexpr int interval = 600;
		// The five bytes leave at about 300, 900, 1500, 2100 and 2700 ms, each midway between two
		// checks, which come every 600 ms. A byte sent right at a check could fall on either side
		// of it.
		mServer.answers["/slow.bin"] = HttpAnswer::trickle("01234", interval);
		auto d = downloader(mServer.url("/slow.bin"));
		d->setStallInterval(interval);
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait(30000));
		QCOMPARE(outcomes.failed.size(), 0);
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(filesIn(folder()), (QMap<QString, QByteArray>{{"slow.bin", "01234"}}));
		QCOMPARE(d->getReadBytes(), 5);
		// The total is known because the server announces a Content-Length of 5.
		QCOMPARE(d->getTotalBytes(), 5);
	}

	void serverAnswers_data() {
		QTest::addColumn<bool>("tls");
		QTest::addColumn<bool>("trusted");
		QTest::addColumn<int>("status");
		QTest::addColumn<QString>("location"); // "http:" / "https:": on that server
		QTest::addColumn<bool>("finishes");
		QTest::addColumn<QStringList>("warnings"); // every warning logged, in order
		// Only the start of each warning is listed, since the reason after it varies.
		// serverAnswers() puts the address of the first request in place of %1, also for
		// redirects.
		const QString failed = "[FileDownloader]: Download of %1 failed: ";
		const QString sslError = "[FileDownloader]: SSL error: ";
		const QString redirected = "[FileDownloader]: Request was redirected.";
		QTest::newRow("200") << false << false << 200 << QString() << true << QStringList();
		QTest::newRow("404") << false << false << 404 << QString() << false << QStringList{failed};
		QTest::newRow("500") << false << false << 500 << QString() << false << QStringList{failed};
		QTest::newRow("301 to http") << false << false << 301 << "http:" << true << QStringList();
		QTest::newRow("308 to http") << false << false << 308 << "http:" << true << QStringList();
		// An empty location sends no such header, so there is nowhere to go and the transfer
		// fails.
		QTest::newRow("301 without a location") << false << false << 301 << QString() << false << QStringList{failed};
		QTest::newRow("301 https to https") << true << true << 301 << "https:" << true << QStringList();
		// A redirect may not leave HTTPS for plain HTTP, even with a trusted certificate. The
		// other direction has no row here.
		QTest::newRow("301 https to http") << true << true << 301 << "http:" << false << QStringList{failed};
		// Not followed although a location is given. It logs the redirect line alone, without the
		// usual failure line.
		QTest::newRow("305") << false << false << 305 << "http:" << false << QStringList{redirected};
		QTest::newRow("https") << true << true << 200 << QString() << true << QStringList();
		// The same server as in the row above, but without the trust. The SSL error is logged
		// first, then the failure it leads to.
		QTest::newRow("self-signed") << true << false << 200 << QString() << false << QStringList{sslError, failed};
	}
	void serverAnswers() {
		QFETCH(bool, tls);
		QFETCH(bool, trusted);
		QFETCH(int, status);
		QFETCH(QString, location);
		QFETCH(bool, finishes);
		QFETCH(QStringList, warnings);
		HttpServer &server = tls ? mTlsServer : mServer;
		// Other statuses get a different body, so an error page saved as the file would not
		// compare equal to Body.
		HttpAnswer answer{status, status == 200 ? Body : QByteArray("a page about it")};
		// /moved.bin has no answer of its own and gets the fallback, Body. The file is still
		// expected as file.bin: the name comes from the address asked for, not from the redirect
		// target.
		if (location == "http:") answer.location = mServer.url("/moved.bin").toLatin1();
		if (location == "https:") answer.location = mTlsServer.url("/moved.bin").toLatin1();
		server.answers["/file.bin"] = answer;
		// Declared before the downloader, so the trust is withdrawn only after the downloader is
		// gone.
		TrustLocalhost trust(trusted);
		auto d = downloader(server.url("/file.bin"));
		MessageCapture capture;
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait());
		checkOutcome(outcomes, finishes, folder(), "file.bin", Body);
		// A failed check inside checkOutcome() returns from that function only, so the case has to
		// stop by itself.
		if (QTest::currentTestFailed()) return;
		QStringList logged;
		for (const auto &[type, text] : capture.messages())
			if (type == QtWarningMsg) logged << text;
		// Compared first, so that the loop below cannot read past the end of the logged lines.
		QCOMPARE(logged.size(), warnings.size());
		for (qsizetype i = 0; i < warnings.size(); ++i) {
			const QString start = QString(warnings.at(i)).replace("%1", server.url("/file.bin"));
			QVERIFY2(logged.at(i).startsWith(start), qPrintable(logged.at(i)));
		}
		QVERIFY(!d->isDownloading());
	}

	// A body cut short, or longer than the limit set, leaves no file.
	void incompleteOrTooLarge_data() {
		QTest::addColumn<qsizetype>("size");
		QTest::addColumn<qint64>("cutAfter"); // 0: whole
		QTest::addColumn<bool>("announce");
		QTest::addColumn<qint64>("limit");
		QTest::addColumn<bool>("finishes");
		const qsizetype mb = 1000 * 1000;
		// The announced length is 1000000 and 500000 bytes arrive, so the missing half can be
		// noticed. The next row does the same with a single byte missing.
		QTest::newRow("1 MB, 500 kB sent") << mb << qint64(mb / 2) << true << qint64(0) << false;
		QTest::newRow("1 MB, all but a byte") << mb << qint64(mb - 1) << true << qint64(0) << false;
		QTest::newRow("limit, announced") << qsizetype(50000) << qint64(0) << true << qint64(1000) << false;
		// No length is known in advance here, so the limit has to be applied to the bytes as they
		// arrive.
		QTest::newRow("limit, not announced") << qsizetype(50000) << qint64(0) << false << qint64(1000) << false;
		// The limit is inclusive: a body of exactly 50000 bytes passes a limit of 50000.
		QTest::newRow("at the limit") << qsizetype(50000) << qint64(0) << false << qint64(50000) << true;
		// A limit of 0 means none. Without an announced length, the closing of the connection
		// marks the end of a whole body.
		QTest::newRow("not announced, whole") << qsizetype(50000) << qint64(0) << false << qint64(0) << true;
	}
	void incompleteOrTooLarge() {
		QFETCH(qsizetype, size);
		QFETCH(qint64, cutAfter);
		QFETCH(bool, announce);
		QFETCH(qint64, limit);
		QFETCH(bool, finishes);
		// The bytes start out undefined, so the loop must write every one. The repeated alphabet
		// makes most misplaced pieces show in the comparison.
		QByteArray body(size, Qt::Uninitialized);
		for (qsizetype i = 0; i < size; ++i)
			body[i] = char('a' + i % 26);
		HttpAnswer answer{200, body};
		if (cutAfter > 0) {
			answer.mode = HttpAnswer::Mode::CutShort;
			answer.cutAfter = cutAfter;
		}
		answer.announce = announce;
		mServer.answers["/big.bin"] = answer;
		auto d = downloader(mServer.url("/big.bin"));
		d->setMaximumSize(limit);
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait());
		checkOutcome(outcomes, finishes, folder(), "big.bin", body);
		if (QTest::currentTestFailed()) return;
	}

	// A folder that does not exist, or none at all (no settings to take one from in this process): the failure is
	// reported at once, through the cancelled reply, and nothing is written anywhere.
	void unwritableFolder_data() {
		QTest::addColumn<QString>("inner");
		QTest::addColumn<QString>("path"); // in the log
		QTest::newRow("missing") << "/missing"
		                         << "/missing/file-109.bin";
		QTest::newRow("none") << QString() << QString();
	}
	void unwritableFolder() {
		QFETCH(QString, inner);
		QFETCH(QString, path);
		QVERIFY(!App::instance()->getSettings());
		auto d = downloader(mServer.url("/file-109.bin"));
		d->setDownloadFolder(inner.isEmpty() ? QString() : folder() + inner);
		MessageCapture capture;
		Outcomes outcomes(*d);
		d->download();
		// Checked without any wait: the failure is emitted before download() returns.
		QCOMPARE(outcomes.failed.size(), 1);
		QVERIFY(!d->isDownloading());
		settle();
		// The cancelled reply may still have events queued. They have run by now and must not have
		// added a second outcome.
		QCOMPARE(outcomes.count(), 1);
		const QString logged = path.isEmpty() ? QString() : folder() + path;
		// Without a folder the path between the backquotes is empty.
		QCOMPARE(capture.countContaining(QtWarningMsg, "Could not write into `" + logged + "` ("), 1);
		QCOMPARE(capture.count(QtWarningMsg), 1);
		// An empty folder joined to the name could point at the root or at the current directory;
		// neither may receive the file.
		QVERIFY(!QFileInfo::exists("/file-109.bin"));
		QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/file-109.bin"));
	}

	void checksum_data() {
		QTest::addColumn<QString>("checksum");
		QTest::addColumn<bool>("finishes");
		// An empty checksum turns the check off.
		QTest::newRow("empty") << QString() << true;
		QTest::newRow("right, lower case") << sha256(Body) << true;
		// The comparison is case sensitive, so the right digest in upper case is refused.
		QTest::newRow("right, upper case") << sha256(Body).toUpper() << false;
		QTest::newRow("another file's") << sha256("another file") << false;
	}
	void checksum() {
		QFETCH(QString, checksum);
		QFETCH(bool, finishes);
		auto d = downloader(mServer.url("/file.bin"));
		QSignalSpy changed(d.get(), &FileDownloader::checksumChanged);
		d->setChecksum(checksum);
		d->setChecksum(checksum);
		// Setting the same value again emits nothing, and neither does an empty one, which is what
		// a new downloader already holds.
		QCOMPARE(changed.size(), checksum.isEmpty() ? 0 : 1);
		MessageCapture capture;
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait());
		checkOutcome(outcomes, finishes, folder(), "file.bin", Body);
		if (QTest::currentTestFailed()) return;
		// The message carries the digest of what was received, not the one asked for, so it is the
		// same text in both failing rows.
		QCOMPARE(capture.countContaining(QtCriticalMsg,
		                                 "[FileDownloader]: File cannot be downloaded : Bad checksum " + sha256(Body)),
		         finishes ? 0 : 1);
	}

	// Either outcome comes in the idle state, so its handler may start the next transfer.
	void downloadAgainFromTheFailure() {
		mServer.answers["/missing.bin"] = {404, "no"};
		auto d = downloader(mServer.url("/missing.bin"));
		// Runs inside the failure signal. If the downloader were still busy there, setUrl() would
		// refuse the new address and download() would only log.
		connect(d.get(), &FileDownloader::downloadFailed, d.get(), [&d, this]() {
			QVERIFY(!d->isDownloading());
			d->setUrl(QUrl(mServer.url("/found.bin")));
			d->download();
			QVERIFY(d->isDownloading());
		});
		QSignalSpy finished(d.get(), &FileDownloader::downloadFinished);
		d->download();
		QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
		QCOMPARE(mServer.requested, QStringList({"/missing.bin", "/found.bin"}));
		QCOMPARE(filesIn(folder()), (QMap<QString, QByteArray>{{"found.bin", Body}}));
	}

	void remove() {
		auto d = downloader(mServer.url("/file.bin"));
		// Nothing has been downloaded yet, so there is no file to remove.
		QVERIFY(!d->remove());
		Outcomes outcomes(*d);
		d->download();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QVERIFY(d->remove());
		// The file is already gone, and a second removal reports that with false.
		QVERIFY(!d->remove());
		QCOMPARE(filesIn(folder()).size(), 0);
	}

	// While a transfer runs its address and folder hold, and a second download() only logs.
	void busy() {
		// The two bytes leave at about 200 and 600 ms, so the transfer is far from over when the
		// calls below are made.
		mServer.answers["/slow.bin"] = HttpAnswer::trickle("ab", 400);
		auto d = downloader(mServer.url("/slow.bin"));
		Outcomes outcomes(*d);
		d->download();
		MessageCapture capture;
		d->setUrl(QUrl(mServer.url("/other.bin")));
		d->setDownloadFolder(folder() + "/other");
		d->download();
		QCOMPARE(d->getUrl(), QUrl(mServer.url("/slow.bin")));
		QCOMPARE(d->getDownloadFolder(), folder());
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to set url, a file is downloading."), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to set download folder, a file is downloading."), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to download file. Already downloading!"), 1);
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.finished.size(), 1);
		QCOMPARE(outcomes.failed.size(), 0);
		// The refused calls left nothing behind: neither the other address nor a second request
		// reached the server.
		QCOMPARE(mServer.requested, QStringList{"/slow.bin"});
	}

	// Let go during a transfer: the partial file goes, and the failure is still reported.
	void destroyedWhileDownloading() {
		mServer.answers["/silent.bin"] = {200, "", HttpAnswer::Mode::Silent};
		auto d = downloader(mServer.url("/silent.bin"));
		Outcomes outcomes(*d);
		d->download();
		// Waits until the server has read the request, so the downloader is destroyed in the
		// middle of a transfer and not before it began.
		QTRY_COMPARE(mServer.requested.size(), 1);
		// The file stands under its final name from the start, even before a byte has arrived.
		QCOMPARE(filesIn(folder()).keys(), QStringList{"silent.bin"});
		d.reset();
		// The signal comes from within the destruction. The spies keep their records after the
		// object they watch is gone.
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(filesIn(folder()).size(), 0);
	}

	void downloadAndWait_data() {
		QTest::addColumn<QString>("url"); // "server:" + path: on the test server
		QTest::addColumn<bool>("found");
		QTest::newRow("relative") << "file.bin" << false;
		QTest::newRow("empty") << QString() << false;
		QTest::newRow("found") << "server:/file.bin" << true;
		QTest::newRow("not found") << "server:/missing.bin" << false;
	}
	void downloadAndWait() {
		QFETCH(QString, url);
		QFETCH(bool, found);
		mServer.answers["/missing.bin"] = {404, "no"};
		// The port is known only once the server listens, so the rows hold a marker instead:
		// "server:/file.bin" without its first 7 characters is /file.bin.
		if (url.startsWith("server:")) url = mServer.url(url.mid(7));
		MessageCapture capture;
		// Blocks until the outcome, yet the server in this same thread can answer, so events are
		// handled meanwhile. An empty path means failure.
		const QString path = FileDownloader::downloadAndWait(QUrl(url), folder(), false);
		QCOMPARE(path, found ? folder() + "/file.bin" : QString());
		// An empty address counts as relative too. Both rows must be refused before any request is
		// made.
		if (QUrl(url).isRelative()) {
			QCOMPARE(capture.countContaining(QtWarningMsg, "FileDownloader: The specified URL is not valid"), 1);
			QCOMPARE(mServer.requested.size(), 0);
		} else if (!found) {
			QCOMPARE(capture.countContaining(QtWarningMsg, "FileDownloader: Cannot download the specified file"), 1);
		}
		QCOMPARE(filesIn(folder()).size(), found ? 1 : 0);
	}
};

// A full disk, in a child process. A class of its own: after that fork ThreadSanitizer lets no new thread start
// (the network layer starts one per transfer).
class FileDownloaderFullDiskTest : public QObject {
	Q_OBJECT
private slots:
	void fullDisk() {
		// The size limit cannot be lifted for the rest of the process's work here, so it is set in
		// a child, whose output is printed when it fails.
		const ChildResult child = runChild("ChildDownloadOnFullDisk");
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
	}
};

// Started by FileDownloaderFullDiskTest: this process may not write a file beyond 256 kB.
class ChildDownloadOnFullDisk : public QObject {
	Q_OBJECT
private slots:
	void writeFails() {
		HttpServer server;
		QVERIFY(server.listen());
		QTemporaryDir folder;
		QVERIFY(folder.isValid());
		server.answers["/big.bin"] = {200, QByteArray(1000 * 1000, 'f')};
		// The body of 1000000 bytes is larger than the 262144 allowed, so the write fails partway
		// through the transfer and not when the file is opened.
		QVERIFY(limitFileSize(256 * 1024));
		FileDownloader d;
		d.setUrl(QUrl(server.url("/big.bin")));
		d.setDownloadFolder(folder.path());
		MessageCapture capture;
		Outcomes outcomes(d);
		d.download();
		QVERIFY(outcomes.wait());
		QCOMPARE(outcomes.failed.size(), 1);
		QCOMPARE(outcomes.finished.size(), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Could not write into `" + folder.path() + "/big.bin` ("), 1);
		// What was written before the limit must be removed as well.
		QCOMPARE(filesIn(folder.path()).size(), 0);
	}
};

KV_TEST(FileDownloaderTest)
KV_TEST(FileDownloaderFullDiskTest)
KV_TEST(ChildDownloadOnFullDisk)
#include "tst_FileDownloader.moc"
