// Presence both ways, the user agent, audio devices and whether encrypted conversations can be made.
#include <QLocale>
#include <QTest>

#include "DefaultAccountFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
using Presence = KestrovaEnums::Presence;
using Activity = kestrova::PresenceActivity::Type;
// Lets QVariant hold the SDK's activity type. The macro specialises a template, so it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(kestrova::PresenceActivity::Type)

class PresenceToolsTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		startCore();
	}

	// The activities are written as plain numbers, so a renumbered SDK enum fails these rows
	// instead of passing unnoticed.
	void presenceBothWays_data() {
		QTest::addColumn<Presence>("presence");
		QTest::addColumn<int>("activity"); // -1: none
		QTest::addColumn<QString>("description");
		QTest::newRow("online") << Presence::Online << -1 << "";
		QTest::newRow("busy") << Presence::Busy << 3 << "busy";
		QTest::newRow("do not disturb") << Presence::DoNotDisturb << 12 << "dnd";
		QTest::newRow("offline") << Presence::Offline << 14 << "offline";
		QTest::newRow("away") << Presence::Away << 1 << "away";
	}
	void presenceBothWays() {
		QFETCH(Presence, presence);
		QFETCH(int, activity);
		QFETCH(QString, description);
		onSdk([=] {
			auto model = ToolModel::appPresenceToCorePresenceModel(presence, QString());
			QVERIFY(model);
			// The basic status is 0, open, even for Offline. Only activity 14 tells that presence
			// apart, so a reader of the model must not rely on the status alone.
			QCOMPARE(int(model->getBasicStatus()), 0);
			// Online is the one presence here without an activity. A null activity is therefore a
			// meaning of its own and not an error.
			if (activity < 0) QVERIFY(!model->getActivity());
			else {
				QCOMPARE(int(model->getActivity()->getType()), activity);
				QCOMPARE(QString::fromStdString(model->getActivity()->getDescription()), description);
			}
			// The empty text passed above must give no note at all, not a note with empty content.
			QVERIFY(!model->getNote(""));
			QCOMPARE(int(ToolModel::corePresenceModelToAppPresence(model)), int(presence));
		});
	}

	void noteGoesToTheFirstServiceInTheLocaleLanguage() {
		// The region is there on purpose: from fr_CA only the language part, "fr", may reach the
		// note.
		QLocale::setDefault(QLocale("fr_CA"));
		onSdk([] {
			auto model = ToolModel::appPresenceToCorePresenceModel(Presence::Away, QStringLiteral("En réunion"));
			auto note = model->getNthService(0)->getNthNote(0);
			QVERIFY(note);
			QCOMPARE(QString::fromStdString(note->getContent()), QStringLiteral("En réunion"));
			QCOMPARE(note->getLang(), std::string("fr"));
		});
		// A failed check inside the lambda returns from the lambda only, so this line still runs
		// and later tests don't inherit the French locale.
		QLocale::setDefault(QLocale::c());
	}

	void undefinedHasNoSdkForm() {
		MessageCapture capture;
		// Undefined gives a null model even when there is a note to carry.
		QVERIFY(!onSdk([] { return ToolModel::appPresenceToCorePresenceModel(Presence::Undefined, "note"); }));
		QCOMPARE(capture.countContaining(QtWarningMsg, "Trying to build PresenceModel from Undefined presence"), 1);
	}

	// A closed status decides first: activity 3, busy when open, gives Undefined without a
	// warning. An open model with an activity the application has no presence for, such as 8, also
	// gives Undefined but warns.
	void receivedModels_data() {
		QTest::addColumn<int>("basicStatus");
		QTest::addColumn<int>("activity"); // -1: none
		QTest::addColumn<Presence>("expected");
		QTest::addColumn<bool>("warns");
		QTest::newRow("closed, busy") << 1 << 3 << Presence::Undefined << false;
		QTest::newRow("closed, no activity") << 1 << -1 << Presence::Undefined << false;
		QTest::newRow("open, lunch") << 0 << 8 << Presence::Undefined << true;
		QTest::newRow("open, on the phone") << 0 << 11 << Presence::Undefined << true;
	}
	void receivedModels() {
		QFETCH(int, basicStatus);
		QFETCH(int, activity);
		QFETCH(Presence, expected);
		QFETCH(bool, warns);
		MessageCapture capture;
		const Presence result = onSdk([=] {
			auto model = CoreModel::instance()->getCore()->createPresenceModel();
			model->setBasicStatus(kestrova::PresenceBasicStatus(basicStatus));
			if (activity >= 0) model->setActivity(Activity(activity), "x");
			return ToolModel::corePresenceModelToAppPresence(model);
		});
		QCOMPARE(int(result), int(expected));
		QCOMPARE(capture.countContaining(QtWarningMsg, "unhandled core activity type : " + QString::number(activity)),
		         warns ? 1 : 0);
		// A null model is accepted and reads as Undefined.
		QCOMPARE(int(onSdk([] { return ToolModel::corePresenceModelToAppPresence(nullptr); })), int(Presence::Undefined));
	}

	void userAgentEscapesTheDeviceName() {
		const QString agent = onSdk([] {
			auto config = CoreModel::instance()->getCore()->getConfig();
			// The name holds the awkward characters: an apostrophe, which is dropped; brackets,
			// which delimit a comment in a user agent, and a backslash, which are escaped; and
			// `%1`, which must come through as text and not act as a placeholder.
			config->setString("ui", "device_name", "Ann's PC (office) \\ 100%1");
			return ToolModel::computeUserAgent(config);
		});
		QCOMPARE(agent, Utils::getApplicationProduct().remove('\'') + " (Anns PC \\(office\\) \\\\ 100%1) " +
		                    Utils::getOsProduct().remove('\'') + " Qt/" + qVersion() + " KestrovaSDK");
		QVERIFY(!agent.contains('\''));
	}

	void audioDevices() {
		onSdk([] {
			// No device still gives a usable entry, with an empty id and a translated name to
			// show.
			const QVariantMap none = ToolModel::createVariant(nullptr);
			QCOMPARE(none.value("id").toString(), QString());
			QCOMPARE(none.value("display_name").toString(),
			         QCoreApplication::translate("ToolModel", "unknown_audio_device_name"));
			auto headset = ToolModel::findAudioDevice("sim:headset", kestrova::AudioDevice::Capabilities::CapabilityRecord);
			QVERIFY(headset);
			QCOMPARE(ToolModel::createVariant(headset).value("display_name").toString(), QString("Simulated: USB headset"));
			// The capability has to fit as well as the id: speakers cannot record, so asking for
			// them as a recording device gives null. The id in capitals on the next line finds
			// nothing either.
			QVERIFY(!ToolModel::findAudioDevice("sim:speakers", kestrova::AudioDevice::Capabilities::CapabilityRecord));
			QVERIFY(!ToolModel::findAudioDevice("SIM:HEADSET", kestrova::AudioDevice::Capabilities::CapabilityPlay));
		});
	}

	void encryptedConversationsNeedKeysServerAndFactory() {
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto account = useDefaultAccount("sip:me@example.org");
			core->enableKepaX3Dh(true);
			// The parameters are changed on a clone and take effect through setParams(). The same
			// clone is used again below, so it still carries the key server when the factory
			// address is removed.
			auto params = account->getParams()->clone();
			params->setKepaServerUrl("https://keys.example.org");
			account->setParams(params);
			QVERIFY(ToolModel::isEndToEndEncryptedChatAvailable());
			core->enableKepaX3Dh(false);
			QVERIFY(!ToolModel::isEndToEndEncryptedChatAvailable());
			// Encryption is switched back on first, so the missing factory address is the only
			// reason left for the next answer.
			core->enableKepaX3Dh(true);
			params->setConferenceFactoryAddress(nullptr);
			account->setParams(params);
			QVERIFY(!ToolModel::isEndToEndEncryptedChatAvailable());
			core->setDefaultAccount(nullptr);
			QVERIFY(!ToolModel::isEndToEndEncryptedChatAvailable());
		});
	}
};

KV_TEST(PresenceToolsTest)
#include "tst_ToolModelPresence.moc"
