// The shared-screen choice: the model on the SDK thread (display index, window handle, when it tells), and the
// core the views edit, its requests crossing to the model and the answers coming back to the UI thread.
#include <QSignalSpy>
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

	// The views' requests reach the model on the SDK thread; its answers set at most one of the two values.
	void coreRoundTrip() {
		auto core = onSdk([] {
			return VideoSourceDescriptorCore::create(descriptor(kestrova::VideoSourceScreenSharingType::Display, 2));
		});
		QCOMPARE(core->getScreenSharingIndex(), 2);
		QCOMPARE(core->getWindowId(), 0ull); // a display's handle is no window
		QSignalSpy index(core.get(), &VideoSourceDescriptorCore::screenSharingIndexChanged);
		QSignalSpy window(core.get(), &VideoSourceDescriptorCore::windowIdChanged);

		emit core->lSetWindowId(0x4a00007);
		QTRY_COMPARE(core->getWindowId(), 0x4a00007ull);
		QCOMPARE(core->getScreenSharingIndex(), -1);
		auto model = core->getModel();
		QCOMPARE(onSdk([model] { return model->getWindowId(); }), 0x4a00007ull);

		emit core->lSetScreenIndex(0);
		QTRY_COMPARE(core->getScreenSharingIndex(), 0);
		QCOMPARE(core->getWindowId(), 0ull);
		QCOMPARE(onSdk([model] { return model->getScreenSharingIndex(); }), 0);

		emit core->lSetScreenIndex(1);
		QTRY_COMPARE(core->getScreenSharingIndex(), 1);
		QCOMPARE(core->getWindowId(), 0ull);
		QVERIFY(index.count() >= 3);
		QVERIFY(window.count() >= 2);
	}

	void coreFromNothing() {
		auto core = onSdk([] { return VideoSourceDescriptorCore::create(nullptr); });
		QCOMPARE(core->getScreenSharingIndex(), -1);
		QCOMPARE(core->getWindowId(), 0ull);
		emit core->lSetScreenIndex(0);
		auto model = core->getModel();
		QTRY_VERIFY(onSdk([model] { return model->getVideoSourceDescriptor() != nullptr; }));
		QTRY_COMPARE(core->getScreenSharingIndex(), 0);
	}
};

KV_TEST(VideoSourceDescriptorTest)
#include "tst_VideoSourceDescriptor.moc"
