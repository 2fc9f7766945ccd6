// Lookups and calls from the views: values computed on the SDK thread, popups on failure.
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <chrono>
#include <kestrova/sim.hh>
#include <thread>

#include "CpuTime.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/SafeObject.hpp"
#include "tool/Utils.hpp"
#include "tool/VariantObject.hpp"
#include "tool/thread/Thread.hpp"

namespace sim = kestrova::sim;
using Lookup = std::unique_ptr<VariantObject>;

// Waits until the SDK thread has run everything posted so far and the answers are back on this thread.
static void settle() {
	// onSdkThread() waits for its task, so posted work that came before it is done by then. The
	// iterate() lets the SDK handle its own pending events.
	kvtest::onSdkThread([] { CoreModel::instance()->getCore()->iterate(); });
	// An empty second round waits for whatever the iterate() above posted to the same thread.
	kvtest::onSdkThread([] {});
	// The first pass delivers the queued answers; the second is for what their handlers may have
	// posted in turn.
	QCoreApplication::processEvents();
	QCoreApplication::processEvents();
}

// Adds the contact to the list first and announces it second, so whoever searches on friendCreated
// already finds it. Both happen in one task, on the thread that owns the SDK objects.
static std::shared_ptr<kestrova::Friend> addAppFriend(const std::string &name, const std::string &address) {
	return kvtest::onSdkThread([name, address] {
		auto f = sim::createFriend(name, address);
		ToolModel::getAppFriendList()->addFriend(f);
		emit CoreModel::instance()->friendCreated(f);
		return f;
	});
}

// A lookup is a VariantObject that holds a default at once and swaps it for the answer computed on
// the SDK thread, emitting valueChanged only when the two differ. The tests own their lookups
// through unique_ptr. To show that nothing was announced they call settle() first, because a count
// of zero before the answer has arrived proves nothing.
class UtilsLookupsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org"); });
	}
	// Runs before each test function and each data row. Emptying the list is not enough, since
	// FriendsManager keeps contacts in maps of its own.
	void init() {
		kvtest::onSdkThread([] {
			FriendsManager::instance()->clearMaps();
			auto list = ToolModel::getAppFriendList();
			for (const auto &f : list->getFriends())
				list->removeFriend(f);
		});
	}

	void displayNameDefaults_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QVariant>("expected"); // invalid: no object
		QTest::newRow("sip URI with port") << "sip:bob@example.net:5060" << QVariant("bob");
		QTest::newRow("no scheme") << "bob@example.net" << QVariant("bob");
		// Only sip in small letters is dropped. For sips and SIP the scheme itself stands before
		// the first colon and becomes the default.
		QTest::newRow("sips") << "sips:bob@example.net" << QVariant("sips");
		QTest::newRow("scheme in capitals") << "SIP:bob@example.net" << QVariant("SIP");
		QTest::newRow("empty") << "" << QVariant("");
		QTest::newRow("the word sip") << "sip" << QVariant();
	}
	void displayNameDefaults() {
		QFETCH(QString, address);
		QFETCH(QVariant, expected);
		Lookup lookup(Utils::getDisplayName(address));
		// For the word sip alone the function returns a null pointer, which callers have to
		// expect.
		QCOMPARE(bool(lookup), expected.isValid());
		if (lookup) QCOMPARE(lookup->getValue(), expected);
		// Lets the answer arrive while the lookup still exists, so that it does not run into the
		// next row.
		settle();
	}

	void displayNameArrivesOnce() {
		addAppFriend("bob builder", "sip:bob@example.net");
		Lookup lookup(Utils::getDisplayName("sip:bob@example.net"));
		// Connected before the event loop runs again. Answers come through this thread's queue, so
		// none can slip by in between.
		QSignalSpy spy(lookup.get(), &VariantObject::valueChanged);
		QCOMPARE(lookup->getValue(), QVariant("bob")); // at once, before the SDK thread answered
		QTRY_COMPARE(spy.count(), 1);
		// The contact was stored as bob builder; the capitals are added on the way.
		QCOMPARE(lookup->getValue(), QVariant("Bob Builder"));
		lookup->requestValue(); // the same answer again: nothing to announce
		settle();
		QCOMPARE(spy.count(), 1);
	}

	void equalAnswersAnnounceNothing() {
		addAppFriend("No Photo", "sip:plain@example.net");
		Lookup me(Utils::isMe("sip:you@example.net"));
		Lookup avatar(Utils::findAvatarByAddress("sip:plain@example.net"));
		QSignalSpy meSpy(me.get(), &VariantObject::valueChanged);
		QSignalSpy avatarSpy(avatar.get(), &VariantObject::valueChanged);
		// Both answers must be back before the counts of zero below mean something.
		settle();
		QCOMPARE(meSpy.count(), 0);
		QCOMPARE(avatarSpy.count(), 0);
		QCOMPARE(me->getValue(), QVariant(false));
		QCOMPARE(avatar->getValue(), QVariant(QString()));

		// The scheme may be missing and the host may differ in case; it is still the default
		// account.
		Lookup self(Utils::isMe("me@EXAMPLE.org"));
		QTRY_COMPARE(self->getValue(), QVariant(true));
	}

	void interpretUrl_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("atOnce");
		QTest::addColumn<QString>("later");
		QTest::newRow("user@domain") << "bob@example.net" << "sip:bob@example.net" << "sip:bob@example.net";
		QTest::newRow("sip kept") << "sip:bob@example.net" << "sip:bob@example.net" << "sip:bob@example.net";
		QTest::newRow("sips kept") << "sips:bob@example.net" << "sips:bob@example.net" << "sips:bob@example.net";
		QTest::newRow("bare user name") << "bob" << "bob" << "sip:bob@example.org";
		// Text that cannot be made into an address is kept as typed, both at once and later.
		QTest::newRow("not an address") << "bob smith" << "bob smith" << "bob smith";
	}
	void interpretUrl() {
		QFETCH(QString, text);
		QFETCH(QString, atOnce);
		QFETCH(QString, later);
		Lookup lookup(Utils::interpretUrl(text));
		QCOMPARE(lookup->getValue().toString(), atOnce);
		// Where both columns are equal this passes at once, before any answer. The settle() and
		// the second comparison then show that the answer does not change the text.
		QTRY_COMPARE(lookup->getValue().toString(), later);
		settle();
		QCOMPARE(lookup->getValue().toString(), later);
	}

	void contactLookupFollowsItsContact() {
		// Asked for before the contact exists: the lookup has to notice the contact when it is
		// added later.
		Lookup lookup(Utils::findFriendByAddress("carl@example.net"));
		QSignalSpy spy(lookup.get(), &VariantObject::valueChanged);
		settle();
		QCOMPARE(spy.count(), 0); // nobody yet: the default, invalid, stays
		QVERIFY(!lookup->getValue().isValid());

		// Another contact changes: nothing to compute again.
		auto other = addAppFriend("Dora", "sip:dora@example.net");
		kvtest::onSdkThread([other] { emit CoreModel::instance()->friendUpdated(other); });
		settle();
		QCOMPARE(spy.count(), 0);

		// Forgets what the manager kept from the earlier search, so the next one sees the new
		// contact.
		kvtest::onSdkThread([] { FriendsManager::instance()->clearMaps(); });
		// The host is in capitals here and in small letters in the lookup; the two must still
		// match.
		addAppFriend("Carl", "sip:carl@EXAMPLE.net");
		QTRY_COMPARE(spy.count(), 1);
		auto *gui = lookup->getValue().value<FriendGui *>();
		QVERIFY(gui);
		// The answer is computed on the SDK thread, but the handle must belong to the UI thread,
		// which is where views use it.
		QCOMPARE(gui->thread(), QThread::currentThread());
		QCOMPARE(gui->getCore()->getFullName(), QString("Carl"));
		QCOMPARE(gui->getCore()->getDefaultAddress(), QString("sip:carl@example.net"));
		QVERIFY(gui->getCore()->getIsStored());

		// The contact changes: the same handle and the same core show it, no new one is made.
		auto *core = gui->getCore();
		kvtest::onSdkThread([] {
			auto carl = ToolModel::findFriendByAddress(QStringLiteral("sip:carl@example.net"));
			// The given name lives in the vCard, so a contact that has none needs one before the
			// next line.
			if (!carl->getVcard()) carl->createVcard(carl->getName());
			carl->getVcard()->setGivenName("Carlos");
			emit CoreModel::instance()->friendUpdated(carl);
		});
		QTRY_COMPARE(gui->getCore()->getGivenName(), QString("Carlos"));
		QCOMPARE(lookup->getValue().value<FriendGui *>(), gui);
		QCOMPARE(gui->getCore(), core);
		// The handle stays the same while its content changes, so the lookup itself has nothing
		// new to announce.
		QCOMPARE(spy.count(), 1);
		// Handles are children of the lookup's core object. More than one would mean that updates
		// pile them up.
		QCOMPARE(lookup->getCoreObject()->findChildren<FriendGui *>().size(), 1);
	}

	// The contact has two addresses with different levels. The address lookup gives the level of
	// the one asked for, while the contact lookup gives the lower of the two, here
	// EndToEndEncrypted.
	void avatarAndSecurityLevels() {
		auto f = addAppFriend("Eve", "sip:eve@example.net");
		kvtest::onSdkThread([f] {
			f->setPhoto("file:///avatars/eve.png");
			f->addAddress(kestrova::Address::parse("sip:eve@work.example.net"));
			sim::setFriendSecurityLevel(f, "sip:eve@example.net", kestrova::SecurityLevel::EndToEndEncryptedAndVerified);
			sim::setFriendSecurityLevel(f, "sip:eve@work.example.net", kestrova::SecurityLevel::EndToEndEncrypted);
		});
		Lookup avatar(Utils::findAvatarByAddress("eve@example.net"));
		Lookup addressLevel(Utils::getFriendAddressSecurityLevel("sip:eve@example.net"));
		Lookup friendLevel(Utils::getFriendSecurityLevel("sip:eve@example.net"));
		Lookup stranger(Utils::getFriendSecurityLevel("sip:stranger@example.net"));
		QTRY_COMPARE(avatar->getValue(), QVariant("file:///avatars/eve.png"));
		QTRY_VERIFY(addressLevel->getValue().isValid() && friendLevel->getValue().isValid());
		QCOMPARE(addressLevel->getValue().value<KestrovaEnums::SecurityLevel>(),
		         KestrovaEnums::SecurityLevel::EndToEndEncryptedAndVerified);
		QCOMPARE(friendLevel->getValue().value<KestrovaEnums::SecurityLevel>(),
		         KestrovaEnums::SecurityLevel::EndToEndEncrypted);
		// Invalid is also the default for the stranger, so there is no change to wait for.
		settle();
		QVERIFY(!stranger->getValue().isValid());
	}

	// While the core is being configured, lookups answer with an invalid value even for a contact
	// that exists.
	void coreNotOnGivesUndefined() {
		addAppFriend("Fay", "sip:fay@example.net");
		kvtest::onSdkThread([] { sim::setConfiguring(CoreModel::instance()->getCore(), true); });
		Lookup avatar(Utils::findAvatarByAddress("sip:fay@example.net"));
		QSignalSpy spy(avatar.get(), &VariantObject::valueChanged);
		Lookup contact(Utils::findFriendByAddress("sip:fay@example.net"));
		QTRY_COMPARE(spy.count(), 1); // invalid differs from the empty default
		QVERIFY(!avatar->getValue().isValid());
		// The contact lookup starts out invalid and emits nothing, so the test has to wait for the
		// queue instead of for a signal.
		settle();
		QVERIFY(!contact->getValue().isValid());
		// All tests of the process share this core and init() does not reset the state, so it is
		// set back here.
		kvtest::onSdkThread([] { sim::setConfiguring(CoreModel::instance()->getCore(), false); });
		settle();
	}

	void accountLookups() {
		Lookup mine(Utils::findLocalAccountByAddress("sip:me@EXAMPLE.org"));
		Lookup none(Utils::findLocalAccountByAddress("sip:nobody@example.org"));
		QTRY_VERIFY(mine->getValue().value<AccountGui *>());
		QCOMPARE(mine->getValue().value<AccountGui *>()->getCore()->getIdentityAddress(), QString("sip:me@example.org"));
		QCOMPARE(mine->getValue().value<AccountGui *>()->thread(), QThread::currentThread());
		settle();
		QVERIFY(!none->getValue().isValid());

		// One lookup is kept through all three steps: it follows accounts as they go and come,
		// without being asked again.
		Lookup have(Utils::haveAccount());
		QTRY_COMPARE(have->getValue(), QVariant(true));
		kvtest::onSdkThread([] { kvtest::removeAccounts(); });
		QTRY_COMPARE(have->getValue(), QVariant(false));
		// Brings back the account that the following tests rely on.
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org"); });
		QTRY_COMPARE(have->getValue(), QVariant(true));
	}

	// Lookups dropped at once (their request may still be on its way) and lookups dropped while their answers wait
	// in this thread's queue: no value reaches their UI side. A lookup kept beside them gets its answer, so the
	// answers did travel.
	void droppedLookupsReceiveNothing() {
		addAppFriend("Gil", "sip:gil@example.net");
		// QSignalSpy cannot be copied or moved, hence the pointers in the vector.
		std::vector<std::unique_ptr<QSignalSpy>> dropped;
		auto lookups = [] {
			return std::vector<VariantObject *>{Utils::findFriendByAddress("sip:gil@example.net"),
			                                    Utils::findLocalAccountByAddress("sip:me@example.org"),
			                                    Utils::haveAccount()};
		};
		auto drop = [&dropped](VariantObject *lookup) {
			// The spy watches the inner core object, as the lookup itself is deleted on the next
			// line. It has to be connected first, or a value sent in between would go unseen.
			dropped.push_back(std::make_unique<QSignalSpy>(lookup->getCoreObject().get(), &SafeObject::valueChanged));
			delete lookup;
		};
		// 20 rounds of three lookups give 60 requests that are dropped right after they are made.
		for (int i = 0; i < 20; ++i)
			for (VariantObject *lookup : lookups())
				drop(lookup);

		Lookup kept(Utils::haveAccount());
		QSignalSpy keptAnswers(kept.get(), &VariantObject::valueChanged);
		const auto answered = lookups();
		// Waiting here without processing events keeps the answers in this thread's queue, so the
		// deletes below overtake them.
		kvtest::onSdkThread([] {}); // the requests ran there; their answers are queued here
		for (VariantObject *lookup : answered)
			drop(lookup);
		// Gives the account lookups a reason to compute once more, now that the dropped ones are
		// gone.
		kvtest::onSdkThread([] { emit CoreModel::instance()->accountAdded(nullptr, nullptr); });
		settle();
		QTRY_VERIFY(keptAnswers.count() >= 1);
		QCOMPARE(kept->getValue(), QVariant(true));
		// Leaves some extra time for stragglers before the counts of zero are checked.
		QTest::qWait(50);
		for (const auto &spy : dropped)
			QCOMPARE(spy->count(), 0);
	}

	// Last of the class: the directory stays for the rest of the process.
	void unknownAddressSearchesTheDirectoryOnce() {
		auto core = kvtest::sdkCore();
		kvtest::onSdkThread([core] { sim::addRemoteContactDirectory(core, false, {{"Hal Book", "sip:hal@book.example.net"}}); });
		Lookup first(Utils::getDisplayName("sip:hal@book.example.net"));
		// Lets the first request finish before the second is made, so the count tests what was
		// remembered and not two requests that merely overlapped.
		settle();
		Lookup second(Utils::getDisplayName("sip:hal@book.example.net"));
		settle();
		QCOMPARE(kvtest::onSdkThread([core] { return sim::directorySearchCount(core); }), size_t(1));
		// The directory's answer is cached: a later lookup shows the directory's name.
		Lookup third(Utils::getDisplayName("sip:hal@book.example.net"));
		QTRY_COMPARE(third->getValue(), QVariant("Hal Book"));
		// Still one search: the third lookup got its name from the cache.
		QCOMPARE(kvtest::onSdkThread([core] { return sim::directorySearchCount(core); }), size_t(1));
	}
};

// Utils::createCall() returns nothing, so these tests judge it by what it leaves behind: the calls
// of the core and the popups of the main window. The static helpers fetch SDK state on the SDK
// thread and hand back a copy or a shared pointer.
class UtilsCallsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

	// Gives title and description as one text for each popup that is not marked as a success. A
	// popup without that property counts as an error too.
	static QStringList errorToasts() {
		QStringList out;
		for (auto *toast : kvtest::toasts(App::instance()->getMainWindow()))
			if (!toast->property("isSuccess").toBool())
				out << toast->property("title").toString() + ": " + toast->property("description").toString();
		return out;
	}
	// The newest call is at the back of the list. With no call the result is null, so tests wait
	// for callCount() before they use it.
	static std::shared_ptr<kestrova::Call> lastCall() {
		return kvtest::onSdkThread([]() -> std::shared_ptr<kestrova::Call> {
			auto calls = CoreModel::instance()->getCore()->getCalls();
			return calls.empty() ? nullptr : calls.back();
		});
	}
	static std::string playedDtmfs() {
		return kvtest::onSdkThread([] { return sim::playedDtmfs(CoreModel::instance()->getCore()); });
	}
	// Cast to int because QCOMPARE wants both sides to have the same type.
	static int callCount() {
		return kvtest::onSdkThread([] { return int(CoreModel::instance()->getCore()->getCalls().size()); });
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org"); });
	}
	// Runs after each test function and row. Calls and popups left over would otherwise be counted
	// by the next one.
	void cleanup() {
		kvtest::onSdkThread([] {
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				call->terminate();
		});
		for (auto *toast : kvtest::toasts(App::instance()->getMainWindow()))
			delete toast;
	}

	void noneMeansTheConfiguredEncryption() {
		auto settings = App::instance()->getSettings();
		QVariantMap srtp;
		// The setting takes an entry of its own list, so the SRTP one is looked up by its id
		// instead of being built by hand.
		for (const QVariant &entry : settings->getMediaEncryptions())
			if (entry.toMap().value("id").toInt() == int(KestrovaEnums::MediaEncryption::Srtp)) srtp = entry.toMap();
		QVERIFY(!srtp.isEmpty());
		settings->setMediaEncryption(srtp);
		// The view gets control back at once: it would wait for ever here on a stuck SDK thread otherwise.
		QSemaphore release;
		// Blocks the SDK thread until release() below. The task refers to a local semaphore, so it
		// must get through before the function ends.
		Thread::postToSdk([&release] { release.acquire(); });
		Utils::createCall("sip:bob@example.net");
		release.release();
		QTRY_COMPARE(callCount(), 1);
		QCOMPARE(lastCall()->getParams()->getMediaEncryption(), kestrova::MediaEncryption::Srtp);
		// Without options the call receives video but sends none.
		QCOMPARE(lastCall()->getParams()->getVideoDirection(), kestrova::MediaDirection::RecvOnly);

		Utils::createCall("sip:ann@example.net", {{"localVideoEnabled", true}}, KestrovaEnums::MediaEncryption::Dtls);
		// The first call is still there, so the second makes two.
		QTRY_COMPARE(callCount(), 2);
		// An encryption passed by the caller wins over the configured one, which is still SRTP.
		QCOMPARE(lastCall()->getParams()->getMediaEncryption(), kestrova::MediaEncryption::Dtls);
		QVERIFY(lastCall()->getParams()->videoEnabled());
		QVERIFY(errorToasts().isEmpty());
	}

	// The registration number is cast to kestrova::RegistrationState for the default account. The
	// expected texts are looked up as translations, so the rows hold in any language.
	void failuresShowOnePopup_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<int>("registration");
		QTest::addColumn<QString>("description");
		QTest::newRow("not an address")
		    << "bob smith" << 2
		    << QCoreApplication::translate("ToolModel", "call_error_uninterpretable_sip_address").arg("bob smith");
		QTest::newRow("refused by the service") << "sip:wall@example.net" << 2
		                                        << QCoreApplication::translate("Utils", "information_popup_call_not_created_message");
		QTest::newRow("account still registering") << "sip:bob@example.net" << 1
		                                           << QCoreApplication::translate("ToolModel", "call_error_account_not_registered");
	}
	void failuresShowOnePopup() {
		QFETCH(QString, address);
		QFETCH(int, registration);
		QFETCH(QString, description);
		sim::setCallAnswer("sip:wall@example.net", sim::CallAnswer::Refuse);
		kvtest::onSdkThread(
		    [registration] { kvtest::useDefaultAccount("sip:me@example.org", kestrova::RegistrationState(registration)); });
		Utils::createCall(address);
		const QString expected = QCoreApplication::translate("Utils", "information_popup_error_title") + ": " + description;
		// Comparing the whole list checks the text and also that there is exactly one popup.
		QTRY_COMPARE(errorToasts(), QStringList{expected});
		QCOMPARE(callCount(), 0);
		// cleanup() leaves the account alone, so a registered one is put back for the tests that
		// follow.
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org"); });
	}

	// Several clicks while the account registers: as many popups, and no call ever starts by itself.
	void clicksWhileRegisteringNeverCallLater() {
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org", kestrova::RegistrationState::Progress); });
		for (int i = 0; i < 3; ++i)
			Utils::createCall("sip:bob@example.net");
		QTRY_COMPARE(errorToasts().size(), 3);
		// This is the moment when a call kept for later would start.
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@example.org"); });
		kvtest::onSdkThread([] { CoreModel::instance()->getCore()->iterate(); });
		// Nothing signals a call that does not come, so the test allows it some time to appear.
		QTest::qWait(100);
		QCOMPARE(callCount(), 0);
	}

	void groupCallFailureShowsItsText() {
		sim::setCallAnswer("sip:wall@example.net", sim::CallAnswer::Refuse);
		// One of the two guests refuses, which is enough for the whole group call to fail.
		Utils::createGroupCall("Sync", {"sip:ann@example.net", "sip:wall@example.net"});
		QTRY_COMPARE(errorToasts(),
		             QStringList{QCoreApplication::translate("Utils", "information_popup_error_title") + ": " +
		                         QCoreApplication::translate("ToolModel", "group_call_error_participants_invite")});
		Utils::createGroupCall("Sync", {"sip:ann@example.net", "sip:ben@example.net"});
		settle();
		// The popup of the first attempt is still there, as cleanup() has not run yet; one means
		// that the second attempt added none.
		QCOMPARE(errorToasts().size(), 1);
	}

	// Only the first character is played, as one Latin-1 byte: 12 gives 1 and é gives E9, while
	// empty text and €, which Latin-1 lacks, give a zero byte. The expected string needs its
	// length of 4, or it would end at the first zero. It is compared with the whole history of
	// tones, so no earlier test of this class may play any.
	void keyPadTones() {
		Utils::playDtmf("12");
		Utils::playDtmf("");
		Utils::playDtmf(QStringLiteral("é"));
		Utils::playDtmf(QStringLiteral("€"));
		// Each call returned once its tone was played.
		QCOMPARE(kvtest::onSdkThread([] { return sim::playedDtmfs(CoreModel::instance()->getCore()); }),
		         std::string("1\0\xE9\0", 4));
	}

	void keyPadToneWaitIsBounded() {
		kvtest::MessageCapture capture;
		QSemaphore release;
		Thread::postToSdk([&release] { release.acquire(); }); // the SDK thread is stuck
		QElapsedTimer timer;
		timer.start();
		Utils::playDtmf("5");
		// The lower bound allows for a timer that fires a little early, the upper one for a slow
		// machine.
		QVERIFY(timer.elapsed() >= Utils::PlayDtmfWaitMs - 50);
		QVERIFY(timer.elapsed() < Utils::PlayDtmfWaitMs + 2000);
		QCOMPARE(capture.countContaining(QtWarningMsg, "did not answer within"), 1);
		// Known stuck: the next key does not wait again.
		timer.restart();
		Utils::playDtmf("6");
		QVERIFY(timer.elapsed() < Utils::PlayDtmfWaitMs / 2);
		release.release();
		// The late keys are not lost: both play in order after the release. The size is checked
		// first because substr() throws when its start lies beyond the end.
		QTRY_VERIFY(playedDtmfs().size() >= 2 && playedDtmfs().substr(playedDtmfs().size() - 2) == "56");
		// Once the SDK thread has caught up, a key waits for its tone again.
		Utils::playDtmf("7");
		// No waiting macro here on purpose: the tone must already have been played when playDtmf()
		// returns.
		QCOMPARE(playedDtmfs().back(), '7');
	}

	// A key held down while the SDK thread is busy: twenty presses within a second, as key repeat sends them.
	// The UI thread blocks instead of spinning, so the wait costs no CPU, and no press starts inside another.
	void keyPadHeldWhileTheSdkThreadIsBusy() {
		// Tones of earlier tests are still in the history, so this test looks only at what comes
		// after them.
		const size_t before = playedDtmfs().size();
		QSemaphore release;
		Thread::postToSdk([&release] { release.acquire(); });
		// The UI thread is blocked inside playDtmf() for part of the time, so another thread has
		// to do the release. At 1200 ms it comes after the second or so that the 20 presses take
		// at 50 ms each.
		std::thread freer([&release] {
			std::this_thread::sleep_for(std::chrono::milliseconds(1200));
			release.release();
		});
		int presses = 0, reentered = 0;
		bool inside = false;
		QTimer repeat;
		repeat.setInterval(50);
		const qint64 cpuBefore = kvtest::threadCpuMs();
		QElapsedTimer wall;
		wall.start();
		// If playDtmf() ran an event loop while waiting, the timer could fire inside it and find
		// the flag still set.
		connect(&repeat, &QTimer::timeout, this, [&] {
			if (inside) ++reentered;
			inside = true;
			Utils::playDtmf("8");
			inside = false;
			if (++presses == 20) repeat.stop();
		});
		repeat.start();
		QTRY_COMPARE_WITH_TIMEOUT(presses, 20, 10000);
		// Taken before the remaining checks, so that their own work is not counted.
		const qint64 cpu = kvtest::threadCpuMs() - cpuBefore;
		const qint64 elapsed = wall.elapsed();
		// Joined before the checks below, which return early when they fail: destroying a
		// std::thread that is still joinable ends the process.
		freer.join();
		QCOMPARE(reentered, 0);
		qInfo("20 presses in %lld ms with the SDK thread busy: %lld ms of UI-thread CPU", qlonglong(elapsed), qlonglong(cpu));
		// A spinning wait burns its whole duration (at least PlayDtmfWaitMs); a blocked one next to nothing.
		QVERIFY2(cpu < Utils::PlayDtmfWaitMs / 5, qPrintable(QString::number(cpu)));
		// Every tone is played, in order, once the SDK thread is free.
		QTRY_COMPARE(playedDtmfs().size(), before + 20);
		QCOMPARE(playedDtmfs().substr(before), std::string(20, '8'));
	}
};

KV_TEST(UtilsLookupsTest)
KV_TEST(UtilsCallsTest)
#include "tst_UtilsLookups.moc"
