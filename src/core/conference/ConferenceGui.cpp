#include "ConferenceGui.hpp"

#include <QCoreApplication>
#include <QJSEngine>

DEFINE_ABSTRACT_OBJECT(ConferenceGui)

ConferenceGui::ConferenceGui(QSharedPointer<ConferenceCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
