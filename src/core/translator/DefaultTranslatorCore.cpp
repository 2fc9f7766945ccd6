#include "DefaultTranslatorCore.hpp"

#include <QDebug>
#include <QResource>
#include <algorithm>

// The program's data trees (pictures, emoji, fonts) hold no views. Looking at an entry of the resources reads the
// first bytes of its data, so walking their thousands of small files would keep ~9 MB of the image in memory.
static bool holdsNoViews(const QString &folder) {
	static const QStringList dataTrees{QStringLiteral(":/data"), QStringLiteral(":/font"), QStringLiteral(":/emoji"),
	                                   QStringLiteral(":/other"), QStringLiteral(":/linux")};
	return dataTrees.contains(folder);
}

namespace {
// QResource keeps its directory listing for subclasses.
struct ResourceEntry : QResource {
	using QResource::QResource;
	using QResource::children;
	using QResource::isDir;
};
} // namespace

// Walked through QResource itself, one lookup per entry (QDirIterator and QFileInfo look each up again).
static void collectViewContexts(const QString &folder, QSet<QString> &contexts) {
	// Variants for other platforms or versions are never loaded here, and Qt's own views are not ours.
	static const QStringList skippedFolders{QStringLiteral("+linux"), QStringLiteral("+mac"),
	                                        QStringLiteral("+windows"), QStringLiteral("+custom"),
	                                        QStringLiteral("+5.9")};
	const bool skipped = folder.startsWith(QLatin1String(":/QtQuick")) ||
	                     std::any_of(skippedFolders.cbegin(), skippedFolders.cend(),
	                                 [&folder](const QString &name) { return folder.contains(name); });
	const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
	const QStringList children = ResourceEntry(folder).children();
	for (const QString &name : children) {
		const QString path = prefix + name;
		if (ResourceEntry(path).isDir()) {
			if (!holdsNoViews(path)) collectViewContexts(path, contexts);
			continue;
		}
		// The base name is up to the first dot, the suffix after the last one.
		if (skipped || !name.endsWith(QLatin1String(".qml"))) continue;
		contexts.insert(name.left(name.indexOf(QLatin1Char('.'))));
	}
}

ViewContexts::ViewContexts(Collect collect) : mCollect(std::move(collect)) {
}

ViewContexts::~ViewContexts() {
	if (mWorker.joinable()) mWorker.join();
}

void ViewContexts::start() {
	std::lock_guard locker(mMutex);
	if (mStarted) return;
	mStarted = true;
	mWorker = std::thread([this] { collect(); });
}

void ViewContexts::collect() {
	QSet<QString> found = mCollect();
	{
		// The texts missed meanwhile are logged before a new one can be: each once, in the order they came.
		std::lock_guard locker(mMutex);
		mContexts = std::move(found);
		for (const Miss &miss : std::as_const(mPending))
			if (mContexts.contains(miss.context)) log(miss);
		mPending.clear();
		mDone = true;
	}
	mReady.notify_all();
}

const QSet<QString> &ViewContexts::wait() {
	start();
	std::unique_lock locker(mMutex);
	mReady.wait(locker, [this] { return mDone; });
	return mContexts;
}

void ViewContexts::report(const char *context, const char *sourceText, const char *disambiguation) {
	const QString name = QString::fromUtf8(context);
	const auto miss = [&] { return Miss{name, QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)}; };
	{
		std::lock_guard locker(mMutex);
		if (!mDone) {
			mPending << miss();
			return;
		}
	}
	// Most texts missed are Qt's own: only a view's is copied whole.
	if (mContexts.contains(name)) log(miss());
}

void ViewContexts::log(const Miss &miss) {
	qDebug() << QStringLiteral("Unable to find a translation. (context=%1, label=%2, disambiguation=%3)")
	                .arg(miss.context, miss.sourceText, miss.disambiguation);
}

QSet<QString> ViewContexts::collectFromResources() {
	QSet<QString> found;
	collectViewContexts(QStringLiteral(":"), found);
	return found;
}

ViewContexts &ViewContexts::shared() {
	static ViewContexts contexts(&ViewContexts::collectFromResources);
	return contexts;
}

DefaultTranslatorCore::DefaultTranslatorCore(QObject *parent) : QTranslator(parent) {
	ViewContexts::shared().start();
}

const QSet<QString> &DefaultTranslatorCore::getContexts() {
	return ViewContexts::shared().wait();
}

QString DefaultTranslatorCore::translate(const char *context,
                                         const char *sourceText,
                                         const char *disambiguation,
                                         int n) const {
	if (!context) return QString();
	QString translation = QTranslator::translate(context, sourceText, disambiguation, n);
	if (translation.isEmpty()) ViewContexts::shared().report(context, sourceText, disambiguation);
	return translation;
}
