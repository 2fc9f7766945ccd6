#include "ConferenceGui.hpp"

#include <QDebug>

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceGui)

ConferenceGui::ConferenceGui(QSharedPointer<ConferenceCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ConferenceGui::~ConferenceGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	qDebug() << "[ConferenceGui] delete" << this;
}
