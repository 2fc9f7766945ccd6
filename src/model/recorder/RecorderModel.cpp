#include "RecorderModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderModel)

RecorderModel::RecorderModel(const std::shared_ptr<kestrova::Recorder> &recorder) : mRecorder(recorder) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

RecorderModel::~RecorderModel() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}
