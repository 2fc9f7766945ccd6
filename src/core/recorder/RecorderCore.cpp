#include "RecorderCore.hpp"

#include <QDir>
#include <QUuid>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/recorder/RecorderModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderCore)

namespace {
struct Status {
	int state = 0;
	int duration = 0;
};
Status statusOf(RecorderModel *model) {
	auto recorder = model->getRecorder();
	return recorder ? Status{int(recorder->getState()), recorder->getDuration()} : Status{};
}
} // namespace

QSharedPointer<RecorderCore> RecorderCore::create(const std::shared_ptr<kestrova::Recorder> &recorder) {
	QSharedPointer<RecorderCore> core(new RecorderCore(), &::deleteLater);
	if (recorder) core->mRecorderModel = Utils::makeQObject_ptr<RecorderModel>(recorder);
	Thread::moveToUiThread(core.get());
	if (recorder) {
		core->mState = int(recorder->getState());
		core->mDuration = recorder->getDuration();
		core->mFile = Utils::fromSdkString(recorder->getFile());
	}
	return core;
}

QSharedPointer<RecorderCore> RecorderCore::createNew() {
	QSharedPointer<RecorderCore> core(new RecorderCore(), &::deleteLater);
	auto coreModel = CoreModel::instance();
	if (!coreModel) return core;
	// The user's recordings are theirs alone: a private folder.
	const QString folder = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("voice-recordings"));
	AppPaths::ensurePrivateDirPath(folder);
	const QString file = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".wav"));
	QWeakPointer<RecorderCore> weak = core;
	Thread::postToSdk(coreModel.get(), [weak, file]() {
		auto sdk = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
		auto recorder = sdk ? sdk->createRecorder(nullptr) : nullptr;
		if (!recorder || recorder->open(Utils::toSdkString(file)) != 0) {
			qWarning().noquote() << QStringLiteral("[RecorderCore] No recorder for a voice message");
			return;
		}
		auto model = Utils::makeQObject_ptr<RecorderModel>(recorder);
		auto strong = weak.toStrongRef();
		if (!strong) return;
		Thread::postToUi(strong.get(), [weak, model, file]() {
			if (auto me = weak.toStrongRef()) me->attach(me, model, file);
		});
	});
	return core;
}

RecorderCore::~RecorderCore() {
	mConnection.reset();
}

void RecorderCore::attach(QSharedPointer<RecorderCore> me, const std::shared_ptr<RecorderModel> &model, const QString &file) {
	mRecorderModel = model;
	mFile = file;
	mConnection = SafeConnection<RecorderCore, RecorderModel>::create(me, model);
	auto apply = [](RecorderCore *core, Status status) { core->setStatus(status.state, status.duration); };
	mConnection->relayToModelAndBack(
	    &RecorderCore::lStart,
	    [](RecorderModel *model) {
		    if (auto recorder = model->getRecorder()) recorder->start();
		    return statusOf(model);
	    },
	    apply);
	mConnection->relayToModelAndBack(
	    &RecorderCore::lStop,
	    [](RecorderModel *model) {
		    if (auto recorder = model->getRecorder()) recorder->close();
		    return statusOf(model);
	    },
	    apply);
	mDurationTimer.setInterval(DurationRefreshMs);
	connect(&mDurationTimer, &QTimer::timeout, this, [this, apply]() {
		if (mConnection) mConnection->postToModelAndBack(&statusOf, apply);
	});
	mState = int(kestrova::Recorder::State::Paused);
	emit stateChanged();
	mReady = true;
	emit readyChanged();
}

void RecorderCore::setStatus(int state, int duration) {
	if (duration != mDuration) {
		mDuration = duration;
		emit durationChanged();
	}
	if (state != mState) {
		mState = state;
		emit stateChanged();
	}
	if (mState == int(kestrova::Recorder::State::Running)) {
		if (!mDurationTimer.isActive()) mDurationTimer.start();
	} else mDurationTimer.stop();
}
