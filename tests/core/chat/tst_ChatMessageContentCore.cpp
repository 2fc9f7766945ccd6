// One content of a chat message on both threads, in the running application: what it shows, the download of a
// received file into the download folder (free names, names from outside, refusals and their popups), opening
// the file or its folder, the rich text of a search, and a file the demo echo sends back.
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sys/stat.h>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"

namespace sim = kestrova::sim;
using namespace std::chrono_literals;
using State = kestrova::ChatMessage::State;

namespace {

std::shared_ptr<kestrova::Core> core() {
	return CoreModel::instance()->getCore();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
	QFile file(path);
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bytesOfSize(int size) {
	QByteArray bytes(size, '\0');
	for (int i = 0; i < size; ++i)
		bytes[i] = char((i * 13 + i / 256) % 256);
	return bytes;
}

QByteArray png() {
	QImage picture(40, 20, QImage::Format_RGB32);
	picture.fill(Qt::darkGreen);
	QByteArray bytes;
	QBuffer buffer(&bytes);
	buffer.open(QIODevice::WriteOnly);
	picture.save(&buffer, "PNG");
	return bytes;
}

// A content of a message and the models behind its core, released as the message core releases its model.
struct Content {
	std::shared_ptr<kestrova::ChatMessage> message;
	std::shared_ptr<ChatMessageModel> model;
	std::shared_ptr<kestrova::Content> content;
	QSharedPointer<ChatMessageContentCore> core;
	~Content() {
		core.reset();
		if (model) emit model->removeListener();
	}
	State state() const {
		return kvtest::onSdkThread([message = message] { return message->getState(); });
	}
	QString sdkPath() const {
		return kvtest::onSdkThread([content = content] { return Utils::fromSdkString(content->getFilePath()); });
	}
};

// The last content of a message, its core made with the message's model as the message core makes them.
std::unique_ptr<Content> lastContentOf(const std::function<std::shared_ptr<kestrova::ChatMessage>()> &message) {
	auto c = std::make_unique<Content>();
	kvtest::onSdkThread([&] {
		c->message = message();
		c->model = Utils::makeQObject_ptr<ChatMessageModel>(c->message);
		c->model->setSelf(c->model);
		c->content = c->message->getContents().back();
		c->core = ChatMessageContentCore::create(c->content, c->model);
	});
	return c;
}

// A file a party sends, still on the service.
std::unique_ptr<Content>
received(const std::shared_ptr<kestrova::ChatRoom> &room, const QString &name, const QByteArray &bytes) {
	return lastContentOf([&] {
		return sim::receiveChatMessage(room, "", {{name.toStdString(), bytes.toStdString()}});
	});
}

// A content of a message being written: no message model.
std::unique_ptr<Content> attached(std::function<void(kestrova::Content &)> make) {
	auto c = std::make_unique<Content>();
	kvtest::onSdkThread([&] {
		c->content = std::make_shared<kestrova::Content>();
		make(*c->content);
		c->core = ChatMessageContentCore::create(c->content, nullptr);
	});
	return c;
}

// Runs the layer's clock (manual in the download cases) until the message's download ended.
bool transferEnds(const Content &c) {
	return QTest::qWaitFor(
	    [&] {
		    sim::Clock::advance(20ms);
		    return c.state() != State::FileTransferInProgress;
	    },
	    20000);
}

} // namespace

// The handler of "file:" addresses while a case runs: what the model asked to open.
class Opener : public QObject {
	Q_OBJECT
public:
	QList<QUrl> opened;
public slots:
	void open(const QUrl &url) {
		opened << url;
	}
};

class ChatMessageContentCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	QTemporaryDir mDir;
	QString mFolder;
	std::shared_ptr<kestrova::ChatRoom> mRoom;
	Opener mOpener;

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		mRoom = kvtest::onSdkThread([] { return sim::createChatRoom(core(), "sip:bob@x.org"); });
		QDesktopServices::setUrlHandler(QStringLiteral("file"), &mOpener, "open");
	}
	void cleanupTestCase() {
		QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
	}
	void init() {
		mFolder = mDir.path() + "/" + QString::fromLatin1(QTest::currentTestFunction()) + "-" +
		          QString::fromLatin1(QTest::currentDataTag()) + "/files";
		QVERIFY(QDir().mkpath(mFolder));
		kvtest::onSdkThread([folder = mFolder] { SettingsModel::instance()->setDownloadFolder(folder); });
		kvtest::closeToasts();
		QTRY_VERIFY(kvtest::toasts(App::instance()->getMainWindow()).isEmpty());
		mOpener.opened.clear();
	}
	void cleanup() {
		sim::Clock::setManual(false);
	}

	// What a content shows, read once on the SDK thread.
	void construction() {
		const QString path = mDir.path() + "/report.final.pdf";
		auto nameless = attached([&](kestrova::Content &c) {
			c.setType("application");
			c.setSubtype("pdf");
			c.setFilePath(path.toStdString());
		});
		auto *core = nameless->core.get();
		QCOMPARE(core->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(core->getName(), QStringLiteral("report"));
		QCOMPARE(core->getFilePath(), path);
		QCOMPARE(core->getThumbnail().toString(), "image://thumbnail/" + path);
		QVERIFY(core->isFile());
		QVERIFY(!core->isVideo());
		QVERIFY(!core->wasDownloaded()); // not there yet
		QVERIFY(writeFile(path, "%PDF-1.4"));
		QSignalSpy downloaded(core, &ChatMessageContentCore::wasDownloadedChanged);
		emit core->lCreateThumbnail();
		emit core->lCreateThumbnail(true);
		QTRY_COMPARE(downloaded.size(), 1);
		QVERIFY(core->wasDownloaded());

		auto clip = attached([&](kestrova::Content &c) {
			c.setName("holiday.mp4");
			c.setFilePath((mDir.path() + "/holiday.mp4").toStdString());
		});
		QCOMPARE(clip->core->getName(), QStringLiteral("holiday.mp4"));
		QVERIFY(clip->core->isVideo());

		auto nothing =
		    attached([](kestrova::Content &c) { c.setType("text"), c.setSubtype("plain"), c.setUtf8Text("hi"); });
		QVERIFY(nothing->core->getThumbnail().isEmpty());
		QVERIFY(nothing->core->isText());
		QVERIFY(!nothing->core->getConferenceInfoGui());

		// An invitation: one meeting, a new handle on it at each read.
		auto invitation = attached([](kestrova::Content &c) {
			c.setType("text");
			c.setSubtype("calendar");
			c.setUtf8Text("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nSUMMARY:Weekly\r\n"
			              "X-CONFURI:sip:weekly@conf.x.org\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
		});
		QVERIFY(invitation->core->isCalendar());
		std::unique_ptr<ConferenceInfoGui> first(invitation->core->getConferenceInfoGui());
		std::unique_ptr<ConferenceInfoGui> second(invitation->core->getConferenceInfoGui());
		QVERIFY(first && second && first.get() != second.get());
		QCOMPARE(first->getCore(), second->getCore());
		QCOMPARE(first->getCore()->getSubject(), QStringLiteral("Weekly"));
	}

	// The folder holds report.pdf and report (1).pdf: a download takes the next free name, unless the message or
	// the service allow none, in which case the user reads why.
	void downloadsIntoTheFolder_data() {
		QTest::addColumn<QString>("setup");
		QTest::addColumn<QString>("popup"); // empty: none
		QTest::addColumn<bool>("written");  // report (2).pdf holds the file at the end
		QTest::newRow("free name") << ""
		                           << "" << true;
		QTest::newRow("counters 1 to 99 taken") << "counters"
		                                        << "Unable to create safe file path for: report.pdf" << false;
		QTest::newRow("already downloading") << "running"
		                                     << "" << true;
		QTest::newRow("not delivered") << "not delivered"
		                               << "Error while trying to download content : error" << false;
		QTest::newRow("gone from the service")
		    << "gone"
		    << "This file was already downloaded and is no more on the server. Your peer have to resend it if you "
		       "want to get it"
		    << false;
		QTest::newRow("a file placed at the target meanwhile") << "placed"
		                                                       << "" << false;
	}
	void downloadsIntoTheFolder() {
		QFETCH(QString, setup);
		QFETCH(QString, popup);
		QFETCH(bool, written);
		sim::Clock::setManual(true);
		QVERIFY(writeFile(mFolder + "/report.pdf", "first"));
		QVERIFY(writeFile(mFolder + "/report (1).pdf", "second"));
		if (setup == "counters")
			for (int n = 2; n <= 99; ++n)
				QVERIFY(writeFile(mFolder + QStringLiteral("/report (%1).pdf").arg(n), "taken"));
		const QByteArray bytes = bytesOfSize(300 * 1024);
		auto c = received(mRoom, "report.pdf", bytes);
		if (setup == "not delivered")
			kvtest::onSdkThread([&] { sim::setChatMessageState(c->message, State::NotDelivered); });
		if (setup == "gone") kvtest::onSdkThread([&] { sim::removeFromService(c->content); });
		if (setup == "running") {
			emit c->core->lDownloadFile();
			QTRY_COMPARE(c->state(), State::FileTransferInProgress);
		}
		const QStringList before = QDir(mFolder).entryList(QDir::Files | QDir::Hidden);
		emit c->core->lDownloadFile();
		kvtest::settleBothThreads();
		const QString target = mFolder + "/report (2).pdf";
		if (setup == "running") {
			// Nothing more: the running download goes on alone.
			QCOMPARE(QDir(mFolder).entryList(QDir::Files | QDir::Hidden), before);
		}
		QCOMPARE(kvtest::toastTexts(false), popup.isEmpty() ? QStringList() : QStringList{popup});
		if (!popup.isEmpty()) {
			QCOMPARE(c->sdkPath(), QString()); // a download that did not start changes no path
			QCOMPARE(c->state(), setup == "not delivered" ? State::NotDelivered : State::DeliveredToUser);
			return;
		}
		QCOMPARE(c->state(), State::FileTransferInProgress);
		QCOMPARE(c->sdkPath(), target);
		if (setup == "placed") QVERIFY(writeFile(target, "mine"));
		QVERIFY(transferEnds(*c));
		if (!written) {
			QCOMPARE(c->state(), State::FileTransferError);
			QCOMPARE(readFile(target), QByteArray("mine"));
			// Told why, once.
			QTRY_COMPARE(kvtest::toastTexts(false),
			             QStringList{"The file report (2).pdf could not be written: something is at " + target +
			                         " already: it is left as it is"});
			return;
		}
		QCOMPARE(c->state(), State::FileTransferDone);
		QCOMPARE(readFile(target), bytes);
		struct stat st;
		QCOMPARE(::stat(target.toLocal8Bit().constData(), &st), 0);
		QCOMPARE(st.st_mode & 07777, mode_t(0600));
		QCOMPARE(readFile(mFolder + "/report.pdf"), QByteArray("first"));
		QCOMPARE(QDir(mFolder).entryList(QDir::Files | QDir::Hidden).size(), 3);
	}

	// A name from outside names a plain file of the download folder, as the file system takes it and as it reads
	// (no format character turns it round), or nothing and the user is told; the folder's parent gains no file
	// either way. A download the tile started tells the name the file was saved under, as text.
	void receivedNamesStayInTheFolder_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("expected"); // empty: refused
		QTest::addColumn<QString>("told");     // the notice of the download, rich text
		QTest::newRow("climbing") << "../../x.txt"
		                          << "x.txt"
		                          << "x.txt is in the download folder";
		QTest::newRow("absolute") << "/abs/x.txt"
		                          << "x.txt"
		                          << "x.txt is in the download folder";
		QTest::newRow("control characters") << "x\x01\n.txt"
		                                    << "x.txt"
		                                    << "x.txt is in the download folder";
		QTest::newRow("NUL") << QString("re") + QChar(0) + "port.txt"
		                     << "report.txt"
		                     << "report.txt is in the download folder";
		QTest::newRow("300 bytes, its extension kept") << QString(296, 'a') + ".pdf" << QString(251, 'a') + ".pdf"
		                                               << QString(251, 'a') + ".pdf is in the download folder";
		QTest::newRow("300 bytes of two-byte letters") << QString(150, QChar(0xe9)) << QString(127, QChar(0xe9))
		                                               << QString(127, QChar(0xe9)) + " is in the download folder";
		QTest::newRow("right-to-left override") << QString(QChar(0x202e)) + "gnp.exe"
		                                        << "gnp.exe"
		                                        << "gnp.exe is in the download folder";
		QTest::newRow("isolates and a zero-width joiner")
		    << QString(QChar(0x2066)) + "rep" + QChar(0x200d) + "ort" + QChar(0x2069) + ".pdf"
		    << "report.pdf"
		    << "report.pdf is in the download folder";
		QTest::newRow("markup") << "<img src=x>.txt"
		                        << "<img src=x>.txt"
		                        << "&lt;img src=x&gt;.txt is in the download folder";
		QTest::newRow("the parent") << ".."
		                            << ""
		                            << "";
		QTest::newRow("an override before the parent") << QString(QChar(0x202e)) + ".."
		                                               << ""
		                                               << "";
		QTest::newRow("empty") << ""
		                       << ""
		                       << "";
	}
	void receivedNamesStayInTheFolder() {
		QFETCH(QString, name);
		QFETCH(QString, expected);
		QFETCH(QString, told);
		const QString parent = QFileInfo(mFolder).absolutePath();
		const QStringList around = QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
		const auto message = kvtest::onSdkThread([&] {
			return sim::receiveChatMessage(mRoom, "", {{name.toStdString(), std::string("payload")}});
		});
		// Its tile, as a message shows it, pressed.
		const auto messageCore = kvtest::onSdkThread([&] { return ChatMessageCore::create(message); });
		ChatMessageGui messageGui(messageCore);
		QQmlComponent component(App::instance()->getEngine());
		component.setData("import QtQuick\nimport Kestrova\n"
		                  "FileView {\n"
		                  "	width: 95; height: 95\n"
		                  "	property alias message: files.chatMessageGui\n"
		                  "	contentGui: files.count > 0 ? files.getChatMessageContentAtIndex(0) : null\n"
		                  "	ChatMessageContentProxy {\n"
		                  "		id: files\n"
		                  "		filterType: ChatMessageContentProxy.FilterContentType.File\n"
		                  "	}\n"
		                  "}\n",
		                  QUrl());
		std::unique_ptr<QObject> tile(component.create());
		QVERIFY2(tile, qPrintable(component.errorString()));
		tile->setProperty("message", QVariant::fromValue<QObject *>(&messageGui));
		QTRY_VERIFY(tile->property("contentGui").value<QObject *>());
		QVERIFY(QMetaObject::invokeMethod(tile.get(), "_press"));
		kvtest::settleBothThreads();
		if (expected.isEmpty()) {
			QCOMPARE(kvtest::toastTexts(false), QStringList{"Unable to create safe file path for: " + name});
		} else {
			QTRY_COMPARE(kvtest::onSdkThread([message] { return message->getState(); }), State::FileTransferDone);
			QCOMPARE(QDir(mFolder).entryList(QDir::Files | QDir::Hidden), QStringList{expected});
			QCOMPARE(readFile(mFolder + "/" + expected), QByteArray("payload"));
			QTRY_COMPARE(kvtest::toastTexts(true), QStringList{told});
			QVERIFY(kvtest::toastTexts(false).isEmpty());
		}
		QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), around);
	}

	// Opening asks the desktop's handler for the file or its folder by local file URL; a file gone from the disk
	// gives the popup and asks nothing; a received file not downloaded yet is fetched instead.
	void opening_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("what");
		QTest::newRow("the file") << "notes.pdf"
		                          << "file";
		QTest::newRow("its folder") << "notes.pdf"
		                            << "folder";
		QTest::newRow("a name with # and %") << "a#b %.png"
		                                     << "file";
		QTest::newRow("deleted meanwhile") << "notes.pdf"
		                                   << "deleted";
		QTest::newRow("received, not downloaded") << "notes.pdf"
		                                          << "received";
	}
	void opening() {
		QFETCH(QString, name);
		QFETCH(QString, what);
		const QString path = mDir.path() + "/open-" + QString::fromLatin1(QTest::currentDataTag()) + "/" + name;
		QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
		QVERIFY(writeFile(path, name.endsWith(".png") ? png() : QByteArray("%PDF-1.4")));
		auto c = what == "received" ? received(mRoom, name, "fetched") : attached([&](kestrova::Content &content) {
			content.setName(name.toStdString());
			content.setFilePath(path.toStdString());
		});
		if (what == "deleted") QVERIFY(QFile::remove(path));
		emit c->core->lOpenFile(what == "folder");
		kvtest::settleBothThreads();
		if (what == "deleted") {
			QCOMPARE(kvtest::toastTexts(false), QStringList{"Could not open file : unknown path " + path});
			QVERIFY(mOpener.opened.isEmpty());
			return;
		}
		if (what == "received") {
			QTRY_COMPARE(c->state(), State::FileTransferDone);
			QCOMPARE(readFile(mFolder + "/" + name), QByteArray("fetched"));
			QVERIFY(mOpener.opened.isEmpty());
			return;
		}
		QCOMPARE(mOpener.opened.size(), 1);
		QCOMPARE(mOpener.opened.first().toLocalFile(), what == "folder" ? QFileInfo(path).absolutePath() : path);
		QVERIFY(kvtest::toastTexts(false).isEmpty());
		if (!name.endsWith(".png")) return;
		// The thumbnail link names that file too: the views' image shows it.
		QQmlComponent component(App::instance()->getEngine());
		component.setData("import QtQuick\nImage { asynchronous: false }", QUrl());
		std::unique_ptr<QObject> image(component.create());
		QVERIFY2(image, qPrintable(component.errorString()));
		image->setProperty("source", c->core->getThumbnail());
		QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
		QVERIFY(image->property("sourceSize").toSize().width() > 0);
	}

	// The emphasis of a search is made on the SDK thread, where the conversation is; the same part again is
	// nothing new.
	void searchEmphasis() {
		auto c = attached([](kestrova::Content &content) {
			content.setType("text");
			content.setSubtype("plain");
			content.setUtf8Text("hello world");
		});
		auto *core = c->core.get();
		QSignalSpy part(core, &ChatMessageContentCore::searchedTextPartChanged);
		QSignalSpy rich(core, &ChatMessageContentCore::richFormatTextChanged);
		core->setSearchedTextPart("wor");
		QTRY_COMPARE(rich.size(), 1);
		QVERIFY2(core->getRichFormatText().contains("<b>wor</b>"), qPrintable(core->getRichFormatText()));
		core->setSearchedTextPart("wor");
		kvtest::settleBothThreads();
		QCOMPARE(part.size(), 1);
		QCOMPARE(rich.size(), 1);
	}

	// A file sent to echo comes back as a file on the service; two downloads give two files of its bytes.
	void echoSendsAFileBack() {
		const QByteArray bytes = bytesOfSize(200 * 1024);
		const QString sent = mDir.path() + "/sent.pdf";
		QVERIFY(writeFile(sent, bytes));
		auto room = kvtest::onSdkThread([] { return sim::createChatRoom(core(), "sip:echo@sip.kestrova.example"); });
		kvtest::onSdkThread([&] {
			auto message = room->createEmptyMessage();
			message->addFileContent(kestrova::Factory::get()->createContentFromFile(sent.toStdString()));
			message->send();
		});
		QTRY_COMPARE_WITH_TIMEOUT(kvtest::onSdkThread([room] { return room->getHistorySize(); }), 2, 10000);
		auto c = lastContentOf([&] { return room->getHistory().back(); });
		QVERIFY(!kvtest::onSdkThread([&] { return c->message->isOutgoing(); }));
		QVERIFY(c->core->isFileTransfer());
		QCOMPARE(c->core->getName(), QStringLiteral("sent.pdf"));
		QCOMPARE(c->core->getFileSize(), quint64(bytes.size()));
		for (const QString &name : {QStringLiteral("sent.pdf"), QStringLiteral("sent (1).pdf")}) {
			emit c->core->lDownloadFile();
			QTRY_COMPARE(readFile(mFolder + "/" + name), bytes); // there only once whole
			QTRY_COMPARE(c->state(), State::FileTransferDone);
		}
	}
};

KV_TEST(ChatMessageContentCoreTest)
#include "tst_ChatMessageContentCore.moc"
