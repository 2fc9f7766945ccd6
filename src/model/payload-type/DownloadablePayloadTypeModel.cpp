/*
 * Loads one codec library into the process, then has the SDK core rescan its plug-ins so the codec
 * becomes usable. loadLibrary puts two checks before the load: the path must look like a library,
 * and isTrustedCodec must accept it. Either refusal or a failed load ends in loaded(false), and
 * only a completed load reaches loaded(true).
 */
#include "DownloadablePayloadTypeModel.hpp"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(DownloadablePayloadTypeModel)

namespace {

// What the start-up loading would take: a library the codec table names, unchanged since its checked install.
bool isTrustedCodec(const QString &filePath) {
	const QString name = QFileInfo(filePath).fileName();
	// Only the bare file name is compared with the table; the full path then goes to
	// isCheckedCodecInstall, whose answer is final.
	for (const auto &codec : ToolModel::downloadableVideoCodecs())
		if (codec.installName == name) return ToolModel::isCheckedCodecInstall(filePath);
	return false;
}

} // namespace

DownloadablePayloadTypeModel::DownloadablePayloadTypeModel(QObject *) {
	Thread::checkSdkThread(getClassName());
}

DownloadablePayloadTypeModel::~DownloadablePayloadTypeModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

void DownloadablePayloadTypeModel::loadLibrary(QString filePath) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	qInfo().noquote() << log().arg(QStringLiteral("Loading library:")) << filePath;
	if (!QLibrary::isLibrary(filePath)) {
		qWarning().noquote() << log().arg(QStringLiteral("Failed loading library (not a library file):")) << filePath;
		emit loaded(false);
	} else {
		// Constructing a QLibrary loads nothing, so the check below still comes before load() can
		// run the file's initialisers. Its destructor does not unload either.
		QLibrary library(filePath);
		if (!isTrustedCodec(filePath)) {
			qWarning().noquote() << log().arg(QStringLiteral("Failed loading library (not a checked codec install):"))
			                     << filePath;
			emit loaded(false);
		} else if (!library.load()) {
			qWarning().noquote() << log().arg(QStringLiteral("Failed loading library:")) << filePath << "error:"
			                     << library.errorString();
			emit loaded(false);
		} else {
			qInfo().noquote() << log().arg(QStringLiteral("Successfully loaded library:")) << filePath;
			auto coreModel = CoreModel::instance();
			// Rescanned before the signal, so directly connected listeners run after it. Without a
			// core the load still counts as a success.
			if (auto core = coreModel ? coreModel->getCore() : nullptr) core->reloadSfPlugins("");
			emit loaded(true);
		}
	}
	qInfo().noquote() << log().arg(QStringLiteral("Finished Loading library:")) << filePath;
}
