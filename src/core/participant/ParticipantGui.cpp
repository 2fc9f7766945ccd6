/*
 * Wraps a participant core, given or created without a participant, in a handle passed to the
 * views, whose destructor checks for the main thread.
 */
#include "ParticipantGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantGui)

ParticipantGui::ParticipantGui(QObject *parent) : QObject(parent), mCore(ParticipantCore::create(nullptr)) {
	Thread::handToViews(this);
}

ParticipantGui::ParticipantGui(QSharedPointer<ParticipantCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ParticipantGui::~ParticipantGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
