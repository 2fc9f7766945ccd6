#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/conference_info.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One meeting on the UI side, copied from the SDK's information when it is made.
class ConferenceInfoCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString subject READ getSubject CONSTANT)
	Q_PROPERTY(QString uri READ getUri CONSTANT)
	Q_PROPERTY(KestrovaEnums::ConferenceInfoState state READ getConferenceInfoState CONSTANT)
public:
	// Any thread; the object is moved to the application's thread.
	static QSharedPointer<ConferenceInfoCore> create(const std::shared_ptr<kestrova::ConferenceInfo> &conferenceInfo);

	QString getSubject() const {
		return mSubject;
	}
	QString getUri() const {
		return mUri;
	}
	KestrovaEnums::ConferenceInfoState getConferenceInfoState() const {
		return mState;
	}

private:
	ConferenceInfoCore() = default;
	QString mSubject;
	QString mUri;
	KestrovaEnums::ConferenceInfoState mState = KestrovaEnums::ConferenceInfoState::New;
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one meeting; the QML engine owns it.
class ConferenceInfoGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ConferenceInfoCore *core READ getCore CONSTANT FINAL)
public:
	explicit ConferenceInfoGui(QSharedPointer<ConferenceInfoCore> core = nullptr);
	ConferenceInfoCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ConferenceInfoCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
