#include "RecorderCore.hpp"

#include "model/recorder/RecorderModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderCore)
DEFINE_ABSTRACT_OBJECT(RecorderGui)

QSharedPointer<RecorderCore> RecorderCore::create(const std::shared_ptr<kestrova::Recorder> &recorder) {
	QSharedPointer<RecorderCore> core(new RecorderCore(), &::deleteLater);
	if (recorder) core->mRecorderModel = Utils::makeQObject_ptr<RecorderModel>(recorder);
	Thread::moveToUiThread(core.get());
	return core;
}

RecorderGui::RecorderGui(QSharedPointer<RecorderCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
