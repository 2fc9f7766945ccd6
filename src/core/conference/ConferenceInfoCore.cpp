#include "ConferenceInfoCore.hpp"

#include <kestrova/address.hh>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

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
	Thread::moveToUiThread(core.get());
	return core;
}

ConferenceInfoGui::ConferenceInfoGui(QSharedPointer<ConferenceInfoCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
