// Calls and group calls placed on the SDK thread: parameters, recording file, meetings, refusals.
#include <QRegularExpression>
#include <QTest>

#include "DefaultAccountFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Headers = QHash<QString, QString>;

struct Placed {
	bool ok = false;
	QString error;
	std::shared_ptr<kestrova::Call> call; // the newest call of the core, if a call was added
};

static Placed place(const QString &address,
                    const QVariantMap &options = {},
                    kestrova::MediaEncryption encryption = kestrova::MediaEncryption::None,
                    const Headers &headers = {}) {
	return onSdk([=] {
		auto core = CoreModel::instance()->getCore();
		const size_t before = core->getCalls().size();
		Placed placed;
		placed.ok = ToolModel::createCall(address, options, QString(), headers, encryption, &placed.error);
		if (core->getCalls().size() > before) placed.call = core->getCalls().back();
		return placed;
	});
}

static int callCount() {
	return onSdk([] { return int(CoreModel::instance()->getCore()->getCalls().size()); });
}

class CallPlacementTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;
	std::shared_ptr<kestrova::Account> mAccount;

private slots:
	void initTestCase() {
		mCore = startCore();
		onSdk([] { SettingsModel::create(); });
		mAccount = onSdk([] { return useDefaultAccount("sip:me@example.org"); });
	}
	void init() {
		onSdk([] { useDefaultAccount("sip:me@example.org"); });
	}
	void cleanup() {
		onSdk([] {
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				call->terminate();
		});
	}

	void noOptionsGivesTheDefaults() {
		const Placed placed = place("desk");
		QVERIFY(placed.ok);
		QVERIFY(placed.error.isEmpty());
		QVERIFY(placed.call);
		auto params = placed.call->getParams();
		QVERIFY(!params->videoEnabled());
		QVERIFY(!params->cameraEnabled());
		QCOMPARE(params->getVideoDirection(), kestrova::MediaDirection::RecvOnly);
		QVERIFY(params->micEnabled());
		QCOMPARE(params->getMediaEncryption(), kestrova::MediaEncryption::None);
		QCOMPARE(params->getAccount(), mAccount);
		QCOMPARE(placed.call->getRemoteAddress()->asStringUriOnly(), std::string("sip:desk@example.org"));
		// Captures folder, then date and time, the callee's user name and an empty second name.
		const QString file = QString::fromStdString(params->getRecordFile());
		QVERIFY2(file.startsWith(AppPaths::capturesFolder()), qPrintable(file));
		const QString name = file.mid(AppPaths::capturesFolder().size());
		QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_desk_\\.mkv$").match(name).hasMatch(),
		         qPrintable(name));
		const QDateTime stamp = QDateTime::fromString(name.left(19), "yyyy-MM-dd_hh-mm-ss");
		QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 60);
	}

	void options_data() {
		QTest::addColumn<QVariantMap>("options");
		QTest::addColumn<bool>("video");
		QTest::addColumn<kestrova::MediaDirection>("direction");
		QTest::addColumn<bool>("mic");
		QTest::newRow("video") << QVariantMap{{"localVideoEnabled", true}} << true << kestrova::MediaDirection::SendRecv << true;
		QTest::newRow("microphone off") << QVariantMap{{"microEnabled", false}} << false << kestrova::MediaDirection::RecvOnly
		                                << false;
		QTest::newRow("both, and an unknown key") << QVariantMap{{"localVideoEnabled", true}, {"microEnabled", false}, {"x", 1}}
		                                          << true << kestrova::MediaDirection::SendRecv << false;
	}
	void options() {
		QFETCH(QVariantMap, options);
		QFETCH(bool, video);
		QFETCH(kestrova::MediaDirection, direction);
		QFETCH(bool, mic);
		auto params = place("sip:opt@example.net", options).call->getParams();
		QCOMPARE(params->videoEnabled(), video);
		QCOMPARE(params->cameraEnabled(), video);
		QCOMPARE(params->getVideoDirection(), direction);
		QCOMPARE(params->micEnabled(), mic);
	}

	void encryptionAndMeetings() {
		QCOMPARE(place("sip:bob@example.net", {}, kestrova::MediaEncryption::Srtp).call->getParams()->getMediaEncryption(),
		         kestrova::MediaEncryption::Srtp);
		auto core = mCore;
		onSdk([core] { sim::addConferenceInfo(core, "sip:weekly@conf.example.org", "Weekly"); });
		for (auto encryption : {kestrova::MediaEncryption::None, kestrova::MediaEncryption::Srtp, kestrova::MediaEncryption::Dtls})
			QCOMPARE(place("weekly@CONF.example.org", {}, encryption).call->getParams()->getMediaEncryption(),
			         kestrova::MediaEncryption::Zrtp);
	}

	void customHeaders() {
		auto params = place("sip:bob@example.net", {}, kestrova::MediaEncryption::None,
		                    Headers{{"X-Ticket", "4711"}, {"X-Note", "café"}})
		                  .call->getParams();
		QCOMPARE(params->getCustomHeaders().size(), size_t(2));
		QCOMPARE(params->getCustomHeader("X-Ticket"), std::string("4711"));
		QCOMPARE(QString::fromStdString(params->getCustomHeader("X-Note")), QString("café"));
	}

	void doNotDisturbTurnsCallTonesOn() {
		onSdk([] {
			SettingsModel::instance()->setCallToneIndicationsEnabled(false);
			CoreModel::instance()->getCore()->getConfig()->setInt("ui", "do_not_disturb", 1);
		});
		QVERIFY(place("sip:bob@example.net").ok);
		QVERIFY(onSdk([] { return SettingsModel::instance()->getCallToneIndicationsEnabled(); }));
		onSdk([] { CoreModel::instance()->getCore()->getConfig()->setInt("ui", "do_not_disturb", 0); });
	}

	void refusals_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<int>("registration"); // -1: no default account
		QTest::addColumn<QString>("error");
		const QString notRegistered = QCoreApplication::translate("ToolModel", "call_error_account_not_registered");
		QTest::newRow("not an address") << "bob smith" << 2
		                                << QCoreApplication::translate("ToolModel", "call_error_uninterpretable_sip_address")
		                                       .arg("bob smith");
		QTest::newRow("still registering") << "sip:bob@example.net" << 1 << notRegistered;
		QTest::newRow("registration failed") << "sip:bob@example.net" << 4 << notRegistered;
		QTest::newRow("no default account") << "sip:bob@example.net" << -1
		                                    << QCoreApplication::translate("ToolModel", "call_error_no_account");
		QTest::newRow("the service refuses") << "sip:wall@example.net" << 2 << "";
	}
	void refusals() {
		QFETCH(QString, address);
		QFETCH(int, registration);
		QFETCH(QString, error);
		sim::setCallAnswer("sip:wall@example.net", sim::CallAnswer::Refuse);
		onSdk([registration] {
			if (registration < 0) CoreModel::instance()->getCore()->setDefaultAccount(nullptr);
			else useDefaultAccount("sip:me@example.org", kestrova::RegistrationState(registration));
		});
		MessageCapture capture;
		const Placed placed = place(address);
		QVERIFY(!placed.ok);
		QVERIFY(!placed.call);
		QCOMPARE(placed.error, error);
		QVERIFY(error.isEmpty() || !error.startsWith("call_error")); // translated
		if (address == "bob smith")
			QCOMPARE(capture.countContaining(QtCriticalMsg,
			                                 "[ToolModel] The calling address is not an interpretable SIP address: bob smith"),
			         1);
	}

	// A refused call is not placed later by itself, however often it was asked for.
	void refusedWhileRegisteringNeverStartsLater() {
		onSdk([] { useDefaultAccount("sip:me@example.org", kestrova::RegistrationState::Progress); });
		for (int i = 0; i < 3; ++i)
			QVERIFY(!place("sip:bob@example.net").ok);
		onSdk([this] { sim::setRegistrationState(mAccount, kestrova::RegistrationState::Ok); });
		deliver();
		QTest::qWait(100);
		QCOMPARE(callCount(), 0);
		QVERIFY(place("sip:bob@example.net").ok); // asked again once registered: one call
		QCOMPARE(callCount(), 1);
	}

	void conferenceParameters_data() {
		QTest::addColumn<bool>("endToEnd");
		QTest::newRow("point to point") << false;
		QTest::newRow("end to end") << true;
	}
	void conferenceParameters() {
		QFETCH(bool, endToEnd);
		onSdk([endToEnd] {
			SettingsModel::instance()->setCreateEndToEndEncryptedMeetingsAndGroupCalls(endToEnd);
			QString error;
			auto conference = ToolModel::createConference(QStringLiteral("Équipe"), &error);
			QVERIFY(conference);
			QVERIFY(error.isEmpty());
			auto params = conference->getCurrentParams();
			QVERIFY(params->videoEnabled());
			QVERIFY(params->chatEnabled());
			QCOMPARE(QString::fromStdString(params->getSubject()), QStringLiteral("Équipe"));
			QCOMPARE(params->getAccount(), CoreModel::instance()->getCore()->getDefaultAccount());
			QCOMPARE(params->getSecurityLevel(), endToEnd ? kestrova::Conference::SecurityLevel::EndToEnd
			                                              : kestrova::Conference::SecurityLevel::PointToPoint);
		});
	}

	void groupCalls_data() {
		QTest::addColumn<QStringList>("participants");
		QTest::addColumn<bool>("defaultAccount");
		QTest::addColumn<bool>("ok");
		QTest::addColumn<QString>("error");
		QTest::addColumn<int>("conferences");
		QTest::newRow("two participants") << QStringList{"ann", "sip:ben@example.net"} << true << true << "" << 1;
		QTest::newRow("a participant refused")
		    << QStringList{"ann", "sip:wall@example.net"} << true << false
		    << QCoreApplication::translate("ToolModel", "group_call_error_participants_invite") << 1;
		QTest::newRow("nobody") << QStringList{} << true << false
		                        << QCoreApplication::translate("ToolModel", "group_call_error_participants_invite") << 1;
		QTest::newRow("a participant that is no address")
		    << QStringList{"ann", "bad name"} << true << false
		    << QCoreApplication::translate("ToolModel", "call_error_uninterpretable_sip_address").arg("bad name") << 0;
		QTest::newRow("no default account") << QStringList{"sip:ann@example.net"} << false << false
		                                    << QCoreApplication::translate("ToolModel", "group_call_error_no_account") << 0;
	}
	void groupCalls() {
		QFETCH(QStringList, participants);
		QFETCH(bool, defaultAccount);
		QFETCH(bool, ok);
		QFETCH(QString, error);
		QFETCH(int, conferences);
		sim::setCallAnswer("sip:wall@example.net", sim::CallAnswer::Refuse);
		// Parties the service knows: they ring (one it does not know would fail as not found).
		sim::setCallAnswer("sip:ben@example.net", sim::CallAnswer::Ring);
		sim::setCallAnswer(onSdk([] { return ToolModel::interpretUrl("ann")->asStringUriOnly(); }), sim::CallAnswer::Ring);
		auto created = std::make_shared<std::vector<std::shared_ptr<kestrova::Conference>>>();
		auto result = onSdk([=] {
			auto model = CoreModel::instance();
			if (!defaultAccount) model->getCore()->setDefaultAccount(nullptr);
			model->getCore()->iterate(); // what earlier cases left queued
			auto connection = QObject::connect(model.get(), &CoreModel::conferenceStateChanged, model.get(),
			                                   [created](auto, const std::shared_ptr<kestrova::Conference> &c, auto state) {
				                                   if (state == kestrova::Conference::State::CreationPending)
					                                   created->push_back(c);
			                                   });
			std::list<QString> list(participants.begin(), participants.end());
			QString text;
			const bool placed = ToolModel::createGroupCall(QStringLiteral("Sync"), list, &text);
			model->getCore()->iterate();
			QObject::disconnect(connection);
			return std::make_pair(placed, text);
		});
		QCOMPARE(result.first, ok);
		QCOMPARE(result.second, error);
		QCOMPARE(int(created->size()), conferences);
		if (ok) QCOMPARE(onSdk([created] { return created->front()->getParticipantList().size(); }), size_t(2));
	}
};

KV_TEST(CallPlacementTest)
#include "tst_ToolModelCalls.moc"
