// The emoji picker's catalogue: counts, pictures and skin tones, and the keyword search, over the data file that
// ships and over small files of our own for the rules; and a check of the shipped file against its pictures.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "TestRegistry.hpp"
#include "core/emoji/EmojiModel.hpp"

namespace {

const QString Prefix = QStringLiteral("image://emoji/emojiSvgs/");

// The codes of the paths, without the picker's prefix and suffix.
QStringList codes(const QStringList &paths) {
	QStringList out;
	for (QString path : paths) {
		if (!path.startsWith(Prefix) || !path.endsWith(".svg")) return {"<bad path " + path + ">"};
		out << path.mid(Prefix.size()).chopped(4);
	}
	return out;
}

void usePickerPaths(EmojiModel &model) {
	model.setIconsPath(Prefix);
	model.setIconsType(".svg");
}

QJsonObject shippedFile() {
	QFile file(EmojiModel::DataFile);
	if (!file.open(QIODevice::ReadOnly)) return {};
	return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class EmojiModelTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	QString write(const QString &name, const QByteArray &text) {
		const QString path = mDir.filePath(name);
		QFile file(path);
		if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return QString();
		return path;
	}

private slots:
	void shippedCounts_data() {
		QTest::addColumn<QString>("category");
		QTest::addColumn<int>("count");
		QTest::newRow("People & Body") << "People & Body" << 363;
		QTest::newRow("Component") << "Component" << 9;
		QTest::newRow("Flags") << "Flags" << 269;
		QTest::newRow("unknown") << "Faces" << 0;
		QTest::newRow("case counts") << "people & body" << 0;
	}
	void shippedCounts() {
		QFETCH(QString, category);
		QFETCH(int, count);
		EmojiModel model;
		QCOMPARE(model.count(category), count);
		QCOMPARE(model.categories().size(), 10);
	}

	void shippedPaths_data() {
		QTest::addColumn<QString>("category");
		QTest::addColumn<int>("index");
		QTest::addColumn<int>("skin");
		QTest::addColumn<QString>("path");
		QTest::newRow("waving hand") << "People & Body" << 0 << -1 << Prefix + "1f44b.svg";
		QTest::newRow("waving hand, dark") << "People & Body" << 0 << 4 << Prefix + "1f44b-1f3ff.svg";
		QTest::newRow("waving hand, light") << "People & Body" << 0 << 0 << Prefix + "1f44b-1f3fb.svg";
		QTest::newRow("no tones: the code") << "Smileys & Emotion" << 0 << 3 << Prefix + "1f600.svg";
		QTest::newRow("the last flag") << "Flags" << 268 << -1
		                               << Prefix + "1f3f4-e0067-e0062-e0077-e006c-e0073-e007f.svg";
		// Outside what the catalogue holds: nothing, and nothing read outside an array.
		QTest::newRow("unknown category") << "Faces" << 0 << -1 << QString();
		QTest::newRow("index -1") << "People & Body" << -1 << -1 << QString();
		QTest::newRow("index = count") << "People & Body" << 363 << -1 << QString();
		QTest::newRow("tone 5") << "People & Body" << 0 << 5 << QString();
		QTest::newRow("tone -2") << "People & Body" << 0 << -2 << QString();
	}
	void shippedPaths() {
		QFETCH(QString, category);
		QFETCH(int, index);
		QFETCH(int, skin);
		QFETCH(QString, path);
		EmojiModel model;
		usePickerPaths(model);
		QCOMPARE(model.path(category, index, skin), path);
		if (skin == -1) {
			QString viaSlot;
			QVERIFY(QMetaObject::invokeMethod(&model, "path", Q_RETURN_ARG(QString, viaSlot), Q_ARG(QString, category),
			                                  Q_ARG(int, index)));
			QCOMPARE(viaSlot, path);
		}
	}

	void shippedSearch_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("skin");
		QTest::addColumn<QStringList>("found");
		// By keyword, then the categories by name; the surfers' tones follow the chosen one too.
		QTest::newRow("wave") << "wave" << -1
		                      << QStringList{"1f44b", "1f3c4", "1f30a", "1f3c4-200d-2642-fe0f", "1f3c4-200d-2640-fe0f"};
		QTest::newRow("wave, medium") << "wave" << 2
		                              << QStringList{"1f44b-1f3fd", "1f3c4-1f3fd", "1f30a",
		                                             "1f3c4-1f3fd-200d-2642-fe0f", "1f3c4-1f3fd-200d-2640-fe0f"};
		QTest::newRow("UFO") << "UFO" << -1 << QStringList{"1f6f8"};
		QTest::newRow("ufo") << "ufo" << -1 << QStringList{"1f47d", "1f47e", "1f6f8"};
		QTest::newRow("case counts") << "Happy" << -1 << QStringList();
		QTest::newRow("nothing begins so") << "zzzz" << -1 << QStringList();
	}
	void shippedSearch() {
		QFETCH(QString, text);
		QFETCH(int, skin);
		QFETCH(QStringList, found);
		EmojiModel model;
		usePickerPaths(model);
		QCOMPARE(codes(model.search(text, skin)), found);
	}

	// Every emoji that has keywords, once each; the components never.
	void emptySearchGivesEveryEmojiOnce() {
		EmojiModel model;
		usePickerPaths(model);
		const QStringList found = codes(model.search(QString()));
		QCOMPARE(found.size(), 1870);
		QCOMPARE(QSet<QString>(found.begin(), found.end()).size(), found.size());
		for (int i = 0; i < model.count("Component"); ++i)
			QVERIFY(!found.contains(codes({model.path("Component", i)}).value(0)));
	}

	void rulesOfASmallFile() {
		// "B" before "A" in the file; "x" twice in one entry; an entry without keywords.
		const QString path = write("rules.json", R"({
			"B": [{"code": "b1", "keywords": ["x", "x", "xy"], "types": ["b1-t0", "b1-t1", "b1-t2", "b1-t3", "b1-t4"]},
			      {"code": "b2"}],
			"A": [{"code": "a1", "keywords": ["x"]}, {"code": "a2", "keywords": ["xz", 7]}],
			"C": {"code": "not an array"}
		})");
		EmojiModel model(path);
		QCOMPARE(model.categories(), (QStringList{"A", "B", "C"}));
		QCOMPARE(model.count("B"), 2);
		QCOMPARE(model.count("C"), 0);
		QCOMPARE(model.search("x"), (QStringList{"a1", "b1", "a2"}));
		QCOMPARE(model.search("x", 1), (QStringList{"a1", "b1-t1", "a2"}));
		QCOMPARE(model.search("xy"), QStringList{"b1"});
		// A keyword that is no text counts as the empty one.
		QCOMPARE(model.search(""), (QStringList{"a2", "a1", "b1"}));
		QCOMPARE(model.path("B", 1), QString("b2"));
		QCOMPARE(model.path("B", 1, 2), QString("b2"));
		QCOMPARE(model.path("C", 0), QString());
		// The properties apply to later calls.
		model.setIconsPath("p/");
		QCOMPARE(model.path("A", 0), QString("p/a1"));
	}

	void unreadableFilesGiveAnEmptyCatalogue_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::newRow("missing") << QByteArray();
		QTest::newRow("not JSON") << QByteArray("{\"A\": [");
		QTest::newRow("not an object") << QByteArray("[{\"code\": \"a1\", \"keywords\": [\"x\"]}]");
	}
	void unreadableFilesGiveAnEmptyCatalogue() {
		QFETCH(QByteArray, text);
		const QString path = text.isNull() ? mDir.filePath("none.json") : write("bad.json", text);
		EmojiModel model(path);
		QVERIFY(model.categories().isEmpty());
		QCOMPARE(model.count("A"), 0);
		QVERIFY(model.search("").isEmpty());
		QCOMPARE(model.path("A", 0), QString());
	}

	// The picker turns a picture's name back into the emoji: every code and tone code of the file has its
	// picture and spells the emoji's code points (keycaps keep their variation selector in "char" only).
	void shippedFileMatchesItsPictures() {
		const QJsonObject file = shippedFile();
		QVERIFY(!file.isEmpty());
		int entries = 0, withTones = 0, pictures = 0;
		for (auto category = file.begin(); category != file.end(); ++category) {
			for (const QJsonValue &value : category.value().toArray()) {
				const QJsonObject entry = value.toObject();
				const QString code = entry.value("code").toString();
				QStringList all{code};
				const QJsonArray types = entry.value("types").toArray();
				if (!types.isEmpty()) {
					++withTones;
					QCOMPARE(types.size(), 5);
					for (const QJsonValue &tone : types)
						all << tone.toString();
				}
				for (const QString &each : all) {
					QVERIFY2(QFile::exists(":/data/emoji/emojiSvgs/" + each + ".svg"), qPrintable(each));
					++pictures;
				}
				QString spelled;
				const QStringList points = code.split('-');
				for (int i = 0; i < points.size(); ++i) {
					bool ok = false;
					const char32_t point = char32_t(points.at(i).toUInt(&ok, 16));
					QVERIFY2(ok && points.at(i) == QString::number(uint(point), 16), qPrintable(code));
					spelled += QString::fromUcs4(&point, 1);
					if (i == 0 && points.size() == 2 && points.at(1) == "20e3") spelled += QChar(0xfe0f);
				}
				QVERIFY2(spelled == entry.value("char").toString(), qPrintable(code));
				++entries;
			}
		}
		QCOMPARE(entries, 1879);
		QCOMPARE(withTones, 298);
		QCOMPARE(pictures, 1879 + 298 * 5);
	}
};

KV_TEST(EmojiModelTest)
#include "tst_EmojiModel.moc"
