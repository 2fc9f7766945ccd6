#include "ConferenceCore.hpp"

#include <QJSEngine>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceCore)

QSharedPointer<ConferenceCore> ConferenceCore::create(const std::shared_ptr<kestrova::Conference> &conference) {
	QSharedPointer<ConferenceCore> core(new ConferenceCore(conference), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ConferenceCore::ConferenceCore(const std::shared_ptr<kestrova::Conference> &conference) {
	Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	if (conference) {
		mSubject = Utils::fromSdkString(conference->getSubject());
		mIsRecording = conference->isRecording();
	}
}

ConferenceCore::~ConferenceCore() = default;

void ConferenceCore::setSelf(QSharedPointer<ConferenceCore>) {
	// The conference's own model and its links come with the conference models.
}

void ConferenceCore::setSubject(const QString &subject) {
	if (mSubject == subject) return;
	mSubject = subject;
	emit subjectChanged();
}

void ConferenceCore::setRecording(bool recording) {
	if (mIsRecording == recording) return;
	mIsRecording = recording;
	emit isRecordingChanged();
}
