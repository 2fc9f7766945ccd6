#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ConferenceCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of a conference; the QML engine owns it, and it keeps its core alive.
class ConferenceGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ConferenceCore *core READ getCore CONSTANT FINAL)
public:
	// Without a core: one made for no conference (for the type registration).
	explicit ConferenceGui(QSharedPointer<ConferenceCore> core = nullptr);
	~ConferenceGui() override;
	ConferenceCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ConferenceCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
