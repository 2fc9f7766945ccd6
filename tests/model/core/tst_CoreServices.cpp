/*
 * Drives the core model from the test thread and checks what it announces, logs and stores. Most
 * tests start a core with startCore(), do their work on it inside onSdk() blocks, and then compare
 * signal spies, captured messages or copied values. Signals are spied on or connected, and logs
 * captured, before the action that triggers them, because nothing emitted earlier can be
 * recovered. Several classes share one started core between their tests, so settings and calls
 * left behind by one test are visible to the next. Ending the SDK thread cannot be undone within a
 * process, so that case runs in a child process.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "CoreFixture.hpp"
#include "MessageCapture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "model/account/OIDCModel.hpp"

using namespace kvtest;

// A display name a caller controls: quotes, an apostrophe and a shell command.
static const QString Hostile = QStringLiteral("Bob \"O\'Neil\"; rm -rf ~");

// Runs a configured command line on an incoming call and compares the exact argument list the
// program received. A small shell script acts as the program and records its arguments, which
// shows where the boundaries between them really fell.
class IncomingCallProgramTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	// The script path contains a space on purpose, so templates have to quote it. The output path
	// reaches the script through the environment and so stays out of the arguments under test.
	QString mScript, mOut;
	std::shared_ptr<kestrova::Core> mCore;

	// Splits the recording at its NUL separators, the one byte an argument cannot contain.
	// Arguments "plain" and "two words" are stored as plain, NUL, two words, NUL; the split gives
	// three parts and the empty third one is dropped. An unreadable file gives an empty list.
	QStringList readArguments() {
		QFile file(mOut);
		if (!file.open(QIODevice::ReadOnly)) return {};
		QStringList out;
		for (const QByteArray &part : file.readAll().split('\0'))
			out << QString::fromUtf8(part);
		out.removeLast(); // after the last separator
		return out;
	}

private slots:
	void initTestCase() {
		mScript = mDir.path() + "/record args.sh";
		mOut = mDir.path() + "/args";
		QFile script(mScript);
		QVERIFY(script.open(QIODevice::WriteOnly));
		// Arguments are collected in a .tmp file that is renamed at the end. The rename makes the
		// output appear complete in one step, so a test that waits for the file to exist cannot
		// read half a list. The first command creates the file even when there are no arguments.
		script.write("#!/bin/sh\n: > \"$KV_ARGS_OUT.tmp\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$KV_ARGS_OUT.tmp\"; "
		             "done\nmv \"$KV_ARGS_OUT.tmp\" \"$KV_ARGS_OUT\"\n");
		script.close();
		// Without the execute permission the script could not be started as a program.
		QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
		qputenv("KV_ARGS_OUT", mOut.toUtf8());
		mCore = startCore();
	}

	void callerDataStaysInItsArgument_data() {
		QTest::addColumn<QString>("commandLine");
		QTest::addColumn<bool>("disabled");
		QTest::addColumn<QString>("from");
		QTest::addColumn<QString>("subject");
		QTest::addColumn<QStringList>("expected"); // empty: nothing runs
		const QString script = "\"" + mScript + "\"";
		// Once the C++ escapes are resolved, this is a SIP address whose quoted display name has
		// backslash-escaped inner quotes. Parsed, the name equals Hostile and the user part is
		// bob.
		const QString hostile = QStringLiteral("\"Bob \\\"O\'Neil\\\"; rm -rf ~\" <sip:bob@example.org>");
		// Here $1 is the user part and $2 the display name. The last $2 is unquoted in the
		// template, yet the name with its spaces, quotes and semicolon must still arrive as one
		// argument, giving three in total.
		QTest::newRow("display name with quotes and a command")
		    << script + " --user=$1 \"--name=$2\" $2" << false << hostile << QString()
		    << QStringList{"--user=bob", "--name=" + Hostile, Hostile};
		// In a web address the values are percent-encoded; elsewhere they stay as they are.
		QTest::newRow("web address") << script + " \"https://x.example/?u=$1&n=$2\" \"$2\"" << false
		                             << "\"Ann & co\" <sip:a&b@example.org>" << QString()
		                             << QStringList{"https://x.example/?u=a%26b&n=Ann%20%26%20co", "Ann & co"};
		// The user part itself contains $2. Replacing placeholders in a second pass over the
		// result would turn x$2 into "xnot this", so the expected value proves that inserted text
		// is not scanned again.
		QTest::newRow("placeholder inside a value") << script + " $1" << false << "<sip:x$2@example.org>"
		                                            << "not this" << QStringList{"x$2"};
		// When the call has a subject, $2 stands for it instead of the caller's display name.
		QTest::newRow("meeting subject") << script + " $2" << false << hostile << "Weekly sync"
		                                 << QStringList{"Weekly sync"};
		// Quotes in the template group words and are then removed: "two words" is one argument. No
		// caller data is added when no placeholder asks for it.
		QTest::newRow("no placeholders") << script + " plain \"two words\"" << false << hostile << QString()
		                                 << QStringList{"plain", "two words"};
		QTest::newRow("switched off") << script + " $1" << true << hostile << QString() << QStringList();
		QTest::newRow("empty template") << QString() << false << hostile << QString() << QStringList();
	}
	void callerDataStaysInItsArgument() {
		QFETCH(QString, commandLine);
		QFETCH(bool, disabled);
		QFETCH(QString, from);
		QFETCH(QString, subject);
		QFETCH(QStringList, expected);
		// A recording left by the previous row would satisfy the existence check at once, or break
		// the rows that expect no program.
		QFile::remove(mOut);
		auto core = mCore;
		QSignalSpy state(CoreModel::instance().get(), &CoreModel::callStateChanged);
		// The settings are written before the call is received, so they are in force when the core
		// handles it.
		onSdk([=] {
			core->getConfig()->setString("ui", "command_line", commandLine.toStdString());
			core->getConfig()->setBool("ui", "disable_command_line", disabled);
			kestrova::sim::receiveCall(core, from.toStdString(), subject.toStdString());
			core->iterate();
		});
		QCOMPARE(state.count(), 1); // announced whether a program runs or not
		if (expected.isEmpty()) {
			// Absence cannot be polled for, so a program started by mistake gets half a second to
			// leave its recording.
			QTest::qWait(500);
			QVERIFY(!QFile::exists(mOut));
		} else {
			// The program runs as a separate process and finishes at its own pace, hence the
			// polling.
			QTRY_VERIFY(QFile::exists(mOut));
			QCOMPARE(readArguments(), expected);
		}
		// The core is shared by all rows, so the call is ended here and the next row starts
		// without it.
		onSdk([core] {
			for (const auto &call : core->getCalls())
				kestrova::sim::endCall(core, call, kestrova::Call::Status::Success);
			core->iterate();
		});
	}
};

// Starts a core on a configuration with a given stored version and checks which upgrade steps
// changed it. Each step has its own threshold, so an older file gets more of them.
class MigrationTest : public QObject {
	Q_OBJECT
private slots:
	void stepsFollowTheStoredVersion_data() {
		QTest::addColumn<int>("version");
		// Versions 0 to 6 need some migration, 7 is the version the migration writes, and 8 stands
		// for a file written by a newer application.
		for (int v = 0; v <= 8; ++v)
			QTest::newRow(qPrintable(QString("rc_version %1").arg(v))) << v;
	}
	void stepsFollowTheStoredVersion() {
		QFETCH(int, version);
		const QByteArray domain = CoreModel::ServiceDomain.toUtf8();
		// Three accounts cover the cases: the service's domain with a conference factory, the same
		// domain without one, and a foreign domain. The old upload address and the video setting
		// are there to be migrated too.
		writeCoreConfig("[ui]\nrc_version=" + QByteArray::number(version) +
		                "\n[video]\nautomatically_accept=0\n"
		                "[misc]\nlog_collection_upload_server_url=" +
		                CoreModel::OldLogUploadUrl.toUtf8() + "\n[proxy_0]\nidentity=sip:alice@" + domain +
		                "\nconference_factory=sip:old-factory@" + domain + "\n[proxy_1]\nidentity=sip:bob@" + domain +
		                "\n[proxy_2]\nidentity=sip:carol@elsewhere.example\n");
		// Must exist before the core starts, because the version warning checked at the end is
		// logged during the start.
		MessageCapture capture;
		auto core = startCore();
		// A plain copy of the account values, filled on the SDK thread so that the comparisons
		// below need not touch SDK objects from the test thread.
		struct Seen {
			std::string contact, factory, avFactory, route, kepa;
			int expires, publishExpires;
			bool cpim, bundle;
		};
		auto seen = onSdk([core] {
			std::vector<Seen> out;
			for (const auto &account : core->getAccountList()) {
				auto p = account->getParams();
				auto routes = p->getRoutesAddresses();
				out.push_back({p->getContactParameters(), p->getConferenceFactoryUri(),
				               p->getAudioVideoConferenceFactoryAddress()
				                   ? p->getAudioVideoConferenceFactoryAddress()->asStringUriOnly()
				                   : "",
				               routes.empty() ? "" : routes.front()->asStringUriOnly(), p->getKepaAlgo(), p->getExpires(),
				               p->getPublishExpires(), p->cpimInBasicChatRoomEnabled(), p->rtpBundleEnabled()});
			}
			return out;
		});
		QCOMPARE(seen.size(), size_t(3));
		const std::string d = domain.toStdString();
		// Route, key agreement, upload address and video settings change for any version below 7;
		// the other steps have lower thresholds.
		const bool migrates = version < 7;
		// With version 3, the contact parameters, expiry of 3600, old factory and cpim flag stay
		// as loaded, since their thresholds are 1, 1, 2 and 3. Bundling, the audio-video factory,
		// the publish expiry of 120, the route and the key agreement are still applied.
		for (int i = 0; i < 2; ++i) { // the service's own domain
			const Seen &s = seen[size_t(i)];
			QCOMPARE(s.contact, std::string(migrates && version < 1 ? "message-expires=2419200" : ""));
			QCOMPARE(s.expires, migrates && version < 1 ? 600 : 3600);
			if (i == 0)
				QCOMPARE(s.factory, migrates && version < 2 ? "sip:conference-factory@" + d : "sip:old-factory@" + d);
			else QCOMPARE(s.factory, std::string()); // an empty factory stays empty
			QCOMPARE(s.cpim, migrates && version < 3);
			QCOMPARE(s.bundle, migrates && version < 4);
			QCOMPARE(s.avFactory, migrates && version < 5 ? "sip:videoconference-factory@" + d : std::string());
			QCOMPARE(s.publishExpires, migrates && version < 6 ? 120 : -1);
			QCOMPARE(s.route, migrates ? "sip:" + d + ";transport=tls" : std::string());
			QCOMPARE(s.kepa, std::string(migrates ? "c25519" : ""));
		}
		const Seen &other = seen[2]; // another domain: only the key agreement
		QCOMPARE(other.kepa, std::string(migrates ? "c25519" : ""));
		QCOMPARE(other.expires, 3600);
		QCOMPARE(other.route, std::string());
		QCOMPARE(other.cpim, false);

		const QString upload = QString::fromStdString(onSdk([core] { return core->getLogCollectionUploadServerUrl(); }));
		QCOMPARE(upload, migrates ? CoreModel::LogUploadUrl : CoreModel::OldLogUploadUrl);
		auto config = onSdk([core] { return core->getConfig(); });
		// The fallback of -1 marks a key that is missing from the configuration, which tells it
		// apart from a stored 0.
		auto video = onSdk([config] {
			return std::vector<int>{config->getInt("video", "automatically_accept", -1),
			                        config->getInt("video", "automatically_initiate", -1),
			                        config->getInt("video", "automatically_accept_direction", -1)};
		});
		// Without migration only the 0 written above is found and the two other keys are missing.
		// With migration all three are present.
		QCOMPARE(video, migrates ? (std::vector<int>{0, 0, 2}) : (std::vector<int>{0, -1, -1}));
		// Writes pending changes to disk, since the next check reads the file and not the
		// configuration in memory.
		onSdk([core] { core->getConfig()->sync(); });
		// The stored version is raised to 7 but never lowered: 3 becomes 7, while 8 stays 8.
		QVERIFY(readCoreConfig().contains("rc_version=" + QByteArray::number(version > 7 ? version : 7)));
		QCOMPARE(capture.countContaining(QtWarningMsg, "is more recent than app rc file version"), version > 7 ? 1 : 0);
	}
};

// Covers both ways of setting a provisioning address: useFetchConfig(), which checks it and offers
// it through requestFetchConfig, and setFetchConfig(), which stores it and requests a restart. The
// fetch itself happens at the next core start.
class ProvisioningTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		startCore();
	}

	void missingFileIsRefusedWithAPopup_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QString>("warning");
		QTest::newRow("missing file") << "no-such-provisioning.xml"
		                              << "Remote provisioning cannot be retrieved. Command have been cleaned";
		QTest::newRow("no address") << "" << "Remote provisioning requested without an address";
		QTest::newRow("blanks") << " \t" << "Remote provisioning requested without an address";
	}
	void missingFileIsRefusedWithAPopup() {
		QFETCH(QString, address);
		QFETCH(QString, warning);
		auto model = CoreModel::instance();
		QSignalSpy request(model.get(), &CoreModel::requestFetchConfig);
		MessageCapture capture;
		onSdk([model, address] { model->useFetchConfig(address, false); });
		// Lets work queued for this thread run first, so that a late request or warning is counted
		// too.
		QCoreApplication::processEvents();
		QCOMPARE(request.count(), 0);
		// One warning gives the reason and the other comes from the popup. An exact total also
		// catches unexpected extra warnings.
		QCOMPARE(capture.count(QtWarningMsg), 2);
		QCOMPARE(capture.countContaining(QtWarningMsg, warning), 1);
		// No window yet: the popup's English text reaches the log.
		QCOMPARE(capture.countContaining(QtWarningMsg, "No window for the popup: Error - Remote provisioning cannot be retrieved"), 1);
	}

	void localFileIsOfferedAsAFileAddress() {
		const QString local = homeFolder() + "/provisioning.xml";
		QFile file(local);
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.write("[ui]\nx=1\n");
		file.close();
		auto model = CoreModel::instance();
		QSignalSpy request(model.get(), &CoreModel::requestFetchConfig);
		const QString previous = QDir::currentPath();
		// The relative name is resolved against the current directory, which belongs to the whole
		// process. It is therefore changed just for this call and restored before any check can
		// leave the function.
		QDir::setCurrent(homeFolder());
		onSdk([model] { model->useFetchConfig("provisioning.xml", false); });
		QDir::setCurrent(previous);
		QCOMPARE(request.count(), 1);
		QCOMPARE(request.at(0).at(0).toString(), "file://" + local);
		QCOMPARE(request.at(0).at(1).toBool(), false);
	}

	// A path such as C:\Users\John Doe\provisioning.xml has to become a file: address with the
	// space as %20 and no backslashes. The test checks these properties and not one exact
	// spelling.
	void windowsPathBecomesAnEncodedFileAddress() {
		auto model = CoreModel::instance();
		QSignalSpy restart(model.get(), &CoreModel::requestRestart);
		QVERIFY(onSdk([model] { return model->setFetchConfig("C:\\Users\\John Doe\\provisioning.xml"); }));
		QCOMPARE(restart.count(), 1);
		const QString uri = QString::fromStdString(onSdk([model] { return model->getCore()->getProvisioningUri(); }));
		QVERIFY2(uri.startsWith("file:") && uri.contains("John%20Doe") && !uri.contains('\\'), qPrintable(uri));
		QVERIFY(!onSdk([model] { return model->setFetchConfig(""); }));
		// The count is still one, because a call that returns false must not request another
		// restart.
		QCOMPARE(restart.count(), 1);
	}

	// The address may carry a token in its query: the log names the host only.
	void provisionedConfigurationIsAppliedAtTheNextStart() {
		const QString address = "https://provisioning.example/rc?token=s3cr3t-t0ken";
		kestrova::sim::setProvisioning(address.toStdString(), "[ui]\nprovisioned=yes\n");
		auto model = CoreModel::instance();
		// Two logs are watched, the SDK's own and Qt's messages, because the token could leak
		// through either one.
		SdkLog sdkLog;
		MessageCapture capture;
		QVERIFY(onSdk([model, address] { return model->setFetchConfig(address); }));
		// The spy is connected before the start that fetches the configuration. It stays valid for
		// the second start below, as the same model object announces both results.
		QSignalSpy status(model.get(), &CoreModel::configuringStatus);
		auto core = startCore();
		deliver();
		QCOMPARE(status.count(), 1);
		QCOMPARE(status.at(0).at(1).value<kestrova::ConfiguringState>(), kestrova::ConfiguringState::Successful);
		QCOMPARE(onSdk([core] { return core->getConfig()->getString("ui", "provisioned", ""); }), std::string("yes"));
		QCOMPARE(sdkLog.count("Remote provisioning applied from provisioning.example"), 1);

		// An address that does not answer: its failure is logged and reported without the token too.
		QVERIFY(onSdk([model] { return model->setFetchConfig("https://provisioning.example/other?token=s3cr3t-t0ken"); }));
		startCore();
		deliver();
		// The spy keeps counting across both starts, so the failed attempt is the second entry, at
		// index 1.
		QCOMPARE(status.count(), 2);
		QCOMPARE(status.at(1).at(1).value<kestrova::ConfiguringState>(), kestrova::ConfiguringState::Failed);
		QVERIFY(!status.at(1).at(2).value<std::string>().empty());
		QVERIFY(!QString::fromStdString(status.at(1).at(2).value<std::string>()).contains("s3cr3t"));
		QCOMPARE(sdkLog.count("Remote provisioning from provisioning.example failed"), 1);
		QCOMPARE(sdkLog.count("s3cr3t"), 0);
		for (const auto &message : capture.messages())
			QVERIFY2(!message.second.contains("s3cr3t"), qPrintable(message.second));
		onSdk([] { CoreModel::instance()->getCore()->setProvisioningUri(""); });
	}
};

// A provisioning request made before the core is on waits for it and is then always confirmed.
class ProvisioningBeforeStartTest : public QObject {
	Q_OBJECT
private slots:
	// The request passes false for the confirmation flag, yet true must come out, because it was
	// made before the core was on. The file is left empty since it just has to exist.
	void requestWaitsForTheCoreAndAsksTheUser() {
		const QString local = homeFolder() + "/early.xml";
		QFile file(local);
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.close();
		auto model = CoreModel::instance();
		// The answer comes from the iterating core on the SDK thread: collect it on this thread.
		QList<QPair<QString, bool>> requests;
		connect(model.get(), &CoreModel::requestFetchConfig, this,
		        [&requests](QString path, bool ask) { requests.append({path, ask}); }, Qt::QueuedConnection);
		onSdk([model, local] { model->useFetchConfig(local, false); });
		QCoreApplication::processEvents();
		QCOMPARE(requests.size(), 0);
		startCore();
		QTRY_COMPARE(requests.size(), 1);
		QCOMPARE(requests.at(0).first, "file://" + local);
		QCOMPARE(requests.at(0).second, true);
		// Gives the iterating core time to repeat the request, which a check made right after the
		// first answer would miss.
		QTest::qWait(100);
		QCOMPARE(requests.size(), 1); // asked once only
	}
};

// Checks the result of an update check and the flag that tells whether the user asked for it. In
// the signal, argument 1 is the result and argument 4 the flag.
class UpdateCheckTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

private slots:
	void initTestCase() {
		mCore = startCore();
	}

	// The version asked about is fixed at 6.0.0 and only the feed varies: 7.1.0 is newer, while
	// 6.0.0 and 5.9.9 both count as up to date, so a downgrade is never offered.
	void answersCarryTheLastRequestFlag_data() {
		QTest::addColumn<QString>("feedVersion"); // empty: the feed fails
		QTest::addColumn<bool>("byUser");
		QTest::addColumn<int>("result");
		QTest::newRow("newer, asked by the user") << "7.1.0" << true << int(kestrova::VersionUpdateCheckResult::NewVersionAvailable);
		QTest::newRow("same, automatic") << "6.0.0" << false << int(kestrova::VersionUpdateCheckResult::UpToDate);
		QTest::newRow("older") << "5.9.9" << true << int(kestrova::VersionUpdateCheckResult::UpToDate);
		QTest::newRow("feed error") << QString() << false << int(kestrova::VersionUpdateCheckResult::Error);
	}
	void answersCarryTheLastRequestFlag() {
		QFETCH(QString, feedVersion);
		QFETCH(bool, byUser);
		QFETCH(int, result);
		const std::string root = "https://updates.example/releases";
		if (feedVersion.isEmpty()) kestrova::sim::failReleaseFeed(root);
		else kestrova::sim::setReleaseFeed(root, feedVersion.toStdString(), "https://updates.example/download");
		auto core = mCore;
		auto model = CoreModel::instance();
		QSignalSpy answer(model.get(), &CoreModel::versionUpdateCheckResultReceived);
		onSdk([core, model, root, byUser] {
			core->getConfig()->setString("misc", "version_check_url_root", root);
			model->checkForUpdate("6.0.0", byUser);
			core->iterate();
		});
		QCOMPARE(answer.count(), 1);
		QCOMPARE(int(answer.at(0).at(1).value<kestrova::VersionUpdateCheckResult>()), result);
		QCOMPARE(answer.at(0).at(4).toBool(), byUser);
	}

	// Both requests are made before the core iterates, so their answers arrive after the second
	// call has stored false. Even the answer to the first request, made with true, then carries
	// false. The feed address is the one the previous test left in the shared core.
	void theFlagIsTheLastOneStored() {
		auto core = mCore;
		auto model = CoreModel::instance();
		QSignalSpy answer(model.get(), &CoreModel::versionUpdateCheckResultReceived);
		onSdk([core, model] {
			model->checkForUpdate("6.0.0", true);
			model->checkForUpdate("6.0.0", false);
			core->iterate();
		});
		QCOMPARE(answer.count(), 2);
		QCOMPARE(answer.at(0).at(4).toBool(), false);
	}

	void switchedOffMeansNoAnswer() {
		auto core = mCore;
		auto model = CoreModel::instance();
		QSignalSpy answer(model.get(), &CoreModel::versionUpdateCheckResultReceived);
		MessageCapture capture;
		onSdk([core, model] {
			core->getConfig()->setInt("ui", "check_for_update_enabled", 0);
			model->checkForUpdate("6.0.0", true);
			core->iterate();
			// Switched back on within the same block, because the core and its configuration are
			// shared.
			core->getConfig()->setInt("ui", "check_for_update_enabled", 1);
		});
		QCOMPARE(answer.count(), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Check for update settings is not set"), 1);
	}
};

// Sends authentication requests to the model and follows the bearer logins it starts. Logins are
// kept per user and realm: a repeated request replaces the running one, while a different realm
// runs beside it.
class BearerSignInTest : public QObject {
	Q_OBJECT
	static std::shared_ptr<kestrova::AuthInfo> auth(const char *user, const char *realm, const QByteArray &server) {
		auto info = std::make_shared<kestrova::AuthInfo>();
		info->setUsername(user);
		info->setRealm(realm);
		info->setAuthorizationServer(server.toStdString());
		return info;
	}
	// Queues the callback and iterates the core once, so the request has reached the core's
	// listeners by the time this returns.
	static void request(const std::shared_ptr<kestrova::AuthInfo> &info, kestrova::AuthMethod method) {
		onSdk([info, method] {
			auto core = CoreModel::instance()->getCore();
			kestrova::sim::queueCoreCallback(core, [info, method](kestrova::CoreListener &l, const auto &c) {
				l.onAuthenticationRequested(c, info, method);
			});
			core->iterate();
		});
	}

private slots:
	void initTestCase() {
		startCore();
	}

	void loginsPerKeyTimeOutAndReport() {
		// An identity provider that takes the connection and never answers: the logins wait for their time-out
		// (an address that does not resolve would end them at once).
		QTcpServer silent;
		// No port is given, so the system picks a free one, and the server address is built from
		// it.
		QVERIFY(silent.listen(QHostAddress::LocalHost));
		const QByteArray server = "http://127.0.0.1:" + QByteArray::number(silent.serverPort());
		auto model = CoreModel::instance();
		QSignalSpy requested(model.get(), &CoreModel::authenticationRequested);
		QSignalSpy started(model.get(), &CoreModel::timeoutTimerStarted);
		QSignalSpy remaining(model.get(), &CoreModel::oidcRemainingTimeBeforeTimeoutChanged);
		QSignalSpy stopped(model.get(), &CoreModel::timeoutTimerStopped);

		onSdk([model] { emit model->forceOidcTimeout(); }); // nothing runs yet: nothing happens
		QCOMPARE(stopped.count(), 0);

		request(auth("alice", "sso.example", ""), kestrova::AuthMethod::Bearer); // no server: no login
		request(auth("alice", "sso.example", server), kestrova::AuthMethod::Bearer);
		request(auth("alice", "sso.example", server), kestrova::AuthMethod::Bearer); // replaces
		request(auth("alice", "other.example", server), kestrova::AuthMethod::Bearer);
		request(auth("bob", "sip.example", ""), kestrova::AuthMethod::HttpDigest);
		// All five requests are announced, but just three start a timer: the one without a server
		// and the digest one start no login.
		QCOMPARE(requested.count(), 5);
		QCOMPARE(started.count(), 3);

		onSdk([model] { model->refreshOidcRemainingTime(); });
		QCOMPARE(remaining.count(), 2); // the replaced login is gone, two run side by side
		// The remaining time must be close to the full time-out, as the logins have just begun.
		// The upper limit allows 5% more than TimeoutMs, the tolerance Qt gives its coarse timers.
		for (const auto &args : remaining)
			QVERIFY2(args.at(0).toInt() > 100000 && args.at(0).toInt() <= OIDCModel::TimeoutMs * 21 / 20, qPrintable(args.at(0).toString()));

		onSdk([model] { emit model->forceOidcTimeout(); });
		QCOMPARE(stopped.count(), 2);
		onSdk([] {}); // the finished logins delete themselves
		remaining.clear();
		onSdk([model] { model->refreshOidcRemainingTime(); });
		QCOMPARE(remaining.count(), 0);
	}
};

// The end of the SDK thread stops a running core once and clears the instance.
class ChildCoreThreadEnd : public QObject {
	Q_OBJECT
private slots:
	// Meant to run in a child process, in two variants chosen by whether KV_START is set; its
	// value does not matter. With it a core is started first, without it the thread ends with no
	// core on.
	void endOfThread() {
		const bool start = qEnvironmentVariableIsSet("KV_START");
		std::shared_ptr<kestrova::Core> core;
		if (start) core = startCore();
		// The counter is raised on the SDK thread and read on this one, so it is atomic, and
		// shared ownership lets the listener hold it independently of this function.
		auto stops = std::make_shared<std::atomic<int>>(0);
		if (core)
			onSdk([core, stops] {
				struct Watch : kestrova::CoreListener {
					std::shared_ptr<std::atomic<int>> stops;
					void onGlobalStateChanged(const CoreP &, kestrova::GlobalState s, const std::string &) override {
						if (s == kestrova::GlobalState::Off) ++*stops;
					}
				};
				auto watch = std::make_shared<Watch>();
				watch->stops = stops;
				core->addListener(watch);
			});
		QVERIFY(CoreModel::instance());
		App::getSdkThread()->exit(0);
		// The counter and the instance are checked after the thread has finished, when no further
		// state change can come from it.
		QVERIFY(App::getSdkThread()->wait(5000));
		QVERIFY(!CoreModel::instance());
		QCOMPARE(stops->load(), start ? 1 : 0);
	}
};

class CoreThreadEndTest : public QObject {
	Q_OBJECT
private slots:
	// Runs the child once with a started core and once without. A crash or a non-zero exit code
	// fails the test and shows the child's output.
	void coreStopsOnlyWhenOn() {
		for (const QStringList &env : {QStringList{"KV_START=1"}, QStringList{}}) {
			auto child = runChild("ChildCoreThreadEnd", env);
			QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
		}
	}
};

// The child test is registered like the others, and runChild() names it by a string that must
// change along with the class name. The moc include at the end is needed because these Q_OBJECT
// classes are declared in a source file.
KV_TEST(IncomingCallProgramTest)
KV_TEST(MigrationTest)
KV_TEST(ProvisioningTest)
KV_TEST(ProvisioningBeforeStartTest)
KV_TEST(UpdateCheckTest)
KV_TEST(BearerSignInTest)
KV_TEST(ChildCoreThreadEnd)
KV_TEST(CoreThreadEndTest)
#include "tst_CoreServices.moc"
