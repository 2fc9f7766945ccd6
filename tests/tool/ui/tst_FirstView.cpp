// A window's first frame with its pictures: the answers of a provider on another thread delivered before it.
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "TestRegistry.hpp"
#include "tool/ui/FirstView.hpp"

namespace {

// "image://late/<ms>": a small picture, answered from a pool thread that many milliseconds after it is asked.
class LateResponse : public QQuickImageResponse {
public:
	explicit LateResponse(int delayMs) {
		QThreadPool::globalInstance()->start([this, delayMs] {
			QThread::msleep(delayMs);
			mImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
			mImage.fill(Qt::red);
			emit finished();
		});
	}
	QQuickTextureFactory *textureFactory() const override {
		return QQuickTextureFactory::textureFactoryForImage(mImage);
	}

private:
	QImage mImage;
};

class LateProvider : public QQuickAsyncImageProvider {
public:
	QQuickImageResponse *requestImageResponse(const QString &id, const QSize &) override {
		return new LateResponse(id.toInt());
	}
};

} // namespace

class FirstViewTest : public QObject {
	Q_OBJECT
	QQmlEngine *mEngine = nullptr;
	// Goes once the pictures' threads are done: a window that goes cancels the answers still to come.
	std::unique_ptr<QQuickWindow> mWindow;

	// A shown window whose pictures are asked for; no event of the window system handled yet.
	QQuickWindow *window(const QByteArray &content) {
		QQmlComponent component(mEngine);
		component.setData("import QtQuick\nWindow { width: 120; height: 80; visible: true\n" + content + "\n}",
		                  QUrl(QStringLiteral("qrc:/FirstView.qml")));
		mWindow.reset(qobject_cast<QQuickWindow *>(component.create()));
		if (!mWindow) qWarning() << component.errorString();
		return mWindow.get();
	}
	static QQuickItem *named(QQuickWindow *window, const char *name) {
		return window->findChild<QQuickItem *>(QLatin1String(name));
	}

private slots:
	void init() {
		mEngine = new QQmlEngine(this);
		mEngine->addImageProvider(QStringLiteral("late"), new LateProvider());
	}
	void cleanup() {
		QThreadPool::globalInstance()->waitForDone();
		mWindow.reset();
		delete std::exchange(mEngine, nullptr);
	}

	// The shown pictures are ready when it returns, long before a hidden one would be; nothing is drawn in the
	// meantime, and the first frame comes from the event loop after.
	void shownPicturesReadyBeforeTheFirstFrame() {
		QQuickWindow *const made = window("Image { objectName: 'shown'; source: 'image://late/40' }\n"
		                                  "Image { objectName: 'other'; source: 'image://late/20' }\n"
		                                  "Image { objectName: 'hidden'; visible: false; source: 'image://late/800' }\n"
		                                  "Item { visible: false; Image { source: 'image://late/800' } }");
		QVERIFY(made);
		QSignalSpy frames(made, &QQuickWindow::frameSwapped);
		QCOMPARE(FirstView::loadingPictures(made->contentItem()), 2);
		QElapsedTimer clock;
		clock.start();
		QCOMPARE(FirstView::deliverPictures(made, std::chrono::milliseconds(2000)), 0);
		QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
		QCOMPARE(named(made, "shown")->property("status").toInt(), 1); // Image.Ready
		QCOMPARE(named(made, "other")->property("status").toInt(), 1);
		QCOMPARE(named(made, "hidden")->property("status").toInt(), 2); // still Loading
		QCOMPARE(frames.count(), 0);
		QTRY_VERIFY(frames.count() > 0);
	}

	// A picture that does not come holds the frame no longer than the limit, and is still counted.
	void limitReached() {
		QQuickWindow *const made = window("Image { source: 'image://late/800' }");
		QVERIFY(made);
		QElapsedTimer clock;
		clock.start();
		QCOMPARE(FirstView::deliverPictures(made, std::chrono::milliseconds(60)), 1);
		QVERIFY(clock.elapsed() >= 60);
		QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
	}

	// What was let go of while the view was made (a page replaced) leaves the window's tree before its first
	// frame, not in a frame of its own after it.
	void letGoOfBeforeTheFirstFrame() {
		QQuickWindow *const made = window("Item { objectName: 'replaced' }");
		QVERIFY(made);
		QPointer<QQuickItem> replaced = named(made, "replaced");
		QVERIFY(replaced);
		replaced->deleteLater();
		QCOMPARE(FirstView::deliverPictures(made, std::chrono::milliseconds(100)), 0);
		QVERIFY(!replaced);
	}
};

KV_TEST(FirstViewTest)
#include "tst_FirstView.moc"
