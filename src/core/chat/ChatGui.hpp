#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ChatCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one conversation; the QML engine owns it.
class ChatGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatCore *core READ getCore CONSTANT FINAL)
public:
	explicit ChatGui(QSharedPointer<ChatCore> core = nullptr);
	~ChatGui() override;
	ChatCore *getCore() const {
		return mCore.get();
	}
	QSharedPointer<ChatCore> getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<ChatCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
