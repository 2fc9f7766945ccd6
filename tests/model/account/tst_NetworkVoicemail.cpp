// The voicemail count of a network account as the views get it: the account's model hears the NOTIFY of a
// voicemail server of the test's own (registrar and notifier on loopback) through the SDK layer's subscription.
#include <QSignalSpy>
#include <QTest>

#include "AccountModelFixture.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "VoicemailServer.hpp"

using namespace kvtest;

class NetworkVoicemailTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

	// Waits while the server answers and the core delivers.
	template <class Condition>
	bool waitFor(VoicemailServer &server, Condition condition) {
		return QTest::qWaitFor(
		    [&] {
			    server.pump();
			    deliver();
			    return condition();
		    },
		    20000);
	}

private slots:
	void initTestCase() {
		mCore = startCore();
		onSdk([] { kestrova::sim::serveEveryDomain(false); });
	}
	void cleanupTestCase() {
		onSdk([] {
			clearAccounts();
			kestrova::sim::serveEveryDomain(true);
		});
	}

	// Two new messages and eight old ones: the model's count is 2 and it shows that messages wait; then none.
	void theServersCountReachesTheModel() {
		VoicemailServer server;
		QVERIFY(server.start());
		auto [account, model] = onSdk([&] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:alice@kv.test"));
			params->setServerAddress(kestrova::Address::parse(
			    QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(server.port()).toStdString()));
			params->setMwiServerAddress(kestrova::Address::parse(server.uri().toStdString()));
			params->enableRegister(true);
			auto account = core->createAccount(params);
			core->addAccount(account);
			return std::make_tuple(account, makeModel(account));
		});
		// The model emits on the SDK thread, where the spies record: they are read there too.
		QSignalSpy count(model.get(), &AccountModel::voicemailCountChanged);
		QSignalSpy show(model.get(), &AccountModel::showMwiChanged);
		const auto counted = [&] { return onSdk([&] { return int(count.count()); }); };
		QVERIFY(waitFor(server, [&] { return !server.requests("SUBSCRIBE").isEmpty(); }));

		server.notify("Messages-Waiting: yes\r\nVoice-Message: 2/8\r\n");
		QVERIFY(waitFor(server, [&] { return counted() == 1; }));
		QCOMPARE(onSdk([&] { return count.at(0).at(0).toInt(); }), 2);
		QCOMPARE(onSdk([&] { return show.last().at(0).toBool(); }), true);
		QCOMPARE(onSdk([&] { return model->getVoicemailCount(); }), 2);
		QCOMPARE(onSdk([&] { return model->getShowMwi(); }), true);

		server.notify("Messages-Waiting: no\r\nVoice-Message: 0/10\r\n");
		QVERIFY(waitFor(server, [&] { return counted() == 2; }));
		QCOMPARE(onSdk([&] { return model->getVoicemailCount(); }), 0);
		QCOMPARE(onSdk([&] { return model->getShowMwi(); }), false);
	}
};

KV_TEST(NetworkVoicemailTest)
KV_TEST_PRIVATE_NETWORK(NetworkVoicemailTest)
#include "tst_NetworkVoicemail.moc"
