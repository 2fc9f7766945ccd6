/*
 * Both constructors hand the handle to the views once it holds its record; its destruction is
 * checked to run on the main thread.
 */
#include "ConferenceInfoGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoGui)

ConferenceInfoGui::ConferenceInfoGui() : mCore(ConferenceInfoCore::create(nullptr)) {
	Thread::handToViews(this);
}

ConferenceInfoGui::ConferenceInfoGui(QSharedPointer<ConferenceInfoCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ConferenceInfoGui::~ConferenceInfoGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
