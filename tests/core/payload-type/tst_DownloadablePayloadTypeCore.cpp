// Fetching a codec library: nothing reaches the codecs folder unless the archive's digest matched, and what
// does is written whole. The archives come from a local HTTP server.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <bzlib.h>
#include <dlfcn.h>

#include "CodecsFolder.hpp"
#include "MessageCapture.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;

namespace {

QByteArray bzip2(const QByteArray &data) {
	QByteArray out(data.size() + data.size() / 100 + 700, Qt::Uninitialized);
	unsigned int length = unsigned(out.size());
	if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(data.constData()), unsigned(data.size()), 9,
	                             0, 0) != BZ_OK)
		return QByteArray();
	out.truncate(int(length));
	return out;
}

QString sha256(const QByteArray &data) {
	return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Answers every request with what is set for its path: a body, a status, a body cut short or nothing at all.
class ArchiveServer : public QTcpServer {
public:
	enum class Mode { Whole, CutShort, Silent };
	struct Answer {
		int status = 200;
		QByteArray body;
		Mode mode = Mode::Whole;
	};

	ArchiveServer() {
		connect(this, &QTcpServer::newConnection, this, [this]() {
			while (QTcpSocket *socket = nextPendingConnection()) {
				connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { serve(socket); });
				connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
			}
		});
	}
	QString url(const QString &path) const {
		return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
	}

	QMap<QString, Answer> answers;
	QStringList requested;

private:
	void serve(QTcpSocket *socket) {
		QByteArray &pending = mPending[socket];
		pending += socket->readAll();
		if (!pending.contains("\r\n\r\n")) return;
		const QString path = QString::fromLatin1(pending.split(' ').value(1));
		mPending.remove(socket);
		requested << path;
		const Answer answer = answers.value(path, Answer{404, "not here", Mode::Whole});
		if (answer.mode == Mode::Silent) return;
		const QByteArray reason = answer.status == 200 ? "OK" : "Error";
		const qsizetype declared = answer.body.size() + (answer.mode == Mode::CutShort ? 1000 : 0);
		socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason + "\r\nContent-Length: " +
		              QByteArray::number(declared) + "\r\nConnection: close\r\n\r\n" + answer.body);
		socket->disconnectFromHost();
	}
	QMap<QTcpSocket *, QByteArray> mPending;
};

const QString Library = QStringLiteral("libtest.so");
const QByteArray Content = QByteArray("a codec library, ") + QByteArray(20000, 'x') + QByteArray(" end");

} // namespace

class DownloadableCodecTest : public QObject {
	Q_OBJECT
	ArchiveServer mServer;

	QSharedPointer<DownloadablePayloadTypeCore> codec(const QString &path, const QString &checkSum) {
		return DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, "H264", "a test build",
		                                           mServer.url(path), Library, checkSum);
	}

	struct Outcome {
		int downloadErrors = 0;
		int extractErrors = 0;
		QStringList successes;
	};
	// Runs one download to its single outcome.
	Outcome run(const QSharedPointer<DownloadablePayloadTypeCore> &core, bool isUpdate = false) {
		QSignalSpy download(core.get(), &DownloadablePayloadTypeCore::downloadError);
		QSignalSpy extract(core.get(), &DownloadablePayloadTypeCore::extractError);
		QSignalSpy success(core.get(), &DownloadablePayloadTypeCore::extractSuccess);
		core->downloadAndExtract(isUpdate);
		if (!QTest::qWaitFor([&]() { return download.size() + extract.size() + success.size() > 0; }, 10000))
			qWarning() << "no outcome";
		QTest::qWait(50); // a second outcome would come now
		Outcome outcome;
		outcome.downloadErrors = int(download.size());
		outcome.extractErrors = int(extract.size());
		for (const auto &arguments : success)
			outcome.successes << arguments.at(0).toString();
		return outcome;
	}

	static constexpr int TransferTimeoutMs = 2000;

private slots:
	void initTestCase() {
		QVERIFY(mServer.listen(QHostAddress::LocalHost));
		// Long enough for a busy machine's local transfers.
		DownloadablePayloadTypeCore::transferTimeoutMs = TransferTimeoutMs;
	}
	void init() {
		DownloadablePayloadTypeCore::transferTimeoutMs = TransferTimeoutMs;
		clearCodecs();
		mServer.answers.clear();
		mServer.requested.clear();
	}
	void cleanupTestCase() {
		DownloadablePayloadTypeCore::transferTimeoutMs = TransferTimeoutMs;
		clearCodecs();
	}

	void install() {
		const QByteArray archive = bzip2(Content);
		mServer.answers["/libtest-2.so.bz2"] = {200, archive};
		const Outcome outcome = run(codec("/libtest-2.so.bz2", sha256(archive)));
		QCOMPARE(outcome.downloadErrors + outcome.extractErrors, 0);
		QCOMPARE(outcome.successes, QStringList{codecs() + Library});
		const Files expected{{Library, Content},
		                     {Library + ".sha256", sha256(Content).toLatin1()},
		                     {Library + ".txt", mServer.url("/libtest-2.so.bz2").toUtf8()}};
		QCOMPARE(folderFiles(), expected);
		QVERIFY(ToolModel::isCheckedCodecInstall(codecs() + Library));
	}

	void updateWaitsBesideTheLibrary() {
		putFiles({{Library, "installed build"}, {Library + ".txt", "http://older/archive.bz2"}});
		const QByteArray archive = bzip2(Content);
		mServer.answers["/libtest-3.so.bz2"] = {200, archive};
		const Outcome outcome = run(codec("/libtest-3.so.bz2", sha256(archive)), true);
		QCOMPARE(outcome.successes, QStringList{codecs() + Library + ".in"});
		const Files expected{{Library, "installed build"},
		                     {Library + ".in", Content},
		                     {Library + ".in.sha256", sha256(Content).toLatin1()},
		                     {Library + ".txt", mServer.url("/libtest-3.so.bz2").toUtf8()}};
		QCOMPARE(folderFiles(), expected);
	}

	void severalStreamsInOneArchive() {
		const QByteArray archive = bzip2("first part, ") + bzip2("second part");
		mServer.answers["/two.bz2"] = {200, archive};
		QCOMPARE(run(codec("/two.bz2", sha256(archive))).successes.size(), 1);
		QCOMPARE(folderFiles().value(Library), QByteArray("first part, second part"));
	}

	// Every failure leaves the folder as it was: no library, no update, no version file, no archive.
	void failuresInstallNothing_data() {
		QTest::addColumn<QString>("path");
		QTest::addColumn<int>("status");
		QTest::addColumn<QByteArray>("body");
		QTest::addColumn<int>("mode");
		QTest::addColumn<QString>("checkSum"); // "served": the digest of what is served
		QTest::addColumn<bool>("isUpdate");
		QTest::addColumn<bool>("extractError"); // else a download error
		QTest::addColumn<bool>("requested");
		const QByteArray archive = bzip2(Content);
		const int whole = int(ArchiveServer::Mode::Whole);
		QTest::newRow("digest mismatch") << "/a.bz2" << 200 << archive << whole << sha256("another archive") << false
		                                 << false << true;
		QTest::newRow("digest mismatch, update") << "/a.bz2" << 200 << archive << whole << sha256("another archive")
		                                         << true << false << true;
		QTest::newRow("digest in capitals") << "/a.bz2" << 200 << archive << whole << sha256(archive).toUpper() << false
		                                    << false << true;
		QTest::newRow("no digest expected") << "/a.bz2" << 200 << archive << whole << QString() << false << false
		                                    << false;
		QTest::newRow("not found") << "/missing.bz2" << 404 << QByteArray("nothing") << whole << "served" << false
		                           << false << true;
		QTest::newRow("server error") << "/a.bz2" << 500 << archive << whole << "served" << false << false << true;
		QTest::newRow("cut short") << "/a.bz2" << 200 << archive << int(ArchiveServer::Mode::CutShort) << "served"
		                           << false << false << true;
		QTest::newRow("silent server") << "/a.bz2" << 200 << archive << int(ArchiveServer::Mode::Silent) << "served"
		                               << false << false << true;
		QTest::newRow("checked but not bzip2") << "/a.bz2" << 200 << QByteArray("plain bytes") << whole << "served"
		                                       << false << true << true;
		QTest::newRow("checked but truncated") << "/a.bz2" << 200 << archive.left(archive.size() / 2) << whole
		                                       << "served" << false << true << true;
		QTest::newRow("checked but empty") << "/a.bz2" << 200 << QByteArray() << whole << "served" << false << true
		                                   << true;
	}
	void failuresInstallNothing() {
		QFETCH(QString, path);
		QFETCH(int, status);
		QFETCH(QByteArray, body);
		QFETCH(int, mode);
		QFETCH(QString, checkSum);
		QFETCH(bool, isUpdate);
		QFETCH(bool, extractError);
		QFETCH(bool, requested);
		mServer.answers[path] = {status, body, ArchiveServer::Mode(mode)};
		// A silent server sends nothing whatever the wait: a short one.
		if (ArchiveServer::Mode(mode) == ArchiveServer::Mode::Silent) DownloadablePayloadTypeCore::transferTimeoutMs = 300;
		if (checkSum == "served") checkSum = sha256(body);
		const Outcome outcome = run(codec(path, checkSum), isUpdate);
		QCOMPARE(outcome.successes, QStringList());
		QCOMPARE(outcome.extractErrors, extractError ? 1 : 0);
		QCOMPARE(outcome.downloadErrors, extractError ? 0 : 1);
		QCOMPARE(folderFiles(), Files());
		QCOMPARE(mServer.requested.size(), requested ? 1 : 0);
	}

	void tooLargeIsAbandoned() {
		const qint64 saved = DownloadablePayloadTypeCore::maxArchiveSize;
		DownloadablePayloadTypeCore::maxArchiveSize = 1000;
		const QByteArray body(50000, 'z');
		mServer.answers["/big.bz2"] = {200, body};
		const Outcome outcome = run(codec("/big.bz2", sha256(body)));
		DownloadablePayloadTypeCore::maxArchiveSize = saved;
		QCOMPARE(outcome.downloadErrors, 1);
		QCOMPARE(folderFiles(), Files());
	}

	void installNameStaysInTheFolder() {
		const QByteArray archive = bzip2(Content);
		mServer.answers["/a.bz2"] = {200, archive};
		auto core = DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, "H264", "", mServer.url("/a.bz2"),
		                                                "../escaped.so", sha256(archive));
		QCOMPARE(run(core).downloadErrors, 1);
		QVERIFY(!QFileInfo::exists(codecs() + "../escaped.so"));
		QCOMPARE(mServer.requested, QStringList());
	}

	// A codec let go during its download cancels it and leaves no partial archive.
	void destroyedWhileDownloading() {
		mServer.answers["/slow.bz2"] = {200, "", ArchiveServer::Mode::Silent};
		auto core = codec("/slow.bz2", sha256("x"));
		QSignalSpy download(core.get(), &DownloadablePayloadTypeCore::downloadError);
		core->downloadAndExtract();
		QTRY_COMPARE(mServer.requested.size(), 1);
		QVERIFY(!folderFiles().isEmpty()); // the archive being written
		QPointer<DownloadablePayloadTypeCore> watched(core.get());
		core.reset();
		QTRY_VERIFY(watched.isNull());
		QCOMPARE(download.size(), 0);
		QCOMPARE(folderFiles(), Files());
	}

	void updateDecision_data() {
		QTest::addColumn<Files>("files");
		QTest::addColumn<bool>("update");
		QTest::addColumn<int>("level");
		QTest::addColumn<QString>("message");
		const QByteArray current = "http://127.0.0.1/current.bz2";
		QTest::newRow("not installed") << Files{} << false << int(QtWarningMsg) << "Codec `libtest.so` is not installed.";
		QTest::newRow("library without version")
		    << Files{{Library, "lib"}} << true << int(QtWarningMsg)
		    << "Codec `libtest.so` : unable to read codec version, attempting download.";
		QTest::newRow("up to date") << Files{{Library, "lib"}, {Library + ".txt", current}} << false << int(QtInfoMsg)
		                            << "Codec `libtest.so` is installed and up to date.";
		QTest::newRow("up to date, library gone") << Files{{Library + ".txt", current}} << false << int(QtInfoMsg)
		                                          << "Codec `libtest.so` is installed and up to date.";
		QTest::newRow("trailing line end") << Files{{Library, "lib"}, {Library + ".txt", current + "\n"}} << true
		                                   << int(QtInfoMsg) << QString();
		QTest::newRow("another archive") << Files{{Library, "lib"}, {Library + ".txt", "http://127.0.0.1/old.bz2"}}
		                                 << true << int(QtInfoMsg) << QString();
	}
	void updateDecision() {
		QFETCH(Files, files);
		QFETCH(bool, update);
		QFETCH(int, level);
		QFETCH(QString, message);
		putFiles(files);
		auto core = DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, "H264", "",
		                                                "http://127.0.0.1/current.bz2", Library, sha256("x"));
		kvtest::MessageCapture capture;
		QCOMPARE(core->shouldDownloadUpdate(), update);
		if (!message.isEmpty()) QCOMPARE(capture.countContaining(QtMsgType(level), message), 1);
		else QCOMPARE(capture.messages().size(), 0);
	}

	// The codec of an update is made on the SDK thread and owned by nothing else than its download.
	void updateStartedFromTheSdkThread() {
		const QByteArray archive = bzip2(Content);
		mServer.answers["/libtest-4.so.bz2"] = {200, archive};
		putFiles({{Library, "installed build"}, {Library + ".txt", "http://older/archive.bz2"}});
		QPointer<DownloadablePayloadTypeCore> watched;
		const QString url = mServer.url("/libtest-4.so.bz2");
		kvtest::runOn(App::getSdkThread()->getContextObject(), [&watched, url, archive]() {
			auto core = DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, "H264", "", url, Library,
			                                                sha256(archive));
			watched = core.get();
			DownloadablePayloadTypeCore::downloadUpdates({core});
		});
		QVERIFY(watched);
		QCOMPARE(watched->thread(), QCoreApplication::instance()->thread());
		QTRY_COMPARE(folderFiles().value(Library + ".in"), Content);
		QTRY_VERIFY(watched.isNull());
		QCOMPARE(folderFiles().value(Library), QByteArray("installed build"));
		QCOMPARE(folderFiles().value(Library + ".txt"), url.toUtf8());
	}
};

KV_TEST(DownloadableCodecTest)

// After a good extraction the SDK thread loads the library, and `loaded` reaches the UI thread once: true only for
// a library of the codec table, which then has the core look for its plug-ins again.
class CodecLoadingTest : public QObject {
	Q_OBJECT
	ArchiveServer mServer;
	std::shared_ptr<kestrova::Core> mCore;

	uint64_t pluginReloads() {
		return onSdk([core = mCore] { return kestrova::sim::pluginReloadCount(core); });
	}

private slots:
	void initTestCase() {
		QVERIFY(mServer.listen(QHostAddress::LocalHost));
		mCore = startCore();
	}
	void cleanupTestCase() {
		clearCodecs();
		mCore.reset();
	}

	// In this order: a library once loaded stays in the process, so the one that loads comes last.
	void loadedAfterExtraction_data() {
		QTest::addColumn<QString>("installName");
		QTest::addColumn<bool>("isUpdate");
		QTest::addColumn<bool>("success");
		QTest::newRow("not a library of the codec table") << "libtest.so" << false << false;
		QTest::newRow("an update waits for the next start") << "libopenh264.so" << true << false;
		QTest::newRow("the codec table's library") << "libopenh264.so" << false << true;
	}
	void loadedAfterExtraction() {
		QFETCH(QString, installName);
		QFETCH(bool, isUpdate);
		QFETCH(bool, success);
		clearCodecs();
		QFile file(QStringLiteral(KV_FAKE_CODEC));
		QVERIFY(file.open(QIODevice::ReadOnly));
		const QByteArray archive = bzip2(file.readAll());
		mServer.answers["/codec.so.bz2"] = {200, archive};
		auto core = DownloadablePayloadTypeCore::create(PayloadTypeCore::Family::Video, "H264", "",
		                                                mServer.url("/codec.so.bz2"), installName, sha256(archive));
		QSignalSpy extracted(core.get(), &DownloadablePayloadTypeCore::extractSuccess);
		QSignalSpy loaded(core.get(), &DownloadablePayloadTypeCore::loaded);
		QThread *loadedOn = nullptr;
		connect(core.get(), &DownloadablePayloadTypeCore::loaded, core.get(),
		        [&loadedOn]() { loadedOn = QThread::currentThread(); }, Qt::DirectConnection);
		const uint64_t reloads = pluginReloads();
		core->downloadAndExtract(isUpdate);
		QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
		QCOMPARE(extracted.size(), 1);
		QCOMPARE(loaded.at(0).at(0).toBool(), success);
		QCOMPARE(loadedOn, QCoreApplication::instance()->thread());
		QCOMPARE(pluginReloads(), reloads + (success ? 1 : 0));
		const QString path = extracted.at(0).at(0).toString();
		void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
		if (handle) dlclose(handle);
		QCOMPARE(handle != nullptr, success);
		QTest::qWait(100);
		QCOMPARE(loaded.size(), 1);
	}
};

KV_TEST(CodecLoadingTest)
#include "tst_DownloadablePayloadTypeCore.moc"
