#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatCore;
class ChatMessageContentCore;
class ChatMessageCore;
class CoreModel;

// The files exchanged in one conversation, one content core per file (voice messages left out): pictures and
// videos first, then the other files, each in message order, told apart by their content type as the SDK
// gives it. Each row carries its message (a file downloads as from the message, its progress and end shown).
// Fetched on the SDK thread in one go, shown in one reset, and fetched again when the conversation changes or
// a message with files comes; a deleted message's files leave their rows.
class ChatMessageFileList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	enum FetchType { Both = 0, MediasOnly = 1, DocumentsOnly = 2 };

	static QSharedPointer<ChatMessageFileList> create();
	// With the SDK end of the bridge given: a null one stands for a core owner already gone.
	static QSharedPointer<ChatMessageFileList> create(const std::shared_ptr<CoreModel> &sdkEnd);
	explicit ChatMessageFileList(QObject *parent = nullptr);
	~ChatMessageFileList() override;
	void setSelf(QSharedPointer<ChatMessageFileList> me, const std::shared_ptr<CoreModel> &sdkEnd);

	QSharedPointer<ChatCore> getChatCore() const {
		return mChat;
	}
	void setChatCore(QSharedPointer<ChatCore> chatCore);
	int getFilterType() const {
		return mFilterType;
	}
	void setFilterType(int type);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	// A picture or a video, by its content type.
	bool isMediaAt(int row) const;

	// What a rebuild found on the SDK thread: the messages with files, then the rows of each kind.
	struct Rows {
		QList<QSharedPointer<ChatMessageCore>> messages;
		QList<QSharedPointer<ChatMessageContentCore>> medias;
		QList<QSharedPointer<ChatMessageContentCore>> documents;
	};
	// UI thread: the answer of a rebuild, by its number.
	void setRows(const Rows &rows, quint64 generation);

signals:
	void chatChanged();
	void lUpdate();
	void filterTypeChanged();

private:
	void rebuild();
	void endReset();
	void removeFilesOf(ChatMessageCore *message);

	QSharedPointer<ChatCore> mChat;
	QList<QMetaObject::Connection> mChatConnections;
	// The messages of the rows, alive while listed: their links carry the transfers' progress and end.
	QList<QSharedPointer<ChatMessageCore>> mMessages;
	QHash<const QObject *, const ChatMessageCore *> mMessageOf;
	QSet<const QObject *> mMedias;
	QSharedPointer<SafeConnection<ChatMessageFileList, CoreModel>> mBridge;
	int mFilterType = Both;
	// Each rebuild has its number: only the last one's answer fills the rows, and a reset still open when
	// another rebuild starts is ended once, by that one.
	quint64 mGeneration = 0;
	bool mResetting = false;
	DECLARE_ABSTRACT_OBJECT
};
