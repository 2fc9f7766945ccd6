#include "RecorderCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>

#include "model/recorder/RecorderModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderCore)
DEFINE_ABSTRACT_OBJECT(RecorderGui)

QSharedPointer<RecorderCore> RecorderCore::create(const std::shared_ptr<kestrova::Recorder> &recorder) {
	QSharedPointer<RecorderCore> core(new RecorderCore(), &::deleteLater);
	if (recorder) core->mRecorderModel = Utils::makeQObject_ptr<RecorderModel>(recorder);
	core->moveToThread(QCoreApplication::instance()->thread());
	return core;
}

RecorderGui::RecorderGui(QSharedPointer<RecorderCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QThread::currentThread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
