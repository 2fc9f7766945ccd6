#pragma once

#include <QPointer>
#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class ChatGui;
class ParticipantInfoList;

// The participants of one conversation for the views (the mention picker), in the conversation's order.
class ParticipantInfoProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/chat/ChatGui.hpp")
	Q_PROPERTY(ChatGui *chat READ getChat WRITE setChat NOTIFY chatChanged)
public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit ParticipantInfoProxy(QObject *parent = nullptr);
	~ParticipantInfoProxy() override;

	ChatGui *getChat() const;
	void setChat(ChatGui *chat);
	ParticipantInfoList *getParticipantList() const {
		return mList.get();
	}

signals:
	void chatChanged();

private:
	// The view holds the handle; one destroyed while set reads as none.
	QPointer<ChatGui> mChat;
	QSharedPointer<ParticipantInfoList> mList;

	DECLARE_ABSTRACT_OBJECT
};
