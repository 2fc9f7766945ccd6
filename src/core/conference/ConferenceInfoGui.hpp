#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ConferenceInfoCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one meeting; the QML engine owns it, and it keeps its record alive.
class ConferenceInfoGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ConferenceInfoCore *core READ getCore CONSTANT FINAL)
public:
	// A new, empty meeting: what a ConferenceInfoGui declared in QML holds.
	ConferenceInfoGui();
	// That record, or none.
	explicit ConferenceInfoGui(QSharedPointer<ConferenceInfoCore> core);
	~ConferenceInfoGui() override;
	ConferenceInfoCore *getCore() const {
		return mCore.get();
	}
	QSharedPointer<ConferenceInfoCore> getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<ConferenceInfoCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
