// The compiled-in resources: every path other parts open, in the formats they expect.
#include <QDirIterator>
#include <QtEndian>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <QtGui/private/qshader_p.h>

#include "TestRegistry.hpp"
#include "kestrova/config.hh"
#include "kestrova/factory.hh"

namespace {

// Gives an empty array both for a path that cannot be opened and for an empty file. Callers test
// for emptiness or let the parser reject it, so a missing resource shows up as a failed check
// further on.
QByteArray readResource(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A drawing that renders blank is as broken as a missing one.
bool hasInk(const QImage &image) {
	// One pixel with alpha above zero is enough, and its colour does not count: a white icon on a
	// transparent ground has ink. A null image has height 0 and gives false, so callers check
	// isNull first to tell a failed read from a blank drawing.
	for (int y = 0; y < image.height(); ++y)
		for (int x = 0; x < image.width(); ++x)
			if (qAlpha(image.pixel(x, y)) > 0) return true;
	return false;
}

// The size is set before reading, so an SVG is drawn at that size and not scaled afterwards. The
// aspect ratio is not kept: the picture fills exactly the size asked for, which the size
// comparison in pictures() relies on. A missing or undecodable file gives a null image.
QImage render(const QString &path, const QSize &size) {
	QImageReader reader(path);
	reader.setScaledSize(size);
	return reader.read();
}

// The views' icon catalogue: every entry's file, served from ":/data/image/".
const char *const IconFiles[] = {
    "kestrova.svg", "logo.svg", "secured.svg", "lock.svg", "lock-simple.svg", "lock-simple-open.svg", "lock-key.svg",
    "shield-warning.svg", "not-trusted.svg", "open_source.svg", "splashscreen-logo.svg", "eye.svg", "eye-slash.svg",
    "caret-down.svg", "caret-left.svg", "caret-right.svg", "caret-up.svg", "arrow-clockwise.svg", "arrows-merge.svg",
    "info.svg", "detective.svg", "copyright.svg", "check-square-offset.svg", "login_image.svg", "tormacanti.svg",
    "user-circle.svg", "user-circle-gear.svg", "verif_page_image.svg", "envelope-simple.svg", "check.svg", "checks.svg",
    "numpad.svg", "chiffrement.svg", "interoperable.svg", "phone.svg", "phone-fill.svg", "phone-plus.svg",
    "phone-disconnect.svg", "phone-list.svg", "phone-pause.svg", "phone-transfer.svg", "address-book.svg",
    "address-book-fill.svg", "chat-teardrop-text.svg", "chat-teardrop-text-fill.svg", "users-three.svg",
    "users-three-fill.svg", "users-three-filled.svg", "user-plus.svg", "noItemImage.svg", "dots-three-vertical.svg",
    "plus-circle.svg", "microphone-stage.svg", "group-call.svg", "magnifying-glass.svg", "backspace-fill.svg", "x.svg",
    "arrow-down-left.svg", "arrow-right.svg", "arrow-up-right.svg", "arrow-elbow-left.svg", "arrow-square-out.svg",
    "microphone.svg", "microphone-slash.svg", "camera.svg", "video-camera.svg", "video-camera-slash.svg",
    "speaker-high.svg", "speaker-slash.svg", "trusted.svg", "trusted-white.svg", "randomAvatar.png", "layout.svg",
    "pause.svg", "pause-fill.svg", "play.svg", "play-fill.svg", "stop-filled.svg", "file-pdf.svg", "file-text.svg",
    "file-image.svg", "file-plus.svg", "download-simple.svg", "file.svg", "paperclip.svg", "paper-plane-right.svg",
    "smiley.svg", "smiley-sad.svg", "trash-simple.svg", "copy.svg", "x-circle.svg", "heart.svg", "heart-fill.svg",
    "record-fill.svg", "media_encryption_zrtp_pq.svg", "pencil-simple.svg", "share-network.svg", "question.svg",
    "gear.svg", "clock.svg", "note.svg", "sign-out.svg", "user-rectangle.svg", "users.svg", "globe-hemisphere-west.svg",
    "slideshow.svg", "busy-indicator.svg", "picture-in-picture.svg", "waveform.svg", "squares-four.svg",
    "hand-waving.svg", "screencast.svg", "video-conference.svg", "video-conference-selected.svg", "license.svg",
    "wrench.svg", "world.svg", "warning-circle.svg", "fullscreen.svg", "cell-signal-full.svg", "cell-signal-high.svg",
    "cell-signal-medium.svg", "cell-signal-low.svg", "cell-signal-none.svg", "device-mobile-camera.svg", "desktop.svg",
    "calendar-blank.svg", "calendar.svg", "bell.svg", "bell-slash.svg", "bell-dnd.svg", "bell-ringing.svg",
    "voicemail.svg", "power.svg", "package.svg", "app-window.svg", "call-forward.svg", "registration_deactivated.svg",
    "registration_progress.svg", "registration_error.svg", "presence_online.svg", "presence_away.svg",
    "presence_busy.svg", "presence_do_not_disturb.svg", "presence_offline.svg", "presence-note.svg",
    "clock-countdown.svg", "reply.svg", "forward.svg", "search.svg", "pdf.svg", "photo.svg", "ephemeral-settings.svg",
    "hourglass-simple.svg", "qt-logo.png"};

// The emoji picker's category bar: each category's icon and its icon while current, plus search and close.
const char *const EmojiIcons[] = {"emoji-smiley", "emoji-people", "emoji-animal", "emoji-food",  "emoji-activity",
                                  "emoji-travel", "emoji-object", "emoji-symbol", "emoji-flag"};

// One font file with the weight and slant that its OS/2 table must state; notoSans() reads both
// back from the file.
struct Face {
	const char *file;
	int weight;
	bool italic;
};
// The rows feed paths, notoSans and fontCollectionDescription. A face added to the resources also
// needs a row here and an entry in fonts.qrc, or the comparison of the three lists fails.
const Face NotoSansFaces[] = {
    {"NotoSans-Thin.ttf", 100, false},      {"NotoSans-ThinItalic.ttf", 100, true},
    {"NotoSans-ExtraLight.ttf", 200, false}, {"NotoSans-ExtraLightItalic.ttf", 200, true},
    {"NotoSans-Light.ttf", 300, false},     {"NotoSans-LightItalic.ttf", 300, true},
    {"NotoSans-Regular.ttf", 400, false},   {"NotoSans-Italic.ttf", 400, true},
    {"NotoSans-Medium.ttf", 500, false},    {"NotoSans-MediumItalic.ttf", 500, true},
    {"NotoSans-SemiBold.ttf", 600, false},  {"NotoSans-SemiBoldItalic.ttf", 600, true},
    {"NotoSans-Bold.ttf", 700, false},      {"NotoSans-BoldItalic.ttf", 700, true},
    {"NotoSans-ExtraBold.ttf", 800, false}, {"NotoSans-ExtraBoldItalic.ttf", 800, true},
    {"NotoSans-Black.ttf", 900, false},     {"NotoSans-BlackItalic.ttf", 900, true},
};
// Full paths, since each file sits under a root of its own. fontCollectionDescription adds them to
// the Noto Sans faces to get the complete list of fonts.
const char *const ColourFonts[] = {":/emoji/font/EmojiFont.ttf", ":/linux/font/OpenMoji-color-cbdt.ttf",
                                   ":/other/font/OpenMoji-color-colr0_svg.ttf"};

// In file order.
const char *const EmojiCategories[] = {"Smileys & Emotion", "People & Body", "Component",
                                       "Animals & Nature",  "Food & Drink",  "Travel & Places",
                                       "Activities",        "Objects",       "Symbols",
                                       "Flags"};
// The order matters: the i-th text in an entry's "types" must be the variant with the i-th
// modifier here.
const char *const SkinTones[] = {"1f3fb", "1f3fc", "1f3fd", "1f3fe", "1f3ff"};

// A skin-tone variant: the modifier after the first code point, in place of a variation selector there.
QString toned(const QString &code, const QString &tone) {
	// "1f575-fe0f-200d-2642-fe0f" with "1f3fb" becomes "1f575-1f3fb-200d-2642-fe0f": only a
	// selector in second place gives way to the tone, the one at the end stays.
	QStringList points = code.split(QLatin1Char('-'));
	// The size check keeps points[1] in range for a single code point. For "1f44b" the insertion
	// at 1 then simply appends, giving "1f44b-1f3fb".
	if (points.size() > 1 && points[1] == QLatin1String("fe0f")) points.removeAt(1);
	points.insert(1, tone);
	return points.join(QLatin1Char('-'));
}

// Turns a code back into the characters it names. A point above ffff takes two QChars (1f600 gives
// a surrogate pair), so positions in the result are not positions in the code.
QString textOf(const QString &code) {
	QString text;
	for (const QString &point : code.split(QLatin1Char('-'))) {
		// A part that is not hexadecimal would silently become 0, so emojiCatalogueFormat checks
		// the form of a code before it calls this.
		const char32_t value = point.toUInt(nullptr, 16);
		text += QString::fromUcs4(&value, 1);
	}
	return text;
}

// A missing or malformed file gives an empty object, not an error. Callers therefore need a check
// that fails on an empty catalogue, such as the minimum number of codes in emojiPictures.
QJsonObject emojiCatalogue() {
	return QJsonDocument::fromJson(readResource(QStringLiteral(":/data/emoji/emoji.json"))).object();
}

// The account-assistant files' entries; nullptr: the file has no such entry. "{host}" stands for any host name.
struct AssistantEntry {
	// The last three fields are the expected values in the three files, in the order of
	// AssistantFiles; section and key are shared by them.
	const char *section;
	const char *key;
	const char *useApp;
	const char *useOther;
	const char *createApp;
};
// Must expand to a string literal: the table relies on the compiler joining neighbouring literals,
// as in "sip:rls@" DOMAIN. The short name is dropped again right after the table.
#define DOMAIN KV_SERVICE_DOMAIN
// The table is checked in both directions: assistantValues looks up each row in each file,
// assistantEntries looks for entries in the files that have no row. A key added to one file only
// needs a row with nullptr for the other two.
const AssistantEntry AssistantEntries[] = {
    {"app", "auto_download_incoming_files_max_size", "10000000", "10000000", "10000000"},
    {"app", "record_aware", "1", "1", nullptr},
    {"proxy_default_values", "avpf", "1", "0", "1"},
    {"proxy_default_values", "dial_escape_plus", "0", "0", "0"},
    {"proxy_default_values", "publish", "1", "0", "1"},
    {"proxy_default_values", "publish_expires", "120", nullptr, "120"},
    {"proxy_default_values", "quality_reporting_collector", "sip:voip-metrics@" DOMAIN ";transport=tls", "",
     "sip:voip-metrics@" DOMAIN ";transport=tls"},
    {"proxy_default_values", "quality_reporting_enabled", "1", "0", "1"},
    {"proxy_default_values", "quality_reporting_interval", "180", "0", "180"},
    {"proxy_default_values", "reg_expires", "600", "3600", "600"},
    {"proxy_default_values", "reg_identity", "sip:?@" DOMAIN, "", "sip:?@" DOMAIN},
    {"proxy_default_values", "reg_proxy", "<sip:" DOMAIN ";transport=tls>", "", "<sip:" DOMAIN ";transport=tls>"},
    {"proxy_default_values", "reg_route", "<sip:" DOMAIN ";transport=tls>", "", "<sip:" DOMAIN ";transport=tls>"},
    {"proxy_default_values", "reg_sendregister", "1", "1", "1"},
    {"proxy_default_values", "nat_policy_ref", "default_nat_policy_values", "", "default_nat_policy_values"},
    {"proxy_default_values", "refkey", nullptr, "", nullptr},
    {"proxy_default_values", "realm", DOMAIN, "", DOMAIN},
    {"proxy_default_values", "contact_parameters", "message-expires=2419200", nullptr, "message-expires=2419200"},
    {"proxy_default_values", "conference_factory_uri", "sip:conference-factory@" DOMAIN, "",
     "sip:conference-factory@" DOMAIN},
    {"proxy_default_values", "audio_video_conference_factory_uri", "sip:videoconference-factory@" DOMAIN, "",
     "sip:videoconference-factory@" DOMAIN},
    {"proxy_default_values", "cpim_in_basic_chat_rooms_enabled", "1", nullptr, "1"},
    {"proxy_default_values", "rtp_bundle", "1", nullptr, "1"},
    {"proxy_default_values", "kepa_server_url", "https://{host}/kepa-server/kepa-server.php", "",
     "https://{host}/kepa-server/kepa-server.php"},
    {"proxy_default_values", "kepa_algo", "c25519", "", "c25519"},
    {"default_nat_policy_values", "stun_server", "{host}", "", "{host}"},
    {"default_nat_policy_values", "protocols", "stun,ice", "", "stun,ice"},
    {"misc", "file_transfer_server_url", "https://" KV_FILE_SERVER_HOST ":443/http-file-transfer-server/hft.php",
     nullptr, "https://" KV_FILE_SERVER_HOST ":443/http-file-transfer-server/hft.php"},
    {"sip", "use_rls_presence", nullptr, "", nullptr},
    {"sip", "rls_uri", "sips:rls@" DOMAIN, "", "sips:rls@" DOMAIN},
    {"sip", "sip_tcp_port", "-2", "-2", nullptr},
    {"sip", "sip_udp_port", "-2", "-2", nullptr},
    {"sip", "sip_tls_port", "-2", "-2", nullptr},
    {"video", "automatically_accept", "1", "1", "1"},
    {"video", "automatically_initiate", "0", "0", "0"},
    {"video", "automatically_accept_direction", "2", "2", "2"},
    {"video", "displaytype", "SFQOGL", "SFQOGL", nullptr},
    {"video", "show_local", "0", "0", nullptr},
    {"sound", "mic_gain_db", "0", "0", nullptr},
    {"sound", "playback_gain_db", "0", "0", nullptr},
    {"assistant", "domain", DOMAIN, "", DOMAIN},
    {"assistant", "algorithm", "SHA-256", "MD5", "SHA-256"},
    {"assistant", "password_max_length", "-1", "-1", "-1"},
    {"assistant", "password_min_length", "1", "0", "1"},
    {"assistant", "username_length", "-1", "-1", "-1"},
    {"assistant", "username_max_length", "64", "128", "64"},
    {"assistant", "username_min_length", "1", "1", "1"},
    {"assistant", "username_regex", R"(^[a-z0-9+_.\-]*$)", R"(^[a-zA-Z0-9+_.\-]*$)", R"(^[a-z0-9+_.\-]*$)"},
    {"assistant", "xmlrpc_url", "https://{host}:444/wizard.php", nullptr, "https://{host}:444/wizard.php"},
    {"account_creator", "backend", "1", nullptr, "1"},
    {"account_creator", "url", "https://{host}/api/", nullptr, "https://{host}/api/"},
};
#undef DOMAIN

// The position here is the file number used by expectedValue and by the data functions, so the
// order must stay that of the value fields in AssistantEntry.
const char *const AssistantFiles[] = {"use-app-sip-account.rc", "use-other-sip-account.rc",
                                      "create-app-sip-account.rc"};

// 0 and 1 pick the first two columns and any other number the third. A fourth file would need a
// branch here as well as a new field, or it would be judged by the values for account creation.
const char *expectedValue(const AssistantEntry &entry, int file) {
	return file == 0 ? entry.useApp : file == 1 ? entry.useOther : entry.createApp;
}

// Read by the SDK's own reader, as the sign-in loads them.
std::shared_ptr<kestrova::Config> assistantConfig(const QString &file) {
	// The path has a second slash after the colon, the same form as the last path listed in
	// paths_data.
	const QByteArray data = readResource(QStringLiteral("://data/assistant/") + file);
	if (data.isEmpty()) return nullptr;
	// Starts from a configuration without entries, so whatever hasEntry and the key lists find
	// later came from the file.
	auto config = kestrova::Factory::get()->createConfigFromString(std::string());
	// An empty result of the load counts as success, anything else as an error text. Both a
	// missing file and a rejected one end as nullptr, so the tests verify the pointer before they
	// use it.
	return config->loadFromXmlString(data.toStdString()).empty() ? config : nullptr;
}

} // namespace

// Most slots come in pairs: the _data function builds one row per resource from the tables above,
// and the slot of the same name runs once for each row. No slot depends on another having run.
// Fonts registered by the font tests are not removed again, so they stay available to the rest of
// the process.
class ResourcesTest : public QObject {
	Q_OBJECT

private slots:
	// A sample of every tree, and every file that other parts open by path.
	void paths_data() {
		QTest::addColumn<QString>("path");
		const QStringList paths{
		    QStringLiteral(":/font/Noto_Sans/NotoSans-Regular.ttf"),
		    QStringLiteral(":/emoji/font/EmojiFont.ttf"),
		    QStringLiteral(":/linux/font/OpenMoji-color-cbdt.ttf"),
		    QStringLiteral(":/other/font/OpenMoji-color-colr0_svg.ttf"),
		    QStringLiteral(":/qt/qml/Kestrova/data/fonts.qrc"),
		    QStringLiteral(":/data/image/logo.svg"),
		    QStringLiteral(":/data/image/warning-circle.svg"),
		    QStringLiteral(":/data/image/randomAvatar.png"),
		    QStringLiteral(":/data/image/qt-logo.png"),
		    QStringLiteral(":/data/emoji/emoji.json"),
		    QStringLiteral(":/data/emoji/emojiSvgs/1f600.svg"),
		    QStringLiteral(":/data/emoji/emojiSvgs/1f44b-1f3fd.svg"),
		    QStringLiteral(":/data/emoji/icons/search.svg"),
		    QStringLiteral(":/data/shaders/opacityMask.frag.qsb"),
		    QStringLiteral(":/data/shaders/roundEffect.frag.qsb"),
		    QStringLiteral(":/data/assistant/create-app-sip-account.rc"),
		    QStringLiteral(":/data/assistant/use-app-sip-account.rc"),
		    QStringLiteral(":/data/assistant/use-other-sip-account.rc"),
		    // The form the sign-in uses.
		    QStringLiteral("://data/assistant/use-app-sip-account.rc"),
		};
		for (const QString &path : paths)
			QTest::newRow(qPrintable(path)) << path;
		// These rows are named by the bare file name, so the regular face, which is also in the
		// list above, is tested twice under two different row names.
		for (const Face &face : NotoSansFaces)
			QTest::newRow(face.file) << QStringLiteral(":/font/Noto_Sans/") + QLatin1String(face.file);
	}
	void paths() {
		QFETCH(QString, path);
		QFile file(path);
		QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
		// A size alone does not prove that the bytes can be delivered, so the content is read as
		// well.
		QVERIFY(file.size() > 0);
		QVERIFY(!file.readAll().isEmpty());
	}

	void notoSans_data() {
		QTest::addColumn<QString>("path");
		QTest::addColumn<int>("weight");
		QTest::addColumn<bool>("italic");
		for (const Face &face : NotoSansFaces)
			QTest::newRow(face.file) << QStringLiteral(":/font/Noto_Sans/") + QLatin1String(face.file) << face.weight
			                         << face.italic;
	}
	// Each file is the face its name says: the views pick faces by family, weight and style.
	void notoSans() {
		QFETCH(QString, path);
		QFETCH(int, weight);
		QFETCH(bool, italic);
		// A font stored uncompressed can be read in place from the program's image; a compressed
		// one would first have to be unpacked into memory.
		QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
		// Returns -1 when the data is not a usable font; any other value is the handle for asking
		// for its families.
		const int id = QFontDatabase::addApplicationFont(path);
		QVERIFY(id >= 0);
		// A file may register more than one family name, so the list only has to contain the
		// expected one. On failure the message shows the names found.
		QVERIFY2(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Noto Sans")),
		         qPrintable(QFontDatabase::applicationFontFamilies(id).join(QLatin1Char(','))));
		// Built from this file's own bytes, so the checks below judge this face and not another of
		// the same family that font matching might pick from those already registered.
		const QRawFont raw(readResource(path), 12);
		QVERIFY(raw.isValid());
		// The plain family name is required of the Thin or Black file too. A weight within the
		// name would make it a family of its own, which a request for "Noto Sans" with that weight
		// would miss.
		QCOMPARE(raw.familyName(), QStringLiteral("Noto Sans"));
		// The face's own record (OS/2 table): usWeightClass and the italic bit of fsSelection.
		const QByteArray os2 = raw.fontTable("OS/2");
		// The last value read is two bytes at offset 62, so 64 bytes are needed; the check keeps
		// the reads below within the table.
		QVERIFY(os2.size() >= 64);
		// Font tables are big-endian whatever the machine: for NotoSans-Bold the bytes 02 bc read
		// as 700.
		QCOMPARE(qFromBigEndian<quint16>(os2.constData() + 4), weight);
		QCOMPARE(bool(qFromBigEndian<quint16>(os2.constData() + 62) & 1), italic);
	}

	void colourFonts_data() {
		QTest::addColumn<QString>("path");
		for (const char *path : ColourFonts)
			QTest::newRow(path) << QString::fromLatin1(path);
	}
	// The views name "Noto Color Emoji" for emoji and flags; its glyphs must be in colour.
	void colourFonts() {
		QFETCH(QString, path);
		QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
		const int id = QFontDatabase::addApplicationFont(path);
		QVERIFY(id >= 0);
		// All three files must register under this one name, whatever their file names say, so
		// that a view can ask for the same family whichever of them is loaded.
		QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Noto Color Emoji")));
		const QRawFont raw(readResource(path), 32);
		QVERIFY(raw.isValid());
		// Both samples lie above ffff, so they are passed as 32-bit characters. A font whose
		// character map covers only the 16-bit range fails here.
		QVERIFY(raw.supportsCharacter(U'\U0001F600'));
		QVERIFY(raw.supportsCharacter(U'\U0001F44B'));
		// Colour bitmaps or colour layers: the formats Qt 6.4 draws in colour.
		QVERIFY(!raw.fontTable("CBDT").isEmpty() || !raw.fontTable("COLR").isEmpty());
	}

	// The description lists exactly the compiled-in font files, each under its root.
	void fontCollectionDescription() {
		QXmlStreamReader xml(readResource(QStringLiteral(":/qt/qml/Kestrova/data/fonts.qrc")));
		QString prefix;
		QStringList listed;
		// The prefix read from a qresource element applies to the file elements after it, until
		// the next qresource replaces it.
		while (!xml.atEnd()) {
			xml.readNext();
			if (!xml.isStartElement()) continue;
			if (xml.name() == QLatin1String("qresource")) prefix = xml.attributes().value(QLatin1String("prefix")).toString();
			else if (xml.name() == QLatin1String("file")) {
				// With the prefix "/" and the file "font/a.ttf" the joined text is "//font/a.ttf";
				// the replacement on the next line folds it to "/font/a.ttf". A longer prefix has
				// no doubled slash and passes unchanged. readElementText also moves the reader
				// past the element's text, so it is called once per file.
				QString path = prefix + QLatin1Char('/') + xml.readElementText();
				listed << QStringLiteral(":") + path.replace(QStringLiteral("//"), QStringLiteral("/"));
			}
		}
		// A parse error ends the loop just as the end of the document does, so only this check
		// tells them apart. A missing description also fails here, because an empty document is an
		// error.
		QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

		QStringList expected;
		for (const Face &face : NotoSansFaces)
			expected << QStringLiteral(":/font/Noto_Sans/") + QLatin1String(face.file);
		for (const char *path : ColourFonts)
			expected << QString::fromLatin1(path);
		// Sorting makes the order in the description irrelevant. Both are lists and not sets, so a
		// file described twice still fails the comparison.
		listed.sort();
		expected.sort();
		QCOMPARE(listed, expected);

		// The description could match the tables while the program carries other fonts. Walking
		// the roots finds what is really there, so a font in neither list is noticed as well.
		// Subfolders are included because the Noto Sans faces lie one level below ":/font".
		QStringList compiledIn;
		for (const char *root : {":/font", ":/emoji/font", ":/linux/font", ":/other/font"}) {
			QDirIterator it(QString::fromLatin1(root), QDir::Files, QDirIterator::Subdirectories);
			while (it.hasNext())
				compiledIn << it.next();
		}
		compiledIn.sort();
		QCOMPARE(compiledIn, expected);
	}

	// Every catalogue entry and every other picture of the trees, at the size of a small icon.
	void pictures_data() {
		QTest::addColumn<QString>("path");
		// A set, because most names come both from a table and from the folder walk, and each
		// picture should get one row. A name that is only in a table keeps its row and then fails
		// in pictures() as missing.
		QSet<QString> paths;
		for (const char *file : IconFiles)
			paths << QStringLiteral(":/data/image/") + QLatin1String(file);
		for (const char *icon : EmojiIcons) {
			paths << QStringLiteral(":/data/emoji/icons/%1.svg").arg(QLatin1String(icon));
			paths << QStringLiteral(":/data/emoji/icons/%1-blue.svg").arg(QLatin1String(icon));
		}
		paths << QStringLiteral(":/data/emoji/icons/search.svg") << QStringLiteral(":/data/emoji/icons/close.svg");
		for (const char *folder : {":/data/image", ":/data/emoji/icons"}) {
			QDirIterator it(QString::fromLatin1(folder), QDir::Files);
			while (it.hasNext())
				paths << it.next();
		}
		// The order of a hash set can change from run to run; sorting keeps the rows in a steady
		// order.
		QStringList sorted = paths.values();
		sorted.sort();
		for (const QString &path : sorted)
			QTest::newRow(qPrintable(path)) << path;
	}
	void pictures() {
		QFETCH(QString, path);
		// Checked apart from the drawing, so that a missing file is not reported as one that
		// cannot be decoded.
		QVERIFY(QFile::exists(path));
		const QImage image = render(path, QSize(24, 24));
		QVERIFY(!image.isNull());
		QCOMPARE(image.size(), QSize(24, 24));
		QVERIFY(hasInk(image));
	}

	// The picker's icons: nine categories, each plain and current, with search and close; nothing else.
	void emojiIconFolder() {
		QDir folder(QStringLiteral(":/data/emoji/icons"));
		// 9 categories x 2 icons + search + close = 20. The rows of pictures() already demand each
		// of these by name, so the count only has to rule out extra files.
		QCOMPARE(folder.entryList(QDir::Files).size(), 20);
	}

	// The data file's format: categories in file order, entries with their members in the stated forms.
	void emojiCatalogueFormat() {
		// The raw text is kept beside the parsed document because a QJsonObject sorts its keys:
		// the order of the categories can only be seen in the text.
		const QByteArray text = readResource(QStringLiteral(":/data/emoji/emoji.json"));
		QJsonParseError error;
		const QJsonDocument document = QJsonDocument::fromJson(text, &error);
		QCOMPARE(error.error, QJsonParseError::NoError);
		QVERIFY(document.isObject());
		const QJsonObject catalogue = document.object();

		QStringList names;
		qsizetype last = -1;
		for (const char *category : EmojiCategories) {
			names << QString::fromUtf8(category);
			// Searches for the compact form, with no space between colon and bracket, so
			// reformatting the file breaks this test. A category that is not found gives -1, which
			// is never above last, since last starts at -1 and only grows.
			const qsizetype at = text.indexOf(QByteArray("\"") + category + "\":[");
			QVERIFY2(at > last, category);
			last = at;
		}
		// Position was checked above; here both sides are sorted, so the comparison asks only that
		// the file has these ten categories and no others.
		QStringList keys = catalogue.keys();
		keys.sort();
		names.sort();
		QCOMPARE(keys, names);

		// One to eight code points in lower-case hexadecimal without leading zeros: "a9" and
		// "1f44b-1f3fd" match, "00a9" and "1F600" do not. The form must be exact because
		// emojiPictures builds file names from the codes.
		static const QRegularExpression codeForm(QStringLiteral("^[1-9a-f][0-9a-f]*(-[1-9a-f][0-9a-f]*){0,7}$"));
		// Rules out unknown members only. That the needed ones are present follows from the checks
		// on their values below; "types" may be absent.
		static const QSet<QString> members{QStringLiteral("code"), QStringLiteral("char"), QStringLiteral("name"),
		                                   QStringLiteral("types"), QStringLiteral("keywords")};
		// Shared by all categories and also filled with the skin-tone variants, so no code can
		// occur twice anywhere in the catalogue.
		QSet<QString> codes;
		// Hides the function of the same name, which is why that one is called as ::toned further
		// down.
		int toned = 0;
		for (auto category = catalogue.begin(); category != catalogue.end(); ++category) {
			QVERIFY(category.value().isArray());
			QVERIFY(!category.value().toArray().isEmpty());
			const bool component = category.key() == QLatin1String("Component");
			for (const QJsonValue &value : category.value().toArray()) {
				const QJsonObject entry = value.toObject();
				const QString code = entry.value(QLatin1String("code")).toString();
				QVERIFY2(codeForm.match(code).hasMatch(), qPrintable(code));
				QVERIFY2(!codes.contains(code), qPrintable(code));
				codes << code;
				for (const QString &member : entry.keys())
					QVERIFY2(members.contains(member), qPrintable(code + QLatin1Char(' ') + member));

				QString text = textOf(code);
				// A keycap's code leaves out the variation selector that its text carries:
				// "23-20e3" stands for the three characters 23, fe0f, 20e3. The selector goes in
				// at index 1, right after the base character, which takes a single QChar in such
				// codes.
				const bool keycap = code.endsWith(QLatin1String("-20e3")) && code.count(QLatin1Char('-')) == 1;
				if (keycap) text.insert(1, QChar(0xfe0f));
				QCOMPARE(entry.value(QLatin1String("char")).toString(), text);
				QVERIFY(!entry.value(QLatin1String("name")).toString().isEmpty());

				if (component) QVERIFY(!entry.contains(QLatin1String("keywords")));
				else {
					// A missing member reads as an empty array, so the next check catches both
					// absent and empty keywords.
					const QJsonArray keywords = entry.value(QLatin1String("keywords")).toArray();
					QVERIFY2(!keywords.isEmpty(), qPrintable(code));
					for (const QJsonValue &keyword : keywords)
						QVERIFY(!keyword.toString().isEmpty());
				}

				// Entries without variants are done at this point; what follows holds only for
				// those with skin tones.
				if (!entry.contains(QLatin1String("types"))) continue;
				QCOMPARE(category.key(), QStringLiteral("People & Body"));
				const QJsonArray types = entry.value(QLatin1String("types")).toArray();
				// The loop looks at five places only, so the size must be compared first or a
				// sixth variant would go unnoticed.
				QCOMPARE(types.size(), 5);
				for (int i = 0; i < 5; ++i) {
					const QString variant = types.at(i).toString();
					// For "1f44b" and i = 2 this asks for "1f44b-1f3fd".
					QCOMPARE(variant, ::toned(code, QLatin1String(SkinTones[i])));
					QVERIFY2(!codes.contains(variant), qPrintable(variant));
					codes << variant;
				}
				++toned;
			}
		}
		// An entry without "types" is skipped without complaint, so a catalogue that had lost all
		// its variants would pass but for this minimum.
		QVERIFY(toned > 200);
	}

	// Rows the picker and its tests rely on.
	void emojiTellingRows() {
		const QJsonObject catalogue = emojiCatalogue();
		auto entries = [&](const char *category) { return catalogue.value(QLatin1String(category)).toArray(); };
		// Looks through the main codes of all categories, not through their variants. An unknown
		// code gives an empty object, whose members read as empty, so a miss appears as a failed
		// comparison at the caller.
		auto find = [&](const QString &code) {
			for (const QJsonValue &category : catalogue)
				for (const QJsonValue &entry : category.toArray())
					if (entry[QLatin1String("code")].toString() == code) return entry.toObject();
			return QJsonObject();
		};

		// Arrays, unlike the keys of an object, keep the order of the file, so the first entry
		// here is the first one written.
		const QJsonObject grinning = entries("Smileys & Emotion").first().toObject();
		QCOMPARE(grinning[QLatin1String("code")].toString(), QStringLiteral("1f600"));
		QCOMPARE(grinning[QLatin1String("name")].toString(), QStringLiteral("grinning face"));
		QVERIFY(grinning[QLatin1String("keywords")].toArray().contains(QStringLiteral("grinning face")));
		QVERIFY(grinning[QLatin1String("keywords")].toArray().contains(QStringLiteral("face")));

		const QJsonObject waving = entries("People & Body").first().toObject();
		QCOMPARE(waving[QLatin1String("code")].toString(), QStringLiteral("1f44b"));
		QCOMPARE(waving[QLatin1String("types")].toArray(),
		         QJsonArray({"1f44b-1f3fb", "1f44b-1f3fc", "1f44b-1f3fd", "1f44b-1f3fe", "1f44b-1f3ff"}));
		QVERIFY(waving[QLatin1String("keywords")].toArray().contains(QStringLiteral("wave")));

		QStringList lastFlags;
		const QJsonArray flags = entries("Flags");
		for (qsizetype i = flags.size() - 3; i < flags.size(); ++i)
			lastFlags << flags.at(i)[QLatin1String("name")].toString();
		QCOMPARE(lastFlags, QStringList({"flag: England", "flag: Scotland", "flag: Wales"}));

		// Collected as a set because the order within this category is not part of the rule: five
		// skin tones and four hair components.
		QSet<QString> component;
		for (const QJsonValue &entry : entries("Component"))
			component << entry[QLatin1String("code")].toString();
		QCOMPARE(component, QSet<QString>({"1f3fb", "1f3fc", "1f3fd", "1f3fe", "1f3ff", "1f9b0", "1f9b1", "1f9b2",
		                                   "1f9b3"}));

		QCOMPARE(find(QStringLiteral("23-20e3"))[QLatin1String("char")].toString(), QStringLiteral("#\uFE0F\u20E3"));
		QCOMPARE(find(QStringLiteral("a9"))[QLatin1String("name")].toString(), QStringLiteral("copyright"));
		// These two rows cover both ways to build a variant: here the tone replaces the selector
		// after the first code point while the final one stays; in the next there is no selector
		// and the tone is only inserted.
		QCOMPARE(find(QStringLiteral("1f575-fe0f-200d-2642-fe0f"))[QLatin1String("types")].toArray().first(),
		         QJsonValue(QStringLiteral("1f575-1f3fb-200d-2642-fe0f")));
		QCOMPARE(find(QStringLiteral("1f468-200d-1f9b0"))[QLatin1String("types")].toArray().first(),
		         QJsonValue(QStringLiteral("1f468-1f3fb-200d-1f9b0")));
		QCOMPARE(find(QStringLiteral("1f6f8"))[QLatin1String("name")].toString(), QStringLiteral("flying saucer"));
	}

	// Every code and variant has its picture, and each picture draws.
	void emojiPictures() {
		const QJsonObject catalogue = emojiCatalogue();
		QStringList codes;
		for (const QJsonValue &category : catalogue)
			for (const QJsonValue &entry : category.toArray()) {
				codes << entry[QLatin1String("code")].toString();
				for (const QJsonValue &variant : entry[QLatin1String("types")].toArray())
					codes << variant.toString();
			}
		// Without a minimum, an empty or shortened catalogue would leave the loop below with
		// little or nothing to draw, and the test would pass.
		QVERIFY(codes.size() > 3000);
		// Drawn in one loop and not as data rows, so the first bad picture ends the test; the
		// message carries its path.
		for (const QString &code : codes) {
			const QString path = QStringLiteral(":/data/emoji/emojiSvgs/%1.svg").arg(code);
			const QImage image = render(path, QSize(30, 30));
			QVERIFY2(!image.isNull(), qPrintable(path));
			QVERIFY2(hasInk(image), qPrintable(path));
		}
	}

	void shaders_data() {
		QTest::addColumn<QString>("path");
		QTest::addColumn<QStringList>("members");
		QTest::addColumn<QStringList>("samplers");
		// The members are listed in the order of their declaration in the block, the samplers in
		// the order of their bindings; shaders() compares both lists as they stand.
		QTest::newRow("opacityMask") << QStringLiteral(":/data/shaders/opacityMask.frag.qsb")
		                             << QStringList{"qt_Matrix", "qt_Opacity"}
		                             << QStringList{"source", "maskSource"};
		QTest::newRow("roundEffect") << QStringLiteral(":/data/shaders/roundEffect.frag.qsb")
		                             << QStringList{"qt_Matrix", "qt_Opacity", "width", "height", "radius",
		                                            "edgeSoftness", "shadowSoftness"}
		                             << QStringList{"src"};
	}
	// The interface a Qt Quick ShaderEffect binds by name, in every language Qt Quick may run it with.
	void shaders() {
		QFETCH(QString, path);
		QFETCH(QStringList, members);
		QFETCH(QStringList, samplers);
		// Missing or damaged data gives an invalid shader, which the next check catches.
		const QShader shader = QShader::fromSerialized(readResource(path));
		QVERIFY(shader.isValid());
		QCOMPARE(shader.stage(), QShader::FragmentStage);
		const QList<QShaderKey> variants = shader.availableShaders();
		// The numbers are Qt's version codes, for instance 50 for shader model 5.0 and 12 for
		// Metal 1.2. Each key must be present, while further variants are allowed.
		for (const QShaderKey &key :
		     {QShaderKey(QShader::SpirvShader, QShaderVersion(100)),
		      QShaderKey(QShader::GlslShader, QShaderVersion(100, QShaderVersion::GlslEs)),
		      QShaderKey(QShader::GlslShader, QShaderVersion(120)), QShaderKey(QShader::GlslShader, QShaderVersion(150)),
		      QShaderKey(QShader::HlslShader, QShaderVersion(50)), QShaderKey(QShader::MslShader, QShaderVersion(12))})
			QVERIFY2(variants.contains(key), qPrintable(QString::number(key.source())));

		const QShaderDescription description = shader.description();
		QCOMPARE(description.inputVariables().size(), 1);
		// Name and location must fit the output of Qt Quick's default vertex shader, which runs in
		// front of a fragment shader that comes without one of its own.
		QCOMPARE(description.inputVariables().first().name, QByteArray("qt_TexCoord0"));
		QCOMPARE(description.inputVariables().first().location, 0);
		QCOMPARE(description.outputVariables().size(), 1);
		QCOMPARE(description.outputVariables().first().location, 0);

		QCOMPARE(description.uniformBlocks().size(), 1);
		const QShaderDescription::UniformBlock block = description.uniformBlocks().first();
		QCOMPARE(block.binding, 0);
		// The 4x4 matrix takes 64 bytes and every other member is one float of 4: opacityMask has
		// 2 members, 64 + 4 = 68, and roundEffect has 7, 64 + 24 = 88. A member of another type
		// would need a different sum.
		QCOMPARE(block.size, 64 + 4 * (members.size() - 1));
		QStringList names;
		for (const QShaderDescription::BlockVariable &member : block.members)
			names << QString::fromLatin1(member.name);
		QCOMPARE(names, members);
		// Qt Quick expects the matrix at the start of the block and the opacity right behind it,
		// at byte 64.
		QCOMPARE(block.members.at(0).offset, 0);
		QCOMPARE(block.members.at(1).offset, 64);

		QStringList samplerNames;
		// Binding 0 belongs to the uniform block checked above, so the samplers count up from 1:
		// in opacityMask "source" has 1 and "maskSource" 2.
		int binding = 1;
		for (const QShaderDescription::InOutVariable &sampler : description.combinedImageSamplers()) {
			samplerNames << QString::fromLatin1(sampler.name);
			QCOMPARE(sampler.binding, binding++);
		}
		QCOMPARE(samplerNames, samplers);
	}

	void assistantValues_data() {
		QTest::addColumn<QString>("file");
		QTest::addColumn<QString>("section");
		QTest::addColumn<QString>("key");
		QTest::addColumn<QString>("value"); // null: no such entry
		// Every row of the table is tried against every file, so an entry that belongs to one file
		// only is also checked to be absent from the others.
		for (int file = 0; file < 3; ++file)
			for (const AssistantEntry &entry : AssistantEntries) {
				const char *value = expectedValue(entry, file);
				QTest::addRow("%s %s/%s", AssistantFiles[file], entry.section, entry.key)
				    << QString::fromLatin1(AssistantFiles[file]) << QString::fromLatin1(entry.section)
				    << QString::fromLatin1(entry.key) << (value ? QString::fromLatin1(value) : QString());
			}
	}
	void assistantValues() {
		QFETCH(QString, file);
		QFETCH(QString, section);
		QFETCH(QString, key);
		QFETCH(QString, value);
		const auto config = assistantConfig(file);
		QVERIFY(config);
		const std::string s = section.toStdString(), k = key.toStdString();
		// isNull and not isEmpty: an entry that is present with an empty value must not be taken
		// for one that should be absent.
		if (value.isNull()) {
			QCOMPARE(config->hasEntry(s, k), 0);
			return;
		}
		// Presence is checked on its own because getString cannot show it: for a missing key it
		// returns the given default, here "-".
		QCOMPARE(config->hasEntry(s, k), 1);
		const QString actual = QString::fromStdString(config->getString(s, k, "-"));
		// The expected value is escaped first, so that characters such as "?", "+" and "." in it
		// match only themselves. That also escapes the braces of the placeholder, so the next line
		// has to search for its escaped form.
		QString pattern = QRegularExpression::escape(value);
		// A host is at least two labels joined by dots, in lower-case letters, digits and hyphens:
		// "one.two" fits, a single "one" does not.
		pattern.replace(QRegularExpression::escape(QStringLiteral("{host}")), QStringLiteral("[a-z0-9-]+(\\.[a-z0-9-]+)+"));
		// Anchored so that the whole value has to match; otherwise text added before or after the
		// expected value would pass.
		QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(actual).hasMatch(),
		         qPrintable(actual));
	}

	void assistantEntries_data() {
		// The rows carry the number and not the name, because expectedValue needs it to choose the
		// column.
		QTest::addColumn<int>("file");
		for (int file = 0; file < 3; ++file)
			QTest::newRow(AssistantFiles[file]) << file;
	}
	// Nothing beyond the listed entries: every entry overwrites the configuration at each sign-in.
	void assistantEntries() {
		QFETCH(int, file);
		const auto config = assistantConfig(QString::fromLatin1(AssistantFiles[file]));
		QVERIFY(config);
		QStringList expected, actual;
		// Rows with nullptr for this file are left out, so an entry the file should not have
		// appears only on the actual side and fails the comparison. Values play no part here;
		// assistantValues judges those.
		for (const AssistantEntry &entry : AssistantEntries)
			if (expectedValue(entry, file)) expected << QStringLiteral("%1/%2").arg(entry.section, entry.key);
		for (const std::string &section : config->getSectionsNamesList())
			for (const std::string &key : config->getKeysNamesList(section))
				actual << QString::fromStdString(section + "/" + key);
		// The table is grouped for reading and need not follow the order of the files, so both
		// lists are sorted before they are compared.
		expected.sort();
		actual.sort();
		QCOMPARE(actual, expected);
	}
};

KV_TEST(ResourcesTest)
#include "tst_Resources.moc"
