/*
 * Drives the settings mirror and the store behind it on a running core, checking when an edit
 * shows, when it counts as saved and what reaches the configuration file. The mirror lives on the
 * test thread, the store on the SDK thread, so a change crosses threads and its report comes back
 * later; helpers run code on the SDK thread or let both sides settle before a check. The main
 * suite shares one mirror among its slots, which makes their order and the values they put back
 * matter. Persistence is proved by child processes that start again on the saved file, with
 * expected values handed over in environment variables. One more child prints the stored state as
 * JSON for the view tests.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/ldap_params.hh>
#include <kestrova/payload_type.hh>
#include <kestrova/remote_contact_directory.hh>

#include "TestRegistry.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;

namespace {

// A started core, the store and the mirror, as the start-up makes them.
QSharedPointer<SettingsCore> startMirror(const QByteArray &config = QByteArray()) {
	// The configuration has to be in place before the core starts on it. The default argument is
	// empty, so a caller that wants to keep an existing file passes that file's content back in.
	writeCoreConfig(config);
	startCore();
	// The store is created first, then the mirror that works on it, both inside one job on the SDK
	// thread; the mirror is handed back to the calling thread.
	return onSdk([] {
		SettingsModel::create();
		return SettingsCore::create();
	});
}

// Runs f on the store in the SDK thread and hands back its result. The functor is copied into the
// job, and the caller blocks until it has run, so this must not be called while the SDK thread is
// held up waiting for the caller.
template <class F>
auto onStore(F f) {
	return onSdk([f] { return f(*SettingsModel::instance()); });
}

// Lets every hop between the mirror and the store settle.
void settle() {
	// The empty job returns once the SDK thread has come round to it, and processEvents then
	// delivers what was posted back to this thread. One round covers a request and its report; the
	// further rounds cover reports that set off another exchange.
	for (int i = 0; i < 4; ++i) {
		onSdk([] {});
		QCoreApplication::processEvents();
	}
}

} // namespace

// The slots run in the order they are declared, on the same mirror and store. A slot that changes
// a value therefore puts it back or leaves it for a later slot, and moving or adding one can
// change what the next ones start from.
class SettingsMirrorTest : public QObject {
	Q_OBJECT
	QSharedPointer<SettingsCore> mMirror;

private slots:
	void initTestCase() {
		// The mirror is created in a job on the SDK thread but has to end up on this one, where
		// views would bind to it. Its QSettings child must have moved along, since a child QObject
		// lives in its parent's thread.
		mMirror = startMirror();
		QCOMPARE(mMirror->thread(), QThread::currentThread());
		auto viewState = mMirror->findChild<QSettings *>();
		QVERIFY(viewState);
		QCOMPARE(viewState->thread(), QThread::currentThread()); // with the mirror that uses it
	}

	// Covers a setting that bypasses save: setting the property sends a request, and the mirror
	// keeps its old value until the store's report arrives. That report gives exactly one change
	// signal and never makes the mirror unsaved.
	void sentSettingsWaitForTheStore() {
		QSignalSpy changed(mMirror.get(), &SettingsCore::disableChatFeatureChanged);
		QVERIFY(mMirror->getIsSaved());
		mMirror->setProperty("disableChatFeature", true);
		QCOMPARE(mMirror->getDisableChatFeature(), false); // until the store reports it
		settle();
		QCOMPARE(mMirror->getDisableChatFeature(), true);
		QCOMPARE(changed.count(), 1);
		QVERIFY(mMirror->getIsSaved());
		QVERIFY(onStore([](SettingsModel &s) { return s.getDisableChatFeature(); }));
		// Puts the stored value back for the slots that follow.
		mMirror->setProperty("disableChatFeature", false);
		settle();
	}

	// Covers settings held back until save. The edits make the mirror unsaved at once, yet the
	// store still has an empty address, and neither the forwarding address nor the autostart
	// announces a change until save is called.
	void editsWaitForSave() {
		QSignalSpy saved(mMirror.get(), &SettingsCore::isSavedChanged);
		QSignalSpy forward(mMirror.get(), &SettingsCore::callForwardToAddressChanged);
		QSignalSpy autoStart(mMirror.get(), &SettingsCore::autoStartChanged);
		mMirror->setProperty("callForwardToAddress", "sip:voicemail@example.org");
		mMirror->setProperty("autoStart", true);
		mMirror->setProperty("hideFps", false);
		QCOMPARE(forward.count(), 0);
		QCOMPARE(autoStart.count(), 0);
		QVERIFY(!mMirror->getIsSaved());
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); }), QString());

		mMirror->save();
		// Both signals come from within save itself, before control returns to the event loop,
		// whereas the saved state has to wait for the SDK thread's answer.
		QCOMPARE(autoStart.count(), 1); // at once
		QCOMPARE(forward.count(), 1);
		QVERIFY(!mMirror->getIsSaved()); // until the store has written
		QTRY_VERIFY(mMirror->getIsSaved());
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); }), QString("sip:voicemail@example.org"));
		QCOMPARE(onStore([](SettingsModel &s) { return s.getHideFps(); }), false);
		// The sync runs on the SDK thread before the file is read, so the check below does not
		// depend on when the core would write it by itself.
		onSdk([] { CoreModel::instance()->getCore()->getConfig()->sync(); });
		QVERIFY(readCoreConfig().contains("call_forward_to_address=sip:voicemail@example.org"));
	}

	// Saved is what the store holds: an edit taken back is none, an edit made anywhere is one, and a report of
	// the store's own change is no edit.
	void savedIsComparedWithTheStore() {
		// Reports still under way from the slot before would otherwise be counted by the spy below
		// or change the value read as the starting point.
		settle();
		QVERIFY(mMirror->getIsSaved());
		const bool fps = mMirror->getHideFps();
		QSignalSpy saved(mMirror.get(), &SettingsCore::isSavedChanged);
		mMirror->setHideFps(!fps);
		QVERIFY(!mMirror->getIsSaved());
		mMirror->setHideFps(fps);
		QVERIFY(mMirror->getIsSaved());
		// Two changes: to unsaved when the value departs from the store's, and back to saved when
		// the original value is set again, without any save in between.
		QCOMPARE(saved.count(), 2);
		// Changed in the store (another view, a provisioning): the mirror follows, still saved.
		onStore([fps](SettingsModel &s) { s.setHideFps(!fps); });
		QTRY_COMPARE(mMirror->getHideFps(), !fps);
		QVERIFY(mMirror->getIsSaved());
		// An edit, then the store's value of another setting: the edit is still one.
		const bool ipv6 = mMirror->getIpv6Enabled();
		// Leaves one edit pending while the store changes a different setting. The report must
		// update the frame rate display switch without wiping the IPv6 edit or declaring the
		// mirror saved.
		mMirror->setIpv6Enabled(!ipv6);
		onStore([fps](SettingsModel &s) { s.setHideFps(fps); });
		QTRY_COMPARE(mMirror->getHideFps(), fps);
		QVERIFY(!mMirror->getIsSaved());
		// A save confirms what it changed once; a save of nothing tells of nothing.
		QSignalSpy finished(mMirror.get(), &SettingsCore::saveFinished);
		mMirror->save();
		QTRY_COMPARE(finished.count(), 1);
		// The first argument tells that the save succeeded, the second that it stored something.
		// The save after it has no edit left, so it still finishes, with true and false.
		QCOMPARE(finished.at(0), (QVariantList{true, true}));
		QVERIFY(mMirror->getIsSaved());
		mMirror->save();
		QTRY_COMPARE(finished.count(), 2);
		QCOMPARE(finished.at(1), (QVariantList{true, false}));
		mMirror->setIpv6Enabled(ipv6);
		mMirror->save();
		QTRY_VERIFY(mMirror->getIsSaved());
	}

	// The speaker and microphone gains are kept, in decibels, for the next start.
	void gainsAreKept() {
		settle();
		// The mirror takes linear gains while the configuration holds decibels, 20 * log10(gain):
		// 0.5 gives about -6.0206 and 0.25 about -12.0412. The conversion is why the stored
		// numbers, and the gain read back from the store, are compared with a tolerance.
		mMirror->setPlaybackGain(0.5f);
		mMirror->setCaptureGain(0.25f);
		QVERIFY(!mMirror->getIsSaved());
		mMirror->save();
		QTRY_VERIFY(mMirror->getIsSaved());
		QCOMPARE(mMirror->getPlaybackGain(), 0.5f);
		const auto stored = onSdk([] {
			auto config = CoreModel::instance()->getCore()->getConfig();
			return std::make_pair(config->getFloat("sound", "playback_gain_db", 0), config->getFloat("sound", "mic_gain_db", 0));
		});
		QVERIFY2(qAbs(stored.first - -6.0206f) < 0.01f, qPrintable(QString::number(stored.first)));
		QVERIFY2(qAbs(stored.second - -12.0412f) < 0.01f, qPrintable(QString::number(stored.second)));
		QVERIFY(qAbs(onStore([](SettingsModel &s) { return s.getPlaybackGain(); }) - 0.5f) < 0.001f);
		// A gain of 1 is 0 dB, the same value the reads above fall back to when the entry is
		// absent.
		mMirror->setPlaybackGain(1.f);
		mMirror->setCaptureGain(1.f);
		mMirror->save();
		QTRY_VERIFY(mMirror->getIsSaved());
	}

	// Undo drops edits by taking the store's values again. It also announces the device and layout
	// lists afresh, even when no edit was pending, so the two halves of this slot tell value
	// signals apart from list signals.
	void undoBringsTheStoreBack() {
		settle();
		QSignalSpy video(mMirror.get(), &SettingsCore::videoEnabledChanged);
		QSignalSpy captures(mMirror.get(), &SettingsCore::captureDevicesChanged);
		QSignalSpy layouts(mMirror.get(), &SettingsCore::conferenceLayoutsChanged);
		QSignalSpy ringtone(mMirror.get(), &SettingsCore::ringtoneChanged);
		QSignalSpy ringer(mMirror.get(), &SettingsCore::ringerDeviceChanged);
		const bool stored = mMirror->getVideoEnabled();
		const QString storedRing = mMirror->getRingtonePath();
		const QVariantMap storedRinger = mMirror->getRingerDevice();
		mMirror->setVideoEnabled(!stored);
		mMirror->setRingtonePath("/somewhere/else.wav");
		mMirror->setRingerDevice({{"id", "sim:headset"}});
		QCOMPARE(video.count(), 1);
		mMirror->undo();
		settle();
		QCOMPARE(mMirror->getVideoEnabled(), stored);
		// One signal for the edit, which this setting announces without waiting for save, and one
		// for the return to the stored value.
		QCOMPARE(video.count(), 2);
		QVERIFY(mMirror->getIsSaved()); // what the store holds: nothing left to save
		QCOMPARE(mMirror->getRingtonePath(), storedRing); // undo covers the ringtone and the ringer too
		QCOMPARE(mMirror->getRingerDevice().value("id"), storedRinger.value("id"));
		QVERIFY(captures.count() >= 1);
		QCOMPARE(layouts.count(), 1);

		// Nothing edited: only the lists are announced again.
		mMirror->setIsSaved(true);
		// The spies are emptied so that the counts below belong to the second undo alone: no
		// signal for the video switch, the ringtone or the saved state, and one for each of the
		// two lists.
		video.clear();
		captures.clear();
		layouts.clear();
		ringtone.clear();
		QSignalSpy saved(mMirror.get(), &SettingsCore::isSavedChanged);
		mMirror->undo();
		settle();
		QCOMPARE(video.count(), 0);
		QCOMPARE(ringtone.count(), 0);
		QCOMPARE(captures.count(), 1);
		QCOMPARE(layouts.count(), 1);
		QCOMPARE(saved.count(), 0);
	}

	// Emitting the request signal directly sends the value straight to the store, while the setter
	// of the same name makes an edit that waits for save. The echo of a request must update the
	// mirror without marking it unsaved.
	void immediateRequestsEchoWithoutUnsaving() {
		mMirror->setIsSaved(true);
		const QVariantMap headset{{"id", "sim:headset"}, {"display_name", "Simulated: USB headset"}};
		emit mMirror->lSetCaptureDevice(headset);
		settle();
		QCOMPARE(mMirror->getCaptureDevice().value("id").toString(), QString("sim:headset"));
		QVERIFY(mMirror->getIsSaved());
		// A display name alone changes nothing.
		mMirror->setCaptureDevice({{"id", "sim:headset"}, {"display_name", "other"}});
		QVERIFY(mMirror->getIsSaved());
		// The echo of a gain request does not hide the user's next real edit.
		emit mMirror->lSetCaptureGain(0.3f);
		settle();
		// A different id is a real change, unlike the different display name above. The edit stays
		// pending at the end of this slot, and the save in the next one takes it along.
		mMirror->setCaptureDevice({{"id", "sim:mic"}});
		QVERIFY(!mMirror->getIsSaved());
	}

	// Logs and crash reports are separate switches. With crash reports off, turning logs on
	// through a save and then off in the store must leave them off, both in the store and in the
	// mirror.
	void crashReportsKeepTheirOwnSwitch() {
		onStore([](SettingsModel &s) { s.setCrashReporterEnabled(false); });
		settle();
		QCOMPARE(mMirror->getCrashReporterEnabled(), false);
		mMirror->setLogsEnabled(true);
		mMirror->save();
		QTRY_VERIFY(mMirror->getIsSaved());
		settle();
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCrashReporterEnabled(); }), false);
		QCOMPARE(mMirror->getCrashReporterEnabled(), false);
		QCOMPARE(mMirror->getLogsEnabled(), true);
		onStore([](SettingsModel &s) { s.setLogsEnabled(false); });
		settle();
		QCOMPARE(mMirror->getCrashReporterEnabled(), false);
	}

	// The id names no device the store accepts. The save still ends as saved, and the mirror drops
	// the requested id for the stored one, so the view does not go on showing a choice that was
	// not taken.
	void refusedValuesShowWhatIsStored() {
		const QVariantMap stored = mMirror->getPlaybackDevice();
		mMirror->setPlaybackDevice({{"id", "unplugged"}});
		mMirror->save();
		QTRY_VERIFY(mMirror->getIsSaved());
		settle();
		QCOMPARE(mMirror->getPlaybackDevice().value("id"), stored.value("id"));
	}

	void readsAndLocalValues() {
		QVERIFY(mMirror->getDownloadFolder().endsWith(QDir::separator()));
		QCOMPARE(mMirror->getDownloadFolder(), AppPaths::downloadFolder());
		QCOMPARE(mMirror->getConferenceLayouts().size(), 2);
		QCOMPARE(mMirror->getMediaEncryptions().size(), 4);
		QVERIFY(!mMirror->getShowAccountDevices()); // no default account
		QSignalSpy mic(mMirror.get(), &SettingsCore::micVolumeChanged);
		// The volume set here stays in the mirror and is announced at once, the first signal. The
		// update then asks the SDK side, whose answer of 0 is the second one.
		mMirror->setMicVolume(0.5f);
		QCOMPARE(mMirror->getMicVolume(), 0.5f);
		QCOMPARE(mic.count(), 1);
		mMirror->updateMicVolume();
		settle();
		QCOMPARE(mic.count(), 2);
		QCOMPARE(mic.last().at(0).toFloat(), 0.f); // no call, no test
		mMirror->setVideoDevice("not a camera");
		QCOMPARE(mMirror->getVideoDeviceIndex(), -1);
		mMirror->setRingtonePath("/no/such/ring.wav");
		QCOMPARE(mMirror->getRingtoneName(), QString("ring.wav"));
		QCOMPARE(mMirror->getRingtoneFolder(), QString("/no/such"));
		// A path without a separator has no folder part, and the getter then gives back the whole
		// text.
		mMirror->setRingtonePath("bare-name");
		QCOMPARE(mMirror->getRingtoneFolder(), QString("bare-name"));
		// Discards the camera and ringtone edits made above, which would otherwise go out with the
		// next save.
		mMirror->undo();
		settle();
	}

	void logUploadsAndTheDefaultAccountReachTheViews() {
		QSignalSpy uploaded(mMirror.get(), &SettingsCore::logsUploadTerminated);
		onStore([](SettingsModel &s) { s.setLogsEnabled(true); });
		kestrova::LoggingService::get()->warning("something worth sending");
		mMirror->sendLogs();
		QTRY_COMPARE(uploaded.count(), 1);
		QCOMPARE(uploaded.at(0).at(0).toBool(), true);
		QVERIFY(uploaded.at(0).at(1).toString().startsWith("https://"));
		// The refusal is a switch of the simulated SDK and not of this mirror, so it is turned off
		// again below for later uploads.
		kestrova::sim::refuseLogUploads(true);
		mMirror->sendLogs();
		QTRY_COMPARE(uploaded.count(), 2);
		QCOMPARE(uploaded.at(1).at(0).toBool(), false);
		kestrova::sim::refuseLogUploads(false);

		// Whether the account devices are shown depends on the default account. One on the service
		// domain turns it on, and removing it turns it off again, which also leaves the following
		// slots without an account.
		QSignalSpy show(mMirror.get(), &SettingsCore::showAccountDevicesChanged);
		auto account = onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:me@" + CoreModel::ServiceDomain.toStdString()));
			auto account = core->createAccount(params);
			core->addAccount(account);
			core->setDefaultAccount(account);
			core->iterate();
			return account;
		});
		QTRY_COMPARE(show.count(), 1);
		QVERIFY(mMirror->getShowAccountDevices());
		onSdk([account] {
			auto core = CoreModel::instance()->getCore();
			core->removeAccount(account);
			core->iterate();
		});
		QTRY_VERIFY(!mMirror->getShowAccountDevices());
	}

	// The views' check reads a forwarding setting as the SDK core forwards by it: what it refuses would forward
	// nothing, and what it accepts reaches an address (a bare name takes the default account's domain).
	void callForwardIsCheckedAsCallsAreForwarded_data() {
		QTest::addColumn<QString>("setting");
		QTest::addColumn<bool>("withAccount");
		QTest::addColumn<QString>("voicemail");
		QTest::addColumn<int>("check");
		const int accepted = SettingsCore::CallForwardAccepted;
		const int notAnAddress = SettingsCore::CallForwardNotAnAddress;
		const int noVoicemail = SettingsCore::CallForwardNoVoicemail;
		QTest::newRow("off") << "" << true << "" << accepted;
		QTest::newRow("sip address") << "sip:bob@example.org" << false << "" << accepted;
		QTest::newRow("user and domain") << "bob@example.org" << false << "" << accepted;
		QTest::newRow("user name, account") << "bob" << true << "" << accepted;
		QTest::newRow("number, account") << "+33612345678" << true << "" << accepted;
		QTest::newRow("user name, no account") << "bob" << false << "" << notAnAddress;
		QTest::newRow("words") << "not an address" << true << "" << notAnAddress;
		QTest::newRow("at signs") << "@@" << true << "" << notAnAddress;
		QTest::newRow("scheme only") << "sip:" << true << "" << notAnAddress;
		QTest::newRow("voicemail") << "voicemail" << true << "sip:vm@example.org" << accepted;
		QTest::newRow("voicemail, none set") << "voicemail" << true << "" << noVoicemail;
		QTest::newRow("voicemail, no account") << "voicemail" << false << "" << noVoicemail;
	}
	void callForwardIsCheckedAsCallsAreForwarded() {
		QFETCH(QString, setting);
		QFETCH(bool, withAccount);
		QFETCH(QString, voicemail);
		QFETCH(int, check);
		// The explicit return type is needed because the branches return a null pointer and a
		// shared pointer, which would not be deduced as one type. The account is made the default
		// before the check, so that "bob" can take its domain and become an address at
		// example.org.
		auto account = onSdk([withAccount, voicemail]() -> std::shared_ptr<kestrova::Account> {
			if (!withAccount) return nullptr;
			auto core = CoreModel::instance()->getCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:fwd@example.org"));
			if (!voicemail.isEmpty()) params->setVoicemailAddress(kestrova::Address::parse(voicemail.toStdString()));
			auto account = core->createAccount(params);
			core->addAccount(account);
			core->setDefaultAccount(account);
			return account;
		});
		const QString before = onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); });
		QCOMPARE(int(mMirror->checkCallForward(setting)), check);
		// Stored, the setting forwards calls exactly when the check accepted it.
		const bool forwards = onStore([setting](SettingsModel &s) {
			s.setCallForwardToAddress(setting);
			return CoreModel::instance()->getCore()->getCallForwardAddress() != nullptr;
		});
		// The empty setting is accepted because it means no forwarding, yet the core then has no
		// address to forward to. Hence the second condition: the "off" row expects accepted and no
		// forwarding.
		QCOMPARE(forwards, check == SettingsCore::CallForwardAccepted && !setting.isEmpty());
		// The earlier forwarding is put back and the account removed after each row, since the
		// next row may rely on having no default account.
		onSdk([account, before] {
			SettingsModel::instance()->setCallForwardToAddress(before);
			if (account) CoreModel::instance()->getCore()->removeAccount(account);
		});
		settle();
	}

	// Whichever page saves, a forwarding that would forward nothing is not stored and is told of; the other edits
	// of that save are stored, and only they count as saved.
	void saveKeepsTheStoredForwardingItRefuses_data() {
		QTest::addColumn<QString>("setting");
		QTest::addColumn<bool>("otherEdit");
		QTest::addColumn<int>("check");
		QTest::newRow("not an address, alone") << "not an address" << false << int(SettingsCore::CallForwardNotAnAddress);
		QTest::newRow("not an address, with another edit")
		    << "not an address" << true << int(SettingsCore::CallForwardNotAnAddress);
		QTest::newRow("voicemail without account") << "voicemail" << true << int(SettingsCore::CallForwardNoVoicemail);
		QTest::newRow("reachable") << "sip:bob@example.org" << true << int(SettingsCore::CallForwardAccepted);
	}
	// A save, to its end (one with nothing to save ends too, after the mirror already says saved).
	void saveAndWait() {
		QSignalSpy finished(mMirror.get(), &SettingsCore::saveFinished);
		mMirror->save();
		QTRY_COMPARE(finished.count(), 1);
	}
	void saveKeepsTheStoredForwardingItRefuses() {
		QFETCH(QString, setting);
		QFETCH(bool, otherEdit);
		QFETCH(int, check);
		const QString before = "sip:carol@example.org";
		const bool fps = mMirror->getHideFps();
		// A known address is stored first, so that a refused value can be told from the one that
		// must survive it.
		mMirror->setCallForwardToAddress(before);
		saveAndWait();

		QSignalSpy refused(mMirror.get(), &SettingsCore::callForwardRefused);
		QSignalSpy finished(mMirror.get(), &SettingsCore::saveFinished);
		mMirror->setCallForwardToAddress(setting);
		if (otherEdit) mMirror->setHideFps(!fps);
		QCOMPARE(int(mMirror->checkCallForwardEdit()), check);
		mMirror->save();
		QTRY_COMPARE(finished.count(), 1);
		const bool accepted = check == SettingsCore::CallForwardAccepted;
		QCOMPARE(finished.at(0).at(0).toBool(), true);
		// For "not an address" alone the save finishes with true and false, since nothing was
		// stored. With the other edit it finishes with true and true, while the forwarding stays
		// unsaved.
		QCOMPARE(finished.at(0).at(1).toBool(), accepted || otherEdit); // "saved" only for what was
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); }), accepted ? setting : before);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getHideFps(); }), otherEdit ? !fps : fps);
		QCOMPARE(refused.count(), accepted ? 0 : 1);
		if (!accepted) QCOMPARE(refused.at(0).at(0).toInt(), check);
		QCOMPARE(mMirror->getIsSaved(), accepted); // the refused edit waits, unsaved
		QCOMPARE(mMirror->getCallForwardToAddress(), setting);
		QCOMPARE(mMirror->getStoredCallForwardToAddress(), accepted ? setting : before); // what calls are forwarded by
		// Saved again unchanged: refused again, nothing newly saved.
		if (!accepted) {
			mMirror->save();
			QTRY_COMPARE(finished.count(), 2);
			QCOMPARE(finished.at(1).at(1).toBool(), false);
			QCOMPARE(refused.count(), 2);
		}
		// Setting the stored address again takes back a refused edit, and the save that follows
		// restores the values for the next row.
		mMirror->setCallForwardToAddress(before);
		mMirror->setHideFps(fps);
		saveAndWait();
		QVERIFY(mMirror->getIsSaved());
	}

	// These values go to QSettings and need no save. The first launch and tab checks expect the
	// defaults, so this slot has to run before anything else sets them. Setting the same value
	// twice gives one signal.
	void viewStateLivesInQtSettings() {
		QVERIFY(mMirror->getFirstLaunch());
		QVERIFY(mMirror->getDisplayDeviceCheckConfirmation());
		QCOMPARE(mMirror->getLastActiveTabIndex(), 1);
		QSignalSpy first(mMirror.get(), &SettingsCore::firstLaunchChanged);
		mMirror->setFirstLaunch(false);
		mMirror->setFirstLaunch(false);
		QCOMPARE(first.count(), 1);
		mMirror->setLastActiveTabIndex(3);
		mMirror->setDisplayDeviceCheckConfirmation(false);
		mMirror->setDisplayDeviceCheckConfirmation(true);
		// A second QSettings on the same file sees the mirror's changes at once within one
		// process. The file name is checked to lie in the test's home, so that a run cannot touch
		// the user's own settings.
		QSettings settings;
		QVERIFY(settings.fileName().startsWith(homeFolder()));
		QCOMPARE(settings.value("firstLaunch").toInt(), 0);
		QCOMPARE(settings.value("lastActiveTabIndex").toInt(), 3);
		QVERIFY(mMirror->getDisplayDeviceCheckConfirmation());
	}

	void viewsBindThroughARealEngine() {
		qmlRegisterSingletonType<SettingsCore>("SettingsCpp", 1, 0, "SettingsCpp",
		                                       [this](QQmlEngine *, QJSEngine *) -> QObject * {
			                                       // The engine takes ownership of a singleton its
			                                       // factory returns, unless told otherwise, and would
			                                       // delete the mirror at the end of this slot while
			                                       // the shared pointer still holds it.
			                                       QQmlEngine::setObjectOwnership(mMirror.get(), QQmlEngine::CppOwnership);
			                                       return mMirror.get();
		                                       });
		QQmlEngine engine;
		QQmlComponent component(&engine);
		component.setData(R"(
			import QtQml
			import SettingsCpp 1.0
			QtObject {
				property bool hide: SettingsCpp.hideFps
				property bool saved: SettingsCpp.isSaved
				function edit(value) { SettingsCpp.hideFps = value }
				function save() { SettingsCpp.save() }
				function undo() { SettingsCpp.undo() }
			})", QUrl());
		std::unique_ptr<QObject> view(component.create());
		QVERIFY2(view, qPrintable(component.errorString()));
		mMirror->setIsSaved(true);
		const bool stored = mMirror->getHideFps();
		// Parameters of an untyped QML function are QVariant, so the argument must be passed as
		// one for the call to find the method. The edit shows in both bindings at once; undo and
		// save are awaited because they go through the store.
		QMetaObject::invokeMethod(view.get(), "edit", Q_ARG(QVariant, !stored));
		QCOMPARE(view->property("hide").toBool(), !stored);
		QCOMPARE(view->property("saved").toBool(), false);
		QMetaObject::invokeMethod(view.get(), "undo");
		QTRY_COMPARE(view->property("hide").toBool(), stored);
		QMetaObject::invokeMethod(view.get(), "edit", Q_ARG(QVariant, !stored));
		QMetaObject::invokeMethod(view.get(), "save");
		QTRY_COMPARE(view->property("saved").toBool(), true);
		QCOMPARE(onStore([](SettingsModel &s) { return s.getHideFps(); }), !stored);
	}
};

// A value saved through the mirror is in the file a fresh process reads.
class ChildReadsSavedMirror : public QObject {
	Q_OBJECT
private slots:
	void readBack() {
		// startMirror writes its argument as the configuration, so the saved file is passed back
		// in. Without it the child would start on an empty one and find none of the parent's
		// values.
		auto mirror = startMirror(readCoreConfig());
		QCOMPARE(mirror->getCallForwardToAddress(), QString("sip:desk@example.org"));
		// The meeting, conversation and network families.
		QCOMPARE(mirror->getConferenceLayout().value("id").toInt(), int(KestrovaEnums::ConferenceLayout::ActiveSpeaker));
		QCOMPARE(mirror->getDisplayNotificationContent(), false);
		QCOMPARE(mirror->getIpv6Enabled(), qEnvironmentVariable("KV_EXPECT_IPV6") == "1");
	}
};

// Saves one value from each of several families and lets a separate process read them, so that
// nothing kept in this process's memory can make the check pass.
class MirrorPersistenceTest : public QObject {
	Q_OBJECT
private slots:
	void savedValuesReachAFreshProcess() {
		auto mirror = startMirror();
		// An address: with no account, forwarding to the voicemail reaches no one and is not saved.
		mirror->setCallForwardToAddress("sip:desk@example.org");
		mirror->setConferenceLayout(KestrovaEnums::toVariantMap(KestrovaEnums::ConferenceLayout::ActiveSpeaker));
		mirror->setDisplayNotificationContent(false);
		// The opposite of the starting value is saved, so a child that fell back to the default
		// would be noticed. The value depends on that default, hence the variable that tells the
		// child what to expect.
		const bool ipv6 = !mirror->getIpv6Enabled();
		mirror->setIpv6Enabled(ipv6);
		mirror->save();
		QTRY_VERIFY(mirror->getIsSaved());
		// The child reads the file, so it must not be started before the write has reached it.
		QTRY_VERIFY(readCoreConfig().contains("call_forward_to_address=sip:desk@example.org"));
		auto child = runChild("ChildReadsSavedMirror", {QStringLiteral("KV_EXPECT_IPV6=") + (ipv6 ? "1" : "0")});
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out));
	}
};

// An edit made while a save is on its way stays, unsaved, and goes with the next save, across a restart.
class ChildReadsRaceResult : public QObject {
	Q_OBJECT
private slots:
	void readBack() {
		auto mirror = startMirror(readCoreConfig());
		QCOMPARE(mirror->getCallForwardToAddress(), QString("sip:second@example.org"));
		QCOMPARE(mirror->getVideoEnabled(), qEnvironmentVariable("KV_EXPECTED_VIDEO") == "1");
	}
};

class MirrorSaveRaceTest : public QObject {
	Q_OBJECT
private slots:
	void editDuringASaveWaitsForTheNextSave() {
		auto mirror = startMirror();
		const bool video = mirror->getVideoEnabled();
		mirror->setCallForwardToAddress("sip:first@example.org");
		mirror->setVideoEnabled(!video);
		// The SDK thread is busy while the save travels; the views edit again meanwhile.
		QSemaphore entered, release;
		// Holds the SDK thread inside a job. Waiting for the first semaphore makes sure the job
		// has begun before the save is sent behind it. Both semaphores are captured by reference,
		// so the job has to end before this function does.
		Thread::postToSdk([&] {
			entered.release();
			release.acquire();
		});
		entered.acquire();
		mirror->save();
		mirror->setCallForwardToAddress("sip:second@example.org");
		mirror->setVideoEnabled(video);
		// This has to come before settle, which waits for the SDK thread and would never return
		// while the job still holds it.
		release.release();
		settle();
		// The save carried the values of the moment it was called, so the store has the first
		// address. Its confirmation must neither overwrite the later edits nor count them as
		// saved: the video switch, back at its original value, now differs from the store again.
		QCOMPARE(onStore([](SettingsModel &s) { return s.getCallForwardToAddress(); }), QString("sip:first@example.org"));
		QCOMPARE(mirror->getCallForwardToAddress(), QString("sip:second@example.org"));
		QCOMPARE(mirror->getVideoEnabled(), video);
		QVERIFY(!mirror->getIsSaved());
		QVERIFY(readCoreConfig().contains("call_forward_to_address=sip:first@example.org"));

		mirror->save();
		QTRY_VERIFY(mirror->getIsSaved());
		QCOMPARE(mirror->getCallForwardToAddress(), QString("sip:second@example.org"));
		QVERIFY(readCoreConfig().contains("call_forward_to_address=sip:second@example.org"));
		auto child = runChild("ChildReadsRaceResult", {QString("KV_EXPECTED_VIDEO=%1").arg(video ? 1 : 0)});
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
	}
};

// Started by the view tests (settingsHelper.readInFreshProcess) in their own home: what a new start of the program
// reads there, every property of the settings mirror, the accounts, the codecs' and the LDAP servers' switches,
// printed as one JSON object.
class ChildPrintsStoredSettings : public QObject {
	Q_OBJECT
private slots:
	void print() {
		// The core starts on the configuration already in this home. startMirror is not used,
		// because it would write a configuration first.
		startCore();
		auto mirror = onSdk([] {
			SettingsModel::create();
			return SettingsCore::create();
		});
		settle();
		QJsonObject out;
		const QMetaObject *meta = mirror->metaObject();
		// Starts after the properties of QObject itself, so that objectName stays out. A property
		// added to the mirror later is printed without a change here.
		for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
			const QMetaProperty property = meta->property(i);
			QVariant read = property.read(mirror.get());
			// A choice as its number: an enumeration would be written by its name.
			if (read.metaType() == QMetaType::fromType<QVariantMap>()) {
				QVariantMap map = read.toMap();
				for (auto it = map.begin(); it != map.end(); ++it)
					if (it->metaType().flags() & QMetaType::IsEnumeration) *it = it->toInt();
				read = map;
			}
			const QJsonValue value = QJsonValue::fromVariant(read);
			if (!value.isUndefined() && !value.isNull()) out.insert(QString::fromLatin1(property.name()), value);
		}
		const auto accounts = onSdk([] {
			QJsonArray identities;
			QString preferred;
			auto core = CoreModel::instance()->getCore();
			for (const auto &account : core->getAccountList())
				identities.append(QString::fromStdString(account->getParams()->getIdentityAddress()->asStringUriOnly()));
			if (auto account = core->getDefaultAccount())
				preferred = QString::fromStdString(account->getParams()->getIdentityAddress()->asStringUriOnly());
			return std::make_pair(identities, preferred);
		});
		out.insert(QStringLiteral("accounts"), accounts.first);
		out.insert(QStringLiteral("defaultAccount"), accounts.second);
		// The codecs' switches ("audio/opus/48000") and the LDAP servers' (by server address): state of the core.
		const auto directories = onSdk([] {
			QJsonObject codecs, ldap;
			auto core = CoreModel::instance()->getCore();
			// The clock rate is part of the key because one codec name can come with several
			// rates, which would otherwise overwrite each other in the object.
			for (const auto &list : {core->getAudioPayloadTypes(), core->getVideoPayloadTypes()})
				for (const auto &codec : list)
					codecs.insert(QStringLiteral("%1/%2").arg(QString::fromStdString(codec->getMimeType()).toLower()).arg(codec->getClockRate()),
					              codec->enabled());
			for (const auto &directory : core->getRemoteContactDirectories()) {
				// Other kinds of remote directory have no LDAP parameters. A server whose
				// parameters are null is printed as switched off.
				if (directory->getType() != kestrova::RemoteContactDirectory::Type::Ldap) continue;
				auto params = directory->getLdapParams();
				ldap.insert(QString::fromStdString(directory->getServerUrl()), params && params->getEnabled());
			}
			return std::make_pair(codecs, ldap);
		});
		out.insert(QStringLiteral("codecs"), directories.first);
		out.insert(QStringLiteral("ldapServers"), directories.second);
		// The prefix lets a reader pick this line out of the other test output, and the compact
		// form keeps the whole object on that one line.
		std::printf("KV-STORED %s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
		std::fflush(stdout);
	}
};

// The child classes are registered like the others, since runChild asks for them by class name;
// renaming one means changing the string there as well.
KV_TEST(SettingsMirrorTest)
KV_TEST(ChildPrintsStoredSettings)
KV_TEST(ChildReadsRaceResult)
KV_TEST(MirrorSaveRaceTest)
KV_TEST(ChildReadsSavedMirror)
KV_TEST(MirrorPersistenceTest)
#include "tst_SettingsCore.moc"
