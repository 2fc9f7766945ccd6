/*
 * Checks that a VariantObject shows its default until a computed result arrives, signals only real
 * changes and can be destroyed with a computation still queued. attach() wires the path:
 * requestValue on the UI side posts the computation to the SDK thread, where emitting setValue
 * sends the result back. Since an equal result gives no signal to wait for, those tests wait for
 * the run counter instead.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "BridgeFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "tool/VariantObject.hpp"

class VariantObjectTest : public QObject {
	Q_OBJECT
	SdkThreadBlocker mBlocker;

	// Attaches a computation the way the tool services do: on request, post to the SDK side and answer there.
	static void attach(VariantObject *object, std::function<QVariant()> compute, std::atomic<int> *runs = nullptr) {
		// The handler holds only weak references, so the link doesn't keep the object's connection
		// or SDK side alive.
		auto connection = object->getConnection();
		QWeakPointer<VariantObject::Connection> weak = connection.toWeakRef();
		QWeakPointer<SafeObject> sdkSide = object->getModelObject().toWeakRef();
		connection->listenToCore(&SafeObject::requestValue, [weak, sdkSide, compute, runs]() {
			if (auto c = weak.toStrongRef())
				c->postToModel([sdkSide, compute, runs]() {
					// Counted before the SDK side is looked up, so a run shows even if there is no
					// one left to answer.
					if (runs) ++*runs;
					if (auto s = sdkSide.toStrongRef()) emit s->setValue(compute());
				});
		});
	}

private slots:
	void defaultUntilTheResultArrives() {
		VariantObject empty("empty");
		QVERIFY(!empty.getValue().isValid());

		VariantObject object("getDisplayName", "bob");
		QSignalSpy spy(&object, &VariantObject::valueChanged);
		// With the SDK thread held, the result can't arrive before the default has been checked.
		mBlocker.block();
		attach(&object, [] { return QVariant("Bob Builder"); });
		object.requestValue();
		QCOMPARE(object.getValue(), QVariant("bob"));
		mBlocker.unblock();
		QTRY_COMPARE(spy.count(), 1);
		QCOMPARE(object.getValue(), QVariant("Bob Builder"));
		QCOMPARE(spy.at(0).at(0), QVariant("Bob Builder"));
		QCOMPARE(object.property("value"), QVariant("Bob Builder"));
	}

	void equalResultEmitsNothing() {
		VariantObject object("isMe", false);
		QSignalSpy spy(&object, &VariantObject::valueChanged);
		QSignalSpy uiSpy(object.getCoreObject().get(), &SafeObject::valueChanged);
		std::atomic<int> runs{0};
		attach(&object, [] { return QVariant(false); }, &runs);
		object.requestValue();
		QTRY_COMPARE(runs.load(), 1);
		// The counter rises before the result is emitted, so a wrong signal gets time to reach the
		// UI thread.
		QTest::qWait(50);
		QCOMPARE(spy.count(), 0);
		QCOMPARE(uiSpy.count(), 0);
	}

	void defaultChangesSilentlyThenEqualResultStaysSilent() {
		VariantObject object("haveAccount", 1);
		QSignalSpy spy(&object, &VariantObject::valueChanged);
		// The result is compared with the new default: 2 equals 2 and stays silent, where the
		// original 1 would have given a change.
		object.setDefaultValue(2);
		QCOMPARE(object.getValue(), QVariant(2));
		QCOMPARE(spy.count(), 0);
		std::atomic<int> runs{0};
		attach(&object, [] { return QVariant(2); }, &runs);
		object.requestValue();
		QTRY_COMPARE(runs.load(), 1);
		QTest::qWait(50);
		QCOMPARE(spy.count(), 0);
	}

	void resolvesAgainOnEachDifferentResult() {
		VariantObject object("count", 0);
		QSignalSpy spy(&object, &VariantObject::valueChanged);
		std::atomic<int> next{0};
		// Each run returns a new number, 1 and then 2, so both requests change the value.
		attach(&object, [&next] { return QVariant(++next); });
		object.requestValue();
		QTRY_COMPARE(spy.count(), 1);
		object.requestValue();
		QTRY_COMPARE(spy.count(), 2);
		QCOMPARE(object.getValue(), QVariant(2));
	}

	void requestWithoutComputationDoesNothing() {
		VariantObject object("nothing", 5);
		QSignalSpy request(object.getCoreObject().get(), &SafeObject::requestValue);
		QSignalSpy spy(&object, &VariantObject::valueChanged);
		object.requestValue();
		// The request itself is still emitted; with nothing attached, it has no listener that
		// would answer.
		QCOMPARE(request.count(), 1);
		QTest::qWait(20);
		QCOMPARE(spy.count(), 0);
		QCOMPARE(object.getValue(), QVariant(5));
	}

	void destroyedWithComputationQueuedIsClean() {
		kvtest::MessageCapture capture;
		auto *object = new VariantObject("findFriendByAddress", QVariant());
		QPointer<SafeObject> uiSide(object->getCoreObject().get());
		std::atomic<int> runs{0};
		attach(object, [] { return QVariant("late answer"); }, &runs);
		// The SDK side lives on the SDK thread: watch its end from there.
		std::atomic<bool> sdkSideGone{false};
		// Connected on the SDK thread, where that side lives, and before the blocker takes that
		// thread, since runOn waits for it.
		kvtest::runOn(object->getModelObject().get(), [s = object->getModelObject().get(), &sdkSideGone]() {
			QObject::connect(s, &QObject::destroyed, [&sdkSideGone]() { sdkSideGone = true; });
		});

		mBlocker.block();
		object->requestValue(); // queued behind the blocker
		delete object;
		mBlocker.unblock();

		QTRY_COMPARE(runs.load(), 1); // the computation still ran, against marked objects
		QTRY_VERIFY(sdkSideGone.load());
		QTRY_VERIFY(uiSide.isNull());
		QCOMPARE(capture.messages().size(), 0);
	}
};

KV_TEST(VariantObjectTest)
#include "tst_VariantObject.moc"
