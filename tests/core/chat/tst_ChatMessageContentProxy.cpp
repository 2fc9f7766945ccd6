// One kind of content of a message, as a message bubble shows it, and the attachments of a message being
// written, as the compose area adds, removes and clears them.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/ChatFilesFixture.hpp"
#include "core/chat/message/ChatMessageContentList.hpp"
#include "core/chat/message/ChatMessageContentProxy.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

namespace sim = kestrova::sim;
using Filter = ChatMessageContentProxy::FilterContentType;

namespace {

// A text file attached is a text content too: files by their name.
QString labelOf(const ChatMessageContentCore *core) {
	// The condition is the whole "or", not just its second half. Both checks are needed, since a
	// file still on the service is a file transfer but not a file.
	return core->isFile() || core->isFileTransfer() ? core->getName() : core->getUtf8Text();
}

// Reads the rows as strings, in proxy order. getAll() gives handles that the caller owns, so each
// is deleted once read; a row without one yields a marker that fails the comparison instead of a
// null access.
QStringList labels(const ChatMessageContentProxy &proxy) {
	QStringList out;
	for (const QVariant &row : proxy.getAll()) {
		auto *gui = row.value<ChatMessageContentGui *>();
		out << (gui ? labelOf(gui->getCore()) : QStringLiteral("<no handle>"));
		delete gui;
	}
	return out;
}

} // namespace

// The three messages are built once in initTestCase and read by several tests, so a test that
// altered one would disturb those after it.
class ChatMessageContentProxyTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	QTemporaryDir mDir;
	std::shared_ptr<kestrova::ChatRoom> mRoom;
	// A picture, a text and a voice message; a text then a picture; a file still on the service.
	QSharedPointer<ChatMessageCore> mMixed, mTextFirst, mTransfer;

	// Runs make and wraps its result in a core, both on the SDK thread. The lambda keeps its own
	// copy of make.
	QSharedPointer<ChatMessageCore> message(const std::function<std::shared_ptr<kestrova::ChatMessage>()> &make) {
		return kvtest::onSdkThread([make] { return ChatMessageCore::create(make()); });
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
		mRoom = kvtest::onSdkThread([] { return kvtest::chatRoomWith("sip:contents@x.org"); });
		const QString picture = mDir.filePath("a.png");
		QVERIFY(kvtest::writeBytes(picture, kvtest::pngBytes()));
		// A local copy, because [=] would capture this and reach the room through the member
		// instead of holding the pointer itself.
		auto room = mRoom;
		// The third content's path is the picture's plus ".wav", hence the label "a.png.wav"
		// expected by the Voice filter.
		mMixed = message([=] {
			return kvtest::sentMessage(room,
			                           {kvtest::fileContent(picture, "image", "png"), kvtest::textContent("hello"),
			                            kvtest::fileContent(picture + ".wav", "audio", "wav", true)});
		});
		mTextFirst = message([=] {
			return kvtest::sentMessage(room,
			                           {kvtest::textContent("see"), kvtest::fileContent(picture, "image", "png")});
		});
		// The empty text adds no content of its own: the check below finds the file alone.
		mTransfer = message([=] {
			return sim::receiveChatMessage(room, "", {{"remote.pdf", "%PDF", "application", "pdf"}});
		});
		QVERIFY(mMixed && mTextFirst && mTransfer);
		QCOMPARE(mMixed->getChatMessageContentList().size(), 3);
		auto transfer = mTransfer->getChatMessageContentList();
		// The size is tested first so that front() is never called on an empty list. The filter
		// rows for a file on the service depend on this state.
		QVERIFY(transfer.size() == 1 && transfer.front()->isFileTransfer() && !transfer.front()->isFile());
	}

	void filters_data() {
		QTest::addColumn<QString>("message");
		QTest::addColumn<int>("filter");
		QTest::addColumn<QStringList>("shown");
		const QString voice = "a.png.wav";
		// The voice message is built as a file content too, yet File leaves it out: it belongs to
		// Voice.
		QTest::newRow("File") << "mixed" << int(Filter::File) << QStringList{"a.png"};
		QTest::newRow("Text") << "mixed" << int(Filter::Text) << QStringList{"hello"};
		QTest::newRow("Voice") << "mixed" << int(Filter::Voice) << QStringList{voice};
		QTest::newRow("Conference") << "mixed" << int(Filter::Conference) << QStringList();
		QTest::newRow("All, in the message's order")
		    << "mixed" << int(Filter::All) << QStringList{"a.png", "hello", voice};
		QTest::newRow("Unknown") << "mixed" << int(Filter::Unknown) << QStringList();
		// A number outside the named filters shows nothing; it doesn't fall back to All.
		QTest::newRow("another value") << "mixed" << 9 << QStringList();
		QTest::newRow("a file on the service: File") << "transfer" << int(Filter::File) << QStringList{"remote.pdf"};
		QTest::newRow("a file on the service: Text") << "transfer" << int(Filter::Text) << QStringList();
	}
	void filters() {
		QFETCH(QString, message);
		QFETCH(int, filter);
		QFETCH(QStringList, shown);
		ChatMessageContentProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		// A proxy whose filter is never set shows nothing.
		ChatMessageGui gui(message == "mixed" ? mMixed : mTransfer);
		proxy.setChatMessageGui(&gui);
		QCOMPARE(proxy.getCount(), 0);
		// The message is already set here, so changing the filter has to bring its rows in by
		// itself. contentAtIndex sets the two in the opposite order.
		proxy.setFilterType(filter);
		QCOMPARE(labels(proxy), shown);
		QCOMPARE(proxy.getCount(), shown.size());
		// "zzz" is in none of the labels, yet the rows stay: the filter text has no effect on this
		// proxy.
		proxy.setFilterText("zzz");
		QCOMPARE(labels(proxy), shown);
	}

	void contentAtIndex() {
		ChatMessageContentProxy proxy;
		proxy.setFilterType(int(Filter::File));
		ChatMessageGui gui(mTextFirst);
		proxy.setChatMessageGui(&gui);
		// The message has two contents, but "see" is filtered out. Index 0 of the proxy is
		// therefore the picture, which is second in the message.
		QCOMPARE(proxy.getCount(), 1);
		auto *first = proxy.getChatMessageContentAtIndex(0);
		QVERIFY(first);
		QCOMPARE(first->getCore()->getName(), QString("a.png"));
		delete first;
		// Both ends just outside the range give null: -1, and 1, which equals the count.
		QVERIFY(!proxy.getChatMessageContentAtIndex(-1));
		QVERIFY(!proxy.getChatMessageContentAtIndex(proxy.getCount()));
	}

	// The core's own handles on its texts, which a bubble shows without a proxy: the Text filter's rows, in order.
	void textContents_data() {
		QTest::addColumn<QString>("message");
		QTest::addColumn<QStringList>("texts");
		QTest::newRow("picture, text, voice") << "mixed" << QStringList{"hello"};
		QTest::newRow("text, picture") << "textFirst" << QStringList{"see"};
		QTest::newRow("a file on the service") << "transfer" << QStringList();
	}
	void textContents() {
		QFETCH(QString, message);
		QFETCH(QStringList, texts);
		// Any name other than the first two falls through to mTransfer, so a new data row with
		// another message needs a case here.
		const auto core = message == "mixed" ? mMixed : message == "textFirst" ? mTextFirst : mTransfer;
		QStringList shown;
		// As with getAll(), the handles belong to the caller and are deleted after reading.
		for (const QVariant &value : core->getTextContents()) {
			auto *gui = value.value<ChatMessageContentGui *>();
			shown << (gui ? labelOf(gui->getCore()) : QStringLiteral("<no handle>"));
			delete gui;
		}
		QCOMPARE(shown, texts);
		ChatMessageContentProxy proxy;
		proxy.setFilterType(int(Filter::Text));
		ChatMessageGui gui(core);
		proxy.setChatMessageGui(&gui);
		// Ties the two ways of reading the texts together: for "mixed" both give just "hello".
		QCOMPARE(labels(proxy), shown);
	}

	void messageChanges() {
		ChatMessageContentProxy proxy;
		proxy.setFilterType(int(Filter::All));
		QSignalSpy changed(&proxy, &ChatMessageContentProxy::chatChanged);
		// Two handles on one core. Setting the second one emits nothing, as the message is the
		// same, so the count stays at 1.
		ChatMessageGui first(mMixed), second(mMixed);
		proxy.setChatMessageGui(&first);
		proxy.setChatMessageGui(&second);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(proxy.getCount(), 3);
		auto *read = proxy.getChatMessageGui();
		QVERIFY(read && read->getCore() == mMixed.get());
		delete read;
		ChatMessageGui other(mTextFirst);
		// The filter set at the start carries over to the new message: 3 rows become 2, in that
		// message's order.
		proxy.setChatMessageGui(&other);
		QCOMPARE(changed.count(), 2);
		QCOMPARE(labels(proxy), (QStringList{"see", "a.png"}));
		// Clearing the message counts as a change, and the getter then returns null instead of a
		// handle without a core.
		proxy.setChatMessageGui(nullptr);
		QCOMPARE(changed.count(), 3);
		QVERIFY(!proxy.getChatMessageGui());
	}

	// The compose area: files added, one removed by its handle, the rest cleared once the message is sent.
	void attachments() {
		ChatMessageContentProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		proxy.setFilterType(int(Filter::File));
		// The spy is on the list behind the proxy, since that is what clear() resets.
		QSignalSpy resets(proxy.getList(), &QAbstractItemModel::modelReset);
		// Clearing an empty list still resets it once.
		proxy.clear();
		QCOMPARE(resets.count(), 1);
		QCOMPARE(proxy.getCount(), 0);

		QVERIFY(kvtest::writeBytes(mDir.filePath("one.txt"), "1"));
		QVERIFY(kvtest::writeBytes(mDir.filePath("two.txt"), "2"));
		// The files arrive later, through the SDK thread, so the count has to be waited for. Being
		// text files, they also show that File lists them by name.
		proxy.addFiles({mDir.filePath("one.txt"), mDir.filePath("two.txt")});
		QTRY_COMPARE(proxy.getCount(), 2);
		QCOMPARE(labels(proxy), (QStringList{"one.txt", "two.txt"}));

		// A content of another message is not among them.
		ChatMessageContentGui foreign(mMixed->getChatMessageContentList().front());
		// Neither an unknown content nor null removes anything, and both leave the two rows in
		// place.
		proxy.removeContent(&foreign);
		proxy.removeContent(nullptr);
		QCOMPARE(proxy.getCount(), 2);
		auto *first = proxy.getChatMessageContentAtIndex(0);
		// The handle was made just now by the proxy, so the row is found by the content behind it.
		// Removing doesn't take ownership: the handle is still deleted here.
		proxy.removeContent(first);
		delete first;
		QCOMPARE(labels(proxy), QStringList{"two.txt"});
		// Drops whatever resets came from adding and removing, so that the count of 1 below is due
		// to clear() alone.
		resets.clear();
		proxy.clear();
		QCOMPARE(resets.count(), 1);
		QCOMPARE(proxy.getCount(), 0);
	}
};

// The test class is declared in a .cpp file, so the moc output included below has to follow it for
// its slots to be known to Qt.
KV_TEST(ChatMessageContentProxyTest)
#include "tst_ChatMessageContentProxy.moc"
