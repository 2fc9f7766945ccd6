/*
 * Gives QML a plain object that keeps the shared core alive as long as the handle exists.
 */
#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ChatMessageContentCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one content; the QML engine owns it.
class ChatMessageContentGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatMessageContentCore *core READ getCore CONSTANT FINAL)
public:
	explicit ChatMessageContentGui(QSharedPointer<ChatMessageContentCore> core = nullptr);
	~ChatMessageContentGui() override;
	// A bare pointer that holds no reference; null for a handle built without a core.
	ChatMessageContentCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ChatMessageContentCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
