// The contents of a message as a list, and the files attached to a message being written: the limits (12
// contents, 524288000 bytes each), what is refused and the one popup per kind of refusal.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/message/ChatMessageContentList.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"

namespace sim = kestrova::sim;

namespace {

// Lets both stages of requests made so far run.
void settle() {
	// The empty call returns once the SDK thread has run it, by which time jobs queued earlier
	// should be done; processEvents then handles what they posted back to this thread. A single
	// round would leave work started by those replies still pending.
	for (int i = 0; i < 2; ++i) {
		kvtest::onSdkThread([] {});
		QCoreApplication::processEvents();
	}
}

} // namespace

// Qt Test runs the private slots in order, taking the rows of a slot from its _data twin. The
// helpers above the slots are plain private methods, so they are not run as tests.
class ChatMessageContentListTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	// Shared by all tests and data rows, so file names have to differ between them. The folder
	// goes away with the test object.
	QTemporaryDir mDir;
	QStringList mFiles;

	// Creates a file of the given size and returns its path, or an empty string when it can't be
	// opened or resized.
	QString file(const QString &name, qint64 size = 10) {
		const QString path = mDir.path() + "/" + name;
		QFile f(path);
		if (!f.open(QIODevice::WriteOnly)) return QString();
		// Here size is at most 4096, so the cast to int loses nothing. A size such as 524288001
		// goes to resize, which sets the length without building the bytes in memory.
		if (size <= 4096) f.write(QByteArray(int(size), 'x'));
		else if (!f.resize(size)) return QString(); // sparse: no disk taken
		return path;
	}
	// Makes prefix-0.txt, prefix-1.txt and so on. Calling it twice with one prefix would reopen
	// the same files and give equal paths, so callers pass distinct prefixes.
	QStringList files(int n, const QString &prefix) {
		QStringList out;
		for (int i = 0; i < n; ++i)
			out << file(QStringLiteral("%1-%2.txt").arg(prefix).arg(i));
		return out;
	}
	static int rows(const QSharedPointer<ChatMessageContentList> &list) {
		return list->rowCount();
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
	}
	// Runs before each data row as well as each plain test. The tests compare the whole list of
	// popups, so one left from an earlier row would fail the next.
	void init() {
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(App::instance()->getMainWindow()).isEmpty());
	}

	void attachments_data() {
		QTest::addColumn<int>("before");
		QTest::addColumn<int>("existing");
		QTest::addColumn<int>("missing");
		QTest::addColumn<int>("appended");
		QTest::addColumn<QStringList>("popups");
		// 11 rows leave one place under the limit of 12: the first of the 3 files takes it and the
		// other 2 are counted in the popup.
		QTest::newRow("11 rows, 3 files")
		    << 11 << 3 << 0 << 1 << QStringList{"You can send 12 files maximum at a time. 2 files were ignored"};
		QTest::newRow("12 rows, 1 file") << 12 << 1 << 0 << 0
		                                 << QStringList{"You can send 12 files maximum at a time. 1 file was ignored"};
		// Paths not found take no place: of 15 paths, 2 are dropped, 12 of the 13 real files fit
		// and 1 is over. The popup for those not found comes first.
		QTest::newRow("2 missing, 13 files")
		    << 0 << 13 << 2 << 12
		    << QStringList{"2 files were not found", "You can send 12 files maximum at a time. 1 file was ignored"};
		QTest::newRow("nothing") << 0 << 0 << 0 << 0 << QStringList();
	}
	void attachments() {
		QFETCH(int, before);
		QFETCH(int, existing);
		QFETCH(int, missing);
		QFETCH(int, appended);
		QFETCH(QStringList, popups);
		auto list = ChatMessageContentList::create();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		// The row's name holds spaces and commas, so its hash stands in as a file name prefix that
		// differs from row to row.
		const QString tag = QString::number(qHash(QString(QTest::currentDataTag())));
		// The starting rows come through the same request as the tested ones. They must be in
		// place before the spy below is made, or their insertions would be counted too.
		if (before > 0) {
			emit list->lAddFiles(files(before, tag + "-before"));
			QTRY_COMPARE(rows(list), before);
		}
		QStringList paths = files(existing, tag);
		// Inserting at 0 and then 2 puts a real file between the two bad paths, which shows that a
		// path not found doesn't stop the ones after it.
		for (int i = 0; i < missing; ++i)
			paths.insert(i * 2, mDir.path() + "/missing-" + QString::number(i));
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		emit list->lAddFiles(paths);
		// Needed where nothing is appended: with 12 rows and 1 file the row count is already right
		// before the request is handled, so the wait below would pass at once.
		settle();
		QTRY_COMPARE(rows(list), before + appended);
		// One rowsInserted per appended file, and none when all are refused or the request is
		// empty.
		QCOMPARE(inserted.count(), appended);
		QTRY_COMPARE(kvtest::toastTexts(false), popups);
		// Each row shows a new handle on its content.
		if (rows(list) > 0) {
			const QModelIndex first = list->index(0, 0);
			auto *a = list->data(first).value<ChatMessageContentGui *>();
			auto *b = list->data(first).value<ChatMessageContentGui *>();
			QVERIFY(a && b && a != b && a->getCore() == b->getCore());
			// Each data() call hands over a new object that the caller has to delete; the core
			// behind it is shared.
			delete a;
			delete b;
			QVERIFY(!list->data(list->index(0, 0), Qt::UserRole).isValid());
		}
	}

	void refusedFiles_data() {
		QTest::addColumn<QStringList>("names");
		QTest::addColumn<QList<qint64>>("sizes");
		QTest::addColumn<int>("appended");
		QTest::addColumn<QStringList>("popups");
		const QString limit = "(Size limit=524288000)";
		// The limit is inclusive: 524288000 bytes pass, one more is refused.
		QTest::newRow("at the limit") << QStringList{"edge.bin"} << QList<qint64>{524288000} << 1 << QStringList();
		QTest::newRow("one byte over") << QStringList{"over.bin"} << QList<qint64>{524288001} << 0
		                               << QStringList{"1 file was ignored cause it exceeds the maximum size. " + limit};
		// The file of 5 bytes sits between the two large ones and is still appended, while both
		// refusals share one popup.
		QTest::newRow("two over, one fine")
		    << QStringList{"big1.bin", "fine.txt", "big2.bin"} << QList<qint64>{524288001, 5, 600000000} << 1
		    << QStringList{"2 files were ignored cause they exceed the maximum size. " + limit};
	}
	void refusedFiles() {
		QFETCH(QStringList, names);
		QFETCH(QList<qint64>, sizes);
		QFETCH(int, appended);
		QFETCH(QStringList, popups);
		QStringList paths;
		for (int i = 0; i < names.size(); ++i) {
			paths << file(names.at(i), sizes.at(i));
			// Stops here if a file couldn't be made, so that an empty path isn't taken for a
			// refusal by the list.
			QVERIFY(!paths.last().isEmpty());
		}
		auto list = ChatMessageContentList::create();
		emit list->lAddFiles(paths);
		settle();
		QTRY_COMPARE(rows(list), appended);
		QTRY_COMPARE(kvtest::toastTexts(false), popups);
		for (const QString &path : paths)
			QFile::remove(path);
	}

	// Not a file to send: a folder, or a path that is gone, each told by its path.
	void notFiles_data() {
		QTest::addColumn<QString>("path");
		QTest::newRow("folder") << QStringLiteral("folder");
		QTest::newRow("missing") << QStringLiteral("nothing-here");
	}
	void notFiles() {
		QFETCH(QString, path);
		const QString full = mDir.path() + "/" + path;
		// The other row relies on its path never being created.
		if (path == "folder") QVERIFY(QDir().mkpath(full));
		auto list = ChatMessageContentList::create();
		emit list->lAddFiles({full});
		settle();
		// A single bad path is named in full, whereas several are told as a count, as in the rows
		// of attachments.
		QTRY_COMPARE(kvtest::toastTexts(false), QStringList{"File was not found: " + full});
		QCOMPARE(rows(list), 0);
	}

	// Files of an earlier request still on their way count against the limit.
	void quickRequests() {
		auto list = ChatMessageContentList::create();
		emit list->lAddFiles(files(8, "first"));
		// Sent before the first request is handled, while the list still has 0 rows. 8 and 8 make
		// 16, so 12 stay and 4 are ignored; judging by rows alone would let all 16 in.
		emit list->lAddFiles(files(8, "second"));
		settle();
		QTRY_COMPARE(rows(list), 12);
		QTRY_COMPARE(kvtest::toastTexts(false), QStringList{"You can send 12 files maximum at a time. 4 files were ignored"});
		// The appended cores refreshed themselves from their content.
		for (int row = 0; row < 12; ++row)
			QVERIFY(list->getAt<ChatMessageContentCore>(row)->isFile());
	}

	// A message's contents: its rows, a thumbnail asked once a shown file is downloaded, none after it left.
	void messageContents() {
		auto room =
		    kvtest::onSdkThread([] { return sim::createChatRoom(CoreModel::instance()->getCore(), "sip:bob@x.org"); });
		// The message and its core are made on the SDK thread, where the simulated room was made
		// too.
		auto message = kvtest::onSdkThread([room] {
			return ChatMessageCore::create(sim::receiveChatMessage(room, "look", {{"a.png", "png bytes"}}));
		});
		auto list = ChatMessageContentList::create();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QSignalSpy changed(list.get(), &ChatMessageContentList::chatMessageChanged);
		std::unique_ptr<ChatMessageGui> gui(new ChatMessageGui(message));
		list->setChatMessageGui(gui.get());
		QCOMPARE(changed.count(), 1);
		QCOMPARE(rows(list), 2); // the text part too
		// The getter returns a new handle owned by the caller, so the cores are compared and not
		// the handles.
		std::unique_ptr<ChatMessageGui> shown(list->getChatMessageGui());
		QCOMPARE(shown->getCore(), message.get());
		// Setting the same core through the other setter is no change and emits nothing.
		list->setChatMessageCore(message);
		QCOMPARE(changed.count(), 1);

		auto file = list->getAt<ChatMessageContentCore>(1);
		QSignalSpy thumbnails(file.get(), &ChatMessageContentCore::lCreateThumbnail);
		file->setWasDownloaded(false);
		// Emitted by hand so that false reaches the list even if the setter had nothing to change.
		emit file->wasDownloadedChanged(false);
		QCOMPARE(thumbnails.count(), 0);
		file->setWasDownloaded(true);
		QCOMPARE(thumbnails.count(), 1);
		QCOMPARE(thumbnails.at(0).at(0).toBool(), false);

		// A thumbnail change of a shown content makes the rows anew.
		settle();
		// Watched only after settle(), so that a reset caused by the thumbnail request above isn't
		// counted.
		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		file->setThumbnail(QUrl("image://thumbnail/x"));
		QCOMPARE(resets.count(), 1);

		// No message: the rows stay, but no longer follow their contents.
		list->setChatMessageCore(nullptr);
		QCOMPARE(changed.count(), 2);
		QCOMPARE(rows(list), 2);
		resets.clear();
		thumbnails.clear();
		file->setThumbnail(QUrl("image://thumbnail/y"));
		// Going from false to true is the change that asked for a thumbnail earlier; with the
		// message gone it must ask for none.
		file->setWasDownloaded(false);
		file->setWasDownloaded(true);
		QCOMPARE(resets.count(), 0);
		QCOMPARE(thumbnails.count(), 0);
	}
};

KV_TEST(ChatMessageContentListTest)
#include "tst_ChatMessageContentList.moc"
