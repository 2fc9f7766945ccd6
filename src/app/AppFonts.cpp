#include "AppFonts.hpp"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QResource>
#include <QWaitCondition>
#include <cstring>
#include <thread>

const QStringList AppFonts::Folders = {QStringLiteral(":/font/"), QStringLiteral(":/emoji/font/"),
                                       QStringLiteral(":/other/font/")};
// Light, Normal, Medium, DemiBold, Bold and ExtraBold: the weights of Typography.qml.
const QStringList AppFonts::FirstFaces = {
    QStringLiteral(":/font/Noto_Sans/NotoSans-Regular.ttf"),  QStringLiteral(":/font/Noto_Sans/NotoSans-Light.ttf"),
    QStringLiteral(":/font/Noto_Sans/NotoSans-Medium.ttf"),   QStringLiteral(":/font/Noto_Sans/NotoSans-SemiBold.ttf"),
    QStringLiteral(":/font/Noto_Sans/NotoSans-Bold.ttf"),     QStringLiteral(":/font/Noto_Sans/NotoSans-ExtraBold.ttf")};

namespace {
enum class Stage { NotStarted, Started, FirstFaces, All };

struct State {
	QMutex mutex;
	QWaitCondition changed;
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
	QMutexLocker locker(&s.mutex);
	s.stage = stage;
	s.changed.wakeAll();
}

void waitFor(Stage stage) {
	State &s = state();
	QMutexLocker locker(&s.mutex);
	if (s.stage == Stage::NotStarted) return;
	while (s.stage < stage)
		s.changed.wait(&s.mutex);
}

// The font's bytes: an uncompressed resource is used in place (the program's image stays mapped for its whole
// life), anything else is read.
QByteArray bytesOf(const QString &path) {
	const QResource resource(path);
	if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
		return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void registerFile(const QString &path, QList<QByteArray> &registered) {
	const QByteArray bytes = bytesOf(path);
	if (bytes.isEmpty()) return;
	for (const QByteArray &other : registered)
		if (other.size() == bytes.size() && std::memcmp(other.constData(), bytes.constData(), size_t(bytes.size())) == 0)
			return;
	registered << bytes;
	const int id = QFontDatabase::addApplicationFontFromData(bytes);
	if (id < 0) return;
	const QStringList added = QFontDatabase::applicationFontFamilies(id);
	State &s = state();
	QMutexLocker locker(&s.mutex);
	for (const QString &family : added)
		if (!s.families.contains(family)) s.families << family;
}

void registerAll(const std::function<void(const QStringList &)> &done) {
	QList<QByteArray> registered;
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
	if (done) done(AppFonts::families());
	reach(Stage::All);
}
} // namespace

void AppFonts::start(std::function<void(const QStringList &)> done) {
	State &s = state();
	QMutexLocker locker(&s.mutex);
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
	QMutexLocker locker(&s.mutex);
	if (s.worker.joinable() && s.worker.get_id() != std::this_thread::get_id()) s.worker.join();
}

QStringList AppFonts::families() {
	State &s = state();
	QMutexLocker locker(&s.mutex);
	return s.families;
}
