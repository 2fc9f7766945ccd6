// The command table and the two expressions that read a command and its arguments.
#include <QTest>

#include "TestRegistry.hpp"
#include "model/cli/CliModel.hpp"

using Arguments = QHash<QString, QString>;

class CliParsingTest : public QObject {
	Q_OBJECT
private slots:
	void commandTable() {
		const QStringList expected{"accept", "bye", "call", "decline", "fetch-config", "show"};
		QCOMPARE(CliModel::Commands.keys(), expected);
		for (const auto &command : CliModel::Commands) {
			QCOMPARE(command.functionName, command.functionName.toLower());
			QVERIFY(command.function);
			QVERIFY(command.genericArguments);
		}
		const auto call = CliModel::Commands.value("call");
		QCOMPARE(call.argsScheme.keys(), QStringList{"sip-address"});
		QCOMPARE(call.argsScheme.value("sip-address").type, 0);
		QVERIFY(!call.argsScheme.value("sip-address").isOptional);
		QCOMPARE(CliModel::ArgumentExpression.pattern().size(), 69);
		QCOMPARE(CliModel::FunctionNameExpression.pattern(), QStringLiteral("^\\s*([a-z-]+)\\s*"));
	}

	void functionName_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("expected");
		QTest::newRow("plain") << "show" << "show";
		QTest::newRow("blanks around") << "  show  " << "show";
		QTest::newRow("with arguments") << "call sip-address=sip:bob@example.org" << "call";
		QTest::newRow("equals sign glued") << "fetch-config=https://example.org/c.xml" << "fetch-config";
		QTest::newRow("mixed case, lower-cased first") << "ShOw" << "show";
		QTest::newRow("unknown command") << "dance" << "";
		QTest::newRow("leading digit") << "1show" << "";
		QTest::newRow("leading quote") << "\"show\"" << "";
		QTest::newRow("address") << "sip:bob@example.org" << "";
		QTest::newRow("empty") << "" << "";
	}
	void functionName() {
		QFETCH(QString, text);
		QFETCH(QString, expected);
		QCOMPARE(CliModel::parseFunctionName(text), expected);
	}

	void expressionIgnoresCapitals() {
		// Without the lower-casing the expression itself finds nothing before a capital letter.
		QVERIFY(!CliModel::FunctionNameExpression.match("Show").hasMatch());
	}

	void arguments_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<Arguments>("expected");
		QTest::newRow("equals") << "sip-address=sip:bob@example.org" << Arguments{{"sip-address", "sip:bob@example.org"}};
		QTest::newRow("one blank") << "sip-address sip:bob@example.org" << Arguments{{"sip-address", "sip:bob@example.org"}};
		QTest::newRow("blanks before equals") << "name  =value" << Arguments{{"name", "value"}};
		QTest::newRow("blank only after equals") << "a= b c" << Arguments{{"b", "c"}};
		QTest::newRow("blanks on both sides") << "a = b" << Arguments{{"a", "="}};
		QTest::newRow("name characters") << "x_1-y=v" << Arguments{{"x_1-y", "v"}};
		QTest::newRow("quoted with blanks") << "msg=\"hello big world\"" << Arguments{{"msg", "hello big world"}};
		QTest::newRow("escapes kept") << "msg=\"say \\\"hi\\\"\"" << Arguments{{"msg", "say \\\"hi\\\""}};
		QTest::newRow("glued after quote") << "a=\"x\"b=c" << Arguments{{"a", "x"}, {"b", "c"}};
		QTest::newRow("quote inside value") << "a=x\"y" << Arguments{{"a", "x\"y"}};
		QTest::newRow("unclosed quote") << "a=\"x y" << Arguments{{"a", "\"x"}};
		QTest::newRow("empty quoted") << "a=\"\"" << Arguments{{"a", ""}};
		QTest::newRow("last one wins") << "a=1 b=2 a=3" << Arguments{{"a", "3"}, {"b", "2"}};
		QTest::newRow("lone last word") << "a=1 lonely" << Arguments{{"a", "1"}};
		QTest::newRow("nothing") << "" << Arguments{};
		QTest::newRow("non-ASCII value") << "name=Zoë" << Arguments{{"name", "Zoë"}};
	}
	void arguments() {
		QFETCH(QString, text);
		QFETCH(Arguments, expected);
		QCOMPARE(CliModel::parseArguments(text), expected);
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

KV_TEST_WITHOUT_APP(CliParsingTest)
#include "tst_CliModel.moc"
