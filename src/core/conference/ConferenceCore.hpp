#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/conference.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// The conference of a call, on the UI side: what the call views show of it. Made on the SDK thread from the
// conference, then moved to the application's thread.
class ConferenceCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString subject READ getSubject NOTIFY subjectChanged)
	Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
public:
	// SDK thread.
	static QSharedPointer<ConferenceCore> create(const std::shared_ptr<kestrova::Conference> &conference);
	~ConferenceCore() override;

	QString getSubject() const {
		return mSubject;
	}
	void setSubject(const QString &subject);
	bool isRecording() const {
		return mIsRecording;
	}
	void setRecording(bool recording);

signals:
	void subjectChanged();
	void isRecordingChanged();

private:
	explicit ConferenceCore(const std::shared_ptr<kestrova::Conference> &conference);
	void setSelf(QSharedPointer<ConferenceCore> me);

	QString mSubject;
	bool mIsRecording = false;
	DECLARE_ABSTRACT_OBJECT
};
