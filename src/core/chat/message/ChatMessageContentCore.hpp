#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/content.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class ChatMessageContentModel;

// One content of a chat message on the UI side.
class ChatMessageContentCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString name READ getName CONSTANT)
	Q_PROPERTY(QString filePath READ getFilePath CONSTANT)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<ChatMessageContentCore> create(const std::shared_ptr<kestrova::Content> &content);

	QString getName() const {
		return mName;
	}
	QString getFilePath() const {
		return mFilePath;
	}
	const std::shared_ptr<ChatMessageContentModel> &getContentModel() const {
		return mContentModel;
	}

private:
	explicit ChatMessageContentCore(const std::shared_ptr<kestrova::Content> &content);

	QString mName;
	QString mFilePath;
	std::shared_ptr<ChatMessageContentModel> mContentModel;
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one content; the QML engine owns it.
class ChatMessageContentGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatMessageContentCore *core READ getCore CONSTANT FINAL)
public:
	explicit ChatMessageContentGui(QSharedPointer<ChatMessageContentCore> core = nullptr);
	ChatMessageContentCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ChatMessageContentCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
