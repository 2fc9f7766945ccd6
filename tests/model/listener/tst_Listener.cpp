/*
 * Checks how a model is registered with an SDK object and let go again, with counting fakes first
 * and then with a real SDK core. A model is registered once it has both a self, from setSelf(),
 * and an object to observe, in either order. The SDK object then shares ownership of the model, so
 * the model lives until setSelf(nullptr) or removeListener ends the registration. removeListener
 * is queued, so it takes effect only when posted events are delivered. The last test covers the
 * class name put before log lines.
 */
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <vector>

#include "TestRegistry.hpp"
#include "model/core/CoreModel.hpp"
#include "model/listener/Listener.hpp"

namespace {

struct FakeSdkListener {
	virtual ~FakeSdkListener() = default;
};

// An SDK object that counts registrations.
struct FakeSdkObject {
	// Holds shared pointers, so a registered model stays alive even when its creator has let go of
	// it.
	std::vector<std::shared_ptr<FakeSdkListener>> listeners;
	int adds = 0, removes = 0;
	void addListener(const std::shared_ptr<FakeSdkListener> &l) {
		++adds;
		listeners.push_back(l);
	}
	void removeListener(const std::shared_ptr<FakeSdkListener> &l) {
		++removes;
		std::erase(listeners, l);
	}
};

// The model is its own listener: the pointer given to setSelf() is the one that is registered.
class FakeModel : public Listener<FakeSdkObject, FakeSdkListener>, public FakeSdkListener {
public:
	using Listener::Listener;
};

struct StateListener : kestrova::CoreListener {
	int calls = 0;
	void onGlobalStateChanged(const std::shared_ptr<kestrova::Core> &, kestrova::GlobalState, const std::string &) override {
		++calls;
	}
};

class CoreListenerModel : public Listener<kestrova::Core, kestrova::CoreListener>, public StateListener {
public:
	using Listener::Listener;
};

} // namespace

class ListenerTest : public QObject {
	Q_OBJECT
private slots:
	void selfBeforeMonitorRegistersLater() {
		auto sdk = std::make_shared<FakeSdkObject>();
		auto model = std::make_shared<FakeModel>();
		model->setSelf(model);
		QCOMPARE(sdk->adds, 0);
		model->setObserved(sdk);
		QCOMPARE(sdk->adds, 1);
		QCOMPARE(sdk->listeners.size(), size_t(1));
		model->setSelf(nullptr);
		QCOMPARE(sdk->removes, 1);
		QVERIFY(sdk->listeners.empty());
	}

	void switchingMonitorMovesTheRegistrationOnce() {
		auto first = std::make_shared<FakeSdkObject>();
		auto second = std::make_shared<FakeSdkObject>();
		auto model = std::make_shared<FakeModel>(first);
		model->setSelf(model);
		// The change of object has to take the model off the first one and put it on the second,
		// once each; a second add would deliver callbacks twice.
		model->setObserved(second);
		QCOMPARE(first->adds, 1);
		QCOMPARE(first->removes, 1);
		QCOMPARE(second->adds, 1);
		QCOMPARE(second->removes, 0);
		QVERIFY(first->listeners.empty());
		QCOMPARE(second->listeners.size(), size_t(1));
		model->setSelf(nullptr);
	}

	void removeListenerIsQueuedAndIdempotent() {
		auto sdk = std::make_shared<FakeSdkObject>();
		std::weak_ptr<FakeModel> weak;
		{
			auto model = std::make_shared<FakeModel>(sdk);
			model->setSelf(model);
			weak = model;
			emit model->removeListener();
			// Both emits are queued before either has run; the second then finds nothing to
			// remove, so removes ends at 1.
			emit model->removeListener();
			QCOMPARE(sdk->removes, 0); // queued to the model's thread
		}
		QVERIFY(!weak.expired()); // the registration keeps it alive
		QCoreApplication::sendPostedEvents();
		QCOMPARE(sdk->removes, 1);
		QVERIFY(sdk->listeners.empty());
		QVERIFY(weak.expired()); // nothing holds the model any more
	}

	void registeredModelReceivesCoreCallbacksUntilRemoved() {
		auto core = kestrova::Factory::get()->createCore("", "", nullptr);
		auto model = std::make_shared<CoreListenerModel>(core);
		model->setSelf(model);
		core->start();
		core->iterate();
		QCOMPARE(model->calls, 2); // Startup, On
		QCOMPARE(kestrova::sim::listenerCount(core), size_t(1));
		emit model->removeListener();
		// The callback runs in the next iterate(), before the queued removal has been delivered,
		// so calls goes from 2 to 3. The same callback after sendPostedEvents() leaves it at 3.
		kestrova::sim::queueCoreCallback(core, [](kestrova::CoreListener &l, const std::shared_ptr<kestrova::Core> &c) {
			l.onGlobalStateChanged(c, kestrova::GlobalState::Configuring, "");
		});
		core->iterate();
		QCOMPARE(model->calls, 3); // still registered until the queued removal ran
		QCoreApplication::sendPostedEvents();
		kestrova::sim::queueCoreCallback(core, [](kestrova::CoreListener &l, const std::shared_ptr<kestrova::Core> &c) {
			l.onGlobalStateChanged(c, kestrova::GlobalState::Configuring, "");
		});
		core->iterate();
		QCOMPARE(model->calls, 3);
		QCOMPARE(kestrova::sim::listenerCount(core), size_t(0));
	}

	void logPrefixCarriesTheClassName() {
		auto model = CoreModel::instance();
		QVERIFY(model);
		QCOMPARE(model->getClassName(), QString("CoreModel"));
		QCOMPARE(model->log().arg("Starting"), QString("[CoreModel]: Starting"));
		// The %1 in the text must come out as it is, not be taken for another placeholder.
		QCOMPARE(model->log().arg("100%1 done"), QString("[CoreModel]: 100%1 done"));
	}
};

KV_TEST(ListenerTest)
#include "tst_Listener.moc"
