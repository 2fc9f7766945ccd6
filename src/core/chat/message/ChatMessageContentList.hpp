#pragma once

#include <QFileInfo>
#include <QSharedPointer>
#include <QStringList>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatMessageCore;
class ChatMessageContentCore;
class ChatMessageGui;
class CoreModel;

// The contents of one message, or, without a message, the files attached to the message being written: those are
// checked (existing regular files, 12 contents at most, 524288000 bytes each, a known kind) and made into contents
// on the SDK thread; each kind of refusal is told once per request.
class ChatMessageContentList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static constexpr int MaxContents = 12;
	static constexpr qint64 MaxFileSize = 524288000;

	static QSharedPointer<ChatMessageContentList> create();
	explicit ChatMessageContentList(QObject *parent = nullptr);
	~ChatMessageContentList() override;
	void setSelf(QSharedPointer<ChatMessageContentList> me);

	ChatMessageGui *getChatMessageGui() const;
	void setChatMessageGui(ChatMessageGui *chatMessageGui);
	void setChatMessageCore(QSharedPointer<ChatMessageCore> core);
	QSharedPointer<ChatMessageCore> getChatMessageCore() const {
		return mChatMessage;
	}

	// UI thread: the local paths of files to attach.
	void addFiles(const QList<QString> &paths);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lAddFiles(QStringList paths);
	void lUpdate();
	void chatMessageChanged();

private:
	void refreshContents();
	void appendContents(const QList<QSharedPointer<ChatMessageContentCore>> &cores, int taken);

	QSharedPointer<ChatMessageCore> mChatMessage;
	QSharedPointer<SafeConnection<ChatMessageContentList, CoreModel>> mCoreModelConnection;
	// Files taken by requests still on their way: they count against the limit.
	int mPending = 0;
	DECLARE_ABSTRACT_OBJECT
};
