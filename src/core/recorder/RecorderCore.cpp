/*
 * Lets the UI thread drive a voice recorder that works on the SDK thread. create() posts
 * buildRecorder to the SDK thread, where the recorder and its RecorderModel are made and wired.
 * From then on the l-signals of this object become posted calls on the model, and the model's
 * changes come back as posted calls of the setters here. The getters read copies held in members,
 * and ready tells the view that the wiring is done.
 */
#include "RecorderCore.hpp"

#include <QJSEngine>
#include <cmath>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/recorder/RecorderModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderCore)

QSharedPointer<RecorderCore> RecorderCore::create() {
	QSharedPointer<RecorderCore> core(new RecorderCore(), &::deleteLater);
	// Not possible in the constructor: the connection and the posted build need the shared pointer
	// that owns this object.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

RecorderCore::RecorderCore(QObject *parent) : QObject(parent) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

RecorderCore::~RecorderCore() {
	// The microphone stops with its view: a recording still open is closed on the SDK thread, and one that no
	// message took (a voice message cancelled) deleted. The model is handed over, so this runs whatever becomes
	// of this core, after any message made of the recording meanwhile.
	if (auto model = mModel) Thread::postToSdk([model]() { model->discard(); });
	mCoreModelConnection.reset();
	mModelConnection.reset();
}

QString RecorderCore::noRecorderError() {
	return QStringLiteral("Unable to create a recorder for the voice message.");
}

void RecorderCore::setSelf(QSharedPointer<RecorderCore> me) {
	mCoreModelConnection = SafeConnection<RecorderCore, CoreModel>::create(me, CoreModel::instance());
	// The posted function holds a strong reference, so the core lives at least until the build has
	// run.
	mCoreModelConnection->postToModel([me]() { me->buildRecorder(me); });
}

void RecorderCore::buildRecorder(QSharedPointer<RecorderCore> me) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto core = CoreModel::instance()->getCore();
	auto params = core->createRecorderParams();
	params->setFileFormat(kestrova::MediaFileFormat::Mkv);
	params->setVideoCodec("");
	auto recorder = core->createRecorder(params);
	if (!recorder) {
		// Said to the view, which would otherwise wait for `ready` for ever; `ready` still never comes.
		qWarning().noquote() << log().arg(QStringLiteral("the SDK made no recorder"));
		// Sent over the connection to CoreModel, since the one to the recorder's model is made
		// only further down.
		mCoreModelConnection->postToCore([me]() { emit me->errorChanged(noRecorderError()); });
		return;
	}
	// Read here because the recorder belongs to the SDK thread; only the plain numbers travel to
	// the UI thread.
	const int duration = recorder->getDuration();
	const int captureVolume = int(std::trunc(recorder->getCaptureVolume()));
	if (SafeConnection<RecorderCore, RecorderModel>::tryLock(mModelConnection)) {
		// Unhooks a model from an earlier build in both directions before mModel is replaced, so
		// that its signals no longer reach this core.
		QObject::disconnect(mModel.get(), nullptr, this, nullptr);
		QObject::disconnect(this, nullptr, mModel.get(), nullptr);
		mModelConnection->unlock();
	}
	mModel = Utils::makeQObject_ptr<RecorderModel>(recorder);
	mModelConnection = SafeConnection<RecorderCore, RecorderModel>::create(me, mModel);
	// Writes the members directly, without change signals: the view reads them when ready arrives.
	mModelConnection->postToCore([me, duration, captureVolume]() {
		me->mDuration = duration;
		me->mCaptureVolume = captureVolume;
	});

	// The handlers below hold the connection weakly, so none of them keeps it alive. Once it is
	// gone, toStrongRef() gives null and the request or change is dropped.
	auto connection = mModelConnection.toWeakRef();
	// Makes a handler from a RecorderModel method: lStart emitted by the view, for example,
	// becomes start() called on the model over the connection.
	auto toModel = [connection](void (RecorderModel::*request)()) {
		return [connection, request]() {
			if (auto c = connection.toStrongRef()) c->postToModel([request](RecorderModel *model) { (model->*request)(); });
		};
	};
	mModelConnection->listenToCore(&RecorderCore::lStart, toModel(&RecorderModel::start));
	mModelConnection->listenToCore(&RecorderCore::lPause, toModel(&RecorderModel::pause));
	mModelConnection->listenToCore(&RecorderCore::lStop, toModel(&RecorderModel::stop));
	// A round trip: the request goes to the model, and its numbers come back to the setters.
	// Duration and volume have no listener below, so after the initial values they move only when
	// lRefresh is emitted.
	mModelConnection->listenToCore(&RecorderCore::lRefresh, [connection]() {
		auto c = connection.toStrongRef();
		if (!c) return;
		c->postToModel([connection](RecorderModel *model) {
			const int duration = model->getDuration();
			const float volume = model->getCaptureVolume();
			if (auto c = connection.toStrongRef())
				c->postToCore([duration, volume](RecorderCore *core) {
					core->setDuration(duration);
					core->setCaptureVolume(volume);
				});
		});
	});

	// The state is read when the model signals and travels by value, so the UI thread does not
	// touch the model. The raw pointer avoids a handler that could keep its own sender alive.
	mModelConnection->listenToModel(&RecorderModel::stateChanged, [connection, model = mModel.get()]() {
		const auto state = KestrovaEnums::fromSdk(model->getState());
		if (auto c = connection.toStrongRef()) c->postToCore([state](RecorderCore *core) { core->setState(state); });
	});
	mModelConnection->listenToModel(&RecorderModel::fileChanged, [connection, model = mModel.get()]() {
		const QString file = model->getFile();
		if (auto c = connection.toStrongRef()) c->postToCore([file](RecorderCore *core) { core->setFile(file); });
	});
	// Errors are passed on without being stored, so the same text twice reaches the view twice.
	mModelConnection->listenToModel(&RecorderModel::errorChanged, [connection](const QString &error) {
		if (auto c = connection.toStrongRef())
			c->postToCore([error](RecorderCore *core) { emit core->errorChanged(error); });
	});
	// From the UI thread, after the initial values: emitted here, it could come before the handle that made
	// this core has connected to it, and be lost.
	mModelConnection->postToCore([](RecorderCore *core) { emit core->ready(); });
}

// Null until buildRecorder has run, and it stays null if the SDK gave no recorder.
const std::shared_ptr<RecorderModel> &RecorderCore::getModel() const {
	return mModel;
}

KestrovaEnums::RecorderState RecorderCore::getState() const {
	return mState;
}

QString RecorderCore::getFile() const {
	return mFile;
}

int RecorderCore::getDuration() const {
	return mDuration;
}

// The volume is stored as a whole number, so the value returned has no fraction.
float RecorderCore::getCaptureVolume() const {
	return float(mCaptureVolume);
}

void RecorderCore::setState(KestrovaEnums::RecorderState state) {
	// An unchanged value emits nothing, so repeated reports from the model cost the view no
	// update.
	if (mState == state) return;
	mState = state;
	emit stateChanged(state);
}

void RecorderCore::setFile(const QString &file) {
	if (mFile == file) return;
	mFile = file;
	emit fileChanged();
}

void RecorderCore::setDuration(int duration) {
	if (mDuration == duration) return;
	mDuration = duration;
	emit durationChanged();
}

void RecorderCore::setCaptureVolume(float volume) {
	if (float(mCaptureVolume) == volume) return;
	// Cuts the fraction towards zero, as buildRecorder does for the first value: -12.7 is kept as
	// -12.
	mCaptureVolume = int(std::trunc(volume));
	emit captureVolumeChanged();
}
