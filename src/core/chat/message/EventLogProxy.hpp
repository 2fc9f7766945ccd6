#pragma once

#include <QSharedPointer>
#include <QSortFilterProxyModel>

#include "tool/AbstractObject.hpp"

class ChatGui;
class ChatMessageGui;
class EventLogGui;
class EventLogList;

// What the message view of a conversation binds to: its history list's rows as they stand (newest first,
// nothing filtered or sorted), with paging, the text search, the first unread message and a handle on any row.
// initialDisplayItems and maxDisplayItems are the view's own; displayItemsStep is the list's page size.
class EventLogProxy : public QSortFilterProxyModel, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/chat/ChatGui.hpp")
	Q_MOC_INCLUDE("core/chat/message/ChatMessageGui.hpp")
	Q_MOC_INCLUDE("core/chat/message/EventLogGui.hpp")
	Q_PROPERTY(int count READ getCount NOTIFY countChanged)
	Q_PROPERTY(ChatGui *chatGui READ getChatGui WRITE setChatGui NOTIFY chatGuiChanged)
	Q_PROPERTY(int initialDisplayItems READ getInitialDisplayItems WRITE setInitialDisplayItems NOTIFY
	               initialDisplayItemsChanged)
	Q_PROPERTY(int maxDisplayItems READ getMaxDisplayItems WRITE setMaxDisplayItems NOTIFY maxDisplayItemsChanged)
	Q_PROPERTY(int displayItemsStep READ getDisplayItemsStep WRITE setDisplayItemsStep NOTIFY displayItemsStepChanged)
	Q_PROPERTY(QString filterText READ getFilterText WRITE setFilterText NOTIFY filterTextChanged)
public:
	explicit EventLogProxy(QObject *parent = nullptr);
	~EventLogProxy() override;

	void setSourceModel(QAbstractItemModel *model) override;
	virtual int getCount() const;

	// A new handle at every read, owned by the QML engine; null without a conversation.
	ChatGui *getChatGui() const;
	void setChatGui(ChatGui *chatGui);
	int getInitialDisplayItems() const {
		return mInitialDisplayItems;
	}
	void setInitialDisplayItems(int value);
	int getMaxDisplayItems() const {
		return mMaxDisplayItems;
	}
	void setMaxDisplayItems(int value);
	int getDisplayItemsStep() const {
		return mDisplayItemsStep;
	}
	// Values of 0 and below are refused.
	void setDisplayItemsStep(int value);
	QString getFilterText() const {
		return mFilterText;
	}
	// Hides no row: it is what the search looks for.
	void setFilterText(const QString &text);

	EventLogList *getList() const {
		return mList.get();
	}

	Q_INVOKABLE void displayMore();
	Q_INVOKABLE void loadUntil(int index);
	// A new handle, owned by the QML engine; null for a row out of range.
	Q_INVOKABLE EventLogGui *getEventAtIndex(int i) const;
	// The sender's address of the message at a row, "" for another event or a row out of range. Makes no handle:
	// a history's rows read their neighbour's whenever rows come.
	Q_INVOKABLE QString getFromAddressAt(int i) const;
	// Whether the message at a row was sent by the sender of `message`: false for another event, a row out of range
	// or no message. Compares in here: a history's rows ask at each message they take, and a string handed to the
	// views would be one more for the script heap to collect.
	Q_INVOKABLE bool isFromSenderOf(int i, ChatMessageGui *message) const;
	Q_INVOKABLE int findFirstUnreadIndex();
	Q_INVOKABLE void markIndexAsRead(int proxyIndex);
	// The answer comes through indexWithFilterFound.
	Q_INVOKABLE void findIndexCorrespondingToFilter(int startIndex, bool forward = true, bool isFirstResearch = true);

signals:
	void eventInsertedByUser(int index);
	void indexWithFilterFound(int index);
	void chatGuiChanged();
	void countChanged();
	void initialDisplayItemsChanged();
	void maxDisplayItemsChanged();
	void displayItemsStepChanged();
	void filterTextChanged();
	void modelUpdated();

private:
	EventLogList *historyList() const;
	int toSourceRow(int row) const;
	int fromSourceRow(int row) const;

	QSharedPointer<EventLogList> mList;
	int mInitialDisplayItems = -1;
	int mMaxDisplayItems = -1;
	int mDisplayItemsStep = 5;
	QString mFilterText;
	QList<QMetaObject::Connection> mListConnections;
	DECLARE_ABSTRACT_OBJECT
};
