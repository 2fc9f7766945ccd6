// The command runner: the table, the readers of command texts and addresses, and the queue and handlers on the
// SDK thread with the simulated service.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "model/cli/CliModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using Arguments = QHash<QString, QString>;
using namespace kestrova;

namespace {

QStringList warnings(const kvtest::MessageCapture &capture) {
	QStringList texts;
	for (const auto &message : capture.messages())
		if (message.first == QtWarningMsg) texts << message.second;
	return texts;
}

// "name/origin/key=value;key=value", keys sorted: a request as one comparable text.
QString written(const CliModel::Request &request) {
	QStringList pairs;
	for (auto it = request.arguments.cbegin(); it != request.arguments.cend(); ++it)
		pairs << it.key() + '=' + it.value();
	pairs.sort();
	return QStringLiteral("%1/%2/%3").arg(request.name).arg(request.origin).arg(pairs.join(';'));
}

QString base64(const QString &text) {
	return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

class CliParsingTest : public QObject {
	Q_OBJECT
private slots:
	void commandTable() {
		QCOMPARE(CliModel::Commands.keys(), CliModel::CommandNames);
		for (const auto &command : CliModel::Commands) {
			QCOMPARE(command.functionName, command.functionName.toLower());
			QVERIFY(command.function);
			QVERIFY(command.functionDescription);
			QVERIFY(command.genericArguments);
		}
		const auto call = CliModel::Commands.value("call");
		QCOMPARE(call.argsScheme.keys(), QStringList{"sip-address"});
		QCOMPARE(call.argsScheme.value("sip-address").type, 0);
		QVERIFY(!call.argsScheme.value("sip-address").isOptional);
		QVERIFY(CliModel::Command().functionName.isEmpty() && !CliModel::Command().genericArguments);
		QCOMPARE(CliModel::ArgumentExpression.pattern().size(), 69);
		QCOMPARE(CliModel::FunctionNameExpression.pattern(), QStringLiteral("^\\s*([a-z-]+)\\s*"));
	}

	// Each refused text warns once, and not at all when quiet.
	void functionName_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("expected");
		QTest::addColumn<QString>("warning");
		QTest::newRow("plain") << "show"
		                       << "show"
		                       << "";
		QTest::newRow("blanks around, capitals") << "  SHOW  "
		                                         << "show"
		                                         << "";
		QTest::newRow("equals sign glued") << "Fetch-Config=x"
		                                   << "fetch-config"
		                                   << "";
		QTest::newRow("with arguments") << "call sip-address=sip:bob@example.org"
		                                << "call"
		                                << "";
		QTest::newRow("a digit ends the name") << "show2"
		                                       << "show"
		                                       << "";
		QTest::newRow("unknown command") << "shows"
		                                 << ""
		                                 << "This command doesn't exist: `shows`.";
		QTest::newRow("no name") << "123"
		                         << ""
		                         << "Unable to parse function name of command: `123`.";
		QTest::newRow("leading quote") << "\"show\""
		                               << ""
		                               << "Unable to parse function name of command: `\"show\"`.";
		QTest::newRow("address") << "sip:alice"
		                         << ""
		                         << "This command doesn't exist: `sip`.";
		QTest::newRow("empty") << ""
		                       << ""
		                       << "Unable to parse function name of command: ``.";
		QTest::newRow("forged line") << "1\n[App]: x"
		                             << ""
		                             << "Unable to parse function name of command: `1\\n[App]: x`.";
	}
	void functionName() {
		QFETCH(QString, text);
		QFETCH(QString, expected);
		QFETCH(QString, warning);
		kvtest::MessageCapture capture;
		QCOMPARE(CliModel::parseFunctionName(text), expected);
		QCOMPARE(warnings(capture), warning.isEmpty() ? QStringList() : QStringList{warning});
		capture.clear();
		QCOMPARE(CliModel::parseFunctionName(text, true), expected);
		QCOMPARE(warnings(capture), QStringList());
	}

	void expressionIgnoresCapitals() {
		// Without the lower-casing the expression itself finds nothing before a capital letter.
		QVERIFY(!CliModel::FunctionNameExpression.match("Show").hasMatch());
	}

	// The program's positional arguments as command texts, and what those texts then read.
	void commandTexts_data() {
		QTest::addColumn<QStringList>("words");
		QTest::addColumn<QStringList>("texts");
		QTest::addColumn<QString>("address");
		using L = QStringList;
		QTest::newRow("call and its address") << L{"call", "sip-address=sip:bob@x.org"}
		                                      << L{"call sip-address=sip:bob@x.org"} << "sip:bob@x.org";
		QTest::newRow("name and value apart") << L{"CALL", "sip-address", "sip:bob@x.org"}
		                                      << L{"CALL sip-address sip:bob@x.org"} << "sip:bob@x.org";
		QTest::newRow("value with blanks quoted again")
		    << L{"call", "sip-address=sip:Bob Doe <sip:bob@x.org>"}
		    << L{"call sip-address=\"sip:Bob Doe <sip:bob@x.org>\""} << "sip:Bob Doe <sip:bob@x.org>";
		QTest::newRow("already one text") << L{"call sip-address=sip:bob@x.org"}
		                                  << L{"call sip-address=sip:bob@x.org"} << "sip:bob@x.org";
		QTest::newRow("bye of every call") << L{"bye", "sip-address=*"} << L{"bye sip-address=*"} << "*";
		QTest::newRow("links stay apart") << L{"sip:a@x.org", "tel:123"} << L{"sip:a@x.org", "tel:123"} << "sip:a@x.org";
		QTest::newRow("nothing") << L{} << L{} << "";
	}
	void commandTexts() {
		QFETCH(QStringList, words);
		QFETCH(QStringList, texts);
		QFETCH(QString, address);
		QCOMPARE(CliModel::commandTexts(words), texts);
		if (texts.isEmpty()) return;
		const auto reading = CliModel::readCommand(texts.front());
		QCOMPARE(reading.requests.size(), 1);
		QCOMPARE(reading.requests.front().arguments.value("sip-address"), address);
	}

	void arguments_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<Arguments>("expected");
		QTest::newRow("equals") << "sip-address=sip:bob@example.org" << Arguments{{"sip-address", "sip:bob@example.org"}};
		QTest::newRow("one blank") << "sip-address sip:bob@example.org" << Arguments{{"sip-address", "sip:bob@example.org"}};
		QTest::newRow("blanks before equals") << "name  =value" << Arguments{{"name", "value"}};
		QTest::newRow("blank only after equals") << "a= b c" << Arguments{{"b", "c"}};
		QTest::newRow("blanks on both sides") << "x = 1" << Arguments{{"x", "="}};
		QTest::newRow("name characters") << "x_1-y=v" << Arguments{{"x_1-y", "v"}};
		QTest::newRow("quoted with blanks") << "x=\"a b\" y=c" << Arguments{{"x", "a b"}, {"y", "c"}};
		QTest::newRow("escapes kept") << "msg=\"say \\\"hi\\\"\"" << Arguments{{"msg", "say \\\"hi\\\""}};
		QTest::newRow("glued after quote") << "a=\"x\"b=c" << Arguments{{"a", "x"}, {"b", "c"}};
		QTest::newRow("quote inside value") << "a=x\"y" << Arguments{{"a", "x\"y"}};
		QTest::newRow("unclosed quote") << "a=\"x y" << Arguments{{"a", "\"x"}};
		QTest::newRow("empty quoted") << "a=\"\"" << Arguments{{"a", ""}};
		QTest::newRow("equals and nothing") << "x=" << Arguments{};
		QTest::newRow("equals in the value") << "a=b=c" << Arguments{{"a", "b=c"}};
		QTest::newRow("last one wins") << "x=1 b=2 x=3" << Arguments{{"x", "3"}, {"b", "2"}};
		QTest::newRow("names keep their case") << "X=1 x=2" << Arguments{{"X", "1"}, {"x", "2"}};
		QTest::newRow("lone last word") << "a=1 lonely" << Arguments{{"a", "1"}};
		QTest::newRow("command word as a pair") << "bye sip-address=*" << Arguments{{"bye", "sip-address=*"}};
		QTest::newRow("nothing") << "" << Arguments{};
		QTest::newRow("non-ASCII value") << "name=Zoë" << Arguments{{"name", "Zoë"}};
	}
	void arguments() {
		QFETCH(QString, text);
		QFETCH(Arguments, expected);
		QCOMPARE(CliModel::parseArguments(text), expected);
	}

	// Command texts and addresses as they are queued, with every warning they give.
	void reading_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QStringList>("requests");
		QTest::addColumn<bool>("showFirst");
		QTest::addColumn<QStringList>("warned");
		using L = QStringList;
		const QString notCommand = "This command doesn't exist: `%1`.";
		// Commands: what follows the command word are its arguments.
		QTest::newRow("show") << "show" << L{"show/0/"} << false << L();
		QTest::newRow("bye of every call") << "bye sip-address=*" << L{"bye/0/sip-address=*"} << false << L();
		QTest::newRow("command named in the arguments")
		    << "call sip-address=sip:bob@x.org show=1" << L{"call/0/show=1;sip-address=sip:bob@x.org"} << false << L();
		QTest::newRow("fetch-config as handed over")
		    << "fetch-config=provisioning.xml" << L{"fetch-config/0/fetch-config=provisioning.xml"} << false << L();
		QTest::newRow("fetch-config path with blanks")
		    << "fetch-config=/home/a b/c.xml" << L{"fetch-config/0/fetch-config=/home/a b/c.xml"} << false << L();
		QTest::newRow("fetch-config quoted")
		    << "fetch-config \"/home/a b/c.xml\"" << L{"fetch-config/0/fetch-config=/home/a b/c.xml"} << false << L();
		// Addresses to call.
		QTest::newRow("sip user") << "sip:alice" << L{"call/0/sip-address=sip:alice"} << false
		                          << L{notCommand.arg("sip")};
		QTest::newRow("tel") << "tel:123" << L{"call/0/sip-address=sip:123"} << false << L{notCommand.arg("tel")};
		QTest::newRow("callto") << "callto:123" << L{"call/0/sip-address=sip:123"} << false
		                        << L{notCommand.arg("callto")};
		QTest::newRow("bare number") << "123" << L{"call/0/sip-address=sip:123"} << false
		                             << L{"Unable to parse function name of command: `123`."};
		QTest::newRow("SIPS in capitals")
		    << "SIPS:alice" << L{"call/0/sip-address=sip:alice"} << false << L{notCommand.arg("sips")};
		QTest::newRow("own scheme, sip first")
		    << "sip-kestrova-varno:bob@x.org" << L{"call/0/sip-address=sip:bob@x.org"} << false
		    << L{notCommand.arg("sip-kestrova-varno")};
		QTest::newRow("own scheme, sips last")
		    << "kestrova-varno-sips:bob@x.org" << L{"call/0/sip-address=sip:bob@x.org"} << false
		    << L{notCommand.arg("kestrova-varno-sips")};
		QTest::newRow("callto with slashes")
		    << "callto://eve@x.org" << L{"call/0/sip-address=sip:eve@x.org"} << false << L{notCommand.arg("callto")};
		QTest::newRow("port kept, password dropped")
		    << "sip:bob:pa55@x.org:5070;transport=tls" << L{"call/0/sip-address=sip:bob@x.org:5070;transport=tls"}
		    << false << L{notCommand.arg("sip")};
		QTest::newRow("unsupported scheme")
		    << "mailto:x" << L() << false
		    << L{notCommand.arg("mailto"), "Not a valid URI: `mailto:x` Unsupported scheme: `mailto`."};
		const QString unknown = "[CliModel]: Unknown command `%1`: nothing is done. Usage: " + CliModel::Usage;
		QTest::newRow("unknown command with arguments")
		    << "dance now" << L() << false << L{notCommand.arg("dance"), unknown.arg("dance")};
		QTest::newRow("mistyped command word")
		    << "bogus-command" << L() << false << L{notCommand.arg("bogus-command"), unknown.arg("bogus-command")};
		QTest::newRow("bare name") << "  Echo " << L() << false << L{notCommand.arg("echo"), unknown.arg("Echo")};
		QTest::newRow("name with a domain") << "bob@x.org" << L{"call/0/sip-address=sip:bob@x.org"} << false
		                                    << L{notCommand.arg("bob")};
		// The method names the command.
		QTest::newRow("method") << "sip:alice?method=Accept" << L{"accept/0/sip-address=sip:alice"} << false
		                        << L{notCommand.arg("sip")};
		QTest::newRow("unknown method") << "sip:alice?method=dial" << L() << false
		                                << L{notCommand.arg("sip"), "[CliModel]: " + notCommand.arg("dial")};
		QTest::newRow("method of an address the SDK cannot read")
		    << "sip:?method=bye" << L{"bye/0/"} << false << L{notCommand.arg("sip")};
		QTest::newRow("headers left to the address")
		    << "sip:bob@x.org?X-Token=s3cret" << L{"call/0/sip-address=sip:bob@x.org"} << false
		    << L{notCommand.arg("sip")};
		// Parameters named after a command, Base64: before the address's own command.
		const QString a = "https://prov.example.org/a.xml", b = "https://prov.example.org/ab.xml";
		QTest::newRow("Base64 fetch-config")
		    << "sip:bob@x.org?fetch-config=" + base64(a)
		    << L{"fetch-config/1/fetch-config=" + a, "call/0/sip-address=sip:bob@x.org"} << false
		    << L{notCommand.arg("sip")};
		QTest::newRow("Base64 with padding, beside the method")
		    << "sip:bob@x.org?method=bye&fetch-config=" + base64(b)
		    << L{"fetch-config/1/fetch-config=" + b, "bye/0/sip-address=sip:bob@x.org"} << false
		    << L{notCommand.arg("sip")};
		QTest::newRow("not Base64") << "sip:bob@x.org?fetch-config=%%%" << L() << false
		                            << L{notCommand.arg("sip"),
		                                 "[CliModel]: The value of `fetch-config` is not Base64: nothing is done."};
		// Configuration addresses: the window first, then the fetch in front of everything.
		QTest::newRow("configuration") << "kestrova-varno-config://prov.example.org/a.xml"
		                               << L{"fetch-config/5/fetch-config=" + a} << true
		                               << L{notCommand.arg("kestrova-varno-config")};
		QTest::newRow("configuration with its scheme") << "kestrova-varno-config:http://prov.example.org/a.xml"
		                                               << L{"fetch-config/5/fetch-config=http://prov.example.org/a.xml"}
		                                               << true << L{notCommand.arg("kestrova-varno-config")};
		QTest::newRow("configuration in Base64")
		    << "kestrova-varno-config:x?fetch-config=" + base64(b) << L{"fetch-config/5/fetch-config=" + b} << true
		    << L{notCommand.arg("kestrova-varno-config")};
		QTest::newRow("configuration without an address")
		    << "kestrova-varno-config:" << L() << false
		    << L{notCommand.arg("kestrova-varno-config"),
		         "[CliModel]: No configuration address in `kestrova-varno-config:`: nothing is done."};
	}
	void reading() {
		QFETCH(QString, text);
		QFETCH(QStringList, requests);
		QFETCH(bool, showFirst);
		QFETCH(QStringList, warned);
		kvtest::MessageCapture capture;
		const CliModel::Reading reading = CliModel::readCommand(text);
		QStringList read;
		for (const auto &request : reading.requests)
			read << written(request);
		QCOMPARE(read, requests);
		QCOMPARE(reading.showFirst, showFirst);
		QCOMPARE(warnings(capture), warned);
	}

	void forLog_data() {
		QTest::addColumn<QString>("command");
		QTest::addColumn<QString>("logged");
		QTest::newRow("plain") << "show" << "show";
		QTest::newRow("question outside an address") << "dance now? yes" << "dance now? yes";
		QTest::newRow("address headers") << "call sip-address=sip:bob@example.org;transport=tls?X-Key=1&b=2 x=1"
		                                 << "call sip-address=sip:bob@example.org;transport=tls x=1";
		QTest::newRow("configuration query") << "fetch-config=https://prov.example.org/a.xml?token=t#part"
		                                     << "fetch-config=https://prov.example.org/a.xml";
		QTest::newRow("quoted address") << "call sip-address=\"sips:eve@example.org?h=1\" after"
		                                << "call sip-address=\"sips:eve@example.org\" after";
		QTest::newRow("password") << "https://ann:secret@prov.example.org:8443/a" << "https://ann@prov.example.org:8443/a";
		QTest::newRow("password of a SIP address") << "sip:bob:pa55@x.org:5070"
		                                           << "sip:bob@x.org:5070";
		QTest::newRow("port is no password") << "https://prov.example.org:8443/a@b" << "https://prov.example.org:8443/a@b";
		QTest::newRow("forged line") << "show\n[App]: fake\r\t\x01\u2028" << "show\\n[App]: fake\\r\\t\\u0001\\u2028";
		QTest::newRow("long") << "show " + QString(300, u'é') << "show " + QString(195, u'é') + "… (305 characters)";
		QTest::newRow("long query left out first") << "sip:a@b?" + QString(300, 'q') << "sip:a@b";
	}
	void forLog() {
		QFETCH(QString, command);
		QFETCH(QString, logged);
		QCOMPARE(CliModel::forLog(command), logged);
	}
};

// The queue and the handlers, on the SDK thread, against calls of the simulated service.
class CliRunnerTest : public QObject {
	Q_OBJECT
	std::shared_ptr<Call> mRinging, mRunning;

	static void run(const QString &command) {
		kvtest::onSdk([command] { CliModel::instance()->runCommand(command); });
	}
	static int pending() {
		return kvtest::onSdk([] { return CliModel::instance()->pendingCount(); });
	}
	static Call::State state(const std::shared_ptr<Call> &call) {
		return kvtest::onSdk([call] { return call->getState(); });
	}
	static bool ended(const std::shared_ptr<Call> &call) {
		const Call::State s = state(call);
		return s == Call::State::End || s == Call::State::Released;
	}
	static void setConfiguring(bool configuring) {
		kvtest::onSdk([configuring] {
			auto core = CoreModel::instance()->getCore();
			sim::setConfiguring(core, configuring);
			core->iterate();
		});
	}
	// A call from ann that rings, and one with bob whose media flow (the current call).
	void placeCalls() {
		auto calls = kvtest::onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto running = sim::startOutgoingCall(core, "sip:bob@example.org");
			sim::answerCall(core, running);
			auto ringing = sim::receiveCall(core, "sip:ann@example.org");
			core->iterate();
			return std::make_pair(ringing, running);
		});
		mRinging = calls.first;
		mRunning = calls.second;
	}

private slots:
	void initTestCase() {
		kvtest::startCoreWithDefaultAccount();
		QVERIFY(CliModel::instance());
	}
	void init() {
		placeCalls();
		QCOMPARE(state(mRinging), Call::State::IncomingReceived);
		QCOMPARE(state(mRunning), Call::State::StreamsRunning);
	}
	void cleanup() {
		kvtest::onSdk([] {
			CoreModel::instance()->getCore()->terminateAllCalls();
			CliModel::instance()->resetProcesses();
			CliModel::instance()->setCoreWaitMs(CliModel::DefaultCoreWaitMs);
		});
		mRinging.reset();
		mRunning.reset();
	}

	// Which call accept, decline and bye act on, by the address they are given.
	void choosingTheCall_data() {
		QTest::addColumn<QString>("command");
		QTest::addColumn<QString>("acted"); // "ringing", "running", "both" or "none"
		QTest::addColumn<QString>("warning");
		const QStringList forms{"", " sip-address=\"\"", " sip-address=*", " sip-address=sip:ann@example.org"};
		const QStringList names{"no argument", "empty", "star", "ringing address"};
		for (int i = 0; i < forms.size(); ++i) {
			QTest::addRow("accept, %s", qPrintable(names[i])) << "accept" + forms[i] << "ringing"
			                                                  << "";
			QTest::addRow("decline, %s", qPrintable(names[i])) << "decline" + forms[i] << "ringing"
			                                                   << "";
		}
		QTest::newRow("accept, running address") << "accept sip-address=sip:bob@example.org"
		                                         << "none"
		                                         << "[CliModel]: The call cannot be accepted.";
		QTest::newRow("accept, unknown address") << "accept sip-address=sip:zed@example.org"
		                                         << "none"
		                                         << "[CliModel]: Cannot find a call to accept.";
		QTest::newRow("decline, unknown address") << "decline sip-address=sip:zed@example.org"
		                                          << "none"
		                                          << "[CliModel]: Cannot find a call to decline.";
		QTest::newRow("bye, no argument") << "bye"
		                                  << "running"
		                                  << "";
		QTest::newRow("bye, empty") << "bye sip-address=\"\""
		                            << "running"
		                            << "";
		QTest::newRow("bye, star") << "bye sip-address=*"
		                           << "both"
		                           << "";
		QTest::newRow("bye, ringing address") << "bye sip-address=sip:ann@example.org"
		                                      << "ringing"
		                                      << "";
		QTest::newRow("bye, running address") << "bye sip-address=sip:bob@example.org"
		                                      << "running"
		                                      << "";
		QTest::newRow("bye, unknown address") << "bye sip-address=sip:zed@example.org"
		                                      << "none"
		                                      << "[CliModel]: Cannot find a call to bye.";
		QTest::newRow("bye, unreadable address") << "bye sip-address=@@"
		                                         << "none"
		                                         << "[CliModel]: Cannot find a call to bye.";
	}
	void choosingTheCall() {
		QFETCH(QString, command);
		QFETCH(QString, acted);
		QFETCH(QString, warning);
		kvtest::MessageCapture capture;
		run(command);
		const bool onRinging = acted == "ringing" || acted == "both";
		const bool onRunning = acted == "running" || acted == "both";
		if (command.startsWith("accept")) QCOMPARE(state(mRinging) == Call::State::StreamsRunning, onRinging);
		else QCOMPARE(ended(mRinging), onRinging);
		if (onRinging && command.startsWith("decline")) {
			QCOMPARE(kvtest::onSdk([this] { return mRinging->getReason(); }), Reason::Declined);
			QCOMPARE(kvtest::onSdk([this] { return mRinging->getCallLog()->getStatus(); }), Call::Status::Declined);
		}
		QCOMPARE(ended(mRunning), onRunning);
		QCOMPARE(warnings(capture), warning.isEmpty() ? QStringList() : QStringList{warning});
		QCOMPARE(pending(), 0);
	}

	// A bye of every call is one command: nothing of it waits to end a later call.
	void byeOfEveryCallLeavesNothingBehind() {
		run("bye sip-address=*");
		QVERIFY(ended(mRinging) && ended(mRunning));
		QCOMPARE(pending(), 0);
		placeCalls();
		QSignalSpy shown(CliModel::instance().get(), &CliModel::showMainWindow);
		run("show");
		QCOMPARE(shown.count(), 1);
		QVERIFY(!ended(mRinging) && !ended(mRunning));
	}

	// While the core is not on, commands wait for it and act once each when it is; none acts before.
	void commandsWaitForTheCore() {
		kvtest::MessageCapture capture;
		setConfiguring(true);
		run("accept");
		run("bye sip-address=sip:zed@example.org");
		QCOMPARE(state(mRinging), Call::State::IncomingReceived);
		QCOMPARE(capture.countContaining(QtInfoMsg, "[CliModel]: `accept` waits for the core"), 1);
		QCOMPARE(warnings(capture), QStringList());
		QCOMPARE(pending(), 0);
		setConfiguring(false);
		QCOMPARE(state(mRinging), Call::State::StreamsRunning);
		QCOMPARE(warnings(capture), QStringList{"[CliModel]: Cannot find a call to bye."});
		// A later start of the core finds nothing left to run.
		setConfiguring(true);
		setConfiguring(false);
		QCOMPARE(warnings(capture), QStringList{"[CliModel]: Cannot find a call to bye."});
		QVERIFY(!ended(mRunning));
	}

	// A command that waited past the bound is dropped, and does not act when the core comes on later.
	void commandPastTheBoundNeverActs() {
		kvtest::MessageCapture capture;
		kvtest::onSdk([] { CliModel::instance()->setCoreWaitMs(100); });
		setConfiguring(true);
		run("decline");
		QTRY_COMPARE(warnings(capture), QStringList{"[CliModel]: `decline` dropped: the core was not on after 100 ms"});
		setConfiguring(false);
		QCOMPARE(state(mRinging), Call::State::IncomingReceived);
		QCOMPARE(warnings(capture).size(), 1);
	}

	// A configuration address shows the window at once; what comes after its fetch waits for the user's answer.
	void configurationHoldsTheQueue() {
		QSignalSpy shown(CliModel::instance().get(), &CliModel::showMainWindow);
		QSignalSpy asked(CoreModel::instance().get(), &CoreModel::requestFetchConfig);
		run("kestrova-varno-config://prov.example.org/a.xml");
		QCOMPARE(shown.count(), 1);
		QCOMPARE(asked.count(), 1);
		QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("https://prov.example.org/a.xml"));
		QCOMPARE(asked.at(0).at(1).toBool(), true);
		run("accept");
		run("bye");
		kvtest::onSdk([] { CliModel::instance()->runProcess(); }); // a second start with nothing to say
		QCOMPARE(pending(), 2);
		QCOMPARE(state(mRinging), Call::State::IncomingReceived);
		// Refused: what waited is gone and runs at no later point.
		kvtest::onSdk([] { CliModel::instance()->resetProcesses(); });
		kvtest::onSdk([] { CliModel::instance()->runProcess(); });
		QCOMPARE(pending(), 0);
		QCOMPARE(state(mRinging), Call::State::IncomingReceived);
		QVERIFY(!ended(mRunning));
		// An address that cannot be resolved is reported, and the queue goes on.
		run("fetch-config=missing.xml show");
		run("show");
		QCOMPARE(shown.count(), 2);
		QCOMPARE(asked.count(), 1);
	}

	// Values a link carries in its parameters reach no log, neither the program's nor the SDK's.
	void secretsStayOutOfTheLogs() {
		kvtest::MessageCapture capture;
		kvtest::SdkLog sdkLog;
		run("sip:bob@x.org?X-Token=s3cret");
		run("sip:bob:pa55@x.org?method=bye");
		run("kestrova-varno-config:https://prov.example.org/a.xml?token=s3cret");
		kvtest::onSdk([] { CliModel::instance()->resetProcesses(); });
		QVERIFY(capture.countContaining(QtDebugMsg, "CliModel: getting sip address sip:bob@x.org") >= 1);
		for (const auto &message : capture.messages())
			QVERIFY2(!message.second.contains("s3cret") && !message.second.contains("pa55"),
			         qPrintable(message.second));
		for (const QString &line : sdkLog.lines())
			QVERIFY2(!line.contains("s3cret") && !line.contains("pa55"), qPrintable(line));
	}
};

KV_TEST_WITHOUT_APP(CliParsingTest)
KV_TEST(CliRunnerTest)
#include "tst_CliModel.moc"
