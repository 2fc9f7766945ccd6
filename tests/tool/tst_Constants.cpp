#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <memory>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/Constants.hpp"

// The singleton as a view gets it.
static Constants *fromView(QQmlEngine *engine) {
	QQmlComponent component(engine);
	component.setData("import QtQml\nimport ConstantsCpp 1.0\nQtObject { property QtObject constants: ConstantsCpp }\n",
	                  QUrl());
	std::unique_ptr<QObject> object(component.create());
	if (!object) qWarning().noquote() << component.errorString();
	return object ? qobject_cast<Constants *>(object->property("constants").value<QObject *>()) : nullptr;
}

class ConstantsTest : public QObject {
	Q_OBJECT
	std::unique_ptr<QQmlEngine> mEngine;
	Constants *mConstants = nullptr;

private slots:
	void initTestCase() {
		App::instance()->initCppInterfaces();
		mEngine = std::make_unique<QQmlEngine>();
		mConstants = fromView(mEngine.get());
		QVERIFY(mConstants);
	}
	void cleanupTestCase() {
		mEngine.reset();
	}

	// In the order of the meta-object, read-only and constant.
	void properties_data() {
		QTest::addColumn<int>("index");
		QTest::addColumn<QVariant>("value");
		int index = 0;
		auto row = [&index](const char *name, const QVariant &value = QVariant()) {
			QTest::newRow(name) << index++ << value;
		};
		row("PasswordRecoveryUrl");
		row("CguUrl");
		row("PrivatePolicyUrl");
		row("ContactUrl");
		row("TranslationUrl");
		row("DefaultFont", QStringLiteral("Noto Sans"));
		row("DefaultLocale", QStringLiteral("en_EN"));
		row("maxMosaicParticipants", 6);
		row("reactionsList");
		row("uriRegExp");
	}
	void properties() {
		QFETCH(int, index);
		QFETCH(QVariant, value);
		const QMetaObject &meta = Constants::staticMetaObject;
		const QMetaProperty property = meta.property(meta.propertyOffset() + index);
		QCOMPARE(property.name(), QTest::currentDataTag());
		QVERIFY(property.isConstant());
		QVERIFY(!property.isWritable());
		QVERIFY(!property.hasNotifySignal());
		if (value.isValid()) QCOMPARE(property.read(mConstants), value);
	}

	void webAddresses_data() {
		QTest::addColumn<QString>("path");
		QTest::newRow("PasswordRecoveryUrl") << "/recovery/email";
		QTest::newRow("CguUrl") << "/en/terms-of-use/";
		QTest::newRow("PrivatePolicyUrl") << "/en/privacy-policy/";
		QTest::newRow("ContactUrl") << "/contact";
		QTest::newRow("TranslationUrl") << "/projects/kestrova-desktop/";
	}
	void webAddresses() {
		QFETCH(QString, path);
		const QString address = mConstants->property(QTest::currentDataTag()).toString();
		const QUrl url(address, QUrl::StrictMode);
		QVERIFY2(url.isValid(), qPrintable(address));
		QCOMPARE(url.scheme(), QStringLiteral("https"));
		QVERIFY(!url.host().isEmpty());
		QCOMPARE(address, QStringLiteral("https://") + url.host() + path);
	}

	void reactionsList() {
		const QStringList reactions = mConstants->property("reactionsList").toStringList();
		QCOMPARE(mConstants->getReactionsList(), reactions);
		const QList<QList<uint>> codePoints{{0x2764, 0xFE0F}, {0x1F44D}, {0x1F602}, {0x1F62E}, {0x1F622}, {0x1F620}};
		QCOMPARE(reactions.size(), codePoints.size());
		for (int i = 0; i < reactions.size(); ++i)
			QCOMPARE(reactions.at(i).toUcs4(), codePoints.at(i));
	}

	void uriRegExp_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("matches");
		QTest::newRow("three characters") << "sip:abc;transport=tls" << true;
		QTest::newRow("sips, dotted host, port") << "sips:sip.example.org:5061;transport=tcp" << true;
		QTest::newRow("udp") << "sip:example.org;transport=udp" << true;
		QTest::newRow("dtls with port") << "sip:example.org:5060;transport=dtls" << true;
		QTest::newRow("inside a text") << "call <sip:example.org;transport=tls> now" << true;
		QTest::newRow("two characters") << "sip:ab;transport=tls" << false;
		QTest::newRow("no transport") << "sip:example.org:5060" << false;
		QTest::newRow("other transport") << "sip:example.org;transport=sctp" << false;
		QTest::newRow("user part") << "sip:alice@example.org;transport=tls" << false;
		QTest::newRow("capitals") << "sip:example.org;transport=TLS" << false;
	}
	void uriRegExp() {
		QFETCH(QString, text);
		QFETCH(bool, matches);
		const QRegularExpression expression = mConstants->property("uriRegExp").toRegularExpression();
		QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
		QCOMPARE(expression.patternOptions(), QRegularExpression::NoPatternOption);
		QCOMPARE(expression.match(text).hasMatch(), matches);
	}

	void oneObjectPerEngine() {
		auto engine = std::make_unique<QQmlEngine>();
		QPointer<Constants> other = fromView(engine.get());
		QVERIFY(other);
		QVERIFY(other != mConstants);
		QCOMPARE(other->parent(), engine.get());
		QCOMPARE(fromView(engine.get()), other.data());
		const QMetaObject &meta = Constants::staticMetaObject;
		for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
			QCOMPARE(meta.property(i).read(other), meta.property(i).read(mConstants));
		engine.reset();
		QVERIFY(other.isNull());
	}
};

KV_TEST(ConstantsTest)
#include "tst_Constants.moc"
