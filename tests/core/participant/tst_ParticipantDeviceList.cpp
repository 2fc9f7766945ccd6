// The device list and its proxy on the real SDK thread, in meetings of the demo conference server: rows built
// from the conference, devices joining and leaving, the conference created again, the proxy following its call's
// conference, and `me`.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "core/participant/ParticipantDeviceList.hpp"
#include "core/participant/ParticipantDeviceProxy.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

QStringList uniqueAddresses(ParticipantDeviceList *list) {
	QStringList addresses;
	for (int row = 0; row < list->rowCount(); ++row)
		addresses << list->getAt<ParticipantDeviceCore>(row)->getUniqueAddress();
	return addresses;
}

QStringList sdkDeviceAddresses(const std::shared_ptr<kestrova::Conference> &conference) {
	return onSdk([conference] {
		QStringList addresses;
		for (const auto &device : conference->getParticipantDeviceList())
			addresses << QString::fromStdString(device->getAddress()->asString());
		return addresses;
	});
}

} // namespace

class ParticipantDeviceListTest : public QObject {
	Q_OBJECT

	static std::shared_ptr<ConferenceModel> modelOf(const QSharedPointer<ConferenceCore> &conference) {
		return conference ? conference->getModel() : nullptr;
	}
	static QSharedPointer<CallCore> callCoreOf(const std::shared_ptr<kestrova::Call> &call) {
		return onSdk([call] { return CallCore::create(call); });
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		onSdk([] { CoreModel::instance()->getCore()->terminateAllCalls(); });
	}

	// One reset to empty at once, one with the devices when the build comes back; the same model again: nothing.
	void setConferenceModelBuildsOnce() {
		auto meeting = joinMeeting("Build", {"sip:anna@example.org", "sip:bert@example.org"});
		auto call = callCoreOf(meeting.call);
		QVERIFY(call->getConference());
		auto list = ParticipantDeviceList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		list->setConferenceModel(modelOf(call->getConference()));
		QCOMPARE(resets.size(), 1);
		QCOMPARE(list->rowCount(), 0);
		QTRY_COMPARE(resets.size(), 2);
		QCOMPARE(uniqueAddresses(list.get()), sdkDeviceAddresses(meeting.conference));
		QCOMPARE(list->rowCount(), 3);
		QCOMPARE(list->getMe().get(), list->getAt<ParticipantDeviceCore>(0).get());
		for (int row = 0; row < list->rowCount(); ++row)
			QVERIFY(!list->getAt<ParticipantDeviceCore>(row)->isMe());

		list->setConferenceModel(modelOf(call->getConference()));
		deliver();
		deliver();
		QCOMPARE(resets.size(), 2);
		QCOMPARE(list->rowCount(), 3);

		// Rows: a new handle on each read, owned by the views; nothing outside the rows or the role.
		std::unique_ptr<QObject> handle(list->data(list->index(1), Qt::DisplayRole).value<QObject *>());
		auto *gui = qobject_cast<ParticipantDeviceGui *>(handle.get());
		QVERIFY(gui);
		QCOMPARE(gui->getCore(), list->getAt<ParticipantDeviceCore>(1).get());
		QVERIFY(!list->data(list->index(1), Qt::UserRole).isValid());
		QVERIFY(!list->data(list->index(3), Qt::DisplayRole).isValid());
		QVERIFY(!list->data(QModelIndex(), Qt::DisplayRole).isValid());
	}

	// Joining appends a row; a device reported twice has two rows; leaving removes the exact address; a removal
	// the list does not know of warns; the conference created again rebuilds with new objects.
	void followsTheConference() {
		auto meeting = joinMeeting("Follow", {"sip:anna@example.org"});
		auto call = callCoreOf(meeting.call);
		auto model = modelOf(call->getConference());
		auto list = ParticipantDeviceList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		list->setConferenceModel(model);
		QTRY_COMPARE(list->rowCount(), 2);

		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		auto carl = onSdk([meeting] { return sim::joinParticipant(meeting.conference, "sip:carl@example.org", true); });
		QTRY_COMPARE(list->rowCount(), 3);
		QCOMPARE(inserted.size(), 1);
		const QString carlAddress = onSdk([carl] {
			return QString::fromStdString(carl->getDevices().front()->getAddress()->asString());
		});
		QCOMPARE(list->getAt<ParticipantDeviceCore>(2)->getUniqueAddress(), carlAddress);

		// The same device reported again: a second row.
		onSdk([model, carl] { emit model->participantDeviceAdded(carl->getDevices().front()); });
		QTRY_COMPARE(list->rowCount(), 4);
		QCOMPARE(list->findDeviceByUniqueAddress(carlAddress).get(), list->getAt<ParticipantDeviceCore>(2).get());

		// Leaving removes the first row with that exact address.
		onSdk([meeting, carl] { meeting.conference->removeParticipant(carl); });
		QTRY_COMPARE(list->rowCount(), 3);
		QCOMPARE(list->getAt<ParticipantDeviceCore>(2)->getUniqueAddress(), carlAddress);

		// A device whose address matches no row: the rows stay, a warning says so.
		{
			MessageCapture capture;
			onSdk([meeting, model] {
				auto stranger = sim::joinParticipant(meeting.conference, "sip:dave@example.org");
				emit model->participantDeviceRemoved(meeting.conference, stranger->getDevices().front());
			});
			QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Unable to remove"), 1);
			QCOMPARE(capture.countContaining(QtWarningMsg, "as it is not part of the list"), 1);
		}
		QTRY_COMPARE(list->rowCount(), 4); // the stranger's own arrival
		// Matched exactly: case counts.
		QVERIFY(list->findDeviceByUniqueAddress(carlAddress.toUpper()).isNull());

		// Created again: all rows rebuilt, new objects.
		QPointer<ParticipantDeviceCore> first = list->getAt<ParticipantDeviceCore>(0).get();
		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		onSdk([meeting] { sim::setConferenceState(meeting.conference, kestrova::Conference::State::Created); });
		QTRY_COMPARE(resets.size(), 1);
		QCOMPARE(uniqueAddresses(list.get()), sdkDeviceAddresses(meeting.conference));
		QVERIFY(list->getAt<ParticipantDeviceCore>(0).get() != first.data());
		// Other states change nothing.
		onSdk([meeting] { sim::setConferenceState(meeting.conference, kestrova::Conference::State::CreationPending); });
		deliver();
		deliver();
		QCOMPARE(resets.size(), 1);
	}

	// A null model empties the rows and asks nothing; the old conference no longer reaches the list, nor does a
	// build requested for a model that was replaced before it came back.
	void switchingConferences() {
		auto first = joinMeeting("First", {"sip:anna@example.org"});
		auto firstCall = callCoreOf(first.call);
		auto second = joinMeeting("Second", {"sip:bert@example.org", "sip:cleo@example.org"});
		auto secondCall = callCoreOf(second.call);
		auto list = ParticipantDeviceList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		list->setConferenceModel(modelOf(firstCall->getConference()));
		list->setConferenceModel(modelOf(secondCall->getConference())); // before the first build came back
		QTRY_COMPARE(list->rowCount(), 3);
		deliver();
		deliver();
		QCOMPARE(uniqueAddresses(list.get()), sdkDeviceAddresses(second.conference));

		QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
		list->setConferenceModel(nullptr);
		QCOMPARE(resets.size(), 1);
		QCOMPARE(list->rowCount(), 0);
		QVERIFY(!list->getMe());
		onSdk([second] { sim::joinParticipant(second.conference, "sip:dora@example.org"); });
		deliver();
		deliver();
		QCOMPARE(list->rowCount(), 0);
		QCOMPARE(resets.size(), 1);
	}

	// The proxy: a call set before it joins a conference fills the list when it does; a null call keeps the rows;
	// another handle of the same core changes nothing but the handle; `me` is the first row, told queued.
	void proxyFollowsItsCall() {
		auto meeting = joinMeeting("Proxy", {"sip:anna@example.org"});
		auto conference = onSdk([meeting] { return ConferenceCore::create(meeting.conference); });
		auto plainCall = onSdk([] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:zoe@example.org"); });
		auto call = callCoreOf(plainCall);
		QVERIFY(!call->getConference());

		ParticipantDeviceProxy proxy;
		proxy.setQmlName("G");
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		QSignalSpy calls(&proxy, &ParticipantDeviceProxy::currentCallChanged);
		QSignalSpy me(&proxy, &ParticipantDeviceProxy::meChanged);
		// meChanged must not reach the views inside the row change.
		int meInsideChange = -1;
		connect(proxy.getDeviceList(), &Proxy::countChanged, &proxy, [&]() { meInsideChange = int(me.size()); });
		auto handle = std::make_unique<CallGui>(call);
		proxy.setCurrentCall(handle.get());
		QCOMPARE(calls.size(), 1);
		QCOMPARE(proxy.getCount(), 0);
		QVERIFY(!proxy.getMe());

		call->setConference(conference);
		QTRY_COMPARE(proxy.getCount(), 2);
		QTRY_VERIFY(me.size() > meInsideChange);
		std::unique_ptr<ParticipantDeviceGui> first(proxy.getMe());
		QVERIFY(first);
		QCOMPARE(first->getCore(), proxy.getDeviceList()->getAt<ParticipantDeviceCore>(0).get());
		// The proxy's order is the list's.
		for (int row = 0; row < proxy.getCount(); ++row) {
			std::unique_ptr<QObject> gui(proxy.getAt(row).value<QObject *>());
			QCOMPARE(qobject_cast<ParticipantDeviceGui *>(gui.get())->getCore(),
			         proxy.getDeviceList()->getAt<ParticipantDeviceCore>(row).get());
		}

		// The same handle: nothing. Another handle on the same core: the handle only.
		proxy.setCurrentCall(handle.get());
		QCOMPARE(calls.size(), 1);
		QSignalSpy resets(proxy.getDeviceList(), &QAbstractItemModel::modelReset);
		auto other = std::make_unique<CallGui>(call);
		proxy.setCurrentCall(other.get());
		QCOMPARE(calls.size(), 2);
		QCOMPARE(proxy.getCurrentCall(), other.get());
		QCOMPARE(resets.size(), 0);

		// Null: the rows stay; the old call's conference changes no longer reach the list.
		proxy.setCurrentCall(nullptr);
		QCOMPARE(calls.size(), 3);
		QCOMPARE(proxy.getCount(), 2);
		call->setConference(nullptr);
		QCOMPARE(proxy.getCount(), 2);
		QCOMPARE(resets.size(), 0);

		// A call that leaves its conference empties the list.
		proxy.setCurrentCall(other.get());
		QCOMPARE(proxy.getCount(), 0);
		call->setConference(conference);
		QTRY_COMPARE(proxy.getCount(), 2);
		call->setConference(nullptr);
		QCOMPARE(proxy.getCount(), 0);

		// A handle destroyed while set reads as none, and writing null then unlinks its core.
		other.reset();
		QVERIFY(!proxy.getCurrentCall());
		proxy.setCurrentCall(nullptr);
		call->setConference(conference);
		deliver();
		QCOMPARE(proxy.getCount(), 0);
	}

	// A device flagged as the local user's goes after the others, whatever its row.
	void proxyOrder() {
		auto meeting = joinMeeting("Order", {"sip:anna@example.org", "sip:bert@example.org"});
		auto devices = onSdk([meeting] {
			QList<QSharedPointer<ParticipantDeviceCore>> cores;
			bool first = true;
			for (const auto &device : meeting.conference->getParticipantDeviceList()) {
				cores << ParticipantDeviceCore::create(device, first);
				first = false;
			}
			return cores;
		});
		ParticipantDeviceProxy proxy;
		proxy.getDeviceList()->setDevices(devices);
		QCOMPARE(proxy.getCount(), 3);
		QList<ParticipantDeviceCore *> shown;
		for (int row = 0; row < proxy.getCount(); ++row) {
			std::unique_ptr<QObject> gui(proxy.getAt(row).value<QObject *>());
			shown << qobject_cast<ParticipantDeviceGui *>(gui.get())->getCore();
		}
		QCOMPARE(shown, (QList<ParticipantDeviceCore *>{devices[1].get(), devices[2].get(), devices[0].get()}));
	}
};

KV_TEST(ParticipantDeviceListTest)
#include "tst_ParticipantDeviceList.moc"
