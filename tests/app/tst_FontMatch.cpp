// The program's font match (src/app/FontMatch.cpp) answers every request as fontconfig's own matching would, with
// the fonts installed on this machine and a font registered from memory the way Qt registers the program's own.
#include <QFile>
#include <QFontDatabase>
#include <QTest>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include "TestRegistry.hpp"

namespace {

using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);

// A request as Qt makes it for a font engine: the family, the engine's file and index when it has one, the pixel
// size, completed by the configuration.
FcPattern *engineRequest(const QByteArray &family, const QByteArray &file, int index, double pixelSize) {
	FcPattern *pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
	if (!file.isEmpty()) {
		FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(file.constData()));
		FcPatternAddInteger(pattern, FC_INDEX, index);
	}
	FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	return pattern;
}

// The first font of a set whose file name holds `part`: its family, file and index.
bool findFont(FcSetName setName, const QByteArray &part, QByteArray &family, QByteArray &file, int &index) {
	const FcFontSet *set = FcConfigGetFonts(nullptr, setName);
	for (int i = 0; set && i < set->nfont; ++i) {
		FcChar8 *fontFamily = nullptr, *fontFile = nullptr;
		if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fontFamily) != FcResultMatch ||
		    FcPatternGetString(set->fonts[i], FC_FILE, 0, &fontFile) != FcResultMatch ||
		    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
			continue;
		if (!QByteArray(reinterpret_cast<const char *>(fontFile)).contains(part)) continue;
		family = reinterpret_cast<const char *>(fontFamily);
		file = reinterpret_cast<const char *>(fontFile);
		return true;
	}
	return false;
}

} // namespace

class FontMatchTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		// Registered the way the program registers its fonts: Qt names a font from memory by a file of its own.
		QFile font(QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"));
		QVERIFY(font.open(QIODevice::ReadOnly));
		QVERIFY(QFontDatabase::addApplicationFontFromData(font.readAll()) >= 0);
		QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Noto Sans")));
	}

	void sameAsFontconfig_data() {
		QTest::addColumn<int>("set");
		QTest::addColumn<QByteArray>("filePart"); // empty: the request names no file
		QTest::addColumn<QByteArray>("family");
		QTest::addColumn<double>("pixelSize");
		QTest::addColumn<bool>("fileInRequest");
		QTest::newRow("an installed font at a text's size") << int(FcSetSystem) << QByteArray("NotoSans-Regular.") << QByteArray() << 14.0 << true;
		QTest::newRow("an installed font at a size with rules of its own") << int(FcSetSystem) << QByteArray("DejaVuSans.") << QByteArray() << 6.0 << true;
		QTest::newRow("a font from memory") << int(FcSetApplication) << QByteArray(":qmemoryfonts/") << QByteArray() << 12.0 << true;
		QTest::newRow("a family only") << int(FcSetSystem) << QByteArray() << QByteArray("Noto Sans") << 12.0 << false;
		QTest::newRow("a file no font has") << int(FcSetSystem) << QByteArray() << QByteArray("Noto Sans") << 12.0 << true;
	}
	void sameAsFontconfig() {
		QFETCH(int, set);
		QFETCH(QByteArray, filePart);
		QFETCH(QByteArray, family);
		QFETCH(double, pixelSize);
		QFETCH(bool, fileInRequest);
		QByteArray file;
		int index = 0;
		if (!filePart.isEmpty() && !findFont(FcSetName(set), filePart, family, file, index))
			QSKIP("no such font on this machine");
		if (fileInRequest && file.isEmpty()) file = "/nonexistent/font.ttf";
		FcPattern *request = engineRequest(family, fileInRequest ? file : QByteArray(), index, pixelSize);
		const auto fontconfigMatch = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
		QVERIFY(fontconfigMatch);
		// FcFontMatch here is the program's, which this executable exports for Qt's calls too.
		QVERIFY(reinterpret_cast<void *>(fontconfigMatch) != reinterpret_cast<void *>(&FcFontMatch));
		FcResult ours = FcResultNoMatch, theirs = FcResultNoMatch;
		FcPattern *answer = FcFontMatch(nullptr, request, &ours);
		FcPattern *expected = fontconfigMatch(nullptr, request, &theirs);
		QCOMPARE(ours, theirs);
		QVERIFY(answer && expected);
		const bool same = FcPatternEqual(answer, expected);
		FcPatternDestroy(answer);
		FcPatternDestroy(expected);
		FcPatternDestroy(request);
		QVERIFY(same);
	}
};

KV_TEST(FontMatchTest)
#include "tst_FontMatch.moc"
