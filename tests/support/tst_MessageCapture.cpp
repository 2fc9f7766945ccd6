#include <QStringList>
#include <QTest>
#include <memory>
#include <mutex>
#include <thread>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"

using kvtest::MessageCapture;

namespace {

// The handler in place before the captures: what still reaches the output.
std::mutex gPrintedLock;
QStringList gPrinted;
void printed(QtMsgType, const QMessageLogContext &, const QString &message) {
	std::lock_guard lock(gPrintedLock);
	gPrinted << message;
}

QStringList texts(const MessageCapture &capture) {
	QStringList out;
	for (const auto &m : capture.messages())
		out << m.second;
	return out;
}

} // namespace

class MessageCaptureTest : public QObject {
	Q_OBJECT
	QtMessageHandler mRunner = nullptr;

private slots:
	void init() {
		{
			std::lock_guard lock(gPrintedLock);
			gPrinted.clear();
		}
		mRunner = qInstallMessageHandler(&printed);
	}
	void cleanup() {
		qInstallMessageHandler(mRunner);
	}

	// Two captures alive at once: each records what was logged in its lifetime, from any thread, and the output
	// still gets every message once.
	void nestedCapturesBothRecord() {
		{
			MessageCapture outer;
			qWarning("before");
			{
				MessageCapture inner;
				qWarning("inside");
				std::thread([] { qDebug("from another thread"); }).join();
				QCOMPARE(texts(inner), QStringList({"inside", "from another thread"}));
				QCOMPARE(inner.count(QtDebugMsg), 1);
			}
			qWarning("after");
			QCOMPARE(texts(outer), QStringList({"before", "inside", "from another thread", "after"}));
			QCOMPARE(outer.countContaining(QtWarningMsg, "side"), 1);
		}
		qWarning("uncaptured");
		std::lock_guard lock(gPrintedLock);
		QCOMPARE(gPrinted, QStringList({"before", "inside", "from another thread", "after", "uncaptured"}));
	}

	// Captures held by members or pointers end in any order; the handler before them comes back after the last.
	void capturesEndInAnyOrder() {
		auto first = std::make_unique<MessageCapture>();
		auto second = std::make_unique<MessageCapture>();
		first.reset();
		qWarning("second only");
		QCOMPARE(texts(*second), QStringList({"second only"}));
		auto third = std::make_unique<MessageCapture>();
		second.reset();
		qWarning("third only");
		QCOMPARE(texts(*third), QStringList({"third only"}));
		third.reset();
		const QtMessageHandler current = qInstallMessageHandler(&printed);
		QVERIFY(current == &printed);
		std::lock_guard lock(gPrintedLock);
		QCOMPARE(gPrinted, QStringList({"second only", "third only"}));
	}
};

KV_TEST_WITHOUT_APP(MessageCaptureTest)
#include "tst_MessageCapture.moc"
