// The codecs folder at start: waiting updates put in place, libraries loaded only when the codec table names
// them and their digest check is on record, the media plug-ins reloaded in any case.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <dlfcn.h>

#include "CodecDigest.hpp"
#include "CodecsFolder.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;

namespace {

const QString Library = QStringLiteral("libopenh264.so"); // the codec table's name on this platform

// An unreadable file gives an empty array, not an error, so the callers check for emptiness before
// they use the bytes.
QByteArray fakeLibrary() {
	QFile file(QStringLiteral(KV_FAKE_CODEC));
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// SHA-256 as 64 lowercase hex characters, the form the tests store in the `.sha256` file beside a
// library.
QByteArray digest(const QByteArray &content) {
	return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// With RTLD_NOLOAD, dlopen loads nothing: it gives a handle only if the library is already in the
// process, so asking does not change the answer. A handle obtained this way still adds a
// reference, which dlclose gives back.
bool loadedInProcess(const QString &path) {
	void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
	if (handle) dlclose(handle);
	return handle != nullptr;
}

} // namespace

// Each row gives the whole folder before and after the swap, names and contents, so a file that
// should have gone fails the row just as a missing one does.
class CodecSwapTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		startCore();
	}
	void cleanupTestCase() {
		clearCodecs();
	}

	void swap_data() {
		QTest::addColumn<Files>("before");
		QTest::addColumn<Files>("after");
		// A waiting update is named after the library with `.in` added. Its digest adds `.sha256`
		// to that, so it ends in `.in.sha256`.
		const QString in = Library + ".in";
		QTest::newRow("update waiting") << Files{{Library, "old"}, {in, "new"}} << Files{{Library, "new"}};
		// Library and digest move as a pair: "new" replaces "old" and "d-new" replaces "d-old",
		// with neither `.in` name left behind.
		QTest::newRow("update with its digest")
		    << Files{{Library, "old"}, {Library + ".sha256", "d-old"}, {in, "new"}, {in + ".sha256", "d-new"}}
		    << Files{{Library, "new"}, {Library + ".sha256", "d-new"}};
		// A digest describes the bytes of one library, so "d-old" must not stay beside "new". The
		// result is a library with no digest on record, which the load test below expects to be
		// ignored.
		QTest::newRow("update without a digest drops the former one")
		    << Files{{Library, "old"}, {Library + ".sha256", "d-old"}, {in, "new"}} << Files{{Library, "new"}};
		QTest::newRow("update, nothing installed") << Files{{in, "new"}} << Files{{Library, "new"}};
		// Only the library's own name plus `.in` counts as an update. Here `.txt` stands between
		// the two, so the file stays where it is.
		QTest::newRow("version file of an update") << Files{{Library + ".txt.in", "v"}} << Files{{Library + ".txt.in", "v"}};
		// The suffix is compared by case, even though `.IN` would be the same name on some file
		// systems.
		QTest::newRow("suffix in capitals") << Files{{Library + ".IN", "x"}} << Files{{Library + ".IN", "x"}};
		QTest::newRow("another platform's library") << Files{{"openh264.dll.in", "x"}} << Files{{"openh264.dll.in", "x"}};
		QTest::newRow("version file beside") << Files{{Library, "old"}, {in, "new"}, {Library + ".txt", "url"}}
		                                     << Files{{Library, "new"}, {Library + ".txt", "url"}};
		QTest::newRow("empty folder") << Files{} << Files{};
	}
	void swap() {
		QFETCH(Files, before);
		QFETCH(Files, after);
		putFiles(before);
		onSdk([] { ToolModel::updateCodecs(); });
		// The whole folder is compared, so anything left over from the row before would show up
		// here.
		QCOMPARE(folderFiles(), after);
	}
};

// Each row runs one load and looks at it from three sides: the SDK's reload counter, the messages
// in their order, and the dynamic loader's own view of the process.
class CodecLoadTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

private slots:
	void initTestCase() {
		mCore = startCore();
		// Runs before the rows are built. Without this check an unreadable library would turn into
		// rows with empty contents, failing for a misleading reason.
		QVERIFY(!fakeLibrary().isEmpty());
	}
	void cleanupTestCase() {
		clearCodecs();
		// Lets go of this object's reference to the core, which would otherwise last as long as
		// the test object.
		mCore.reset();
	}

	// In this order: a library once loaded stays in the process, so the one that loads comes last.
	void load_data() {
		QTest::addColumn<Files>("files");
		QTest::addColumn<QStringList>("warnings");
		QTest::addColumn<bool>("loaded");
		const QByteArray library = fakeLibrary();
		QTest::newRow("empty folder") << Files{} << QStringList() << false;
		QTest::newRow("no digest on record")
		    << Files{{Library, library}}
		    << QStringList{"[ToolModel] Ignored codec library `libopenh264.so`: not installed from a checked archive"}
		    << false;
		// The digest belongs to other bytes, so the library is refused. The `.sha256` file brings
		// a second warning, because files that are not libraries are reported too.
		QTest::newRow("changed since its check")
		    << Files{{Library, library}, {Library + ".sha256", digest("another build")}}
		    << QStringList{"[ToolModel] Ignored codec library `libopenh264.so`: not installed from a checked archive",
		                   "[ToolModel] Found codec file `libopenh264.so.sha256` that is not a library"}
		    << false;
		// The digest matches here, which shows that a right digest is not enough: the name must
		// also be in the codec table.
		QTest::newRow("not in the codec table")
		    << Files{{"libother.so", library}, {"libother.so.sha256", digest(library)}}
		    << QStringList{"[ToolModel] Ignored codec library `libother.so`: not a downloadable codec",
		                   "[ToolModel] Found codec file `libother.so.sha256` that is not a library"}
		    << false;
		// The digest of "junk" is right, so this file passes the check and fails only when the
		// loader opens it.
		QTest::newRow("not loadable")
		    << Files{{Library, "junk"}, {Library + ".sha256", digest("junk")}}
		    << QStringList{"[ToolModel] Failed to load `libopenh264.so` symbols. ",
		                   "[ToolModel] Found codec file `libopenh264.so.sha256` that is not a library"}
		    << false;
		// Loading does not swap: the `.in` file is merely reported as no library. The three side
		// files give three warnings and the library itself none.
		QTest::newRow("checked install, with its version file and a waiting update")
		    << Files{{Library, library}, {Library + ".sha256", digest(library)}, {Library + ".txt", "http://x/y.bz2"},
		             {Library + ".in", "new"}}
		    << QStringList{"[ToolModel] Found codec file `libopenh264.so.sha256` that is not a library",
		                   "[ToolModel] Found codec file `libopenh264.so.txt` that is not a library",
		                   "[ToolModel] Found codec file `libopenh264.so.in` that is not a library"}
		    << true;
	}
	void load() {
		QFETCH(Files, files);
		QFETCH(QStringList, warnings);
		QFETCH(bool, loaded);
		putFiles(files);
		const auto core = mCore;
		// The counter is read first because it keeps its value from row to row. Only the
		// difference counts: one more reload per load, even for the empty folder.
		const uint64_t reloads = onSdk([core] { return kestrova::sim::pluginReloadCount(core); });
		MessageCapture capture;
		onSdk([] { ToolModel::loadDownloadedCodecs(); });
		QCOMPARE(onSdk([core] { return kestrova::sim::pluginReloadCount(core); }), reloads + 1);

		QStringList seenWarnings;
		// Positions in the message list, with -1 for a message not seen. They serve to check the
		// order: start, library loaded, finish.
		int first = -1, last = -1, loadedLine = -1;
		const auto messages = capture.messages();
		for (int i = 0; i < messages.size(); ++i) {
			const QString &text = messages.at(i).second;
			// Every warning is collected, whatever its source, so an unrelated one also upsets the
			// count below.
			if (messages.at(i).first == QtWarningMsg) seenWarnings << text;
			if (text.contains(QString::fromUtf8("[ToolModel] Loading downloaded codecs in folder %1…").arg(codecs())))
				first = i;
			if (text.contains(QStringLiteral("\"Finished loading downloaded codecs.\""))) last = i;
			if (text.contains(QString::fromUtf8("[ToolModel] Loaded `libopenh264.so` symbols…"))) loadedLine = i;
		}
		QVERIFY(first >= 0);
		// Covers the missing message too, since a `last` of -1 cannot be greater than a `first` of
		// 0 or more.
		QVERIFY(last > first);
		for (const QString &warning : warnings)
			QVERIFY2(std::any_of(seenWarnings.cbegin(), seenWarnings.cend(),
			                     [&warning](const QString &seen) { return seen.contains(warning); }),
			         qPrintable(warning + "\nseen: " + seenWarnings.join('\n')));
		// The loop above finds each expected text somewhere in the output but would let extra
		// warnings through. Equal counts rule those out. The order of the warnings is not checked.
		QCOMPARE(seenWarnings.size(), warnings.size());
		QCOMPARE(loadedLine >= 0, loaded);
		if (loaded) QVERIFY(loadedLine > first && loadedLine < last);
		// The message alone would not prove the load, so the loader is asked as well. The path is
		// a plain concatenation, which needs codecs() to end with a separator.
		QCOMPARE(loadedInProcess(codecs() + Library), loaded);
		// The comparison above asks only about the table's library, so the refused one needs its
		// own question.
		if (files.contains("libother.so")) QVERIFY(!loadedInProcess(codecs() + "libother.so"));
	}
};

// A start of the core owner swaps a waiting update in before the core starts, then loads it.
class CodecStartupTest : public QObject {
	Q_OBJECT
private slots:
	void updateTakesEffectAtStart() {
		const QByteArray library = fakeLibrary();
		QVERIFY(!library.isEmpty());
		// As an update left it: the version file already names the archive the waiting library came from.
		const QString url = Utils::getDownloadableVideoPayloadTypes().first()->getDownloadUrl();
		// The installed pair is consistent in itself, so only the waiting pair explains the new
		// contents found after the start.
		putFiles({{Library, "the former build"},
		          {Library + ".sha256", digest("the former build")},
		          {Library + ".in", library},
		          {Library + ".in.sha256", digest(library)},
		          {Library + ".txt", url.toUtf8()}});
		// Must exist before startCore(), as the messages counted below come out during the start.
		MessageCapture capture;
		startCore();
		// Delivers what was queued for this thread, so that a download put off to the event loop
		// would show before the count of 0 is taken.
		QCoreApplication::processEvents();
		QCOMPARE(capture.countContaining(QtInfoMsg, "Downloading `H264` codec"), 0);
		QCOMPARE(folderFiles().value(Library), library);
		QVERIFY(!folderFiles().contains(Library + ".in"));
		QCOMPARE(capture.countContaining(QtInfoMsg, QString::fromUtf8("[ToolModel] Loaded `libopenh264.so` symbols…")), 1);
		QVERIFY(loadedInProcess(codecs() + Library));
		clearCodecs();
	}

	// The table's entry carries the digest the build knows, and none when it knows none.
	void tableCarriesTheBuildsDigest_data() {
		addCodecDigestRows();
	}
	void tableCarriesTheBuildsDigest() {
		QFETCH(QString, digest);
		// Set before the table is read, because the entry's checksum is expected to equal this
		// digest.
		CodecDigestScope scope(digest);
		const auto table = Utils::getDownloadableVideoPayloadTypes();
		// The other tests take first() without looking further, which relies on this single entry.
		QCOMPARE(table.size(), 1);
		const auto codec = table.first();
		QCOMPARE(codec->getInstallName(), Library);
		QCOMPARE(codec->getMimeType(), QStringLiteral("H264"));
		QCOMPARE(codec->getFamily(), PayloadTypeCore::Family::Video);
		QVERIFY(codec->getDownloadUrl().startsWith("http://"));
		QVERIFY(codec->getDownloadUrl().endsWith(".so.bz2"));
		QCOMPARE(codec->getCheckSum(), digest);
		// An entry is available exactly when it has a digest: an empty string gives false.
		QCOMPARE(codec->isAvailable(), !digest.isEmpty());
	}

	void upToDateCodecIsNotFetchedAgain() {
		const auto codec = Utils::getDownloadableVideoPayloadTypes().first();

		// The contents "installed" are no real library and have no digest. Being up to date is
		// judged by the version file, which holds the very address the table names.
		putFiles({{Library, "installed"}, {Library + ".txt", codec->getDownloadUrl().toUtf8()}});
		MessageCapture capture;
		onSdk([] { Utils::checkDownloadedCodecsUpdates(); });
		QCoreApplication::processEvents();
		QCOMPARE(capture.countContaining(QtInfoMsg, "is installed and up to date."), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, "Downloading `H264` codec"), 0);
		clearCodecs();
	}

	void notInstalledCodecIsNotFetched() {
		clearCodecs();
		MessageCapture capture;
		onSdk([] { Utils::checkDownloadedCodecsUpdates(); });
		QCoreApplication::processEvents();
		QCOMPARE(capture.countContaining(QtWarningMsg, "Codec `libopenh264.so` is not installed."), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, "Downloading `H264` codec"), 0);
	}

	// The table's codec has no other owner than the update it starts. A build without a digest refuses it, so
	// that nothing goes on line.
	void outdatedCodecIsFetchedOnTheApplicationThread() {
		// The braces matter: with round brackets, `scope(QString())` would declare a function and
		// no digest would be set.
		CodecDigestScope scope{QString()};
		putFiles({{Library, "installed"}, {Library + ".txt", "http://example.invalid/older.so.bz2"}});
		MessageCapture capture;
		onSdk([] { Utils::checkDownloadedCodecsUpdates(); });
		// The refusal comes later, through the event loop, so this check is repeated while events
		// are processed. Once it holds, the start message can be counted at once.
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Codec `H264` has no expected digest: not downloaded."), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, QString::fromUtf8("Downloading `H264` codec…")), 1);
		// A refused update leaves both the library and its version file as they were, so the codec
		// still counts as outdated next time.
		QCOMPARE(folderFiles(), (Files{{Library, "installed"}, {Library + ".txt", "http://example.invalid/older.so.bz2"}}));
		clearCodecs();
	}
};

KV_TEST(CodecSwapTest)
KV_TEST(CodecLoadTest)
KV_TEST(CodecStartupTest)
#include "tst_ToolModelCodecs.moc"
