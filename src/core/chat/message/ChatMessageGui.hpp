/*
 * Gives QML access to a message core and holds a strong reference, so the core lives while the
 * handle does.
 */
#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ChatMessageCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one message; the QML engine owns it.
class ChatMessageGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatMessageCore *core READ getCore CONSTANT FINAL)
public:
	explicit ChatMessageGui(QSharedPointer<ChatMessageCore> core);
	~ChatMessageGui() override;
	// Bare pointer: it keeps nothing alive, unlike getSharedCore().
	ChatMessageCore *getCore() const {
		return mCore.get();
	}
	QSharedPointer<ChatMessageCore> getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<ChatMessageCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
