/*
 * Records voice messages into private files whose names carry their start time. start() builds the
 * name, gets a free path in the saved-calls folder, creates the file, then opens and starts the
 * SDK recorder on it. mHandedOver decides the file's fate: start() clears it, markHandedOver()
 * sets it, and discard() deletes the file only while it is clear.
 */
#include "RecorderModel.hpp"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderModel)

namespace {

// Written by start() and parsed by getDateFromFileName(), which also counts the dashes and
// underscores, so a change here must be made there too. The milliseconds keep apart two recordings
// begun in the same second.
const QString DateFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss-zzz");

// Set before any recorder runs, on the thread that then starts them.
std::function<QDateTime()> &nameClock() {
	// A function-local static is built on first use, so it does not depend on the order in which
	// other statics are initialised.
	static std::function<QDateTime()> clock;
	return clock;
}

// The recording is the user's alone. The name is free (Utils::getSafeFilePath), so the file is made here, 0600,
// before the SDK writes into it; a file that appeared meanwhile is left alone and the SDK's open fails on it.
bool createPrivateFile(const QString &path) {
	QFile file(path);
	if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
	return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

RecorderModel::RecorderModel(std::shared_ptr<kestrova::Recorder> recorder, QObject *parent)
    : QObject(parent), mRecorder(std::move(recorder)) {
	Thread::checkSdkThread(getClassName());
}

RecorderModel::~RecorderModel() = default;

kestrova::Recorder::State RecorderModel::getState() const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return mRecorder->getState();
}

QString RecorderModel::getFile() const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return Utils::fromSdkString(mRecorder->getFile());
}

int RecorderModel::getDuration() const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return mRecorder->getDuration();
}

float RecorderModel::getCaptureVolume() const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return mRecorder->getCaptureVolume();
}

void RecorderModel::start() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The flag still speaks of the previous recording; left set, it would make discard() keep the
	// new file.
	mHandedOver = false;
	const QString fileName = QStringLiteral("vocal_%1.mka").arg((nameClock() ? nameClock()() : QDateTime::currentDateTime()).toString(DateFormat));
	const QString folder = SettingsModel::instance()->getSavedCallsFolder();
	// A folder chosen but not made yet (or the default one on a first launch) is made, private.
	if (!QFileInfo::exists(folder)) AppPaths::ensurePrivateDirPath(folder);
	bool safe = false;
	// Folder and name are joined without a separator, so the folder setting has to end with one.
	const QString path = Utils::getSafeFilePath(QStringLiteral("%1%2").arg(folder, fileName), &safe);
	if (!safe) {
		qWarning().noquote() << QStringLiteral("Unable to create safe file path for: %1.").arg(fileName);
		emit errorChanged(QStringLiteral("Unable to create safe file path for : %1.").arg(fileName));
	} else if (bool made = createPrivateFile(path); !made || mRecorder->open(Utils::toSdkString(path)) < 0) {
		// When made is true the file was created by this very call, so removing it cannot hit an
		// earlier recording.
		if (made) QFile::remove(path); // nothing recorded: no empty file left behind
		qWarning().noquote() << QStringLiteral("Unable to open safe file path for: %1.").arg(fileName);
		emit errorChanged(QStringLiteral("Unable to open safe file path for : %1.").arg(fileName));
	} else if (mRecorder->start() < 0) {
		qWarning().noquote() << QStringLiteral("Unable to start recording to : %1.").arg(fileName);
		emit errorChanged(QStringLiteral("Unable to start recording to : %1.").arg(fileName));
	}
	// Both signals go out after a failure too, so that listeners read the recorder's real state
	// again.
	emit stateChanged();
	emit fileChanged();
}

void RecorderModel::pause() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mRecorder->pause();
	emit stateChanged();
}

void RecorderModel::stop() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mRecorder->close();
	emit stateChanged();
}

void RecorderModel::discard() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// Closing comes first because some systems refuse to delete an open file. A recorder already
	// closed is skipped, which spares listeners a second stateChanged.
	if (mRecorder->getState() != kestrova::Recorder::State::Closed) stop();
	const QString file = getFile();
	if (mHandedOver || file.isEmpty() || !QFileInfo::exists(file)) return;
	if (QFile::remove(file)) qInfo().noquote() << log().arg(QStringLiteral("Unsent recording deleted: %1").arg(file));
	else qWarning().noquote() << log().arg(QStringLiteral("Unsent recording %1 could not be deleted").arg(file));
}

// For vocal_2024-05-17_14-03-09-250 the three parts are the prefix, a date of three pieces and a
// time of four, and the last two are joined again for parsing. The name must come without its
// extension: 250.mka passes the counts but fails the parse, giving an invalid date.
QDateTime RecorderModel::getDateFromFileName(const QString &name) {
	const QStringList parts = name.split(QLatin1Char('_'), Qt::KeepEmptyParts);
	if (parts.size() != 3 || parts[0] != QLatin1String("vocal") || parts[1].split(QLatin1Char('-')).size() != 3 ||
	    parts[2].split(QLatin1Char('-')).size() != 4)
		return QDateTime();
	return QDateTime::fromString(parts[1] + QLatin1Char('_') + parts[2], DateFormat);
}

void RecorderModel::setNameClock(std::function<QDateTime()> clock) {
	nameClock() = std::move(clock);
}
