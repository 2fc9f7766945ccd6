#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <functional>
#include <kestrova/event_log.hh>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatCore;
class ChatGui;
class ChatModel;
class CoreModel;
class EventLogCore;

// The history of one conversation, newest first: row 0 is the latest event, older pages are appended after the
// last row. It never holds the whole history: a reload takes the newest page, displayMore the next older one,
// new events arrive at row 0 from the conversation, and a text search loads the history down to its hit.
// The SDK-thread steps are given copies of what they read (page size, row count, the last row's event): they
// never look at the rows.
class EventLogList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	// RowKindRole: the event type, with a message told apart by its side ("ownMessage", "receivedMessage"), so
	// that a history reusing its rows keeps a row on one side.
	enum Roles { ModelDataRole = Qt::DisplayRole, EventTypeRole = 1, RowKindRole = 2 };

	static QSharedPointer<EventLogList> create();
	// With the SDK end of the bridge given: a null one stands for a core owner already gone.
	static QSharedPointer<EventLogList> create(const std::shared_ptr<CoreModel> &sdkEnd);
	explicit EventLogList(QObject *parent = nullptr);
	~EventLogList() override;
	void setSelf(QSharedPointer<EventLogList> me, const std::shared_ptr<CoreModel> &sdkEnd);

	void setChatGui(ChatGui *chatGui);
	// A new handle at every call, owned by the QML engine; null without a conversation.
	ChatGui *getChatGui() const;
	void setChatCore(QSharedPointer<ChatCore> chatCore);
	QSharedPointer<ChatCore> getChatCore() const {
		return mChatCore;
	}
	int getDisplayItemsStep() const {
		return mDisplayItemsStep;
	}
	// Takes effect with the next reload or page; a reload under way that asked for another size is followed by
	// a fresh one.
	void setDisplayItemsStep(int step);

	// The next older page, after a reload under way.
	void displayMore();
	// The answer comes through messageWithFilterFound: the row of the hit, or -1.
	void findChatMessageWithFilter(QString filter, int startIndex, bool forward = true, bool isFirstResearch = true);
	// The row of the oldest loaded unread message (the highest such row), -1 when none.
	int findFirstUnreadIndex() const;

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	QHash<int, QByteArray> roleNames() const override;

signals:
	void lUpdate();
	void modelUpdated();
	void filterChanged(QString filter);
	void eventInsertedByUser(int index);
	void messageWithFilterFound(int index);
	void listAboutToBeReset();
	void chatGuiChanged();
	void displayItemsStepChanged();
	void messagesLoadedUpTo(std::shared_ptr<kestrova::EventLog> event);

private:
	using Batch = QList<QSharedPointer<EventLogCore>>;
	using EventP = std::shared_ptr<kestrova::EventLog>;
	// What an SDK step loaded, and how many of the history's events (counted from the newest) it went through.
	struct Loaded {
		Batch batch;
		int from = 0;
		int to = 0;
		// Answers of an earlier generation of the rows (before a reload or a clearing) are dropped.
		quint64 generation = 0;
	};

	void reload();
	void endReload(const Loaded &loaded);
	void loadPage();
	// Events already listed are left out. A long batch goes in a slice per turn of the event loop, after those
	// already waiting; `then` runs once its last row is in.
	void appendBatch(const Batch &batch, std::function<void(EventLogList *)> then = {});
	void appendSlice();
	void dropAppends();
	void addRow(const QSharedPointer<EventLogCore> &core, bool atFront);
	// Runs `then` once no reload is under way; every other waiting request is dropped then.
	void waitForReload(std::function<void()> then);
	void insertEvents(const QList<QSharedPointer<EventLogCore>> &events);
	void clearRows();
	void onSearchHit(const EventP &hit);
	// From the oldest loaded row down to the event and eventsBeforeTarget older ones; `loaded` follows on the UI
	// thread. False when nothing was asked.
	bool loadMessagesUpTo(const EventP &event, std::function<void(EventLogList *)> loaded);
	void answerSearch(int row);
	// The row whose event is that SDK event (compared by identity), -1 when none.
	int rowOfEvent(const kestrova::EventLog *event) const;
	void link(const QSharedPointer<EventLogCore> &core);
	void unlink(const QSharedPointer<EventLogCore> &core);
	void removeCore(const QSharedPointer<EventLogCore> &core);
	// SDK thread: the rows made of events in the SDK's order, newest first; messages and handled notices only.
	static Batch buildBatch(const std::shared_ptr<ChatModel> &model, const std::list<EventP> &events);

	QSharedPointer<ChatCore> mChatCore;
	QSharedPointer<SafeConnection<EventLogList, CoreModel>> mCoreModelConnection;
	int mDisplayItemsStep = 0;
	int mEventsBeforeTarget = 3;
	QSharedPointer<EventLogCore> mLastFoundResult;
	// The reload under way holds its reset open; the page size it asked for.
	bool mResetting = false;
	int mReloadStep = 0;
	QList<QMetaObject::Connection> mWaiting;
	// The rows' SDK events, and how many of the history's events the rows have gone through: calls and unshown
	// notices have no row, so the next page starts here rather than at the row count.
	QSet<const kestrova::EventLog *> mListed;
	int mFetched = 0;
	int mPendingLoads = 0;
	quint64 mGeneration = 0;
	struct PendingRows {
		Batch rows;
		std::function<void(EventLogList *)> then;
	};
	QList<PendingRows> mAppending;
	static constexpr int RowsPerTurn = 500;
	DECLARE_ABSTRACT_OBJECT
};
