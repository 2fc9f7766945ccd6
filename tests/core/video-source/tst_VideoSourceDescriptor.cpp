// The shared-screen choice: the model on the SDK thread (display index, window handle, when it tells), and the
// core the views edit, its requests crossing to the model and the answers coming back to the UI thread.
#include <QRegularExpression>
#include <QSignalSpy>
#include <atomic>
#include <QTest>
#include <kestrova/factory.hh>

#include "TestRegistry.hpp"
#include "core/video-source/VideoSourceDescriptorCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
using Type = KestrovaEnums::VideoSourceScreenSharingType;

namespace {

std::shared_ptr<kestrova::VideoSourceDescriptor> descriptor(kestrova::VideoSourceScreenSharingType type, intptr_t handle) {
	auto desc = kestrova::Factory::get()->createVideoSourceDescriptor();
	desc->setScreenSharing(type, handle);
	return desc;
}

} // namespace

class VideoSourceDescriptorTest : public QObject {
	Q_OBJECT
private slots:
	void modelChoices_data() {
		QTest::addColumn<int>("start"); // -1 none, 0 display 2, 1 window 0x500
		QTest::addColumn<QString>("steps"); // d<i>: a display, w<h>: a window (hex)
		QTest::addColumn<int>("index");
		QTest::addColumn<qulonglong>("windowId");
		QTest::addColumn<int>("type");
		QTest::addColumn<int>("emitted");
		QTest::newRow("empty") << -1 << "" << -1 << 0ull << int(Type::VideoSourceScreenSharingTypeDisplay) << 0;
		QTest::newRow("empty, display 0") << -1 << "d0" << 0 << 0ull << int(Type::VideoSourceScreenSharingTypeDisplay) << 1;
		QTest::newRow("display 2") << 0 << "" << 2 << 2ull << int(Type::VideoSourceScreenSharingTypeDisplay) << 0;
		QTest::newRow("same display again") << 0 << "d2" << 2 << 2ull << int(Type::VideoSourceScreenSharingTypeDisplay) << 1;
		QTest::newRow("same window") << 1 << "w500" << -1 << 0x500ull << int(Type::VideoSourceScreenSharingTypeWindow) << 0;
		QTest::newRow("another window") << 1 << "w600" << -1 << 0x600ull << int(Type::VideoSourceScreenSharingTypeWindow) << 1;
		QTest::newRow("display, then window") << 0 << "w2" << -1 << 2ull << int(Type::VideoSourceScreenSharingTypeWindow) << 1;
		QTest::newRow("window, display, window, display")
		    << 1 << "d1 w700 d3" << 3 << 3ull << int(Type::VideoSourceScreenSharingTypeDisplay) << 3;
	}
	void modelChoices() {
		QFETCH(int, start);
		QFETCH(QString, steps);
		onSdk([&] {
			std::shared_ptr<kestrova::VideoSourceDescriptor> desc;
			if (start == 0) desc = descriptor(kestrova::VideoSourceScreenSharingType::Display, 2);
			if (start == 1) desc = descriptor(kestrova::VideoSourceScreenSharingType::Window, 0x500);
			auto model = Utils::makeQObject_ptr<VideoSourceDescriptorModel>(desc);
			QSignalSpy changed(model.get(), &VideoSourceDescriptorModel::videoDescriptorChanged);
			for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
				if (step.startsWith('d')) model->setScreenSharingDisplay(step.mid(1).toInt());
				else model->setScreenSharingWindow(reinterpret_cast<void *>(step.mid(1).toULongLong(nullptr, 16)));
			}
			QTEST(model->getScreenSharingIndex(), "index");
			QTEST(model->getWindowId(), "windowId");
			QTEST(int(model->getScreenSharingType()), "type");
			QTEST(int(changed.count()), "emitted");
			QCOMPARE(model->isScreenSharing(), start >= 0 || !steps.isEmpty());
			if (model->getVideoSourceDescriptor())
				QCOMPARE(model->getScreenSharing(), reinterpret_cast<void *>(model->getWindowId()));
		});
	}

	// setWindowId asks only for a change of the handle, whatever the type.
	void windowIdOnlyWhenItDiffers() {
		onSdk([] {
			auto model = Utils::makeQObject_ptr<VideoSourceDescriptorModel>(
			    descriptor(kestrova::VideoSourceScreenSharingType::Display, 4));
			QSignalSpy changed(model.get(), &VideoSourceDescriptorModel::videoDescriptorChanged);
			model->setWindowId(4);
			QCOMPARE(changed.count(), 0);
			model->setWindowId(0x900);
			QCOMPARE(changed.count(), 1);
			QCOMPARE(int(model->getScreenSharingType()), int(Type::VideoSourceScreenSharingTypeWindow));
		});
	}

	// One request on a core in each starting state: the final pair, and the pair seen at each change signal.
	// A shared display never shows its index as a window id, on the way or at the end.
	void coreRequests_data() {
		QTest::addColumn<int>("startIndex"); // >= 0: a display; -1: the window startWindow
		QTest::addColumn<qulonglong>("startWindow");
		QTest::addColumn<QString>("request"); // d<index> or w<hex handle>
		QTest::addColumn<int>("index");
		QTest::addColumn<qulonglong>("windowId");
		QTest::addColumn<QStringList>("signals"); // "screen i w" / "window i w": the pair when it fired
		QTest::addColumn<int>("answers"); // times the model told
		QTest::newRow("screen 2, screen 3") << 2 << 0ull << "d3" << 3 << 0ull << QStringList{"screen 3 0"} << 1;
		QTest::newRow("screen 3 again") << 3 << 0ull << "d3" << 3 << 0ull << QStringList{} << 1;
		QTest::newRow("window, screen 3")
		    << -1 << 0x500ull << "d3" << 3 << 0ull << QStringList{"window -1 0", "screen 3 0"} << 1;
		QTest::newRow("screen 2, screen 0") << 2 << 0ull << "d0" << 0 << 0ull << QStringList{"screen 0 0"} << 1;
		QTest::newRow("window, screen 0")
		    << -1 << 0x500ull << "d0" << 0 << 0ull << QStringList{"window -1 0", "screen 0 0"} << 1;
		QTest::newRow("screen 0 again") << 0 << 0ull << "d0" << 0 << 0ull << QStringList{} << 1;
		QTest::newRow("screen 0, window")
		    << 0 << 0ull << "w600" << -1 << 0x600ull << QStringList{"screen -1 1536", "window -1 1536"} << 1;
		QTest::newRow("window, another window")
		    << -1 << 0x500ull << "w600" << -1 << 0x600ull << QStringList{"window -1 1536"} << 1;
		QTest::newRow("the same window again") << -1 << 0x500ull << "w500" << -1 << 0x500ull << QStringList{} << 0;
	}
	void coreRequests() {
		QFETCH(int, startIndex);
		QFETCH(qulonglong, startWindow);
		QFETCH(QString, request);
		auto core = onSdk([startIndex, startWindow] {
			return VideoSourceDescriptorCore::create(
			    startIndex >= 0 ? descriptor(kestrova::VideoSourceScreenSharingType::Display, startIndex)
			                    : descriptor(kestrova::VideoSourceScreenSharingType::Window, intptr_t(startWindow)));
		});
		QCOMPARE(core->getScreenSharingIndex(), startIndex);
		QCOMPARE(core->getWindowId(), startWindow); // a display's handle is no window, from the start
		auto answers = std::make_shared<std::atomic_int>(0);
		auto model = core->getModel();
		onSdk([model, answers] {
			connect(model.get(), &VideoSourceDescriptorModel::videoDescriptorChanged, model.get(), [answers] { ++*answers; });
		});
		QStringList seen;
		auto pair = [&core] { return QString("%1 %2").arg(core->getScreenSharingIndex()).arg(core->getWindowId()); };
		connect(core.get(), &VideoSourceDescriptorCore::screenIndexChanged, this, [&] { seen << "screen " + pair(); });
		connect(core.get(), &VideoSourceDescriptorCore::windowIdChanged, this, [&] { seen << "window " + pair(); });

		if (request.startsWith('d')) emit core->lSetScreenIndex(request.mid(1).toInt());
		else emit core->lSetWindowId(request.mid(1).toULongLong(nullptr, 16));
		// The request reached the model, and its answer, if any, the UI thread.
		onSdk([] {});
		QCoreApplication::processEvents();
		QTEST(core->getScreenSharingIndex(), "index");
		QTEST(core->getWindowId(), "windowId");
		QTEST(seen, "signals");
		QTEST(answers->load(), "answers");
		// The SDK side holds one kind, the one asked for last.
		const bool display = request.startsWith('d');
		const auto sdkKind = onSdk([model] { return model->getVideoSourceDescriptor()->getScreenSharingType(); });
		QCOMPARE(sdkKind, display ? kestrova::VideoSourceScreenSharingType::Display
		                          : kestrova::VideoSourceScreenSharingType::Window);
	}

	// A write from the views stores nothing: both values stay until the event loop has brought the answer.
	void writesAreRequests() {
		auto core = onSdk([] { return VideoSourceDescriptorCore::create(descriptor(kestrova::VideoSourceScreenSharingType::Display, 2)); });
		QSignalSpy index(core.get(), &VideoSourceDescriptorCore::screenIndexChanged);
		QSignalSpy window(core.get(), &VideoSourceDescriptorCore::windowIdChanged);
		QVERIFY(core->setProperty("windowId", 0x4a00007ull));
		onSdk([] {});
		QCOMPARE(core->getScreenSharingIndex(), 2);
		QCOMPARE(core->getWindowId(), 0ull);
		QCOMPARE(index.count() + window.count(), 0);
		QTRY_COMPARE(core->getWindowId(), 0x4a00007ull);
		QCOMPARE(core->getScreenSharingIndex(), -1);

		QVERIFY(core->setProperty("screenSharingIndex", 1));
		QCOMPARE(core->getScreenSharingIndex(), -1);
		QCOMPARE(core->getWindowId(), 0x4a00007ull);
		QTRY_COMPARE(core->getScreenSharingIndex(), 1);
		QCOMPARE(core->getWindowId(), 0ull);
	}

	// A source of a call without one: (-1, 0), no SDK descriptor, and the first request makes it.
	void coreFromNothing() {
		auto core = onSdk([] { return VideoSourceDescriptorCore::create(nullptr); });
		QCOMPARE(core->getScreenSharingIndex(), -1);
		QCOMPARE(core->getWindowId(), 0ull);
		auto model = core->getModel();
		QVERIFY(onSdk([model] { return model->getVideoSourceDescriptor() == nullptr; }));
		QVERIFY(core->setProperty("screenSharingIndex", 0));
		QTRY_COMPARE(core->getScreenSharingIndex(), 0);
		const auto sdkSide = onSdk([model] {
			auto desc = model->getVideoSourceDescriptor();
			return desc ? std::make_pair(int(desc->getScreenSharingType()), qulonglong(desc->getScreenSharing()))
			            : std::make_pair(-1, 0ull);
		});
		QCOMPARE(sdkSide.first, int(kestrova::VideoSourceScreenSharingType::Display));
		QCOMPARE(sdkSide.second, 0ull);
	}

	// The setters belong to the UI thread: called elsewhere they say so (and still apply).
	void settersCheckTheThread() {
		auto core = onSdk([] { return VideoSourceDescriptorCore::create(descriptor(kestrova::VideoSourceScreenSharingType::Display, 2)); });
		QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Not processing in Main thread from "
		                                                       ".*VideoSourceDescriptorCore.*setWindowId\\(quint64\\)"));
		QTest::ignoreMessage(QtCriticalMsg,
		                     QRegularExpression("Not processing in Main thread from .*setScreenSharingDisplay\\(int\\)"));
		auto *raw = core.get();
		onSdk([raw] { raw->setWindowId(0x10); });
		QCOMPARE(core->getWindowId(), 0x10ull);
		QCOMPARE(core->getScreenSharingIndex(), -1);
	}
};

KV_TEST(VideoSourceDescriptorTest)
#include "tst_VideoSourceDescriptor.moc"
