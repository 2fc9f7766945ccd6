#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ConferenceCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of a conference; the QML engine owns it.
class ConferenceGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ConferenceCore *core READ getCore CONSTANT)
public:
	explicit ConferenceGui(QSharedPointer<ConferenceCore> core = nullptr);
	ConferenceCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ConferenceCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
