#include "CallGui.hpp"

#include <QCoreApplication>
#include <QJSEngine>

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallGui)

CallGui::CallGui(QSharedPointer<CallCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}

CallGui::~CallGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCore.reset();
}
