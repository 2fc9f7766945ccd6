#include "AppFonts.hpp"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <link.h>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tool/thread/Tsan.hpp"

const QStringList AppFonts::Folders = {QStringLiteral(":/font/"), QStringLiteral(":/emoji/font/"),
                                       QStringLiteral(":/other/font/")};
// Light, Normal, Medium, DemiBold, Bold and ExtraBold: the weights of Typography.qml.
const QStringList AppFonts::FirstFaces = {
    QStringLiteral(":/font/Noto_Sans/NotoSans-Regular.ttf"),  QStringLiteral(":/font/Noto_Sans/NotoSans-Light.ttf"),
    QStringLiteral(":/font/Noto_Sans/NotoSans-Medium.ttf"),   QStringLiteral(":/font/Noto_Sans/NotoSans-SemiBold.ttf"),
    QStringLiteral(":/font/Noto_Sans/NotoSans-Bold.ttf"),     QStringLiteral(":/font/Noto_Sans/NotoSans-ExtraBold.ttf")};

const QStringList AppFonts::OwnFamilies = {QStringLiteral("Noto Color Emoji")};

namespace {
enum class Stage { NotStarted, Started, FirstFaces, All };

// Standard primitives, not Qt's: the UI thread waits here for the font thread, and a sanitizer must see both
// sides of that hand-over (Qt's own wait condition unlocks inside code it cannot see).
struct State {
	std::mutex mutex;
	std::condition_variable changed;
	Stage stage = Stage::NotStarted;
	QStringList families;
	std::thread worker;
	~State() {
		if (worker.joinable()) worker.join();
	}
};

State &state() {
	static State instance;
	return instance;
}

void reach(Stage stage) {
	State &s = state();
	std::lock_guard locker(s.mutex);
	s.stage = stage;
	s.changed.notify_all();
}

void waitFor(Stage stage) {
	State &s = state();
	std::unique_lock locker(s.mutex);
	if (s.stage == Stage::NotStarted) return;
	s.changed.wait(locker, [&] { return s.stage >= stage; });
}

struct FontBytes {
	QByteArray bytes;
	bool inImage = false; // in a read-only segment of the program's image: file-backed, never written
};

// The read-only segments of the loaded objects. The walk holds the loader's lock: it only copies them into room
// made between two walks.
std::vector<std::pair<quintptr, quintptr>> readOnlySegments() {
	struct Segments {
		std::vector<std::pair<quintptr, quintptr>> *items;
		size_t used = 0;
		size_t needed = 0;
	};
	std::vector<std::pair<quintptr, quintptr>> items;
	for (;;) {
		Segments segments{&items};
		dl_iterate_phdr(
		    [](dl_phdr_info *info, size_t, void *arg) -> int {
			    auto *s = static_cast<Segments *>(arg);
			    for (int i = 0; i < info->dlpi_phnum; ++i) {
				    const auto &segment = info->dlpi_phdr[i];
				    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
				    ++s->needed;
				    if (s->used == s->items->size()) continue;
				    const quintptr begin = info->dlpi_addr + segment.p_vaddr;
				    (*s->items)[s->used++] = {begin, begin + segment.p_filesz};
			    }
			    return 0;
		    },
		    &segments);
		if (segments.needed <= items.size()) {
			items.resize(segments.used);
			return items;
		}
		items.resize(segments.needed + 16);
	}
}

bool inReadOnlyImage(const void *data, qsizetype size) {
	const quintptr begin = quintptr(data), end = begin + quintptr(size);
	for (const auto &[first, last] : readOnlySegments())
		if (begin >= first && end <= last) return true;
	return false;
}

// The font's bytes: an uncompressed resource is used in place (the program's image stays mapped for its whole
// life), anything else is read.
FontBytes bytesOf(const QString &path) {
	const QResource resource(path);
	if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
		return {QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())),
		        inReadOnlyImage(resource.data(), qsizetype(resource.size()))};
	QFile file(path);
	return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), false};
}

// Registering reads the font's tables (names, character map); glyphs are read when drawn. Pages of a read-only
// segment of the image are then only unmapped: the page cache keeps them and FreeType maps back what it reads
// later. Nothing else is touched (the data of a resource registered at run time may be in the heap).
void releaseInPlacePages(const FontBytes &font) {
	if (!font.inImage) return;
	const auto pageSize = quintptr(sysconf(_SC_PAGESIZE));
	const auto begin = (quintptr(font.bytes.constData()) + pageSize - 1) & ~(pageSize - 1);
	const auto end = (quintptr(font.bytes.constData()) + quintptr(font.bytes.size())) & ~(pageSize - 1);
	if (end > begin) madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

// The same font behind several paths is stored once (the emoji font's three): it is the same bytes in place, known
// by their address without reading them.
bool sameFont(const FontBytes &a, const FontBytes &b) {
	return a.inImage && b.inImage && a.bytes.constData() == b.bytes.constData() && a.bytes.size() == b.bytes.size();
}

void registerFile(const QString &path, QList<FontBytes> &registered) {
	const FontBytes font = bytesOf(path);
	if (font.bytes.isEmpty()) return;
	for (const FontBytes &other : registered)
		if (sameFont(other, font)) return;
	registered << font;
	const int id = QFontDatabase::addApplicationFontFromData(font.bytes);
	releaseInPlacePages(font);
	if (id < 0) return;
	// The names are the font database's, shared with the UI thread's text layout under Qt's lock: copied out.
	const QStringList added = fromQtShared([id] {
		QStringList own;
		for (const QString &family : QFontDatabase::applicationFontFamilies(id))
			own << QString(family.constData(), family.size());
		return own;
	});
	State &s = state();
	std::lock_guard locker(s.mutex);
	for (const QString &family : added)
		if (!s.families.contains(family)) s.families << family;
}

void setSystemCopiesAside() {
	// With a font of the same family installed, Qt takes the system's face rather than the program's. fontconfig's
	// rule applies to the fonts it reads itself, not to those Qt hands it from memory. Made current before the
	// first registration, which has Qt read the system's fonts again, from this configuration; the UI thread lays
	// out no text before the first faces are registered. Here rather than before the application object: loading
	// the configuration (~6 ms) is what fontconfig's own start would cost this thread anyway.
	QByteArray rules = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>";
	for (const QString &family : AppFonts::OwnFamilies)
		rules += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
		         "</string></patelt></pattern>";
	// Nor does Qt list the system's faces of a width other than normal: no text of the program asks for one (the
	// views set no stretch, rich text names no family but the emoji font's), and a system may hold more of them
	// than of the rest (Noto's condensed faces of every script), each one held in Qt's font database for good.
	for (const char *width : {"ultracondensed", "extracondensed", "condensed", "semicondensed", "semiexpanded",
	                          "expanded", "extraexpanded", "ultraexpanded"})
		rules += QByteArray("<pattern><patelt name=\"width\"><const>") + width + "</const></patelt></pattern>";
	rules += "</rejectfont></selectfont></fontconfig>";
	FcConfig *config = FcInitLoadConfig();
	if (!config) return;
	if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.constData()), FcTrue) &&
	    FcConfigBuildFonts(config))
		FcConfigSetCurrent(config);
	FcConfigDestroy(config); // the current configuration keeps its own reference
}

void registerAll(const std::function<void(const QStringList &)> &done) {
	setSystemCopiesAside();
	QList<FontBytes> registered;
	for (const QString &path : AppFonts::FirstFaces)
		registerFile(path, registered);
	reach(Stage::FirstFaces);
	for (const QString &folder : AppFonts::Folders) {
		QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
		QStringList paths;
		while (it.hasNext())
			paths << it.next();
		paths.sort(); // the same order at every start
		for (const QString &path : std::as_const(paths))
			if (!AppFonts::FirstFaces.contains(path)) registerFile(path, registered);
	}
	// Qt reads the system's fonts again at the first lookup after a registration: here, once, rather than on the UI
	// thread at its first text. A lookup that returns no names: the family list shares its strings with Qt's font
	// database, which the UI thread fills under Qt's lock, and ThreadSanitizer cannot see that lock order the
	// copy's release here.
	QFontDatabase::hasFamily(QStringLiteral("sans-serif"));
	if (done) done(AppFonts::families());
	reach(Stage::All);
}
} // namespace

void AppFonts::start(std::function<void(const QStringList &)> done) {
	State &s = state();
	std::lock_guard locker(s.mutex);
	if (s.stage != Stage::NotStarted) return;
	s.stage = Stage::Started;
	s.worker = std::thread([done = std::move(done)]() { registerAll(done); });
}

void AppFonts::waitForFirstFaces() {
	waitFor(Stage::FirstFaces);
}

void AppFonts::waitForAll() {
	waitFor(Stage::All);
	State &s = state();
	std::lock_guard locker(s.mutex);
	if (s.worker.joinable() && s.worker.get_id() != std::this_thread::get_id()) s.worker.join();
}

QStringList AppFonts::families() {
	State &s = state();
	std::lock_guard locker(s.mutex);
	return s.families;
}
