/*
 * Checks the settings store against a running core: what it reads with nothing configured, how
 * locks, shortcuts, forwarding and remote configuration act on it, how the microphone test is
 * shared, and whether values outlive the process. Test bodies hand closures to onSdk(), mostly by
 * way of onStore(), then compare the returned values, the Qt signals seen by spies and the
 * captured log messages. The configuration text has to be written before the core starts, and the
 * store created after that. Slots of a suite share one store and run in declaration order, so what
 * one slot leaves behind is the starting point of the next.
 */
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "model/core/CoreFixture.hpp"
#include "MessageCapture.hpp"
#include "PulseAudio.hpp"
#include "TestRegistry.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
using Getter = std::function<QVariant(SettingsModel &)>;
// Lets QVariant hold a std::function, which QTest needs to carry a getter in a data column and
// QFETCH to take it out again.
Q_DECLARE_METATYPE(Getter)

namespace {

// Starts the core on the given configuration text and creates the store on the SDK thread. The
// text is written first, so that the core finds it when it starts. A caller may drop the returned
// pointer: SettingsKeysTest does, and still expects instance() to be set.
std::shared_ptr<SettingsModel> startStore(const QByteArray &config = QByteArray()) {
	writeCoreConfig(config);
	startCore();
	return onSdk([] { return SettingsModel::create(); });
}

// Runs f on the SDK thread with the store and hands back its result by value. The store is
// dereferenced without a check, so it must have been created before. f is copied into the closure,
// and callers capture their locals by value too.
template <class F>
auto onStore(F f) {
	return onSdk([f] { return f(*SettingsModel::instance()); });
}

// A minute of a 600 Hz sine of amplitude 8,000, at 8 kHz.
std::vector<int16_t> toneMinute() {
	// 8,000 samples a second for 60 seconds make 480,000 samples.
	std::vector<int16_t> out(8000 * 60);
	// The phase is computed from the index rather than summed up, so no error builds up over the
	// minute. Sample 10 lies at 600 * 10 / 8000 = 0.75 of a turn, where the sine is -1, and is
	// stored as -8000.
	for (size_t i = 0; i < out.size(); ++i)
		out[i] = int16_t(std::lround(8000 * std::sin(2 * M_PI * 600 * double(i) / 8000)));
	return out;
}

} // namespace

// Reads the store on an empty configuration, so a value seen here is the getter's own fallback.
// One getter also writes what it returns, which has a test of its own.
class SettingsKeysTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		// Holds only as long as nothing in this process has created a store, so it has to come
		// before startStore().
		QVERIFY(!SettingsModel::instance());
		startStore();
		QVERIFY(SettingsModel::instance());
	}

	// Qt calls this before the test of the same name and runs that test once for each row. The row
	// names serve as labels in the report; the getter alone decides what is read.
	void everyKeyHasItsDefault_data() {
		QTest::addColumn<Getter>("getter");
		QTest::addColumn<QVariant>("expected");
		// The parameter types do the conversion: a lambda becomes a Getter and a plain false or 0
		// becomes a QVariant. QTest insists that a streamed value has exactly its column's type,
		// so streaming the raw arguments would fail.
		auto row = [](const char *name, Getter g, QVariant v) { QTest::newRow(name) << g << v; };
		using S = SettingsModel;
		row("disable_chat_feature", [](S &s) { return s.getDisableChatFeature(); }, false);
		row("disable_meetings_feature", [](S &s) { return s.getDisableMeetingsFeature(); }, false);
		row("disable_broadcast_feature", [](S &s) { return s.getDisableBroadcastFeature(); }, true);
		row("disable_call_recordings_feature", [](S &s) { return s.getDisableCallRecordings(); }, false);
		row("hide_settings", [](S &s) { return s.getHideSettings(); }, false);
		row("hide_account_settings", [](S &s) { return s.getHideAccountSettings(); }, false);
		row("hide_fps", [](S &s) { return s.getHideFps(); }, true);
		row("hide_sip_addresses", [](S &s) { return s.getHideSipAddresses(); }, false);
		row("dark_mode_allowed", [](S &s) { return s.getDarkModeAllowed(); }, false);
		row("max_account", [](S &s) { return s.getMaxAccount(); }, 0);
		row("auto_start", [](S &s) { return s.getAutoStart(); }, false);
		row("exit_on_close", [](S &s) { return s.getExitOnClose(); }, false);
		row("vfs_enabled", [](S &s) { return s.getVfsEnabled(); }, false);
		row("check_for_update_enabled", [](S &s) { return s.isCheckForUpdateEnabled(); }, true);
		row("locale", [](S &s) { return s.getConfigLocale(); }, QString());
		row("assistant_disable_qr_code", [](S &s) { return s.getAssistantDisableQrCode(); }, true);
		row("assistant_hide_create_account", [](S &s) { return s.getAssistantHideCreateAccount(); }, false);
		row("assistant_hide_third_party_account", [](S &s) { return s.getAssistantHideThirdPartyAccount(); }, false);
		row("assistant_go_directly_to_third_party_sip_account_login",
		    [](S &s) { return s.getAssistantGoDirectlyToThirdPartySipAccountLogin(); }, false);
		row("assistant_third_party_sip_account_domain",
		    [](S &s) { return s.getAssistantThirdPartySipAccountDomain(); }, QString());
		row("assistant_third_party_sip_account_transport",
		    [](S &s) { return s.getAssistantThirdPartySipAccountTransport(); }, QString("TLS"));
		row("do_not_disturb", [](S &s) { return s.dndEnabled(); }, false);
		row("call_forward_to_address", [](S &s) { return s.getCallForwardToAddress(); }, QString());
		row("automatically_record_calls", [](S &s) { return s.getAutomaticallyRecordCallsEnabled(); }, false);
		row("command_line", [](S &s) { return s.getCommandLine(); }, QString());
		row("disable_command_line", [](S &s) { return s.getDisableCommandLine(); }, false);
		// The expected folder is asked of AppPaths when the table is built, as are the logs folder
		// below and, from the factory, the sound folder, so the rows hold on machines with
		// different paths.
		row("saved_calls_folder", [](S &s) { return s.getSavedCallsFolder(); }, AppPaths::capturesFolder());
		row("secure_chat_enabled", [](S &s) { return s.getSecureChatEnabled(); }, false); // no default account
		row("standard_chat_enabled", [](S &s) { return s.getStandardChatEnabled(); }, true);
		row("display_notification_content", [](S &s) { return s.getDisplayNotificationContent(); }, true);
		row("chat_sound_notification_file", [](S &s) { return s.getChatNotificationSoundPath(); },
		    QString::fromStdString(kestrova::Factory::get()->getSoundResourcesDir()) + "/incoming_chat.wav");
		row("download_folder", [](S &s) { return s.getDownloadFolder(); }, QString());
		row("emoji_font", [](S &s) { return s.getEmojiFont().family(); }, QString("Noto Color Emoji"));
		row("emoji_font_size", [](S &s) { return s.getEmojiFontSize(); }, 10);
		row("text_message_font_size", [](S &s) { return s.getTextMessageFontSize(); }, 10);
		row("systray_notification_blink", [](S &s) { return s.isSystrayNotificationBlinkEnabled(); }, true);
		row("systray_notification_filtered", [](S &s) { return s.isSystrayNotificationFiltered(); }, false);
		row("systray_notification_global", [](S &s) { return s.isSystrayNotificationGlobal(); }, true);
		row("sync_ldap_contacts", [](S &s) { return s.getSyncLdapContacts(); }, false);
		row("username_only_for_ldap_lookups_in_calls", [](S &s) { return s.getUsernameOnlyForLdapLookupsInCalls(); }, false);
		row("username_only_for_carddav_lookups_in_calls",
		    [](S &s) { return s.getUsernameOnlyForCardDAVLookupsInCalls(); }, false);
		row("theme_main_color", [](S &s) { return s.getThemeMainColor(); }, QString("orange"));
		row("theme_about_picture_url", [](S &s) { return s.getThemeAboutPictureUrl(); }, QString());
		row("shortcut_count", [](S &s) { return s.getShortcutCount(); }, 0);
		row("logs_enabled", [](S &s) { return s.getLogsEnabled(); }, false);
		row("full_logs_enabled", [](S &s) { return s.getFullLogsEnabled(); }, false);
		row("logs_folder", [](S &s) { return s.getLogsFolder(); }, AppPaths::logsFolder());
		row("send_logs_to_crashlytics", [](S &s) { return s.getCrashReporterEnabled(); }, true);
		row("create_e2e_encrypted_conferences",
		    [](S &s) { return s.getCreateEndToEndEncryptedMeetingsAndGroupCalls(); }, false);
		row("default_domain", [](S &s) { return s.getDefaultDomain(); }, CoreModel::ServiceDomain);
		row("carddav_0/min_characters", [](S &s) { return s.getCardDAVMinCharResearch(); }, 0);
	}
	void everyKeyHasItsDefault() {
		QFETCH(Getter, getter);
		QFETCH(QVariant, expected);
		// The getter runs inside onStore(), on the SDK thread, and only its QVariant comes back to
		// be compared here.
		QCOMPARE(onStore([getter](SettingsModel &s) { return getter(s); }), expected);
	}

	// These static overloads take the configuration as an argument, so they can be asked without a
	// store. Given a null one they must agree with the defaults in the table above: crash reports
	// on, full logs off, the standard logs folder.
	void staticReadersWithoutConfiguration() {
		QCOMPARE(SettingsModel::getCrashReporterEnabled(nullptr), true);
		QCOMPARE(SettingsModel::getFullLogsEnabled(nullptr), false);
		QCOMPARE(SettingsModel::getLogsFolder(nullptr), AppPaths::logsFolder());
	}

	void versionCheckRootIsWrittenOnFirstRead() {
		auto root = onStore([](SettingsModel &s) { return s.getVersionCheckUrlRoot(); });
		QVERIFY(root.startsWith("https://") && root.endsWith("/releases"));
		auto stored = onSdk([] { return CoreModel::instance()->getCore()->getConfig()->getString("misc", "version_check_url_root", ""); });
		QCOMPARE(QString::fromStdString(stored), root);
	}
};

// Works on one store whose configuration holds locks and oddly named shortcut sections. State
// carries over from slot to slot, which is why several of them end by undoing what they set.
class SettingsBehaviourTest : public QObject {
	Q_OBJECT
	std::shared_ptr<SettingsModel> mStore;
	// Asks for the current core at the time of the call. A pointer fetched before startCore() does
	// not follow a restart, so tests that restart the core fetch it again or take the one
	// startCore() returns.
	std::shared_ptr<kestrova::Core> core() {
		return onSdk([] { return CoreModel::instance()->getCore(); });
	}

private slots:
	void initTestCase() {
		// A "<key>/readonly" entry locks the key and carries the value to use.
		// automatically_record_calls has 0 of its own but 1 in its lock, so it reads as true;
		// command_line has a lock and no entry of its own. Of the three shortcut sections,
		// "[shortcut]" has no suffix and does not count as a shortcut.
		mStore = startStore("[ui]\nsecure_chat_enabled=1\nsecure_chat_enabled/readonly=0\nstandard_chat_enabled=0\n"
		                    "automatically_record_calls=0\nautomatically_record_calls/readonly=1\n"
		                    "command_line/readonly=locked\n"
		                    "[SHORTCUT_7]\nname=seven\n[shortcut]\nname=not one\n[shortcut_x]\nname=x\n");
	}

	void readOnlyMarkerLocksTheKey() {
		QVERIFY(onStore([](SettingsModel &s) { return s.isReadOnly("ui", "secure_chat_enabled"); }));
		// For a locked key the name returned is that of the lock entry, which is the one the value
		// is then read from.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getEntryFullName("ui", "secure_chat_enabled"); }),
		         std::string("secure_chat_enabled/readonly"));
		QVERIFY(!onStore([](SettingsModel &s) { return s.getSecureChatEnabled(); }));
		QVERIFY(!onStore([](SettingsModel &s) { return s.getStandardChatEnabled(); }));
		// Standard chat is already off by its own key, and disabling the whole chat feature must
		// leave it off. The switch is put back afterwards for the slots that follow.
		onStore([](SettingsModel &s) { s.setDisableChatFeature(true); });
		QVERIFY(!onStore([](SettingsModel &s) { return s.getStandardChatEnabled(); }));
		onStore([](SettingsModel &s) { s.setDisableChatFeature(false); });
	}

	// A deployment's lock: the value is the lock entry's, no setter writes the key, the mirror hears which.
	void lockedKeysReadTheLockAndRefuseWrites() {
		QCOMPARE(onStore([](SettingsModel &s) { return s.getAutomaticallyRecordCallsEnabled(); }), true);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCommandLine(); }), QString("locked"));
		// The spy is attached before the refused write, so a signal sent in spite of the lock
		// would be counted.
		QSignalSpy record(mStore.get(), &SettingsModel::automaticallyRecordCallsEnabledChanged);
		onStore([](SettingsModel &s) {
			s.setAutomaticallyRecordCallsEnabled(false);
			s.setCommandLine("other");
		});
		QCOMPARE(record.count(), 0);
		auto c = core();
		// -1 stands for a missing entry, which tells it apart from the stored 0. The lock's 1 was
		// not copied into the key, nor was the key rewritten.
		QCOMPARE(onSdk([c] { return c->getConfig()->getInt("ui", "automatically_record_calls", -1); }), 0);
		// The key had a lock and no entry of its own, and a refused write must not create one.
		QVERIFY(!onSdk([c] { return c->getConfig()->hasEntry("ui", "command_line"); }));
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCommandLine(); }), QString("locked"));
		// The list gives property names, not configuration keys. secure_chat_enabled is locked as
		// well, yet it is not expected here.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getReadOnlyProperties(); }),
		         (QStringList{"automaticallyRecordCallsEnabled", "commandLine"}));
	}

	// A section counts as a shortcut when its name starts with "shortcut_" in either case, and the
	// rest of the name is its id. Writing a list replaces those sections with new ones numbered
	// from 0.
	void shortcutsAreSectionsRenumberedOnWrite() {
		auto shortcuts = onStore([](SettingsModel &s) { return s.getShortcuts(); });
		QCOMPARE(shortcuts.size(), 2);
		// The id comes from the section name: "SHORTCUT_7" gives 7 in spite of its capitals, while
		// the "x" of the other section is not a number and gives 0.
		QCOMPARE(shortcuts.at(0).toMap().value("id").toInt(), 7);
		QCOMPARE(shortcuts.at(0).toMap().value("name").toString(), QString("seven"));
		QCOMPARE(shortcuts.at(1).toMap().value("id").toInt(), 0); // "shortcut_x"
		QSignalSpy changed(mStore.get(), &SettingsModel::shortcutsChanged);
		const QVariantList two{QVariantMap{{"name", "Mail"}, {"link", "https://mail.example"}, {"icon", "mail"}},
		                       QVariantMap{{"name", "Wiki"}, {"link", "https://wiki.example"}, {"icon", "book"}}};
		onStore([two](SettingsModel &s) { s.setShortcuts(two); });
		// Feeds the store its own list. What it reads back carries ids, which the maps in two do
		// not have, so the stored form is compared with itself and no second signal follows.
		onStore([two](SettingsModel &s) { s.setShortcuts(s.getShortcuts()); }); // equal: nothing
		QCOMPARE(changed.count(), 1);
		auto sections = onSdk([] { return CoreModel::instance()->getCore()->getConfig()->getSectionsNamesList(); });
		QStringList shortcutSections;
		// Compared without regard to case, so that a leftover "SHORTCUT_7" would show up in the
		// list.
		for (const auto &section : sections)
			if (QString::fromStdString(section).startsWith("shortcut", Qt::CaseInsensitive))
				shortcutSections << QString::fromStdString(section);
		// The old numbered sections are gone and two new ones count from 0, while "shortcut",
		// which was never read as a shortcut, is left alone.
		QCOMPARE(shortcutSections, (QStringList{"shortcut", "shortcut_0", "shortcut_1"}));
		auto back = onStore([](SettingsModel &s) { return s.getShortcuts(); });
		QCOMPARE(back.at(1).toMap().value("id").toInt(), 1);
		QCOMPARE(back.at(1).toMap().value("link").toString(), QString("https://wiki.example"));
	}

	// Setters differ in whether an unchanged value is announced. setHideFps() and setMaxAccount()
	// compare first and stay silent; setCallForwardToAddress() signals even when it is given the
	// value it already has.
	void compareFirstAndAlwaysSetters() {
		QSignalSpy hide(mStore.get(), &SettingsModel::hideFpsChanged);
		QSignalSpy forward(mStore.get(), &SettingsModel::callForwardToAddressChanged);
		QSignalSpy maxAccount(mStore.get(), &SettingsModel::maxAccountChanged);
		onStore([](SettingsModel &s) {
			s.setHideFps(s.getHideFps());
			s.setCallForwardToAddress(s.getCallForwardToAddress());
			// The limit must not be 3 beforehand: the first call changes it and signals, the
			// second finds it equal, which makes one signal in total.
			s.setMaxAccount(3);
			s.setMaxAccount(3);
		});
		QCOMPARE(hide.count(), 0);
		QCOMPARE(forward.count(), 1);
		QCOMPARE(maxAccount.count(), 1);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getMaxAccount(); }), 3);
	}

	// Do not disturb is kept in two places, "ui/do_not_disturb" for the setting and
	// "sound/disable_ringing" for the core's ringer, and it also switches off the call tone
	// indications. One call has to change all three and send each signal once.
	void doNotDisturbWritesBothKeysOnce() {
		QSignalSpy dnd(mStore.get(), &SettingsModel::dndChanged);
		QSignalSpy tones(mStore.get(), &SettingsModel::callToneIndicationsEnabledChanged);
		onStore([](SettingsModel &s) { s.enableDnd(true); });
		QCOMPARE(dnd.count(), 1);
		QCOMPARE(dnd.at(0).at(0).toBool(), true);
		QCOMPARE(tones.count(), 1);
		auto c = core();
		QCOMPARE(onSdk([c] { return c->callToneIndicationsEnabled(); }), false);
		QCOMPARE(onSdk([c] { return c->getConfig()->getInt("sound", "disable_ringing", -1); }), 1);
		QCOMPARE(onSdk([c] { return c->getConfig()->getInt("ui", "do_not_disturb", -1); }), 1);
		// A call that comes in meanwhile does not ring; with do not disturb off, the next one rings (the
		// program's own ringtone).
		auto ringsFor = [c](const char *from) {
			// Takes one incoming call and returns the file it rings with, or an empty string when
			// it is silent. The ringer is read before the call is declined, because declining
			// stops it. iterate() then lets the core finish with the call before the next one
			// comes in.
			return onSdk([c, from] {
				auto call = kestrova::sim::receiveCall(c, from);
				const auto ring = kestrova::sim::ringing(c);
				call->decline(kestrova::Reason::Declined);
				c->iterate();
				return ring ? QString::fromStdString(ring->file) : QString();
			});
		};
		QCOMPARE(ringsFor("sip:quiet@example.org"), QString());
		onStore([](SettingsModel &s) { s.enableDnd(false); });
		QCOMPARE(onSdk([c] { return c->callToneIndicationsEnabled(); }), true);
		const QString ring = ringsFor("sip:loud@example.org");
		QVERIFY2(ring.endsWith("/rings/ring.wav") && QFileInfo::exists(ring), qPrintable(ring));
		// The declined call must not leave the ringer going.
		QVERIFY(!onSdk([c] { return bool(kestrova::sim::ringing(c)); }));
	}

	// A gain is taken as changed only if it moves by about a thousandth or more. From 0.5 to
	// 0.5004 is a step of 0.0004, so no signal is sent; from 0.5 to 0.75 is one.
	void gainsFollowTheThousandthRuleDuringACall() {
		auto c = core();
		auto call = onSdk([c] {
			auto call = kestrova::sim::receiveCall(c, "sip:bob@example.org");
			kestrova::sim::answerCall(c, call);
			// Fixes the call's levels at -30 dB for the microphone and -20 dB for the other side,
			// so the reading below has a known answer and a mix-up of the two would show.
			kestrova::sim::setCallVolumes(call, -30.f, -20.f);
			c->iterate();
			return call;
		});
		QSignalSpy gain(mStore.get(), &SettingsModel::captureGainChanged);
		onStore([](SettingsModel &s) { s.setCaptureGain(0.5f); });
		onStore([](SettingsModel &s) { s.setCaptureGain(0.5004f); });
		QCOMPARE(gain.count(), 1);
		onStore([](SettingsModel &s) { s.setCaptureGain(0.75f); });
		QCOMPARE(gain.count(), 2);
		QCOMPARE(gain.at(1).at(0).toFloat(), 0.75f);
		// The gain must reach the running call and not just the store. 0.75 is exact in binary, so
		// a plain comparison will do.
		QCOMPARE(onSdk([call] { return call->getMicrophoneVolumeGain(); }), 0.75f);
		const float level = onStore([](SettingsModel &s) { return s.getMicVolume(); });
		// The store reports a power ratio rather than decibels: -30 dB is 10^(-30/10) = 0.001.
		QVERIFY(std::abs(level - 0.001f) < 1e-6);
		onSdk([c, call] {
			kestrova::sim::endCall(c, call, kestrova::Call::Status::Success);
			c->iterate();
		});
		// With the call over and no microphone test open there is nothing to measure, and the
		// level falls to 0.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getMicVolume(); }), 0.f);
	}

	// A refused choice still sends the change signal, carrying the value that stays in use, so
	// that a view which already shows the new choice can go back.
	void refusedDevicesAndRingtonesReportWhatIsInUse() {
		MessageCapture capture;
		const QVariantMap before = onStore([](SettingsModel &s) { return s.getCaptureDevice(); });
		QCOMPARE(before.value("id").toString(), QString("sim:mic")); // the default input when none was chosen
		QSignalSpy device(mStore.get(), &SettingsModel::captureDeviceChanged);
		onStore([](SettingsModel &s) { s.setCaptureDevice({{"id", "no-such-device"}}); });
		QCOMPARE(device.count(), 1);
		QCOMPARE(device.at(0).at(0).toMap(), before);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Cannot set Capture device. The ID cannot be matched"), 1);

		const QVariantMap headset{{"id", "sim:headset"}, {"display_name", "Simulated: USB headset"}};
		onStore([headset](SettingsModel &s) { s.setCaptureDevice(headset); });
		// Whole maps are compared, so the store must return the same id and display name, with no
		// further keys.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCaptureDevice(); }), headset);

		const QString ring = onStore([](SettingsModel &s) { return s.getRingtone(); });
		QSignalSpy ringtone(mStore.get(), &SettingsModel::ringtoneChanged);
		onStore([](SettingsModel &s) { s.setRingtone(homeFolder() + "/missing.wav"); });
		QCOMPARE(ringtone.count(), 1);
		QCOMPARE(ringtone.at(0).at(0).toString(), ring);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getRingtone(); }), ring);
		// An empty file is enough here: the ringtone is refused when its file is missing, and the
		// content plays no part in this test.
		QFile file(homeFolder() + "/ring.wav");
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.close();
		onStore([](SettingsModel &s) { s.setRingtone(homeFolder() + "/ring.wav"); });
		QCOMPARE(onStore([](SettingsModel &s) { return s.getRingtone(); }), homeFolder() + "/ring.wav");

		// Ringer and playback offer the same devices, in the same order.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getRingerDevices(); }),
		         onStore([](SettingsModel &s) { return s.getPlaybackDevices(); }));
		onStore([](SettingsModel &s) { s.setAutoDownloadReceivedFiles(false); });
		QVERIFY(!onStore([](SettingsModel &s) { return s.getAutoDownloadReceivedFiles(); }));
		auto c = core();
		// The limit is set on the core, past the store. The getter must then answer true, so it
		// works from the core's size limit and not from a flag of its own.
		onSdk([c] { c->setMaxSizeForAutoDownloadIncomingFiles(500); });
		QVERIFY(onStore([](SettingsModel &s) { return s.getAutoDownloadReceivedFiles(); }));
	}

	// The answer depends on the default account: without a conference factory address meetings
	// count as disabled, with one they do not. The same core holds both accounts, and changing the
	// default is enough to change the answer.
	void meetingsFollowTheDefaultAccountsFactory() {
		auto c = core();
		auto make = [c](const char *identity, bool factory) {
			return onSdk([c, identity, factory] {
				auto params = c->createAccountParams();
				params->setIdentityAddress(kestrova::Address::parse(identity));
				if (factory)
					params->setAudioVideoConferenceFactoryAddress(kestrova::Address::parse("sip:videoconference-factory@example.org"));
				auto account = c->createAccount(params);
				c->addAccount(account);
				return account;
			});
		};
		auto without = make("sip:a@example.org", false);
		auto with = make("sip:b@example.org", true);
		auto makeDefault = [c](std::shared_ptr<kestrova::Account> account) {
			onSdk([c, account] {
				c->setDefaultAccount(account);
				// Lets the core act on the new default account before the getter is asked.
				c->iterate();
			});
		};
		makeDefault(without);
		QVERIFY(onStore([](SettingsModel &s) { return s.getDisableMeetingsFeature(); }));
		makeDefault(with);
		QVERIFY(!onStore([](SettingsModel &s) { return s.getDisableMeetingsFeature(); }));
	}

	// The collection state and the log level mask belong to the SDK as a whole and not to the
	// store, so they are read there directly. The test ends with both switches off.
	void logsSwitchesReachTheLogger() {
		onStore([](SettingsModel &s) { s.setLogsEnabled(true); });
		// Tested as "not disabled" because the exact enabled state does not matter here.
		QVERIFY(kestrova::Core::logCollectionEnabled() != kestrova::LogCollectionState::Disabled);
		onStore([](SettingsModel &s) { s.setFullLogsEnabled(true); });
		// Full logs show up as the Debug bit of the mask; the other bits are not looked at.
		QVERIFY(kestrova::LoggingService::get()->getLogLevelMask() & unsigned(kestrova::LogLevel::Debug));
		onStore([](SettingsModel &s) { s.setFullLogsEnabled(false); });
		QVERIFY(!(kestrova::LoggingService::get()->getLogLevelMask() & unsigned(kestrova::LogLevel::Debug)));
		onStore([](SettingsModel &s) { s.setLogsEnabled(false); });
		QCOMPARE(kestrova::Core::logCollectionEnabled(), kestrova::LogCollectionState::Disabled);
	}

	// A saved forwarding target sends the demo service's calls on: callme's call back is answered there and kept
	// as forwarded; switched off, the next one rings here.
	void forwardingSendsCallsOn_data() {
		QTest::addColumn<QString>("setting");
		QTest::addColumn<QString>("target");
		QTest::newRow("an address") << "sip:echo@sip.kestrova.example"
		                            << "sip:echo@sip.kestrova.example";
		QTest::newRow("a bare name") << "echo"
		                             << "sip:echo@sip.kestrova.example";
		// The word "voicemail" is not taken as a user name. It stands for the voicemail address of
		// the default account.
		QTest::newRow("the voicemail") << "voicemail"
		                               << "sip:vm@sip.kestrova.example";
	}
	void forwardingSendsCallsOn() {
		QFETCH(QString, setting);
		QFETCH(QString, target);
		auto c = core();
		// The account has to be the default one, with its voicemail address set, before the
		// forwarding is saved, since "voicemail" is resolved against it.
		onSdk([c] {
			auto params = c->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:fwd@sip.kestrova.example"));
			params->setVoicemailAddress(kestrova::Address::parse("sip:vm@sip.kestrova.example"));
			auto account = c->createAccount(params);
			c->addAccount(account);
			c->setDefaultAccount(account);
			// Makes the simulated voicemail pick up, so that the route ends in "answered".
			kestrova::sim::setCallAnswer("sip:vm@sip.kestrova.example", kestrova::sim::CallAnswer::Answer);
		});
		auto callBack = [c] {
			onSdk([c] {
				c->inviteAddressWithParams(kestrova::Address::parse("sip:callme@sip.kestrova.example"),
				                           c->createCallParams(nullptr));
			});
		};
		auto calls = [c] { return onSdk([c] { return int(c->getCalls().size()); }); };
		onStore([setting](SettingsModel &s) { s.setCallForwardToAddress(setting); });
		// Forwarded calls pile up over the rows, so the new one is recognised by the count having
		// grown.
		const size_t before = onSdk([c] { return kestrova::sim::forwardedCalls(c).size(); });
		callBack();
		const QString route = "sip:callme@sip.kestrova.example -> " + target + ": answered";
		// Asks the core again until the timeout, since the call back arrives in its own time. The
		// last entry is used only once there are more than before: the first two rows have the
		// same route, and the old entry would otherwise pass for the new one.
		QTRY_COMPARE_WITH_TIMEOUT(onSdk([c, before] {
			                          auto forwarded = kestrova::sim::forwardedCalls(c);
			                          return forwarded.size() > before ? QString::fromStdString(forwarded.back()) : "";
		                          }),
		                          route, 10000);
		// The forwarded call must be off this core's list and logged under the original caller,
		// and it must not count as missed.
		QCOMPARE(calls(), 0);
		auto log = onSdk([c] { return c->getCallLogs().front(); });
		QCOMPARE(onSdk([log] { return log->getStatus(); }), kestrova::Call::Status::Forwarded);
		QCOMPARE(onSdk([log] { return log->getRemoteAddress()->asStringUriOnly(); }),
		         std::string("sip:callme@sip.kestrova.example"));
		QCOMPARE(onSdk([c] { return c->getMissedCallsCount(); }), 0);

		// An empty setting switches forwarding off.
		onStore([](SettingsModel &s) { s.setCallForwardToAddress(""); });
		callBack();
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([c] {
			                         for (const auto &call : c->getCalls())
				                         if (call->getState() == kestrova::Call::State::IncomingReceived) return true;
			                         return false;
		                         }),
		                         10000);
		// Still just the first call: the second one rang here and was not sent on.
		QCOMPARE(onSdk([c] { return kestrova::sim::forwardedCalls(c).size(); }), before + 1);
		// The ringing call is ended and the missed counter reset, because the next row starts by
		// expecting no missed calls.
		onSdk([c] {
			c->terminateAllCalls();
			c->resetMissedCallsCount();
		});
	}

	// The default ringtone is a file of the build: saving the settings as they are refuses nothing.
	void defaultRingtoneIsKept() {
		const QString ring = onStore([](SettingsModel &s) { return s.getRingtone(); });
		QVERIFY2(QFileInfo::exists(ring), qPrintable(ring));
		MessageCapture capture;
		QSignalSpy changed(mStore.get(), &SettingsModel::ringtoneChanged);
		// Saving the ringtone already in use is accepted without a warning. The signal is sent all
		// the same, with the unchanged path.
		onStore([ring](SettingsModel &s) { s.setRingtone(ring); });
		QCOMPARE(capture.countContaining(QtWarningMsg, "Ringtone refused"), 0);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(changed.first().first().toString(), ring);
	}

	// The store outlives the restart, so spies attached before it also see the signals that follow
	// the fetch. The value they carry must already be the remote one.
	void remoteConfigurationIsReReadBeforeTheSignals() {
		kestrova::sim::setProvisioning("https://provisioning.example/ui", "[ui]\ntheme_main_color=blue\n");
		auto c = core();
		onSdk([c] { c->setProvisioningUri("https://provisioning.example/ui"); });
		QSignalSpy color(mStore.get(), &SettingsModel::themeMainColorChanged);
		QSignalSpy ready(mStore.get(), &SettingsModel::commandLineChanged);
		startCore(); // the next start fetches it
		deliver();
		QVERIFY(color.count() >= 1);
		// The signal may come more than once, so the last value is the one that counts.
		QCOMPARE(color.last().at(0).toString(), QString("blue"));
		QVERIFY(ready.count() >= 1);
		// c dates from before the restart, so the core is asked for again. Clearing the address
		// keeps later starts from fetching this configuration.
		onSdk([] { CoreModel::instance()->getCore()->setProvisioningUri(""); });
	}

	// A remote configuration's forwarding is the one calls follow, checked as a save checks it: one that would
	// reach no one is not taken, the store keeps the forwarding in force, and the log says why.
	void remoteConfigurationForwardsCalls_data() {
		QTest::addColumn<QString>("provisioned");
		QTest::addColumn<QString>("inForce");   // address calls are forwarded to afterwards, empty for none
		QTest::addColumn<QString>("stored");    // the setting the store holds afterwards
		QTest::addColumn<QString>("refusal");   // logged warning, empty for none
		QTest::newRow("another address") << "sip:other@sip.kestrova.example"
		                                 << "sip:other@sip.kestrova.example"
		                                 << "sip:other@sip.kestrova.example" << "";
		QTest::newRow("the voicemail") << "voicemail"
		                               << "sip:vm@sip.kestrova.example"
		                               << "voicemail" << "";
		QTest::newRow("switched off") << "" << "" << "" << "";
		QTest::newRow("a voicemail there is not") << "voicemail"
		                                          << "sip:echo@sip.kestrova.example"
		                                          << "sip:echo@sip.kestrova.example"
		                                          << "the account has no voicemail";
		QTest::newRow("no address") << "sip:"
		                            << "sip:echo@sip.kestrova.example"
		                            << "sip:echo@sip.kestrova.example"
		                            << "is not an address";
	}
	void remoteConfigurationForwardsCalls() {
		QFETCH(QString, provisioned);
		QFETCH(QString, inForce);
		QFETCH(QString, stored);
		QFETCH(QString, refusal);
		auto c = core();
		// The row is picked out by its tag, so renaming it in the table means changing this text
		// as well.
		const bool voicemail = QByteArray(QTest::currentDataTag()) != "a voicemail there is not";
		onSdk([c, voicemail] {
			auto params = c->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:prov@sip.kestrova.example"));
			if (voicemail) params->setVoicemailAddress(kestrova::Address::parse("sip:vm@sip.kestrova.example"));
			auto account = c->createAccount(params);
			c->addAccount(account);
			c->setDefaultAccount(account);
		});
		// Saved before the restart, so there is a forwarding in force to fall back on when the
		// remote one is refused.
		onStore([](SettingsModel &s) { s.setCallForwardToAddress("sip:echo@sip.kestrova.example"); });
		const std::string uri = "https://provisioning.example/forward";
		kestrova::sim::setProvisioning(uri, "[ui]\ncall_forward_to_address=" + provisioned.toStdString() + "\n");
		onSdk([c, uri] { c->setProvisioningUri(uri); });
		// Installed after the save above, so that only messages from the restart onwards are
		// counted.
		MessageCapture capture;
		// Takes over the restarted core; the closures below capture this one.
		c = startCore(); // the next start fetches it
		deliver();
		deliver();
		QCOMPARE(onSdk([c] {
			         auto forward = c->getCallForwardAddress();
			         return forward ? QString::fromStdString(forward->asStringUriOnly()) : QString();
		         }),
		         inForce);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); }), stored);
		// An accepted row must log no refusal at all, a refused one exactly one warning with its
		// reason.
		if (refusal.isEmpty()) QCOMPARE(capture.countContaining(QtWarningMsg, "not forwarded"), 0);
		else QCOMPARE(capture.countContaining(QtWarningMsg, refusal), 1);
		// Removes the account, the remote address and the forwarding, so that the next row starts
		// without them. A leftover account with voicemail would blur the row that has none.
		onSdk([c] {
			c->setProvisioningUri("");
			for (const auto &account : c->getAccountList()) c->removeAccount(account);
		});
		onStore([](SettingsModel &s) { s.setCallForwardToAddress(""); });
	}
};

// The microphone test is counted by references: open() adds one, close() takes one away. The
// capture graph runs while the count is above 0 and no call is going on. The slots share the
// store, so each one has to bring the count back to 0.
class MicrophoneTestTest : public QObject {
	Q_OBJECT
	std::shared_ptr<SettingsModel> mStore;
	static bool running() {
		return onStore([](SettingsModel &s) { return s.getCaptureGraphRunning(); });
	}
	static void open() {
		onStore([](SettingsModel &s) { s.accessCallSettings(); });
	}
	static void close() {
		onStore([](SettingsModel &s) { s.closeCallSettings(); });
	}

private slots:
	void initTestCase() {
		mStore = startStore();
	}

	// Two views open the test, which makes the count 1 and then 2. The first close leaves 1 and
	// the graph runs on; the second reaches 0 and stops it.
	void sharedByEverySettingsView() {
		QSignalSpy runningChanged(mStore.get(), &SettingsModel::captureGraphRunningChanged);
		open();
		open();
		QVERIFY(running());
		close();
		QVERIFY(running());
		close();
		QVERIFY(!running());
		QCOMPARE(runningChanged.last().at(0).toBool(), false);
	}

	// A close at 0 is logged and the count stays at 0. If it went to -1, the next open would only
	// bring it back to 0, and the pair after it would no longer match.
	void anUnmatchedCloseIsRefused() {
		MessageCapture capture;
		close(); // nothing is open
		QCOMPARE(capture.countContaining(QtCriticalMsg, "Removing too much capture graph reference [0]"), 1);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCaptureGraphReferences(); }), 0);
		open();
		QVERIFY(running());
		close(); // the pair still tears the test down: the microphone is released
		QVERIFY(!running());
	}

	// An incoming call stops the graph but keeps the references, so the graph can come back once
	// the call has ended.
	void callsSuspendTheTest() {
		auto c = onSdk([] { return CoreModel::instance()->getCore(); });
		open();
		QVERIFY(running());
		auto call = onSdk([c] {
			auto call = kestrova::sim::receiveCall(c, "sip:carol@example.org");
			c->iterate();
			return call;
		});
		QVERIFY(!running());
		MessageCapture capture;
		open(); // during a call: a reference, no graph
		// The number in the message is the count before the new reference is added, so it becomes
		// 2 here.
		QCOMPARE(capture.countContaining(QtDebugMsg, "Adding capture graph reference [1]"), 1);
		QVERIFY(!running());
		onSdk([c, call] {
			kestrova::sim::endCall(c, call, kestrova::Call::Status::Success);
			c->iterate();
		});
		QVERIFY(running()); // rebuilt while settings are open
		// One close for each of the two opens, the one before the call and the one during it.
		close();
		close();
		QVERIFY(!running());
	}

	// With the test open and no call the level comes from the test's own graph. What the
	// microphone picks up is not fixed here, so just the range from 0 to 1 is checked.
	void levelReadsTheTestsMeter() {
		open();
		const float level = onStore([](SettingsModel &s) { return s.getMicVolume(); });
		QVERIFY(level >= 0.f && level <= 1.f);
		close();
		QCOMPARE(onStore([](SettingsModel &s) { return s.getMicVolume(); }), 0.f); // no call, no test
	}
};

// Values written on the SDK thread reach the file and a fresh process.
// The microphone test on the machine's devices (a sound server of the test's own, started before the core lists
// them): its level is that of what the chosen microphone really hears.
class MicrophoneTestOnTheMachineTest : public QObject {
	Q_OBJECT
	kvtest::PulseAudio mSound;
	std::shared_ptr<SettingsModel> mStore;

	float level() {
		return onStore([](SettingsModel &s) { return s.getMicVolume(); });
	}
	// The level is a power ratio, hence 10 and not 20 times the logarithm: 0.001 gives -30 dB.
	// Zero has no logarithm and is mapped to -200, far under the limit used for silence.
	float levelDb() {
		const float power = level();
		return power > 0.f ? 10.f * std::log10(power) : -200.f;
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mSound.start(&why), qPrintable(why));
		mStore = startStore();
	}
	// Drops this reference on the SDK thread, where the store was created, instead of leaving it
	// to the destructor of the test object.
	void cleanupTestCase() {
		onSdk([this] { mStore.reset(); });
	}

	// A tone fed to the microphone reads near its own level (a 8,000 amplitude sine: -15 dB of full scale, as a
	// power ratio), silence reads as nothing; the capture gain acts on it.
	void levelOfWhatTheMicrophoneHears() {
		const QVariantMap microphone{{"id", kvtest::PulseAudio::Microphone}};
		// Device and gain are set before the test is opened, in the same step, so the graph starts
		// on the chosen microphone with its signal unscaled.
		onStore([microphone](SettingsModel &s) {
			s.setCaptureDevice(microphone);
			s.setCaptureGain(1.f);
			s.accessCallSettings();
		});
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCaptureDevice().value("id").toString(); }),
		         QString(kvtest::PulseAudio::Microphone));
		QVERIFY(onStore([](SettingsModel &s) { return s.getCaptureGraphRunning(); }));

		QVERIFY(mSound.play(kvtest::PulseAudio::MicrophoneFeed, 8000, toneMinute()));
		// The sine's mean power is (8000 / 32768)^2 / 2 = 0.0298, which is -15.3 dB. The wait
		// gives the sound time to get through the server to the meter.
		QTRY_VERIFY2_WITH_TIMEOUT(std::abs(levelDb() - -15.3f) < 2.f, qPrintable(QString::number(levelDb())), 10000);
		onStore([](SettingsModel &s) { s.setCaptureGain(0.5f); });
		// Half the gain means a quarter of the power, 6 dB less: -21.3 dB. With 2 dB of tolerance
		// the two ranges do not overlap, so a reading from before the change cannot pass.
		QTRY_VERIFY2_WITH_TIMEOUT(std::abs(levelDb() - -21.3f) < 2.f, qPrintable(QString::number(levelDb())), 10000);
		onStore([](SettingsModel &s) { s.setCaptureGain(1.f); });

		// The tone was made to last a minute and has well over 10 seconds left, so the level can
		// drop in time only if the silence takes its place.
		QVERIFY(mSound.play(kvtest::PulseAudio::MicrophoneFeed, 8000, std::vector<int16_t>(8000 * 60, 0)));
		QTRY_VERIFY2_WITH_TIMEOUT(levelDb() < -60.f, qPrintable(QString::number(levelDb())), 10000);
		// Still running, and still reading: the tone again.
		QVERIFY(mSound.play(kvtest::PulseAudio::MicrophoneFeed, 8000, toneMinute()));
		QTRY_VERIFY2_WITH_TIMEOUT(levelDb() > -20.f, qPrintable(QString::number(levelDb())), 10000);
		onStore([](SettingsModel &s) { s.closeCallSettings(); });
		QCOMPARE(level(), 0.f);
	}
};

// Runs in a second process, started by SettingsPersistenceTest, and expects the values which that
// test has written to the configuration file.
class ChildReadsSettingsBack : public QObject {
	Q_OBJECT
private slots:
	void readBack() {
		// Calls startCore() and not startStore(), which would write an empty configuration over
		// the values to be read.
		startCore();
		onSdk([] { SettingsModel::create(); });
		QCOMPARE(onStore([](SettingsModel &s) { return s.getThemeMainColor(); }), QString("purple"));
		QCOMPARE(onStore([](SettingsModel &s) { return s.getMaxAccount(); }), 4);
	}
};

// Shows that settings reach the file and not just the memory of this process, by letting a child
// process read them.
class SettingsPersistenceTest : public QObject {
	Q_OBJECT
private slots:
	void writtenValuesSurviveTheProcess() {
		startStore();
		onStore([](SettingsModel &s) {
			s.setThemeMainColor("purple");
			s.setMaxAccount(4);
		});
		// The child must not start before the values are in the file, or it would read the older
		// content.
		QTRY_VERIFY(readCoreConfig().contains("theme_main_color=purple")); // the core syncs as it iterates
		// The suite is found by this text, so it must match the name registered with KV_TEST
		// below.
		auto child = runChild("ChildReadsSettingsBack");
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out));
	}
};

// Registration makes a suite known by name, which is also how the child process finds
// ChildReadsSettingsBack. The moc include at the end is needed because these Q_OBJECT classes are
// declared in a source file and not in a header.
KV_TEST(SettingsKeysTest)
KV_TEST(SettingsBehaviourTest)
KV_TEST(MicrophoneTestTest)
KV_TEST(MicrophoneTestOnTheMachineTest)
KV_TEST(ChildReadsSettingsBack)
KV_TEST(SettingsPersistenceTest)
#include "tst_SettingsModel.moc"
