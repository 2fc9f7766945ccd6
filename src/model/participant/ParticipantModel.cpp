/*
 * Holds a participant, possibly null, and gives its address, or null without one.
 */
#include "ParticipantModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantModel)

ParticipantModel::ParticipantModel(const std::shared_ptr<kestrova::Participant> &participant, QObject *parent)
    : QObject(parent), mParticipant(participant) {
	// The thread matters here only when a participant is held; the destructor checks it
	// regardless.
	if (mParticipant) Thread::checkSdkThread(getClassName());
}

ParticipantModel::~ParticipantModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

std::shared_ptr<const kestrova::Address> ParticipantModel::getAddress() const {
	return mParticipant ? mParticipant->getAddress() : nullptr;
}
