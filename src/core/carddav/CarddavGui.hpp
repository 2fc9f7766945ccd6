#pragma once

#include <QObject>
#include <QSharedPointer>

#include "CarddavCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one address book. Made by a view, it holds a new blank book at once.
class CarddavGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(CarddavCore *core READ getCore CONSTANT FINAL)
public:
	explicit CarddavGui(QObject *parent = nullptr);
	explicit CarddavGui(QSharedPointer<CarddavCore> core);
	~CarddavGui() override;
	CarddavCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<CarddavCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
