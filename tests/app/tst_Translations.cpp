// The catalogues cover every text the sources use, and the program picks its language as users expect.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include "Program.hpp"
#include "TestRegistry.hpp"
#include "tool/paths/AppPaths.hpp"

using Ids = QSet<QPair<QString, QString>>;

// (context, id) of every translated text of the sources: qsTr in a view (context: the file's name),
// translate and QT_TRANSLATE_NOOP in C++.
static Ids usedIds() {
	// A literal holding a backslash escape, or an argument that is not a literal, does not match
	// and so is not collected. The \s* also takes line breaks, so a call may wrap after its
	// parenthesis.
	static const QRegularExpression qml(QStringLiteral("qsTr\\(\\s*\"([^\"\\\\]+)\""));
	// Both arguments must be literals: translate("A", "b") yields the pair (A, b), while a context
	// passed as a variable yields nothing.
	static const QRegularExpression cpp(QStringLiteral(
	    "(?:translate|QT_TRANSLATE_NOOP)\\(\\s*\"([^\"\\\\]+)\"\\s*,\\s*\"([^\"\\\\]+)\""));
	Ids ids;
	QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/src"), QDirIterator::Subdirectories);
	while (it.hasNext()) {
		const QString path = it.next();
		// fileInfo() describes the entry that next() has just returned, so it has to come after
		// that call.
		const QString suffix = it.fileInfo().suffix();
		if (suffix != "qml" && suffix != "cpp" && suffix != "hpp") continue;
		QFile file(path);
		if (!file.open(QIODevice::ReadOnly)) continue;
		const QString text = QString::fromUtf8(file.readAll());
		if (suffix == "qml") {
			// The context is the file name without its last suffix, Foo for Foo.qml. Repeated
			// texts collapse in the set.
			for (auto match = qml.globalMatch(text); match.hasNext();)
				ids.insert({it.fileInfo().completeBaseName(), match.next().captured(1)});
		} else {
			for (auto match = cpp.globalMatch(text); match.hasNext();) {
				const auto m = match.next();
				ids.insert({m.captured(1), m.captured(2)});
			}
		}
	}
	return ids;
}

class TranslationsTest : public QObject {
	Q_OBJECT

	static QString help(const QByteArray &lang) {
		const QByteArray savedLang = qgetenv("LANG");
		const QByteArray savedAll = qgetenv("LC_ALL");
		const QByteArray savedLanguage = qgetenv("LANGUAGE");
		qputenv("LANG", lang);
		// LC_ALL and LANGUAGE take precedence over LANG, so either one set on the host would
		// decide the language instead of the row's value.
		qunsetenv("LC_ALL");
		qunsetenv("LANGUAGE");
		const auto run = kvtest::runProgram(QStringLiteral(KV_PROGRAM), {"--help"}, {});
		qputenv("LANG", savedLang);
		// qgetenv gives an empty array for an unset variable, so an empty value means there is
		// nothing to put back.
		if (!savedAll.isEmpty()) qputenv("LC_ALL", savedAll);
		if (!savedLanguage.isEmpty()) qputenv("LANGUAGE", savedLanguage);
		return run.output;
	}

	// An empty locale truncates the file to nothing, which leaves no configured language.
	static void configureLocale(const QString &locale) {
		QFile config(AppPaths::configFile(QString(), true));
		QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
		config.write(locale.isEmpty() ? QByteArray() : ("[ui]\nlocale=" + locale.toUtf8() + "\n"));
	}

private slots:
	void cataloguesCoverEveryUsedText_data() {
		QTest::addColumn<QString>("language");
		QTest::newRow("en") << "en";
		QTest::newRow("fr") << "fr";
		QTest::newRow("de") << "de";
	}
	void cataloguesCoverEveryUsedText() {
		QFETCH(QString, language);
		QTranslator translator;
		QVERIFY(translator.load(QStringLiteral(":/data/languages/%1.qm").arg(language)));
		const Ids ids = usedIds();
		QVERIFY(ids.size() > 20); // the scan found the sources
		QStringList missing;
		// translate() returns an empty string when the catalogue has no entry for the pair.
		// English is held to this too, since the sources carry ids rather than the displayed text.
		for (const auto &[context, id] : ids)
			if (translator.translate(context.toUtf8(), id.toUtf8()).isEmpty()) missing << context + "/" + id;
		// QSet has no defined order; sorting keeps the failure message the same from run to run.
		missing.sort();
		QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
	}

	void languageFollowsConfigurationThenSystemThenEnglish_data() {
		QTest::addColumn<QByteArray>("lang");
		QTest::addColumn<QString>("configured");
		QTest::addColumn<QString>("expected");
		QTest::newRow("French system") << QByteArray("fr_FR.UTF-8") << QString() << "Afficher cette aide";
		QTest::newRow("Canadian French system") << QByteArray("fr_CA.UTF-8") << QString() << "Afficher cette aide";
		QTest::newRow("German configured") << QByteArray("en_US.UTF-8") << "de_DE" << "Diese Hilfe anzeigen";
		QTest::newRow("configured over system") << QByteArray("fr_FR.UTF-8") << "de_DE" << "Diese Hilfe anzeigen";
		QTest::newRow("unknown system") << QByteArray("xx_YY.UTF-8") << QString() << "Show this help";
		QTest::newRow("untranslated system") << QByteArray("es_ES.UTF-8") << QString() << "Show this help";
		// An unusable setting falls back to the system's French, not straight to English.
		QTest::newRow("unknown configured") << QByteArray("fr_FR.UTF-8") << "zz" << "Afficher cette aide";
	}
	void languageFollowsConfigurationThenSystemThenEnglish() {
		QFETCH(QByteArray, lang);
		QFETCH(QString, configured);
		QFETCH(QString, expected);
		configureLocale(configured);
		const QString output = help(lang);
		// Cleared before the check, because a failing QVERIFY2 returns at once and would leave the
		// setting for the next row.
		configureLocale(QString());
		QVERIFY2(output.contains(expected), qPrintable(output));
	}
};

KV_TEST(TranslationsTest)
#include "tst_Translations.moc"
