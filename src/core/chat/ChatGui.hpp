#pragma once

#include <QObject>

#include "tool/AbstractObject.hpp"

// The views' handle of one conversation.
class ChatGui : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ChatGui(QObject *parent = nullptr);

private:
	DECLARE_ABSTRACT_OBJECT
};
