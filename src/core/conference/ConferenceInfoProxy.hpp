#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class ConferenceInfoCore;
class ConferenceInfoGui;
class ConferenceInfoList;

// What the meeting list view binds to: a page of the application's shared meeting list, from the oldest meeting to
// the newest, with the current-date row at today's place while no meeting is today. The search matches the
// subject literally, in any case.
class ConferenceInfoProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/conference/ConferenceInfoGui.hpp")
	Q_PROPERTY(bool haveCurrentDate READ getHaveCurrentDate NOTIFY haveCurrentDateChanged)
	Q_PROPERTY(bool accountConnected READ getAccountConnected NOTIFY accountConnectedChanged)
public:
	// Future: only the meetings that have not ended.
	enum ConferenceInfoFiltering { None = 0, Future = 1 };
	Q_ENUM(ConferenceInfoFiltering)

	// Hides what cannot be shown (a meeting of no duration) and what the text or the time filter leaves out, and
	// shows the current-date row only when it stands for something: no meeting today, others listed, no search.
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit ConferenceInfoProxy(QObject *parent = nullptr);
	~ConferenceInfoProxy() override;

	bool getHaveCurrentDate() const;
	bool getAccountConnected() const;

	// Empties the shared list: every proxy shows nothing until it reloads.
	Q_INVOKABLE void clear();
	// Today's first meeting (a cancelled one only when asked), or null.
	Q_INVOKABLE ConferenceInfoGui *getCurrentDateConfInfo(bool enableCancelledConference = false);
	// The meeting's row here, the page widened to show it; no meeting: today's place. -1 when not listed or hidden.
	Q_INVOKABLE int loadUntil(ConferenceInfoGui *confInfo);
	int loadUntil(const QSharedPointer<ConferenceInfoCore> &info);

signals:
	void haveCurrentDateChanged();
	void conferenceInfoCreated(ConferenceInfoGui *confInfo);
	void conferenceInfoUpdated(ConferenceInfoGui *confInfo);
	void accountConnectedChanged(bool connected);

private:
	ConferenceInfoList *list() const;

	QSharedPointer<ConferenceInfoList> mList;
	DECLARE_ABSTRACT_OBJECT
};
