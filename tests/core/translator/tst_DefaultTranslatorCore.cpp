// Texts of the views without a translation are logged, once per catalogue that lacks them; others are not.
#include <QTest>
#include <future>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/translator/DefaultTranslatorCore.hpp"

namespace {
const QString Missing = QStringLiteral("Unable to find a translation.");
}

class DefaultTranslatorCoreTest : public QObject {
	Q_OBJECT

private slots:
	// The views are known before a case judges a text (they are collected on a thread of their own).
	void initTestCase() {
		QVERIFY(!DefaultTranslatorCore::getContexts().isEmpty());
	}

	// Views of the resources give their base name, up to the first dot; platform and custom variants and
	// Qt's own views give none.
	void knowsTheViewsOfTheResources() {
		DefaultTranslatorCore translator;
		const auto &contexts = translator.getContexts();
		QVERIFY(contexts.contains(QStringLiteral("TranslatorProbe")));
		QVERIFY(contexts.contains(QStringLiteral("DottedProbe")));
		QVERIFY(contexts.contains(QStringLiteral("MainWindow")));
		QVERIFY(!contexts.contains(QStringLiteral("WindowsProbe")));
		QVERIFY(!contexts.contains(QStringLiteral("CustomProbe")));
		for (const QString &context : contexts)
			QVERIFY2(!context.contains(QLatin1Char('.')), qPrintable(context));
	}

	void reportsOnlyMissingTextsOfViews_data() {
		QTest::addColumn<QByteArray>("context");
		QTest::addColumn<QByteArray>("id");
		QTest::addColumn<bool>("translated");
		QTest::addColumn<bool>("reported");
		QTest::newRow("view, missing") << QByteArray("TranslatorProbe") << QByteArray("probe_missing_text") << false << true;
		QTest::newRow("dotted view, missing") << QByteArray("DottedProbe") << QByteArray("probe_missing_text") << false << true;
		QTest::newRow("view, translated") << QByteArray("MainWindow")
		                                  << QByteArray("information_popup_connexion_succeed_message") << true << false;
		QTest::newRow("windows variant") << QByteArray("WindowsProbe") << QByteArray("probe_missing_text") << false << false;
		QTest::newRow("custom variant") << QByteArray("CustomProbe") << QByteArray("probe_missing_text") << false << false;
		QTest::newRow("class of the code") << QByteArray("Utils") << QByteArray("probe_missing_text") << false << false;
	}
	void reportsOnlyMissingTextsOfViews() {
		QFETCH(QByteArray, context);
		QFETCH(QByteArray, id);
		QFETCH(bool, translated);
		QFETCH(bool, reported);
		DefaultTranslatorCore translator;
		QVERIFY(translator.load(QStringLiteral(":/data/languages/en.qm")));
		kvtest::MessageCapture capture;
		const QString text = translator.translate(context, id);
		QCOMPARE(text.isEmpty(), !translated);
		QCOMPARE(capture.countContaining(QtDebugMsg, Missing), reported ? 1 : 0);
		if (reported) {
			// Written as the debug stream writes a text: in double quotes.
			const QString expected = QStringLiteral("\"Unable to find a translation. (context=%1, label=%2, "
			                                        "disambiguation=)\"")
			                             .arg(QString::fromLatin1(context), QString::fromLatin1(id));
			QVERIFY2(capture.countContaining(QtDebugMsg, expected) == 1, qPrintable(capture.messages().last().second));
		}
	}

	// A text missed while the views are still being collected is judged once they are known: a view's is logged
	// then, once, and before any text missed later; another context's never.
	void judgesTextsMissedBeforeTheViewsAreKnown() {
		std::promise<void> release;
		std::shared_future<void> gate = release.get_future().share();
		ViewContexts contexts([gate] {
			gate.wait();
			return QSet<QString>{QStringLiteral("TranslatorProbe")};
		});
		kvtest::MessageCapture capture;
		contexts.start();
		contexts.report("TranslatorProbe", "probe_first", nullptr);
		contexts.report("QGuiApplication", "QT_LAYOUT_DIRECTION", nullptr);
		QCOMPARE(capture.countContaining(QtDebugMsg, Missing), 0);
		release.set_value();
		QCOMPARE(contexts.wait(), QSet<QString>{QStringLiteral("TranslatorProbe")});
		contexts.report("TranslatorProbe", "probe_later", "a note");
		QStringList logged;
		for (const auto &message : capture.messages())
			if (message.second.contains(Missing)) logged << message.second;
		QCOMPARE(logged, (QStringList{
		                     QStringLiteral("\"Unable to find a translation. (context=TranslatorProbe, label=probe_first, "
		                                    "disambiguation=)\""),
		                     QStringLiteral("\"Unable to find a translation. (context=TranslatorProbe, label=probe_later, "
		                                    "disambiguation=a note)\"")}));
	}

	void nullContextGivesNothingAndLogsNothing() {
		DefaultTranslatorCore translator;
		QVERIFY(translator.load(QStringLiteral(":/data/languages/en.qm")));
		kvtest::MessageCapture capture;
		QCOMPARE(translator.translate(nullptr, "probe_missing_text"), QString());
		QCOMPARE(capture.messages().size(), 0);
	}

	// Two installed catalogues lacking a text report it once each, and the source text is shown.
	void eachInstalledCatalogueReportsOnce() {
		DefaultTranslatorCore english, french;
		QVERIFY(english.load(QStringLiteral(":/data/languages/en.qm")));
		QVERIFY(french.load(QStringLiteral(":/data/languages/fr.qm")));
		kvtest::MessageCapture capture;
		QCOMPARE(QCoreApplication::translate("TranslatorProbe", "probe_missing_text"), QStringLiteral("probe_missing_text"));
		const int baseline = capture.countContaining(QtDebugMsg, Missing); // translators installed by others
		capture.clear();
		QVERIFY(QCoreApplication::installTranslator(&english));
		QVERIFY(QCoreApplication::installTranslator(&french));
		QCOMPARE(QCoreApplication::translate("TranslatorProbe", "probe_missing_text"), QStringLiteral("probe_missing_text"));
		QCoreApplication::removeTranslator(&french);
		QCoreApplication::removeTranslator(&english);
		QCOMPARE(capture.countContaining(QtDebugMsg, Missing), baseline + 2);
	}
};

KV_TEST(DefaultTranslatorCoreTest)
#include "tst_DefaultTranslatorCore.moc"
