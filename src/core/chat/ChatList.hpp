#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatCore;
class ChatGui;
class CoreModel;

// The default account's conversations for the views, in the SDK's order (the proxy sorts them): reloaded for the
// filter text, when the default account changes and on request; between reloads a conversation of the account
// that receives a message or a reaction, or that was just created, is appended, and one that is deleted leaves.
class ChatList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ChatList> create();
	explicit ChatList(QObject *parent = nullptr);
	~ChatList() override;

	void setSelf(QSharedPointer<ChatList> me);

	// UI thread. False for a conversation without identifier or one listed already; otherwise the last row, and
	// chatAdded when announce is true.
	bool addChatInList(QSharedPointer<ChatCore> chatCore, bool announce);
	// The row of the handle's conversation (by identifier); -1 for none or a null handle.
	int findChatIndex(ChatGui *chatGui) const;

	// Role 0 gives a new handle on the row's conversation, owned by the QML engine.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

	// What the SDK thread's handlers know of the list: the filter text of the last reload that reached them.
	struct SdkSide {
		QString filter;
	};

signals:
	void lUpdate();
	void filterChanged(QString filter);
	void chatAdded(QSharedPointer<ChatCore> chatCore);

private:
	// The SDK's answer in its order: a new core for a conversation that was not listed when the reload began, only
	// the identifier for one that was (its row is kept: it follows its conversation already).
	struct Loaded {
		QString identifier;
		QSharedPointer<ChatCore> core;
	};
	using Chats = QList<Loaded>;
	// UI thread: a reload begins, or waits for the running one to end.
	void reload();
	// UI thread: the end of a reload, with the SDK's answer (none without a default account).
	void endReload(const std::optional<Chats> &chats);
	void followChat(ChatCore *chat);
	void unfollowChat(QObject *chat);
	void rowChanged(ChatCore *chat);
	// UI thread: lets go of some of the rows reloads replaced; the timer comes back on a later turn for the rest.
	void releaseReplaced();
	// SDK thread.
	static std::optional<Chats> load(CoreModel *model, SdkSide &side, const QString &filter, const QSet<QString> &listed);

	QString mFilter;
	QSharedPointer<SafeConnection<ChatList, CoreModel>> mCoreModelConnection;
	std::shared_ptr<SdkSide> mSdkSide;
	QMetaObject::Connection mFollowUp;
	// The links of each followed row, cut by handle: a wildcard disconnect walks every signal of the core.
	QHash<QObject *, std::array<QMetaObject::Connection, 5>> mFollowed;
	// The unsent drafts by conversation identifier: a reload (a search) makes new cores, whose drafts start empty.
	QHash<QString, QString> mDrafts;
	// Rows a reload replaced, not yet let go of: releasing 200 records and what they hold takes longer than a frame.
	QList<QSharedPointer<QObject>> mReplaced;
	QTimer mReleaseTimer;
	DECLARE_ABSTRACT_OBJECT
};
