#include "ParticipantDeviceGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantDeviceGui)

ParticipantDeviceGui::ParticipantDeviceGui(QSharedPointer<ParticipantDeviceCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ParticipantDeviceGui::~ParticipantDeviceGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
