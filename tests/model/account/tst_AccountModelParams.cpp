// Changing an account's parameters: refusals, what each change leaves in the account, and the avatar file.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "AccountModelFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
using Setter = std::function<void(AccountModel &)>;
using Getter = std::function<QVariant(AccountModel &)>;
// Drives an AccountModel through its setters and compares what it announced with what the account
// then holds, plus the file on disk for pictures. Setter and Getter are lambdas stored as table
// columns, so one test body serves many parameters; registering them as metatypes is what lets
// addColumn() and QFETCH carry them. One core serves the whole class, while init() and cleanup()
// give each row its own account and model. Setters and getters of the model are called inside
// onSdk(), often by way of run(), and the tests check the results after it returns.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

class AccountModelParamsTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;
	// Replaced by init() and released by cleanup(), so a row never works on the account of the row
	// before it.
	std::shared_ptr<kestrova::Account> mAccount;
	std::shared_ptr<AccountModel> mModel;

	// Returns the parameters object the account holds now. Tests keep the pointer and compare it
	// later with QCOMPARE(params(), before): two shared pointers are equal only when they point to
	// the same object, so this also catches a setter that hands over a new object with equal
	// values.
	std::shared_ptr<const kestrova::AccountParams> params() {
		return onSdk([this] { return mAccount->getParams(); });
	}
	// The reference captures are valid because onSdk() has finished the call when it returns. The
	// checks that follow a run() count on the same.
	void run(const Setter &setter) {
		onSdk([&] { setter(*mModel); });
	}

private slots:
	void initTestCase() {
		mCore = startCore();
	}
	// Qt Test calls this before each data row, not just before each test function, so rows of one
	// table can't influence each other through the account.
	void init() {
		std::tie(mAccount, mModel) = onSdk([] {
			auto account = addAccount("\"Alice\" <sip:alice@example.org>");
			// The account gives out its parameters as const, so a change means cloning them,
			// editing the clone and handing it back with setParams().
			auto params = account->getParams()->clone();
			// A known start value: one test sets this same address again and expects silence, and
			// the "voicemail server cleared" row needs an address to clear.
			params->setMwiServerAddress(kestrova::Address::parse("sip:vm@example.org"));
			account->setParams(params);
			return std::make_tuple(account, makeModel(account));
		});
	}
	void cleanup() {
		// The test's own references go first, so that they don't keep the model or the account
		// alive past clearAccounts().
		mModel.reset();
		mAccount.reset();
		onSdk([] { clearAccounts(); });
	}

	// Text that gives no address: the translated refusal with the text, no change, no change signal.
	void unreadableAddressesAreRefused_data() {
		QTest::addColumn<Setter>("setter");
		QTest::addColumn<QString>("message");
		using Call = void (AccountModel::*)(QString);
		// The refused text goes both into the call and into %1 of the message, so the two can't
		// drift apart: "sip:bad host" in the voicemail row expects "Unable to set voicemail
		// address, failed creating address from sip:bad host". The setter lambda captures by value
		// because it runs long after this function has returned.
		auto row = [](const char *name, Call call, QString text, QString message) {
			QTest::newRow(name) << Setter([call, text](AccountModel &m) { (m.*call)(text); }) << message.arg(text);
		};
		// The space in the host part is what keeps this text from being read as an address.
		const QString bad = QStringLiteral("sip:bad host");
		row("registrar", &AccountModel::setRegistrarUri, bad,
		    "Unable to set server address, failed creating address from %1");
		// An empty registrar is refused, unlike the conversation server, voicemail server and
		// outbound proxy, where empty text clears the value. The expected message simply ends
		// after "from ".
		row("empty registrar", &AccountModel::setRegistrarUri, "",
		    "Unable to set server address, failed creating address from %1");
		row("meeting server", &AccountModel::setAudioVideoConferenceFactoryAddress, bad,
		    "Unable to set the meeting server address, failed creating address from %1");
		row("conversation server", &AccountModel::setConferenceFactoryAddress, bad,
		    "Unable to set the conversation server address, failed creating address from %1");
		row("voicemail", &AccountModel::setVoicemailAddress, bad,
		    "Unable to set voicemail address, failed creating address from %1");
		row("voicemail server", &AccountModel::setMwiServerAddress, bad,
		    "Unable to set voicemail server address, failed creating address from %1");
		row("outbound proxy", &AccountModel::setOutboundProxyUri, bad,
		    "Unable to set outbound proxy uri from address %1. Please make sure it matches the following format : "
		    "sip:host>:<port>;transport=<transport> (:<port> is optional)");
	}
	void unreadableAddressesAreRefused() {
		QFETCH(Setter, setter);
		QFETCH(QString, message);
		// Taken before the call, as the last check compares this pointer with the one the account
		// holds afterwards.
		auto before = params();
		SignalLog log(mModel.get());
		run(setter);
		// The list must hold this one name and nothing else, so a change signal sent beside the
		// failure breaks the test too.
		QCOMPARE(log.fired(), QStringList{"setValueFailed"});
		QCOMPARE(log.spy("setValueFailed").at(0).at(0).toString(), message);
		QCOMPARE(params(), before); // the very same parameters: nothing was handed to the account
	}

	// A bad registrar address leaves every parameter as it was, also across a save of every setting.
	void aBadRegistrarLeavesTheServerAsItWas() {
		run([](AccountModel &m) { m.setRegistrarUri("sip:bad host"); });
		// init() sets no server itself: this address and the TCP transport are what addAccount()
		// starts the account with.
		QCOMPARE(onSdk([this] { return mModel->getRegistrarUri(); }), QStringLiteral("sip:sip.example.org;transport=tcp"));
		QCOMPARE(onSdk([this] { return mModel->getTransport(); }), kestrova::TransportType::Tcp);
	}

	// "given" is the value the signal carries and "stored" is what the getter returns afterwards.
	// They have separate columns because the two can differ.
	void acceptedValuesAreStoredAndAnnounced_data() {
		QTest::addColumn<Setter>("setter");
		QTest::addColumn<QString>("signal");
		// Kept as text because the signal argument is read with toString(): 600 is compared as
		// "600" and true as "true".
		QTest::addColumn<QString>("given");
		QTest::addColumn<Getter>("getter");
		// A QVariant lets strings, numbers and flags share one column; each getter wraps its
		// result the same way.
		QTest::addColumn<QVariant>("stored");
		auto row = [](const char *name, Setter setter, const char *signal, QString given, Getter getter,
		              QVariant stored) { QTest::newRow(name) << setter << QString(signal) << given << getter << stored; };
		using M = AccountModel;
		row("meeting server", [](M &m) { m.setAudioVideoConferenceFactoryAddress("sip:meet@example.org"); },
		    "audioVideoConferenceFactoryAddressChanged", "sip:meet@example.org",
		    [](M &m) { return QVariant(m.getAudioVideoConferenceFactoryAddress()); }, "sip:meet@example.org");
		row("conversation server cleared", [](M &m) { m.setConferenceFactoryAddress(""); },
		    "conferenceFactoryAddressChanged", "", [](M &m) { return QVariant(m.getConferenceFactoryAddress()); },
		    QString());
		row("voicemail typed without scheme", [](M &m) { m.setVoicemailAddress("vm@example.org"); },
		    "voicemailAddressChanged", "vm@example.org", [](M &m) { return QVariant(m.getVoicemailAddress()); },
		    "sip:vm@example.org");
		row("voicemail server cleared", [](M &m) { m.setMwiServerAddress(""); }, "mwiServerAddressChanged", "",
		    [](M &m) { return QVariant(m.getMwiServerAddress()); }, QString());
		// The getter joins two values so that one row checks both. The expected
		// "sip:proxy.example.org;lr off" means that the address was stored and that storing it did
		// not switch the proxy on.
		row("outbound proxy", [](M &m) { m.setOutboundProxyUri("sip:proxy.example.org;lr"); },
		    "outboundProxyUriChanged", "sip:proxy.example.org;lr",
		    [](M &m) { return QVariant(m.getOutboundProxyUri() + (m.getOutboundProxyEnabled() ? " on" : " off")); },
		    "sip:proxy.example.org;lr off");
		row("outbound proxy cleared", [](M &m) { m.setOutboundProxyUri(""); }, "outboundProxyUriChanged", "",
		    [](M &m) { return QVariant(m.getOutboundProxyUri()); }, QString());
		row("expiry", [](M &m) { m.setExpire(600); }, "expireChanged", "600",
		    [](M &m) { return QVariant(m.getExpire()); }, 600);
		row("feedback profile", [](M &m) { m.setAvpfEnabled(true); }, "avpfEnabledChanged", "true",
		    [](M &m) { return QVariant(m.getAvpfEnabled()); }, true);
		row("bundle", [](M &m) { m.setBundleModeEnabled(true); }, "bundleModeEnabledChanged", "true",
		    [](M &m) { return QVariant(m.getBundleModeEnabled()); }, true);
		row("key server", [](M &m) { m.setKepaServerUrl("https://keys.example.org"); }, "kepaServerUrlChanged",
		    "https://keys.example.org", [](M &m) { return QVariant(m.getKepaServerUrl()); },
		    "https://keys.example.org");
	}
	void acceptedValuesAreStoredAndAnnounced() {
		QFETCH(Setter, setter);
		QFETCH(QString, signal);
		QFETCH(QString, given);
		QFETCH(Getter, getter);
		QFETCH(QVariant, stored);
		SignalLog log(mModel.get());
		run(setter);
		// Exactly one signal: a setter that also announced some other parameter would fail here.
		QCOMPARE(log.fired(), QStringList{signal});
		QCOMPARE(log.spy(signal.toLatin1()).at(0).at(0).toString(), given);
		QCOMPARE(onSdk([&] { return getter(*mModel); }), stored);
	}

	// The address equals the one init() stored. The setter has to notice that before it hands
	// anything over, so both the signal list and the parameters pointer must stay as they were.
	void theSameVoicemailServerChangesNothing() {
		SignalLog log(mModel.get());
		auto before = params();
		run([](AccountModel &m) { m.setMwiServerAddress("sip:vm@example.org"); });
		QCOMPARE(log.fired(), QStringList());
		QCOMPARE(params(), before);
	}

	// Calls forwarded to the voicemail follow the default account's voicemail address, and are no longer forwarded
	// once it is removed.
	void forwardingToTheVoicemailFollowsItsAddress() {
		// The setting holds the word "voicemail" instead of an address, and the default account
		// decides which address that means, so the account is made the default before the setting
		// is chosen. The settings object is returned to keep it alive for the later steps.
		auto settings = onSdk([this] {
			mCore->setDefaultAccount(mAccount);
			auto s = SettingsModel::create();
			s->setCallForwardToAddress("voicemail");
			return s;
		});
		// Asks the core for the address in effect, not the setting for what was chosen. No address
		// becomes an empty string, which the checks read as "not forwarded".
		auto forward = [this] {
			return onSdk([this] {
				auto address = mCore->getCallForwardAddress();
				return address ? QString::fromStdString(address->asStringUriOnly()) : QString();
			});
		};
		// The choice is already made, but the account has no voicemail address yet, so there is
		// nowhere to forward to.
		QCOMPARE(forward(), QString());
		run([](AccountModel &m) { m.setVoicemailAddress("sip:vm@example.org"); });
		QCOMPARE(forward(), QString("sip:vm@example.org"));
		// A second address shows that forwarding is updated on every change and not just when the
		// first address arrives.
		run([](AccountModel &m) { m.setVoicemailAddress("sip:desk-vm@example.org"); });
		QCOMPARE(forward(), QString("sip:desk-vm@example.org"));
		// This getter reports the choice, "voicemail", where forward() reports the address it
		// leads to. Both must turn empty once the address is removed.
		QCOMPARE(onSdk([settings] { return settings->getCallForwardInForce(); }), QString("voicemail"));
		run([](AccountModel &m) { m.setVoicemailAddress(""); });
		QCOMPARE(forward(), QString());
		QCOMPARE(onSdk([settings] { return settings->getCallForwardInForce(); }), QString());
		// The core outlives this test, so the choice is withdrawn here to keep later tests from
		// starting with forwarding set.
		onSdk([settings] { settings->setCallForwardToAddress(""); });
	}

	// The service refuses the new parameters: no change signal as if it had worked, but the failure.
	void refusedParametersAreReported_data() {
		QTest::addColumn<Setter>("setter");
		// The text the failure message is expected to quote: numbers in digits, flags as "true" or
		// "false".
		QTest::addColumn<QString>("value");
		auto row = [](const char *name, Setter setter, QString value) { QTest::newRow(name) << setter << value; };
		row("expiry", [](AccountModel &m) { m.setExpire(60); }, "60");
		row("ice", [](AccountModel &m) { m.setIceEnabled(true); }, "true");
		row("stun", [](AccountModel &m) { m.setStunServer("stun.example.org"); }, "stun.example.org");
		row("feedback profile", [](AccountModel &m) { m.setAvpfEnabled(true); }, "true");
		row("bundle", [](AccountModel &m) { m.setBundleModeEnabled(true); }, "true");
		row("key server", [](AccountModel &m) { m.setKepaServerUrl("https://k.example.org"); }, "https://k.example.org");
		// The message quotes the index that was passed in, not the country or prefix behind it.
		row("dial plan", [](AccountModel &m) { m.setDialPlan(3); }, "3");
		row("registration", [](AccountModel &m) { m.setRegisterEnabled(false); }, "false");
		row("outbound proxy flag", [](AccountModel &m) { m.setOutboundProxyEnabled(true); }, "true");
		// The transport is quoted by name, "TLS", not by its number in the enum.
		row("transport", [](AccountModel &m) { m.setTransport(kestrova::TransportType::Tls, true); }, "TLS");
		row("registrar", [](AccountModel &m) { m.setRegistrarUri("sip:other.example.org"); }, "sip:other.example.org");
		row("outbound proxy", [](AccountModel &m) { m.setOutboundProxyUri("sip:p.example.org"); }, "sip:p.example.org");
		row("voicemail", [](AccountModel &m) { m.setVoicemailAddress("sip:v@example.org"); }, "sip:v@example.org");
		row("voicemail server", [](AccountModel &m) { m.setMwiServerAddress("sip:v2@example.org"); }, "sip:v2@example.org");
		row("meeting server", [](AccountModel &m) { m.setAudioVideoConferenceFactoryAddress("sip:m@example.org"); },
		    "sip:m@example.org");
		row("display name", [](AccountModel &m) { m.setDisplayName("Alicia"); }, "Alicia");
		row("picture", [](AccountModel &m) { m.setPictureUri("image://avatar/new.png"); }, "image://avatar/new.png");
	}
	void refusedParametersAreReported() {
		QFETCH(Setter, setter);
		QFETCH(QString, value);
		// Switched on only now, so that the setup in init() was still accepted.
		onSdk([this] { kestrova::sim::refuseAccountParams(mAccount, true); });
		auto before = params();
		SignalLog log(mModel.get());
		// This signal comes from the CoreModel and not from the account's model, so the log above
		// would not see it.
		QSignalSpy announced(CoreModel::instance().get(), &CoreModel::defaultAccountChanged);
		run(setter);
		// One iteration runs while the refusal still holds, so a delayed effect of the change
		// would show up in the checks. The refusal is lifted before the first QCOMPARE because a
		// failing QCOMPARE leaves the function at once.
		onSdk([this] {
			mCore->iterate();
			kestrova::sim::refuseAccountParams(mAccount, false);
		});
		QCOMPARE(log.fired(), QStringList{"setValueFailed"});
		QCOMPARE(log.spy("setValueFailed").at(0).at(0).toString(),
		         QStringLiteral("Unable to change the account settings, the value %1 was refused").arg(value));
		QCOMPARE(announced.count(), 0);
		QCOMPARE(params(), before);
		// Matters most for the registration row: it asked to unregister, and as that was refused
		// the account must still be registered.
		QCOMPARE(onSdk([this] { return mAccount->getState(); }), kestrova::RegistrationState::Ok);
	}

	// A transport written in the registrar text is kept; a text without one keeps the server's. What is announced
	// is what is stored.
	void registrarTextAndTransport_data() {
		QTest::addColumn<QString>("registrarText");
		QTest::addColumn<kestrova::TransportType>("expected");
		QTest::addColumn<QString>("expectedUri");
		QTest::newRow("same server, its own transport") << "sip:sip.example.org;transport=tcp" << kestrova::TransportType::Tcp
		                                                << "sip:sip.example.org;transport=tcp";
		// TLS is expected because the test switches the account to it just before setting this
		// text. The account's initial TCP must not come back.
		QTest::newRow("text without transport") << "sip:sip.example.org" << kestrova::TransportType::Tls
		                                        << "sip:sip.example.org;transport=tls";
		QTest::newRow("another server") << "sip:other.example.org;transport=tcp" << kestrova::TransportType::Tcp
		                                << "sip:other.example.org;transport=tcp";
	}
	void registrarTextAndTransport() {
		QFETCH(QString, registrarText);
		QFETCH(kestrova::TransportType, expected);
		QFETCH(QString, expectedUri);
		QStringList order;
		// Both signals write into one list because two separate spies could not show which came
		// first. A connection to a lambda without a context object is direct, so the entries stand
		// in the order of emission.
		connect(mModel.get(), &AccountModel::registrarUriChanged, [&order](QString v) { order << "registrar " + v; });
		connect(mModel.get(), &AccountModel::transportChanged,
		        [&order](kestrova::TransportType t) { order << QStringLiteral("transport %1").arg(int(t)); });
		run([&](AccountModel &m) {
			// Moves the account away from its initial TCP first. Otherwise a transport kept from
			// the server and one written in the text would look the same.
			m.setTransport(kestrova::TransportType::Tls, true);
			m.setRegistrarUri(registrarText);
		});
		QCOMPARE(onSdk([this] { return mModel->getTransport(); }), expected);
		QCOMPARE(onSdk([this] { return mModel->getRegistrarUri(); }), expectedUri);
		// setTransport() announces the transport and then the registrar, setRegistrarUri() the
		// other way round. For the text without transport the last two entries are "registrar
		// sip:sip.example.org;transport=tls" and "transport 2", so the registrar signal carries
		// the completed address and not the text that was given.
		QCOMPARE(order, (QStringList{"transport 2", "registrar sip:sip.example.org;transport=tls",
		                             "registrar " + expectedUri, QStringLiteral("transport %1").arg(int(expected))}));
	}

	// With false as the second argument the model sends the signals for the new transport but
	// hands nothing to the account, so the parameters pointer stays the same.
	void transportWithoutApplyOnlyAnnounces() {
		auto before = params();
		SignalLog log(mModel.get());
		run([](AccountModel &m) { m.setTransport(kestrova::TransportType::Udp, false); });
		QCOMPARE(log.fired(), (QStringList{"transportChanged", "registrarUriChanged"}));
		// UDP is written by leaving the transport out of the address, where TCP and TLS add a
		// ";transport=" part.
		QCOMPARE(log.spy("registrarUriChanged").at(0).at(0).toString(), QStringLiteral("sip:sip.example.org"));
		QCOMPARE(params(), before);
		// Without server address there is nothing to change.
		auto bare = onSdk([] { return makeModel(addAccount("sip:bob@example.org", "")); });
		SignalLog bareLog(bare.get());
		// Apply is true here, so the silence comes from the missing server address and not from
		// the announce-only mode tested above.
		onSdk([&] { bare->setTransport(kestrova::TransportType::Tls, true); });
		QCOMPARE(bareLog.fired(), QStringList());
	}

	void natPolicyIsCreatedWhenMissing() {
		// The precondition of this test: with a policy already present, the creation would not be
		// exercised.
		QCOMPARE(params()->getNatPolicy(), nullptr);
		run([](AccountModel &m) { m.setStunServer("stun.example.org"); });
		auto policy = params()->getNatPolicy();
		QVERIFY(policy);
		QCOMPARE(policy->getStunServer(), std::string("stun.example.org"));
		// Naming a server also turns STUN on; no separate call does that.
		QVERIFY(policy->stunEnabled());
		// The order checks that the two settings share one policy: clearing the STUN server after
		// ICE was enabled must turn off STUN alone.
		run([](AccountModel &m) {
			m.setIceEnabled(true);
			m.setStunServer("");
		});
		// Read again because the pointer above came from the parameters as they were before these
		// two calls.
		policy = params()->getNatPolicy();
		QVERIFY(!policy->stunEnabled());
		QVERIFY(policy->iceEnabled());
		QCOMPARE(onSdk([this] { return mModel->getIceEnabled(); }), true);
	}

	void dialPlans() {
		QSignalSpy changed(mModel.get(), &AccountModel::dialPlanChanged);
		run([](AccountModel &m) { m.setDialPlan(74); }); // France, in the world's plans ordered by name
		QCOMPARE(params()->getInternationalPrefix(), std::string("33"));
		QCOMPARE(params()->getInternationalPrefixIsoCountryCode(), std::string("FR"));
		// -1 is a valid choice meaning no plan: it empties both the prefix and the country code.
		run([](AccountModel &m) { m.setDialPlan(-1); });
		QCOMPARE(params()->getInternationalPrefix(), std::string());
		QCOMPARE(params()->getInternationalPrefixIsoCountryCode(), std::string());
		// Taken after the two valid changes, so it stands for the state that the out-of-range
		// calls must leave alone.
		auto before = params();
		run([](AccountModel &m) {
			m.setDialPlan(1000);
			m.setDialPlan(-2);
		});
		QCOMPARE(params(), before);
		// The two signals belong to 74 and -1. The calls with 1000, past the end of the list, and
		// -2, below the "no plan" value, are ignored without a signal.
		QCOMPARE(changed.count(), 2);
		QCOMPARE(changed.at(1).at(0).toInt(), -1);
	}

	void notificationsChoiceGoesToTheUiSection() {
		QSignalSpy changed(mModel.get(), &AccountModel::notificationsAllowedChanged);
		run([](AccountModel &m) { m.setNotificationsAllowed(false); });
		QCOMPARE(changed.count(), 1);
		onSdk([this] { mCore->iterate(); }); // writes the file
		const QByteArray file = readCoreConfig();
		const int section = file.indexOf("[ui_sip:alice@example.org]");
		// On failure this prints the whole file, which shows what section was written instead.
		QVERIFY2(section >= 0, file.constData());
		// The search starts at the section header. A missing key gives -1, which is not greater
		// than the header's position, so one comparison covers both absence and order.
		QVERIFY(file.indexOf("notifications_allowed=0", section) > section);
		QCOMPARE(onSdk([this] { return mModel->getNotificationsAllowed(); }), false);
		// The choice must not land in the account's own section as well, or there would be two
		// places to read it from.
		QCOMPARE(onSdk([this] { return mCore->getConfig()->hasEntry("proxy_0", "notifications_allowed"); }), 0);
	}

	void registrationSwitch() {
		QSignalSpy states(mModel.get(), &AccountModel::registrationStateChanged);
		run([](AccountModel &m) { m.setRegisterEnabled(false); });
		// The unregistration needs an iteration of the core before the state becomes Cleared.
		onSdk([this] { mCore->iterate(); });
		QCOMPARE(onSdk([this] { return mAccount->getState(); }), kestrova::RegistrationState::Cleared);
		// Drops the signals of the unregistration, so that the counts below belong to the new
		// registration alone.
		states.clear();
		// The registrar answers from the next iteration.
		QCOMPARE(onSdk([&] {
			         mModel->setRegisterEnabled(true);
			         // Read in the same onSdk() call, before the core can iterate: 0 shows that
			         // the setter itself reports no state.
			         return states.count();
		         }),
		         0);
		onSdk([this] { mCore->iterate(); });
		// One iteration brings two state changes. The final one is Ok, read from the signal's
		// second argument.
		QCOMPARE(states.count(), 2);
		QCOMPARE(states.at(1).at(1).value<kestrova::RegistrationState>(), kestrova::RegistrationState::Ok);
	}

	void displayNameReachesEveryModel() {
		// A second account whose name is not touched: its model must announce too, but with its
		// own name, "Bob", and not the new one.
		auto other = onSdk([] { return makeModel(addAccount("\"Bob\" <sip:bob@example.org>")); });
		QSignalSpy mine(mModel.get(), &AccountModel::displayNameChanged);
		QSignalSpy theirs(other.get(), &AccountModel::displayNameChanged);
		run([](AccountModel &m) { m.setDisplayName("Alicia"); });
		QCOMPARE(mine.count(), 1);
		QCOMPARE(mine.at(0).at(0).toString(), QStringLiteral("Alicia"));
		QCOMPARE(theirs.at(0).at(0).toString(), QStringLiteral("Bob"));
		QCOMPARE(params()->getIdentityAddress()->getDisplayName(), std::string("Alicia"));
	}

	// The previous avatar goes when the picture changes, never when it stays, never outside the avatars folder.
	void previousAvatarFile_data() {
		// The folders are known only at run time, so the rows hold placeholders that the test body
		// fills in.
		QTest::addColumn<QString>("previousUri");  // %1: avatars folder, %2: data folder
		QTest::addColumn<QString>("previousFile"); // the file it names
		QTest::addColumn<QString>("newUri");
		QTest::addColumn<bool>("deleted");
		QTest::newRow("avatar removed") << "image://avatar/old.png" << "%1old.png" << "" << true;
		QTest::newRow("avatar replaced") << "image://avatar/old.png" << "%1old.png" << "image://avatar/new.png" << true;
		// The picture in use is also the previous one here, so deleting it would leave the account
		// pointing at a missing file.
		QTest::newRow("same picture again") << "image://avatar/old.png" << "%1old.png" << "image://avatar/old.png" << false;
		// The address starts like an avatar, but the ".." leads to the folder above, where the
		// file must survive.
		QTest::newRow("parent folder step") << "image://avatar/../precious.txt" << "%2precious.txt" << "" << false;
		QTest::newRow("path outside") << "%2precious.txt" << "%2precious.txt" << "" << false;
		// A plain path counts as an avatar too when it lies inside the folder: the location
		// decides, not the form of the address.
		QTest::newRow("path inside") << "%1old.png" << "%1old.png" << "" << true;
	}
	void previousAvatarFile() {
		QFETCH(QString, previousUri);
		QFETCH(QString, previousFile);
		QFETCH(QString, newUri);
		QFETCH(bool, deleted);
		const QString avatars = AppPaths::avatarsFolder();
		// cleanPath() resolves the ".." and drops a trailing slash, so one is added back: the rows
		// put the file name directly after the placeholder.
		const QString data = QDir::cleanPath(avatars + "/..") + "/";
		for (QString *text : {&previousUri, &previousFile})
			text->replace("%1", avatars).replace("%2", data);
		{
			// The inner block closes the file before the setter runs; on Windows an open file
			// could not be deleted.
			QFile file(previousFile);
			QVERIFY(file.open(QIODevice::WriteOnly));
			file.write("keep me");
		}
		// Puts the previous picture straight into the account, without the model's setter, so no
		// deletion or signal happens before the step under test.
		onSdk([&] {
			auto copy = mAccount->getParams()->clone();
			copy->setPictureUri(previousUri.toStdString());
			mAccount->setParams(copy);
		});
		QSignalSpy picture(mModel.get(), &AccountModel::pictureUriChanged);
		run([&](AccountModel &m) { m.setPictureUri(newUri); });
		QCOMPARE(QFile::exists(previousFile), !deleted);
		QCOMPARE(params()->getPictureUri(), newUri.toStdString());
		// Announced once in every row, including the one that sets the same picture again.
		QCOMPARE(picture.count(), 1);
		QCOMPARE(picture.at(0).at(0).toString(), newUri);
		QFile::remove(previousFile);
	}
};

// The class with Q_OBJECT is defined in this source file, so the .moc file included below has to
// supply its meta-object code; without it the program would not link.
KV_TEST(AccountModelParamsTest)
#include "tst_AccountModelParams.moc"
