#pragma once

#include <QSharedPointer>

#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class ChatGui;
class ChatList;

// What a conversation list view binds to: a conversation list, the latest activity first (the list's own order
// while a search text is set, which the list reloads for). Each proxy makes and follows a list of its own; `model`
// may show another, such as the application's.
class ChatProxy : public SortFilterProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/chat/ChatGui.hpp")
	Q_PROPERTY(QAbstractItemModel *model READ sourceModel WRITE setSourceModel NOTIFY modelChanged)
public:
	ChatProxy();
	~ChatProxy() override;

	// Anything but a conversation list leaves the proxy without source.
	void setSourceModel(QAbstractItemModel *model) override;

	// The proxy row of the handle's conversation; -1 when it is not shown.
	Q_INVOKABLE int findChatIndex(ChatGui *chatGui) const;
	// Adds the conversation to the list, announced: chatAdded comes before the call returns.
	Q_INVOKABLE bool addChatInList(ChatGui *chatGui);

	QSharedPointer<ChatList> getOwnList() const {
		return mOwnList;
	}

signals:
	void chatAdded(ChatGui *chat);
	void modelChanged();

protected:
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
	ChatList *chatList() const;

	QSharedPointer<ChatList> mOwnList;
	QList<QMetaObject::Connection> mListLinks;
	DECLARE_ABSTRACT_OBJECT
};
