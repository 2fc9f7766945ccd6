/*
 * Makes one recorder core on the main thread and passes its error, state and ready signals on as
 * its own.
 */
#include "RecorderGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(RecorderGui)

RecorderGui::RecorderGui(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(getClassName());
	Thread::handToViews(this);
	mCore = RecorderCore::create();
	if (mCore) {
		connect(mCore.get(), &RecorderCore::errorChanged, this, &RecorderGui::errorChanged);
		connect(mCore.get(), &RecorderCore::stateChanged, this, &RecorderGui::stateChanged);
		connect(mCore.get(), &RecorderCore::ready, this, &RecorderGui::ready);
	}
}

RecorderGui::~RecorderGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// Drops this handle's share only: another holder would keep the core alive.
	mCore.reset();
}
