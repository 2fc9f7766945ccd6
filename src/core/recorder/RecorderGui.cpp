#include "RecorderGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderGui)

RecorderGui::RecorderGui(QSharedPointer<RecorderCore> core)
    : mCore(core ? std::move(core) : RecorderCore::createNew()) {
	Thread::handToViews(this);
}
