// The files of a conversation for its shared-files panel: fetched on the SDK thread in one reset, pictures and
// videos apart from the other files, voice messages left out; handles on one conversation, quick changes, and a
// core owner gone.
#include <QQmlEngine>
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
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageFileList.hpp"
#include "core/chat/message/ChatMessageFileProxy.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/Utils.hpp"

namespace sim = kestrova::sim;
using Filter = ChatMessageFileProxy::FilterContentType;

namespace {

QStringList namesOf(const QAbstractItemModel &model) {
	QStringList out;
	for (int row = 0; row < model.rowCount(); ++row) {
		auto *gui = model.data(model.index(row, 0)).value<ChatMessageContentGui *>();
		if (!gui) return {"<no handle>"};
		out << gui->getCore()->getName();
		delete gui;
	}
	return out;
}

} // namespace

class ChatMessageFileProxyTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	QTemporaryDir mDir;
	// Two pictures (one animated), a PDF and a voice message, then a text; a picture still on the service and a
	// video.
	QSharedPointer<ChatCore> mFiles, mOther;

	QString path(const QString &name) const {
		return mDir.filePath(name);
	}

	QSharedPointer<ChatCore> conversation(const std::function<void(const std::shared_ptr<kestrova::ChatRoom> &)> &fill,
	                                      const QString &peer) {
		auto chat = kvtest::onSdkThread([fill, peer] {
			auto room = kvtest::chatRoomWith(peer);
			fill(room);
			return ChatCore::create(room);
		});
		kvtest::settleBothThreads();
		return chat;
	}

	// Sets the conversation and waits for the rows.
	static void show(ChatMessageFileProxy &proxy, const QSharedPointer<ChatCore> &chat) {
		QSignalSpy ended(proxy.getList(), &QAbstractItemModel::modelReset);
		ChatGui gui(chat);
		proxy.setChatGui(&gui);
		QTRY_COMPARE(ended.count(), 1);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
		QVERIFY(kvtest::writeBytes(path("a.png"), kvtest::pngBytes()));
		QVERIFY(kvtest::writeBytes(path("b.gif"), kvtest::animatedGifBytes()));
		QVERIFY(kvtest::writeBytes(path("report.pdf"), "%PDF-1.4\n%%EOF\n"));
		QVERIFY(kvtest::writeBytes(path("voice.wav"), "RIFF"));
		QVERIFY(Utils::isImage(path("a.png")) && Utils::isAnimatedImage(path("b.gif")));
		const QString dir = mDir.path();
		mFiles = conversation(
		    [dir](const auto &room) {
			    kvtest::sentMessage(room, {kvtest::textContent("look"),
			                               kvtest::fileContent(dir + "/report.pdf", "application", "pdf")});
			    kvtest::sentMessage(room, {kvtest::fileContent(dir + "/voice.wav", "audio", "wav", true)});
			    kvtest::sentMessage(room, {kvtest::fileContent(dir + "/a.png", "image", "png"),
			                               kvtest::fileContent(dir + "/b.gif", "image", "gif")});
			    kvtest::sentMessage(room, {kvtest::textContent("done")});
		    },
		    "sip:files@x.org");
		mOther = conversation(
		    [dir](const auto &room) {
			    sim::receiveChatMessage(room, "", {{"remote.png", "png", "image", "png"}});
			    kvtest::sentMessage(room, {kvtest::fileContent(dir + "/clip.mp4", "video", "mp4")});
		    },
		    "sip:other@x.org");
		QVERIFY(mFiles && mOther && mFiles->getModel());
		// The news of the messages made here reach the conversations before a list shows them.
		kvtest::settleBothThreads();
	}

	void filters_data() {
		QTest::addColumn<int>("filter");
		QTest::addColumn<QStringList>("files");
		QTest::addColumn<QStringList>("other");
		// Pictures and videos first, each kind in message order, by content type: a picture not downloaded yet (no
		// path) is a media too.
		QTest::newRow("All") << int(Filter::All) << QStringList{"a.png", "b.gif", "report.pdf"}
		                     << QStringList{"remote.png", "clip.mp4"};
		QTest::newRow("Medias") << int(Filter::Medias) << QStringList{"a.png", "b.gif"}
		                        << QStringList{"remote.png", "clip.mp4"};
		QTest::newRow("Documents") << int(Filter::Documents) << QStringList{"report.pdf"} << QStringList();
		QTest::newRow("another value: documents") << 7 << QStringList{"report.pdf"} << QStringList();
	}
	void filters() {
		QFETCH(int, filter);
		QFETCH(QStringList, files);
		QFETCH(QStringList, other);
		ChatMessageFileProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		QSignalSpy typeChanged(&proxy, &LimitProxy::filterTypeChanged);
		proxy.setFilterType(filter);
		QCOMPARE(typeChanged.count(), filter == 0 ? 0 : 1);
		QCOMPARE(proxy.getFilterType(), filter);
		show(proxy, mFiles);
		QCOMPARE(proxy.getList()->rowCount(), 3);
		QCOMPARE(namesOf(proxy), files);
		QCOMPARE(proxy.getCount(), files.size());
		// The filter text is not one of the filters.
		proxy.setFilterText("pdf");
		QCOMPARE(namesOf(proxy), files);
		show(proxy, mOther);
		QCOMPARE(namesOf(proxy), other);
	}

	void filterChangedOverShownRows() {
		ChatMessageFileProxy proxy;
		show(proxy, mFiles);
		QSignalSpy resets(proxy.getList(), &QAbstractItemModel::modelAboutToBeReset);
		proxy.setFilterType(int(Filter::Documents));
		QCOMPARE(namesOf(proxy), QStringList{"report.pdf"});
		proxy.setFilterType(int(Filter::All));
		QCOMPARE(proxy.getCount(), 3);
		// Filtering asks nothing of the SDK thread again.
		QCOMPARE(resets.count(), 0);
	}

	// The list compares conversations, not handles.
	void twoHandlesOnOneConversation() {
		ChatMessageFileProxy proxy;
		QSignalSpy changed(&proxy, &ChatMessageFileProxy::chatGuiChanged);
		QSignalSpy resets(&proxy, &QAbstractItemModel::modelAboutToBeReset);
		ChatGui first(mFiles), second(mFiles);
		proxy.setChatGui(&first);
		proxy.setChatGui(&second);
		QTRY_COMPARE(proxy.getCount(), 3);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(resets.count(), 1);
		auto *read = proxy.getChatGui();
		QVERIFY(read && read != &first && read->getCore() == mFiles.get());
		delete read;
	}

	void noConversation() {
		ChatMessageFileProxy proxy;
		QSignalSpy resets(&proxy, &QAbstractItemModel::modelAboutToBeReset);
		QSignalSpy changed(&proxy, &ChatMessageFileProxy::chatGuiChanged);
		// Never given one, or given none while holding none: nothing happens.
		kvtest::settleBothThreads();
		proxy.setChatGui(nullptr);
		kvtest::settleBothThreads();
		QCOMPARE(resets.count(), 0);
		QCOMPARE(changed.count(), 0);
		QVERIFY(!proxy.getChatGui());

		show(proxy, mFiles);
		QCOMPARE(proxy.getCount(), 3);
		resets.clear();
		QSignalSpy ended(&proxy, &QAbstractItemModel::modelReset);
		proxy.setChatGui(nullptr);
		// Emptied at once, without the SDK thread.
		QCOMPARE(resets.count(), 1);
		QCOMPARE(ended.count(), 1);
		QCOMPARE(proxy.getCount(), 0);
		QVERIFY(!proxy.getChatGui());
		kvtest::settleBothThreads();
		QCOMPARE(proxy.getCount(), 0);
	}

	// The earlier answer comes back after the later conversation was asked for: it is dropped, and the views see
	// one reset.
	void quickChangesKeepTheLastOnly_data() {
		QTest::addColumn<bool>("thenNone");
		QTest::newRow("to another conversation") << false;
		QTest::newRow("to none") << true;
	}
	void quickChangesKeepTheLastOnly() {
		QFETCH(bool, thenNone);
		ChatMessageFileProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		QSignalSpy begun(proxy.getList(), &QAbstractItemModel::modelAboutToBeReset);
		QSignalSpy ended(proxy.getList(), &QAbstractItemModel::modelReset);
		ChatGui first(mFiles), second(mOther);
		proxy.setChatGui(&first);
		proxy.setChatGui(thenNone ? nullptr : &second);
		QTRY_COMPARE(ended.count(), 1);
		kvtest::settleBothThreads();
		QCOMPARE(begun.count(), 1);
		QCOMPARE(ended.count(), 1);
		QCOMPARE(namesOf(proxy), (thenNone ? QStringList() : QStringList{"remote.png", "clip.mp4"}));
	}

	// A rebuild that nothing can answer still ends its reset, with no rows.
	void coreOwnerGone() {
		auto list = ChatMessageFileList::create(nullptr);
		QSignalSpy begun(list.get(), &QAbstractItemModel::modelAboutToBeReset);
		QSignalSpy ended(list.get(), &QAbstractItemModel::modelReset);
		list->setChatCore(mFiles);
		QCOMPARE(begun.count(), 1);
		QCOMPARE(ended.count(), 1);
		QCOMPARE(list->rowCount(), 0);
	}

	// A row carries its message: a received file downloads from the panel as from its message, and the row shows
	// the end of the transfer.
	void rowDownloadsAsItsMessage() {
		auto chat = conversation(
		    [](const auto &room) {
			    sim::receiveChatMessage(room, "", {{"fetch.pdf", "%PDF-1.4\n", "application", "pdf"}});
		    },
		    "sip:fetch@x.org");
		ChatMessageFileProxy proxy;
		ChatGui gui(chat);
		proxy.setChatGui(&gui);
		// The message's arrival may rebuild the list once more: the row shown is the one read.
		QTRY_COMPARE(namesOf(proxy), QStringList{"fetch.pdf"});
		const auto row = [&proxy] { return proxy.getList()->getAt<ChatMessageContentCore>(0); };
		QVERIFY(!row()->wasDownloaded());
		emit row()->lDownloadFile();
		QTRY_VERIFY(row() && row()->wasDownloaded());
		QVERIFY(QFileInfo(row()->getFilePath()).isFile());
		QCOMPARE(kvtest::toastTexts(false), QStringList());
	}

	// The rows follow the conversation while shown: a file that comes, and a message deleted elsewhere.
	void rowsFollowArrivalsAndDeletions() {
		std::shared_ptr<kestrova::ChatRoom> room;
		auto chat = kvtest::onSdkThread([&room] {
			room = kvtest::chatRoomWith("sip:follow@x.org");
			sim::receiveChatMessage(room, "", {{"first.pdf", "%PDF-1.4\n", "application", "pdf"}});
			return ChatCore::create(room);
		});
		ChatMessageFileProxy proxy;
		proxy.setFilterType(int(Filter::Documents));
		ChatGui gui(chat);
		proxy.setChatGui(&gui);
		QTRY_COMPARE(namesOf(proxy), QStringList{"first.pdf"});
		kvtest::onSdkThread([room] {
			sim::receiveChatMessage(room, "", {{"second.pdf", "%PDF-1.4\n", "application", "pdf"}});
		});
		QTRY_COMPARE(namesOf(proxy), (QStringList{"first.pdf", "second.pdf"}));
		// Deleted through a record of its own, as the history deletes it.
		auto message = kvtest::onSdkThread([room] { return ChatMessageCore::create(room->getHistory().front()); });
		emit message->lDelete();
		QTRY_COMPARE(namesOf(proxy), QStringList{"second.pdf"});
	}

	void rowsAsHandles() {
		ChatMessageFileProxy proxy;
		show(proxy, mFiles);
		auto *list = proxy.getList();
		auto *a = list->data(list->index(0, 0)).value<ChatMessageContentGui *>();
		auto *b = list->data(list->index(0, 0)).value<ChatMessageContentGui *>();
		QVERIFY(a && b && a != b && a->getCore() == b->getCore());
		QCOMPARE(QQmlEngine::objectOwnership(a), QQmlEngine::JavaScriptOwnership);
		delete a;
		delete b;
		QVERIFY(!list->data(list->index(0, 0), Qt::UserRole).isValid());
		QVERIFY(!list->data(list->index(3, 0)).isValid());
		QVERIFY(!list->data(QModelIndex()).isValid());
		QCOMPARE(list->roleNames().value(0), QByteArray("$modelData"));
	}
};

KV_TEST(ChatMessageFileProxyTest)
#include "tst_ChatMessageFileProxy.moc"
