// The program's fonts: registered off the UI thread, the faces of the named fonts first, every file once, each
// stored once in the image.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRegularExpression>
#include <QRawFont>
#include <QResource>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <QThread>
#include <fontconfig/fontconfig.h>

#include "TestRegistry.hpp"
#include "app/AppFonts.hpp"

class FontsTest : public QObject {
	Q_OBJECT

	// The files whose families Qt reports for each application font registered so far.
	static QList<QStringList> registeredFamilies() {
		QList<QStringList> all;
		for (int id = 0, misses = 0; misses < 50; ++id) {
			const QStringList families = QFontDatabase::applicationFontFamilies(id);
			if (families.isEmpty()) ++misses;
			else all << families;
		}
		return all;
	}

private slots:
	// The application object started the registration; by now it has ended.
	void everyFontOnce() {
		AppFonts::waitForAll();
		const QList<QStringList> fonts = registeredFamilies();
		int notoSans = 0, emoji = 0;
		for (const QStringList &families : fonts) {
			notoSans += families.contains(QStringLiteral("Noto Sans"));
			emoji += families.contains(QStringLiteral("Noto Color Emoji"));
		}
		QCOMPARE(notoSans, 18);
		// Two paths hold the same colour emoji font: it is registered once.
		QCOMPARE(emoji, 1);
		const QStringList families = AppFonts::families();
		QCOMPARE(families.count(QStringLiteral("Noto Sans")), 1);
		QCOMPARE(families.count(QStringLiteral("Noto Color Emoji")), 1);
		// A second start does nothing.
		AppFonts::start([](const QStringList &) { QFAIL("started twice"); });
		AppFonts::waitForAll();
		QCOMPARE(registeredFamilies().size(), fonts.size());
	}

	// What the named fonts use is registered before the rest: every weight of Typography.qml has its face among
	// the first, and each first face is a font of the resources.
	void firstFacesCoverTheNamedFonts() {
		QFile typography(QStringLiteral(KV_SOURCE_DIR "/src/view/Style/Typography.qml"));
		QVERIFY(typography.open(QIODevice::ReadOnly));
		const QHash<QString, QString> faceOfWeight = {
		    {"Thin", "Thin"},     {"ExtraLight", "ExtraLight"}, {"Light", "Light"},
		    {"Normal", "Regular"}, {"Medium", "Medium"},         {"DemiBold", "SemiBold"},
		    {"Bold", "Bold"},     {"ExtraBold", "ExtraBold"},   {"Black", "Black"}};
		static const QRegularExpression weight(QStringLiteral("weight:\\s*Font\\.(\\w+)"));
		int weights = 0;
		for (auto match = weight.globalMatch(QString::fromUtf8(typography.readAll())); match.hasNext(); ++weights) {
			const QString name = match.next().captured(1);
			QVERIFY2(faceOfWeight.contains(name), qPrintable(name));
			const QString face = QStringLiteral(":/font/Noto_Sans/NotoSans-%1.ttf").arg(faceOfWeight.value(name));
			QVERIFY2(AppFonts::FirstFaces.contains(face), qPrintable(face));
		}
		QVERIFY(weights > 0);
		for (const QString &face : AppFonts::FirstFaces)
			QVERIFY2(QResource(face).isValid(), qPrintable(face));
	}

	// The system's faces of a width other than normal stay out of the list Qt's font database is filled from;
	// those of the normal width, the ones drawn with, stay in.
	void systemFacesOfTheNormalWidthOnly() {
		AppFonts::waitForAll();
		const auto faces = [](FcConfig *config, int width, const QString &family = QString()) {
			FcPattern *pattern = FcPatternCreate();
			FcPatternAddInteger(pattern, FC_WIDTH, width);
			if (!family.isEmpty())
				FcPatternAddString(pattern, FC_FAMILY,
				                   reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
			FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
			// The system's fonts alone, not those the program registered from memory.
			FcFontSet *installed = FcConfigGetFonts(config, FcSetSystem);
			FcFontSet *set = installed ? FcFontSetList(config, &installed, 1, pattern, objects) : nullptr;
			const int count = set ? set->nfont : 0;
			if (set) FcFontSetDestroy(set);
			FcObjectSetDestroy(objects);
			FcPatternDestroy(pattern);
			return count;
		};
		const QList<int> otherWidths = {FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
		                                FC_WIDTH_SEMICONDENSED,  FC_WIDTH_SEMIEXPANDED,   FC_WIDTH_EXPANDED,
		                                FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};
		FcConfig *system = FcInitLoadConfigAndFonts();
		QVERIFY(system);
		int installed = 0;
		for (int width : otherWidths)
			installed += faces(system, width);
		// The system's copies of the program's own families are set aside too.
		int normalInstalled = faces(system, FC_WIDTH_NORMAL);
		for (const QString &family : AppFonts::OwnFamilies)
			normalInstalled -= faces(system, FC_WIDTH_NORMAL, family);
		FcConfigDestroy(system);
		if (installed == 0) QSKIP("the system has no face of another width");
		for (int width : otherWidths)
			QVERIFY2(faces(nullptr, width) == 0, qPrintable(QString::number(width)));
		QCOMPARE(faces(nullptr, FC_WIDTH_NORMAL), normalInstalled);
	}

	// Waiting from another thread, as the SDK thread's rich text does for the emoji font, returns.
	void waitFromAnotherThread() {
		std::atomic<bool> waited = false;
		QThread *thread = QThread::create([&waited] {
			AppFonts::waitForAll();
			waited = true;
		});
		thread->start();
		QVERIFY(thread->wait(10000));
		delete thread;
		QVERIFY(waited);
	}

	// Registering gives the font pages of the image back to the system; read again, every font file is whole (a
	// TrueType file's 32-bit words add up to 0xB1B0AFBA) and still draws.
	void fontBytesWholeAfterRegistration() {
		AppFonts::waitForAll();
		int files = 0;
		for (const QString &folder : AppFonts::Folders) {
			QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
			while (it.hasNext()) {
				const QResource font(it.next());
				QVERIFY2(font.compressionAlgorithm() == QResource::NoCompression, qPrintable(font.fileName()));
				const uchar *bytes = font.data();
				quint32 sum = 0;
				for (qint64 i = 0; i < font.size(); i += 4) {
					quint32 word = 0;
					for (qint64 k = i; k < i + 4; ++k)
						word = (word << 8) | (k < font.size() ? bytes[k] : 0);
					sum += word;
				}
				QVERIFY2(sum == 0xB1B0AFBAu, qPrintable(font.fileName()));
				++files;
			}
		}
		QVERIFY(files >= 20);
		QFile regular(AppFonts::FirstFaces.constFirst());
		QVERIFY(regular.open(QIODevice::ReadOnly));
		const QRawFont raw(regular.readAll(), 16);
		QVERIFY(raw.isValid());
		const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Kestrova"));
		QCOMPARE(glyphs.size(), 8);
		QVERIFY(!glyphs.contains(0u));
		QVERIFY(!raw.pathForGlyph(glyphs.constFirst()).isEmpty());
	}

	// Emoji come from the program's own font, with its strike for text sizes, though the system has a font of
	// the same family (the build installs it).
	void emojiComeFromTheProgramsFont() {
		AppFonts::waitForAll();
		QFont font(QStringLiteral("Noto Color Emoji"));
		font.setPixelSize(14);
		const QRawFont raw = QRawFont::fromFont(font);
		QVERIFY(raw.supportsCharacter(0x1F600));
		const QByteArray strikes = raw.fontTable("CBLC");
		QVERIFY(strikes.size() >= 8 + 48);
		// The header (version, number of strikes), then a 48-byte record per strike, its size in pixels at 45.
		QCOMPARE(qFromBigEndian<quint32>(strikes.constData() + 4), 2u);
		QCOMPARE(quint8(strikes.at(8 + 45)), quint8(32));
		QCOMPARE(quint8(strikes.at(8 + 48 + 45)), quint8(109));
	}

	// The image holds each font once: paths with the same bytes (the emoji font's three) read the same place, and
	// no two places hold the same bytes.
	void eachFontStoredOnce() {
		QHash<QByteArray, QSet<const uchar *>> placesOf;
		QStringList paths;
		for (const QString &folder : {QStringLiteral(":/font/"), QStringLiteral(":/emoji/font/"),
		                              QStringLiteral(":/linux/font/"), QStringLiteral(":/other/font/")}) {
			QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
			while (it.hasNext())
				paths << it.next();
		}
		QCOMPARE(paths.size(), 21);
		for (const QString &path : paths) {
			const QResource font(path);
			QVERIFY2(font.data() && font.size() > 0, qPrintable(path));
			const QByteArray sum = QCryptographicHash::hash(
			    QByteArrayView(reinterpret_cast<const char *>(font.data()), font.size()), QCryptographicHash::Sha1);
			placesOf[sum].insert(font.data());
		}
		for (auto it = placesOf.cbegin(); it != placesOf.cend(); ++it)
			QCOMPARE(it.value().size(), 1);
		QCOMPARE(placesOf.size(), 19);
		const QResource emoji(QStringLiteral(":/emoji/font/EmojiFont.ttf"));
		QCOMPARE(QResource(QStringLiteral(":/linux/font/OpenMoji-color-cbdt.ttf")).data(), emoji.data());
		QCOMPARE(QResource(QStringLiteral(":/other/font/OpenMoji-color-colr0_svg.ttf")).data(), emoji.data());
	}
};

KV_TEST(FontsTest)
#include "tst_Fonts.moc"
