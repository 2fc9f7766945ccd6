#pragma once

#include <QObject>
#include <QSharedPointer>

#include "PayloadTypeCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one codec; the QML engine owns it.
class PayloadTypeGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(PayloadTypeCore *core READ getCore CONSTANT FINAL)
public:
	explicit PayloadTypeGui(QSharedPointer<PayloadTypeCore> core);
	~PayloadTypeGui() override;
	PayloadTypeCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<PayloadTypeCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
