// The devices of an account, fetched from and deleted at the scripted account service through the SDK thread:
// the list, its newest-first proxy, the requests the service saw and the texts of failures.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/factory.hh>
#include <memory>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountDeviceCore.hpp"
#include "core/account/AccountDeviceGui.hpp"
#include "core/account/AccountDeviceList.hpp"
#include "core/account/AccountDeviceProxy.hpp"
#include "core/account/AccountGui.hpp"
#include "model/account/AccountManagerServicesRequestModel.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/account/ServiceFixture.hpp"

using namespace kvtest;

namespace {

const std::vector<Answer::Device> ThreeDevices{{"uuid-1", "d1", "Kestrova-varno/6.1 (Desk)", 1700000000},
                                               {"uuid-2", "d2", "Kestrova-varno/6.1 (Phone)", 1700000100},
                                               {"uuid-3", "d3", "Kestrova-varno/6.0 (Tablet)", 0}};

QString noDeviceText() {
	return QCoreApplication::translate("AccountDeviceList", "manage_account_no_device_found_error_message");
}

size_t requestsOf(RequestType type, const RequestLog &log) {
	size_t count = 0;
	for (const auto &request : log.since())
		count += request.type == type ? 1 : 0;
	return count;
}

// The device names a model shows, row by row; the wrappers go.
QStringList names(const QAbstractItemModel &model) {
	QStringList out;
	for (int row = 0; row < model.rowCount(); ++row) {
		std::unique_ptr<QObject> gui(model.data(model.index(row, 0)).value<QObject *>());
		auto device = qobject_cast<AccountDeviceGui *>(gui.get());
		out << (device && device->getCore() ? device->getCore()->getDeviceName() : QStringLiteral("?"));
	}
	return out;
}

class AccountWithoutAddress : public AccountCore {};

} // namespace

class AccountDevicesTest : public QObject {
	Q_OBJECT
	QSharedPointer<AccountCore> mAccount;
	std::unique_ptr<AccountGui> mGui;
	RequestLog mRequests;

	size_t fetches() const {
		return requestsOf(RequestType::GetDevicesList, mRequests);
	}

private slots:
	void initTestCase() {
		startCore();
	}
	void init() {
		mRequests.mark();
		mAccount = onSdk([] { return AccountCore::create(addAccount("\"Dora\" <sip:dora@example.org>")); });
		mGui = std::make_unique<AccountGui>(mAccount);
	}
	void cleanup() {
		mGui.reset();
		mAccount.reset();
		onSdk([] { clearAccounts(); });
		kestrova::sim::resetService();
		QCoreApplication::processEvents();
	}

	void theProxyShowsTheNewestFirst() {
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		AccountDeviceProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		QSignalSpy set(&proxy, &AccountDeviceProxy::devicesSet);
		QSignalSpy errors(&proxy, &AccountDeviceProxy::requestError);
		QCOMPARE(proxy.getAccount(), nullptr);
		proxy.setAccount(mGui.get());
		QTRY_COMPARE(set.count(), 1);
		QCOMPARE(names(proxy), (QStringList{"d3", "d2", "d1"}));
		QCOMPARE(errors.count(), 0);
		QCOMPARE(fetches(), size_t(1));
		QCOMPARE(submitted().back().arguments, std::vector<std::string>{"sip:dora@example.org"});

		// What a row holds.
		std::unique_ptr<QObject> gui(proxy.getAt(2).value<QObject *>());
		auto first = qobject_cast<AccountDeviceGui *>(gui.get())->getCore();
		QCOMPARE(first->getUserAgent(), QStringLiteral("Kestrova-varno/6.1 (Desk)"));
		QCOMPARE(first->getLastUpdateTimestamp(), QDateTime::fromSecsSinceEpoch(1700000000));
		QCOMPARE(first->getLastUpdateTimestamp().timeSpec(), Qt::LocalTime);
		// A device that never logged in has no date (not 1970).
		std::unique_ptr<QObject> last(proxy.getAt(0).value<QObject *>());
		QVERIFY(!qobject_cast<AccountDeviceGui *>(last.get())->getCore()->getLastUpdateTimestamp().isValid());

		// The account read back: a new wrapper each time, of the same account.
		std::unique_ptr<AccountGui> a(proxy.getAccount()), b(proxy.getAccount());
		QVERIFY(a && b && a.get() != b.get());
		QCOMPARE(a->getCore(), mAccount.get());
	}

	void theSameAccountTwiceFetchesOnce() {
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		AccountDeviceProxy proxy;
		QSignalSpy changed(&proxy, &AccountDeviceProxy::accountChanged);
		QSignalSpy set(&proxy, &AccountDeviceProxy::devicesSet);
		proxy.setAccount(mGui.get());
		proxy.setAccount(mGui.get());
		QTRY_COMPARE(set.count(), 1);
		QCOMPARE(changed.count(), 2);
		// No account: the rows stay and nothing is asked.
		proxy.setAccount(nullptr);
		QCOMPARE(changed.count(), 3);
		QCoreApplication::processEvents();
		QCOMPARE(proxy.getCount(), 3);
		QCOMPARE(fetches(), size_t(1));
		QCOMPARE(proxy.getAccount(), nullptr);
	}

	// A failed fetch: the list's own text whatever the service said, and no rows.
	void aFailedFetchHasItsText_data() {
		QTest::addColumn<QString>("message");
		QTest::newRow("with a message") << "Service unavailable";
		QTest::newRow("without a message") << "";
	}
	void aFailedFetchHasItsText() {
		QFETCH(QString, message);
		script(RequestType::GetDevicesList, failure(message.toStdString()));
		AccountDeviceProxy proxy;
		QSignalSpy set(&proxy, &AccountDeviceProxy::devicesSet);
		QSignalSpy errors(&proxy, &AccountDeviceProxy::requestError);
		proxy.setAccount(mGui.get());
		QTRY_COMPARE(errors.count(), 1);
		QCOMPARE(errors.at(0).at(0).toString(), noDeviceText());
		QCOMPARE(noDeviceText(), QStringLiteral("Error retrieving devices"));
		QCOMPARE(set.count(), 0);
		QCOMPARE(proxy.getCount(), 0);
	}

	void aDeletedDeviceIsFetchedAgain() {
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		script(RequestType::GetDevicesList, devicesAnswer({ThreeDevices[0], ThreeDevices[1]}));
		script(RequestType::DeleteDevice, success(""));
		auto list = AccountDeviceList::create(mAccount);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy set(list.get(), &AccountDeviceList::devicesSet);
		QTRY_COMPARE(set.count(), 1);
		QCOMPARE(names(*list), (QStringList{"d1", "d2", "d3"}));

		std::unique_ptr<QObject> third(list->data(list->index(2, 0)).value<QObject *>());
		list->deleteDevice(qobject_cast<AccountDeviceGui *>(third.get()));
		QTRY_COMPARE(set.count(), 2);
		QCOMPARE(names(*list), (QStringList{"d1", "d2"}));
		const auto requests = submitted();
		QCOMPARE(requests[requests.size() - 2].type, RequestType::DeleteDevice);
		QCOMPARE(requests[requests.size() - 2].arguments,
		         (std::vector<std::string>{"sip:dora@example.org", "uuid-3"}));
		QCOMPARE(requests.back().type, RequestType::GetDevicesList);
	}

	void aRefusedDeleteKeepsTheRows_data() {
		QTest::addColumn<QString>("message");
		QTest::newRow("with a message") << "Not your device";
		QTest::newRow("without a message") << "";
	}
	void aRefusedDeleteKeepsTheRows() {
		QFETCH(QString, message);
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		script(RequestType::DeleteDevice, failure(message.toStdString()));
		AccountDeviceProxy proxy;
		QSignalSpy set(&proxy, &AccountDeviceProxy::devicesSet);
		QSignalSpy errors(&proxy, &AccountDeviceProxy::requestError);
		proxy.setAccount(mGui.get());
		QTRY_COMPARE(set.count(), 1);
		std::unique_ptr<QObject> gui(proxy.getAt(0).value<QObject *>());
		proxy.deleteDevice(qobject_cast<AccountDeviceGui *>(gui.get()));
		QTRY_COMPARE(errors.count(), 1);
		QCOMPARE(errors.at(0).at(0).toString(), message);
		QCOMPARE(names(proxy), (QStringList{"d3", "d2", "d1"}));
		QCOMPARE(set.count(), 1);
		QCOMPARE(fetches(), size_t(1));
	}

	// An account whose parameters carry no address: a text, no request, no crash.
	void anAccountWithoutAddressGetsAnError() {
		// The SDK layer makes no account without an address: a core without one stands for it.
		auto bare = QSharedPointer<AccountCore>(new AccountWithoutAddress());
		auto list = AccountDeviceList::create(bare);
		QSignalSpy errors(list.get(), &AccountDeviceList::requestError);
		QTRY_COMPARE(errors.count(), 1);
		QCOMPARE(errors.at(0).at(0).toString(), noDeviceText());

		// A delete of a device of that account.
		auto record = onSdk([] {
			return AccountDeviceCore::create(std::make_shared<kestrova::AccountDevice>("uuid-9", "d9", "agent", 5));
		});
		AccountDeviceGui gui(record);
		list->deleteDevice(&gui);
		QTRY_COMPARE(errors.count(), 2);
		QCOMPARE(errors.at(1).at(0).toString(),
		         QCoreApplication::translate("AccountDeviceList", "manage_account_no_address_error_message"));
		QCOMPARE(fetches(), size_t(0));
		QCOMPARE(requestsOf(RequestType::DeleteDevice, mRequests), size_t(0));
	}

	// Each request is let go once the next one replaces it or its list ends: after three fetches and the end of
	// the list, no request model (nor the SDK request it listens to) is left.
	void requestsAreLetGo() {
		const int before = AccountManagerServicesRequestModel::liveCount();
		for (int i = 0; i < 3; ++i)
			script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		{
			auto list = AccountDeviceList::create(mAccount);
			QSignalSpy set(list.get(), &AccountDeviceList::devicesSet);
			QTRY_COMPARE(set.count(), 1);
			list->refreshDevices();
			QTRY_COMPARE(set.count(), 2);
			list->refreshDevices();
			QTRY_COMPARE(set.count(), 3);
			QCOMPARE(fetches(), size_t(3));
			QTRY_COMPARE(AccountManagerServicesRequestModel::liveCount(), before + 1); // the one followed
		}
		QTRY_COMPARE(AccountManagerServicesRequestModel::liveCount(), before);
	}

	// Unscripted, the demo service lists its simulated devices of an account of its domain; deleting one removes
	// exactly it; and the list's requests are let go with it.
	void theDemoServiceListsAndDeletes() {
		onSdk([] {}); // what the tests before released is gone
		const int before = AccountManagerServicesRequestModel::liveCount();
		auto demo = onSdk([] { return AccountCore::create(addAccount("sip:dora@" KV_SERVICE_DOMAIN)); });
		{
			AccountDeviceProxy proxy;
			AccountGui account(demo);
			QSignalSpy set(&proxy, &AccountDeviceProxy::devicesSet);
			QSignalSpy errors(&proxy, &AccountDeviceProxy::requestError);
			proxy.setAccount(&account);
			QTRY_COMPARE(set.count(), 1);
			QCOMPARE(names(proxy), (QStringList{"Office desktop", "Laptop", "Meeting room"})); // newest first
			std::unique_ptr<QObject> laptop(proxy.getAt(1).value<QObject *>());
			proxy.deleteDevice(qobject_cast<AccountDeviceGui *>(laptop.get()));
			QTRY_COMPARE(set.count(), 2);
			QCOMPARE(names(proxy), (QStringList{"Office desktop", "Meeting room"}));
			QCOMPARE(errors.count(), 0);
			QCOMPARE(fetches(), size_t(2));
		}
		QTRY_COMPARE(AccountManagerServicesRequestModel::liveCount(), before);
	}

	// A refresh asked while the one before is already answered but not yet shown: the rows are the last answer's,
	// once, not both answers' one after the other.
	void anAnswerOvertakenByARefresh() {
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		auto list = AccountDeviceList::create();
		QSignalSpy set(list.get(), &AccountDeviceList::devicesSet);
		list->setAccount(mAccount);
		QTRY_COMPARE(set.count(), 1);
		list->refreshDevices();
		// The SDK thread sends it and answers it (at its next iteration) while this thread runs no loop: the answer
		// waits here, behind the next refresh.
		onSdk([] {});
		QThread::msleep(200);
		onSdk([] {});
		list->refreshDevices();
		QTRY_COMPARE(fetches(), size_t(3));
		QTRY_COMPARE(set.count(), 2);
		QTest::qWait(200);
		QCOMPARE(set.count(), 2);
		QCOMPARE(list->getCount(), 3);
	}

	// Asked for before the list's services exist: each refresh is sent once they do; the last one answers.
	void refreshesBeforeTheListIsReady() {
		script(RequestType::GetDevicesList, devicesAnswer(ThreeDevices));
		auto list = AccountDeviceList::create();
		list->setAccount(mAccount); // before the services model came back from the SDK thread
		list->refreshDevices();
		QSignalSpy set(list.get(), &AccountDeviceList::devicesSet);
		QTRY_COMPARE(fetches(), size_t(2));
		QTRY_COMPARE(set.count(), 1);
		QTest::qWait(100);
		QCOMPARE(set.count(), 1);
		QCOMPARE(list->getCount(), 3);

		// Out-of-range reads and a wrapper without a record are harmless.
		QVERIFY(!list->data(list->index(3, 0)).isValid());
		QVERIFY(!list->data(list->index(0, 0), Qt::DisplayRole + 1).isValid());
		QVERIFY(!list->data(QModelIndex()).isValid());
		list->deleteDevice(nullptr);
		AccountDeviceGui empty(nullptr);
		list->deleteDevice(&empty);
		QTest::qWait(50);
		QCOMPARE(requestsOf(RequestType::DeleteDevice, mRequests), size_t(0));
	}
};

KV_TEST(AccountDevicesTest)
#include "tst_AccountDevices.moc"
