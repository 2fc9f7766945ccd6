#include "ConferenceInfoCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>
#include <kestrova/address.hh>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoCore)
DEFINE_ABSTRACT_OBJECT(ConferenceInfoGui)

QSharedPointer<ConferenceInfoCore>
ConferenceInfoCore::create(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo) {
	QSharedPointer<ConferenceInfoCore> core(new ConferenceInfoCore(), &::deleteLater);
	if (conferenceInfo) {
		core->mSubject = Utils::fromSdkString(conferenceInfo->getSubject());
		if (auto uri = conferenceInfo->getUri()) core->mUri = Utils::fromSdkString(uri->asStringUriOnly());
		core->mState = KestrovaEnums::fromSdk(conferenceInfo->getState());
	}
	if (auto *app = QCoreApplication::instance()) core->moveToThread(app->thread());
	return core;
}

ConferenceInfoGui::ConferenceInfoGui(QSharedPointer<ConferenceInfoCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QThread::currentThread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
