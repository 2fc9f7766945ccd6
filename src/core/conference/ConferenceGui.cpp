#include "ConferenceGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceGui)

ConferenceGui::ConferenceGui(QSharedPointer<ConferenceCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
